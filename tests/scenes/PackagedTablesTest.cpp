/*
 * Damages one copy of the packaged XML tables at a time and checks that the damage is reported
 * with the right table and reason. Each case copies the source data into its own temporary folder
 * and changes one regex match in one file. The first test hands the folder to the boot check and
 * compares the findings it returns. The second makes it the engine's data folder, runs the reader
 * that loads the table in play, and looks for the line in the log. The source data itself is only
 * read.
 */
#include "scenes/PackagedTables.h"
#include "SourceData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "TestWorld.h"
#include "core/LanguageXML.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/TempDir.h"
#include "host/TallyManager.h"
#include "match/AllBallLoader.h"
#include "records/LoadXML.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and bytes that are no UTF-8 as they are, so a copy differs from the
// shipped file only where the regex replaced something. A file that cannot be opened reads as an
// empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of this statement and the file
// is complete before a check or reader opens it. Opening it this way also truncates the old
// contents.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The shipped data folder copied into `dir`, with `from` (a regex) replaced once by `to` in
// `file`; the damaged file's path.
fs::path CopyWithDamage(const enginetest::TempDir& dir, const char* file, const char* from, const std::string& to) {
    // The recursive copy brings the translation subfolders along. Without an overwrite option it
    // throws when a file already exists, so every call needs a fresh, empty folder.
    fs::copy(testutil::SourceDataDir(), dir.Path(), fs::copy_options::recursive);
    const fs::path path = fs::path(dir.Path()) / file;
    const std::string before = Read(path);
    // Only the first match changes, so a pattern that fits many rows, such as any ItemId, damages
    // one row. The replacement is a format string in which a dollar sign has a special meaning, so
    // one meant literally must be doubled.
    const std::string after = std::regex_replace(before, std::regex(from), to, std::regex_constants::format_first_only);
    // Guards against a stale pattern: once a shipped table is edited so that the regex no longer
    // matches, the case would otherwise test an undamaged folder. The expectation is not fatal, so
    // the path is still returned and the caller goes on.
    EXPECT_NE(before, after) << "the damage did not apply";
    Write(path, after);
    return path;
}

