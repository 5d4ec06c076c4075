/*
 * Fixes what host and game can say to each other: which object and method pairs get through, what
 * a successful call is answered with, and how an int is read from a payload. The pump checks
 * IsAcceptedMessage before it delivers, and the pairs AnswerFor builds are all in that accepted
 * table.
 */
#include "host/HostContract.h"

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace tumble::host {

namespace {
struct Accepted {
    std::string_view object;
    std::string_view method;
};
constexpr Accepted kAccepted[] = {
    {kAdObject, kAdClosed},
    {kLoginObject, kLoginAnswer},
    {kLoginObject, kLogoutAnswer},
    {kSharePanelObject, kShareAnswer},
};
}  // namespace

bool IsAcceptedMessage(std::string_view objectName, std::string_view method) {
    for (const Accepted& a : kAccepted)
        if (a.object == objectName && a.method == method) return true;
    return false;
}

std::optional<HostMessage> AnswerFor(std::string_view method, const HostArgs& args) {
    if (method == kRewardedAd || method == kInterstitialAd) {
        // A missing or non-int first argument still gets an answer, with slot -1.
        const int slot = !args.empty() && std::holds_alternative<int>(args[0]) ? std::get<int>(args[0]) : -1;
        return HostMessage{kAdObject, kAdClosed, "{\"num\":" + std::to_string(slot) + "}"};
    }
    if (method == kSdkLogin) return HostMessage{kLoginObject, kLoginAnswer, "{\"code\":4}"};
    if (method == kShareFriend || method == kShareTimeline) return HostMessage{kSharePanelObject, kShareAnswer, "ok"};
    return std::nullopt;
}

std::optional<int> ReadIntMember(std::string_view payload, std::string_view member) {
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    const nlohmann::json parsed = nlohmann::json::parse(payload, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    const auto it = parsed.find(std::string(member));
    if (it == parsed.end()) return std::nullopt;
    if (it->is_number_integer()) {
        // The parser stores non-negative integers as unsigned. Comparing them as such keeps values
        // beyond the int64 range from wrapping negative; 3000000000 is refused here.
        if (it->is_number_unsigned()) {
            const auto u = it->get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    // A number written as text ("7") is what some hosts send; take it when it is a whole int.
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        // Eleven characters is the length of "-2147483648", the longest plain int.
        if (s.empty() || s.size() > 11) return std::nullopt;
        size_t used = 0;
        try {
            const long v = std::stol(s, &used);
            // "7a" stops after one of two characters and is refused. The range test matters where
            // long is wider than int; text without digits throws instead.
            if (used != s.size() || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return std::nullopt;
            return static_cast<int>(v);
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace tumble::host
