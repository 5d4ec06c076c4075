#include <memory>
#include <string>

#include "TestWorld.h"
#include "core/PrefabTemplates.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/render/Material.h"
#include "records/BagXMLloadManager.h"
#include "records/BallCatalogue.h"
#include "records/ShopItem.h"
#include "records/ShopXMLloadManager.h"
#include "match/BallTemplates.h"
#include "records/MatchSetup.h"
#include "scenes/MatchChoices.h"

using namespace tumble;
using Template = PrefabTemplates::Template;

namespace {

std::shared_ptr<ShopItem> Item(int id, int type, const std::string& icon) {
    auto item = std::make_shared<ShopItem>();
    item->ItemId = id;
    item->type = type;
    item->iconPath = icon;
    return item;
}

Template Ball(int n) { return Template("Prefabs/NewBall/BallImage" + std::to_string(n)); }

void RegisterEmptyTemplate(const std::string& path) {
    engine::Assets::RegisterTemplate(path, [](engine::Object&) {});
}

class CorePrefabTemplates : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterBallTemplates();
        ShopXMLloadManager::shopitemlist = {Item(11, 2, "Skin11"), Item(2, 1, "BallImage2"), Item(3, 1, "BallImage3"),
                                            Item(12, 1, "BallImage12"), Item(21, 3, "Stage21")};
    }
};

TEST_F(CorePrefabTemplates, TheHeldBallFollowsTheEquippedBall) {
    struct Case {
        const char* what;
        int preference;  // 0: unset
        int bagFirst;    // 0: empty bag
        int expectedItem;                // 0: none
        const char* expectedTemplate;    // "": empty
    };
    const Case cases[] = {
        {"unset: the bag's first ball", 0, 3, 3, "Prefabs/NewBall/BallImage3"},
        {"chosen ball", 2, 3, 2, "Prefabs/NewBall/BallImage2"},
        // Ball 12 has no template yet: the held ball is empty and the makers fall back.
        {"chosen ball without a look", 12, 3, 12, ""},
        // Not in the catalogue: the default look.
        {"unknown ball", 99, 3, 0, "Prefabs/NewBall/BallImage16"},
        {"unset with an empty bag", 0, 0, 0, "Prefabs/NewBall/BallImage16"},
    };
    RegisterEmptyTemplate("Prefabs/NewBall/BallImage16");
    for (const Case& c : cases) {
        engine::Preferences::DeleteKey("MyStageMode");
        if (c.preference) engine::Preferences::SetInt("MyStageMode", c.preference);
        BagXMLloadManager::BagItemList.clear();
        if (c.bagFirst) BagXMLloadManager::BagItemList = {Item(c.bagFirst, 1, "x"), Item(11, 2, "Skin11")};
        engine::LogCapture log;
        // The match's registry asks for the held ball as it loads (again here: the component
        // loaded once as it was added, before the hand-over).
        auto setup = std::make_shared<MatchSetup>();
        auto* templates = engine::Object::Create("Templates")->AddComponent<PrefabTemplates>();
        HandHeldBallTo(*templates, setup);
        templates->Awake();
        EXPECT_EQ(setup->equippedBall, c.preference ? c.preference : c.bagFirst) << c.what;
        EXPECT_EQ(BallCatalogue::CanCatchType ? BallCatalogue::CanCatchType->ItemId : 0, c.expectedItem) << c.what;
        EXPECT_EQ(PrefabTemplates::CanCatch.path(), c.expectedTemplate) << c.what;
        EXPECT_EQ(log.Contains("empty bag"), c.bagFirst == 0) << c.what;
    }
}

TEST_F(CorePrefabTemplates, BallTemplatesAreCachedByNumberFoundOrNot) {
    PrefabTemplates::LoadAll();
    EXPECT_EQ(PrefabTemplates::BallPrefabMap.size(), static_cast<size_t>(PrefabTemplates::kBallCount));
    EXPECT_EQ(PrefabTemplates::GetBallPrefab(5), Ball(5));
    EXPECT_TRUE(PrefabTemplates::GetBallPrefab(5).Instantiate());
    // The load sequence stored an empty entry for 28; a look that arrives later is not seen
    // through the cache until the next match loads again.
    EXPECT_FALSE(PrefabTemplates::BallPrefabMap.at(28));
    RegisterEmptyTemplate("Prefabs/NewBall/BallImage28");
    EXPECT_FALSE(PrefabTemplates::GetBallPrefab(28));
    EXPECT_EQ(PrefabTemplates::GetBallWithBallIndex(28), Ball(28));

    // Beyond the load sequence: loaded on first ask and cached, found or not.
    EXPECT_FALSE(PrefabTemplates::GetBallPrefab(31));
    EXPECT_EQ(PrefabTemplates::BallPrefabMap.count(31), 1u);
    RegisterEmptyTemplate("Prefabs/NewBall/BallImage31");
    EXPECT_FALSE(PrefabTemplates::GetBallPrefab(31));
    RegisterEmptyTemplate("Prefabs/NewBall/BallImage30");
    EXPECT_EQ(PrefabTemplates::GetBallPrefab(30), Ball(30));

    // A second match loads again: 1 to 29 are replaced, other cached entries stay.
    PrefabTemplates::LoadAll();
    EXPECT_EQ(PrefabTemplates::GetBallPrefab(28), Ball(28));
    EXPECT_FALSE(PrefabTemplates::GetBallPrefab(31));
    EXPECT_EQ(PrefabTemplates::BallPrefabMap.size(), static_cast<size_t>(PrefabTemplates::kBallCount) + 2);

    // A catalogue ball goes through the same cache by the number in its icon.
    EXPECT_EQ(BallCatalogue::GetBallPrefab(ShopXMLloadManager::shopitemlist[1].get()), Ball(2));
    EXPECT_EQ(BallCatalogue::GetBallPrefab(ShopXMLloadManager::shopitemlist[3].get()), PrefabTemplates::GetBallPrefab(12));
    engine::LogCapture log;
    EXPECT_FALSE(BallCatalogue::GetBallPrefab(ShopXMLloadManager::shopitemlist[0].get()));  // a skin
    EXPECT_FALSE(BallCatalogue::GetBallPrefab(static_cast<const ShopItem*>(nullptr)));
    EXPECT_EQ(log.Count("names no ball number"), 1);
}

