#include "ai/AIStartGame.h"

#include <iterator>

#include "ai/LoadNPCNameXML.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"

namespace tumble {

engine::Handle<AIStartGame> AIStartGame::Instance;
bool AIStartGame::disableInput = false;
static const ClassStatics::Registrar kStaticsAIStartGame{"AIStartGame", &AIStartGame::ResetStatics};

namespace {
constexpr const char* kTag = "AIStartGame";
}

void AIStartGame::ResetStatics() {
    Instance.Reset();
    disableInput = false;
}

void AIStartGame::Awake() {
    Instance = this;
    if (!engine::Assets::HasTemplate(names::kMainTemplate)) engine::Log::Error(kTag, "Prefabs/Main 资源没有找到");
}

void AIStartGame::Start() {
    // The roster looks again when it is made; this line tells the stage's author early.
    if (!HasSpawnPoints()) engine::Log::Error(kTag, "出生点错误");
    DrawNames();
}

bool AIStartGame::HasSpawnPoints() const {
    for (const auto& point : bronPoints)
        if (point) return true;
    return false;
}

void AIStartGame::DrawNames() {
    const std::map<int, std::string>& table = LoadNPCNameXML::NPCNames;
    if (table.empty()) return;
    // Two bots may draw the same name; the board tells them apart by skin.
    const size_t count = GameData::IsNewPlayerHelp ? 1 : aiPlayerName.size();
    for (size_t i = 0; i < count; ++i) {
        const int drawn = draws.Draws().Range(0, static_cast<int>(table.size()));
        aiPlayerName[i] = std::next(table.begin(), drawn)->second;
    }
}

}  // namespace tumble
