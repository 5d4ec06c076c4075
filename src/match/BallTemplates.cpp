#include "match/BallTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"
#include "match/BallInfo.h"
#include "match/MagicBoxController.h"

namespace tumble {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;

constexpr float kBallRadius = 0.3f;

// Each ball reads at a glance from across the arena: a body colour and a band around it, so its
// spin shows in flight.
struct BallLook {
    Color body;
    Color band;
};
constexpr BallLook kLooks[kLastBallLook] = {
    {Color(0.95f, 0.25f, 0.25f), Color(1.0f, 1.0f, 1.0f)},    // 1 classic
    {Color(0.97f, 0.97f, 0.97f), Color(0.10f, 0.10f, 0.12f)},  // 2 football
    {Color(0.98f, 0.55f, 0.15f), Color(0.20f, 0.10f, 0.05f)},  // 3 basketball
    {Color(0.20f, 0.65f, 0.25f), Color(0.70f, 0.90f, 0.35f)},  // 4 watermelon
    {Color(0.90f, 0.96f, 1.00f), Color(0.60f, 0.80f, 1.00f)},  // 5 snowball
    {Color(0.15f, 0.15f, 0.18f), Color(1.00f, 0.80f, 0.20f)},  // 6 bomb
};

}  // namespace

BallColours BallLookColours(int ballNumber) {
    const int n = ballNumber >= kFirstBallLook && ballNumber <= kLastBallLook ? ballNumber : kFirstBallLook;
    const BallLook& look = kLooks[n - kFirstBallLook];
    return {look.body, look.band};
}

namespace {

std::shared_ptr<engine::Image> PaintBall(const BallLook& look) {
    // The sphere's v runs pole to pole: a band around the middle and two thin rings beside it.
    auto image = std::make_shared<engine::Image>(32, 32, look.body);
    for (int y = 0; y < image->height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(image->height);
        const float d = std::fabs(v - 0.5f);
        if (d < 0.08f || (d > 0.2f && d < 0.24f))
            for (int x = 0; x < image->width; ++x) image->SetPixel(x, y, look.band);
    }
    image->Touch();
    return image;
}

std::shared_ptr<engine::Sprite> PipSprite(bool filled) {
    // A rounded slot in a white ring that reads over sky and floor alike: the filled one a warm
    // ball, the empty one a dark hollow.
    constexpr int kSize = 48;
    auto image = std::make_shared<engine::Image>(kSize, kSize, Color(0, 0, 0, 0));
    const float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float r = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
            if (r > 0.78f && r <= 0.97f) image->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f));
            else if (r <= 0.78f)
                image->SetPixel(x, y, filled ? Color(1.0f, 0.62f, 0.15f) : Color(0.08f, 0.1f, 0.22f, 0.55f));
        }
    image->name = filled ? "bulleticon" : "bulletbox";
    image->Touch();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = image;
    sprite->name = image->name;
    return sprite;
}

std::shared_ptr<engine::Material>& BallMaterial(int ballNumber) {
    static std::shared_ptr<engine::Material> materials[kLastBallLook];
    return materials[ballNumber - kFirstBallLook];
}

// One short burst where a ball lands, removing itself once its last particle dies, so the
// landing code can make one and forget it.
struct LandingLook {
    Color color, color2;
    int count;
    engine::MinMax speed, size, lifetime;
    float gravity;
    float endSize;
};

void BuildLandingEffect(Object& root, const LandingLook& look) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {engine::ParticleBurst{0.0f, look.count}};
    ps->shape = engine::ParticleShape::Hemisphere;
    ps->shapeRadius = 0.2f;
    ps->startSpeed = look.speed;
    ps->startSize = look.size;
    ps->startLifetime = look.lifetime;
    ps->startColor = look.color;
    ps->startColor2 = look.color2;
    ps->gravityModifier = look.gravity;
    ps->endSizeMultiplier = look.endSize;
    ps->endColorMultiplier = Color(1.0f, 1.0f, 1.0f, 0.0f);
    ps->drag = 2.0f;
    ps->simulationSpace = engine::ParticleSimulationSpace::World;
    ps->stopAction = engine::ParticleStopAction::Destroy;
}

// Smoke puffs up and spreads, dust kicks low and falls back, stars spark out bright.
const LandingLook kSmoke{Color(0.92f, 0.92f, 0.95f, 0.8f), Color(0.8f, 0.8f, 0.85f, 0.7f), 8, {0.5f, 1.2f}, {0.4f, 0.7f},
                         {0.5f, 0.8f}, -0.05f, 2.2f};
const LandingLook kDust{Color(0.85f, 0.72f, 0.52f, 0.9f), Color(0.75f, 0.62f, 0.45f, 0.9f), 10, {1.0f, 2.0f},
                        {0.15f, 0.3f}, {0.4f, 0.6f}, 0.6f, 1.2f};
const LandingLook kStar{Color(1.0f, 0.92f, 0.3f), Color(1.0f, 1.0f, 0.8f), 6, {2.0f, 3.5f}, {0.12f, 0.2f},
                        {0.3f, 0.45f}, 0.3f, 0.3f};

