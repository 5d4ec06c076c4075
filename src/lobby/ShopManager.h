#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace tumble {

/// The lobby hub of the menu. For now only its tip line; the shop, award and settings panels
/// come with the lobby screens.
///
/// Owned by its object in the menu scene; `Instance` is empty in every other scene.
class ShopManager : public engine::Component {
public:
    static engine::Handle<ShopManager> Instance;
    /// The lobby tip panel (hidden between tips) and its text.
    engine::Handle<engine::Object> tipPanel;
    engine::Handle<engine::ui::Text> tipText;
    /// The settings dialog's object, the missions view and the award panel (each may be absent).
    engine::Handle<engine::Object> settingView;
    engine::Handle<engine::Object> missonView;
    engine::Handle<engine::Object> awardPanel;
    /// Times the award panel was asked to open.
    int awardOpens = 0;

    void Awake() override;
    /// Shows `tip` on the tip panel and hides it after `seconds` of game time; a tip shown
    /// meanwhile replaces it and restarts the wait.
    void ShowTipTextDelay(const std::string& tip, float seconds);
    /// Shows the settings dialog (the menu has no match to pause).
    void visibleSettingView();
    void visibleMissonView();
    /// Opens the award panel (offline gold, medal credit) when the menu has one.
    void OpenAwardPanel();
    /// The lobby's currency entry points: the balance changes by delta (negative spends).
    void SetGoldNum(int delta);
    void SetCandy(int delta);

    static void ResetStatics();
};

}  // namespace tumble
