/*
 * Creates clips either with their samples in place or with a frame count and a function that makes
 * the samples at the first data() call. Make fills data_ before its release store to made_, which
 * pairs with the acquire load in data(), so a thread that sees true also sees the finished
 * samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>

namespace engine {

// With asserts compiled out, a channel count other than 2 becomes mono and a frequency of 0 or
// less becomes 44100.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : 44100) {
    assert((channels == 1 || channels == 2) && frequency > 0);
    // Drops an incomplete last frame: 7 stereo values become 6, or 3 frames.
    data_.resize(data_.size() - data_.size() % static_cast<size_t>(channels_));
    frames_ = static_cast<int64_t>(data_.size()) / channels_;
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int64_t frames, int channels, int frequency,
                                                     std::function<std::vector<float>()> make) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, channels, frequency));
    clip->frames_ = std::max<int64_t>(0, frames);
    clip->make_ = std::move(make);
    // Cleared before the clip is returned, so no reader can take the empty data_ for finished
    // samples.
    clip->made_.store(false, std::memory_order_release);
    return clip;
}

void AudioClip::Make() const {
    // Concurrent first readers wait here for one call. If make_ throws, the flag stays unset and
    // the next reader tries again.
    std::call_once(once_, [this] {
        std::vector<float> made = make_ ? make_() : std::vector<float>{};
        made.resize(static_cast<size_t>(frames_ * channels_), 0.0f);
        data_ = std::move(made);
        // Frees whatever the function captured.
        make_ = nullptr;
        made_.store(true, std::memory_order_release);
    });
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::CreateInt16(std::string name, const std::vector<int16_t>& samples, int channels,
                                                  int frequency) {
    std::vector<float> f(samples.size());
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Create(std::move(name), std::move(f), channels, frequency);
}

float AudioClip::Sample(int64_t frame, int channel) const {
    // Tested before data(), so a frame outside the clip does not trigger Make.
    if (frame < 0 || frame >= samples()) return 0.0f;
    // In stereo, any channel above 0 reads the second value: frame 3, channel 1 is index 7.
    const int c = channels_ == 1 ? 0 : (channel > 0 ? 1 : 0);
    return data()[static_cast<size_t>(frame * channels_ + c)];
}

}  // namespace engine
