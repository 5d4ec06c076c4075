/*
 * Reads the login fields out of a JSON text; a key that is absent or holds something other than a
 * string leaves its field at the default.
 */
#include "core/JsonData.h"

#include <nlohmann/json.hpp>

namespace tumble {

JsonData JsonData::FromJson(std::string_view json) {
    JsonData data;
    // With exceptions turned off, malformed text gives a discarded value, caught below.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return data;
    const auto read = [&parsed](const char* key, std::string& into) {
        const auto it = parsed.find(key);
        if (it != parsed.end() && it->is_string()) into = it->get<std::string>();
    };
    read("unid", data.unid);
    read("login_type", data.login_type);
    read("accessToken", data.accessToken);
    read("nick_name", data.nick_name);
    read("platform", data.platform);
    read("android_guest", data.android_guest);
    read("google", data.google);
    read("facebook", data.facebook);
    return data;
}

}  // namespace tumble
