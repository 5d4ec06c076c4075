#include "scenes/SandboxScene.h"

#include <memory>

#include "characters/FingerTouch.h"
#include "characters/TouchPanel.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/UiObjects.h"
#include "match/MatchSide.h"
#include "scenes/DevelopmentMatch.h"
#include "scenes/StageHooks.h"

namespace tumble {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;

constexpr Vector3 kDropPoint{0.0f, 1.0f, 0.0f};
constexpr float kFloorHalf = 6.0f;

// Brings the character in once the scene's own objects are awake: the character templates wake
// their trees as they are made, so the role can bind its body straight away.
class SandboxSpawner : public engine::Component {
public:
    void Awake() override { SpawnLonePlayer(kDropPoint, object()); }
};

}  // namespace

MatchLinks BuildSandboxScene() {
    LightDevelopmentScene(Color(0.50f, 0.54f, 0.64f));

    // Deep, so that a body dropped from height cannot pass through it in one step.
    Object* floor = Object::Create("floor1");
    floor->SetTag(names::kTagGround);
    floor->SetLayer(names::kLayerIgnoreLadder);
    floor->transform().SetPosition(Vector3(0.0f, -2.0f, 0.0f));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.0f * kFloorHalf, 4.0f, 2.0f * kFloorHalf));
    floor->AddComponent<engine::MeshFilter>()->sharedMesh =
        engine::MeshBuilder::Box(Vector3(2.0f * kFloorHalf, 4.0f, 2.0f * kFloorHalf));
    auto floorMat = std::make_shared<engine::Material>();
    floorMat->color = Color(0.62f, 0.86f, 0.78f);
    floorMat->mainTexture = engine::ProceduralTextures::Checker();
    floorMat->mainTextureScale = engine::Vector2(4.0f, 4.0f);
    floor->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(floorMat);

    const auto side = std::make_shared<MatchSide>();
    Object* game = BuildDevelopmentMatch(kDropPoint, side);
    game->AddComponent<SandboxSpawner>();

    Object* canvas = engine::ui::CreateCanvas(names::kCanvas);
    if (FingerTouch* stick = BuildTouchPanel(*canvas, side->links())) stick->Init();
    return side->links();
}

}  // namespace tumble
