#pragma once
#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "match/MatchBots.h"

namespace engine {
class Object;
}

namespace tumble {

class AbstractBodyController;
class IBody;

/// Put on every character when it spawns: once the character exists its input may flow (the
/// player's controller still waits for GO).
///
/// Owned by the character root.
class ReadyGameController : public engine::Component {
public:
    /// Set only by Init, which nothing calls.
    static engine::Handle<ReadyGameController> Instance;
    /// 4 the player, 0 to 3 the bots.
    int Index = 0;
    /// 1 a bot, 2 the player.
    int BodyType = 1;
    /// 1.6 to 2.0, drawn at start; nothing reads it.
    float speed = 0.0f;
    engine::Handle<engine::Object> readyStagePostion;
    engine::Handle<engine::Object> ball;
    engine::Handle<IBody> body;
    engine::Handle<AbstractBodyController> controls;
    /// The bots whose input the ready stage lets through, handed over by the spawner that adds
    /// this component. Never null.
    MatchBots* bots = &MatchBots::NoBots();
    /// The match's stream the speed is drawn from, handed by the same spawner.
    MatchStream draws;

    /// Lets the player's and the bots' input through and takes its references.
    void Start() override;
    void Init() { Instance = this; }
    /// A fresh draw of the speed: 1.5 + 0.1 × a whole number 1 to 5.
    float randomRange();
    /// Removes every ready component of this object.
    void RemoveTest();
    /// Opens the game panel and starts the ready count-down.
    void BeginPanel();
    static void ResetStatics() { Instance.Reset(); }
};

}  // namespace tumble
