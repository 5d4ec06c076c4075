#pragma once
#include "engine/Component.h"

namespace engine {

/// The ears of the scene: positional sounds are heard from this object's position, panned by its
/// right vector. One per scene is expected; with several, the first enabled one created is used.
/// Owned by its object.
class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;
    /// Master gain 0..1 of everything heard.
    static inline float volume = 1.0f;
    /// The listener in use, or nullptr.
    static AudioListener* Current();
};

}  // namespace engine
