#pragma once
#include <memory>

#include "engine/Mathf.h"

namespace engine {
class Object;
class Random;
}

namespace tumble {

class Body;
class BodyController;
class MatchSide;

/// A bare stage for one player body: a flat floor tagged as ground and a character root with
/// the input controller, the ball root built from the ragdoll template and the body's own
/// components on the ball. The match flow that normally sets a body up is not involved.
struct BodyScene {
    engine::Object* floor = nullptr;
    engine::Object* root = nullptr;
    engine::Object* ball = nullptr;
    Body* body = nullptr;
    BodyController* controls = nullptr;
    /// The match side the body was handed: a stage of its own, holding no match parts until
    /// whoever builds a match around the body sets them.
    std::shared_ptr<MatchSide> side;

    /// Adds a static block of walkable ground: `size` full edge lengths, turned about z by
    /// tiltDeg (positive raises its +x end). Returns the block.
    engine::Object* AddGround(const engine::Vector3& centre, const engine::Vector3& size, float tiltDeg = 0.0f) const;

    /// Builds the scene into the current world; the body is initialised but not yet spawned.
    /// `draws` is the stream the body draws from (its own, seeded 1, when none is given).
    static BodyScene Create(const engine::Vector3& ballPosition = engine::Vector3(0.0f, 0.2f, 0.0f),
                            std::shared_ptr<engine::Random> draws = nullptr);
    /// Adds one more player body standing on `floor` (its root, controller, ragdoll, ball
    /// components with the grab and step-up layers, initialised but not yet spawned).
    static BodyScene AddBody(engine::Object* floor, const engine::Vector3& ballPosition,
                             std::shared_ptr<engine::Random> draws = nullptr);
};

}  // namespace tumble
