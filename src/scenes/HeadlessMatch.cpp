#include "scenes/HeadlessMatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "ai/AIRole.h"
#include "characters/PlayerInfo.h"
#include "core/Extensions.h"
#include "core/JsonUtil.h"
#include "core/LoadGameModeXML.h"
#include "core/Names.h"
#include "lobby/TimerController.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SavedJson.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "records/ClockGuard.h"
#include "engine/audio/Audio.h"
#include "engine/platform/StopSignal.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "host/HostApplication.h"
#include "host/HostServices.h"
#include "host/LoginStartView.h"
#include "host/ScriptedHost.h"
#include "records/RecordsForHost.h"
#include "records/StatisticalDataInfo.h"
#include "records/StatisticalDataManager.h"
#include "records/Wallet.h"
#include "match/EndPanelClick.h"
#include "match/GameController.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "lobby/ScrollViewController.h"
#include "match/UIController.h"
#include "rewards/CapsuleStationController.h"
#include "rewards/SlotMachineController.h"
#include "scenes/MatchChoices.h"
#include "scenes/Scenes.h"

namespace tumble {

namespace {

constexpr const char* kTag = "HeadlessMatch";
constexpr float kStep = 0.02f;  // one physics step per frame
/// The calendar the game sees when the run starts: 2026-01-05 10:00 UTC, a Monday morning.
constexpr int64_t kStartMillis = 1'767'607'200'000;

/// Where the run's calendar starts: the fixed morning above, or, on a save folder that has seen a
/// later moment (a player's own folder: its last pause or quit, or the last moment a run was seen
/// running there), that moment, so a headless run never takes a player's calendar back and makes
/// the next real start renew the day again.
int64_t StartMillis() {
    int64_t start = kStartMillis;
    if (const std::optional<int64_t> seen = ClockGuard::LatestMillis()) start = std::max(start, *seen);
    for (const char* key : {"LastTime", "LastRunningTime"}) {
        const std::optional<int64_t> ticks =
            TimerController::DateTextToUtcTicks(engine::Preferences::GetString(key), engine::WallTime{kStartMillis, 0});
        if (ticks)
            start = std::max(start, (*ticks - engine::WallClock::kUnixEpochTicks) / (engine::WallClock::kTicksPerSecond / 1000));
    }
    return start;
}

/// The frame loop of the run: fixed frames, the wall clock moved with them, steps counted.
class Runner {
public:
    explicit Runner(PlayerDriver& driver) : driver_(driver), startMillis_(StartMillis()) {
        engine::WallClock::SetSource([this] { return engine::WallTime{startMillis_ + frames_ * 20, 0}; });
    }
    ~Runner() { engine::WallClock::SetSource({}); }
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    void Frame() {
        if (GameController* game = GameController::Instance.Get(); game && driving_) driver_.Step(*game, kStep);
        engine::World::Frame(kStep);
        // Nothing hears a headless run, and the recording backend keeps every sound it was asked
        // to play: without this a long match, and a long run of matches, grows by all of them.
        engine::Audio::ClearRecorded();
        ++frames_;
        steps_ += engine::World::lastFrameTimings().steps;
    }
    /// Frames until `done` holds; false when it does not within `seconds` of frames.
    template <class Pred>
    bool Until(Pred done, float seconds) {
        for (int n = static_cast<int>(seconds / kStep); n > 0; --n) {
            if (done()) return true;
            // A stop asked by SIGTERM or SIGINT ends the wait between frames; the run then quits.
            if (engine::StopSignal::Raised()) return false;
            Frame();
        }
        return done();
    }
    int64_t steps() const { return steps_; }
    /// The driver takes the player's character from the next frame on.
    void BeginMatch(GameController& game) {
        driver_.BeginMatch(game);
        driving_ = true;
    }
    void SetDriving(bool on) { driving_ = on; }

private:
    PlayerDriver& driver_;
    int64_t startMillis_ = 0;
    int64_t frames_ = 0;
    int64_t steps_ = 0;
    bool driving_ = false;
};

int ActiveIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }
bool InMatchScene() { return ActiveIndex() == names::kStage1Index || ActiveIndex() == names::kStage2Index; }

/// The runner's player draws no buff: it leaves a pre-match draw screen by its way to the match,
/// once per screen.
bool LeaveDrawScreens(int& leftScene) {
    const int active = engine::SceneManager::loadCount();
    if (leftScene == active) return false;
    engine::Object* canvas = engine::Object::Find(names::kCanvas);
    if (!canvas) return false;
    if (auto* machine = canvas->GetComponent<SlotMachineController>()) {
        machine->CloseMachine();
    } else if (auto* station = canvas->GetComponent<CapsuleStationController>()) {
        station->EnterGame(false);
    } else {
        return false;
    }
    leftScene = active;
    return true;
}

/// The lifetime seconds played as the statistics file on disk holds them; nullopt when it
/// cannot be read.
std::optional<int> SavedLiveTime() {
    const std::optional<std::string> text =
        engine::Files::ReadText(JsonUtil::PathFor(StatisticalDataInfo::kTypeName));
    if (!text) return std::nullopt;
    const nlohmann::json record = engine::SavedJson::Parse(*text);
    if (!record.is_object() || !record.contains("livetime") || !record["livetime"].is_number_integer())
        return std::nullopt;
    return record["livetime"].get<int>();
}

int MemoryLiveTime() {
    const StatisticalDataManager* stats = StatisticalDataManager::instance.Get();
    return stats ? stats->GetData<int>("livetime") : -1;
}

/// Every character on the final board, in its order, with the lives its record holds and
/// whether its entry counts it out.
std::vector<CharacterOutcome> Board() {
    std::vector<CharacterOutcome> out;
    const std::vector<PlayerInfo*> records = engine::World::FindAll<PlayerInfo>(true);
    int place = 0;
    for (const std::shared_ptr<PlayerScore>& entry : PlayerScoreController::scoreList) {
        if (!entry) continue;
        CharacterOutcome c;
        c.name = entry->pName;
        c.place = ++place;
        c.hits = entry->score;
        c.eliminated = !entry->isAlive;
        c.player = entry->isPlayer;
        // A bot's record numbers the bot, not its score slot: its role knows its own entry.
        for (const PlayerInfo* info : records) {
            if (info->isAI != entry->isAI) continue;
            const AIRole* role = info->isAI ? info->GetComponent<AIRole>() : nullptr;
            if (info->isAI && (!role || role->playerScore.Get() != entry.get())) continue;
            c.lives = info->Life();
            break;
        }
        out.push_back(std::move(c));
    }
    return out;
}

/// One match from the menu to the menu again. Fills `result`; false when the road broke.
bool PlayOne(Runner& run, const HeadlessMatchSettings& settings, MatchOutcome& result) {
    const int64_t stepsBefore = run.steps();
    auto fail = [&](std::string why) {
        result.reason = std::move(why);
        result.steps = run.steps() - stepsBefore;
        return false;
    };
    // The menu reads its tables in its first frames; then the chooser takes the mode.
    run.Until([] { return false; }, 0.1f);
    engine::Object* scroll = engine::Object::Find(names::kScrollView);
    ScrollViewController* chooser = scroll ? scroll->GetComponent<ScrollViewController>() : nullptr;
    engine::Object* startObject = engine::Object::Find(names::kMenuStartButton);
    engine::ui::Button* start = startObject ? startObject->GetComponent<engine::ui::Button>() : nullptr;
    if (ActiveIndex() != names::kMenuIndex || !chooser || !start) return fail("the menu is not up");
    // The runner's player always has the strength the mode asks; a tool should not stall on it.
    if (const GameModeItem* row = LoadGameModeXML::GetGameModeItem(settings.mode)) {
        if (!Wallet::CanPay(Currency::Strength, row->LessStrength)) Wallet::Set(Currency::Strength, row->LessStrength);
    } else {
        return fail("mode " + std::to_string(settings.mode) + " has no row in the mode table");
    }
    // ... and every mode open, whatever its medal level.
    for (int i = 1; i <= 3; ++i) engine::Preferences::SetInt("GameModelCloset" + std::to_string(i), 1);
    chooser->SetGamePlayModel(settings.mode);
    start->Press();
    // The runner's player buys no buff. The capsule station's own way on is taken before the
    // station has shown a frame, so a seeded match of these modes plays out the same whether or
    // not a draw screen stands before it; the slot machine is left on its first frame.
    if (const GameModeItem* row = LoadGameModeXML::GetGameModeItem(settings.mode); row && row->tigerprop == 0)
        engine::SceneManager::LoadScene(names::kHuman1Scene);
    int leftScene = -1;
    if (!run.Until([&] { LeaveDrawScreens(leftScene); return InMatchScene(); }, 15.0f))
        return fail("the menu's start did not open a match stage");
    if (!run.Until([] { return GameController::Instance.Get() != nullptr; }, 5.0f))
        return fail("the match stage has no game controller");
    run.Frame();  // the controller reads the mode when it starts
    GameController* started = GameController::Instance.Get();
    if (!started) return fail("the match stage closed as it opened");
    GameController& game = *started;
    if (game.PlayerGameModel != settings.mode)
        return fail("the stage plays mode " + std::to_string(game.PlayerGameModel));
    run.BeginMatch(game);
    const int liveBefore = MemoryLiveTime();

    // The match, with the mode's introduction closed as a player's tap closes it.
    const bool over = run.Until(
        [&] {
            if (UIController* ui = UIController::instance.Get()) ui->CloseNewPlayModelPlane();
            return game.gameState() == RoundState::GameOver;
        },
        settings.matchLimitSeconds);
    run.SetDriving(false);
    if (!over) {
        result.characters = Board();
        return fail("the match did not end within " + std::to_string(static_cast<int>(settings.matchLimitSeconds)) +
                    " s of game time");
    }
    result.clock = game.gameCountDown();
    UIController* ui = UIController::instance.Get();
    if (!ui || !ui->endPanel.Get()) return fail("the match has no result screen");
    if (!run.Until([&] { return ui->endPanel->activeSelf(); }, 10.0f)) return fail("the result screen never came up");
    result.characters = Board();

    // The statistics on disk hold the match's time played.
    const int played = game.TimePlayed();
    const std::optional<int> saved = SavedLiveTime();
    if (!saved || *saved != MemoryLiveTime() || *saved != liveBefore + played)
        return fail("the statistics were not saved (livetime on disk " + (saved ? std::to_string(*saved) : "unreadable") +
                    ", expected " + std::to_string(liveBefore + played) + ")");

    auto* screen = ui->endPanel->GetComponent<EndPanelClick>();
    if (!screen) return fail("the result screen has no claim");
    screen->nomarlButtonShow();
    if (!run.Until([] { return ActiveIndex() == names::kMenuIndex; }, 20.0f))
        return fail("the result screen's claim did not return to the menu");
    result.steps = run.steps() - stepsBefore;
    result.ended = true;
    return true;
}

}  // namespace

