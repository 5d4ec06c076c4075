#include "scenes/HeadlessTraining.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include <nlohmann/json.hpp>

#include "characters/Body.h"
#include "characters/FingerTouch.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/StopSignal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "host/HostApplication.h"
#include "host/HostServices.h"
#include "records/RecordsForHost.h"
#include "host/LoginStartView.h"
#include "host/ScriptedHost.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "scenes/MatchChoices.h"
#include "match/HelpUiController.h"
#include "match/NewPlayerHelpController.h"
#include "scenes/Scenes.h"

namespace tumble {

namespace {

using engine::KeyCode;
using engine::Vector3;

constexpr const char* kTag = "HeadlessTraining";
constexpr float kStep = 0.02f;  // one physics step per frame
/// The calendar the game sees when the run starts: 2026-01-05 10:00 UTC, a Monday morning.
constexpr int64_t kStartMillis = 1'767'607'200'000;
/// The longest any one step of the training may take before the newcomer gives up, in s.
constexpr float kPhaseLimit = 40.0f;
/// Throws at the dummy before giving up.
constexpr int kMaxTries = 8;
/// Close enough to a place to stop walking, in m.
constexpr float kNear = 0.3f;
/// How long a hand takes to push the stick all the way out, in s.
constexpr float kPushTime = 0.3f;

int ActiveIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }

Body* PlayerBody() {
    const NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get();
    engine::Object* p = help ? help->getMainPlayer() : nullptr;
    return p ? p->GetComponentInChildren<Body>(true) : nullptr;
}

/// The box's touchable part while the box stands in the yard.
engine::Object* ShownBox() {
    const CatchManager* catches = CatchManager::instance.Get();
    if (!catches) return nullptr;
    for (const auto& info : catches->catchList)
        if (BallInfo* b = info.Get(); b && b->object().activeInHierarchy()) return &b->object();
    return nullptr;
}

bool BallsInFlight() {
    const CatchManager* catches = CatchManager::instance.Get();
    if (!catches) return false;
    for (const auto& ball : catches->throwCatchList)
        if (ball) return true;
    return false;
}

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0.0f, v.z); }
float FlatDistance(const Vector3& a, const Vector3& b) { return engine::Math3::Magnitude(Flat(b - a)); }

const char* Waiting(int phase) {
    static const char* const kWaits[] = {"the boot",          "the move step",       "the first ball",
                                         "the first throw",   "the dummy",           "the box to come back",
                                         "another ball",      "the throwing place",  "the throw at the dummy",
                                         "the hit",           "the leave button",    "the lobby",
                                         "nothing"};
    return phase >= 0 && phase < static_cast<int>(std::size(kWaits)) ? kWaits[phase] : "?";
}

/// The on-screen stick's touch area.
engine::Object* StickArea() {
    engine::Object* canvas = engine::Object::Find(names::kCanvas);
    FingerTouch* stick = canvas ? canvas->GetComponentInChildren<FingerTouch>(true) : nullptr;
    return stick ? &stick->object() : nullptr;
}

/// The stick's centre in window pixels (y down) and the distance from it, in pixels, at which
/// the stick is pushed all the way: half its base's width.
bool StickPlace(engine::Vector2& centre, float& reach) {
    engine::Object* area = StickArea();
    if (!area || area->transform().childCount() == 0) return false;
    const auto* areaRect = area->GetComponent<engine::ui::RectTransform>();
    const auto* baseRect = area->transform().GetChild(0)->object().GetComponent<engine::ui::RectTransform>();
    if (!areaRect || !baseRect) return false;
    engine::ui::Canvas::UpdateLayout();
    const auto a = areaRect->GetWorldCorners();
    const auto b = baseRect->GetWorldCorners();
    centre = engine::Vector2((a[0].x + a[2].x) * 0.5f, engine::ui::Canvas::screenSize().y - (a[0].y + a[2].y) * 0.5f);
    reach = (b[2].x - b[0].x) * 0.5f;
    return reach > 0.0f;
}

