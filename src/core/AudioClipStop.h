#pragma once
#include "engine/Component.h"

namespace tumble {

/// Ends the looping sound of its object seven seconds (game time) after each arming, so a
/// spring's boing cannot ring on for the rest of the match.
class AudioClipStop : public engine::Component {
public:
    static constexpr float kStopDelay = 7.0f;

    AudioClipStop();
    /// Arms one more stop; the argument is not used.
    void CloseAudioClip(int t_int);
    void StopAudioClip();
    void OpenAudioClip() {}
};

}  // namespace tumble
