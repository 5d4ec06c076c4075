#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ai/AILogic.h"
#include "ai/AIStartGame.h"
#include "arena/PropFactory.h"
#include "arena/TowerController.h"
#include "core/MyReplayRecorder.h"
#include "characters/Body.h"
#include "characters/BodyCollider.h"
#include "characters/BodyController.h"
#include "characters/BodyMotion.h"
#include "characters/BodySkin.h"
#include "characters/CharacterTemplates.h"
#include "characters/CollisionProbe.h"
#include "characters/GameConstants.h"
#include "characters/IBody.h"
#include "characters/Main.h"
#include "characters/PlayerCamera.h"
#include "characters/RagdollModel.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "core/GameData.h"
#include "core/LanguageXML.h"
#include "core/LoadAudioXML.h"
#include "core/LoadGameModeXML.h"
#include "core/XmlLoader.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "records/BagXMLloadManager.h"
#include "records/ShopXMLloadManager.h"
#include "match/MatchContext.h"
#include "match/AllBallLoader.h"
#include "match/BallDataLoader.h"
#include "match/BeginPanelClick.h"
#include "match/CubeCollider.h"
#include "match/GameController.h"
#include "match/LiveMatchSide.h"
#include "ai/AIBody.h"
#include "ai/AIRole.h"
#include "core/Billborad.h"
#include "match/Logic.h"
#include "arena/StagePropController.h"
#include "characters/Ragdoll.h"
#include "engine/anim/Animator.h"
#include "match/NewPlayerHelpController.h"
#include "match/PlayerBornPositionController.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/RandomPosition.h"
#include "match/ReadyGameController.h"
#include "match/StartGame.h"
#include "match/UIController.h"
#include "match/readyStageRandom.h"
#include "records/LoadPlayerLevelXML.h"

namespace {

using engine::Object;
using engine::Vector3;
using tumble::Body;
using tumble::BornPositionController;
using tumble::GameController;
using tumble::Logic;
using tumble::PlayerBornPositionController;
using tumble::RandomPosition;
using tumble::Role;
using GameState = tumble::GameConstants::GameState;
namespace names = tumble::names;

constexpr const char* kPlayerName = "Pip";

/// A stand-in for a bot's body: the box point search looks only at where it stands.
class StandInBody : public tumble::IBody {
public:
    bool IsPlayerBody() const override { return false; }
};

/// One flat spawn area of `size` (x by z) under `parent`.
Object* MakeArea(Object& parent, const Vector3& position, float sizeX, float sizeZ, float yawDeg = 0.0f) {
    Object* area = Object::Create("area", &parent.transform());
    area->transform().SetPosition(position);
    area->transform().SetEulerAngles(Vector3(0.0f, yawDeg, 0.0f));
    area->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Plane(sizeX, sizeZ);
    area->AddComponent<RandomPosition>();
    return area;
}

/// A bot root with its body at `at`, registered with the match controller. The root stands on
/// the same spot, so an inactive bot is skipped for being inactive, not for lacking a body.
Object* MakeBot(GameController& game, const Vector3& at, bool active = true) {
    Object* root = Object::Create("AIPlayer");
    root->transform().SetPosition(at);
    Object* ball = Object::Create(names::kBallObject, &root->transform());
    ball->AddComponent<StandInBody>();
    game.addAIPlayer(*root);
    root->SetActive(active);
    return root;
}

class SpawnPoints : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        game = Object::Create("GameController")->AddComponent<GameController>();
        boxes = Object::Create(names::kBornPositionController);
        boxController = boxes->AddComponent<BornPositionController>();
    }
    GameController* game = nullptr;
    Object* boxes = nullptr;
    BornPositionController* boxController = nullptr;
};

