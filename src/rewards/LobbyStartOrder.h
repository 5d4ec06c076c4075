#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// The lobby's start-up steps, in the one order they run.
enum class LobbyStartStep {
    DayReset,         ///< the calendar-day renewal of the daily allowances
    MedalCommit,      ///< the last match's credit and medal level
    StrengthAndGold,  ///< strength and gold for the time away
    SignInAndWheel,   ///< the seven-day sign-in and the prize wheel read what the reset wrote
    AwardPanel,       ///< the award panel with the offline gold, last
};

/// Runs the lobby's start-up steps in one fixed order, whatever order their components were
/// made in. A lobby component whose start is one of these steps registers it here instead of
/// doing it in its own Start. The steps run once, at this component's first Update: every lobby
/// component has started by then (all Starts of a frame come before its Updates).
///
/// Owned by its object in the menu scene; `Instance` is set when the component is made (so the
/// builder's panels can register while the scene is still being built) and is empty elsewhere. A step's function must
/// guard its own component: a step whose component is gone is skipped.
class LobbyStartOrder : public engine::Component {
public:
    static engine::Handle<LobbyStartOrder> Instance;
    /// The order of the lobby being built, for its builders to register with: `Instance`, else
    /// the one on the lobby's start-order object; null outside a lobby.
    static LobbyStartOrder* InScene();

    LobbyStartOrder() { Instance = this; }
    void Awake() override;
    void Update() override;

    /// Registers `run` for `step`; several runs of one step keep the order they were added in.
    void Add(LobbyStartStep step, std::function<void()> run);
    /// The steps in the order they ran, for tests and the log.
    const std::vector<LobbyStartStep>& ranSteps() const { return ran_; }

    static const char* StepName(LobbyStartStep step);
    static void ResetStatics();

private:
    std::vector<std::pair<LobbyStartStep, std::function<void()>>> steps_;
    std::vector<LobbyStartStep> ran_;
    bool done_ = false;
};

}  // namespace tumble
