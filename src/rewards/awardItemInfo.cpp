/*
 * Builds the row view of the level-award list, fills it from an AwardItem, and pays the award once
 * when the player claims it. The constant indices tie these steps together: BuildTemplate creates
 * the children in a set order, and the other methods find them again by position. SetAwardItemInfo
 * copies the row into m_awarditem, and that copy then decides which layout is used, whether a tap
 * may claim and whether an ad comes first. A claim passes from the tap through the preferences,
 * the bag and the ladder, and only then changes the view.
 */
#include "rewards/awardItemInfo.h"

#include "core/AssetName.h"
#include "core/GameData.h"
#include "core/LanguageAutoSet.h"
#include "core/MedalPlaque.h"
#include "core/PanelInk.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/AdRequests.h"
#include "records/BagXMLloadManager.h"
#include "records/ShopItem.h"
#include "lobby/ShopManager.h"
#include "records/ShopXMLloadManager.h"
#include "rewards/AwardBGTurnController.h"
#include "rewards/AwardItemController.h"
#include "rewards/LoadAwardXML.h"
#include "rewards/ShowSprite.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "awardItemInfo";
constexpr int kClaimedText = 13003;

// The row view's children and an award layout's, by index.
constexpr int kBar = 0;
constexpr int kMedal = 3;
constexpr int kMarker = 4;
constexpr int kCreditText = 5;
constexpr int kIcon = 0;
constexpr int kPrompt = 1;
constexpr int kClaimed = 2;
// These two count inside the icon, not the layout, so kIconText and kPrompt are both 1 but have
// different parents.
constexpr int kHighlight = 0;
constexpr int kIconText = 1;

// A null parent or an index out of range gives nullptr. Lookups can therefore be nested, as in
// Child(Child(layout, kIcon), kHighlight), without a check at each level; Show and TextOf accept
// the null in turn.
engine::Object* Child(engine::Object* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->object();
}

void Show(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

engine::ui::Text* TextOf(engine::Object* o) { return o ? o->GetComponent<engine::ui::Text>() : nullptr; }

using engine::Color;
using engine::Vector2;
constexpr Color kInk = kPanelInk;

engine::Object* Box(const char* name, engine::Object& parent, Vector2 size, Vector2 position, Color colour) {
    engine::Object* o = engine::ui::CreateUiObject(name, &parent.transform(), size, position);
    o->AddComponent<engine::ui::Image>()->SetColor(colour);
    return o;
}

engine::ui::Text* Label(const char* name, engine::Object& parent, Vector2 size, Vector2 position, int fontSize,
                        Color colour = kInk) {
    engine::Object* o = engine::ui::CreateUiObject(name, &parent.transform(), size, position);
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    // Labels lie over buttons such as the claim prompt, so they stay out of hit tests and leave
    // the tap to what is below.
    text->raycastTarget = false;
    // Medal and prize names run longer in some languages: such a label shrinks to fit its box.
    text->resizeTextForBestFit = true;
    // Names from the catalogue are shown as written, even if they contain something that looks
    // like a markup tag.
    text->supportRichText = false;
    text->SetColor(colour);
    return text;
}

/// An award layout: background, item icon (highlight, text), claim prompt, claimed mark.
engine::ui::Text* BuildLayout(engine::Object& row, const char* name, Color colour) {
    // The order of creation sets the indices: icon 0, claim prompt 1, claimed mark 2, and within
    // the icon highlight 0, text 1. A new child has to go after these, or the constants above must
    // change with it. The prompt's label is returned because its text is not set here.
    engine::Object* layout = Box(name, row, {520.0f, 300.0f}, {180.0f, 0.0f}, colour);
    engine::Object* icon = Box("icon", *layout, {180.0f, 180.0f}, {-130.0f, 20.0f}, Color(1.0f, 1.0f, 1.0f, 0.9f));
    icon->AddComponent<engine::ui::Button>();
    engine::Object* glow = Box("highlight", *icon, {210.0f, 210.0f}, {0.0f, 0.0f}, Color(1.0f, 0.9f, 0.2f, 0.45f));
    // The glow is larger than the icon it covers, 210 units against 180, so it must not take the
    // icon's taps.
    glow->GetComponent<engine::ui::Image>()->raycastTarget = false;
    glow->AddComponent<AwardBGTurnController>();
    glow->SetActive(false);
    Label("Text", *icon, {260.0f, 50.0f}, {0.0f, -115.0f}, 28);
    engine::Object* prompt = Box("claim", *layout, {220.0f, 90.0f}, {120.0f, -20.0f}, Color(1.0f, 0.80f, 0.15f));
    prompt->AddComponent<engine::ui::Button>();
    engine::ui::Text* label = Label("Text", *prompt, {210.0f, 80.0f}, {0.0f, 0.0f}, 40);
    prompt->SetActive(false);
    // Has the same place and size as the prompt, so at most one of the two should be visible; the
    // code that shows this mark hides the prompt.
    engine::Object* claimed = Box("claimed", *layout, {220.0f, 90.0f}, {120.0f, -20.0f}, Color(0.55f, 0.55f, 0.6f));
    claimed->GetComponent<engine::ui::Image>()->raycastTarget = false;
    Label("Text", *claimed, {210.0f, 80.0f}, {0.0f, 0.0f}, 36, Color::White())->SetText(LanguageAutoSet::GetLang(kClaimedText, "已领取"));
    claimed->SetActive(false);
    layout->SetActive(false);
    return label;
}
}  // namespace

