#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/ScriptedHost.h"
#include "lobby/ShopManager.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
namespace names = tumble::names;

class LobbyHubScene : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
    }
    static Object* At(const std::string& path) { return Object::Find(std::string(names::kCanvas) + "/" + path); }
    static std::string TextAt(const std::string& path) {
        Object* o = At(path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static void Press(const std::string& path) {
        Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::ui::Button>()->Press();
    }
};

TEST_F(LobbyHubScene, TheMenuShowsTheBalancesAndItsUpgradeButtonBuysASize) {
    engine::Preferences::SetInt("Gold", 500);
    engine::Preferences::SetInt("Candy", 9);
    engine::Preferences::SetInt("MadelLevelId", 1);
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    EXPECT_EQ(TextAt(std::string(names::kGoldBalance) + "/Num"), "500");
    EXPECT_EQ(TextAt(std::string(names::kCandyBalance) + "/Num"), "9");
    EXPECT_TRUE(At(std::string(names::kSizeUpgradeButton) + "/RedDot")->activeSelf());

    Press(names::kSizeUpgradeButton);
    ASSERT_TRUE(At(names::kSizeUpgradePanel)->activeSelf());
    EXPECT_EQ(TextAt(std::string(names::kSizeUpgradePanel) + "/stageimage1/Percent"), "100%");
    Press(std::string(names::kSizeUpgradePanel) + "/" + names::kSizeUpgradeBuy);
    EXPECT_EQ(engine::Preferences::GetInt("stagemodelId"), 2);
    EXPECT_EQ(TextAt(std::string(names::kGoldBalance) + "/Num"), "400") << "the lobby shows the charge";
    Frames(90);
    EXPECT_EQ(TextAt(std::string(names::kSizeUpgradePanel) + "/stageimage1/Percent"), "102.5%");

    Press(names::kOpenShopButton);
    EXPECT_TRUE(At(names::kShopLayout)->activeSelf());
    tumble::ShopManager::Instance->SetGoldNum(25);
    EXPECT_EQ(TextAt(std::string(names::kGoldBalance) + "/Num"), "425");
}

// The hub's buttons report what the player opened: the shop, the size upgrade, a bought step
// with its price and the mode chooser.
TEST_F(LobbyHubScene, EachPanelOpenedFromItsButtonSendsItsAnalyticsEvent) {
    auto scripted = std::make_unique<tumble::ScriptedHost>();
    tumble::ScriptedHost* host = scripted.get();
    tumble::HostApplication::Install(std::move(scripted));
    engine::Preferences::SetInt("Gold", 500);
    engine::Preferences::SetInt("MadelLevelId", 1);
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    const auto sent = [host] {
        std::vector<std::string> lobby;
        for (const std::string& a : host->analytics)
            for (const char* id : {"locker01", "upgrade01", "selectmode01", "enlarge_01"})
                if (a.rfind(std::string("event ") + id, 0) == 0) lobby.push_back(a);
        return lobby;
    };
    Press(names::kOpenShopButton);
    Press(names::kSizeUpgradeButton);
    Press(std::string(names::kSizeUpgradePanel) + "/" + names::kSizeUpgradeBuy);
    Press(names::kChosseGameModeButton);
    EXPECT_EQ(sent(), (std::vector<std::string>{"event locker01", "event upgrade01", "event enlarge_01 label=100",
                                                "event selectmode01"}));
}

}  // namespace