// Where a box may appear with bots around it. Points lie 2 above their area; the bots stand at
// that height, so distances are horizontal.
TEST_F(SpawnPoints, BoxPointKeepsAwayFromStandingBotsAndGivesUpBoundedly) {
    struct Area {
        Vector3 at;
        float size;
    };
    struct Bot {
        Vector3 at;
        bool active;
    };
    struct Case {
        const char* what;
        std::vector<Area> areas;
        std::vector<Bot> bots;
        bool givesUp;          // every draw is refused
        float minDistance;     // the returned point is at least this far from each active bot
        Vector3 expectedNear;  // when giving up: the farthest candidate lies here
    };
    const Case cases[] = {
        {"no bots", {{{0, 0, 0}, 10.0f}}, {}, false, 0.0f, {}},
        {"a bot in the middle", {{{0, 0, 0}, 10.0f}}, {{{0, 2, 0}, true}}, false, 2.0f, {}},
        {"bots on both sides", {{{0, 0, 0}, 6.0f}}, {{{-1.5f, 2, 0}, true}, {{1.5f, 2, 0}, true}}, false, 2.0f, {}},
        // An inactive bot does not block: the only area lies under it.
        {"an inactive bot", {{{0, 0, 0}, 0.2f}}, {{{0, 2, 0}, false}}, false, 0.0f, {}},
        // Both areas are covered; the second lies 1.5 from its nearest bot, the first on top of one.
        {"bots everywhere", {{{0, 0, 0}, 0.1f}, {{1.5f, 0, 0}, 0.1f}}, {{{0, 2, 0}, true}}, true, 1.3f, {1.5f, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        SetUp();
        for (const Area& a : c.areas) MakeArea(*boxes, a.at, a.size, a.size);
        for (const Bot& b : c.bots) MakeBot(*game, b.at, b.active);
        engine::LogCapture log;
        for (int draw = 0; draw < 40; ++draw) {
            const Vector3 p = boxController->getBornPositionInScene();
            for (const Bot& b : c.bots) {
                if (b.active) {
                    EXPECT_GE(engine::Math3::Distance(p, b.at), c.minDistance);
                }
            }
            if (c.givesUp) {
                EXPECT_LT(engine::Math3::Distance(p, c.expectedNear), 0.1f);
            }
        }
        EXPECT_EQ(log.Contains("farthest"), c.givesUp);
    }
}

TEST_F(SpawnPoints, BoxSearchDrawsAtMostItsBound) {
    Object* area = MakeArea(*boxes, Vector3(0.0f), 0.1f, 0.1f);
    MakeBot(*game, Vector3(0, 2, 0));
    // The controller and its area draw from the match's stream, as the scene builder hands it.
    const std::shared_ptr<engine::Random> stream = game->context->randomStream();
    boxController->draws.Hand(stream);
    area->GetComponent<RandomPosition>()->draws.Hand(stream);
    for (const int bound : {1, 5, 24}) {
        SCOPED_TRACE(bound);
        boxController->settings.maxDraws = bound;
        // Each draw takes one area and two coordinates from the match's stream: count them.
        stream->Seed(7);
        boxController->getBornPositionInScene();
        const uint64_t after = stream->NextU64();
        stream->Seed(7);
        for (int i = 0; i < bound * 3; ++i) stream->NextU64();
        EXPECT_EQ(stream->NextU64(), after);
    }
}

TEST_F(SpawnPoints, BodyPointStaysOffTheAreaCentreLines) {
    Object* bodies = Object::Create(names::kPlayerBorn);
    auto* controller = bodies->AddComponent<PlayerBornPositionController>();
    Object* area = MakeArea(*bodies, Vector3(3.0f, 1.0f, -2.0f), 8.0f, 4.0f, 30.0f);
    area->transform().SetLocalScale(Vector3(2.0f, 1.0f, 0.5f));
    std::set<std::pair<bool, bool>> quadrants;
    for (int i = 0; i < 200; ++i) {
        const Vector3 local = area->transform().InverseTransformPoint(controller->getPlayerBornPositionInScene());
        EXPECT_NEAR(local.y, 2.0f, 1e-4f);
        EXPECT_GE(std::abs(local.x), 1.0f - 1e-4f);
        EXPECT_LE(std::abs(local.x), 4.0f + 1e-4f);
        EXPECT_GE(std::abs(local.z), 1.0f - 1e-4f);
        EXPECT_LE(std::abs(local.z), 2.0f + 1e-4f);
        quadrants.insert({local.x > 0.0f, local.z > 0.0f});
    }
    EXPECT_EQ(quadrants.size(), 4u);
}

TEST_F(SpawnPoints, AreaPointIsUniformOverTheWholeArea) {
    Object* area = MakeArea(*boxes, Vector3(0.0f), 6.0f, 2.0f);
    auto* random = area->GetComponent<RandomPosition>();
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 400; ++i) {
        const Vector3 p = random->createPosition();
        EXPECT_NEAR(p.y, 2.0f, 1e-4f);
        EXPECT_LE(std::abs(p.x), 3.0f + 1e-4f);
        EXPECT_LE(std::abs(p.z), 1.0f + 1e-4f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // The centre band is not skipped and both ends are reached.
    EXPECT_LT(minX, -2.8f);
    EXPECT_GT(maxX, 2.8f);
}

TEST_F(SpawnPoints, SetBornPlaneScaleShrinksOneAreaForGood) {
    struct Case {
        bool training;
        tumble::GameConstants::CameraMode mode;
        float scale;
        bool firstBornAfter;
    };
    const Case cases[] = {{false, tumble::GameConstants::CameraMode::FirstAddPlayer, 0.05f, true},
                          {false, tumble::GameConstants::CameraMode::BeginGame, 0.05f, false},
                          {true, tumble::GameConstants::CameraMode::FirstAddPlayer, 0.08f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        tumble::GameData::IsNewPlayerHelp = c.training;
        Object* bodies = Object::Create(names::kPlayerBorn);
        auto* controller = bodies->AddComponent<PlayerBornPositionController>();
        controller->mode = c.mode;
        for (int i = 0; i < 4; ++i) MakeArea(*bodies, Vector3(5.0f * i, 0, 0), 4.0f, 4.0f);
        controller->setBornPlaneScale();
        int shrunk = 0;
        for (int i = 0; i < 4; ++i) {
            const Vector3 s = bodies->transform().GetChild(i)->localScale();
            if (s.x == 1.0f) continue;
            ++shrunk;
            EXPECT_FLOAT_EQ(s.x, c.scale);
            EXPECT_FLOAT_EQ(s.y, 1.0f);
            EXPECT_FLOAT_EQ(s.z, c.scale);
        }
        EXPECT_EQ(shrunk, 1);
        EXPECT_EQ(controller->allPlayerFirstBorn, c.firstBornAfter);
    }
    tumble::GameData::IsNewPlayerHelp = false;
}

TEST_F(SpawnPoints, ControllersStandOverTheMapCentreAtTheirOwnHeight) {
    Object::Create(names::kMapCenter)->transform().SetPosition(Vector3(4.0f, 9.0f, -3.0f));
    boxes->transform().SetPosition(Vector3(0.0f, 1.5f, 0.0f));
    Object* bodies = Object::Create(names::kPlayerBorn);
    bodies->transform().SetPosition(Vector3(1.0f, 0.5f, 1.0f));
    bodies->AddComponent<PlayerBornPositionController>();
    Frames(1);
    for (const auto& [o, y] : {std::pair{boxes, 1.5f}, std::pair{bodies, 0.5f}}) {
        const Vector3 p = o->transform().position();
        EXPECT_FLOAT_EQ(p.x, 4.0f);
        EXPECT_FLOAT_EQ(p.y, y);
        EXPECT_FLOAT_EQ(p.z, -3.0f);
    }
}

// A match stage with what the spawner and the bootstrap look up: the match controller, the
// score list, the body spawn areas (one 10 × 10 area at the origin) and the respawn point.
class Spawner : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Preferences::SetString("Name", kPlayerName);
        tumble::RegisterCharacterTemplates();
        BuildStage();
    }
    void BuildStage() {
        game = Object::Create("GameController")->AddComponent<GameController>();
        scores = Object::Create("ScoreBoard")->AddComponent<tumble::PlayerScoreController>();
        Object* bodies = Object::Create(names::kPlayerBorn);
        born = bodies->AddComponent<PlayerBornPositionController>();
        area = MakeArea(*bodies, Vector3(0.0f), 10.0f, 10.0f);
        Object::Create(names::kBronPoint)->transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    }
    /// The spawner on a copy of the character templates, as the bootstrap places it, handed
    /// the match parts made so far.
    Logic* MakeSpawner() {
        Object* m = engine::Assets::Instantiate(names::kMainTemplate);
        auto* logic = m->AddComponent<Logic>();
        const auto side = testutil::LiveMatchSide();
        logic->matchLinks = side->links();
        logic->cameras = side->cameras();
        return logic;
    }
    static Body* PlayerBody(const Logic& logic) {
        if (logic.players.size() != 1) return nullptr;
        const Role* role = logic.players[0].Get();
        return role ? role->human.Get() : nullptr;
    }

    GameController* game = nullptr;
    tumble::PlayerScoreController* scores = nullptr;
    PlayerBornPositionController* born = nullptr;
    Object* area = nullptr;
};

TEST_F(Spawner, AddPlayerMakesOnePlayerWithCameraNameScoreAndMasks) {
    // A player template whose ball carries no masks: the spawner must set them itself.
    engine::Assets::RegisterTemplate("Test/BarePlayer", [](Object& root) {
        tumble::BuildPlayerRoot(root);
        Object& ball = root.transform().Find(names::kBallObject)->object();
        ball.GetComponent<tumble::BodyCollider>()->collisionLayers = 0;
        ball.GetComponent<tumble::BodyMotion>()->grabLayers = 0;
        ball.GetComponent<tumble::CollisionProbe>()->groundCheck = false;
    });
    Logic* logic = MakeSpawner();
    tumble::Main::instance->playerPrefab = "Test/BarePlayer";
    logic->Init(3);

    ASSERT_EQ(logic->players.size(), 1u);
    Role* role = logic->players[0].Get();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(Role::all.size(), 1u);
    Body* body = role->human.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(game->getMainPlayer(), &role->object());
    EXPECT_EQ(Logic::instance.Get(), logic);

    // Masks: the hands' target search and the step-up see the walkable scenery.
    EXPECT_EQ(body->GetComponent<tumble::BodyCollider>()->collisionLayers, names::kStepUpLayers);
    EXPECT_EQ(body->GetComponent<tumble::BodyMotion>()->grabLayers, names::kGrabLayers);
    EXPECT_TRUE(body->GetComponent<tumble::CollisionProbe>()->groundCheck);

    // Camera: the rig follows the body and its camera is the match's.
    tumble::RoleCameraController* rig = role->cameraController.Get();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->object().name(), names::kCameraControllerObject);
    EXPECT_EQ(rig->human.Get(), body);
    engine::Camera* cam = rig->gameCam.Get();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(game->humanCamera.Get(), cam);
    EXPECT_EQ(game->mainCamera.Get(), cam);
    EXPECT_FALSE(cam->DrawsLayer(11));
    Frames(1);
    // One rig places the camera: the camera template's own rig is gone.
    EXPECT_EQ(role->object().GetComponentsInChildren<tumble::RoleCameraController>(true).size(), 1u);

    // Name and score entry: slot 3, image of the equipped skin, the player's flag.
    EXPECT_EQ(game->PlayerName, kPlayerName);
    ASSERT_EQ(tumble::PlayerScoreController::scoreList.size(), 1u);
    const tumble::PlayerScore& entry = *tumble::PlayerScoreController::scoreList[0];
    EXPECT_EQ(entry.pName, kPlayerName);
    EXPECT_EQ(entry.pIndex, 3);
    EXPECT_TRUE(entry.isPlayer);
    EXPECT_FALSE(entry.isAI);
    EXPECT_EQ(role->playerScore.Get(), &entry);

    auto* ready = role->GetComponent<tumble::ReadyGameController>();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->Index, 4);
    EXPECT_EQ(ready->BodyType, 2);
}

