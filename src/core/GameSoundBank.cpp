/*
 * Synthesises the game's music and sound effects from notes, sweeps and noise. A request goes from
 * EnsureRegistered, which asks the assets first, to Make, which finds the name's maker in Table
 * and runs it, at once or in part later. The maker draws into a Buffer and turns it into a clip,
 * with Music and Sparkle doing the work for makers that share a pattern. Table is built once, and
 * both Names and Make read it, so its order and its entries' addresses matter beyond this code.
 */
#include "core/GameSoundBank.h"

#include <array>
#include <functional>
#include <utility>

#include "engine/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace tumble {

namespace {

using engine::synth::Buffer;
using engine::synth::Envelope;
using engine::synth::MidiToHz;
using engine::synth::Note;
using engine::synth::Wave;

using Chord = std::array<int, 3>;  // semitones above the key's root

// Scale degrees of a major key.
constexpr Chord I{0, 4, 7}, ii{2, 5, 9}, IV{5, 9, 12}, V{7, 11, 14}, vi{9, 12, 16};

// All that sets one tune apart from another; Music supplies the drum, bass and stab patterns they
// share. The last bar leads straight back into the first, so the two chords have to follow each
// other well.
struct Song {
    float bpm;
    int root;  // MIDI note of the key's tonic around middle C
    std::vector<Chord> bars;
    Wave lead;
    Wave stab;
    // Two melody shapes over eight eighth notes: indexes into the chord's tones (3 = octave),
    // -1 a rest. Odd bars take the second shape, so each pair of bars asks and answers.
    std::array<int, 8> call;
    // Both shapes may hold only -1 to 3, because 0 to 2 index the three chord tones directly and 3
    // is treated apart.
    std::array<int, 8> answer;
    float leadLevel;
};

// Renders the song as one loop, bar by bar. Every start time is a multiple of the beat added to
// the bar's start, so a change of bpm moves all parts together, while drum lengths and envelopes
// stay in fixed seconds.
std::shared_ptr<engine::AudioClip> Music(std::string name, const Song& song) {
    // At 128 bpm a beat lasts 0.46875 s and a bar 1.875 s, so eight bars loop after 15 s.
    const float beat = 60.0f / song.bpm;
    const float bar = 4.0f * beat;
    const float total = bar * static_cast<float>(song.bars.size());
    // The extra second gives the last notes room to ring out; the fold at the end moves it to the
    // start and cuts it off.
    Buffer b(total + 1.0f);
    const Envelope kick{0.001f, 0.14f, 0.0f, 0.02f};
    const Envelope tick{0.001f, 0.035f, 0.0f, 0.01f};
    for (size_t i = 0; i < song.bars.size(); ++i) {
        const Chord& c = song.bars[i];
        const float t0 = bar * static_cast<float>(i);
        const bool last = i + 1 == song.bars.size();
        // Drums: four-on-the-floor kick with a skip before the turnaround, backbeat snare, hats.
        for (int k = 0; k < 4; ++k) b.Sweep(t0 + k * beat, 0.13f, 150.0f, 48.0f, Wave::Sine, 0.8f, kick);
        // The skip falls half a beat before the bar ends, in every second bar, and is softer than
        // the main kicks (0.5 against 0.8).
        if (i % 2 == 1) b.Sweep(t0 + 3.5f * beat, 0.1f, 150.0f, 48.0f, Wave::Sine, 0.5f, kick);
        // Beats count from 0 here, so 1 and 3 are the second and fourth. Noise gives the snare its
        // rattle and the 185 Hz tone its body.
        for (int k : {1, 3}) {
            b.Noise(t0 + k * beat, 0.1f, 0.3f, {0.001f, 0.11f, 0.0f, 0.03f}, 4500.0f);
            b.Tone(t0 + k * beat, 0.06f, 185.0f, Wave::Triangle, 0.25f, Envelope::Pluck(0.07f));
        }
        // Hats on the odd eighths, between the beats, are the louder ones.
        for (int k = 0; k < 8; ++k) b.Noise(t0 + k * beat * 0.5f, 0.02f, k % 2 ? 0.1f : 0.06f, tick);
        // Bouncy bass: root and its octave on eighths, a fifth leading into the next bar.
        for (int k = 0; k < 8; ++k) {
            int midi = song.root - 24 + c[0] + (k % 2 ? 12 : 0);
            if (k == 7) midi = song.root - 24 + c[0] + 7;
            const float hz = MidiToHz(static_cast<float>(midi));
            b.Tone(t0 + k * beat * 0.5f, beat * 0.38f, hz, Wave::Triangle, 0.45f, Envelope::Pluck(0.22f));
            // A faint square wave doubles each bass note at the same pitch and start, adding
            // stronger overtones than the triangle has.
            Note grit;
            grit.start = t0 + k * beat * 0.5f;
            grit.duration = beat * 0.3f;
            grit.frequency = hz;
            grit.wave = Wave::Square;
            grit.duty = 0.25f;
            grit.amplitude = 0.08f;
            grit.envelope = Envelope::Pluck(0.12f);
            b.Add(grit);
        }
        // Off-beat chord stabs give the party bounce.
        for (int k = 0; k < 4; ++k) {
            // Stabs fall at 0.5, 1.5, 2.5 and 3.5 beats, between the kicks. Three notes sound at
            // once, so each gets only a low level.
            const float at = t0 + (k + 0.5f) * beat;
            for (int tone : c) {
                Note n;
                n.start = at;
                n.duration = beat * 0.22f;
                n.frequency = MidiToHz(static_cast<float>(song.root + tone));
                n.wave = song.stab;
                n.duty = 0.3f;
                n.amplitude = 0.07f;
                n.envelope = Envelope::Pluck(0.14f);
                b.Add(n);
            }
        }
        // Lead.
        const std::array<int, 8>& shape = i % 2 ? song.answer : song.call;
        for (int k = 0; k < 8; ++k) {
            int idx = shape[static_cast<size_t>(k)];
            // The song's ending overrides whatever the shape holds in its last two eighths: the
            // chord's root on the seventh, then a rest, because that root is held through the
            // eighth.
            if (last && k >= 6) idx = k == 6 ? 0 : -1;  // land on the tonic of the chord
            if (idx < 0) continue;
            // The lead plays an octave above the stabs. With root 65 and chord I, indexes 0, 1, 2
            // and 3 give 77, 81, 84 and 89; index 3 is the chord's lowest tone an octave up, not a
            // fourth entry of the chord.
            const int midi = song.root + 12 + (idx == 3 ? c[0] + 12 : c[static_cast<size_t>(idx)]);
            Note n;
            n.start = t0 + k * beat * 0.5f;
            // The closing note starts at beat 3 and lasts one beat, ending exactly at the loop
            // point.
            n.duration = (last && k == 6) ? beat : beat * 0.4f;
            n.frequency = MidiToHz(static_cast<float>(midi));
            n.wave = song.lead;
            n.duty = 0.5f;
            n.amplitude = song.leadLevel;
            n.envelope = {0.004f, 0.12f, 0.45f, 0.08f};
            n.vibratoHz = 5.5f;
            n.vibratoDepth = 0.08f;
            b.Add(n);
        }
    }
    // Fold what rings past the end back onto the start so the loop point is seamless.
    auto& s = b.samples();
    // The length is counted in time steps without a channel factor, so the buffer has to hold one
    // sample per step.
    const auto loopLength = static_cast<size_t>(total * static_cast<float>(b.frequency()));
    // Adding rather than overwriting keeps the opening notes. The tail has to be shorter than the
    // loop, or its index would run past the part that is kept; with one second against 14 s or
    // more it is.
    for (size_t i = loopLength; i < s.size(); ++i) s[i - loopLength] += s[i];
    s.resize(loopLength);
    // Scaling comes after the fold, since the overlapped tail can raise the peaks at the start.
    b.Normalize(0.8f);
    return b.ToClip(std::move(name));
}

Envelope Blip(float decay) { return Envelope::Pluck(decay); }

// The last step of the effects. Levels inside a maker weigh its layers against each other, and
// peak then sets how loud the whole clip is beside the others.
std::shared_ptr<engine::AudioClip> Finish(Buffer& b, std::string name, float peak = 0.85f) {
    b.Normalize(peak);
    return b.ToClip(std::move(name));
}

using Maker = std::function<std::shared_ptr<engine::AudioClip>(const std::string&)>;

// Plays the notes as a quick run with its echo. Four notes at 0.06 s give a 0.74 s buffer, the
// last 0.5 s of it for ringing out.
std::shared_ptr<engine::AudioClip> Sparkle(const std::string& name, std::initializer_list<float> notes, Wave wave,
                                           float step) {
    Buffer b(step * static_cast<float>(notes.size()) + 0.5f);
    b.Arpeggio(0.0f, step, notes, wave, 0.4f, Blip(0.2f));
    // A quieter echo an octave up makes it glitter.
    float t = step * 0.5f;
    for (float m : notes) {
        b.Tone(t, step, MidiToHz(m + 12.0f), Wave::Sine, 0.15f, Blip(0.15f));
        t += step;
    }
    return Finish(b, name);
}

// Every clip name with the maker that builds it. Names takes its order from here, so inserting or
// moving an entry shifts the clip indexes after it. Names should stay unique, as Make takes the
// first match.
const std::vector<std::pair<std::string, Maker>>& Table() {
    // A static that is never changed after it is built, which keeps references to its makers valid
    // for clips that are made later.
    static const std::vector<std::pair<std::string, Maker>> table = {
        {"bgm_match", [](const std::string& n) {
             return Music(n, {128.0f, 65, {I, IV, V, IV, I, vi, IV, V}, Wave::Square, Wave::Square,
                              {0, 1, 2, 1, 3, 2, 1, -1}, {2, -1, 2, 1, 0, 1, 2, -1}, 0.16f});
         }},
        {"pickup_flash", [](const std::string& n) { return Sparkle(n, {84, 88, 91, 96}, Wave::Square, 0.06f); }},
        {"pickup_spring", [](const std::string& n) {
             // Two boings: the clip also loops while a spring is active.
             Buffer b(0.8f);
             for (float t : {0.0f, 0.4f}) {
                 Note boing;
                 boing.start = t;
                 boing.duration = 0.3f;
                 boing.frequency = 180.0f;
                 boing.slideTo = 620.0f;
                 boing.wave = Wave::Triangle;
                 boing.amplitude = 0.5f;
                 boing.envelope = {0.005f, 0.25f, 0.2f, 0.05f};
                 boing.vibratoHz = 18.0f;
                 boing.vibratoDepth = 0.6f;
                 b.Add(boing);
             }
             return Finish(b, n, 0.8f);
         }},
        {"hit_life_lost", [](const std::string& n) {
             Buffer b(0.6f);
             b.Noise(0.0f, 0.06f, 0.6f, Blip(0.08f), 1800.0f);
             b.Sweep(0.0f, 0.1f, 160.0f, 60.0f, Wave::Sine, 0.8f, Blip(0.12f));
             // The falling square starts 0.08 s in, so the thump of the two layers above is heard
             // first.
             b.Sweep(0.08f, 0.35f, 700.0f, 220.0f, Wave::Square, 0.25f, {0.005f, 0.3f, 0.3f, 0.08f});
             return Finish(b, n);
         }},
        {"pop", [](const std::string& n) {
             Buffer b(0.2f);
             b.Sweep(0.0f, 0.08f, 400.0f, 950.0f, Wave::Sine, 0.6f, Blip(0.09f));
             return Finish(b, n, 0.7f);
         }},
        {"ball_land", [](const std::string& n) {
             Buffer b(0.35f);
             b.Sweep(0.0f, 0.16f, 130.0f, 55.0f, Wave::Sine, 0.8f, Blip(0.18f));
             b.Noise(0.0f, 0.05f, 0.4f, Blip(0.06f), 1200.0f);
             b.Tone(0.01f, 0.05f, 520.0f, Wave::Triangle, 0.12f, Blip(0.06f));
             return Finish(b, n, 0.75f);
         }},
        {"pickup_freeze", [](const std::string& n) {
             Buffer b(0.9f);
             // The run goes down, opposite to the climbing pick-up sounds, over a faint hiss.
             b.Arpeggio(0.0f, 0.08f, {96, 91, 88, 84, 79}, Wave::Triangle, 0.35f, Blip(0.3f));
             b.Noise(0.0f, 0.5f, 0.08f, {0.05f, 0.3f, 0.2f, 0.2f});
             return Finish(b, n, 0.75f);
         }},
        {"cannon_hit", [](const std::string& n) {
             Buffer b(0.9f);
             b.Noise(0.0f, 0.5f, 0.7f, {0.002f, 0.5f, 0.0f, 0.1f}, 900.0f);
             b.Sweep(0.0f, 0.4f, 110.0f, 38.0f, Wave::Sine, 0.9f, {0.002f, 0.4f, 0.0f, 0.05f});
             // A falling square joins 0.05 s after the blast, quiet enough to colour it without
             // covering the low sweep.
             b.Sweep(0.05f, 0.3f, 900.0f, 300.0f, Wave::Square, 0.1f, Blip(0.3f));
             return Finish(b, n, 0.9f);
         }},
        {"countdown", [](const std::string& n) {
             // Three ticks on the count-down's 0.85 s steps, then a bright "go".
             Buffer b(3.3f);
             for (int k = 0; k < 3; ++k) {
                 b.Tone(0.85f * k, 0.16f, MidiToHz(81), Wave::Square, 0.3f, {0.003f, 0.12f, 0.3f, 0.06f});
                 b.Tone(0.85f * k, 0.16f, MidiToHz(93), Wave::Sine, 0.12f, Blip(0.12f));
             }
             // The "go" starts at 2.55 s, three steps of 0.85 s, on the ticks' own note 81 and its
             // octave 93. A change of the step has to change this start and the buffer's length
             // too.
             b.Chord(2.55f, 0.45f, {81, 85, 88, 93}, Wave::Square, 0.14f, {0.004f, 0.2f, 0.5f, 0.2f});
             return Finish(b, n);
         }},
        {"bgm_last_one", [](const std::string& n) {
             // The fastest of the four tunes: at 136 bpm its eight bars loop after about 14.1 s.
             return Music(n, {136.0f, 67, {I, vi, IV, V, I, vi, ii, V}, Wave::Square, Wave::Saw,
                              {0, 2, 3, 2, 1, 2, 0, -1}, {3, 2, 1, 2, 0, -1, 1, 2}, 0.15f});
         }},
        {"bgm_tower", [](const std::string& n) {
             // At 120 bpm a bar is exactly 2 s, so the loop lasts 16 s.
             return Music(n, {120.0f, 62, {I, IV, I, V, IV, I, ii, V}, Wave::Saw, Wave::Square,
                              {0, -1, 0, 1, 2, -1, 2, 3}, {3, 2, 1, -1, 2, 1, 0, -1}, 0.2f});
         }},
        {"ball_take", [](const std::string& n) {
             Buffer b(0.3f);
             b.Sweep(0.0f, 0.1f, 320.0f, 760.0f, Wave::Sine, 0.6f, Blip(0.12f));
             b.Tone(0.07f, 0.08f, MidiToHz(88), Wave::Triangle, 0.3f, Blip(0.12f));
             return Finish(b, n, 0.75f);
         }},
        {"coin", [](const std::string& n) {
             Buffer b(0.5f);
             b.Tone(0.0f, 0.07f, MidiToHz(83), Wave::Square, 0.3f, {0.002f, 0.05f, 0.8f, 0.01f});
             // The second note starts the moment the first ends and is five semitones higher,
             // about 988 Hz to 1319 Hz.
             b.Tone(0.07f, 0.3f, MidiToHz(88), Wave::Square, 0.3f, {0.002f, 0.3f, 0.2f, 0.05f});
             return Finish(b, n, 0.7f);
         }},
        {"clock_warning", [](const std::string& n) {
             // Tick-tock over the last five seconds, rising to a chime at the end.
             Buffer b(5.4f);
             for (int k = 0; k < 5; ++k) {
                 // Seconds 0, 2 and 4 get the low tick, 1 and 3 the high one, while the tone under
                 // them climbs two semitones each time, from 76 to 84.
                 const float hz = k % 2 ? 1500.0f : 1100.0f;
                 b.Tone(static_cast<float>(k), 0.03f, hz, Wave::Sine, 0.5f, Blip(0.05f));
                 b.Noise(static_cast<float>(k), 0.01f, 0.15f, Blip(0.02f), 6000.0f);
                 b.Tone(static_cast<float>(k), 0.12f, MidiToHz(76.0f + 2.0f * k), Wave::Triangle, 0.2f, Blip(0.2f));
             }
             return Finish(b, n, 0.7f);
         }},
        {"pickup_speed_up", [](const std::string& n) {
             Buffer b(0.6f);
             b.Sweep(0.0f, 0.35f, 300.0f, 1300.0f, Wave::Square, 0.2f, {0.005f, 0.3f, 0.4f, 0.05f});
             // The last of the five notes starts at 0.29 s, before the sweep ends at 0.35 s, so
             // run and sweep rise together.
             b.Arpeggio(0.05f, 0.06f, {72, 76, 79, 84, 88}, Wave::Triangle, 0.3f, Blip(0.1f));
             return Finish(b, n, 0.75f);
         }},
        {"pickup_slow_down", [](const std::string& n) {
             Buffer b(0.9f);
             Note wobble;
             wobble.duration = 0.7f;
             wobble.frequency = 700.0f;
             // Pitch slides down where the speed-up sound slides up, and the deep, slow vibrato
             // swings about five times in 0.7 s.
             wobble.slideTo = 180.0f;
             wobble.wave = Wave::Triangle;
             wobble.amplitude = 0.5f;
             wobble.envelope = {0.01f, 0.5f, 0.4f, 0.1f};
             wobble.vibratoHz = 7.0f;
             wobble.vibratoDepth = 0.8f;
             b.Add(wobble);
             return Finish(b, n, 0.75f);
         }},
        {"result_try_again", [](const std::string& n) {
             // A friendly "nice try": a little descending figure that still lands on major.
             Buffer b(1.6f);
             b.Arpeggio(0.0f, 0.16f, {79, 77, 76, 74}, Wave::Triangle, 0.4f, {0.005f, 0.12f, 0.3f, 0.06f});
             // Four steps of 0.16 s end at 0.64 s, leaving a short breath before the chord. The
             // run's last note, 74, settles on the chord's 72.
             b.Chord(0.7f, 0.6f, {60, 67, 72, 76}, Wave::Triangle, 0.18f, {0.01f, 0.3f, 0.5f, 0.3f});
             return Finish(b, n, 0.75f);
         }},
        {"result_podium", [](const std::string& n) {
             // Fanfare: a quick rising major triad and a held chord with vibrato.
             Buffer b(2.0f);
             b.Arpeggio(0.0f, 0.11f, {72, 76, 79}, Wave::Square, 0.25f, {0.004f, 0.08f, 0.6f, 0.03f});
             for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) {
                 Note held;
                 // The held chord enters at 0.33 s, three steps of 0.11 s, as the run ends. The
                 // drum and the noise below share that time, so all four move together if the
                 // run's step changes.
                 held.start = 0.33f;
                 held.duration = 1.0f;
                 held.frequency = MidiToHz(m);
                 held.wave = Wave::Square;
                 held.duty = 0.35f;
                 held.amplitude = 0.12f;
                 held.envelope = {0.01f, 0.2f, 0.7f, 0.4f};
                 held.vibratoHz = 5.0f;
                 held.vibratoDepth = 0.12f;
                 b.Add(held);
             }
             b.Sweep(0.33f, 0.12f, 140.0f, 50.0f, Wave::Sine, 0.5f, Blip(0.15f));
             b.Noise(0.33f, 0.6f, 0.08f, {0.002f, 0.6f, 0.0f, 0.1f}, 7000.0f);
             return Finish(b, n);
         }},
        {"ui_click", [](const std::string& n) {
             Buffer b(0.1f);
             b.Tone(0.0f, 0.025f, 1250.0f, Wave::Sine, 0.6f, Blip(0.03f));
             b.Tone(0.0f, 0.02f, 2500.0f, Wave::Triangle, 0.1f, Blip(0.02f));
             return Finish(b, n, 0.6f);
         }},
        {"bgm_menu", [](const std::string& n) {
             // The slowest tune, about 17.1 s a loop. A triangle sounds softer than a square or
             // saw of the same height, so its lead level is the highest of the four.
             return Music(n, {112.0f, 60, {I, V, vi, IV, I, V, IV, V}, Wave::Triangle, Wave::Triangle,
                              {0, 1, 2, 3, 2, 1, -1, 1}, {2, 1, 0, -1, 1, 2, 3, -1}, 0.28f});
         }},
        {"ui_click_denied", [](const std::string& n) {
             Buffer b(0.3f);
             b.Tone(0.0f, 0.06f, 240.0f, Wave::Square, 0.3f, {0.002f, 0.05f, 0.6f, 0.02f});
             // The second tone is lower than the first and follows a 0.04 s gap, so the two are
             // heard as separate falling beeps.
             b.Tone(0.1f, 0.08f, 190.0f, Wave::Square, 0.3f, {0.002f, 0.06f, 0.6f, 0.03f});
             return Finish(b, n, 0.6f);
         }},
        {"gear_ground_drop", [](const std::string& n) {
             Buffer b(1.6f);
             b.Noise(0.0f, 1.2f, 0.4f, {0.2f, 0.6f, 0.5f, 0.3f}, 300.0f);
             for (int k = 0; k < 3; ++k) {
                 b.Tone(0.4f * k, 0.18f, MidiToHz(79), Wave::Square, 0.18f, {0.005f, 0.1f, 0.6f, 0.04f});
                 // High and low notes alternate every 0.2 s and last 0.18 s each, which leaves a
                 // small gap between them. The sixth ends at 1.18 s, just inside the 1.2 s rumble.
                 b.Tone(0.4f * k + 0.2f, 0.18f, MidiToHz(74), Wave::Square, 0.18f, {0.005f, 0.1f, 0.6f, 0.04f});
             }
             return Finish(b, n, 0.8f);
         }},
        {"fall_off", [](const std::string& n) {
             // Slide whistle down, the cartoon fall.
             Buffer b(1.2f);
             Note whistle;
             whistle.duration = 1.0f;
             whistle.frequency = 1400.0f;
             whistle.slideTo = 220.0f;
             whistle.wave = Wave::Sine;
             whistle.amplitude = 0.6f;
             whistle.envelope = {0.02f, 0.2f, 0.8f, 0.15f};
             whistle.vibratoHz = 6.0f;
             whistle.vibratoDepth = 0.2f;
             b.Add(whistle);
             return Finish(b, n, 0.75f);
         }},
        {"gear_water_pipe", [](const std::string& n) {
             // Bubbling gurgle: rising blips like bubbles over a low hiss.
             Buffer b(1.4f);
             b.Noise(0.0f, 1.1f, 0.12f, {0.1f, 0.5f, 0.6f, 0.2f}, 700.0f);
             // Starts and pitches pair up by index, so both arrays need an entry for each bubble.
             // The uneven gaps keep it from sounding like a rhythm, and each bubble rises to 2.2
             // times its pitch, the first from 300 to 660 Hz.
             const std::array<float, 10> at{0.0f, 0.11f, 0.19f, 0.33f, 0.41f, 0.56f, 0.64f, 0.79f, 0.9f, 1.02f};
             const std::array<float, 10> hz{300, 420, 360, 520, 380, 460, 600, 400, 540, 700};
             for (size_t k = 0; k < at.size(); ++k)
                 b.Sweep(at[k], 0.06f, hz[k], hz[k] * 2.2f, Wave::Sine, 0.4f, Blip(0.07f));
             return Finish(b, n, 0.75f);
         }},
        {"cannon_fire", [](const std::string& n) {
             Buffer b(1.0f);
             b.Noise(0.0f, 0.6f, 0.8f, {0.001f, 0.55f, 0.0f, 0.1f}, 1400.0f);
             b.Sweep(0.0f, 0.35f, 140.0f, 40.0f, Wave::Sine, 1.0f, {0.001f, 0.35f, 0.0f, 0.05f});
             // A light hiss swells in 0.05 s after the blast and trails behind it.
             b.Noise(0.05f, 0.4f, 0.15f, {0.05f, 0.3f, 0.0f, 0.1f}, 5000.0f);
             return Finish(b, n, 0.9f);
         }},
        {"spare_bell", [](const std::string& n) {
             Buffer b(1.2f);
             // The partials are not whole multiples of 880 Hz (about 2429 and 4752 Hz), which
             // gives the ring its metallic colour.
             for (auto [ratio, level] : std::array<std::pair<float, float>, 3>{{{1.0f, 0.5f}, {2.76f, 0.2f}, {5.4f, 0.1f}}})
                 b.Tone(0.0f, 0.01f, 880.0f * ratio, Wave::Sine, level, {0.002f, 0.9f, 0.0f, 0.2f});
             return Finish(b, n, 0.7f);
         }},
        {"spare_chime", [](const std::string& n) { return Sparkle(n, {79, 84, 88}, Wave::Sine, 0.1f); }},
        {"spare_whistle", [](const std::string& n) {
             Buffer b(0.6f);
             b.Sweep(0.0f, 0.2f, 900.0f, 1500.0f, Wave::Sine, 0.5f, {0.01f, 0.1f, 0.7f, 0.05f});
             // After a 0.05 s gap the second sweep picks up at the 1500 Hz where the first one
             // ended.
             b.Sweep(0.25f, 0.25f, 1500.0f, 1100.0f, Wave::Sine, 0.5f, {0.01f, 0.1f, 0.7f, 0.08f});
             return Finish(b, n, 0.7f);
         }},
        {"pickup_star", [](const std::string& n) {
             return Sparkle(n, {72, 76, 79, 84, 88, 91, 96}, Wave::Triangle, 0.05f);
         }},
        {"ground_bump", [](const std::string& n) {
             // A smaller relative of the ball's landing: half the sweep time and a lower final
             // peak.
             Buffer b(0.2f);
             b.Sweep(0.0f, 0.08f, 110.0f, 60.0f, Wave::Sine, 0.7f, Blip(0.1f));
             b.Noise(0.0f, 0.03f, 0.2f, Blip(0.04f), 900.0f);
             return Finish(b, n, 0.6f);
         }},
        {"throw_whoosh", [](const std::string& n) {
             Buffer b(0.45f);
             // The slow attack, half of the noise's 0.18 s, makes it swell like passing air
             // instead of striking.
             b.Noise(0.0f, 0.18f, 0.5f, {0.09f, 0.2f, 0.0f, 0.05f}, 2200.0f);
             b.Sweep(0.0f, 0.22f, 280.0f, 900.0f, Wave::Sine, 0.12f, {0.08f, 0.15f, 0.0f, 0.03f});
             return Finish(b, n, 0.75f);
         }},
        {"camera_swoosh", [](const std::string& n) {
             Buffer b(1.5f);
             b.Noise(0.0f, 0.7f, 0.4f, {0.35f, 0.4f, 0.0f, 0.1f}, 1600.0f);
             // The rising run starts at 0.7 s, just as the noise ends.
             b.Arpeggio(0.7f, 0.09f, {79, 84, 88, 91}, Wave::Triangle, 0.3f, Blip(0.3f));
             return Finish(b, n, 0.8f);
         }},
    };
    return table;
}

}  // namespace

