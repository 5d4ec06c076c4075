/*
 * Keeps one holder across scene loads and starts the menu music through it. Awake claims Instance
 * only when no live holder has it; adAudio then finds the object that carries the sound and asks
 * the shared AudioController to play there.
 */
#include "core/StayController.h"

#include "core/AudioController.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/audio/AudioListener.h"

namespace tumble {

engine::Handle<StayController> StayController::Instance;
static const ClassStatics::Registrar kStaticsStayController{"StayController", &StayController::ResetStatics};

namespace {
constexpr const char* kTag = "StayController";
constexpr int kMenuMusicClip = 19;
}  // namespace

StayController* StayController::Alive() {
    StayController* holder = Instance.Get();
    // The handle can still resolve while destruction is under way, so the component and its object
    // are both checked; a dying holder does not block a new one.
    if (!holder || holder->IsDestroying() || holder->object().IsDestroying()) return nullptr;
    return holder;
}

void StayController::Awake() {
    if (Alive()) return;
    Instance = this;
    // Persistence applies to roots; a holder placed under another object keeps that root.
    engine::Object::DontDestroyOnLoad(&object());
    if (!GetComponent<engine::AudioListener>()) object().AddComponent<engine::AudioListener>();
}

void StayController::adAudio() {
    if (!isFirst) return;
    // Cleared before the search, so a call that finds no object also uses up the single attempt.
    isFirst = false;
    engine::Object* stay = nullptr;
    if (engine::Transform* own = transform().Find(names::kAutoStay)) stay = &own->object();
    // Falls back to a scene-wide search when the holder has no such child.
    if (!stay) stay = engine::Object::Find(names::kAutoStay);
    if (!stay) {
        engine::Log::Warn(kTag, std::string("no \"") + names::kAutoStay + "\" object: the menu plays without music");
        return;
    }
    stay->AddComponent<AudioController>();
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayAudioAtGameScene(kMenuMusicClip, stay);
}

void StayController::destoryStay() { engine::Object::Destroy(&object()); }

void StayController::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
