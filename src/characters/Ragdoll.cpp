/*
 * Builds a character's physics body out of a copied object tree, then serves its name tag, life
 * pips and hat. Awake runs the build in a fixed order: segments are found by name and recorded,
 * sensors are added, joints and collision pairs are wired, and the name-tag parts come last. Later
 * stages read the BodyEntity records the first one fills, so the order matters, and a stage that
 * finds something missing logs an error and ends. BindBall comes after the build because it needs
 * the hips record. The later setters go through handles and do nothing when their part was not
 * found.
 */
#include "characters/Ragdoll.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "characters/CollisionProbe.h"
#include "characters/IBody.h"
#include "characters/MatchLinks.h"
#include "characters/PlayerLifeController.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace tumble {
namespace {

constexpr const char* kTag = "Ragdoll";
// These paths start at the ragdoll root and name every object on the way, so renaming or
// re-parenting one of those objects in the template breaks the lookup in FindNameTag.
constexpr const char* kNameTagPath = "Hips/Waist/Chest/Head/NameTag";
constexpr const char* kLifePath = "Hips/Waist/Chest/Head/NameTag/LifeNum";
constexpr const char* kAddSpeedPath = "Hips/Waist/Chest/addspeed";
constexpr const char* kRunSmokePath = "Hips/runsmoke";
constexpr const char* kVertigoPath = "Hips/Waist/Chest/Head/Vertigo";

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII letters.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The path starts at the name tag, not at the ragdoll root. A lost tag, a missing child and a
// child without a TextMesh all give null, so callers need one test.
engine::TextMesh* Label(const engine::Handle<engine::Object>& nameTag, const char* path) {
    engine::Object* tag = nameTag.Get();
    if (!tag) return nullptr;
    engine::Transform* t = tag->transform().Find(path);
    return t ? t->object().GetComponent<engine::TextMesh>() : nullptr;
}

}  // namespace

// The order must match Segments(), because CollectSegments pairs the two lists by index: entry 3
// is "hips" here and partHips there.
const std::array<const char*, Ragdoll::kSegmentCount>& Ragdoll::SegmentNames() {
    static const std::array<const char*, kSegmentCount> names = {
        "head",     "chest",     "waist",     "hips",      "leftArm",      "leftForearm",
        "leftHand", "leftThigh", "leftLeg",   "leftFoot",  "rightArm",     "rightForearm",
        "rightHand", "rightThigh", "rightLeg", "rightFoot"};
    return names;
}

// The pointers lead into this component and are good only as long as it lives. partBall is left
// out, so BindBall can walk this list without pairing the ball's collider with itself.
std::array<BodyEntity*, Ragdoll::kSegmentCount> Ragdoll::Segments() {
    return {&partHead,     &partChest,    &partWaist,       &partHips,         &partLeftArm,
            &partLeftForearm, &partLeftHand, &partLeftThigh, &partLeftLeg,      &partLeftFoot,
            &partRightArm, &partRightForearm, &partRightHand, &partRightThigh, &partRightLeg,
            &partRightFoot};
}

// Casting const away is harmless here, since the other overload only takes addresses; it keeps the
// field order written down in one place.
std::array<const BodyEntity*, Ragdoll::kSegmentCount> Ragdoll::Segments() const {
    auto mutableSegments = const_cast<Ragdoll*>(this)->Segments();
    std::array<const BodyEntity*, kSegmentCount> out{};
    std::copy(mutableSegments.begin(), mutableSegments.end(), out.begin());
    return out;
}

void Ragdoll::Awake() {
    // Once per copy: a second activation must not stack a second set of joints.
    if (initialized) return;
    // Set before the work starts, so a build that stops half-way is not tried again on a later
    // activation.
    initialized = true;
    // The sensor setup below uses each segment's object without a null test, so it may run only
    // when all sixteen were found.
    if (!CollectSegments()) return;
    if (const IBody* body = GetComponentInParent<IBody>()) TakeHitRules(body->matchLinks);
    SetupHeadComponents();
    SetupBodyComponents();
    SetupLimbComponents();
    SetupHandComponents();
    SetupFootComponents();
    // After a failure here the name-tag handles stay empty, and setName, setTip and the life calls
    // then do nothing.
    if (!SetupColliders()) return;
    FindNameTag();
}

// Walks depth first from the root. An inactive object is skipped with everything below it, and
// when two active objects share a name, ignoring case, the one visited later replaces the earlier.
void Ragdoll::CollectObjects(engine::Object& object, NameMap& map) const {
    if (!object.activeSelf()) return;
    map[Lower(object.name())] = &object;
    for (engine::Transform* child : object.transform().children()) CollectObjects(child->object(), map);
}

