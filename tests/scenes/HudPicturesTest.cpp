#include <algorithm>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InterfacePicture.h"
#include "TestWorld.h"
#include "arena/TowerController.h"
#include "core/GameData.h"
#include "core/LanguageXML.h"
#include "core/Names.h"
#include "core/XmlLoader.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameController.h"
#include "match/StartGame.h"
#include "match/UIController.h"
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

/// A match stage as the game ships it, at a phone's size, played to GO.
class HudPictures : public testutil::PaintedScenes {
protected:

    /// Opens `scene` in `language` with the mode `mode` played before (no introduction) and
    /// plays until the match runs; false when it does not.
    bool Play(int scene, int mode, SystemLanguage language) {
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        tumble::RegisterGameScenes();
        engine::Preferences::DeleteAll();
        engine::Preferences::SetInt("FristLogin", 1);
        engine::Preferences::SetInt("PlayerGameModel", mode);
        engine::Preferences::SetInt("PlayerGame" + std::to_string(mode), 1);
        tumble::GameData::language = language;
        tumble::GameData::changeLanguagePath();
        Object::Create("LanguageReader")->AddComponent<tumble::LanguageXML>();
        for (int i = 0; i < 120 && (i < 2 || tumble::XmlLoader::PendingReads() > 0); ++i) Frames(1);
        engine::ui::Canvas::SetScreenSize(kWidth, kHeight);
        engine::SceneManager::LoadSceneImmediate(scene);
        return StepUntil([&] {
            game = tumble::GameController::Instance.Get();
            return game && game->gameState() == tumble::RoundState::Playing && tumble::StartGame::instance &&
                   tumble::StartGame::instance->readyGamesIsGO;
        }, 40.0f);
    }

    /// Puts a centre-anchored interface object's middle on a window pixel.
    static void PutAt(Object& o, int x, int y) {
        auto* rect = o.GetComponent<engine::ui::RectTransform>();
        const float scale = engine::ui::Canvas::RootCanvasOf(o)->scaleFactor;
        rect->SetAnchoredPosition({(static_cast<float>(x) - kWidth * 0.5f) / scale, (kHeight * 0.5f - static_cast<float>(y)) / scale});
    }

    static void SetAlpha(Object& o, float alpha) {
        auto* image = o.GetComponent<engine::ui::Image>();
        Color c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }

    tumble::GameController* game = nullptr;
};

// The gunner's hint names the finger's and the mouse's road (drag to aim, let go to fire) as
// well as the keys and the pad, in each language, and every line of it fits its box; when the
// match ends with the player still on the tower, the hint goes with the controls and is not
// drawn under the results.
TEST_F(HudPictures, TheGunnersHintNamesTheDragAndLeavesWithTheResults) {
    if (!engine::Font::FaceAvailable()) GTEST_SKIP() << "CJK font file not installed";
    const std::map<SystemLanguage, std::vector<std::string>> words = {
        {SystemLanguage::English, {"Drag", "release", "WASD", "K"}},
        {SystemLanguage::ChineseSimplified, {"拖动", "松手", "WASD", "K"}},
    };
    for (const auto& [language, named] : words) {
        SCOPED_TRACE(language == SystemLanguage::English ? "English" : "Chinese");
        ASSERT_TRUE(Play(names::kTowerViewIndex, 3, language));
        tumble::TowerController* tower = game->towerController.Get();
        ASSERT_NE(tower, nullptr);
        ASSERT_TRUE(StepUntil([&] { return tower->getHoldPlayer() != nullptr; }, 20.0f)) << "the player mans the tower";
        Frames(30, 0.02f);
        Object* panel = Object::Find(names::kTowerControlPanel);
        ASSERT_NE(panel, nullptr);
        engine::Transform* hint = panel->transform().Find(names::kTowerKeysHint);
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(hint->object().activeInHierarchy());
        auto* label = hint->object().GetComponentInChildren<engine::ui::Text>();
        ASSERT_NE(label, nullptr);
        for (const std::string& word : named)
            EXPECT_NE(label->text().find(word), std::string::npos) << "\"" << label->text() << "\" does not name " << word;
        engine::ui::Canvas::UpdateLayout();
        const float scale = engine::ui::Canvas::RootCanvasOf(label->object())->scaleFactor;
        const engine::Vector2 needs = label->DrawnSize(scale);
        const engine::ui::Rect box = label->rectTransform()->rect();
        EXPECT_LE(needs.x, box.width + 0.5f) << label->text();
        EXPECT_LE(needs.y, box.height + 0.5f) << label->text();

        // The match ends while the player mans the tower.
        game->GameOver(1);
        tumble::UIController* hud = tumble::UIController::instance.Get();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(StepUntil([&] { return hud->gameRestPanel && hud->gameRestPanel->activeInHierarchy(); }, 3.0f));
        EXPECT_FALSE(hint->object().activeInHierarchy()) << "the hint stays under the interim result";
        ASSERT_TRUE(StepUntil([&] { return hud->endPanel && hud->endPanel->activeInHierarchy(); }, 6.0f));
        EXPECT_FALSE(hint->object().activeInHierarchy()) << "the hint stays under the result screen";
        bool drawn = false;
        PaintInterface(kWidth, kHeight);
        for (const engine::ui::UiVisit& visit : engine::ui::Canvas::CollectVisible())
            drawn = drawn || &visit.graphic->object() == &label->object();
        EXPECT_FALSE(drawn) << "the hint is drawn with the result screen";
    }
}

