/*
 * Builds the settings dialog in code as a tree: a full-screen shade, a card on it, and rows of
 * labels and controls on the card. The small helpers make one piece under a given parent;
 * BuildSettingsDialog calls them row by row and stores the controls in the MenuSettingView on the
 * root, which works with them later. Creation order matters, since later siblings draw over
 * earlier ones and take the clicks there.
 */
#include "match/SettingsDialog.h"

#include <string>

#include "core/PanelInk.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiObjects.h"
#include "match/MenuSettingView.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::TextAnchor;

constexpr Color kInk = kPanelInk;
const Color kTrack(0.85f, 0.82f, 0.92f);
const Color kAccent(1.0f, 0.62f, 0.18f);

Object* Panel(Object& parent, std::string name, Vector2 size, Vector2 position, Color colour) {
    Object* o = engine::ui::CreateUiObject(std::move(name), &parent.transform(), size, position);
    o->AddComponent<engine::ui::Image>()->SetColor(colour);
    return o;
}

// Labels ignore the pointer, so a click on a button's word reaches the button beneath it. Rich
// text is off, so markup characters would show as plain text.
engine::ui::Text* Label(Object& parent, std::string name, const std::string& text, Vector2 size, Vector2 position,
                        int fontSize, TextAnchor alignment = TextAnchor::MiddleLeft, Color colour = kInk) {
    Object* o = engine::ui::CreateUiObject(std::move(name), &parent.transform(), size, position);
    auto* t = o->AddComponent<engine::ui::Text>();
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->supportRichText = false;
    t->raycastTarget = false;
    t->SetColor(colour);
    t->SetText(text);
    return t;
}

// Anchors at two opposite corners of the parent plus a size delta of zero make the rectangle
// exactly as large as its parent, and keep it so when the parent is resized.
void Stretch(engine::ui::RectTransform& r) {
    r.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    r.SetSizeDelta({0.0f, 0.0f});
}

// Builds the track with the slider on it, then the fill and the handle as its children, the handle
// last so that it draws over the fill. The name given becomes the track's object name; the callers
// pass constants of MenuSettingView.
engine::ui::Slider* AddSlider(Object& parent, const char* name, float y) {
    Object* track = Panel(parent, name, {520.0f, 36.0f}, {120.0f, y}, kTrack);
    auto* slider = track->AddComponent<engine::ui::Slider>();
    Object* fill = Panel(*track, "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, kAccent);
    auto* fillRect = fill->GetComponent<engine::ui::RectTransform>();
    Stretch(*fillRect);
    // Only the track takes the pointer, so a press on the fill or the handle still reaches the
    // slider.
    fill->GetComponent<engine::ui::Image>()->raycastTarget = false;
    Object* handle = Panel(*track, "Handle", {44.0f, 64.0f}, {0.0f, 0.0f}, kInk);
    handle->GetComponent<engine::ui::Image>()->raycastTarget = false;
    slider->fillRect = fillRect;
    slider->handleRect = handle->GetComponent<engine::ui::RectTransform>();
    return slider;
}

// The box carries the toggle, and the mark inside it is the graphic that shows the toggle's state.
// Toggles given the same group exclude one another.
engine::ui::Toggle* AddToggle(Object& parent, std::string name, const std::string& text, Vector2 position,
                              engine::ui::ToggleGroup* group) {
    Object* box = Panel(parent, std::move(name), {56.0f, 56.0f}, position, kTrack);
    auto* toggle = box->AddComponent<engine::ui::Toggle>();
    Object* mark = Panel(*box, "Checkmark", {36.0f, 36.0f}, {0.0f, 0.0f}, kAccent);
    mark->GetComponent<engine::ui::Image>()->raycastTarget = false;
    toggle->graphic = mark->GetComponent<engine::ui::Image>();
    // Each language's word must fit before the next toggle.
    engine::ui::Text* label = Label(*box, "Label", text, {120.0f, 56.0f}, {95.0f, 0.0f}, 38);
    // Best fit may shrink a long word from size 38 down to 24.
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 24;
    toggle->SetGroup(group);
    return toggle;
}

engine::ui::Button* AddButton(Object& parent, std::string name, const std::string& text, Vector2 position,
                              Color colour) {
    Object* o = Panel(parent, std::move(name), {300.0f, 110.0f}, position, colour);
    Label(*o, "Label", text, {280.0f, 100.0f}, {0.0f, 0.0f}, 50, TextAnchor::MiddleCenter);
    return o->AddComponent<engine::ui::Button>();
}

}  // namespace