bool DummyTipped(const engine::Object& dummy) {
    float x = dummy.transform().localEulerAngles().x;
    if (x > 180.0f) x -= 360.0f;
    return std::fabs(x) > 5.0f;
}

}  // namespace

void ScriptedNewcomer::Pass(const char* step) {
    steps_.emplace_back(step);
    engine::Log::Info(kTag, std::string("step passed: ") + step);
}

void ScriptedNewcomer::Fail(const std::string& why) {
    if (!failure_.empty()) return;
    failure_ = why;
    ReleaseKeys();
    engine::Log::Warn(kTag, "the newcomer gave up: " + why);
}

void ScriptedNewcomer::Enter(Phase next) {
    phase_ = next;
    inPhase_ = 0.0f;
    sinceAction_ = 0.0f;
}

void ScriptedNewcomer::Hold(const std::set<KeyCode>& keys) {
    for (KeyCode k : held_)
        if (!keys.count(k)) engine::Input::InjectKey(k, false);
    for (KeyCode k : keys)
        if (!held_.count(k)) engine::Input::InjectKey(k, true);
    held_ = keys;
}

void ScriptedNewcomer::ReleaseKeys() {
    Hold({});
    ReleaseStick();
    if (tapped_ != KeyCode::None) engine::Input::InjectKey(tapped_, false);
    tapped_ = KeyCode::None;
}

void ScriptedNewcomer::Tap(KeyCode key) {
    engine::Input::InjectKey(key, true);
    tapped_ = key;
}

void ScriptedNewcomer::SteerToward(const Vector3& direction) {
    const Vector3 flat = Flat(direction);
    if (engine::Math3::SqrMagnitude(flat) < 1e-6f) {
        Hold({});
        return;
    }
    // The stick's right points along world -z and its up along +x: a stick angle is the facing.
    const Vector3 d = engine::Math3::Normalized(flat);
    const float stickX = -d.z, stickY = d.x;
    constexpr float kDiagonal = 0.38f;  // sin 22.5°: beyond it the second key joins in
    std::set<KeyCode> keys;
    if (stickX > kDiagonal) keys.insert(KeyCode::D);
    if (stickX < -kDiagonal) keys.insert(KeyCode::A);
    if (stickY > kDiagonal) keys.insert(KeyCode::W);
    if (stickY < -kDiagonal) keys.insert(KeyCode::S);
    Hold(keys);
}

bool ScriptedNewcomer::OnScreen(const Vector3& world, engine::Vector2& out) {
    const NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get();
    const engine::Camera* cam = help ? help->humanCamera.Get() : nullptr;
    if (!cam) return false;
    const Vector3 v = cam->WorldToViewportPoint(world);
    if (!(v.z > 0.0f) || v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f) return false;
    const engine::Vector2 screen = engine::ui::Canvas::screenSize();
    out = engine::Vector2(v.x * screen.x, v.y * screen.y);
    return true;
}

void ScriptedNewcomer::DragStick(engine::Vector2 onScreen) {
    engine::Vector2 centre;
    float reach = 0.0f;
    const float length = std::sqrt(onScreen.x * onScreen.x + onScreen.y * onScreen.y);
    if (length < 1e-4f || !StickPlace(centre, reach)) return;
    // A hand pushes a little past the base's rim, as far as the stick goes, and takes a moment
    // to get there from the centre.
    if (!stickHeld_) {
        engine::ui::EventSystem::InjectPointer(0, engine::PointerPhase::Down, centre);
        stickHeld_ = true;
        pushed_ = 0.0f;
    }
    pushed_ = std::min(1.0f, pushed_ + engine::Time::deltaTime() / kPushTime);
    const engine::Vector2 to = centre + engine::Vector2(onScreen.x, -onScreen.y) * (1.2f * reach * pushed_ / length);
    engine::ui::EventSystem::InjectPointer(0, engine::PointerPhase::Move, to);
    stickAt_ = to;
}

