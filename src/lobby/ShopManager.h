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
    /// The shop panel (carries ShopStagePropController) and the main panel it covers.
    engine::Handle<engine::Object> ShopPanel;
    engine::Handle<engine::Object> BeginPanel;
    /// The confirm panel for replacing an item on trial, and the shop tile waiting for it.
    engine::Handle<engine::Object> choosePanel;
    engine::Handle<engine::Object> ChooseItem;

    void Awake() override;
    /// Shows `tip` on the tip panel and hides it after `seconds` of game time; a tip shown
    /// meanwhile replaces it and restarts the wait.
    void ShowTipTextDelay(const std::string& tip, float seconds);
    /// Shows the settings dialog (the menu has no match to pause).
    void visibleSettingView();
    void visibleMissonView();
    /// Opens the award panel (offline gold, medal credit) when the menu has one.
    void OpenAwardPanel();
    void OpenShopPanel();
    void CloseShopPanel();
    void OpenChooseChangeMode(engine::Object* tile);
    /// Ends the trial of the waiting tile's kind and selects the tile.
    void SureShowChange();
    void CloseChooseChangView();

    static void ResetStatics();
};

}  // namespace tumble
