/*
 * Makes balls at random points of a mesh's bounds, keeps them hovering in ballList, and drops them
 * at random intervals. Start prepares one ball; runBalls drops whatever hovers and starts the
 * Timer coroutine, which makes and drops one ball per wait. Dropped handles move to freeBallList
 * until deleteBall takes them out.
 */
#include "match/RandomBallFactory.h"

#include <string>

#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/MeshFilter.h"
#include "match/BallFactory.h"
#include "match/BallTemplates.h"

namespace tumble {

using engine::Vector3;

namespace {
constexpr const char* kTag = "RandomBallFactory";
}  // namespace

void RandomBallFactory::Start() {
    createPosition();
    index = 1;
}

void RandomBallFactory::createPosition() {
    engine::Random& rng = draws.Draws();
    // Stays zero without a mesh, so both ranges collapse and the ball appears at this object's own
    // origin.
    Vector3 size(0.0f);
    if (const engine::MeshFilter* filter = GetComponent<engine::MeshFilter>())
        if (const auto mesh = filter->mesh()) size = mesh->bounds.size();
    const float x = rng.Range(-size.x / 2.0f, size.x / 2.0f);
    const float z = rng.Range(-size.z / 2.0f, size.z / 2.0f);
    const Vector3 at = transform().TransformPoint(Vector3(x, 0.0f, z));

    // The upper bound is exclusive, hence the + 1. Point and look share one stream, so reordering
    // these draws changes the results.
    const int kind = rng.Range(1, kBallKinds + 1);
    engine::Object* ball = PrefabTemplates::GetBallPrefab(kind).Instantiate();
    if (!ball) {
        // A look the assets lack still drops a ball: the first look.
        engine::Log::Warn(kTag, "no template for ball look " + std::to_string(kind) + ": the first ball look is used");
        ball = PrefabTemplates::GetBallPrefab(kFirstBallLook).Instantiate();
    }
    if (!ball) return;
    auto* flight = ball->GetComponent<BallController>();
    if (!flight) flight = ball->AddComponent<BallController>();
    flight->draws.Hand(draws.Handed());
    if (kind == kColouredKind) flight->randomColor();
    flight->freeBall();
    flight->setRandomBallFactory(this);
    ball->transform().SetLocalScale(Vector3(kBallScale));
    ball->transform().SetPosition(at);
    ballList.emplace_back(ball);
}

void RandomBallFactory::releaseAll() {
    for (const auto& handle : ballList) {
        engine::Object* ball = handle.Get();
        if (!ball) continue;
        if (BallController* flight = ball->GetComponent<BallController>()) flight->runFreeBall();
        freeBallList.push_back(handle);
    }
    ballList.clear();
}

void RandomBallFactory::runBalls() {
    releaseAll();
    // The hovering balls have been let go even when the object is inactive and no routine starts.
    if (object().activeInHierarchy()) StartCoroutine(Timer());
}

engine::Routine RandomBallFactory::Timer() {
    for (;;) {
        co_await engine::WaitForSeconds(createTime + draws.Draws().Range(-kIntervalSpread, kIntervalSpread));
        engine::Log::Info(kTag, "index= " + std::to_string(index));
        if (ballNumber < 0) {
            createPosition();
            releaseAll();
        } else if (index < ballNumber) {
            createPosition();
            releaseAll();
            ++index;
        } else {
            // With ballNumber 3, the first run starts at 1 for the ball made in Start and adds
            // two; after this reset a later run, with nothing hovering, adds three.
            index = 0;
            co_return;
        }
    }
}

void RandomBallFactory::deleteBall(const engine::Object& ball) {
    // Handles that have gone empty are dropped here as well.
    std::erase_if(freeBallList, [&](const engine::Handle<engine::Object>& h) { return !h || h.Get() == &ball; });
}

}  // namespace tumble
