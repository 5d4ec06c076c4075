#pragma once
#include <memory>

#include "core/PrefabTemplates.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

class IBody;
struct MatchSetup;
struct ShopItem;

/// Makes the held balls: the player's of the equipped kind (or of a drawn ball item) and the
/// bots' of their own kind. A made ball is catchable (tag and layer "CanCatch", no gravity),
/// carries its record with a fresh id and its own copy of its ball-table row, and an aim line
/// from its first child. The caller hangs it over the head and scales it by the body's buffs.
///
/// One per scene; `instance` is a handle. The balls it makes belong to the body that holds them.
class ThrowBallFactory : public engine::Component {
public:
    static engine::Handle<ThrowBallFactory> instance;

    /// What a bot's balls look like, from the bot's ball table.
    struct BotBall {
        int platformBulletId = 0;  ///< catalogue item of the bot's ball
        PrefabTemplates::Template platformBulletModel;
        float platformMaxScale = 1.0f;
    };

    /// What the lobby chose for this match (the size level scales the player's balls), handed
    /// over by the scene builder; without one the balls keep the plain size.
    std::shared_ptr<const MatchSetup> matchSetup;
    const MatchSetup& setup() const;

    void Awake() override { instance = this; }

    /// The player's next held ball; itemId -1 for the equipped ball. Null without a template.
    engine::Object* CreateThrowBall(IBody& body, int itemId);
    /// A bot's next held ball; itemId -1 for the bot's own kind. Never sticky by buff: the
    /// row's function stays.
    engine::Object* CreateAIThrowBall(IBody& body, int itemId, const BotBall& kind);
    /// modeScale of the enlarge row `v`; 0 without a row.
    static float GetGameModelScale(int v);
    /// The first catalogue ball whose icon is `ballType`; null when there is none.
    static std::shared_ptr<ShopItem> GetShopItemData(const std::string& ballType);

private:
    /// The copy of `ball` made catchable, with its record, id and aim line.
    engine::Object* MakeCatchable(const PrefabTemplates::Template& ball, int lineLayer);
};

}  // namespace tumble