bool Ragdoll::CollectSegments() {
    NameMap map;
    CollectObjects(object(), map);
    const auto& names = SegmentNames();
    auto segments = Segments();
    for (int i = 0; i < kSegmentCount; ++i)
        if (!FindSegment(map, names[static_cast<size_t>(i)], *segments[static_cast<size_t>(i)])) return false;
    return true;
}

// Both sides are lower-cased, so "leftArm" finds an object called "LeftArm" through the key
// "leftarm".
bool Ragdoll::FindSegment(const NameMap& map, const char* name, BodyEntity& out) {
    auto it = map.find(Lower(name));
    if (it == map.end()) {
        engine::Log::Error(kTag, std::string("segment not found: ") + name);
        return false;
    }
    BindSegmanet(*it->second, out);
    return true;
}

// A component the segment lacks leaves an empty handle and no error at this point; SetupColliders
// does the checking for the sixteen segments.
void Ragdoll::BindSegmanet(engine::Object& segment, BodyEntity& out) const {
    out.transform = &segment;
    out.collider = segment.GetComponent<engine::Collider>();
    out.rigidbody = segment.GetComponent<engine::Rigidbody>();
    out.startupRotation = segment.transform().localRotation();
    out.sensor = segment.GetComponent<CollisionProbe>();
    // Takes a point from the ragdoll root's space into the segment's space, as posed at this
    // moment. For an unrotated, unscaled segment 1 m above the root, the root's origin maps to (0,
    // -1, 0).
    out.bindPose = glm::inverse(segment.transform().localToWorldMatrix()) * transform().localToWorldMatrix();
}

void Ragdoll::TakeHitRules(const MatchLinks& links) {
    // Only the head, the trunk and the arms take hits and pick-ups: a ball brushing a hand, a
    // thigh or a foot must not knock the body down, nor a hand take an item.
    MatchBalls& balls = links.balls();
    // Parts without an object are skipped, so a call made before the segments are collected
    // registers nothing.
    for (BodyEntity* part : {&partHead, &partChest, &partWaist, &partHips, &partLeftArm, &partLeftForearm,
                             &partRightArm, &partRightForearm})
        if (engine::Object* o = part->transform.Get()) balls.addHitRule(*o);
}

namespace {
// Reuses a probe the template already carries and adds one otherwise, then stores it in the
// record, which BindSegmanet left empty if there was none. The part must already have its object.
CollisionProbe& EnsureSensor(BodyEntity& part) {
    engine::Object* o = part.transform.Get();
    CollisionProbe* probe = o->GetComponent<CollisionProbe>();
    if (!probe) probe = o->AddComponent<CollisionProbe>();
    part.sensor = probe;
    return *probe;
}
}  // namespace

// Twice the value the trunk gets; the limbs, hands and feet keep the value their probe starts
// with.
void Ragdoll::SetupHeadComponents() { EnsureSensor(partHead).knockdown = 2.0f; }

void Ragdoll::SetupBodyComponents() {
    for (BodyEntity* part : {&partChest, &partWaist, &partHips}) EnsureSensor(*part).knockdown = 1.0f;
}

void Ragdoll::SetupLimbComponents() {
    for (BodyEntity* part : {&partLeftArm, &partLeftForearm, &partLeftThigh, &partLeftLeg, &partRightArm,
                             &partRightForearm, &partRightThigh, &partRightLeg})
        EnsureSensor(*part);
}

// Both probes have to exist before they can be linked, so each hand can reach the other's sensor.
void Ragdoll::SetupHandComponents() {
    CollisionProbe& left = EnsureSensor(partLeftHand);
    CollisionProbe& right = EnsureSensor(partRightHand);
    left.otherSide = &right;
    right.otherSide = &left;
}

// RagdollBody::ReadGround takes the smallest ground angle from these two sensors and the ball's.
void Ragdoll::SetupFootComponents() {
    EnsureSensor(partLeftFoot).groundCheck = true;
    EnsureSensor(partRightFoot).groundCheck = true;
}

