/*
 * Fills the result screen with the standings, offers the player a plain claim of the match gold or
 * a boosted one behind an ad, pays it once and then goes back to the menu. Filling the rows fixes
 * the player's place gold and end award, and both claims work from those stored amounts. claim_ is
 * the gate between the two buttons: it moves from Open to Claimed directly, or through
 * WaitingForAd, from which a failed ad returns it to Open. An accepted claim starts the coin
 * effect, and a delayed callback then pays the wallet. Later callbacks leave the scene, so the
 * payout has to come before them.
 */
#include "match/EndPanelClick.h"

#include "core/SenceName.h"

#include <string>

#include "core/AudioController.h"
#include "core/DelayDo.h"
#include "core/GameData.h"
#include "core/GameModel.h"
#include "core/LanguageAutoSet.h"
#include "core/MissionCounter.h"
#include "records/LoadXML.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/AdRequests.h"
#include "host/TallyManager.h"
#include "host/WatchedAds.h"
#include "records/StatisticalDataManager.h"
#include "records/Wallet.h"
#include "match/GameController.h"
#include "match/MatchContext.h"
#include "match/MatchResult.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/UIController.h"

namespace tumble {


namespace {

constexpr const char* kTag = "Result";
constexpr int kBoost = 4;
constexpr int kCoinSound = 12;
// Shorter than both delays below, so the payout at 0.6 s comes before the interstitial at 1.5 s or
// the menu at 2.0 s.
constexpr float kPayoutDelay = 0.6f;
constexpr float kInterstitialDelay = 1.5f;
constexpr float kMenuDelay = 2.0f;
constexpr int kWinImage = 1022;
constexpr int kHighButtonImage = 1030;
constexpr int kLabelColonText = 10008;

// Accepts a null parent and returns null for a missing path, so lookups can be nested: a missing
// row makes its cells null, and SetText then skips them.
engine::Object* Child(engine::Object* o, std::string_view path) {
    if (!o) return nullptr;
    engine::Transform* t = o->transform().Find(path);
    return t ? &t->object() : nullptr;
}

void SetText(engine::Object* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->GetComponentInChildren<engine::ui::Text>(true)) t->SetText(text);
}

// The callers pass 0, so without a score board the tally and the ad label carry "0".
int FinishingRank(int fallback) {
    if (PlayerScoreController* board = PlayerScoreController::instance.Get()) return board->gameOverRank;
    return fallback;
}

}  // namespace

void EndPanelClick::Awake() { stringBuilder.reserve(100); }

void EndPanelClick::Start() {
    AdRequests::Preload(kRewardSlot);
    AdRequests::Preload(kInterstitialSlot, 2);
}

int EndPanelClick::GetGold(int place) const { return LoadXML::GoldForPlace(place); }

// Without a match context the award is looked up for mode 1.
int EndPanelClick::GetGameModelGoldPlus() const { return GameModel(context ? context->mode() : 1).IsNeedEndAward(); }

int EndPanelClick::EndAwardFor(int place) {
    const GameController* ended = GameController::Instance.Get();
    const MatchContext* match = ended ? ended->context.get() : nullptr;
    // The stored result answers only for its own place. With a ready result for place 2, asking
    // for place 2 gives result.endAward, while asking for 3, or for 0 or less, falls through to
    // the award of the match's mode.
    if (match && match->resultReady && match->result.place == place && place > 0) return match->result.endAward;
    return GameModel(match ? match->mode() : 1).IsNeedEndAward();
}

std::string EndPanelClick::PaysLine(int gold) {
    return "+" + std::to_string(gold) + " " + LanguageAutoSet::GetLang(kGoldWordText, "金币");
}

std::string EndPanelClick::EndAwardLine(int award) {
    return LanguageAutoSet::GetLang(kEndAwardText, "模式奖励") + LanguageAutoSet::GetLang(kLabelColonText, "：") + "+" +
           std::to_string(award);
}

