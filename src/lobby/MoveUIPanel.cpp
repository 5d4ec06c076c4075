/*
 * Brings the main menu to life and routes its two buttons. Awake registers the music call under a
 * name, and Start then launches the slide and the endless loops, schedules that call and hooks up
 * the buttons. The views belong to the ShopManager, found through the parents or its static
 * instance. The mission warning follows a flag in GameData, so its state outlasts this panel.
 */
#include "lobby/MoveUIPanel.h"

#include "core/GameData.h"
#include "core/StayController.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "host/TallyManager.h"
#include "lobby/ShopManager.h"

namespace tumble {

namespace {
constexpr const char* kPlayMusic = "autoPlayMusic";

// Walks from the object itself up to the root, so the nearest hub wins over the shared instance.
// The result can be null, which callers check.
ShopManager* ShopOf(engine::Object& object) {
    for (engine::Transform* t = &object.transform(); t; t = t->parent())
        if (ShopManager* shop = t->object().GetComponent<ShopManager>()) return shop;
    // The menu keeps its hub on an object of its own.
    return ShopManager::Instance.Get();
}
}  // namespace

void MoveUIPanel::Awake() {
    RegisterInvokable(kPlayMusic, [this] { autoPlayMusic(); });
}

void MoveUIPanel::Start() {
    // The turn is added to the current rotation and ends where it began, so each restart joins on
    // without a jump.
    if (engine::Object* globe = earth.Get())
        engine::Tweens::LocalRotate(globe->transform(), {0.0f, 0.0f, -360.0f}, kEarthTurnSeconds,
                                    engine::RotateMode::LocalAxisAdd)
            .SetLoops(-1, engine::LoopType::Restart);
    startGamesView();
    if (engine::ui::Image* logo = QuenlariImage.Get())
        engine::Tweens::ColorTo(*logo, engine::Color(1.0f, 1.0f, 1.0f, 0.0f), 1.0f).SetLoops(-1, engine::LoopType::Restart);
    // Invoke looks the call up by name, so the registration in Awake has to come first.
    Invoke(kPlayMusic, 1.0f);
    // The listeners hold a handle instead of `this`, so a click after the panel is gone does
    // nothing.
    engine::Handle<MoveUIPanel> self(this);
    if (engine::ui::Button* b = settingBtn.Get()) b->onClick.AddListener([self] {
        if (MoveUIPanel* p = self.Get()) p->showMusicView();
    });
    if (engine::ui::Button* b = missonBtn.Get()) b->onClick.AddListener([self] {
        if (MoveUIPanel* p = self.Get()) p->showMissonView();
    });
    MissonWarnningIcon = engine::Object::Find(kMissonWarnning);
    if (engine::Object* icon = MissonWarnningIcon.Get())
        icon->transform().SetLocalScale(GameData::isMissonWarnningShow ? engine::Vector3(1.0f, 1.0f, 1.0f)
                                                                       : engine::Vector3(0.0f, 0.0f, 0.0f));
}

void MoveUIPanel::startGamesView() {
    engine::ui::RectTransform* panel = UIpanel.Get();
    if (!panel) return;
    // Bound to the panel: a menu left during the slide never opens the award panel.
    engine::Tweens::LocalMoveX(panel->object().transform(), 0.0f, kSlideSeconds).OnComplete([] {
        if (ShopManager* shop = ShopManager::Instance.Get()) shop->OpenAwardPanel();
    });
}

void MoveUIPanel::autoPlayMusic() {
    if (StayController* stay = StayController::Alive()) stay->adAudio();
}

void MoveUIPanel::showMusicView() {
    if (ShopManager* shop = ShopOf(object())) shop->visibleSettingView();
}

// The flag is cleared along with the icon; otherwise the next menu's Start would show the warning
// again.
void MoveUIPanel::showMissonView() {
    TallyManager::TallyStatistics("task01", "");
    if (ShopManager* shop = ShopOf(object())) shop->visibleMissonView();
    GameData::isMissonWarnningShow = false;
    if (engine::Object* icon = MissonWarnningIcon.Get()) icon->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

}  // namespace tumble
