/*
 * Works out how many magic boxes the match should have and keeps that many in circulation.
 * CountCast turns the size of the player list into maxCatchCount, CreateCatchs makes the missing
 * boxes, and ResetPosition hides a used box and decides after a wait whether it returns or leaves
 * catchList. A hidden box stays in catchList while it waits, so it still counts and no substitute
 * is made for it. Awake must have run before DelayCreateCatch, since it registers the name that
 * Invoke uses.
 */
#include "match/CatchManager.h"

#include <algorithm>

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/GameModeItem.h"
#include "core/GameModel.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "match/BallInfo.h"
#include "match/GameController.h"
#include "match/MagicBoxController.h"
#include "match/PlayerBornPositionController.h"
#include "match/NewPlayerHelpController.h"

namespace tumble {

engine::Handle<CatchManager> CatchManager::instance;
int CatchManager::fallbackId_ = 10000;
static const ClassStatics::Registrar kStaticsCatchManager{"CatchManager", &CatchManager::ResetStatics};

namespace {

constexpr const char* kTag = "CatchManager";

// A mode without a table row yields 0, so outside training no boxes are made for it.
int BoxesPerCharacter(int mode) {
    const GameModeItem* row = GameModel(mode).GetModeItem();
    const int perCharacter = row ? row->magicbox : 0;
    // The training's one box must always come back, whatever the mode table says.
    if (GameData::IsNewPlayerHelp && perCharacter < 1) return 1;
    return perCharacter;
}

/// The characters of the match's player list; in training the training controller's list.
int CastSize() {
    if (GameData::IsNewPlayerHelp) {
        const NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get();
        return help ? static_cast<int>(help->allPlayerList.size()) : 0;
    }
    const GameController* game = GameController::Instance.Get();
    return game ? static_cast<int>(game->allPlayerList.size()) : 0;
}

}  // namespace

void CatchManager::ResetStatics() {
    instance.Reset();
    fallbackId_ = 10000;
}

int CatchManager::NextObjectId() {
    return NextObjectId(NewPlayerHelpController::Instance.Get(), GameController::Instance.Get());
}

// In training without a training controller the choice falls through to the match's counter and
// then to the fallback, whose first id is 10001 because it is raised before it is returned.
int CatchManager::NextObjectId(NewPlayerHelpController* training, GameController* game) {
    if (GameData::IsNewPlayerHelp && training) return training->CreateObjectID();
    if (game) return game->CreateObjectID();
    return ++fallbackId_;
}

void CatchManager::Awake() {
    instance = this;
    RegisterInvokable("CreateCanCatch", [this] { CreateCanCatch(); });
}

// With 4 characters and 2 boxes each the target is 8; when one character leaves the list it falls
// to 6 at the next call.
void CatchManager::CountCast() {
    aliveCount = CastSize();
    maxCatchCount = aliveCount * BoxesPerCharacter(mode);
}

void CatchManager::Update() { CountCast(); }

void CatchManager::CreateCatchs() {
    CountCast();
    if (GameData::IsNewPlayerHelp) {
        CreateCanCatch();
        return;
    }
    // Counted once before the loop, so a missing template costs a few warnings and cannot keep the
    // loop going. With a target of 6 and 8 boxes listed the result is -2 and nothing is made.
    const int missing = maxCatchCount - static_cast<int>(catchList.size());
    for (int i = 0; i < missing; ++i) CreateCanCatch();
}

engine::Vector3 CatchManager::NewBoxPoint() const {
    if (boxPoint) return boxPoint();
    if (GameData::IsNewPlayerHelp) {
        const PlayerBornPositionController* centre = PlayerBornPositionController::instance.Get();
        return centre ? centre->GetMapcenter1() : engine::Vector3(0.0f);
    }
    BornPositionController* points = BornPositionController::instance.Get();
    return points ? points->getBornPositionInScene() : engine::Vector3(0.0f);
}

void CatchManager::CreateCanCatch() {
    const engine::Vector3 point = NewBoxPoint();
    engine::Object* box = PrefabTemplates::MagicBox.Instantiate();
    if (!box) {
        engine::Log::Warn(kTag, "no magic box template: no box made");
        return;
    }
    // The point is taken as the place under the manager, not as a world position.
    box->transform().SetParent(&transform(), false);
    box->transform().SetLocalPosition(point);
    // Only a box with a BallInfo enters catchList; the top-up and isFull do not count any other.
    if (BallInfo* info = box->GetComponentInChildren<BallInfo>(true)) {
        info->objectId = NextObjectId();
        info->draws.Hand(draws.Handed());
        catchList.emplace_back(info);
    }
    // The stage's bricks must not knock the boxes about (training keeps its own list of them).
    const std::vector<engine::Handle<engine::Object>>* bricks = nullptr;
    if (const GameController* game = GameController::Instance.Get()) bricks = &game->bricks;
    else if (const NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get()) bricks = &help->bricks;
    if (bricks) {
        engine::Collider* boxCollider = box->GetComponentInChildren<engine::Collider>(true);
        for (const auto& brick : *bricks)
            if (engine::Object* b = brick.Get())
                if (engine::Collider* c = b->GetComponent<engine::Collider>(); c && boxCollider)
                    engine::Physics::IgnoreCollisionBetween(*b, *box);
    }
}

bool CatchManager::isFull() {
    CountCast();
    // With 8 boxes listed and a target of 8 the difference is 0 and a box may still return; the
    // target has to drop below 8 first.
    return maxCatchCount - static_cast<int>(catchList.size()) < 0;
}

void CatchManager::ResetPosition(engine::Object& root, engine::Object& canCatch) {
    // An inactive root is already waiting or was dropped, so a second touch must not start a
    // second routine for it.
    if (!root.activeSelf()) return;
    root.SetActive(false);
    const float delay = GameData::IsNewPlayerHelp ? kTrainingRespawnDelay : kRespawnDelay;
    newplayerCreatTime = delay;
    engine::Handle<engine::Object> rootHandle(&root);
    engine::Handle<engine::Object> partHandle(&canCatch);
    // Runs on the manager because the box is inactive during the wait. The lambda captures
    // nothing: its arguments are copied into the coroutine frame, while captures would be gone
    // with the temporary lambda after the first suspension.
    StartCoroutine([](CatchManager* self, engine::Handle<engine::Object> rootH, engine::Handle<engine::Object> partH,
                      float wait) -> engine::Routine {
        co_await engine::WaitForSeconds(wait);
        engine::Object* r = rootH.Get();
        engine::Object* part = partH.Get();
        if (!r || !part) co_return;
        BallInfo* info = part->GetComponent<BallInfo>();
        if (self->isFull()) {
            // Forgetting the record retires the box: its root simply stays inactive. Entries whose
            // box is gone are cleared in the same pass.
            std::erase_if(self->catchList, [info](const engine::Handle<BallInfo>& h) { return !h || h.Get() == info; });
            co_return;
        }
        r->SetActive(true);
        if (auto* box = part->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
        if (auto* anim = r->GetComponent<engine::Animator>()) {
            anim->SetEnabled(true);
            anim->SetInteger(names::kMagicBoxAnimation, 0);
        }
        // A box whose floor fell away was handed to the physics; back on the stage it stands still.
        if (auto* rb = part->GetComponent<engine::Rigidbody>()) engine::Object::Destroy(rb);
        r->transform().SetLocalPosition(self->NewBoxPoint());
        if (auto* watcher = r->GetComponent<MagicBoxController>()) watcher->CameBack();
        // A plain ball handed out by CubeCollider::MagicBox carries the box's old id, so the box
        // needs another to keep the two apart.
        if (info) info->objectId = NextObjectId();
        // Fills up in case the cast grew during the wait. Training is left out because
        // CreateCatchs makes a box there on each call, whatever the list holds.
        if (!GameData::IsNewPlayerHelp) self->CreateCatchs();
    }(this, rootHandle, partHandle, delay));
}

void CatchManager::DelayCreateCatch() { Invoke("CreateCanCatch", 1.0f); }

void CatchManager::AddThrown(engine::Object& ball) { throwCatchList.emplace_back(&ball); }

void CatchManager::RemoveThrown(const engine::Object& ball) {
    std::erase_if(throwCatchList, [&ball](const engine::Handle<engine::Object>& h) { return !h || h.Get() == &ball; });
}

}  // namespace tumble
