#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class AnimatorController;
class Object;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace tumble {

struct MadelLevelItem;

/// The result screen's medal view: each time it is shown it previews what the lobby will commit
/// for the last match (the credit change of the place and a level change, with a burst), and
/// stores nothing: the commit itself happens in the lobby.
///
/// The number and the burst play an animator state "play" started by the flag "isPlay"; the view
/// watches each frame for the state to pass its end, then shows the new credit and fills the bar
/// (by 0.01 a frame) or changes the medal picture.
///
/// Owned by its object under the result panel. Fields are set by the scene builder; any may be
/// empty.
class GameOverMadelLevel : public engine::Component {
public:
    /// Bar growth per frame.
    static constexpr float kBarStep = 0.01f;

    engine::Handle<engine::Object> madelImage;  ///< child 0: the medal's name
    engine::Handle<engine::ui::Slider> madelSliver;
    engine::Handle<engine::ui::Text> nowCreditText;
    engine::Handle<engine::Animator> boom;      ///< the level-change burst

    int madelid = 0;
    const MadelLevelItem* madelevelitem = nullptr;     ///< the current row, then the row after a change
    const MadelLevelItem* oldMadeLevelItem = nullptr;  ///< the row before the match
    int nowCredit = 0;
    int oldPlayerCredit = 0;
    int playerCredit = 0;
    std::string MyName;
    engine::Handle<engine::Animator> creditTextAnimator;
    bool isPlaySliderAnimation = false;
    int levelChangeState = 0;  ///< 0 none, 1 up, 2 down
    bool isLevelUped = false;
    float percent = 0.0f;      ///< bar value shown
    float realPercent = 0.0f;  ///< bar value to reach

    void OnEnable() override;
    void Update() override;

    /// The preview of the last match (see the class comment).
    void ShowPreview();

    /// A two-state animator controller ("idle", "play" of `seconds`, flag "isPlay") for the
    /// number and the burst.
    static std::shared_ptr<engine::AnimatorController> PlayController(float seconds);

private:
    void ShowMedal(const MadelLevelItem& row);
    void WatchNumber();
    void WatchBurst();
    void StepBar();
    bool watchNumber_ = false;
    bool watchBurst_ = false;
};

}  // namespace tumble
