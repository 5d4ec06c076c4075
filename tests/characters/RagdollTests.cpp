/*
 * Builds ragdolls from their templates and checks them from three sides: the parts and links right
 * after the build, the pose after a fall onto a floor, and the search for segments by name. The
 * fixture makes the ball with its bound ragdoll and keeps the ball, so a test can compare the two.
 * Lengths are measured on the untouched build pose, before any frame runs, because the joint
 * limits are expected to equal the distances in that pose. The last test goes round the fixture
 * and instantiates altered templates of its own.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "CharacterTestUtil.h"
#include "TestWorld.h"
#include "characters/CollisionProbe.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollTemplates.h"
#include "engine/Assets.h"
#include "match/CubeCollider.h"
#include "engine/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/ParticleSystem.h"
#include "match/LiveMatchSide.h"

using tumble::BodyEntity;
using tumble::Ragdoll;

namespace {

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, so a char that may be signed
    // goes through unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Straight-line distance between the two segments' origins in world space. Both entities need
// their transform set.
float Dist(const BodyEntity& a, const BodyEntity& b) {
    return engine::Math3::Distance(a.transform->transform().position(), b.transform->transform().position());
}

class RagdollTest : public testutil::TestWorld {
protected:
    // Returns the ragdoll found in the hierarchy under the new ball. The ball itself is kept in
    // ball_, since the ragdoll reference alone does not give the tests its rigidbody and spring.
    Ragdoll& Make(const engine::Vector3& at) {
        ball_ = tumble::CreateBoundRagdoll(at);
        Ragdoll* r = ball_->GetComponentInChildren<Ragdoll>();
        EXPECT_NE(r, nullptr);
        return *r;
    }
    // Null until Make runs; a second Make in the same test would replace it.
    engine::Object* ball_ = nullptr;
};

}  // namespace

TEST_F(RagdollTest, TemplateBuildsNamedSegmentsSensorsJointsAndBones) {
    Ragdoll& r = Make({0.0f, 2.0f, 0.0f});
    ASSERT_TRUE(r.initialized);
    const auto segments = r.Segments();
    int characterJoints = 0;
    // The sum starts with the ball's mass and the loop adds each segment's, so the range checked
    // below covers the whole character.
    float mass = ball_->GetComponent<engine::Rigidbody>()->mass();
    for (size_t i = 0; i < segments.size(); ++i) {
        const BodyEntity& s = *segments[i];
        // Index i pairs a segment with its entry in SegmentNames, so both lists must keep the same
        // order. The check is fatal because the next lines dereference the segment's parts.
        ASSERT_TRUE(s.valid()) << Ragdoll::SegmentNames()[i];
        EXPECT_EQ(Lower(s.transform->name()), Lower(Ragdoll::SegmentNames()[i]));
        EXPECT_TRUE(s.sensor);
        EXPECT_EQ(s.transform->layer(), tumble::names::kLayerPlayer1);
        characterJoints += static_cast<int>(s.transform->GetComponents<engine::CharacterJoint>().size());
        mass += s.rigidbody->mass();
    }
    EXPECT_EQ(characterJoints, 15);
    // Only the head, the trunk and the arms take part in the hit rules of the match the copy is
    // given; asked again, a part keeps the one set it has.
    r.TakeHitRules(testutil::LiveMatchLinks());
    r.TakeHitRules(testutil::LiveMatchLinks());
    const std::set<std::string> hitParts = {"head", "chest", "waist", "hips",
                                            "leftarm", "leftforearm", "rightarm", "rightforearm"};
    for (const BodyEntity* s : segments) {
        const std::string name = Lower(s->transform->name());
        // A set's count is 0 or 1, so it serves directly as the expected number of colliders: 1
        // for "waist", 0 for "lefthand". A second set added by the repeated call would give 2 and
        // fail.
        EXPECT_EQ(s->transform->GetComponents<tumble::CubeCollider>().size(), hitParts.count(name)) << name;
    }
    EXPECT_NEAR(mass, 40.0f, 4.0f);

    EXPECT_EQ(r.partBall.transform.Get(), ball_);
    EXPECT_TRUE(r.partBall.sensor && r.partBall.sensor->groundCheck);
    EXPECT_EQ(r.partHead.sensor->knockdown, 2.0f);
    for (const BodyEntity* s : {&r.partChest, &r.partWaist, &r.partHips}) EXPECT_EQ(s->sensor->knockdown, 1.0f);
    EXPECT_TRUE(r.partLeftFoot.sensor->groundCheck && r.partRightFoot.sensor->groundCheck);
    EXPECT_FALSE(r.partLeftHand.sensor->groundCheck);
    // Each hand's sensor must point at the other's; one direction does not prove the other, so
    // both are checked.
    EXPECT_EQ(r.partLeftHand.sensor->otherSide.Get(), r.partRightHand.sensor.Get());
    EXPECT_EQ(r.partRightHand.sensor->otherSide.Get(), r.partLeftHand.sensor.Get());

    // Hands and feet are held within their build distance of chest and hips.
    const std::pair<const BodyEntity*, const BodyEntity*> stretch[] = {{&r.partLeftHand, &r.partChest},
                                                                        {&r.partRightHand, &r.partChest},
                                                                        {&r.partLeftFoot, &r.partHips},
                                                                        {&r.partRightFoot, &r.partHips}};
    // Limited linear motion with free rotation makes the joint a tether: the limb may turn as it
    // likes but not move further from the trunk than it was built. The limit is compared with the
    // distance between origins, so the connected anchor must not be configured automatically.
    for (const auto& [limb, trunk] : stretch) {
        auto* joint = limb->transform->GetComponent<engine::ConfigurableJoint>();
        ASSERT_NE(joint, nullptr) << limb->transform->name();
        EXPECT_EQ(joint->connectedBody(), trunk->rigidbody.Get());
        EXPECT_EQ(joint->xMotion(), engine::ConfigurableJointMotion::Limited);
        EXPECT_EQ(joint->angularXMotion(), engine::ConfigurableJointMotion::Free);
        EXPECT_FALSE(joint->autoConfigureConnectedAnchor());
        EXPECT_NEAR(joint->linearLimit().limit, Dist(*limb, *trunk), 1e-5f);
    }

    // Exactly the neighbour pairs stop colliding.
    const std::set<std::pair<std::string, std::string>> ignored = {
        {"Chest", "Head"},          {"Chest", "LeftArm"},        {"Chest", "LeftForearm"},   {"Chest", "RightArm"},
        {"Chest", "RightForearm"},  {"Chest", "Waist"},          {"Hips", "Chest"},          {"Hips", "Waist"},
        {"Hips", "LeftThigh"},      {"Hips", "LeftLeg"},         {"Hips", "LeftFoot"},       {"Hips", "RightThigh"},
        {"Hips", "RightLeg"},       {"Hips", "RightFoot"},       {"LeftForearm", "LeftArm"}, {"LeftForearm", "LeftHand"},
        {"LeftArm", "LeftHand"},    {"RightForearm", "RightArm"}, {"RightForearm", "RightHand"},
        {"RightArm", "RightHand"},  {"LeftThigh", "LeftLeg"},    {"RightThigh", "RightLeg"}};
    int ignoredCount = 0;
    for (size_t i = 0; i < segments.size(); ++i)
        for (size_t j = i + 1; j < segments.size(); ++j) {
            // Starting j at i + 1 visits each pair once, in segment order, while the table may
            // list it the other way round; hence both orders are looked up. Names are compared
            // here with their exact case.
            const std::string a = segments[i]->transform->name(), b = segments[j]->transform->name();
            const bool expected = ignored.count({a, b}) || ignored.count({b, a});
            EXPECT_EQ(engine::Physics::GetIgnoreCollision(segments[i]->collider.Get(), segments[j]->collider.Get()),
                      expected)
                << a << "-" << b;
            ignoredCount += expected;
        }
    // The table has 22 pairs, so this proves that each one matched two real segments. A misspelled
    // entry would match nothing and leave the count at 21.
    EXPECT_EQ(ignoredCount, 22);

    // The hand's reach is the sum of two links, upper arm to forearm and forearm to hand, not the
    // direct distance from arm to hand.
    EXPECT_NEAR(r.handLength, Dist(r.partLeftArm, r.partLeftForearm) + Dist(r.partLeftForearm, r.partLeftHand), 1e-5f);
    const char* boneNames[] = {"Hips",       "Waist",   "Chest",       "Head",         "LeftThigh",
                               "LeftLeg",    "RightThigh", "RightLeg", "LeftShoulder", "LeftArm",
                               "LeftForearm", "RightShoulder", "RightArm", "RightForearm"};
    // The order of the bones is part of the contract: index 8, for example, has to be
    // LeftShoulder, which is read by number below.
    for (int i = 0; i < Ragdoll::kBoneCount; ++i) {
        ASSERT_TRUE(r.bones[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(r.bones[static_cast<size_t>(i)]->name(), boneNames[i]);
    }
    EXPECT_EQ(r.bones[8]->GetComponent<engine::Rigidbody>(), nullptr);  // shoulders carry no physics

    auto* spring = ball_->GetComponent<engine::SpringJoint>();
    EXPECT_EQ(spring->connectedBody(), r.partHips.rigidbody.Get());
    EXPECT_FALSE(spring->autoConfigureConnectedAnchor());
    // The connected anchor is in the hips' local space, so it is taken to world space before its
    // height is compared with the ball's. With a maxDistance of 0.1 it would have to lie 0.3 above
    // the ball's centre.
    const engine::Vector3 rest = r.partHips.transform->transform().TransformPoint(spring->connectedAnchor());
    EXPECT_NEAR(rest.y - ball_->transform().position().y, 0.2f + spring->maxDistance(), 1e-4f);

    ASSERT_TRUE(r.nameTag && r.PlayerLife && r.Vertigo && r.addspeed && r.runsmoke);
    EXPECT_FALSE(r.PlayerLife->activeSelf());
    r.setTip("hello");
    r.ChangeFlagState(true);
    // After the flag is set the tag shows the tip in place of the name, so exactly one of the two
    // children is active.
    EXPECT_FALSE(r.nameTag->transform().Find("Name")->object().activeSelf());
    EXPECT_TRUE(r.nameTag->transform().Find("Tip")->object().activeSelf());
}

TEST_F(RagdollTest, DroppedTemplateLandsWithItsJointsHolding) {
    testutil::MakeFloor();
    Ragdoll& r = Make({0.0f, 1.0f, 0.0f});
    Frames(240);
    for (const BodyEntity* s : r.Segments()) {
        const engine::Vector3 p = s->transform->transform().position();
        // Fatal, since a position that is no longer finite makes the distances below meaningless.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << s->transform->name();
        EXPECT_GT(p.y, -0.05f) << s->transform->name();
        EXPECT_LT(p.y, 1.5f) << s->transform->name();
        for (auto* joint : s->transform->GetComponents<engine::CharacterJoint>()) {
            // A joint's anchor and connected anchor describe one point from its two bodies. Taken
            // to world space they should coincide; the gap between them is how far the joint has
            // been pulled apart.
            const engine::Vector3 own = s->transform->transform().TransformPoint(joint->anchor());
            const engine::Vector3 other = joint->connectedBody()->transform().TransformPoint(joint->connectedAnchor());
            EXPECT_LT(engine::Math3::Distance(own, other), 0.05f) << s->transform->name();
        }
    }
    // The hand may overshoot its tether slightly, so the build distance is given a slack of 0.05.
    EXPECT_LT(Dist(r.partLeftHand, r.partChest),
              r.partLeftHand.transform->GetComponent<engine::ConfigurableJoint>()->linearLimit().limit + 0.05f);
    // The ball rests on the floor.
    EXPECT_NEAR(ball_->transform().position().y, 0.2f, 0.05f);
}

TEST_F(RagdollTest, BuildFindsNamesInAnyCaseOnceAndStopsOnAMissingSegment) {
    // The names are changed inside the template's callback, so the copy leaves Instantiate with
    // one segment in capitals and one in lower case.
    engine::Assets::RegisterTemplate("Test/ShoutingRagdoll", [](engine::Object& root) {
        tumble::BuildRagdoll(root, tumble::RagdollSettings::Defaults());
        root.transform().Find("Hips/Waist/Chest/Head")->object().SetName("HEAD");
        root.transform().Find("Hips/LeftThigh")->object().SetName("leftthigh");
    });
    engine::Object* copy = engine::Assets::Instantiate("Test/ShoutingRagdoll");
    Ragdoll* r = copy->GetComponent<Ragdoll>();
    ASSERT_TRUE(r->partHead.valid());
    EXPECT_EQ(r->partLeftThigh.transform->name(), "leftthigh");
    const size_t joints = r->partLeftHand.transform->GetComponents<engine::ConfigurableJoint>().size();
    // Awake is called again by hand. A build that ran twice would put a second tether on the hand,
    // so the joint count from before must still hold.
    r->Awake();
    EXPECT_EQ(r->partLeftHand.transform->GetComponents<engine::ConfigurableJoint>().size(), joints);

    // An inactive segment is not collected: the build logs and stops, and is not retried.
    engine::Assets::RegisterTemplate("Test/HeadlessRagdoll", [](engine::Object& root) {
        tumble::BuildRagdoll(root, tumble::RagdollSettings::Defaults());
        root.transform().Find("Hips/Waist/Chest/Head")->object().SetActive(false);
    });
    // The capture has to exist before Instantiate, because the build logs its message during that
    // call.
    engine::LogCapture log;
    Ragdoll* headless = engine::Assets::Instantiate("Test/HeadlessRagdoll")->GetComponent<Ragdoll>();
    // The flag is set even though the build failed, which is what keeps a later call from trying
    // again.
    EXPECT_TRUE(headless->initialized);
    EXPECT_FALSE(headless->partHead.valid());
    EXPECT_TRUE(log.Contains("head"));
    // The left hand is present and active in this copy, yet its part stays empty: the missing head
    // ends the whole build rather than being skipped.
    EXPECT_FALSE(headless->partLeftHand.valid());
}
