// What the brain takes from the behaviour tables, and the response rings that show it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LiveBotMatch.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AIController1.h"
#include "ai/AIRole.h"
#include "ai/BotRows.h"
#include "ai/NPCActionLoader.h"
#include "ai/NPCAttackLoader.h"
#include "ai/NPCBulletLoader.h"
#include "ai/NPCDistributionLoader.h"
#include "ai/NPCDodgeLoader.h"
#include "ai/NPCLevelMadelLoader.h"
#include "ai/NPCThrowLoader.h"
#include "ai/NPCTurretLoader.h"
#include "characters/PlayerInfo.h"
#include "core/CoreTestData.h"
#include "core/XmlLoader.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "match/GameController.h"
#include "records/LoadPlayerLevelXML.h"

namespace {

using engine::Object;
using engine::Vector3;

// Wraps the rows in one root element without escaping or checking them, so each row has to be a
// complete element already. An empty list is valid: Table("NPCThrow", {}) gives an NPCThrow root
// with nothing inside, which is how a test takes a table's rows away.
std::string Table(const std::string& root, const std::vector<std::string>& rows) {
    std::string text = "<" + root + ">";
    for (const std::string& r : rows) text += r;
    return text + "</" + root + ">";
}

// The tests here build on an order: tables first, then the medal level preference, then the bot,
// then its brain. The brain reads its rows while it is constructed, so anything set after that
// comes too late for it.
class BrainRows : public coretest::DataWorld {
protected:
    template <class Reader>
    void Load(const std::string& file, const std::string& text) {
        // The file has to be written before its reader is spawned, and the three frames let the
        // reader finish before the next table or a brain depends on it.
        WriteData(file, text);
        Spawn<Reader>();
        Frames(3);
    }

    /// Tier 2 (medal level 1) lines up actions 7 and 8 for slots 0 and 1, in both line-ups.
    /// Action 7 names every row; action 8 names a dodge row that does not exist.
    void LoadTables() {
        // The medal row leads to the line-ups: the preference picks Madelid 1, its type 2 picks
        // the distribution row of level 2, and that row names the actions.
        Load<tumble::LoadPlayerLevelXML>(
            "LevelMadel.xml",
            Table("LevelMadel", {"<l Madelid=\"1\" type=\"2\" madelName=\"n\" level=\"1\" iconPath=\"m\" everyWin1=\"30\" "
                                 "everyWin2=\"20\" everyWin3=\"10\" everyWin4=\"0\" everyWin5=\"-5\" minCredit=\"0\" "
                                 "maxCredit=\"100\" isDowngrade=\"1\" goldNum=\"2\" maxStrength=\"20\"/>"}));
        // The semicolon parts the line-ups and the comma parts the slots. As both line-ups are the
        // same, slot 0 gets action 7 and slot 1 gets action 8 whichever of them is used.
        Load<tumble::NPCDistributionLoader>("NPCDistribution.xml",
                                            Table("NPCDistribution", {"<d level=\"2\" actiongroup=\"7,8;7,8\"/>"}));
        // The two actions differ in dodgeId alone, so a difference between the bots of slots 0 and
        // 1 can be put down to the dodge row.
        Load<tumble::NPCActionLoader>(
            "NPCAction.xml",
            Table("NPCAction", {"<a actionId=\"7\" attackId=\"3\" throwId=\"4\" dodgeId=\"5\" gearId=\"1\" turretId=\"6\"/>",
                                "<a actionId=\"8\" attackId=\"3\" throwId=\"4\" dodgeId=\"99\" gearId=\"1\" turretId=\"6\"/>"}));
        Load<tumble::NPCAttackLoader>("NPCAttack.xml", Table("NPCAttack", {"<a attackId=\"3\" probability=\"0.35\"/>"}));
        // The fields ending in 1 become the band and angle toward a player, those ending in 2 the
        // ones toward a turret. All six values differ, so a mix-up of two fields would show.
        Load<tumble::NPCThrowLoader>(
            "NPCThrow.xml", Table("NPCThrow", {"<t throwId=\"4\" neardistance1=\"2.5\" fardistance1=\"7.5\" "
                                               "neardistance2=\"11\" fardistance2=\"15\" angel1=\"12\" angel2=\"8\"/>"}));
        // The suffixes 1, 2 and 3 stand for ball, player and pitfall, in the responses as in the
        // probabilities.
        Load<tumble::NPCDodgeLoader>(
            "NPCDodge.xml", Table("NPCDodge", {"<d dodgeId=\"5\" response1=\"5\" response2=\"10\" response3=\"3\" "
                                               "probability1=\"0.25\" probability2=\"0.75\" probability3=\"0.5\"/>"}));
        Load<tumble::NPCTurretLoader>(
            "NPCTurret.xml", Table("NPCTurret", {"<t turretId=\"6\" openprobability1=\"0.1\" openprobability2=\"0.2\" "
                                                 "openprobability3=\"0.3\" openprobability4=\"0.4\" openprobability5=\"0.5\"/>"}));
        // A failed ASSERT returns from this helper but does not stop the calling test, which would
        // then go on without the preference set below.
        ASSERT_TRUE(tumble::XmlLoader::FailedReads().empty());
        engine::Preferences::SetInt("MadelLevelId", 1);
    }

