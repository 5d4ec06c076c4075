#include "match/PlayerScoreController.h"

#include <algorithm>
#include <string>

#include "match/MatchSide.h"
#include "characters/PlayerInfo.h"
#include "characters/Role.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "match/BallInfo.h"
#include "match/GameController.h"
#include "match/PlayerScore.h"
#include "match/UIController.h"

namespace tumble {

engine::Handle<PlayerScoreController> PlayerScoreController::instance;
std::vector<std::shared_ptr<PlayerScore>> PlayerScoreController::scoreList;
static const ClassStatics::Registrar kStaticsPlayerScoreController{"PlayerScoreController", [] {
    PlayerScoreController::instance.Reset();
    PlayerScoreController::scoreList.clear();
}};
void MatchSide::countOut(engine::Object& role) {
    const Role* owner = role.GetComponent<Role>();
    PlayerScore* entry = owner ? PlayerScore::Of(owner->playerScore) : nullptr;
    for (const auto& e : PlayerScoreController::scoreList)
        if (!entry && e && e->role.Get() == &role) entry = e.get();
    if (!entry) return;
    entry->isAlive = false;
    entry->AddScore(0, nullptr);
}

namespace {

constexpr const char* kTag = "PlayerScoreController";
constexpr const char* kPlaceOwedKey = "MedalPlaceOwed";
constexpr int kCannonBall = 1;
constexpr int kPlayerImage = 4;

int ImageItem(int imageID) {
    switch (imageID) {
    case 0: return 1103;
    case 1: return 1102;
    case 2: return 1106;
    case 3: return 1104;
    case kPlayerImage: return engine::Preferences::GetInt("MyPlayerMode");
    default: return 0;
    }
}

// Shows a name on a board row. Names are typed by players, so the row never reads markup: a
// name such as "<color=red>" stays those characters.
void ShowName(engine::Object& row, const PlayerScore& entry, bool highlight) {
    auto* text = row.GetComponent<engine::ui::Text>();
    if (!text) {
        engine::Log::Warn(kTag, "board row '" + row.name() + "' has no text; its name is not shown");
        return;
    }
    text->supportRichText = false;
    text->SetText(entry.pName);
    text->SetColor(highlight ? engine::Color::Yellow() : engine::Color::White());
}

// The row's place icon `icon` (0 is first place), or null when the row lacks it.
engine::Object* PlaceIcon(engine::Object& row, int icon) {
    engine::Transform* icons = row.transform().GetChild(0);
    engine::Transform* chosen = icons ? icons->GetChild(icon) : nullptr;
    if (!chosen) engine::Log::Warn(kTag, "board row '" + row.name() + "' has no place icon " + std::to_string(icon));
    return chosen ? &chosen->object() : nullptr;
}

}  // namespace

void PlayerScore::AddScore(int value, const BallInfo* ball) {
    // Once the match is over the list is its result: the place saved, the result screen, the
    // place statistics and the medal credit all read this order, so nothing re-orders it.
    if (const GameController* game = GameController::Instance.Get(); game && game->gameState() == RoundState::GameOver)
        return;
    const int mode = PlayerScoreController::Mode();
    // Mode 3 is the cannon mode: of the balls, only a cannon ball's hit scores there. A credit
    // that counts nothing still redraws, as every credit does.
    const bool counts = !(mode == 3 && ball && ball->rollerType != kCannonBall);
    if (counts) score += value;
    if (PlayerScoreController* board = PlayerScoreController::instance.Get()) board->Redraw();
}

void PlayerScoreController::Awake() { instance = this; }

PlayerScore* PlayerScoreController::EntryOf(const engine::Object* role) {
    if (!role) return nullptr;
    if (const Role* r = role->GetComponent<Role>())
        if (PlayerScore* entry = PlayerScore::Of(r->playerScore)) return entry;
    for (const auto& entry : scoreList)
        if (entry && entry->role.Get() == role) return entry.get();
    // The player's entry is the only one marked as the player's; a bot without a root on its
    // entry has none (its record's number is the bot's, not a score slot).
    const PlayerInfo* info = role->GetComponent<PlayerInfo>();
    if (!info || info->isAI) return nullptr;
    for (const auto& entry : scoreList)
        if (entry && entry->isPlayer) return entry.get();
    return nullptr;
}

int PlayerScoreController::PlayerPlace() {
    int place = 0;
    int i = 0;
    for (const auto& entry : scoreList) {
        ++i;
        if (entry && entry->isPlayer) place = i;
    }
    return place;
}

void PlayerScoreController::NotePlaceOwed() {
    if (const int place = PlayerPlace(); place > 0) engine::Preferences::SetInt(kPlaceOwedKey, place);
}

int PlayerScoreController::PlaceOwed() {
    const int place = engine::Preferences::GetInt(kPlaceOwedKey);
    if (place >= 0) return place;
    engine::Log::Warn(kTag, std::string(kPlaceOwedKey) + " " + std::to_string(place) + " is no place; nothing is owed");
    return 0;
}

void PlayerScoreController::ClearPlaceOwed() {
    if (engine::Preferences::HasKey(kPlaceOwedKey)) engine::Preferences::DeleteKey(kPlaceOwedKey);
}

int PlayerScoreController::Mode() {
    const GameController* game = GameController::Instance.Get();
    return game ? game->context->mode() : 0;
}

PlayerScore& PlayerScoreController::createScoreManager(const std::string& pName, int index, bool isAI, int imageID) {
    auto entry = std::make_shared<PlayerScore>();
    entry->pKey = index >= 0 ? pName + std::to_string(index) : pName;
    entry->pName = pName;
    entry->pIndex = index;
    entry->isAI = isAI;
    entry->isPlayer = !isAI;
    entry->pModeImage = ImageItem(imageID);
    scoreList.push_back(entry);
    return *entry;
}

void PlayerScoreController::SetPlayerKillRank() {
    updateScore();
    updateIndexNum();
}

void PlayerScoreController::SetPlayerRank() {
    updateScore();
    updateMark();
}

void PlayerScoreController::Redraw() {
    if (IsSurvivalMode(Mode())) {
        updateRank();
        updateMark();
    } else {
        updateScore();
        updateIndexNum();
    }
}

void PlayerScoreController::updateScore() {
    std::sort(scoreList.begin(), scoreList.end(), [](const auto& a, const auto& b) {
        if (a->score != b->score) return a->score > b->score;
        return a->pIndex < b->pIndex;
    });
}

void PlayerScoreController::updateRank() {
    std::vector<std::shared_ptr<PlayerScore>> sorted = scoreList;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (a->rankID != b->rankID) return a->rankID < b->rankID;
        return a->isAlive && !b->isAlive;
    });
    scoreList = std::move(sorted);
}

