/*
 * Notes are rendered sample by sample and added into a mono buffer, which ToClip turns into a clip
 * and WriteWav can save as a file. The helpers from Tone to Arpeggio just fill in notes; Add does
 * the rendering with WaveAt and EnvelopeAt. A per-thread flag set by SizingOnly makes the
 * rendering and editing steps return early, while the buffer's length, fixed in its constructor,
 * stays right. Normalize and FadeOut work on what has been mixed so far, so they belong after the
 * notes.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// With the default envelope, 0.055 s is halfway through the decay: 1 + (0.6 - 1) * 0.5 = 0.8.
float EnvelopeAt(const Envelope& e, float t, float duration) {
    auto held = [&](float u) {
        if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0f;
        u -= e.attack;
        if (u < e.decay) return 1.0f + (e.sustain - 1.0f) * (e.decay > 0 ? u / e.decay : 1.0f);
        return e.sustain;
    };
    if (t < duration) return held(t);
    // The release starts from the level actually reached, so a note shorter than its attack or
    // decay ends without a jump. A default 0.1 s note is at 0.62 there and at 0.31 halfway through
    // its release.
    const float level = held(duration);
    const float r = t - duration;
    return e.release > 0 && r < e.release ? level * (1.0f - r / e.release) : 0.0f;
}

float WaveAt(Wave w, double phase, float duty) {
    // Just the fraction of the phase counts, so callers may let it grow: 3.25 is a quarter into a
    // period.
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Square: return p < duty ? 0.7f : -0.7f;  // squares sound louder: trimmed
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Saw: return static_cast<float>(2.0 * p - 1.0) * 0.6f;
        // Noise has no phase; Add draws it from the generator instead.
        case Wave::Noise: return 0.0f;
    }
    return 0.0f;
}

}  // namespace

namespace {
// Thread-local, so measuring on one thread doesn't silence buffers being rendered on another.
thread_local bool sizingOnly = false;
}  // namespace

// The former value is kept and put back, so nested scopes work: the inner one ending leaves
// measuring on.
SizingOnly::SizingOnly() : was_(sizingOnly) { sizingOnly = true; }
SizingOnly::~SizingOnly() { sizingOnly = was_; }
bool SizingOnly::active() { return sizingOnly; }

// Twelve semitones double the frequency: 81 gives 440 * 2^1 = 880 Hz.
float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// A negative length gives an empty buffer, and a part sample is cut off.
Buffer::Buffer(float seconds, int frequency)
    : samples_(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(frequency)), 0.0f),
      frequency_(frequency) {}

void Buffer::Add(const Note& n) {
    if (sizingOnly) return;
    const float rate = static_cast<float>(frequency_);
    const auto first = static_cast<int64_t>(n.start * rate);
    // The release is rendered after the duration, so a 0.1 s note with 0.08 s release fills 0.18
    // s.
    const auto count = static_cast<int64_t>((n.duration + n.envelope.release) * rate);
    double phase = 0.0;
    float lowpassed = 0.0f;
    // With no low-pass alpha is 1, and each filtered value below is simply the white one.
    const float alpha = n.lowpassHz > 0 ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * n.lowpassHz / rate) : 1.0f;
    for (int64_t k = 0; k < count; ++k) {
        const int64_t i = first + k;
        // A note may begin before the buffer or run past its end. The skipped part still counts in
        // k, so the envelope is not shifted.
        if (i < 0) continue;
        if (i >= static_cast<int64_t>(samples_.size())) break;
        const float t = static_cast<float>(k) / rate;
        float value;
        if (n.wave == Wave::Noise) {
            noise_ = noise_ * 1664525u + 1013904223u;
            // The top 24 bits, 0 to 16777215, fit a float exactly and map to -1 up to just below
            // 1. noise_ carries on between notes, so two noise notes differ, yet a rerun repeats
            // both.
            const float white = static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
            lowpassed += alpha * (white - lowpassed);
            value = lowpassed;
        } else {
            float hz = n.frequency;
            // The glide is even in pitch: 200 to 800 Hz passes 400 halfway. The cap at 1 holds the
            // target through the release.
            if (n.slideTo > 0 && n.duration > 0)
                hz = n.frequency * std::pow(n.slideTo / n.frequency, std::min(1.0f, t / n.duration));
            if (n.vibratoDepth > 0)
                hz *= std::pow(2.0f, n.vibratoDepth * std::sin(static_cast<float>(kTwoPi) * n.vibratoHz * t) / 12.0f);
            // Phase is summed step by step; computing it as hz * t would jump whenever slide or
            // vibrato changes hz.
            phase += hz / rate;
            value = WaveAt(n.wave, phase, n.duty);
        }
        samples_[static_cast<size_t>(i)] += value * n.amplitude * EnvelopeAt(n.envelope, t, n.duration);
    }
}

void Buffer::Tone(float start, float duration, float hz, Wave wave, float amplitude, Envelope env) {
    Note n;
    n.start = start;
    n.duration = duration;
    n.frequency = hz;
    n.wave = wave;
    n.amplitude = amplitude;
    n.envelope = env;
    Add(n);
}

void Buffer::Sweep(float start, float duration, float fromHz, float toHz, Wave wave, float amplitude, Envelope env) {
    Note n;
    n.start = start;
    n.duration = duration;
    n.frequency = fromHz;
    n.slideTo = toHz;
    n.wave = wave;
    n.amplitude = amplitude;
    n.envelope = env;
    Add(n);
}

void Buffer::Noise(float start, float duration, float amplitude, Envelope env, float lowpassHz) {
    Note n;
    n.start = start;
    n.duration = duration;
    n.wave = Wave::Noise;
    n.amplitude = amplitude;
    n.envelope = env;
    n.lowpassHz = lowpassHz;
    Add(n);
}

// Levels add up: four notes at 0.3 can reach 1.2, which Normalize can bring back down.
void Buffer::Chord(float start, float duration, std::initializer_list<float> midi, Wave wave, float amplitude,
                   Envelope env) {
    for (float m : midi) Tone(start, duration, MidiToHz(m), wave, amplitude, env);
}

void Buffer::Arpeggio(float start, float step, std::initializer_list<float> midi, Wave wave, float amplitude,
                      Envelope env) {
    float t = start;
    for (float m : midi) {
        // Each release rings into the next note, since the next one starts after `step` alone.
        Tone(t, step, MidiToHz(m), wave, amplitude, env);
        t += step;
    }
}

void Buffer::Normalize(float peak) {
    if (sizingOnly) return;
    const float p = Peak();
    if (p <= 0.0f) return;
    const float k = peak / p;
    for (float& s : samples_) s *= k;
}

void Buffer::FadeOut(float seconds) {
    if (sizingOnly) return;
    const auto n = static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(frequency_));
    // A fade longer than the buffer covers all of it. A four-sample fade multiplies by 1, 0.75,
    // 0.5 and 0.25.
    const size_t from = samples_.size() > n ? samples_.size() - n : 0;
    for (size_t i = from; i < samples_.size(); ++i)
        samples_[i] *= static_cast<float>(samples_.size() - i) / static_cast<float>(samples_.size() - from);
}

float Buffer::Peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

float Buffer::Rms() const {
    if (samples_.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

std::shared_ptr<AudioClip> Buffer::ToClip(std::string name) const {
    // The clip gets its length and rate but no sample maker, so it serves for measuring alone.
    if (sizingOnly) return AudioClip::CreateDeferred(std::move(name), static_cast<int64_t>(samples_.size()), 1, frequency_, nullptr);
    return AudioClip::Create(std::move(name), samples_, 1, frequency_);
}

bool WriteWav(const std::string& path, const AudioClip& clip) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const auto channels = static_cast<uint16_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.frequency());
    const auto dataBytes = static_cast<uint32_t>(clip.data().size() * 2);
    // Bytes are written lowest first by shifting, as WAV demands, whatever the machine's own byte
    // order.
    auto u32 = [&](uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes, hence 36 plus the
    // data.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    // Clamping before scaling keeps the result within 16 bits: 0.5 becomes 16384, and 1.7 becomes
    // 32767 instead of wrapping round.
    for (float s : clip.data()) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return std::fclose(f) == 0;
}

}  // namespace engine::synth