TEST_F(CorePrefabTemplates, CatalogueLookupsByIdAndBallNumber) {
    EXPECT_EQ(BallCatalogue::GetPlayerUseItem(3), ShopXMLloadManager::shopitemlist[2]);
    EXPECT_FALSE(BallCatalogue::GetPlayerUseItem(4));
    EXPECT_EQ(BallCatalogue::GetShopItemWithBallIndex(12), ShopXMLloadManager::shopitemlist[3]);
    // Skins and stage looks carry no ball number.
    EXPECT_FALSE(BallCatalogue::GetShopItemWithBallIndex(11));
    EXPECT_FALSE(BallCatalogue::GetShopItemWithBallIndex(21));
}

TEST_F(CorePrefabTemplates, AMissingAssetIsLoggedOncePerRun) {
    engine::LogCapture log;
    PrefabTemplates::LoadAll();
    PrefabTemplates::LoadAll();
    EXPECT_FALSE(PrefabTemplates::SpringPrefab);
    EXPECT_FALSE(PrefabTemplates::RedShadowProjector);
    EXPECT_FALSE(PrefabTemplates::HitDown);
    EXPECT_FALSE(PrefabTemplates::SpringPrefab.Instantiate());
    EXPECT_EQ(log.Count("no template at 'Prefabs/spring'"), 1);
    EXPECT_EQ(log.Count("no material at 'Materials/RedShadowProjector'"), 1);
    EXPECT_EQ(log.Count("no sprite at 'ui/bluearrow'"), 1);
    // The ball pips are made in code.
    ASSERT_TRUE(PrefabTemplates::bulletbox);
    ASSERT_TRUE(PrefabTemplates::bulleticon);
    EXPECT_NE(PrefabTemplates::bulletbox->texture, PrefabTemplates::bulleticon->texture);
}

TEST_F(CorePrefabTemplates, IconGettersCacheAsTheirFamilyNeeds) {
    using Atlas = PrefabTemplates::SpriteAtlas;
    auto sprite = [](const std::string& name) {
        engine::Sprite s;
        s.name = name;
        return s;
    };
    // Buff icons: a miss is asked again, so an atlas that arrives later is used.
    EXPECT_FALSE(PrefabTemplates::GetBuffIcon(3));
    engine::Assets::Register<Atlas>("ui/buff/buffs", std::make_shared<Atlas>(Atlas{sprite("buff3")}));
    ASSERT_TRUE(PrefabTemplates::GetBuffIcon(3));
    EXPECT_EQ(PrefabTemplates::GetBuffIcon(3)->name, "buff3");
    EXPECT_EQ(PrefabTemplates::GetBuffIcon(3), PrefabTemplates::GetBuffIcon(3));
    EXPECT_FALSE(PrefabTemplates::GetBuffIcon(4));
    EXPECT_EQ(PrefabTemplates::buffIcons.count(4), 0u);

    // Arrow icons and rider materials: a miss is cached for the run.
    EXPECT_FALSE(PrefabTemplates::GetPlayerIcon(2));
    engine::Assets::Register<Atlas>("ui/AIArrow/aiarrow", std::make_shared<Atlas>(Atlas{sprite("arrowicon2"), sprite("arrowicon3")}));
    EXPECT_FALSE(PrefabTemplates::GetPlayerIcon(2));
    ASSERT_TRUE(PrefabTemplates::GetPlayerIcon(3));
    EXPECT_EQ(PrefabTemplates::GetPlayerIcon(3)->name, "arrowicon3");
    EXPECT_FALSE(PrefabTemplates::GetHoldPlayerMaterial(1));
    engine::Assets::Register<engine::Material>("ui/Materials/icon1", std::make_shared<engine::Material>());
    EXPECT_FALSE(PrefabTemplates::GetHoldPlayerMaterial(1));
    auto icon2 = std::make_shared<engine::Material>();
    engine::Assets::Register<engine::Material>("ui/Materials/icon2", icon2);
    EXPECT_EQ(PrefabTemplates::GetHoldPlayerMaterial(2), icon2);
}

TEST_F(CorePrefabTemplates, CapsuleEggsByNumberWithBlueForAnythingElse) {
    EXPECT_FALSE(PrefabTemplates::GetCapsuleStationBuffIcon(1));  // no eggs in the asset set yet
    std::shared_ptr<engine::Sprite> eggs[4];
    const char* names[4] = {"blueegg", "redegg", "greenegg", "goldegg"};
    for (int i = 0; i < 4; ++i) {
        eggs[i] = std::make_shared<engine::Sprite>();
        engine::Assets::Register<engine::Sprite>(std::string("ui/CapsuleStation/") + names[i], eggs[i]);
    }
    struct Case {
        int egg;
        int expected;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{0, 0}, Case{5, 0}, Case{-1, 0}})
        EXPECT_EQ(PrefabTemplates::GetCapsuleStationBuffIcon(c.egg), eggs[c.expected]) << c.egg;
}

}  // namespace