// The magic box: a gift box in the party colours, its lid flipping open when a body takes a
// ball. It stands on its root, so the box's bottom rests where the box is put.
constexpr float kBoxSize = 0.9f;
const Color kBoxColor(0.62f, 0.25f, 0.95f);
const Color kBoxRibbon(1.0f, 0.85f, 0.15f);
const Color kBoxLid(1.0f, 0.38f, 0.72f);
constexpr float kOpenSeconds = 0.6f;

std::shared_ptr<engine::Material> FlatMaterial(Color color) {
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    return m;
}

std::shared_ptr<engine::AnimatorController> BoxAnimator() {
    static std::shared_ptr<engine::AnimatorController> controller;
    if (controller) return controller;
    auto open = std::make_shared<engine::AnimationClip>(names::kMagicBoxOpenState, kOpenSeconds, false);
    const std::string lid = std::string(names::kMagicBoxBody) + "/" + names::kMagicBoxLid;
    open->AddEulerCurve(lid, {{0.0f, Vector3(0.0f)}, {kOpenSeconds, Vector3(-110.0f, 0.0f, 0.0f)}});
    auto closed = std::make_shared<engine::AnimationClip>(names::kMagicBoxClosedState, 1.0f, true);
    closed->AddEulerCurve(lid, {{0.0f, Vector3(0.0f)}, {1.0f, Vector3(0.0f)}});
    controller = std::make_shared<engine::AnimatorController>("magicbox");
    controller->AddInt(names::kMagicBoxAnimation, 0);
    controller->AddState(names::kMagicBoxClosedState, closed)
        .AddTransition(names::kMagicBoxOpenState)
        .When(engine::AnimatorConditionMode::Equals, names::kMagicBoxAnimation, 1.0f);
    controller->AddState(names::kMagicBoxOpenState, open)
        .AddTransition(names::kMagicBoxClosedState)
        .When(engine::AnimatorConditionMode::Equals, names::kMagicBoxAnimation, 0.0f);
    return controller;
}

void BuildMagicBox(Object& root) {
    Object* body = Object::Create(names::kMagicBoxBody, &root.transform());
    body->transform().SetLocalPosition(Vector3(0.0f, kBoxSize * 0.5f, 0.0f));
    body->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Box(Vector3(kBoxSize));
    static const auto boxMaterial = FlatMaterial(kBoxColor);
    static const auto ribbonMaterial = FlatMaterial(kBoxRibbon);
    static const auto lidMaterial = FlatMaterial(kBoxLid);
    body->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(boxMaterial);
    // Two ribbons round the box and a lid hinged at its back edge.
    for (const Vector3& size : {Vector3(kBoxSize + 0.02f, kBoxSize + 0.02f, 0.16f),
                                Vector3(0.16f, kBoxSize + 0.02f, kBoxSize + 0.02f)}) {
        Object* ribbon = Object::Create("Ribbon", &body->transform());
        ribbon->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Box(size);
        ribbon->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(ribbonMaterial);
    }
    Object* lid = Object::Create(names::kMagicBoxLid, &body->transform());
    lid->transform().SetLocalPosition(Vector3(0.0f, kBoxSize * 0.5f, -kBoxSize * 0.5f));
    Object* lidMesh = Object::Create("LidMesh", &lid->transform());
    lidMesh->transform().SetLocalPosition(Vector3(0.0f, 0.06f, kBoxSize * 0.5f));
    lidMesh->AddComponent<engine::MeshFilter>()->sharedMesh =
        engine::MeshBuilder::Box(Vector3(kBoxSize + 0.08f, 0.12f, kBoxSize + 0.08f));
    lidMesh->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(lidMaterial);
    // A bow on the lid, so a closed box reads as a present from across the arena.
    Object* bow = Object::Create("Bow", &lid->transform());
    bow->transform().SetLocalPosition(Vector3(0.0f, 0.2f, kBoxSize * 0.5f));
    bow->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Sphere(0.14f, 12, 8);
    bow->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(ribbonMaterial);

    // The touchable part, two levels below the root: what a body's contact takes a ball from.
    Object* bone = Object::Create(names::kMagicBoxTouch, &body->transform());
    bone->SetTag(names::kTagMagicBox);
    bone->AddComponent<engine::BoxCollider>()->SetSize(Vector3(kBoxSize));
    bone->AddComponent<BallInfo>();

    root.AddComponent<engine::Animator>()->SetController(BoxAnimator());
    root.AddComponent<MagicBoxController>()->bone = bone;
}

// The aim marker: a flat ring on the ground where the held ball would come down.
std::shared_ptr<engine::Image> PaintRing() {
    constexpr int kSize = 64;
    auto image = std::make_shared<engine::Image>(kSize, kSize, Color(0, 0, 0, 0));
    const float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float r = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
            if (r > 0.7f && r <= 1.0f) image->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, 0.9f));
            else if (r <= 0.25f) image->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, 0.7f));
        }
    image->Touch();
    return image;
}

