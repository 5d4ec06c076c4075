#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace tumble {

/// The burst a claimed reward gives on the lobby's interface: a ring of the reward's pictures
/// (coins, candies, bolts) that fly out from the button, fall a little, fade and go. It sits on
/// an interface object of its own under the button and removes that object when done.
class ClaimBurst : public engine::Component {
public:
    static constexpr int kPieces = 10;
    static constexpr float kSeconds = 0.8f;

    /// Makes the burst object under `button`: pictures from the sprite at `spritePath` (a
    /// picture the asset set lacks gives plain squares in `colour`).
    static ClaimBurst* Play(engine::Object& button, const std::string& spritePath, engine::Color colour);

    void Update() override;

private:
    float age_ = 0.0f;
};

}  // namespace tumble
