#include "match/StartGame.h"

#include "ai/AILogic.h"
#include "arena/PropFactory.h"
#include "characters/CharacterTemplates.h"
#include "characters/MatchHooks.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "match/CatchManager.h"
#include "match/Logic.h"
#include "match/PlayerBornPositionController.h"
#include "match/PlayerScoreController.h"

namespace tumble {

engine::Handle<StartGame> StartGame::instance;
bool StartGame::disableInput = false;
static const ClassStatics::Registrar kStaticsStartGame{"StartGame", &StartGame::ResetStatics};
static const MatchHooks::Installer kHooksStartGame{[](MatchHooks& h) {
    h.lifeImagesShown = [] {
        const StartGame* start = StartGame::instance.Get();
        return start && start->isShowLifeImage;
    };
    h.readyIsGo = [] {
        const StartGame* start = StartGame::instance.Get();
        return start && start->readyGamesIsGO;
    };
    // disableInput true means input is allowed.
    h.inputAllowed = [] { return StartGame::disableInput; };
}};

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

void StartGame::Start() {
    if (!bronPoint) bronPoint = engine::Object::Find(names::kBronPoint);
    if (!bronPoint) {
        engine::Log::Error(kTag, "出生点错误");
        return;
    }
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
    AILogic::Instance.Reset();
    if (PlayerBornPositionController* born = PlayerBornPositionController::instance.Get()) born->setBornPlaneScale();

    scoreSlots = {1, 2, 3, 4, 5};
    Logic* logic = m->AddComponent<Logic>();
    const int drawn = engine::Random::Global().Range(0, static_cast<int>(scoreSlots.size()));
    playerSlot = scoreSlots[static_cast<size_t>(drawn)];
    scoreSlots.erase(scoreSlots.begin() + drawn);
    logic->Init(playerSlot);
    logic->StartGameLogic();

    m->AddComponent<AILogic>()->Init(scoreSlots);

    if (!GameData::IsNewPlayerHelp) {
        if (CatchManager* catches = CatchManager::instance.Get()) catches->CreateCatchs();
        if (PropFactory* props = PropFactory::instance.Get()) props->createProps();
    }
}

}  // namespace tumble
