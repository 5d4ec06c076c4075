#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/FingerTouch.h"
#include "characters/IBody.h"
#include "characters/PlayerInfo.h"
#include "core/EventArg.h"
#include "core/EventCenter.h"
#include "core/GameData.h"
#include "core/GameModel.h"
#include "core/GameModeItem.h"
#include "core/LoadGameModeXML.h"
#include "core/MissionCounter.h"
#include "records/LoadXML.h"
#include "core/Names.h"
#include "core/TextUpMoveController.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/InterfaceEvents.h"
#include "engine/platform/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "host/HostApplication.h"
#include "host/HostContract.h"
#include "host/OpenADController.h"
#include "host/RewardSlots.h"
#include "host/ScriptedHost.h"
#include "records/StatisticalDataManager.h"
#include "match/LiveMatchSide.h"
#include "match/BallInfo.h"
#include "match/BulletPanelController.h"
#include "match/CubeCollider.h"
#include "core/SenceName.h"
#include "match/EndPanelClick.h"
#include "lobby/LobbyMatchRecorder.h"
#include "match/GameController.h"
#include "records/MatchSetup.h"
#include "scenes/MatchHud.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/UIController.h"
#include "records/LoadAllGoldXML.h"

namespace {

using engine::Object;
using tumble::EndPanelClick;
using tumble::SenceName;
using tumble::PlayerScore;
using tumble::PlayerScoreController;
using tumble::UIController;
namespace names = tumble::names;

constexpr float kStep = 0.02f;
constexpr const char* kPlayer = "Pip";


/// A stage as far as its HUD goes: the HUD canvas under the stage root, the statistics record,
/// the gold and mode tables, the event bus and, for the claims, the scripted host with the ad
/// bridge. The loading scene is a stand-in that records that it was entered.
class MatchHud : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SenceName::SenceIndex = 0;
        engine::SceneManager::Register(names::kLoadingIndex, names::kLoadingScene, [] { Object::Create("LoadingRoot"); });
        engine::Preferences::SetString("Name", kPlayer);
        // Every mode was played to its end before: no mode introduction holds the game.
        for (int m = 1; m <= 4; ++m) engine::Preferences::SetInt("PlayerGame" + std::to_string(m), 1);
        tumble::StatisticalDataManager::InitManager();
        stats = tumble::StatisticalDataManager::instance.Get();
        events = Object::Create("EventCenter")->AddComponent<tumble::EventCenter>();
        events->AddEventListener(tumble::kMissionCounterEvent, [this](const tumble::EventArg& kind, const tumble::EventArg& value,
                                                           const tumble::EventArg&) {
            prefsEvents.push_back(kind.ToText() + ":" + value.ToText());
        });
        Object* tables = Object::Create("Tables");
        tables->AddComponent<tumble::LoadXML>();
        tables->AddComponent<tumble::LoadGameModeXML>();
        tumble::GameData::whichAdplatform = 3;
        tumble::OpenADController::settings.requestTimeoutSeconds = 1.0f;
    }
    void TearDown() override {
        tumble::OpenADController::settings = {};
        TestWorld::TearDown();
    }

    void Mode(int mode) {
        engine::Preferences::SetInt("PlayerGameModel", mode);
        mode_ = mode;
    }
    int mode_ = 0;

    tumble::LobbyMatchRecorder records;

    /// Builds the HUD and runs the frames that read the tables and start it.
    UIController& Build() {
        root = Object::Create("Stage");
        hud = &tumble::BuildMatchHud(*root, *testutil::LiveMatchSide());
        // The mode the HUD shows, as the match's context hands it over (none for no mode).
        if (mode_ != 0) {
            auto setup = std::make_shared<tumble::MatchSetup>();
            setup->mode = mode_;
            hud->context = std::make_shared<tumble::MatchContext>(setup);
        }
        Frames(3, kStep);
        return *hud;
    }

    /// A match controller in play, with the HUD objects handed to it.
    tumble::GameController& Game() {
        auto* game = Object::Create("GameController")->AddComponent<tumble::GameController>();
        tumble::GameController::Instance = game;
        game->updateGameState(tumble::RoundState::Playing);
        auto setup = std::make_shared<tumble::MatchSetup>();
        setup->mode = mode_;
        game->context = std::make_shared<tumble::MatchContext>(setup, &records);
        // The HUD and its result screen show the match.
        if (hud) hud->context = game->context;
        if (hud && hud->endPanel)
            if (auto* screen = hud->endPanel->GetComponent<tumble::EndPanelClick>()) screen->context = game->context;
        return *game;
    }

    tumble::ScriptedHost& Host() {
        auto scripted = std::make_unique<tumble::ScriptedHost>();
        tumble::ScriptedHost* h = scripted.get();
        tumble::HostApplication::Install(std::move(scripted));
        Object* bridge = Object::Create(tumble::host::kAdObject);
        bridge->AddComponent<tumble::OpenADController>();
        return *h;
    }

    /// The score list: the player's entry at `playerPlace` (0: none), bots "B1".. elsewhere.
    static PlayerScore* Scores(int playerPlace, const std::vector<int>& scores = {5, 4, 3, 2, 1}) {
        PlayerScoreController::scoreList.clear();
        PlayerScore* player = nullptr;
        int bot = 1;
        for (int place = 1; place <= 5; ++place) {
            auto e = std::make_shared<PlayerScore>();
            e->score = scores[static_cast<size_t>(place - 1)];
            e->pIndex = place;
            if (place == playerPlace) {
                e->pName = kPlayer;
                e->isPlayer = true;
                player = e.get();
            } else {
                e->pName = "B" + std::to_string(bot++);
                e->isAI = true;
            }
            PlayerScoreController::scoreList.push_back(e);
        }
        return player;
    }

    Object* Find(std::string_view path) const {
        engine::Transform* t = hud->transform().Find(path);
        return t ? &t->object() : nullptr;
    }
    std::string TextAt(std::string_view path) const {
        Object* o = Find(path);
        auto* t = o ? o->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
    EndPanelClick& Screen() const { return *hud->endPanel->GetComponent<EndPanelClick>(); }
    int Stat(const char* field) const { return stats->GetData<int>(field); }
    /// Runs frames for `seconds` of game (and real) time.
    void Run(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
    /// A key pressed for one frame and let go the next, as the keyboard and the interface see it.
    void PressKey(engine::KeyCode key, engine::ui::EditKey edit) {
        engine::Input::NewFrame();
        engine::Input::InjectKey(key, true);
        engine::ui::EventSystem::InjectKey(edit);
        Frames(1, kStep);
        engine::Input::NewFrame();
        engine::Input::InjectKey(key, false);
        Frames(1, kStep);
    }
    bool InMenuRoad() const { return engine::Object::Find("LoadingRoot") != nullptr; }

    Object* root = nullptr;
    UIController* hud = nullptr;
    tumble::StatisticalDataManager* stats = nullptr;
    tumble::EventCenter* events = nullptr;
    std::vector<std::string> prefsEvents;
};

// Every object the HUD, the result screen and the match look up by name or index is there, in
// the place and shape the lookups expect, and the HUD's fields point at them.
TEST_F(MatchHud, TheCanvasHoldsEveryObjectTheMatchLooksUp) {
    Mode(1);
    UIController& ui = Build();
    ASSERT_EQ(UIController::instance.Get(), &ui);
    EXPECT_EQ(ui.object().name(), names::kCanvas);
    EXPECT_NE(ui.GetComponent<engine::ui::Canvas>(), nullptr);

    for (const char* path : {"beginPanel/InputField", "gameRestPanel/Panel/Text1", "gameRestPanel/Panel/Text2",
                             "gameRestPanel/Panel/Text3", "endPanel/Win", "endPanel/HighButton", "endPanel/NormalButton",
                             "conPanel/CoinText", "conPanel/coin", "HitDownTipPanel/Image/who1", "tipPanel",
                             "gamePanel/life/num", "TouchPanel/FingerTouch", "readyText", "countDownCartoon",
                             "cancelTipPanel", "reloadTipPanel", "audioCtrlPanel", "ScoreBoard"})
        EXPECT_NE(Find(path), nullptr) << path;
    for (int place = 1; place <= 5; ++place)
        for (const char* part : {names::kRowName, names::kRowKill, names::kRowGold, names::kRowBg})
            EXPECT_NE(Find("endPanel/PlayerInfoPanel" + std::to_string(place) + "/" + part), nullptr)
                << place << " " << part;

    // The HUD's fields are wired, and set-up found the result texts and the name field.
    for (const auto* field : {&ui.beginPanel, &ui.endPanel, &ui.gamePanel, &ui.touchPanel, &ui.GearPanel, &ui.conPanel,
                              &ui.gameRestPanel, &ui.EndGameCarmer, &ui.ArrowPanel, &ui.AdPanel, &ui.musicBtn,
                              &ui.musicView, &ui.tipPanel, &ui.HitTipPanel, &ui.HitDownTipPanel, &ui.TowerControlPanel,
                              &ui.datapanel, &ui.whitePanel, &ui.tipText, &ui.newPlayModelPlane, &ui.buffPanel,
                              &ui.bullePanel, &ui.towerBullePanel})
        EXPECT_NE(field->Get(), nullptr);
    EXPECT_NE(ui.text1.Get(), nullptr);
    EXPECT_NE(ui.text3.Get(), nullptr);
    EXPECT_NE(ui.match_input.Get(), nullptr);
    ASSERT_NE(ui.bpc.Get(), nullptr);
    EXPECT_EQ(&ui.bpc->object(), ui.bullePanel.Get());
    EXPECT_NE(ui.endPanel->GetComponent<EndPanelClick>(), nullptr);

    // Index lookups: the intro plane's first four children are the modes in order, the coin
    // icon's first child is the coins' target, the counter's first text is "CoinText", the
    // loading cover's first child is its card.
    engine::Transform& plane = ui.newPlayModelPlane->transform();
    ASSERT_GE(plane.childCount(), 4);
    for (int m = 0; m < 4; ++m) EXPECT_EQ(plane.GetChild(m)->object().name(), "Mode" + std::to_string(m + 1));
    EXPECT_GE(Find("conPanel/coin")->transform().childCount(), 1);
    EXPECT_EQ(&ui.conPanel->GetComponentInChildren<engine::ui::Text>(true)->object(), Find("conPanel/CoinText"));
    EXPECT_GE(ui.AdPanel->transform().childCount(), 1);

    // What waits for the match starts hidden; the game panel's score board is found by name once shown.
    for (const auto* field : {&ui.gamePanel, &ui.touchPanel, &ui.gameRestPanel, &ui.endPanel, &ui.AdPanel,
                              &ui.tipPanel, &ui.newPlayModelPlane, &ui.whitePanel, &ui.EndGameCarmer})
        EXPECT_FALSE((*field)->activeSelf()) << (*field)->name();
    EXPECT_EQ(Object::Find(names::kGamePanel), nullptr);
    ui.openGamePanel();
    EXPECT_EQ(Object::Find(names::kGamePanel), ui.gamePanel.Get());

    // The stage builder hands the match controller its objects.
    tumble::GameController& game = Game();
    tumble::HandMatchHudTo(game, ui);
    EXPECT_EQ(game.canvas.Get(), &ui.object());
    EXPECT_EQ(game.gameTime.Get(), Find("gamePanel/ClockCard/gameTime"));
    EXPECT_EQ(game.readyText.Get(), Find("readyText"));
    EXPECT_EQ(game.countDownCartoon.Get(), Find("countDownCartoon"));
    EXPECT_EQ(game.cancelTipPanel.Get(), Find("cancelTipPanel"));
    EXPECT_EQ(game.fingerTouchP.Get(), ui.touchPanel.Get());
    ASSERT_EQ(game.markList.size(), 5u);
    EXPECT_EQ(game.markList, PlayerScoreController::instance->markList);
    // The begin panel's button starts the ready count-down by hand, once a scene opens the panel.
    ui.beginPanel->SetActive(true);
    Object* beginButton = Find("beginPanel/BeginButton");
    ASSERT_NE(beginButton, nullptr);
    beginButton->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(game.gameState(), tumble::RoundState::Ready);

    // The templates the HUD copies carry what it writes into.
    Object* line = engine::Assets::Instantiate(names::kHitTipTemplate);
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->transform().Find(names::kWho1), nullptr);
    EXPECT_NE(line->transform().Find(names::kWho2), nullptr);
    Object* rise = engine::Assets::Instantiate(names::kMoveUpTextTemplate);
    ASSERT_NE(rise, nullptr);
    EXPECT_NE(rise->GetComponent<tumble::TextUpMoveController>(), nullptr);
    EXPECT_NE(engine::Assets::Instantiate(names::kBulletBgTemplate)->GetComponent<engine::ui::Image>(), nullptr);

    // The result title keeps inside its ribbon's body (a long title is drawn smaller), clear of
    // the ribbon's tails and border.
    engine::ui::Canvas::UpdateLayout();
    const engine::ui::Rect banner = Find("endPanel/Win")->GetComponent<engine::ui::RectTransform>()->rect();
    const engine::ui::Rect title = Find("endPanel/Win/Text")->GetComponent<engine::ui::RectTransform>()->rect();
    EXPECT_LE(title.width, banner.width * 0.75f);
    EXPECT_LE(title.height, banner.height * 0.65f);
}

