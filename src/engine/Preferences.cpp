#include "engine/Preferences.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/SavedJson.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kTag = "Prefs";
constexpr const char* kFileName = "prefs.json";
constexpr const char* kIntTag = "i";
constexpr const char* kFloatTag = "f";
constexpr const char* kStringTag = "s";

struct PrefsState {
    bool loaded = false;
    Json values = Json::object();
    bool dirty = false;  ///< memory differs from the file because the last write failed
    int batchDepth = 0;   ///< open Batch objects
    bool batched = false; ///< a change waits for the outermost batch to end
    bool written = false; ///< this process has handed the file a write since it was loaded
    bool compactLogged = false;  ///< the line that the file is written compact was logged
    std::vector<std::function<void()>> afterWrite;  ///< waiting for the outermost batch's write
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

std::string PrefsPath() { return Files::Join(Files::WritableDir(), kFileName); }

// The object the file holds; an entry nested too deep for a saved value is left out and its key
// put in `tooDeep` (when given).
std::optional<Json> ParseObject(const std::optional<std::string>& text, std::vector<std::string>* tooDeep = nullptr) {
    if (!text) return std::nullopt;
    std::vector<std::string> deep;
    Json parsed = SavedJson::Parse(*text, &deep);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    if (tooDeep) *tooDeep = std::move(deep);
    return parsed;
}

bool WellFormedEntry(const Json& entry) {
    if (!entry.is_object() || entry.size() != 1) return false;
    const std::string& tag = entry.begin().key();
    const Json& value = entry.begin().value();
    if (tag == kIntTag) {
        if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        if (!value.is_number_integer()) return false;
        const auto v = value.get<int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    if (tag == kFloatTag) return value.is_number() && std::isfinite(static_cast<float>(value.get<double>()));
    if (tag == kStringTag) return value.is_string();
    return false;
}

// A preferences file is sound when it is one JSON object whose every entry a getter can read.
bool IsSound(std::string_view text) {
    std::vector<std::string> tooDeep;
    const std::optional<Json> parsed = ParseObject(std::string(text), &tooDeep);
    if (!parsed || !tooDeep.empty()) return false;
    for (const auto& entry : *parsed)
        if (!WellFormedEntry(entry)) return false;
    return true;
}

void Write() {
    PrefsState& state = State();
    if (state.batchDepth > 0) {
        state.batched = true;
        return;
    }
    std::string text = state.values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    // The indented form costs more than a byte per value: a file a tool or a long life grew near
    // the size limit would come back past it, and its own reader would refuse it. Such a file is
    // written compact, and one that is too large even so is not written (Files says so).
    if (static_cast<long long>(text.size()) > Files::kMaxFileBytes) {
        text = state.values.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
        if (!state.compactLogged) Log::Info(kTag, std::string(kFileName) + " is written compact: indented it would pass the size limit");
        state.compactLogged = true;
    }
    state.written = true;
    state.dirty = !Files::WriteSaved(PrefsPath(), text, IsSound);
}

// An entry no getter can read (wrong type or tag) takes the backup's value for that key when the
// backup has a readable one, else it is dropped from memory and reads give the default. The file
// is left as it is at load; the next write sets it aside (it is not sound) instead of letting it
// push the backup's good value out.
// An entry nested too deep (`tooDeep`, left out by the parse) is taken the same way; its value is
// never printed, as printing walks it.
// However many entries are bad, the file gets one log line: a file of tens of thousands of them
// would otherwise flood the log at every start.
void RepairMalformedEntries(Json& values, const std::string& backupPath, const std::vector<std::string>& tooDeep) {
    const std::unordered_set<std::string> deepKeys(tooDeep.begin(), tooDeep.end());
    for (const std::string& key : tooDeep) values[key] = Json();
    std::optional<Json> backup;
    bool backupRead = false;
    constexpr size_t kNamed = 3;  // the entries the line names; the rest are counted
    std::vector<std::pair<std::string, std::string>> named;  ///< quoted key, what is wrong with it
    size_t bad = 0;
    size_t fromBackup = 0;
    for (auto it = values.begin(); it != values.end();) {
        if (WellFormedEntry(it.value())) {
            ++it;
            continue;
        }
        const std::string key = it.key();
        ++bad;
        if (named.size() < kNamed) {
            const bool deep = deepKeys.count(key) > 0;
            named.emplace_back("\"" + Log::Excerpt(key, 60) + "\"",
                               deep ? " nests deeper than " + std::to_string(SavedJson::kMaxDepth) + " levels"
                                    : " is not an int, float or text of the right type (" +
                                          Log::Excerpt(it.value().dump(-1, ' ', true, Json::error_handler_t::replace), 60) + ")");
        }
        if (!backupRead) {
            backupRead = true;
            if (!backupPath.empty() && Files::Exists(backupPath)) {
                backup = ParseObject(Files::ReadText(backupPath));
                if (!backup) {
                    Log::Error(kTag, backupPath + " is corrupt too");
                    Files::SetAside(backupPath, kTag);
                }
            }
        }
        const Json* fallback = nullptr;
        if (backup) {
            const auto found = backup->find(key);
            if (found != backup->end() && WellFormedEntry(*found)) fallback = &*found;
        }
        if (fallback) {
            ++fromBackup;
            it.value() = *fallback;
            ++it;
        } else {
            it = values.erase(it);
        }
    }
    if (bad == 0) return;
    if (bad == 1) {
        Log::Warn(kTag, "preference " + named.front().first + " in " + kFileName + named.front().second +
                            (fromBackup ? "; its value is taken from " + backupPath + ", the file is left as it is"
                                        : "; reads give the default, the file is left as it is"));
        return;
    }
    std::string list;
    for (const auto& [key, what] : named) list += (list.empty() ? "" : ", ") + key + what;
    if (bad > named.size()) list += " and " + std::to_string(bad - named.size()) + " more";
    Log::Warn(kTag, std::to_string(bad) + " preferences in " + kFileName + " cannot be read (" + list + "); " +
                        (fromBackup ? std::to_string(fromBackup) + " take their values from " + backupPath + ", " +
                                          std::to_string(bad - fromBackup) + " read as the default"
                                    : "all read as the default") +
                        "; the file is left as it is");
}

void Load() {
    PrefsState& state = State();
    state.loaded = true;
    state.dirty = false;
    state.values = Json::object();

    const std::string path = PrefsPath();
    const std::string backup = Files::BackupPath(path);
    if (Files::Exists(path)) {
        std::vector<std::string> tooDeep;
        if (std::optional<Json> parsed = ParseObject(Files::ReadText(path), &tooDeep)) {
            state.values = std::move(*parsed);
            RepairMalformedEntries(state.values, backup, tooDeep);
            return;
        }
        if (const std::optional<std::string> aside = Files::SetAside(path, kTag)) {
            Log::Error(kTag, std::string(kFileName) + " is corrupt; set aside as " + *aside);
        } else {
            Log::Error(kTag, std::string(kFileName) + " is corrupt and could not be set aside");
        }
    } else if (Files::Exists(backup)) {
        // The file only goes missing on its own when something went badly wrong; its backup is
        // the player's values, and the first write would otherwise push it out.
        Log::Error(kTag, std::string(kFileName) + " is missing; trying its backup " + backup);
    } else {
        return;  // first run
    }

    if (Files::Exists(backup)) {
        std::vector<std::string> tooDeep;
        if (std::optional<Json> parsed = ParseObject(Files::ReadText(backup), &tooDeep)) {
            Log::Warn(kTag, "preferences restored from " + backup);
            state.values = std::move(*parsed);
            RepairMalformedEntries(state.values, "", tooDeep);
            // Put the restored values back in place so the next start finds them; the backup
            // stays, as nothing is at the main path to take its place.
            Write();
            return;
        }
        Log::Error(kTag, backup + " is corrupt too");
        Files::SetAside(backup, kTag);
    }
    Log::Warn(kTag, "starting with empty preferences");
}

Json& Values() {
    PrefsState& state = State();
    if (!state.loaded) Load();
    return state.values;
}

// The stored value of `key` under `tag`, or nullptr when absent or of another type. Looked up by
// the view itself: bodies read preferences every physics step, and a key copy each time showed.
const Json* Find(std::string_view key, const char* tag) {
    const Json& values = Values();
    const auto entry = values.find(key);
    if (entry == values.end() || !entry->is_object()) return nullptr;
    const auto value = entry->find(tag);
    return value == entry->end() ? nullptr : &*value;
}

void Store(std::string_view key, Json entry) {
    Json& values = Values();
    const std::string name(key);
    const auto existing = values.find(name);
    if (existing != values.end() && *existing == entry && !State().dirty) return;
    values[name] = std::move(entry);
    Write();
}

// The double that prints as the float's shortest text, so the file reads "0.1" and not
// "0.10000000149011612"; it still converts back to exactly `value`.
double FloatAsDouble(float value) {
    const std::optional<double> shortest = Numbers::ParseDouble(Numbers::FormatFloat(value));
    if (shortest && static_cast<float>(*shortest) == value) return *shortest;
    return static_cast<double>(value);
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const Json* value = Find(key, kIntTag);
    if (!value) return defaultValue;
    if (value->is_number_unsigned()) {
        const auto v = value->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : defaultValue;
    }
    if (value->is_number_integer()) {
        const auto v = value->get<int64_t>();
        const bool fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(v) : defaultValue;
    }
    return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const Json* value = Find(key, kFloatTag);
    if (!value || !value->is_number()) return defaultValue;
    const auto v = static_cast<float>(value->get<double>());
    return std::isfinite(v) ? v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* value = Find(key, kStringTag);
    if (!value || !value->is_string()) return std::string(defaultValue);
    return value->get<std::string>();
}

void Preferences::SetInt(std::string_view key, int value) { Store(key, Json{{kIntTag, value}}); }

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warn(kTag, "ignoring a non-finite value for " + std::string(key));
        return;
    }
    Store(key, Json{{kFloatTag, FloatAsDouble(value)}});
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store(key, Json{{kStringTag, std::string(value)}});
}

