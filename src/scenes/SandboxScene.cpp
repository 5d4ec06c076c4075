#include "scenes/SandboxScene.h"

#include "ai/BotTemplate.h"
#include "characters/Body.h"
#include "characters/CharacterTemplates.h"
#include "characters/FingerTouch.h"
#include "characters/MobileAction.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "characters/TouchPanel.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiObjects.h"
#include "match/GameController.h"
#include "match/Logic.h"
#include "match/MatchRecorder.h"
#include "match/MatchSide.h"
#include "match/StartGame.h"
#include "scenes/MatchChoices.h"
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
    void Awake() override { SpawnLonePlayer(kDropPoint); }
};

}  // namespace

void LoneRoleDriver::FixedUpdate() {
    for (const auto& handle : Role::all)
        if (Role* role = handle.Get()) role->PrePhysicsStep();
}

Role* SpawnLonePlayer(const Vector3& at) {
    engine::Assets::Instantiate(names::kMainTemplate);
    Object* player = engine::Assets::Instantiate(names::kPlayerTemplate, at, engine::Quaternion(1, 0, 0, 0));
    Role* role = player ? player->GetComponent<Role>() : nullptr;
    engine::Transform* ballT = player ? player->transform().Find(names::kBallObject) : nullptr;
    if (role && ballT) {
        if (Body* made = ballT->object().GetComponent<Body>()) made->HandMatch(MatchSideLinks());
        role->CreateHuman(ballT->object());
        role->ApplyPreset(true);
        if (Body* body = role->human.Get()) body->state = GameConstants::RoleState::Spawning;
    }
    Object* rig = engine::Assets::Instantiate(names::kGameCameraTemplate);
    if (auto* roleCam = rig ? rig->GetComponent<RoleCameraController>() : nullptr) {
        if (role) {
            roleCam->human = role->human.Get();
            if (Body* body = role->human.Get()) roleCam->ragdoll = body->ragdoll;
        }
        roleCam->mode = GameConstants::CameraMode::Follow;
    }
    return role && ballT ? role : nullptr;
}

void BuildSandboxScene() {
    HandMatchHooks();
    RegisterCharacterTemplates();
    RegisterBotTemplate();
    engine::RenderSettings::SetAmbientLight(Color(0.50f, 0.54f, 0.64f));

    Object* sun = Object::Create("Directional Light");
    sun->transform().SetEulerAngles(Vector3(50.0f, 30.0f, 0.0f));
    sun->AddComponent<engine::Light>()->intensity = 0.95f;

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

    // Match stand-ins: input allowed and the match running, so the stick steers at once.
    Object* game = Object::Create("GameController");
    GameController::Instance = game->AddComponent<GameController>();
    // No lobby records a result here.
    GameController::Instance->context = std::make_shared<MatchContext>(DevelopmentStageSetup(), &MatchRecorder::NoLobby());
    GameController::Instance->updateGameState(1);
    auto* start = game->AddComponent<StartGame>();
    start->SetEnabled(false);  // holds the switches only: the sandbox makes its own character
    start->readyGamesIsGO = true;
    StartGame::disableInput = true;
    game->AddComponent<Logic>();
    Logic::gameState = GameConstants::GameState::Playing;
    Logic::birthPoint = kDropPoint;
    game->AddComponent<MobileAction>();
    game->AddComponent<LoneRoleDriver>();

    game->AddComponent<SandboxSpawner>();

    Object* canvas = engine::ui::CreateCanvas(names::kCanvas);
    if (FingerTouch* stick = BuildTouchPanel(*canvas, MatchSideLinks())) stick->Init();
}

}  // namespace tumble
