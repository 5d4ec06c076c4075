#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/XmlLoader.h"
#include "core/XmlRead.h"
#include "engine/Log.h"

namespace tumble {

/// Rows of one bot behaviour table by key, kept in file order. A row that replaces another keeps
/// the earlier row's place.
template <class Record>
class NPCTable {
public:
    /// A copy of the row under `key`, or none.
    std::optional<Record> Get(int key) const {
        const auto it = positions_.find(key);
        if (it == positions_.end()) return std::nullopt;
        return rows_[it->second];
    }
    /// The row at `position` in file order, or nullptr past the end.
    const Record* At(size_t position) const { return position < rows_.size() ? &rows_[position] : nullptr; }
    size_t Count() const { return rows_.size(); }
    bool Has(int key) const { return positions_.count(key) != 0; }
    void Clear() {
        rows_.clear();
        positions_.clear();
    }
    /// Stores `record` under `key`; an existing row under it is replaced.
    void Put(int key, Record record) {
        const auto [it, added] = positions_.emplace(key, rows_.size());
        if (added)
            rows_.push_back(std::move(record));
        else
            rows_[it->second] = std::move(record);
    }

private:
    std::vector<Record> rows_;
    std::unordered_map<int, size_t> positions_;
};

/// What a bot table does with a key it meets a second time.
enum class RepeatedKey {
    EndsTheLoad,     ///< the row and everything after it are dropped, like any bad row
    LaterReplaces,   ///< the later row wins, with a warning, and the read goes on
};

namespace NPCListRead {
/// The integers of a required list attribute split at `separator`, in order. Blanks around a
/// number are allowed; an empty piece (two separators in a row, one at either end, an empty text)
/// or a piece that is no integer throws XmlParseError naming the row.
std::vector<int> Ints(const pugi::xml_node& row, const char* attribute, char separator);
/// Every piece of `text` split at `separator`, empty pieces included.
std::vector<std::string> Split(const std::string& text, char separator);
}  // namespace NPCListRead

/// The reading shared by the nine bot behaviour tables: each reads one file from the packaged
/// root into its class-wide table, one row per element of the root whatever its name, every
/// value an attribute. A bad row ends the read there, keeping the rows before it (the loader base
/// logs the failure with the path). The tables are class-wide, like the ball tables, so the rows
/// read in the boot scene serve every match of the run; a new reader empties and refills them.
/// None of them counts towards the loading screen.
template <class Record>
class NPCTableLoader : public XmlLoader {
public:
    void Init() override {
        table_.Clear();
        LoadStreamAssetsPathFileWithName(
            file_, [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, false, kRowDepth);
    }

    void AnalyzingXML(pugi::xml_document& xDoc) {
        long long position = 0;
        int repeats = 0;
        for (pugi::xml_node row : xDoc.document_element().children()) {
            if (row.type() != pugi::node_element) continue;
            ++position;
            Record record = ReadRow(row);
            const int key = KeyOf(record);
            if (table_.Has(key)) {
                // Two rows under one key would leave the bots' tuning to whichever came last.
                if (repeated_ == RepeatedKey::EndsTheLoad)
                    throw XmlParseError(std::string("repeated ") + keyName_ + " " + std::to_string(key) + " in " +
                                        XmlRead::Where(row, position));
                if (++repeats <= kMaxRepeatLines)
                    engine::Log::Warn(kLogTag, DeliveringPath() + ": repeated " + keyName_ + " " + std::to_string(key) +
                                                   " in " + XmlRead::Where(row, position) + " replaces the earlier row");
            }
            RowRead(record);
            table_.Put(key, std::move(record));
        }
        // A table of many repeated rows says so once, not once a row.
        if (repeats > kMaxRepeatLines)
            engine::Log::Warn(kLogTag, DeliveringPath() + ": " + std::to_string(repeats - kMaxRepeatLines) + " more rows with a repeated " +
                                           keyName_ + " replace earlier rows");
    }

    static constexpr const char* kLogTag = "NPCTables";
    /// Repeated keys that get a line each; the rest are counted in one line.
    static constexpr int kMaxRepeatLines = XmlRead::IdWatch::kMaxLines;

protected:
    NPCTableLoader(const char* file, const char* keyName, NPCTable<Record>& table, RepeatedKey repeated)
        : file_(file), keyName_(keyName), table_(table), repeated_(repeated) {}

    /// Reads every field of one row; throws XmlParseError (through XmlRead) on a missing or
    /// malformed attribute.
    virtual Record ReadRow(const pugi::xml_node& row) const = 0;
    virtual int KeyOf(const Record& record) const = 0;
    /// Called for each row that is kept, before it is stored.
    virtual void RowRead(const Record&) {}

private:
    // Root and rows: a row with elements inside belongs to no bot table.
    static constexpr int kRowDepth = 2;
    const char* file_;
    const char* keyName_;
    NPCTable<Record>& table_;
    RepeatedKey repeated_;
};

}  // namespace tumble
