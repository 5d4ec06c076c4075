/*
 * Builds the on-screen controls as a tree of UI objects: a panel stretched over the canvas, the
 * stick's touch area in one corner and three round buttons in the other. The stick is made before
 * the buttons because each button's click calls one of its methods. Only the touch area and the
 * button discs are meant to catch touches, so the images and labels lying on them have
 * raycastTarget switched off.
 */
#include "characters/TouchPanel.h"

#include <string>

#include "characters/DesktopControls.h"
#include "characters/FingerTouch.h"
#include "characters/MatchLinks.h"
#include "core/LanguageAutoSet.h"
#include "core/Names.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"

namespace tumble {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

constexpr int kPropLabel = 14830;
constexpr int kJumpLabel = 14831;
constexpr int kHandsLabel = 14832;

Object* Anchored(const char* name, Object& parent, Vector2 anchor, Vector2 size, Vector2 position) {
    Object* o = engine::ui::CreateUiObject(name, &parent.transform(), size, position);
    auto* rt = o->GetComponent<engine::ui::RectTransform>();
    // Both anchors are the same point, so the size delta is the full size and the position is an
    // offset from that point. Size and position are set again afterwards because they are measured
    // from the anchors.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
}

engine::ui::Image* Disc(Object& o, Color color) {
    auto* image = o.AddComponent<engine::ui::Image>();
    engine::Sprite sprite;
    sprite.texture = engine::ProceduralTextures::Blob();
    sprite.name = "disc";
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

Object* RoundButton(const char* name, const std::string& label, Object& panel, float size, Vector2 position, Color color,
                    FingerTouch& stick, void (FingerTouch::*handler)()) {
    Object* o = Anchored(name, panel, Vector2(1.0f, 0.0f), Vector2(size), position);
    Disc(*o, color);
    auto* button = o->AddComponent<engine::ui::Button>();
    // The listener keeps a handle instead of the reference, so a click after the stick is
    // destroyed does nothing.
    engine::Handle<FingerTouch> target(&stick);
    button->onClick.AddListener([target, handler] {
        if (FingerTouch* s = target.Get()) (s->*handler)();
    });
    Object* text = engine::ui::CreateUiObject("Label", &o->transform(), Vector2(size), Vector2(0.0f));
    auto* t = text->AddComponent<engine::ui::Text>();
    t->SetText(label);
    // The fraction is cut off: a button of 230 gets font size 50, one of 160 gets 35.
    t->fontSize = static_cast<int>(size * 0.22f);
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    t->SetColor(Color::White());
    t->raycastTarget = false;
    return o;
}

}  // namespace

FingerTouch* BuildTouchPanel(Object& canvas, const MatchLinks& links, const TouchPanelSettings& s) {
    Object* panel = engine::ui::CreateUiObject(names::kTouchPanel, &canvas.transform());
    auto* panelRect = panel->GetComponent<engine::ui::RectTransform>();
    // Anchors in opposite corners with zero offsets keep the panel as large as the canvas,
    // whatever its size.
    panelRect->SetAnchors(Vector2(0.0f), Vector2(1.0f));
    panelRect->SetOffsetMin(Vector2(0.0f));
    panelRect->SetOffsetMax(Vector2(0.0f));

    // The touch area is nearly clear: it only has to catch the thumb around the stick.
    Object* area = Anchored(names::kFingerTouch, *panel, Vector2(0.0f), Vector2(s.areaSize), Vector2(s.areaInset));
    // The area needs an image to be hit at all. With the default settings it spans 40 to 600 units
    // from the left and bottom edges.
    area->AddComponent<engine::ui::Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.04f));
    Object* base = engine::ui::CreateUiObject("Container", &area->transform(), Vector2(s.baseSize), Vector2(0.0f));
    Disc(*base, Color(1.0f, 1.0f, 1.0f, 0.35f))->raycastTarget = false;
    Object* knob = engine::ui::CreateUiObject("Stick", &base->transform(), Vector2(s.knobSize), Vector2(0.0f));
    Disc(*knob, Color(1.0f, 1.0f, 1.0f, 0.8f))->raycastTarget = false;
    // Added once base and knob hang below the area, since the stick expects to find them there.
    FingerTouch* stick = area->AddComponent<FingerTouch>();
    stick->matchLinks = links;
    area->AddComponent<DesktopControls>();

    // The labels come in the player's language: the texts are looked up when the HUD is built.
    RoundButton(names::kJumpButton, LanguageAutoSet::GetLang(kJumpLabel, "跳跃"), *panel, s.jumpSize, Vector2(-210.0f, 230.0f), Color(0.35f, 0.75f, 0.45f, 0.85f),
                *stick, &FingerTouch::RightJumpButton);
    // Positions are fixed here while sizes come from the settings, so larger buttons can overlap.
    // By default the hands button and the jump button are about 257 apart with radii of 95 and
    // 115, leaving a gap of some 47 units.
    RoundButton(names::kHandsButton, LanguageAutoSet::GetLang(kHandsLabel, "举手"), *panel, s.handsSize, Vector2(-460.0f, 170.0f),
                Color(0.35f, 0.55f, 0.95f, 0.85f), *stick, &FingerTouch::LeftHandsButton);
    RoundButton(names::kStagePropButton, LanguageAutoSet::GetLang(kPropLabel, "道具"), *panel, s.propSize, Vector2(-190.0f, 480.0f),
                Color(0.95f, 0.55f, 0.30f, 0.85f), *stick, &FingerTouch::UseStageProp);
    return stick;
}

}  // namespace tumble