// One tip at a time: a second tip replaces the first and lives its own time from its start.
TEST_F(MatchHud, ASecondTipReplacesTheFirstAndLivesItsOwnTime) {
    UIController& ui = Build();
    ui.ShowTipTextDelay("first", 2.0f);
    Run(1.0f);
    ui.ShowTipTextDelay("second", 2.0f);
    EXPECT_EQ(TextAt("tipPanel"), "second");
    Run(1.5f);  // 2.5 s after the first: its hiding was cancelled
    EXPECT_TRUE(ui.tipPanel->activeSelf());
    Run(0.6f);  // 2.1 s after the second
    EXPECT_FALSE(ui.tipPanel->activeSelf());
}

// Kill-feed lines: which hits post one in which mode, and the names as typed.
TEST_F(MatchHud, KillFeedLinesByModeAndOrigin) {
    struct Case {
        const char* name;
        int mode;
        int rollerType;  // 0: a credit without a ball
        bool posted;
    };
    const std::vector<Case> cases = {
        {"mode 1 thrown ball", 1, 2, true},   {"mode 1 cannon ball", 1, 1, true},
        {"mode 3 thrown ball", 3, 2, false},  {"mode 3 cannon ball", 3, 1, true},
        {"mode 3 gear credit", 3, 0, true},   {"mode 2 thrown ball", 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        Mode(c.mode);
        UIController& ui = Build();
        tumble::BallInfo ball;
        ball.rollerType = c.rollerType;
        const std::string typed = "<color=red>Zed</color>";
        if (c.rollerType == 0) ui.ShowHitTipTextDelay(typed, "B1", 2);
        else ui.ShowHitTipTextDelay(ball, typed, "B1", 1);
        Frames(1, kStep);
        ASSERT_EQ(ui.HitTipPanel->transform().childCount(), c.posted ? 1 : 0);
        if (!c.posted) continue;
        Object& line = ui.HitTipPanel->transform().GetChild(0)->object();
        auto* who1 = line.transform().Find(names::kWho1)->object().GetComponent<engine::ui::Text>();
        EXPECT_EQ(who1->text(), typed);
        EXPECT_FALSE(who1->supportRichText);
        EXPECT_EQ(line.transform().Find(names::kWho2)->object().GetComponent<engine::ui::Text>()->text(), "B1");
    }
}

// Three hits within a second: three lines stand at once and go one by one, each 2 s after it came.
TEST_F(MatchHud, KillFeedLinesEachLiveTwoSeconds) {
    Mode(1);
    UIController& ui = Build();
    auto lines = [&] { return ui.HitTipPanel->transform().childCount(); };
    ui.ShowHitTipTextDelay("A", "B", 1);
    Run(0.4f);
    ui.ShowHitTipTextDelay("A", "C", 1);
    Run(0.4f);
    ui.ShowHitTipTextDelay("A", "D", 2);
    Frames(1, kStep);
    EXPECT_EQ(lines(), 3);
    Run(1.1f);  // 1.92 s after the first
    EXPECT_EQ(lines(), 3);
    Run(0.2f);  // past 2 s of the first only
    EXPECT_EQ(lines(), 2);
    Run(0.4f);
    EXPECT_EQ(lines(), 1);
    Run(0.4f);
    EXPECT_EQ(lines(), 0);
}

// A random coin gain stays in the table's range, both ends included, and is counted everywhere;
// coins that flew in only move the balance to what the caller passed.
TEST_F(MatchHud, CoinGainsRandomAndFlownIn) {
    tumble::LoadAllGoldXML::GoldData.minGold = 1;
    tumble::LoadAllGoldXML::GoldData.maxGold = 3;
    UIController& ui = Build();
    tumble::GameController& game = Game();
    engine::Preferences::SetInt("Gold", 100);
    engine::Preferences::SetInt("MostGold", 7);
    std::set<int> seen;
    int balance = 100;
    for (int i = 0; i < 40; ++i) {
        const int statBefore = Stat("gold");
        const int mostBefore = game.roundPlayerDataInfo.mostgold;
        prefsEvents.clear();
        ui.addCoinForCoinPanel(0);
        const int gain = engine::Preferences::GetInt("Gold") - balance;
        balance += gain;
        ASSERT_GE(gain, 1);
        ASSERT_LE(gain, 3);
        seen.insert(gain);
        EXPECT_EQ(Stat("gold"), statBefore + gain);
        EXPECT_EQ(game.roundPlayerDataInfo.mostgold, mostBefore + gain);
        EXPECT_EQ(prefsEvents, std::vector<std::string>{"4:" + std::to_string(7 + gain)});
        EXPECT_EQ(TextAt("conPanel/CoinText"), std::to_string(balance));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // The gain floats next to the counter.
    Object* counter = Find("conPanel/CoinText");
    ASSERT_GE(counter->transform().childCount(), 1);
    EXPECT_EQ(counter->transform().GetChild(0)->object().GetComponent<engine::ui::Text>()->text()[0], '+');

    const int statBefore = Stat("gold");
    const int mostBefore = game.roundPlayerDataInfo.mostgold;
    prefsEvents.clear();
    ui.addCoinForCoinPanel(balance + 5);
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), balance + 5);
    EXPECT_EQ(TextAt("conPanel/CoinText"), std::to_string(balance + 5));
    EXPECT_EQ(Stat("gold"), statBefore + 5);
    EXPECT_EQ(game.roundPlayerDataInfo.mostgold, mostBefore);
    EXPECT_TRUE(prefsEvents.empty());
}

