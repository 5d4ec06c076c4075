/*
 * Answers text and picture lookups from the maps that LanguageXML fills. A source text becomes an
 * id through defaultLangs, and the id becomes the shown text through langs. Nothing here changes
 * the maps, so a lookup made before they are filled just gives its fallback.
 */
#include "core/LanguageAutoSet.h"

#include "core/GameData.h"
#include "core/LanguageTool.h"
#include "core/LanguageXML.h"
#include "engine/Assets.h"
#include "engine/Image.h"

namespace tumble {

std::string LanguageAutoSet::GetLang(int key, const std::string& value) {
    // Uses find because operator[] would add an empty row for an unknown id.
    auto it = LanguageXML::langs.find(key);
    std::string t = it != LanguageXML::langs.end() ? it->second : std::string();
    if (t.empty() && !value.empty()) return value;
    return t;
}

std::string LanguageAutoSet::GetLangByLetter(const std::string& value) {
    auto it = LanguageXML::defaultLangs.find(value);
    if (it == LanguageXML::defaultLangs.end() || it->second <= 0) return {};
    return GetLang(it->second);
}

std::string LanguageAutoSet::GetLangBySource(const std::string& value) {
    std::string shown = GetLangByLetter(value);
    return shown.empty() ? value : shown;
}

// The prefix goes directly after the folder name: "_x" gives "internationalIcon_x/".
std::string LanguageAutoSet::PictureFolder(const std::string& prefix) {
    return prefix.empty() ? std::string("internationalIcon/") : "internationalIcon" + prefix + "/";
}

std::string LanguageAutoSet::GetPicPathById(int id) {
    const std::string folder = PictureFolder(GameData::languagePathPrefix);
    auto it = LanguageXML::allImages.find(std::to_string(id));
    return it != LanguageXML::allImages.end() ? folder + it->second : folder;
}

void LanguageAutoSet::AddInternationIconOnGB(engine::Object* gObject, int id) {
    if (!gObject) return;
    const LocalisedWidgets& w = LanguageTool::widgets;
    // The interface layer fills these hooks in; calling an empty one would throw.
    if (!w.imageOf || !w.setSprite) return;
    if (engine::Component* image = w.imageOf(*gObject))
        w.setSprite(*image, engine::Assets::Load<engine::Sprite>(GetPicPathById(id)));
}

}  // namespace tumble
