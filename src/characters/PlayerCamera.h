#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

/// The match's second camera: the opening view and the cannon tower's views. Other code sets a
/// numbered state and every frame the camera moves towards that state's pose:
/// 1 opening view, 2 follow, 3 gunner view, 4 back from the gunner view, 6 fly to the follow
/// target, 8 award, 9 the tower's high view; 0, 5, 7 and others stay still.
///
/// Owned by its camera object; the match controller keeps a handle.
class PlayerCamera : public engine::Component {
public:
    engine::Handle<engine::Object> player;
    engine::Handle<engine::Object> cameraPos1;  ///< end-of-match pose
    engine::Handle<engine::Object> cameraPos2;  ///< opening-view pose
    engine::Vector3 offset{0.0f, 2.0f, -4.0f};
    engine::Vector3 offset2{0.0f, 2.0f, 4.0f};
    float speed = 10.0f;
    bool isUpdate = false;
    float resetTime = 0.0f;
    int cameraState = 0;
    engine::Handle<engine::Object> turnToCamera;
    engine::Handle<engine::Object> follow;
    engine::Vector3 HighTowerCameraPos{0.0f};
    engine::Quaternion HighTowerCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Handle<engine::Object> deadPlayer;
    engine::Vector3 temp1{8.0f, 0.0f, 0.0f};
    engine::Vector3 temp2{8.0f, 0.0f, 0.0f};
    float distance = 8.0f;

    void Start() override;
    void Update() override;

    void updateCameraState(int state) { cameraState = state; }
    void setTurnToCamera(engine::Object* object);
    void SetTurnToHighPos(const engine::Vector3& position, const engine::Quaternion& rotation);
    void endGame();
    void setCameraFollow(engine::Object* object);
    void setPlayer(engine::Object* object);
    void setDeadPlayer(engine::Object* object);
    void setResetPlayer() { resetTime = 0.0f; }
    void startGame();
    void resetTemp();
    void closeTo() { distance = 8.0f; }
    void farAway() { distance = 12.0f; }
    void floowPlayerOnSlope() {}
};

}  // namespace tumble
