#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Handle.h"

namespace tumble {

/// One member of a record saved as JSON: its key and the record field behind it.
/// C++ has no reflection, so each record lists its fields once, in file order, and everything
/// (writing, reading, access by name) is driven from that table.
template <class T>
struct JsonField {
    using Member = std::variant<int T::*, double T::*, std::optional<std::string> T::*>;
    const char* name;
    Member member;
};

/// A JSON member value as the reader sees it, before it meets a record field.
struct JsonValue {
    /// TooDeep: a value nested deeper than a saved value may be (engine::SavedJson), left unread.
    enum class Kind { Null, Integer, Number, Text, Other, TooDeep };
    Kind kind = Kind::Null;
    int64_t integer = 0;  ///< Integer; also set for a Number with a whole value in range
    bool wholeNumber = false;
    double number = 0.0;  ///< Integer and Number
    std::string text;     ///< Text
};

/// Saves plain records to the writable folder as "<type name>.json" and reads them back.
///
/// A record type T provides `static constexpr std::string_view kTypeName` and
/// `static std::span<const JsonField<T>> Fields()`.
///
/// File form: one compact JSON object, keys in field order; ints in decimal; decimals in their
/// shortest round-trip text with '.' (see FormatDecimal); texts as JSON strings or null.
/// Every write goes through engine::Files::WriteSaved, so a failed save leaves the previous
/// file whole and the last copy that read whole as ".bak".
///
/// Holds no state; one instance made on first use, owned inside JsonUtil.cpp.
class JsonUtil : public engine::Ref {
public:
    static JsonUtil& getInstance();
    static void ResetInstance();

    /// Writes the record's text to its file. False (logged) when the write failed; the old file
    /// then stays as it was. The file in place becomes the ".bak" only when it reads whole as a
    /// record (engine::Files::WriteSaved); a damaged one is set aside and the ".bak" kept.
    template <class T>
    bool SerializeAndSave(const T& record) {
        return SaveText(PathFor(T::kTypeName), GetSerializeString(record),
                        // Checked on the saved-file writer's thread, maybe after this object is gone.
                        [](std::string_view text) { return ReadsWhole<T>(text); });
    }

    template <class T>
    std::string GetSerializeString(const T& record) const {
        std::string out = "{";
        bool first = true;
        for (const JsonField<T>& field : T::Fields()) {
            if (!first) out += ',';
            first = false;
            out += Quote(field.name);
            out += ':';
            std::visit([&](auto member) { AppendValue(out, record.*member); }, field.member);
        }
        out += '}';
        return out;
    }

    /// A record filled from `json`: members matched by exact key, unknown keys ignored, missing
    /// ones at their creation value (their keys go to `missingMembers`). nullopt when the text is
    /// not a JSON object. A member whose value does not fit its field keeps the creation value and
    /// its key goes to `badMembers`; so does the key of any member nested too deep to read, known
    /// or not, so such a file never reads whole.
    template <class T>
    static std::optional<T> Deserialize(std::string_view json, std::vector<std::string>* badMembers = nullptr,
                                        std::vector<std::string>* missingMembers = nullptr) {
        T record{};
        const auto fields = T::Fields();
        std::vector<bool> seen(fields.size(), false);
        const bool isObject = ForEachMember(json, [&](std::string_view key, const JsonValue& value) {
            if (value.kind == JsonValue::Kind::TooDeep && badMembers) badMembers->emplace_back(key);
            for (size_t i = 0; i < fields.size(); ++i) {
                if (key != fields[i].name) continue;
                seen[i] = true;
                const bool ok = std::visit([&](auto member) { return AssignValue(record.*member, value); },
                                           fields[i].member);
                if (!ok && badMembers && value.kind != JsonValue::Kind::TooDeep) badMembers->emplace_back(key);
                return;
            }
        });
        if (!isObject) return std::nullopt;
        if (missingMembers) {
            for (size_t i = 0; i < fields.size(); ++i)
                if (!seen[i]) missingMembers->emplace_back(fields[i].name);
        }
        return record;
    }

    /// True when `json` is a record of type T with every member present and of its type.
    template <class T>
    static bool ReadsWhole(std::string_view json) {
        std::vector<std::string> bad;
        std::vector<std::string> missing;
        return Deserialize<T>(json, &bad, &missing) && bad.empty() && missing.empty();
    }

