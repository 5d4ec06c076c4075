/*
 * Tests the award ladder at three depths: the XML file behind it, the rule that makes a row
 * claimable, and the lobby panel that pays it. Rows live in the static LoadAwardXML::awardList and
 * in a copy in the save directory, so a test changes a row through SetAwardXML and then reads the
 * list, the copy, or both after a simulated restart. The panel tests start from a credit, open the
 * panel so that reached rows are marked, then tap a row or play its ad and check the payment. A
 * row's state runs from 1 (locked) to 2 (claimable) to 3 (claimed), and a payment is expected only
 * on the step from 2 to 3.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTestData.h"
#include "core/GameData.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/HostContract.h"
#include "host/OpenADController.h"
#include "host/RewardSlots.h"
#include "records/ShopItem.h"
#include "lobby/ShopManager.h"
#include "records/ShopXMLloadManager.h"
#include "rewards/AwardItemController.h"
#include "rewards/LoadAwardXML.h"
#include "rewards/MadelLevelController.h"
#include "rewards/awardItemInfo.h"

using namespace tumble;

namespace {

// Builds one award element with the fields the tests vary; the type and isShowBall are fixed. A
// row starts locked and without an ad unless told otherwise, and an item of 0 means the segment
// has nothing to claim.
std::string Row(int id, int item, int credit, int max, int state = 1, int ad = 0) {
    return "<award id=\"" + std::to_string(id) + "\" type=\"1\" ItemId=\"" + std::to_string(item) + "\" Credit=\"" +
           std::to_string(credit) + "\" maxCredit=\"" + std::to_string(max) + "\" iconPath=\"m" + std::to_string(id) +
           "\" isGetAward=\"" + std::to_string(state) + "\" isShowAd=\"" + std::to_string(ad) + "\" isShowBall=\"0\"/>";
}

// Three touching segments, one for each kind of row: 0 to 100 with item 31, 100 to 200 without an
// item, 200 to 300 with item 41 behind an ad. The panel tests choose credits such as 150, 201 and
// 250 to land in a given segment.
const std::string kLadder = "<MadelAward>" + Row(1, 31, 0, 100) + Row(2, 0, 100, 200) + Row(3, 41, 200, 300, 1, 1) +
                            "</MadelAward>";

// Reads the states from the list in memory, in ladder order, so a test about the file has to
// restart and boot before calling it.
std::vector<int> States() {
    std::vector<int> states;
    for (const AwardItem& row : LoadAwardXML::awardList) states.push_back(row.isGetAward);
    return states;
}

class LevelAwards : public coretest::DataWorld {
protected:
    void SetUp() override {
        DataWorld::SetUp();
        // The packaged text gets a byte-order mark and a declaration, so the reader has to accept
        // both and the test can see that the device copy has neither.
        WriteData(LoadAwardXML::kFileName, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + kLadder);
    }
    /// A start of the game: the reader reads the device copy or makes it.
    LoadAwardXML* Boot() {
        auto* ladder = Spawn<LoadAwardXML>("LoadAwardXML");
        Frames(3);
        return ladder;
    }
    /// A new run of the game over the same folders.
    void Restart() {
        // The list is static and would outlive the world, so both are reset; after this the ladder
        // can only come back from the files.
        engine::World::Reset();
        ClassStatics::ResetAll();
    }
    // The read result is dereferenced without a check, so call this only once the copy exists,
    // that is after a Boot.
    std::string Copy() const { return *engine::Files::ReadText(saveDir() + "/" + LoadAwardXML::kFileName); }
    // Returns a changed copy of the row and leaves the list alone; the change counts only when it
    // is passed to SetAwardXML. The index is the position in the list, not the id: With(2, ...) is
    // the row with id 3. A position past the end throws.
    static AwardItem With(int index, int state) {
        AwardItem row = LoadAwardXML::awardList.at(static_cast<size_t>(index));
        row.isGetAward = state;
        return row;
    }
};

TEST_F(LevelAwards, StatesSurviveARestartAndThePackagedFileIsReadOnce) {
    LoadAwardXML* ladder = Boot();
    ASSERT_EQ(LoadAwardXML::awardList.size(), 3u);
    const std::string made = Copy();
    EXPECT_EQ(made.rfind("<MadelAward>", 0), 0u) << "no byte-order mark, no declaration: " << made.substr(0, 20);
    EXPECT_NE(made.find("\n  <award"), std::string::npos) << "indented";

    // Two different rows are changed, so the second write must also carry the first change: 1,1,1
    // becomes 3,1,1 and then 3,1,2.
    ASSERT_TRUE(ladder->SetAwardXML(With(0, AwardItem::kClaimed)));
    ASSERT_TRUE(ladder->SetAwardXML(With(2, AwardItem::kClaimable)));
    EXPECT_EQ(States(), (std::vector<int>{3, 1, 2})) << "read back after each write";

    // Changes to the packaged ladder never reach a player who has the copy.
    WriteData(LoadAwardXML::kFileName, "<MadelAward>" + Row(9, 31, 0, 50) + "</MadelAward>");
    Restart();
    Boot();
    EXPECT_EQ(States(), (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(LoadAwardXML::awardList.size(), 3u);
    // Id 1 comes from the old copy; had the new packaged file been read, the list would hold one
    // row with id 9.
    EXPECT_EQ(LoadAwardXML::awardList[0].id, 1);
}

// A copy that does not read is kept aside and repaired: from its backup, which keeps the
// claims written before the last one, or from the packaged file without a backup.
TEST_F(LevelAwards, AnUnreadableCopyIsRepaired) {
    // Each case writes twice before the damage, so the copy holds 3,2,1 while its backup is one
    // write behind at 3,1,1. A repair from the backup therefore keeps the claim of the first row
    // and loses only the second write; a repair from the packaged file gives 1,1,1.
    const struct {
        const char* what;
        const char* damage;
        bool keepBackup;
        std::vector<int> states;
    } cases[] = {
        {"not well-formed, backup", "<MadelAward><award id=", true, {3, 1, 1}},
        {"a bad row, backup", "<MadelAward><award id=\"x\"/></MadelAward>", true, {3, 1, 1}},
        {"not well-formed, no backup", "garbage", false, {1, 1, 1}},
        {"the copy gone, backup left", nullptr, true, {3, 1, 1}},
        {"an empty file, no backup", "", false, {1, 1, 1}},
        {"a root without rows, backup", "<MadelAward></MadelAward>", true, {3, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case so that no copy, backup or .corrupt-1 file of the
        // case before can decide the result.
        std::filesystem::remove_all(saveDir());
        std::filesystem::create_directories(saveDir());
        Restart();
        LoadAwardXML* ladder = Boot();
        ASSERT_TRUE(ladder->SetAwardXML(With(0, AwardItem::kClaimed)));
        ASSERT_TRUE(ladder->SetAwardXML(With(1, AwardItem::kClaimable)));
        const std::string copy = saveDir() + "/" + LoadAwardXML::kFileName;
        if (!c.keepBackup) std::filesystem::remove(engine::Files::BackupPath(copy));
        // A null damage removes the copy, while an empty string writes a file of no length; the
        // two are different cases, because only an existing file can be kept aside.
        if (c.damage) coretest::WriteText(copy, c.damage);
        else std::filesystem::remove(copy);

        Restart();
        // The capture starts after the damage, so the repair message can only come from the boot
        // that follows.
        engine::LogCapture log;
        Boot();
        EXPECT_EQ(States(), c.states);
        // The repair has to reach the disk, not just the list in memory, so the copy itself is
        // read again.
        EXPECT_TRUE(LoadAwardXML::ReadsWhole(Copy()));
        EXPECT_EQ(std::filesystem::exists(copy + ".corrupt-1"), c.damage != nullptr) << "the damaged copy is kept";
        EXPECT_TRUE(log.Contains("repaired"));
    }
}

TEST_F(LevelAwards, ClaimableRuleAndSegmentFill) {
    // In each case c is the player's credit, becomes is what MarkReached returns, and fill is the
    // share of the segment covered, held between 0 and 1: at 150 in 100 to 200 it is 50 / 100 =
    // 0.5. A segment whose ends are equal has no width to divide by, so it is either empty or
    // full.
    const struct {
        int credit, max, item, state, c;
        bool becomes;
        float fill;
    } cases[] = {
        {100, 200, 31, 1, 99, false, 0.0f},   // ahead
        {100, 200, 31, 1, 100, true, 0.0f},   // exactly its lowest credit
        {100, 200, 31, 1, 150, true, 0.5f},
        {100, 200, 31, 1, 200, true, 1.0f},   // exactly maxCredit still holds the credit
        {100, 200, 0, 1, 150, false, 0.5f},   // no item: nothing to claim while holding
        {100, 200, 0, 1, 201, true, 1.0f},    // passed, even without an item
        {100, 200, 31, 3, 500, false, 1.0f},  // claimed stays claimed
        {100, 100, 31, 1, 100, true, 1.0f},   // a one-value segment is full once reached
        {100, 100, 31, 1, 99, false, 0.0f},
    };
    for (const auto& c : cases) {
        AwardItem row;
        row.Credit = c.credit;
        row.maxCredit = c.max;
        row.ItemId = c.item;
        row.isGetAward = c.state;
        const float fill = AwardItemController::SegmentFill(row, c.c);
        EXPECT_FLOAT_EQ(fill, c.fill) << c.credit << ".." << c.max << " at " << c.c;
        EXPECT_EQ(AwardItemController::MarkReached(row, c.c), c.becomes) << c.credit << ".." << c.max << " at " << c.c;
        // MarkReached changes the row it is given, and only when it returns true; otherwise the
        // state must be the one the case began with.
        EXPECT_EQ(row.isGetAward, c.becomes ? AwardItem::kClaimable : c.state);
    }
}

/// The lobby's pieces: the hub, the catalogue, the award panel and the medal view's button.
class LevelAwardPanel : public LevelAwards {
protected:
    void SetUp() override {
        LevelAwards::SetUp();
        Boot();
        // The catalogue entries behind the ladder's items. A claim looks up the row's ItemId here,
        // and the tests below see type 4 arrive as Gold (100 for item 31) and type 5 as Candy (10
        // for item 41).
        for (const auto& [id, type, num] : std::vector<std::tuple<int, int, int>>{{31, 4, 100}, {41, 5, 10}}) {
            auto item = std::make_shared<ShopItem>();
            item->ItemId = id;
            item->type = type;
            item->num = num;
            item->Name = "pack" + std::to_string(id);
            item->iconPath = "Pack" + std::to_string(id);
            ShopXMLloadManager::shopitemlist.push_back(item);
        }
        hub = engine::Object::Create("ShopManager")->AddComponent<ShopManager>();
        shopButton = engine::ui::CreateUiObject("OpenShopButton", nullptr);
        engine::ui::CreateUiObject("Label", &shopButton->transform());
        // The badge has to be the second child, because the tests read it as GetChild(1), and it
        // starts hidden so that a claim can be seen to show it.
        engine::ui::CreateUiObject("Badge", &shopButton->transform())->SetActive(false);
        hub->OpenShopButton = shopButton;
        engine::Object* panel = engine::ui::CreateUiObject("LevelAwardPanel", nullptr);
        // The panel starts closed; the tests that need its rows open it through openAwardView.
        panel->SetActive(false);
        awards = panel->AddComponent<AwardItemController>();
        // The award rows' ad pays here, as the lobby's builder registers it.
        RewardSlots::On(hub->object()).Set(AwardItemController::kRewardSlot, *awards,
                                           [](AwardItemController& a) { a.GetAwardItemChange(); });
        awards->content = engine::ui::CreateUiObject("Content", &panel->transform());
        medal = engine::Object::Create("MedalView")->AddComponent<MadelLevelController>();
        medal->awardPanel = panel;
        engine::Object* button = engine::ui::CreateUiObject("awardImage", nullptr);
        dot = engine::ui::CreateUiObject("RedDot", &button->transform());
        medal->awardImage = button;
        Frames(1);
    }
    // Row views are the children of content in ladder order, so they exist only after the panel
    // has been built.
    awardItemInfo* View(int index) {
        engine::Transform& rows = awards->content->transform();
        return rows.GetChild(index)->object().GetComponent<awardItemInfo>();
    }
    ShopManager* hub = nullptr;
    engine::Object* shopButton = nullptr;
    AwardItemController* awards = nullptr;
    MadelLevelController* medal = nullptr;
    engine::Object* dot = nullptr;
};

TEST_F(LevelAwardPanel, OpeningMarksReachedAwardsAndTheRedDotCountsThoseWithAnItem) {
    // At -5 not even the first segment is reached. At 201 the second segment is passed, which
    // marks it without an item, and the third holds the credit and has one.
    const struct {
        int credit;
        std::vector<int> states;
        bool dot;
    } cases[] = {
        {-5, {1, 1, 1}, false},
        {150, {2, 1, 1}, true},   // the first passed; the second holds the credit but has no item
        {201, {2, 2, 2}, true},
    };
    for (const auto& c : cases) {
        // The marks of the case before are stored in the ladder, so every row is locked again
        // first; otherwise a lower credit would still show claimable rows.
        for (size_t i = 0; i < 3; ++i) LoadAwardXML::Instance->SetAwardXML(With(static_cast<int>(i), 1));
        medal->playerCredit = c.credit;
        // The order matters: the credit is handed over first, UpdateBagItem then marks the rows it
        // reaches, and SetAwardButton comes last because the dot depends on those marks.
        medal->SetPlayerCredit();
        awards->UpdateBagItem();
        medal->SetAwardButton();
        EXPECT_EQ(States(), c.states) << c.credit;
        EXPECT_EQ(dot->activeSelf(), c.dot) << c.credit;
    }
    // Only rows with an item wait for a claim: a passed empty segment counts nowhere.
    LoadAwardXML::Instance->SetAwardXML(With(0, AwardItem::kClaimed));
    LoadAwardXML::Instance->SetAwardXML(With(2, AwardItem::kClaimed));
    medal->SetAwardButton();
    // The states are now 3, 2, 3: the only claimable row is the one without an item, so the count
    // is 0.
    EXPECT_EQ(medal->awardImageTimes, 0);
    EXPECT_FALSE(dot->activeSelf());
}

TEST_F(LevelAwardPanel, TheBuiltPanelShowsTheLadderAndAClaimPaysOnce) {
    engine::Preferences::SetInt("Gold", 7);
    medal->playerCredit = 150;
    medal->openAwardView();
    ASSERT_EQ(awards->content->transform().childCount(), 3);
    EXPECT_EQ(States(), (std::vector<int>{2, 1, 1})) << "the build marks what the credit reached";

    awardItemInfo* first = View(0);
    awardItemInfo* second = View(1);
    // The first child of a row view is its bar. With a credit of 150 the first segment (0 to 100)
    // is full and the second (100 to 200) is half full.
    auto fillOf = [](awardItemInfo* v) {
        return v->transform().GetChild(0)->object().GetComponent<engine::ui::Image>()->fillAmount();
    };
    EXPECT_FLOAT_EQ(fillOf(first), 1.0f);
    EXPECT_FLOAT_EQ(fillOf(second), 0.5f);
    // The fifth child marks the player's place on the ladder, so it shows only on the segment that
    // holds the credit, and its text is the credit itself.
    engine::Object& marker = second->transform().GetChild(4)->object();
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_FALSE(first->transform().GetChild(4)->object().activeSelf());
    EXPECT_EQ(marker.transform().GetChild(1)->object().GetComponent<engine::ui::Text>()->text(), "150");
    EXPECT_FLOAT_EQ(marker.transform().localPosition().y, -190.0f);
    EXPECT_EQ(first->AwardLayout()->transform().GetChild(0)->GetChild(1)->object().GetComponent<engine::ui::Text>()->text(),
              "pack31*100");

    first->SetAwardItemButton();
    // The second tap comes with no frame between, so the row has to be claimed by the time the
    // first call returns.
    first->SetAwardItemButton();
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 107) << "a gold pack of 100, paid once";
    EXPECT_EQ(States(), (std::vector<int>{3, 1, 1}));
    EXPECT_TRUE(first->AwardLayout()->transform().GetChild(2)->object().activeSelf()) << "claimed mark";
    EXPECT_TRUE(shopButton->transform().GetChild(1)->object().activeSelf()) << "shop badge";
    EXPECT_EQ(engine::Preferences::GetInt("ShopNewSign"), 1);
    EXPECT_EQ(GameData::newPropList, std::vector<int>{31});

    // A locked row is not claimed.
    View(2)->SetAwardItemButton();
    EXPECT_EQ(States(), (std::vector<int>{3, 1, 1}));
}

// The ad row is claimed when its reward (slot 2) arrives, once.
TEST_F(LevelAwardPanel, AnAdRowIsClaimedByItsReward) {
    GameData::whichAdplatform = 4;  // pays at once
    engine::Object::Create(host::kAdObject)->AddComponent<OpenADController>();
    // One frame lets the ad controller start before a row asks it for a video.
    Frames(1);
    engine::Preferences::SetInt("Candy", 0);
    medal->playerCredit = 250;
    medal->openAwardView();
    awardItemInfo* adRow = View(2);
    // The reward can only claim a row that is already claimable; 250 lies within 200 to 300, so
    // opening the panel has marked it.
    ASSERT_EQ(States()[2], 2);
    adRow->LoadRewardVideo();
    // No frame runs between the request and this check, which works only because the chosen
    // platform pays within the call.
    EXPECT_EQ(States()[2], 3);
    EXPECT_EQ(engine::Preferences::GetInt("Candy"), 10);
    EXPECT_EQ(engine::Preferences::GetInt("VideoTimes"), 1);
    adRow->LoadRewardVideo();
    EXPECT_EQ(engine::Preferences::GetInt("Candy"), 10) << "a later reward finds the row claimed";
}

// A claim the disk refuses for now is paid once: the award reads claimed, a second tap pays
// nothing, and the payment and the mark reach the files with the writes that follow.
TEST_F(LevelAwardPanel, AClaimThatCannotBeStoredNowIsPaidOnce) {
    engine::Preferences::SetInt("Gold", 0);
    medal->playerCredit = 150;
    medal->openAwardView();
    // The hook refuses just the rename step, so a write gets as far as replacing the old file and
    // fails there. It is cleared right after the tap to let later writes through.
    engine::Files::SetFaultHook([](std::string_view step) { return step != "rename"; });
    View(0)->SetAwardItemButton();
    engine::Files::SetFaultHook({});
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 100);
    // The view keeps its own copy of the row, so both that copy and the list must read claimed, or
    // a second tap could pay again.
    EXPECT_EQ(View(0)->m_awarditem.isGetAward, AwardItem::kClaimed);
    EXPECT_EQ(States()[0], AwardItem::kClaimed);
    View(0)->SetAwardItemButton();
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 100);
    LoadAwardXML::Instance->GetAwardXMLList();  // the next read of the ladder stores the mark
    engine::World::Reset();
    ClassStatics::ResetAll();
    // The preferences held in memory are dropped as well, so the gold checked next has to come
    // from the stored file.
    engine::Preferences::Unload();
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 100);
    EXPECT_NE(Copy().find("isGetAward=\"3\""), std::string::npos);
}

}  // namespace