void awardItemInfo::Start() { AdRequests::Preload(AwardItemController::kRewardSlot); }

void awardItemInfo::Awake() {
    // The listeners hold a handle instead of `this`, so a tap arriving after the view is gone
    // finds null and does nothing.
    engine::Handle<awardItemInfo> self(this);
    for (int layout = 1; layout <= 2; ++layout) {
        engine::Object* l = Child(&object(), layout);
        if (auto* b = Child(l, kIcon) ? Child(l, kIcon)->GetComponent<engine::ui::Button>() : nullptr)
            b->onClick.AddListener([self] {
                if (awardItemInfo* v = self.Get()) v->SetAwardItemButton();
            });
        if (auto* b = Child(l, kPrompt) ? Child(l, kPrompt)->GetComponent<engine::ui::Button>() : nullptr)
            b->onClick.AddListener([self] {
                awardItemInfo* v = self.Get();
                if (!v) return;
                // Only the prompt leads to the ad. The icon's listener claims directly, which is
                // why SetAwardItemInfo disables the icon on ad rows.
                if (v->m_awarditem.isShowAd == 1) v->LoadRewardVideo();
                else v->SetAwardItemButton();
            });
    }
}

std::shared_ptr<ShopItem> awardItemInfo::GetAwardItem(int itemId) { return ShopXMLloadManager::GetShopItemByItemId(itemId); }

std::string awardItemInfo::GetAwardImage(int itemId) {
    const std::shared_ptr<ShopItem> item = GetAwardItem(itemId);
    return item ? item->iconPath : std::string();
}

engine::Object* awardItemInfo::AwardLayout() const {
    const int t = m_awarditem.type;
    // The type is used directly as a child index, so the row's other children must be ruled out
    // first: type 2 gives the second layout, while type 3 would give the medal picture. Types
    // beyond the last child get nullptr from Child.
    if (m_awarditem.ItemId == 0 || t == kBar || t == kMedal || t == kMarker || t == kCreditText) return nullptr;
    return Child(&object(), t);
}

