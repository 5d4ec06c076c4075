#pragma once
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/Body.h"
#include "characters/BodyCollider.h"
#include "characters/BodyController.h"
#include "characters/BodyMotion.h"
#include "characters/PlayerInfo.h"
#include "characters/RagdollTemplates.h"
#include "core/GameModel.h"
#include "core/LoadGameModeXML.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "core/XmlLoader.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "match/LiveMatchSide.h"
#include "records/BallCatalogue.h"
#include "records/ShopXMLloadManager.h"
#include "records/StatisticalDataManager.h"
#include "match/AllBallLoader.h"
#include "match/BallDataLoader.h"
#include "match/BallTemplates.h"
#include "match/CatchManager.h"
#include "match/GameController.h"
#include "match/Logic.h"
#include "match/MatchRecorder.h"
#include "records/MatchSetup.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/ThrowBallFactory.h"

namespace testutil {

/// A stand-in for a bot until the bots' own body exists: a full ragdoll body of the bots' kind,
/// so the hit rules treat it as a bot.
class StandInBot : public tumble::Body {
public:
    bool IsPlayerBody() const override { return false; }
};

/// A character as the match knows it: its root with the record, and its body.
struct Character {
    engine::Object* root = nullptr;
    tumble::Body* body = nullptr;
    tumble::PlayerInfo* info = nullptr;
    tumble::BodyController* controls = nullptr;
};

/// A match stage as far as the balls need it: the packaged tables read, the templates made in
/// code, the match controller playing the chosen mode, the ball factory, the box keeper, the
/// statistics and the score list. Characters are made by AddCharacter.
class BallStage : public TestWorld {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr int kStepsPerSecond = 50;

    void SetUp() override {
        TestWorld::SetUp();
        tumble::Logic::gameState = tumble::GameConstants::GameState::Playing;
        engine::Preferences::SetString("Name", "Pip");
        engine::Preferences::SetInt("MyStageMode", 1);
        tumble::RegisterBallTemplates();
        engine::Object* readers = engine::Object::Create("Readers");
        readers->AddComponent<tumble::ShopXMLloadManager>();
        readers->AddComponent<tumble::AllBallLoader>();
        readers->AddComponent<tumble::BallDataLoader>();
        readers->AddComponent<tumble::LoadGameModeXML>();
        Frames(3);
        ASSERT_TRUE(tumble::XmlLoader::FailedReads().empty());
        tumble::PrefabTemplates::LoadAll();
        tumble::BallCatalogue::EquipBall(1);  // the equipped ball above
        tumble::StatisticalDataManager::InitManager();
    }

    /// The match of `mode`, in play.
    void StartMatch(int mode) {
        engine::Preferences::SetInt("PlayerGameModel", mode);
        engine::Object* stage = engine::Object::Create("Match");
        game = stage->AddComponent<tumble::GameController>();
        auto setup = std::make_shared<tumble::MatchSetup>();
        setup->mode = mode;
        // No lobby keeps these matches.
        game->context = std::make_shared<tumble::MatchContext>(setup, &tumble::MatchRecorder::NoLobby());
        game->updateGameState(tumble::RoundState::Playing);
        factory = stage->AddComponent<tumble::ThrowBallFactory>();
        manager = engine::Object::Create("Boxes")->AddComponent<tumble::CatchManager>();
        // As the scene builder hands them.
        manager->mode = mode;
        manager->draws.Hand(game->context->randomStream());
        board = stage->AddComponent<tumble::PlayerScoreController>();
    }

    void Floor() {
        engine::Object* floor = engine::Object::Create("floor1");
        floor->SetTag(tumble::names::kTagGround);
        floor->SetLayer(tumble::names::kLayerIgnoreLadder);
        floor->transform().SetPosition(engine::Vector3(0.0f, -10.0f, 0.0f));
        floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200.0f, 20.0f, 200.0f));
    }

    /// The player (bot false) or a stand-in bot at `at`, with its score entry on `slot`.
    Character AddCharacter(bool bot, const engine::Vector3& at, int slot) {
        Character c;
        c.root = engine::Object::Create(bot ? "AIPlayer" : tumble::names::kPlayerRoleObject);
        c.info = c.root->AddComponent<tumble::PlayerInfo>();
        c.info->isAI = bot;
        if (game) c.info->PlayMode(game->context->mode());
        // A bot's record numbers the bot, never its score slot: the hit rules must find its entry
        // through its root.
        c.info->playerIndex = bot ? slot + 10 : 0;
        c.info->playerName = bot ? "Bot" + std::to_string(slot) : "Pip";
        c.controls = c.root->AddComponent<tumble::BodyController>();
        engine::Object* ball = tumble::CreateBoundRagdoll(at, &c.root->transform());
        ball->AddComponent<tumble::BodyCollider>()->collisionLayers = tumble::names::kStepUpLayers;
        ball->AddComponent<tumble::BodyMotion>()->grabLayers = tumble::names::kGrabLayers;
        c.body = bot ? ball->AddComponent<StandInBot>() : ball->AddComponent<tumble::Body>();
        c.body->HandMatch(testutil::LiveMatchLinks());
        c.body->controls = c.controls;
        c.body->Initialize();
        if (board) board->createScoreManager(c.info->playerName, slot, bot, bot ? 0 : 4).role = c.root;
        if (game) {
            if (bot) game->addAIPlayer(*c.root);
            else game->setMainPlayer(*c.root);
        }
        return c;
    }

    void Steps(int n) { Frames(n, kStep); }

    /// Drops the bodies where they are and steps until each has stood up.
    void StandUp(std::initializer_list<tumble::Body*> bodies) {
        for (tumble::Body* b : bodies) b->state = tumble::GameConstants::RoleState::Spawning;
        auto allUp = [&] {
            for (tumble::Body* b : bodies)
                if (!b->isStandUp) return false;
            return true;
        };
        for (int i = 0; i < 20 * kStepsPerSecond && !allUp(); ++i) Steps(1);
        ASSERT_TRUE(allUp());
    }

    /// A contact of `part` with `other`, as the physics reports it to the part's components.
    static engine::Collision ContactWith(engine::Object& other) {
        engine::Collision c;
        c.gameObject = &other;
        c.collider = other.GetComponent<engine::Collider>();
        c.transform = &other.transform();
        return c;
    }

    static tumble::PlayerScore* Entry(int slot) {
        for (const auto& e : tumble::PlayerScoreController::scoreList)
            if (e->pIndex == slot) return e.get();
        return nullptr;
    }

    static int Stat(const char* field) { return tumble::StatisticalDataManager::instance->GetData<int>(field); }

    tumble::GameController* game = nullptr;
    tumble::ThrowBallFactory* factory = nullptr;
    tumble::CatchManager* manager = nullptr;
    tumble::PlayerScoreController* board = nullptr;
};

}  // namespace testutil
