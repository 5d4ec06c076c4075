#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"

namespace tumble {

class MatchSide;
class PlayerInfo;

/// The training scene's controller: it stands in for the match controller as the registry of
/// the player, its camera and the object ids, and makes the magic boxes when the player first
/// drags the stick. There is no clock, no score list and no roster in training.
class NewPlayerHelpController : public engine::Component {
public:
    /// The training scene's controller; empty everywhere else.
    static engine::Handle<NewPlayerHelpController> Instance;
    /// The ids start one above this.
    static constexpr int kFirstIdBase = 10000;
    /// The yard's answers to its bodies and pieces, made by the scene builder with the
    /// controller and kept for the training's life; empty on a controller built by hand.
    std::shared_ptr<MatchSide> side;

    engine::Handle<engine::Object> player;
    engine::Handle<engine::Camera> humanCamera;
    /// The camera the training is seen through (the one effects face).
    engine::Handle<engine::Camera> mainCamera;
    /// The player's record, handed over when the player's body is made.
    engine::Handle<PlayerInfo> playerInfo;
    std::string PlayerName;
    std::vector<engine::Handle<engine::Object>> allPlayerList;
    std::vector<engine::Handle<engine::Object>> AIPlayerList;
    /// The scene's objects tagged "brick", collected when the scene starts.
    std::vector<engine::Handle<engine::Object>> bricks;
    int beginId = kFirstIdBase;

    void Awake() override;
    void Start() override;

    engine::Object* getMainPlayer() const { return player.Get(); }
    void setMainPlayer(engine::Object& p);
    void addAIPlayer(engine::Object& p);
    /// Remembers the preference "Name" and shows `name` on the player's name tag.
    void SetPlayerName(const std::string& name);
    /// The next object id of the scene: one above the last.
    int CreateObjectID() { return ++beginId; }
    /// The first drag: the magic boxes appear.
    void StartTimer();
    /// The throw on releasing the stick: hides the throw hint; throws when the player holds a ball.
    void MainPlayerThrow();
    /// Releases seen, thrown or not.
    int mainPlayerThrowRequests = 0;
};

}  // namespace tumble
