#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "rewards/LoadAwardXML.h"
#include "engine/ui/Text.h"
#include "rewards/MadelLevelController.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
namespace names = tumble::names;

class LobbyMedals : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
    }
};

// Entering the lobby after a match commits its place once, before the level awards are marked
// and counted, with the tables the menu reads itself.
TEST_F(LobbyMedals, TheLobbyCommitsTheLastMatchAndMarksTheLevelAwards) {
    engine::Preferences::SetInt("PlayerCredit", 50);
    engine::Preferences::SetInt("MadelLevelId", 1);
    for (int i = 1; i <= 5; ++i) {
        auto entry = std::make_shared<tumble::PlayerScore>();
        entry->isPlayer = i == 1;
        tumble::PlayerScoreController::scoreList.push_back(entry);
    }
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(6);
    // First place at the first level is worth 30; 80 is past the first award segment (0 to 60).
    EXPECT_EQ(engine::Preferences::GetInt("PlayerCredit"), 80);
    EXPECT_EQ(engine::Preferences::GetInt("MadelLevelId"), 2);
    EXPECT_TRUE(tumble::PlayerScoreController::scoreList.empty());
    ASSERT_FALSE(tumble::LoadAwardXML::awardList.empty());
    EXPECT_EQ(tumble::LoadAwardXML::awardList[0].isGetAward, 2);
    EXPECT_EQ(tumble::LoadAwardXML::awardList[1].isGetAward, 2) << "the segment holding 80 carries an item";
    EXPECT_EQ(tumble::LoadAwardXML::awardList[2].isGetAward, 1);
    tumble::MadelLevelController* medal = tumble::MadelLevelController::Instandce.Get();
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->awardImageTimes, 2);
    EXPECT_TRUE(medal->awardImage->transform().GetChild(0)->object().activeSelf()) << "the red dot";
    ASSERT_NE(medal->nowCreditText.Get(), nullptr);
    EXPECT_EQ(medal->nowCreditText->text(), "80");
}

}  // namespace
