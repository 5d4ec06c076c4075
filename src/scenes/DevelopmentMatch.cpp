/*
 * Sets up a match for one player without a lobby. LightDevelopmentScene registers the templates
 * that SpawnLonePlayer later instantiates by name, so it runs first. BuildDevelopmentMatch then
 * puts controller, start switches, logic and driver on one object, and SpawnLonePlayer finds the
 * match side through that object's controller. The side's parts and several class-wide fields
 * carry the shared state.
 */
#include "scenes/DevelopmentMatch.h"

#include <memory>

#include "ai/BotTemplate.h"
#include "characters/Body.h"
#include "characters/CharacterTemplates.h"
#include "characters/MobileAction.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "core/MatchCamera.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "match/GameController.h"
#include "match/Logic.h"
#include "match/MatchRecorder.h"
#include "match/MatchSide.h"
#include "match/StartGame.h"
#include "scenes/MatchChoices.h"
#include "scenes/StageHooks.h"

namespace tumble {

using engine::Object;
using engine::Vector3;

void LightDevelopmentScene(const engine::Color& ambient) {
    RegisterCharacterTemplates();
    RegisterBotTemplate();
    engine::RenderSettings::SetAmbientLight(ambient);
    Object* sun = Object::Create("Directional Light");
    sun->transform().SetEulerAngles(Vector3(50.0f, 30.0f, 0.0f));
    sun->AddComponent<engine::Light>()->intensity = 0.95f;
}

Object* BuildDevelopmentMatch(const Vector3& dropPoint, const std::shared_ptr<MatchSide>& side) {
    // Input allowed and the match running, so the stick steers at once.
    Object* game = Object::Create(names::kGameControllerObject);
    auto* controller = game->AddComponent<GameController>();
    // Set by hand at once, since the lines below reach the controller through it.
    GameController::Instance = controller;
    controller->side = side;
    side->parts.game = controller;
    GameController::Instance->context = std::make_shared<MatchContext>(DevelopmentStageSetup(), &MatchRecorder::NoLobby());
    // This reaches only the drawers already built, so the scene's own pieces must stand before the
    // call. StartGame and Logic are added later and get their stream by hand below.
    HandMatchDraws(*GameController::Instance->context);
    GameController::Instance->updateGameState(RoundState::Playing);
    auto* start = game->AddComponent<StartGame>();
    start->SetEnabled(false);  // holds the switches only
    start->match = GameController::Instance->context;
    start->draws.Hand(GameController::Instance->context->randomStream());
    start->readyGamesIsGO = true;
    side->parts.start = start;
    StartGame::disableInput = true;
    Logic* logic = game->AddComponent<Logic>();
    logic->draws.Hand(GameController::Instance->context->randomStream());
    logic->bodyDraws = GameController::Instance->context->randomStream();
    // Class-wide fields: the values outlive this object until something writes them again.
    Logic::gameState = GameConstants::GameState::Playing;
    Logic::birthPoint = dropPoint;
    game->AddComponent<MobileAction>();
    game->AddComponent<LoneRoleDriver>();
    return game;
}

void LoneRoleDriver::FixedUpdate() {
    // The list is walked in place, so a role's step must not add or remove roles. A handle whose
    // role is gone gives null and is passed over.
    for (const auto& handle : Role::all)
        if (Role* role = handle.Get()) role->PrePhysicsStep();
}

Role* SpawnLonePlayer(const Vector3& at, const engine::Object& game) {
    const GameController* controller = game.GetComponent<GameController>();
    // Without a controller or a side, nothing has been instantiated yet when this returns.
    if (!controller || !controller->side) return nullptr;
    MatchSide& side = *controller->side;
    engine::Assets::Instantiate(names::kMainTemplate);
    Object* player = engine::Assets::Instantiate(names::kPlayerTemplate, at, engine::Quaternion(1, 0, 0, 0));
    Role* role = player ? player->GetComponent<Role>() : nullptr;
    engine::Transform* ballT = player ? player->transform().Find(names::kBallObject) : nullptr;
    if (role && ballT) {
        // The links go in before CreateHuman, so the body already has its match side when the role
        // takes it over.
        if (Body* made = ballT->object().GetComponent<Body>()) made->HandMatch(side.links());
        role->CreateHuman(ballT->object());
        HandMatchCamera(*player, side.cameras());
        role->ApplyPreset(true);
        if (Body* body = role->human.Get()) body->state = GameConstants::RoleState::Spawning;
    }
    // The rig is made even when the player is missing; it then has no human to follow. It comes
    // after CreateHuman because it copies the role's human and ragdoll.
    Object* rig = engine::Assets::Instantiate(names::kGameCameraTemplate);
    if (auto* roleCam = rig ? rig->GetComponent<RoleCameraController>() : nullptr) {
        if (role) {
            roleCam->human = role->human.Get();
            if (Body* body = role->human.Get()) roleCam->ragdoll = body->ragdoll;
        }
        roleCam->mode = GameConstants::CameraMode::Follow;
    }
    // A role without its ball never went through CreateHuman, so it counts as a failure too.
    return role && ballT ? role : nullptr;
}

}  // namespace tumble