// A balance at the top of its range stays there: a pick-up, a random gain and the gold count
// never wrap to a negative number.
TEST_F(MatchHud, CoinsOntoAFullBalanceStopAtTheTop) {
    tumble::LoadAllGoldXML::GoldData.minGold = 5;
    tumble::LoadAllGoldXML::GoldData.maxGold = 5;
    Build();
    constexpr int kTop = 2147483647;
    for (const bool flownIn : {true, false}) {
        SCOPED_TRACE(flownIn ? "coins flown in" : "a random gain");
        engine::Preferences::SetInt("Gold", kTop - 2);
        engine::Preferences::SetInt("MostGold", kTop - 1);
        prefsEvents.clear();
        if (flownIn) {
            tumble::CubeCollider::CreditGold(nullptr, 5, nullptr);
        } else {
            UIController::instance.Get()->addCoinForCoinPanel(0);
        }
        EXPECT_EQ(engine::Preferences::GetInt("Gold"), kTop);
        EXPECT_EQ(TextAt("conPanel/CoinText"), std::to_string(kTop));
        EXPECT_EQ(prefsEvents, std::vector<std::string>{"4:" + std::to_string(kTop)});
    }
}

// Throw pressed twice without a ball: the blink restarts, first step hides, and it ends 1 s
// after the second press with the pips shown.
TEST_F(MatchHud, PipBlinkRestartsAndEndsShown) {
    UIController& ui = Build();
    ui.StartBulletPanelBlink();
    Run(0.06f);
    EXPECT_FALSE(ui.bullePanel->activeSelf());
    Run(0.44f);
    ui.StartBulletPanelBlink();
    EXPECT_EQ(ui.bullePanelblinkIndex, 0);
    Run(0.94f);
    EXPECT_TRUE(ui.BulletPanelBlinking());
    Run(0.1f);
    EXPECT_FALSE(ui.BulletPanelBlinking());
    EXPECT_TRUE(ui.bullePanel->activeSelf());
    EXPECT_EQ(ui.bullePanelblinkIndex, 20);
}

