/*
 * Runs a two-tab panel of mission rows and pays their rewards. Enabling the panel refreshes the
 * lists in MissonDataXML and, after a short delay, rebuilds the daily tab. Each row holds its own
 * copy of a mission; a press on its button either claims the reward or, for an unfinished ad-box
 * mission, goes back to the panel to ask for an ad. The panel remembers that row and mission until
 * DoChangeSetedItem counts the ad. Progress and claims go to MissonDataXML::ChangeXMLData, and
 * payment goes to ShopManager or Wallet.
 */
#include "rewards/MissonMainView.h"

#include <algorithm>

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/LanguageAutoSet.h"
#include "core/MissionCounter.h"
#include "core/PanelInk.h"
#include "core/UIEventWithAudio.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/AdRequests.h"
#include "host/TallyManager.h"
#include "lobby/MissonDataXML.h"
#include "lobby/ShopManager.h"
#include "rewards/ClaimBurst.h"
#include "records/Wallet.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "MissonMainView";
// One key serves RegisterInvokable, CancelInvoke and Invoke, so the three must keep using the same
// string.
constexpr const char* kDelyaShowUI = "DelyaShowUI";

/// Shows the sprite at `path`; a path the asset set lacks still names the picture shown.
void ShowSprite(engine::ui::Image* image, const std::string& path) {
    if (!image) return;
    if (std::shared_ptr<engine::Sprite> sprite = engine::Assets::Load<engine::Sprite>(path)) {
        image->SetSprite(*sprite);
        return;
    }
    engine::Sprite named;
    named.name = path;
    image->SetSprite(named);
}

engine::ui::Image* ImageOf(engine::ui::Button* button) {
    return button ? button->object().GetComponent<engine::ui::Image>() : nullptr;
}

void Place(engine::Object& o, engine::Vector2 size, engine::Vector2 position) {
    if (auto* rect = o.GetComponent<engine::ui::RectTransform>()) {
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
    }
}
}  // namespace

engine::Handle<MissonMainView> MissonMainView::Instance;
static const ClassStatics::Registrar kStaticsMissonMainView{"MissonMainView", &MissonMainView::ResetStatics};
namespace {
/// The mission panel prepares the doubled offline gold's placement (slot 1's as well).
constexpr int kDoubledOfflineGoldEntry = 8;
}  // namespace

void MissonMainView::ResetStatics() { Instance.Reset(); }

void MissonMainView::Awake() {
    // The first panel to wake stays the shared instance until ResetStatics clears it; a later one
    // does not replace it.
    if (!Instance) Instance = this;
    if (!engine::Assets::HasTemplate(kRowTemplate)) engine::Assets::RegisterTemplate(kRowTemplate, &MissonItem::BuildTemplate);
    RegisterInvokable(kDelyaShowUI, [this] { DelyaShowUI(); });
}

void MissonMainView::Start() {
    started_ = true;
    AdRequests::Preload(kDoubledOfflineGoldEntry);
    image = object().GetComponent<engine::ui::Image>();
    // The listeners hold a handle rather than a bare pointer, so a press that comes after the
    // panel is gone finds null and does nothing.
    engine::Handle<MissonMainView> self(this);
    if (auto* b = closeBtn.Get()) b->onClick.AddListener([self] {
        if (MissonMainView* v = self.Get()) v->OnBtnVisibleClick();
    });
    if (auto* b = dailyBtn.Get()) b->onClick.AddListener([self] {
        if (MissonMainView* v = self.Get()) v->OnButtonClick(v->dailyBtn.Get());
    });
    if (auto* b = achievementBtn.Get()) b->onClick.AddListener([self] {
        if (MissonMainView* v = self.Get()) v->OnButtonClick(v->achievementBtn.Get());
    });
    // lastBtn is still unset on a first start, so this passes the same-tab check and builds the
    // daily rows at once, ahead of the delayed rebuild that UpdateData asks for.
    OnButtonClick(dailyBtn.Get());
    if (engine::Object* box = confirmPanel.Get()) {
        if (engine::Transform* child = box->transform().Find("confirmBtn"))
            confirmBtn = child->object().GetComponent<engine::ui::Button>();
        box->SetActive(false);
        if (auto* b = confirmBtn.Get()) b->onClick.AddListener([self] {
            if (MissonMainView* v = self.Get())
                if (engine::Object* p = v->confirmPanel.Get()) p->SetActive(false);
        });
    }
}

