/*
 * Plays clips by index, giving each target object one audio source that later sounds reuse.
 * LoadAudios has to fill audioList first, as an index outside it is only logged.
 * PlayAudioAtGameScene also records the target in allAudios, and the volume methods and
 * EndGameOver walk that list to reach the sources. They call Prune first, because handles of
 * destroyed objects stay in the list until then.
 */
#include "core/AudioController.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/AudioClipStop.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/GameSoundBank.h"
#include "core/LoadAudioXML.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace tumble {

engine::Handle<AudioController> AudioController::instance;
std::vector<std::shared_ptr<engine::AudioClip>> AudioController::audioList;
static const ClassStatics::Registrar kStaticsAudioController{"AudioController", &AudioController::ResetStatics};

namespace {

constexpr const char* kTag = "Audio";
constexpr int kSpringClip = 2;
constexpr int kResultLowClip = 17;
constexpr int kClickClip = 18;
constexpr int kClickDeniedClip = 20;
constexpr float kEffectsMaxDistance = 1500.0f;

// Indexes already reported as outside the clip list, so a bad caller in a per-frame path logs
// once instead of every frame.
std::set<int> reportedIndexes;

void ApplyEffectFalloff(engine::AudioSource& source) {
    source.rolloffMode = engine::AudioRolloffMode::Linear;
    source.maxDistance = kEffectsMaxDistance;
}

}  // namespace

void AudioController::LoadAudios() {
    for (const std::string& path : LoadAudioXML::GameAudioList) {
        const std::string asset = GameSoundBank::kFolder + path;
        // Must come before the load, which asks for the asset by the same path. A second call of
        // LoadAudios appends again and leaves the earlier indexes as they were.
        GameSoundBank::EnsureRegistered(path);
        audioList.push_back(engine::Assets::Load<engine::AudioClip>(asset));
    }
}

// Holds the four indexes PlayMasterBGM can choose, so the two must change together; a track
// missing here would be handled as an effect.
bool AudioController::isBgMusic(int index) { return index == 0 || index == 9 || index == 10 || index == 19; }

void AudioController::Awake() {
    instance = this;
    // Volumes are copied once. A later change reaches playing sources only by setting these fields
    // and calling changeBGVolume or changeActMusicVolume.
    bgVoice = GameData::bgVolume;
    gameVoice = GameData::gameEffectVolume;
}

void AudioController::Prune() {
    std::erase_if(allAudios, [](const auto& entry) { return !entry.first; });
}

void AudioController::PlayAudioAtGameScene(int index, engine::Object* target) {
    if (!target) return;
    if (index < 0 || index >= static_cast<int>(audioList.size())) {
        if (reportedIndexes.insert(index).second)
            engine::Log::Warn(kTag, "no clip " + std::to_string(index) + " (the list holds " +
                                        std::to_string(audioList.size()) + ")");
        return;
    }
    const std::shared_ptr<engine::AudioClip>& clip = audioList[static_cast<size_t>(index)];
    auto armStop = [&] {
        // One stopper per object is reused, however often the spring plays.
        AudioClipStop* stop = target->GetComponent<AudioClipStop>();
        if (!stop) stop = target->AddComponent<AudioClipStop>();
        stop->CloseAudioClip(0);
    };

    // Every setting goes on before Play so the first mixed block (and the record) already
    // carries it.
    engine::AudioSource* source = target->GetComponent<engine::AudioSource>();
    if (source) {
        if (source->isPlaying()) source->Stop();
        // On a reused source the spring loops, so the stopper is what ends it.
        if (index == kSpringClip) {
            source->loop = true;
            armStop();
        }
        source->clip = clip;
        source->volume = gameVoice;
    } else {
        source = target->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->spatialBlend = 1.0f;
        source->volume = gameVoice;
        if (isBgMusic(index)) {
            source->loop = true;
            source->volume = bgVoice;
        }
        // A fresh source plays the spring once; the stopper still cuts a long clip at 7 s.
        if (index == kSpringClip) armStop();
    }
    // A blend of 0 makes clicks equally loud wherever the listener is, and 0.8 leaves the result
    // sound mostly positional. Other effects fade linearly with distance, while music gets no
    // falloff setting here.
    if (index == kResultLowClip) {
        source->spatialBlend = 0.8f;
    } else if (index == kClickClip || index == kClickDeniedClip) {
        source->spatialBlend = 0.0f;
        source->playOnAwake = false;
    } else if (!isBgMusic(index)) {
        ApplyEffectFalloff(*source);
    }
    source->Play();

    Prune();
    // An object is listed once and keeps its first index. The volume methods sort it into music or
    // effects by that index, whatever it plays later.
    const bool known = std::any_of(allAudios.begin(), allAudios.end(),
                                   [&](const auto& entry) { return entry.first.Get() == target; });
    if (!known) allAudios.emplace_back(target, index);
}

void AudioController::PlayMasterBGM(engine::Object* target, std::optional<int> matchMode) {
    int index = 19;
    if (std::optional<int> mode = matchMode) {
        // Mode 3 plays clip 10, mode 2 clip 9 and other modes clip 0; without a match it stays 19.
        index = *mode == 3 ? 10 : (*mode == 2 ? 9 : 0);
    }
    PlayAudioAtGameScene(index, target);
}

void AudioController::EndGameOver() {
    // The old listener is removed before the camera gets its own, so that the scene does not end
    // up with two. If the camera is not found, a warning is logged and no listener is added.
    if (auto* listener = GetComponent<engine::AudioListener>()) engine::Object::Destroy(listener);
    Prune();
    for (const auto& [handle, index] : allAudios) {
        engine::Object* object = handle.Get();
        if (!object) continue;
        if (auto* source = object->GetComponent<engine::AudioSource>()) {
            source->Stop();
            // The list entry stays although its source goes, so the volume methods test for a
            // source before using it.
            engine::Object::Destroy(source);
        }
    }
    if (engine::Object* camera = engine::Object::Find(names::kPCamera)) {
        camera->AddComponent<engine::AudioListener>();
    } else {
        engine::Log::Warn(kTag, std::string("no \"") + names::kPCamera + "\" to take the audio listener");
    }
}

void AudioController::changeBGVolume() {
    Prune();
    for (const auto& [handle, index] : allAudios) {
        if (!isBgMusic(index)) continue;
        bgTform = handle;
        if (auto* source = handle->GetComponent<engine::AudioSource>()) source->volume = bgVoice;
        // Only the first music entry is changed, and bgTform remembers its object.
        return;
    }
}

void AudioController::changeActMusicVolume() {
    Prune();
    for (const auto& [handle, index] : allAudios) {
        if (isBgMusic(index)) continue;
        if (auto* source = handle->GetComponent<engine::AudioSource>()) {
            source->volume = gameVoice;
            ApplyEffectFalloff(*source);
        }
    }
}

void AudioController::CloseAudioClipController(engine::Object* target) {
    if (!target) return;
    // Source and list entry both stay, so the next sound on this object reuses them.
    if (auto* source = target->GetComponent<engine::AudioSource>(); source && source->isPlaying()) source->Stop();
}

void AudioController::ResetStatics() {
    instance.Reset();
    audioList.clear();
    reportedIndexes.clear();
}

}  // namespace tumble