// The skin's texture, and for a skin with a head look that look alone, whose blink follows the
// body's.
TEST_F(Spawner, PlayerWearsTheEquippedSkinOrTheSecondOwnedOne) {
    auto item = [](int id, const std::string& icon) {
        auto it = std::make_shared<tumble::ShopItem>();
        it->ItemId = id;
        it->iconPath = icon;
        if (id >= 12 && id <= 15) {
            it->modeHead = 1;
            it->headpath = "Head" + std::to_string(id);
        }
        return it;
    };
    struct Case {
        int equipped;
        std::vector<int> owned;
        const char* texture;
        const char* head;  ///< the head look shown, or none
    };
    // Skin 11 is the default body's own look.
    const Case cases[] = {{13, {1, 12}, "ShopMode/Skin13", "Head13"},
                          {0, {1, 12}, "ShopMode/Skin12", "Head12"},
                          {0, {1}, "ShopMode/Skin11", nullptr},
                          {99, {1, 12}, "ShopMode/Skin11", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equipped);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        tumble::RegisterCharacterTemplates();
        BuildStage();
        for (int id = 11; id <= 15; ++id)
            tumble::ShopXMLloadManager::shopitemlist.push_back(item(id, "Skin" + std::to_string(id)));
        for (int id : c.owned) {
            const std::string icon = id < 10 ? "BallImage1" : "Skin" + std::to_string(id);
            tumble::BagXMLloadManager::BagItemList.push_back(item(id, icon));
        }
        engine::Preferences::SetInt("MyPlayerMode", c.equipped);
        Logic* logic = MakeSpawner();
        logic->Init(1);
        const Role* role = logic->players.at(0).Get();
        const tumble::BodySkin* skin = role->customization.Get();
        const tumble::RagdollModel* model = skin ? skin->main.Get() : nullptr;
        ASSERT_NE(model, nullptr);
        const engine::Renderer* renderer = model->object().GetComponentInChildren<engine::Renderer>(true);
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sharedMaterial(), nullptr);
        const std::shared_ptr<engine::Image> worn = renderer->sharedMaterial()->mainTexture;
        EXPECT_EQ(worn, engine::Assets::Load<engine::Image>(c.texture));

        const Body* body = role->human.Get();
        std::vector<std::string> shown;
        for (const char* look : {"Head12", "Head13", "Head14", "Head15", "Head17"}) {
            const engine::Transform* head = model->transform().Find(std::string("Model/Body/") + look);
            ASSERT_NE(head, nullptr) << look;
            if (head->object().activeInHierarchy()) shown.emplace_back(look);
        }
        EXPECT_EQ(shown, c.head ? std::vector<std::string>{c.head} : std::vector<std::string>{});
        ASSERT_TRUE(body->bodyAnim);
        EXPECT_EQ(body->bodyAnim->object().name(), "Body");
        if (c.head) {
            ASSERT_TRUE(body->headAnim);
            EXPECT_EQ(body->headAnim->object().name(), c.head);
        } else {
            EXPECT_FALSE(body->headAnim);
        }
    }
    tumble::BagXMLloadManager::BagItemList.clear();
}

