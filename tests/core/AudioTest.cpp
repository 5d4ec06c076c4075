/*
 * Checks AudioController through a recording audio backend, so that what would sound is read back
 * from a log of plays and stops instead of being heard. The fixture loads the clip table first and
 * then puts a controller beside the listener. Tests hand PlayAudioAtGameScene an index and a
 * target, then compare the newest play record with the AudioSource left on that target. The clip
 * table, the loading count and the volumes in GameData are class-wide, so a test that loads again
 * sees the earlier entries too. Later tests cover the registry of sounding objects, the refusal of
 * bad indexes, and the silence at game over.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "core/AudioClipStop.h"
#include "core/AudioController.h"
#include "core/GameData.h"
#include "core/GameSoundBank.h"
#include "core/LoadAudioXML.h"
#include "core/LoadingController.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

using namespace tumble;
using engine::AudioRecord;
using engine::AudioRolloffMode;
using engine::AudioSource;
using engine::Object;

namespace {

class AudioControllerTest : public testutil::TestWorld {
protected:
    // The order matters: the recording backend is chosen before anything can play, and the clip
    // table is read before the controller is added.
    void SetUp() override {
        TestWorld::SetUp();
        engine::Audio::UseRecordingBackend();
        // Music and effects get clearly different volumes, so the volume in a record shows which
        // of the two was applied.
        GameData::bgVolume = 0.2f;
        GameData::gameEffectVolume = 0.9f;
        Object::Create("Readers")->AddComponent<LoadAudioXML>();
        Frames(2);
        Object* holder = Object::Create("Audio");
        holder->AddComponent<engine::AudioListener>();
        controller = holder->AddComponent<AudioController>();
    }
    // Walks the log from its newest entry backwards and passes over other kinds, such as stops.
    // The result refers into the log, so read it before the next play adds a record.
    const AudioRecord& LastPlay() const {
        for (auto it = engine::Audio::Recorded().rbegin(); it != engine::Audio::Recorded().rend(); ++it)
            if (it->kind == AudioRecord::Kind::Play) return *it;
        // Static, because the function returns a reference and a local record would be gone by
        // then. With no play logged, the caller compares against a default record.
        static const AudioRecord none;
        return none;
    }
    // Owned by the object it sits on, not by the fixture.
    AudioController* controller = nullptr;
};

TEST_F(AudioControllerTest, TableLoadsEverySynthesisedClipAndCountsOnce) {
    ASSERT_EQ(LoadAudioXML::GameAudioList.size(), 32u);
    EXPECT_EQ(LoadAudioXML::GameAudioList, GameSoundBank::Names());
    ASSERT_EQ(AudioController::audioList.size(), 32u);
    for (size_t i = 0; i < 32; ++i) {
        ASSERT_TRUE(AudioController::audioList[i]) << i;
        EXPECT_GT(AudioController::audioList[i]->length(), 0.05f) << i;
    }
    // The count goes up once per table read, not once per clip: 32 clips give 1, and the second
    // read below gives 2.
    EXPECT_EQ(LoadingController::loadingEpr, 1);
    EXPECT_EQ(AudioController::instance.Get(), controller);

    // A second read appends behind the first; the first clips keep their indexes.
    const auto first = AudioController::audioList;
    Object::Create("Again")->AddComponent<LoadAudioXML>();
    Frames(2);
    ASSERT_EQ(AudioController::audioList.size(), 64u);
    // Compares the 32 entries copied before the second read with the front half of the 64 now
    // listed. An index is the only name a caller has for a clip, so a shift would play the wrong
    // sound.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), AudioController::audioList.begin()));
    EXPECT_EQ(LoadingController::loadingEpr, 2);
}

TEST_F(AudioControllerTest, HeadlessPlayMakesNoSoundAndAReadClipSoundsInFull) {
    // Playing every clip through the recording backend reads lengths only: no clip is made.
    Object* target = Object::Create("Target");
    // One target serves all the clips, so the source made by the first play is used again for the
    // rest.
    for (size_t i = 0; i < AudioController::audioList.size(); ++i) {
        controller->PlayAudioAtGameScene(static_cast<int>(i), target);
        Frames(1);
    }
    for (size_t i = 0; i < AudioController::audioList.size(); ++i)
        EXPECT_FALSE(AudioController::audioList[i]->made()) << GameSoundBank::Names()[i];
    // Read, each clip is its whole sound: as long as it said, normalised to an audible peak.
    for (const char* name : {"bgm_match", "cannon_fire", "ground_bump"}) {
        const std::shared_ptr<engine::AudioClip> clip = GameSoundBank::Make(name);
        ASSERT_TRUE(clip) << name;
        const int64_t frames = clip->samples();
        ASSERT_GT(frames, 0) << name;
        ASSERT_EQ(static_cast<int64_t>(clip->data().size()), frames * clip->channels()) << name;
        float peak = 0.0f;
        // Samples swing both ways around zero, so the peak is taken from absolute values; it must
        // land above 0.5 and no higher than 0.9.
        for (float s : clip->data()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.5f) << name;
        EXPECT_LE(peak, 0.9f) << name;
        EXPECT_TRUE(clip->made()) << name;
    }
    // A run heard through the device makes each sound as it loads it.
    engine::Audio::UseDeviceBackend();
    const std::shared_ptr<engine::AudioClip> heard = GameSoundBank::Make("ground_bump");
    // Back to recording before the assertions, since a failed ASSERT leaves the test at once and
    // would keep the device backend in use.
    engine::Audio::UseRecordingBackend();
    ASSERT_TRUE(heard);
    EXPECT_TRUE(heard->made());
}

TEST_F(AudioControllerTest, FirstSoundAtAnObjectFollowsItsIndexRules) {
    struct Case {
        int index;
        float volume;
        bool loop;
        float blend;
        bool falloff;  // linear to 1500
    };
    // Each row is index, volume, loop, blend, falloff. Music such as 9 takes the 0.2 volume and
    // loops; effects take 0.9 and play once. Index 17 is blended at 0.8, while 18 and 20 are not
    // spatial at all.
    const Case cases[] = {
        {0, 0.2f, true, 1.0f, false},  {9, 0.2f, true, 1.0f, false},  {10, 0.2f, true, 1.0f, false},
        {19, 0.2f, true, 1.0f, false}, {1, 0.9f, false, 1.0f, true},  {24, 0.9f, false, 1.0f, true},
        {17, 0.9f, false, 0.8f, false}, {18, 0.9f, false, 0.0f, false}, {20, 0.9f, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        // A new object for each row, because these rules hold for the first sound only; a source
        // that already exists keeps its settings.
        Object* target = Object::Create("t" + std::to_string(c.index));
        controller->PlayAudioAtGameScene(c.index, target);
        const AudioRecord& r = LastPlay();
        const AudioSource* s = target->GetComponent<AudioSource>();
        ASSERT_TRUE(s);
        EXPECT_EQ(r.objectName, target->name());
        EXPECT_EQ(r.clipName, LoadAudioXML::GameAudioList[static_cast<size_t>(c.index)]);
        EXPECT_FLOAT_EQ(r.volume, c.volume) << c.index;
        EXPECT_EQ(r.loop, c.loop) << c.index;
        EXPECT_FLOAT_EQ(r.spatialBlend, c.blend) << c.index;
        // A false falloff means the source does not have both the linear mode and the 1500
        // distance; either one alone would still pass.
        EXPECT_EQ(s->rolloffMode == AudioRolloffMode::Linear && s->maxDistance == 1500.0f, c.falloff) << c.index;
        EXPECT_EQ(s->playOnAwake, c.index != 18 && c.index != 20) << c.index;
    }
    ASSERT_EQ(controller->allAudios.size(), std::size(cases));
    EXPECT_EQ(controller->allAudios[0].second, 0);
}

TEST_F(AudioControllerTest, MusicOnAnExistingSourceKeepsTheEffectsSettings) {
    Object* target = Object::Create("panel");
    controller->PlayAudioAtGameScene(12, target);
    // On a fresh object index 19 would loop at 0.2, but the source made for 12 stays at 0.9
    // without looping.
    controller->PlayAudioAtGameScene(19, target);
    EXPECT_FLOAT_EQ(LastPlay().volume, 0.9f);
    EXPECT_FALSE(LastPlay().loop);
    ASSERT_EQ(controller->allAudios.size(), 1u);
    EXPECT_EQ(controller->allAudios[0].second, 12) << "an object keeps the index of its first sound";
}

TEST_F(AudioControllerTest, SpringLoopsOnAnExistingSourceAndStopsSevenSecondsLater) {
    Object* body = Object::Create("body");
    controller->PlayAudioAtGameScene(11, body);
    controller->PlayAudioAtGameScene(2, body);
    EXPECT_TRUE(LastPlay().loop);
    ASSERT_TRUE(body->GetComponent<AudioClipStop>());
    // 360 frames of a sixtieth make 6 seconds, still short of the stop; the next 90 bring the
    // total to 7.5, just past it.
    Frames(60 * 6, 1.0f / 60.0f);
    EXPECT_TRUE(body->GetComponent<AudioSource>()->isPlaying());
    Frames(90, 1.0f / 60.0f);
    EXPECT_FALSE(body->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(body->GetComponent<AudioSource>()->loop);
    EXPECT_EQ(engine::Audio::Recorded().back().kind, AudioRecord::Kind::Stop);

    // On a fresh source the spring plays once, with the stopper armed all the same.
    Object* other = Object::Create("other");
    controller->PlayAudioAtGameScene(2, other);
    EXPECT_FALSE(LastPlay().loop);
    EXPECT_TRUE(other->GetComponent<AudioClipStop>());
}

TEST_F(AudioControllerTest, RegistryDropsDestroyedObjects) {
    Object* gone = Object::Create("gone");
    Object* music = Object::Create("music");
    controller->PlayAudioAtGameScene(0, gone);
    controller->PlayAudioAtGameScene(9, music);
    Object::Destroy(gone);
    // Destruction takes effect as the frame runs, so the registry is left holding an entry for a
    // dead object.
    Frames(1);
    controller->bgVoice = 0.4f;
    controller->changeBGVolume();
    // Both objects started music, but only the living one may be found and given the new volume.
    // The same pass removes the dead entry, leaving one.
    EXPECT_EQ(controller->bgTform.Get(), music);
    EXPECT_FLOAT_EQ(music->GetComponent<AudioSource>()->volume, 0.4f);
    ASSERT_EQ(controller->allAudios.size(), 1u);

    Object* fx = Object::Create("fx");
    controller->PlayAudioAtGameScene(18, fx);
    // Spoiled on purpose, to show that the effect volume change also puts the distance back to
    // 1500.
    fx->GetComponent<AudioSource>()->maxDistance = 3.0f;
    controller->gameVoice = 0.3f;
    controller->changeActMusicVolume();
    EXPECT_FLOAT_EQ(fx->GetComponent<AudioSource>()->volume, 0.3f);
    EXPECT_FLOAT_EQ(fx->GetComponent<AudioSource>()->maxDistance, 1500.0f);
    EXPECT_FLOAT_EQ(music->GetComponent<AudioSource>()->volume, 0.4f);
}

TEST_F(AudioControllerTest, IndexOutsideTheListDoesNothing) {
    engine::LogCapture log;
    Object* target = Object::Create("t");
    const size_t before = engine::Audio::Recorded().size();
    // 32 is the first index past the end of the table. It is tried twice, yet its message is
    // expected in the log once.
    for (int index : {32, 99, 32, -1}) controller->PlayAudioAtGameScene(index, target);
    controller->PlayAudioAtGameScene(3, nullptr);
    EXPECT_FALSE(target->GetComponent<AudioSource>());
    EXPECT_TRUE(controller->allAudios.empty());
    EXPECT_EQ(engine::Audio::Recorded().size(), before);
    EXPECT_EQ(log.Count("no clip 32"), 1);
}

TEST_F(AudioControllerTest, MasterMusicFollowsTheMatchMode) {
    // Pairs of match mode and expected clip index: no mode gives 19, and mode 4 shares clip 0 with
    // mode 1.
    const std::pair<std::optional<int>, int> cases[] = {{std::nullopt, 19}, {1, 0}, {2, 9}, {3, 10}, {4, 0}};
    for (const auto& [mode, index] : cases) {
        controller->PlayMasterBGM(Object::Create("m"), mode);
        EXPECT_EQ(LastPlay().clipName, LoadAudioXML::GameAudioList[static_cast<size_t>(index)]);
    }
}

TEST_F(AudioControllerTest, GameOverSilencesSourcesAndMovesTheListener) {
    Object* camera = Object::Create(names::kPCamera);
    Object* body = Object::Create("body");
    // The controller's own object gets a source as well, so the end of the game must clear that
    // one along with the body's.
    controller->PlayAudioAtGameScene(0, &controller->object());
    controller->PlayAudioAtGameScene(30, body);
    controller->EndGameOver();
    EXPECT_FALSE(body->GetComponent<AudioSource>());
    EXPECT_FALSE(controller->GetComponent<AudioSource>());
    // The sources are gone as soon as EndGameOver returns, whereas the listener is checked after a
    // frame, when the camera's has become the current one.
    Frames(1);
    EXPECT_FALSE(controller->GetComponent<engine::AudioListener>());
    EXPECT_EQ(engine::AudioListener::Current(), camera->GetComponent<engine::AudioListener>());
}

}  // namespace
