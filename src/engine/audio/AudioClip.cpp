#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : 44100) {
    assert((channels == 1 || channels == 2) && frequency > 0);
    data_.resize(data_.size() - data_.size() % static_cast<size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::CreateInt16(std::string name, const std::vector<int16_t>& samples, int channels,
                                                  int frequency) {
    std::vector<float> f(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Create(std::move(name), std::move(f), channels, frequency);
}

float AudioClip::Sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= samples()) return 0.0f;
    const int c = channels_ == 1 ? 0 : (channel > 0 ? 1 : 0);
    return data_[static_cast<size_t>(frame * channels_ + c)];
}

}  // namespace engine
