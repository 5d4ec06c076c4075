#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/TempDir.h"

using engine::Files;
using engine::Preferences;

namespace {

class PreferencesTest : public enginetest::WritableDirTest {
protected:
    std::string PrefsPath() const { return dir_ / "prefs.json"; }
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    const float floats[] = {0.1f, -3.25f, 1e-7f, 123456.79f, 3.4e38f, 1.4e-45f};
    Preferences::SetInt("Gold", 5);
    Preferences::SetInt("Debt", -2147483647 - 1);
    Preferences::SetString("Name", "Pip \"the\" Bean \xc3\xa9");
    for (size_t i = 0; i < std::size(floats); ++i) Preferences::SetFloat("F" + std::to_string(i), floats[i]);

    Preferences::Unload();

    EXPECT_EQ(Preferences::GetInt("Gold"), 5);
    EXPECT_EQ(Preferences::GetInt("Debt"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetString("Name"), "Pip \"the\" Bean \xc3\xa9");
    for (size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(std::bit_cast<uint32_t>(Preferences::GetFloat("F" + std::to_string(i))),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    }
    EXPECT_TRUE(Preferences::HasKey("Gold"));
    EXPECT_FALSE(Preferences::HasKey("Silver"));
}

TEST_F(PreferencesTest, EverySetIsOnDiskAtOnceInTheTaggedFormat) {
    Preferences::SetInt("Gold", 5);
    Preferences::SetFloat("Volume", 0.1f);
    Preferences::SetString("Name", "Pip");

    const auto text = Files::ReadText(PrefsPath());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(nlohmann::json::parse(*text),
              nlohmann::json::parse(R"({"Gold":{"i":5},"Volume":{"f":0.1},"Name":{"s":"Pip"}})"));
    EXPECT_NE(text->find("0.1"), std::string::npos);
    EXPECT_EQ(text->find("0.100000"), std::string::npos);  // the float's own shortest text
}

TEST_F(PreferencesTest, ReadingAsAnotherTypeGivesTheDefault) {
    Preferences::SetInt("AnInt", 5);
    Preferences::SetFloat("AFloat", 2.5f);
    Preferences::SetString("AString", "7");

    EXPECT_EQ(Preferences::GetFloat("AnInt", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("AnInt", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("AFloat", 3), 3);
    EXPECT_EQ(Preferences::GetString("AFloat", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("AString", 9), 9);
    EXPECT_EQ(Preferences::GetFloat("AString", 9.5f), 9.5f);
    EXPECT_EQ(Preferences::GetInt("Missing", 4), 4);

    // A key holds one type: setting another type replaces the value.
    Preferences::SetString("AnInt", "now text");
    EXPECT_EQ(Preferences::GetInt("AnInt", -1), -1);
    EXPECT_EQ(Preferences::GetString("AnInt"), "now text");
}

TEST_F(PreferencesTest, DeletesSurviveARestart) {
    Preferences::SetInt("Keep", 1);
    Preferences::SetInt("Drop", 2);
    Preferences::DeleteKey("Drop");
    Preferences::Unload();
    EXPECT_TRUE(Preferences::HasKey("Keep"));
    EXPECT_FALSE(Preferences::HasKey("Drop"));

    Preferences::DeleteAll();
    Preferences::Unload();
    EXPECT_FALSE(Preferences::HasKey("Keep"));
}

TEST_F(PreferencesTest, NoFileMeansEmptyAndNothingWritten) {
    EXPECT_EQ(Preferences::GetInt("Gold", 3), 3);
    EXPECT_FALSE(Files::Exists(PrefsPath()));
}

TEST_F(PreferencesTest, CorruptFileIsSetAsideAndTheBackupUsed) {
    const std::string corrupt = "{\"Gold\": {\"i\": 5";
    dir_.WriteFile("prefs.json.corrupt-1", "an earlier casualty");
    dir_.WriteFile("prefs.json.bak", R"({"Gold":{"i":7}})");
    dir_.WriteFile("prefs.json", corrupt);

    EXPECT_EQ(Preferences::GetInt("Gold"), 7);
    EXPECT_EQ(Files::ReadText(PrefsPath() + ".corrupt-2"), corrupt);
    EXPECT_EQ(Files::ReadText(PrefsPath() + ".corrupt-1"), "an earlier casualty");
    EXPECT_TRUE(LoggedError("Prefs"));

    // The restored values are back in place for the next start.
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetInt("Gold"), 7);
}

// The backup stands in for a value the file lost before it was read: a start whose file lacks a
// value its backup holds gets the backup's, but a value this process took out itself stays out,
// although its earlier write left the value in the backup.
TEST_F(PreferencesTest, TheBackupAnswersForWhatTheFileLostNotForWhatWeTookOut) {
    dir_.WriteFile("prefs.json.bak", R"({"Gold":{"i":7}})");
    dir_.WriteFile("prefs.json", R"({"Name":{"s":"Pip"}})");
    EXPECT_EQ(Preferences::BackupInt("Gold"), 7);

    Preferences::SetInt("Gold", 9);
    Preferences::SetInt("Gold", 10);
    Preferences::DeleteKey("Gold");
    Files::DrainWrites();
    ASSERT_NE(Files::ReadText(PrefsPath() + ".bak")->find("\"Gold\""), std::string::npos);
    EXPECT_EQ(Preferences::BackupInt("Gold"), std::nullopt);
}

TEST_F(PreferencesTest, CorruptFileWithoutGoodBackupStartsEmpty) {
    const char* corruptTexts[] = {"", "{not json", "[1, 2]", "\"just text\"", "{\"a\":1}}"};
    for (const char* text : corruptTexts) {
        SCOPED_TRACE(text);
        for (const auto& name : dir_.Names()) Files::Remove(dir_ / name);
        dir_.WriteFile("prefs.json", text);
        dir_.WriteFile("prefs.json.bak", "also broken");
        Preferences::Unload();
        log_.Clear();

        EXPECT_FALSE(Preferences::HasKey("a"));
        EXPECT_TRUE(LoggedError("Prefs"));
        EXPECT_EQ(Files::ReadText(PrefsPath() + ".corrupt-1"), text);

        Preferences::SetInt("Fresh", 1);
        Preferences::Unload();
        EXPECT_EQ(Preferences::GetInt("Fresh"), 1);
    }
}

// Many entries no getter can read (nested past the cap, or of the wrong type) get one line for
// the file, naming a few and counting the rest; each still takes the backup's value where it has one.
TEST_F(PreferencesTest, ManyUnreadableEntriesGetOneLineForTheFile) {
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    std::string text = R"({"Gold":{"i":7},"Name":{"i":"text"})";
    for (int k = 0; k < 6; ++k) text += ",\"k" + std::to_string(k) + "\":" + deep;
    dir_.WriteFile("prefs.json", text + "}");
    dir_.WriteFile("prefs.json.bak", R"({"k3":{"i":33}})");

    EXPECT_EQ(Preferences::GetInt("Gold"), 7);
    EXPECT_EQ(Preferences::GetInt("k3"), 33);
    EXPECT_FALSE(Preferences::HasKey("k0"));
    EXPECT_FALSE(Preferences::HasKey("Name"));
    ASSERT_EQ(log_.Records().size(), 1u);
    EXPECT_EQ(log_.Records()[0].message,
              "7 preferences in prefs.json cannot be read (\"Name\" is not an int, float or text of the right type "
              "({\"i\":\"text\"}), \"k0\" nests deeper than 32 levels, \"k1\" nests deeper than 32 levels and 4 more); "
              "1 take their values from " + PrefsPath() + ".bak, 6 read as the default; the file is left as it is");
}

// A file near the size limit comes back written compact, which reads back, where indented it
// would pass the limit: its own reader would refuse it and every save would set a copy aside.
// Values that pass the limit even compact are not written.
TEST_F(PreferencesTest, WhatIsWrittenReadsBackNearTheSizeLimit) {
    constexpr int kKeys = 160'000;  // about 2.8 MB compact, 4.9 MB indented
    std::string text = R"({"Gold":{"i":1})";
    for (int k = 0; k < kKeys; ++k) text += ",\"k" + std::to_string(k) + "\":{\"i\":" + std::to_string(k % 10) + "}";
    ASSERT_LT(text.size(), static_cast<size_t>(Files::kMaxFileBytes));
    dir_.WriteFile("prefs.json", text + "}");
    for (int gold = 3; gold <= 4; ++gold) Preferences::SetInt("Gold", gold);
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"})) << "a copy was set aside";
    EXPECT_LE(std::filesystem::file_size(PrefsPath()), static_cast<uintmax_t>(Files::kMaxFileBytes));
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetInt("Gold"), 4);
    EXPECT_EQ(Preferences::GetInt("k" + std::to_string(kKeys - 1)), (kKeys - 1) % 10);

    Preferences::SetString("Big", std::string(static_cast<size_t>(Files::kMaxFileBytes), 'x'));
    EXPECT_TRUE(log_.Contains("cannot save " + PrefsPath()));
    Preferences::Unload();
    EXPECT_FALSE(Preferences::HasKey("Big"));
    EXPECT_EQ(Preferences::GetInt("Gold"), 4);
}

TEST_F(PreferencesTest, FailedWriteIsRetriedWithTheNextSet) {
    Preferences::SetInt("Gold", 1);
    Files::SetFaultHook([](std::string_view step) { return step != "rename"; });
    Preferences::SetInt("Gold", 2);
    EXPECT_EQ(Preferences::GetInt("Gold"), 2);  // memory keeps the newer value
    Files::SetFaultHook(nullptr);

    Preferences::SetInt("Gold", 2);  // same value, but the file is behind
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetInt("Gold"), 2);
}

}  // namespace