MenuSettingView* BuildSettingsDialog(Object& canvas) {
    // A full-screen shade that takes the clicks meant for what lies under the dialog.
    Object* root = Panel(canvas, "MenuSettingView", {0.0f, 0.0f}, {0.0f, 0.0f}, Color(0.0f, 0.0f, 0.0f, 0.45f));
    // The panel was made with size zero; stretching is what makes it cover the canvas.
    Stretch(*root->GetComponent<engine::ui::RectTransform>());
    auto* view = root->AddComponent<MenuSettingView>();
    Object* card = Panel(*root, "Card", {900.0f, 1100.0f}, {0.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 0.98f));
    Label(*card, "Title", "设置", {860.0f, 120.0f}, {0.0f, 450.0f}, 70, TextAnchor::MiddleCenter);

    Label(*card, "MasterLabel", "总音量", {200.0f, 70.0f}, {-300.0f, 330.0f}, 44);
    // The slider takes the same y as its label, so the two must be moved together.
    view->masterSlider = AddSlider(*card, MenuSettingView::kMasterSlider, 330.0f);
    Label(*card, "MusicLabel", "音乐", {200.0f, 70.0f}, {-300.0f, 230.0f}, 44);
    view->musicSlider = AddSlider(*card, MenuSettingView::kMusicSlider, 230.0f);
    Label(*card, "EffectLabel", "音效", {200.0f, 70.0f}, {-300.0f, 130.0f}, 44);
    view->effectSlider = AddSlider(*card, MenuSettingView::kEffectSlider, 130.0f);

    Label(*card, "VibrationLabel", "震动", {200.0f, 70.0f}, {-300.0f, 20.0f}, 44);
    auto* vibration = card->AddComponent<engine::ui::ToggleGroup>();
    view->vibrationToggle1 = AddToggle(*card, "vibrationToggle1", "开", {-120.0f, 20.0f}, vibration);
    view->vibrationToggle2 = AddToggle(*card, "vibrationToggle2", "关", {120.0f, 20.0f}, vibration);

    Label(*card, "QualityLabel", "画质", {200.0f, 70.0f}, {-300.0f, -90.0f}, 44);
    // The quality group sits on a row object of its own, apart from the vibration group on the
    // card, so choosing a quality does not clear the vibration choice. The row itself stands at y
    // = -90, which is why its toggles use y = 0.
    Object* qualityRow = engine::ui::CreateUiObject("Quality", &card->transform(), {900.0f, 80.0f}, {0.0f, -90.0f});
    auto* quality = qualityRow->AddComponent<engine::ui::ToggleGroup>();
    view->qualityToggle1 = AddToggle(*qualityRow, "qualityToggle1", "低", {-120.0f, 0.0f}, quality);
    view->qualityToggle2 = AddToggle(*qualityRow, "qualityToggle2", "中", {60.0f, 0.0f}, quality);
    view->qualityToggle3 = AddToggle(*qualityRow, "qualityToggle3", "高", {250.0f, 0.0f}, quality);

    view->sumitBtn = AddButton(*card, "sumitBtn", "确定", {-180.0f, -420.0f}, Color(1.0f, 0.80f, 0.15f));
    engine::ui::Button* cancel = AddButton(*card, "cancelBtn", "取消", {180.0f, -420.0f}, kTrack);
    view->cancelBtn = cancel;
    auto* keys = root->AddComponent<engine::ui::PanelKeys>();
    keys->main = view->sumitBtn.Get();
    keys->back = cancel;
    // The listener captures a handle by value, so it can tell whether the view still exists when
    // the click comes.
    engine::Handle<MenuSettingView> handle(view);
    cancel->onClick.AddListener([handle] {
        if (MenuSettingView* v = handle.Get()) v->onCancleClick();
    });
    // The language row comes last: its open list reaches down over the buttons and must draw
    // above them and take the clicks there.
    Label(*card, "LanguageLabel", "语言", {200.0f, 70.0f}, {-300.0f, -200.0f}, 44);
    Object* drop = Panel(*card, "languageDropdown", {420.0f, 80.0f}, {60.0f, -200.0f}, kTrack);
    auto* dropdown = drop->AddComponent<engine::ui::Dropdown>();
    dropdown->captionText = Label(*drop, "Label", "", {380.0f, 76.0f}, {0.0f, 0.0f}, 40, TextAnchor::MiddleCenter);
    // In the order of GameData::languageIndex.
    dropdown->AddOptions({"English", "简体中文", "繁體中文"});
    view->languageDropdown = dropdown;

    // Hidden only now, when the view holds its controls; the root has to be switched on to open
    // the dialog.
    root->SetActive(false);
    return view;
}

}  // namespace tumble
