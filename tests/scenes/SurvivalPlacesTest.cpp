// Finishing places of the survival modes over seeded matches played through the menu: nobody out
// finishes above anyone still standing, no life count goes below 0, and the place the match
// saved is the place the result screen shows, the place statistics hold and the medal credit
// takes. The seeds are matches that once broke the order: the player's last life lost by a fall
// (which left the player's entry standing, first on the board), a bot falling after the end
// (counted out and placed first), bots out by hits brought back to their feet at the end and
// falling again (lives at -1).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "core/JsonUtil.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Preferences.h"
#include "records/StatisticalDataInfo.h"
#include "scenes/BrainDriver.h"
#include "scenes/HeadlessMatch.h"

namespace {

struct Case {
    int mode;
    uint64_t seed;
    int matches;
    const char* what;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << "mode " << c.mode << " seed " << c.seed << " (" << c.what << ")";
}

// The medal credit's view of each match, one digit per match, from one medal reader's log lines
// "place N, credit ...": the result screen's medal view, or the lobby's commit on its return
// (every lobby start commits; only a lobby reached from a match has a place above 0 to credit).
std::string CreditedPlaces(const engine::LogCapture& log, std::string_view tag) {
    std::string places;
    for (const engine::LogRecord& r : log.Records()) {
        if (r.tag != tag || r.message.rfind("place ", 0) != 0) continue;
        const std::string digits = r.message.substr(6, r.message.find(',') - 6);
        if (const std::optional<int32_t> place = engine::Numbers::ParseInt(digits); place && *place > 0)
            places += std::to_string(*place);
    }
    return places;
}

std::string SavedText(const nlohmann::json& record, const char* field) {
    return record.contains(field) && record[field].is_string() ? record[field].get<std::string>() : std::string();
}

class SurvivalPlaces : public testutil::TestWorld, public ::testing::WithParamInterface<Case> {};

TEST_P(SurvivalPlaces, NobodyOutFinishesAboveAnyoneStandingAndEveryReaderTakesTheSavedPlace) {
    const Case& c = GetParam();
    tumble::BrainDriver driver;  // the player plays as the command line's runs play it
    tumble::HeadlessMatchSettings settings;
    settings.mode = c.mode;
    settings.seed = c.seed;
    settings.matches = c.matches;
    engine::LogCapture log;
    const std::vector<tumble::MatchOutcome> outcomes = tumble::RunHeadlessMatches(settings, driver);
    ASSERT_EQ(outcomes.size(), static_cast<size_t>(c.matches));

    std::string places;  // the player's place on each match's result board, one digit per match
    for (size_t k = 0; k < outcomes.size(); ++k) {
        const tumble::MatchOutcome& match = outcomes[k];
        SCOPED_TRACE("match " + std::to_string(k + 1) + ": " + match.Json());
        ASSERT_TRUE(match.ended) << match.reason;
        ASSERT_EQ(match.characters.size(), 5u);
        bool outSeen = false;
        int playerPlace = 0;
        for (const tumble::CharacterOutcome& ch : match.characters) {
            EXPECT_GE(ch.lives, 0) << ch.name;
            // A character with no life left is out, whatever else the match did to it.
            EXPECT_TRUE(ch.lives != 0 || ch.eliminated) << ch.name << " has no life left and still stands";
            if (ch.eliminated) outSeen = true;
            else EXPECT_FALSE(outSeen) << ch.name << " stands at place " << ch.place << ", below someone out";
            if (ch.player) playerPlace = ch.place;
        }
        ASSERT_GT(playerPlace, 0) << "the player's entry is on the board";
        places += std::to_string(playerPlace);
    }

    const std::optional<std::string> saved =
        engine::Files::ReadText(tumble::JsonUtil::PathFor(tumble::StatisticalDataInfo::kTypeName));
    ASSERT_TRUE(saved);
    const nlohmann::json record = nlohmann::json::parse(*saved, nullptr, false);
    EXPECT_EQ(SavedText(record, "ranks"), places) << "the saved places are the result boards' places";
    if (c.mode == 2) {
        EXPECT_EQ(SavedText(record, "lastmanranks"), places);
        EXPECT_EQ(engine::Preferences::GetString("ChickenModeWinCountStr"), places);
    }
    EXPECT_EQ(CreditedPlaces(log, "GameOverMadelLevel"), places)
        << "the result screen's medal view takes the result board's place";
    // The run stops as the menu comes up after its last match, before that lobby credits it.
    EXPECT_EQ(CreditedPlaces(log, "MadelLevelController"), places.substr(0, places.size() - 1))
        << "the lobby credits the result board's place";
}

INSTANTIATE_TEST_SUITE_P(
    SeededMatches, SurvivalPlaces,
    ::testing::Values(Case{2, 8, 1, "the player falls off with its last life while two bots stand"},
                      Case{2, 10, 1, "the player falls off with its last life while four bots stand"},
                      Case{4, 1, 1, "the player falls off with its last life while one bot stands"},
                      Case{4, 5, 2, "a bot already out falls again after the second match ended"},
                      Case{2, 1, 1, "bots out by hits fall again once the end brings them back"},
                      Case{4, 17, 1, "two bots out stood above the one left standing"}),
    [](const ::testing::TestParamInfo<Case>& row) {
        return "Mode" + std::to_string(row.param.mode) + "Seed" + std::to_string(row.param.seed);
    });

}  // namespace