void MissonMainView::OnEnable() { UpdateData(); }

void MissonMainView::UpdateData() {
    if (MissonDataXML* data = MissonDataXML::Instance.Get())
        data->RefreshData();
    else
        engine::Log::Warn(kTag, "no mission data in this run; the panel shows what it has");
    // Dropping the waiting call first means that quick closing and reopening leaves one rebuild
    // pending, timed from the latest opening.
    CancelInvoke(kDelyaShowUI);
    Invoke(kDelyaShowUI, 0.2f);
}

// Calls BuildRows directly because OnButtonClick would return early when the daily tab is already
// the last one, and the refreshed data would not be drawn.
void MissonMainView::DelyaShowUI() { BuildRows(dailyBtn.Get()); }

void MissonMainView::OnButtonClick(engine::ui::Button* btn) {
    if (!btn) return;
    ShowSprite(ImageOf(btn), "ui/Image_btn_bg");
    // A press on the tab already shown repaints its button but keeps the rows, along with their
    // scroll content.
    if (lastBtn.Get() == btn) return;
    BuildRows(btn);
}

void MissonMainView::BuildRows(engine::ui::Button* btn) {
    if (!btn) return;
    ShowSprite(ImageOf(btn), "ui/Image_btn_bg");
    if (engine::ui::Button* last = lastBtn.Get(); last && last != btn) ShowSprite(ImageOf(last), "ui/Image_btn_selected");
    lastBtn = btn;
    // The tab is recognised by its object's name: any button not named "dailyBtn" shows the
    // achievements. OnSucc later reads missonType to choose which statistic to report.
    const bool daily = btn->object().name() == "dailyBtn";
    missonType = daily ? 1 : 2;
    const MissonList& list = daily ? MissonDataXML::todayDailyMissList : MissonDataXML::achivementMissList;
    engine::ui::RectTransform* content = container.Get();
    if (!content) return;
    engine::Transform& holder = content->object().transform();
    while (holder.childCount() > 0) {
        engine::Object& row = holder.GetChild(0)->object();
        // The loop ends when childCount reaches zero. Detaching the row lowers that count itself,
        // so the loop does not depend on when Destroy takes effect.
        row.transform().SetParent(nullptr);
        engine::Object::Destroy(&row);
    }
    // The rows are filled from a copy, so a change to the shared list while they are built cannot
    // invalidate the loop.
    const std::vector<MissonItemData> missions = list.items;
    for (size_t i = 0; i < missions.size(); ++i) {
        engine::Object* row = engine::Assets::Instantiate(kRowTemplate, &holder);
        if (!row) {
            engine::Log::Error(kTag, std::string("row template ") + kRowTemplate + " is missing");
            break;
        }
        // Rows stand one kRowHeight apart with an offset of 5: indexes 0, 1 and 2 land at y 5, 225
        // and 445.
        row->transform().SetLocalPosition({0.0f, kRowHeight * static_cast<float>(i) + 5.0f, 0.0f});
        row->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* item = row->GetComponent<MissonItem>()) item->showItemUI(missions[i]);
    }
    engine::Vector2 size = content->sizeDelta();
    // The content's height follows the number of missions, so three give 660 and an empty list
    // gives 0; the width is kept.
    size.y = kRowHeight * static_cast<float>(missions.size());
    content->SetSizeDelta(size);
}

void MissonMainView::OnBtnVisibleClick() { visibleUI(); }

void MissonMainView::visibleUI() { object().SetActive(!object().activeSelf()); }

void MissonMainView::OnVisibleClick(engine::Object* clicked) {
    engine::ui::Image* own = image.Get();
    // Only a click on the panel's own image object toggles it; a click reported for another
    // object, such as a row, is ignored.
    if (clicked && own && clicked == &own->object()) visibleUI();
}

