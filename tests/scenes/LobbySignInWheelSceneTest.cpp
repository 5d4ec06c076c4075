#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "records/ShopXMLloadManager.h"
#include "rewards/LoadSevenDays.h"
#include "rewards/LoadWeekAwardXML.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
namespace names = tumble::names;

/// The menu scene as the game builds it, its tables read by the boot scene before it.
class LobbySignInWheelScene : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
        Object* readers = Object::Create("Readers");
        readers->AddComponent<tumble::LoadSevenDays>();
        readers->AddComponent<tumble::LoadWeekAwardXML>();
        readers->AddComponent<tumble::ShopXMLloadManager>();
        Frames(3);
    }
    /// Under the canvas, hidden objects included.
    static Object* At(const std::string& path) {
        Object* canvas = Object::Find(names::kCanvas);
        engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
        return t ? &t->object() : nullptr;
    }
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

// The lobby's sign-in button opens the week; a plain claim pays the first day's 100 gold into the
// balance the lobby shows and hides the claim buttons.
TEST_F(LobbySignInWheelScene, SignInButtonOpensTheWeekAndTheClaimPays) {
    engine::Preferences::SetInt("Gold", 0);
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    EXPECT_FALSE(engine::Preferences::GetString("FirstLoginDay").empty()) << "the calendar runs as the lobby starts";
    Press(names::kSevenDaysOpenButton);
    Frames(1);
    const std::string days = std::string(names::kSevenDaysPanel) + "/" + names::kSevenDaysDays;
    ASSERT_TRUE(At(names::kSevenDaysPanel)->activeSelf());
    EXPECT_TRUE(At(days + "/Day1/Today")->activeSelf());
    EXPECT_EQ(TextAt(days + "/Day1/Award1/Label"), "+100");
    EXPECT_TRUE(At(days + "/Day4/Award2")->activeSelf()) << "a second reward beside the first";
    EXPECT_FALSE(At(days + "/Day2/Award2")->activeSelf());

    Press(std::string(names::kSevenDaysPanel) + "/" + names::kSevenDaysNormalButton);
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 100);
    EXPECT_EQ(TextAt(std::string(names::kGoldBalance) + "/Num"), "100");
    EXPECT_TRUE(At(days + "/Day1/Claimed")->activeSelf());
    EXPECT_FALSE(At(std::string(names::kSevenDaysPanel) + "/" + names::kSevenDaysNormalButton)->activeSelf());
}

// The wheel button shows while spins are left and opens the wheel; without spins it is hidden.
TEST_F(LobbySignInWheelScene, WheelButtonFollowsTheSpinsLeft) {
    for (int spins : {3, 0}) {
        SCOPED_TRACE(spins);
        engine::Preferences::SetInt("TurnWeekAwardTimes", spins);
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        Frames(3);
        ASSERT_NE(At(names::kTurnWeekButton), nullptr);
        EXPECT_EQ(At(names::kTurnWeekButton)->activeSelf(), spins > 0);
        if (spins == 0) continue;
        Press(names::kTurnWeekButton);
        Frames(1);
        ASSERT_TRUE(At(names::kWeekAwardPanel)->activeSelf());
        const std::string wheel = std::string(names::kWeekAwardPanel) + "/" + names::kWeekAwardWheel;
        EXPECT_EQ(TextAt(wheel + "/Sector1/Amount"), "100");
        EXPECT_TRUE(At(std::string(names::kWeekAwardPanel) + "/" + names::kWeekAwardSpinButton)
                        ->GetComponent<engine::ui::Button>()
                        ->interactable());
    }
}

}  // namespace
