#pragma once
#include "characters/FootContactReceiver.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace tumble {

class EffectRandomPosition;
class FallDownAnimation;
class IBody;

/// The fall-road gear: a character that stands on it (or on the road piece under it) for half a
/// second sets it off. The gear sinks, the road falls away around its piece (FallRoadCreate),
/// and five seconds later the gear fades back in, the road returns and the gear moves to another
/// piece. The player watches a fill bar on the HUD's gear panel while standing on it.
///
/// The feet report every ongoing contact (OnMyCollisionStay); touching anything but the gear or
/// its piece steps the character off, except its own parts, which a foot rubs against while it
/// stands. A character is also forgotten
/// after a physics step in which none of its feet touched the gear: one that jumps or is knocked
/// off never touches anything else on the way down, and would otherwise still set the gear off.
///
/// Owned by the gear object; `instance` is a handle, empty on stages without the gear. The
/// panel is a handle the stage builder sets; without one nothing is shown.
class FallGearController : public FootContactReceiver {
public:
    static constexpr float kBackSeconds = 5.0f;  ///< from sinking to the start of the return
    static engine::Handle<FallGearController> instance;

    engine::Handle<FallDownAnimation> animation;
    engine::Handle<EffectRandomPosition> effect;
    engine::Handle<engine::Animator> animator;
    float stayTime = 0.0f;
    float stayAllTime = 0.5f;
    bool isLoading = false;
    bool isAI = false;
    engine::Handle<IBody> stayBody;
    /// The HUD's gear panel, its child "ProgressPanel" holding the fill display.
    engine::Handle<engine::Object> gearPanel;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnMyCollisionStay(const engine::Collision& contact, IBody* player, IBody* bot) override;

    /// The gear is down (animator integer "animation" is 1): touches are ignored.
    bool IsSunk() const;
    /// Times the gear went off this match.
    int timesSetOff() const { return setOff_; }

private:
    void Forget();
    void SetOff();
    void FallBackAnimation();
    void AppearFinish();
    void ShowPanel(bool shown, float fill = 0.0f);

    bool touchedThisStep_ = false;
    int setOff_ = 0;
};

}  // namespace tumble
