/*
 * Keeps a gold pot that RunLobbyStart computes from the played time and FixedUpdate then raises
 * step by step. A claim has two halves: GetGoldAward fixes its kind and schedules setGold, which
 * pays the amount held by the hub and resets the pot together with the play time. Growth waits for
 * started_ and halts on maxNum, which a payment clears.
 */
#include "rewards/GoldAwardController.h"

#include <algorithm>
#include <climits>

#include "core/ClassStatics.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "lobby/TimerController.h"
#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/TallyManager.h"
#include "lobby/ShopManager.h"
#include "records/LoadAllGoldXML.h"
#include "records/LoadPlayerLevelXML.h"
#include "rewards/LobbyStartOrder.h"

namespace tumble {

int GoldAwardController::GoldNum = 0;
engine::Handle<GoldAwardController> GoldAwardController::Instance;
static const ClassStatics::Registrar kStaticsGoldAwardController{"GoldAwardController",
                                                                  &GoldAwardController::ResetStatics};

namespace {
constexpr const char* kTag = "GoldAwardController";
constexpr const char* kSetGold = "setGold";
}  // namespace

void GoldAwardController::ResetStatics() {
    GoldNum = 0;
    Instance.Reset();
}

void GoldAwardController::Awake() {
    if (!Instance) Instance = this;
    // Invoke finds the payment by this name, so it must be registered before a claim can schedule
    // it.
    RegisterInvokable(kSetGold, [this] { setGold(); });
}

void GoldAwardController::Start() {
    // In the lobby the start order runs the start; a button without one starts on its own.
    if (!started_ && !LobbyStartOrder::Instance) RunLobbyStart();
}

void GoldAwardController::ShowPot(bool atCap) {
    if (engine::ui::Text* t = goldNumtext.Get()) {
        t->SetText(std::to_string(GoldNum));
        t->SetColor(atCap ? engine::Color::Red() : engine::Color::White());
    }
}

void GoldAwardController::RunLobbyStart() {
    // Set before anything else, so a later Start does not repeat the work and the pot can grow
    // even when the early return below is taken.
    started_ = true;
    if (engine::ui::Text* t = goldNumtext.Get()) t->SetText(std::to_string(GoldNum));
    const MadelLevelItem* medal = LoadPlayerLevelXML::GetMadelLevelItem();
    addGoldNum = medal ? medal->goldNum : 0;
    const TimerController* clock = TimerController::_Instance();
    const int played = clock ? clock->GetPlayGameTimeToInt() : static_cast<int>(TimerController::PlayGameTime);
    // With no whole second played there is nothing to recompute, and GoldNum keeps the value it
    // carried in.
    if (played <= 0) return;
    const int cap = LoadAllGoldXML::GoldData.maxOnLineTime;
    // The integer division drops an unfinished step: 47 s at a rate of 5 gives 4 * 5 = 20. The
    // 64-bit product keeps a long play time from overflowing before the cap is applied.
    const long long grown = static_cast<long long>(addGoldNum) * (played / static_cast<int>(kStepSeconds));
    // A pot exactly at the cap is not marked full here; the next completed step in FixedUpdate
    // does that.
    if (grown > cap) {
        GoldNum = cap;
        maxNum = true;
        ShowPot(true);
    } else {
        GoldNum = static_cast<int>(std::max<long long>(grown, 0));
        ShowPot(false);
    }
}

void GoldAwardController::FixedUpdate() {
    // The pot grows from the lobby's start on, once it has been worked out.
    if (!started_ || maxNum) return;
    engine::ui::Image* fill = goldawardbutton.Get();
    // The image's fill amount is itself the step timer. A fixed step of 0.02 s would add 0.002, so
    // a full fill takes ten seconds.
    const float now = (fill ? fill->fillAmount() : 0.0f) + engine::Time::fixedDeltaTime() / kStepSeconds;
    if (fill) fill->SetFillAmount(std::min(now, 1.0f));
    if (now < 1.0f) return;
    // A menu opened straight from the command line reads the medal ladder after its start.
    if (addGoldNum <= 0)
        if (const MadelLevelItem* medal = LoadPlayerLevelXML::GetMadelLevelItem()) addGoldNum = medal->goldNum;
    const int cap = LoadAllGoldXML::GoldData.maxOnLineTime;
    if (GoldNum < cap) {
        // With a cap of 100, a pot of 98 and a rate of 5, this step gives 100, still in white. The
        // following step takes the other branch, turns the text red and stops the growth.
        GoldNum = static_cast<int>(std::min<long long>(static_cast<long long>(GoldNum) + addGoldNum, cap));
        ShowPot(false);
    } else {
        maxNum = true;
        ShowPot(true);
    }
    if (fill) fill->SetFillAmount(0.0f);
}

void GoldAwardController::GetGoldAward(int t) {
    if (t == 1 && adBonuses_ <= 0) {
        engine::Log::Warn(kTag, "an ad claim without its ad's reward: paid as a normal claim");
        t = 0;
    }
    // Each ad claim uses up one grant, so a single reward cannot triple two claims.
    if (t == 1) --adBonuses_;
    // Stored in a field because setGold runs later and takes no argument.
    nomorlGold = t;
    if (t != 1) TallyManager::TallyStatistics("idle_claim_01", std::to_string(GoldNum));
    ShopManager* hub = ShopManager::Instance.Get();
    if (hub) hub->CloseGetAwardPanel();
    // An empty pot ends the claim here: the panel has closed, but no effect or payment is
    // scheduled.
    if (GoldNum <= 0) return;
    // The coins burst over the button, then the gold is paid.
    if (engine::Object* burst = PrefabTemplates::Template(names::kGoldBurstTemplate).Instantiate()) {
        burst->transform().SetLocalRotation(engine::Math3::Euler(-10.0f, 94.0f, -8.0f));
        burst->transform().SetLocalScale(engine::Vector3(10.0f));
        if (burst->transform().childCount() > 0) burst->transform().GetChild(0)->SetLocalScale(engine::Vector3(0.01f));
        burst->transform().SetLocalPosition(engine::Vector3(0.0f));
        if (auto* ps = burst->GetComponent<engine::ParticleSystem>()) ps->Play();
        burst->transform().SetParent(&object().transform(), false);
    }
    // Outside the burst's block, so the claim is paid even when no burst could be made.
    Invoke(kSetGold, kEffectDelay);
}

void GoldAwardController::setGold() {
    ShopManager* hub = ShopManager::Instance.Get();
    // The amount the claim panel was opened with; a second payment of one claim finds 0.
    const int amount = hub ? hub->getAwardGold : 0;
    if (hub) hub->getAwardGold = 0;
    // An offer of 50 pays 150 on the ad claim. The product is formed in 64 bits and cut to INT_MAX
    // when handed over.
    const long long paid = nomorlGold != 0 ? static_cast<long long>(amount) * kAdFactor : amount;
    if (hub && paid > 0) hub->SetGoldNum(static_cast<int>(std::min<long long>(paid, INT_MAX)));
    GoldNum = 0;
    // The play time must be reset along with the pot, or the next lobby start would rebuild the
    // gold just paid from the same seconds. Without a clock object the static value is cleared
    // directly.
    if (TimerController* clock = TimerController::_Instance())
        clock->ResetPlayGameTime(0);
    else
        TimerController::PlayGameTime = 0.0f;
    ShowPot(false);
    maxNum = false;
}

}  // namespace tumble