TEST_F(Spawner, ResetPlayerDropsTheBodyInAtRestAtASpawnPoint) {
    Logic* logic = MakeSpawner();
    logic->Init(1);
    Body* body = PlayerBody(*logic);
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->rigidbodies.empty());
    engine::Rigidbody* first = body->rigidbodies.front().Get();
    const float spawnMass = first->mass();
    // Spawned at rest, a body is dropped from where a free fall reaches the point in 4 s.
    const float dropHeight = 0.5f * 9.81f * 16.0f;

    struct Case {
        bool leftTower;
        float pointY;
    };
    for (const Case& c : {Case{false, 2.0f}, Case{true, 2.0f - 50.0f}, Case{false, 2.0f}}) {
        SCOPED_TRACE(c.leftTower);
        for (const auto& h : body->rigidbodies) h->SetVelocity(Vector3(3.0f, -12.0f, 2.0f));
        first->SetMass(0.2f);  // as a sticky ball's drag leaves it
        body->isGetDownTower = c.leftTower;
        body->isInvincible = false;
        body->isStandUp = true;
        body->motionControl->isGo = false;
        Logic::resetPlayer();

        for (const auto& h : body->rigidbodies) EXPECT_LT(engine::Math3::Magnitude(h->velocity()), 1e-4f);
        EXPECT_FLOAT_EQ(first->mass(), spawnMass);
        const Vector3 ball = body->transform().position();
        EXPECT_NEAR(ball.y, c.pointY + dropHeight, 0.6f);
        EXPECT_GE(std::abs(ball.x), 1.0f - 1e-2f);
        EXPECT_GE(std::abs(ball.z), 1.0f - 1e-2f);
        EXPECT_FALSE(body->isGetDownTower);
        EXPECT_TRUE(body->isInvincible);
        EXPECT_FALSE(body->isStandUp);
        EXPECT_TRUE(body->motionControl->isGo);
        EXPECT_EQ(body->state, tumble::GameConstants::RoleState::Spawning);
    }
}

// The stage's bomb, hidden until the player takes it up, is the body's to carry from its first
// spawn: carried, it keeps in front of the right hand.
TEST_F(Spawner, TheCarriedBombKeepsInFrontOfTheRightHand) {
    Object* bomb = Object::Create(names::kStageProperty);
    auto* prop = bomb->AddComponent<tumble::StagePropController>();
    bomb->SetActive(false);
    Logic* logic = MakeSpawner();
    logic->Init(1);
    Body* body = PlayerBody(*logic);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->stageProp.Get(), bomb);

    bomb->SetActive(true);
    prop->useStageProp = true;
    Frames(3, 0.02f);
    const Vector3 hand = body->ragdoll->partRightHand.transform->transform().position();
    const Vector3 at = bomb->transform().position();
    EXPECT_NEAR(at.x, hand.x, 0.2f);
    EXPECT_NEAR(at.y, hand.y, 0.2f);
    EXPECT_NEAR(at.z, hand.z + 2.0f, 0.2f);
}

// After a respawn the body blinks while it is invincible. Its name must blink with it: a name
// left hanging over an empty spot in the blink's dark half reads as a body sunk into the floor.
// A body hidden for the tower in the middle of the blink keeps its name and hat hidden past it.
TEST_F(Spawner, ARespawnedPlayersNameBlinksWithItsBody) {
    for (bool hiddenMidway : {false, true}) {
        SCOPED_TRACE(hiddenMidway ? "hidden for the tower midway" : "blink alone");
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        tumble::RegisterCharacterTemplates();
        BuildStage();
        Logic* logic = MakeSpawner();
        logic->Init(1);
        Body* body = PlayerBody(*logic);
        ASSERT_NE(body, nullptr);
        tumble::Ragdoll* rag = body->ragdoll.Get();
        ASSERT_NE(rag, nullptr);
        const engine::Transform* name = rag->nameTag ? rag->nameTag->transform().Find("Name") : nullptr;
        ASSERT_NE(name, nullptr);
        const auto* label = name->object().GetComponentInChildren<engine::TextMesh>(true);
        const auto meshes = body->object().GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(meshes.empty());
        // A skin's hat on the head, as the skins that wear one put it there.
        Object* hat = Object::Create("Hat", &rag->partHead.transform->transform());
        hat->AddComponent<engine::MeshRenderer>();
        rag->hat = hat;
        const auto* hatRenderer = hat->GetComponent<engine::MeshRenderer>();
        auto nameShown = [&] { return name->object().activeInHierarchy() && label->enabled(); };
        auto hatShown = [&] { return hatRenderer->enabled(); };
        auto bodyShown = [&] {
            return std::any_of(meshes.begin(), meshes.end(), [](const engine::SkinnedMeshRenderer* m) {
                return m->enabled() && m->object().activeInHierarchy();
            });
        };

        // A fall-off's stand-up, held still so that nothing but the blink changes the picture.
        body->Petrified();
        body->state = tumble::GameConstants::RoleState::Idle;
        body->isFallDown = true;
        body->isFirstStand = false;
        body->isInvincible = true;
        body->OnStand();
        int darkFrames = 0;
        for (int frame = 0; frame < 150; ++frame) {  // 2.5 s at 60 frames a second
            if (hiddenMidway && frame == 60) body->disappearSelf(true);
            Frames(1);
            if (!bodyShown()) ++darkFrames;
            if (nameShown()) ASSERT_TRUE(bodyShown()) << "the name shows over no body at frame " << frame;
            if (hatShown()) ASSERT_TRUE(bodyShown()) << "the hat shows over no body at frame " << frame;
        }
        EXPECT_GT(darkFrames, 0) << "the body never blinked";
        EXPECT_FALSE(body->isInvincible);
        EXPECT_EQ(nameShown(), !hiddenMidway);
        EXPECT_EQ(hatShown(), !hiddenMidway);
    }
}

