// The wallet as every purchase and payout meets it: what a price needs, what a change tells its
// listeners, and what it counts.
#include "records/Wallet.h"

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/EventCenter.h"
#include "core/MissionCounter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "records/StatisticalDataManager.h"

namespace {

using engine::Preferences;
using tumble::Currency;
using tumble::Wallet;

class WalletTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* events = engine::Object::Create("Events")->AddComponent<tumble::EventCenter>();
        events->AddEventListener(tumble::kMissionCounterEvent, [this](const tumble::EventArg& code, const tumble::EventArg& value,
                                                           const tumble::EventArg&) {
            missions.emplace_back(code.ToText(), value.ToText());
        });
        tumble::StatisticalDataManager::InitManager();
        heard = Wallet::Listen([this](Currency c, int balance) { changes.emplace_back(c, balance); });
    }
    static int Stat(const char* field) { return tumble::StatisticalDataManager::instance->GetData<int>(field); }

    Wallet::Subscription heard;
    std::vector<std::pair<Currency, int>> changes;
    std::vector<std::pair<std::string, std::string>> missions;
};

constexpr Currency kAll[] = {Currency::Gold, Currency::Candy, Currency::Strength};

// One short of the price is refused and changes nothing; the price itself and more are paid.
// Gold paid lowers the net `gold` statistic; candy and strength paid count nowhere.
TEST_F(WalletTest, APriceIsPaidOnlyWhenTheBalanceCoversIt) {
    constexpr int kPrice = 50;
    for (const Currency c : kAll) {
        for (const int balance : {kPrice - 1, kPrice, kPrice + 1}) {
            SCOPED_TRACE(std::string(Wallet::Key(c)) + " " + std::to_string(balance));
            Preferences::SetInt(Wallet::Key(c), balance);
            changes.clear();
            const bool covered = balance >= kPrice;
            EXPECT_EQ(Wallet::CanPay(c, kPrice), covered);
            EXPECT_EQ(Wallet::TrySpend(c, kPrice), covered);
            EXPECT_EQ(Preferences::GetInt(Wallet::Key(c)), covered ? balance - kPrice : balance);
            const std::vector<std::pair<Currency, int>> told =
                covered ? std::vector<std::pair<Currency, int>>{{c, balance - kPrice}} : std::vector<std::pair<Currency, int>>{};
            EXPECT_EQ(changes, told) << "told once per change, never for a refusal";
        }
    }
    EXPECT_FALSE(Wallet::TrySpend(Currency::Gold, -5)) << "a negative price pays nothing out";
    EXPECT_EQ(Stat("gold"), -2 * kPrice) << "the two gold spends that were paid, and only they";
    EXPECT_EQ(Stat("candy"), 0);
    EXPECT_TRUE(missions.empty());
}

// What is earned is counted once, by the wallet: gold in `gold`, candy in `candy` and the candy
// mission; strength nowhere. What is put back is counted nowhere.
TEST_F(WalletTest, EarningsAreCountedAndPutBackGoldIsNot) {
    Preferences::SetInt("OwnedCandyCount", 2);
    Wallet::Add(Currency::Gold, 120);
    Wallet::Add(Currency::Candy, 5);
    Wallet::Add(Currency::Strength, 7);
    Wallet::AddUncounted(Currency::Gold, 30);
    Wallet::Add(Currency::Gold, -40);  // refused
    Wallet::Add(Currency::Gold, 0);

    EXPECT_EQ(Wallet::Balance(Currency::Gold), 150);
    EXPECT_EQ(Wallet::Balance(Currency::Candy), 5);
    EXPECT_EQ(Wallet::Balance(Currency::Strength), 7);
    EXPECT_EQ(Stat("gold"), 120);
    EXPECT_EQ(Stat("candy"), 5);
    EXPECT_EQ(missions, (std::vector<std::pair<std::string, std::string>>{{"19", "7"}}));
    EXPECT_EQ(changes, (std::vector<std::pair<Currency, int>>{
                           {Currency::Gold, 120}, {Currency::Candy, 5}, {Currency::Strength, 7}, {Currency::Gold, 150},
                           {Currency::Gold, 150}}));

    Preferences::SetInt("Gold", 2147483600);
    Wallet::Add(Currency::Gold, 1000);
    EXPECT_EQ(Wallet::Balance(Currency::Gold), 2147483647) << "a balance stops at the largest int";
}

