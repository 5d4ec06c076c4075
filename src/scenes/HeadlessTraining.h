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

/// How the newcomer plays.
enum class NewcomerHands {
    KeysAndTaps,  ///< walks and throws with the keys, taps the panels
    Mouse,        ///< drags the on-screen stick and taps the panels with the mouse, nothing else
};

/// A newcomer who plays the boot and the training with the keyboard and a pointer, or with the
/// mouse alone: every action is a key press or release into the input state, or a pointer press,
/// move and release into the interface's event system, as the window's event pump delivers them.
/// It looks at the scene as a player looks at the screen (where its character, the magic box and
/// the dummy stand, what the guide shows) and never calls into the game's controllers.
///
/// With the keys it answers the consent panel, walks to the box, throws its first ball away from
/// the dummy's place on purpose, waits for the dummy, fetches a second ball when the box comes
/// back, throws it at the dummy (fetching more balls while it misses) and presses the leave
/// button. With the mouse it steers as a mouse player must: it drags the stick from its centre
/// the way it wants the character to go on the screen, as the camera shows the scene, and every
/// release throws. So it lets go as soon as the first ball is in its hands; with the later
/// balls it keeps the stick held, drags straight at the dummy on the screen and lets go once it
/// has walked up near the dummy.
class ScriptedNewcomer {
public:
    /// `letGoAt`: with the mouse, how near the dummy (in m, along the ground) the hand lets go.
    explicit ScriptedNewcomer(NewcomerHands hands = NewcomerHands::KeysAndTaps, float letGoAt = kLetGoAt)
        : hands_(hands), letGoAt_(letGoAt) {}
    /// How near a mouse newcomer walks up to the dummy before it lets go, in m: within reach of
    /// its arms, as a newcomer who walks into the dummy does.
    static constexpr float kLetGoAt = 1.0f;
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
    /// A pointer press and release at the middle of an interface object; false when it has no rectangle.
    static bool TapOn(engine::Object& target);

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
    /// Walks to the box; true once the character holds a ball.
    bool FetchBall();
    /// Stands still, then throws with the throw key (with the mouse, a tap on the stick); true
    /// once the ball has left the hands.
    bool ThrowWhenStill(float dt);
    /// Holds the mouse on the stick, pushed fully along a direction on the screen (x right, y up).
    void DragStick(engine::Vector2 onScreen);
    /// Lets go of the stick if the mouse holds it (that throws a held ball).
    void ReleaseStick();
    /// Where a world point shows on the screen (x right, y up, in pixels); false when it does not.
    static bool OnScreen(const engine::Vector3& world, engine::Vector2& out);
    /// Steers along a world direction the way the hands play: the keys by the world's axes, the
    /// mouse by the direction from the character to `toward` on the screen.
    void Go(const engine::Vector3& from, const engine::Vector3& toward);
    /// The mouse's aim at the dummy with a ball in the hands; true once the ball has gone.
    bool AimByDrag(Body& body, const engine::Vector3& dummy);

    NewcomerHands hands_;
    float letGoAt_;
    Phase phase_ = Phase::Boot;
    bool stickHeld_ = false;
    engine::Vector2 stickAt_{0.0f};  ///< where the mouse holds the stick, in window pixels
    float pushed_ = 0.0f;            ///< how far out the hand has pushed the stick, 0 to 1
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
/// `letGoAt` is the mouse newcomer's (ScriptedNewcomer).
TrainingOutcome RunHeadlessTraining(uint64_t seed, float limitSeconds = 600.0f,
                                    NewcomerHands hands = NewcomerHands::KeysAndTaps,
                                    float letGoAt = ScriptedNewcomer::kLetGoAt);

}  // namespace tumble
