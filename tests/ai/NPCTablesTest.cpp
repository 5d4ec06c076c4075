/*
 * Checks the chain of XML tables that gives a bot its behaviour, from reading the files to the
 * ball its body draws. Small builders make XML rows, a fixture writes them to the data folder and
 * spawns a reader, and the reader fills a static table that the tests then query. The medal level
 * reaches the look-ups through the MadelLevelId preference and the line-up through groupIndex on
 * one shared manager, so both must be set before a look-up. Later fixtures use the packaged files,
 * whole scenes and the bot body. Random choices come from copyable streams, so a test can tell how
 * many numbers were taken.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BotFixture.h"
#include "ai/AIBody.h"
#include "ai/LoadNPCNameXML.h"
#include "ai/NPCActionLoader.h"
#include "ai/NPCAttackLoader.h"
#include "ai/NPCBulletLoader.h"
#include "ai/NPCDistributionLoader.h"
#include "ai/NPCDistributionManager.h"
#include "ai/NPCDodgeLoader.h"
#include "ai/NPCGearLoader.h"
#include "ai/NPCLevelMadelLoader.h"
#include "ai/NPCTableReaders.h"
#include "ai/NPCThrowLoader.h"
#include "ai/NPCTurretLoader.h"
#include "core/CoreTestData.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "core/LoadingController.h"
#include "core/XmlLoader.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "match/MatchContext.h"
#include "match/BallTemplates.h"
#include "records/ShopItem.h"
#include "records/ShopXMLloadManager.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/MadelLevelItem.h"
#include "scenes/Scenes.h"

using namespace tumble;

namespace {

// Joins the rows as they stand, with no escaping or checking, so a test can slip in a malformed
// row. An empty list gives a root element without children, which is how the tests build a table
// with no rows.
std::string File(const std::string& root, const std::vector<std::string>& rows) {
    std::string text = "<" + root + ">";
    for (const std::string& r : rows) text += r;
    return text + "</" + root + ">";
}

// The id fills both Madelid and level, while type is the tier that NPCDistribution rows are keyed
// by. Tests vary these two and leave the rest fixed.
std::string Level(int id, int type) {
    const std::string i = std::to_string(id);
    return "<l Madelid=\"" + i + "\" type=\"" + std::to_string(type) + "\" madelName=\"n\" level=\"" + i +
           "\" iconPath=\"m\" everyWin1=\"30\" everyWin2=\"20\" everyWin3=\"10\" everyWin4=\"0\" everyWin5=\"-5\" "
           "minCredit=\"0\" maxCredit=\"100\" isDowngrade=\"1\" goldNum=\"2\" maxStrength=\"20\"/>";
}

// gearId stays 1 because no test follows an action to a gear row. The other ids may name rows that
// do not exist, which is how the dangling cases are made.
std::string Action(int id, int attack, int throwId, int dodge, int turret) {
    return "<a actionId=\"" + std::to_string(id) + "\" attackId=\"" + std::to_string(attack) + "\" throwId=\"" +
           std::to_string(throwId) + "\" dodgeId=\"" + std::to_string(dodge) + "\" gearId=\"1\" turretId=\"" +
           std::to_string(turret) + "\"/>";
}

// The level here is a tier, not a medal level. In groups a ';' parts the line-ups and a ',' parts
// the action ids of the bots, so "3,4,0,9;5" is one line-up of four and one of a single bot.
std::string Distribution(const std::string& level, const std::string& groups) {
    return "<d level=\"" + level + "\" actiongroup=\"" + groups + "\"/>";
}

// Takes text rather than numbers, as do the builders below, so that a test can pass a value that
// does not parse.
std::string Attack(const std::string& id, const std::string& probability) {
    return "<a attackId=\"" + id + "\" probability=\"" + probability + "\"/>";
}

// far1 is the one distance a test can set: it tells one throw row from another and carries the
// text that is no number.
std::string Throw(const std::string& id, const std::string& far1 = "9") {
    return "<t throwId=\"" + id + "\" neardistance1=\"3\" fardistance1=\"" + far1 +
           "\" neardistance2=\"4\" fardistance2=\"12\" angel1=\"20\" angel2=\"25\"/>";
}

// The six values all differ, so two attributes read into each other's field would show up in a
// comparison.
std::string Dodge(const std::string& id) {
    return "<d dodgeId=\"" + id + "\" response1=\"3\" response2=\"2.5\" response3=\"7\" probability1=\"0.4\" "
           "probability2=\"0.2\" probability3=\"0.9\"/>";
}

// p1 marks which row was found, or which of two rows with the same id was kept; the other four
// values are the same in every row.
std::string Turret(const std::string& id, const std::string& p1 = "0.1") {
    return "<t turretId=\"" + id + "\" openprobability1=\"" + p1 +
           "\" openprobability2=\"0.2\" openprobability3=\"0.3\" openprobability4=\"0.4\" openprobability5=\"0.5\"/>";
}

std::string Gear(const std::string& id, const std::string& open = "0.5") {
    return "<g gearId=\"" + id + "\" openprobability=\"" + open + "\" staytime=\"2000\" induction=\"500\" dodge=\"0.3\"/>";
}

// min and max are the ends of the ball level range that a medal level allows. They may be given in
// the wrong order on purpose.
std::string LevelMadel(const std::string& id, const std::string& min, const std::string& max) {
    return "<m Madelid=\"" + id + "\" minlevel=\"" + min + "\" maxlevel=\"" + max + "\"/>";
}

// Here level is a ball level, and platform is a comma-separated list of catalogue item ids, the
// looks a ball of that level can have.
std::string Bullet(const std::string& level, const std::string& platform) {
    return "<b level=\"" + level + "\" platformMaxScale=\"1.25\" platform=\"" + platform +
           "\" minspeed=\"0.8\" maxspeed=\"1.1\"/>";
}

// The names are separated by ';' inside one attribute, so a single row can carry the whole list.
std::string Names(const std::string& id, const std::string& names) {
    return "<n id=\"" + id + "\" names=\"" + names + "\"/>";
}

class NPCTables : public coretest::DataWorld {
protected:
    // The file has to be written before the reader is spawned, since the reader picks it up in the
    // frames that follow. Loading the same file again in one test replaces the text and starts a
    // fresh reader.
    template <class Reader>
    void Load(const std::string& file, const std::string& text) {
        WriteData(file, text);
        Spawn<Reader>();
        Frames(3);
    }
    // Failed reads are recorded by full path, so the data folder is put in front of the name
    // before comparing.
    bool Failed(const std::string& file) const {
        const std::vector<std::string>& failed = XmlLoader::FailedReads();
        return std::find(failed.begin(), failed.end(), dataDir() + "/" + file) != failed.end();
    }
    // GetBehaviour takes just a bot index; the medal level comes from this preference, so it must
    // be set before the call.
    static void SetMadelLevel(int id) { engine::Preferences::SetInt("MadelLevelId", id); }
    /// The stream the drawing look-ups are handed, as a match hands its own.
    engine::Random draws{1};
    // The first GetInstance call draws an index from the stream; writing over it here makes the
    // line-up the test's choice. The manager is shared, so a later call with another index changes
    // the one returned earlier too.
    NPCDistributionManager& ManagerWithGroup(int groupIndex) {
        NPCDistributionManager& manager = NPCDistributionManager::GetInstance(draws);
        manager.groupIndex = groupIndex;
        return manager;
    }

    /// Medal levels 1 (tier 1, no distribution row), 2 (tier 2) and 3 (tier 3). Tier 2 has a full
    /// line-up with an id of 0, a dangling id and an action whose throw row is missing, and a
    /// line-up of one; tier 3 has a single line-up.
    void LoadChain() {
        Load<LoadPlayerLevelXML>("LevelMadel.xml", File("LevelMadel", {Level(1, 1), Level(2, 2), Level(3, 3)}));
        // With line-up 0 of tier 2, bots 0 to 3 get ids 3, 4, 0 and 9, where 0 means no action and
        // 9 is not in the action table. Tier 1 is left out so that medal level 1 stops at this
        // step.
        Load<NPCDistributionLoader>("NPCDistribution.xml",
                                    File("NPCDistribution", {Distribution("2", "3,4,0,9;5"), Distribution("3", "5,5,3,3")}));
        // Action 4 names throw row 8 and action 5 names dodge row 7. Neither is loaded below, so
        // each action loses one part and keeps the others.
        Load<NPCActionLoader>("NPCAction.xml",
                              File("NPCAction", {Action(3, 1, 1, 1, 1), Action(4, 2, 8, 2, 2), Action(5, 2, 2, 7, 2)}));
        Load<NPCAttackLoader>("NPCAttack.xml", File("NPCAttack", {Attack("1", "0.25"), Attack("2", "0.75")}));
        // The two far distances differ, so 14 in a result proves that row 2 was reached.
        Load<NPCThrowLoader>("NPCThrow.xml", File("NPCThrow", {Throw("1", "9"), Throw("2", "14")}));
        Load<NPCDodgeLoader>("NPCDodge.xml", File("NPCDodge", {Dodge("1"), Dodge("2")}));
        Load<NPCTurretLoader>("NPCTurret.xml", File("NPCTurret", {Turret("1", "0.1"), Turret("2", "0.6")}));
    }
};

// The path runs from medal level to tier, tier to distribution row, groupIndex to line-up, bot
// index to action id, and action to its rows. Medal level 2 with line-up 1 and bot 0 gives tier 2,
// then "5", then action 5. The cases break this path at each step in turn.
TEST_F(NPCTables, TheChainLeadsFromTheMedalLevelToEachBotsRows) {
    LoadChain();
    struct Case {
        const char* what;
        int madelId;
        int groupIndex;
        int aiIndex;
        int action;  ///< 0: no action row
        // Kept apart from action because an action can be found while its throw row is not, as
        // with action 4.
        bool throwRow;
    };
    const Case cases[] = {
        {"full line-up, first bot", 2, 0, 0, 3, true},
        {"action whose throw row is missing", 2, 0, 1, 4, false},
        {"id 0 in the line-up", 2, 0, 2, 0, false},
        {"id naming no action", 2, 0, 3, 0, false},
        {"bot past the line-up", 2, 0, 4, 0, false},
        {"short line-up, first bot", 2, 1, 0, 5, true},
        {"short line-up, second bot", 2, 1, 1, 0, false},
        {"short line-up, last bot", 2, 1, 3, 0, false},
        {"one line-up, index 0", 3, 0, 2, 3, true},
        {"one line-up, index 1", 3, 1, 2, 0, false},
        {"tier without a distribution row", 1, 0, 0, 0, false},
        {"medal level not on the ladder", 7, 0, 0, 0, false},
        {"no medal level yet", 0, 0, 0, 0, false},
        {"negative medal level", -1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The capture lives for one case, so the count of 1 further down cannot include lines
        // written by earlier cases.
        engine::LogCapture log;
        SetMadelLevel(c.madelId);
        NPCDistributionManager& manager = ManagerWithGroup(c.groupIndex);
        const NPCBehaviour behaviour = manager.GetBehaviour(c.aiIndex);
        // Zero can stand for "no action" because the action ids loaded here start at 3.
        EXPECT_EQ(behaviour.action ? behaviour.action->actionId : 0, c.action) << c.what;
        EXPECT_EQ(behaviour.throwRow.has_value(), c.throwRow) << c.what;
        // The step-by-step calls agree with the whole chain.
        const std::optional<NPCDistribution> distribution = manager.GetCurrentLevelDistribution();
        // The distribution has to be tested first: without one there is no row to take a line-up
        // from, and the expected result is the same empty action.
        const std::optional<NPCAction> action =
            distribution ? manager.GetNPCActionWithDistribution(*distribution, c.aiIndex) : std::nullopt;
        EXPECT_EQ(action ? action->actionId : 0, c.action) << c.what;
        // The log is counted after the step-by-step calls as well, so those calls must not write
        // this line a second time.
        if (!behaviour.action) {
            EXPECT_FALSE(behaviour.attack || behaviour.throwRow || behaviour.dodge || behaviour.turret) << c.what;
            // A bot left without rows says why, once.
            EXPECT_EQ(log.Count("keeps its built-in behaviour"), 1) << c.what;
        }
    }

    // The rows an action names are looked up each on its own: a missing throw row loses only the
    // throw bands, and is logged.
    SetMadelLevel(2);
    // Opened just before a single look-up, so the counts below are per look-up and not a total of
    // the loop above.
    engine::LogCapture log;
    const NPCBehaviour second = ManagerWithGroup(0).GetBehaviour(1);
    ASSERT_TRUE(second.attack && second.dodge && second.turret);
    // 0.75 belongs to attack row 2, which action 4 names; row 1 would give 0.25. The turret value
    // 0.6 likewise comes from row 2.
    EXPECT_FLOAT_EQ(second.attack->probability, 0.75f);
    EXPECT_FLOAT_EQ(second.turret->openprobability1, 0.6f);
    EXPECT_EQ(second.dodge->dodgeId, 2);
    EXPECT_EQ(log.Count("names no NPCThrow row 8; it keeps its own throw bands"), 1);
    // Matched as the exact text the look-up logs; one GetBehaviour call writes it once.
    EXPECT_EQ(log.Count("大段位= 2"), 1);

    // Bot 0 of line-up 1 has action 5, which names attack, throw and turret row 2 and dodge row 7.
    // Asserted before the dereferences below, since an empty optional must not be read.
    const NPCBehaviour fifth = ManagerWithGroup(1).GetBehaviour(0);
    ASSERT_TRUE(fifth.throwRow && fifth.attack && fifth.turret);
    EXPECT_FLOAT_EQ(fifth.throwRow->fardistance1, 14.0f);
    EXPECT_FALSE(fifth.dodge);  // dodge row 7 is not in the table: this bot does not dodge
}

// No table file is written in this test, so the readers find nothing and the chain already stops
// at the medal ladder. Bots must still get an empty behaviour and not an error.
TEST_F(NPCTables, NoTablesAtAllLeaveEveryBotWithItsDefaults) {
    engine::LogCapture log;
    // This helper adds the readers of the bot tables to one object. The medal ladder has a reader
    // of its own, which is spawned separately.
    AddNPCTableReaders(*engine::Object::Create("Readers"));
    Spawn<LoadPlayerLevelXML>("Ladder");
    Frames(3);
    SetMadelLevel(4);
    for (int bot = 0; bot < 4; ++bot) {
        const NPCBehaviour behaviour = NPCDistributionManager::GetInstance(draws).GetBehaviour(bot);
        EXPECT_FALSE(behaviour.action) << bot;
    }
    // Four bots ask once each, so the line appears four times; it is not held back after the
    // first.
    EXPECT_EQ(log.Count("medal level 4 is not in LevelMadel.xml; the bot keeps its built-in behaviour"), 4);
    EXPECT_FALSE(NPCGearLoader::GetRandomNPCNature(draws));
    EXPECT_TRUE(LoadNPCNameXML::NPCNames.empty());
    EXPECT_EQ(NPCBulletLoader::Count(), 0u);
}

// The seeds are fixed, so the outcome is the same on each run. With 32 fair draws the chance of
// seeing just one of the two values would be 2 in 2^32.
TEST_F(NPCTables, TheLineUpIndexIsDrawnOnceForTheRunAndTakesBothValues) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 32; ++seed) {
        // Drops the manager made for the previous seed. Without this GetInstance would hand back
        // the old one and the new seed would not be used.
        NPCDistributionManager::ResetStatics();
        engine::Random first(seed);
        NPCDistributionManager& manager = NPCDistributionManager::GetInstance(first);
        const int drawn = manager.groupIndex;
        ASSERT_TRUE(drawn == 0 || drawn == 1) << drawn;
        seen.insert(drawn);
        // Later calls hand back the same manager and index, and leave the stream they are
        // handed alone.
        engine::Random later(seed + 1000);
        // Copied before the calls, because a stream's state can be compared only by drawing from
        // it and from a copy. If either call took a number, the next values would differ.
        const engine::Random untouched = later;
        EXPECT_EQ(&NPCDistributionManager::GetInstance(later), &manager);
        EXPECT_EQ(NPCDistributionManager::GetInstance(later).groupIndex, drawn);
        engine::Random expected = untouched;
        EXPECT_EQ(later.NextU64(), expected.NextU64());
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(NPCTables, LineUpsAndActionIdsByPosition) {
    NPCDistribution row;
    // The expected values below are pointers into this list, so the line-ups are compared by
    // identity. The list must not change afterwards, or the pointers could dangle.
    row.groupList = {ActionGroup{{1, 2, 3, 4}}, ActionGroup{{5}}};
    struct GroupCase {
        int index;
        const ActionGroup* expected;
    };
    for (const GroupCase& c : {GroupCase{0, &row.groupList[0]}, GroupCase{1, &row.groupList[1]},
                               GroupCase{2, nullptr}, GroupCase{-1, nullptr}, GroupCase{-2, nullptr}})
        EXPECT_EQ(row.GetActionGroup(c.index), c.expected) << c.index;
    // A drawn line-up comes from among them all.
    std::set<const ActionGroup*> drawn;
    // With two line-ups, 40 fair draws miss one of them with a chance of 2 in 2^40, so both are
    // expected.
    for (int i = 0; i < 40; ++i) drawn.insert(row.DrawActionGroup(draws));
    EXPECT_EQ(drawn, (std::set<const ActionGroup*>{&row.groupList[0], &row.groupList[1]}));
    // A row without line-ups has nothing to draw from and yields null, which a caller has to check
    // for.
    EXPECT_EQ(NPCDistribution{}.DrawActionGroup(draws), nullptr);

    const ActionGroup& full = row.groupList[0];
    struct ActionCase {
        int index, id;
    };
    // Positions outside the line-up give 0, the same value as an id of 0 in the file, so callers
    // need just one test for "no action".
    for (const ActionCase& c : {ActionCase{0, 1}, ActionCase{3, 4}, ActionCase{4, 0}, ActionCase{-1, 0}})
        EXPECT_EQ(full.GetAction(c.index), c.id) << c.index;
}

// Each row gives its attributes different values, so a field filled from the wrong attribute fails
// the comparison.
TEST_F(NPCTables, EveryTableReadsEachFieldFromItsAttribute) {
    // The blanks around 7 and 8 are deliberate: they must not spoil the parse or end up as extra
    // ids.
    Load<NPCDistributionLoader>("NPCDistribution.xml", File("NPCDistribution", {Distribution("4", " 7, 8 ,9,10;11,12")}));
    const std::optional<NPCDistribution> d = NPCDistributionLoader::GetNPCDistributionInfo(4);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->groupList.size(), 2u);
    EXPECT_EQ(d->groupList[0].actionList, (std::vector<int>{7, 8, 9, 10}));
    EXPECT_EQ(d->groupList[1].actionList, (std::vector<int>{11, 12}));

    // The attributes stand in reverse order here, so this passes only when they are read by name
    // and not by position.
    Load<NPCActionLoader>("NPCAction.xml",
                          File("NPCAction", {"<a turretId=\"6\" gearId=\"5\" dodgeId=\"4\" throwId=\"3\" attackId=\"2\" "
                                             "actionId=\"1\"/>"}));
    const std::optional<NPCAction> a = NPCActionLoader::GetNPCActionDataInfo(1);
    ASSERT_TRUE(a);
    EXPECT_EQ(std::vector<int>({a->attackId, a->throwId, a->dodgeId, a->gearId, a->turretId}),
              std::vector<int>({2, 3, 4, 5, 6}));

    Load<NPCThrowLoader>("NPCThrow.xml",
                         File("NPCThrow", {"<t throwId=\"2\" neardistance1=\"1.5\" fardistance1=\"2.5\" "
                                           "neardistance2=\"3.5\" fardistance2=\"4.5\" angel1=\"5.5\" angel2=\"6.5\"/>"}));
    const std::optional<NPCThrow> t = NPCThrowLoader::GetNPCThrowDataInfo(2);
    ASSERT_TRUE(t);
    EXPECT_EQ(std::vector<float>({t->neardistance1, t->fardistance1, t->neardistance2, t->fardistance2, t->angel1,
                                  t->angel2}),
              std::vector<float>({1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f}));

    Load<NPCDodgeLoader>("NPCDodge.xml", File("NPCDodge", {Dodge("3")}));
    const std::optional<NPCDodge> o = NPCDodgeLoader::GetNPCDodgeDataInfo(3);
    ASSERT_TRUE(o);
    // Whole vectors are compared exactly, without a tolerance, so each parsed value must be the
    // same float as the literal.
    EXPECT_EQ(std::vector<float>({o->response1, o->response2, o->response3, o->probability1, o->probability2,
                                  o->probability3}),
              std::vector<float>({3.0f, 2.5f, 7.0f, 0.4f, 0.2f, 0.9f}));

    Load<NPCTurretLoader>("NPCTurret.xml", File("NPCTurret", {Turret("5", "0.05")}));
    const std::optional<NPCTurret> u = NPCTurretLoader::GetNPCTurretDataInfo(5);
    ASSERT_TRUE(u);
    EXPECT_EQ(std::vector<float>({u->openprobability1, u->openprobability2, u->openprobability3, u->openprobability4,
                                  u->openprobability5}),
              std::vector<float>({0.05f, 0.2f, 0.3f, 0.4f, 0.5f}));

    // The gear table is reached here through a random draw; with a single row loaded the draw can
    // return nothing else.
    Load<NPCGearLoader>("NPCGear.xml", File("NPCGear", {Gear("8", "0.65")}));
    const std::optional<NPCGear> g = NPCGearLoader::GetRandomNPCNature(draws);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->id, 8);
    EXPECT_FLOAT_EQ(g->openprobability, 0.65f);
    EXPECT_EQ(g->staytime, 2000);
    EXPECT_EQ(g->induction, 500);
    EXPECT_FLOAT_EQ(g->dodge, 0.3f);

    Load<NPCLevelMadelLoader>("NPCLevelMadel.xml", File("NPCLevelMadel", {LevelMadel("6", "2", "4")}));
    const std::optional<NPCLevelMadel> m = NPCLevelMadelLoader::GetNPCLevelMadelDataInfo(6);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->minlevel, 2);
    EXPECT_EQ(m->maxlevel, 4);

    // The looks are not sorted and one has a blank before it. Order matters because a look is
    // later picked by its position in this list.
    Load<NPCBulletLoader>("NPCBullet.xml", File("NPCBullet", {Bullet("3", "6, 2,4")}));
    const std::optional<NPCBullet> b = NPCBulletLoader::GetNPCBulletDataInfo(3);
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->platformMaxScale, 1.25f);
    EXPECT_EQ(b->platformBullet, (std::vector<int>{6, 2, 4}));  // file order
    EXPECT_FLOAT_EQ(b->minspeed, 0.8f);
    EXPECT_FLOAT_EQ(b->maxspeed, 1.1f);

    // Loaded so far are tier 4 and ball level 3, so 0, 1 and 7 must give an empty result in both
    // tables.
    for (int missing : {0, 1, 7}) {
        EXPECT_FALSE(NPCDistributionLoader::GetNPCDistributionInfo(missing)) << missing;
        EXPECT_FALSE(NPCBulletLoader::GetNPCBulletDataInfo(missing)) << missing;
    }
    // None of the bot tables counts towards the loading screen, and each reader is its class's instance.
    EXPECT_EQ(LoadingController::loadingEpr, 0);
    EXPECT_TRUE(NPCDistributionLoader::GetInstance() && NPCActionLoader::GetInstance() &&
                NPCThrowLoader::GetInstance() && NPCDodgeLoader::GetInstance() && NPCTurretLoader::GetInstance() &&
                NPCGearLoader::GetInstance() && NPCLevelMadelLoader::GetInstance() && NPCBulletLoader::GetInstance());
}

// Each file holds two good rows, a bad one and another good one. A count of 2 shows that reading
// stopped at the bad row: 3 would mean it was skipped, and 0 that the table was thrown away.
TEST_F(NPCTables, ABadRowEndsTheReadAndKeepsTheRowsBeforeIt) {
    struct Case {
        const char* what;
        const char* file;
        // Holds the loader's static Count, so one loop can serve loaders that share no type here.
        std::function<size_t()> count;
        std::string good1, good2, bad, after;
    };
    // The bad rows are of four kinds: broken lists, repeated keys, missing attributes and values
    // that do not parse. In "1,2,3,4;" the last ';' opens a second line-up with no ids in it,
    // which makes the whole row bad.
    const std::vector<Case> cases = {
        {"actiongroup ending in ';'", "NPCDistribution.xml", &NPCDistributionLoader::Count,
         Distribution("1", "1,2,3,4"), Distribution("2", "1,2"), Distribution("3", "1,2,3,4;"), Distribution("4", "1")},
        {"two commas in a group", "NPCDistribution.xml", &NPCDistributionLoader::Count,
         Distribution("1", "1"), Distribution("2", "1"), Distribution("3", "1,,2"), Distribution("4", "1")},
        {"empty actiongroup", "NPCDistribution.xml", &NPCDistributionLoader::Count,
         Distribution("1", "1"), Distribution("2", "1"), Distribution("3", ""), Distribution("4", "1")},
        {"repeated tier", "NPCDistribution.xml", &NPCDistributionLoader::Count,
         Distribution("1", "1"), Distribution("2", "1"), Distribution("1", "2"), Distribution("4", "1")},
        {"platform with two commas in a row", "NPCBullet.xml", &NPCBulletLoader::Count,
         Bullet("1", "1"), Bullet("2", "1,2"), Bullet("3", "1,,2"), Bullet("4", "3")},
        {"platform ending in ','", "NPCBullet.xml", &NPCBulletLoader::Count,
         Bullet("1", "1"), Bullet("2", "1,2"), Bullet("3", "1,2,"), Bullet("4", "3")},
        {"repeated action id", "NPCAction.xml", &NPCActionLoader::Count,
         Action(1, 1, 1, 1, 1), Action(2, 1, 1, 1, 1), Action(1, 2, 2, 2, 2), Action(4, 1, 1, 1, 1)},
        {"missing attribute", "NPCThrow.xml", &NPCThrowLoader::Count,
         Throw("1"), Throw("2"), "<t throwId=\"3\" neardistance1=\"3\" fardistance1=\"9\" neardistance2=\"4\" "
         "fardistance2=\"12\" angel1=\"20\"/>", Throw("4")},
        {"distance that is no number", "NPCThrow.xml", &NPCThrowLoader::Count,
         Throw("1"), Throw("2"), Throw("3", "far"), Throw("4")},
        {"probability missing", "NPCAttack.xml", &NPCAttackLoader::Count,
         Attack("1", "0.1"), Attack("2", "0.2"), "<a attackId=\"3\"/>", Attack("4", "0.4")},
        {"repeated gear id", "NPCGear.xml", &NPCGearLoader::Count,
         Gear("1"), Gear("2"), Gear("2", "0.9"), Gear("4")},
        {"ball level with a fraction", "NPCLevelMadel.xml", &NPCLevelMadelLoader::Count,
         LevelMadel("1", "1", "1"), LevelMadel("2", "1", "2"), LevelMadel("3", "1.5", "2"), LevelMadel("4", "2", "2")},
        {"repeated dodge id", "NPCDodge.xml", &NPCDodgeLoader::Count,
         Dodge("1"), Dodge("2"), Dodge("1"), Dodge("4")},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // Several cases use the same file, so the list of failed reads is cleared first. Otherwise
        // a failure recorded by an earlier case could satisfy the check for this one.
        XmlLoader::ResetStatics();
        // Cuts the four characters of ".xml", so "NPCGear.xml" gives the root element NPCGear.
        const std::string root = std::string(c.file).substr(0, std::string(c.file).size() - 4);
        WriteData(c.file, File(root, {c.good1, c.good2, c.bad, c.after}));
        // Each round makes the full set of readers, so files written by earlier rounds are read
        // again. That is why the action and gear tables can still be checked after the loop.
        AddNPCTableReaders(*engine::Object::Create("Readers"));
        Frames(3);
        EXPECT_EQ(c.count(), 2u) << c.what;
        // Exactly one line, because the read ends with the first bad row and does not try again.
        EXPECT_EQ(log.Count("Exception path=" + dataDir() + "/" + c.file + " www.text="), 1) << c.what;
        EXPECT_TRUE(Failed(c.file)) << c.what;
    }
    // A repeated key keeps the first row's values.
    EXPECT_EQ(NPCActionLoader::GetNPCActionDataInfo(1)->attackId, 1);
    // The draw may return gear 1 or gear 2, and both hold 0.5. A value of 0.9 would mean that the
    // repeated row had been stored.
    EXPECT_FLOAT_EQ(NPCGearLoader::GetRandomNPCNature(draws)->openprobability, 0.5f);
}

// Turret rows differ from the tables above: a repeated id is no failure. Four rows with ids 1, 2,
// 1 and 3 leave three entries, and id 1 holds the later 0.9.
TEST_F(NPCTables, ARepeatedTurretRowReplacesTheEarlierAndTheReadGoesOn) {
    engine::LogCapture log;
    Load<NPCTurretLoader>("NPCTurret.xml",
                          File("NPCTurret", {Turret("1", "0.1"), Turret("2", "0.2"), Turret("1", "0.9"), Turret("3")}));
    EXPECT_EQ(NPCTurretLoader::Count(), 3u);
    EXPECT_FLOAT_EQ(NPCTurretLoader::GetNPCTurretDataInfo(1)->openprobability1, 0.9f);
    EXPECT_TRUE(NPCTurretLoader::GetNPCTurretDataInfo(3));
    EXPECT_FALSE(Failed("NPCTurret.xml"));
    // Rows are counted from 1 in the log, so the second turret 1 is row 3.
    EXPECT_EQ(log.Count("repeated turretId 1 in row 3"), 1);

    // A table of many repeated rows says so in a few lines, not one a row.
    std::vector<std::string> rows;
    for (int i = 0; i < 2000; ++i) rows.push_back(Turret("1", "0.5"));
    // The repeat logged above would otherwise be added to the counts below.
    log.Clear();
    Load<NPCTurretLoader>("NPCTurret.xml", File("NPCTurret", rows));
    EXPECT_EQ(NPCTurretLoader::Count(), 1u);
    // Of 2000 rows the first is new and 1999 are repeats. Five are logged one by one and the
    // remaining 1994 are summed up in a single line.
    EXPECT_EQ(log.Count("replaces the earlier row"), 5);
    EXPECT_EQ(log.Count("repeated turretId 1 in row 2000"), 0);
    EXPECT_EQ(log.Count("1994 more rows with a repeated turretId"), 1);
}

TEST_F(NPCTables, ANewReaderEmptiesItsTableAndABrokenFileLeavesItEmpty) {
    Load<NPCActionLoader>("NPCAction.xml", File("NPCAction", {Action(1, 1, 1, 1, 1), Action(2, 1, 1, 1, 1)}));
    // The second file has action 2 alone. If rows of the first read stayed, action 1 would still
    // be found, and action 2 would count as a repeat and keep attackId 1.
    Load<NPCActionLoader>("NPCAction.xml", File("NPCAction", {Action(2, 5, 5, 5, 5)}));
    EXPECT_EQ(NPCActionLoader::Count(), 1u);
    EXPECT_FALSE(NPCActionLoader::GetNPCActionDataInfo(1));
    EXPECT_EQ(NPCActionLoader::GetNPCActionDataInfo(2)->attackId, 5);

    engine::LogCapture log;
    // The text breaks off inside a tag, so there is no whole document to take rows from. Zero
    // entries also show that action 2 from the read before is gone.
    Load<NPCActionLoader>("NPCAction.xml", "<NPCAction><a actionId=\"1\"");
    EXPECT_EQ(NPCActionLoader::Count(), 0u);
    EXPECT_TRUE(Failed("NPCAction.xml"));
    // A row that holds elements is no table row of ours.
    Load<NPCThrowLoader>("NPCThrow.xml", "<NPCThrow><t throwId=\"1\"><x/></t></NPCThrow>");
    EXPECT_EQ(NPCThrowLoader::Count(), 0u);
    EXPECT_TRUE(Failed("NPCThrow.xml"));
}

// Names are stored under their position in the list, counted from 0. A row with another id adds
// nothing, but it is still checked: a missing names attribute ends the read even there.
TEST_F(NPCTables, BotNamesComeFromTheRowsWithIdOne) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> names;
        // Independent of names: a read that fails midway keeps the names it already had.
        bool failed;
    };
    const Case cases[] = {
        {"a final ';' gives an empty last name", {Names("1", "Ann;Bo;")}, {"Ann", "Bo", ""}, false},
        {"an empty name list gives one empty name", {Names("1", "")}, {""}, false},
        {"rows of other ids are skipped", {Names("2", "X;Y"), Names("1", "Ann"), Names("3", "Z")}, {"Ann"}, false},
        {"no row with id 1", {Names("2", "X;Y")}, {}, false},
        {"a second row with id 1 ends the read", {Names("1", "Ann;Bo"), Names("1", "Cy"), Names("5", "D")}, {"Ann", "Bo"},
         true},
        {"a row without names ends the read", {Names("1", "Ann"), "<n id=\"2\"/>"}, {"Ann"}, true},
        {"an id that is no number ends the read", {"<n id=\"one\" names=\"Ann\"/>"}, {}, true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // All cases use one file name, so an earlier failure has to be cleared before this one is
        // judged.
        XmlLoader::ResetStatics();
        // Names from an earlier read must not survive into this one.
        LoadNPCNameXML::NPCNames[40] = "stale";
        Load<LoadNPCNameXML>("NPCName.xml", File("NPCName", c.rows));
        std::vector<std::string> names;
        int position = 0;
        for (const auto& [key, name] : LoadNPCNameXML::NPCNames) {
            // Keys must run 0, 1, 2 without gaps. The stale entry at 40 would fail this check as
            // well as the comparison of the lists.
            EXPECT_EQ(key, position++) << c.what;
            names.push_back(name);
        }
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(Failed("NPCName.xml"), c.failed) << c.what;
    }
}

TEST_F(NPCTables, GearNaturesAreDrawnFromEveryRowInFileOrder) {
    // An empty table is a valid file; the draw then returns nothing rather than a default gear.
    Load<NPCGearLoader>("NPCGear.xml", File("NPCGear", {}));
    EXPECT_FALSE(NPCGearLoader::GetRandomNPCNature(draws));

    Load<NPCGearLoader>("NPCGear.xml", File("NPCGear", {Gear("7")}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(NPCGearLoader::GetRandomNPCNature(draws)->id, 7);

    Load<NPCGearLoader>("NPCGear.xml", File("NPCGear", {Gear("5"), Gear("2"), Gear("9")}));
    std::set<int> drawn;
    // With three rows and even draws, the chance that 60 draws miss a given row is (2/3)^60, about
    // 3 in 10^11.
    for (int i = 0; i < 60; ++i) drawn.insert(NPCGearLoader::GetRandomNPCNature(draws)->id);
    EXPECT_EQ(drawn, (std::set<int>{2, 5, 9}));
}

/// The packaged tables read whole, every medal level gives every bot a complete behaviour, and
/// the bots get harder as the player climbs.
class NPCPackagedTables : public testutil::TestWorld {};

TEST_F(NPCPackagedTables, ReadWholeAndGiveEveryMedalLevelCompleteBotsThatGetHarder) {
    // Holds the bot table readers together with the medal ladder and the shop catalogue, which the
    // checks below also need.
    engine::Object* readers = engine::Object::Create("Readers");
    AddNPCTableReaders(*readers);
    readers->AddComponent<LoadPlayerLevelXML>();
    readers->AddComponent<ShopXMLloadManager>();
    Frames(3);
    EXPECT_TRUE(XmlLoader::FailedReads().empty());
    for (size_t count : {NPCActionLoader::Count(), NPCAttackLoader::Count(), NPCBulletLoader::Count(),
                         NPCDistributionLoader::Count(), NPCDodgeLoader::Count(), NPCGearLoader::Count(),
                         NPCLevelMadelLoader::Count(), NPCThrowLoader::Count(), NPCTurretLoader::Count()})
        EXPECT_GT(count, 0u);
    // Four is the number of bots looked up for each line-up below.
    EXPECT_GE(LoadNPCNameXML::NPCNames.size(), 4u);
    for (const auto& [key, name] : LoadNPCNameXML::NPCNames) EXPECT_FALSE(name.empty()) << key;
    // Stops here if the ladder is empty, because the loop over it would then check nothing and
    // still pass.
    ASSERT_FALSE(LoadPlayerLevelXML::madelList.empty());

    // The negative start marks "not set yet"; the loop replaces it with the totals of the first
    // medal level.
    float firstAttack = -1.0f, firstDodge = -1.0f;
    float lastAttack = 0.0f, lastDodge = 0.0f, lastSpeed = 0.0f;
    int lastTier = 0, lastMinLevel = 0;
    for (const MadelLevelItem& level : LoadPlayerLevelXML::madelList) {
        // Tiers may repeat along the ladder but must not fall, so a higher medal level does not
        // lead back to an easier tier.
        EXPECT_GE(level.type, lastTier) << level.madelid;
        lastTier = level.type;
        engine::Preferences::SetInt("MadelLevelId", level.madelid);
        // Totals over two line-ups of four bots, eight rows in all. Comparing totals allows a
        // single bot to be milder as long as the level as a whole is not.
        float attack = 0.0f, dodge = 0.0f;
        for (int group : {0, 1}) {
            // The stream is there because GetInstance asks for one; the index it may draw is
            // replaced at once, so both line-ups are covered whatever the seed.
            engine::Random draws(1);
            NPCDistributionManager::GetInstance(draws).groupIndex = group;
            for (int bot = 0; bot < 4; ++bot) {
                const NPCBehaviour b = NPCDistributionManager::GetInstance(draws).GetBehaviour(bot);
                // An assertion rather than an expectation, since the lines below read these rows
                // without checking them again.
                ASSERT_TRUE(b.action && b.attack && b.throwRow && b.dodge && b.turret)
                    << "medal level " << level.madelid << " line-up " << group << " bot " << bot;
                EXPECT_LT(b.throwRow->neardistance1, b.throwRow->fardistance1);
                EXPECT_LT(b.throwRow->neardistance2, b.throwRow->fardistance2);
                attack += b.attack->probability;
                dodge += b.dodge->probability1;
            }
        }
        // Higher levels meet bots that pick the player more often and dodge more.
        EXPECT_GE(attack, lastAttack) << level.madelid;
        EXPECT_GE(dodge, lastDodge) << level.madelid;
        lastAttack = attack;
        lastDodge = dodge;
        if (firstAttack < 0.0f) {
            firstAttack = attack;
            firstDodge = dodge;
        }
        const std::optional<NPCLevelMadel> balls = NPCLevelMadelLoader::GetNPCLevelMadelDataInfo(level.madelid);
        ASSERT_TRUE(balls) << level.madelid;
        EXPECT_LE(balls->minlevel, balls->maxlevel) << level.madelid;
        // Ranges of neighbouring medal levels may overlap, but the lower end must not drop as the
        // player climbs.
        EXPECT_GE(balls->minlevel, lastMinLevel) << level.madelid;
        lastMinLevel = balls->minlevel;
        // Both ends belong to the range, so a range of 2 to 4 needs ball rows 2, 3 and 4. A body
        // can draw any level in it.
        for (int ballLevel = balls->minlevel; ballLevel <= balls->maxlevel; ++ballLevel) {
            const std::optional<NPCBullet> bullet = NPCBulletLoader::GetNPCBulletDataInfo(ballLevel);
            ASSERT_TRUE(bullet) << ballLevel;
        }
    }
    // Each step above allows equal totals, so a flat ladder would pass there. These two lines
    // demand a real rise from the first level to the last.
    EXPECT_GT(lastAttack, firstAttack);
    EXPECT_GT(lastDodge, firstDodge);
    // A body without a medal row falls back to ball level 1, so that row must be there too; every
    // ball level carries only ball looks of the catalogue.
    ASSERT_TRUE(NPCBulletLoader::GetNPCBulletDataInfo(1));
    // Walks up from level 1 and ends at the first level without a row, so the number of ball
    // levels need not be known here.
    for (int ballLevel = 1; NPCBulletLoader::GetNPCBulletDataInfo(ballLevel); ++ballLevel) {
        const NPCBullet bullet = *NPCBulletLoader::GetNPCBulletDataInfo(ballLevel);
        EXPECT_FALSE(bullet.platformBullet.empty()) << ballLevel;
        EXPECT_LE(bullet.minspeed, bullet.maxspeed) << ballLevel;
        EXPECT_GT(bullet.platformMaxScale, 0.0f) << ballLevel;
        // Higher ball levels walk at least as fast.
        EXPECT_GE(bullet.maxspeed, lastSpeed) << ballLevel;
        lastSpeed = bullet.maxspeed;
        for (int id : bullet.platformBullet) {
            // A look is a catalogue id, so an id that the shop list lacks could not be shown as a
            // ball. Type 1 is the type the catalogue must give it.
            const std::shared_ptr<ShopItem> item = ShopXMLloadManager::GetShopItemByItemId(id);
            ASSERT_TRUE(item) << id;
            EXPECT_EQ(item->type, 1) << id;
        }
    }
}

}  // namespace

namespace {

/// Both roads into a match read the bot tables before the first bot is made: the boot scene, and a
/// stage opened directly with no boot before it.
class NPCTableScenes : public testutil::TestWorld {};

TEST_F(NPCTableScenes, TheBootSceneAndAStageOpenedDirectlyReadTheBotTables) {
    for (int scene : {names::kLoadingIndex, names::kStage1Index, names::kStage2Index}) {
        // The order matters: the old world goes first, then the static tables are emptied, and
        // then the scenes are registered for the load. Without emptying the tables, rows read by
        // the previous scene would satisfy the counts below.
        engine::World::Reset();
        ClassStatics::ResetAll();
        RegisterGameScenes();
        engine::SceneManager::LoadSceneImmediate(scene);
        // Gives the readers started by the scene a few frames to finish before the tables are
        // counted.
        Frames(3, 0.02f);
        for (size_t count : {NPCActionLoader::Count(), NPCAttackLoader::Count(), NPCBulletLoader::Count(),
                             NPCDistributionLoader::Count(), NPCDodgeLoader::Count(), NPCGearLoader::Count(),
                             NPCLevelMadelLoader::Count(), NPCThrowLoader::Count(), NPCTurretLoader::Count(),
                             LoadNPCNameXML::NPCNames.size()})
            EXPECT_GT(count, 0u) << "scene " << scene;
    }
}

}  // namespace

namespace {

/// A bot's ball as its body draws it when the roster makes it: the level from the medal level's
/// range, that level's ball row and one of the row's looks, all from the match's random stream.
class NPCBall : public coretest::DataWorld {
protected:
    template <class Reader>
    void Load(const std::string& file, const std::string& text) {
        WriteData(file, text);
        Spawn<Reader>();
        Frames(3);
    }
    // The training flag is static and outlives the test. Clearing it here, and not at the end of a
    // test body, also covers a test that an assertion ends early.
    void TearDown() override {
        GameData::IsNewPlayerHelp = false;
        DataWorld::TearDown();
    }
    // Type 1 makes the item a ball, and the id is repeated in the icon path. The remaining
    // attributes just fill the row.
    static std::string Ball(int id) {
        const std::string i = std::to_string(id);
        return "<Item ItemId=\"" + i + "\" Name=\"b\" type=\"1\" iconPath=\"BallImage" + i +
               "\" needFactor=\"0\" cost=\"0\" neednum=\"0\" desc=\"\" modeScale=\"1\" modeScale1=\"1\"/>";
    }
    /// Medal levels 1 (one level), 2 (a range), 3 (a level without a ball row), 4 (its ends
    /// swapped); ball levels 1 to 3 with one, two and three looks, every look in the catalogue.
    void LoadTables() {
        RegisterBallTemplates();
        Load<ShopXMLloadManager>("ShopItem.xml", File("ShopItems", {Ball(1), Ball(2), Ball(3), Ball(4), Ball(5), Ball(6)}));
        // Medal level 3 points to ball level 4, for which no ball row is loaded, and medal level 4
        // has its ends as 3 and 2.
        Load<NPCLevelMadelLoader>("NPCLevelMadel.xml",
                                  File("NPCLevelMadel", {LevelMadel("1", "1", "1"), LevelMadel("2", "2", "3"),
                                                         LevelMadel("3", "4", "4"), LevelMadel("4", "3", "2")}));
        // No look belongs to two levels, so a drawn look also tells which row it came from. Level
        // 3 lists its looks unsorted to show that they are picked by position.
        Load<NPCBulletLoader>("NPCBullet.xml",
                              File("NPCBullet", {Bullet("1", "1"), Bullet("2", "2,3"), Bullet("3", "5,6,4")}));
    }
};

TEST_F(NPCBall, TheBodyDrawsItsLevelFromTheMedalLevelsRangeAndItsLookFromThatLevelsRow) {
    LoadTables();
    struct Case {
        const char* what;
        int madelId;
        std::set<int> levels;
        std::set<int> looks;  ///< empty: no ball row, the look stays 0
        int warnings;         ///< the body's, per draw
    };
    const Case cases[] = {
        {"one level", 1, {1}, {1}, 0},
        {"a range, both ends included", 2, {2, 3}, {2, 3, 4, 5, 6}, 0},
        {"swapped ends still draw inside them", 4, {2, 3}, {2, 3, 4, 5, 6}, 0},
        {"a level with no ball row keeps plain balls", 3, {4}, {}, 1},
        {"a medal level with no row carries level 1", 9, {1}, {1}, 0},
        {"no medal level yet carries level 1", 0, {1}, {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Preferences::SetInt("MadelLevelId", c.madelId);
        std::set<int> levels, looks;
        // The body is made after the preference is set, so whatever it reads while being made
        // already sees this case's medal level.
        AIBody& body = *testutil::MakeBot().body;
        // Opened after the bot exists, so warnings written while making it are left out and the
        // total depends on the 60 draws alone.
        engine::LogCapture log;
        // In the range of 2 to 3 the rarest look has a chance of 1/2 times 1/3, or 1/6. Sixty
        // draws miss it with a chance of about 2 in 100,000.
        for (int i = 0; i < 60; ++i) {
            // Must come before InitBullets, which looks up the ball row of the level drawn here.
            body.InitNpcLevelMadel();
            body.InitBullets();
            levels.insert(body.levelMadel);
            // The row is present exactly when the case expects looks. With a level that has no
            // row, the body goes on with an empty row instead of failing.
            ASSERT_EQ(body.bulletInfo.has_value(), !c.looks.empty());
            if (body.bulletInfo) {
                EXPECT_EQ(body.bulletInfo->level, body.levelMadel);
                looks.insert(body.platformBulletId);
                EXPECT_EQ(body.platformBulletModel.path(),
                          names::kBallTemplatePrefix + std::to_string(body.platformBulletId));
            } else {
                // Look 0 and an empty model stand for the plain ball, and they must hold on each
                // of the 60 draws.
                EXPECT_EQ(body.platformBulletId, 0);
                EXPECT_TRUE(body.platformBulletModel.empty());
            }
        }
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(looks, c.looks);
        int warnings = 0;
        for (const engine::LogRecord& r : log.Records())
            warnings += r.level == engine::LogLevel::Warning && r.tag == "AIBody" ? 1 : 0;
        // A missing ball row warns on each draw, giving 60 lines for that case and none for the
        // others. A medal level without a row falls back to level 1 without a warning.
        EXPECT_EQ(warnings, 60 * c.warnings);
    }
}

TEST_F(NPCBall, TheDrawTakesOneNumberForTheLevelAndOneForTheLookAndNoneInTraining) {
    LoadTables();
    engine::Preferences::SetInt("MadelLevelId", 2);
    AIBody& body = *testutil::MakeBot().body;
    // A copy of the body's stream, used to work out in advance what the body should draw. It must
    // be taken before the first Init call, and its draws must come in the same order as the
    // body's.
    engine::Random expected = body.botDraws.Draws();
    // The upper end of Range is left out, so the range of 2 to 3 is asked for as (2, 4).
    const int level = expected.Range(2, 4);
    body.InitNpcLevelMadel();
    EXPECT_EQ(body.levelMadel, level);
    // The look's number is drawn over the length of the list, two for level 2 and three for level
    // 3, and then used as a position. At level 3 a draw of 0 gives look 5, not 4.
    const int look = level == 2 ? std::vector<int>{2, 3}[static_cast<size_t>(expected.Range(0, 2))]
                                : std::vector<int>{5, 6, 4}[static_cast<size_t>(expected.Range(0, 3))];
    body.InitBullets();
    EXPECT_EQ(body.platformBulletId, look);
    // Equal next values show that the body took the same numbers from its stream as the copy did:
    // one for the level and one for the look.
    EXPECT_EQ(body.botDraws.Draws().NextU64(), expected.NextU64());

    // The training scene's bots carry the plain ball and leave the stream alone.
    GameData::IsNewPlayerHelp = true;
    // Made after the flag is set, so the bot is in training from its creation on.
    AIBody& trainee = *testutil::MakeBot().body;
    const engine::Random before = trainee.botDraws.Draws();
    trainee.InitNpcLevelMadel();
    trainee.InitBullets();
    // The medal level is still 2, whose range starts at 2, so a level of 1 shows that training
    // passes over the range.
    EXPECT_EQ(trainee.levelMadel, 1);
    EXPECT_FALSE(trainee.bulletInfo.has_value());
    // Drawing changes a stream, so the constant snapshot is copied once more before its next
    // number is taken.
    engine::Random after = before;
    EXPECT_EQ(trainee.botDraws.Draws().NextU64(), after.NextU64());
}

}  // namespace
