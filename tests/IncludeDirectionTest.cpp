#include <filesystem>
#include "SourceData.h"
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Holds every `#include "…"` under src/ to the folder directions of tools/include-rules.txt.
namespace {

namespace fs = std::filesystem;

struct Exception {
    std::string file;      ///< relative to src/
    std::string included;  ///< as written in the include
    std::string reason;
    int line = 0;          ///< in the rules file
};

struct Rules {
    std::map<std::string, int> rank;  ///< folder -> layer index
    std::vector<Exception> exceptions;
    std::vector<std::string> errors;  ///< malformed lines
};

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

Rules ParseRules(const std::string& text) {
    Rules rules;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    int layer = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string reason;
        if (const size_t hash = raw.find('#'); hash != std::string::npos) {
            reason = Trim(raw.substr(hash + 1));
            raw = raw.substr(0, hash);
        }
        std::istringstream words(raw);
        std::string kind;
        if (!(words >> kind)) continue;
        const std::string where = "include-rules.txt:" + std::to_string(lineNo) + ": ";
        if (kind == "layer") {
            std::string folder;
            while (words >> folder) {
                if (!rules.rank.emplace(folder, layer).second)
                    rules.errors.push_back(where + "folder " + folder + " is on two layers");
            }
            ++layer;
        } else if (kind == "allow") {
            Exception e;
            e.line = lineNo;
            std::string extra;
            if (!(words >> e.file >> e.included) || (words >> extra)) {
                rules.errors.push_back(where + "an allow line names one file and one included header");
                continue;
            }
            e.reason = reason;
            if (e.reason.empty()) rules.errors.push_back(where + "allow " + e.file + " -> " + e.included + " gives no reason");
            rules.exceptions.push_back(e);
        } else {
            rules.errors.push_back(where + "unknown line kind '" + kind + "'");
        }
    }
    return rules;
}

/// The folder of a path relative to src/: "core", "engine", "engine/ui", ...
std::string FolderOf(const std::string& path) {
    const size_t first = path.find('/');
    if (first == std::string::npos) return {};
    const std::string top = path.substr(0, first);
    if (top != "engine") return top;
    const size_t second = path.find('/', first + 1);
    return second == std::string::npos ? top : path.substr(0, second);
}

struct Include {
    std::string file;      ///< relative to src/
    int line = 0;
    std::string included;  ///< as written
};

/// Offences of one include, empty when it follows the rules. Marks the exception it used.
std::optional<std::string> Judge(const Rules& rules, const Include& inc, std::set<int>& usedExceptions) {
    const std::string from = FolderOf(inc.file);
    // A header named without a folder sits beside the including file.
    const std::string to = inc.included.find('/') == std::string::npos ? from : FolderOf(inc.included);
    const std::string at = "src/" + inc.file + ":" + std::to_string(inc.line) + ": includes \"" + inc.included + "\"";
    const auto fromRank = rules.rank.find(from);
    if (fromRank == rules.rank.end()) return at + ": folder '" + from + "' has no layer in include-rules.txt";
    const auto toRank = rules.rank.find(to);
    if (toRank == rules.rank.end()) return at + ": folder '" + to + "' has no layer in include-rules.txt";
    if (from == to || toRank->second < fromRank->second) return std::nullopt;
    for (const Exception& e : rules.exceptions) {
        if (e.file == inc.file && e.included == inc.included) {
            usedExceptions.insert(e.line);
            return std::nullopt;
        }
    }
    const char* how = toRank->second == fromRank->second ? "a peer on the same layer" : "a higher layer";
    return at + ": " + from + " may not include " + to + " (" + how + "); route it one way or list it with its reason";
}

std::vector<Include> IncludesOf(const std::string& relative, std::istream& in) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> out;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::smatch m;
        if (std::regex_search(line, m, kInclude)) out.push_back({relative, n, m[1].str()});
    }
    return out;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const fs::path kRepo = fs::path(testutil::SourceDataDir()).parent_path();

