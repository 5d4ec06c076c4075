/*
 * Makes the balls that characters throw and takes them from the hand into flight. The two create
 * methods choose a shop item and a template, MakeCatchable turns the template into a ball with an
 * id and an aim line, and the create method then adds size and catalogue data. After that
 * markHeldBall can change id and owner, and launchBall passes the ball to StartFlight. The
 * MatchSide methods take their partners from the handles in `parts`, and also report balls in
 * flight and drive the player's ball pips.
 */
#include "match/ThrowBallFactory.h"

#include <algorithm>

#include "arena/TowerController.h"
#include "characters/IBody.h"
#include "characters/LineController.h"
#include "match/MatchSide.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody.h"
#include "records/BallCatalogue.h"
#include "records/LoadStageAndBallXML.h"
#include "records/MatchSetup.h"
#include "records/ShopItem.h"
#include "records/ShopXMLloadManager.h"
#include "match/AllBallLoader.h"
#include "match/BallFactory.h"
#include "match/BallInfo.h"
#include "match/CatchController.h"
#include "match/CatchManager.h"
#include "match/BallTemplates.h"
#include "match/BulletPanelController.h"
#include "match/GameController.h"
#include "match/HelpUiController.h"
#include "match/UIController.h"

namespace tumble {

engine::Handle<ThrowBallFactory> ThrowBallFactory::instance;
static const ClassStatics::Registrar kStaticsThrowBallFactory{"ThrowBallFactory",
                                                             [] { ThrowBallFactory::instance.Reset(); }};

namespace {

constexpr const char* kTag = "ThrowBallFactory";
constexpr float kAimLineHeight = 1.0f;

// A catalogue size of 0 is a missing value, not a wish for an invisible ball.
float CatalogueScale(const ShopItem& kind, float value) {
    if (value > 0.0f) return value;
    engine::Log::Warn(kTag, "ball item " + std::to_string(kind.ItemId) + " has no size: plain size used");
    return 1.0f;
}

void StartFlight(engine::Object& ball, engine::Object* owner, const engine::Vector3& begin, const engine::Vector3& end,
                 const engine::Vector3& moveDir, CatchManager* manager) {
    // From the throw on the ball owns itself: it leaves the thrower's hierarchy, so a thrower
    // leaving the match does not take its balls in the air with it.
    ball.transform().SetParent(nullptr, true);
    // Without a catch manager the ball still flies, but it is not entered among the thrown balls.
    if (manager) manager->AddThrown(ball);
    auto* flight = ball.AddComponent<CatchController>();
    BallInfo* info = ball.GetComponent<BallInfo>();
    // A ball without catalogue data gets neither a move type nor an alive timer here; its path is
    // set all the same.
    if (info && info->allBallInfo) {
        flight->InitPhysicsData(info->allBallInfo->moveType);
        info->StartAliveTime();
    }
    if (info) info->belongTo = owner;
    flight->beginPos = begin;
    flight->endPos = end;
    flight->moveDir = moveDir;
}

}  // namespace

engine::Object* MatchSide::createThrowBall(IBody& body, int itemId) {
    ThrowBallFactory* factory = parts.ballFactory.Get();
    return factory ? factory->CreateThrowBall(body, itemId) : nullptr;
}

void MatchSide::markHeldBall(engine::Object& ball, int objectId, engine::Object* owner) {
    if (BallInfo* info = ball.GetComponent<BallInfo>()) {
        // A negative id keeps the one MakeCatchable gave the ball, while the owner is replaced in
        // either case, even by null.
        if (objectId >= 0) info->objectId = objectId;
        info->belongTo = owner;
    }
}

void MatchSide::launchBall(engine::Object& ball, engine::Object* owner, const engine::Vector3& begin,
                           const engine::Vector3& end, const engine::Vector3& moveDir) {
    StartFlight(ball, owner, begin, end, moveDir, parts.catches.Get());
}

std::optional<int> MatchSide::nextObjectId() {
    return CatchManager::NextObjectId(parts.training.Get(), parts.game.Get());
}

// Gives a position only for a tower that the match has, that still exists and that is active in
// the hierarchy; otherwise the result is empty, so callers must test it.
std::optional<engine::Vector3> MatchSide::towerRootPosition() const {
    const GameController* game = parts.game.Get();
    const engine::Object* tower = game && game->isHasTower ? game->towerRoot.Get() : nullptr;
    if (!tower || !tower->activeInHierarchy()) return std::nullopt;
    return tower->transform().position();
}

// Appends to `out` without clearing it: first the thrown balls, then those of the tower's cannon.
// Handles whose ball is gone are skipped, so fewer entries may be added than the two lists hold; a
// ball without BallInfo is reported with id 0 and no owner.
void MatchSide::ballsInFlight(std::vector<BallInFlight>& out) const {
    auto append = [&out](const std::vector<engine::Handle<engine::Object>>& balls) {
        for (const auto& handle : balls) {
            const engine::Object* ball = handle.Get();
            if (!ball) continue;
            const BallInfo* info = ball->GetComponent<BallInfo>();
            out.push_back({ball->transform().position(), info ? info->objectId : 0, info ? info->belongTo.Get() : nullptr});
        }
    };
    if (const CatchManager* manager = parts.catches.Get()) append(manager->throwCatchList);
    const TowerController* tower = parts.tower.Get();
    if (const BallFactory* cannon = tower ? tower->GetComponent<BallFactory>() : nullptr) append(cannon->ballList);
}

bool MatchSide::ballDebug() const {
    const GameController* game = parts.game.Get();
    return game && game->isBallDebug;
}

// The player's ball pips: the training guide's in the training scene, the HUD's elsewhere.
void MatchSide::bulletMaxChanged(const IBody& body) {
    if (GameData::IsNewPlayerHelp) {
        if (HelpUiController* help = parts.trainingHud.Get()) help->InitMainPlayerBulletMaxCount(body);
    } else if (UIController* hud = parts.hud.Get()) {
        hud->InitMainPlayerBulletMaxCount(body);
    }
}

// The scene kind alone picks the panel: in training a missing guide means no update, with no fall
// back to the HUD.
void MatchSide::bulletCountShown(int count) {
    BulletPanelController* pips = nullptr;
    if (GameData::IsNewPlayerHelp) {
        if (HelpUiController* help = parts.trainingHud.Get()) pips = help->bulletPanelScript.Get();
    } else if (UIController* hud = parts.hud.Get()) {
        pips = hud->bpc.Get();
    }
    if (pips) pips->UpdateCount(count);
}

float ThrowBallFactory::GetGameModelScale(int v) { return LoadStageAndBallXML::ModeScale(v, 0.0f); }

const MatchSetup& ThrowBallFactory::setup() const { return matchSetup ? *matchSetup : MatchSetup::NoMatch(); }

// Searches by icon path among the items of type 1; with duplicates the first in the list wins, and
// an unknown path gives null.
std::shared_ptr<ShopItem> ThrowBallFactory::GetShopItemData(const std::string& ballType) {
    for (const auto& item : ShopXMLloadManager::sop1)
        if (item && item->type == 1 && item->iconPath == ballType) return item;
    return nullptr;
}

// Does the work common to player and bot balls. The layer passed in goes only to the aim line; the
// ball itself is put on the CanCatch layer for both. A non-null result has a BallInfo, which the
// callers rely on when they use it untested.
engine::Object* ThrowBallFactory::MakeCatchable(const PrefabTemplates::Template& ballTemplate, int lineLayer) {
    engine::Object* ball = ballTemplate.Instantiate();
    if (!ball) {
        // A ball look the assets lack (an equipped ball not in the catalogue, tables not read)
        // still gives the body a ball to throw: the first look.
        engine::Log::Warn(kTag, "no ball template \"" + ballTemplate.path() + "\": the first ball look is used");
        ball = PrefabTemplates::GetBallPrefab(kFirstBallLook).Instantiate();
    }
    if (!ball) return nullptr;
    BallInfo* info = ball->GetComponent<BallInfo>();
    if (!info) info = ball->AddComponent<BallInfo>();
    info->rollerType = BallInfo::kThrownBall;
    info->objectId = CatchManager::NextObjectId();
    // Without gravity the ball does not sink while it is still held.
    if (auto* rb = ball->GetComponent<engine::Rigidbody>()) rb->SetUseGravity(false);
    auto* line = ball->AddComponent<LineController>();
    line->type = 2;
    line->lineHeight = kAimLineHeight;
    line->ballLayer = lineLayer;
    if (engine::Transform* first = ball->transform().GetChild(0)) line->beginObject = &first->object();
    ball->SetLayer(names::kLayerCanCatch);
    ball->SetTag(names::kTagCanCatch);
    return ball;
}

engine::Object* ThrowBallFactory::CreateThrowBall(IBody& body, int itemId) {
    std::shared_ptr<ShopItem> kind;
    PrefabTemplates::Template ballTemplate;
    if (itemId == -1) {
        kind = BallCatalogue::CanCatchType;
        ballTemplate = PrefabTemplates::CanCatch;
    } else {
        kind = ShopXMLloadManager::GetShopItemByItemId(itemId);
        ballTemplate = BallCatalogue::GetBallPrefab(kind.get());
    }
    engine::Object* ball = MakeCatchable(ballTemplate, names::kLayerCanCatch);
    // An unknown item still yields a ball, only without the catalogue's size and data.
    if (!ball || !kind) return ball;

    // A size level without a table row keeps the plain size: a scale of 0 would shrink the
    // ball to nothing.
    float s = GetGameModelScale(setup().sizeLevel);
    if (s == 0.0f) s = 1.0f;
    // With a level scale of 1.2 and a catalogue size of 0.5 the ball is scaled to 0.6; a catalogue
    // size of 0 counts as 1 and gives 1.2.
    ball->transform().SetLocalScale(engine::Vector3(s * CatalogueScale(*kind, kind->modeScale)));
    BallInfo* info = ball->GetComponent<BallInfo>();
    info->allBallInfo = AllBallLoader::GetAllBallDataInfo(kind->ItemId);
    // Called before isBuffPlatformStick is read, so the choice below sees the flag as this call
    // leaves it.
    body.TryConsumeBuff(IBody::kBuffPlatformBulletStick, false);
    if (info->allBallInfo)
        info->allBallInfo->function =
            body.isBuffPlatformStick ? AllBallDataInfo::kFunctionSticky : AllBallDataInfo::kFunctionNormal;
    return ball;
}

// Here -1 means the bot's own platform ball, not the catchable kind as in CreateThrowBall; another
// id replaces both kind and template. The size uses the bot's scale, not the match's size level: a
// catalogue size of 0.8 and a bot scale of 1.5 give 1.2. The body and its buffs play no part.
engine::Object* ThrowBallFactory::CreateAIThrowBall(IBody& /*body*/, int itemId, const BotBall& bot) {
    std::shared_ptr<ShopItem> kind = ShopXMLloadManager::GetShopItemByItemId(bot.platformBulletId);
    PrefabTemplates::Template ballTemplate = bot.platformBulletModel;
    if (itemId != -1) {
        kind = ShopXMLloadManager::GetShopItemByItemId(itemId);
        ballTemplate = BallCatalogue::GetBallPrefab(kind.get());
    }
    engine::Object* ball = MakeCatchable(ballTemplate, names::kLayerWater);
    if (!ball || !kind) return ball;
    ball->transform().SetLocalScale(engine::Vector3(CatalogueScale(*kind, kind->modeScale) * bot.platformMaxScale));
    ball->GetComponent<BallInfo>()->allBallInfo = AllBallLoader::GetAllBallDataInfo(kind->ItemId);
    return ball;
}

}  // namespace tumble