void MissonMainView::RequestAdBoxAd(MissonItem& row) {
    changingMisItem = &row;
    changingMisData = row.misdata;
    // The flag is raised before Request, so that an outcome delivered during that call can still
    // lower it. Raising it afterwards would leave a failed request looking as if it were waiting.
    adBoxRequestPending = true;
    engine::Handle<MissonMainView> self(this);
    AdRequest request;
    request.slot = kAdBoxSlot;
    if (ShopManager* shop = ShopManager::Instance.Get()) request.loadingPanel = shop->AdLoadPanel;
    request.done = [self](AdOutcome outcome) {
        // A request that ends unpaid leaves nothing waiting: a late reward then advances nothing.
        if (outcome == AdOutcome::Closed) return;
        if (MissonMainView* v = self.Get()) v->adBoxRequestPending = false;
    };
    AdRequests::Request(std::move(request));
}

void MissonMainView::DoChangeSetedItem() {
    if (!adBoxRequestPending) {
        engine::Log::Warn(kTag, "an ad-box reward came with no ad-box request waiting; nothing advanced");
        return;
    }
    // Clearing the flag before counting makes each request worth one step at most: a second reward
    // call stops at the check above.
    adBoxRequestPending = false;
    TallyManager::TallyStatistics("sugar_add_01", "");
    engine::Preferences::SetInt(MissionCounterKey(MissionCounter::AdAndBoxCount),
                                MissionCounterTotal(MissionCounter::AdAndBoxCount) + 1);
    // The mission is found again by its id: the row remembered at the press may be gone.
    MissonItemData mission = changingMisData;
    if (const MissonItemData* listed = MissonDataXML::todayDailyMissList.Find(changingMisData.id)) mission = *listed;
    // One ad is one step. With a count of 3, a mission at 2 becomes 3, and showItemUI then turns
    // the row's status from 2 to 1, which makes it claimable.
    mission.curCount += 1;
    changingMisData = mission;
    MissonDataXML::ChangeXMLData(mission);
    // The row may have been destroyed by a rebuild while the ad ran. The progress has already been
    // handed over by then, so only the redraw is skipped.
    if (MissonItem* row = changingMisItem.Get()) row->showItemUI(mission);
}

void MissonMainView::showConfirmPanel(int amount) {
    engine::Object* box = confirmPanel.Get();
    if (!box) return;
    box->SetActive(true);
    if (engine::Transform* t = box->transform().Find("CandyNumTxt"))
        if (auto* text = t->object().GetComponent<engine::ui::Text>()) text->SetText(std::to_string(amount));
}

// ---- rows ----

engine::ui::Button* MissonItem::Button() const {
    engine::ui::Image* image = btn.Get();
    return image ? image->object().GetComponent<engine::ui::Button>() : nullptr;
}

// Takes the button's first child as its label, which ties this to the order in which BuildTemplate
// creates the children.
engine::ui::Text* MissonItem::ButtonText() const {
    engine::ui::Image* image = btn.Get();
    if (!image || image->object().transform().childCount() == 0) return nullptr;
    return image->object().transform().GetChild(0)->object().GetComponent<engine::ui::Text>();
}

void MissonItem::Start() {
    // showItemUI calls this itself, as a row is filled right after it is instantiated. Without the
    // flag a second call would add a second listener, and one press would run OnSucc twice.
    if (bound_) return;
    bound_ = true;
    engine::Handle<MissonItem> self(this);
    if (engine::ui::Button* b = Button()) b->onClick.AddListener([self] {
        if (MissonItem* row = self.Get()) row->OnSucc();
    });
}

