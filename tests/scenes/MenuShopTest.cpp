#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "lobby/ShopItemInfo.h"
#include "lobby/ShopManager.h"
#include "lobby/ShopStagePropController.h"
#include "lobby/ShopItemController.h"
#include "match/BallTemplates.h"
#include "records/BagXMLloadManager.h"
#include "records/ShopXMLloadManager.h"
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
    void ExpectBallPageWithDrawnIcons();
    static engine::ui::Button* ButtonAt(const std::string& path) {
        Object* o = Object::Find(path);
        return o ? o->GetComponent<engine::ui::Button>() : nullptr;
    }
};

// Both roads into the shop show its tiles with their drawn pictures: the shop button, and the
// size upgrade's way back, which opens the shop as it closes. Each road starts in a fresh world,
// as the pictures stay registered once one road has made them.
class MenuShopRoad : public MenuShop, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(MenuShopRoad, OpensTheBallPageWithDrawnIcons) {
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    for (const std::string& path : GetParam()) {
        engine::ui::Button* button = ButtonAt(std::string(names::kCanvas) + "/" + path);
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Invoke();
        Frames(1);
    }
    ExpectBallPageWithDrawnIcons();
}

INSTANTIATE_TEST_SUITE_P(
    Roads, MenuShopRoad,
    ::testing::Values(std::vector<std::string>{names::kShopButton},
                      std::vector<std::string>{names::kSizeUpgradeButton, std::string(names::kSizeUpgradePanel) + "/" + names::kSizeUpgradeClose}));

void MenuShop::ExpectBallPageWithDrawnIcons() {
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

// The skin page draws the selected skin on a 3D figure through the preview's own camera, right
// over the shop's preview window; the other pages and the closed shop cover it.
TEST_F(MenuShop, TheSkinPageDrawsTheSelectedSkinOnTheFigureInThePreviewWindow) {
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    ButtonAt(std::string(names::kCanvas) + "/" + names::kShopButton)->onClick.Invoke();
    auto* shop = Object::Find(names::kShopLayoutPath)->GetComponent<tumble::ShopStagePropController>();
    Object* figure = shop->PlayerMode.Get();
    ASSERT_NE(figure, nullptr);
    engine::Transform* cameraAt = figure->transform().Find(names::kShopSkinCamera);
    Object* cameraObject = cameraAt ? &cameraAt->object() : nullptr;
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->GetComponent<engine::Camera>();
    const auto drawing = [&] {
        // The app lays the interface out after every frame.
        engine::ui::Canvas::UpdateLayout();
        Frames(1);
        const auto cameras = engine::Camera::allCameras();
        return std::find(cameras.begin(), cameras.end(), camera) != cameras.end();
    };
    EXPECT_FALSE(drawing()) << "the ball page shows its look in the window";
    EXPECT_TRUE(Object::Find(std::string(names::kShopLayoutPath) + "/PreviewWindow/PreviewBack")) << "covered";

    Object* goldPill = Object::Find(std::string(names::kCanvas) + "/" + names::kGoldBalance);
    ASSERT_NE(goldPill, nullptr) << "the lobby's gold lies behind the window";
    shop->openWitchPage(2);
    ASSERT_TRUE(drawing());
    EXPECT_EQ(Object::Find(std::string(names::kShopLayoutPath) + "/PreviewWindow/PreviewBack"), nullptr);
    EXPECT_FALSE(goldPill->activeSelf()) << "nothing of the lobby shows through the window";
    // The window: 380 units square at (-260, 430) of the 1080 x 1920 canvas.
    const float w = engine::ui::Canvas::screenSize().x, h = engine::ui::Canvas::screenSize().y;
    EXPECT_NEAR(camera->rect.x * w, (540.0f - 450.0f) * w / 1080.0f, 1.0f);
    EXPECT_NEAR(camera->rect.y * h, (960.0f + 240.0f) * h / 1920.0f, 1.0f);
    EXPECT_NEAR(camera->rect.z * w, 380.0f * w / 1080.0f, 1.0f);
    EXPECT_NEAR(camera->rect.w * h, 380.0f * h / 1920.0f, 1.0f);

    // Every skin tile puts its skin on the figure's skinned mesh.
    Object* content = tumble::ShopItemController::Instance->content.Get();
    ASSERT_GT(content->transform().childCount(), 1);
    for (engine::Transform* tile : content->transform().children()) {
        auto* info = tile->object().GetComponent<tumble::ShopItemInfo>();
        SCOPED_TRACE(info->sopItem->iconPath);
        shop->SetModeShow(info->sopItem, &tile->object());
        auto skin = engine::Assets::Load<engine::Image>(
            tumble::ShopItemController::IconAsset(names::kSkinTexturePrefix, info->sopItem->iconPath));
        ASSERT_NE(skin, nullptr);
        auto* mesh = figure->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->material()->mainTexture, skin);
    }

    shop->openWitchPage(3);
    EXPECT_FALSE(drawing());
    shop->openWitchPage(2);
    ASSERT_TRUE(drawing());
    tumble::ShopManager::Instance->CloseShopPanel();
    EXPECT_FALSE(drawing()) << "the lobby is not drawn over once the shop closes";
    EXPECT_TRUE(goldPill->activeSelf()) << "and shows its gold again";
}

