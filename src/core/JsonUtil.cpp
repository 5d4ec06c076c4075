/*
 * Does the untemplated work behind the record store: turns single values into JSON text and back,
 * reaches the saved files through engine::Files and words the log lines. On a save, the header's
 * templates build one string with Quote and AppendValue, and SaveText writes it. On a load,
 * ForEachMemberImpl parses the text and hands each member to a callback, which puts it into the
 * record through AssignValue. A false from AssignValue marks the member as bad, and that is what
 * sends the loader to the backup.
 */
#include "core/JsonUtil.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/ClassStatics.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/SavedJson.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "JsonUtil";
}  // namespace

namespace {
SoleOwner<JsonUtil> owner;
}  // namespace

engine::Handle<JsonUtil> JsonUtil::instance;
static const ClassStatics::Registrar kStaticsJsonUtil{"JsonUtil", &JsonUtil::ResetInstance};

JsonUtil& JsonUtil::getInstance() {
    return owner.Get(instance);
}

void JsonUtil::ResetInstance() {
    owner.Reset(instance);
}

// The type name is the whole identity of a saved record: two record types with the same kTypeName
// would share one file.
std::string JsonUtil::PathFor(std::string_view typeName) {
    return engine::Files::Join(engine::Files::WritableDir(), std::string(typeName) + ".json");
}

// A value that survives the trip through float is printed as a float. The double
// 0.10000000149011612 is exactly the float nearest 0.1, so it takes the short float form, while
// the double 0.1 differs from that float and goes to FormatDouble.
std::string JsonUtil::FormatDecimal(double value) {
    if (!std::isfinite(value)) return "0";
    // The range test must come before the cast, because converting a double beyond float's range
    // is undefined. 1e300, for example, goes straight to FormatDouble.
    if (std::fabs(value) <= static_cast<double>(FLT_MAX)) {
        const float asFloat = static_cast<float>(value);
        if (static_cast<double>(asFloat) == value) return engine::Numbers::FormatFloat(asFloat);
    }
    return engine::Numbers::FormatDouble(value);
}

// The loader saves over a damaged main file only after this returns true, so a false must mean
// that the file is still in its place.
bool JsonUtil::SetAside(const std::string& path) { return engine::Files::SetAside(path, kTag).has_value(); }

