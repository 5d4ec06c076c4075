/*
 * Recognises a default player name in the languages the game offers and rewrites a stored one to
 * suit the selected language. FollowLanguageWithDefaultName compares the preference with the
 * selected language's word first, and asks IsDefaultPlayerName only when they differ. That test
 * tries the cheap in-memory comparisons, then reads the tables on disk one language at a time.
 */
#include "core/DefaultPlayerName.h"

#include <optional>

#include <pugixml.hpp>

#include "core/GameData.h"
#include "core/LanguageAutoSet.h"
#include "core/LanguageXML.h"
#include "core/Names.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace tumble {

namespace {

constexpr const char* kTag = "PlayerName";
constexpr const char* kNameKey = "Name";

/// The text of `id` in the language table at `path`; none when the file or the row is missing.
std::optional<std::string> TextOfId(const std::string& path, int id) {
    const std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) return std::nullopt;
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) return std::nullopt;
    // The first row with the id wins; a matching row that has no "letter" gives an empty text, not
    // nullopt.
    for (pugi::xml_node row : doc.document_element().children())
        if (row.type() == pugi::node_element && row.attribute("id").as_int() == id)
            return std::string(row.attribute("letter").as_string());
    return std::nullopt;
}

}  // namespace

std::string DefaultPlayerName() { return LanguageAutoSet::GetLangBySource(names::kDefaultPlayerName); }

bool IsDefaultPlayerName(std::string_view name) {
    // An empty name must stop here, or it would equal the empty text of a row without a "letter".
    if (name.empty()) return false;
    if (name == names::kDefaultPlayerName || name == DefaultPlayerName()) return true;
    // Another language's default is read from that language's own table: only the selected
    // language's table is kept in memory.
    const auto id = LanguageXML::defaultLangs.find(names::kDefaultPlayerName);
    // The id found here is shared by the languages' tables, so one lookup by the source text
    // serves the whole loop below.
    if (id == LanguageXML::defaultLangs.end()) return false;
    SystemLanguage language{};
    // LanguageAt returns false at index 3, which ends the loop. Index 0 reads
    // "/English/LanguageXML.xml" under the data folder, while index 1 has an empty prefix and
    // reads "/LanguageXML.xml".
    for (int index = 0; GameData::LanguageAt(index, language); ++index) {
        const std::string path = engine::Files::DataDir() + GameData::PathPrefixOf(language) + "/LanguageXML.xml";
        if (const std::optional<std::string> text = TextOfId(path, id->second); text && name == *text) return true;
    }
    return false;
}

void FollowLanguageWithDefaultName() {
    const std::string stored = engine::Preferences::GetString(kNameKey);
    const std::string local = DefaultPlayerName();
    if (stored.empty() || stored == local || !IsDefaultPlayerName(stored)) return;
    engine::Log::Info(kTag, "the default name \"" + stored + "\" follows the language: \"" + local + "\"");
    engine::Preferences::SetString(kNameKey, local);
}

}  // namespace tumble
