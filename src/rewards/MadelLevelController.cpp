/*
 * Commits the last match's credit and level at the lobby's start, then marks the level awards by
 * that credit. CommitMatchCredit reads the stored values, lets MadelCredit pick the row and the
 * change, stores the result and updates the view; RefreshAwards then hands the credit to the award
 * list and recounts the red dot. Either one called before its table is filled sets a waiting flag,
 * and Update runs it later, with the commit first.
 */
#include "rewards/MadelLevelController.h"

#include <climits>

#include "core/ClassStatics.h"
#include "core/MissionCounter.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "host/TallyManager.h"
#include "host/ZQSDKController.h"
#include "rewards/AwardItemController.h"
#include "rewards/LoadAwardXML.h"
#include "records/LoadPlayerLevelXML.h"
#include "rewards/MadelCredit.h"
#include "records/MadelLevelItem.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "MadelLevelController";

engine::Object* Child(engine::Object* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->object();
}

// Adds in a wider type and clamps, because signed overflow is undefined: INT_MAX plus 5 stays
// INT_MAX instead of wrapping to a negative credit that would lower the level.
int AddCredit(int credit, int change) {
    const long long sum = static_cast<long long>(credit) + change;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
}  // namespace

engine::Handle<MadelLevelController> MadelLevelController::Instandce;
static const ClassStatics::Registrar kStaticsMadelLevelController{"MadelLevelController",
                                                                    &MadelLevelController::ResetStatics};

void MadelLevelController::ResetStatics() { Instandce.Reset(); }

void MadelLevelController::Awake() { Instandce = this; }

void MadelLevelController::Update() {
    // Checked before the refresh: a commit that finishes here clears commitWaits_, so a waiting
    // refresh can follow in the same frame.
    if (commitWaits_ && !LoadPlayerLevelXML::madelList.empty()) CommitMatchCredit();
    if (refreshWaits_ && !commitWaits_ && !LoadAwardXML::awardList.empty()) RefreshAwards();
}

void MadelLevelController::RefreshAwards() {
    // The awards are marked by the committed credit, never by the one before the commit.
    refreshWaits_ = commitWaits_ || LoadAwardXML::awardList.empty();
    if (refreshWaits_) return;
    // The order matters: the list gets the credit before it updates its items, and the button
    // counts the states in awardList only after that update.
    SetPlayerCredit();
    engine::Object* panel = awardPanel.Get();
    if (AwardItemController* awards = panel ? panel->GetComponent<AwardItemController>() : nullptr) awards->UpdateBagItem();
    SetAwardButton();
}

void MadelLevelController::CommitMatchCredit() {
    // A lobby opened before the ladder was read commits once it is.
    commitWaits_ = LoadPlayerLevelXML::madelList.empty();
    if (commitWaits_) {
        engine::Log::Info(kTag, "the medal ladder is not read yet; the commit waits for it");
        return;
    }
    MyName = engine::Preferences::GetString("Name");
    playerCredit = engine::Preferences::GetInt("PlayerCredit");
    madelid = engine::Preferences::GetInt("MadelLevelId");
    // Not null here, since the ladder was found filled above. The stored level id only tells
    // whether a level exists yet; the credit itself picks the row.
    madelevelitem = MadelCredit::RowByCredit(playerCredit, madelid);

    // The credit, the level, the mission count and the end of the claim's note are one write: a
    // stop before it leaves the note for the next start, a stop after it nothing to commit again.
    engine::Preferences::Batch oneWrite;
    bool noted = false;
    const int place = MadelCredit::PlaceToCommit(&noted);
    // The change comes from the row held before the match. A place of 0 gives a change of 0, so a
    // lobby start without a match leaves the credit as it was.
    nowCredit = MadelCredit::ChangeForPlace(*madelevelitem, place);
    playerCredit = AddCredit(playerCredit, nowCredit);
    // The daily mission counts the credit gained; sent at every lobby start, a change of 0 too.
    RaiseMissionCounter(MissionCounter::CreditPoint, MissionCounterTotal(MissionCounter::CreditPoint) + nowCredit);

    // Judged on the new credit against the old row: on a row of 0 to 100, credit 95 with a change
    // of 10 becomes 105, which reaches 100 and moves to the next row by id.
    const MadelCredit::Decision decision = MadelCredit::Decide(*madelevelitem, playerCredit);
    madelevelitem = decision.row;
    ShowMedal(*madelevelitem);
    engine::Preferences::SetInt("PlayerCredit", playerCredit);
    engine::Preferences::SetInt("MadelLevelId", madelevelitem->madelid);
    if (decision.change == MadelCredit::LevelChange::Up)
        TallyManager::TallyStatistics("rank_up_01", std::to_string(madelevelitem->madelid));
    // Comes after both SetInt calls, so the new credit and level are already set when the channel
    // is told.
    if (decision.change != MadelCredit::LevelChange::None) ReportRole();
    engine::Log::Info(kTag, "place " + std::to_string(place) + (noted ? " (noted by the claim before the last stop)" : "") +
                                ", credit " + std::to_string(nowCredit) + " to " + std::to_string(playerCredit) +
                                ", level " + std::to_string(madelevelitem->madelid));

    if (engine::ui::Text* text = nowCreditText.Get()) text->SetText(std::to_string(playerCredit));
    // The share is taken of the row after the change, so the bar measures against the new level's
    // maxcredit.
    if (engine::ui::Slider* bar = madelSliver.Get()) bar->SetValue(MadelCredit::Share(playerCredit, *madelevelitem));
    // Must stay after PlaceToCommit, which reads what this empties, and inside oneWrite, which
    // lasts to the end of the function.
    MadelCredit::ClearLastMatch();
}

void MadelLevelController::ShowMedal(const MadelLevelItem& row) {
    MadelCredit::ShowMedal(madelImage.Get(), row);
}

void MadelLevelController::ReportRole() {
    if (ZQSDKController* channel = ZQSDKController::instance.Get()) channel->SubmitTest();
}

void MadelLevelController::SetPlayerCredit() {
    engine::Object* panel = awardPanel.Get();
    // The newest AwardItemController is used only when no panel is set; a panel without that
    // component gets no credit handed over.
    AwardItemController* awards = panel ? panel->GetComponent<AwardItemController>() : AwardItemController::Instance.Get();
    if (awards) awards->setCredit(playerCredit);
}

void MadelLevelController::SetAwardButton() {
    awardImageTimes = 0;
    // Rows with ItemId 0 are left out, so a claimable level without an item does not light the
    // dot.
    for (const AwardItem& row : LoadAwardXML::awardList)
        if (row.isGetAward == AwardItem::kClaimable && row.ItemId != 0) ++awardImageTimes;
    engine::Log::Info(kTag, "awardImageTimes" + std::to_string(awardImageTimes));
    if (engine::Object* dot = Child(awardImage.Get(), 0)) dot->SetActive(awardImageTimes > 0);
}

void MadelLevelController::openAwardView() {
    TallyManager::TallyStatistics("box01", "");
    // The credit goes in first: the panel builds its rows the first time it shows.
    SetPlayerCredit();
    if (engine::Object* panel = awardPanel.Get()) panel->SetActive(true);
}

void MadelLevelController::closeAwardView() {
    // Counts again on closing, because the states in awardList may have changed while the panel
    // was open.
    SetAwardButton();
    if (engine::Object* panel = awardPanel.Get()) panel->SetActive(false);
}

}  // namespace tumble