TEST_F(Spawner, ResetPlayerKeepsAnOverheadBallAndDropsAHeldOne) {
    Logic* logic = MakeSpawner();
    logic->Init(1);
    Body* body = PlayerBody(*logic);
    ASSERT_NE(body, nullptr);
    for (const bool overhead : {true, false}) {
        SCOPED_TRACE(overhead);
        Object* ball = Object::Create("CanCatch");
        body->canCatch = ball;
        body->setIsLift(overhead);
        Logic::resetPlayer();
        EXPECT_EQ(body->canCatch.Get() != nullptr, overhead);
        EXPECT_FALSE(ball->activeSelf());
        Frames(1);
    }
}

TEST_F(Spawner, StartGameLogicLoadsForAFifthOfASecond) {
    Logic* logic = MakeSpawner();
    logic->StartGameLogic();
    EXPECT_EQ(Logic::gameState, GameState::Loading);
    Frames(9, 0.02f);
    EXPECT_EQ(Logic::gameState, GameState::Loading);
    Frames(2, 0.02f);
    EXPECT_EQ(Logic::gameState, GameState::Playing);
    // A stopped clock holds the phase.
    logic->StartGameLogic();
    engine::Time::SetTimeScale(0.0f);
    Frames(20, 0.02f);
    EXPECT_EQ(Logic::gameState, GameState::Loading);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Spawner, ProjectorLayerShowsOnlyWhileABotMansTheTower) {
    Logic* logic = MakeSpawner();
    logic->Init(1);
    auto* tower = Object::Create("Tower")->AddComponent<tumble::TowerController>();
    Object* bot = Object::Create("AIPlayer");
    Object* model = Object::Create("GunnerModel");
    const engine::Camera* cam = logic->players[0]->cameraController->gameCam.Get();
    ASSERT_NE(cam, nullptr);
    struct Case {
        const char* what;
        Object* gunner;
        tumble::RoundState roundState;
        bool hasTower;
        bool shown;
    };
    const Case cases[] = {{"a bot", bot, tumble::RoundState::BotTower, true, true},
                          {"free", nullptr, tumble::RoundState::Playing, true, false},
                          {"the player's model", model, tumble::RoundState::PlayerTower, true, false},
                          {"the player's own root", &logic->players[0]->object(), tumble::RoundState::Playing, true, false},
                          {"a bot after the floors fell", bot, tumble::RoundState::BotTower, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tower->holdPlayer = c.gunner;
        game->updateGameState(c.roundState);
        game->isHasTower = c.hasTower;
        logic->FixedUpdate();
        EXPECT_EQ(cam->DrawsLayer(11), c.shown);
    }
}

TEST_F(Spawner, HandsForTheStageProp) {
    Logic* logic = MakeSpawner();
    logic->Init(1);
    Role* role = logic->players[0].Get();
    struct Case {
        float left, right;
        bool takeOn;
        float leftAfter, rightAfter;
    };
    const Case cases[] = {{1, 0, true, 0, 1}, {0, 0, true, 0, 1}, {1, 1, true, 0, 1}, {0.5f, 0.5f, true, 0.5f, 0.5f},
                          {1, 1, false, 1, 0}, {0, 1, false, 0, 0}};
    for (const Case& c : cases) {
        role->leftExtend = c.left;
        role->rightExtend = c.right;
        if (c.takeOn)
            Logic::takeOnHandsProps();
        else
            Logic::takeOffHandsProps();
        EXPECT_EQ(role->leftExtend, c.leftAfter) << c.left << c.right << c.takeOn;
        EXPECT_EQ(role->rightExtend, c.rightAfter) << c.left << c.right << c.takeOn;
    }
}

TEST_F(Spawner, GunnerModelIsAStillBodyWithoutCameraFacingTheTower) {
    Logic* logic = MakeSpawner();
    logic->Init(1);
    Object* tower = Object::Create("Tower");
    tower->transform().SetEulerAngles(Vector3(0.0f, 120.0f, 0.0f));
    Role* model = logic->CreateNewPlayer(Vector3(2.0f, 5.0f, 1.0f), *tower);
    ASSERT_NE(model, nullptr);
    Frames(1);
    EXPECT_TRUE(model->isModel);
    EXPECT_EQ(logic->players.size(), 1u);
    EXPECT_EQ(model->object().transform().Find(names::kCameraControllerObject), nullptr);
    Body* body = model->human.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetComponent<tumble::BodyCollider>()->collisionLayers, names::kStepUpLayersTower);
    EXPECT_TRUE(body->isArrive);
    EXPECT_TRUE(body->disableInput);
    EXPECT_NEAR(model->controls->targetYawAngle, 120.0f, 1e-3f);
    EXPECT_EQ(model->leftExtend, 1.0f);
    EXPECT_EQ(model->rightExtend, 1.0f);
    // The match's player record stays the player's.
    EXPECT_EQ(game->playerInfo.Get(), logic->players[0]->playerInfo.Get());
}

