#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// The lobby's strength meter. For now only the regeneration step the app clock calls; the
/// meter's start, texts and purchase panel come with the lobby screens.
class StrengthPanelController : public engine::Component {
public:
    static engine::Handle<StrengthPanelController> Instance;
    static int nowStrength;
    static int maxStrength;

    void Awake() override;

    /// One regeneration step: adds n to "MyStrength" while below the medal maximum; at or above
    /// it the app clock's strength tick is stopped until the next lobby start.
    void SetStrengthTextNum(int n);
    /// A strength reward: "MyStrength" grows by n, past the maximum too.
    void addStrengthNum(int n);

    /// Strength maximum of a medal level; 0 when the ladder has no such level.
    static int GetPlayerMaxStrength(int madelLevelId);
    /// Maximum of the player's current medal level.
    static int SetMaxStrengthValue();

    static void ResetStatics();
};

}  // namespace tumble
