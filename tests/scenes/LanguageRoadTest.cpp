// A player who chooses English takes the game's road in English: the menu, the pre-match draw, the
// match with its pause menu, the rest panel and the result screen, and the menu again; and after a
// restart of the program the same road is still English. Every scene is the one the game ships.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "core/GameData.h"
#include "core/LoadingTipsXML.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "host/HostContract.h"
#include "host/HostServices.h"
#include "host/ScriptedHost.h"
#include "match/EndPanelClick.h"
#include "match/GameController.h"
#include "match/MenuSettingView.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/UIController.h"
#include "rewards/MissonMainView.h"
#include "records/RecordsForHost.h"
#include "scenes/MatchChoices.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
using tumble::GameController;
using tumble::UIController;
namespace names = tumble::names;

constexpr float kStep = 0.02f;
constexpr const char* kPlayerName = "Pip";

/// True when `s` holds a character of the CJK ideograph blocks or their punctuation.
bool HasCjk(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        size_t len = 1;
        if (c >= 0xF0 && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
            len = 4;
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            len = 3;
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            len = 2;
        }
        if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
            (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0x20000 && cp <= 0x2FA1F))
            return true;
        i += len;
    }
    return false;
}

std::string PathOf(const Object& o) {
    std::string path = o.name();
    for (engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
    return path;
}

class LanguageRoad : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Boot();
        for (int m = 1; m <= 4; ++m) engine::Preferences::SetInt("PlayerGame" + std::to_string(m), 1);
        engine::Preferences::SetInt("MyStrength", 40);
        engine::Preferences::SetInt("Gold", 100);
        engine::Preferences::SetString("Name", kPlayerName);
        engine::Preferences::SetInt("FristLogin", 1);
        engine::Preferences::SetInt("PubSDKEntered", 1);
        // A medal level that opens every mode (and shows a medal name in the lobby).
        engine::Preferences::SetInt("MadelLevelId", 7);
    }
    void TearDown() override {
        tumble::HostApplication::Install(nullptr);
        GameController::clockOverride = -1;
        TestWorld::TearDown();
    }

    /// What a start of the program sets up (the save folder is kept across restarts).
    void Boot() {
        auto scripted = std::make_unique<tumble::ScriptedHost>();
        tumble::HostApplication::Install(std::move(scripted));
        tumble::RegisterGameScenes();
        tumble::CreateHostServices(std::make_shared<tumble::RecordsForHost>());
        GameController::clockOverride = 12;
    }
    /// The program ends and starts again on the same save folder.
    void Restart() {
        tumble::HostApplication::Install(nullptr);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::Preferences::Unload();
        Boot();
    }

    static int ActiveIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }
    static bool InStage() { return ActiveIndex() == names::kStage1Index || ActiveIndex() == names::kStage2Index; }
    void Steps(float seconds) { StepUntil([] { return false; }, seconds); }
    static std::string TextAt(const char* path) {
        Object* o = Object::Find(path);
        auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : std::string("<none at ") + path + ">";
    }
    static void Press(const char* path) {
        Object* o = Object::Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }

    /// Every shown text that still holds Chinese, as "where: text" lines; the bots' names
    /// included, which come from the language's own name table.
    static std::vector<std::string> ChineseShown() {
        std::vector<std::string> found;
        for (engine::ui::Text* text : engine::World::FindAll<engine::ui::Text>())
            if (text->enabled() && HasCjk(text->text())) found.push_back(PathOf(text->object()) + ": " + text->text());
        return found;
    }
    void ExpectEnglish(const char* where) {
        for (const std::string& line : ChineseShown()) ADD_FAILURE() << where << ": " << line;
    }

    /// The menu's settings dialog, English chosen and confirmed; back once the menu is built again.
    void ChooseEnglish() {
        Press("Canvas/MenuPanel/settingBtn");
        Steps(0.1f);
        tumble::MenuSettingView* view = tumble::MenuSettingView::instance.Get();
        ASSERT_NE(view, nullptr);
        view->languageDropdown->SetValue(0);
        const int loads = engine::SceneManager::loadCount();
        view->sumitBtn->Press();
        ASSERT_TRUE(StepUntil([&] { return engine::SceneManager::loadCount() > loads; }, 5.0f));
        Steps(0.2f);
        ASSERT_EQ(ActiveIndex(), names::kMenuIndex);
    }

    /// From the menu: the mode's card, its pre-match draw, the match with its pause menu, the
    /// end of the match, the result screen's claim and the menu again; English all along.
    void PlayAMatchInEnglish(int mode) {
        ExpectEnglish("menu");
        const std::string cardTitle = TextAt(("Canvas/Scroll View/Content/Image" + std::to_string(mode) + "/Name").c_str());
        tumble::SetMatchSeed(static_cast<uint64_t>(7 + mode));
        Press(("Canvas/Scroll View/Content/Image" + std::to_string(mode)).c_str());
        if (mode <= 2) {
            ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kSlotMachineIndex; }, 1.0f));
            Steps(0.3f);
            ExpectEnglish("slot machine");
            Press("Canvas/CloseButton");
        } else {
            ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kCapsuleStationIndex; }, 1.0f));
            Steps(0.3f);
            ExpectEnglish("capsule station");
            Press(("Canvas/" + std::string(names::kCapsuleSkipButton)).c_str());
        }
        ASSERT_TRUE(StepUntil(InStage, 10.0f));
        Steps(0.1f);
        ExpectEnglish("match start");
        ASSERT_TRUE(StepUntil([] { return GameController::Instance && GameController::Instance->gameState() == tumble::RoundState::Playing; }, 20.0f));
        Steps(2.0f);
        ExpectEnglish("match in play");

        UIController* ui = UIController::instance.Get();
        ASSERT_NE(ui, nullptr);
        // The match's introduction of the mode calls it what the lobby's card does.
        engine::Transform* intro = ui->newPlayModelPlane->transform().Find(std::string(names::kModeIntroPrefix) +
                                                                          std::to_string(mode) + "/Text");
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->object().GetComponent<engine::ui::Text>()->text(), cardTitle);
        engine::Transform* pauseT = ui->transform().Find(names::kPauseButton);
        ASSERT_NE(pauseT, nullptr);
        pauseT->object().GetComponent<engine::ui::Button>()->Press();
        Steps(0.1f);
        ExpectEnglish("pause menu");
        engine::Transform* resume = ui->transform().Find(std::string(names::kReloadSceneView) + "/Card/" +
                                                         names::kPauseResumeButton);
        ASSERT_NE(resume, nullptr);
        resume->object().GetComponent<engine::ui::Button>()->Press();
        Steps(0.1f);

        GameController& game = *GameController::Instance.Get();
        ASSERT_TRUE(StepUntil([&] { return game.gameState() == tumble::RoundState::GameOver; }, 30.0f));
        ASSERT_TRUE(StepUntil([&] { return ui->gameRestPanel->activeSelf(); }, 1.5f));
        ExpectEnglish("rest panel");
        ASSERT_TRUE(StepUntil([&] { return ui->endPanel->activeSelf(); }, 4.0f));
        Steps(0.5f);
        ExpectEnglish("result screen");
        auto* screen = ui->endPanel->GetComponent<tumble::EndPanelClick>();
        ASSERT_NE(screen, nullptr);
        screen->nomarlButtonShow();
        ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kMenuIndex; }, 15.0f));
        Steps(0.5f);
        ExpectEnglish("menu after the match");
    }
};

