#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class AudioClip;
}

namespace tumble {

/// Plays every sound of the game by its clip index (its place in GameAudioXml.xml) on an audio
/// source of the object it belongs to, made on first use. One per scene; `instance` is the one
/// created last.
class AudioController : public engine::Component {
public:
    static engine::Handle<AudioController> instance;
    /// Clip of each index; appended to by LoadAudios and never emptied during a run, so the first
    /// complete table read fixes the indexes. An index whose clip is missing holds nullptr.
    static std::vector<std::shared_ptr<engine::AudioClip>> audioList;

    /// Every object given a source, with the first index played there, in registration order.
    /// Objects destroyed since are dropped before each use.
    std::vector<std::pair<engine::Handle<engine::Object>, int>> allAudios;
    float bgVoice = 0.5f;
    float gameVoice = 0.5f;
    engine::Handle<engine::Object> bgTform;

    static void LoadAudios();
    static bool isBgMusic(int index);

    void Awake() override;

    void PlayAudioAtGameScene(int index, engine::Object* target);
    /// The master music at `target`, following the running match's mode (1 to 4; none without a
    /// match), which the match hands in so this layer need not know it.
    void PlayMasterBGM(engine::Object* target, std::optional<int> matchMode);
    /// The match is over: silences every source given out and hands the listener to "PCamera".
    void EndGameOver();
    void changeBGVolume();
    void changeActMusicVolume();
    void CloseAudioClipController(engine::Object* target);

    static void ResetStatics();

private:
    void Prune();
};

}  // namespace tumble