// Copies the mission into the row and redraws everything from it. The status decides the label and
// whether the button can be pressed: 1 is claimable, 2 is unfinished, and other values count as
// claimed.
void MissonItem::showItemUI(const MissonItemData& data) {
    Start();
    ShowSprite(img.Get(), "ui/image_misson_icon");
    misdata = data;
    if (auto* t = desc.Get()) t->SetText(data.desc);
    // A count of 0 would divide by zero, so the ratio uses at least 1. The text caps progress
    // instead: 5 of 3 reads "3/3", while the slider is given 5/3.
    const int target = std::max(1, data.count);
    if (auto* s = slider.Get()) s->SetValueWithoutNotify(static_cast<float>(data.curCount) / static_cast<float>(target));
    if (auto* t = prodess.Get())
        t->SetText(std::to_string(std::min(data.curCount, data.count)) + "/" + std::to_string(data.count));
    const bool adBox = data.IsAdBox();
    // A finished mission may still carry status 2. The change is made in the row's own copy, which
    // OnSucc and GetAwardSucc read, so the label and the press agree.
    if (misdata.btnStatus == 2 && misdata.curCount >= misdata.count) misdata.btnStatus = 1;
    std::string label;
    std::string picture;
    bool interactable = false;
    switch (misdata.btnStatus) {
        case 1: label = LanguageAutoSet::GetLang(13001, "领取"); picture = "ui/img_ADBox_claim"; interactable = true; break;
        case 2: label = LanguageAutoSet::GetLang(13002, "待领取"); picture = "ui/img_ADBox_locked"; break;
        default: label = LanguageAutoSet::GetLang(13003, "已领取"); picture = "ui/img_ADBox_done"; break;
    }
    // An unfinished ad-box row has to stay pressable, since its press is what asks for the ad that
    // advances it.
    if (adBox && misdata.btnStatus == 2) interactable = true;
    if (engine::ui::Button* b = Button()) {
        b->SetEnabled(true);
        b->SetInteractable(interactable);
    }
    ShowSprite(btn.Get(), "ui/image_btn_get");
    if (engine::ui::Text* t = ButtonText()) t->SetText(label);
    if (engine::ui::Image* award = awardImg.Get()) {
        if (adBox) {
            if (auto* t = awardNum.Get()) t->SetText("");
            ShowSprite(award, picture);
            // The ad-box picture is larger and centred under the button, with no amount beside it.
            // The other branch restores the template's small, left-shifted placement, so a row can
            // be filled again with either kind.
            Place(award->object(), {110.0f, 110.0f}, {0.0f, -35.0f});
        } else {
            if (auto* t = awardNum.Get()) t->SetText(data.awardNum);
            ShowSprite(award, data.awardPath);
            Place(award->object(), {50.0f, 50.0f}, {-30.0f, -35.0f});
        }
    }
    MissonItemData::ParseInt(data.awardNum, addGold);
}

// Reports the press before looking at the status, so presses that lead to nothing are counted too.
// Without a panel the press is reported as a daily one, and an ad cannot be requested.
void MissonItem::OnSucc() {
    MissonMainView* view = MissonMainView::Instance.Get();
    const bool dailyTab = !view || view->missonType == 1;
    TallyManager::TallyStatistics(dailyTab ? "daily_done_01" : "achievement_01", misdata.id);
    if (misdata.btnStatus == 2) {
        if (!misdata.IsAdBox() || !view) return;
        view->RequestAdBoxAd(*this);
    } else if (misdata.btnStatus == 1) {
        GetAwardSucc();
    }
}

void MissonItem::GetAwardSucc() {
    // Together with setting status 3 before the payment, this stops a repeated call from paying
    // the same row twice.
    if (misdata.btnStatus == 3) return;
    if (engine::ui::Text* t = ButtonText()) t->SetText(LanguageAutoSet::GetLang(13003, "已领取"));
    if (engine::ui::Button* b = Button()) b->SetInteractable(false);
    misdata.btnStatus = 3;
    if (misdata.IsAdBox()) {
        // The redraw hands addGold to ParseInt, so it must come before the draw below, whose
        // amount would otherwise be overwritten.
        showItemUI(misdata);
        const auto pairs = misdata.AwardPairs();
        if (!pairs.empty())
            addGold = pairs[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(pairs.size())))].second;
        // Shows the amount just drawn; the same addGold is then paid in the switch, so the box and
        // the payment match.
        if (MissonMainView* view = MissonMainView::Instance.Get()) view->showConfirmPanel(addGold);
    }
    {
        // The reward and a note that it is paid are one write; the mission's own file is marked
        // after it and the note then goes. A stop in between leaves the note, and the next read
        // of the missions marks the claim: it is paid once and never lost.
        engine::Preferences::Batch batch;
        MissonDataXML::OweClaim(misdata);
        switch (misdata.awardType) {
            case 1: gotAwardAndDo(); addGoldNum(); break;
            case 2: getCandySystemMcPlay(); addCandyNum(); break;
            default: getStrengthSystemMcPlay(); addStrengthNum(); break;
        }
    }
    // misdata already holds status 3 here, and that is the record handed to the mission data. The
    // call runs at once, after the batch's scope has closed.
    DelayChangeData();
}

