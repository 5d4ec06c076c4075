#pragma once
#include <memory>
#include <vector>

#include "characters/MatchLinks.h"
#include "core/MatchCamera.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace tumble {

class TowerMatch;

class IBody;

/// One bot's arrow and the icon beside it: two images of the arrow panel.
struct ArrowInfo {
    engine::Handle<engine::Object> arrow;
    engine::Handle<engine::Object> icon;
};

/// The HUD's screen-edge arrows: one arrow with an icon for each bot and one for the tower's
/// target (the pad while the tower is free, the battery while it is held). An arrow hides while
/// its target is on screen; otherwise it sits on the canvas edge toward the target, turned to
/// it, with its icon on the inner side.
///
/// On the HUD's arrow panel, whose children are "arrow1".."arrow4", "icon1".."icon4",
/// "towerarrow" and "towericon" (with its child "holdicon"), all images. Canvas points are local
/// points of the canvas rectangle, (0, 0) at its centre, y up. Bots sign up when the roster adds
/// them; the player's body switches the arrows on when it stands and off when it falls or
/// respawns. Owned by its HUD object; `instance` is a handle. Main thread only.
class ArrowManager : public engine::Component {
public:
    static engine::Handle<ArrowManager> instance;
    /// The match whose round the arrows show in, handed over by the HUD's builder; arrows nobody
    /// handed a match stay hidden.
    MatchLinks matchLinks;
    /// The match the stage handed the arrows, for a bot gunner's face; not owned.
    std::weak_ptr<TowerMatch> towerMatch;
    /// The mode played, handed by the scene builder: the tower's arrow shows where its row asks
    /// for the tower.
    int mode = 1;

    struct SignedUp {
        engine::Handle<IBody> body;
        ArrowInfo info;
    };
    /// One arrow and icon per signed-up bot, in sign-up order; a bot is never removed.
    std::vector<SignedUp> arrowMap;
    /// The tower arrow's target, refreshed each frame (the pad placement writes it too).
    engine::Handle<engine::Object> towerModelTarget;
    /// The tower's battery, the target while the tower is held.
    engine::Handle<engine::Object> Battery;
    engine::Handle<engine::Object> TowerArrow;  ///< child "towerarrow", found when it starts
    engine::Handle<engine::Object> TowerIcon;   ///< child "towericon", found when it starts
    int state = 0;        ///< 0 off (every arrow hidden), 1 on
    bool isBlink = false; ///< the tower arrow counts as blinking (nothing visible changes)
    /// Where the match camera is found, handed over by the HUD's builder. Never null.
    std::shared_ptr<const MatchCameraSource> cameras = MatchCameraSource::None();

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

    /// Takes the pair "arrow" + (index + 1), "icon" + (index + 1) for bot number index (0 to 3).
    /// A bot signed up twice keeps its first pair.
    void SignupPlayer(IBody* body, int index);
    void StartUpdate();
    void StopUpdate() { state = 0; }
    void BlinkTowerArrow() { isBlink = true; }
    /// Shows the tower arrow and icon again in a tower mode.
    void StopBlinkTowerArrow();

    /// Where an off-screen target's arrow goes: a canvas point clamped to the edge band, the
    /// arrow's base angle (0 bottom, 180 top, 90 right, -90 left) and the edge it clamped to.
    enum class Side { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };
    struct EdgePlace {
        engine::Vector2 position{0.0f};
        float baseAngle = 0.0f;
        Side side = Side::None;
    };
    /// Clamps canvas point u for an arrow of arrowSize inside a canvas of canvasSize; a top or
    /// bottom clamp overrides a left or right one.
    static EdgePlace ClampToEdge(engine::Vector2 u, engine::Vector2 arrowSize, engine::Vector2 canvasSize);
    /// Degrees from `from` to `to` (both from the canvas centre): the unsigned angle, negative
    /// when the cross product is not positive; 0 when either is (near) zero.
    static float SignedAngle(engine::Vector2 from, engine::Vector2 to);

    /// The match camera's screen point of p; a point beside or behind the camera is mirrored to
    /// just in front of it first. Zero without a camera.
    engine::Vector2 GetTargetScreenPos(const engine::Vector3& p) const;
    /// In front of the match camera and inside its viewport; false without a camera.
    bool IsPointInView(const engine::Vector3& p) const;

private:
    struct View;
    /// The match camera and the canvas as they stand now.
    View TakeView() const;
    void HideAll();
    void UpdateArrowPosition(const View& view, const engine::Vector3& p, engine::Object& arrow, engine::Object& icon,
                             const IBody& body);
    void UpdateTowerPosition(const View& view);
    engine::Vector2 CanvasSize() const;
    engine::Object* Child(const char* name) const;

    engine::Handle<engine::ui::RectTransform> canvasRect_;
};

}  // namespace tumble
