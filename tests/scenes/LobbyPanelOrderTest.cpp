#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
namespace names = tumble::names;

struct Box {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(const Box& b) {
        x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
    }
    bool Overlaps(const Box& b) const {
        // A shared edge is no overlap: neighbouring widgets may touch.
        return std::min(x1, b.x1) - std::max(x0, b.x0) > 0.5f && std::min(y1, b.y1) - std::max(y0, b.y0) > 0.5f;
    }
};

Box ScreenBox(const engine::ui::Graphic& g) {
    Box box;
    if (const engine::ui::RectTransform* rt = g.rectTransform())
        for (const auto& corner : rt->GetWorldCorners()) {
            const engine::Vector2 p = engine::ui::RectTransformUtility::WorldToScreenPoint(corner);
            box.Add({p.x, p.y, p.x, p.y});
        }
    return box;
}

bool Under(const Object& o, const Object& root) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->object() == &root) return true;
    return false;
}

std::string PathOf(const Object& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
    return path;
}

/// Something the player sees or clicks: a graphic that takes rays, or one that draws.
bool Matters(const engine::ui::UiVisit& v) {
    if (v.graphic->raycastTarget && v.blocksRaycasts) return true;
    if (v.alpha * v.graphic->color().a * v.graphic->tint.a <= 0.0f) return false;
    if (auto* text = dynamic_cast<const engine::ui::Text*>(v.graphic)) return !text->text().empty();
    return true;
}

/// What lies over a shown panel inside the box of what it draws, drawn later or hit first.
std::vector<std::string> Above(const Object& panel) {
    engine::ui::Canvas::UpdateLayout();
    const std::vector<engine::ui::UiVisit> visits = engine::ui::Canvas::CollectVisible();
    Box box;
    size_t last = 0;
    bool any = false;
    for (size_t i = 0; i < visits.size(); ++i)
        if (Under(visits[i].graphic->object(), panel) && Matters(visits[i])) {
            box.Add(ScreenBox(*visits[i].graphic));
            last = i;
            any = true;
        }
    if (!any) return {"<the panel draws nothing>"};
    std::vector<std::string> above;
    for (size_t i = last + 1; i < visits.size(); ++i) {
        const engine::ui::UiVisit& v = visits[i];
        if (Under(v.graphic->object(), panel) || !Matters(v) || !box.Overlaps(ScreenBox(*v.graphic))) continue;
        // Only the lobby's own canvas is the lobby (development aids draw on a canvas of their own).
        if (engine::ui::Canvas::RootCanvasOf(v.graphic->object()) != engine::ui::Canvas::RootCanvasOf(panel)) continue;
        above.push_back(PathOf(v.graphic->object()));
    }
    return above;
}

class LobbyPanelOrder : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
        engine::Preferences::SetInt("PubSDKEntered", 1);
        engine::Preferences::SetInt("FristLogin", 1);
        // Every lobby button shows: spins left on the wheel, gold for the grow button.
        engine::Preferences::SetInt("TurnWeekAwardTimes", 1);
        engine::Preferences::SetInt("Gold", 5000);
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        Frames(240);  // the menu panel slides in, the lobby start runs
        engine::ui::Canvas::SetScreenSize(1080, 1920);
    }
    static Object& Canvas() {
        Object* canvas = Object::Find(names::kCanvas);
        EXPECT_NE(canvas, nullptr);
        return *canvas;
    }
    /// A child of the canvas, shown or not.
    static Object* Child(const std::string& name) {
        engine::Transform* t = Canvas().transform().Find(name);
        return t ? &t->object() : nullptr;
    }
};

// Every panel of the lobby, shown on its own over the lobby as it stands after its start: no
// lobby widget lies over it, neither drawn over it nor taking the clicks meant for it. The panels
// are what the lobby keeps hidden under its canvas, so a panel added later is checked as well.
TEST_F(LobbyPanelOrder, EveryShownPanelIsTheTopOfWhatThePlayerSeesAndClicks) {
    std::vector<Object*> panels;
    for (engine::Transform* child : Canvas().transform().children())
        if (!child->object().activeSelf()) panels.push_back(&child->object());
    std::vector<std::string> panelNames;
    for (Object* p : panels) panelNames.push_back(p->name());
    // The panels the lobby is known to keep are all among them.
    for (const char* expected :
         {names::kShopLayout, names::kSizeUpgradePanel, names::kMissonView, names::kDataPanel, names::kSevenDaysPanel,
          names::kWeekAwardPanel, names::kLevelAwardPanel, names::kRankPanel, names::kOnlineGoldClaimPanel,
          names::kOfflineGoldPanel, names::kBuyGoldPanel, names::kBuyStrengthPanel, names::kChooseGameModePanel,
          "MenuSettingView", "MessengerPanel"})
        EXPECT_NE(std::find(panelNames.begin(), panelNames.end(), expected), panelNames.end()) << expected;

    for (Object* panel : panels) {
        if (panel->name() == names::kAwardPanel) continue;  // a holder: it draws nothing of its own
        SCOPED_TRACE(panel->name());
        panel->SetActive(true);
        Frames(2);
        ASSERT_TRUE(panel->activeSelf());
        for (const std::string& above : Above(*panel)) ADD_FAILURE() << above << " lies over " << panel->name();
        panel->SetActive(false);
        Frames(1);
    }
}

// The clicks the issue was filed for: with the shop shown, a click where the level-award button
// lies under the shop lands on the shop, and the shop's close button takes its click.
TEST_F(LobbyPanelOrder, AClickInsideTheShopLandsOnTheShop) {
    Object* shop = Child(names::kShopLayout);
    Object* awards = Child(names::kLevelAwardButton);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(awards, nullptr);
    shop->SetActive(true);
    Frames(2);
    engine::ui::Canvas::UpdateLayout();
    auto centre = [](const Object& o) {
        const auto corners = o.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        return engine::ui::RectTransformUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    };
    Object* hit = engine::ui::EventSystem::RaycastTopmost(centre(*awards));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(Under(*hit, *shop)) << PathOf(*hit);
    Object* close = Child(std::string(names::kShopLayout) + "/CloseButton");
    ASSERT_NE(close, nullptr);
    hit = engine::ui::EventSystem::RaycastTopmost(centre(*close));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(Under(*hit, *close)) << PathOf(*hit);
}

}  // namespace
