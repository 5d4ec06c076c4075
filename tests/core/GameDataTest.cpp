/*
 * Spawns the game's data holders against controlled preferences and XML files, then reads the
 * static values they leave behind. Language, training flag and quality come from preferences or
 * defaults when a holder starts, and gold amounts come from a data file read by a separate loader.
 * Because these values are static, tests that loop over cases reset what they depend on before
 * each round. Frames are run after each spawn, since the results are checked only once startup or
 * loading has had time to happen.
 */
#include <string>
#include "SourceData.h"

#include "CoreTestData.h"
#include "core/GameData.h"
#include "records/LoadXML.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/render/QualitySettings.h"

using namespace tumble;

namespace {

class CoreGameData : public coretest::DataWorld {};

TEST_F(CoreGameData, LanguagePrefixComesFromTheLanguageName) {
    struct Case {
        SystemLanguage language;
        const char* prefix;
    };
    // Starts empty because the prefix is expected to be empty before the first change; after that
    // each round checks that the old prefix was saved before being replaced.
    std::string previous;
    for (const Case& c : {Case{SystemLanguage::English, "/English"}, Case{SystemLanguage::ChineseSimplified, ""},
                          Case{SystemLanguage::ChineseTraditional, "/ChineseTraditional"},
                          Case{SystemLanguage::Japanese, "/Japanese"}}) {
        GameData::language = c.language;
        GameData::changeLanguagePath();
        EXPECT_EQ(GameData::languagePathPrefix, c.prefix);
        EXPECT_EQ(GameData::lastPathPreFix, previous);
        previous = c.prefix;
    }
}

TEST_F(CoreGameData, EveryCopyTakesFirstLoginAndTheLanguageAndTheFirstStaysInstance) {
    struct Case {
        bool stored;
        int value;
        bool training;
    };
    // A missing preference must behave like a stored 0, so both ask for training. Any other value
    // tried here, 1 or 3, turns it off.
    for (const Case& c : {Case{false, 0, true}, Case{true, 0, true}, Case{true, 1, false}, Case{true, 3, false}}) {
        engine::Preferences::DeleteAll();
        if (c.stored) engine::Preferences::SetInt("FristLogin", c.value);
        GameData::language = SystemLanguage::English;
        // Copies from earlier rounds have not been removed, so without this reset the first of
        // them would remain the instance and the check below would fail from the second round on.
        GameData::instance.Reset();
        auto* first = Spawn<GameData>("GameData");
        auto* second = Spawn<GameData>("GameData");
        EXPECT_EQ(GameData::instance.Get(), first);
        Frames(1);
        EXPECT_EQ(GameData::IsNewPlayerHelp, c.training) << c.value;
        EXPECT_EQ(first->fristLogin, c.value);
        EXPECT_EQ(second->fristLogin, c.value);
        EXPECT_EQ(GameData::languagePathPrefix, "/English");
        // A later pass through the boot scene takes the flag from the preference again, and the
        // folder of a language chosen since (and cancelled, so never applied).
        GameData::IsNewPlayerHelp = !c.training;
        GameData::language = SystemLanguage::ChineseTraditional;
        GameData::languageIndex = 2;
        Spawn<GameData>("GameData");
        Frames(1);
        EXPECT_EQ(GameData::IsNewPlayerHelp, c.training);
        EXPECT_EQ(GameData::languagePathPrefix, "/ChineseTraditional");
        EXPECT_EQ(engine::Preferences::GetInt(GameData::kLanguagePref, -1), 2) << "the applied language is kept";
    }
}

// The language the player last chose comes back at the next start; a stored value the game does
// not offer is logged and leaves the default.
TEST_F(CoreGameData, TheChosenLanguageComesBackAtTheNextStart) {
    struct Case {
        int stored;  ///< -1: nothing stored
        int index;
        SystemLanguage language;
        const char* prefix;
    };
    for (const Case& c : {Case{-1, 1, SystemLanguage::ChineseSimplified, ""}, Case{0, 0, SystemLanguage::English, "/English"},
                          Case{2, 2, SystemLanguage::ChineseTraditional, "/ChineseTraditional"},
                          Case{7, 1, SystemLanguage::ChineseSimplified, ""}}) {
        // Clearing the statics stands in for a new run of the program, while the preference
        // written below plays the part of what the previous run saved.
        ClassStatics::ResetAll();
        engine::Preferences::DeleteAll();
        if (c.stored >= 0) engine::Preferences::SetInt(GameData::kLanguagePref, c.stored);
        engine::LogCapture log;
        Spawn<GameData>("GameData");
        Frames(1);
        EXPECT_EQ(GameData::languageIndex, c.index) << c.stored;
        EXPECT_EQ(GameData::language, c.language) << c.stored;
        EXPECT_EQ(GameData::languagePathPrefix, c.prefix) << c.stored;
        // The log line is expected for the rejected value alone. A missing preference also ends at
        // index 1, but silently.
        EXPECT_EQ(log.Contains("stored language 7"), c.stored == 7);
        // A later copy of the same run keeps what the run holds, not what was stored at start.
        GameData::SetLanguageIndex(0);
        Spawn<GameData>("GameData");
        Frames(1);
        EXPECT_EQ(GameData::languagePathPrefix, "/English") << c.stored;
    }
}

// The renderer starts at the quality the settings show (the low one on a fresh start), not at
// the engine's own start level.
TEST_F(CoreGameData, StartSetsTheRenderersQuality) {
    // Makes sure nothing has changed the level beforehand, so the value read at the end can be put
    // down to the spawn.
    ASSERT_EQ(engine::QualitySettings::GetQualityLevel(), engine::QualitySettings::kDefaultLevel);
    Spawn<GameData>("GameData");
    Frames(1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), GameData::qualityIndex);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}

