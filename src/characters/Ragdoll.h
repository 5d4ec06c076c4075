#pragma once
#include <array>
#include <string>
#include <unordered_map>

#include "characters/BodyEntity.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
class ParticleSystem;
}  // namespace engine

namespace tumble {

class MatchLinks;

/// The component on the root of every character's ragdoll copy, player and bots. When a copy is
/// created it finds its sixteen segments by name, gives each its contact sensor, keeps
/// neighbouring segments from colliding, ties hands and feet to the trunk so they cannot be
/// pulled away, and measures the arm. BindBall then hangs the hips on the body's sprung ball.
/// Everything that touches a body's parts goes through the segment records kept here.
///
/// Owned by the ragdoll root object; others keep a Handle<Ragdoll>.
class Ragdoll : public engine::Component {
public:
    static constexpr int kBoneCount = 14;
    static constexpr int kSegmentCount = 16;

    BodyEntity partHead;
    BodyEntity partChest;
    BodyEntity partWaist;
    BodyEntity partHips;
    BodyEntity partLeftArm;
    BodyEntity partLeftForearm;
    BodyEntity partLeftHand;
    BodyEntity partLeftThigh;
    BodyEntity partLeftLeg;
    BodyEntity partLeftFoot;
    BodyEntity partRightArm;
    BodyEntity partRightForearm;
    BodyEntity partRightHand;
    BodyEntity partRightThigh;
    BodyEntity partRightLeg;
    BodyEntity partRightFoot;
    BodyEntity partBall;  ///< the body's ball, set by BindBall

    /// Skinning skeleton: Hips, Waist, Chest, Head, LeftThigh, LeftLeg, RightThigh, RightLeg,
    /// LeftShoulder, LeftArm, LeftForearm, RightShoulder, RightArm, RightForearm.
    std::array<engine::Handle<engine::Object>, kBoneCount> bones;
    float handLength = 0.0f;  ///< m, upper arm plus forearm, measured at build
    bool initialized = false;
    engine::Handle<engine::Object> nameTag;
    engine::Handle<engine::Object> PlayerLife;
    engine::Handle<engine::Object> hat;
    engine::Handle<engine::ParticleSystem> addspeed;
    engine::Handle<engine::ParticleSystem> runsmoke;
    engine::Handle<engine::Object> Vertigo;

    /// The build runs here: after the whole copy exists and before anyone binds it.
    void Awake() override;

    /// Makes the ball the seventeenth segment and hangs the hips on the ball's spring joint.
    void BindBall(engine::Object& ball);
    /// The head, trunk and arm segments get the contact rules of the match `links` come from
    /// (nothing without a match). The build asks the body the copy hangs under; a copy built
    /// before its body was handed a match is given them by its body (IBody::HandMatch).
    void TakeHitRules(const MatchLinks& links);
    void setName(const std::string& text);
    /// "" clears the tip line.
    void setTip(const std::string& text);
    /// Puts the material "Flags/Materials/flag<n>" on the flag; none when it does not exist.
    void setFlag(int flag);
    /// Hides (true) or shows the name label with its flag, and the hat; tip and pips untouched.
    void ChangeFlagState(bool isDisappear);
    /// The invincibility blink's flash of the name label and the hat: shown or hidden with the
    /// body's skin. Does nothing while ChangeFlagState hides them (a body hidden for the tower).
    void BlinkFlag(bool shown);
    void setLifeNum(int lives);
    void setLifeVisible();

    /// The sixteen segment records in field order (head first); handy for code that treats
    /// every segment alike.
    std::array<BodyEntity*, kSegmentCount> Segments();
    std::array<const BodyEntity*, kSegmentCount> Segments() const;
    /// The sixteen segment names looked up by the build, in field order.
    static const std::array<const char*, kSegmentCount>& SegmentNames();

private:
    using NameMap = std::unordered_map<std::string, engine::Object*>;

    bool CollectSegments();
    void CollectObjects(engine::Object& object, NameMap& map) const;
    bool FindSegment(const NameMap& map, const char* name, BodyEntity& out);
    void BindSegmanet(engine::Object& object, BodyEntity& out) const;
    void SetupHeadComponents();
    void SetupBodyComponents();
    void SetupLimbComponents();
    void SetupHandComponents();
    void SetupFootComponents();
    bool SetupColliders();
    void AddAntistretch(BodyEntity& first, BodyEntity& second);
    bool FindNameTag();
};

}  // namespace tumble
