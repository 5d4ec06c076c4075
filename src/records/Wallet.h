#pragma once
#include <cstdint>
#include <functional>

namespace tumble {

/// The player's three currencies.
enum class Currency { Gold, Candy, Strength };

/// The one place that changes a balance: gold ("Gold"), candy ("Candy") and strength
/// ("MyStrength"), each kept in its preference. Every purchase asks TrySpend, every payout
/// calls Add, and every balance label listens instead of reading the preference itself.
///
/// The lifetime statistics are counted here, so no caller counts them by hand: `gold` is net
/// gold, so gold gained raises it and gold spent lowers it; `candy` counts candy gained here,
/// and candy gained also raises the candy mission's count. Candy spent on a purchase counts
/// nothing (what a purchase counts is its own); candy spent through the lobby hub's candy entry
/// point (the exchange for gold) comes off `candy`, through TrySpendAtHub. Strength has no
/// statistic.
///
/// Each change is written at once, like any preference; inside a Preferences::Batch it is
/// written with the rest of the batch. A counted change also stores, in the same write as the
/// balance, what its statistic stands at now (CountedKey): the statistics file is written behind
/// the preferences, and whatever stops the program between the two files (a kill, a disk that
/// fills), the next start finds there what the statistic still has to count. Listeners are called after the balance is stored, once
/// per change, never for a refused spend. Main thread only.
class Wallet {
public:
    /// Called after a balance changed, with the balance it holds now.
    using Listener = std::function<void(Currency, int balance)>;

    /// Keeps its listener called while it lives; moving it moves the listening.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        /// Stops the listening now.
        void Reset();
        explicit operator bool() const { return id_ != 0; }

    private:
        friend class Wallet;
        explicit Subscription(uint64_t id) : id_(id) {}
        uint64_t id_ = 0;
    };

    /// The preference that holds the balance.
    static const char* Key(Currency currency);
    /// The preference beside the balance that holds what the balance's statistic (`gold` or
    /// `candy`) stood at with the latest counted change; StatisticalDataManager::InitData takes
    /// the statistic from it when the statistics file lags behind. Gold's for strength, which has
    /// no statistic and never counts.
    static const char* CountedKey(Currency currency);
    static int Balance(Currency currency);
    /// True when the balance covers `price` now (the price checks of buttons and tips; a negative
    /// price is covered, though TrySpend refuses it).
    static bool CanPay(Currency currency, int price);
    /// Pays `price` when the balance covers it: true when paid. A short balance or a negative
    /// price is refused and changes nothing. Gold paid lowers the `gold` statistic.
    static bool TrySpend(Currency currency, int price);
    /// TrySpend for the lobby hub's entry points, where what is spent comes off the balance's
    /// statistic for candy as for gold: candy exchanged is candy no longer gained. The statistic
    /// and its note move in the same write as the balance.
    static bool TrySpendAtHub(Currency currency, int price);
    /// Gives back `amount` paid by TrySpend for a purchase that was undone: the balance and the
    /// `gold` statistic stand as if it had never been paid. A negative amount is refused.
    static void Refund(Currency currency, int amount);
    /// Pays `amount` (0 or more; a negative amount is refused with a log line) onto the balance,
    /// which stops at the largest int, and counts it as earned.
    static void Add(Currency currency, int amount);
    /// Puts back what is no earning (a test control's grant): like Add, but counted nowhere.
    static void AddUncounted(Currency currency, int amount);
    /// Stores `balance` as it is, counted nowhere: repairs, the strength charge of a match start
    /// and the strength meter's fill for the time away.
    static void Set(Currency currency, int balance);
    /// One regeneration step of strength: `n` more while the balance is below `maximum`; a
    /// balance at or above it is left as it is. True when the balance is at or above `maximum`
    /// afterwards (the regeneration is done).
    static bool Regenerate(int n, int maximum);

    /// `a + b` for amounts of a currency (balances, gains, the counts of gold won), stopped at
    /// the int range: a balance at the top of its range never wraps to a negative one.
    static int Sum(long long a, long long b);

    /// Calls `listener` after every change until the subscription ends.
    [[nodiscard]] static Subscription Listen(Listener listener);

    /// Drops every listener (tests; the subscriptions still alive end quietly).
    static void ResetStatics();

private:
    static void Store(Currency currency, int balance);
    /// The spend of TrySpend and TrySpendAtHub; `countsStatistic` takes the price off the
    /// balance's statistic.
    static bool Spend(Currency currency, int price, bool countsStatistic);
};

}  // namespace tumble