class StandInBody : public tumble::IBody {
public:
    bool IsPlayerBody() const override { return true; }
};

// The ball slots follow the body's capacity at once, and the pips fill the first `count` slots.
TEST_F(MatchHud, BallSlotsAndPips) {
    UIController& ui = Build();
    auto* body = Object::Create("Body")->AddComponent<StandInBody>();
    body->maxBulletCount = 3;
    ui.InitMainPlayerBulletMaxCount(*body);
    body->maxBulletCount = 2;
    body->buffBulletCount = 2;
    ui.InitMainPlayerBulletMaxCount(*body);
    ASSERT_EQ(ui.bullePanel->transform().childCount(), 4);
    ui.bpc->UpdateCount(3);
    std::vector<std::string> sprites;
    for (auto* image : ui.bullePanel->GetComponentsInChildren<engine::ui::Image>(true))
        sprites.push_back(image->sprite().name);
    EXPECT_EQ(sprites, (std::vector<std::string>{"bulleticon", "bulleticon", "bulleticon", "bulletbox"}));
}

// The row of slots is as wide as its slots, so it stays centred under the clock whatever the
// number of slots; both pip looks are visible pictures.
TEST_F(MatchHud, ThePipRowFitsItsSlotsUnderTheClock) {
    UIController& ui = Build();
    auto* body = Object::Create("Body")->AddComponent<StandInBody>();
    auto* row = ui.bullePanel->GetComponent<engine::ui::RectTransform>();
    for (int slots : {1, 3}) {
        SCOPED_TRACE(testing::Message() << slots << " slots");
        body->maxBulletCount = slots;
        ui.InitMainPlayerBulletMaxCount(*body);
        engine::ui::Canvas::UpdateLayout();
        const engine::ui::Rect r = row->rect();
        EXPECT_NEAR(r.width, 72.0f * slots + 8.0f * (slots - 1), 0.5f);
        EXPECT_FLOAT_EQ(row->anchorMin().x, 0.5f);
    }
    ui.bpc->UpdateCount(1);
    for (auto* image : ui.bullePanel->GetComponentsInChildren<engine::ui::Image>(true)) {
        const auto& picture = image->sprite().texture;
        ASSERT_NE(picture, nullptr) << image->sprite().name;
        // The middle of the slot: the ball, or the dark hollow, not a see-through hole.
        EXPECT_GT(picture->GetPixel(picture->width / 2, picture->height / 2).a, 0.5f) << image->sprite().name;
    }
}

