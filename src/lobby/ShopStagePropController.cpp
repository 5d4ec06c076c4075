/*
 * Runs the shop panel from opening a page to buying and wearing an item. openWitchPage has the
 * grid build a page and then selects the worn item's tile. A selection goes through SetModeShow,
 * which previews the item, wears it if the bag holds it and fills the price or condition area.
 * That call leaves the choice in ShopItem and ItemInfo, and BuyMode and the end of a video work
 * from there. The worn item of each kind is stored in Preferences under kEquipKeys, while the
 * three static handles refer to its tile.
 */
#include "lobby/ShopStagePropController.h"

#include <functional>

#include "core/ClassStatics.h"
#include "core/LanguageAutoSet.h"
#include "core/Names.h"
#include "core/SliderController.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "host/WatchedAds.h"
#include "records/BagXMLloadManager.h"
#include "records/ShopXMLloadManager.h"
#include "records/Wallet.h"
#include "lobby/ShopItemController.h"
#include "lobby/ShopItemInfo.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "Shop";
constexpr const char* kHideTip = "HideTip";
constexpr int kNotEnoughGoldText = 12603;
// Indexed by item type minus one: type 1 reads MyStageMode, type 3 MyBallMode. Nothing checks the
// bounds here, so a type outside 1 to 3 has to be turned away before the lookup.
constexpr const char* kEquipKeys[] = {"MyStageMode", "MyPlayerMode", "MyBallMode"};

engine::Object* ChildOf(const engine::Object* o, int index) {
    engine::Transform* t = o ? o->transform().GetChild(index) : nullptr;
    return t ? &t->object() : nullptr;
}

void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}

void SetActive(const engine::Handle<engine::Object>& o, bool active) { SetActive(o.Get(), active); }

void SetLabel(engine::Object* o, const std::string& text) {
    if (!o) return;
    if (auto* label = o->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(text);
}

ShopItemInfo* Info(engine::Object* tile) { return tile ? tile->GetComponent<ShopItemInfo>() : nullptr; }

// Gives the address of the static handle, so a caller can read the worn tile or put another in its
// place. Other types give null: dereference the result only once the type is known to be 1 to 3.
engine::Handle<engine::Object>* UseTile(int type) {
    switch (type) {
        case 1: return &ShopStagePropController::StageUseInfo;
        case 2: return &ShopStagePropController::PlayUseInfo;
        case 3: return &ShopStagePropController::BallUseInfo;
        default: return nullptr;
    }
}

/// The first object named `name` under `root`, depth first, the root itself excluded.
engine::Object* FindDeep(engine::Object* root, std::string_view name) {
    if (!root) return nullptr;
    for (engine::Transform* child : root->transform().children()) {
        // A match deep inside an early child wins over a direct child that comes later, so a name
        // that occurs twice is resolved by hierarchy order.
        if (child->object().name() == name) return &child->object();
        if (engine::Object* found = FindDeep(&child->object(), name)) return found;
    }
    return nullptr;
}

/// Shows exactly the child of `show`'s child 0 that is named after the look.
void ShowLook(engine::Object* show, const std::string& iconPath) {
    engine::Object* looks = ChildOf(show, 0);
    if (!looks) return;
    // An empty name hides all the looks, and so does a name that no child has: the preview is then
    // blank instead of keeping the look before.
    const std::string name = ShopItemController::IconAsset("", iconPath);
    for (engine::Transform* look : looks->transform().children())
        look->object().SetActive(!name.empty() && look->object().name() == name);
}
}  // namespace

engine::Handle<engine::Object> ShopStagePropController::StageUseInfo;
engine::Handle<engine::Object> ShopStagePropController::PlayUseInfo;
engine::Handle<engine::Object> ShopStagePropController::BallUseInfo;
static const ClassStatics::Registrar kStaticsShopStagePropController{"ShopStagePropController",
                                                                      &ShopStagePropController::ResetStatics};

void ShopStagePropController::ResetStatics() {
    StageUseInfo.Reset();
    PlayUseInfo.Reset();
    BallUseInfo.Reset();
}

void ShopStagePropController::Awake() {
    // ShowTipTextDelay schedules and cancels the hide by this name, so it has to be registered
    // before the first tip.
    RegisterInvokable(kHideTip, [this] { SetActive(tipPanel, false); });
}

