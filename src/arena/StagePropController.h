#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

class IBody;

/// The stage's bomb prop. The player takes it up and carries it; the first character it touches
/// gets it stuck on (the hit rules hand it over), and the bomb follows that body until the
/// body's own count-down (BoomScripts) blows it away.
///
/// Owned by the prop's object ("StageProperty"); `instance` is a handle, and so are the bodies.
class StagePropController : public engine::Component {
public:
    static engine::Handle<StagePropController> instance;
    /// The player carries the prop.
    bool useStageProp = false;
    /// The prop can be used: set when the player takes it up, cleared while a count-down runs.
    bool isUsePropBool = false;
    /// The prop is stuck to a character and follows it.
    bool isStageAiBool = false;
    engine::Handle<IBody> tbody;  ///< the bot it was stuck to
    engine::Handle<IBody> dbody;  ///< the player's body it was stuck to

    void Awake() override { instance = this; }
    /// Each frame while stuck: to the waist of the body it last stuck to, 2 m back along z.
    void Update() override;
    /// The bomb sticks to this body (a bot's or the player's); it follows it from now on.
    void stageProperty(IBody& body);
    /// The body the bomb last stuck to, or nullptr (gone, or none yet).
    IBody* StuckBody() const { return stuck_.Get(); }

private:
    engine::Handle<IBody> stuck_;
};

}  // namespace tumble
