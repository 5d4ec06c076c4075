#pragma once
#include <string>
#include <vector>

#include "engine/Mathf.h"
#include "engine/audio/AudioSource.h"

namespace engine {

/// One play or stop as the recording backend saw it.
struct AudioRecord {
    enum class Kind { Play, PlayOneShot, Stop };
    Kind kind = Kind::Play;
    std::string clipName;
    std::string objectName;   ///< the source's object
    float volume = 0.0f;      ///< source volume (× the one-shot's scale)
    bool loop = false;
    float spatialBlend = 0.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float maxDistance = 0.0f;
    Vector3 position{0.0f};   ///< world position of the source
    float time = 0.0f;        ///< game time (s) of the call
};

/// The audio layer: which backend hears the sources, and what the recording backend recorded.
///
/// Headless by default: the recording backend plays nothing and appends one AudioRecord per
/// Play, PlayOneShot and Stop (of a sounding source). The device backend mixes every source
/// through SDL2_mixer; it opens the audio device at the first sound after UseDeviceBackend and,
/// when the device cannot be opened, logs once and stays silent. Main thread only.
/// World::Reset stops every voice and clears the records; the backend choice stays.
class Audio {
public:
    static void UseDeviceBackend();
    static void UseRecordingBackend();
    static bool UsingDevice();
    static const std::vector<AudioRecord>& Recorded();
    static void ClearRecorded();
    /// Distance attenuation 0..1 of a source `distance` units from the listener.
    static float Attenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);
    /// Output rate of the device backend, Hz.
    static constexpr int kDeviceFrequency = 44100;
};

}  // namespace engine
