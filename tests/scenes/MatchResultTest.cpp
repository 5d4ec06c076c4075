// The result a seeded match played through the menu hands back is what the lobby then holds:
// the player's places appended to the saved statistics and the place's gold paid onto the
// balance by the result screen's claim.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "core/JsonUtil.h"
#include "engine/Files.h"
#include "lobby/LobbyMatchRecorder.h"
#include "match/GameController.h"
#include "match/MatchRecorder.h"
#include "match/MatchResult.h"
#include "records/StatisticalDataInfo.h"
#include "records/Wallet.h"
#include "scenes/HeadlessMatch.h"

namespace {

// Notes each result and the balance as the match hands it over, then lets the records the
// stage was handed record it.
class NotingRecorder final : public tumble::MatchRecorder {
public:
    void RecordEnd(const tumble::MatchResult& result) override {
        results.push_back(result);
        balanceAtEnd = tumble::Wallet::Balance(tumble::Currency::Gold);
        if (handed) handed->RecordEnd(result);
    }

    tumble::MatchRecorder* handed = nullptr;
    std::vector<tumble::MatchResult> results;
    int balanceAtEnd = 0;
};

// Stands still, and puts the noting recorder in front of the one the stage builder handed over.
class NotingDriver final : public tumble::PlayerDriver {
public:
    explicit NotingDriver(NotingRecorder& recorder) : recorder_(recorder) {}
    void BeginMatch(tumble::GameController& game) override {
        if (dynamic_cast<tumble::LobbyMatchRecorder*>(&game.context->recorder())) ++lobbyHandedOver;
        recorder_.handed = &game.context->recorder();
        game.context->setRecorder(&recorder_);
    }
    void Step(tumble::GameController&, float) override {}
    int lobbyHandedOver = 0;

private:
    NotingRecorder& recorder_;
};

class MatchResultRecorded : public testutil::TestWorld, public ::testing::WithParamInterface<int> {};

TEST_P(MatchResultRecorded, ThePlacesAndGoldTheMatchHandsBackAreThoseTheLobbyHolds) {
    NotingRecorder recorder;
    NotingDriver driver(recorder);
    tumble::HeadlessMatchSettings settings;
    settings.mode = GetParam();
    settings.seed = 2;
    settings.matches = 2;
    const std::vector<tumble::MatchOutcome> outcomes = tumble::RunHeadlessMatches(settings, driver);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(driver.lobbyHandedOver, 2) << "the match stage records into the lobby's records";
    ASSERT_EQ(recorder.results.size(), 2u);

    std::string places;
    for (size_t k = 0; k < outcomes.size(); ++k) {
        SCOPED_TRACE("match " + std::to_string(k + 1) + ": " + outcomes[k].Json());
        ASSERT_TRUE(outcomes[k].ended);
        const tumble::MatchResult& result = recorder.results[k];
        EXPECT_EQ(result.mode, settings.mode);
        ASSERT_EQ(result.order.size(), outcomes[k].characters.size());
        for (const tumble::CharacterOutcome& ch : outcomes[k].characters) {
            if (ch.player) {
                EXPECT_EQ(result.place, ch.place) << "the result's place is the result board's";
            }
            EXPECT_EQ(result.order[static_cast<size_t>(ch.place - 1)].name, ch.name);
        }
        ASSERT_TRUE(result.place >= 1 && result.place <= 5);
        EXPECT_TRUE(result.order[static_cast<size_t>(result.place - 1)].isPlayer);
        const int placeGold[] = {100, 60, 40, 20, 10};  // the shipped gold-by-place table
        EXPECT_EQ(result.gold, placeGold[result.place - 1]);
        places += std::to_string(result.place);
    }

    const std::optional<std::string> saved =
        engine::Files::ReadText(tumble::JsonUtil::PathFor(tumble::StatisticalDataInfo::kTypeName));
    ASSERT_TRUE(saved);
    const nlohmann::json record = nlohmann::json::parse(*saved, nullptr, false);
    ASSERT_TRUE(record.contains("ranks") && record["ranks"].is_string());
    EXPECT_EQ(record["ranks"].get<std::string>(), places);
    // The claim pays the last result's gold (no boost) onto the balance the match ended with.
    const tumble::MatchResult& last = recorder.results.back();
    EXPECT_EQ(tumble::Wallet::Balance(tumble::Currency::Gold), recorder.balanceAtEnd + last.gold + last.endAward);

    // The record is taken once, with everything that counts into it: the match's best gold holds
    // the result screen's payout (the place gold and the end award) as well as the gold picked
    // up, so on a fresh save the best match's gold and the lifetime gold agree with the results;
    // the place counters follow the places.
    int bestGold = 0, allGold = 0, champion = 0, topThree = 0;
    for (const tumble::MatchResult& result : recorder.results) {
        EXPECT_GE(result.counters.mostgold, result.gold + result.endAward);
        bestGold = std::max(bestGold, result.counters.mostgold);
        allGold += result.counters.mostgold;
        champion += result.place == 1;
        topThree += result.place <= 3;
    }
    ASSERT_TRUE(record.contains("mostgold") && record.contains("gold"));
    EXPECT_EQ(record["mostgold"].get<int>(), bestGold);
    EXPECT_EQ(record["gold"].get<int>(), allGold);
    EXPECT_EQ(record["championcount"].get<int>(), champion);
    EXPECT_EQ(record["wincount"].get<int>(), topThree);
}

INSTANTIATE_TEST_SUITE_P(Modes, MatchResultRecorded, ::testing::Values(1, 2));

}  // namespace
