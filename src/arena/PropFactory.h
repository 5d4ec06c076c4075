#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

class IBody;

/// What the item factory needs of the match it serves. The match sits above the arena, so the
/// stage builder hands these in; an empty one answers as a stage without that part would.
struct PropFactorySettings {
    /// Whether the current mode places items at all.
    std::function<bool()> modePlacesItems;
    /// The number of characters now in the match.
    std::function<int()> castSize;
    /// The bodies of the characters now in the match (the player's and each bot's).
    std::function<std::vector<IBody*>()> castBodies;
    /// A spawn point of the stage for the next item.
    std::function<engine::Vector3()> spawnPoint;
    /// The stage's floor bricks, which must not knock the items about.
    std::function<std::vector<engine::Object*>()> bricks;
};

/// The pick-up items of a match: keeps twice as many items as there are characters, brings a
/// taken or fallen item back a second later somewhere else (or drops it when the cast has
/// shrunk), and lets the bodies inside an item effect pass through every item.
///
/// One per stage scene, owned by its scene object; `instance` is a handle. The items are children
/// of this object; `list` and `closeList` hold handles, an entry whose object is gone is skipped.
class PropFactory : public engine::Component {
public:
    static constexpr float kRespawnDelay = 1.0f;  ///< s, game time

    static engine::Handle<PropFactory> instance;

    std::vector<engine::Handle<engine::Object>> list;  ///< the items made
    std::vector<engine::Handle<IBody>> closeList;       ///< bodies inside an item effect
    int maxCatchCount = 0;                               ///< items wanted: 2 × the characters
    int createRequests = 0;                              ///< createProps calls this match
    PropFactorySettings settings;

    void Awake() override { instance = this; }
    /// Tops the items up to twice the characters in the match, in modes that place items.
    void createProps();
    /// Hides a used or fallen item and, 1 s later, drops it when there are more items than
    /// wanted or shows it again at a new spawn point. Only an active item is taken.
    void ResetPosition(engine::Object& item);
    void AddCloseList(IBody& body);
    void RemoveCloseList(IBody& body);
    /// Every character's colliders ignore every item while the character is in closeList and
    /// collide with it again otherwise.
    void UpdateCloseListBodys();

    static void ResetStatics() { instance.Reset(); }

private:
    int CastSize() const;
    void MakeItem();
};

}  // namespace tumble
