/*
 * Sound is split in two here: the source counts frames for its own voices, while the backend makes
 * them audible under an id. StartVoice hands a voice over and records the play; AudioTick then
 * moves the counters by real time, pushes fresh gains and drops voices that have run out. The main
 * clip's state lives in playing_ and paused_, whereas a one-shot exists just as an entry in
 * oneShots_. A looping voice must be stopped before its id is replaced, or it would sound on with
 * nothing left to reach it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/ActiveList.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioInternal.h"
#include "engine/audio/AudioListener.h"

namespace engine {

using namespace audio_detail;

AudioSource::AudioSource() { JoinActiveList(ActiveList<AudioSource>::Instance()); }

AudioSource::~AudioSource() {
    // The object is going away: silence without records.
    Backend& b = CurrentBackend();
    // Id 0 marks a main voice that was not started, was stopped or has run out.
    if (main_.id) b.Stop(main_.id);
    for (const Voice& v : oneShots_) b.Stop(v.id);
}

void AudioSource::Gains(float volumeScale, float& left, float& right) const {
    AudioListener* listener = AudioListener::Current();
    if (!listener || mute) {
        left = right = 0.0f;
        return;
    }
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const Vector3 offset = transform().position() - listener->transform().position();
    const float distance = Math3::Magnitude(offset);
    const float attenuation = Audio::Attenuation(rolloffMode, minDistance, maxDistance, distance);
    // The blend fades distance in rather than switching it: attenuation 0.25 at blend 0.5 gives 1
    // + (0.25 - 1) * 0.5 = 0.625, and blend 0 ignores distance altogether.
    const float gain = std::clamp(volume * volumeScale, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f) *
                       (1.0f + (attenuation - 1.0f) * blend);
    // Balance, not constant power: a sound straight ahead keeps its full level in both ears.
    const float pan = distance > 1e-4f ? glm::dot(offset / distance, listener->transform().right()) * blend : 0.0f;
    // pan runs from -1 (left) to 1 (right) and lowers just the far ear: 0.5 gives left 0.5 and
    // right min(1, 1.5) = 1, each times gain. At almost zero distance there is no direction to
    // divide out, so pan is 0.
    left = gain * std::min(1.0f, 1.0f - pan);
    right = gain * std::min(1.0f, 1.0f + pan);
}

// v.clip must be set and v.frame hold the start position. The voice leaves with a fresh id, by
// which later updates and stops find it.
void AudioSource::StartVoice(Voice& v, bool oneShot, float volumeScale) {
    VoiceParams p;
    Gains(volumeScale, p.gainLeft, p.gainRight);
    p.pitch = std::clamp(pitch, 0.01f, 3.0f);
    p.loop = !oneShot && loop;
    v.id = NewVoiceId();
    CurrentBackend().Start(v.id, v.clip, v.frame, p);
    AudioRecord r;
    r.kind = oneShot ? AudioRecord::Kind::PlayOneShot : AudioRecord::Kind::Play;
    r.clipName = v.clip->name();
    r.objectName = object().name();
    // The record keeps the requested level, before clamping, muting and distance, so a play nobody
    // hears still shows its volume.
    r.volume = volume * volumeScale;
    r.loop = p.loop;
    r.spatialBlend = spatialBlend;
    r.rolloffMode = rolloffMode;
    r.maxDistance = maxDistance;
    r.position = transform().position();
    r.time = Time::time();
    Record(r);
}

void AudioSource::Play() {
    // Resuming needs the same clip: if `clip` was changed during the pause, the old voice is
    // stopped and the new clip starts at frame 0.
    if (paused_ && playing_ && main_.clip == clip) {
        UnPause();
        return;
    }
    if (main_.id) CurrentBackend().Stop(main_.id);
    main_ = {};
    playing_ = paused_ = false;
    if (!clip) return;
    main_.clip = clip;
    StartVoice(main_, false, 1.0f);
    playing_ = true;
}

// The clip names for the record are read from main_ and oneShots_, so both are cleared last. With
// no main clip, the first one-shot gives the name.
void AudioSource::StopMain(bool record) {
    const bool sounding = playing_ || !oneShots_.empty();
    Backend& b = CurrentBackend();
    if (main_.id) b.Stop(main_.id);
    for (const Voice& v : oneShots_) b.Stop(v.id);
    if (record && sounding) {
        AudioRecord r;
        r.kind = AudioRecord::Kind::Stop;
        r.clipName = main_.clip ? main_.clip->name() : (oneShots_.empty() ? "" : oneShots_.front().clip->name());
        r.objectName = object().name();
        r.volume = volume;
        r.loop = loop;
        r.spatialBlend = spatialBlend;
        r.rolloffMode = rolloffMode;
        r.maxDistance = maxDistance;
        r.position = transform().position();
        r.time = Time::time();
        Record(r);
    }
    main_ = {};
    oneShots_.clear();
    playing_ = paused_ = false;
}

void AudioSource::Stop() { StopMain(true); }

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    // The gains stay 0 in this message; the next AudioTick sends the real ones with paused still
    // set.
    VoiceParams p;
    p.paused = true;
    CurrentBackend().Update(main_.id, p);
}

// The backend hears of this at the next AudioTick, which passes paused_ on.
void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }

float AudioSource::time() const {
    if (!main_.clip) return 0.0f;
    return static_cast<float>(main_.frame / main_.clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!main_.clip) return;
    // Seconds are held within the clip before becoming frames: -1 gives frame 0, and 2 s at 44100
    // Hz gives 88200.
    const double frames = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_.clip->length())) *
                          main_.clip->frequency();
    main_.frame = frames;
    if (playing_) {
        // Restart the voice at the new place.
        const bool wasPaused = paused_;
        CurrentBackend().Stop(main_.id);
        VoiceParams p;
        Gains(1.0f, p.gainLeft, p.gainRight);
        p.pitch = std::clamp(pitch, 0.01f, 3.0f);
        p.loop = loop;
        p.paused = wasPaused;
        // The backend has no seek, so a jump is a stop and a new start under a new id. No record
        // is made, and a paused clip stays paused at the new place.
        main_.id = NewVoiceId();
        CurrentBackend().Start(main_.id, main_.clip, main_.frame, p);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    Voice v;
    v.clip = std::move(oneShot);
    v.volumeScale = volumeScale;
    // Starting comes before the move into the list because it fills in v.id, which AudioTick and
    // StopMain need.
    StartVoice(v, true, volumeScale);
    oneShots_.push_back(std::move(v));
}

void AudioSource::OnEnable() {
    EnsureTicking();
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { StopMain(playing_ || !oneShots_.empty()); }

void AudioSource::AudioTick(float realDeltaSeconds) {
    if (!isActiveAndEnabled()) return;
    const double rate = std::clamp(pitch, 0.01f, 3.0f);
    Backend& b = CurrentBackend();
    float left = 0.0f;
    float right = 0.0f;
    if (playing_ && main_.clip) {
        // Half a second at pitch 2 on a 44100 Hz clip advances 0.5 * 2 * 44100 = 44100 frames. A
        // paused clip keeps its place.
        if (!paused_) main_.frame += realDeltaSeconds * rate * main_.clip->frequency();
        const double end = static_cast<double>(main_.clip->samples());
        // The end > 0 test keeps an empty clip away from fmod with a zero divisor.
        if (main_.frame >= end && end > 0) {
            if (loop) {
                main_.frame = std::fmod(main_.frame, end);
            } else {
                b.Stop(main_.id);
                main_.id = 0;
                // The clip itself stays in main_, so time() reads 0 after a natural end.
                main_.frame = 0.0;
                playing_ = false;
            }
        }
        if (playing_) {
            VoiceParams p;
            Gains(1.0f, p.gainLeft, p.gainRight);
            left = p.gainLeft;
            right = p.gainRight;
            p.pitch = static_cast<float>(rate);
            p.loop = loop;
            p.paused = paused_;
            b.Update(main_.id, p);
        }
    }
    // One-shots follow neither paused_ nor loop, but they do share the source's current pitch.
    for (Voice& v : oneShots_) {
        v.frame += realDeltaSeconds * rate * v.clip->frequency();
        VoiceParams p;
        Gains(v.volumeScale, p.gainLeft, p.gainRight);
        p.pitch = static_cast<float>(rate);
        b.Update(v.id, p);
        left = std::max(left, p.gainLeft);
        right = std::max(right, p.gainRight);
    }
    // Removal waits until the loop above is done, as erasing inside it would invalidate its
    // iterators.
    std::erase_if(oneShots_, [&](const Voice& v) {
        if (v.frame < static_cast<double>(v.clip->samples())) return false;
        b.Stop(v.id);
        return true;
    });
    lastGain_ = 0.5f * (left + right);
}

}  // namespace engine
