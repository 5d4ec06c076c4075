#pragma once
#include <string>

#include "engine/Handle.h"
#include "records/BuffDataInfo.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace tumble {

class AbstractBodyController;
class Body;
class IBody;
class PlayerInfo;

/// The base of every buff: one bought table row working on the player's body for one match.
/// A plain object, made by type through BodyBuffFactory and owned by exactly one
/// BodyBuffController on the body.
///
/// The five operations, in the order a buff meets them:
/// - Invoke: once, right after the buff is made and bound to its body.
/// - ConsumeValue: one use at a trigger point; true when the buff is used up.
/// - ConsumeTime: one frame's tick of a running timed buff; true when its time is over.
/// - CheckCanConceal: asked when a use ends away from a trigger point; true when it just ended.
/// - Conceal: the buff ends; undoes its effect and hides the panel.
///
/// Every buff shows itself on a HUD panel of its own (PadMatch::BuffChip of its body's match).
class IBuff {
public:
    virtual ~IBuff() = default;

    BuffDataInfo info;            ///< this buff's own copy of its row; value and time count down
    engine::Handle<IBody> body;
    bool isRun = false;           ///< a timed buff is running; only then is it ticked
    bool isInited = false;        ///< first use done (the ball-count buff)
    engine::Handle<engine::Object> buffPanel;
    engine::Handle<engine::ui::Text> showValue;
    engine::Handle<engine::ui::Text> showDes;
    engine::Handle<engine::ui::Image> showIcon;

    virtual void Invoke() {}
    virtual void Conceal() {}
    virtual bool ConsumeValue() { return true; }
    virtual bool ConsumeTime(float pass);
    virtual bool CheckCanConceal() { return false; }

    void LoadBody(IBody* target);
    /// info.type; 0 without a row.
    int GetBuffType() const { return info.type; }
    /// The class's name, as the log and the body's controller name it.
    virtual const char* Name() const = 0;

    /// Shows the panel with this buff's icon and description, then its value.
    void ShowBuffPanel(engine::Object* panel);
    /// Writes the panel's value: the remaining time in tenths of a second while time is left,
    /// else the count, floored at 0 (the floor is kept in info.value).
    void UpdateBuffPanel();
    void HideBuffPanel();

    /// The panel text UpdateBuffPanel writes for a remaining time (s).
    static std::string TimeText(float seconds);

protected:
    /// False where info.value is no amount a player reads (a skin's id, a chance): the panel
    /// then shows the description alone.
    virtual bool ShowsCount() const { return true; }
    /// Shows this buff's own HUD panel (taken at its first showing), when there is one.
    void ShowOwnPanel();
    /// The player's body, its controller and its character record; null when gone.
    Body* PlayerBody() const;
    AbstractBodyController* Controls() const;
    PlayerInfo* Info() const;
    /// info.value as a whole number (towards zero).
    int WholeValue() const { return static_cast<int>(info.value); }
    /// Operations 2 and 4 multiply, 1 adds.
    bool Multiplies() const { return info.operation == 2 || info.operation == 4; }
};

}  // namespace tumble