// Expects a view fresh from the template, where both layouts and their marks are off: it switches
// on what the row needs and does not hide a layout shown for an earlier row.
void awardItemInfo::SetAwardItemInfo(const AwardItem& row) {
    m_awarditem = row;
    if (engine::ui::Text* credit = TextOf(Child(&object(), kCreditText))) credit->SetText(std::to_string(row.Credit));
    // A row without an item still marks a credit step, so its credit text is set before this
    // return.
    if (row.ItemId == 0) return;
    engine::Object* layout = AwardLayout();
    if (!layout) {
        engine::Log::Warn(kTag, "award " + std::to_string(row.id) + " names layout " + std::to_string(row.type) +
                                    ", which the row view does not have; its award is not shown");
        return;
    }
    layout->SetActive(true);
    // "0" stands for no background picture. A refused name costs only the picture: the layout
    // keeps its plain colour and the rest of the row is still filled in.
    if (row.isShowball != "0") {
        if (IsPlainAssetName(row.isShowball)) ShowSprite(layout, "ui/LevelAward/" + row.isShowball);
        else engine::Log::Warn(kTag, "award " + std::to_string(row.id) + ": background name \"" + row.isShowball + "\" refused");
    }
    engine::Object* icon = Child(layout, kIcon);
    engine::Object* prompt = Child(layout, kPrompt);
    if (const std::shared_ptr<ShopItem> item = GetAwardItem(row.ItemId)) {
        ShowSprite(icon, "UIPic/" + item->iconPath);
        // Only types above 3 show an amount: a name "Candy" with num 50 reads "Candy*50". Gold (4)
        // and candy (5) packs are among them.
        if (item->type > 3)
            if (engine::ui::Text* t = TextOf(Child(icon, kIconText))) t->SetText(item->Name + "*" + std::to_string(item->num));
    }
    if (row.isShowAd == 1) {
        // A tap on the icon claims without an ad, so on ad rows it is switched off and the prompt
        // is the one way in.
        if (auto* tap = icon ? icon->GetComponent<engine::ui::Button>() : nullptr) tap->SetInteractable(false);
        Show(prompt, true);
    }
    // Runs after the ad block so that the state has the last word: a claimed or locked ad row
    // loses the prompt just shown. An unlisted state keeps whatever the ad block left.
    switch (row.isGetAward) {
        case AwardItem::kClaimed:
            Show(prompt, false);
            Show(Child(layout, kClaimed), true);
            break;
        case AwardItem::kClaimable:
            Show(Child(icon, kHighlight), true);
            Show(prompt, true);
            break;
        case AwardItem::kLocked: Show(prompt, false); break;
        default: break;
    }
}

void awardItemInfo::SetAwardItemButton() {
    // This check stops a second payment: after a claim m_awarditem is kClaimed, so further taps
    // end here.
    if (m_awarditem.isGetAward != AwardItem::kClaimable) return;
    AwardItem claimed = m_awarditem;
    claimed.isGetAward = AwardItem::kClaimed;
    LoadAwardXML* ladder = LoadAwardXML::Instance.Get();
    // Checked before anything is paid, so without a ladder the row stays claimable.
    if (!ladder) {
        engine::Log::Error(kTag, "award " + std::to_string(claimed.id) + ": no award ladder to store it; nothing paid");
        return;
    }
    const std::shared_ptr<ShopItem> item = GetAwardItem(claimed.ItemId);
    ShopManager* shop = ShopManager::Instance.Get();
    // The reward, the item owed to the bag and a note that the award is paid are one write; the
    // bag and the ladder follow, each clearing its note once written. A stop anywhere in between
    // leaves notes the next start completes: the award is paid once and never lost.
    const auto pay = [&] {
        LoadAwardXML::OweClaim(claimed.id);
        // Only candy and gold are credited here; an item of another type reaches the player
        // through the bag alone.
        if (shop && item && item->type == 5) shop->SetCandy(item->num);
        if (shop && item && item->type == 4) shop->SetGoldNum(item->num);
        engine::Preferences::SetInt("ShopNewSign", 1);
    };
    BagXMLloadManager* bag = BagXMLloadManager::Instance.Get();
    if (item && bag) {
        bag->AddXMLWith(*item, pay, nullptr);
    } else {
        // With no item or no bag there is no bag write to join, so this batch holds the writes of
        // `pay` together.
        engine::Preferences::Batch batch;
        pay();
    }
    // A failed store does not undo the claim: the note from OweClaim stands, and the row is still
    // shown as claimed so that it cannot be paid again.
    if (!ladder->SetAwardXML(claimed))
        engine::Log::Error(kTag, "award " + std::to_string(claimed.id) + " paid; its mark is stored at the next start");
    m_awarditem = claimed;
    engine::Object* layout = AwardLayout();
    engine::Object* icon = Child(layout, kIcon);
    Show(Child(icon, kHighlight), false);
    Show(Child(layout, kPrompt), false);
    Show(Child(layout, kClaimed), true);
    if (claimed.isShowAd == 1 && shop) shop->PlayerMc(3);
    // An unknown item still uses up the claim; only the badge steps below are skipped.
    if (!item) {
        engine::Log::Warn(kTag, "award " + std::to_string(claimed.id) + ": item " + std::to_string(claimed.ItemId) +
                                    " is not in the catalogue; nothing paid");
        return;
    }
    GameData::newPropList.push_back(item->ItemId);
    if (shop) Show(Child(shop->OpenShopButton.Get(), 1), true);
    if (shop) shop->SetShopNewSign();
}

