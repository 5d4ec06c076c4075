#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/GameData.h"
#include "core/LanguageTool.h"
#include "core/LanguageXML.h"
#include "core/Names.h"
#include "core/XmlLoader.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/MissonDataXML.h"
#include "lobby/ShopManager.h"
#include "lobby/ShopStagePropController.h"
#include "lobby/MainSceneController.h"
#include "records/LoadPlayerLevelXML.h"
#include "rewards/MissonMainView.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
using tumble::SystemLanguage;
namespace names = tumble::names;

std::string PathOf(const Object& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
    return path;
}

bool HasHan(const std::string& text) {
    for (char32_t c : engine::utf8::Decode(text))
        if (c >= 0x4E00 && c <= 0x9FFF) return true;
    return false;
}

/// The lobby built as a player sees it in one language at one window size: the language tables
/// read as the boot scene reads them, the menu loaded, the localisation pass run on its camera.
class LobbyTextFit : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
    }
    void TearDown() override {
        engine::ui::Canvas::SetScreenSize(1080, 1920);
        TestWorld::TearDown();
    }

    void OpenLobby(SystemLanguage language, int width, int height) {
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        // The app's widget bindings, which the reset above took.
        tumble::RegisterGameScenes();
        engine::Preferences::DeleteAll();
        engine::Preferences::SetInt("FristLogin", 1);
        engine::Preferences::SetInt("MadelLevelId", 1);
        tumble::GameData::language = language;
        // As the settings dialog's choice leaves it.
        tumble::GameData::languageIndex =
            language == SystemLanguage::English ? 0 : language == SystemLanguage::ChineseTraditional ? 2 : 1;
        tumble::GameData::changeLanguagePath();
        Object::Create("LanguageReader")->AddComponent<tumble::LanguageXML>();
        for (int i = 0; i < 120 && (i < 2 || tumble::XmlLoader::PendingReads() > 0); ++i) Frames(1);
        ASSERT_FALSE(tumble::LanguageXML::langs.empty()) << "the language copy is read";
        engine::ui::Canvas::SetScreenSize(width, height);
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        // The mission data the boot scene starts, read in this language.
        if (!tumble::MissonDataXML::Instance)
            Object::Create(names::kMissonData)->AddComponent<tumble::MissonDataXML>();
        Frames(3);
        Object* camera = Object::Find(names::kMainCamera);
        ASSERT_NE(camera, nullptr);
        camera->AddComponent<tumble::LanguageTool>();
        Frames(3);
        hub = tumble::ShopManager::Instance.Get();
        ASSERT_NE(hub, nullptr);
    }

    /// Every shown text whose laid-out size leaves its box, once per object path.
    void CollectOverflows(const std::string& view, float scale) {
        engine::ui::Canvas::UpdateLayout();
        for (engine::ui::Text* text : engine::World::FindAll<engine::ui::Text>()) {
            if (!text->isActiveAndEnabled() || text->text().empty()) continue;
            engine::ui::RectTransform* rect = text->rectTransform();
            if (!rect) continue;
            const engine::Vector2 needs = text->DrawnSize(scale);
            const engine::ui::Rect box = rect->rect();
            // Half a unit for rounding of the glyph advances.
            if (needs.x <= box.width + 0.5f && needs.y <= box.height + 0.5f) continue;
            const std::string path = PathOf(text->object());
            if (overflows.count(path)) continue;
            overflows[path] = view + ": \"" + text->text() + "\" needs " + std::to_string(needs.x) + " x " +
                              std::to_string(needs.y) + ", its box is " + std::to_string(box.width) + " x " +
                              std::to_string(box.height);
        }
    }

    /// Shown texts still in Chinese characters.
    void CollectUntranslated(const std::string& view) {
        for (engine::ui::Text* text : engine::World::FindAll<engine::ui::Text>()) {
            if (!text->isActiveAndEnabled() || !HasHan(text->text())) continue;
            untranslated[PathOf(text->object())] = view + ": \"" + text->text() + "\"";
        }
    }

    /// The lobby and each of its panels in turn, `check` run on every view.
    void VisitViews(const std::function<void(const std::string&)>& check) {
        check("lobby");
        hub->ShowModeLockedTip(4);
        check("lobby with the lock tip");
        if (engine::ui::Button* start = ButtonAt(names::kMenuStartButton)) {
            start->object().SetActive(true);
            engine::Preferences::SetInt("MyStrength", 0);
            start->Press();
            check("lobby with the strength tip");
        }
        hub->opeGamemodelPanel();
        Frames(40);
        check("mode chooser");
        hub->closeGamemodelPanel();

        hub->OpenShopButton.Get()->GetComponent<engine::ui::Button>()->Press();
        Frames(2);
        auto* shop = hub->ShopPanel.Get()->GetComponent<tumble::ShopStagePropController>();
        for (int page = 1; page <= 4; ++page) {
            shop->openWitchPage(page);
            Frames(2);
            check("shop page " + std::to_string(page));
        }
        shop->openWitchPage(1);
        Frames(2);
        shop->BuyMode();
        check("shop with its tip");
        hub->CloseShopPanel();

        hub->openStageAndBallPanel();
        Frames(2);
        check("size upgrade");
        hub->closeStageAndBallPanel();
        hub->CloseShopPanel();

        hub->visibleMissonView();
        Frames(30);
        check("missions, daily");
        tumble::MissonMainView* missions = tumble::MissonMainView::Instance.Get();
        ASSERT_NE(missions, nullptr);
        missions->OnButtonClick(missions->achievementBtn.Get());
        Frames(2);
        check("missions, achievements");
        missions->showConfirmPanel(20);
        check("missions, award box");
        missions->OnBtnVisibleClick();

        hub->visibleSettingView();
        Frames(2);
        check("settings");
        if (Object* dialog = hub->settingPanel.Get()) dialog->SetActive(false);

        Object* sceneObject = Object::Find(names::kMainSceneController);
        if (auto* scene = sceneObject ? sceneObject->GetComponent<tumble::MainSceneController>() : nullptr) {
            scene->ChangeDataPanel();
            Frames(2);
            check("statistics");
            scene->ChangeDataPanel();
        }

        // The reward and currency panels, each opened with its lobby button and left with its
        // own close; `then` is pressed on the open panel before the look (a toast, a result);
        // `wait` frames are played first (the online gold fills its pot in the lobby's time).
        struct Panel {
            const char* view;
            const char* open;
            const char* close;
            const char* then;
            int wait = 0;
        };
        const Panel panels[] = {
            {"sign-in", names::kSevenDaysOpenButton, names::kSevenDaysCloseButton, nullptr},
            {"prize wheel", names::kTurnWeekButton, names::kWeekAwardCloseButton, nullptr},
            {"strength purchase", names::kStrengthAddButton, names::kBuyStrengthClose, nullptr},
            {"strength purchase without gold", names::kStrengthAddButton, names::kBuyStrengthClose,
             names::kBuyStrengthButton},
            {"candy exchange without candy", names::kBuyGoldButton, names::kBuyGoldClose, names::kBuyGoldExchange},
            {"share", names::kShareButton, names::kShareCloseButton, nullptr},
            {"online gold", names::kOnlineGoldButton, names::kOnlineGoldClose, nullptr, 700},
            {"level awards", names::kLevelAwardButton, names::kLevelAwardClose, nullptr},
            {"rank list", names::kRankButton, names::kRankClose, nullptr},
        };
        engine::Preferences::SetInt("Gold", 0);
        engine::Preferences::SetInt("Candy", 0);
        // Rivals drawn in an earlier run in Chinese.
        engine::Preferences::SetString("RankList", "小明:900;阿强:880;胖虎:860;大熊:840;小美:820;豆豆:800;阿飞:780;"
                                                   "糖糖:760;球球:740;皮皮:720");
        for (const Panel& p : panels) {
            Frames(p.wait);
            engine::ui::Button* open = ButtonAt(p.open);
            if (!open) {
                ADD_FAILURE() << "no " << p.open << " for the " << p.view;
                continue;
            }
            open->Press();
            Frames(30);
            if (p.then) {
                if (engine::ui::Button* then = ButtonAt(p.then)) then->Press();
                else ADD_FAILURE() << "no " << p.then << " on the " << p.view;
                Frames(2);
            }
            check(p.view);
            if (engine::ui::Button* close = ButtonAt(p.close)) close->Press();
            Frames(2);
        }
    }

    static engine::ui::Button* ButtonAt(const char* name) {
        Object* o = Object::Find(name);
        return o ? o->GetComponent<engine::ui::Button>() : nullptr;
    }

    tumble::ShopManager* hub = nullptr;
    std::map<std::string, std::string> overflows;
    std::map<std::string, std::string> untranslated;
};

