#pragma once
#include <string>
#include <string_view>

namespace tumble {

/// The account service's login reply. Every member is text; a member the reply lacks, or one
/// that is not a string, reads as the empty text, and so does every member of a reply that is
/// not a JSON object: the login gate only logs `nick_name` and `unid`, so a strange reply must
/// never stop it.
struct JsonData {
    std::string unid;
    std::string login_type;
    std::string accessToken;
    std::string nick_name;
    std::string platform;
    std::string android_guest;
    std::string google;
    std::string facebook;

    static JsonData FromJson(std::string_view json);
};

}  // namespace tumble
