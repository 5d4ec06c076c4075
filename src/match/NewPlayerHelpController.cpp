/*
 * Keeps the training yard's registry of player and bots and turns a released stick into a thrown
 * ball. Bodies reach it through the MatchSide hooks here, which go to the controller and HUD that
 * side was made with; the controller itself finds the HUD, the catches and the audio through their
 * class-wide instances. A lookup that comes back empty skips its own step, so the yard also runs
 * without those parts.
 */
#include "match/NewPlayerHelpController.h"

#include "characters/Body.h"
#include "match/MatchSide.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "characters/Role.h"
#include "core/AudioController.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Preferences.h"
#include "match/CatchManager.h"
#include "match/HelpUiController.h"

namespace tumble {

engine::Handle<NewPlayerHelpController> NewPlayerHelpController::Instance;
static const ClassStatics::Registrar kStaticsNewPlayerHelpController{"NewPlayerHelpController", [] {
    NewPlayerHelpController::Instance.Reset();
}};
void MatchSide::trainingThrow() {
    if (NewPlayerHelpController* help = parts.training.Get()) help->MainPlayerThrow();
}

// The record arrives here from outside; until it does, SetPlayerName has no name tag to change.
void MatchSide::trainingTakePlayerInfo(PlayerInfo& info) {
    if (NewPlayerHelpController* help = parts.training.Get()) help->playerInfo = &info;
}

void MatchSide::trainingDrag() {
    if (HelpUiController* ui = parts.trainingHud.Get()) ui->CloseHelpPanel();
}

namespace {
constexpr int kSoundThrow = 30;
}

void NewPlayerHelpController::Awake() { Instance = this; }

// Collects the bricks once, so one tagged after this call is not in the list.
void NewPlayerHelpController::Start() {
    bricks.clear();
    for (engine::Object* b : engine::Object::FindGameObjectsWithTag(names::kTagBrick)) bricks.emplace_back(b);
}

// Meant for one call per player: a second call replaces `player` but still adds another entry to
// allPlayerList.
void NewPlayerHelpController::setMainPlayer(engine::Object& p) {
    player = &p;
    allPlayerList.emplace_back(&p);
}

void NewPlayerHelpController::addAIPlayer(engine::Object& p) {
    AIPlayerList.emplace_back(&p);
    allPlayerList.emplace_back(&p);
}

void NewPlayerHelpController::SetPlayerName(const std::string& name) {
    PlayerName = engine::Preferences::GetString("Name");
    if (PlayerInfo* info = playerInfo.Get()) info->SetPlayerName(name);
}

void NewPlayerHelpController::StartTimer() {
    if (CatchManager* catches = CatchManager::instance.Get()) catches->CreateCatchs();
    if (HelpUiController* ui = HelpUiController::instance.Get()) ui->OpenTips1();
}

void NewPlayerHelpController::MainPlayerThrow() {
    ++mainPlayerThrowRequests;
    if (HelpUiController* ui = HelpUiController::instance.Get()) ui->CloseBulletChild();
    engine::Object* p = player.Get();
    if (!p) return;
    Body* body = nullptr;
    // The role's own link to its body is asked first; the search through the children serves a
    // player without a role or with an unset link.
    if (const Role* role = p->GetComponent<Role>()) body = role->human.Get();
    if (!body) body = p->GetComponentInChildren<Body>(true);
    // With no ball held the release ends here, already counted and with the hint closed, but
    // without a throw or its sound.
    if (!body || body->bulletCount() < 1) return;
    body->ThrowCatch();
    if (AudioController* audio = AudioController::instance.Get()) {
        engine::Object* at = body->ragdoll ? &body->ragdoll->object() : &body->object();
        audio->PlayAudioAtGameScene(kSoundThrow, at);
    }
}

}  // namespace tumble