// The bag's count is preferred; the wallet stands in while there is no bag manager.
void ShopStagePropController::ShowGold() {
    const int gold = BagXMLloadManager::Instance ? BagXMLloadManager::Instance->GetMyGold()
                                                  : Wallet::Balance(Currency::Gold);
    SetLabel(ChildOf(goldplane.Get(), 1), std::to_string(gold));
}

void ShopStagePropController::openView() {
    videoTimes = engine::Preferences::GetInt("VideoTimes");
    if (ShopItemController* grid = ShopItemController::Instance.Get()) grid->GetBagModeSwitchList();
    openWitchPage(1);
    ShowGold();
    // ShowPreview hides last_head before it shows another head, so the first skin previewed after
    // opening takes headImage1 off the figure.
    last_head = FindDeep(PlayerMode.Get(), "headImage1");
}

void ShopStagePropController::openWitchPage(int page) {
    // The detail area starts hidden. A page on which no worn item is found would otherwise keep
    // showing the price or the owned text of the page before.
    SetActive(ModeCost, false);
    SetActive(FactorCost, false);
    SetActive(OwnText, false);
    const engine::Handle<engine::Object>* tabs[] = {&button1, &button2, &button3, &button4};
    // Child 0 of a tab is on while that tab is not chosen: for page 2 it is on under button1,
    // button3 and button4 and off under button2.
    for (int i = 0; i < 4; ++i) SetActive(ChildOf(tabs[i]->Get(), 0), i + 1 != page);
    // Each page previews its own kind; the bag starts on the ball in use, and a bag item picked
    // later shows in the preview of its kind.
    ShowPreviewKind(page == 4 ? 1 : page);
    ShopItemController* grid = ShopItemController::Instance.Get();
    if (!grid) return;
    // The page is built before the worn tile is read below, because the static handles refer to
    // tiles of the page last built.
    grid->OpenShopViewContent(page);
    // The bag page stops after its preview. SetModeShow is not called, so ShopItem and ItemInfo
    // keep their values until a tile is picked.
    if (page == 4) {
        const int inUse = engine::Preferences::GetInt(kEquipKeys[0]);
        for (const auto& ball : ShopXMLloadManager::sop1)
            if (ball && ball->ItemId == inUse) ShowLook(StageModeShow.Get(), ball->iconPath);
        return;
    }
    if (page < 1 || page > 3) return;
    // The range check above makes this dereference valid; page 5 would get a null pointer from
    // UseTile.
    engine::Object* tile = UseTile(page)->Get();
    if (ShopItemInfo* info = Info(tile)) SetModeShow(info->sopItem, tile);
}

// Makes one tile the selection. Ownership is asked of the bag, not read from item->isBuy, and a
// null item leaves the earlier selection as it was. The type is written tumble::ShopItem because
// the member ShopItem hides the plain name inside the class.
void ShopStagePropController::SetModeShow(const std::shared_ptr<tumble::ShopItem>& item, engine::Object* tile) {
    if (!item) return;
    const bool owned = BagXMLloadManager::GetBagItem(item->ItemId);
    // The previous tile is cleaned up while ItemInfo still refers to it. If the same owned tile is
    // picked again, its in-use mark goes off here and comes back on below.
    if (ShopItemInfo* before = Info(ItemInfo.Get())) {
        SetActive(before->SelectFrame(), false);
        SetActive(before->NewMark(), false);
        // An owned pick is worn in place of the look of its own kind; in the bag the tile picked
        // before may be another kind, which stays worn.
        if (owned && before->sopItem && before->sopItem->type == item->type) SetActive(before->InUseMark(), false);
    }
    ItemInfo = tile;
    ShowPreview(*item);
    if (owned) {
        SetGameUseProp(*item, tile);
        if (ShopItemInfo* info = Info(tile)) {
            SetActive(info->InUseMark(), true);
            SetActive(info->NewMark(), false);
        }
        SetBuyButtonCost(*item, true);
        SetActive(OwnText, true);
        // Has to follow SetBuyButtonCost, which can turn FactorCost on: an owned item with cost 0
        // and needFactor 1 would otherwise show its progress beside the owned text.
        SetActive(FactorCost, false);
    } else {
        SetBuyButtonCost(*item, false);
        SetActive(OwnText, false);
    }
    ShopItem = item;
}

