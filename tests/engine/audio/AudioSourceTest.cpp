/*
 * Tests of the audio source component, run against a recording backend, so that starts and stops
 * are read back as AudioRecord entries. The fixture puts a listener and an emitter into the test
 * world; the source tests set the source's fields, call Play or PlayOneShot and advance time with
 * Frames(), which moves the playback time and updates the gain. The last test leaves the source
 * alone and follows a synthesised chord through a clip into a WAV file.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "TestWorld.h"
#include "engine/Object.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"

using namespace engine;

namespace {

// Builds a mono clip of zeros at 1000 samples a second, so 0.5 s becomes 500 samples and clip
// lengths stay easy to relate to frame times.
std::shared_ptr<AudioClip> Silence(const char* name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f), 1, 1000);
}

class AudioSourceTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Audio::UseRecordingBackend();
        Object::Create("ears")->AddComponent<AudioListener>();
        emitter = Object::Create("emitter");
        // 3, 0, 4 from the listener, a distance of exactly 5 (9 + 16 = 25).
        emitter->transform().SetPosition(Vector3(3.0f, 0.0f, 4.0f));
        source = emitter->AddComponent<AudioSource>();
    }
    Object* emitter = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AttenuationByRolloff) {
    struct Case {
        AudioRolloffMode mode;
        float distance;
        float expected;
    };
    // With minimum 1 and maximum 1500, linear gives (1500 - 750.5) / 1499 = 0.5 and stays 0 past
    // the maximum; logarithmic gives 1 / 4 at 4 and holds its value at 1500 from there on, so 4000
    // yields 1/1500, not 0.
    const Case cases[] = {
        {AudioRolloffMode::Linear, 0.5f, 1.0f},     {AudioRolloffMode::Linear, 750.5f, 0.5f},
        {AudioRolloffMode::Linear, 1500.0f, 0.0f},  {AudioRolloffMode::Linear, 4000.0f, 0.0f},
        {AudioRolloffMode::Logarithmic, 4.0f, 0.25f}, {AudioRolloffMode::Logarithmic, 4000.0f, 1.0f / 1500.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Audio::Attenuation(c.mode, 1.0f, 1500.0f, c.distance), c.expected, 1e-5f) << c.distance;
}

TEST_F(AudioSourceTest, GainBlendsFlatAndPositionalLevels) {
    source->clip = Silence("hum", 10.0f);
    source->loop = true;
    source->volume = 0.8f;
    source->rolloffMode = AudioRolloffMode::Linear;
    source->maxDistance = 11.0f;  // 5 units away: attenuation 0.6
    source->Play();
    // The blend mixes the flat level 0.8 with the positional level 0.8 × 0.6 = 0.48; at 0.5 that
    // is the midpoint, 0.64.
    for (auto [blend, gain] : {std::pair{0.0f, 0.8f}, {1.0f, 0.48f}, {0.5f, 0.64f}}) {
        source->spatialBlend = blend;
        Frames(1);
        // Averaged over both ears: pan moves level between them, never above the blend's level.
        EXPECT_LE(source->lastGain(), gain + 1e-4f) << blend;
        EXPECT_GE(source->lastGain(), gain * 0.5f) << blend;
    }
    source->spatialBlend = 0.0f;
    Frames(1);
    EXPECT_NEAR(source->lastGain(), 0.8f, 1e-4f);
    source->mute = true;
    Frames(1);
    EXPECT_EQ(source->lastGain(), 0.0f);
}

TEST_F(AudioSourceTest, RecordsPlaysAndStopsAndEndsOnceClips) {
    source->clip = Silence("blip", 0.5f);
    source->volume = 0.7f;
    source->spatialBlend = 1.0f;
    source->Play();
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    const AudioRecord& r = Audio::Recorded()[0];
    EXPECT_EQ(r.kind, AudioRecord::Kind::Play);
    EXPECT_EQ(r.clipName, "blip");
    EXPECT_EQ(r.objectName, "emitter");
    EXPECT_FLOAT_EQ(r.volume, 0.7f);
    EXPECT_FALSE(r.loop);
    EXPECT_FLOAT_EQ(r.spatialBlend, 1.0f);
    EXPECT_EQ(r.position, Vector3(3.0f, 0.0f, 4.0f));

    Frames(10, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    source->Pause();
    Frames(10, 0.02f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    source->UnPause();
    // 0.4 s more on top of the 0.2 s already played passes the 0.5 s length.
    Frames(20, 0.02f);
    EXPECT_FALSE(source->isPlaying()) << "a clip that does not loop ends by itself";

    source->loop = true;
    source->Play();
    // 1.2 s is more than two lengths of the clip.
    Frames(60, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    source->Stop();  // not sounding: not recorded again
    // Play, Play, Stop: pausing, resuming and the first clip's natural end leave no record.
    ASSERT_EQ(Audio::Recorded().size(), 3u);
    EXPECT_EQ(Audio::Recorded()[2].kind, AudioRecord::Kind::Stop);
    EXPECT_TRUE(Audio::Recorded()[1].loop);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndNothingPlaysWithoutAClip) {
    source->Play();
    EXPECT_TRUE(Audio::Recorded().empty());
    EXPECT_FALSE(source->isPlaying());
    // The one-shot brings its own clip, so it sounds although source->clip is still unset, and it
    // counts for isPlaying() until its 0.1 s are over.
    source->PlayOneShot(Silence("coin", 0.1f), 0.5f);
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    EXPECT_EQ(Audio::Recorded()[0].kind, AudioRecord::Kind::PlayOneShot);
    EXPECT_FLOAT_EQ(Audio::Recorded()[0].volume, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    Frames(10, 0.02f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedOrDisabledSourcesFallSilent) {
    source->clip = Silence("loop", 1.0f);
    source->loop = true;
    source->Play();
    emitter->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::Recorded().back().kind, AudioRecord::Kind::Stop);
    emitter->SetActive(true);  // playOnAwake with a clip set
    EXPECT_TRUE(source->isPlaying());
    Object::Destroy(emitter);
    Frames(2);  // the frame hook must not touch the destroyed source
    // Getting here without a crash is the check.
    SUCCEED();
}

TEST_F(AudioSourceTest, SynthClipWritesAnAudibleUnclippedWav) {
    synth::Buffer b(0.5f);
    b.Chord(0.0f, 0.3f, {60, 64, 67}, synth::Wave::Triangle, 0.5f, synth::Envelope::Pluck(0.3f));
    b.Normalize(0.8f);
    auto clip = b.ToClip("chord");
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);

    testutil::TempDir dir;
    const std::string path = dir.File("chord.wav");
    ASSERT_TRUE(synth::WriteWav(path, *clip));
    // A 44-byte header, then 2 bytes for each 16-bit sample.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + static_cast<uintmax_t>(clip->samples()) * 2u);

    std::ifstream in(path, std::ios::binary);
    in.seekg(44);
    std::vector<int16_t> pcm(static_cast<size_t>(clip->samples()));
    in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    double sum = 0.0;
    int peak = 0;
    for (int16_t s : pcm) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    const double rms = std::sqrt(sum / static_cast<double>(pcm.size())) / 32768.0;
    EXPECT_GT(rms, 0.05);
    // A peak normalised to 0.8 lands near 0.8 × 32768 = 26214, inside both bounds.
    EXPECT_LT(peak, 32000);
    EXPECT_GT(peak, 20000);
}

}  // namespace