bool Preferences::HasKey(std::string_view key) { return Values().contains(std::string(key)); }

bool Preferences::IsEmpty() { return Values().empty(); }

bool Preferences::HasInt(std::string_view key) {
    const Json* value = Find(key, kIntTag);
    return value && (value->is_number_integer() || value->is_number_unsigned());
}

std::optional<int> Preferences::BackupInt(std::string_view key) {
    // The backup only stands in for a value the file lost before we read it. Once we have written
    // the file ourselves, a key missing from memory is one we never set or took out, and the
    // backup is the file as we read it or our own earlier write: it has nothing to restore, and
    // reading it would wait for the writes still queued.
    if (State().written) return std::nullopt;
    const std::string backup = Files::BackupPath(PrefsPath());
    if (!Files::Exists(backup)) return std::nullopt;
    const std::optional<Json> parsed = ParseObject(Files::ReadText(backup));
    if (!parsed) return std::nullopt;
    const auto entry = parsed->find(std::string(key));
    if (entry == parsed->end() || !WellFormedEntry(*entry) || entry->begin().key() != kIntTag) return std::nullopt;
    return static_cast<int>(entry->begin().value().get<int64_t>());
}

void Preferences::DeleteKey(std::string_view key) {
    if (Values().erase(std::string(key)) > 0 || State().dirty) Write();
}

void Preferences::DeleteAll() {
    Json& values = Values();
    if (values.empty() && !State().dirty) return;
    values = Json::object();
    Write();
}

void Preferences::Save() {
    Values();
    Write();
}

void Preferences::Unload() {
    const int depth = State().batchDepth;
    std::vector<std::function<void()>> after = std::move(State().afterWrite);
    State() = PrefsState{};
    State().batchDepth = depth;
    State().afterWrite = std::move(after);
}

Preferences::Batch::Batch() { ++State().batchDepth; }

void Preferences::AfterWrite(std::function<void()> fn) {
    if (State().batchDepth == 0) {
        fn();
        return;
    }
    State().afterWrite.push_back(std::move(fn));
}

Preferences::Batch::~Batch() {
    PrefsState& state = State();
    if (--state.batchDepth > 0) return;
    if (state.batched) {
        state.batched = false;
        Write();
    }
    std::vector<std::function<void()>> after = std::move(state.afterWrite);
    state.afterWrite.clear();
    for (const std::function<void()>& fn : after) fn();
}

}  // namespace engine
