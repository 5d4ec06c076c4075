#pragma once
#include "characters/MatchLinks.h"

namespace tumble {

/// The match side's answers to what the bodies, their controls and the arena's pieces ask
/// (characters/MatchLinks.h). Each answer asks the live instance of the class behind it and
/// answers as a stage without a match while there is none. Most match classes define the
/// answers they give beside their class-wide fields; the match controller's and the arena's are
/// in MatchSide.cpp.
///
/// Stateless: one object serves every match (MatchSideLinks()).
class MatchSide final : public MatchRound, public MatchBalls, public MatchScreen, public MatchStage {
public:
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

    // The arena: screen-edge arrows, the stage's bomb prop, the spring effect.
    void towerArrow(TowerArrowSignal signal) override;
    bool stagePropCarried() const override;
    void springBounce(engine::Object& effect) override;
};

/// The match side's set, handed to every body, control and arena piece of a stage that runs a
/// match (or plays as one). Built on the first call; never changes after.
const MatchLinks& MatchSideLinks();

}  // namespace tumble