// A counted change reaches the disk with the statistic that counts it, behind its balance, in a
// batch or not: wherever the program is stopped among the replacements, the next start finds the
// statistic standing with the balance it finds, and finds both changed once they are all made.
TEST_F(WalletTest, ACountedChangeIsSavedWithItsStatisticWhereverTheWritesStop) {
    const struct {
        const char* what;
        Currency currency;
        const char* statistic;
        bool batched;
        std::function<void()> change;
        int after;  ///< balance and statistic once every write is made, from 100 each
    } cases[] = {
        {"gold earned", Currency::Gold, "gold", false, [] { Wallet::Add(Currency::Gold, 70); }, 170},
        {"gold earned in a batch", Currency::Gold, "gold", true, [] { Wallet::Add(Currency::Gold, 70); }, 170},
        {"gold spent", Currency::Gold, "gold", false, [] { ASSERT_TRUE(Wallet::TrySpend(Currency::Gold, 30)); }, 70},
        {"gold refunded", Currency::Gold, "gold", false, [] { Wallet::Refund(Currency::Gold, 30); }, 130},
        {"candy earned", Currency::Candy, "candy", false, [] { Wallet::Add(Currency::Candy, 70); }, 170},
        {"candy earned in a batch", Currency::Candy, "candy", true, [] { Wallet::Add(Currency::Candy, 70); }, 170},
        {"candy spent at the hub", Currency::Candy, "candy", false,
         [] { ASSERT_TRUE(Wallet::TrySpendAtHub(Currency::Candy, 30)); }, 70},
        {"gold spent at the hub in a batch", Currency::Gold, "gold", true,
         [] { ASSERT_TRUE(Wallet::TrySpendAtHub(Currency::Gold, 30)); }, 70},
    };
    using tumble::StatisticalDataManager;
    const auto onDisk = [](const char* key, const char* statistic) {
        Preferences::Unload();
        StatisticalDataManager::ShutDown();
        StatisticalDataManager::InitManager();
        return std::pair<int, int>(Preferences::GetInt(key), Stat(statistic));
    };
    for (const auto& c : cases) {
        const char* key = Wallet::Key(c.currency);
        int replacements = -1;  // of the uncut change, counted first
        for (int kept = -1; kept <= replacements; ++kept) {
            SCOPED_TRACE(std::string(c.what) + ", stopped after " + std::to_string(kept));
            {
                Preferences::Batch start;
                Preferences::SetInt(key, 100);
                Preferences::SetInt(Wallet::CountedKey(c.currency), 100);
            }
            ASSERT_TRUE(StatisticalDataManager::instance->SetDataAndSave(c.statistic, "100"));
            int renames = 0;
            engine::Files::SetFaultHook([&](std::string_view step) {
                if (step != "rename") return true;
                const int n = renames++;
                return kept < 0 || n < kept;
            });
            {
                std::optional<Preferences::Batch> batch;
                if (c.batched) batch.emplace();
                c.change();
            }
            engine::Files::SetFaultHook({});
            const std::pair<int, int> saved = onDisk(key, c.statistic);
            if (kept < 0) replacements = renames;
            if (kept < 0 || kept == replacements) EXPECT_EQ(saved, (std::pair<int, int>(c.after, c.after)));
            else EXPECT_EQ(saved.second, saved.first) << "balance " << saved.first << ", counted " << saved.second;
        }
    }
}

