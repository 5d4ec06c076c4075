/*
 * Remembers the body the bomb was last stuck to and moves the bomb along with it while
 * isStageAiBool is set; stageProperty records the body but leaves that flag alone.
 */
#include "arena/StagePropController.h"

#include "characters/IBody.h"
#include "characters/Ragdoll.h"
#include "core/ClassStatics.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tumble {

engine::Handle<StagePropController> StagePropController::instance;
static const ClassStatics::Registrar kStaticsStagePropController{"StagePropController", [] {
    StagePropController::instance.Reset();
}};
void StagePropController::stageProperty(IBody& body) {
    if (body.IsPlayerBody())
        dbody = &body;
    else
        tbody = &body;
    stuck_ = &body;
}

void StagePropController::Update() {
    if (!isStageAiBool) return;
    IBody* body = stuck_.Get();
    if (!body) return;
    engine::Vector3 at = body->transform().position();
    // The body's own position serves when it has no ragdoll or the waist object is gone.
    if (Ragdoll* rag = body->ragdoll.Get())
        if (engine::Object* waist = rag->partWaist.transform.Get()) at = waist->transform().position();
    transform().SetPosition(at - engine::Vector3(0.0f, 0.0f, 2.0f));
}

}  // namespace tumble
