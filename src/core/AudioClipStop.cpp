/*
 * Stops a sound through a delayed call by name: the string registered in the constructor must
 * match the one CloseAudioClip passes to Invoke.
 */
#include "core/AudioClipStop.h"

#include "engine/audio/AudioSource.h"

namespace tumble {

AudioClipStop::AudioClipStop() { RegisterInvokable("StopAudioClip", [this] { StopAudioClip(); }); }

void AudioClipStop::CloseAudioClip(int /*t_int*/) { Invoke("StopAudioClip", kStopDelay); }

void AudioClipStop::StopAudioClip() {
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->loop = false;
        source->Stop();
    }
}

}  // namespace tumble