// Walks the score list in order, taking the position as the place: the first entry is place 1 and
// fills the row whose name ends in 1. The rows are rewritten on each call, but the part that fixes
// the player's amounts runs once.
void EndPanelClick::SetEndGameInfoMation() {
    const auto& list = PlayerScoreController::scoreList;
    engine::Log::Info(kTag, "pslist" + std::to_string(list.size()));
    stringBuilder.clear();
    int place = 0;
    for (const auto& entry : list) {
        // Counted before the null check, so an empty entry still uses up its place and the entries
        // after it keep their own rows and gold.
        ++place;
        if (!entry) continue;
        const int gold = GetGold(place);
        engine::Object* row = Child(&object(), names::kPlayerInfoPanelPrefix + std::to_string(place));
        SetText(Child(row, names::kRowName), entry->pName);
        SetText(Child(row, names::kRowKill), std::to_string(entry->score));
        SetText(Child(row, names::kRowGold), std::to_string(gold));
        stringBuilder += entry->pName;
        stringBuilder += '\n';
        // The player's entry is told by its flag, never by its name. Filled once per screen.
        if (!entry->isPlayer || hasEntry_) continue;
        // Also tells setGold that there is something to pay; while it is false a claim pays
        // nothing.
        hasEntry_ = true;
        // The payout is the one the match handed back (already counted into the match's
        // record); a screen opened without a match's end reads the tables itself.
        const MatchResult* result = context && context->resultReady ? &context->result : nullptr;
        addGold = result ? result->gold : gold;
        endAward_ = result ? result->endAward : GetGameModelGoldPlus();
        // The claim pays the end award on top of the row's place gold: it stands on its own line.
        if (engine::Object* line = Child(&object(), names::kEndAwardLine)) {
            // The line is hidden when the award is zero, but its text is set either way.
            line->SetActive(endAward_ > 0);
            SetText(line, EndAwardLine(endAward_));
        }
        My_Gold = Wallet::Balance(Currency::Gold);
        // Both totals are forecasts from the balance at filling time. With a balance of 1000,
        // place gold 50 and end award 20, they come to 1070 and 1220, because the boost multiplies
        // the place gold only. The cast comes before the arithmetic so that it is done in long
        // long and cannot overflow int.
        nomorlGold = Wallet::Sum(My_Gold, static_cast<long long>(addGold) + endAward_);
        hightGold = Wallet::Sum(My_Gold, static_cast<long long>(kBoost) * addGold + endAward_);
        // Each claim says what it pays, so the fourfold one is a choice the player can weigh.
        SetText(Child(&object(), names::kNormalPays), PaysLine(Wallet::Sum(addGold, endAward_)));
        SetText(Child(&object(), names::kHighPays),
                PaysLine(Wallet::Sum(0, static_cast<long long>(kBoost) * addGold + endAward_)));
        // Adds the end award alone to the running total, without the place gold. The hasEntry_
        // guard matters here: a second pass would start from the total already raised and add the
        // award again.
        RaiseMissionCounter(MissionCounter::MostGold,
                            Wallet::Sum(MissionCounterTotal(MissionCounter::MostGold), endAward_));
        if (engine::Object* bg = Child(row, names::kRowBg)) bg->SetActive(true);
        if (engine::Object* win = Child(&object(), names::kWin)) {
            win->SetActive(true);
            LanguageAutoSet::AddInternationIconOnGB(win, kWinImage);
        }
    }
}

void EndPanelClick::OnShown() {
    // Later calls change nothing, so the balance and the button image are taken at the first
    // showing only.
    if (shown_) return;
    shown_ = true;
    My_Gold = Wallet::Balance(Currency::Gold);
    LanguageAutoSet::AddInternationIconOnGB(Child(&object(), names::kHighButton), kHighButtonImage);
    // The mediation back-end's preloads are not part of this build: nothing to prepare.
}

void EndPanelClick::SetButtonsInteractable(bool on) {
    for (const char* name : {names::kHighButton, names::kNormalButton})
        if (engine::Object* o = Child(&object(), name))
            if (auto* button = o->GetComponent<engine::ui::Button>()) button->SetInteractable(on);
}