// The lives box shows the player's lives and follows every change of them, whoever makes it.
TEST_F(MatchHud, TheLivesBoxFollowsThePlayersLives) {
    UIController& ui = Build();
    ui.openGamePanel();
    tumble::GameController& game = Game();
    auto* info = Object::Create("Player")->AddComponent<tumble::PlayerInfo>();
    game.playerInfo = info;
    const auto shown = [&] { return TextAt(std::string(names::kGamePanel) + "/" + names::kLifeText); };
    Frames(1, kStep);
    EXPECT_EQ(shown(), "3");
    info->deadLife();
    Frames(1, kStep);
    EXPECT_EQ(shown(), "2");
    info->SetLife(info->Life() + 2);  // an extra-life buff
    Frames(1, kStep);
    EXPECT_EQ(shown(), "4");
}

// The ready count-down's cartoon counts 3, 2, 1 and GO, one tick each, from when it is shown.
TEST_F(MatchHud, TheCountDownCartoonCountsDownToGo) {
    Build();
    Object* cartoon = Find(names::kCountDownCartoon);
    ASSERT_NE(cartoon, nullptr);
    cartoon->SetActive(true);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 170; ++frame) {  // 3.4 s: the cartoon's time before GO
        const std::string text = TextAt(std::string(names::kCountDownCartoon) + "/Text");
        if (seen.empty() || seen.back() != text) seen.push_back(text);
        Frames(1, kStep);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "GO"}));
}

// The clock's last seconds blink through colour markup, which its label reads as colour.
TEST_F(MatchHud, TheClockReadsItsColourMarkup) {
    UIController& ui = Build();
    tumble::MatchHudObjects o = tumble::FindMatchHudObjects(ui);
    ASSERT_NE(o.gameTime.Get(), nullptr);
    auto* clock = o.gameTime->GetComponent<engine::ui::Text>();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->supportRichText);
}

// The mode introduction shows once per mode until a match of it reached the result screen, and
// its pause nests with the music dialog's.
// Each place on the board has a badge of its own, the same in every row, and the coin counter
// shows a coin: pictures, not plain squares.
TEST_F(MatchHud, BoardPlacesAndTheCoinArePictures) {
    Build();
    ASSERT_EQ(PlayerScoreController::instance->markList.size(), 5u);
    std::set<const engine::Image*> firstRow;
    for (const auto& row : PlayerScoreController::instance->markList) {
        engine::Transform& icons = *row->transform().GetChild(0);
        ASSERT_EQ(icons.childCount(), 5);
        for (int place = 0; place < 5; ++place) {
            const auto& picture = icons.GetChild(place)->object().GetComponent<engine::ui::Image>()->sprite().texture;
            ASSERT_NE(picture, nullptr) << "place " << place + 1;
            EXPECT_GT(picture->GetPixel(picture->width / 2, picture->height / 2).a, 0.5f);
            if (&row == &PlayerScoreController::instance->markList.front()) firstRow.insert(picture.get());
            else EXPECT_EQ(firstRow.count(picture.get()), 1u) << "the same badge for the same place in every row";
        }
    }
    EXPECT_EQ(firstRow.size(), 5u);
    const auto& coin = Find("conPanel/coin")->GetComponent<engine::ui::Image>()->sprite().texture;
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetPixel(0, 0).a, 0.0f) << "round, not a square";
}

