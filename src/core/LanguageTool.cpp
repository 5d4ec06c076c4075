#include "core/LanguageTool.h"

#include <charconv>
#include <optional>

#include "core/ClassStatics.h"
#include "core/LanguageAutoSet.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace tumble {

std::string LanguageTool::font;
LocalisedWidgets LanguageTool::widgets;
static const ClassStatics::Registrar kStaticsLanguageTool{"LanguageTool", &LanguageTool::ResetStatics};

namespace {

constexpr const char* kTag = "Language";

enum class Suffix { None, Id, NotANumber };

/// Reads the id after the last underscore of a name.
Suffix NameId(const std::string& name, int& id) {
    const size_t cut = name.rfind('_');
    if (cut == std::string::npos) return Suffix::None;
    const char* first = name.data() + cut + 1;
    const char* last = name.data() + name.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, id);
    if (ec != std::errc() || end != last || first == last) {
        // Scenes are meant to end such names in an id; one that does not is left alone rather
        // than cutting the pass short for every widget after it.
        engine::Log::Debug(kTag, "name without an id after its last underscore: " + name);
        return Suffix::NotANumber;
    }
    return Suffix::Id;
}

}  // namespace

void LanguageTool::Start() {
    font = "Font/FZCuYuan_GBK";
    ChangeAllFontOfScene();
    ChangleAllPics();
}

void LanguageTool::AddToScene() {
    engine::Object* host = engine::Object::Find(names::kMainCamera);
    if (!host) host = engine::Object::Create("LanguageTool");
    // The window draws a scene once before its components start: the texts the builder set are
    // localised now, and the pass runs again when the tool starts, for what the scene's own
    // starts set.
    LanguageTool* tool = host->AddComponent<LanguageTool>();
    tool->ChangeAllFontOfScene();
    tool->ChangleAllPics();
}

void LanguageTool::ChangeAllFontOfScene() {
    if (!widgets.texts) return;
    for (engine::Component* txt : widgets.texts()) {
        if (widgets.setFont) widgets.setFont(*txt, font);
        const std::string s = GetLetterByTxtName(*txt);
        if (!s.empty() && widgets.setText) widgets.setText(*txt, s);
    }
}

void LanguageTool::ChangleAllPics() {
    if (!widgets.images || !widgets.setSprite) return;
    for (engine::Component* img : widgets.images()) {
        const std::string p = GetPathByName(*img);
        if (p.size() <= 1) continue;
        if (auto sprite = engine::Assets::Load<engine::Sprite>(p)) widgets.setSprite(*img, std::move(sprite));
    }
}

std::string LanguageTool::GetLetterByTxtName(engine::Component& txt) {
    return GetLetterByTxtName(txt.object().name(), widgets.getText ? widgets.getText(txt) : std::string());
}

std::string LanguageTool::GetLetterByTxtName(const std::string& objectName, const std::string& currentText) {
    int id = 0;
    switch (NameId(objectName, id)) {
        case Suffix::NotANumber: return {};
        case Suffix::Id:
            if (std::string s = LanguageAutoSet::GetLang(id); !s.empty()) return s;
            break;
        case Suffix::None: break;
    }
    return LanguageAutoSet::GetLangByLetter(currentText);
}

std::string LanguageTool::GetPathByName(engine::Component& img) { return GetPathByName(img.object().name()); }

std::string LanguageTool::GetPathByName(const std::string& objectName) {
    int id = 0;
    return NameId(objectName, id) == Suffix::Id ? LanguageAutoSet::GetPicPathById(id) : std::string();
}

void LanguageTool::ResetStatics() {
    font.clear();
    widgets = {};
}

}  // namespace tumble
