#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/GameConstants.h"
#include "characters/MatchLinks.h"
#include "core/MatchCamera.h"
#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "match/MatchBots.h"

namespace engine {
class Object;
}

namespace tumble {

class Body;
struct MatchSetup;
class Role;
class RoleCameraController;

/// The player spawner of a match stage (and of the training scene): makes the player's
/// character with its camera, score entry and layer masks, drops it in again whenever it has
/// to come back, feeds the player's input every physics step, raises and lowers the hands,
/// shows the tower projector layer while a bot mans the tower, builds the tower's gunner model
/// and keeps the short loading phase the bodies' fall-speed limit reads.
///
/// Added at run time by the match bootstrap to its character templates copy, which owns it;
/// `instance` is a handle. The player list and the mass record belong to the object, so each
/// match starts with its own.
class Logic : public engine::Component {
public:
    static engine::Handle<Logic> instance;
    /// m a body (the player's or a bot's) that has just left the tower is dropped lower at its
    /// respawn, under the tower's deck.
    static constexpr float kDownTowerDrop = 50.0f;
    /// The match phase: Loading from StartGameLogic for 0.2 s, then Playing. Kept between
    /// matches (Startup before the first).
    static GameConstants::GameState gameState;
    /// Where a body is dropped in when the stage has no spawn areas (the development scenes).
    static engine::Vector3 birthPoint;

    /// The stage's bomb prop, looked up at every respawn.
    engine::Handle<engine::Object> stageProp;
    /// The player's role: one per match (the gunner model is not added).
    std::vector<engine::Handle<Role>> players;
    /// What the lobby chose for this match, handed on to the player's body; empty on the
    /// development stages.
    std::shared_ptr<MatchSetup> matchSetup;
    /// The bots, handed over by the bootstrap; the player's ready stage lets their input
    /// through. Never null.
    MatchBots* bots = &MatchBots::NoBots();
    /// The stream handed by the bootstrap, handed on to the player's ready stage.
    MatchStream draws;
    /// What the bodies spawned draw from: the match's stream; none in the training yard, where
    /// each body draws from its own.
    std::shared_ptr<engine::Random> bodyDraws;
    /// The match's links and camera source, handed over by the bootstrap and on to every body
    /// this spawner makes.
    MatchLinks matchLinks;
    std::shared_ptr<const MatchCameraSource> cameras = MatchCameraSource::None();

    void Awake() override;
    /// The input of every role, then the tower projector rule.
    void FixedUpdate() override;

    /// Sets the match's player up (once per match, from the match bootstrap).
    void Init(int scoreIndex);
    /// Loading now, Playing 0.2 s of game time later.
    void StartGameLogic();
    /// Builds the player's character with the score slot `scoreIndex`.
    void AddPlayer(int scoreIndex);
    /// Right hand up holding the stage prop / hands down again.
    static void takeOnHandsProps();
    static void takeOffHandsProps();
    /// Drops every player body in again at a spawn point, at rest and invincible until it stands.
    static void resetPlayer();
    /// The same with `spawner`'s list and mass record; without a spawner the bodies still come
    /// back, at the birth point.
    static void resetPlayer(Logic* spawner);
    /// Toggles the arm reach of every player role (the hands button).
    static void HandsExtend();
    /// The same for `spawner`'s players; without a spawner every role answers.
    static void HandsExtend(const Logic* spawner);
    /// The tower's stand-still gunner: a player body without camera at `position`, facing the
    /// tower's yaw, hands up and input off for good.
    Role* CreateNewPlayer(const engine::Vector3& position, engine::Object& tower);
    /// Layer 11 (the bots' aim projector) shown or hidden on the player's camera.
    void openProjectorLayer();
    void closeProjectorLayer();
    /// The camera rig on the player's "CameraController" child, made when the template has none.
    RoleCameraController* createCameraController(engine::Object& playerObject, Body& human);
    /// Remembers every rigid body's mass by name, so a respawn can undo a drag's mass change.
    void recordMass(Body& body);
    static void ResetBodyVelocity(Body& body);
    /// Drops the body in at the bootstrap's respawn point plus `offset`.
    static void Respawn(Body& human, const engine::Vector3& offset);
    void beginGame() {}

    static void ResetStatics();

private:
    static constexpr int kProjectorLayer = 11;
    static void RespawnBody(Body& body, const std::map<std::string, float>* mass);
    void SetProjectorLayer(bool shown);
    static engine::Routine LoadingPhase();

    std::map<std::string, float> mass;
};

}  // namespace tumble