TEST_F(MatchHud, ModeIntroductionPausesUntilClosed) {
    struct Case {
        int mode;
        bool playedBefore;
        bool shown;
    };
    for (const Case& c : {Case{1, false, true}, Case{3, false, true}, Case{4, false, true}, Case{3, true, false},
                          Case{0, false, false}}) {
        SCOPED_TRACE(c.mode);
        engine::World::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Preferences::DeleteAll();
        // The mode table is read before the stage opens, as the boot scene reads it.
        if (!tumble::LoadGameModeXML::GetGameModeItem(1)) Object::Create("Tables")->AddComponent<tumble::LoadGameModeXML>();
        for (int i = 0; i < 20 && !tumble::LoadGameModeXML::GetGameModeItem(1); ++i) Frames(1, kStep);
        Mode(c.mode);
        if (c.playedBefore) engine::Preferences::SetInt("PlayerGame" + std::to_string(c.mode), 1);
        UIController& ui = Build();
        EXPECT_EQ(ui.newPlayModelPlane->activeSelf(), c.shown);
        EXPECT_EQ(engine::Time::timeScale(), c.shown ? 0.0f : 1.0f);
        if (!c.shown) continue;
        engine::Transform& plane = ui.newPlayModelPlane->transform();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(plane.GetChild(i)->object().activeSelf(), i == c.mode - 1) << i;
        // Under the mode's name the card says what the mode asks, its table's line break kept.
        const tumble::GameModeItem* row = tumble::LoadGameModeXML::GetGameModeItem(c.mode);
        ASSERT_NE(row, nullptr);
        const std::string firstLine = row->tip.substr(0, row->tip.find("\\n"));
        EXPECT_EQ(TextAt("newPlayModelPlane/Mode" + std::to_string(c.mode) + "/Tip").substr(0, firstLine.size() + 1),
                  firstLine + "\n");
        ui.showMusicView();  // a second pause on top
        ui.CloseNewPlayModelPlane();
        ui.CloseNewPlayModelPlane();  // a second close gives back nothing
        EXPECT_FALSE(ui.newPlayModelPlane->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        ui.showMusicView();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

// The interim result: texts, the hidden pips, and 3 s later the result screen. The place
// statistics were recorded with the match's end, so showing the place counts nothing again.
TEST_F(MatchHud, InterimResultTextsAndNoSecondCountOfThePlace) {
    for (const int place : {1, 2, 3, 4, 5, 0}) {
        SCOPED_TRACE(place);
        engine::World::Reset();
        tumble::StatisticalDataManager::ShutDown();
        tumble::StatisticalDataManager::InitManager();
        stats = tumble::StatisticalDataManager::instance.Get();
        Object::Create("Tables")->AddComponent<tumble::LoadXML>();
        Mode(1);
        UIController& ui = Build();
        Game();  // the match whose place was recorded as it ended
        const int championBefore = Stat("championcount");
        const int winBefore = Stat("wincount");
        Scores(place);
        // A bot ahead of the player carries the player's name: the player is told by the flag.
        if (place != 1) PlayerScoreController::scoreList[0]->pName = kPlayer;
        ui.openGameRestPanel(0);
        ui.PlayerNum();  // asked again
        EXPECT_TRUE(ui.gameRestPanel->activeSelf());
        EXPECT_FALSE(ui.bullePanel->activeSelf());
        const std::vector<int> gold = {0, 100, 60, 40, 20, 10};
        if (place > 0) {
            EXPECT_EQ(ui.text1->text(), "本场名次：" + std::to_string(place));
            EXPECT_EQ(ui.text2->text(), "击倒数量：" + std::to_string(6 - place));
            EXPECT_EQ(ui.text3->text(), "获得金币：" + std::to_string(gold[static_cast<size_t>(place)]));
            EXPECT_FALSE(ui.endAwardText->object().activeSelf()) << "mode 1 pays no end award";
        } else {
            EXPECT_EQ(ui.text1->text(), "本场名次：");
        }
        EXPECT_EQ(Stat("championcount"), championBefore);
        EXPECT_EQ(Stat("wincount"), winBefore);

        Run(2.9f);
        EXPECT_FALSE(ui.endPanel->activeSelf());
        Run(0.2f);
        EXPECT_TRUE(ui.endPanel->activeSelf());
        EXPECT_FALSE(ui.gameRestPanel->activeSelf());
        EXPECT_TRUE(ui.EndGameCarmer->activeSelf());
        EXPECT_FALSE(ui.ArrowPanel->activeSelf());
    }
}

// The claim pays the place gold and the end award the match handed back for the player's place;
// both result panels show that end award on a line of its own, so what they show adds up to
// what is paid.
TEST_F(MatchHud, TheClaimPaysTheGoldOfTheMatchsResult) {
    Mode(2);
    UIController& ui = Build();
    tumble::GameController& game = Game();
    Scores(3, {9, 7, 2, 1, 0});
    game.context->result.place = 3;
    game.context->result.gold = 33;
    game.context->result.endAward = 7;
    game.context->resultReady = true;
    EXPECT_FALSE(Find("endPanel/EndAward")->activeSelf());
    ui.PlayerNum();
    ASSERT_NE(ui.endAwardText.Get(), nullptr);
    EXPECT_TRUE(ui.endAwardText->object().activeSelf());
    EXPECT_EQ(ui.endAwardText->text(), "模式奖励：+7");
    ui.openEndPanel();
    EXPECT_TRUE(Find("endPanel/EndAward")->activeSelf());
    EXPECT_EQ(TextAt("endPanel/EndAward"), "模式奖励：+7");
    // Each claim says what it pays: the place gold and the award, the place gold four times.
    EXPECT_EQ(TextAt(std::string("endPanel/") + names::kNormalPays), "+40 金币");
    EXPECT_EQ(TextAt(std::string("endPanel/") + names::kHighPays), "+139 金币");
    engine::Preferences::SetInt("Gold", 300);
    Screen().nomarlButtonShow();
    Run(0.7f);
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 340);
}

// Return is the throw too: a press as the result screen shows, or in its first moment, claims
// nothing; a later one takes the plain claim.
TEST_F(MatchHud, TheResultScreenTakesNoKeyInItsFirstMoment) {
    Mode(2);
    UIController& ui = Build();
    tumble::GameController& game = Game();
    Scores(3, {9, 7, 2, 1, 0});
    game.context->result.place = 3;
    game.context->result.gold = 33;
    game.context->resultReady = true;
    engine::Preferences::SetInt("Gold", 300);
    auto pressReturn = [this] { PressKey(engine::KeyCode::Return, engine::ui::EditKey::Enter); };
    ui.PlayerNum();
    ui.openEndPanel();
    pressReturn();
    Run(0.5f);
    pressReturn();
    Run(0.7f);
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 300) << "no claim in the screen's first moment";
    EXPECT_TRUE(hud->endPanel->activeSelf());
    pressReturn();
    Run(0.7f);
    EXPECT_GT(engine::Preferences::GetInt("Gold"), 300) << "the plain claim, once the screen has been seen";
}

// Escape in play opens the pause and stops the match; Escape again goes on, as the pause's go-on
// button does.
TEST_F(MatchHud, EscapeOpensThePauseAndEscapeAgainGoesOn) {
    Mode(1);
    Build();
    Game();
    Object* pause = Find(names::kReloadSceneView);
    ASSERT_NE(pause, nullptr);
    ASSERT_FALSE(pause->activeSelf());
    auto press = [this] { PressKey(engine::KeyCode::Escape, engine::ui::EditKey::Escape); };
    press();
    EXPECT_TRUE(pause->activeSelf()) << "Escape opens the pause";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "and the match stops";
    press();
    EXPECT_FALSE(pause->activeSelf()) << "Escape again closes it";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "and the match goes on";
}

// The result rows in finishing order; the player's row found by its flag even when a bot has
// the same name; today's best gold takes the end award only (the match's own best gold took
// the place gold and the award as the match ended).
TEST_F(MatchHud, ResultRowsInOrder) {
    Mode(2);  // end award 20
    UIController& ui = Build();
    tumble::GameController& game = Game();
    engine::Preferences::SetInt("MostGold", 5);
    Scores(3, {9, 7, 2, 1, 0});
    PlayerScoreController::scoreList[0]->pName = kPlayer;  // a bot named like the player
    PlayerScoreController::scoreList[1]->pName = "<b>Bo</b>";
    prefsEvents.clear();
    ui.openEndPanel();
    const std::vector<std::string> names = {kPlayer, "<b>Bo</b>", kPlayer, "B3", "B4"};
    const std::vector<std::string> kills = {"9", "7", "2", "1", "0"};
    const std::vector<std::string> gold = {"100", "60", "40", "20", "10"};
    for (int i = 0; i < 5; ++i) {
        const std::string row = "endPanel/PlayerInfoPanel" + std::to_string(i + 1) + "/";
        EXPECT_EQ(TextAt(row + "Name"), names[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(TextAt(row + "Kill"), kills[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(TextAt(row + "Gold"), gold[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(Find(row + "PlayerBg")->activeSelf(), i == 2) << i;
    }
    EXPECT_FALSE(Find("endPanel/PlayerInfoPanel2/Name")->GetComponent<engine::ui::Text>()->supportRichText);
    EXPECT_TRUE(Find("endPanel/Win")->activeSelf());
    EXPECT_EQ(Screen().addGold, 40);
    EXPECT_EQ(prefsEvents, std::vector<std::string>{"4:25"});

    // The end award that was counted is paid with the place gold.
    engine::Preferences::SetInt("Gold", 300);
    Screen().nomarlButtonShow();
    Run(0.7f);
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 360);
}

// The two claims against every way the host may answer. Each case: the player third (40 gold),
// balance 500, mode 1 (no end award).
TEST_F(MatchHud, ClaimsPayOnceAndAlwaysReachTheMenu) {
    using A = tumble::HostScript::Answer;
    struct Case {
        const char* name;
        int setting;
        bool boosted;
        std::optional<tumble::HostScript> answer;  // of the rewarded ad; none: no bridge call expected
        int gold;                                  // paid by the claims pressed
        bool thenNormal;                           // the normal claim is pressed after the boosted one ended
        int adsCounted;
    };
    const std::vector<Case> cases = {
        {"boosted, reward", 3, true, tumble::HostScript{A::Now}, 160, false, 1},
        {"boosted, reward later", 3, true, tumble::HostScript{A::AfterSeconds, 0, 0.5f}, 160, false, 1},
        {"boosted, reward twice", 3, true, tumble::HostScript{A::Twice}, 160, false, 1},
        {"boosted, no answer", 3, true, tumble::HostScript{A::Never}, 40, true, 0},
        {"boosted, bad payload", 3, true, tumble::HostScript{A::BadPayload, 0, 0.0f, "{\"num\":"}, 40, true, 0},
        {"boosted, host lacks the method", 3, true, tumble::HostScript{A::Missing}, 40, true, 0},
        {"boosted, unknown ad setting", 7, true, std::nullopt, 40, true, 0},
        {"boosted, social network setting", 1, true, std::nullopt, 40, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        SenceName::SenceIndex = 0;
        tumble::GameData::whichAdplatform = c.setting;
        Object::Create("Tables")->AddComponent<tumble::LoadXML>();
        Mode(1);
        engine::Preferences::SetInt("Gold", 500);
        engine::Preferences::SetInt("VideoTimes", 0);
        tumble::ScriptedHost& host = Host();
        if (c.answer) host.Script(tumble::host::kRewardedAd, *c.answer);
        host.Script(tumble::host::kInterstitialAd, tumble::HostScript{A::Never});
        UIController& ui = Build();
        Scores(3);
        ui.openEndPanel();
        EndPanelClick& screen = Screen();
        screen.doubleButtonShow();
        EXPECT_EQ(host.CallCount(tumble::host::kRewardedAd), c.answer ? 1 : 0);
        if (c.answer && (c.answer->answer == A::Never || c.answer->answer == A::AfterSeconds)) {
            screen.doubleButtonShow();  // pressed again while the ad is awaited: nothing more asked
            screen.nomarlButtonShow();
            EXPECT_EQ(host.CallCount(tumble::host::kRewardedAd), 1);
        }
        Run(1.2f);  // past the request's time limit
        if (c.thenNormal) {
            EXPECT_EQ(engine::Preferences::GetInt("Gold"), 500);
            EXPECT_TRUE(screen.ClaimOpen());
            screen.nomarlButtonShow();
        }
        screen.nomarlButtonShow();  // one claim per screen
        Run(5.0f);
        EXPECT_EQ(engine::Preferences::GetInt("Gold"), 500 + c.gold);
        EXPECT_EQ(engine::Preferences::GetInt("VideoTimes"), c.adsCounted);
        EXPECT_TRUE(InMenuRoad());
        EXPECT_EQ(SenceName::SenceIndex, names::kMenuIndex);
    }
}

// The normal claim pays the place gold once onto the balance as it is at payout, and leaves for
// the menu either at once or after the interstitial (whichever the draw picks), even when the
// interstitial never answers.
TEST_F(MatchHud, NormalClaimPaysPlaceGoldAndLeaves) {
    using A = tumble::HostScript::Answer;
    bool sawInterstitial = false;
    bool sawDirect = false;
    for (int seed = 1; seed <= 8; ++seed) {
        for (A answer : {A::Now, A::Never}) {
            SCOPED_TRACE(seed);
            engine::World::Reset();
            engine::Random::Global().Seed(static_cast<uint64_t>(seed));
            SenceName::SenceIndex = 0;
            tumble::GameData::whichAdplatform = 3;
            Object::Create("Tables")->AddComponent<tumble::LoadXML>();
            Mode(1);
            engine::Preferences::SetInt("Gold", 500);
            tumble::ScriptedHost& host = Host();
            host.Script(tumble::host::kInterstitialAd, tumble::HostScript{answer});
            UIController& ui = Build();
            Scores(2);
            ui.openEndPanel();
            engine::Preferences::SetInt("Gold", 507);  // coins that arrived after the screen was filled
            const int statBefore = Stat("gold");
            Screen().nomarlButtonShow();
            tumble::RewardSlots::Pay(0);  // a boosted reward after the normal claim pays nothing
            Run(0.62f);
            EXPECT_EQ(engine::Preferences::GetInt("Gold"), 567);
            EXPECT_EQ(TextAt("conPanel/CoinText"), "567");
            EXPECT_EQ(Stat("gold"), statBefore + 60);
            Run(3.0f);
            const bool interstitial = host.CallCount(tumble::host::kInterstitialAd) == 1;
            (interstitial ? sawInterstitial : sawDirect) = true;
            EXPECT_EQ(engine::Preferences::GetInt("Gold"), 567);
            EXPECT_TRUE(std::find(host.analytics.begin(), host.analytics.end(), "event end_noboost_01 label=5") !=
                        host.analytics.end());
            EXPECT_TRUE(InMenuRoad());
            EXPECT_EQ(SenceName::SenceIndex, names::kMenuIndex);
        }
    }
    EXPECT_TRUE(sawInterstitial);
    EXPECT_TRUE(sawDirect);
}

// Without a score entry the claims pay nothing and the screen still leaves; the ad cover's close
// leaves after the normal claim and stays after the boosted one.
TEST_F(MatchHud, NoEntryAndTheAdCover) {
    tumble::GameData::whichAdplatform = 3;
    engine::Preferences::SetInt("Gold", 500);
    Host();
    UIController& ui = Build();
    Scores(0);
    ui.openEndPanel();
    EXPECT_FALSE(Screen().HasPlayerEntry());
    EXPECT_FALSE(Find("endPanel/Win")->activeSelf());
    Screen().nomarlButtonShow();
    Run(5.0f);
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 500);
    EXPECT_TRUE(InMenuRoad());

    engine::World::Reset();
    SenceName::SenceIndex = 0;
    UIController& again = Build();
    again.whithAdButton = 2;
    again.AdPanel->SetActive(true);
    again.CloseAdPanel();
    Frames(2, kStep);
    ASSERT_FALSE(InMenuRoad());
    EXPECT_FALSE(again.AdPanel->activeSelf());
    again.whithAdButton = 1;
    again.CloseAdPanel();
    Frames(2, kStep);
    EXPECT_TRUE(InMenuRoad());
    EXPECT_EQ(SenceName::SenceIndex, names::kMenuIndex);
}

}  // namespace
