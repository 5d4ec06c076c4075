#pragma once
#include <cstdint>
#include <memory>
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
    /// Interleaved signed 16-bit samples, converted to float.
    static std::shared_ptr<AudioClip> CreateInt16(std::string name, const std::vector<int16_t>& samples, int channels,
                                                  int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Sample frames (samples per channel).
    int64_t samples() const { return static_cast<int64_t>(data_.size()) / channels_; }
    /// s.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    /// Interleaved, samples() × channels() values.
    const std::vector<float>& data() const { return data_; }
    /// Sample of a channel at a frame (0 outside the clip); mono clips answer every channel.
    float Sample(int64_t frame, int channel) const;

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    std::string name_;
    std::vector<float> data_;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace engine
