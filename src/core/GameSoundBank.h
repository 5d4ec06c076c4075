#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace tumble {

/// We ship no sound files: every clip GameAudioXml.xml names is synthesised here on first use
/// and registered with the assets under kFolder + its name. A run that plays through the audio
/// device gets the sound at once; a silent one gets clips of the right length whose sound is
/// made only if something reads it.
class GameSoundBank {
public:
    static constexpr const char* kFolder = "pre/Audio/";

    /// The clip names we can make, in clip-index order.
    static const std::vector<std::string>& Names();
    /// Makes the named clip; nullptr for a name we do not know.
    static std::shared_ptr<engine::AudioClip> Make(std::string_view name);
    /// Registers the named clip unless the assets already hold one under its path.
    static void EnsureRegistered(const std::string& name);
};

}  // namespace tumble
