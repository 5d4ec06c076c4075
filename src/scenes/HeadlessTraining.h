#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Mathf.h"
#include "engine/platform/KeyCode.h"

namespace engine {
class Object;
}

namespace tumble {

class Body;

/// A newcomer who plays the boot and the training with the keyboard and a pointer only: every
/// action is a key press or release into the input state, or a pointer press and release into
/// the interface's event system, as the window's event pump delivers them. It looks at the
/// scene as a player looks at the screen (where its character, the magic box and the dummy
/// stand, what the guide shows) and never calls into the game's controllers.
///
/// It answers the consent panel, walks to the box, throws its first ball away from the dummy's
/// place on purpose, waits for the dummy, fetches a second ball when the box comes back, throws
/// it at the dummy (fetching more balls while it misses) and presses the leave button.
class ScriptedNewcomer {
public:
    /// One frame's actions; call after the input's new frame and before the world's frame,
    /// with the frame's length in seconds.
    void Act(float dt);
    /// The lobby opened after the training, or the newcomer gave up (failure() says why).
    bool finished() const { return phase_ == Phase::Done || !failure_.empty(); }
    bool reachedLobby() const { return phase_ == Phase::Done; }
    /// The steps passed, in order: "consent", "guide", "move", "ball", "throw", "miss",
    /// "box back", "second ball", "hit", "end panel", "leave", "lobby" (with "retry" for every
    /// ball fetched again after a further miss).
    const std::vector<std::string>& steps() const { return steps_; }
    const std::string& failure() const { return failure_; }
    /// Lets go of every key still held.
    void ReleaseKeys();

private:
    enum class Phase { Boot, Move, Fetch, TurnAway, WaitDummy, WaitBox, FetchAgain, GoToSpot, Face, WaitHit,
                       Leave, WaitLobby, Done };
    void Pass(const char* step);
    void Fail(const std::string& why);
    void Enter(Phase next);
    /// Holds exactly the keys that steer along a world direction (8 ways); none for zero.
    void SteerToward(const engine::Vector3& direction);
    void Hold(const std::set<engine::KeyCode>& keys);
    /// Presses and releases a key (down this frame, up the next).
    void Tap(engine::KeyCode key);
    /// A pointer press and release at the middle of an interface object; false when it has no rectangle.
    static bool TapOn(engine::Object& target);
    /// Walks to the box; true once the character holds a ball.
    bool FetchBall();
    /// Stands still, then throws with the throw key; true once the ball has left the hands.
    bool ThrowWhenStill(float dt);

    Phase phase_ = Phase::Boot;
    float inPhase_ = 0.0f;  ///< s in the current phase
    float sinceAction_ = 0.0f;
    int tries_ = 0;
    std::set<engine::KeyCode> held_;
    engine::KeyCode tapped_ = engine::KeyCode::None;
    std::vector<std::string> steps_;
    std::string failure_;
};

/// What `tumble --headless --training` prints: one line of JSON.
struct TrainingOutcome {
    uint64_t seed = 0;
    bool lobby = false;       ///< the lobby opened after the training
    bool fristLogin = false;  ///< "FristLogin" is stored as 1
    std::vector<std::string> steps;
    int64_t frames = 0;
    std::string reason;  ///< why it did not pass; empty when it did
    bool passed() const { return lobby && fristLogin; }
    std::string Json() const;
};

/// Boots the game at scene 0 with no window, the scripted host and the save folder already set,
/// and lets a ScriptedNewcomer play it at 0.02 s a frame until the lobby opens or `limitSeconds`
/// of game time pass. One seed gives one run. Resets the world before and after.
TrainingOutcome RunHeadlessTraining(uint64_t seed, float limitSeconds = 600.0f);

}  // namespace tumble