// The picture burst plays whether or not the particle template is registered; the particle effect
// is an addition that is skipped when its template is absent.
void MissonItem::PlayEffect(const char* templatePath, float yaw, const char* picture, engine::Color colour) {
    engine::ui::Image* button = btn.Get();
    if (!button) return;
    // What the player sees on the panel: the reward's pictures bursting from the button.
    ClaimBurst::Play(button->object(), picture, colour);
    if (!engine::Assets::HasTemplate(templatePath)) return;
    engine::Object* effect = engine::Assets::Instantiate(templatePath);
    if (!effect) return;
    // Passing false keeps the effect's local transform instead of its world one; the position and
    // rotation are then set relative to the button.
    effect->transform().SetParent(&button->object().transform(), false);
    effect->transform().SetLocalPosition({0.0f, -50.0f, 0.0f});
    effect->transform().SetLocalRotation(engine::Math3::Euler(0.0f, yaw, 0.0f));
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>()) {
        particles->Play();
        particles->object().transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    }
}

void MissonItem::gotAwardAndDo() {
    PlayEffect("pre/GoldSystemMC", 45.0f, kGoldIcon, engine::Color(1.0f, 0.82f, 0.15f));
}
void MissonItem::getCandySystemMcPlay() {
    PlayEffect("pre/CandySystemMC", 75.0f, kCandyIcon, engine::Color(1.0f, 0.45f, 0.7f));
}
void MissonItem::getStrengthSystemMcPlay() {
    PlayEffect("pre/StrenghtSystemMC", 98.0f, kStrengthIcon, engine::Color(0.35f, 0.85f, 0.4f));
}

void MissonItem::addGoldNum() {
    if (ShopManager* shop = ShopManager::Instance.Get())
        shop->SetGoldNum(addGold);
    else
        engine::Log::Error(kTag, "no lobby hub: gold reward " + std::to_string(addGold) + " not paid");
}

void MissonItem::addCandyNum() {
    if (ShopManager* shop = ShopManager::Instance.Get())
        shop->SetCandy(addGold);
    else
        engine::Log::Error(kTag, "no lobby hub: candy reward " + std::to_string(addGold) + " not paid");
}

// Strength goes straight to the wallet, so unlike gold and candy it needs no ShopManager to be
// present.
void MissonItem::addStrengthNum() { Wallet::Add(Currency::Strength, addGold); }

void MissonItem::DelayChangeData() { MissonDataXML::ChangeXMLData(misdata); }

void MissonItem::OnAwardHandler(engine::Object*) {
    if (engine::ui::Button* b = Button()) b->SetInteractable(false);
}