bool JsonUtil::Holds(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

std::string JsonUtil::Quote(std::string_view text) {
    // Replacing invalid UTF-8 keeps a save from failing over one bad byte in a text statistic.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonUtil::AppendValue(std::string& out, int value) { out += std::to_string(value); }

void JsonUtil::AppendValue(std::string& out, double value) { out += FormatDecimal(value); }

// An absent text is written as null and an empty one as "", so the two stay distinct when read
// back.
void JsonUtil::AppendValue(std::string& out, const std::optional<std::string>& value) {
    out += value ? Quote(*value) : std::string("null");
}

// On false the field is untouched. 3 and 3.0 are accepted; 3.5 fails the whole-number test and
// 3000000000 the int range test, so neither is rounded or wrapped.
bool JsonUtil::AssignValue(int& field, const JsonValue& value) {
    if (value.kind == JsonValue::Kind::Null) return true;  // an older writer's "no value": keep the start value
    const bool numeric = value.kind == JsonValue::Kind::Integer || value.kind == JsonValue::Kind::Number;
    if (!numeric || !value.wholeNumber) return false;
    if (value.integer < std::numeric_limits<int>::min() || value.integer > std::numeric_limits<int>::max())
        return false;
    field = static_cast<int>(value.integer);
    return true;
}

// Integers are welcome here too, so a saved 5 fills a decimal field as 5.0. Null counts as
// readable and leaves the field as it was.
bool JsonUtil::AssignValue(double& field, const JsonValue& value) {
    if (value.kind == JsonValue::Kind::Null) return true;
    if (value.kind != JsonValue::Kind::Integer && value.kind != JsonValue::Kind::Number) return false;
    if (!std::isfinite(value.number)) return false;
    field = value.number;
    return true;
}

// Unlike in the number overloads, null is a real value here and clears the field.
bool JsonUtil::AssignValue(std::optional<std::string>& field, const JsonValue& value) {
    if (value.kind == JsonValue::Kind::Null) {
        field.reset();
        return true;
    }
    if (value.kind != JsonValue::Kind::Text) return false;
    field = value.text;
    return true;
}

// Returns false before the first callback when the text is no JSON object, so the caller's lists
// of bad members are then still empty. Members arrive in the JSON library's key order, not file
// order, so the callback has to match by name. `context` is used only during this call and may
// point to the caller's stack.
bool JsonUtil::ForEachMemberImpl(std::string_view json, MemberCallback callback, void* context) {
    std::vector<std::string> tooDeep;
    const nlohmann::json parsed = engine::SavedJson::Parse(json, &tooDeep);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    for (const std::string& key : tooDeep) {
        JsonValue value;
        // No AssignValue overload accepts this kind, so a known field keeps its creation value.
        value.kind = JsonValue::Kind::TooDeep;
        // The key is named in log lines; it is as long as the file let it be.
        callback(context, engine::Log::Excerpt(key, 60), value);
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const nlohmann::json& v = it.value();
        JsonValue value;
        if (v.is_null()) {
            value.kind = JsonValue::Kind::Null;
        } else if (v.is_number_integer()) {
            value.kind = JsonValue::Kind::Integer;
            // The integer test above is also true for unsigned values, which can exceed int64_t.
            // 18446744073709551615 gets wholeNumber false and integer 0, so an int field refuses
            // it, while a decimal field can still take `number`.
            if (v.is_number_unsigned()) {
                const uint64_t u = v.get<uint64_t>();
                value.wholeNumber = u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
                value.integer = value.wholeNumber ? static_cast<int64_t>(u) : 0;
                value.number = static_cast<double>(u);
            } else {
                value.integer = v.get<int64_t>();
                value.wholeNumber = true;
                value.number = static_cast<double>(value.integer);
            }
        } else if (v.is_number_float()) {
            value.kind = JsonValue::Kind::Number;
            value.number = v.get<double>();
            // "3.0" for a count is still the count 3.
            if (std::isfinite(value.number) && std::trunc(value.number) == value.number &&
                std::fabs(value.number) < 9.0e18) {
                // The 9.0e18 bound lies below the int64_t maximum of about 9.22e18, so this cast
                // cannot overflow.
                value.wholeNumber = true;
                value.integer = static_cast<int64_t>(value.number);
            }
        } else if (v.is_string()) {
            value.kind = JsonValue::Kind::Text;
            value.text = v.get<std::string>();
        } else {
            // Booleans, arrays and objects end here; no field type accepts them.
            value.kind = JsonValue::Kind::Other;
        }
        callback(context, it.key(), value);
    }
    return true;
}

// `readsWhole` judges the file already in place, not `text`. The loader ignores a failed save and
// still returns its record, so the game runs on with the values in memory.
bool JsonUtil::SaveText(const std::string& path, const std::string& text,
                        const std::function<bool(std::string_view)>& readsWhole) {
    engine::Log::Info(kTag, "SerializeAndSave= " + path);
    if (!engine::Files::WriteSaved(path, text, readsWhole)) {
        engine::Log::Error(kTag, "save failed, previous file kept: " + path);
        return false;
    }
    return true;
}

bool JsonUtil::FileExists(const std::string& path) { return engine::Files::Exists(path); }

std::string JsonUtil::BackupOf(const std::string& path) { return engine::Files::BackupPath(path); }

// "Whole" means the full text, not that it is sound. The caller treats nullopt like an unreadable
// record and then needs every member from elsewhere.
std::optional<std::string> JsonUtil::ReadWhole(const std::string& path) {
    if (!engine::Files::Exists(path)) return std::nullopt;
    return engine::Files::ReadText(path);
}

void JsonUtil::LogMissing(const std::string& path) { engine::Log::Info(kTag, "文件不存在！！！" + path); }

// Called before the text is judged, so the start of a damaged file also reaches the log.
void JsonUtil::LogFound(const std::string& path, const std::string& text) {
    engine::Log::Info(kTag, "文件存在！！！" + path);
    // A record is about a kilobyte; a file far beyond that must not flood the log at every boot.
    engine::Log::Info(kTag, "读取内容= " + engine::Log::Excerpt(text, 4096));
}

namespace {
// The names a line lists; a file of tens of thousands of bad members gets a line of a few
// names and a count, not one of megabytes.
std::string NameList(const std::vector<std::string>& names) {
    // With 12 names, the first ten are listed, followed by " and 2 more".
    constexpr size_t kListed = 10;
    std::string list;
    for (size_t i = 0; i < names.size() && i < kListed; ++i) list += (list.empty() ? "" : ", ") + names[i];
    if (names.size() > kListed) list += " and " + std::to_string(names.size() - kListed) + " more";
    return list;
}
}  // namespace

// When the text is no object, both lists are empty, so one line says it all. Otherwise a file can
// get two lines, one for missing and one for unreadable members.
void JsonUtil::LogDamaged(const std::string& path, bool isObject, const std::vector<std::string>& badMembers,
                          const std::vector<std::string>& missingMembers) {
    if (!isObject) {
        engine::Log::Error(kTag, "cannot read " + path + " as a record");
        return;
    }
    if (!missingMembers.empty())
        engine::Log::Error(kTag, "missing members in " + path + ": " + NameList(missingMembers));
    if (!badMembers.empty())
        engine::Log::Error(kTag, "unreadable members in " + path + ": " + NameList(badMembers));
}

// `whole` is true when the main file gave no sound member at all, and the names are then left out.
// Members the backup lacks as well are named by LogStartValues.
void JsonUtil::LogRecovered(const std::string& path, const std::string& from, const std::vector<std::string>& members,
                            bool whole) {
    if (whole) {
        engine::Log::Warn(kTag, "record of " + path + " recovered from " + from);
    } else {
        engine::Log::Warn(kTag, "members of " + path + " recovered from " + from + ": " + NameList(members));
    }
}

void JsonUtil::LogDamagedBackup(const std::string& backup) {
    engine::Log::Error(kTag, "the backup " + backup + " is damaged too");
}

// Comes after both copies were tried, so the members named here have lost their saved values.
void JsonUtil::LogStartValues(const std::string& path, const std::vector<std::string>& members) {
    engine::Log::Error(kTag, "no saved value in any copy of " + path + " for: " + NameList(members) +
                                 " (start values used)");
}

}  // namespace tumble
