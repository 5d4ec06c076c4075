#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tumble {

/// What the host services need of the lobby, which sits above them: the lifetime statistics,
/// the lobby's pending share reward and its tip line, the medal table's levels. The lobby fills the slots at start-up from
/// the .cpp that defines its class-wide fields (`static const HostHooks::Installer`); an empty
/// slot answers as a run without the lobby: nothing stored, nothing armed, no tip.
/// Main thread only.
struct HostHooks {
    /// Sets a lifetime statistic by field name (in memory; the lobby saves at its own points).
    std::function<void(std::string_view field, std::string_view value)> setStatistic;
    /// The lobby's flag: a share succeeded and its reward waits for the share panel to close.
    std::function<bool()> shareRewardArmed;
    std::function<void(bool armed)> setShareRewardArmed;
    /// The lobby's tip line, shown for the seconds.
    std::function<void(const std::string& text, float seconds)> showLobbyTip;
    /// The `level` of the medal row whose id is `madelId` (the last such row of the medal
    /// table); 0 when no row has it.
    std::function<int(int madelId)> medalLevelOf;

    static HostHooks& Get();

    class Installer {
    public:
        explicit Installer(void (*fill)(HostHooks& hooks)) { fill(Get()); }
    };
};

}  // namespace tumble