// The plain claim: pays place gold plus end award without an ad, then leaves by one of two routes.
void EndPanelClick::nomarlButtonShow() {
    if (claim_ != Claim::Open) {
        engine::Log::Info(kTag, "the result screen's gold is already claimed or awaited");
        return;
    }
    // Set before any other step, so a second press, or a press on the boosted button, is turned
    // away by the check above.
    claim_ = Claim::Claimed;
    SetButtonsInteractable(false);
    if (UIController* ui = UIController::instance.Get()) ui->whithAdButton = 1;
    // Must be set before showGoldMc, since setGold reads it 0.6 s later to choose the plain
    // amount.
    nomorlIsButton = true;
    TallyManager::TallyStatistics("end_noboost_01", std::to_string(FinishingRank(0)));
    const int r = engine::Random::Presentation().Range(1, 3);
    showGoldMc();
    engine::Handle<EndPanelClick> self(this);
    // A draw of 2 shows an interstitial before leaving; any other value goes straight to the menu.
    // The handle lets the callback do nothing if the panel is gone by then.
    if (r == 2) {
        DelayDo::DelayToDo(this, kInterstitialDelay, [self] {
            if (EndPanelClick* s = self.Get()) s->showIntersitialad();
        }, false);
    } else {
        DelayDo::DelayToDo(this, kMenuDelay, [self] {
            if (EndPanelClick* s = self.Get()) s->mainScens();
        }, false);
    }
}

// The boosted claim: only asks for the ad here. The gold is paid through showbilling when the
// reward comes.
void EndPanelClick::doubleButtonShow() {
    if (claim_ != Claim::Open) {
        engine::Log::Info(kTag, "the result screen's gold is already claimed or awaited");
        return;
    }
    nomorlIsButton = false;
    if (UIController* ui = UIController::instance.Get()) ui->whithAdButton = 2;
    const int setting = GameData::whichAdplatform;
    // Returns while claim_ is still Open and the buttons are still enabled, so the plain claim
    // stays possible.
    if (setting < 1 || setting > 3) {
        // Without a known ad back-end no ad can be watched, so nothing is paid.
        engine::Log::Warn(kTag, "ad setting " + std::to_string(setting) + " is unknown: the boosted claim pays nothing");
        return;
    }
    // Has to precede the request: showbilling accepts a reward only in this state, and an answer
    // that came during the call would otherwise be refused.
    claim_ = Claim::WaitingForAd;
    SetButtonsInteractable(false);
    AdRequest request;
    request.slot = kRewardSlot;
    request.label = std::to_string(FinishingRank(0));
    if (UIController* ui = UIController::instance.Get()) request.loadingPanel = ui->AdPanel;
    engine::Handle<EndPanelClick> self(this);
    // Acts only while the claim is still waiting. Once showbilling has moved it to Claimed, this
    // returns early, so the end of a rewarded ad cannot reopen the claim.
    request.done = [self](AdOutcome outcome) {
        EndPanelClick* s = self.Get();
        if (!s || s->claim_ != Claim::WaitingForAd) return;
        // No reward came: nothing paid, the claims are offered again.
        engine::Log::Info(kTag, outcome == AdOutcome::TimedOut ? "the boosted claim's ad did not answer in time"
                                                               : "the boosted claim's ad paid no reward");
        s->claim_ = Claim::Open;
        s->SetButtonsInteractable(true);
    };
    AdRequests::Request(std::move(request));
}

// Turns an awaited reward into the boosted payout. Leaving WaitingForAd at once means a repeated
// reward is logged and ignored, and the ad is counted once.
void EndPanelClick::showbilling() {
    if (claim_ != Claim::WaitingForAd) {
        engine::Log::Warn(kTag, "a reward for the boosted claim came while none was awaited: nothing paid");
        return;
    }
    claim_ = Claim::Claimed;
    nomorlIsButton = false;
    WatchedAds::Count();
    showGoldMc();
    engine::Handle<EndPanelClick> self(this);
    DelayDo::DelayToDo(this, kMenuDelay, [self] {
        if (EndPanelClick* s = self.Get()) s->mainScens();
    }, false);
}

void EndPanelClick::showGoldMc() {
    engine::Log::Info(kTag, nomorlIsButton ? "nomorlIsButton true" : "nomorlIsButton false");
    // Decoration only: without the button or the burst object, the payout below is still
    // scheduled.
    if (engine::Object* high = Child(&object(), names::kHighButton)) {
        const engine::Vector3 at = high->transform().position() + engine::Vector3(1.0f, 1.0f, 0.0f);
        if (engine::Object* burst = PrefabTemplates::Template(names::kGoldBurstTemplate)
                                        .Instantiate(at, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f))) {
            if (auto* ps = burst->GetComponent<engine::ParticleSystem>()) ps->Play();
            burst->transform().SetParent(&high->transform(), true);
        }
    }
    engine::Handle<EndPanelClick> self(this);
    DelayDo::DelayToDo(this, kPayoutDelay, [self] {
        if (EndPanelClick* s = self.Get()) s->setGold();
    }, false);
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayAudioAtGameScene(kCoinSound, &object());
}

