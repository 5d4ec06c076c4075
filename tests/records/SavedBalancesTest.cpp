#include "records/SavedBalances.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/TempDir.h"
#include "records/StatisticalDataInfo.h"

using engine::Preferences;

namespace {

class SavedBalancesTest : public enginetest::WritableDirTest {
protected:
    // The preferences file as the last good save left it (its backup holds 1000 gold and 40 candy)
    // and then `damaged` as the file itself.
    void Saved(const std::string& damaged) {
        dir_.WriteFile("prefs.json.bak", R"({"Gold": {"i": 1000}, "Candy": {"i": 40}, "Name": {"s": "Pip"}})");
        dir_.WriteFile("prefs.json", damaged);
        Preferences::Unload();
    }
};

// A balance that reads as something else is taken from the backup, never silently as 0.
TEST_F(SavedBalancesTest, AMissingOrWrongTypedBalanceIsTakenFromTheBackup) {
    const struct {
        const char* what;
        const char* file;
        int gold;
        int candy;
    } cases[] = {
        {"gold removed", R"({"Candy": {"i": 40}})", 1000, 40},
        {"gold as text", R"({"Gold": {"s": "1000"}, "Candy": {"i": 40}})", 1000, 40},
        {"gold as a decimal", R"({"Gold": {"f": 999.5}, "Candy": {"i": 40}})", 1000, 40},
        {"both removed", R"({"Name": {"s": "Pip"}})", 1000, 40},
        {"sound values kept", R"({"Gold": {"i": 7}, "Candy": {"i": 3}})", 7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Saved(c.file);
        engine::LogCapture log;
        tumble::SavedBalances::Check();
        EXPECT_EQ(Preferences::GetInt("Gold", -1), c.gold);
        EXPECT_EQ(Preferences::GetInt("Candy", -1), c.candy);
        EXPECT_EQ(log.Contains("from their backup"), c.gold == 1000);
        Preferences::Unload();
        EXPECT_EQ(Preferences::GetInt("Gold", -1), c.gold) << "the repair is stored";
    }
}

TEST_F(SavedBalancesTest, NegativeBalancesBecomeZeroAndAFreshSaveStaysEmpty) {
    Saved(R"({"Gold": {"i": -50}, "Candy": {"i": -1}})");
    engine::LogCapture log;
    tumble::SavedBalances::Check();
    EXPECT_EQ(Preferences::GetInt("Gold", -1), 0);
    EXPECT_EQ(Preferences::GetInt("Candy", -1), 0);
    EXPECT_EQ(log.Count("never below 0"), 2);

    std::filesystem::remove(dir_ / "prefs.json");
    std::filesystem::remove(dir_ / "prefs.json.bak");
    Preferences::Unload();
    log.Clear();
    tumble::SavedBalances::Check();
    EXPECT_FALSE(Preferences::HasKey("Gold")) << "a first run has nothing to repair";
    EXPECT_TRUE(log.Records().empty());
}

// With no backup to take it from, a balance gone from a played save reads 0, and the log says why.
TEST_F(SavedBalancesTest, ABalanceGoneWithoutABackupIsLogged) {
    // A save that has gained no gold yet has no balance to lose: nothing to say.
    dir_.WriteFile("prefs.json", R"({"Candy": {"i": 40}, "Name": {"s": "Pip"}})");
    dir_.WriteFile("prefs.json.bak", R"({"Name": {"s": "Pip"}})");
    Preferences::Unload();
    engine::LogCapture log;
    tumble::SavedBalances::Check();
    EXPECT_TRUE(log.Records().empty());
    EXPECT_FALSE(Preferences::HasKey("Gold"));

    tumble::StatisticalDataInfo gained;
    gained.gold = 250;
    gained.candy = 40;
    dir_.WriteFile("StatisticalDataInfo.json", tumble::JsonUtil::getInstance().GetSerializeString(gained));
    Preferences::Unload();
    tumble::SavedBalances::Check();
    EXPECT_EQ(Preferences::GetInt("Gold", -1), 0);
    EXPECT_EQ(Preferences::GetInt("Candy", -1), 40);
    EXPECT_EQ(log.Count("\"Gold\" is missing in the preferences and their backup has none"), 1);
    log.Clear();
    Preferences::Unload();
    tumble::SavedBalances::Check();
    EXPECT_TRUE(log.Records().empty()) << "the line comes once, not at every start";
}

}  // namespace
