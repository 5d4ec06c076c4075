#pragma once
#include "ai/AIBody.h"
#include "characters/GameConstants.h"
#include "engine/Object.h"

namespace testutil {

/// The ways an attacked character stops being fair game, beside the one where it still is: a
/// brain that would throw at the standing one must plan anew for each of the others.
struct TargetInPlayCase {
    const char* what;
    void (*spoil)(engine::Object& root, tumble::AIBody& body);
    bool thrown;
};

inline const TargetInPlayCase kTargetInPlayCases[] = {
    {"standing", [](engine::Object&, tumble::AIBody&) {}, true},
    {"falling", [](engine::Object&, tumble::AIBody& b) { b.state = tumble::GameConstants::RoleState::Fall; }, false},
    {"dead", [](engine::Object&, tumble::AIBody& b) { b.state = tumble::GameConstants::RoleState::Dead; }, false},
    {"on the tower", [](engine::Object&, tumble::AIBody& b) { b.isOnTower = true; }, false},
    {"lying down", [](engine::Object&, tumble::AIBody& b) { b.isStandUp = false; }, false},
    {"out of the match", [](engine::Object& root, tumble::AIBody&) { root.SetActive(false); }, false},
};

/// The character back in play: in the match, standing and idle on the floor.
inline void PutBackInPlay(engine::Object& root, tumble::AIBody& body) {
    body.state = tumble::GameConstants::RoleState::Idle;
    body.isOnTower = false;
    body.isStandUp = true;
    root.SetActive(true);
}

}  // namespace testutil
