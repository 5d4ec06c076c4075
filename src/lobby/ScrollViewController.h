#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace tumble {

/// The menu's mode chooser (on "Scroll View"): keeps the chosen mode, resolves the random one,
/// checks the strength the mode needs, stores the player's name and the mode in the
/// preferences, picks the match stage and leaves for the slot machine or the boot scene.
///
/// Owned by its object in the menu scene; only `lastGameModel` and the preferences outlive it.
class ScrollViewController : public engine::Component {
public:
    /// The random mode: resolved to 2 or 3 when a match starts.
    static constexpr int kRandomMode = 5;
    static constexpr int FINGER_STATE_NULL = 0;
    static constexpr int FINGER_STATE_TOUCH = 1;
    static constexpr int FINGER_STATE_ADD = 2;

    engine::Handle<engine::Object> content;
    std::vector<engine::Handle<engine::Object>> list;
    /// The mode to start; a first visit with nothing chosen plays mode 2.
    int selectIndex = 2;
    engine::Handle<engine::ui::Text> NameText;
    engine::Handle<engine::ui::Text> NameNull;
    engine::Handle<engine::Object> confirmButton;
    engine::Handle<engine::Object> QuitePanel;
    engine::Handle<engine::Object> CloseShopButton;
    /// Child k - 1 belongs to mode k; its child 2 is the mode's marker.
    engine::Handle<engine::Object> ChooseGameModePanel;
    /// Children 0 to 4 show modes 1 to 5; child 5 shows once a mode is chosen.
    engine::Handle<engine::Object> ChosseGameModeButton;
    float fingerActionSensitivity = 0.0f;
    float fingerBeginX = 0.0f;
    float fingerBeginY = 0.0f;
    float fingerCurrentX = 0.0f;
    float fingerCurrentY = 0.0f;
    float fingerSegmentX = 0.0f;
    float fingerSegmentY = 0.0f;
    int fingerTouchState = FINGER_STATE_NULL;
    engine::Handle<engine::Object> Image1;
    engine::Handle<engine::Object> Image2;
    engine::Handle<engine::Object> Image3;
    engine::Handle<engine::Object> Image4;
    engine::Handle<engine::Object> Image5;
    float itemWidth = 10.0f;
    float itemHeight = 0.0f;
    int CurreCenterStage = 1;
    int num = 5;
    /// The last value given to SetGamePlayModel (5 stays 5); the next menu restores it.
    static int lastGameModel;
    engine::Handle<engine::ui::Text> testText;
    /// The preference "FristLogin" at the last start; only logged.
    int fristLogin = 0;
    /// Set by the start road so that the random mode is resolved.
    bool isBegin = false;

    void Start() override;
    void Update() override;

    /// Shows the mode on the mode button, stores it in "PlayerGameModel" and closes the mode
    /// panel. The random mode (5) becomes 2 or 3 only on the start road.
    void SetGamePlayModel(int type);
    /// The start road; 1 and 2 are the menu's two start buttons, 0 a list item.
    void onConfirm(int type);
    /// The mode buttons' analytics event.
    static void TallyStatistics(int type);
    void onOpenQuitePanel();
    void onCloseQuitePanel();
    void onCloseGames();
    void selectItem(engine::Object* clone);
    void SetItemStage(int t_stage);
    void MoveStageScene(int t);
    /// How many of the first four modes the player's medal level has unlocked.
    int GetRandomGameModelNub() const;
    void onChanged() {}
    void CloseShopView() {}

    static void ResetStatics();

private:
    /// True, with the lock tip shown, when the mode is locked.
    static bool RefusedAsLocked(int mode);
};

}  // namespace tumble
