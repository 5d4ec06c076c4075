#pragma once
#include <functional>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// The keys the recorder reads in one frame.
struct ReplayKeys {
    bool multiplyDown = false;  ///< the keypad multiply key went down this frame
    bool shift = false;         ///< left shift held
    bool leftHeld = false;
    bool rightHeld = false;
    bool lessDown = false;
    bool greaterDown = false;
    bool spaceDown = false;

    /// This frame's keys from the engine's input.
    static ReplayKeys Read();
};

/// Where the match stands for the recorder in one frame.
enum class ReplayGate {
    NoMatch,     ///< the scene has no character templates copy: the recorder does nothing
    NotPlaying,  ///< the player spawner is not in its playing phase: any replay is aborted
    Playing,
};

/// The debug replay recorder: keypad multiply starts and stops a recording, then space, the
/// arrows and < > step through it. No frames are stored, so a "replay" only holds the bodies and
/// the camera still: while `isPlaying()` they skip their own simulation.
///
/// Debug builds only put one in each scene where bodies run, and only there it reads keys.
/// Without a recorder the class-wide queries answer "not playing, not recording", as on a phone.
/// Owned by its object; `instance` is a handle.
class MyReplayRecorder : public engine::Component {
public:
    enum class ReplayState : int32_t { None = 0, Record = 1, Stop = 2, PlayForward = 3, PlayBackward = 4 };

    static engine::Handle<MyReplayRecorder> instance;
    /// Asked every frame for the match's phase; the scene builder hands over the character
    /// layer's answer, which knows the templates copy and the player spawner's phase. Empty:
    /// NoMatch.
    std::function<ReplayGate()> matchGate;

    ReplayState state = ReplayState::None;
    int currentFrame = 0;
    float recordingStartTime = 0.0f;  ///< s of game time
    int lastFrame = 0;

    static bool isRecording();
    /// Stopped or playing either way: the bodies and the camera hold still.
    static bool isPlaying();
    /// Ends any recording or replay: the state is None afterwards, whatever it was.
    static void Abort();
    /// Ends a recording (the state becomes Stop); any other state stays.
    static void Stop();
    void BeginRecording();
    void StopRecording();

    void Awake() override { instance = this; }
    /// The keyboard, in debug builds only.
    void Update() override;
    /// One frame of key handling with the given keys and match phase.
    void HandleKeys(const ReplayKeys& keys, ReplayGate gate);

    static void ResetStatics();
};

}  // namespace tumble
