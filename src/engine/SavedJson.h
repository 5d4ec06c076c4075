#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The JSON reader for files of the writable folder (preferences, statistics).
///
/// Saved records are flat: an object of values, a value at most an object of one tag. A file a
/// player or a faulty tool edited may still nest anything, and printing, comparing or copying a
/// value walks it recursively: a value tens of thousands of arrays deep runs the stack out. So
/// the parse keeps no container nested deeper than kMaxDepth (the top level counts 1).
class SavedJson {
public:
    static constexpr int kMaxDepth = 32;

    /// Parses `text` (discarded, see nlohmann::json::is_discarded, when it is no JSON). A member
    /// of a top-level object whose value nests deeper than kMaxDepth is left out of the result
    /// and its key added to `tooDeep` (when given), once; a top-level array that does is cut at
    /// the depth and "" is added. Never recursive, so any text is safe to pass.
    static nlohmann::json Parse(std::string_view text, std::vector<std::string>* tooDeep = nullptr);
};

}  // namespace engine