// The judge itself, on a small table: what passes, what fails and why.
TEST(IncludeDirection, TheJudgeFollowsLayersPeersAndListedExceptions) {
    const Rules rules = ParseRules(
        "layer engine\n"
        "layer engine/physics engine/render\n"
        "layer core\n"
        "layer characters\n"
        "layer match\n"
        "allow characters/Body.cpp match/Logic.h  # the body asks the round\n");
    ASSERT_TRUE(rules.errors.empty());
    struct Case {
        const char* file;
        const char* included;
        bool ok;
    };
    const Case cases[] = {
        {"match/Logic.cpp", "characters/Body.h", true},          // downward
        {"characters/Body.cpp", "characters/Body.h", true},      // own folder
        {"characters/Body.cpp", "Body.h", true},                 // beside the file
        {"characters/Body.cpp", "match/Logic.h", true},          // listed
        {"characters/Role.cpp", "match/Logic.h", false},         // listed for another file only
        {"characters/Body.cpp", "match/StartGame.h", false},     // listed for another header only
        {"core/Names.h", "characters/Body.h", false},            // upward
        {"engine/World.cpp", "core/Names.h", false},             // the engine knows no game folder
        {"engine/render/Mesh.h", "engine/physics/Types.h", false},  // peers
        {"engine/render/Mesh.h", "engine/Mathf.h", true},        // the engine's base
        {"lobby/Shop.cpp", "core/Names.h", false},               // a folder with no layer
    };
    std::set<int> used;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.included);
        EXPECT_EQ(!Judge(rules, {c.file, 1, c.included}, used).has_value(), c.ok);
    }
    EXPECT_EQ(used, std::set<int>{6});

    const Rules bad = ParseRules("layer core\nlayer core\nallow a/b.cpp c/d.h\nallow a/b.cpp\nfolder x\n");
    EXPECT_EQ(bad.errors.size(), 4u);
}

TEST(IncludeDirection, EveryIncludeUnderSrcPointsDownOrIsListed) {
    const Rules rules = ParseRules(ReadAll(kRepo / "tools" / "include-rules.txt"));
    for (const std::string& e : rules.errors) ADD_FAILURE() << e;
    ASSERT_FALSE(rules.rank.empty()) << "no layers read from " << (kRepo / "tools" / "include-rules.txt");

    const fs::path src = kRepo / "src";
    std::vector<std::string> offences;
    std::set<int> used;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        for (const Include& inc : IncludesOf(relative, in))
            if (auto offence = Judge(rules, inc, used)) offences.push_back(*offence);
    }
    EXPECT_GT(files, 100u) << "the source tree was not found at " << src;
    std::sort(offences.begin(), offences.end());
    for (const std::string& o : offences) ADD_FAILURE() << o;
    for (const Exception& e : rules.exceptions)
        if (!used.count(e.line))
            ADD_FAILURE() << "include-rules.txt:" << e.line << ": allow " << e.file << " -> " << e.included
                          << " matches no upward include any more; remove it";
}

// ---------------------------------------------------------------------------------------------
// Paths up the bands that no include shows: a member written in another folder than its class
// (the class's folder calls it, the code runs in the other), and a header that names a higher
// band's type in a forward declaration.

/// Where each class or struct of src/ is defined, by name; a name defined in two folders is left
/// out (nothing can be said of it from its name alone).
std::map<std::string, std::string> ClassFolders(const fs::path& src) {
    static const std::regex kDefinition(R"re(^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?:[:{]|$))re");
    std::map<std::string, std::string> folders;
    std::set<std::string> twice;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const std::string folder = FolderOf(fs::relative(entry.path(), src).generic_string());
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, kDefinition)) continue;
            const auto [at, added] = folders.emplace(m[1].str(), folder);
            if (!added && at->second != folder) twice.insert(m[1].str());
        }
    }
    for (const std::string& name : twice) folders.erase(name);
    return folders;
}

struct Line {
    std::string file;  ///< relative to src/
    int number = 0;
    std::string text;
};