// A pack claimed into the bag (the level awards hand every prize to it) was paid when it was
// claimed: the bag page lists the looks only.
TEST_F(MenuShop, TheBagPageListsLooksNotPaidPacks) {
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    const std::shared_ptr<tumble::ShopItem> candy = tumble::ShopXMLloadManager::GetShopItemByItemId(41);
    ASSERT_NE(candy, nullptr);
    ASSERT_TRUE(tumble::BagXMLloadManager::Instance->AddXML(*candy));
    ButtonAt(std::string(names::kCanvas) + "/" + names::kShopButton)->onClick.Invoke();
    Object::Find(names::kShopLayoutPath)->GetComponent<tumble::ShopStagePropController>()->openWitchPage(4);
    int looks = 0;
    for (const auto& item : tumble::BagXMLloadManager::BagItemList) looks += item->type >= 1 && item->type <= 3;
    Object* content = tumble::ShopItemController::Instance->content.Get();
    EXPECT_EQ(content->transform().childCount(), looks);
    for (engine::Transform* tile : content->transform().children())
        EXPECT_LE(tile->object().GetComponent<tumble::ShopItemInfo>()->sopItem->type, 3) << tile->object().name();
}

// Every page's preview shows its look: the ball page and the bag the ball in use, the stage page
// the picked ground, and a bag item the preview of its kind. The ball pictures are painted in
// the colours of the balls themselves, so the shop shows the ball the stand and the hand show.
TEST_F(MenuShop, EveryPagePreviewsItsLookInTheBallsOwnColours) {
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    ButtonAt(std::string(names::kCanvas) + "/" + names::kShopButton)->onClick.Invoke();
    auto* shop = Object::Find(names::kShopLayoutPath)->GetComponent<tumble::ShopStagePropController>();
    const auto shown = [](const engine::Handle<Object>& show) -> std::string {
        if (!show || !show->activeInHierarchy()) return "";
        for (engine::Transform* look : show->transform().GetChild(0)->children())
            if (look->object().activeSelf()) return look->object().name();
        return "";
    };
    struct Case {
        int page;
        std::string ballLook, groundLook;
    };
    for (const Case& c : {Case{1, "BallImage1", ""}, Case{3, "", "Stage21"}, Case{4, "BallImage1", ""}}) {
        SCOPED_TRACE(c.page);
        shop->openWitchPage(c.page);
        EXPECT_EQ(shown(shop->StageModeShow), c.ballLook);
        EXPECT_EQ(shown(shop->BallModeShow), c.groundLook);
    }
    // On the bag page a picked ground shows in the ground's preview.
    for (engine::Transform* tile : tumble::ShopItemController::Instance->content->transform().children())
        if (auto* info = tile->object().GetComponent<tumble::ShopItemInfo>(); info && info->sopItem->ItemId == 21)
            tile->object().GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(shown(shop->StageModeShow), "");
    EXPECT_EQ(shown(shop->BallModeShow), "Stage21");

    for (const auto& ball : tumble::ShopXMLloadManager::sop1) {
        SCOPED_TRACE(ball->iconPath);
        auto sprite = engine::Assets::Load<engine::Sprite>(std::string(names::kShopIconFolder) + ball->iconPath);
        ASSERT_NE(sprite, nullptr);
        const engine::Image& icon = *sprite->texture;
        const int n = tumble::PrefabTemplates::BallNumberOfIcon(ball->iconPath).value_or(0);
        const tumble::BallColours colours = tumble::BallLookColours(n);
        // Between the band and a ring, off the highlight: its body; on its middle: its band. The
        // picture keeps eight bits a channel.
        const auto near = [](engine::Color a, engine::Color b) {
            return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
        };
        EXPECT_TRUE(near(icon.GetPixel(icon.width / 2, icon.height * 7 / 10), colours.body));
        EXPECT_TRUE(near(icon.GetPixel(icon.width * 3 / 4, icon.height / 2), colours.band));
    }
}