// The bootstrap of a match stage reached through the loading scene: the tables are read.
class Bootstrap : public Spawner {
protected:
    void SetUp() override {
        testutil::TestWorld::SetUp();
        engine::Preferences::SetString("Name", kPlayerName);
        tumble::RegisterCharacterTemplates();
        LoadTables();
        BuildStage();
    }
    /// What the loading scene leaves in memory.
    void LoadTables() {
        Object* readers = Object::Create(names::kConfigReaders);
        readers->AddComponent<tumble::LoadGameModeXML>();
        readers->AddComponent<tumble::ShopXMLloadManager>();
        readers->AddComponent<tumble::AllBallLoader>();
        readers->AddComponent<tumble::BallDataLoader>();
        readers->AddComponent<tumble::LoadAudioXML>();
        readers->AddComponent<tumble::LanguageXML>();
        readers->AddComponent<tumble::LoadPlayerLevelXML>();
        Frames(3);
        ASSERT_EQ(tumble::XmlLoader::PendingReads(), 0);
        engine::World::Reset();
    }
    /// The bootstrap and the props of the match of `side` (one of the stage's controller when
    /// none is given), handed its bots as the stage's builder hands them.
    void BuildMatchObjects(std::shared_ptr<tumble::MatchSide> side = nullptr) {
        if (!side) {
            side = std::make_shared<tumble::MatchSide>();
            side->parts.game = game;
        }
        props = Object::Create("PropFactory")->AddComponent<tumble::PropFactory>();
        start = Object::Create(names::kStartGameObject)->AddComponent<tumble::StartGame>();
        side->bots = tumble::MakeMatchBots(*side);
        start->bots = side->bots.get();
        matchSide = side;
    }
    std::shared_ptr<tumble::MatchSide> matchSide;
    tumble::PropFactory* props = nullptr;
    tumble::StartGame* start = nullptr;
};

TEST_F(Bootstrap, FirstFrameMakesThePlayerAfterShrinkingAnAreaAndHandsTheBotsTheOtherSlots) {
    BuildMatchObjects();
    Frames(1);
    Logic* logic = Logic::instance.Get();
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(Logic::gameState, GameState::Loading);
    Body* body = PlayerBody(*logic);
    ASSERT_NE(body, nullptr);
    // The only area was shrunk before the player's drop point was drawn from it.
    EXPECT_FLOAT_EQ(area->transform().localScale().x, 0.05f);
    const Vector3 p = body->transform().position();
    EXPECT_LE(std::abs(p.x), 0.5f);
    EXPECT_LE(std::abs(p.z), 0.5f);

    ASSERT_EQ(tumble::PlayerScoreController::scoreList.size(), 1u);
    const int slot = tumble::PlayerScoreController::scoreList[0]->pIndex;
    EXPECT_EQ(slot, start->playerSlot);
    tumble::AILogic* bots = tumble::AILogic::Instance.Get();
    ASSERT_NE(bots, nullptr);
    std::vector<int> all = bots->scoreSlots;
    all.push_back(slot);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(props->createRequests, 1);
    Frames(15, 0.02f);
    EXPECT_EQ(Logic::gameState, GameState::Playing);
    // The ready stage let both kinds of input through.
    EXPECT_TRUE(tumble::StartGame::disableInput);
    EXPECT_TRUE(tumble::AIStartGame::disableInput);
}

TEST_F(Bootstrap, PlayerDropsOntoTheStageAndStands) {
    Object* floor = Object::Create("floor1");
    floor->SetTag(names::kTagGround);
    floor->SetLayer(names::kLayerIgnoreLadder);
    floor->transform().SetPosition(Vector3(0.0f, -10.0f, 0.0f));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(200.0f, 20.0f, 200.0f));
    BuildMatchObjects();
    Frames(1);
    ASSERT_NE(Logic::instance.Get(), nullptr);
    Body* body = PlayerBody(*Logic::instance.Get());
    ASSERT_NE(body, nullptr);
    // The drop takes about four seconds, the knock-out and the wake-up two more.
    Frames(300, 0.02f);
    const Vector3 p = body->transform().position();
    EXPECT_TRUE(body->onGround);
    EXPECT_EQ(body->state, tumble::GameConstants::RoleState::Idle);
    EXPECT_LT(p.y, 1.0f);
    // On the shrunk spawn area, at the stage's centre.
    EXPECT_LT(std::hypot(p.x, p.z), 1.0f);
}

TEST_F(Bootstrap, TrainingMakesNoBoxesOrPickUps) {
    tumble::GameData::IsNewPlayerHelp = true;
    auto* help = Object::Create("NewPlayerHelpController")->AddComponent<tumble::NewPlayerHelpController>();
    tumble::NewPlayerHelpController::Instance = help;
    BuildMatchObjects();
    Frames(1);
    EXPECT_EQ(props->createRequests, 0);
    ASSERT_NE(Logic::instance.Get(), nullptr);
    // The player and its camera belong to the training controller, not to a match.
    const engine::Camera* cam = Logic::instance->players.at(0)->cameraController->gameCam.Get();
    EXPECT_EQ(help->mainCamera.Get(), cam);
    EXPECT_EQ(game->mainCamera.Get(), nullptr);
    EXPECT_EQ(game->getMainPlayer(), nullptr);
    // Training keeps no score list.
    EXPECT_TRUE(tumble::PlayerScoreController::scoreList.empty());
    tumble::GameData::IsNewPlayerHelp = false;
}

TEST_F(Bootstrap, WithoutRespawnPointNothingIsMade) {
    Object::Destroy(Object::Find(names::kBronPoint));
    Frames(1);
    BuildMatchObjects();
    engine::LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Contains("出生点错误"));
    EXPECT_EQ(Logic::instance.Get(), nullptr);
    EXPECT_TRUE(Role::all.empty());
}