// A value outside 1 to 3 hides all three previews, so the bag page has to be mapped to a kind
// before the call.
void ShopStagePropController::ShowPreviewKind(int type) {
    SetActive(StageModeShow, type == 1);
    SetActive(PlayerMode, type == 2);
    SetActive(BallModeShow, type == 3);
}

// Types 1 and 3 switch between ready-made looks by name; type 2 keeps one figure and changes its
// skin and head. For each of them the equip key is written when item.isBuy is set, so previewing
// such an item also stores it as worn.
void ShopStagePropController::ShowPreview(const tumble::ShopItem& item) {
    if (item.type >= 1 && item.type <= 3) ShowPreviewKind(item.type);
    if (item.type == 1 || item.type == 3) {
        ShowLook((item.type == 1 ? StageModeShow : BallModeShow).Get(), item.iconPath);
        if (item.isBuy) engine::Preferences::SetInt(kEquipKeys[item.type - 1], item.ItemId);
        return;
    }
    if (item.type != 2) return;
    engine::Object* model = PlayerMode.Get();
    const std::string skinPath = ShopItemController::IconAsset(names::kSkinTexturePrefix, item.iconPath);
    const auto skin = skinPath.empty() ? nullptr : engine::Assets::Load<engine::Image>(skinPath);
    // The old head goes first, whether or not a new one follows. If modeHead is not 1, or the
    // head's texture or object is not found, last_head stays hidden.
    if (engine::Object* head = last_head.Get()) head->SetActive(false);
    if (item.modeHead == 1) {
        const std::string headPath = ShopItemController::IconAsset(names::kSkinTexturePrefix, item.headpath);
        const auto headTexture = headPath.empty() ? nullptr : engine::Assets::Load<engine::Image>(headPath);
        // The object is searched for by the plain headpath, while its texture comes from the path
        // IconAsset builds, so both names must match the item's data. Without a texture the search
        // is skipped.
        if (engine::Object* head = headTexture ? FindDeep(model, item.headpath) : nullptr) {
            if (auto* r = head->GetComponentInChildren<engine::Renderer>(true)) r->material()->mainTexture = headTexture;
            last_head = head;
            head->SetActive(true);
        }
    }
    // Playing from time 0 starts the show animation afresh for each skin, even when that state is
    // already running.
    if (model)
        if (auto* animator = model->GetComponentInChildren<engine::Animator>()) animator->Play(names::kShopSkinShowState, 0, 0.0f);
    if (engine::Object* body = FindDeep(model, names::kShopSkinFigure); body && skin) {
        // A ragdoll figure carries plain meshes on its bones too: the skin goes on its skinned mesh.
        engine::Renderer* r = body->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        if (!r) r = body->GetComponentInChildren<engine::Renderer>(true);
        if (r) r->material()->mainTexture = skin;
    }
    if (item.isBuy) {
        engine::Log::Info(kTag, "sopitemisbuy True");
        engine::Preferences::SetInt("MyPlayerMode", item.ItemId);
    }
}

// Moves the worn state of one kind to another tile. The former tile loses its mark unless it is
// the same tile; turning the new mark on is left to SetModeShow.
void ShopStagePropController::SetGameUseProp(const tumble::ShopItem& item, engine::Object* tile) {
    engine::Handle<engine::Object>* use = UseTile(item.type);
    if (!use) return;
    if (ShopItemInfo* before = Info(use->Get()); before && use->Get() != tile) SetActive(before->InUseMark(), false);
    *use = tile;
    engine::Preferences::SetInt(kEquipKeys[item.type - 1], item.ItemId);
}