/// What a source file says of a class of another folder: a member it defines there, or a
/// forward declaration of a class on a higher layer.
std::vector<std::string> Strays(const Rules& rules, const std::map<std::string, std::string>& classes,
                                const Line& line) {
    // Namespace bodies are not indented here, so a definition starts at the left edge.
    static const std::regex kMember(R"re(^[A-Za-z_][\w:<>,\s\*&]*?\b(\w+)::(~?\w+)\s*(?:\(|=|\{|;))re");
    static const std::regex kForward(R"re(^\s*(?:class|struct)\s+(\w+)\s*;)re");
    std::vector<std::string> out;
    const std::string from = FolderOf(line.file);
    const std::string at = "src/" + line.file + ":" + std::to_string(line.number) + ": ";
    std::smatch m;
    if (line.file.ends_with(".cpp") && std::regex_search(line.text, m, kMember)) {
        const auto owner = classes.find(m[1].str());
        if (owner != classes.end() && owner->second != from)
            out.push_back(at + m[1].str() + "::" + m[2].str() + " is written in " + from + " but " + m[1].str() +
                          " belongs to " + owner->second);
    }
    // The engine's own layers are no bands: its components name the contact types every
    // component may answer, which the physics layer above defines.
    if (!from.starts_with("engine") && std::regex_search(line.text, m, kForward)) {
        const auto owner = classes.find(m[1].str());
        const auto fromRank = rules.rank.find(from);
        const auto toRank = owner == classes.end() ? rules.rank.end() : rules.rank.find(owner->second);
        if (fromRank != rules.rank.end() && toRank != rules.rank.end() && toRank->second > fromRank->second)
            out.push_back(at + "declares " + m[1].str() + " of " + owner->second + ", a higher layer than " + from);
    }
    return out;
}

TEST(IncludeDirection, TheStrayFinderSeesMembersAbroadAndForwardDeclarationsOfHigherTypes) {
    const Rules rules = ParseRules("layer core\nlayer characters\nlayer arena\n");
    const std::map<std::string, std::string> classes = {
        {"Body", "characters"}, {"BodyBuffController", "arena"}, {"Names", "core"}};
    const struct {
        const char* file;
        const char* text;
        bool stray;
    } cases[] = {
        {"arena/BodyBuffs.cpp", "BodyBuffController* Body::GetBuff(int type) const {", true},
        {"arena/BodyBuffs.cpp", "void Body::AddBuff(const BuffDataInfo& row) {", true},
        {"arena/BodyBuffs.cpp", "std::vector<int> Body::table = {};", true},
        {"characters/Body.cpp", "BodyBuffController* Body::GetBuff(int type) const {", false},
        {"arena/BodyBuffController.cpp", "void BodyBuffController::BuffConsume() {", false},
        {"arena/BodyBuffs.cpp", "    body->AddBuff(row);", false},          // a call, not a definition
        {"arena/BodyBuffs.cpp", "void Grow(Unknown::Thing& t) {", false},    // no class of ours
        {"characters/Body.h", "class BodyBuffController;", true},
        {"characters/Body.h", "struct BodyBuffController;", true},
        {"arena/Tower.h", "class Body;", false},                            // a lower band's type
        {"characters/Body.h", "class Names;", false},
        {"characters/Body.h", "class BodyBuffController {", false},         // not a declaration
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        EXPECT_EQ(!Strays(rules, classes, {c.file, 1, c.text}).empty(), c.stray);
    }
}

TEST(IncludeDirection, NoMemberIsWrittenAbroadAndNoHeaderNamesAHigherBandsType) {
    const Rules rules = ParseRules(ReadAll(kRepo / "tools" / "include-rules.txt"));
    const fs::path src = kRepo / "src";
    const std::map<std::string, std::string> classes = ClassFolders(src);
    EXPECT_GT(classes.size(), 100u) << "no classes found under " << src;
    std::vector<std::string> strays;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n)
            for (std::string& s : Strays(rules, classes, {relative, n, text})) strays.push_back(std::move(s));
    }
    std::sort(strays.begin(), strays.end());
    for (const std::string& s : strays) ADD_FAILURE() << s;
}

}  // namespace