TEST_F(Bootstrap, EveryMatchStartsFresh) {
    BuildMatchObjects();
    Frames(1);
    // As GO leaves them.
    start->readyGamesIsGO = true;
    start->isShowLifeImage = true;
    tumble::StartGame::disableInput = true;
    ASSERT_EQ(tumble::PlayerScoreController::scoreList.size(), 1u);

    // The next match: a new scene, class-wide fields as the last match left them.
    engine::World::Reset();
    BuildStage();
    BuildMatchObjects();
    Frames(1);
    EXPECT_FALSE(start->readyGamesIsGO);
    EXPECT_FALSE(start->isShowLifeImage);
    EXPECT_TRUE(tumble::StartGame::disableInput);
    EXPECT_EQ(tumble::StartGame::instance.Get(), start);
    ASSERT_NE(Logic::instance.Get(), nullptr);
    EXPECT_EQ(Logic::instance->players.size(), 1u);
    EXPECT_EQ(std::count_if(Role::all.begin(), Role::all.end(), [](const auto& h) { return h.Get() != nullptr; }), 1);
    EXPECT_EQ(tumble::PlayerScoreController::scoreList.size(), 1u);
    EXPECT_EQ(tumble::AILogic::Instance->scoreSlots.size(), 4u);
}

// Two matches made one after the other in one world, each bootstrap handed its own match side
// as the stage builder hands it: the player and the bots each bootstrap makes answer from their
// own match's controller and look through its camera, whichever controller was made last.
TEST_F(Bootstrap, TwoMatchesEachAnswerFromTheirOwnController) {
    struct Match {
        GameController* game = nullptr;
        std::shared_ptr<tumble::MatchSide> side;
        Body* player = nullptr;
        tumble::AIBody* bot = nullptr;
        std::vector<Object*> roots;  ///< the player's and the bot's character roots
    };
    // The bots' spawn points, shared by both matches.
    auto* bots = Object::Create(names::kAIStartGameObject)->AddComponent<tumble::AIStartGame>();
    for (int i = 0; i < 4; ++i)
        bots->bronPoints.emplace_back(Object::Create(names::kAIBronPointPrefix + std::to_string(i + 1)));
    Match matches[2];
    for (int i = 0; i < 2; ++i) {
        Match& m = matches[i];
        m.game = i == 0 ? game : Object::Create("GameController2")->AddComponent<GameController>();
        m.side = std::make_shared<tumble::MatchSide>();
        m.side->parts.game = m.game;
        m.game->side = m.side;
        BuildMatchObjects(m.side);
        m.game->bots = m.side->bots.get();
        start->matchLinks = m.side->links();
        start->cameras = m.side->cameras();
        m.side->parts.start = start;
        Frames(1);
        ASSERT_NE(Logic::instance.Get(), nullptr);
        m.player = PlayerBody(*Logic::instance.Get());
        ASSERT_NE(m.player, nullptr);
        m.roots.push_back(&Logic::instance->players[0]->object());
        const tumble::AILogic* roster = tumble::AILogic::Instance.Get();
        ASSERT_TRUE(roster && !roster->players.empty());
        m.bot = roster->players[0]->human.Get();
        ASSERT_NE(m.bot, nullptr);
        m.roots.push_back(&roster->players[0]->object());
    }
    ASSERT_EQ(GameController::Instance.Get(), matches[1].game);
    // Each match sees through its own player's camera.
    ASSERT_NE(matches[0].game->mainCamera.Get(), matches[1].game->mainCamera.Get());
    matches[0].game->updateGameState(tumble::RoundState::StickyDrag);
    matches[1].game->updateGameState(tumble::RoundState::Playing);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "the first match" : "the second match");
        const bool dragged = i == 0;
        EXPECT_EQ(matches[i].player->matchLinks.round().stickyDrag(), dragged);
        EXPECT_EQ(matches[i].bot->matchLinks.round().stickyDrag(), dragged);
        for (const Object* root : matches[i].roots) {
            const auto plates = root->GetComponentsInChildren<tumble::Billborad>(true);
            EXPECT_FALSE(plates.empty()) << root->name();
            for (const tumble::Billborad* plate : plates) EXPECT_EQ(plate->cameras->MatchCamera(), matches[i].game->mainCamera.Get());
            // Its hit rules count for its own match.
            const auto rules = root->GetComponentsInChildren<tumble::CubeCollider>(true);
            EXPECT_GT(rules.size(), 1u) << root->name();
            for (const tumble::CubeCollider* rule : rules) EXPECT_EQ(rule->side, matches[i].side) << rule->object().name();
        }
    }
    // A message from the first match's player reaches the first controller only.
    matches[0].player->matchLinks.round().endStickyDrag();
    matches[1].game->updateGameState(tumble::RoundState::StickyDrag);
    EXPECT_EQ(matches[0].game->gameState(), tumble::RoundState::Playing);
    EXPECT_EQ(matches[1].game->gameState(), tumble::RoundState::StickyDrag);

    // Each roster put its bots in its own match's list; a bot that is out leaves that list only.
    const auto listed = [](const GameController& g, const Object* root) {
        return std::any_of(g.allPlayerList.begin(), g.allPlayerList.end(), [root](const auto& h) { return h.Get() == root; });
    };
    Object* out = matches[0].roots[1];
    ASSERT_TRUE(listed(*matches[0].game, out));
    ASSERT_FALSE(listed(*matches[1].game, out));
    const size_t others = matches[1].game->allPlayerList.size();
    matches[0].bot->deadPlayer();
    EXPECT_FALSE(listed(*matches[0].game, out));
    EXPECT_EQ(matches[1].game->allPlayerList.size(), others);
}