// An arrow to an off-screen bot at the lower edge runs under the jump and prop buttons: their
// labels are drawn over it, as they are without it.
TEST_F(HudPictures, TheScreenEdgeArrowsRunUnderTheButtons) {
    if (!engine::Font::FaceAvailable()) GTEST_SKIP() << "CJK font file not installed";
    ASSERT_TRUE(Play(names::kStage1Index, 1, SystemLanguage::ChineseSimplified));
    Frames(10, 0.02f);
    Object* arrow = Object::Find(std::string(names::kBotArrowPrefix) + "1");
    ASSERT_NE(arrow, nullptr);
    int checked = 0;
    for (const char* name : {names::kJumpButton, names::kStagePropButton}) {
        SCOPED_TRACE(name);
        Object* button = Object::Find(name);
        if (!button || !button->activeInHierarchy()) continue;
        auto* label = button->GetComponentInChildren<engine::ui::Text>();
        ASSERT_NE(label, nullptr);
        // Where the label is drawn: what it changes in the picture (its glyphs' solid pixels).
        SetAlpha(*arrow, 0.0f);
        const engine::Image without = PaintInterface(kWidth, kHeight);
        label->SetEnabled(false);
        const engine::Image bare = PaintInterface(kWidth, kHeight);
        label->SetEnabled(true);
        std::vector<std::pair<int, int>> glyph;
        PixelBox at{kWidth, kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (testutil::Differs(without.GetPixel(x, y), bare.GetPixel(x, y), 0.5f)) {
                    glyph.emplace_back(x, y);
                    at = {std::min(at.x0, x), std::min(at.y0, y), std::max(at.x1, x + 1), std::max(at.y1, y + 1)};
                }
        ASSERT_GT(glyph.size(), 20u) << "the label is drawn";
        // The arrow stands on the label's middle (as the arrows are placed each frame, it is put
        // there between the frame and the picture).
        PutAt(*arrow, at.cx(), at.cy());
        SetAlpha(*arrow, 1.0f);
        const engine::Image with = PaintInterface(kWidth, kHeight);
        testutil::KeepPicture(with, std::string("arrow-over-") + name);
        SetAlpha(*arrow, 0.0f);
        const PixelBox arrowBox = BoxOf(*arrow);
        int under = 0, covered = 0;
        for (auto [x, y] : glyph) {
            if (x < arrowBox.x0 || x >= arrowBox.x1 || y < arrowBox.y0 || y >= arrowBox.y1) continue;
            ++under;
            if (testutil::Differs(with.GetPixel(x, y), without.GetPixel(x, y), 0.05f)) ++covered;
        }
        ASSERT_GT(under, 10) << "the arrow stands on the label";
        EXPECT_EQ(covered, 0) << covered << " of the label's " << under << " pixels under the arrow are covered by it";
        ++checked;
    }
    EXPECT_GE(checked, 1) << "no button to check";
}

// The bots' arrows carry a face each, in the bot's colour: a head with eyes and a mouth, not a
// plain disc.
TEST_F(HudPictures, TheBotsArrowIconsShowFaces) {
    ASSERT_TRUE(Play(names::kStage1Index, 1, SystemLanguage::ChineseSimplified));
    Frames(2, 0.02f);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        Object* icon = Object::Find(std::string(names::kBotArrowIconPrefix) + std::to_string(i));
        ASSERT_NE(icon, nullptr);
        PutAt(*icon, kWidth / 2, kHeight / 2);
        SetAlpha(*icon, 0.0f);
        const engine::Image without = PaintInterface(kWidth, kHeight);
        SetAlpha(*icon, 1.0f);
        const engine::Image with = PaintInterface(kWidth, kHeight);
        testutil::KeepPicture(with, "bot-icon-" + std::to_string(i));
        SetAlpha(*icon, 0.0f);
        const PixelBox box = BoxOf(*icon);
        std::map<uint32_t, int> colours;
        int drawn = 0, dark = 0, light = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const Color c = with.GetPixel(x, y);
                if (!testutil::Differs(c, without.GetPixel(x, y), 0.02f)) continue;
                ++drawn;
                const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
                dark += luma < 0.25f ? 1 : 0;
                light += luma > 0.95f ? 1 : 0;
                ++colours[(static_cast<uint32_t>(c.r * 31.0f) << 10) | (static_cast<uint32_t>(c.g * 31.0f) << 5) |
                          static_cast<uint32_t>(c.b * 31.0f)];
            }
        ASSERT_GT(drawn, box.width() * box.height() / 3) << "the icon is drawn";
        int most = 0;
        for (const auto& [colour, n] : colours) most = std::max(most, n);
        EXPECT_LT(most, drawn * 85 / 100) << "one colour fills the icon: a plain disc";
        EXPECT_GT(dark, drawn / 50) << "no dark features (eyes, mouth)";
        EXPECT_GT(light, drawn / 50) << "no white of the eyes";
    }
}

}  // namespace
