/*
 * Ties a player character's root to its parts and drives it. Enabling lists the role and looks up
 * its record; CreateHuman then joins body, ragdoll and record and passes the record to the match.
 * Each physics step moves input through the cached fields into the controller. ApplyPreset needs
 * the ragdoll that CreateHuman hangs on the body, so it comes after it.
 */
#include "characters/Role.h"

#include <algorithm>

#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/BodySkin.h"
#include "characters/Main.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollTemplates.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tumble {

std::vector<engine::Handle<Role>> Role::all;
static const ClassStatics::Registrar kStaticsRole{"Role", &Role::ResetStatics};

namespace {
constexpr const char* kTag = "Role";
}

void Role::OnEnable() {
    all.emplace_back(this);
    playerInfo = GetComponent<PlayerInfo>();
    if (PlayerInfo* info = playerInfo.Get()) info->isAI = false;
}

void Role::OnDisable() {
    // Also sweeps out handles whose role is already gone, not just this one.
    std::erase_if(all, [this](const engine::Handle<Role>& h) { return !h || h.Get() == this; });
}

void Role::CreateHuman(engine::Object& body) {
    Body* b = body.GetComponent<Body>();
    if (!b) {
        engine::Log::Error(kTag, "CreateHuman: the body root has no Body");
        return;
    }
    human = b;
    // The body gets the controller handle as it is now, so `controls` must be set before this
    // call.
    b->controls = controls;
    b->player = this;
    b->disableInput = true;

    const Main* main = Main::instance.Get();
    const std::string ragdollPath = main ? main->ragdollPrefab : std::string(names::kRagdollTemplate);
    // Templates are registered on demand, and this must come before Instantiate looks up the path.
    if (!engine::Assets::HasTemplate(ragdollPath)) RegisterRagdollTemplates();
    engine::Object* copy = engine::Assets::Instantiate(ragdollPath, &body.transform());
    if (Ragdoll* ragdoll = copy ? copy->GetComponent<Ragdoll>() : nullptr) {
        b->ragdoll = ragdoll;
        ragdoll->BindBall(body);
    } else {
        engine::Log::Error(kTag, "CreateHuman: the ragdoll template gave no Ragdoll");
    }
    // Runs even when no ragdoll came out; the failure is only logged.
    b->Initialize();

    if (PlayerInfo* info = playerInfo.Get()) {
        // Set before the match takes the record, so the match receives one that already points to
        // its body.
        info->human = b;
        MatchRound& match = b->matchLinks.round();
        if (GameData::IsNewPlayerHelp)
            match.trainingTakePlayerInfo(*info);
        else
            match.takePlayerInfo(*info);
    }
}

void Role::handsExtend() {
    // Each arm flips on its own: reaches of 0 and 0.4 become 1 and 0.
    leftExtend = leftExtend == 0.0f ? 1.0f : 0.0f;
    rightExtend = rightExtend == 0.0f ? 1.0f : 0.0f;
}

void Role::PrePhysicsStep() {
    Body* b = human.Get();
    BodyController* c = controls.Get();
    if (b && c && !b->disableInput && b->matchLinks.round().inputAllowed()) {
        // On an item stand nothing is read: walking and jump are zeroed, while camera angles,
        // reaches and playDead keep their last values and still go to HandleInput.
        if (b->isItemStand) {
            walkForward = walkRight = 0.0f;
            jump = false;
        } else {
            c->ReadInput(walkForward, walkRight, cameraPitch, cameraYaw, leftExtend, rightExtend, jump, playDead);
        }
        holding = b->hasGrabbed;
        c->HandleInput(walkForward, walkRight, cameraPitch, cameraYaw, leftExtend, rightExtend, jump, playDead,
                       holding);
        moveFrames = 0;
    }
    // Outside the input check, so the position stays current while input is blocked.
    if (b) playerPos = b->transform().position();
}

void Role::ApplyPreset(bool /*bake*/) {
    const Main* main = Main::instance.Get();
    // The skin is built once; while its handle lives, later calls only reapply the preset and need
    // neither Main nor the ragdoll.
    if (!customization) {
        Body* b = human.Get();
        Ragdoll* ragdoll = b ? b->ragdoll.Get() : nullptr;
        if (!ragdoll || !main) {
            engine::Log::Warn(kTag, "ApplyPreset: no ragdoll or no template holder");
            return;
        }
        BodySkin* skin = ragdoll->object().AddComponent<BodySkin>();
        // The hat slot takes the upper-body template; the hard hat reaches the head through the
        // skin's shared hat instead.
        skin->Init(main->bodyPrefab, main->upperPrefab, main->lowerPrefab, "");
        customization = skin;
    }
    if (BodySkin* skin = customization.Get()) skin->ApplyPreset(true);
}

void Role::AddCoin(int num) {
    if (PlayerInfo* info = playerInfo.Get()) info->AddCoin(num);
}

}  // namespace tumble