// Every text of the lobby and its panels fits its box in both shipped translations, on a small
// phone and a large one.
TEST_F(LobbyTextFit, EveryLobbyTextFitsItsBoxInEachLanguageAndWindowSize) {
    // Measured with the game's own face; the blocky stand-in has other widths.
    if (!engine::Font::FaceAvailable()) GTEST_SKIP() << "CJK font file not installed";
    struct Case {
        const char* language;
        SystemLanguage id;
        int width, height;
    };
    const Case cases[] = {
        {"English", SystemLanguage::English, 540, 960},
        {"English", SystemLanguage::English, 1080, 1920},
        {"ChineseTraditional", SystemLanguage::ChineseTraditional, 540, 960},
        {"ChineseTraditional", SystemLanguage::ChineseTraditional, 1080, 1920},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.language) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(where);
        OpenLobby(c.id, c.width, c.height);
        if (HasFatalFailure()) return;
        auto* canvas = Object::Find(names::kCanvas)->GetComponent<engine::ui::Canvas>();
        const float scale = canvas->ComputeScaleFactor(engine::ui::Canvas::screenSize());
        overflows.clear();
        VisitViews([&](const std::string& view) { CollectOverflows(view, scale); });
        for (const auto& [path, what] : overflows) ADD_FAILURE() << where << ": " << path << " overflows in " << what;
    }
}

// With English chosen, the lobby and its panels show English: every text the lobby writes has
// its line in the language tables.
TEST_F(LobbyTextFit, TheEnglishLobbyShowsNoChineseText) {
    OpenLobby(SystemLanguage::English, 1080, 1920);
    if (HasFatalFailure()) return;
    VisitViews([&](const std::string& view) { CollectUntranslated(view); });
    for (const auto& [path, what] : untranslated) ADD_FAILURE() << path << " is not in English in " << what;
}

}  // namespace