void ScriptedNewcomer::ReleaseStick() {
    if (!stickHeld_) return;
    engine::ui::EventSystem::InjectPointer(0, engine::PointerPhase::Up, stickAt_);
    stickHeld_ = false;
}

void ScriptedNewcomer::Go(const Vector3& from, const Vector3& toward) {
    if (hands_ == NewcomerHands::KeysAndTaps) {
        SteerToward(toward - from);
        return;
    }
    // The mouse player sees the scene through the camera: the drag goes the way the target lies
    // on the screen. While either is out of the picture the hand keeps the stick as it is.
    engine::Vector2 a, b;
    if (OnScreen(from, a) && OnScreen(toward, b)) DragStick(b - a);
}

bool ScriptedNewcomer::AimByDrag(Body& body, const Vector3& dummy) {
    if (body.bulletCount() == 0) {
        ReleaseStick();
        return true;
    }
    // A newcomer drags straight at the dummy as the screen shows it and lets go once near it,
    // whatever the aim's end shows.
    const Vector3 at = body.transform().position();
    if (stickHeld_ && FlatDistance(at, dummy) <= letGoAt_) {
        ReleaseStick();
        return false;
    }
    Go(at, dummy);
    return false;
}

bool ScriptedNewcomer::TapOn(engine::Object& target) {
    const auto* rect = target.GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    engine::ui::Canvas::UpdateLayout();
    const auto corners = rect->GetWorldCorners();
    // Canvas units run up from the bottom; the window's pixels run down from the top.
    const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f,
                                 engine::ui::Canvas::screenSize().y - (corners[0].y + corners[2].y) * 0.5f);
    engine::ui::EventSystem::InjectPointer(0, engine::PointerPhase::Down, centre);
    engine::ui::EventSystem::InjectPointer(0, engine::PointerPhase::Up, centre);
    return true;
}

bool ScriptedNewcomer::FetchBall() {
    Body* body = PlayerBody();
    if (!body) return false;
    if (body->bulletCount() > 0) {
        Hold({});
        return true;
    }
    engine::Object* box = ShownBox();
    if (!box) {
        Hold({});  // the box is on its way back
        ReleaseStick();
        return false;
    }
    Go(body->transform().position(), box->transform().position());
    return false;
}

bool ScriptedNewcomer::ThrowWhenStill(float dt) {
    Body* body = PlayerBody();
    if (!body) return false;
    if (body->bulletCount() == 0) return true;
    Hold({});
    ReleaseStick();
    sinceAction_ += dt;
    // Half a second to stand still, then the throw key (a tap on the stick); again if the throw
    // did not go.
    if (sinceAction_ >= 0.6f) {
        if (hands_ == NewcomerHands::Mouse) {
            if (engine::Object* stick = StickArea()) TapOn(*stick);
        } else {
            Tap(KeyCode::K);
        }
        sinceAction_ = 0.0f;
    }
    return false;
}

