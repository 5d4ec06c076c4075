#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "InterfacePicture.h"
#include "TestWorld.h"
#include "core/GameData.h"
#include "core/LanguageXML.h"
#include "core/Names.h"
#include "core/XmlLoader.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/ShopManager.h"
#include "scenes/Scenes.h"

namespace {

using engine::Color;
using engine::Object;
using testutil::BoxOf;
using testutil::PaintInterface;
using testutil::PixelBox;
using tumble::SystemLanguage;
namespace names = tumble::names;

constexpr int kWidth = testutil::kPaintWidth, kHeight = testutil::kPaintHeight;

/// A lobby scene as the game ships it, opened in one language at a phone's size, painted as the
/// window shows it.
class LobbyPictures : public testutil::PaintedScenes {
protected:
    void SetUp() override {
        PaintedScenes::SetUp();
        tumble::RegisterGameScenes();
    }

    void Open(int scene, SystemLanguage language) {
        engine::Preferences::SetInt("FristLogin", 1);
        engine::Preferences::SetInt("MadelLevelId", 1);
        tumble::GameData::language = language;
        tumble::GameData::changeLanguagePath();
        Object::Create("LanguageReader")->AddComponent<tumble::LanguageXML>();
        for (int i = 0; i < 120 && (i < 2 || tumble::XmlLoader::PendingReads() > 0); ++i) Frames(1);
        engine::ui::Canvas::SetScreenSize(kWidth, kHeight);
        engine::SceneManager::LoadSceneImmediate(scene);
        Frames(40);
    }

    static Object* Child(Object* o, int i) {
        if (!o || i >= o->transform().childCount()) return nullptr;
        return &o->transform().GetChild(i)->object();
    }
};

// The level awards' first segment (Bronze I, where every player starts) shows its medal as
// every other segment does: the medal picture is drawn, bronze rim and all.
TEST_F(LobbyPictures, TheFirstLevelAwardShowsItsMedalPicture) {
    Open(names::kMenuLevelAwardsIndex, SystemLanguage::ChineseSimplified);
    Object* panel = Object::Find(names::kLevelAwardPanel);
    engine::Transform* holder = panel ? panel->transform().Find(std::string("Viewport/") + names::kLevelAwardContent) : nullptr;
    ASSERT_NE(holder, nullptr);
    Object* content = &holder->object();
    ASSERT_GE(content->transform().childCount(), 2);
    const engine::Image shot = PaintInterface(kWidth, kHeight);
    testutil::KeepPicture(shot, "level-awards");
    const Color bronze(0.8f, 0.5f, 0.25f);
    for (int row : {0, 1}) {
        Object* medal = Child(Child(content, row), 3);
        ASSERT_NE(medal, nullptr);
        const PixelBox box = BoxOf(*medal);
        ASSERT_GT(box.width(), 10);
        EXPECT_GT(testutil::ShareOf(shot, box, bronze, 0.08f), 0.05f)
            << "row " << row << ": no bronze medal drawn in its medal box";
    }
}

// Every medal on the rank list carries its tier's name inside the badge's face: no letter of
// "Platinum III" or "Diamond II" runs over the badge's rim or past it, in English or Chinese.
TEST_F(LobbyPictures, RankListTierNamesStayOnTheirBadges) {
    if (!engine::Font::FaceAvailable()) GTEST_SKIP() << "CJK font file not installed";
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::ChineseSimplified}) {
        SCOPED_TRACE(language == SystemLanguage::English ? "English" : "Chinese");
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        tumble::RegisterGameScenes();
        engine::Preferences::DeleteAll();
        // Rivals from every tier, the longest names among them.
        engine::Preferences::SetString("RankList", "A:2414;B:2281;C:1838;D:1603;E:1492;F:1199;G:923;H:627;I:540;J:500");
        Open(names::kMenuRankListIndex, language);
        Object* panel = Object::Find(names::kRankPanel);
        engine::Transform* holder = panel ? panel->transform().Find(names::kRankContent) : nullptr;
        ASSERT_NE(holder, nullptr);
        Object* content = &holder->object();
        ASSERT_EQ(content->transform().childCount(), 10);
        std::vector<Object*> medals;
        for (engine::Transform* row : content->transform().children())
            if (engine::Transform* m = row->Find("rankLevel")) medals.push_back(&m->object());
        ASSERT_EQ(medals.size(), 10u);
        // The tier names, then the same picture without them: what they change is where they are drawn.
        const engine::Image shown = PaintInterface(kWidth, kHeight);
        testutil::KeepPicture(shown, language == SystemLanguage::English ? "rank-list-en" : "rank-list-zh");
        std::vector<engine::ui::Text*> titles;
        for (Object* medal : medals) {
            auto* title = medal->GetComponentInChildren<engine::ui::Text>();
            ASSERT_NE(title, nullptr);
            ASSERT_FALSE(title->text().empty());
            title->SetEnabled(false);
            titles.push_back(title);
        }
        const engine::Image bare = PaintInterface(kWidth, kHeight);
        for (size_t i = 0; i < medals.size(); ++i) {
            const PixelBox box = BoxOf(*medals[i]);
            // The face is the colour at the badge's middle once the name is gone.
            const Color face = bare.GetPixel(box.cx(), box.cy());
            int drawn = 0, offFace = 0;
            for (int y = box.y0 - 20; y < box.y1 + 20; ++y)
                for (int x = box.x0 - 40; x < box.x1 + 40; ++x) {
                    if (!testutil::Differs(shown.GetPixel(x, y), bare.GetPixel(x, y), 0.02f)) continue;
                    ++drawn;
                    if (testutil::Differs(bare.GetPixel(x, y), face, 0.03f)) ++offFace;
                }
            EXPECT_GT(drawn, 20) << "\"" << titles[i]->text() << "\" is not drawn";
            EXPECT_EQ(offFace, 0) << "\"" << titles[i]->text() << "\": " << offFace << " of its " << drawn
                                  << " pixels lie off its badge's face";
        }
    }
}

