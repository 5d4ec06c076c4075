#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

/// Stand-in for a video on an interface object: no pictures, only timing. Play() runs the clip
/// for clipLength seconds of real time (unaffected by the time scale), advancing in Update;
/// at the end loopPointReached is raised and the player stops (or starts over when looping).
/// Owned by its object; the event is raised from Update.
class VideoPlayer : public Component {
public:
    std::string clip;          ///< name of the clip (informational)
    float clipLength = 0.0f;   ///< seconds
    bool isLooping = false;
    bool playOnAwake = false;
    UiEvent<VideoPlayer*> loopPointReached;

    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    /// Stops and rewinds.
    void Stop() {
        playing_ = false;
        time_ = 0.0f;
    }

    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace engine::ui
