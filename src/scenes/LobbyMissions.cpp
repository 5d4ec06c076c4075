#include "scenes/LobbyMissions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/RewardSlots.h"
#include "lobby/MissonDataXML.h"
#include "lobby/ShopManager.h"
#include "match/HudTemplates.h"
#include "rewards/MissonMainView.h"
#include "scenes/LobbyUi.h"
#include "scenes/PackPictures.h"

namespace tumble {
namespace {
using engine::Color;
using engine::Object;
using engine::Vector2;

using lobbyui::kInk;

Object* Panel(Object& parent, const char* name, Vector2 size, Vector2 position, Color colour) {
    Object* o = engine::ui::CreateUiObject(name, &parent.transform(), size, position);
    o->AddComponent<engine::ui::Image>()->SetColor(colour);
    return o;
}

engine::ui::Button* LabelledButton(Object& parent, const char* name, Vector2 size, Vector2 position, Color colour,
                                   const char* label) {
    Object* o = Panel(parent, name, size, position, colour);
    Object* t = engine::ui::CreateUiObject("Text", &o->transform(), size, {0.0f, 0.0f});
    auto* text = t->AddComponent<engine::ui::Text>();
    text->fontSize = 44;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    text->SetColor(kInk);
    text->SetText(label);
    return o->AddComponent<engine::ui::Button>();
}
constexpr int kPicturePixels = 96;

/// A picture painted pixel by pixel: `paint` gets the pixel's centre in -1..1 (y down) and
/// returns its colour (alpha 0 for nothing).
void RegisterPicture(const std::string& path, const std::function<Color(float, float)>& paint) {
    if (engine::Assets::Load<engine::Sprite>(path)) return;
    auto image = std::make_shared<engine::Image>(kPicturePixels, kPicturePixels, Color(0.0f, 0.0f, 0.0f, 0.0f));
    image->name = path;
    const float half = kPicturePixels / 2.0f;
    for (int y = 0; y < kPicturePixels; ++y)
        for (int x = 0; x < kPicturePixels; ++x) {
            const Color c = paint((static_cast<float>(x) + 0.5f - half) / half, (static_cast<float>(y) + 0.5f - half) / half);
            if (c.a > 0.0f) image->SetPixel(x, y, c);
        }
    image->Touch();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = image;
    sprite->name = path;
    engine::Assets::Register<engine::Sprite>(path, sprite);
}

const Color kNone(0.0f, 0.0f, 0.0f, 0.0f);

bool InRoundedBox(float x, float y, float halfW, float halfH, float radius) {
    const float qx = std::max(std::fabs(x) - (halfW - radius), 0.0f);
    const float qy = std::max(std::fabs(y) - (halfH - radius), 0.0f);
    return std::fabs(x) <= halfW && std::fabs(y) <= halfH && qx * qx + qy * qy <= radius * radius;
}

/// The mission icon: a clipboard with ticked lines.
Color Clipboard(float x, float y) {
    if (std::fabs(x) < 0.25f && y > -0.88f && y < -0.62f) return Color(0.55f, 0.35f, 0.2f);
    if (!InRoundedBox(x, y + 0.05f, 0.7f, 0.85f, 0.15f)) return kNone;
    if (!InRoundedBox(x, y + 0.05f, 0.58f, 0.73f, 0.08f)) return Color(0.3f, 0.55f, 0.95f);
    for (float line : {-0.35f, 0.0f, 0.35f}) {
        if (std::fabs(y - line) < 0.06f && x > -0.15f && x < 0.45f) return Color(0.55f, 0.55f, 0.65f);
        if (std::fabs(y - line) < 0.1f && std::fabs(x + 0.35f) < 0.1f) return Color(0.3f, 0.75f, 0.35f);
    }
    return Color::White();
}

/// The ad box: a chest, gold and glowing when it can be opened, grey with a lock while it
/// fills, open with a tick once claimed.
Color Chest(float x, float y, int state) {
    const Color wood = state == 1 ? Color(0.9f, 0.5f, 0.15f) : state == 2 ? Color(0.55f, 0.5f, 0.55f) : Color(0.75f, 0.55f, 0.35f);
    const Color band = state == 2 ? Color(0.4f, 0.38f, 0.42f) : Color(1.0f, 0.8f, 0.2f);
    if (state == 1 && std::hypot(x, y) > 0.8f && std::hypot(x, y) < 0.98f && std::fabs(y) < 0.75f)
        return Color(1.0f, 0.95f, 0.4f, 0.8f);
    if (state == 2 && InRoundedBox(x, y - 0.15f, 0.16f, 0.14f, 0.04f)) return Color(0.2f, 0.2f, 0.25f);
    if (state == 2 && std::hypot(x, y + 0.05f) < 0.12f && std::hypot(x, y + 0.05f) > 0.06f && y < -0.05f)
        return Color(0.2f, 0.2f, 0.25f);
    if (state == 3) {
        const bool tick = (x > -0.4f && x < -0.1f && std::fabs(y - (0.1f + (x + 0.4f))) < 0.09f) ||
                          (x >= -0.12f && x < 0.45f && std::fabs(y - (0.38f - (x + 0.12f) * 1.6f)) < 0.09f);
        if (tick && y < 0.5f) return Color(0.25f, 0.75f, 0.3f);
    }
    const bool lid = state == 3 ? InRoundedBox(x, y + 0.55f, 0.6f, 0.12f, 0.05f) : InRoundedBox(x, y + 0.22f, 0.65f, 0.25f, 0.12f);
    const bool body = InRoundedBox(x, y - 0.35f, 0.65f, 0.32f, 0.06f);
    if (!lid && !body) return kNone;
    if (std::fabs(x) < 0.08f || (body && std::fabs(y - 0.35f) < 0.04f)) return band;
    return wood;
}

/// A rounded plate, white so the button's colour tints it.
Color Plate(float x, float y, float shade) {
    if (!InRoundedBox(x, y, 0.98f, 0.9f, 0.35f)) return kNone;
    // A slightly darker lower edge gives the plate some depth.
    const float s = y > 0.6f ? shade * 0.85f : shade;
    return Color(s, s, s);
}

}  // namespace

void RegisterMissionPictures() {
    RegisterPicture(MissonItem::kGoldIcon, packpictures::Coin);
    RegisterPicture(MissonItem::kCandyIcon, packpictures::Candy);
    RegisterPicture(MissonItem::kStrengthIcon, packpictures::Bolt);
    RegisterPicture(names::kMissonIconSprite, Clipboard);
    RegisterPicture(names::kAdBoxClaimSprite, [](float x, float y) { return Chest(x, y, 1); });
    RegisterPicture(names::kAdBoxLockedSprite, [](float x, float y) { return Chest(x, y, 2); });
    RegisterPicture(names::kAdBoxDoneSprite, [](float x, float y) { return Chest(x, y, 3); });
    RegisterPicture(names::kMissonClaimButtonSprite, [](float x, float y) { return Plate(x, y, 1.0f); });
    RegisterPicture(names::kMissonTabShownSprite, [](float x, float y) { return Plate(x, y, 1.0f); });
    RegisterPicture(names::kMissonTabOtherSprite, [](float x, float y) { return Plate(x, y, 0.6f); });
    // The claim effects of candy and strength, as the match's coin burst is for gold.
    if (!engine::Assets::HasTemplate(names::kCandyBurstTemplate))
        engine::Assets::RegisterTemplate(names::kCandyBurstTemplate, [](Object& root) {
            AddCoinBurst(root, Color(1.0f, 0.4f, 0.65f), Color(1.0f, 0.85f, 0.92f));
        });
    if (!engine::Assets::HasTemplate(names::kStrengthBurstTemplate))
        engine::Assets::RegisterTemplate(names::kStrengthBurstTemplate, [](Object& root) {
            AddCoinBurst(root, Color(0.35f, 0.85f, 0.4f), Color(0.8f, 1.0f, 0.6f));
        });
}

void BuildLobbyMissions(Object& canvas, ShopManager& shop) {
    RegisterMissionPictures();
    Object* panel = Panel(canvas, names::kMissonView, {1000.0f, 1500.0f}, {0.0f, -40.0f}, Color::White());
    // Hidden before the panel wakes: its first opening refreshes the lists, then starts it.
    panel->SetActive(false);
    auto* view = panel->AddComponent<MissonMainView>();
    RewardSlots::On(shop.object())
        .Set(MissonMainView::kAdBoxSlot, *view, [](MissonMainView& c) { c.DoChangeSetedItem(); });
    view->dailyBtn = LabelledButton(*panel, names::kMissonDailyButton, {300.0f, 100.0f}, {-170.0f, 650.0f},
                                    Color(1.0f, 0.80f, 0.15f), "每日任务");
    view->achievementBtn = LabelledButton(*panel, names::kMissonAchievementButton, {300.0f, 100.0f},
                                          {170.0f, 650.0f}, Color(0.30f, 0.58f, 0.98f), "成就");
    view->closeBtn = LabelledButton(*panel, names::kMissonCloseButton, {90.0f, 90.0f}, {440.0f, 700.0f},
                                    Color(1.0f, 0.45f, 0.42f), "X");
    Object* scroll = engine::ui::CreateUiObject("dataScroll", &panel->transform(), {940.0f, 1250.0f}, {0.0f, -60.0f});
    view->dataScroll = scroll;
    // The rows hang from the top of the list under the tabs, first mission first, 20 apart:
    // the content grows downwards from its top edge and lays its rows out top-down, so a short
    // list leaves no empty band between the tabs and its first row.
    Object* content = engine::ui::CreateUiObject(names::kMissonContent, &scroll->transform(), {940.0f, 0.0f});
    auto* contentRect = content->GetComponent<engine::ui::RectTransform>();
    contentRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetAnchoredPosition({0.0f, -10.0f});
    auto* rows = content->AddComponent<engine::ui::GridLayoutGroup>();
    rows->cellSize = Vector2(900.0f, MissonMainView::kRowTemplateHeight);
    rows->spacing = Vector2(0.0f, 20.0f);
    rows->paddingLeft = 20.0f;
    rows->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    rows->constraintCount = 1;
    view->container = contentRect;

    Object* confirm = Panel(*panel, names::kMissonConfirmPanel, {600.0f, 400.0f}, {0.0f, 0.0f},
                            Color(1.0f, 0.95f, 0.80f));
    Object* amount = engine::ui::CreateUiObject(names::kMissonConfirmAmount, &confirm->transform(), {500.0f, 110.0f},
                                                {0.0f, 95.0f});
    auto* amountText = amount->AddComponent<engine::ui::Text>();
    amountText->fontSize = 64;
    amountText->alignment = engine::ui::TextAnchor::MiddleCenter;
    amountText->SetColor(kInk);
    // The box pays candy: the number alone would not say so.
    lobbyui::AddText(*confirm, "Unit", {500.0f, 56.0f}, {0.0f, 20.0f}, 42)->SetText("糖果");
    auto* ok = LabelledButton(*confirm, names::kMissonConfirmButton, {240.0f, 100.0f}, {0.0f, -110.0f},
                              Color(1.0f, 0.80f, 0.15f), "确定");
    view->confirmPanel = confirm;
    lobbyui::DeclareKeys(*panel, nullptr, view->closeBtn.Get());
    // The award box answers both keys with its one button.
    lobbyui::DeclareKeys(*confirm, ok, ok);

    shop.missonPanel = panel;
    // A new day starts its counters when the lobby opens, not only when the panel does.
    MissonDataXML::IsResetStatisticData();
}

}  // namespace tumble
