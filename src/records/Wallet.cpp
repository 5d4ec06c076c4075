/*
 * Stores balances in the preferences and tells listeners about each change. A counted change puts
 * the new balance and the statistic's note into one preferences batch, then requests the
 * statistics save and calls the listeners; uncounted changes store and notify only. Listeners sit
 * in one shared list and are found by id, and the list stays usable when a listener subscribes,
 * unsubscribes or changes a balance during a call.
 */
#include "records/Wallet.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "core/ClassStatics.h"
#include "core/MissionCounter.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "records/StatisticalDataManager.h"

namespace tumble {
namespace {
constexpr const char* kTag = "Wallet";

// The lifetime counts go to disk with the balance they count, not at the next match.
void SaveStatisticsWithBalance() {
    if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get()) stats->SaveAfterPreferences();
}

// Strength would fall through to candy here, so callers must rule it out before counting.
const char* CountedField(Currency currency) { return currency == Currency::Gold ? "gold" : "candy"; }

// Counts `by` in the statistic that follows `currency`'s balance, and notes what it now stands at
// beside the balance. Called inside the batch that stores the balance: the statistics file lands
// behind the preferences, so a stop between the two files leaves the note to count what it lacks.
void Count(Currency currency, int by) {
    // A refused count leaves the note as it was, so the note never claims an amount the statistic
    // did not take.
    if (!AddStatistic(CountedField(currency), by)) return;
    // The note is read back from the statistic, not summed separately, because the sum may have
    // stopped at the int range.
    if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get())
        engine::Preferences::SetInt(Wallet::CountedKey(currency), stats->GetData<int>(CountedField(currency)));
}

struct Entry {
    uint64_t id = 0;
    Wallet::Listener listener;
};

/// The listeners in subscription order. While they are being called an ended subscription
/// only empties its entry; the list is compacted after the last call.
struct Listeners {
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    // A depth, not a flag: a listener that changes a balance re-enters Notify, and only the
    // outermost call may compact the list.
    int calling = 0;
};

Listeners& State() {
    static Listeners state;
    return state;
}

void Remove(uint64_t id) {
    Listeners& state = State();
    for (Entry& e : state.entries)
        if (e.id == id) {
            // Erasing here during a call would shift later entries under Notify's index and skip
            // one, so the entry is only marked with id 0.
            e.id = 0;
            e.listener = nullptr;
        }
    if (state.calling == 0)
        std::erase_if(state.entries, [](const Entry& e) { return e.id == 0; });
}

void Notify(Currency currency, int balance) {
    Listeners& state = State();
    ++state.calling;
    // By index: a listener may subscribe another (it is called from the next change on).
    const size_t count = state.entries.size();
    for (size_t i = 0; i < count && i < state.entries.size(); ++i) {
        if (state.entries[i].id == 0) continue;
        // Called through a copy: the listener may end its own subscription, which empties the
        // stored function, or subscribe another, which can move the entries in memory.
        const Wallet::Listener listener = state.entries[i].listener;
        listener(currency, balance);
    }
    if (--state.calling == 0) std::erase_if(state.entries, [](const Entry& e) { return e.id == 0; });
}

int Saturated(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

bool Credit(Currency currency, int amount) {
    if (amount < 0) {
        engine::Log::Warn(kTag, std::string(Wallet::Key(currency)) + ": a payout of " + std::to_string(amount) +
                                    " is below 0; nothing paid");
        return false;
    }
    // The sum is formed in long long, so a balance of 2147483647 plus 5 stops at 2147483647
    // instead of overflowing.
    engine::Preferences::SetInt(Wallet::Key(currency),
                                Saturated(static_cast<long long>(Wallet::Balance(currency)) + amount));
    return true;
}
}  // namespace

int Wallet::Sum(long long a, long long b) { return Saturated(a + b); }

static const ClassStatics::Registrar kStaticsWallet{"Wallet", &Wallet::ResetStatics};

Wallet::Subscription& Wallet::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Wallet::Subscription::Reset() {
    // The id is zeroed as it is handed over, so a second Reset, or the destructor after it, does
    // nothing.
    if (id_ != 0) Remove(std::exchange(id_, 0));
}

