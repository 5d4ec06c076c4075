#pragma once
#include <memory>
#include <string>
#include <vector>

#include "characters/MatchLinks.h"
#include "core/MatchCamera.h"
#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "match/MatchBots.h"

namespace engine {
class Object;
}

namespace tumble {

class Logic;
class MatchContext;
struct MatchSetup;

/// The match bootstrap: on its first frame it places the character templates, makes the player
/// and the bots with their score slots and, outside training, the magic boxes and pick-ups. It
/// also carries the switches that tell the characters the match has begun.
///
/// One per match or training scene, owned by its scene object; `instance` is a handle to the
/// last one created. The per-scene switches start false with every new bootstrap; only
/// disableInput carries over between scenes.
class StartGame : public engine::Component {
public:
    static engine::Handle<StartGame> instance;
    /// The player's input switch: true lets the player's input through, false holds it back,
    /// whatever the name suggests. Set true at GO and by each body's ready stage, false while the
    /// player mans the tower; a new match starts with what the last one left.
    static bool disableInput;
    bool readyGamesIsGO = false;
    /// The bodies show their life pips while this is on.
    bool isShowLifeImage = false;
    /// The character templates' path; empty when the asset set has none.
    std::string mainPrefab;
    /// The player's respawn point; found by name when the scene did not set it.
    engine::Handle<engine::Object> bronPoint;
    /// The score slots the player drew from, the player's own, and the copy of the templates.
    std::vector<int> scoreSlots;
    int playerSlot = 0;
    engine::Handle<engine::Object> mainObject;
    /// What the lobby chose for this match, handed over by the scene builder and on to the
    /// player's spawner; empty on the development stages.
    std::shared_ptr<MatchSetup> matchSetup;
    /// The bots this bootstrap makes the roster through, handed over by the scene builder and
    /// on to the player's spawner; a bootstrap handed none makes no bots. Never null.
    MatchBots* bots = &MatchBots::NoBots();
    /// The stream the player's slot is drawn from and that the spawner and the roster are handed:
    /// the match's, or the training yard's; handed by the scene builder.
    MatchStream draws;
    /// The match this bootstrap sets up, handed by the stage's scene builder: the bots play its
    /// mode and the bodies spawned draw from its stream. None in the training yard, whose bodies
    /// each draw from a stream of their own.
    std::shared_ptr<MatchContext> match;
    /// The match's links and camera source, handed over by the scene builder and on to the
    /// player's spawner; a bootstrap handed none hands on the stage without a match.
    MatchLinks matchLinks;
    std::shared_ptr<const MatchCameraSource> cameras = MatchCameraSource::None();
    /// The player's spawner this bootstrap made for its match; empty before the set-up.
    engine::Handle<Logic> spawner;

    /// How long a stage opened directly waits for the tables it reads itself (real seconds).
    static constexpr float kTableWaitSeconds = 3.0f;

    /// Takes the character templates.
    void Awake() override;
    /// The set-up, once, on the first frame. A stage opened without the loading scene first
    /// reads the tables the match needs and sets up once they have arrived.
    void Start() override;
    /// Draws the player's score slot uniformly from `slots` with `draws` and takes it out.
    static int DrawPlayerSlot(std::vector<int>& slots, engine::Random& draws);
    /// Whether this bootstrap had to read tables itself.
    bool readsOwnTables() const { return readsOwnTables_; }
    static void ResetStatics() {
        instance.Reset();
        disableInput = false;
    }

private:
    void SetUp();
    /// Adds a reader for every table the match reads that is still empty; true when any was.
    bool ReadMissingTables();
    static engine::Routine SetUpWhenTablesArrive(StartGame* self);
    bool readsOwnTables_ = false;
};

}  // namespace tumble
