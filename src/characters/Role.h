#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

class Body;
class BodyController;
class BodySkin;
class PlayerInfo;
class RoleCameraController;

/// The root of the player character: ties its body, input controller, camera rig, skin and
/// record together and feeds the stick through the controller once per physics step (the
/// spawner calls PrePhysicsStep; the body reads the intent in its own step).
///
/// Owned by the character root object; `all` holds handles, the body keeps a handle.
class Role : public engine::Component {
public:
    engine::Handle<Body> human;
    engine::Handle<BodyController> controls;
    engine::Handle<RoleCameraController> cameraController;  ///< empty on the tower's model copy
    engine::Handle<BodySkin> customization;
    int32_t moveFrames = 0;
    // The input cache passed from ReadInput to HandleInput; the extensions are also the hands'
    // reach set by the hands button and the throw.
    float walkForward = 0.0f, walkRight = 0.0f, cameraPitch = 0.0f, cameraYaw = 0.0f;
    float leftExtend = 0.0f, rightExtend = 0.0f;
    bool jump = false, playDead = false, holding = false;
    /// Every enabled role, in order of enabling.
    static std::vector<engine::Handle<Role>> all;
    engine::Handle<PlayerInfo> playerInfo;
    /// The match's score entry of this participant, once the match made one; it is the match's
    /// own kind (see PlayerScore::Of).
    engine::Handle<engine::Ref> playerScore;
    /// The tower's display copy: its body runs no physics and its hands stay still.
    bool isModel = false;
    engine::Vector3 playerPos{0.0f, 0.0f, 1.0f};  ///< the body's position at the last input call

    static void ResetStatics() { all.clear(); }

    void OnEnable() override;
    void OnDisable() override;

    /// Makes `body` (the character's ball root) this role's body: hangs a ragdoll copy on it,
    /// initialises it and hands the record its body. Input stays off until the body stands.
    void CreateHuman(engine::Object& body);
    /// The hands button: each arm at exactly 0 reaches out fully, any other reach drops to 0.
    void handsExtend();
    void putDownHands() { leftExtend = rightExtend = 0.0f; }
    void stretchHands() { leftExtend = rightExtend = 1.0f; }
    /// Feeds this step's input through the controller while input is allowed.
    void PrePhysicsStep();
    /// Dresses the ragdoll in the player's skin; `bake` is not used.
    void ApplyPreset(bool bake);
    void AddCoin(int num);
};

}  // namespace tumble
