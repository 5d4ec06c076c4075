#include "app/WindowRoad.h"

#include "core/LoadGameModeXML.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "host/LoginStartView.h"
#include "lobby/ScrollViewController.h"
#include "match/GameController.h"
#include "match/UIController.h"
#include "records/Wallet.h"
#include "scenes/BrainDriver.h"
#include "scenes/HeadlessTraining.h"

namespace tumble::app {
namespace {

constexpr const char* kTag = "WindowRoad";
/// Seconds of frames a road may wait in one phase before it gives up: long enough for a
/// sanitizer build on a busy machine.
constexpr float kPhaseLimit = 240.0f;
/// Seconds between two taps on the same button while its scene has not moved on.
constexpr float kTapEvery = 1.0f;

int ActiveIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }

/// The first object of that name active in the scene under `root` (any depth).
engine::Object* FindUnder(engine::Transform& root, std::string_view name) {
    if (!root.object().activeInHierarchy()) return nullptr;
    if (root.object().name() == name) return &root.object();
    for (engine::Transform* c : root.children())
        if (engine::Object* found = FindUnder(*c, name)) return found;
    return nullptr;
}

class TrainingRoad : public WindowRoad {
public:
    void Act(float dt) override { newcomer_.Act(dt); }
    void Release() override { newcomer_.ReleaseKeys(); }
    bool finished() const override { return newcomer_.finished(); }
    const std::string& failure() const override { return newcomer_.failure(); }

private:
    ScriptedNewcomer newcomer_{NewcomerHands::Mouse};
};

/// From the lobby to a match of one mode through its draw screen, the match, its result
/// screen's claim and back to the lobby.
class MatchRoad : public WindowRoad {
public:
    MatchRoad(int mode, bool walkOff) : mode_(mode), walkOff_(walkOff) {
        // The road starts in the lobby: a save that never played counts as one that finished the
        // training, and the consent panel is agreed to as the headless runs agree to it.
        if (!engine::Preferences::HasKey("FristLogin")) engine::Preferences::SetInt("FristLogin", 1);
        LoginStartView::agreeForHeadlessRun = true;
    }

    void Act(float dt) override {
        if (finished()) return;
        inPhase_ += dt;
        sinceTap_ += dt;
        if (inPhase_ > kPhaseLimit) {
            static constexpr const char* kWaits[] = {"the lobby's start", "the way on from the draw screen",
                                                     "the end of the match", "the claim back to the lobby"};
            Fail("stuck for " + std::to_string(static_cast<int>(kPhaseLimit)) + " s waiting for " + kWaits[phase_]);
            return;
        }
        switch (phase_) {
            case kLobby: return Lobby();
            case kDrawScreen: return DrawScreen();
            case kMatch: return Match(dt);
            case kResult: return Result();
            default: return;
        }
    }
    void Release() override { HoldForward(false); }
    bool finished() const override { return phase_ == kDone || !failure_.empty(); }
    const std::string& failure() const override { return failure_; }

private:
    enum Phase { kLobby, kDrawScreen, kMatch, kResult, kDone };

    void Enter(int next) {
        engine::Log::Info(kTag, "phase " + std::to_string(next) + " after " + std::to_string(static_cast<int>(inPhase_)) + " s");
        phase_ = next;
        inPhase_ = 0.0f;
        sinceTap_ = 0.0f;
    }
    void Fail(std::string why) {
        failure_ = std::move(why);
        HoldForward(false);
    }
    bool TapDue() {
        if (sinceTap_ < kTapEvery) return false;
        sinceTap_ = 0.0f;
        return true;
    }
    void HoldForward(bool on) {
        if (on == forward_) return;
        engine::Input::InjectKey(engine::KeyCode::W, on);
        forward_ = on;
    }

    void Lobby() {
        if (ActiveIndex() != names::kMenuIndex || inPhase_ < 1.0f || !TapDue()) return;
        engine::Object* scroll = engine::Object::Find(names::kScrollView);
        auto* chooser = scroll ? scroll->GetComponent<ScrollViewController>() : nullptr;
        engine::Object* start = engine::Object::Find(names::kMenuStartButton);
        if (!chooser || !start) return;
        // The road's player has the strength the mode asks and every mode open.
        if (const GameModeItem* row = LoadGameModeXML::GetGameModeItem(mode_);
            row && !Wallet::CanPay(Currency::Strength, row->LessStrength))
            Wallet::Set(Currency::Strength, row->LessStrength);
        for (int i = 1; i <= 3; ++i) engine::Preferences::SetInt("GameModelCloset" + std::to_string(i), 1);
        chooser->SetGamePlayModel(mode_);
        ScriptedNewcomer::TapOn(*start);
        Enter(kDrawScreen);
    }

    void DrawScreen() {
        const int active = ActiveIndex();
        if (active == names::kStage1Index || active == names::kStage2Index) return Enter(kMatch);
        if (active != names::kSlotMachineIndex && active != names::kCapsuleStationIndex) return;
        if (inPhase_ < 1.5f || !TapDue()) return;
        engine::Object* canvas = engine::Object::Find(names::kCanvas);
        const char* way = active == names::kSlotMachineIndex ? names::kSlotCloseButton : names::kCapsuleSkipButton;
        if (engine::Object* button = canvas ? FindUnder(canvas->transform(), way) : nullptr) ScriptedNewcomer::TapOn(*button);
    }

    void Match(float dt) {
        GameController* game = GameController::Instance.Get();
        if (!game) return;
        // The mode's introduction is closed as a player's tap closes it.
        if (UIController* ui = UIController::instance.Get()) ui->CloseNewPlayModelPlane();
        if (game->gameState() == RoundState::GameOver) {
            HoldForward(false);
            return Enter(kResult);
        }
        if (walkOff_) {
            // Straight on until the stage ends, after every respawn too: the lives run out.
            HoldForward(true);
        } else {
            if (!begun_) {
                brain_.BeginMatch(*game);
                begun_ = true;
            }
            brain_.Step(*game, dt);
        }
    }

    void Result() {
        if (ActiveIndex() == names::kMenuIndex) return Enter(kDone);
        UIController* ui = UIController::instance.Get();
        engine::Object* panel = ui ? ui->endPanel.Get() : nullptr;
        if (!panel || !panel->activeInHierarchy() || inPhase_ < 1.0f || !TapDue()) return;
        if (engine::Object* claim = FindUnder(panel->transform(), names::kNormalButton)) ScriptedNewcomer::TapOn(*claim);
    }

    int mode_;
    bool walkOff_;
    int phase_ = kLobby;
    float inPhase_ = 0.0f;
    float sinceTap_ = 0.0f;
    bool forward_ = false;
    bool begun_ = false;
    BrainDriver brain_;
    std::string failure_;
};

}  // namespace

std::unique_ptr<WindowRoad> WindowRoad::Make(const std::string& name) {
    if (name == "training") return std::make_unique<TrainingRoad>();
    if (name == "capsule") return std::make_unique<MatchRoad>(4, true);
    if (name == "slot") return std::make_unique<MatchRoad>(1, false);
    return nullptr;
}

}  // namespace tumble::app
