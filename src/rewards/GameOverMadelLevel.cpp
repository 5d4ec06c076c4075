/*
 * Works out the whole medal outcome in one go when the view is enabled, then lets Update play it
 * out. ShowPreview reads the stored credit, computes the new credit, row and bar values, and
 * raises the watch flags. The number's watcher starts the bar when its animation ends, while the
 * burst's watcher runs independently and swaps the picture. Each watcher lowers its own flag, so a
 * finished stage costs nothing until the next preview.
 */
#include "rewards/GameOverMadelLevel.h"

#include <climits>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "rewards/MadelCredit.h"
#include "records/MadelLevelItem.h"

namespace tumble {
namespace {
constexpr const char* kPlayState = "play";
constexpr const char* kPlayFlag = "isPlay";

/// The animator's "play" state has run past its end.
bool PlayedThrough(const engine::Animator& animator) {
    // The name check matters because the animator can still be in "idle" just after the flag is
    // set. normalizedTime counts in clip lengths, so a value above 1 means one full pass.
    const engine::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
    return state.IsName(kPlayState) && state.normalizedTime > 1.0f;
}

// Adds in 64 bits and clamps to the int range, so a credit at INT_MAX with a gain of 5 stays at
// INT_MAX instead of wrapping.
int AddCredit(int credit, int change) {
    const long long sum = static_cast<long long>(credit) + change;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
}  // namespace

std::shared_ptr<engine::AnimatorController> GameOverMadelLevel::PlayController(float seconds) {
    auto controller = std::make_shared<engine::AnimatorController>("MadelPlay");
    controller->AddBool(kPlayFlag);
    auto clip = std::make_shared<engine::AnimationClip>("MadelPop", seconds, false);
    // A pop: the object swells and settles back over the clip.
    clip->AddScaleCurve("", {{0.0f, engine::Vector3(1.0f)},
                             {seconds * 0.4f, engine::Vector3(1.35f, 1.35f, 1.0f)},
                             {seconds, engine::Vector3(1.0f)}});
    engine::AnimatorState& idle = controller->AddState("idle");
    idle.AddTransition(kPlayState).When(engine::AnimatorConditionMode::If, kPlayFlag);
    engine::AnimatorState& play = controller->AddState(kPlayState, clip);
    // "play" is left only when the flag is cleared. The watchers depend on this: the state must
    // still be current after its end for PlayedThrough to see it.
    play.AddTransition("idle").When(engine::AnimatorConditionMode::IfNot, kPlayFlag);
    return controller;
}

void GameOverMadelLevel::OnEnable() { ShowPreview(); }

void GameOverMadelLevel::ShowPreview() {
    MyName = engine::Preferences::GetString("Name");
    playerCredit = oldPlayerCredit = engine::Preferences::GetInt("PlayerCredit");
    engine::ui::Text* number = nowCreditText.Get();
    creditTextAnimator = number ? number->object().GetComponent<engine::Animator>() : nullptr;
    madelid = engine::Preferences::GetInt("MadelLevelId");
    madelevelitem = oldMadeLevelItem = MadelCredit::RowByCredit(playerCredit, madelid);
    // Clears what an earlier showing may have left half played. It comes before the empty-ladder
    // return, so Update then has nothing to run.
    watchNumber_ = watchBurst_ = isPlaySliderAnimation = isLevelUped = false;
    levelChangeState = 0;
    if (!madelevelitem) {
        engine::Log::Warn("GameOverMadelLevel", "the medal ladder is empty; no medal preview");
        return;
    }
    const int place = MadelCredit::LastMatchPlace();
    nowCredit = MadelCredit::ChangeForPlace(*madelevelitem, place);
    engine::Log::Info("GameOverMadelLevel", "place " + std::to_string(place) + ", credit " + std::to_string(nowCredit));
    playerCredit = AddCredit(playerCredit, nowCredit);
    percent = MadelCredit::Share(oldPlayerCredit, *oldMadeLevelItem);
    // Both shares are measured on the row held before the match, as Decide has not replaced it
    // yet. realPercent therefore serves as the bar's goal only when the level stays the same; see
    // StepBar.
    realPercent = MadelCredit::Share(playerCredit, *madelevelitem);

    // The picture starts on the level before the match; a level change swaps it after the burst.
    ShowMedal(*oldMadeLevelItem);
    const MadelCredit::Decision decision = MadelCredit::Decide(*madelevelitem, playerCredit);
    // From here madelevelitem is the row after the match; WatchBurst shows it later, while
    // oldMadeLevelItem keeps the earlier one.
    madelevelitem = decision.row;
    levelChangeState = static_cast<int>(decision.change);
    isLevelUped = decision.change == MadelCredit::LevelChange::Up;
    if (decision.change != MadelCredit::LevelChange::None) {
        if (engine::Animator* burst = boom.Get()) {
            // WatchBurst deactivates this object when it finishes, so it has to be switched on
            // again for each level change.
            burst->object().SetActive(true);
            burst->SetBool(kPlayFlag, true);
        }
        // Raised even without a burst animator; WatchBurst then swaps the picture on the next
        // Update instead of waiting.
        watchBurst_ = true;
    }

    if (number) number->SetText(std::to_string(oldPlayerCredit));
    if (engine::Animator* pop = creditTextAnimator.Get()) pop->SetBool(kPlayFlag, true);
    watchNumber_ = true;
    if (engine::ui::Slider* bar = madelSliver.Get()) bar->SetValue(percent);
}

void GameOverMadelLevel::Update() {
    // The number is checked before the bar, so the bar takes its first step in the same frame in
    // which the new credit appears.
    if (watchNumber_) WatchNumber();
    if (watchBurst_) WatchBurst();
    if (isPlaySliderAnimation) StepBar();
}

void GameOverMadelLevel::WatchNumber() {
    engine::Animator* pop = creditTextAnimator.Get();
    // A number without its animator has nothing to wait for.
    if (pop && !PlayedThrough(*pop)) return;
    watchNumber_ = false;
    // Clearing the flag lets the controller return to "idle", from where a later preview can start
    // the pop again.
    if (pop) pop->SetBool(kPlayFlag, false);
    if (engine::ui::Text* number = nowCreditText.Get()) number->SetText(std::to_string(playerCredit));
    isPlaySliderAnimation = true;
}

void GameOverMadelLevel::WatchBurst() {
    engine::Animator* burst = boom.Get();
    if (burst && !PlayedThrough(*burst)) return;
    watchBurst_ = false;
    if (burst) {
        burst->SetBool(kPlayFlag, false);
        burst->object().SetActive(false);
    }
    // The row is tested because Decide's result replaced the pointer that ShowPreview had checked.
    if (madelevelitem) ShowMedal(*madelevelitem);
}

void GameOverMadelLevel::StepBar() {
    const bool changed = levelChangeState != 0;
    // On a level change the bar runs to its full end, since realPercent belongs to the old row.
    const float target = changed ? 1.0f : realPercent;
    // From 0.42 to a target of 0.455 the bar shows 0.43, 0.44, 0.45 and then 0.455, where it
    // stops.
    if (percent + kBarStep >= target) {
        // The last step lands on the target; a lower target is shown at once.
        percent = target;
        isPlaySliderAnimation = false;
    } else {
        percent += kBarStep;
    }
    if (engine::ui::Slider* bar = madelSliver.Get()) bar->SetValue(percent);
}

void GameOverMadelLevel::ShowMedal(const MadelLevelItem& row) {
    MadelCredit::ShowMedal(madelImage.Get(), row);
}

}  // namespace tumble
