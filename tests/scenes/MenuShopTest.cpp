#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lobby/ShopItemController.h"
#include "lobby/ShopXMLloadManager.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
namespace names = tumble::names;

class MenuShop : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
    }
    static engine::ui::Button* ButtonAt(const std::string& path) {
        Object* o = Object::Find(path);
        return o ? o->GetComponent<engine::ui::Button>() : nullptr;
    }
};

TEST_F(MenuShop, TheMenusShopButtonOpensTheBallPageWithDrawnIcons) {
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    engine::ui::Button* open = ButtonAt(std::string(names::kCanvas) + "/" + names::kShopButton);
    ASSERT_NE(open, nullptr);
    open->onClick.Invoke();
    Object* shop = Object::Find(names::kShopLayoutPath);
    ASSERT_NE(shop, nullptr) << "open and found by the tiles' path";
    Object* content = tumble::ShopItemController::Instance->content.Get();
    ASSERT_EQ(content->transform().childCount(), static_cast<int>(tumble::ShopXMLloadManager::sop1.size()));
    for (engine::Transform* tile : content->transform().children()) {
        auto* icon = tile->GetChild(1)->object().GetComponent<engine::ui::Image>();
        EXPECT_NE(icon->sprite().texture, nullptr) << tile->object().name();
    }
    ButtonAt(std::string(names::kShopLayoutPath) + "/CloseButton")->onClick.Invoke();
    EXPECT_FALSE(shop->activeSelf());
}

}  // namespace