// The next start takes a statistic from the note beside its balance where the two differ, and
// its line says which way the record stood: behind after a gain whose record never landed,
// ahead after a spend whose record never landed.
TEST_F(WalletTest, TheStartTakesTheStatisticFromItsNoteAndSaysWhichWayItStood) {
    using tumble::StatisticalDataManager;
    const struct {
        Currency currency;
        const char* statistic;
        int recorded, noted;
        const char* line;
    } cases[] = {
        {Currency::Candy, "candy", 7, 10, "the statistic \"candy\" stood at 7, behind the 10 its balance's last counted change left; it counts 10"},
        {Currency::Gold, "gold", 250, 200, "the statistic \"gold\" stood at 250, ahead of the 200 its balance's last counted change left; it counts 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(StatisticalDataManager::instance->SetDataAndSave(c.statistic, std::to_string(c.recorded)));
        Preferences::SetInt(Wallet::CountedKey(c.currency), c.noted);
        StatisticalDataManager::ShutDown();
        engine::LogCapture log;
        StatisticalDataManager::InitManager();
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(Stat(c.statistic), c.noted);
        StatisticalDataManager::ShutDown();
        StatisticalDataManager::InitManager();
        EXPECT_EQ(Stat(c.statistic), c.noted) << "and saved so";
    }
}

// A spend and a refund change the net gold statistic, and it reaches the disk with the balance, as
// an earning's does, not at the next match.
TEST_F(WalletTest, ASpendAndARefundAreSavedWithTheirStatistic) {
    using tumble::StatisticalDataManager;
    const auto onDisk = [] {
        Preferences::Unload();
        StatisticalDataManager::ShutDown();
        StatisticalDataManager::InitManager();
        return std::pair<int, int>(Preferences::GetInt("Gold"), Stat("gold"));
    };
    Wallet::Add(Currency::Gold, 500);
    ASSERT_TRUE(Wallet::TrySpend(Currency::Gold, 300));
    EXPECT_EQ(onDisk(), (std::pair<int, int>(200, 200)));
    Wallet::Refund(Currency::Gold, 100);
    EXPECT_EQ(onDisk(), (std::pair<int, int>(300, 300)));
}

// Net gold over a lobby's purchases: an earning, a paid price, a refused one, and a purchase
// undone, whose refund takes its price back out of the statistic as well as putting it back.
TEST_F(WalletTest, GoldStatisticIsEarnedMinusSpent) {
    struct Step {
        const char* what;
        int balanceAfter, statAfter;
    };
    Preferences::SetInt("Gold", 100);  // a balance from before the statistics, counted nowhere
    const auto check = [&](const Step& s) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(Wallet::Balance(Currency::Gold), s.balanceAfter);
        EXPECT_EQ(Stat("gold"), s.statAfter);
    };
    Wallet::Add(Currency::Gold, 500);
    check({"earned 500", 600, 500});
    ASSERT_TRUE(Wallet::TrySpend(Currency::Gold, 300));
    check({"a 300 purchase", 300, 200});
    ASSERT_TRUE(Wallet::TrySpend(Currency::Gold, 150));
    check({"a 150 purchase", 150, 50});
    ASSERT_FALSE(Wallet::TrySpend(Currency::Gold, 151));
    check({"a refused 151", 150, 50});
    ASSERT_TRUE(Wallet::TrySpend(Currency::Gold, 100));
    Wallet::Refund(Currency::Gold, 100);
    check({"a 100 purchase undone", 150, 50});
    ASSERT_TRUE(Wallet::TrySpend(Currency::Gold, 150));
    check({"spent down to 0, below what was earned", 0, -100});
    Wallet::Refund(Currency::Gold, -5);
    check({"a negative refund is refused", 0, -100});

    ASSERT_TRUE(Wallet::TrySpend(Currency::Candy, 0));
    Preferences::SetInt("Candy", 9);
    ASSERT_TRUE(Wallet::TrySpend(Currency::Candy, 4));
    Wallet::Refund(Currency::Candy, 4);
    EXPECT_EQ(Wallet::Balance(Currency::Candy), 9);
    EXPECT_EQ(Stat("candy"), 0) << "candy counts what was gained, and a refund is no gain";
}