TEST_F(LanguageRoad, EnglishHoldsFromTheMenuThroughAMatchAndBackAndAfterARestart) {
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kMenuIndex; }, 10.0f));
    Steps(0.2f);
    ASSERT_FALSE(ChineseShown().empty()) << "a fresh start shows the game in Chinese";
    ChooseEnglish();
    // The switch re-texts what the lobby reads from the language folder at once, the missions
    // included, without a restart.
    Press((std::string("Canvas/MenuPanel/") + names::kMissonButton).c_str());
    Steps(0.5f);
    ExpectEnglish("missions after the switch");
    int described = 0;
    for (tumble::MissonItem* item : engine::World::FindAll<tumble::MissonItem>())
        if (engine::ui::Text* desc = item->desc.Get(); desc && desc->isActiveAndEnabled() && !desc->text().empty()) ++described;
    EXPECT_GT(described, 0) << "the mission panel shows its missions";
    Press((std::string("Canvas/") + names::kMissonView + "/" + names::kMissonCloseButton).c_str());
    Steps(0.2f);
    // The loading card's tips on the way to the match are read again too.
    for (const auto* tips : {&tumble::LoadingTipsXML::str1, &tumble::LoadingTipsXML::str2, &tumble::LoadingTipsXML::str3})
        for (const std::string& tip : *tips) EXPECT_FALSE(HasCjk(tip)) << "loading tip " << tip;
    PlayAMatchInEnglish(1);

    Restart();
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kMenuIndex; }, 10.0f));
    Steps(0.2f);
    EXPECT_EQ(tumble::GameData::language, tumble::SystemLanguage::English);
    EXPECT_EQ(tumble::GameData::languageIndex, 0);
    PlayAMatchInEnglish(3);
}

}  // namespace
