/*
 * Drives the menu scene's sign-in week and prize wheel through their own buttons and compares what
 * is shown and stored with the reward tables. The fixture creates the table readers on one object
 * and runs three frames before a test loads the menu. Each test writes its preferences first and
 * loads the scene afterwards, so the lobby starts from those values. Objects are looked up from
 * the canvas downwards, which lets a test tell a hidden object from a missing one.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "records/ShopItem.h"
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
        // The canvas itself must be active to be found by name; below it the transform search also
        // reaches inactive children. The result is null when either step fails.
        Object* canvas = Object::Find(names::kCanvas);
        engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
        return t ? &t->object() : nullptr;
    }
    static std::string TextAt(const std::string& path) {
        Object* o = At(path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // A failed ASSERT_NE leaves only this helper: the failure is recorded with the path, but the
    // calling test carries on.
    static void Press(const std::string& path) {
        Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::ui::Button>()->Press();
    }
};

// The lobby's sign-in button opens the week; a plain claim pays the first day's 100 gold into the
// balance the lobby shows and hides the claim buttons.
TEST_F(LobbySignInWheelScene, SignInButtonOpensTheWeekAndTheClaimPays) {
    // Starting from zero makes the later balance equal to the reward alone: 0 + 100 = 100.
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
    // Day4 and Day2 are checked as a pair, so a second reward slot shown on every day, or on none,
    // would fail.
    EXPECT_TRUE(At(days + "/Day4/Award2")->activeSelf()) << "a second reward beside the first";
    EXPECT_FALSE(At(days + "/Day2/Award2")->activeSelf());

    // No frame is played between this press and the checks below, so the claim has to update the
    // stored gold, the balance text and the day's marks within the press itself.
    Press(std::string(names::kSevenDaysPanel) + "/" + names::kSevenDaysNormalButton);
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 100);
    EXPECT_EQ(TextAt(std::string(names::kGoldBalance) + "/Num"), "100");
    EXPECT_TRUE(At(days + "/Day1/Claimed")->activeSelf());
    EXPECT_FALSE(At(std::string(names::kSevenDaysPanel) + "/" + names::kSevenDaysNormalButton)->activeSelf());
}

// The wheel button shows while spins are left and opens the wheel; without spins it is hidden.
TEST_F(LobbySignInWheelScene, WheelButtonFollowsTheSpinsLeft) {
    // Both cases run in one world, and the menu is loaded again for each, because the spin count
    // is written before the load.
    for (int spins : {3, 0}) {
        SCOPED_TRACE(spins);
        engine::Preferences::SetInt("TurnWeekAwardTimes", spins);
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        Frames(3);
        // The lookup also finds a hidden button, so null here means the button was not built,
        // while the next line judges whether it is shown.
        ASSERT_NE(At(names::kTurnWeekButton), nullptr);
        EXPECT_EQ(At(names::kTurnWeekButton)->activeSelf(), spins > 0);
        // With no spins the button is hidden, so there is no wheel to open and the rest of the
        // loop applies to the case of 3 only.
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

/// Whether at least one pixel in thirty of the picture is near `c`.
bool Shows(const engine::Image& picture, engine::Color c) {
    int near = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const engine::Color p = picture.GetPixel(x, y);
            // A pixel counts when it is more than half opaque and its red, green and blue each lie
            // within 0.1 of the wanted colour. The bool adds 1 or 0 to the count.
            near += p.a > 0.5f && std::fabs(p.r - c.r) < 0.1f && std::fabs(p.g - c.g) < 0.1f && std::fabs(p.b - c.b) < 0.1f;
        }
    // Multiplying instead of dividing keeps the test in whole numbers: a 60 x 60 picture has 3600
    // pixels and needs 120 matches, since 120 * 30 = 3600.
    return near * 30 >= picture.width * picture.height;
}

// Every sector of the wheel and every day of the week shows a picture of what it pays: gold
// coins, candy, an energy drink, a ball to try, each prize its own picture.
TEST_F(LobbySignInWheelScene, RewardPicturesShowWhatTheyPay) {
    engine::Preferences::SetInt("TurnWeekAwardTimes", 3);
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    const engine::Color coin(1.0f, 0.82f, 0.15f), candy(1.0f, 0.85f, 0.92f), drink(0.2f, 0.65f, 0.35f),
        ball(0.95f, 0.3f, 0.35f);
    // Types 4, 5 and 6 have their own colours; every other type is expected to look like the ball.
    const auto kindColour = [&](int type) { return type == 4 ? coin : type == 5 ? candy : type == 6 ? drink : ball; };
    // Searches the loaded shop list in order and returns the first match, or null for an unknown
    // id. The list keeps ownership, so the pointer must not outlive its entry.
    const auto itemOf = [](int id) -> const tumble::ShopItem* {
        for (const auto& item : tumble::ShopXMLloadManager::shopitemlist)
            if (item->ItemId == id) return item.get();
        return nullptr;
    };
    Press(names::kTurnWeekButton);
    Frames(1);
    const std::string wheel = std::string(names::kWeekAwardPanel) + "/" + names::kWeekAwardWheel;
    // The loop below indexes entries 0 to 5, so a list of another size has to stop the test here.
    ASSERT_EQ(tumble::LoadWeekAwardXML::WeekAwardList.size(), 6u);
    // Collects texture addresses, not pixel contents: two sectors sharing one texture would leave
    // fewer than six entries.
    std::set<const engine::Image*> pictures;
    for (int k = 0; k < 6; ++k) {
        // List entries count from 0 and sector names from 1, so entry 0 is compared with Sector1
        // and entry 5 with Sector6.
        const tumble::ShopItem* item = itemOf(tumble::LoadWeekAwardXML::WeekAwardList[static_cast<size_t>(k)].itemid);
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(item->Name);
        const auto& picture = At(wheel + "/Sector" + std::to_string(k + 1))->GetComponent<engine::ui::Image>()->sprite().texture;
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(Shows(*picture, kindColour(item->type)));
        pictures.insert(picture.get());
    }
    EXPECT_EQ(pictures.size(), 6u) << "each prize its own picture";

    // The wheel is hidden directly, without its close button, and the sign-in week is then opened
    // in the same loaded scene.
    At(names::kWeekAwardPanel)->SetActive(false);
    Press(names::kSevenDaysOpenButton);
    Frames(1);
    const std::string days = std::string(names::kSevenDaysPanel) + "/" + names::kSevenDaysDays;
    // Covers list entries 0 to 5, shown as Day1 to Day6, and the first reward of each. Days may
    // share a picture, as only the colour is compared here.
    for (int day = 0; day < 6; ++day) {
        const tumble::ShopItem* item = itemOf(tumble::LoadSevenDays::SevenDaysList[static_cast<size_t>(day)].itemId1);
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(item->Name);
        const auto& picture =
            At(days + "/Day" + std::to_string(day + 1) + "/Award1")->GetComponent<engine::ui::Image>()->sprite().texture;
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(Shows(*picture, kindColour(item->type)));
    }
}

}  // namespace
