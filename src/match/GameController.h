#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Camera.h"

namespace tumble {

class PlayerInfo;

class TowerController;

/// The match controller of a stage scene. Only what the visual effects read lives here so far;
/// the match flow comes with the match subsystem.
class GameController : public engine::Component {
public:
    /// The running match's controller; empty in the menu, the loading scene and training.
    static engine::Handle<GameController> Instance;
    /// The camera the match is seen through (the player's camera, or the tower's while manned).
    engine::Handle<engine::Camera> mainCamera;
    /// The player's record, handed over when the player's body is made.
    engine::Handle<PlayerInfo> playerInfo;

    /// Hands of the player: 1 normal, 2 raised, 3 carrying the stage prop. Kept between matches.
    static int playerHandStatus;
    /// Round state: 5 before the ready phase, 6 count-down, 1 playing, 2 and 3 a tower is
    /// manned, 7 the player is dragged by a sticky ball, 4 game over.
    int gameState = 5;
    /// The match has a cannon tower.
    bool isHasTower = false;
    /// The stage's cannon tower; empty when the stage has none.
    engine::Handle<TowerController> towerController;
    /// Character roots still in the match.
    std::vector<engine::Handle<engine::Object>> allPlayerList;
    /// The reason the first GameOver of the match gave (0 while the match runs).
    int gameOverReason = 0;
    /// The player's display name, the preference "Name" as it reads when the controller wakes.
    std::string PlayerName;
#ifndef NDEBUG
    /// Debug switch: the match goes on when every bot is out, so ball play can be tried alone.
    bool isBallDebug = false;
#else
    /// Debug switches exist only in debug builds; a release build always ends the match.
    static constexpr bool isBallDebug = false;
#endif

    void Awake() override;

    /// Ends the match; only the first call of a match counts. The bookkeeping after it comes
    /// with the match flow.
    void GameOver(int reason);

    /// The player's throw, asked for by every release of the stick (the cannon while the
    /// player mans the tower). The flight comes with the ball code; until then the requests
    /// are counted so the controls can be checked.
    void MainPlayerThrow();
    int mainPlayerThrowRequests = 0;
    /// The player picks up the stage's bomb. Nothing more happens until the stage props arrive.
    void UserStageProp();
    int stagePropRequests = 0;
};

}  // namespace tumble