void ScriptedNewcomer::Act(float dt) {
    if (finished()) return;
    if (tapped_ != KeyCode::None) {
        engine::Input::InjectKey(tapped_, false);
        tapped_ = KeyCode::None;
    }
    inPhase_ += dt;
    if (inPhase_ > kPhaseLimit && phase_ != Phase::Boot) {
        Fail("stuck for " + std::to_string(static_cast<int>(kPhaseLimit)) + " s waiting for " +
             Waiting(static_cast<int>(phase_)));
        return;
    }
    HelpUiController* ui = HelpUiController::instance.Get();
    Body* body = PlayerBody();
    switch (phase_) {
        case Phase::Boot: {
            if (LoginStartView* login = LoginStartView::instance.Get(); login && login->ConsentWaiting()) {
                // The toggle first, the enter button on a later frame.
                sinceAction_ += dt;
                if (sinceAction_ < 0.2f) return;
                sinceAction_ = 0.0f;
                engine::ui::Toggle* toggle = login->sToggle.Get();
                engine::ui::Button* enter = login->yEnterBtn.Get();
                if (toggle && !toggle->isOn()) TapOn(toggle->object());
                else if (enter) TapOn(enter->object());
                if (!login->ConsentWaiting()) Pass("consent");
                return;
            }
            if (ActiveIndex() == names::kMenuIndex) {
                Fail("the boot opened the lobby: this save folder has finished the training");
                return;
            }
            if (inPhase_ > 60.0f) {
                Fail("the boot did not open the training");
                return;
            }
            if (ActiveIndex() == names::kTrainingIndex && ui && ui->firstInstructionShown() && body) {
                Pass("guide");
                Enter(Phase::Move);
            }
            return;
        }
        case Phase::Move:
            // The first move of the character, toward the place the box will stand; the mouse
            // drags the way the swipe hint sweeps.
            if (hands_ == NewcomerHands::Mouse)
                DragStick(engine::Vector2(-1.0f, 0.0f));
            else
                SteerToward(Vector3(0.0f, 0.0f, 1.0f));
            if (ShownBox() && ui->CurrentInstruction() == HelpUiController::InstructionText(HelpUiController::kTextBox)) {
                Pass("move");
                Enter(Phase::Fetch);
            }
            return;
        case Phase::Fetch:
            if (FetchBall()) {
                Pass("ball");
                Enter(Phase::TurnAway);
            }
            return;
        case Phase::TurnAway:
            // The first throw goes where the dummy is not: turned away for a moment, then still.
            // The mouse cannot keep a ball while it turns: it lets go where it stands.
            if (inPhase_ < 0.2f && hands_ == NewcomerHands::KeysAndTaps) {
                SteerToward(Vector3(0.0f, 0.0f, -1.0f));
                return;
            }
            if (ThrowWhenStill(dt)) {
                Pass("throw");
                Enter(Phase::WaitDummy);
            }
            return;
        case Phase::WaitDummy:
            if (ui->Aiplayer && ui->Aiplayer->activeSelf()) {
                if (!DummyTipped(*ui->Aiplayer.Get())) Pass("miss");
                Enter(Phase::WaitBox);
            }
            return;
        case Phase::WaitBox:
            if (ShownBox() || (body && body->bulletCount() > 0)) {
                Pass("box back");
                Enter(Phase::FetchAgain);
            }
            return;
        case Phase::FetchAgain:
            if (FetchBall()) {
                Pass(tries_ == 0 ? "second ball" : "retry");
                Enter(Phase::GoToSpot);
            }
            return;
        case Phase::GoToSpot: {
            if (!body || !ui->Aiplayer) return;
            if (hands_ == NewcomerHands::Mouse) {
                if (AimByDrag(*body, ui->Aiplayer->transform().position())) {
                    Pass("throw");
                    ++tries_;
                    Enter(Phase::WaitHit);
                }
                return;
            }
            // Where the aim marker falls on the dummy when facing it along +z.
            const Vector3 at = body->transform().position();
            const float reach = std::max(1.0f, FlatDistance(at, body->endPos));
            const Vector3 spot = ui->Aiplayer->transform().position() - Vector3(0.0f, 0.0f, reach);
            if (FlatDistance(at, spot) < kNear) {
                Hold({});
                Enter(Phase::Face);
                return;
            }
            SteerToward(spot - at);
            return;
        }
        case Phase::Face: {
            if (!body || !ui->Aiplayer) return;
            if (inPhase_ < 0.12f) {
                SteerToward(Vector3(0.0f, 0.0f, 1.0f));
                return;
            }
            if (ThrowWhenStill(dt)) {
                Pass("throw");
                ++tries_;
                Enter(Phase::WaitHit);
            }
            return;
        }
        case Phase::WaitHit:
            if ((ui->Aiplayer && DummyTipped(*ui->Aiplayer.Get())) || (ui->EndPanel && ui->EndPanel->activeSelf())) {
                Pass("hit");
                Enter(Phase::Leave);
                return;
            }
            // The ball is down and the dummy still stands: another ball.
            if (!BallsInFlight() && inPhase_ > 2.0f) {
                if (tries_ >= kMaxTries) {
                    Fail("the dummy was not hit in " + std::to_string(kMaxTries) + " throws");
                    return;
                }
                Enter(Phase::FetchAgain);
            }
            return;
        case Phase::Leave:
            if (ui->EndPanel && ui->EndPanel->activeSelf()) {
                sinceAction_ += dt;
                if (sinceAction_ < 0.5f) return;  // a player reads the panel first
                if (steps_.back() != "end panel") Pass("end panel");
                sinceAction_ = 0.0f;
                TapOn(*ui->EndPanel.Get());
                if (!ui->EndPanel->activeSelf()) {
                    Pass("leave");
                    Enter(Phase::WaitLobby);
                }
            }
            return;
        case Phase::WaitLobby:
            if (ActiveIndex() == names::kMenuIndex) {
                Pass("lobby");
                ReleaseKeys();
                Enter(Phase::Done);
            }
            return;
        case Phase::Done: return;
    }
}