// Built once from Table by the lambda run on the spot; no sound is made for it.
const std::vector<std::string>& GameSoundBank::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, maker] : Table()) out.push_back(name);
        return out;
    }();
    return names;
}

std::shared_ptr<engine::AudioClip> GameSoundBank::Make(std::string_view name) {
    for (const auto& [known, maker] : Table()) {
        if (known != name) continue;
        // A run that is heard makes its sounds while it loads, so that no first play waits for
        // one. Elsewhere a measuring pass tells the clip's length (what a silent run needs of
        // it); the sound itself is made when something first reads the samples.
        if (engine::Audio::UsingDevice()) return maker(known);
        std::shared_ptr<engine::AudioClip> sized;
        {
            // The guard lives only in this block, so that measuring is over before the clip is
            // created and a later call of the maker gives real sound.
            const engine::synth::SizingOnly measuring;
            sized = maker(known);
        }
        const std::string clipName = known;
        // Plain names for the two bindings, which a lambda cannot capture before C++20. The
        // reference leads to Table's own entry and so outlives this call; the name is copied into
        // the lambda.
        const Maker& make = maker;
        // The maker runs a second time when the samples are read, so it has to give the same
        // length on each run.
        return engine::AudioClip::CreateDeferred(clipName, sized->samples(), sized->channels(), sized->frequency(),
                                                 [&make, clipName] { return make(clipName)->data(); });
    }
    return nullptr;
}

// Safe to repeat: for "coin" the path is "pre/Audio/coin", and once that is registered a further
// call returns before making anything. An unknown name registers nothing and reports nothing.
void GameSoundBank::EnsureRegistered(const std::string& name) {
    const std::string path = kFolder + name;
    if (engine::Assets::Load<engine::AudioClip>(path)) return;
    if (auto clip = Make(name)) engine::Assets::Register<engine::AudioClip>(path, std::move(clip));
}

}  // namespace tumble
