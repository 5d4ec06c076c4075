#include "engine/SavedJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using engine::SavedJson;

std::string Nested(int levels, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(levels), '[') + inner + std::string(static_cast<size_t>(levels), ']');
}

// The cap on nesting: a container kMaxDepth containers deep is refused with all inside it, a
// top-level member holding one is left out whole and named once, and what lies beside it reads
// as the plain parse reads it.
TEST(SavedJson, TheNestingCapLeavesOutWhatNestsTooDeepAndKeepsTheRest) {
    const int cap = SavedJson::kMaxDepth;
    const struct {
        const char* name;
        std::string text;
        std::string expected;  ///< the result's compact text; "discarded" for no JSON
        std::vector<std::string> tooDeep;
    } cases[] = {
        {"flat", R"({"a":{"i":1},"b":{"s":"x"},"c":[1,2.5,null,true]})", R"({"a":{"i":1},"b":{"s":"x"},"c":[1,2.5,null,true]})", {}},
        {"at the cap", R"({"a":)" + Nested(cap - 1) + "}", R"({"a":)" + Nested(cap - 1) + "}", {}},
        {"one past the cap", R"({"a":)" + Nested(cap) + R"(,"b":{"i":2}})", R"({"b":{"i":2}})", {"a"}},
        {"deep twice in one member", R"({"a":[)" + Nested(cap) + "," + Nested(cap) + R"(],"b":1})", R"({"b":1})", {"a"}},
        {"deep in two members", R"({"a":)" + Nested(cap) + R"(,"b":)" + Nested(cap + 5) + "}", "{}", {"a", "b"}},
        {"a deep object in an object", R"({"a":{"x":)" + Nested(cap - 2, R"({"y":{"z":1}})") + "}}", "{}", {"a"}},
        {"a later member of the same name wins", R"({"a":{"i":1},"a":{"i":2}})", R"({"a":{"i":2}})", {}},
        {"a top-level array is cut at the cap", "[0," + Nested(cap) + ",[2]]", "[0," + Nested(cap - 1, "") + ",[2]]", {""}},
        {"no JSON", R"({"a":{"i":1})", "discarded", {}},
        {"text after the value", R"({"a":1} x)", "discarded", {}},
        {"a number too large for a double", R"({"a":1e400})", "discarded", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> deep;
        const nlohmann::json parsed = SavedJson::Parse(c.text, &deep);
        EXPECT_EQ(parsed.is_discarded() ? "discarded" : parsed.dump(), c.expected);
        EXPECT_EQ(deep, c.tooDeep);
    }
}

}  // namespace