    /// A bot of `slot` with both rings on its body, shown.
    tumble::AIRole* MakeBot(int slot) {
        Object* root = Object::Create("Bot");
        auto* info = root->AddComponent<tumble::PlayerInfo>();
        info->isAI = true;
        // The index is the place in the line-up, so it decides which action row the brain made for
        // this bot finds.
        info->playerIndex = slot;
        auto* role = root->AddComponent<tumble::AIRole>();
        role->playerInfo = info;
        role->controls = root->AddComponent<tumble::AIBodyController>();
        Object* ball = Object::Create("BotBall", &root->transform());
        auto* body = ball->AddComponent<tumble::AIBody>();
        role->human = body;
        role->match = body->match = testutil::LiveBotMatch();  // as the roster hands it
        body->isStandUp = true;
        // The rings start out shown, as new objects are, so a test that finds them hidden knows
        // that the brain did it.
        body->ring1 = Object::Create("Ring1", &ball->transform());
        body->ring2 = Object::Create("Ring2", &ball->transform());
        return role;
    }
};

// Construction alone has to fill the brain; no update runs here. The ids are followed from action
// 7 to attack 3, throw 4, dodge 5 and turret 6, and the values of those rows are expected
// unchanged in the brain's fields.
TEST_F(BrainRows, TheSlotsRowsSetTheBandsTheRadiiAndTheChances) {
    LoadTables();
    tumble::AIRole* bot = MakeBot(0);
    tumble::AIController1 brain(*bot);
    ASSERT_TRUE(brain.distribution);
    EXPECT_EQ(brain.distribution->level, 2);
    ASSERT_TRUE(brain.m_Action);
    EXPECT_EQ(brain.m_Action->actionId, 7);
    ASSERT_TRUE(brain.m_Attack);
    EXPECT_FLOAT_EQ(brain.m_Attack->probability, 0.35f);
    EXPECT_FLOAT_EQ(brain.playerNearDistance, 2.5f);
    EXPECT_FLOAT_EQ(brain.playerFarDistance, 7.5f);
    EXPECT_FLOAT_EQ(brain.playerAngel, 12.0f);
    EXPECT_FLOAT_EQ(brain.turretNearDistance, 11.0f);
    EXPECT_FLOAT_EQ(brain.turretFarDistance, 15.0f);
    EXPECT_FLOAT_EQ(brain.turretAngel, 8.0f);
    EXPECT_FLOAT_EQ(brain.ballResponse, 5.0f);
    EXPECT_FLOAT_EQ(brain.playerResponse, 10.0f);
    EXPECT_FLOAT_EQ(brain.pitfallResponse, 3.0f);
    EXPECT_FLOAT_EQ(brain.ballProbability, 0.25f);
    EXPECT_FLOAT_EQ(brain.playerProbability, 0.75f);
    EXPECT_FLOAT_EQ(brain.pitfallProbability, 0.5f);
    ASSERT_TRUE(brain.m_Turret);
    EXPECT_EQ(brain.m_Turret->turretId, 6);

    // Slot 1's action names no dodge row: it keeps the throw row and never notices anything.
    tumble::AIController1 other(*MakeBot(1));
    ASSERT_TRUE(other.m_Action);
    EXPECT_EQ(other.m_Action->actionId, 8);
    EXPECT_FLOAT_EQ(other.playerFarDistance, 7.5f);
    // No row has dodgeId 99, so the optional stays empty and the radii stay at zero, while throw
    // row 4 of the same action is still taken. One missing row does not discard the rest.
    EXPECT_FALSE(other.m_Dodge);
    EXPECT_FLOAT_EQ(other.ballResponse, 0.0f);
    EXPECT_FLOAT_EQ(other.playerResponse, 0.0f);
}

TEST_F(BrainRows, TheRingsAreHiddenAtFirstAndShowTheRadiiInPlay) {
    LoadTables();
    auto* game = Object::Create("Match")->AddComponent<tumble::GameController>();
    // The match has to be in play before the update below, as the rings are shown for play.
    game->updateGameState(tumble::RoundState::Playing);
    tumble::AIRole* bot = MakeBot(0);
    tumble::AIController1 brain(*bot);
    Object* ring1 = bot->human->ring1.Get();
    Object* ring2 = bot->human->ring2.Get();
    // Nothing has updated yet, so it is the brain's constructor that hid the rings.
    EXPECT_FALSE(ring1->activeSelf());
    EXPECT_FALSE(ring2->activeSelf());
    brain.DoUpdate();
    EXPECT_TRUE(ring1->activeSelf());
    EXPECT_TRUE(ring2->activeSelf());
    // Both scales are a fifth of the radius they show: ring 1 takes the ball response, 5 / 5 = 1,
    // and ring 2 the player response, 10 / 5 = 2.
    EXPECT_FLOAT_EQ(ring1->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(ring2->transform().localScale().z, 2.0f);

    // Without a dodge row they stay hidden.
    tumble::AIRole* plain = MakeBot(1);
    tumble::AIController1 undodging(*plain);
    // Shown again by hand, so that the check after the update tests DoUpdate and not what the
    // constructor did.
    plain->human->ring1->SetActive(true);
    undodging.DoUpdate();
    EXPECT_FALSE(plain->human->ring1->activeSelf());
}

// The rows a bot of a match plays come from its rows in the match's setup: once read there, a
// changed preference or table reaches neither the bot made then nor a bot handed them later.
TEST_F(BrainRows, ABotPlaysTheRowsItsSetupHolds) {
    LoadTables();
    // The lowest and highest level are both 3, so the bot's ball level is 3 whatever is drawn, and
    // the single bullet row of level 3 must be the one found.
    Load<tumble::NPCLevelMadelLoader>("NPCLevelMadel.xml",
                                      Table("NPCLevelMadel", {"<m Madelid=\"1\" minlevel=\"3\" maxlevel=\"3\"/>"}));
    Load<tumble::NPCBulletLoader>(
        "NPCBullet.xml", Table("NPCBullet", {"<b level=\"3\" platformMaxScale=\"1.5\" platform=\"41\" minspeed=\"1\" "
                                             "maxspeed=\"1\"/>"}));
    auto rows = std::make_shared<tumble::BotRows>();
    tumble::AIRole* first = MakeBot(0);
    // The setup has to be on the body before the brain is made, because the brain is given just
    // the role and reaches the shared rows through its body.
    first->human->rows = rows;
    first->human->TakeBallRows(*rows);
    tumble::AIController1 brain(*first);
    // Two steps fill the one setup, TakeBallRows for the balls and the brain's construction for
    // the behaviour, so both flags can be up only now.
    ASSERT_TRUE(rows->ballsRead && rows->behaviourRead);
    EXPECT_EQ(rows->levelMadel, 3);
    EXPECT_EQ(rows->platformBulletId, 41);
    ASSERT_TRUE(rows->behaviour.action);
    EXPECT_EQ(rows->behaviour.action->actionId, 7);

    // The player drops to no medal level and a table loses its row: a bot reading them now
    // would play the built-in behaviour and the first ball level.
    engine::Preferences::SetInt("MadelLevelId", 0);
    Load<tumble::NPCThrowLoader>("NPCThrow.xml", Table("NPCThrow", {}));
    EXPECT_FLOAT_EQ(brain.playerFarDistance, 7.5f);
    tumble::AIRole* unhanded = MakeBot(0);
    // This bot gets a new, empty setup, stored on its body and passed on in the same expression.
    // It therefore has to read for itself, and with medal level 0 it finds no action and falls to
    // ball level 1.
    unhanded->human->TakeBallRows(*(unhanded->human->rows = std::make_shared<tumble::BotRows>()));
    tumble::AIController1 reading(*unhanded);
    EXPECT_FALSE(reading.m_Action);
    EXPECT_EQ(unhanded->human->levelMadel, 1);

    tumble::AIRole* handed = MakeBot(0);
    handed->human->rows = rows;
    // The first number after seed 5 is noted and the seed set again. If taking the handed rows or
    // making the brain drew even one number, the next draw would be the second of the sequence and
    // differ from the noted one.
    engine::Random::Global().Seed(5);
    const uint64_t expected = engine::Random::Global().NextU64();
    engine::Random::Global().Seed(5);
    handed->human->TakeBallRows(*rows);
    tumble::AIController1 taking(*handed);
    EXPECT_EQ(engine::Random::Global().NextU64(), expected) << "handed rows draw nothing";
    // These are the values read under medal level 1, although the preference is 0 by now and the
    // throw table is empty, so they can have come from the shared setup alone.
    EXPECT_EQ(handed->human->levelMadel, 3);
    EXPECT_EQ(handed->human->platformBulletId, 41);
    ASSERT_TRUE(handed->human->bulletInfo);
    EXPECT_FLOAT_EQ(handed->human->bulletInfo->platformMaxScale, 1.5f);
    ASSERT_TRUE(taking.m_Action);
    EXPECT_EQ(taking.m_Action->actionId, 7);
    EXPECT_FLOAT_EQ(taking.playerFarDistance, 7.5f);
    EXPECT_FLOAT_EQ(taking.ballResponse, 5.0f);
}

}  // namespace
