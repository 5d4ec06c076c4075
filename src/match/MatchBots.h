#pragma once
#include <memory>
#include <vector>

namespace engine {
class Object;
class Random;
}

namespace tumble {

class MatchCameraSource;
class MatchLinks;

/// What the match asks of its bots: their roster, their input switch, their brains' start and
/// stop. The bots live in ai/, above match/, and answer through their own implementation, one
/// per match; the scene builder makes it with the match, keeps it on the match's side and hands
/// it to the match controller and to the bootstrap as it makes them, and the bootstrap hands it
/// on to what it spawns. Whatever was handed none keeps `NoBots()`, which makes no roster and
/// tells nobody.
///
/// Main thread only. A handed implementation lives as long as its match's side, which outlives
/// the match's controller and bootstrap.
class MatchBots {
public:
    virtual ~MatchBots() = default;

    /// Drops the last match's roster handle, before a new match is set up.
    virtual void ForgetRoster() {}
    /// Adds the roster to the match's character templates copy `main` and makes the bots, each
    /// taking a score slot drawn from `freeSlots` (the slots the player left). The bots play
    /// `mode` and draw from `draws`, the match's stream (none: each roster and bot its own), and
    /// are handed the match's `links` and `cameras`.
    virtual void MakeRoster(engine::Object& /*main*/, const std::vector<int>& /*freeSlots*/, int /*mode*/,
                            std::shared_ptr<engine::Random> /*draws*/, const MatchLinks& /*links*/,
                            const std::shared_ptr<const MatchCameraSource>& /*cameras*/) {}
    /// Lets the bots' input through (the ready stage and GO open it beside the player's).
    virtual void AllowInput() {}
    /// GO: every bot's brain starts.
    virtual void StartGame() {}
    /// The match ended: every bot stops where it stands.
    virtual void StopWalk() {}
    /// A bot's role took a magic box.
    virtual void OnMagicBox(engine::Object& /*botRole*/) {}
    /// A bot's body, dragged off by a sticky ball, is brought back.
    virtual void ResetBot(engine::Object& /*body*/) {}

    /// The stand-in for a match without bots: every answer does nothing.
    static MatchBots& NoBots();
};

}  // namespace tumble