// Builds one row in code and stores each part in the MissonItem field that showItemUI later fills.
// A part left unassigned there is skipped silently, as each use checks its handle.
void MissonItem::BuildTemplate(engine::Object& root) {
    using engine::Color;
    using engine::ui::CreateUiObject;
    if (auto* rect = root.GetComponent<engine::ui::RectTransform>()) rect->SetSizeDelta({900.0f, MissonMainView::kRowTemplateHeight});
    else {
        root.AddComponent<engine::ui::RectTransform>()->SetSizeDelta({900.0f, MissonMainView::kRowTemplateHeight});
    }
    root.AddComponent<engine::ui::Image>()->SetColor(Color(1.0f, 0.95f, 0.85f));
    auto* item = root.AddComponent<MissonItem>();
    engine::Transform* t = &root.transform();
    engine::Object* icon = CreateUiObject("img", t, {120.0f, 120.0f}, {-370.0f, 0.0f});
    item->img = icon->AddComponent<engine::ui::Image>();
    engine::Object* text = CreateUiObject("desc", t, {480.0f, 70.0f}, {-60.0f, 45.0f});
    auto* descText = text->AddComponent<engine::ui::Text>();
    descText->fontSize = 36;
    // Mission texts come from each language's table: a long one is drawn smaller.
    descText->resizeTextForBestFit = true;
    descText->resizeTextMinSize = 22;
    descText->SetColor(kPanelInk);
    item->desc = descText;
    engine::Object* bar = CreateUiObject("slider", t, {400.0f, 30.0f}, {-100.0f, -30.0f});
    bar->AddComponent<engine::ui::Image>()->SetColor(Color(0.85f, 0.80f, 0.90f));
    // The fill stretches over the bar from its left edge to the value.
    engine::Object* fill = CreateUiObject("Fill", &bar->transform(), {0.0f, 0.0f});
    if (auto* fillRect = fill->GetComponent<engine::ui::RectTransform>()) fillRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    auto* fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage->SetColor(Color(0.45f, 0.78f, 0.35f));
    fillImage->raycastTarget = false;
    item->slider = bar->AddComponent<engine::ui::Slider>();
    item->slider.Get()->fillRect = fill->GetComponent<engine::ui::RectTransform>();
    // The bar only displays progress; the player must not be able to drag it.
    item->slider.Get()->SetInteractable(false);
    engine::Object* count = CreateUiObject("prodess", t, {120.0f, 40.0f}, {160.0f, -30.0f});
    auto* countText = count->AddComponent<engine::ui::Text>();
    countText->fontSize = 30;
    countText->SetColor(kPanelInk);
    item->prodess = countText;
    // The claim above its reward: the reward's picture hangs from the button's foot by its top
    // edge and its amount stands beside it, so neither covers the button.
    engine::Object* claim = CreateUiObject("btn", t, {180.0f, 90.0f}, {340.0f, 55.0f});
    item->btn = claim->AddComponent<engine::ui::Image>();
    item->btn.Get()->SetColor(Color(1.0f, 0.80f, 0.15f));
    claim->AddComponent<engine::ui::Button>();
    claim->AddComponent<UIEventWithAudio>();
    // This label has to be created before awardImg, because ButtonText reads child 0 of the
    // button. In the other order the claim text would not be found.
    engine::Object* label = CreateUiObject("Text", &claim->transform(), {170.0f, 80.0f}, {0.0f, 0.0f});
    auto* labelText = label->AddComponent<engine::ui::Text>();
    labelText->fontSize = 34;
    labelText->resizeTextForBestFit = true;
    labelText->resizeTextMinSize = 22;
    labelText->alignment = engine::ui::TextAnchor::MiddleCenter;
    labelText->raycastTarget = false;
    labelText->SetColor(kPanelInk);
    engine::Object* reward = CreateUiObject("awardImg", &claim->transform(), {50.0f, 50.0f}, {-30.0f, -35.0f});
    if (auto* rect = reward->GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rect->SetPivot({0.5f, 1.0f});
        // The position is set again because it is measured from the anchors and pivot, which have
        // just moved to the button's foot and the picture's top edge.
        rect->SetAnchoredPosition({-30.0f, -35.0f});
    }
    item->awardImg = reward->AddComponent<engine::ui::Image>();
    item->awardImg.Get()->raycastTarget = false;
    // Taking positions as centres, the amount spans x 354 to 450, ending at the row's right edge,
    // while the reward picture spans 285 to 335, so the two stay apart.
    engine::Object* amount = CreateUiObject("awardNum", t, {96.0f, 50.0f}, {402.0f, -50.0f});
    auto* amountText = amount->AddComponent<engine::ui::Text>();
    amountText->fontSize = 30;
    amountText->alignment = engine::ui::TextAnchor::MiddleLeft;
    amountText->SetColor(kPanelInk);
    item->awardNum = amountText;
}

}  // namespace tumble