std::string TrainingOutcome::Json() const {
    nlohmann::ordered_json j;
    j["training"] = passed() ? "passed" : "failed";
    j["seed"] = seed;
    j["lobby"] = lobby;
    j["fristLogin"] = fristLogin;
    j["steps"] = steps;
    j["frames"] = frames;
    if (!passed()) j["reason"] = reason;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TrainingOutcome RunHeadlessTraining(uint64_t seed, float limitSeconds, NewcomerHands hands, float letGoAt) {
    TrainingOutcome out;
    out.seed = seed;
    engine::World::Reset();
    engine::Random::Global().Seed(seed);
    // The training has no match: the yard's own stream starts from the run's seed.
    SetMatchSeed(seed);
    engine::Random::Presentation().Seed(2);  // what only shows starts alike in every run
    HostApplication::Install(std::make_unique<ScriptedHost>());
    RegisterGameScenes();
    CreateHostServices(std::make_shared<RecordsForHost>());
    {
        int64_t frames = 0;
        engine::WallClock::SetSource([&frames] { return engine::WallTime{kStartMillis + frames * 20, 0}; });
        ScriptedNewcomer newcomer(hands, letGoAt);
        engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
        const auto limit = static_cast<int64_t>(limitSeconds / kStep);
        // A stop asked by SIGTERM or SIGINT ends the loop between frames; the run then quits.
        while (!newcomer.finished() && frames < limit && !engine::StopSignal::Raised()) {
            // As the window's loop: a new input frame, the player's keys and taps, the world's frame.
            engine::Input::NewFrame(kStep);
            newcomer.Act(kStep);
            engine::World::Frame(kStep);
            engine::Audio::ClearRecorded();
            ++frames;
        }
        newcomer.ReleaseKeys();
        out.frames = frames;
        out.steps = newcomer.steps();
        out.lobby = newcomer.reachedLobby();
        out.reason = newcomer.failure();
        if (out.reason.empty() && !out.lobby)
            out.reason = "the lobby did not open within " + std::to_string(static_cast<int>(limitSeconds)) + " s";
        engine::World::Quit();
        engine::World::Reset();
        engine::WallClock::SetSource({});
    }
    HostApplication::Install(nullptr);
    // What the save folder holds, not what the run kept in memory.
    engine::Preferences::Save();
    engine::Preferences::Unload();
    out.fristLogin = engine::Preferences::GetInt("FristLogin", 0) == 1;
    if (out.lobby && !out.fristLogin) out.reason = "the lobby opened but \"FristLogin\" is not stored";
    return out;
}

}  // namespace tumble
