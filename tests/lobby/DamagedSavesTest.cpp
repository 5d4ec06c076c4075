/*
 * Damages saved preferences and statistics in many ways and checks that each value is recovered,
 * or replaced by its default with a log line. Every case gets its own temporary folder, writes a
 * main file and perhaps a backup, and then boots, saves and boots again. After the first boot the
 * values, the log and the files on disk are compared with the case's table row; the second boot
 * shows that saving did not lose the recovered value. A separate test does the same for files
 * beyond the size limit.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "core/JsonUtil.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "records/StatisticalDataInfo.h"

namespace {

using tumble::JsonUtil;
using tumble::StatisticalDataInfo;

enum class Saved { Prefs, Stats };
/// What is at the main path after the boot.
enum class MainAfter { Whole, Unchanged, Absent };

// Built with the game's own serializer, so the text holds the full set of members and the damaged
// variants differ from it only where a test edits it.
std::string StatsText(int gold, int candy) {
    StatisticalDataInfo record;
    record.gold = gold;
    record.candy = candy;
    return JsonUtil::getInstance().GetSerializeString(record);
}

// The piece must occur in the text: if it is not found, erase throws and the test fails instead of
// running on undamaged input.
std::string Without(std::string text, const std::string& piece) {
    text.erase(text.find(piece), piece.size());
    return text;
}

// Changes the first occurrence only. Replacing "{" with "{" and more text therefore inserts
// members right at the start of the outer object.
std::string Replaced(std::string text, const std::string& piece, const std::string& with) {
    return text.replace(text.find(piece), piece.size(), with);
}

/// A boot, a save, a boot: every damaged-save case, for the preferences and the statistics.
class DamagedSaves : public testutil::TestWorld {
protected:
    // Lets the tests tell a lost value, read as -1, from a stored 0.
    static constexpr int kNoGold = -1;  ///< the preference default the test reads with

    std::string Path(Saved file) const {
        return file == Saved::Prefs ? engine::Files::Join(engine::Files::WritableDir(), "prefs.json")
                                    : JsonUtil::PathFor(StatisticalDataInfo::kTypeName);
    }
    /// The gold in effect after a boot; `candy` gets the statistics' candy.
    int Boot(Saved file, int* candy = nullptr) {
        if (file == Saved::Prefs) {
            // Drops what is in memory, so that the read below loads the file again as a new run
            // would.
            engine::Preferences::Unload();
            return engine::Preferences::GetInt("Gold", kNoGold);
        }
        const StatisticalDataInfo record = JsonUtil::getInstance().GetSerializableClassCheckFile<StatisticalDataInfo>();
        if (candy) *candy = record.candy;
        return record.gold;
    }
    /// The next save point of a running game.
    void Save(Saved file) {
        if (file == Saved::Prefs) {
            // Writes a different key on purpose: the save has to carry Gold along without anyone
            // setting it.
            engine::Preferences::SetInt("Other", 1);
            return;
        }
        JsonUtil::getInstance().SerializeAndSave(JsonUtil::getInstance().GetSerializableClassCheckFile<StatisticalDataInfo>());
    }
    /// The gold a file's text holds, when it reads whole.
    static std::optional<int> GoldIn(Saved file, const std::optional<std::string>& text) {
        if (!text) return std::nullopt;
        if (file == Saved::Stats) {
            std::vector<std::string> bad;
            std::vector<std::string> missing;
            const auto record = JsonUtil::getInstance().Deserialize<StatisticalDataInfo>(*text, &bad, &missing);
            // Strict on purpose: a record can be returned while some of its members were
            // unreadable or absent, and such a text does not count as whole.
            if (!record || !bad.empty() || !missing.empty()) return std::nullopt;
            return record->gold;
        }
        // Exceptions are switched off, so broken text gives a discarded value, which the object
        // check below rejects.
        const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (!json.is_object()) return std::nullopt;
        // Valid preferences without the key are whole; they give -1, the same value Boot reports,
        // so the two can be compared directly.
        if (!json.contains("Gold")) return kNoGold;
        const nlohmann::json& gold = json["Gold"];
        if (!gold.is_object() || !gold.contains("i") || !gold["i"].is_number_integer()) return std::nullopt;
        return gold["i"].get<int>();
    }
};

TEST_F(DamagedSaves, NoValueIsLostQuietly) {
    const std::string goodStats = StatsText(42, 9);
    const std::string cutStats = StatsText(7, 5).substr(0, 40);
    // The comma is removed with the member, so the text remains valid JSON and only the member is
    // absent.
    const std::string noGold = Without(StatsText(7, 5), "\"gold\":7,");
    const std::string textGold = Replaced(StatsText(7, 5), "\"gold\":7", "\"gold\":\"lots\"");
    const std::string goodPrefs = R"({"Gold":{"i":42}})";
    const std::string cutPrefs = R"({"Gold":{"i":7)";
    const std::string textPrefs = R"({"Gold":{"i":"lots"},"Name":{"s":"Pip"}})";
    const std::string damagedBackup = "{\"gold\":4";
    // A value nested far deeper than any saved value: printing or walking it recursively runs
    // the stack out.
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    const std::string deepStats = Replaced(StatsText(7, 5), "{", "{\"x\":" + deep + ",");
    const std::string deepPrefs = R"({"Gold":{"i":7},"x":)" + deep + "}";
    // Many such members: the line names a few and counts the rest.
    std::string manyDeep;
    // Each value is 33 levels deep, one more than the 32 accepted. Of the 40 members the log names
    // ten, x0 to x9, and counts the other 30.
    for (int k = 0; k < 40; ++k) manyDeep += "\"x" + std::to_string(k) + "\":" + std::string(33, '[') + std::string(33, ']') + ",";
    const std::string manyDeepStats = Replaced(StatsText(7, 5), "{", "{" + manyDeep);

    struct Case {
        const char* name;
        Saved file;
        std::optional<std::string> main;    ///< none: missing
        std::optional<std::string> backup;  ///< none: missing
        int gold;                           ///< in effect after the boot
        int candy;                          ///< statistics only: a member the main file still had
        MainAfter mainAfter;
        bool mainAside;    ///< the damaged main text is kept as <file>.corrupt-1
        bool backupAside;  ///< the damaged backup is kept as <file>.bak.corrupt-1
        const char* logLine;
    };
    // Damaged main files are built from gold 7 and candy 5, good statistics backups from 42 and 9,
    // so the result shows the source of each value. Gold 42 with candy 5 means that only the bad
    // member came from the backup; 42 with 9 means the whole record did.
    const Case cases[] = {
        {"stats missing, .bak good", Saved::Stats, {}, goodStats, 42, 9, MainAfter::Whole, false, false, "recovered from"},
        {"stats missing, no .bak", Saved::Stats, {}, {}, 0, 0, MainAfter::Whole, false, false, "文件不存在"},
        {"stats missing, .bak damaged", Saved::Stats, {}, damagedBackup, 0, 0, MainAfter::Whole, false, true, "is damaged too"},
        {"stats cut short, .bak good", Saved::Stats, cutStats, goodStats, 42, 9, MainAfter::Whole, true, false, "recovered from"},
        {"stats cut short, no .bak", Saved::Stats, cutStats, {}, 0, 0, MainAfter::Whole, true, false, "start values used"},
        {"stats cut short, .bak damaged", Saved::Stats, cutStats, damagedBackup, 0, 0, MainAfter::Whole, true, true, "is damaged too"},
        {"stats gold missing, .bak good", Saved::Stats, noGold, goodStats, 42, 5, MainAfter::Whole, true, false, "recovered from " },
        {"stats gold missing, no .bak", Saved::Stats, noGold, {}, 0, 5, MainAfter::Whole, true, false, "for: gold (start values used)"},
        {"stats gold missing, .bak damaged", Saved::Stats, noGold, damagedBackup, 0, 5, MainAfter::Whole, true, true, "missing members in "},
        {"stats gold a text, .bak good", Saved::Stats, textGold, goodStats, 42, 5, MainAfter::Whole, true, false, ": gold"},
        {"stats gold a text, no .bak", Saved::Stats, textGold, {}, 0, 5, MainAfter::Whole, true, false, "unreadable members in "},
        {"stats with a member nested too deep", Saved::Stats, deepStats, {}, 7, 5, MainAfter::Whole, true, false, "unreadable members in "},
        {"stats with many members nested too deep", Saved::Stats, manyDeepStats, {}, 7, 5, MainAfter::Whole, true, false, "x9 and 30 more"},
        {"stats gold a text, .bak damaged", Saved::Stats, textGold, damagedBackup, 0, 5, MainAfter::Whole, true, true, "is damaged too"},
        {"prefs missing, .bak good", Saved::Prefs, {}, goodPrefs, 42, 0, MainAfter::Whole, false, false, "restored from"},
        {"prefs missing, no .bak", Saved::Prefs, {}, {}, kNoGold, 0, MainAfter::Absent, false, false, nullptr},
        {"prefs missing, .bak damaged", Saved::Prefs, {}, damagedBackup, kNoGold, 0, MainAfter::Absent, false, true, "is corrupt too"},
        {"prefs cut short, .bak good", Saved::Prefs, cutPrefs, goodPrefs, 42, 0, MainAfter::Whole, true, false, "restored from"},
        {"prefs cut short, no .bak", Saved::Prefs, cutPrefs, {}, kNoGold, 0, MainAfter::Absent, true, false, "starting with empty"},
        {"prefs cut short, .bak damaged", Saved::Prefs, cutPrefs, damagedBackup, kNoGold, 0, MainAfter::Absent, true, true, "is corrupt too"},
        {"prefs gold a text, .bak good", Saved::Prefs, textPrefs, goodPrefs, 42, 0, MainAfter::Unchanged, false, false, "taken from"},
        {"prefs gold a text, no .bak", Saved::Prefs, textPrefs, {}, kNoGold, 0, MainAfter::Unchanged, false, false, "reads give the default"},
        {"prefs with an entry nested too deep", Saved::Prefs, deepPrefs, {}, 7, 0, MainAfter::Unchanged, false, false, "nests deeper than 32 levels"},
        {"prefs gold a text, .bak damaged", Saved::Prefs, textPrefs, damagedBackup, kNoGold, 0, MainAfter::Unchanged, false, true, "is corrupt too"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempDir dir;
        // Set before Path is called, since the paths are built from the writable folder.
        engine::Files::SetWritableDir(dir.path());
        JsonUtil::ResetInstance();
        const std::string path = Path(c.file);
        const std::string backup = engine::Files::BackupPath(path);
        if (c.main) { ASSERT_TRUE(engine::Files::WriteAtomic(path, *c.main)); }
        if (c.backup) { ASSERT_TRUE(engine::Files::WriteAtomic(backup, *c.backup)); }

        // Starts after the files are written, so only lines from the boot and later are captured.
        engine::LogCapture log;
        int candy = 0;
        EXPECT_EQ(Boot(c.file, &candy), c.gold);
        if (c.file == Saved::Stats) { EXPECT_EQ(candy, c.candy); }
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        } else {
            // Only the case with neither preferences file comes here: an ordinary first start must
            // log nothing.
            EXPECT_TRUE(log.Records().empty());
        }

        // On disk: the damaged texts kept byte for byte, a good backup untouched, the main file whole.
        switch (c.mainAfter) {
            // Checked by value and not by bytes, because a recovered file is written anew.
            case MainAfter::Whole: EXPECT_EQ(GoldIn(c.file, engine::Files::ReadText(path)), c.gold); break;
            case MainAfter::Unchanged: EXPECT_EQ(engine::Files::ReadText(path), c.main); break;
            case MainAfter::Absent: EXPECT_FALSE(engine::Files::Exists(path)); break;
        }
        EXPECT_EQ(engine::Files::ReadText(path + ".corrupt-1"), c.mainAside ? c.main : std::nullopt);
        EXPECT_EQ(engine::Files::ReadText(backup + ".corrupt-1"), c.backupAside ? c.backup : std::nullopt);
        if (c.backup && !c.backupAside) { EXPECT_EQ(engine::Files::ReadText(backup), c.backup) << "good backup kept"; }
        // A damaged backup is moved and not copied, so it cannot be picked up as a backup again.
        if (c.backupAside) { EXPECT_FALSE(engine::Files::Exists(backup)); }

        // The next save and the next boot: the value is still there, in the file and in the backup.
        Save(c.file);
        // A value recovered only in memory would be lost here, because this boot reads what the
        // save has just written.
        EXPECT_EQ(Boot(c.file), c.gold);
        EXPECT_EQ(GoldIn(c.file, engine::Files::ReadText(path)), c.gold);
        // The save may have produced a new backup; it must hold the recovered gold and not the
        // damaged text.
        if (engine::Files::Exists(backup)) { EXPECT_EQ(GoldIn(c.file, engine::Files::ReadText(backup)), c.gold); }
        if (c.main && c.mainAfter == MainAfter::Unchanged) {
            EXPECT_EQ(engine::Files::ReadText(path + ".corrupt-1"), c.main) << "set aside by the save, never the backup";
        }

        // The temporary folder goes away at the end of the pass, so the preferences loaded from it
        // are dropped and the writable folder is set back first.
        engine::Preferences::Unload();
        engine::Files::SetWritableDir(saveDir());
    }
}

// A saved file far beyond what the game writes (here one value of several MiB) is damage: set
// aside unread, with a line saying why, and the backup's values are used.
TEST_F(DamagedSaves, AFileBeyondTheSizeLimitIsSetAsideUnreadAndItsBackupUsed) {
    // The filler alone is as long as the limit, so the JSON around it takes the file over. Both
    // texts are valid and hold gold 7, so reading 42 proves that the backup was used.
    const std::string bulk(static_cast<size_t>(engine::Files::kMaxFileBytes), 'x');
    const struct {
        const char* name;
        Saved file;
        std::string main;
        std::string backup;
    } cases[] = {
        {"prefs", Saved::Prefs, R"({"Gold":{"i":7},"Name":{"s":")" + bulk + R"("}})", R"({"Gold":{"i":42}})"},
        {"stats", Saved::Stats, Replaced(StatsText(7, 5), "{", "{\"x\":\"" + bulk + "\","), StatsText(42, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempDir dir;
        engine::Files::SetWritableDir(dir.path());
        JsonUtil::ResetInstance();
        const std::string path = Path(c.file);
        // Put there by something else: the game itself never writes a file past the limit.
        std::ofstream(path, std::ios::binary) << c.main;
        ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::BackupPath(path), c.backup));

        engine::LogCapture log;
        EXPECT_EQ(Boot(c.file), 42);
        EXPECT_TRUE(log.Contains("MiB a saved file or table may hold")) << "no line says why";
        Save(c.file);
        EXPECT_EQ(Boot(c.file), 42);
        EXPECT_EQ(GoldIn(c.file, engine::Files::ReadText(path)), 42);
        std::error_code ec;
        // Comparing sizes avoids loading the large file again. If it is absent, the call reports
        // through the error code and returns a value that cannot match, so the check fails without
        // an exception.
        EXPECT_EQ(std::filesystem::file_size(path + ".corrupt-1", ec), c.main.size()) << "the damaged file kept as it was";

        engine::Preferences::Unload();
        engine::Files::SetWritableDir(saveDir());
    }
}

}  // namespace