TEST_F(CoreGameData, GoldByFinishingPlace) {
    // The group with id 2 comes first and holds 999, so reading the wrong group would show at
    // once. In group 1 the amount with spaces around it must still read as 60, and the non-numeric
    // entry has a name that no place uses, so it must not stop the parse.
    WriteData("data.xml",
              "<data>"
              "<gold id=\"2\"><item name=\"a\">999</item><item name=\"d\">999</item></gold>"
              "<gold id=\"1\"><item name=\"a\">100</item><item name=\"b\"> 60 </item><item name=\"c\">40</item>"
              "<item name=\"z\">not a number</item><item name=\"d\">20</item><item name=\"e\">10</item></gold>"
              "</data>");
    EXPECT_EQ(LoadXML::GoldForPlace(1), 0);  // no reader yet
    Spawn<LoadXML>();
    Frames(3);
    struct Case {
        int place;
        int gold;
    };
    // Places 1 to 5 take items a to e. Anything outside that range, such as 6 or 0, gets the
    // amount of place 4, which is 20.
    for (const Case& c : {Case{1, 100}, Case{2, 60}, Case{3, 40}, Case{4, 20}, Case{5, 10}, Case{6, 20}, Case{0, 20}})
        EXPECT_EQ(LoadXML::GoldForPlace(c.place), c.gold) << "place " << c.place;
}

TEST_F(CoreGameData, GoldEntryThatIsNoNumberStopsTheParseThere) {
    WriteData("data.xml",
              "<data><gold id=\"1\"><item name=\"a\">100</item><item name=\"b\">1.5</item>"
              "<item name=\"c\">40</item></gold></data>");
    engine::Preferences::SetInt("Gold", 321);
    engine::LogCapture log;
    auto* reader = Spawn<LoadXML>();
    Frames(3);
    // The parse keeps 100 from the first entry, fails on 1.5 because it is not a whole number, and
    // never reaches 40. The amounts after the failure stay 0.
    EXPECT_EQ(reader->GlodNum, 100);
    EXPECT_EQ(reader->GlodNum2, 0);
    EXPECT_EQ(reader->GlodNum3, 0);
    EXPECT_EQ(log.Count("Exception path=" + dataDir() + "/data.xml www.text="), 1);
    // A broken table must not cost the player's own gold: it comes from the preference and is
    // still loaded and shown as text.
    EXPECT_EQ(reader->myGold, 321);
    EXPECT_EQ(reader->txt, "321");
}

TEST_F(CoreGameData, PackagedGoldTablePaysMoreForBetterPlaces) {
    // Reads the data that ships with the sources instead of a file written by the test, so a bad
    // edit to that table fails here.
    engine::Files::SetDataDir(testutil::SourceDataDir());
    engine::LogCapture log;
    Spawn<LoadXML>();
    Frames(3);
    EXPECT_EQ(log.Count("Exception"), 0);
    // Comparing each of places 1 to 4 with the next one proves a strictly falling order; the last
    // check then puts all five above zero.
    for (int place = 1; place < 5; ++place)
        EXPECT_GT(LoadXML::GoldForPlace(place), LoadXML::GoldForPlace(place + 1)) << place;
    EXPECT_GT(LoadXML::GoldForPlace(5), 0);
}

}  // namespace
