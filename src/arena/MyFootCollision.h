#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace tumble {

class IBody;

/// The tower-pad sensor every body carries: fills the pad's gauge while its body stands on the
/// free pad and, once it is full, mounts the body's character on the cannon tower (the real body
/// hidden and parked, a hidden model of it placed on the tower as the gunner).
///
/// The bots' bodies feed it from their own pad ray; on the player's body the sensor casts that
/// ray itself each frame. Owned by the body's object. Main thread only.
class MyFootCollision : public engine::Component {
public:
    bool isAI = false;
    engine::Handle<IBody> iBody;
    engine::Handle<engine::Object> selfRole;  ///< the character root, set at mounting
    engine::Handle<engine::Object> m_stage;   ///< the map root of the match's map
    engine::Handle<engine::Object> slider;    ///< the pad's fill gauge
    float baseGearTime = 2.0f;
    float gearTime = 2.0f;  ///< the player's fill time in s

    void Start() override;
    /// The player's pad ray (the bots' bodies cast their own).
    void LateUpdate() override;

    /// Every frame while the body stands on the open pad.
    virtual void CheckRayStay();
    /// Once, when the body left the pad it held: the gauge back to 0.
    virtual void CheckRayExit();
    void CloseSlider();
    /// The map root of the match's map ("map3" for any number but 1 and 2).
    engine::Object* GetMap() const;

    /// The tip the player's first stand on the pad shows (how to mount).
    static constexpr int kMountHintText = 14900;

private:
    bool mountHintShown_ = false;  ///< once per body, so once per match
    /// The fill step; true once the gauge is full and the body mounts.
    bool Fill(float perSecond);
    void MountPlayer(IBody& body);
    void MountBot(IBody& body);
};

}  // namespace tumble