TEST_F(Bootstrap, StageOpenedDirectlyReadsItsTablesBeforeMakingAnything) {
    tumble::ClassStatics::ResetAll();
    engine::World::Reset();
    BuildStage();
    // The equipped skin is looked up in the catalogue as the player is made: it is worn only
    // if the catalogue had arrived by then.
    engine::Preferences::SetInt("MyPlayerMode", 13);
    engine::LogCapture log;
    BuildMatchObjects();
    Frames(1);
    EXPECT_TRUE(start->readsOwnTables());
    EXPECT_EQ(Logic::instance.Get(), nullptr);
    Frames(4);
    EXPECT_TRUE(log.Contains("opened directly"));
    EXPECT_EQ(tumble::Main::bodyDressing().skinTexture, engine::Assets::Load<engine::Image>("ShopMode/Skin13"));
    EXPECT_FALSE(tumble::LoadGameModeXML::AllGameMode.empty());
    EXPECT_FALSE(tumble::ShopXMLloadManager::shopitemlist.empty());
    EXPECT_GT(tumble::AllBallLoader::Count(), 0u);
    ASSERT_NE(Logic::instance.Get(), nullptr);
    EXPECT_EQ(tumble::PlayerScoreController::scoreList.size(), 1u);

    // Through the loading scene nothing is read again and the set-up takes the first frame.
    engine::World::Reset();
    BuildStage();
    BuildMatchObjects();
    Frames(1);
    EXPECT_FALSE(start->readsOwnTables());
    EXPECT_NE(Logic::instance.Get(), nullptr);
}

TEST(StartGameSlots, PlayerSlotIsUniformAndTheBotsGetTheOtherFour) {
    engine::Random draws(99);
    int counts[6] = {};
    constexpr int kDraws = 5000;
    for (int i = 0; i < kDraws; ++i) {
        std::vector<int> slots{1, 2, 3, 4, 5};
        const int slot = tumble::StartGame::DrawPlayerSlot(slots, draws);
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, 5);
        ++counts[slot];
        ASSERT_EQ(slots.size(), 4u);
        EXPECT_EQ(std::count(slots.begin(), slots.end(), slot), 0);
    }
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_GT(counts[slot], kDraws / 5 - 150) << slot;
        EXPECT_LT(counts[slot], kDraws / 5 + 150) << slot;
    }
}

class ReadyStage : public testutil::TestWorld {};

TEST_F(ReadyStage, ReadyComponentLetsInputThroughAndDrawsItsSpeed) {
    std::set<int> speeds;
    const auto stream = std::make_shared<engine::Random>(1);
    for (int i = 0; i < 60; ++i) {
        tumble::StartGame::disableInput = false;
        tumble::AIStartGame::disableInput = false;
        auto* ready = Object::Create("Role")->AddComponent<tumble::ReadyGameController>();
        const auto side = std::make_shared<tumble::MatchSide>();
        const auto bots = tumble::MakeMatchBots(*side);
        ready->bots = bots.get();  // as a spawner hands them
        ready->draws.Hand(stream);
        Frames(1);
        EXPECT_TRUE(tumble::StartGame::disableInput);
        EXPECT_TRUE(tumble::AIStartGame::disableInput);
        speeds.insert(static_cast<int>(std::lround(ready->speed * 10.0f)));
    }
    EXPECT_EQ(speeds, (std::set<int>{16, 17, 18, 19, 20}));
}

TEST_F(ReadyStage, PointsComeOutAsAPermutationOfTheFirstFiveByName) {
    const char* found[] = {"p6", "p3", "p1", "p5", "p0", "p4", "p2"};
    for (const bool training : {false, true}) {
        SCOPED_TRACE(training);
        engine::World::Reset();
        tumble::GameData::IsNewPlayerHelp = training;
        for (const char* n : found) Object::Create(n)->SetTag(names::kTagReadyStage);
        std::set<std::vector<std::string>> orders;
        const auto stream = std::make_shared<engine::Random>(1);
        for (int run = 0; run < 12; ++run) {
            auto* ready = Object::Create("readyStage")->AddComponent<tumble::readyStageRandom>();
            ready->draws.Hand(stream);  // as the scene builder hands it
            Frames(1);
            std::vector<std::string> order;
            for (const auto& h : ready->RelxyPathPoints) order.push_back(h->name());
            ASSERT_EQ(order.size(), 5u);
            orders.insert(order);
            std::vector<std::string> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            if (training)
                EXPECT_EQ(order, (std::vector<std::string>{"p6", "p3", "p1", "p5", "p0"}));
            else
                EXPECT_EQ(sorted, (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4"}));
        }
        EXPECT_EQ(orders.size() > 1, !training);
    }
    tumble::GameData::IsNewPlayerHelp = false;
}

TEST_F(ReadyStage, BeginPanelStartsTheReadyCountDown) {
    auto* click = Object::Create("BeginPanel")->AddComponent<tumble::BeginPanelClick>();
    click->beginClick();  // no match controller: nothing happens
    auto* game = Object::Create("GameController")->AddComponent<GameController>();
    Object* camera = Object::Create("PCamera");
    auto* view = camera->AddComponent<tumble::PlayerCamera>();
    game->playerCamera = camera;
    game->canvas = Object::Create(names::kCanvas);
    game->canvas->AddComponent<tumble::UIController>();
    for (const tumble::RoundState before : {tumble::RoundState::BeforeReady, tumble::RoundState::GameOver}) {
        SCOPED_TRACE(static_cast<int>(before));
        game->updateGameState(before);
        view->updateCameraState(0);
        click->beginClick();
        const tumble::RoundState after = before == tumble::RoundState::GameOver ? before : tumble::RoundState::Ready;
        EXPECT_EQ(game->gameState(), after);
        EXPECT_EQ(view->cameraState, 1);
    }
}

}  // namespace


namespace {

// A debug replay held over from the last player ends when the spawner makes the new one.
TEST_F(Spawner, MakingThePlayerEndsAReplay) {
    using Replay = tumble::MyReplayRecorder;
    Replay* replay = Object::Create("Replay")->AddComponent<Replay>();
    replay->state = Replay::ReplayState::Stop;
    Logic* logic = MakeSpawner();
    logic->Init(1);
    EXPECT_EQ(replay->state, Replay::ReplayState::None);
    EXPECT_FALSE(Replay::isPlaying());
}

}  // namespace