// A free item's bar fills the share of its target reached, from its left edge; the skin figure
// plays its show-off motion whenever a skin is picked.
TEST_F(MenuShop, UnlockBarsFillTheirShareAndTheSkinFigureMoves) {
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink([&](const engine::LogRecord& r) { lines.push_back(r.message); });
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    ButtonAt(std::string(names::kCanvas) + "/" + names::kShopButton)->onClick.Invoke();
    auto* shop = Object::Find(names::kShopLayoutPath)->GetComponent<tumble::ShopStagePropController>();
    const auto select = [&](int page, int itemId) {
        shop->openWitchPage(page);
        for (engine::Transform* tile : tumble::ShopItemController::Instance->content->transform().children())
            if (auto* info = tile->object().GetComponent<tumble::ShopItemInfo>(); info && info->sopItem->ItemId == itemId) {
                tile->object().GetComponent<engine::ui::Button>()->onClick.Invoke();
                return true;
            }
        return false;
    };
    // Ball 4 asks for 5 videos, skin 15 for 10, skin 16 for 500 credit, ball 6 for 800.
    struct Case {
        int page, itemId, videos, credit;
        float share;
    };
    for (const Case& c : {Case{1, 4, 0, 0, 0.0f}, Case{1, 4, 3, 0, 0.6f}, Case{2, 15, 0, 0, 0.0f},
                          Case{2, 16, 0, 300, 0.6f}, Case{1, 6, 0, 300, 0.375f}}) {
        SCOPED_TRACE(c.itemId);
        engine::Preferences::SetInt("VideoTimes", c.videos);
        engine::Preferences::SetInt("PlayerCredit", c.credit);
        ASSERT_TRUE(select(c.page, c.itemId));
        engine::ui::Canvas::UpdateLayout();
        Object* track = Object::Find(std::string(names::kShopLayoutPath) + "/FactorCost/Slider");
        ASSERT_NE(track, nullptr);
        const float full = track->GetComponent<engine::ui::RectTransform>()->rect().width;
        const float filled = track->transform().Find("Fill")->object().GetComponent<engine::ui::RectTransform>()->rect().width;
        EXPECT_NEAR(filled, c.share * full, 0.5f);
    }

    ASSERT_TRUE(select(2, 12));
    engine::Transform* figureAt = shop->PlayerMode->transform().Find(names::kShopSkinFigure);
    ASSERT_NE(figureAt, nullptr);
    Object* figure = &figureAt->object();
    auto* animator = shop->PlayerMode->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(names::kShopSkinShowState));
    const engine::Quaternion before = figure->transform().rotation();
    Frames(30);
    EXPECT_LT(std::fabs(glm::dot(before, figure->transform().rotation())), 0.999f) << "the figure turns";
    engine::Log::RemoveSink(sink);
    for (const std::string& line : lines) EXPECT_EQ(line.find("no state"), std::string::npos) << line;
}

}  // namespace