bool PlayerScoreController::GamePanelShown() {
    // The match HUD's own game panel, wherever the stage hangs its canvas; a board without a HUD
    // looks for a shown panel of that name at the top of the scene.
    if (const UIController* hud = UIController::instance.Get())
        if (const engine::Object* panel = hud->gamePanel.Get()) return panel->activeInHierarchy();
    return engine::Object::Find(names::kGamePanel) != nullptr;
}

int PlayerScoreController::EliminatedCount() const {
    return static_cast<int>(std::count_if(scoreList.begin(), scoreList.end(), [](const auto& e) { return !e->isAlive; }));
}

void PlayerScoreController::updateIndexNum() {
    if (!GamePanelShown()) return;
    drawnEliminations_ = EliminatedCount();
    for (size_t i = 0; i < scoreList.size() && i < markList.size(); ++i) {
        engine::Object* row = markList[i].Get();
        if (!row) continue;
        ShowName(*row, *scoreList[i], scoreList[i]->isPlayer);
        // Row i only ever shows icon i, so the icons are switched on and never off.
        if (engine::Object* icon = PlaceIcon(*row, static_cast<int>(i))) icon->SetActive(true);
    }
}

void PlayerScoreController::updateMark() {
    if (!GamePanelShown()) return;
    drawnEliminations_ = EliminatedCount();
    auto ranked = [this](const std::shared_ptr<PlayerScore>& e) {
        return std::find(playerRank.begin(), playerRank.end(), e) != playerRank.end();
    };
    auto give = [this](const std::shared_ptr<PlayerScore>& e) {
        e->rankID = rank--;
        playerRank.push_back(e);
    };
    // From the back: of several eliminations seen in one walk, the one nearer the end of the
    // list (eliminated earlier, or standing lower) gets the worse place.
    for (auto it = scoreList.rbegin(); it != scoreList.rend() && rank >= 1; ++it) {
        const std::shared_ptr<PlayerScore>& entry = *it;
        if (!entry->isAlive && !ranked(entry)) give(entry);
        // With four out, the one still standing is first; it stands first in the list, so it
        // is visited last in the walk that ranked the fourth.
        if (playerRank.size() == 4 && !ranked(entry) && rank >= 1) give(entry);
    }
    std::vector<std::shared_ptr<PlayerScore>> shown = playerRank;
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a->rankID < b->rankID; });
    for (size_t i = 0; i < shown.size() && i < markList.size(); ++i) {
        engine::Object* row = markList[i].Get();
        if (!row) continue;
        ShowName(*row, *shown[i], false);
        engine::Transform* icons = row->transform().GetChild(0);
        if (!icons) {
            engine::Log::Warn(kTag, "board row '" + row->name() + "' has no place icons");
            continue;
        }
        for (int c = 0; c < icons->childCount(); ++c) icons->GetChild(c)->object().SetActive(false);
        if (engine::Object* icon = PlaceIcon(*row, shown[i]->rankID - 1)) icon->SetActive(true);
    }
}

void PlayerScoreController::Update() {
    GameController* game = GameController::Instance.Get();
    if (!game) return;
    if (!RoundInPlay(game->gameState())) return;
    RankUnseenEliminations();
    bool anyBot = false;
    for (const auto& entry : scoreList) {
        if (!entry->isAI) continue;
        if (entry->isAlive) return;
        anyBot = true;
    }
    // A match without bots (stand-in targets, a stage opened alone) is not ended by this rule.
    if (!anyBot) return;
    if (!game->isBallDebug && gameover) {
        gameover = false;
        game->GameOver(1);
    }
}

void PlayerScoreController::RankUnseenEliminations() {
    // A participant can be eliminated without anyone being credited (a fall, a bot's own slip);
    // it is ranked and drawn now rather than at whichever credit comes next, which might never.
    if (EliminatedCount() != drawnEliminations_) Redraw();
}

int PlayerScoreController::SaveRank() {
    // An elimination in the frame the match ended (before the board's own check ran) takes its
    // place below everyone still standing before the place is read.
    RankUnseenEliminations();
    int place = 0;
    for (size_t i = scoreList.size(); i-- > 0;) {
        if (scoreList[i]->isPlayer) {
            place = static_cast<int>(i) + 1;
            break;
        }
    }
    if (place == 0) {
        engine::Log::Info(kTag, "no player entry in the score list; no place saved");
        return 0;
    }
    gameOverRank = place;
    return place;
}

}  // namespace tumble
