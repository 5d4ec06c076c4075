/*
 * Keeps a ten-turn wobble going: Start runs the first one, each finished sequence schedules the
 * next through the invokable that Awake registers, and OnDestroy kills the tweens targeting this
 * component.
 */
#include "rewards/AwardRedInfoController.h"

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace tumble {

void AwardRedInfoController::Awake() {
    RegisterInvokable(kAgain, [this] { moveDoRedImage(); });
}

void AwardRedInfoController::Start() { moveDoRedImage(); }

void AwardRedInfoController::OnDestroy() { engine::Tween::KillByTarget(this); }

void AwardRedInfoController::moveDoRedImage() {
    struct Turn {
        float z, seconds;
    };
    // Seven turns of 0.3 s and three of 0.15 s make 2.55 s; with the 2 s rest a full cycle takes
    // 4.55 s.
    static constexpr Turn kTurns[] = {{-20.0f, 0.3f}, {20.0f, 0.3f},  {-10.0f, 0.3f}, {10.0f, 0.3f},
                                      {0.0f, 0.3f},   {-20.0f, 0.3f}, {20.0f, 0.3f},  {-10.0f, 0.15f},
                                      {10.0f, 0.15f}, {0.0f, 0.15f}};
    engine::Sequence wobble = engine::Sequence::Create();
    for (const Turn& turn : kTurns)
        wobble.Append(engine::Tweens::LocalRotate(transform(), {0.0f, 0.0f, turn.z}, turn.seconds));
    // The callback holds a handle, not `this`, so a component already gone schedules nothing.
    engine::Handle<AwardRedInfoController> self(this);
    wobble.SetTarget(this);
    wobble.OnComplete([self] {
        if (AwardRedInfoController* dot = self.Get()) dot->Invoke(kAgain, 2.0f);
    });
}

}  // namespace tumble