// The mode chooser of a new player: the random choice's lock shows the medal that opens it (the
// tower mode's) as a medal picture, the same one the tower mode's lock shows, never a plain white
// box; the new-mode marker on the first mode is a round red dot, not a square.
TEST_F(LobbyPictures, TheModeChooserShowsTheRandomLocksMedalAndRoundMarkers) {
    Open(names::kMenuIndex, SystemLanguage::ChineseSimplified);
    tumble::ShopManager* hub = tumble::ShopManager::Instance.Get();
    ASSERT_NE(hub, nullptr);
    hub->opeGamemodelPanel();
    Frames(40);
    Object* panel = Object::Find(names::kChooseGameModePanel);
    ASSERT_NE(panel, nullptr);
    const engine::Image shot = PaintInterface(kWidth, kHeight);
    testutil::KeepPicture(shot, "mode-chooser");

    Object* tower = Child(Child(Child(panel, 2), 0), 0);
    Object* random = Child(Child(Child(panel, 4), 0), 0);
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(random, nullptr);
    ASSERT_TRUE(random->activeInHierarchy()) << "a new player's random choice is locked";
    const PixelBox towerBox = BoxOf(*tower), randomBox = BoxOf(*random);
    ASSERT_EQ(towerBox.width(), randomBox.width());
    ASSERT_EQ(towerBox.height(), randomBox.height());
    EXPECT_LT(testutil::ShareOf(shot, towerBox, Color::White(), 0.03f), 0.5f) << "the tower's lock shows a medal";
    int differing = 0;
    for (int y = 0; y < towerBox.height(); ++y)
        for (int x = 0; x < towerBox.width(); ++x)
            if (testutil::Differs(shot.GetPixel(towerBox.x0 + x, towerBox.y0 + y),
                                  shot.GetPixel(randomBox.x0 + x, randomBox.y0 + y), 0.05f))
                ++differing;
    EXPECT_LT(differing, towerBox.width() * towerBox.height() / 20)
        << "the random choice's lock does not show the tower mode's medal";

    Object* marker = Child(Child(panel, 0), 2);
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->activeInHierarchy());
    const PixelBox dot = BoxOf(*marker);
    const Color red(1.0f, 0.2f, 0.2f);
    EXPECT_FALSE(testutil::Differs(shot.GetPixel(dot.cx(), dot.cy()), red, 0.15f)) << "the marker is red";
    for (auto [x, y] : {std::pair{dot.x0 + 1, dot.y0 + 1}, std::pair{dot.x1 - 2, dot.y0 + 1},
                        std::pair{dot.x0 + 1, dot.y1 - 2}, std::pair{dot.x1 - 2, dot.y1 - 2}})
        EXPECT_TRUE(testutil::Differs(shot.GetPixel(x, y), red, 0.15f)) << "the marker's corner " << x << "," << y
                                                                         << " is red: a square, not a dot";
}

}  // namespace
