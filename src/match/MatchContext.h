#pragma once
#include <cstdint>
#include <memory>

#include "core/RoundState.h"
#include "match/MatchResult.h"

namespace engine {
class Random;
}

namespace tumble {

class MatchRecorder;
struct MatchSetup;

/// One match from its setup to its saved result. The scene builder makes it from the lobby's
/// `MatchSetup` and hands it to the stage's match controller, which keeps it for the match's
/// life; the objects of the match that need the mode, the seed or a draw are handed it (or its
/// random stream) when they are made, instead of reading the preferences or a process-wide
/// generator, so a seed plays the same match whatever was drawn before it.
///
/// Shared by the objects of one match scene. Main thread only.
class MatchContext {
public:
    /// A context for `setup` (a fresh setup when null) recording into `recorder` (the recorder
    /// that records nothing when null). The random stream is seeded from the setup's seed.
    explicit MatchContext(std::shared_ptr<MatchSetup> setup = nullptr, MatchRecorder* recorder = nullptr);

    /// The lobby's choices for this match; never null.
    const std::shared_ptr<MatchSetup>& setup() const { return setup_; }
    /// The mode played, 1 to 4 (a setup outside that range plays mode 1).
    int mode() const { return mode_; }
    std::uint64_t seed() const;

    /// The match's own draws: who spawns where, what the boxes hold, the bots' choices, the floor
    /// that falls. Presentation draws (tips, shakes, adverts) stay on the presentation source.
    engine::Random& random() { return *random_; }
    /// The same stream for objects below the match band, which keep it without knowing the
    /// context (the shared pointer keeps the context alive).
    std::shared_ptr<engine::Random> randomStream() const { return random_; }

    /// Where the result is recorded; never null.
    MatchRecorder& recorder() const { return *recorder_; }
    void setRecorder(MatchRecorder* recorder);

    /// The result, made once when the match ends (`resultReady` from then on). The result screen
    /// reads it from here; nothing derives it again.
    MatchResult result;
    bool resultReady = false;

    /// Where the round stands; the match controller's gameState() reads it and its
    /// updateGameState() writes it, keeping GameOver once it is reached.
    RoundState round = RoundState::BeforeReady;

private:
    std::shared_ptr<MatchSetup> setup_;
    std::shared_ptr<engine::Random> random_;
    MatchRecorder* recorder_ = nullptr;
    int mode_ = 1;
};

}  // namespace tumble
