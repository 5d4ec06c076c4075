#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

class BallInfo;
class GameController;
class NewPlayerHelpController;

/// The match's magic boxes and the balls in flight that bodies and bots look at. Keeps as many
/// boxes as the characters in the match times the mode's boxes per character; a box that was
/// opened hides and comes back a second later somewhere else with a new id, or stays hidden when
/// the match needs fewer boxes by then.
///
/// One per stage scene (and the training scene); `instance` is a handle. The boxes are children
/// of this object and are never destroyed during the match. throwCatchList only refers to balls
/// (each thrown ball owns itself); an entry whose ball is gone reads empty and is skipped.
class CatchManager : public engine::Component {
public:
    static engine::Handle<CatchManager> instance;

    /// The record on the touchable part of every live box.
    std::vector<engine::Handle<BallInfo>> catchList;
    int32_t aliveCount = 0;     ///< characters in the match's player list (the training controller's in training)
    int32_t maxCatchCount = 0;  ///< aliveCount × the mode's boxes per character
    /// Thrown balls now in flight.
    std::vector<engine::Handle<engine::Object>> throwCatchList;
    float newplayerCreatTime = 1.0f;  ///< s, the delay of the last box respawn
    /// Where the next box goes; empty: a random stage point (the stage centre in training).
    std::function<engine::Vector3()> boxPoint;
    /// The stream handed by the scene builder (the match's, or the training yard's) and on to
    /// every box made.
    MatchStream draws;
    /// The mode played, handed by the scene builder: its table row sets the boxes per
    /// character. The training yard plays mode 1's.
    int mode = 1;

    static constexpr float kRespawnDelay = 1.0f;
    static constexpr float kTrainingRespawnDelay = 3.0f;
    static constexpr float kFallOutHeight = -15.0f;

    void Awake() override;
    /// The box count follows the cast every frame.
    void Update() override;

    /// Tops the boxes up to the mode's number (exactly one box in training).
    void CreateCatchs();
    /// Makes one box at a random stage point (the stage centre in training).
    void CreateCanCatch();
    /// More boxes live than the cast now needs.
    bool isFull();
    /// A box was opened or fell out of the world: hides it and, after the respawn delay (game
    /// time), shows it elsewhere with a new id, or drops it when isFull. Harmless on a box that
    /// is already hidden.
    void ResetPosition(engine::Object& root, engine::Object& canCatch);
    /// CreateCanCatch, 1 s later.
    void DelayCreateCatch();

    void AddThrown(engine::Object& ball);
    void RemoveThrown(const engine::Object& ball);

    /// A new id for a ball or a box: the match's counter, or this manager's own (from the same
    /// start) where no match controller runs.
    static int NextObjectId();
    /// The same numbering for one match's parts: the training controller's in training, else
    /// the match controller's, else the stand-in count.
    static int NextObjectId(NewPlayerHelpController* training, GameController* game);
    static void ResetStatics();

private:
    void CountCast();
    engine::Vector3 NewBoxPoint() const;
    static int fallbackId_;
};

}  // namespace tumble
