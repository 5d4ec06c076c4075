#pragma once
// Engine-internal plumbing between the audio components, the layer and its backends.
#include <cstdint>
#include <memory>

#include "engine/audio/Audio.h"

namespace engine {
class AudioClip;
class AudioListener;
}  // namespace engine

namespace engine::audio_detail {

/// What a backend needs to sound one voice. Gains are per ear, 0..1.
struct VoiceParams {
    float gainLeft = 0.0f;
    float gainRight = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
};

/// Calls come from the main thread only; a backend that mixes on another thread synchronises
/// inside. A non-looping voice that reaches its end is dropped by the backend on its own.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void Start(uint64_t id, std::shared_ptr<const AudioClip> clip, double startFrame, const VoiceParams& p) = 0;
    virtual void Update(uint64_t id, const VoiceParams& p) = 0;
    virtual void Stop(uint64_t id) = 0;
    virtual void StopAll() = 0;
};

std::unique_ptr<Backend> MakeDeviceBackend();

Backend& CurrentBackend();
/// Appends to Audio::Recorded() when the recording backend is in use.
void Record(const AudioRecord& record);
uint64_t NewVoiceId();
/// Makes sure the per-frame update of the enabled sources runs (world resets drop it).
void EnsureTicking();

}  // namespace engine::audio_detail
