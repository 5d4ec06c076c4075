#include "engine/SavedJson.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json SavedJson::Parse(std::string_view text, std::vector<std::string>* tooDeep) {
    using Json = nlohmann::json;
    std::vector<std::string> deep;
    std::string member;  // the top-level key whose value is being read
    const Json::parser_callback_t keep = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key && depth == 1) {
            member = parsed.get<std::string>();
            return true;
        }
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // `depth` counts the containers around the one that opens: refusing it leaves every
        // kept container at most kMaxDepth deep. The parser itself keeps its nesting on the heap.
        if (!opens || depth < kMaxDepth) return true;
        const std::string key = depth >= 1 ? member : std::string();
        if (std::find(deep.begin(), deep.end(), key) == deep.end()) deep.push_back(key);
        return false;
    };
    Json parsed = Json::parse(text.begin(), text.end(), keep, /*allow_exceptions=*/false);
    if (!parsed.is_discarded() && parsed.is_object())
        for (const std::string& key : deep) parsed.erase(key);
    if (tooDeep) tooDeep->insert(tooDeep->end(), deep.begin(), deep.end());
    return parsed;
}

}  // namespace engine
