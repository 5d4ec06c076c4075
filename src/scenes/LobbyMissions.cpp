#include "scenes/LobbyMissions.h"

#include "core/Names.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "lobby/MissonDataXML.h"
#include "lobby/ShopManager.h"
#include "rewards/MissonMainView.h"

namespace tumble {
namespace {
using engine::Color;
using engine::Object;
using engine::Vector2;

const Color kInk(0.22f, 0.14f, 0.40f);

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
}  // namespace

void BuildLobbyMissions(Object& canvas, ShopManager& shop) {
    Object* panel = Panel(canvas, names::kMissonView, {1000.0f, 1500.0f}, {0.0f, -40.0f}, Color(1.0f, 1.0f, 1.0f, 0.97f));
    // Hidden before the panel wakes: its first opening refreshes the lists, then starts it.
    panel->SetActive(false);
    auto* view = panel->AddComponent<MissonMainView>();
    view->dailyBtn = LabelledButton(*panel, names::kMissonDailyButton, {300.0f, 100.0f}, {-170.0f, 650.0f},
                                    Color(1.0f, 0.80f, 0.15f), "每日任务");
    view->achievementBtn = LabelledButton(*panel, names::kMissonAchievementButton, {300.0f, 100.0f},
                                          {170.0f, 650.0f}, Color(0.30f, 0.58f, 0.98f), "成就");
    view->closeBtn = LabelledButton(*panel, names::kMissonCloseButton, {90.0f, 90.0f}, {440.0f, 700.0f},
                                    Color(1.0f, 0.45f, 0.42f), "X");
    Object* scroll = engine::ui::CreateUiObject("dataScroll", &panel->transform(), {940.0f, 1250.0f}, {0.0f, -60.0f});
    view->dataScroll = scroll;
    // The rows stack upwards from the content's foot, 220 apart.
    Object* content = engine::ui::CreateUiObject(names::kMissonContent, &scroll->transform(), {940.0f, 0.0f},
                                                 {0.0f, -560.0f});
    view->container = content->GetComponent<engine::ui::RectTransform>();

    Object* confirm = Panel(*panel, names::kMissonConfirmPanel, {600.0f, 400.0f}, {0.0f, 0.0f},
                            Color(1.0f, 0.95f, 0.80f));
    Object* amount = engine::ui::CreateUiObject(names::kMissonConfirmAmount, &confirm->transform(), {500.0f, 120.0f},
                                                {0.0f, 60.0f});
    auto* amountText = amount->AddComponent<engine::ui::Text>();
    amountText->fontSize = 64;
    amountText->alignment = engine::ui::TextAnchor::MiddleCenter;
    amountText->SetColor(kInk);
    LabelledButton(*confirm, names::kMissonConfirmButton, {240.0f, 100.0f}, {0.0f, -110.0f}, Color(1.0f, 0.80f, 0.15f),
                   "确定");
    view->confirmPanel = confirm;

    shop.missonPanel = panel;
    // A new day starts its counters when the lobby opens, not only when the panel does.
    MissonDataXML::IsResetStatisticData();
}

}  // namespace tumble
