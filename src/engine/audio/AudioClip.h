#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// PCM sound data in memory. Immutable once made, so the mixer may read
/// it from its own thread while the game keeps a shared_ptr.
class AudioClip {
public:
    /// Interleaved float samples in -1..1 (values outside are clipped by the mixer).
    /// `channels` 1 (mono) or 2 (stereo); `frequency` in Hz (> 0).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);
    /// A clip of known length whose samples are made by `make` when they are first read (a
    /// run that plays nothing never makes them). `make` gives `frames` × `channels` samples
    /// (padded with silence or cut to that); a null `make` gives silence.
    static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int64_t frames, int channels, int frequency,
                                                     std::function<std::vector<float>()> make);
    /// Interleaved signed 16-bit samples, converted to float.
    static std::shared_ptr<AudioClip> CreateInt16(std::string name, const std::vector<int16_t>& samples, int channels,
                                                  int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Sample frames (samples per channel).
    int64_t samples() const { return frames_; }
    /// s.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    /// Interleaved, samples() × channels() values (a deferred clip makes them now; any thread).
    const std::vector<float>& data() const {
        if (!made_.load(std::memory_order_acquire)) Make();
        return data_;
    }
    /// Whether the samples exist yet.
    bool made() const { return made_.load(std::memory_order_acquire); }
    /// Sample of a channel at a frame (0 outside the clip); mono clips answer every channel.
    float Sample(int64_t frame, int channel) const;

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    void Make() const;
    std::string name_;
    mutable std::vector<float> data_;
    int64_t frames_ = 0;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_{true};
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace engine
