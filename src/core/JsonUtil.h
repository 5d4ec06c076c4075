#pragma once
#include <cstdint>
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
    enum class Kind { Null, Integer, Number, Text, Other };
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
/// Every write goes through engine::Files::WriteAtomic, so a failed save leaves the previous
/// file whole and the one before it as ".bak".
///
/// Holds no state; one instance made on first use, owned inside JsonUtil.cpp.
class JsonUtil : public engine::Ref {
public:
    static JsonUtil& getInstance();
    static void ResetInstance();

    /// Writes the record's text to its file. False (logged) when the write failed; the old file
    /// then stays as it was.
    template <class T>
    bool SerializeAndSave(const T& record) {
        return SaveText(PathFor(T::kTypeName), GetSerializeString(record));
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
    /// ones at their creation value. nullopt when the text is not a JSON object. A member whose
    /// value does not fit its field keeps the creation value and its key goes to `badMembers`.
    template <class T>
    std::optional<T> Deserialize(std::string_view json, std::vector<std::string>* badMembers = nullptr) const {
        T record{};
        const bool isObject = ForEachMember(json, [&](std::string_view key, const JsonValue& value) {
            for (const JsonField<T>& field : T::Fields()) {
                if (key != field.name) continue;
                const bool ok = std::visit([&](auto member) { return AssignValue(record.*member, value); },
                                           field.member);
                if (!ok && badMembers) badMembers->emplace_back(key);
                return;
            }
        });
        if (!isObject) return std::nullopt;
        return record;
    }

    /// The saved record of type T. When its file is missing (first run) a fresh record is made
    /// and saved at once. A file that cannot be read whole is never discarded: it is set aside as
    /// "<file>.corrupt-N", the record starts from the members that still read (or from the ".bak"
    /// copy when the text is not JSON at all) and is saved in its place.
    template <class T>
    T GetSerializableClassCheckFile() {
        const std::string path = PathFor(T::kTypeName);
        const std::string backup = BackupOf(path);
        if (!FileExists(path)) {
            LogMissing(path);
            T record{};
            // The file only goes missing on its own when something went badly wrong; a backup
            // left beside it is the player's history and beats a blank record.
            if (const std::optional<std::string> old = ReadWhole(backup)) {
                if (std::optional<T> fromBackup = Deserialize<T>(*old)) {
                    record = *fromBackup;
                    LogRecovered(path, backup);
                }
            }
            SerializeAndSave(record);
            return record;
        }

        const std::optional<std::string> text = ReadWhole(path);
        LogFound(path, text ? *text : std::string());
        std::vector<std::string> bad;
        std::optional<T> record = text ? Deserialize<T>(*text, &bad) : std::nullopt;
        if (record && bad.empty()) return *record;

        LogDamaged(path, bad);
        if (!record) {
            if (const std::optional<std::string> old = ReadWhole(backup)) {
                record = Deserialize<T>(*old);
                if (record) LogRecovered(path, backup);
            }
        }
        const T recovered = record.value_or(T{});
        // Only save over the damaged file once it is safely set aside; otherwise the next save's
        // backup step would push the good ".bak" out with the damaged text.
        if (SetAside(path)) SerializeAndSave(recovered);
        return recovered;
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

    static bool SaveText(const std::string& path, const std::string& text);
    static bool FileExists(const std::string& path);
    static std::string BackupOf(const std::string& path);
    static std::optional<std::string> ReadWhole(const std::string& path);
    static void LogMissing(const std::string& path);
    static void LogFound(const std::string& path, const std::string& text);
    static void LogDamaged(const std::string& path, const std::vector<std::string>& badMembers);
    static void LogRecovered(const std::string& path, const std::string& from);

    static engine::Handle<JsonUtil> instance;
};

}  // namespace tumble
