#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace engine::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack-decay-sustain-release shape of one note. Times in s, sustain a level 0..1. The release
/// starts at the note's end and rings past it.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.08f;
    /// Short attack, quick decay to nothing: plucked strings, marimba, blips.
    static Envelope Pluck(float decay = 0.18f) { return {0.003f, decay, 0.0f, 0.03f}; }
    /// Even level with soft edges: pads, held notes.
    static Envelope Pad() { return {0.04f, 0.1f, 0.8f, 0.15f}; }
};

/// One sounding note. `frequency` in Hz; `slideTo` > 0 glides the pitch exponentially to that
/// frequency over the note; vibrato depth in semitones.
struct Note {
    float start = 0.0f;     ///< s
    float duration = 0.1f;  ///< s, before the release
    float frequency = 440.0f;
    Wave wave = Wave::Sine;
    float amplitude = 0.3f;  ///< peak, before any normalisation
    Envelope envelope;
    float duty = 0.5f;  ///< square waves: high fraction of a period
    float slideTo = 0.0f;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;
    float lowpassHz = 0.0f;  ///< noise only: one-pole low-pass corner, 0 none
};

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float MidiToHz(float midi);

/// While one lives (on this thread), buffers only measure: they keep their length and every
/// edit of it, mix nothing and turn into clips of that length with no samples yet. Lets a
/// maker of clips tell a clip's length without paying for its sound.
class SizingOnly {
public:
    SizingOnly();
    ~SizingOnly();
    SizingOnly(const SizingOnly&) = delete;
    SizingOnly& operator=(const SizingOnly&) = delete;
    static bool active();

private:
    bool was_;
};

/// A mono float buffer that notes are mixed into, to be turned into an AudioClip.
/// Noise is drawn from a fixed-seed generator, so the same calls give the same samples.
class Buffer {
public:
    explicit Buffer(float seconds, int frequency = 44100);

    void Add(const Note& note);
    void Tone(float start, float duration, float hz, Wave wave, float amplitude, Envelope env = {});
    void Sweep(float start, float duration, float fromHz, float toHz, Wave wave, float amplitude, Envelope env = {});
    void Noise(float start, float duration, float amplitude, Envelope env = {}, float lowpassHz = 0.0f);
    /// Notes sounding together, MIDI numbers.
    void Chord(float start, float duration, std::initializer_list<float> midi, Wave wave, float amplitude,
               Envelope env = {});
    /// Notes one after another, `step` s apart, each `step` long.
    void Arpeggio(float start, float step, std::initializer_list<float> midi, Wave wave, float amplitude,
                  Envelope env = Envelope::Pluck());

    /// Scales so the largest magnitude is `peak` (nothing for a silent buffer).
    void Normalize(float peak = 0.9f);
    /// Linear fade to 0 over the last `seconds`.
    void FadeOut(float seconds);
    float Peak() const;
    float Rms() const;
    int frequency() const { return frequency_; }
    std::vector<float>& samples() { return samples_; }
    std::shared_ptr<AudioClip> ToClip(std::string name) const;

private:
    std::vector<float> samples_;
    int frequency_;
    uint32_t noise_ = 0x9E3779B9u;
};

/// Writes a clip as 16-bit PCM WAV. False when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace engine::synth