// Chooses between three displays: a gold price when cost is above 0, nothing when there is neither
// a cost nor a needFactor, and otherwise the progress towards a condition. An item with both a
// cost and a condition shows its price.
void ShopStagePropController::SetBuyButtonCost(const tumble::ShopItem& item, bool owned) {
    engine::Object* factor = FactorCost.Get();
    if (item.cost > 0) {
        SetActive(ModeCost, !owned);
        SetLabel(ChildOf(ModeCost.Get(), 0), std::to_string(item.cost));
        SetActive(factor, false);
        SetActive(goToAwardPanelText, false);
        return;
    }
    SetActive(ModeCost, false);
    SetActive(factor, true);
    SetLabel(ChildOf(factor, 1), item.Desc);
    if (item.needFactor <= 0) {
        SetActive(ModeCost, false);
        SetActive(factor, false);
        SetActive(goToAwardPanelText, false);
        return;
    }
    SetActive(adbutton, false);
    // The condition picks the counter: needFactor 1 reads VideoTimes and shows the ad button, 2
    // and 3 read PlayerCredit, and other values leave 0. With needFactor 1, VideoTimes 3 and
    // needNum 5, the slider is given 3 and 5.
    int measure = 0;
    if (item.needFactor == 1) {
        measure = engine::Preferences::GetInt("VideoTimes");
        SetActive(adbutton, true);
    } else if (item.needFactor == 2 || item.needFactor == 3) {
        measure = engine::Preferences::GetInt("PlayerCredit");
    }
    engine::Object* sliderObject = ChildOf(factor, 0);
    SliderController* slider = sliderObject ? sliderObject->GetComponent<SliderController>() : nullptr;
    // Draws the slider and also passes on its answer whether the target is reached. Without a
    // slider the answer is false, so the condition counts as not met.
    const auto showProgress = [&] { return slider && slider->SetSliderWidthAndNumber(measure, item.needNum); };
    if (measure <= 0) {
        SetActive(goToAwardPanelText, false);
        if (item.needNum > 0) showProgress();
        return;
    }
    // A target of zero or less counts as reached, and the short circuit then leaves the slider
    // untouched.
    const bool reached = item.needNum <= 0 || showProgress();
    if (!reached) {
        SetActive(goToAwardPanelText, false);
    } else if (item.needFactor == 3) {
        // Reaching the target changes the display for needFactor 3 alone: the progress gives way
        // to goToAwardPanelText, or to nothing when the item is owned.
        SetActive(goToAwardPanelText, !owned);
        SetActive(factor, false);
    } else {
        SetActive(goToAwardPanelText, false);
    }
}

bool ShopStagePropController::BuyMode() {
    // The local pointer keeps this item alive and unchanged for the callbacks below, even if the
    // selection changes.
    const std::shared_ptr<tumble::ShopItem> item = ShopItem;
    if (!item) return false;
    BagXMLloadManager* bag = BagXMLloadManager::Instance.Get();
    if (bag) bag->GetMyGold();
    const int price = item->cost;
    // A price of zero or less leaves here too, so an item with a condition in place of a price
    // cannot be bought by this method.
    if (price <= 0 || !Wallet::CanPay(Currency::Gold, price)) {
        ShowTipTextDelay(LanguageAutoSet::GetLang(kNotEnoughGoldText, "当前金币数量不足"), 2.0f);
        return false;
    }
    // An item is sold once: a second press, or an item that came as a prize, costs nothing.
    if (BagXMLloadManager::GetBagItem(item->ItemId)) {
        engine::Log::Info(kTag, "item " + std::to_string(item->ItemId) + " is owned already: not sold again");
        return false;
    }
    // The price, the equip and the item are stored as one purchase: a stop at any point leaves
    // the item bought and paid or neither, and a bag that cannot be written costs nothing.
    const char* equipKey = item->type >= 1 && item->type <= 3 ? kEquipKeys[item->type - 1] : nullptr;
    // Both values are read before pay can overwrite the key. The number alone does not tell
    // whether the key existed, so hadEquip decides if refund puts the number back or deletes the
    // key.
    const int equippedBefore = equipKey ? engine::Preferences::GetInt(equipKey) : 0;
    const bool hadEquip = equipKey && engine::Preferences::HasKey(equipKey);
    const auto pay = [&] {
        // Covered: the balance was checked above and nothing has spent since.
        Wallet::TrySpend(Currency::Gold, price);
        if (equipKey) engine::Preferences::SetInt(equipKey, item->ItemId);
    };
    const auto refund = [&] {
        Wallet::Refund(Currency::Gold, price);
        if (equipKey && hadEquip) engine::Preferences::SetInt(equipKey, equippedBefore);
        if (equipKey && !hadEquip) engine::Preferences::DeleteKey(equipKey);
    };
    // With no bag the short circuit means pay is not run at all.
    if (!bag || !bag->AddXMLWith(*item, pay, refund)) {
        engine::Log::Error(kTag, "item " + std::to_string(item->ItemId) + " could not be saved: no gold taken");
        return false;
    }
    item->isBuy = true;
    if (engine::ui::Text* text = gold_text.Get()) text->SetText(std::to_string(Wallet::Balance(Currency::Gold)));
    ShowGold();
    // The mark leaves the recorded worn tile before the selected tile gets it, so a tile that is
    // both ends up marked. A non-null equipKey also proves that UseTile returns a handle here.
    if (equipKey)
        if (ShopItemInfo* before = Info(UseTile(item->type)->Get())) SetActive(before->InUseMark(), false);
    if (ShopItemInfo* info = Info(ItemInfo.Get())) {
        SetActive(info->Cover(), false);
        SetActive(info->InUseMark(), true);
        SetActive(info->NewMark(), true);
    }
    SetActive(ModeCost, false);
    SetActive(OwnText, true);
    return true;
}

