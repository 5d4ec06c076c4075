/*
 * Checks a character's lives, both as a count and as the row of pips that shows it, and the
 * vibration switch. The row hangs under a character object whose PlayerInfo holds the count;
 * InitBlood builds one pip for each life, and SetLifeNum then shows or hides the pips already
 * built. The last two tests leave the row out and work on PlayerInfo and MobileAction alone.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/CharacterTemplates.h"
#include "characters/MobileAction.h"
#include "characters/PlayerInfo.h"
#include "characters/PlayerLifeController.h"
#include "core/GameData.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/platform/Input.h"

namespace {

using tumble::PlayerLifeController;

class LifePipsTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterCharacterTemplates();
    }
    // The lives are set on the parent before the row exists, so InitBlood finds the count there
    // when it builds the pips.
    PlayerLifeController* Row(int lives) {
        engine::Object* root = engine::Object::Create("Character");
        root->AddComponent<tumble::PlayerInfo>()->SetLife(lives);
        return engine::Object::Create("Life", &root->transform())->AddComponent<PlayerLifeController>();
    }
    // One entry for each pip from left to right, a null pip counting as hidden; a row not yet
    // built gives an empty list.
    static std::vector<bool> Shown(const PlayerLifeController& row) {
        std::vector<bool> out;
        for (const auto& pip : row.listlife) out.push_back(pip && pip->activeSelf());
        return out;
    }
};

TEST_F(LifePipsTest, RowIsCentredWithPipsApart) {
    struct Case {
        int lives;
        std::vector<float> xs;
    };
    // Pips stand 0.6 apart around zero, so the first is at -0.3 * (lives - 1): -0.6 for three,
    // -0.3 for two.
    const Case cases[] = {{3, {-0.6f, 0.0f, 0.6f}}, {2, {-0.3f, 0.3f}}, {1, {0.0f}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        PlayerLifeController* row = Row(c.lives);
        row->InitBlood();
        row->InitBlood();  // once only
        EXPECT_EQ(row->totalLife, c.lives);
        // Fatal on a mismatch, because the loop below indexes the pips by the expected count; a
        // second build would show up here as extra pips.
        ASSERT_EQ(row->listlife.size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_NEAR(row->listlife[i]->transform().parent()->localPosition().x, c.xs[i], 1e-5f);
    }
}

TEST_F(LifePipsTest, LostLivesHideThePipsFromTheRight) {
    struct Case {
        bool built;
        int lives;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {true, 2, {true, true, false}},
        {true, 0, {false, false, false}},
        {true, -1, {false, false, false}},
        {true, 3, {true, true, true}},
        {false, 1, {}},  // before the row exists nothing is hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.built << " " << c.lives);
        PlayerLifeController* row = Row(3);
        if (c.built) row->InitBlood();
        row->SetLifeNum(c.lives);
        // The number is kept as given, even -1 or before the row is built.
        EXPECT_EQ(row->lifeNum, c.lives);
        EXPECT_EQ(Shown(*row), c.shown);
    }
}

TEST_F(LifePipsTest, ALifeTakenFromACharacterAlreadyOutLeavesItAtNone) {
    // The hit rules and the fall-off rule each take a life: a character already out (its
    // removal on the way, or brought back to its feet once the match ended) may meet both.
    engine::Object* root = engine::Object::Create("Character");
    auto* info = root->AddComponent<tumble::PlayerInfo>();
    info->SetLife(1);
    EXPECT_EQ(info->deadLife(), 0);
    EXPECT_FALSE(info->isAlive);
    // The first call went from 1 to 0; this one must stay at 0, not reach -1.
    EXPECT_EQ(info->deadLife(), 0);
    EXPECT_EQ(info->Life(), 0);
    EXPECT_FALSE(info->isAlive);
}

TEST_F(LifePipsTest, VibrationFollowsTheSwitchTakenAtCreation) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        engine::Handheld::ResetRecord();
        // Set before the component is added, since it copies the switch into isUpdate then.
        tumble::GameData::vibrateSwitch = on;
        auto* shaker = engine::Object::Create("Mobile")->AddComponent<tumble::MobileAction>();
        EXPECT_EQ(shaker->isUpdate, on);
        shaker->StartShake();
        EXPECT_EQ(engine::Handheld::vibrateCount(), on ? 1 : 0);
    }
    tumble::GameData::vibrateSwitch = true;
}

}  // namespace
