#include "match/StartGame.h"
#include "match/MatchContext.h"

#include "arena/PropFactory.h"
#include "characters/CharacterTemplates.h"
#include "match/MatchSide.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/LanguageXML.h"
#include "core/LoadAudioXML.h"
#include "core/LoadGameModeXML.h"
#include "core/XmlLoader.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/MatchBots.h"
#include "records/BagXMLloadManager.h"
#include "records/ShopXMLloadManager.h"
#include "records/StatisticalDataManager.h"
#include "match/AllBallLoader.h"
#include "match/BallDataLoader.h"
#include "match/CatchManager.h"
#include "match/Logic.h"
#include "match/PlayerBornPositionController.h"
#include "match/PlayerScoreController.h"
#include "records/LoadPlayerLevelXML.h"

namespace tumble {

engine::Handle<StartGame> StartGame::instance;
bool StartGame::disableInput = false;
static const ClassStatics::Registrar kStaticsStartGame{"StartGame", &StartGame::ResetStatics};
bool MatchSide::lifeImagesShown() const {
    const StartGame* start = parts.start.Get();
    return start && start->isShowLifeImage;
}

bool MatchSide::readyIsGo() const {
    const StartGame* start = parts.start.Get();
    return start && start->readyGamesIsGO;
}

// The switch's true lets the input through (StartGame.h).
bool MatchSide::inputAllowed() const { return StartGame::disableInput; }

namespace {
constexpr const char* kTag = "StartGame";
}

void StartGame::Awake() {
    instance = this;
    // The character templates are made in code; they exist once registered.
    RegisterCharacterTemplates();
    if (engine::Assets::HasTemplate(names::kMainTemplate))
        mainPrefab = names::kMainTemplate;
    else
        engine::Log::Error(kTag, "Prefabs/Main 资源没有找到");
}

bool StartGame::ReadMissingTables() {
    // Through the loading scene every table is in memory already; a stage opened on its own
    // (from the command line) reads what the match looks up before anything is made.
    StatisticalDataManager::InitManager();
    engine::Object* readers = nullptr;
    auto reader = [&readers]() -> engine::Object& {
        if (!readers) readers = engine::Object::Create(names::kConfigReaders);
        return *readers;
    };
    if (LoadGameModeXML::AllGameMode.empty()) reader().AddComponent<LoadGameModeXML>();
    if (ShopXMLloadManager::shopitemlist.empty()) reader().AddComponent<ShopXMLloadManager>();
    if (AllBallLoader::Count() == 0) reader().AddComponent<AllBallLoader>();
    if (BallDataLoader::Count() == 0) reader().AddComponent<BallDataLoader>();
    if (LoadAudioXML::GameAudioList.empty()) reader().AddComponent<LoadAudioXML>();
    if (LanguageXML::langs.empty()) reader().AddComponent<LanguageXML>();
    if (LoadPlayerLevelXML::madelList.empty()) reader().AddComponent<LoadPlayerLevelXML>();
    // The bag keeps its own object across scenes, so it cannot share the readers' one.
    if (!BagXMLloadManager::Instance) engine::Object::Create("BagXMLloadManager")->AddComponent<BagXMLloadManager>();
    if (readers) engine::Log::Info(kTag, "stage opened directly: reading its tables first");
    return readers != nullptr;
}

int StartGame::DrawPlayerSlot(std::vector<int>& slots, engine::Random& draws) {
    if (slots.empty()) return 0;
    const int drawn = draws.Range(0, static_cast<int>(slots.size()));
    const int slot = slots[static_cast<size_t>(drawn)];
    slots.erase(slots.begin() + drawn);
    return slot;
}

engine::Routine StartGame::SetUpWhenTablesArrive(StartGame* self) {
    // The readers start this frame and deliver from the next one on.
    co_await engine::NextFrame();
    const double until = engine::Time::realtimeSinceStartup() + kTableWaitSeconds;
    while (XmlLoader::PendingReads() > 0 && engine::Time::realtimeSinceStartup() < until)
        co_await engine::NextFrame();
    if (XmlLoader::PendingReads() > 0)
        engine::Log::Warn(kTag, "tables still reading after " + std::to_string(kTableWaitSeconds) +
                                    " s; the match starts with what has arrived");
    self->SetUp();
}

void StartGame::Start() {
    if (!bronPoint) bronPoint = engine::Object::Find(names::kBronPoint);
    if (!bronPoint) {
        engine::Log::Error(kTag, "出生点错误");
        return;
    }
    readsOwnTables_ = ReadMissingTables();
    if (readsOwnTables_)
        StartCoroutine(SetUpWhenTablesArrive(this), "SetUp");
    else
        SetUp();
}

void StartGame::SetUp() {
    engine::Object* m = mainPrefab.empty() ? nullptr : engine::Assets::Instantiate(mainPrefab);
    if (!m) {
        engine::Log::Error(kTag, "Prefabs/Main 资源没有找到");
        return;
    }
    mainObject = m;
    // A match starts from nothing of the last one: its score list was read by the result screen
    // and the lobby, and the spawner and the roster are made again below.
    PlayerScoreController::scoreList.clear();
    Logic::instance.Reset();
    spawner.Reset();
    bots->ForgetRoster();
    if (PlayerBornPositionController* born = PlayerBornPositionController::instance.Get()) born->setBornPlaneScale();

    scoreSlots = {1, 2, 3, 4, 5};
    Logic* logic = m->AddComponent<Logic>();
    logic->matchSetup = matchSetup;
    logic->bots = bots;
    logic->draws.Hand(draws.Handed());
    logic->bodyDraws = match ? match->randomStream() : nullptr;
    logic->matchLinks = matchLinks;
    logic->cameras = cameras;
    playerSlot = DrawPlayerSlot(scoreSlots, draws.Draws());
    spawner = logic;
    logic->Init(playerSlot);
    logic->StartGameLogic();

    bots->MakeRoster(*m, scoreSlots, match ? match->mode() : 1, draws.Handed(), matchLinks, cameras);

    if (!GameData::IsNewPlayerHelp) {
        if (CatchManager* catches = CatchManager::instance.Get()) catches->CreateCatchs();
        if (PropFactory* props = PropFactory::instance.Get()) props->createProps();
    }
}

}  // namespace tumble
