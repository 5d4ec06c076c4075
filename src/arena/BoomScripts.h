#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/Routine.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

namespace tumble {

class IBody;

/// A character's side of the stage bomb: once the bomb sticks to this body, a three-second
/// count-down runs; two seconds in the bomb goes off and blows the body away from where the bomb
/// hangs, and a second later the bomb can be used again.
///
/// Owned by the character's ball object (the body's root); the bomb is found by name when it
/// goes off.
class BoomScripts : public engine::Component {
public:
    static constexpr float kMaxBlast = 499999.0f;  ///< N, kept inside what the force guard lets through

    /// 4 on the player's body; the bot index 0 to 3 on a bot's.
    int isPlayer = 0;
    float power = 5000000.0f;  ///< N at the centre
    float radius = 80.0f;      ///< m; nothing beyond it
    float upwardsModifier = 20.0f;
    /// Where the last blast was centred: the bomb's position when it went off.
    engine::Vector3 explosionPos{0.0f};
    float ScrolTextTime = 3.0f;  ///< s left of the count-down
    engine::Handle<engine::Object> sta;  ///< the bomb, found when it goes off
    engine::Handle<engine::Rigidbody> rigidbody;
    engine::Handle<IBody> body;

    void Start() override;
    void Update() override;
    /// A body that leaves mid count-down gives the bomb back: usable, no longer following.
    void OnDisable() override;

    /// Starts the count-down while the bomb can be used; a bomb already counting does nothing.
    void BoomStageController();

    /// The push a blast of `power` centred at `centre` gives a body whose centre of mass is at
    /// `at`: away from a point `upwardsModifier` below the centre, falling off linearly to 0 at
    /// `radius` (radius 0: full strength everywhere), its length kept within kMaxBlast.
    static engine::Vector3 BlastForce(const engine::Vector3& at, const engine::Vector3& centre, float power,
                                      float radius, float upwardsModifier);

private:
    engine::Routine BoomTimer();
    void Explode();
    void Blast(const engine::Vector3& centre, float force, float range, float upwards);

    bool counting_ = false;
};

/// Registers the explosion template (made in code) with the engine's asset registry.
void RegisterBoomTemplate();

}  // namespace tumble
