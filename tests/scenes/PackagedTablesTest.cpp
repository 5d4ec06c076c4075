#include "scenes/PackagedTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The packaged folder as shipped passes; each damage the readers would take in their stride
// names its table.
TEST(PackagedTables, TheShippedTablesPassAndEachDamageNamesItsTable) {
    EXPECT_TRUE(tumble::PackagedTables::Check(TUMBLE_SOURCE_DATA_DIR).empty()) << [] {
        std::string all;
        for (const auto& d : tumble::PackagedTables::Check(TUMBLE_SOURCE_DATA_DIR)) all += d.path + ": " + d.why + "\n";
        return all;
    }();

    const struct {
        const char* what;
        const char* file;
        const char* from;  // regex replaced once in the file's text
        const char* to;
        const char* why;   // part of the finding's reason
    } cases[] = {
        {"a mode listed twice", "GameMode.xml", "<mode type=\"2\"", "<mode type=\"1\"", "repeated type 1"},
        {"garbage host settings", "HostSettings.xml", "^[\\s\\S]*$", "garbage", "not well-formed"},
        {"host settings without a placement", "HostSettings.xml", "<placement slot=\"4\"[^>]*>", "", "slots 0 to 9"},
        {"a translation's number turned to text", "English/GameMode.xml", "gametime=\"180\"", "gametime=\"lots\"",
         "is no number"},
        {"a translation losing a row", "English/LanguageXML.xml", "<text id=\"10002\"[^>]*>", "", "rows where"},
        {"the bag behind the device copy", "BagItemXML.xml", "cost=\"0\"", "cost=\"free\"", "cost"},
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
        {"a table without rows", "StrengthData.xml", "<StrengthData>[\\s\\S]*</StrengthData>", "<StrengthData></StrengthData>",
         "no rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enginetest::TempDir dir;
        fs::copy(TUMBLE_SOURCE_DATA_DIR, dir.Path(), fs::copy_options::recursive);
        const fs::path file = fs::path(dir.Path()) / c.file;
        const std::string before = Read(file);
        const std::string after = std::regex_replace(before, std::regex(c.from), c.to, std::regex_constants::format_first_only);
        ASSERT_NE(before, after) << "the damage did not apply";
        Write(file, after);

        const auto damaged = tumble::PackagedTables::Check(dir.Path());
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(damaged[0].path, file.string());
        EXPECT_NE(damaged[0].why.find(c.why), std::string::npos) << damaged[0].why;
    }
}

}  // namespace