// The packaged folder as shipped passes; each damage the readers would take in their stride
// names its table.
TEST(PackagedTables, TheShippedTablesPassAndEachDamageNamesItsTable) {
    // The undamaged folder has to give no findings, or the counts expected below would be off. The
    // lambda after the stream operator runs only on failure, when it checks again to list each
    // finding's path and reason.
    EXPECT_TRUE(tumble::PackagedTables::Check(testutil::SourceDataDir()).empty()) << [] {
        std::string all;
        for (const auto& d : tumble::PackagedTables::Check(testutil::SourceDataDir())) all += d.path + ": " + d.why + "\n";
        return all;
    }();

    // These 10,000 rows are put in front of the first shipped tip, whose opening is kept in the
    // replacement, so the table ends up with at least 10,001 elements, just past the limit of
    // 10000 named in the expected reason.
    std::string manyTips;
    for (int i = 0; i < 10'000; ++i) manyTips += "<tip type=\"1\" desc=\"x\" />";
    // A row reads as: replace the first match of the pattern in the file, then expect this many
    // findings, the first of which contains the reason. For example, turning the mode of type 2
    // into type 1 leaves two modes of type 1, reported as "repeated type 1".
    const struct {
        const char* what;
        const char* file;
        const char* from;  // regex replaced once in the file's text
        // A string rather than a literal pointer, since some replacements are built at run time,
        // such as the one with 50,000,000 characters.
        std::string to;
        const char* why;   // part of the first finding's reason
        // Rows that leave this out expect exactly one finding, so a check that also complains
        // about an untouched table fails the case. Damage that trips two checks states 2.
        size_t findings = 1;
    } cases[] = {
        {"a mode listed twice", "GameMode.xml", "<mode type=\"2\"", "<mode type=\"1\"", "repeated type 1"},
        {"garbage host settings", "HostSettings.xml", "^[\\s\\S]*$", "garbage", "not well-formed"},
        {"host settings without a placement", "HostSettings.xml", "<placement slot=\"4\"[^>]*>", "", "slots 0 to 9"},
        // Each of these two is found by its own check too, besides the text among numbers.
        {"a translation's number turned to text", "English/GameMode.xml", "gametime=\"180\"", "gametime=\"lots\"",
         "is no number", 2},
        {"a translation losing a row", "English/LanguageXML.xml", "<text id=\"10002\"[^>]*>", "", "rows where"},
        {"the bag behind the device copy", "BagItemXML.xml", "cost=\"0\"", "cost=\"free\"", "cost", 2},
        {"bot turret rows repeated", "NPCTurret.xml", "turretId=\"2\"", "turretId=\"1\"", "repeated turretId 1"},
        {"an id of -1", "ShopItem.xml", "ItemId=\"[0-9]+\"", "ItemId=\"-1\"", "negative ItemId \"-1\""},
        {"a translation's id of -1", "English/LanguageXML.xml", "<text id=\"10002\"", "<text id=\"-1\"", "negative id"},
        {"a type of -1", "BallData.xml", "<Type type=\"[0-9]+\"", "<Type type=\"-1\"", "negative type"},
        {"bytes that are no UTF-8", "Misson.xml", "desc=\"", "desc=\"\xff", "not UTF-8"},
        {"a cut UTF-8 sequence in a translation", "English/LoadingTips.xml", "desc=\"", "desc=\"\xe4\xb8", "not UTF-8"},
        {"a huge number", "ImagesXML.xml", "id=\"1024\"", "id=\"99999999999999999999\"", "beyond the range"},
        {"a sound listed twice", "GameAudioXml.xml", "audioPath=\"pickup_flash\"", "audioPath=\"bgm_match\"",
         "repeated audioPath bgm_match"},
        {"a placement listed twice", "HostSettings.xml", "201847362950102\"", "201847362950101\"", "repeated id"},
        {"a place's gold listed twice", "data.xml", "name=\"b\"", "name=\"a\"", "repeated name \"a\""},
        {"a place's gold without its place", "data.xml", "<item name=\"c\">", "<item>", "no name"},
        {"a negative ball id", "AllBall.xml", "Id=\"1\"", "Id=\"-1\"", "negative Id \"-1\""},
        {"a negative place's id", "data.xml", "<gold id=\"1\"", "<gold id=\"-1\"", "negative id \"-1\""},
        {"a picture's id turned to text", "ImagesXML.xml", "id=\"1024\"", "id=\"abc\"", "is no number, where every other row"},
        {"a translation's price beyond range", "English/BuffData.xml", "costgold=\"[0-9]+\"", "costgold=\"99999999999999999999\"",
         "costgold is beyond the range of a number"},
        {"a translation's only name row with an id beyond range", "English/NPCName.xml", "id=\"1\"",
         "id=\"99999999999999999999\"", "id is beyond the range of a number"},
        {"a host setting of 50 MB", "HostSettings.xml", "channel=\"", std::string("channel=\"") + std::string(50'000'000, 'x'),
         "MiB a saved file or table may hold"},
        {"more rows than a table holds", "LoadingTips.xml", "<tip ", manyTips + "<tip ", "more than 10000 elements"},
        {"a ball's physics type of -1", "AllBall.xml", "type=\"1\"", "type=\"-1\"", "negative type \"-1\" in <Ball> row 1"},
        {"a ball's lifetime below 0", "AllBall.xml", "time=\"15\"", "time=\"-15\"", "negative time"},
        {"a second analytics section", "HostSettings.xml", "</HostSettings>", "<analytics appkey=\"x\" channel=\"y\"/></HostSettings>",
         "a second <analytics> element"},
        {"a second ad section", "HostSettings.xml", "</HostSettings>", "<mediation/></HostSettings>", "a second <mediation> element"},
        {"a place that takes gold", "data.xml", ">60<", ">-60<", "negative <item> \"-60\" as entry 2 of <gold> row 1"},
        {"a negative mass", "BallData.xml", "name=\"Mass\">[0-9.]+<", "name=\"Mass\">-1<", "negative <Item> \"-1\""},
        {"a price that pays", "ShopItem.xml", "cost=\"300\"", "cost=\"-300\"", "negative cost"},
        {"a translation's price that pays", "English/BuffData.xml", "costcandy=\"[0-9]+\"", "costcandy=\"-2\"", "negative costcandy"},
        {"a wheel prize of negative weight", "TurnWeekAward.xml", "Weights=\"30\"", "Weights=\"-30\"", "negative Weights"},
        {"a mission claimable at once", "Misson.xml", "count=\"3\"", "count=\"-3\"", "negative count -3 in <Misson> row 1"},
        {"a mission whose award takes", "Misson.xml", "awards=\"1001,200\"", "awards=\"1001,-200\"",
         "negative amount -200 in awards \"1001,-200\" in <Misson> row 2"},
        {"a translation's mission whose award takes", "English/Misson.xml", "awards=\"1002,5;1002,10;", "awards=\"1002,5;1002,-10;",
         "negative amount -10 in awards"},
        {"a table without rows", "StrengthData.xml", "<StrengthData>[\\s\\S]*</StrengthData>", "<StrengthData></StrengthData>",
         "no rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that each case starts from the shipped tables and no damage
        // carries over into the next.
        enginetest::TempDir dir;
        const fs::path file = CopyWithDamage(dir, c.file, c.from, c.to);

        const auto damaged = tumble::PackagedTables::Check(dir.Path());
        EXPECT_EQ(damaged.size(), c.findings);
        // The size expectation above has already failed for an empty list, as each case expects at
        // least one finding. Going on to the next case avoids indexing an empty vector and still
        // runs the rest.
        if (damaged.empty()) continue;
        // Every finding has to name the damaged file, not only the first. The paths are compared
        // as text, so the check must join folder and file name just as the copy helper does.
        for (const auto& d : damaged) EXPECT_EQ(d.path, file.string());
        EXPECT_NE(damaged[0].why.find(c.why), std::string::npos) << damaged[0].why;
    }
}

// The readers are components that need a running world, unlike the boot check above, which takes
// just a folder.
class PackagedTableReaders : public testutil::TestWorld {};

// Damage the readers take in their stride still gets a line at a normal start, naming the table
// and the row, as the boot check names it.
TEST_F(PackagedTableReaders, DamageTheyTakeInTheirStrideGetsALineAtStart) {
    const struct {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        // Starts whatever loads the damaged table. Most cases add a component to the object passed
        // in, while the analytics case calls a static function and ignores it.
        std::function<void(engine::Object&)> reader;
        const char* line;
    } cases[] = {
        {"a negative ball id", "AllBall.xml", "Id=\"2\"", "Id=\"-2\"", [](engine::Object& o) { o.AddComponent<tumble::AllBallLoader>(); },
         "AllBall.xml: negative id -2 in row 2"},
        {"a negative place's id", "data.xml", "<gold id=\"1\"", "<gold id=\"-1\"", [](engine::Object& o) { o.AddComponent<tumble::LoadXML>(); },
         "data.xml: negative id -1 in row 1"},
        {"a picture's id turned to text", "ImagesXML.xml", "id=\"1025\"", "id=\"abc\"",
         [](engine::Object& o) { o.AddComponent<tumble::LanguageXML>(); }, "ImagesXML.xml: picture id \"abc\" is no number in row 3"},
        {"a ball of a negative physics type", "AllBall.xml", "type=\"1\"", "type=\"-1\"",
         [](engine::Object& o) { o.AddComponent<tumble::AllBallLoader>(); }, "AllBall.xml: negative type -1 in row 1"},
        {"a place that takes gold", "data.xml", ">60<", ">-60<", [](engine::Object& o) { o.AddComponent<tumble::LoadXML>(); },
         "data.xml: place b pays a negative gold -60 in row 2"},
        {"a second analytics section", "HostSettings.xml", "</HostSettings>", "<analytics appkey=\"x\"/></HostSettings>",
         [](engine::Object&) { tumble::TallyManager::ReadKey(); }, "HostSettings.xml hold a second <analytics> element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enginetest::TempDir dir;
        const fs::path file = CopyWithDamage(dir, c.file, c.from, c.to);
        // Has to come before the reader starts, as the reader is given no path of its own and
        // finds its table through the engine's data folder.
        engine::Files::SetDataDir(dir.Path());

        // Opened before the reader is started, so that a line logged as soon as the component is
        // added is caught too.
        engine::LogCapture log;
        c.reader(*engine::Object::Create("Reader"));
        // Gives a component that loads over the first frames time to reach its table.
        Frames(3);
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        // Tolerating the damage is half of what is tested: the reader must report the row and
        // carry on without an exception being logged.
        EXPECT_EQ(log.Count("Exception"), 0);
    }
}

}  // namespace
