#pragma once
#include <vector>

namespace engine {
class Object;
}

namespace tumble {

/// What the match asks of its bots: their roster, their input switch, their brains' start and
/// stop. The bots live in ai/, above match/; the scene builder hands over their answers as it
/// builds a stage with bots. A stage without bots keeps `NoBots()`, whose empty slots make no
/// roster and tell nobody.
///
/// Main thread only. A handed-over set is never changed and outlives every scene.
struct MatchBots {
    /// Drops the last match's roster handle, before a new match is set up.
    void (*forgetRoster)() = nullptr;
    /// Adds the roster to the match's character templates copy `main` and makes the bots, each
    /// taking a score slot drawn from `freeSlots` (the slots the player left).
    void (*makeRoster)(engine::Object& main, const std::vector<int>& freeSlots) = nullptr;
    /// Lets the bots' input through (the ready stage and GO open it beside the player's).
    void (*allowInput)() = nullptr;
    /// GO: every bot's brain starts.
    void (*startGame)() = nullptr;
    /// The match ended: every bot stops where it stands.
    void (*stopWalk)() = nullptr;
    /// A bot's role took a magic box.
    void (*onMagicBox)(engine::Object& botRole) = nullptr;
    /// A bot's body, dragged off by a sticky ball, is brought back.
    void (*resetBot)(engine::Object& body) = nullptr;

    /// The set the current stage was handed; `NoBots()` until a scene builder hands one over.
    static const MatchBots& Get() { return *current_; }
    /// Hands `bots` over until the next stage's builder hands over its own. Not owned; the set
    /// must outlive every scene.
    static void Use(const MatchBots& bots);
    /// The stand-in for a stage without bots: every slot empty.
    static const MatchBots& NoBots();

private:
    static const MatchBots* current_;
};

}  // namespace tumble