// Pays the amount chosen by nomorlIsButton. With place gold 50 and end award 20, the plain claim
// pays 70 and the boosted one 4 * 50 + 20 = 220. It has no guard of its own against a second call;
// the claim_ checks in the two claim paths provide it.
void EndPanelClick::setGold() {
    if (!hasEntry_) {
        engine::Log::Info(kTag, "the player has no score entry: nothing paid");
        return;
    }
    // Paid onto the balance as it is now: gold that arrived since the screen was filled stays.
    const int paid = Wallet::Sum(nomorlIsButton ? addGold : static_cast<long long>(kBoost) * addGold, endAward_);
    {
        // The place goes with the gold: the lobby commits it seconds later, and a stop in between
        // must not lose the medal credit of a match that was paid.
        engine::Preferences::Batch oneWrite;
        // Both calls must stay inside this block, because oneWrite lives only until its closing
        // brace.
        Wallet::Add(Currency::Gold, paid);
        PlayerScoreController::NotePlaceOwed();
    }
    // Read back after the payment, so the forecast of the claimed kind is replaced by the real
    // balance while the other one keeps its old value.
    const int balance = Wallet::Balance(Currency::Gold);
    (nomorlIsButton ? nomorlGold : hightGold) = balance;
    // Receives the amount paid, not the new balance.
    if (UIController* ui = UIController::instance.Get()) ui->PlayGoldMoveToUp(paid);
}

void EndPanelClick::showIntersitialad() {
    AdRequest request;
    request.slot = kInterstitialSlot;
    engine::Handle<EndPanelClick> self(this);
    request.done = [self](AdOutcome outcome) {
        // Closed: the slot's receiver has left already. Any other end leaves from here.
        if (outcome == AdOutcome::Closed) return;
        // Covers each outcome other than Closed, so an ad that fails or times out does not leave
        // the player on this screen.
        if (EndPanelClick* s = self.Get()) s->mainScens();
    };
    if (GameData::whichAdplatform != 3 && GameData::whichAdplatform != 2) {
        // Only the host and mediation back-ends show interstitials; the others go straight on.
        mainScens();
        return;
    }
    if (UIController* ui = UIController::instance.Get()) request.loadingPanel = ui->AdPanel;
    AdRequests::Request(std::move(request));
}

void EndPanelClick::OnAdLoaded(const std::string& id) {
    // An empty id is ignored: the flag stays as it was and the ad panel is not hidden.
    if (id.empty()) return;
    normalAdLoaded = true;
    if (UIController* ui = UIController::instance.Get())
        if (engine::Object* cover = ui->AdPanel.Get()) cover->SetActive(false);
}

void EndPanelClick::OnFirstAdLoaded(const std::string& id) {
    if (id.empty()) return;
    dubleAdLoaded = true;
    if (UIController* ui = UIController::instance.Get())
        if (engine::Object* cover = ui->AdPanel.Get()) cover->SetActive(false);
}

// Counts a watched ad and leaves without paying or touching claim_.
void EndPanelClick::showbillingImmediately() {
    WatchedAds::Count();
    mainScens();
}

void EndPanelClick::closeVideoPlayer(engine::Object* player) {
    if (!player) return;
    // Hidden first, so it is out of sight whenever the destruction takes effect.
    player->SetActive(false);
    engine::Object::Destroy(player);
}

void EndPanelClick::mainScens() {
    // Delayed callbacks, ad outcomes and showbillingImmediately can all arrive here; the first one
    // loads the scene and the rest do nothing.
    if (leaving_) return;
    leaving_ = true;
    LeaveToMenu();
}

void EndPanelClick::LeaveToMenu() {
    // The menu is not loaded directly: its index is stored as the destination and the loading
    // scene is opened. Storing it first means the index is already in place when that scene
    // starts.
    SenceName::SenceIndex = names::kMenuIndex;
    engine::SceneManager::LoadScene(names::kLoadingIndex);
}

}  // namespace tumble