void awardItemInfo::LoadRewardVideo() {
    // The request carries a slot and a loading panel but no row, so the panel is told which row
    // asked before the request goes out.
    if (AwardItemController* panel = AwardItemController::Instance.Get()) panel->GetAwardObject = this;
    AdRequest request;
    request.slot = AwardItemController::kRewardSlot;
    if (ShopManager* shop = ShopManager::Instance.Get()) request.loadingPanel = shop->AdLoadPanel;
    AdRequests::Request(std::move(request));
}

void awardItemInfo::BuildTemplate(engine::Object& root) {
    auto* rect = root.GetComponent<engine::ui::RectTransform>();
    if (!rect) rect = root.AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta({900.0f, AwardItemController::kRowHeight});
    // The top edge is the row's origin: the credit marker walks down from it as the fill falls.
    // Children are placed from the row's centre, as their anchors say.
    rect->SetPivot({0.5f, 1.0f});
    root.AddComponent<engine::ui::Image>()->SetColor(Color(0.98f, 0.95f, 1.0f));

    engine::Object* track = Box("creditBar", root, {40.0f, AwardItemController::kRowHeight}, {-390.0f, 0.0f},
                                Color(1.0f, 0.72f, 0.15f));
    auto* bar = track->GetComponent<engine::ui::Image>();
    bar->type = engine::ui::Image::Type::Filled;
    bar->fillMethod = engine::ui::Image::FillMethod::Vertical;
    bar->fillOrigin = 0;
    bar->SetFillAmount(0.0f);
    bar->raycastTarget = false;
    // These must be the second and third children, because a row's type of 1 or 2 is their index.
    engine::ui::Text* claim = BuildLayout(root, "award1", Color(0.80f, 0.90f, 1.0f));
    engine::ui::Text* award = BuildLayout(root, "award2", Color(1.0f, 0.86f, 0.92f));
    // Blank until a segment shows its medal.
    constexpr Vector2 kMedal{150.0f, 150.0f};
    engine::Object* medal = Box("madel", root, kMedal, {-160.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 0.0f));
    medal->GetComponent<engine::ui::Image>()->raycastTarget = false;
    Label("Name", *medal, MedalNameBox(kMedal), {0.0f, 0.0f}, 30);
    // Half the row height above the centre is the row's top edge, where the marker starts.
    engine::Object* marker = engine::ui::CreateUiObject("marker", &root.transform(), {160.0f, 50.0f},
                                                        {-390.0f, AwardItemController::kRowHeight / 2.0f});
    Box("arrow", *marker, {60.0f, 20.0f}, {0.0f, 0.0f}, Color(0.9f, 0.2f, 0.3f))
        ->GetComponent<engine::ui::Image>()->raycastTarget = false;
    // The arrow spans -30 to 30 and this text, 110 wide around 85, spans 30 to 140, so they meet
    // without overlapping.
    Label("Text", *marker, {110.0f, 44.0f}, {85.0f, 0.0f}, 30, Color(0.9f, 0.2f, 0.3f));
    marker->SetActive(false);
    // The 22 is half the label's height, which rests it on the row's bottom edge: in a row 300
    // high its centre is at -128 and it spans -150 to -106.
    Label("credit", root, {140.0f, 44.0f}, {-300.0f, 22.0f - AwardItemController::kRowHeight / 2.0f}, 30);

    // Added last: its Awake binds the controls above.
    auto* view = root.AddComponent<awardItemInfo>();
    view->claimTxt = claim;
    view->awardTxt = award;
}

}  // namespace tumble
