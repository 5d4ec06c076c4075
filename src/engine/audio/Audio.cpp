/*
 * Holds the audio state shared by all sources: the current backend, the record list, the voice
 * counter and the frame hook. EnsureTicking hooks Tick into the world's late phase, and Tick
 * advances the listed sources by real time. Switching backends stops the old one's voices before
 * replacing it, so playing sounds are not carried over.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/ActiveList.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/Time.h"
#include "engine/audio/AudioInternal.h"
#include "engine/audio/AudioListener.h"

namespace engine {

namespace audio_detail {
namespace {

// Ignores every voice call. The records come from Record, which callers invoke separately.
class RecordingBackend final : public Backend {
public:
    void Start(uint64_t, std::shared_ptr<const AudioClip>, double, const VoiceParams&) override {}
    void Update(uint64_t, const VoiceParams&) override {}
    void Stop(uint64_t) override {}
    void StopAll() override {}
};

// `device` must change together with `backend`, because Record and the Use* methods test the flag
// and not the object. A `hook` of -1 means Tick is not registered.
struct State {
    std::unique_ptr<Backend> backend = std::make_unique<RecordingBackend>();
    bool device = false;
    std::vector<AudioRecord> records;
    uint64_t nextVoice = 1;
    int hook = -1;
    bool resetListener = false;
};

State& S() {
    static State state;
    return state;
}

void Tick() {
    const float dt = Time::unscaledDeltaTime();
    // The enabled sources of active objects. A source may stop (and a one-shot end) inside its
    // tick, never be destroyed or disabled there; the copy keeps the walk safe regardless.
    const std::vector<AudioSource*> sources = ActiveList<AudioSource>::Instance().items();
    for (AudioSource* s : sources) s->AudioTick(dt);
}

}  // namespace

/// The frame hook is dropped by every world reset; sources put it back when they are enabled.
void EnsureTicking() {
    State& st = S();
    // The listener is added once per process, while the hook is added again after each reset.
    if (!st.resetListener) {
        st.resetListener = true;
        World::AddResetListener([] {
            State& s = S();
            // Forgetting the old id lets the next EnsureTicking register Tick again; otherwise
            // sources would stop advancing after the first reset.
            s.hook = -1;
            s.backend->StopAll();
            s.records.clear();
        });
    }
    if (st.hook < 0) st.hook = World::AddLateHook(Tick);
}

Backend& CurrentBackend() { return *S().backend; }

// Dropped while the device backend is in use; records made earlier stay until cleared or the world
// resets.
void Record(const AudioRecord& record) {
    if (!S().device) S().records.push_back(record);
}

// Ids start at 1 and are not rewound by a reset or a backend switch, so a stale id cannot match a
// newer voice.
uint64_t NewVoiceId() { return S().nextVoice++; }


}  // namespace audio_detail

using namespace audio_detail;

void Audio::UseDeviceBackend() {
    if (S().device) return;
    S().backend->StopAll();
    S().backend = MakeDeviceBackend();
    S().device = true;
}

void Audio::UseRecordingBackend() {
    if (!S().device) return;
    S().backend->StopAll();
    S().backend = std::make_unique<RecordingBackend>();
    S().device = false;
}

bool Audio::UsingDevice() { return S().device; }

const std::vector<AudioRecord>& Audio::Recorded() { return S().records; }

void Audio::ClearRecorded() { S().records.clear(); }

float Audio::Attenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    minDistance = std::max(minDistance, 0.0001f);
    maxDistance = std::max(maxDistance, minDistance);
    if (distance <= minDistance) return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        // An empty range becomes a step to silence, which avoids dividing by zero.
        if (maxDistance <= minDistance) return 0.0f;
        return std::clamp(1.0f - (distance - minDistance) / (maxDistance - minDistance), 0.0f, 1.0f);
    }
    return minDistance / std::min(distance, maxDistance);
}

AudioListener::AudioListener() { JoinActiveList(ActiveList<AudioListener>::Instance()); }
AudioListener::~AudioListener() = default;
// With several listeners enabled, the first in list order wins.
AudioListener* AudioListener::Current() {
    for (AudioListener* l : ActiveList<AudioListener>::Instance().items())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine
