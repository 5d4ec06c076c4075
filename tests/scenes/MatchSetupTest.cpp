// The lobby's choices reach the match through the value the stage builder reads once: the size
// level, the ball count, the cannon level and the bought buffs play as they were when the stage
// was built, whatever the lobby's records say later in the match; a restart plays the bought
// buffs again.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "arena/BodyBuffList.h"
#include "arena/BodyBuffController.h"
#include "arena/IBuff.h"
#include "characters/Body.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "match/GameController.h"
#include "match/PaidMatch.h"
#include "match/ThrowBallFactory.h"
#include "records/BallCatalogue.h"
#include "records/BuffDataInfo.h"
#include "records/BuffType.h"
#include "records/LoadStageAndBallXML.h"
#include "records/ShopItem.h"
#include "rewards/CapsuleStationController.h"
#include "rewards/SlotMachineController.h"
#include "scenes/Scenes.h"

namespace {

using tumble::BuffDataInfo;
using tumble::BuffType;
using tumble::CapsuleStationController;
using tumble::SlotMachineController;

// At 0.02 s a frame, the 50 frames OpenStage allows come to one second, and the 3000 allowed for
// reaching GO to one minute.
constexpr float kFrame = 0.02f;

// The type's number goes into both the id and the type field; BuffTypes reads the latter back, so
// tests can compare with ToInt of the same enum value.
BuffDataInfo Row(BuffType type, float value) {
    BuffDataInfo row;
    row.buffId = 30000 + tumble::ToInt(type);
    row.type = tumble::ToInt(type);
    row.value = value;
    row.operation = 1;
    row.des = "buff";
    return row;
}

// Tests fill the preferences and the two static buff holders before calling OpenStage, because
// loading the stage is what takes them over.
class LobbyChoices : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The number in the second key must match the mode set here: it marks that mode as played
        // before, so the match starts without its introduction.
        engine::Preferences::SetInt("PlayerGameModel", 2);
        engine::Preferences::SetInt("PlayerGame2", 1);
        tumble::RegisterGameScenes();
    }

    /// Opens the first stage and plays until the player's body stands in it.
    tumble::Body* OpenStage() {
        engine::SceneManager::LoadSceneImmediate(tumble::names::kStage1Index);
        // The player need not exist right after the load, so the controller is looked up anew each
        // frame; if none appears in time the result is null, which callers must check.
        for (int i = 0; i < 50; ++i) {
            Frames(1, kFrame);
            tumble::GameController* game = tumble::GameController::Instance.Get();
            if (game && game->player) {
                // The local variable hides the member of the same name, hence this->.
                this->game = game;
                return game->player->GetComponentInChildren<tumble::Body>();
            }
        }
        return nullptr;
    }

    // Sorting makes the result independent of the order in which buffs were attached, so expected
    // lists must be in ascending enum order. Duplicates stay in, so a buff applied twice fails the
    // comparison.
    static std::vector<int> BuffTypes(const tumble::Body& body) {
        std::vector<int> types;
        for (const auto& h : tumble::BodyBuffList::ControllersOf(body))
            if (h) types.push_back(h->buff->info.type);
        std::sort(types.begin(), types.end());
        return types;
    }

    // Set by OpenStage once the player exists; each further load replaces it.
    tumble::GameController* game = nullptr;
};