    /// The saved record of type T. When neither its file nor a ".bak" is there (first run) a fresh
    /// record is made and saved at once.
    ///
    /// A file that cannot be read whole is never discarded and never becomes the ".bak": it is set
    /// aside as "<file>.corrupt-N". Each member the file lacks or holds as another type (every
    /// member when the text is not a JSON object, or the file is missing) is taken from the
    /// ".bak" where it is sound there; only members no copy has start at their creation value.
    /// Each step is logged with the member names. A ".bak" that is not whole is set aside too.
    /// The recovered record is then saved in place.
    template <class T>
    T GetSerializableClassCheckFile() {
        const std::string path = PathFor(T::kTypeName);
        const std::string backup = BackupOf(path);
        const bool hasFile = FileExists(path);
        if (!hasFile && !FileExists(backup)) {
            LogMissing(path);
            T record{};
            SerializeAndSave(record);
            return record;
        }

        T record{};
        std::vector<std::string> needed;  // members with no sound value yet
        if (hasFile) {
            const std::optional<std::string> text = ReadWhole(path);
            LogFound(path, text ? *text : std::string());
            std::vector<std::string> bad;
            std::vector<std::string> missing;
            std::optional<T> read = text ? Deserialize<T>(*text, &bad, &missing) : std::nullopt;
            if (read && bad.empty() && missing.empty()) return *read;
            LogDamaged(path, read.has_value(), bad, missing);
            if (read) {
                record = *read;
                // A member of no field (one nested too deep) has nothing to recover.
                for (const std::string& name : FieldNames<T>())
                    if (Holds(bad, name) || Holds(missing, name)) needed.push_back(name);
            } else {
                needed = FieldNames<T>();
            }
        } else {
            LogMissing(path);
            needed = FieldNames<T>();
        }

        // The backup is the last copy that was read whole; it fills in what the file lost.
        if (FileExists(backup)) {
            const std::optional<std::string> old = ReadWhole(backup);
            std::vector<std::string> bad;
            std::vector<std::string> missing;
            const std::optional<T> fromBackup = old ? Deserialize<T>(*old, &bad, &missing) : std::nullopt;
            if (fromBackup) {
                std::vector<std::string> restored;
                std::vector<std::string> still;
                for (const std::string& name : needed) {
                    const bool sound = !Holds(bad, name) && !Holds(missing, name);
                    (sound ? restored : still).push_back(name);
                    if (!sound) continue;
                    for (const JsonField<T>& field : T::Fields()) {
                        if (name != field.name) continue;
                        std::visit([&](auto member) { record.*member = (*fromBackup).*member; }, field.member);
                    }
                }
                if (!restored.empty()) LogRecovered(path, backup, restored, needed.size() == T::Fields().size());
                needed = std::move(still);
            }
            if (!fromBackup || !bad.empty() || !missing.empty()) {
                LogDamagedBackup(backup);
                SetAside(backup);
            }
        }
        if (!needed.empty()) LogStartValues(path, needed);

        // Only save over the damaged file once it is safely set aside; when it cannot be, it is
        // left untouched and the record lives in memory for this run.
        if (hasFile && !SetAside(path)) return record;
        SerializeAndSave(record);
        return record;
    }

    /// Writable folder + type name + ".json".
    static std::string PathFor(std::string_view typeName);
    /// Decimal field text: the shortest text of the float when the value is exactly a float
    /// (values that came from float data keep their familiar short form), else the shortest
    /// text of the double. Non-finite values give "0": JSON has no place for them.
    static std::string FormatDecimal(double value);
    /// Renames `path` to the first free "<path>.corrupt-N" (N from 1). False when it could not.
    static bool SetAside(const std::string& path);

private:
    static std::string Quote(std::string_view text);
    static void AppendValue(std::string& out, int value);
    static void AppendValue(std::string& out, double value);
    static void AppendValue(std::string& out, const std::optional<std::string>& value);
    static bool AssignValue(int& field, const JsonValue& value);
    static bool AssignValue(double& field, const JsonValue& value);
    static bool AssignValue(std::optional<std::string>& field, const JsonValue& value);

    template <class Fn>
    static bool ForEachMember(std::string_view json, Fn&& fn) {
        return ForEachMemberImpl(json, [](void* context, std::string_view key, const JsonValue& value) {
            (*static_cast<std::remove_reference_t<Fn>*>(context))(key, value);
        }, &fn);
    }
    using MemberCallback = void (*)(void* context, std::string_view key, const JsonValue& value);
    static bool ForEachMemberImpl(std::string_view json, MemberCallback callback, void* context);

    template <class T>
    static std::vector<std::string> FieldNames() {
        std::vector<std::string> names;
        for (const JsonField<T>& field : T::Fields()) names.emplace_back(field.name);
        return names;
    }
    static bool Holds(const std::vector<std::string>& names, const std::string& name);

    static bool SaveText(const std::string& path, const std::string& text,
                         const std::function<bool(std::string_view)>& readsWhole);
    static bool FileExists(const std::string& path);
    static std::string BackupOf(const std::string& path);
    static std::optional<std::string> ReadWhole(const std::string& path);
    static void LogMissing(const std::string& path);
    static void LogFound(const std::string& path, const std::string& text);
    static void LogDamaged(const std::string& path, bool isObject, const std::vector<std::string>& badMembers,
                           const std::vector<std::string>& missingMembers);
    static void LogRecovered(const std::string& path, const std::string& from, const std::vector<std::string>& members,
                             bool whole);
    static void LogDamagedBackup(const std::string& backup);
    static void LogStartValues(const std::string& path, const std::vector<std::string>& members);

    static engine::Handle<JsonUtil> instance;
};

}  // namespace tumble
