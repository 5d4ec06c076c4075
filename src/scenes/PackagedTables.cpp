/*
 * Goes through a folder of XML tables and lists what is wrong with them, reading only and changing
 * nothing. Check first takes the .xml files directly in the folder, then those one level down in
 * its subfolders, which it treats as translations. A file is parsed, then passed through a chain
 * of checks that stops at the first complaint, each check returning nullopt for a pass or a short
 * reason. Value damage is gathered separately for whatever parsed. The first pass keeps its parsed
 * documents so that the second can compare translations with them, so the root files have to come
 * first.
 */
#include "scenes/PackagedTables.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <pugixml.hpp>

#include "core/XmlLoader.h"
#include "core/XmlRead.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "lobby/MissonItemData.h"
#include "records/ShopItem.h"
#include "rewards/AwardItem.h"

namespace tumble {
namespace {

// The fields that name a row of each table: two rows with the same values are one row too many.
struct KeySpec {
    // Matched against the bare file name, so a translated table in a language folder falls under
    // the same entry as the root one.
    const char* file;
    const char* row;
    // In Keys() these attributes together form one key; in NeverNegative() each stands alone as a
    // column to test.
    std::vector<const char*> fields;
};

// CheckKeys takes the first entry whose file matches, so a second entry for the same file would
// have no effect here. A file that is not listed gets no key check.
const std::vector<KeySpec>& Keys() {
    static const std::vector<KeySpec> keys = {
        {"AllBall.xml", "Ball", {"Id"}},
        {"BagItemXML.xml", "Bag", {"ItemId"}},
        {"BallData.xml", "Type", {"type"}},
        {"BuffData.xml", "buff", {"id"}},
        {"GameAudioXml.xml", "audio", {"audioPath"}},
        {"GameMode.xml", "mode", {"type"}},
        {"GoldAward.xml", "Gold", {"id"}},
        {"ImagesXML.xml", "image", {"id"}},
        {"LanguageXML.xml", "text", {"id"}},
        {"LevelMadel.xml", "madel", {"Madelid"}},
        {"MadelAward.xml", "award", {"id"}},
        {"MagicBox.xml", "box", {"id"}},
        {"Misson.xml", "Misson", {"style", "id"}},
        {"NPCAction.xml", "item", {"actionId"}},
        {"NPCAttack.xml", "item", {"attackId"}},
        {"NPCBullet.xml", "item", {"level"}},
        {"NPCDistribution.xml", "item", {"level"}},
        {"NPCDodge.xml", "item", {"dodgeId"}},
        {"NPCGear.xml", "item", {"gearId"}},
        {"NPCLevelMadel.xml", "item", {"Madelid"}},
        {"NPCName.xml", "item", {"id"}},
        {"NPCThrow.xml", "item", {"throwId"}},
        {"NPCTurret.xml", "item", {"turretId"}},
        {"PropData.xml", "prop", {"type"}},
        {"SevenDaysAward.xml", "Day", {"DaysId"}},
        {"ShopItem.xml", "Item", {"ItemId"}},
        {"StageAndBallScaleXML.xml", "row", {"id"}},
        {"StrengthData.xml", "strength", {"id"}},
        {"TranslateStatisticalDataInfo.xml", "Item", {"key"}},
        {"TurnWeekAward.xml", "Award", {"id"}},
        {"data.xml", "gold", {"id"}},
    };
    return keys;
}

// Numbers that count, price, time or name a kind, where a negative one means nothing the game can
// use and the readers would take it in their stride: a ball of no physics type, a place that takes
// gold away, a price that pays. "" stands for the text of each entry inside the row.
const std::vector<KeySpec>& NeverNegative() {
    // A file may appear more than once here, as BuffData.xml does for its two row names, because
    // CheckNeverNegative goes through all the entries instead of stopping at the first match.
    static const std::vector<KeySpec> columns = {
        {"AllBall.xml", "Ball", {"type", "function", "time", "model", "movetype", "movetype2"}},
        {"BallData.xml", "Type", {""}},
        {"BuffData.xml", "price", {"costgold", "costcandy"}},
        {"BuffData.xml", "buff", {"gold", "candy", "time"}},
        {"GameMode.xml", "mode", {"gametime"}},
        {"GoldAward.xml", "Gold", {"awadGold", "awardTime", "maxOfflineTime", "minawardtime", "doubleAward", "maxOnLineTime",
                                   "minGold", "maxGold"}},
        {"ShopItem.xml", "Item", {"type", "cost", "neednum"}},
        {"StageAndBallScaleXML.xml", "row", {"type", "level", "cost"}},
        {"StrengthData.xml", "strength", {"cost"}},
        {"TurnWeekAward.xml", "Award", {"Weights"}},
        {"data.xml", "gold", {""}},
    };
    return columns;
}

// The packaged tables the device copies start from: with a copy in place no reader reads them,
// so the check reads each row the way the first run will.
using RowReader = std::function<void(const pugi::xml_node&)>;
// A reader reports a bad row by throwing XmlParseError, which CheckDeviceCopySource turns into a
// reason. Whatever a reader returns is dropped; only whether it throws matters.
const std::map<std::string, RowReader>& DeviceCopySources() {
    static const std::map<std::string, RowReader> readers = {
        {"BagItemXML.xml", [](const pugi::xml_node& row) { ShopItem::Read(row, ShopItem::Source::Bag); }},
        {"MadelAward.xml", [](const pugi::xml_node& row) { AwardItem::Read(row); }},
        {"Misson.xml",
         [](const pugi::xml_node& row) {
             MissonItemData item;
             item.InitData(row);
             // This reader tells of a bad row through Refusal() after InitData, not by throwing,
             // so the refusal is rethrown as XmlParseError to reach the same handler as the other
             // readers' errors.
             if (const std::optional<std::string> why = item.Refusal())
                 throw XmlParseError(*why + " in <" + row.name() + "> " + XmlRead::Where(row));
         }},
    };
    return readers;
}

// The length must exceed four, so a file named just ".xml" does not count as a table. The
// comparison is case-sensitive.
bool EndsWithXml(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0; }

// With `folders` set it returns the subfolders, otherwise the .xml files; a folder whose name ends
// in .xml is never taken for a table.
std::vector<std::string> SortedNames(const std::string& dir, bool folders) {
    std::vector<std::string> names;
    for (const std::string& name : engine::Files::ListNames(dir)) {
        const bool isFolder = engine::Files::IsFolder(engine::Files::Join(dir, name));
        if (folders ? isFolder : (!isFolder && EndsWithXml(name))) names.push_back(name);
    }
    // Sorting makes the order of the report independent of the order in which the file system
    // lists names.
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps element children only, so comments and stray text between rows neither count as rows nor
// shift the positions given in messages. The returned nodes are handles into the document, which
// must outlive them.
std::vector<pugi::xml_node> Rows(const pugi::xml_node& root) {
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node row : root.children())
        if (row.type() == pugi::node_element) rows.push_back(row);
    return rows;
}

bool IsNumber(const char* text) { return engine::Numbers::ParseDouble(text).has_value(); }

// A number the readers can hold: a whole number within int, any other within float.
bool FitsReaders(const char* text) {
    // A single leading minus is set aside before the digit test. "-12" is therefore judged as a
    // whole number by ParseInt, while "1.5" or a lone "-" goes to ParseFloat. Digits too large for
    // int fail even though a float could hold their magnitude.
    const std::string_view digits = text[0] == '-' ? std::string_view(text + 1) : std::string_view(text);
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos)
        return engine::Numbers::ParseInt(text).has_value();
    return engine::Numbers::ParseFloat(text).has_value();
}

// Parses `path`; nullopt with `why` set when it does not read as a table. `text` gets the file's text.
std::optional<std::string> Parse(const std::string& path, pugi::xml_document& doc, std::string& text) {
    std::string tooLarge;
    std::optional<std::string> read = engine::Files::ReadText(path, &tooLarge);
    // ReadText fills `tooLarge` only when size is the reason, so an empty one leaves the general
    // message.
    if (!read) return tooLarge.empty() ? "cannot be read" : tooLarge;
    // The raw text is handed to the caller because the value damage scan needs it beside the
    // document. load_buffer works on its own copy, so the document does not depend on this string.
    text = std::move(*read);
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return std::string("not well-formed XML (") + parsed.description() + " at offset " + std::to_string(parsed.offset) + ")";
    if (!doc.document_element()) return "no root element";
    // Depth and element count are limited before any later check walks the rows.
    if (XmlLoader::ElementDepth(doc) > XmlLoader::kTableDepth) return "elements nested deeper than a table allows";
    if (XmlLoader::ElementCount(doc) > XmlLoader::kMaxElements)
        return "more than " + std::to_string(XmlLoader::kMaxElements) + " elements, more than a table may hold";
    if (Rows(doc.document_element()).empty()) return "no rows";
    return std::nullopt;
}

std::optional<std::string> CheckKeys(const std::string& file, const pugi::xml_node& root) {
    const auto spec = std::find_if(Keys().begin(), Keys().end(), [&](const KeySpec& k) { return file == k.file; });
    if (spec == Keys().end()) return std::nullopt;
    std::set<std::string> seen;
    long long position = 0;
    for (const pugi::xml_node& row : Rows(root)) {
        // Counted before the name filter, so the position is the row's place among all rows of the
        // table, not among those of its own kind.
        ++position;
        if (std::string(row.name()) != spec->row) continue;
        std::string key;
        for (const char* field : spec->fields) {
            const pugi::xml_attribute a = row.attribute(field);
            // A missing attribute is a fault of its own; one that is present but empty still takes
            // part in the key, so two rows with it empty count as a repeat.
            if (!a) return std::string("<") + spec->row + "> without " + field + " in " + XmlRead::Where(row, position);
            // The separator keeps the parts of a key apart: style "1" with id "23" and style "12"
            // with id "3" would both read "123" without it.
            key += std::string(a.value()) + '\x1f';
        }
        if (!seen.insert(key).second) {
            // Makes the key readable for the message: the last separator is dropped and the others
            // become commas, so a mission key comes out as "1,23". The set already holds its own
            // copy of the key.
            key.pop_back();
            std::replace(key.begin(), key.end(), '\x1f', ',');
            return std::string("repeated ") + spec->fields.front() + " " + engine::Log::Excerpt(key, 40) + " in " +
                   XmlRead::Where(row, position);
        }
    }
    return std::nullopt;
}

// Text that is no number passes as not negative, and so does "-0", since negative zero is not less
// than zero.
bool IsNegativeNumber(const char* text) {
    const std::optional<double> number = engine::Numbers::ParseDouble(text);
    return number && *number < 0.0;
}

std::optional<std::string> CheckNeverNegative(const std::string& file, const pugi::xml_node& root) {
    // No early exit after a match: each entry for this file has to be tried, as the rows of one
    // table may be covered by several.
    for (const KeySpec& spec : NeverNegative()) {
        if (file != spec.file) continue;
        long long position = 0;
        for (const pugi::xml_node& row : Rows(root)) {
            ++position;
            if (std::string(row.name()) != spec.row) continue;
            for (const char* field : spec.fields) {
                if (*field != '\0') {
                    // pugixml gives an empty text, not a null pointer, for an attribute that is
                    // absent, so the value can be passed on without a test.
                    const char* value = row.attribute(field).value();
                    if (IsNegativeNumber(value))
                        return std::string("negative ") + field + " \"" + engine::Log::Excerpt(value, 30) + "\" in <" + spec.row +
                               "> " + XmlRead::Where(row, position);
                    continue;
                }
                // The empty field name selects the row's child elements. Entries are numbered from
                // 1, so the second child of a row is reported as entry 2.
                long long entry = 0;
                for (const pugi::xml_node& item : Rows(row)) {
                    ++entry;
                    if (IsNegativeNumber(item.text().get()))
                        return std::string("negative <") + item.name() + "> \"" + engine::Log::Excerpt(item.text().get(), 30) +
                               "\" as entry " + std::to_string(entry) + " of <" + spec.row + "> " + XmlRead::Where(row, position);
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckDeviceCopySource(const std::string& file, const pugi::xml_node& root) {
    const auto reader = DeviceCopySources().find(file);
    if (reader == DeviceCopySources().end()) return std::nullopt;
    // The first row refused ends the check, and its message becomes the reason. Only XmlParseError
    // is caught; another kind of exception would leave Check altogether.
    try {
        for (const pugi::xml_node& row : Rows(root)) reader->second(row);
    } catch (const XmlParseError& e) {
        return e.what();
    }
    return std::nullopt;
}

std::optional<std::string> CheckHostSettings(const pugi::xml_node& root) {
    // The host reads the first of each section; a second one would be ignored without a word.
    for (const char* section : {"analytics", "socialNetwork", "mediation"}) {
        const pugi::xml_node first = root.child(section);
        // next_sibling with a name looks past elements of other names, so the second section is
        // found even when it does not directly follow the first.
        if (first && first.next_sibling(section)) return std::string("a second <") + section + "> element";
    }
    // A missing section or attribute gives null handles whose value is empty, so an absent
    // <analytics>, an absent key and an empty key all end here.
    if (std::string(root.child("analytics").attribute("appkey").value()).empty()) return "no analytics key";
    std::set<int> slots;
    for (pugi::xml_node p : root.child("mediation").children("placement")) {
        const std::string id = p.attribute("id").value();
        const std::optional<int> slot = engine::Numbers::ParseInt(p.attribute("slot").value());
        // The order of the tests matters: the slot is dereferenced only once it is known to have
        // parsed, and inserted only once it is within 0 to 9. A failed insert means the slot was
        // already taken.
        if (!slot || *slot < 0 || *slot > 9 || !slots.insert(*slot).second) return "a placement with a bad or repeated slot";
        if (id.size() != 16 || id.find_first_not_of("0123456789") != std::string::npos)
            return "placement " + std::to_string(*slot) + " has no sound id";
    }
    // The set holds only distinct values from 0 to 9, so ten of them can only be the full range;
    // nine would mean one slot is missing.
    if (slots.size() != 10) return "the ad placements do not cover slots 0 to 9";
    return std::nullopt;
}

// A translation keeps its table's rows and fields; only texts change.
std::optional<std::string> CheckTranslation(const pugi::xml_node& root, const pugi::xml_node& original) {
    if (std::string(root.name()) != original.name()) return std::string("root <") + root.name() + "> instead of <" + original.name() + ">";
    const std::vector<pugi::xml_node> rows = Rows(root);
    const std::vector<pugi::xml_node> originals = Rows(original);
    // Rows are paired by index below, so the counts must agree before `originals[i]` may be read.
    if (rows.size() != originals.size())
        return std::to_string(rows.size()) + " rows where the packaged table has " + std::to_string(originals.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const pugi::xml_node& row = rows[i];
        const pugi::xml_node& base = originals[i];
        const std::string where = XmlRead::Where(row, static_cast<long long>(i + 1));
        if (std::string(row.name()) != base.name()) return std::string("<") + row.name() + "> where the packaged table has <" + base.name() + "> in " + where;
        size_t fields = 0;
        for (pugi::xml_attribute a : row.attributes()) {
            ++fields;
            // Fields are matched by name, so a translation may list them in another order.
            const pugi::xml_attribute b = base.attribute(a.name());
            if (!b) return std::string("field ") + a.name() + " the packaged table lacks in " + where;
            // The test runs one way only: a number may not become a text, but a field that holds
            // text in the packaged table may hold anything in the translation.
            if (IsNumber(b.value()) && !IsNumber(a.value()))
                return std::string("field ") + a.name() + " is no number (\"" + engine::Log::Excerpt(a.value(), 30) + "\") in " + where;
            // A table of one row gives no other row to tell a number beyond range by; the
            // packaged table's own value does.
            if (FitsReaders(b.value()) && IsNumber(a.value()) && !FitsReaders(a.value()))
                return std::string("field ") + a.name() + " is beyond the range of a number (\"" +
                       engine::Log::Excerpt(a.value(), 30) + "\") where the packaged table's is not, in " + where;
        }
        // The loop looks only at fields the translation has. A row with three of its base's four
        // fields passes it and is stopped by this count.
        if (fields != static_cast<size_t>(std::distance(base.attributes_begin(), base.attributes_end())))
            return "fields missing in " + where;
    }
    return std::nullopt;
}

// The value damage the loader base finds, one entry each.
void AddValueDamage(std::vector<PackagedTables::Damage>& damaged, const std::string& path, const std::string& text,
                    const pugi::xml_document& doc) {
    // The reasons belong to this loop's result, so each can be moved into its entry instead of
    // copied.
    for (std::string& why : XmlLoader::ValueDamage(text, doc)) damaged.push_back({path, std::move(why)});
}

}  // namespace

std::vector<PackagedTables::Damage> PackagedTables::Check(const std::string& dataDir) {
    std::vector<Damage> damaged;
    std::map<std::string, pugi::xml_document> originals;
    for (const std::string& file : SortedNames(dataDir, false)) {
        const std::string path = engine::Files::Join(dataDir, file);
        // The document is created inside the map and parsed in place. Map entries do not move when
        // others are added, so the reference holds until this entry is erased.
        pugi::xml_document& doc = originals[file];
        std::string text;
        std::optional<std::string> why = Parse(path, doc, text);
        // Noted before the checks can set `why`: a table that parsed but failed a later check is
        // still scanned for value damage, while one that failed in Parse is not.
        const bool parsed = !why;
        // From here each check runs only while `why` is empty, which gives at most one fault of
        // shape per table and keeps the checks off a document that failed to parse.
        if (!why) why = file == "HostSettings.xml" ? CheckHostSettings(doc.document_element()) : CheckKeys(file, doc.document_element());
        if (!why) why = CheckNeverNegative(file, doc.document_element());
        if (!why) why = CheckDeviceCopySource(file, doc.document_element());
        if (why) damaged.push_back({path, *why});
        if (parsed) AddValueDamage(damaged, path, text, doc);
        // A table with a fault of shape is no measure for its translations, so it is dropped from
        // the comparison. This must come last, because `doc` refers to the erased entry. Value
        // damage alone does not remove it.
        if (why) originals.erase(file);
    }
    for (const std::string& folder : SortedNames(dataDir, true)) {
        const std::string dir = engine::Files::Join(dataDir, folder);
        for (const std::string& file : SortedNames(dir, false)) {
            const std::string path = engine::Files::Join(dir, file);
            pugi::xml_document doc;
            std::string text;
            std::optional<std::string> why = Parse(path, doc, text);
            const bool parsed = !why;
            if (!why) why = CheckKeys(file, doc.document_element());
            if (!why) {
                // A translation whose original is absent or was dropped skips the comparison but
                // still goes through the other checks.
                const auto original = originals.find(file);
                if (original != originals.end()) why = CheckTranslation(doc.document_element(), original->second.document_element());
            }
            // Runs after the comparison, so where a translation both departs from its original and
            // holds a negative number, the departure is the one reported.
            if (!why) why = CheckNeverNegative(file, doc.document_element());
            if (!why) why = CheckDeviceCopySource(file, doc.document_element());
            if (why) damaged.push_back({path, *why});
            if (parsed) AddValueDamage(damaged, path, text, doc);
        }
    }
    return damaged;
}

}  // namespace tumble
