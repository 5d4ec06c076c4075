#pragma once
#include <vector>

#include "scenes/BodyScene.h"

namespace engine {
class Object;
}

namespace tumble {

/// A bare stage for several player bodies side by side on one floor tagged as ground: the soak
/// test and the body benchmark run them together, so that bodies meet and push each other as in
/// a match. Each body is set up as BodyScene sets up its one body (controller on a character
/// root, ball root from the ragdoll template, the body's components on the ball); the match flow
/// is not involved.
struct BodyCrowd {
    engine::Object* floor = nullptr;
    /// One record per body; each record's `floor` is the shared floor.
    std::vector<BodyScene> bodies;

    /// Builds `count` bodies into the current world, in a row along x, `spacing` metres apart
    /// and centred on the origin. The bodies are initialised but not yet spawned.
    static BodyCrowd Create(int count, float spacing = 2.0f);
};

}  // namespace tumble
