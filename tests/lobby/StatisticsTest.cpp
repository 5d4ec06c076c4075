/*
 * Exercises the saved statistics record end to end: first write, reload, recovery from damage,
 * access by field name, round folding and the label table. Tests change the record in memory
 * through the single StatisticalDataManager instance, then compare the file on disk with exact
 * text to show what was saved and when. Setting a value and saving it are separate steps, so many
 * checks read the file before and after a save. The service must be shut down before a new init
 * reads the file again. A last test covers login reply parsing and needs no service.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/JsonData.h"
#include "core/JsonUtil.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "records/RoundPlayerDataInfo.h"
#include "records/StatisticalDataManager.h"
#include "records/StatisticalDataSaver.h"
#include "records/TranslateStatisticalDataInfoLoader.h"

namespace {

using tumble::JsonUtil;
using tumble::StatisticalDataInfo;
using tumble::StatisticalDataManager;

// Written out by hand: the saved form is a contract with every copy of the game already on a phone.
const std::string kFreshRecord =
    R"({"gold":0,"candy":0,"mostgold":0,"round":0,"throwcount":0,"firecount":0,"eliminatecount":0,"bestthro)"
    R"(wcount":0,"bestfirecount":0,"besteliminatecount":0,"towercount":0,"towertime":0,"towerdown":0,"bestt)"
    R"(owertime":0,"besttowercount":0,"hitedcount":0,"wincount":0,"championcount":0,"livetime":0,"lesslivet)"
    R"(ime":0,"mostlivetime":0,"takeballcount":0,"throwandfirecount":0,"besttakecount":0,"bestthrowandfirec)"
    R"(ount":0,"movedistance":0,"roundmovedistance":0,"firstbloodcount":0,"firsteliminatecount":0,"firsthit)"
    R"(edcount":0,"firsteliminatedcount":0,"falldowncount":0,"hiedfalldowncount":0,"roundmostopengearcount")"
    R"(:0,"opengearcount":0,"hitgearcount":0,"lukycount":0,"roundlukycount":0,"brushpasscount":0,"roundbrus)"
    R"(hpasscount":0,"onlinetime":0,"fastbuff":0,"slowbuff":0,"jumpbuff":0,"ranks":null,"advert":0,"unLockS)"
    R"(kin":0,"unLockBall":0,"lastmanranks":null,"lastmangamecount":0,"towergamecount":0,"buycapsulestation)"
    R"(count":0,"getpropbuffcount":0,"costcandytimes":0,"costcandycount":0})";

class LobbyStatistics : public testutil::TestWorld {
protected:
    // Built on each call, so it follows SetWritableDir at once. The damaged-file test relies on
    // this when it moves to a new directory for each case.
    std::string StatsPath() const { return engine::Files::WritableDir() + "/StatisticalDataInfo.json"; }
    // An unreadable file yields "<missing>", which equals no JSON record, so a comparison fails
    // with a readable message instead of throwing.
    std::string ReadStats() const { return engine::Files::ReadText(StatsPath()).value_or("<missing>"); }
    // ASSERT_TRUE returns only from this helper. A failed write marks the test as failed, but the
    // calling test carries on.
    void WriteStats(const std::string& text) const { ASSERT_TRUE(engine::Files::WriteAtomic(StatsPath(), text)); }
    /// A new run: the service is made again and reads the file.
    StatisticalDataManager& Restart() {
        // Needed first: InitManager on a live service keeps the existing object and writes
        // nothing, so without the shutdown the file would not be read again.
        StatisticalDataManager::ShutDown();
        StatisticalDataManager::InitManager();
        return *StatisticalDataManager::instance.Get();
    }
};

TEST_F(LobbyStatistics, FirstRunWritesTheExactFreshRecordAndASecondInitChangesNothing) {
    engine::LogCapture log;
    StatisticalDataManager::InitManager();
    EXPECT_EQ(ReadStats(), kFreshRecord);
    EXPECT_TRUE(log.Contains("文件不存在！！！" + StatsPath()));
    EXPECT_TRUE(log.Contains("SerializeAndSave= " + StatsPath()));
    EXPECT_EQ(StatisticalDataManager::instance->GetInfoString(), kFreshRecord);

    StatisticalDataManager* first = StatisticalDataManager::instance.Get();
    // With the file gone, a second init that loaded or saved would bring it back. Its absence
    // below shows that the call did nothing, which an unchanged file could not.
    ASSERT_TRUE(engine::Files::Remove(StatsPath()));
    StatisticalDataManager::InitManager();
    EXPECT_EQ(StatisticalDataManager::instance.Get(), first);
    EXPECT_FALSE(engine::Files::Exists(StatsPath()));
}

TEST_F(LobbyStatistics, SavedRecordReadsBackOnTheNextRun) {
    StatisticalDataManager::InitManager();
    auto& stats = *StatisticalDataManager::instance.Get();
    ASSERT_TRUE(stats.SetData("gold", "12"));
    ASSERT_TRUE(stats.SetData("ranks", "4415111"));
    // 12.25 is exact in binary, as float and as double, so the reload below can be compared with
    // == and no tolerance.
    ASSERT_TRUE(stats.SetData("movedistance", "12.25"));
    EXPECT_EQ(ReadStats(), kFreshRecord) << "SetData must not save";
    ASSERT_TRUE(stats.SaveStatisticalData());
    const std::string saved = ReadStats();

    // Starts after the save, so only messages from the restart are captured.
    engine::LogCapture log;
    auto& again = Restart();
    EXPECT_TRUE(log.Contains("文件存在！！！" + StatsPath()));
    EXPECT_TRUE(log.Contains("读取内容= " + saved));
    EXPECT_EQ(again.GetData<int>("gold"), 12);
    EXPECT_EQ(again.GetData<std::string>("ranks"), "4415111");
    EXPECT_EQ(again.GetData<float>("movedistance"), 12.25f);
    EXPECT_EQ(again.GetInfoString(), saved);
    EXPECT_EQ(ReadStats(), saved);
}

TEST_F(LobbyStatistics, ReorderedSpacedAndUnknownMembersReadAsTheRecord) {
    // Members out of order, spread over lines, an unknown key present.
    std::string text = kFreshRecord;
    // The opening quote in the search text keeps "mostgold" from matching, as it does for
    // "lastmanranks" on the next line. The counts 9, 12 and 14 are the exact lengths of the pieces
    // replaced; a wrong one would break the JSON and turn this into a damage test.
    text.replace(text.find("\"gold\":0,"), 9, "");
    text.replace(text.find("\"ranks\":null"), 12, "\"ranks\" : \"21\"");
    // The unknown key holds an array, so the reader has to skip a nested value, not just a number
    // or a string.
    text.replace(text.find("\"onlinetime\":0"), 14, "\n \"onlinetime\":\t3.5 ,\n \"extra\": [1, 2]");
    text.insert(1, "\n  \"gold\" :  7 ,\n");
    WriteStats(text);
    engine::LogCapture log;
    auto& stats = Restart();
    EXPECT_EQ(stats.sdi.gold, 7);
    EXPECT_EQ(stats.sdi.onlinetime, 3.5);
    EXPECT_EQ(stats.GetData<std::string>("ranks"), "21");
    EXPECT_FALSE(engine::Files::Exists(StatsPath() + ".corrupt-1")) << "a whole file is not damaged";
    EXPECT_EQ(ReadStats(), text) << "a whole file is not rewritten at load";
    EXPECT_EQ(log.Count("members"), 0);
}

TEST_F(LobbyStatistics, DamagedFileIsSetAsideAndTheGoodValuesKept) {
    // A backup of nullopt means no backup file is written. A ranks of nullopt means the member is
    // expected to be null, which differs from empty text.
    struct Case {
        const char* name;
        std::string file;
        std::optional<std::string> backup;
        int gold;
        int candy;
        std::optional<std::string> ranks;
    };
    // Damage is handled at two levels. If the text is a JSON object, members of the wrong type
    // fall back alone: "lots" gives candy 0 and the number 7 gives ranks null, while gold stays 5.
    // If the text is cut off, nothing is salvaged from it: gold is 4 from the backup, not 5 from
    // the broken file. With no usable backup the record starts from defaults, also for valid JSON
    // that is an array.
    const Case cases[] = {
        {"bad members, good ones kept", R"({"gold":5,"candy":"lots","ranks":7,"round":2.5,"advert":3})",
         std::nullopt, 5, 0, std::nullopt},
        {"not JSON, backup used", R"({"gold":5,"can)", std::string(R"({"gold":4,"candy":9,"ranks":"13"})"), 4, 9,
         std::string("13")},
        {"not JSON, backup damaged too", "garbage", std::string("also garbage"), 0, 0, std::nullopt},
        {"not an object", "[1,2,3]", std::nullopt, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory per case keeps the record, backup and ".corrupt-1" of one case from being
        // found by the next. It must be set before the writes below, since their paths derive from
        // it.
        testutil::TempDir dir;
        engine::Files::SetWritableDir(dir.path());
        if (c.backup) {
            ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::BackupPath(StatsPath()), *c.backup));
        }
        WriteStats(c.file);

        auto& stats = Restart();
        EXPECT_EQ(stats.sdi.gold, c.gold);
        EXPECT_EQ(stats.sdi.candy, c.candy);
        EXPECT_EQ(stats.sdi.ranks, c.ranks);
        EXPECT_EQ(engine::Files::ReadText(StatsPath() + ".corrupt-1"), c.file) << "damaged text kept byte for byte";
        // The saved replacement is a whole, readable record.
        std::vector<std::string> bad;
        // Deserialize can succeed and still list members it could not read, so both the result and
        // the empty list are checked.
        const auto reread = JsonUtil::getInstance().Deserialize<StatisticalDataInfo>(ReadStats(), &bad);
        ASSERT_TRUE(reread.has_value());
        EXPECT_TRUE(bad.empty());
        EXPECT_EQ(reread->gold, c.gold);
        // Points the engine back at the fixture's directory before this case's own one goes out of
        // scope.
        engine::Files::SetWritableDir(saveDir());
    }
}

TEST_F(LobbyStatistics, MissingFileWithABackupRestoresTheBackup) {
    ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::BackupPath(StatsPath()), R"({"gold":42})"));
    auto& stats = Restart();
    EXPECT_EQ(stats.sdi.gold, 42);
    // The comma matters: the backup ends in 42}, so "42," can only come from a full record written
    // out again, not from a copy of the backup text.
    EXPECT_NE(ReadStats().find("\"gold\":42,"), std::string::npos);
}

TEST_F(LobbyStatistics, DecimalsAreWrittenShortAndNonFiniteAsZero) {
    StatisticalDataInfo record;
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {12.5, "12.5"},
        {static_cast<double>(0.1f), "0.1"},  // a float-sized value keeps its short float text
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e20, "1e+20"},
        {-2.0, "-2"},
        {NAN, "0"},
        {INFINITY, "0"},
        {-INFINITY, "0"},
    };
    for (const Case& c : cases) {
        // One double field stands for the number format. JSON has no literal for NaN or infinity,
        // so writing them as such would make the whole record unreadable; 0 keeps it valid.
        record.roundmovedistance = c.value;
        const std::string text = JsonUtil::getInstance().GetSerializeString(record);
        // The trailing comma pins the end of the number. Without it "0.1" would also match
        // 0.10000000149011612, the full double value of 0.1f.
        EXPECT_NE(text.find(std::string("\"roundmovedistance\":") + c.text + ","), std::string::npos) << c.text;
        EXPECT_TRUE(JsonUtil::getInstance().Deserialize<StatisticalDataInfo>(text).has_value()) << text;
    }
}

TEST_F(LobbyStatistics, OnlineTimeAccumulatesInDoublePrecision) {
    StatisticalDataManager::InitManager();
    auto& stats = *StatisticalDataManager::instance.Get();
    stats.sdi.onlinetime = 200000.0;  // past two days, a float total would stall at 1/60 s steps
    double expected = 200000.0;
    // Near 200000 a float moves in steps of 1/64 s, so 600 additions of 1/60 s would gain 9.375 s
    // instead of 10. The expected total is built with the same additions in the same order, so it
    // carries the same rounding and can be compared exactly.
    for (int i = 0; i < 600; ++i) {
        stats.AddOnlineTime(1.0 / 60.0);
        expected += 1.0 / 60.0;
    }
    // Neither call may change the total. A single NaN added to it would make it NaN for good, and
    // a negative step would take time away.
    stats.AddOnlineTime(NAN);
    stats.AddOnlineTime(-5.0);
    EXPECT_EQ(stats.sdi.onlinetime, expected);

    // The by-name text reads back to the very same double, so read-add-write callers lose nothing.
    const std::optional<std::string> text = stats.GetModelValue("onlinetime", stats.sdi);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(engine::Numbers::ParseDouble(*text), expected);
    ASSERT_TRUE(stats.SetData("onlinetime", *text));
    EXPECT_EQ(stats.sdi.onlinetime, expected);
}

TEST_F(LobbyStatistics, GetAndSetByName) {
    StatisticalDataManager::InitManager();
    auto& stats = *StatisticalDataManager::instance.Get();
    struct Case {
        const char* field;
        const char* value;
        bool ok;
    };
    // The cases run in order on one record. Spaces around a number are accepted, but a fraction
    // for gold, empty text for a number, a decimal comma and a name in the wrong case are refused.
    // The refused gold values come after " 7 ", so gold must still be 7 at the end.
    const Case cases[] = {
        {"gold", "12", true},     {"gold", " 7 ", true},      {"gold", "abc", false},  {"gold", "1.5", false},
        {"gold", "", false},      {"Gold", "5", false},       {"nosuch", "1", false},  {"movedistance", "12.25", true},
        {"movedistance", "1,5", false}, {"ranks", "4415111", true}, {"unLockSkin", "3", true},
    };
    for (const Case& c : cases) {
        // Compares the whole record, so a refused write that touched some other field would show
        // too.
        const std::string before = stats.GetInfoString();
        EXPECT_EQ(stats.SetData(c.field, c.value), c.ok) << c.field << "=" << c.value;
        if (!c.ok) {
            EXPECT_EQ(stats.GetInfoString(), before) << "a refused write changes nothing";
        }
    }
    EXPECT_EQ(stats.GetData<int>("gold"), 7);
    EXPECT_EQ(stats.GetData<float>("movedistance"), 12.25f);
    EXPECT_EQ(stats.GetData<std::string>("ranks"), "4415111");
    EXPECT_EQ(stats.GetData<int>("unLockSkin"), 3);
    // An unknown name reads as the type's default value, so a caller cannot tell a misspelt field
    // from a real 0. SetData does report it, by returning false.
    EXPECT_EQ(stats.GetData<int>("nosuch"), 0);
    EXPECT_EQ(stats.GetData<std::optional<std::string>>("lastmanranks"), std::nullopt);
    EXPECT_EQ(stats.GetData<float>("brushpasscount"), 0.0f);
    ASSERT_TRUE(stats.SetData("brushpasscount", "4"));
    EXPECT_EQ(stats.GetData<float>("brushpasscount"), 4.0f);
}

TEST_F(LobbyStatistics, AFailedSaveLeavesTheOldFileByteIdentical) {
    for (const char* step : {"write", "rename", "backup", "fsync"}) {
        SCOPED_TRACE(step);
        StatisticalDataManager::ShutDown();
        StatisticalDataManager::InitManager();
        auto& stats = *StatisticalDataManager::instance.Get();
        const std::string before = ReadStats();
        // The hook is asked before a file step and returns false for the one under test, so that
        // step fails while the others go ahead.
        engine::Files::SetFaultHook([step](std::string_view s) { return s != step; });
        // Gold rises by one per pass so that the pending record differs from the file. With a
        // fixed value, later passes would write the same bytes and a wrongly replaced file would
        // go unnoticed.
        ASSERT_TRUE(stats.SetData("gold", std::to_string(stats.sdi.gold + 1)));
        EXPECT_FALSE(stats.SaveStatisticalData());
        EXPECT_FALSE(stats.SetDataAndSave("candy", "3"));
        // The hook is cleared before the final save, which must succeed: an earlier failure may
        // not block later saves. It also gives the next pass its starting file.
        engine::Files::SetFaultHook({});
        EXPECT_EQ(ReadStats(), before);
        EXPECT_TRUE(stats.SaveStatisticalData());
    }
}

TEST_F(LobbyStatistics, SaverWritesOnPauseAndQuit) {
    StatisticalDataManager::InitManager();
    auto* object = engine::Object::Create("Saver");
    object->AddComponent<tumble::StatisticalDataSaver>();
    auto& stats = *StatisticalDataManager::instance.Get();

    stats.SetData("gold", "3");
    // Pause(false) is the resume signal. Gold is already 3 in memory here, so a save at this point
    // would show in the file.
    engine::World::Pause(false);
    EXPECT_EQ(ReadStats(), kFreshRecord) << "resuming saves nothing";
    engine::World::Pause(true);
    EXPECT_NE(ReadStats().find("\"gold\":3,"), std::string::npos);
    stats.SetData("gold", "4");
    engine::World::Quit();
    EXPECT_NE(ReadStats().find("\"gold\":4,"), std::string::npos);
}

TEST_F(LobbyStatistics, StreakQueries) {
    StatisticalDataManager::InitManager();
    auto& stats = *StatisticalDataManager::instance.Get();
    struct Case {
        const char* ranks;
        int firstTimes;
        int fails;
    };
    // Both answers are the longest unbroken run in the digit text. In "4415111" the run 111 gives
    // 3 first places and 44 gives 2 fails; the 5 is a run of only 1. In "45161" the fails are 45,
    // cut off by the 1. No case holds a 2 or 3, so the table does not fix how those count as
    // fails.
    const Case cases[] = {{"4415111", 3, 2}, {"", 0, 0}, {"5", 0, 1}, {"1111", 4, 0}, {"45161", 1, 2}};
    for (const Case& c : cases) {
        stats.SetData("ranks", c.ranks);
        EXPECT_EQ(stats.GetFirstTimes(), c.firstTimes) << c.ranks;
        EXPECT_EQ(stats.GetBestfailcount(), c.fails) << c.ranks;
    }
    // Both texts hold a run of three digits from 1 to 3: 132 in "1325" and 123 in "4123". Changing
    // lastmanranks to "54" then drops the false query from 3 to 0, which ties that query to the
    // record.
    engine::Preferences::SetString("ChickenModeWinCountStr", "1325");
    stats.SetData("lastmanranks", "4123");
    EXPECT_EQ(stats.GetBestLastmanWinCount(true), 3);
    EXPECT_EQ(stats.GetBestLastmanWinCount(false), 3);
    stats.SetData("lastmanranks", "54");
    EXPECT_EQ(stats.GetBestLastmanWinCount(false), 0);
    // The predicate accepts any pair, so the 0 comes from the empty list alone.
    EXPECT_EQ(StatisticalDataManager::SearchContinuityElementsCount({}, 3, [](int, int) { return true; }), 0);
}

TEST_F(LobbyStatistics, RoundFoldKeepsBestsAndDoesNotSave) {
    StatisticalDataManager::InitManager();
    auto& stats = *StatisticalDataManager::instance.Get();
    engine::LogCapture log;

    tumble::RoundPlayerDataInfo first;  // a first match ever takes every best outright
    first.mostgold = 500;
    first.livetime = 30;
    first.roundmovedistance = 12.5;
    first.bestthrowcount = 2;
    first.roundbrushpasscount = 6;
    first.SaveRoundDataInfo();
    EXPECT_TRUE(log.Contains("存储500"));
    EXPECT_EQ(stats.sdi.mostgold, 500);
    EXPECT_EQ(stats.sdi.lesslivetime, 30);
    EXPECT_EQ(stats.sdi.mostlivetime, 30);
    EXPECT_EQ(stats.sdi.bestthrowcount, 2);
    EXPECT_EQ(stats.sdi.roundbrushpasscount, 6);
    // Folding a round changes memory only; the file stays as it was until someone saves.
    EXPECT_EQ(ReadStats(), kFreshRecord);

    struct Case {
        int gold;
        int livetime;
        double distance;
        int bestGold;
        int lessLive;
        double bestDistance;
    };
    // Each row builds on the record the previous one left, so their order matters. Bests only
    // rise: 120 leaves 500 in place, 700 replaces it, 10 changes nothing. The shortest survival
    // goes 30, 0, 40, 40.
    const Case cases[] = {
        {120, 0, 12.25, 500, 0, 12.5},   // 0 s survival overwrites the stored 30 ...
        {700, 40, 13.0, 700, 40, 13.0},  // ... and counts as unset for the next match
        {10, 50, 1.0, 700, 40, 13.0},
    };
    for (const Case& c : cases) {
        tumble::RoundPlayerDataInfo round;
        round.mostgold = c.gold;
        round.livetime = c.livetime;
        round.roundmovedistance = c.distance;
        round.SaveRoundDataInfo();
        EXPECT_EQ(stats.sdi.mostgold, c.bestGold);
        EXPECT_EQ(stats.sdi.lesslivetime, c.lessLive);
        EXPECT_EQ(stats.sdi.roundmovedistance, c.bestDistance);
    }
    EXPECT_EQ(stats.sdi.mostlivetime, 50);
    // The later rounds never set a throw count, and the best of 2 from the first match survives
    // them.
    EXPECT_EQ(stats.sdi.bestthrowcount, 2);
}

TEST_F(LobbyStatistics, LabelTableCoversEveryFieldAndStopsAtADuplicateKey) {
    auto* object = engine::Object::Create("Labels");
    auto* labels = object->AddComponent<tumble::TranslateStatisticalDataInfoLoader>();
    Frames(3);
    EXPECT_EQ(tumble::TranslateStatisticalDataInfoLoader::Instance.Get(), labels);
    // The fresh record above has 55 members as well. A new field needs a label in the table, or
    // the loop below fails, and a new label changes this count.
    EXPECT_EQ(labels->cacheMap.size(), 55u);
    for (const auto& field : StatisticalDataInfo::Fields())
        EXPECT_FALSE(labels->GetTranslateString(field.name).empty()) << field.name;
    EXPECT_EQ(labels->GetTranslateString("nosuch"), "");

    testutil::TempDir data;
    // Four entries, the third repeating gold. Loading stops there: gold keeps its first label,
    // candy is in, and round is never reached, hence the size of 2.
    ASSERT_TRUE(engine::Files::WriteAtomic(data.File("TranslateStatisticalDataInfo.xml"),
                                           R"(<T><a key="gold" value="金币"/><a key="candy" value="糖果"/>)"
                                           R"(<a key="gold" value="又是金币"/><a key="round" value="局数"/></T>)"));
    engine::Files::SetDataDir(data.path());
    engine::LogCapture log;
    // Checked through its own pointer, because the first loader is still alive beside it.
    auto* second = engine::Object::Create("Labels2")->AddComponent<tumble::TranslateStatisticalDataInfoLoader>();
    Frames(3);
    EXPECT_TRUE(log.Contains("Exception path="));
    EXPECT_EQ(second->cacheMap.size(), 2u);
    EXPECT_EQ(second->GetTranslateString("gold"), "金币");
    EXPECT_EQ(second->GetTranslateString("round"), "");
}

// A number, a null and unreadable input all end as empty text, so an empty member does not tell
// the caller which of them happened.
TEST(LobbyJsonData, LoginReplyMembersAreTextOrEmpty) {
    const auto reply = tumble::JsonData::FromJson(R"({"unid":"u1","nick_name":"Pip","google":5,"platform":null})");
    EXPECT_EQ(reply.unid, "u1");
    EXPECT_EQ(reply.nick_name, "Pip");
    EXPECT_EQ(reply.google, "");
    EXPECT_EQ(reply.platform, "");
    EXPECT_EQ(tumble::JsonData::FromJson("not json").unid, "");
}

}  // namespace
