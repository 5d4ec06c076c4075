/*
 * Draws the sign-in week held by SevenDaysTimerLog and pays the item Start picked for today. Both
 * buttons lead to GetToDayAward: the plain one directly, the ad one through PayDoubledClaim when
 * the ad's receiver calls it. From there GetAwardPanel hides the buttons and GetAwardInfoToBag
 * pays. Two members carry state down that chain: isDouble sets the multiplier and claimMark_
 * stores the day's mark beside the reward, so both have to be set before the call and cleared
 * after it.
 */
#include "rewards/SevenDaysController.h"

#include <functional>

#include <string>

#include "core/ClassStatics.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "records/ClockGuard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/AdRequests.h"
#include "host/TallyManager.h"
#include "records/BagXMLloadManager.h"
#include "lobby/ShopManager.h"
#include "records/ShopItem.h"
#include "records/ShopXMLloadManager.h"
#include "rewards/LobbyPayout.h"
#include "rewards/SevenDaysTimerLog.h"

namespace tumble {

engine::Handle<SevenDaysController> SevenDaysController::Instance;
static const ClassStatics::Registrar kStaticsSevenDaysController{"SevenDaysController",
                                                                 &SevenDaysController::ResetStatics};

namespace {
constexpr const char* kTag = "SevenDays";
constexpr const char* kPictureFolder = "UIPic/";

// Null for a null parent or an index out of range, so calls can be nested without checks in
// between.
engine::Object* Child(engine::Object* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->object();
}

void SetPicture(engine::Object* picture, const ShopItem* item) {
    // Types above 3 are amounts and show as "+50" for a num of 50; the others show the item's
    // name.
    if (!picture || !item) return;
    if (auto* image = picture->GetComponent<engine::ui::Image>())
        if (auto sprite = engine::Assets::Load<engine::Sprite>(kPictureFolder + item->iconPath)) image->SetSprite(*sprite);
    if (engine::Object* label = Child(picture, 0))
        if (auto* text = label->GetComponent<engine::ui::Text>())
            text->SetText(item->type > 3 ? "+" + std::to_string(item->num) : item->Name);
}

void ShowButton(const engine::Handle<engine::ui::Button>& handle, bool on) {
    engine::ui::Button* button = handle.Get();
    if (!button) return;
    button->SetInteractable(on);
    button->object().SetActive(on);
}
}  // namespace

void SevenDaysController::Awake() { Instance = this; }

void SevenDaysController::Start() {
    AdRequests::Preload(kDoubleSlot);
    SevenDaysTimerLog* log = SevenDaysTimerLog::Instance.Get();
    // A lobby opened straight from the command line reads the table after the calendar ran.
    if (log && log->nowSevenDaysList.empty() && !LoadSevenDays::SevenDaysList.empty()) log->RunStart();
    // The claim marks and pays by this copy and does not ask the log again, so the marked day and
    // M_shopItem stay a pair.
    today = log ? log->NowToDaysOfWeek : 0;
    // A table too short for today leaves M_shopItem null; the claim then marks the day and pays
    // nothing.
    if (log && today < static_cast<int>(log->nowSevenDaysList.size()))
        M_shopItem = GetAwardItemInfo(log->nowSevenDaysList[static_cast<size_t>(today)].itemId1);
    ShowItemInfo();
}

std::shared_ptr<ShopItem> SevenDaysController::GetAwardItemInfo(int _itemid) {
    for (const auto& item : ShopXMLloadManager::shopitemlist)
        if (item && item->ItemId == _itemid) return item;
    return nullptr;
}

void SevenDaysController::ShowItemInfo() {
    SevenDaysTimerLog* log = SevenDaysTimerLog::Instance.Get();
    const auto marks = SevenDaysTimerLog::SplitLog(engine::Preferences::GetString("SevenDaysLog"));
    for (int i = 0; i < SevenDaysTimerLog::kDaysPerWeek; ++i) {
        engine::Object* day = Child(AwardPanel.Get(), i);
        if (!day) continue;
        // A log that does not read shows no day as claimed, in line with GetToDayAward, which
        // starts from an empty one.
        if (engine::Object* mark = Child(day, 4)) mark->SetActive(marks && (*marks)[static_cast<size_t>(i)] == "1");
        if (engine::Object* highlight = Child(day, 0)) highlight->SetActive(i == today);
        // A day without a row still gets its mark and highlight above; its pictures stay as they
        // were.
        if (!log || i >= static_cast<int>(log->nowSevenDaysList.size())) continue;
        const SevenDaysAwardItem& row = log->nowSevenDaysList[static_cast<size_t>(i)];
        SetPicture(Child(day, 1), GetAwardItemInfo(row.itemId1).get());
        engine::Object* second = Child(day, 2);
        if (second) second->SetActive(row.itemId2 > 0);
        if (row.itemId2 > 0) SetPicture(second, GetAwardItemInfo(row.itemId2).get());
    }
    // Without a calendar both buttons stay hidden, since nothing says that today is open.
    const bool open = log ? log->IsShowSevenDaysPanel : false;
    ShowButton(DoubleADButton, open);
    ShowButton(NormalButton, open);
}

void SevenDaysController::DoubleAdButtonClick() {
    const int day = SevenDaysTimerLog::Instance ? SevenDaysTimerLog::Instance->NowToDaysOfWeek : today;
    // The tally counts days from 1: day 0 is sent as "1" and day 6 as "7".
    TallyManager::TallyStatistics("day_boostclaim_01", std::to_string(day % 7 + 1));
    AdRequest request;
    request.slot = kDoubleSlot;
    if (ShopManager* shop = ShopManager::Instance.Get()) request.loadingPanel = shop->AdLoadPanel;
    // The answer can come after the panel is gone, so the callback holds a handle and checks it
    // instead of keeping `this`.
    engine::Handle<SevenDaysController> self(this);
    request.markDoubled = [self] {
        if (SevenDaysController* panel = self.Get()) panel->isDouble = true;
    };
    AdRequests::Request(std::move(request));
}

void SevenDaysController::NormalButtonClick() {
    // A doubled request whose ad never paid leaves its mark behind: the plain claim pays once.
    isDouble = false;
    GetToDayAward();
    isDouble = false;
}

// Sets the mark itself, so the doubled pay does not depend on markDoubled having run, and clears
// it so that a later plain claim pays once.
void SevenDaysController::PayDoubledClaim() {
    isDouble = true;
    GetToDayAward();
    isDouble = false;
}

void SevenDaysController::GetToDayAward() {
    std::optional<std::vector<std::string>> marks =
        SevenDaysTimerLog::SplitLog(engine::Preferences::GetString("SevenDaysLog"));
    // An unreadable log counts as seven open days; this also guarantees that `marks` holds a value
    // for the lookups below.
    if (!marks) marks = SevenDaysTimerLog::SplitLog(SevenDaysTimerLog::kEmptyLog);
    if (today < 0 || today >= SevenDaysTimerLog::kDaysPerWeek) return;
    if ((*marks)[static_cast<size_t>(today)] == "1") {
        engine::Log::Warn(kTag, "day " + std::to_string(today + 1) + " is already claimed; nothing paid");
        return;
    }
    (*marks)[static_cast<size_t>(today)] = "1";
    const std::string log = SevenDaysTimerLog::JoinLog(*marks);
    TallyManager::TallyStatistics("day_claim_0" + std::to_string(today + 1), "");
    if (engine::Object* mark = Child(Child(AwardPanel.Get(), today), 4)) mark->SetActive(true);
    // The calendar's copy changes at once, while the stored log waits for claimMark_ to run with
    // the payment.
    if (SevenDaysTimerLog* timerLog = SevenDaysTimerLog::Instance.Get()) {
        timerLog->IsShowSevenDaysPanel = false;
        timerLog->SevenDays = log;
    }
    // The day's mark and its reward are stored together: a stop in between must neither lose the
    // reward nor leave the day open to be paid twice.
    claimMark_ = [log] {
        engine::Preferences::SetInt("TodayIsSign", 1);
        engine::Preferences::SetString("SevenDaysLog", log);
        ClockGuard::Keep();
    };
    GetAwardPanel();
    // GetAwardInfoToBag hands on its own copy of the mark, so clearing the member here does not
    // take it from the bag.
    claimMark_ = nullptr;
}

void SevenDaysController::GetAwardPanel() {
    ShowButton(DoubleADButton, false);
    ShowButton(NormalButton, false);
    GetAwardInfoToBag();
}

void SevenDaysController::GetAwardInfoToBag() {
    int m = 1;
    if (isDouble)
        m = 2;
    else
        TallyManager::TallyStatistics("daily_claim_01", std::to_string(today + 1));
    // Called outside a claim there is no mark to store, and an empty function stands in so the
    // paths below can call it unchecked.
    const std::function<void()> mark = claimMark_ ? claimMark_ : std::function<void()>([] {});
    const ShopItem* item = M_shopItem.get();
    if (!item) {
        engine::Log::Warn(kTag, "today's reward is not in the catalogue; nothing paid");
        // The day is closed even though nothing is paid; otherwise the same missing item would be
        // claimed again and again.
        mark();
        return;
    }
    BagXMLloadManager* bag = BagXMLloadManager::Instance.Get();
    if ((item->type == 1 || item->type == 2) && bag) {
        // A look is owned once however the claim was made; one the bag cannot take now arrives
        // at the next start.
        bag->AddXMLWith(*item, mark, nullptr);
        return;
    }
    // Has to open before mark() and last until the payout is done, so that the day's mark and the
    // reward reach the disk in one write.
    engine::Preferences::Batch batch;
    mark();
    // An amount is multiplied here: a type 4 item with num 50 pays 50 gold plainly and 100 when
    // doubled.
    switch (item->type) {
        case 4: LobbyPayout::Gold(item->num * m); break;
        case 5: LobbyPayout::Candy(item->num * m); break;
        case 6: LobbyPayout::Strength(item->num * m); break;
        default: break;
    }
}

void SevenDaysController::CloseSevenDaysPanel() { object().SetActive(false); }

void SevenDaysController::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