// Ties the first segment to the second like a rope: with a hand 0.6 m from the chest at build
// time, it may come closer but not go beyond 0.6 m. The angular motions are not set here.
void Ragdoll::AddAntistretch(BodyEntity& first, BodyEntity& second) {
    auto* joint = first.transform->AddComponent<engine::ConfigurableJoint>();
    joint->SetXMotion(engine::ConfigurableJointMotion::Limited);
    joint->SetYMotion(engine::ConfigurableJointMotion::Limited);
    joint->SetZMotion(engine::ConfigurableJointMotion::Limited);
    engine::SoftJointLimit limit;
    // Measured from the current pose, so the copy must still stand as the template holds it when
    // this runs.
    limit.limit = engine::Math3::Distance(first.transform->transform().position(),
                                          second.transform->transform().position());
    limit.bounciness = 0.0f;
    limit.contactDistance = 0.0f;
    joint->SetLinearLimit(limit);
    // Both anchors sit at their segment's origin, the same points the distance was measured
    // between. An automatically placed connected anchor would start at the first segment's own
    // position, and the limit would count from there.
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAnchor(engine::Vector3(0.0f));
    joint->SetConnectedAnchor(engine::Vector3(0.0f));
    joint->SetConnectedBody(second.rigidbody.Get());
}

bool Ragdoll::SetupColliders() {
    const auto& names = SegmentNames();
    auto segments = Segments();
    // All segments are checked before the first joint is added, so a failure leaves no half-wired
    // body.
    for (int i = 0; i < kSegmentCount; ++i) {
        if (!segments[static_cast<size_t>(i)]->valid()) {
            engine::Log::Error(kTag, std::string("segment without collider or rigid body: ") + names[static_cast<size_t>(i)]);
            return false;
        }
    }
    // Hands and feet may swing freely but never be pulled farther from the trunk than the
    // template holds them: a tugged limb would otherwise stretch its joints apart.
    AddAntistretch(partLeftHand, partChest);
    AddAntistretch(partRightHand, partChest);
    AddAntistretch(partLeftFoot, partHips);
    AddAntistretch(partRightFoot, partHips);

    // Neighbours overlap at their joints; letting them collide would make the ragdoll fight
    // itself. Pairs further apart keep colliding so limbs cannot pass through the trunk.
    const std::pair<BodyEntity*, BodyEntity*> ignored[] = {
        {&partChest, &partHead},          {&partChest, &partLeftArm},         {&partChest, &partLeftForearm},
        {&partChest, &partRightArm},      {&partChest, &partRightForearm},    {&partChest, &partWaist},
        {&partHips, &partChest},          {&partHips, &partWaist},            {&partHips, &partLeftThigh},
        {&partHips, &partLeftLeg},        {&partHips, &partLeftFoot},         {&partHips, &partRightThigh},
        {&partHips, &partRightLeg},       {&partHips, &partRightFoot},        {&partLeftForearm, &partLeftArm},
        {&partLeftForearm, &partLeftHand}, {&partLeftArm, &partLeftHand},     {&partRightForearm, &partRightArm},
        {&partRightForearm, &partRightHand}, {&partRightArm, &partRightHand}, {&partLeftThigh, &partLeftLeg},
        {&partRightThigh, &partRightLeg},
    };
    // The list reaches past direct neighbours: the hips also ignore the lower legs and feet, and
    // the chest the forearms, while a hand can still hit the chest.
    for (const auto& [a, b] : ignored) engine::Physics::IgnoreCollision(a->collider.Get(), b->collider.Get());

    // Only the left arm is measured, from joint to joint in world units, so the copy's scale is
    // included: 0.25 m to the forearm plus 0.25 m to the hand gives 0.5.
    handLength = engine::Math3::Distance(partLeftArm.transform->transform().position(),
                                         partLeftForearm.transform->transform().position()) +
                 engine::Math3::Distance(partLeftForearm.transform->transform().position(),
                                         partLeftHand.transform->transform().position());
    return true;
}

// Stops at the first missing part and leaves the later handles empty. Awake ignores the result, so
// a template without these parts still gets its working physics body.
bool Ragdoll::FindNameTag() {
    auto find = [this](const char* path) -> engine::Object* {
        engine::Transform* t = transform().Find(path);
        if (!t) engine::Log::Error(kTag, std::string("name-tag part not found: ") + path);
        return t ? &t->object() : nullptr;
    };
    engine::Object* tag = find(kNameTagPath);
    if (!tag) return false;
    nameTag = tag;
    engine::Object* life = find(kLifePath);
    if (!life) return false;
    PlayerLife = life;
    // The pips stay hidden until setLifeVisible switches this object on.
    life->SetActive(false);
    engine::Object* speed = find(kAddSpeedPath);
    if (!speed) return false;
    addspeed = speed->GetComponent<engine::ParticleSystem>();
    engine::Object* smoke = find(kRunSmokePath);
    if (!smoke) return false;
    runsmoke = smoke->GetComponent<engine::ParticleSystem>();
    engine::Object* vertigo = find(kVertigoPath);
    if (!vertigo) return false;
    Vertigo = vertigo;
    return true;
}