void BuildAimMarker(Object& root) {
    Object* disc = Object::Create("Disc", &root.transform());
    disc->transform().SetLocalPosition(Vector3(0.0f, 0.03f, 0.0f));
    disc->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Plane(1.0f, 1.0f);
    disc->AddComponent<engine::MeshRenderer>();
}

// The coins of a hit: a small heap of gold coins, all hidden; the hit shows as many as it pays.
engine::Sprite CoinSprite() {
    static std::shared_ptr<engine::Image> image;
    if (!image) {
        constexpr int kSize = 32;
        image = std::make_shared<engine::Image>(kSize, kSize, Color(0, 0, 0, 0));
        const float c = (kSize - 1) * 0.5f;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float r = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
                if (r <= 0.95f) image->SetPixel(x, y, r > 0.75f ? Color(0.85f, 0.55f, 0.05f) : Color(1.0f, 0.82f, 0.2f));
            }
        image->name = "coin";
        image->Touch();
    }
    engine::Sprite sprite;
    sprite.texture = image;
    sprite.name = "coin";
    return sprite;
}

void BuildImageGold(Object& root) {
    root.AddComponent<engine::ui::RectTransform>()->SetSizeDelta(engine::Vector2(120.0f, 120.0f));
    for (int i = 0; i < names::kImageGoldCoins; ++i) {
        // A loose spiral, so a few coins already read as a heap.
        const float a = static_cast<float>(i) * 2.4f;
        const float r = 8.0f + 4.0f * static_cast<float>(i);
        Object* coin = engine::ui::CreateUiObject("coin" + std::to_string(i), &root.transform(), {48.0f, 48.0f},
                                                  {r * std::cos(a), r * std::sin(a)});
        coin->AddComponent<engine::ui::Image>()->SetSprite(CoinSprite());
        coin->SetActive(false);
    }
}

}  // namespace

void BuildBallTemplate(Object& root, int ballNumber) {
    root.SetTag(names::kTagCanCatch);
    root.SetLayer(names::kLayerCanCatch);
    root.AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Sphere(kBallRadius, 20, 14);
    // One material per look, shared by every copy of the ball.
    std::shared_ptr<engine::Material>& material = BallMaterial(ballNumber);
    if (!material) {
        material = std::make_shared<engine::Material>();
        material->mainTexture = PaintBall(kLooks[ballNumber - kFirstBallLook]);
    }
    root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    root.AddComponent<engine::SphereCollider>()->SetRadius(kBallRadius);
    // Held over a head the ball floats; the throw hands it to its flight, which turns gravity on
    // where the ball leaves its path.
    root.AddComponent<engine::Rigidbody>()->SetUseGravity(false);

    Object* aim = Object::Create(names::kBallAimStart, &root.transform());
    aim->transform().SetLocalPosition(Vector3(0.0f, 0.0f, kBallRadius));
    Object* trail = Object::Create(names::kBallTrail, &root.transform());
    trail->SetActive(false);
}

void RegisterBallTemplates() {
    using engine::Assets;
    if (Assets::HasTemplate(names::kBallTemplatePrefix + std::to_string(kFirstBallLook))) return;
    for (int n = kFirstBallLook; n <= kLastBallLook; ++n)
        Assets::RegisterTemplate(names::kBallTemplatePrefix + std::to_string(n),
                                 [n](Object& root) { BuildBallTemplate(root, n); });
    Assets::RegisterTemplate(names::kBallSmokeTemplate, [](Object& root) { BuildLandingEffect(root, kSmoke); });
    Assets::RegisterTemplate(names::kBallDustTemplate, [](Object& root) { BuildLandingEffect(root, kDust); });
    Assets::RegisterTemplate(names::kBallStarTemplate, [](Object& root) { BuildLandingEffect(root, kStar); });
    Assets::RegisterTemplate(names::kMagicBoxTemplate, [](Object& root) { BuildMagicBox(root); });
    Assets::RegisterTemplate(names::kAimMarkerTemplate, [](Object& root) { BuildAimMarker(root); });
    Assets::RegisterTemplate(names::kImageGoldTemplate, [](Object& root) { BuildImageGold(root); });
    // The player's marker is blue, the bots' red: the same ring, so a glance tells whose aim it is.
    const std::shared_ptr<engine::Image> ring = PaintRing();
    auto registerAlign = [&ring](const char* path, const char* name, Color color) {
        auto align = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
        align->name = name;
        align->color = color;
        align->mainTexture = ring;
        align->renderQueue = 3000;
        Assets::Register<engine::Material>(path, align);
    };
    registerAlign(names::kAimMarkerMaterial, "BlueAlign", Color(0.25f, 0.6f, 1.0f, 0.9f));
    registerAlign(names::kBotAimMarkerMaterial, "RedAlign", Color(1.0f, 0.3f, 0.25f, 0.9f));
    RegisterPipSprites();
}

void RegisterPipSprites() {
    engine::Assets::Register<engine::Sprite>(names::kBulletBoxSprite, PipSprite(false));
    engine::Assets::Register<engine::Sprite>(names::kBulletIconSprite, PipSprite(true));
}

}  // namespace tumble
