// The device backend: every voice is mixed by our own callback, hooked into SDL2_mixer's music
// slot, so pitch, looping and per-ear gains stay under the engine's control.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioInternal.h"

namespace engine::audio_detail {

namespace {

// Voices sit in one map shared by the main thread, which adds, changes and removes them, and the
// audio callback, which reads and advances them; mutex_ guards each access. The device is opened
// by the first Start, and until then the other calls return early. From there SDL2_mixer calls
// Mix, which leads to MixInto, where the voices are summed into the output and finished ones
// erased.
constexpr const char* kTag = "Audio";

class DeviceBackend final : public Backend {
public:
    ~DeviceBackend() override {
        if (!opened_) return;
        // Unhooking comes first so that the callback can't enter this object while it is being
        // torn down.
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Start(uint64_t id, std::shared_ptr<const AudioClip> clip, double startFrame, const VoiceParams& p) override {
        if (!EnsureOpen() || !clip) return;
        clip->data();  // a clip made on first use is made here, not in the mixer's callback
        std::lock_guard lock(mutex_);
        voices_[id] = Voice{std::move(clip), startFrame, p};
    }
    void Update(uint64_t id, const VoiceParams& p) override {
        if (!opened_) return;
        std::lock_guard lock(mutex_);
        // An unknown id is normal here: the callback may have dropped the voice at its end before
        // the source noticed.
        if (auto it = voices_.find(id); it != voices_.end()) it->second.params = p;
    }
    void Stop(uint64_t id) override {
        if (!opened_) return;
        std::lock_guard lock(mutex_);
        voices_.erase(id);
    }
    void StopAll() override {
        if (!opened_) return;
        std::lock_guard lock(mutex_);
        voices_.clear();
    }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double frame = 0.0;
        VoiceParams params;
    };

    bool EnsureOpen() {
        // A failure is remembered, so the device is tried once and later starts return without
        // another warning.
        if (opened_ || failed_) return opened_;
        // No format changes are allowed (the last 0), so the stream is stereo float as asked and
        // Mix can cast it. SDL_mixer converts if the hardware differs.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudioDevice(Audio::kDeviceFrequency, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
            failed_ = true;
            Log::Warn(kTag, std::string("audio device unavailable, staying silent: ") + SDL_GetError());
            return false;
        }
        opened_ = true;
        Mix_HookMusic(&DeviceBackend::Mix, this);
        return true;
    }

    static void Mix(void* self, Uint8* stream, int bytes) {
        // A stereo frame is two floats, 8 bytes, so 8192 bytes make 1024 frames.
        static_cast<DeviceBackend*>(self)->MixInto(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
    }

    void MixInto(float* out, int frames) {
        // Voices are added onto the stream, so it has to start from silence.
        std::fill(out, out + 2 * frames, 0.0f);
        std::lock_guard lock(mutex_);
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            const AudioClip& clip = *v.clip;
            const double end = static_cast<double>(clip.samples());
            // Clip frames per output frame: a clip at half the device rate played at pitch 2 steps
            // by exactly 1.
            const double step = v.params.pitch * clip.frequency() / static_cast<double>(Audio::kDeviceFrequency);
            bool finished = end <= 0;
            // A paused voice skips the loop but stays in the map with its frame unchanged; an
            // empty clip counts as finished at once.
            for (int f = 0; f < frames && !finished && !v.params.paused; ++f) {
                const auto i = static_cast<int64_t>(v.frame);
                const float t = static_cast<float>(v.frame - static_cast<double>(i));
                // Output is interpolated between neighbours: frame 10.25 takes sample 10 plus a
                // quarter of the way to 11. A looping clip blends its last frame into frame 0,
                // which avoids a click at the seam.
                const int64_t next = (i + 1 >= clip.samples() && v.params.loop) ? 0 : i + 1;
                const float l = clip.Sample(i, 0) + (clip.Sample(next, 0) - clip.Sample(i, 0)) * t;
                const float r = clip.Sample(i, 1) + (clip.Sample(next, 1) - clip.Sample(i, 1)) * t;
                out[2 * f] += l * v.params.gainLeft;
                out[2 * f + 1] += r * v.params.gainRight;
                v.frame += step;
                if (v.frame >= end) {
                    // Subtracting the length rather than setting 0 keeps the fraction, so loops
                    // don't drift in pitch.
                    if (v.params.loop) v.frame -= end;
                    else finished = true;
                }
            }
            it = finished ? voices_.erase(it) : std::next(it);
        }
        // Several loud voices can sum past full scale, so the limit is applied once, after all of
        // them.
        for (int s = 0; s < 2 * frames; ++s) out[s] = std::clamp(out[s], -1.0f, 1.0f);
    }

    bool opened_ = false;
    bool failed_ = false;
    std::mutex mutex_;
    std::unordered_map<uint64_t, Voice> voices_;
};

}  // namespace

std::unique_ptr<Backend> MakeDeviceBackend() { return std::make_unique<DeviceBackend>(); }

}  // namespace engine::audio_detail