TEST_F(LobbyChoices, TheMatchPlaysWhatTheLobbyChoseWhenTheStageWasBuilt) {
    // Each of these three values differs from the one written later in the match, so a late read
    // would change a result checked below.
    engine::Preferences::SetInt("stagemodelId", 3);
    engine::Preferences::SetInt("ballNum", 3);
    engine::Preferences::SetInt("ballmodelId", 2);
    CapsuleStationController::buyBuff = Row(BuffType::CHANGE_LIFE, 2);
    SlotMachineController::getBuffList[1] = Row(BuffType::BULLET_COUNT, 1);
    tumble::Body* body = OpenStage();
    ASSERT_NE(body, nullptr);
    const float size = tumble::LoadStageAndBallXML::ModeScale(3, 0.0f);
    const float cannon = tumble::LoadStageAndBallXML::ModeScale(2, 1.0f);
    // The packaged size table must tell the levels apart, or this case shows nothing.
    ASSERT_GT(size, 1.0f);
    // Level 0 is what the cannon preference is switched to later, so the two scales must differ
    // for the check after GO to mean anything.
    ASSERT_GT(cannon, tumble::LoadStageAndBallXML::ModeScale(0, 1.0f));
    EXPECT_EQ(BuffTypes(*body), (std::vector<int>{tumble::ToInt(BuffType::CHANGE_LIFE), tumble::ToInt(BuffType::BULLET_COUNT)}));

    // The lobby's records change in the middle of the match: nothing in it follows.
    engine::Preferences::SetInt("stagemodelId", 1);
    engine::Preferences::SetInt("ballNum", 1);
    engine::Preferences::SetInt("ballmodelId", 0);
    SlotMachineController::getBuffList[2] = Row(BuffType::CHANGE_SPEED, 1);

    // The limit keeps a match that never starts from hanging the test; the assertion after it
    // reports that case.
    for (int i = 0; i < 3000 && game->gameState() != tumble::RoundState::Playing; ++i) Frames(1, kFrame);
    ASSERT_EQ(game->gameState(), tumble::RoundState::Playing);
    EXPECT_EQ(body->maxBulletCount, 3) << "the ball count of the lobby's choice, counted at GO";
    EXPECT_FLOAT_EQ(body->GetMainPlayerMaxScale(), cannon);

    tumble::ThrowBallFactory* factory = tumble::ThrowBallFactory::instance.Get();
    ASSERT_NE(factory, nullptr);
    ASSERT_TRUE(tumble::BallCatalogue::CanCatchType);
    // The ball is made after the preferences changed, so its scale shows which size level the
    // factory works from.
    engine::Object* ball = factory->CreateThrowBall(*body, -1);
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, size * tumble::BallCatalogue::CanCatchType->modeScale);
    engine::Object::Destroy(ball);

    body->targetDirection = engine::Vector3(0.0f, 0.0f, 2.0f);
    body->CatchFirePos();
    const engine::Vector3 ahead = body->endPos - body->transform().position();
    // Only the horizontal distance counts. A size of 1.5, for example, would put the aim point 2 *
    // 0.5 = 1 further out than throwLength; a size of 1 would add nothing.
    EXPECT_NEAR(std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z), body->throwLength + 2.0f * (size - 1.0f), 1e-3f);

    EXPECT_EQ(BuffTypes(*body), (std::vector<int>{tumble::ToInt(BuffType::CHANGE_LIFE), tumble::ToInt(BuffType::BULLET_COUNT)}));
    // The entry under key 1 was taken when the stage was built, so the one left is the
    // CHANGE_SPEED row added under key 2.
    EXPECT_EQ(SlotMachineController::getBuffList.size(), 1u) << "a purchase made now waits for the next match";
}

TEST_F(LobbyChoices, ARestartPlaysTheBoughtBuffsAgainAndANewMatchDoesNot) {
    CapsuleStationController::buyBuff = Row(BuffType::CHANGE_LIFE, 2);
    SlotMachineController::getBuffList[3] = Row(BuffType::BULLET_COUNT, 1);
    const std::vector<int> bought{tumble::ToInt(BuffType::CHANGE_LIFE), tumble::ToInt(BuffType::BULLET_COUNT)};
    tumble::Body* body = OpenStage();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(BuffTypes(*body), bought);
    // With both holders empty, the buffs found after the restart can't have come from the lobby
    // again.
    EXPECT_FALSE(CapsuleStationController::buyBuff) << "one purchase serves one match";
    EXPECT_TRUE(SlotMachineController::getBuffList.empty());

    // Must come before the stage is loaded again, as it is what sets this load apart from a new
    // match.
    tumble::PaidMatch::RestartRequested();  // the pause menu's restart
    body = OpenStage();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(BuffTypes(*body), bought) << "the restart";

    // No restart is requested before this load, so it also shows that the earlier request served
    // one load only.
    body = OpenStage();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(BuffTypes(*body).empty()) << "a new match pays for its own buffs";
}

}  // namespace