const char* Wallet::CountedKey(Currency currency) {
    return currency == Currency::Candy ? "CandyCounted" : "GoldCounted";
}

const char* Wallet::Key(Currency currency) {
    switch (currency) {
        case Currency::Gold: return "Gold";
        case Currency::Candy: return "Candy";
        case Currency::Strength: return "MyStrength";
    }
    return "Gold";
}

int Wallet::Balance(Currency currency) { return engine::Preferences::GetInt(Key(currency), 0); }

bool Wallet::CanPay(Currency currency, int price) { return Balance(currency) >= price; }

bool Wallet::TrySpend(Currency currency, int price) { return Spend(currency, price, currency == Currency::Gold); }

bool Wallet::TrySpendAtHub(Currency currency, int price) {
    return Spend(currency, price, currency != Currency::Strength);
}

bool Wallet::Spend(Currency currency, int price, bool countsStatistic) {
    // Checked before the balance: with 100 held, a price of -5 would pass the comparison below and
    // raise the balance to 105.
    if (price < 0) {
        engine::Log::Warn(kTag, std::string(Key(currency)) + ": a price of " + std::to_string(price) + " is refused");
        return false;
    }
    const int balance = Balance(currency);
    if (balance < price) return false;
    const bool counted = countsStatistic && price > 0;
    {
        // The scope ends before the listeners run, so their own changes do not join this batch.
        engine::Preferences::Batch oneWrite;
        engine::Preferences::SetInt(Key(currency), balance - price);
        if (counted) Count(currency, -price);
    }
    Notify(currency, balance - price);
    if (counted) SaveStatisticsWithBalance();
    return true;
}

void Wallet::Refund(Currency currency, int amount) {
    const bool counted = currency == Currency::Gold && amount > 0;
    {
        engine::Preferences::Batch oneWrite;
        if (!Credit(currency, amount)) return;
        if (counted) Count(currency, amount);
    }
    if (counted) SaveStatisticsWithBalance();
    // Read again, since Credit may have stopped the sum at the int range.
    Notify(currency, Balance(currency));
}

void Wallet::Add(Currency currency, int amount) {
    const bool counted = amount > 0 && currency != Currency::Strength;
    {
        engine::Preferences::Batch oneWrite;
        if (!Credit(currency, amount)) return;
        if (counted) Count(currency, amount);
    }
    if (counted && currency == Currency::Candy)
        RaiseMissionCounter(MissionCounter::OwnedCandyCount, Sum(MissionCounterTotal(MissionCounter::OwnedCandyCount), amount));
    if (counted) SaveStatisticsWithBalance();
    Notify(currency, Balance(currency));
}

void Wallet::AddUncounted(Currency currency, int amount) {
    if (Credit(currency, amount)) Notify(currency, Balance(currency));
}

void Wallet::Set(Currency currency, int balance) { Store(currency, balance); }

bool Wallet::Regenerate(int n, int maximum) {
    const int balance = Balance(Currency::Strength);
    // Regeneration never lifts strength past the maximum; purchases and prizes may, and are
    // left alone here.
    const int now = balance < maximum ? Sum(balance, n) : balance;
    Store(Currency::Strength, now);
    return now >= maximum;
}

Wallet::Subscription Wallet::Listen(Listener listener) {
    Listeners& state = State();
    // Ids start at 1 and are not reused, even after ResetStatics, so an old subscription cannot
    // remove a newer listener.
    const uint64_t id = state.nextId++;
    state.entries.push_back({id, std::move(listener)});
    return Subscription(id);
}

void Wallet::ResetStatics() {
    Listeners& state = State();
    for (Entry& e : state.entries) {
        e.id = 0;
        e.listener = nullptr;
    }
    // When a listener triggers the reset, the emptied entries stay until the outermost Notify
    // drops them, since its loop is still walking the list.
    if (state.calling == 0) state.entries.clear();
}

void Wallet::Store(Currency currency, int balance) {
    engine::Preferences::SetInt(Key(currency), balance);
    Notify(currency, balance);
}

}  // namespace tumble
