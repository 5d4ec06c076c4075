#pragma once
#include <string>
#include <vector>

namespace tumble {

/// What the medal views and the rank list ask of the match and the bot tables. Rewards sit below
/// match/ and ai/ and never include them: the scene builders fill these slots at start-up, as a
/// namespace-scope `RewardHooks::Installer`. An empty slot answers as a run without that table
/// would: no names, no place, nothing cleared.
///
/// Main thread only. Slots are filled during static initialisation and never change after.
struct RewardHooks {
    /// The bot name table's names in table order (empty ones included); empty before it is read.
    std::vector<std::string> (*rivalNames)() = nullptr;
    /// The 1-based position of the player's own entry in the last match's score list (the last
    /// such entry); 0 when the list holds none.
    int (*lastMatchPlace)() = nullptr;
    /// Empties the last match's score list, so a match is committed once.
    void (*clearLastMatch)() = nullptr;

    static RewardHooks& Get();

    class Installer {
    public:
        explicit Installer(void (*fill)(RewardHooks& hooks)) { fill(Get()); }
    };

    static std::vector<std::string> RivalNames() {
        const RewardHooks& h = Get();
        return h.rivalNames ? h.rivalNames() : std::vector<std::string>{};
    }
    static int LastMatchPlace() {
        const RewardHooks& h = Get();
        return h.lastMatchPlace ? h.lastMatchPlace() : 0;
    }
    static void ClearLastMatch() {
        if (const RewardHooks& h = Get(); h.clearLastMatch) h.clearLastMatch();
    }
};

}  // namespace tumble
