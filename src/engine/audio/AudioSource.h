#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {

class AudioClip;

enum class AudioRolloffMode {
    Logarithmic,  ///< minDistance / distance, held from maxDistance on
    Linear,       ///< 1 at minDistance down to 0 at maxDistance
};

/// Plays clips at its object.
///
/// Owned by its object. Playback runs on real time (the time scale does not slow sounds down);
/// the audio layer advances every source once per frame after the late calls, and recomputes
/// its gain there: volume × (mute ? 0 : 1) × AudioListener::volume × lerp(1, distance
/// attenuation, spatialBlend), panned by the direction from the listener. Without a listener
/// nothing is heard (plays are still recorded). Field changes reach the mixer at that update.
///
/// Disabling the component or its object stops it; playOnAwake plays the clip whenever the
/// source becomes enabled with a clip set.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;       ///< 0..1
    float pitch = 1.0f;        ///< playback rate, 0.01..3 (clamped when used)
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f; ///< 0 flat (2D) .. 1 fully positional
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;  ///< world units
    float maxDistance = 500.0f;
    bool mute = false;

    /// Starts `clip` from the start, or resumes it when paused. No clip: nothing happens.
    void Play();
    /// Stops the clip and every one-shot; time back to 0.
    void Stop();
    /// Holds the clip where it is (one-shots go on).
    void Pause();
    void UnPause();
    /// The clip or a one-shot is sounding (a paused clip is not).
    bool isPlaying() const;
    /// s into the clip.
    float time() const;
    void SetTime(float seconds);
    /// Plays a clip once over whatever plays, at volume × volumeScale, without touching `clip`.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    /// Gain of the last audio update, 0..1 (both ears averaged).
    float lastGain() const { return lastGain_; }

    void OnEnable() override;
    void OnDisable() override;

    /// Engine-internal: the audio layer's per-frame update.
    void AudioTick(float realDeltaSeconds);

private:
    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<AudioClip> clip;
        double frame = 0.0;  ///< position in sample frames
        float volumeScale = 1.0f;
    };
    void StartVoice(Voice& v, bool oneShot, float volumeScale);
    void Gains(float volumeScale, float& left, float& right) const;
    void StopMain(bool record);

    Voice main_;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<Voice> oneShots_;
    float lastGain_ = 0.0f;
};

}  // namespace engine