std::string MatchOutcome::Json() const {
    nlohmann::json chars = nlohmann::json::array();
    for (const CharacterOutcome& c : characters)
        chars.push_back({{"name", c.name}, {"place", c.place}, {"hits", c.hits}, {"lives", c.lives},
                         {"eliminated", c.eliminated}});
    nlohmann::ordered_json j;
    j["mode"] = mode;
    j["seed"] = seed;
    j["ended"] = ended;
    if (!ended) j["reason"] = reason;
    j["characters"] = chars;
    j["clock"] = clock;
    j["steps"] = steps;
    j["nanRefused"] = nanRefused;
    // The figures that differ from run to run come last, so a comparison can cut the line there.
    j["wall_seconds"] = wallSeconds;
    j["rssMB"] = rssMB;
    j["peakRssMB"] = peakRssMB;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ProcessMemory ReadProcessMemory() {
    ProcessMemory out;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return out;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) out.rssMB = static_cast<double>(kb) / 1024.0;
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) out.peakRssMB = static_cast<double>(kb) / 1024.0;
    }
    std::fclose(status);
    return out;
}

std::vector<MatchOutcome> RunHeadlessMatches(const HeadlessMatchSettings& settings, PlayerDriver& driver) {
    std::vector<MatchOutcome> outcomes;
    engine::World::Reset();
    // Every match of the run plays the seed; the lobby's own draws between them start from it too.
    SetMatchSeed(settings.seed);
    engine::Random::Global().Seed(settings.seed);
    engine::Random::Presentation().Seed(2);  // what only shows starts alike in every run
    HostApplication::Install(std::make_unique<ScriptedHost>());
    RegisterGameScenes();
    CreateHostServices(std::make_shared<RecordsForHost>());
    {
        Runner run(driver);
        // The runner plays matches: a fresh save counts as a player who finished the training.
        if (!engine::Preferences::HasKey("FristLogin")) engine::Preferences::SetInt("FristLogin", 1);
        // No one can answer the consent panel of a fresh save: it is agreed to as a player would.
        LoginStartView::agreeForHeadlessRun = true;
        engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
        const bool menu = run.Until([] { return ActiveIndex() == names::kMenuIndex; }, 10.0f);
        for (int k = 0; k < settings.matches; ++k) {
            MatchOutcome result;
            result.mode = settings.mode;
            result.seed = settings.seed;
            const auto began = std::chrono::steady_clock::now();
            const int64_t refusedBefore = Extensions::RefusedCount();
            if (!menu) {
                result.reason = "the boot did not open the menu";
            } else {
                PlayOne(run, settings, result);
            }
            result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            result.nanRefused = Extensions::RefusedCount() - refusedBefore;
            const ProcessMemory memory = ReadProcessMemory();
            result.rssMB = memory.rssMB;
            result.peakRssMB = memory.peakRssMB;
            if (engine::StopSignal::Raised() && !result.ended) {
                engine::Log::Info(kTag, "match " + std::to_string(k + 1) + " stopped by a signal; the run quits");
                break;
            }
            if (!result.ended) engine::Log::Info(kTag, "match " + std::to_string(k + 1) + ": " + result.reason);
            outcomes.push_back(std::move(result));
            if (engine::StopSignal::Raised()) break;
            if (!outcomes.back().ended) break;
        }
        engine::World::Quit();
        engine::World::Reset();
    }
    HostApplication::Install(nullptr);
    return outcomes;
}

}  // namespace tumble
