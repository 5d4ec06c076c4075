#pragma once
#include <vector>

#include "characters/BodyBuffs.h"
#include "engine/Handle.h"

namespace tumble {

class Body;
class BodyBuffController;
struct BuffDataInfo;

/// The player body's live buffs: the controllers of its buffs in the order they were made, an
/// ended one reading empty. The body asks it through `BodyBuffs`; the arena and the spawner add
/// to it.
///
/// Owned by the body (`Body::buffs`), made on the body's first buff; the controllers are owned by
/// the body's object and kept here as handles.
class BodyBuffList final : public BodyBuffs {
public:
    /// The body's list, made and handed to the body when it has none.
    static BodyBuffList& Of(Body& body);
    /// The body's list; null while no buff ever came alive on it.
    static const BodyBuffList* Find(const Body& body);
    /// The controllers of the body's buffs in the order they were made; none while it had none.
    static std::vector<engine::Handle<BodyBuffController>> ControllersOf(const Body& body);

    std::vector<engine::Handle<BodyBuffController>> controllers;

    /// The first buff of the type and kind that has not ended; null if none. Ended buffs are
    /// passed over, so a second buff of a type serves once the first has ended.
    BodyBuffController* GetBuff(int type, bool isContinued) const;
    bool TryConsume(int type, bool isContinued) override;
    bool CheckCanConceal(int type, bool isContinued) override;

    /// Makes the row's buff live on the body; a row whose type has no buff is logged and left.
    static void AddBuff(Body& body, const BuffDataInfo& row);
    /// Turns the match's bought capsule row into a live buff and takes it out of the setup.
    static void CheckCapsuleStationBuff(Body& body);
    /// Turns the match's bought slot-machine rows into live buffs, in reel order, and takes them
    /// out of the setup.
    static void CheckBuffs(Body& body);
};

}  // namespace tumble