namespace {

/// Whether anything under `root` (the root included) is drawn on screen now.
bool Drawn(const Object* root) {
    if (!root) return false;
    engine::ui::Canvas::UpdateLayout();
    for (const engine::ui::UiVisit& v : engine::ui::Canvas::CollectVisible()) {
        if (v.alpha * v.graphic->color().a * v.graphic->tint.a <= 0.0f) continue;
        for (const engine::Transform* t = &v.graphic->object().transform(); t; t = t->parent())
            if (&t->object() == root) return true;
    }
    return false;
}

/// The texts drawn under `root` now, in draw order.
std::vector<std::string> DrawnTexts(const Object* root) {
    std::vector<std::string> texts;
    engine::ui::Canvas::UpdateLayout();
    for (const engine::ui::UiVisit& v : engine::ui::Canvas::CollectVisible()) {
        auto* text = dynamic_cast<const engine::ui::Text*>(v.graphic);
        if (!text || text->text().empty() || v.alpha * text->color().a <= 0.0f) continue;
        for (const engine::Transform* t = &text->object().transform(); t; t = t->parent())
            if (&t->object() == root) {
                texts.push_back(text->text());
                break;
            }
    }
    return texts;
}

/// The shop of the menu scene, opened by its button, with its tiles found and clicked by item.
class ShopInMenu : public MenuShop {
protected:
    void Open(int gold) {
        engine::Preferences::SetInt("Gold", gold);
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        Frames(3);
        engine::ui::Canvas::SetScreenSize(1080, 1920);
        ButtonAt(std::string(names::kCanvas) + "/" + names::kShopButton)->onClick.Invoke();
        Frames(1);
        panel = Object::Find(names::kShopLayoutPath);
        ASSERT_NE(panel, nullptr);
        shop = panel->GetComponent<tumble::ShopStagePropController>();
    }
    Object* Tile(int itemId) const {
        for (engine::Transform* tile : tumble::ShopItemController::Instance->content->transform().children())
            if (auto* info = tile->object().GetComponent<tumble::ShopItemInfo>(); info && info->sopItem->ItemId == itemId)
                return &tile->object();
        return nullptr;
    }
    void Click(const std::string& pathUnderShop) const {
        engine::ui::Button* button = ButtonAt(std::string(names::kShopLayoutPath) + "/" + pathUnderShop);
        ASSERT_NE(button, nullptr) << pathUnderShop;
        button->onClick.Invoke();
    }
    void ClickTile(int itemId) const {
        Object* tile = Tile(itemId);
        ASSERT_NE(tile, nullptr) << itemId;
        tile->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    void ClickTab(int page) const { Click("button" + std::to_string(page)); }
    /// The items whose tiles draw their in-use mark, in grid order.
    std::vector<int> Ticked() const {
        std::vector<int> ids;
        for (engine::Transform* tile : tumble::ShopItemController::Instance->content->transform().children()) {
            auto* info = tile->object().GetComponent<tumble::ShopItemInfo>();
            if (info && Drawn(info->InUseMark())) ids.push_back(info->sopItem->ItemId);
        }
        return ids;
    }
    Object* panel = nullptr;
    tumble::ShopStagePropController* shop = nullptr;
};

// After a purchase the shop shows its balance once, in its gold counter, and keeps following it:
// no second number stays under the counter, on this visit or the next.
TEST_F(ShopInMenu, ABoughtBallLeavesOneGoldNumberThatFollowsTheBalance) {
    Open(418);
    ClickTile(2);
    Click("ModeCost");
    ASSERT_EQ(engine::Preferences::GetInt("Gold"), 118) << "the football costs 300";
    const auto countOf = [&](const std::string& number) {
        const std::vector<std::string> texts = DrawnTexts(panel);
        return std::count(texts.begin(), texts.end(), number);
    };
    EXPECT_EQ(countOf("118"), 1) << "the counter only";
    EXPECT_TRUE(Drawn(shop->goldplane.Get()));
    EXPECT_EQ(DrawnTexts(shop->goldplane.Get()), std::vector<std::string>{"118"});

    tumble::ShopManager::Instance->SetGoldNum(-29);
    EXPECT_EQ(countOf("89"), 1);
    EXPECT_EQ(countOf("118"), 0) << "no number stays behind at the old balance";
    tumble::ShopManager::Instance->CloseShopPanel();
    ButtonAt(std::string(names::kCanvas) + "/" + names::kShopButton)->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(countOf("89"), 1) << "opened again";
}

// The bag ticks what is worn, one look of each kind: a ball bought and worn takes the tick from
// the first ball, and a pick in the bag moves the tick of its own kind only.
TEST_F(ShopInMenu, TheBagTicksOnlyTheLooksInUse) {
    Open(1000);
    ClickTile(2);
    Click("ModeCost");
    ClickTab(4);
    // The bag: the first ball, the first skin, the first ground, the football.
    EXPECT_EQ(Ticked(), (std::vector<int>{11, 21, 2}));
    ClickTile(1);
    EXPECT_EQ(engine::Preferences::GetInt("MyStageMode"), 1);
    EXPECT_EQ(Ticked(), (std::vector<int>{1, 11, 21}));
    ClickTile(11);
    EXPECT_EQ(Ticked(), (std::vector<int>{1, 11, 21})) << "picking the skin leaves the ball worn";
    ClickTile(21);
    EXPECT_EQ(Ticked(), (std::vector<int>{1, 11, 21}));
    ClickTile(2);
    EXPECT_EQ(Ticked(), (std::vector<int>{11, 21, 2}));
    ClickTab(1);
    EXPECT_EQ(Ticked(), (std::vector<int>{2})) << "the ball page agrees";
    ClickTab(4);
    EXPECT_EQ(Ticked(), (std::vector<int>{11, 21, 2}));
}

// A video watched to its end for a free skin takes its cover away by itself and moves the skin's
// unlock bar on at once; the last one it asks for unlocks the skin there and then.
TEST_F(ShopInMenu, AWatchedVideoEndsItsCoverAndMovesTheUnlockBar) {
    engine::Preferences::SetInt("VideoTimes", 8);
    Open(0);
    ClickTab(2);
    ClickTile(15);  // ten videos unlock the pumpkin head
    Object* bar = Object::Find(std::string(names::kShopLayoutPath) + "/FactorCost/Slider");
    ASSERT_NE(bar, nullptr);
    const auto filled = [&] {
        engine::ui::Canvas::UpdateLayout();
        const float full = bar->GetComponent<engine::ui::RectTransform>()->rect().width;
        return bar->transform().Find("Fill")->object().GetComponent<engine::ui::RectTransform>()->rect().width / full;
    };
    EXPECT_EQ(DrawnTexts(bar), std::vector<std::string>{"8/10"});
    Object* cover = shop->m_vdieo.Get();
    ASSERT_NE(cover, nullptr);

    Click("FactorCost/adbutton");
    EXPECT_TRUE(Drawn(cover));
    Frames(60 * 5 + 10);
    EXPECT_EQ(engine::Preferences::GetInt("VideoTimes"), 9);
    EXPECT_FALSE(Drawn(cover)) << "the video has ended";
    EXPECT_EQ(DrawnTexts(bar), std::vector<std::string>{"9/10"});
    EXPECT_NEAR(filled(), 0.9f, 0.01f);
    EXPECT_TRUE(Drawn(Tile(15)->GetComponent<tumble::ShopItemInfo>()->SelectFrame())) << "still the skin picked";

    Click("FactorCost/adbutton");
    Frames(60 * 5 + 10);
    EXPECT_FALSE(Drawn(cover));
    EXPECT_TRUE(tumble::BagXMLloadManager::GetBagItem(15)) << "the tenth video unlocks the skin";
    auto* info = Tile(15)->GetComponent<tumble::ShopItemInfo>();
    EXPECT_FALSE(Drawn(info->Cover()));
    EXPECT_TRUE(Drawn(info->SelectFrame()));
    EXPECT_TRUE(Drawn(shop->OwnText.Get()));
    EXPECT_FALSE(Drawn(shop->FactorCost.Get()));
}

}  // namespace