void Ragdoll::BindBall(engine::Object& ball) {
    // The ball's sensor is looked up here, not added as for the other segments, so a probe must
    // already be on the ball to be recorded.
    BindSegmanet(ball, partBall);
    auto* spring = ball.GetComponent<engine::SpringJoint>();
    auto* sphere = ball.GetComponent<engine::SphereCollider>();
    engine::Object* hips = partHips.transform.Get();
    if (!spring || !sphere || !hips) {
        engine::Log::Error(kTag, "BindBall needs a ball with a spring joint and a sphere collider, and built hips");
        return;
    }
    // The largest axis counts, and the absolute value keeps a mirrored scale from giving a
    // negative radius: radius 0.5 under scale (1, 1.2, -1) becomes 0.6.
    const engine::Vector3 scale = glm::abs(ball.transform().lossyScale());
    const float radius = sphere->radius() * std::max({scale.x, scale.y, scale.z});
    // The height above the ragdoll root at which the spring holds the ball: radius 0.3 and
    // maxDistance 0.1 give 0.4 m.
    const engine::Vector3 rest =
        transform().position() + engine::Math3::Up() * (radius + spring->maxDistance());
    spring->SetAutoConfigureConnectedAnchor(false);
    // A connected anchor is given in the connected body's space, so the point moves with the hips.
    // With unrotated, unscaled hips 0.9 m above the root, the 0.4 m point becomes (0, -0.5, 0).
    spring->SetConnectedAnchor(hips->transform().InverseTransformPoint(rest));
    spring->SetConnectedBody(partHips.rigidbody.Get());
    // The ball rolls between the feet and under the hips; touching its own legs would make the
    // walk kick the ball it stands on.
    for (BodyEntity* part : Segments())
        if (part->collider) engine::Physics::IgnoreCollision(sphere, part->collider.Get());
}

void Ragdoll::setName(const std::string& text) {
    if (auto* label = Label(nameTag, "Name")) label->text = text;
}

void Ragdoll::setTip(const std::string& text) {
    if (auto* label = Label(nameTag, "Tip")) label->text = text;
}

// The flag is a child of "Name", which is why ChangeFlagState hides it along with the label. The
// number goes into the asset path without a range check.
void Ragdoll::setFlag(int flag) {
    engine::Object* tag = nameTag.Get();
    engine::Transform* t = tag ? tag->transform().Find("Name/Flag") : nullptr;
    auto* renderer = t ? t->object().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    renderer->SetSharedMaterial(engine::Assets::Load<engine::Material>("Flags/Materials/flag" + std::to_string(flag)));
}

// The name is hidden by switching its object off, and BlinkFlag reads exactly that as the sign to
// keep away. The hat loses only its first renderer; its object stays active.
void Ragdoll::ChangeFlagState(bool isDisappear) {
    if (engine::Object* tag = nameTag.Get())
        if (engine::Transform* name = tag->transform().Find("Name")) name->object().SetActive(!isDisappear);
    if (engine::Object* h = hat.Get())
        if (auto* renderer = h->GetComponentInChildren<engine::MeshRenderer>(true)) renderer->SetEnabled(!isDisappear);
}

void Ragdoll::BlinkFlag(bool shown) {
    engine::Object* tag = nameTag.Get();
    engine::Transform* name = tag ? tag->transform().Find("Name") : nullptr;
    // The blink switches the pieces themselves; the hide keeps the name's object off, and that
    // hide must hold whatever the blink does.
    if (!name || !name->object().activeSelf()) return;
    // The labels keep the last value given, and no other method of this class enables them again,
    // so a blink has to finish with true.
    for (auto* label : name->object().GetComponentsInChildren<engine::TextMesh>(true)) label->SetEnabled(shown);
    if (engine::Object* h = hat.Get())
        if (auto* renderer = h->GetComponentInChildren<engine::MeshRenderer>(true)) renderer->SetEnabled(shown);
}

// Does nothing until a pip controller exists. A life lost before that still counts, because
// InitBlood reads the character's current lives: 3 lives with one already lost give a row of 2.
void Ragdoll::setLifeNum(int lives) {
    engine::Object* life = PlayerLife.Get();
    if (PlayerLifeController* pips = life ? life->GetComponent<PlayerLifeController>() : nullptr) pips->SetLifeNum(lives);
}

// May be called again and again, as the physics step does while life images are shown: the
// controller is added once, and InitBlood returns at once after its first run.
void Ragdoll::setLifeVisible() {
    engine::Object* life = PlayerLife.Get();
    if (!life) return;
    life->SetActive(true);
    PlayerLifeController* pips = life->GetComponent<PlayerLifeController>();
    if (!pips) pips = life->AddComponent<PlayerLifeController>();
    pips->InitBlood();
}

}  // namespace tumble
