#pragma once
#include <memory>

#include "characters/MatchLinks.h"
#include "core/MatchCamera.h"
#include "engine/Handle.h"

namespace tumble {

class ArrowManager;
class CatchManager;
class FootContactReceiver;
class GameController;
class HelpUiController;
class MatchBots;
class NewPlayerHelpController;
class StagePropController;
class StartGame;
class ThrowBallFactory;
class TowerController;
class UIController;

/// The match's own parts, as the scene builder makes them. Each may stay unset (a training yard
/// has no match controller, a development stage no HUD); an answer whose part is unset or gone
/// answers as a stage without a match.
struct MatchParts {
    engine::Handle<GameController> game;
    engine::Handle<StartGame> start;
    engine::Handle<NewPlayerHelpController> training;
    engine::Handle<HelpUiController> trainingHud;
    engine::Handle<UIController> hud;
    engine::Handle<ThrowBallFactory> ballFactory;
    engine::Handle<CatchManager> catches;
    /// The stage's tower (the match controller's, when it has one, is asked first).
    engine::Handle<TowerController> tower;
    engine::Handle<ArrowManager> arrows;
    engine::Handle<StagePropController> stageProp;
    /// The stage's trap the bodies' feet report to (the falling-floor gear); most stages have none.
    engine::Handle<FootContactReceiver> footTrap;
    /// The stage's answers to its cannon tower; not owned (the stage keeps them while the match lives).
    std::weak_ptr<PadMatch> towerMatch;
};

/// One match's answers to what its bodies, their controls, their camera-facing props and the
/// arena's pieces ask (characters/MatchLinks.h, core/MatchCamera.h). Every answer asks the parts
/// this match was made with, never whichever match was made last, so two matches made one after
/// the other each answer for their own. Three answers read what one match leaves the next and so
/// is class-wide on purpose: the player's hands (GameController::playerHandStatus), whether the
/// player's input is let through (StartGame::disableInput) and the spawner's phase
/// (Logic::gameState); a second match starts with them as the first left them. Most match
/// classes define the answers they give beside their own code; the match controller's and the
/// arena's are in MatchSide.cpp.
///
/// Made by the scene builder with its match (or training yard, or development stage), which
/// fills `parts` as it makes them; owned by the match controller (the training controller in
/// the yard), and kept alive by every set of links and every camera-facing prop it was handed
/// to, so no body outlives the answers it holds. Main thread only.
class MatchSide final : public MatchRound,
                        public MatchBalls,
                        public MatchScreen,
                        public MatchStage,
                        public MatchCameraSource,
                        public std::enable_shared_from_this<MatchSide> {
public:
    MatchParts parts;
    /// The match's bots' answers, made by the scene builder with the match and handed (as a
    /// plain pointer) to its controller and bootstrap, which it outlives; none on a stage
    /// without bots.
    std::shared_ptr<MatchBots> bots;

    /// The set to hand to this match's bodies, controls and arena pieces; it keeps this side
    /// alive while it is held.
    MatchLinks links();
    /// The same side as the camera source to hand to this match's camera-facing props.
    std::shared_ptr<const MatchCameraSource> cameras() const { return shared_from_this(); }

    // The cameras of the match and training controllers.
    engine::Camera* MatchCamera() const override;
    engine::Camera* TrainingCamera() const override;

    // The match bootstrap (StartGame).
    bool lifeImagesShown() const override;
    bool readyIsGo() const override;
    bool inputAllowed() const override;

    // The player spawner (Logic).
    bool playing() const override;
    void resetPlayer() override;
    void handsExtend() override;

    // The match controller (GameController).
    bool beforeReadyPhase() const override;
    bool matchOver() const override;
    bool stickyDrag() const override;
    void endStickyDrag() override;
    int playerHandStatus() const override;
    void setPlayerHandStatus(int status) override;
    void mainPlayerThrow() override;
    void useStageProp() override;
    void takePlayerInfo(PlayerInfo& info) override;
    void removePlayer(engine::Object& role) override;
    void gameOver(int reason) override;
    RoundPlayerDataInfo* roundRecord() override;
    bool freeTowerOffered() const override;
    engine::Object* towerHighView() const override;

    // The balls (ThrowBallFactory, CatchController, CatchManager) and the ball pips.
    engine::Object* createThrowBall(IBody& body, int itemId) override;
    void markHeldBall(engine::Object& ball, int objectId, engine::Object* owner) override;
    void launchBall(engine::Object& ball, engine::Object* owner, const engine::Vector3& begin,
                    const engine::Vector3& end, const engine::Vector3& moveDir) override;
    void ballsInFlight(std::vector<BallInFlight>& out) const override;
    std::optional<int> nextObjectId() override;
    std::optional<engine::Vector3> towerRootPosition() const override;
    bool ballDebug() const override;
    void bulletMaxChanged(const IBody& body) override;
    void bulletCountShown(int count) override;

    // The hit rules (CubeCollider).
    void addHitRule(engine::Object& part) override;

    // The score board (PlayerScoreController).
    void countOut(engine::Object& role) override;

    // The match HUD (UIController): the drop-in tip.
    void showGameTip() override;

    // The training controller (NewPlayerHelpController).
    void trainingThrow() override;
    void trainingTakePlayerInfo(PlayerInfo& info) override;
    void trainingDrag() override;

    // The map's gear tile (GearTileFill).
    bool gearTileFillable() const override;
    bool fillGearTile(IBody& body, float amount) override;
    void emptyGearTile() override;

    // The arena: screen-edge arrows, the stage's bomb prop, the spring effect, the feet's trap.
    void towerArrow(TowerArrowSignal signal) override;
    bool stagePropCarried() const override;
    void springBounce(engine::Object& effect) override;
    void footContact(const engine::Collision& contact, IBody* player, IBody* bot) override;
    std::weak_ptr<PadMatch> towerMatch() const override { return parts.towerMatch; }
};


}  // namespace tumble
