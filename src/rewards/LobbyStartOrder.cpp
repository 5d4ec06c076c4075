/*
 * Collects the lobby's start-up functions in steps_ and runs them once, sorted by step, at the
 * first Update. Callers find the collector through InScene and must call Add before that Update,
 * because done_ ends the running for good.
 */
#include "rewards/LobbyStartOrder.h"

#include <algorithm>

#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Log.h"

namespace tumble {

engine::Handle<LobbyStartOrder> LobbyStartOrder::Instance;
static const ClassStatics::Registrar kStaticsLobbyStartOrder{"LobbyStartOrder", &LobbyStartOrder::ResetStatics};

void LobbyStartOrder::Awake() { Instance = this; }

LobbyStartOrder* LobbyStartOrder::InScene() {
    if (LobbyStartOrder* order = Instance.Get()) return order;
    engine::Object* holder = engine::Object::Find(names::kLobbyStartOrder);
    return holder ? holder->GetComponent<LobbyStartOrder>() : nullptr;
}

void LobbyStartOrder::Add(LobbyStartStep step, std::function<void()> run) {
    // An empty function is dropped here, since calling one in Update would throw
    // std::bad_function_call.
    if (run) steps_.emplace_back(step, std::move(run));
}

void LobbyStartOrder::Update() {
    if (done_) return;
    // Set before the steps run, so no later Update starts a second pass.
    done_ = true;
    // A stable sort keeps the runs of one step in the order they were added.
    std::stable_sort(steps_.begin(), steps_.end(),
                     [](const auto& a, const auto& b) { return static_cast<int>(a.first) < static_cast<int>(b.first); });
    ran_.clear();
    // The loop holds references into steps_, so a step's function must not call Add: growing the
    // vector would invalidate them.
    for (auto& [step, run] : steps_) {
        engine::Log::Info("LobbyStart", StepName(step));
        ran_.push_back(step);
        run();
    }
}

const char* LobbyStartOrder::StepName(LobbyStartStep step) {
    switch (step) {
        case LobbyStartStep::DayReset: return "day reset";
        case LobbyStartStep::MedalCommit: return "medal commit";
        case LobbyStartStep::StrengthAndGold: return "strength and gold";
        case LobbyStartStep::SignInAndWheel: return "sign-in and wheel";
        case LobbyStartStep::AwardPanel: return "award panel";
    }
    return "?";
}

void LobbyStartOrder::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