void ShopStagePropController::PlayerMc() {
    videoTimes = engine::Preferences::GetInt("VideoTimes");
    engine::Object* overlay = m_vdieo.Get();
    if (!overlay) return;
    overlay->SetActive(true);
    auto* video = overlay->GetComponentInChildren<engine::ui::VideoPlayer>(true);
    if (!video) {
        engine::Log::Warn(kTag, "the shop's video overlay has no player: nothing to watch, nothing counted");
        return;
    }
    // The listener stays on the player between showings, so it is added once. It holds a handle
    // instead of `this`, because the player may raise the event after the panel is gone.
    if (!videoHooked_) {
        videoHooked_ = true;
        engine::Handle<ShopStagePropController> self(this);
        video->loopPointReached.AddListener([self](engine::ui::VideoPlayer*) {
            if (ShopStagePropController* s = self.Get()) s->OnVideoEnd();
        });
    }
    video->Stop();
    video->Play();
    // OnVideoEnd counts nothing without this flag, which is set here once a player has been found
    // and started.
    awaitingVideo_ = true;
}

void ShopStagePropController::OnVideoEnd() {
    // Counted once per showing: a looping clip or a late event pays nothing more.
    if (!awaitingVideo_) return;
    awaitingVideo_ = false;
    WatchedAds::Count();
    // Read again after the count, so the log and the field include the video just watched.
    videoTimes = engine::Preferences::GetInt("VideoTimes");
    engine::Log::Info(kTag, "the shop's video was watched to its end: ads watched " + std::to_string(videoTimes));
    // The video is over: its cover goes, and the item it was watched for shows the new count.
    CloseMc();
    ShowWatchedCount();
}

void ShopStagePropController::ShowWatchedCount() {
    const std::shared_ptr<tumble::ShopItem> item = ShopItem;
    if (!item || BagXMLloadManager::GetBagItem(item->ItemId)) return;
    // The video that reaches the target unlocks the item now: its page is built again, which is
    // where free items unlock, and the item stays picked.
    ShopItemController* grid = ShopItemController::Instance.Get();
    // Rebuilding the page can replace its tiles, so the item's tile is looked up by id afterwards
    // instead of being taken from ItemInfo. If the page has no such tile, the price area is
    // refreshed below as for a locked item.
    if (grid && ShopItemController::IsOwnThisShopItem(*item)) {
        grid->OpenShopViewContent(grid->m_page);
        if (ShopItemInfo* info = Info(grid->TileOf(item->ItemId))) {
            info->ChooseMode();
            return;
        }
    }
    SetBuyButtonCost(*item, false);
}

// Serves both an early close and the normal end. The flag falls before the player is stopped, so
// an end event raised by the stop would not count.
void ShopStagePropController::CloseMc() {
    // Closed before its end: the showing is over and counts nothing.
    awaitingVideo_ = false;
    engine::Object* overlay = m_vdieo.Get();
    if (!overlay) return;
    if (auto* video = overlay->GetComponentInChildren<engine::ui::VideoPlayer>(true)) video->Stop();
    overlay->SetActive(false);
}

void ShopStagePropController::ShowTipTextDelay(const std::string& tip, float seconds) {
    // Drops the hide still pending from an earlier tip. With a 2 second tip at 0 s and another at
    // 1.5 s, the old timer would remove the second after half a second.
    CancelInvoke(kHideTip);
    engine::Object* panel = tipPanel.Get();
    if (!panel) return;
    SetLabel(panel, tip);
    panel->SetActive(true);
    Invoke(kHideTip, seconds);
}

void ShopStagePropController::SetMyGold() {
    if (BagXMLloadManager* bag = BagXMLloadManager::Instance.Get()) {
        bag->GetMyGold();
        bag->SetMyGold(1000);
    }
    ShowGold();
}

}  // namespace tumble