// A statistic at the top or the bottom of the int range stops there, and so does the note the
// next start takes it from: 2147483647 + 40 never wraps to -2147483609.
TEST_F(WalletTest, AStatisticStopsAtTheIntRangeAndSoDoesItsNote) {
    using tumble::StatisticalDataManager;
    const struct {
        const char* what;
        Currency currency;
        const char* statistic;
        int before;
        std::function<void()> change;
        int after;
    } cases[] = {
        {"gold earned at the top", Currency::Gold, "gold", INT_MAX, [] { Wallet::Add(Currency::Gold, 40); }, INT_MAX},
        {"candy earned at the top", Currency::Candy, "candy", INT_MAX - 1, [] { Wallet::Add(Currency::Candy, 40); }, INT_MAX},
        {"gold spent at the bottom", Currency::Gold, "gold", INT_MIN + 10,
         [] { ASSERT_TRUE(Wallet::TrySpend(Currency::Gold, 40)); }, INT_MIN},
        {"candy exchanged at the bottom", Currency::Candy, "candy", INT_MIN,
         [] { ASSERT_TRUE(Wallet::TrySpendAtHub(Currency::Candy, 40)); }, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::SetInt(Wallet::Key(c.currency), 100);
        ASSERT_TRUE(StatisticalDataManager::instance->SetData(c.statistic, std::to_string(c.before)));
        c.change();
        EXPECT_EQ(Stat(c.statistic), c.after);
        EXPECT_EQ(Preferences::GetInt(Wallet::CountedKey(c.currency)), c.after);
    }
    for (const auto& [before, by, after] : {std::tuple{INT_MAX - 5, 40, INT_MAX}, std::tuple{INT_MIN + 5, -40, INT_MIN},
                                            std::tuple{INT_MAX, INT_MIN, -1}}) {
        SCOPED_TRACE(std::to_string(before) + " + " + std::to_string(by));
        ASSERT_TRUE(StatisticalDataManager::instance->SetData("round", std::to_string(before)));
        ASSERT_TRUE(tumble::AddStatistic("round", by));
        EXPECT_EQ(Stat("round"), after);
    }
}

// Regeneration fills strength up to the maximum and never past it; a balance above it (bought or
// won) stays.
TEST_F(WalletTest, RegenerationStopsAtTheMaximum) {
    const struct {
        int balance, n, maximum, after;
        bool full;
    } cases[] = {{18, 1, 20, 19, false}, {19, 1, 20, 20, true}, {20, 1, 20, 20, true}, {26, 1, 20, 26, true},
                 {0, 1, 0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        Preferences::SetInt("MyStrength", c.balance);
        EXPECT_EQ(Wallet::Regenerate(c.n, c.maximum), c.full);
        EXPECT_EQ(Wallet::Balance(Currency::Strength), c.after);
    }
}

// A listener hears changes only while its subscription lives; one that ends another's during a
// change leaves the other unheard from then on.
TEST_F(WalletTest, ASubscriptionEndsItsListening) {
    int first = 0, second = 0;
    Wallet::Subscription b;
    Wallet::Subscription a = Wallet::Listen([&](Currency, int) {
        ++first;
        b.Reset();
    });
    b = Wallet::Listen([&](Currency, int) { ++second; });
    Wallet::Add(Currency::Gold, 1);
    a.Reset();
    Wallet::Add(Currency::Gold, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    {
        Wallet::Subscription moved = Wallet::Listen([&](Currency, int) { ++second; });
        Wallet::Subscription kept = std::move(moved);
        Wallet::Add(Currency::Gold, 1);
    }
    Wallet::Add(Currency::Gold, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
