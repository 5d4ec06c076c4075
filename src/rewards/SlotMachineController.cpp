/*
 * Runs a slot machine whose reels each offer a buff for gold. UpdateIcons fills the cells and
 * RunAnimation turns the reels not yet bought; a reel stops on cell 1, whose row is kept in
 * lastAnswers, and tryBuyBuff sells that row. Purchases live in static maps keyed by reel, so they
 * outlast one controller and their reels stand still on later spins. The rows have to be drawn
 * before the animation starts, because the end of a turn reads its price from lastAnswers.
 */
#include "rewards/SlotMachineController.h"

#include <algorithm>
#include <string>

#include "core/ClassStatics.h"
#include "core/LanguageAutoSet.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "records/BuffDataLoader.h"
#include "records/ShowBuffListInfo.h"
#include "records/Wallet.h"
#include "rewards/CapsuleStationController.h"

namespace tumble {

// A reel counts as bought when its index is a key here; the value is the reel object's name.
std::map<int, std::string> SlotMachineController::selectList;
// The row bought on each reel. tryBuyBuff fills it together with selectList, and the two have to
// stay in step.
std::map<int, BuffDataInfo> SlotMachineController::getBuffList;
// Reel, then cell number, to the row last drawn there. A bought reel is filled again from this
// record instead of a new draw.
std::map<int, std::map<int, BuffDataInfo>> SlotMachineController::randomRecord;
static const ClassStatics::Registrar kStaticsSlotMachineController{"SlotMachineController",
                                                                   &SlotMachineController::ResetStatics};

namespace {
constexpr const char* kTag = "SlotMachine";
constexpr float kSpinSeconds = 2.0f;
/// The machine's background as it was drawn; the buttons' places scale with it.
constexpr float kDesignWidth = 1106.0f;
constexpr float kDesignHeight = 844.0f;
constexpr const char* kHideTip = "HideTip";
constexpr int kNotEnoughGoldText = 12603;

engine::Object* Child(engine::Object& parent, const char* name) {
    engine::Transform* t = parent.transform().Find(name);
    return t ? &t->object() : nullptr;
}

void SetChildText(engine::Object& cell, const char* name, const std::string& text) {
    if (engine::Object* child = Child(cell, name))
        if (auto* label = child->GetComponent<engine::ui::Text>()) label->SetText(text);
}
}  // namespace

// Leaves randomRecord alone: a reel that is no longer bought empties its own record before it
// draws again.
void SlotMachineController::ClearBuffRecord() {
    getBuffList.clear();
    selectList.clear();
}

void SlotMachineController::ResetStatics() {
    ClearBuffRecord();
    randomRecord.clear();
}

// The cell draws go through here, so a generator set in `random` replaces the global one for them.
engine::Random& SlotMachineController::Rng() const { return random ? *random : engine::Random::Global(); }

engine::ui::RectTransform* SlotMachineController::Reel(int reel) const {
    if (reel < 0 || reel >= static_cast<int>(SlotList.size())) return nullptr;
    return SlotList[static_cast<size_t>(reel)].Get();
}

std::vector<engine::ui::Image*> SlotMachineController::Cells(int reel) const {
    std::vector<engine::ui::Image*> cells;
    engine::ui::RectTransform* r = Reel(reel);
    if (!r) return cells;
    // A cell's number is its position in this list, and number 1 is the one a reel stops on. The
    // bought marks are images too; counting them would shift the numbers.
    for (engine::ui::Image* image : r->object().GetComponentsInChildren<engine::ui::Image>(true))
        if (image->name() != names::kSlotBoughtMark) cells.push_back(image);
    return cells;
}

bool SlotMachineController::CanRun(int reel) const {
    switch (reel) {
        case 0: return canRun0;
        case 1: return canRun1;
        case 2: return canRun2;
        // An index without a flag counts as free to run, and SetCanRun ignores it.
        default: return true;
    }
}

void SlotMachineController::SetCanRun(int reel, bool value) {
    switch (reel) {
        case 0: canRun0 = value; break;
        case 1: canRun1 = value; break;
        case 2: canRun2 = value; break;
        default: break;
    }
}

void SlotMachineController::Awake() {
    // ShowShortOfGold schedules the hiding by this name, so it has to be registered before the
    // first tip.
    RegisterInvokable(kHideTip, [this] {
        if (engine::ui::Text* tip = tipText.Get()) tip->object().SetActive(false);
    });
}

void SlotMachineController::ShowShortOfGold() {
    engine::ui::Text* tip = tipText.Get();
    if (!tip) return;
    tip->SetText(LanguageAutoSet::GetLang(kNotEnoughGoldText, "当前金币数量不足"));
    tip->object().SetActive(true);
    // Drops the hide still pending from an earlier tip, which would otherwise cut this one short.
    CancelInvoke(kHideTip);
    Invoke(kHideTip, kTipSeconds);
}

void SlotMachineController::Start() {
    // Keeps a record that is already there, so a machine opened again can redraw the reels bought
    // before.
    for (int reel = 0; reel < kReelCount; ++reel) randomRecord.try_emplace(reel);

    // The cells fill a fifth of the window; the buttons keep their places on the background.
    if (engine::ui::RectTransform* mask = maskPanel.Get()) CellWidth = CellHeight = mask->rect().width / 5.0f;
    if (engine::ui::RectTransform* back = bg.Get()) {
        const engine::Vector2 size = back->rect().size();
        engine::Log::Debug(kTag, "bg.rect.size=  (" + engine::Numbers::FormatFloat(size.x) + ", " +
                                     engine::Numbers::FormatFloat(size.y) + ")");
        if (engine::ui::RectTransform* button = updateButton.Get()) {
            // Offsets scale with the background: at 553 by 422, half the drawn size, the button
            // goes to (-50, -130). The arrow's distance of 120 below it is not scaled.
            button->SetAnchoredPosition({size.x / kDesignWidth * -100.0f, size.y / kDesignHeight * -260.0f});
            const engine::Vector2 at = button->anchoredPosition();
            if (engine::ui::RectTransform* a = arrow.Get()) a->SetAnchoredPosition({at.x, at.y - 120.0f});
            if (engine::ui::RectTransform* d = downImage.Get())
                d->SetAnchoredPosition({at.x, size.y / kDesignHeight * -422.0f});
            if (engine::ui::RectTransform* coin = updatePriceCoin.Get())
                coin->SetAnchoredPosition({at.x, coin->anchoredPosition().y});
        }
    }
    // Follows the cell size taken from the mask above, because this step gives the mask a new
    // width.
    InitSlotsSize();

    UpdateIcons();
    // RunAnimation below clears the flag of a reel it turns. canAllBuy stays false until a reel
    // has stopped.
    canRun0 = canRun1 = canRun2 = true;
    canAllBuy = false;
    InitBuyPirces();
    RunAnimation();
}

void SlotMachineController::InitSlotsSize() {
    engine::ui::RectTransform* c = canvas.Get();
    const float canvasWidth = c ? c->rect().width : 1080.0f;
    if (engine::ui::RectTransform* mask = maskPanel.Get()) mask->SetSizeDelta({canvasWidth * 0.78f, CellHeight});
    // A canvas 1080 wide gives a column of 281.52, so the reels' centres lie at 140.76, 422.28 and
    // 703.8.
    const float e = canvasWidth * 0.782f / 3.0f;
    for (int i = 0; i < kReelCount; ++i) {
        const float x = e * 0.5f + e * static_cast<float>(i);
        engine::Log::Debug(kTag, "index = " + std::to_string(i) + "   X= " + engine::Numbers::FormatFloat(x));
        if (engine::ui::RectTransform* reel = Reel(i)) {
            reel->SetSizeDelta({CellWidth, CellHeight * static_cast<float>(SlotCount + 2)});
            if (auto* grid = reel->GetComponent<engine::ui::GridLayoutGroup>()) grid->cellSize = {CellWidth, CellHeight};
            reel->SetAnchoredPosition({x, reel->anchoredPosition().y});
            ScrollIndex(i, SlotCount, false);
        }
        if (i < static_cast<int>(priceCoins.size()))
            if (engine::ui::RectTransform* coin = priceCoins[static_cast<size_t>(i)].Get())
                coin->SetAnchoredPosition({x, coin->anchoredPosition().y});
    }
}

// Fills in the prices of bought reels, which do not turn and so never reach the end of a turn,
// where the other prices appear.
void SlotMachineController::InitBuyPirces() {
    for (const auto& [reel, row] : getBuffList)
        if (reel >= 0 && reel < static_cast<int>(prices.size()))
            if (engine::ui::Text* t = prices[static_cast<size_t>(reel)].Get()) t->SetText(std::to_string(row.gold));
}

void SlotMachineController::ScrollIndex(int reel, int n, bool animated) {
    engine::ui::RectTransform* r = Reel(reel);
    if (!r) return;
    // The height that brings cell `n` into view: with cells 200 high, n = 1 gives 300 and n = 5
    // gives 1100.
    const float y = CellHeight * 0.5f + CellHeight * static_cast<float>(n);
    // The still placement sets x as well, from a third of the mask's width, and so replaces the x
    // InitSlotsSize gave the reel.
    if (!animated) {
        engine::ui::RectTransform* mask = maskPanel.Get();
        const float third = (mask ? mask->rect().width : 0.0f) / 3.0f;
        r->SetAnchoredPosition({third * 0.5f + third * static_cast<float>(reel), y});
        return;
    }
    SetCanRun(reel, false);
    // While the reel turns its last offer's price would stand under a new one: it shows when the reel stops.
    if (reel < static_cast<int>(prices.size()))
        if (engine::ui::Text* t = prices[static_cast<size_t>(reel)].Get()) t->SetText("");
    // The turn may end after the machine is gone, so the callback goes through a handle.
    engine::Handle<SlotMachineController> self(this);
    engine::Tweens::LocalMoveY(r->transform(), y, kSpinSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self, reel] {
            SlotMachineController* s = self.Get();
            if (!s) return;
            // A reel with no answer stops with an empty price, and tryBuyBuff refuses it for the
            // same reason.
            const auto answer = s->lastAnswers.find(reel);
            const std::string price = answer != s->lastAnswers.end() ? std::to_string(answer->second.gold) : "";
            engine::Log::Debug(kTag, "price" + std::to_string(reel) + "= " + price);
            if (reel < static_cast<int>(s->prices.size()))
                if (engine::ui::Text* t = s->prices[static_cast<size_t>(reel)].Get()) t->SetText(price);
            // The first reel to stop already brings the reroll button back and opens buying all.
            s->SetUpdateButtonState(true);
            s->SetCanRun(reel, true);
            s->canAllBuy = true;
        });
}

void SlotMachineController::UpdateIcons() {
    // Emptied before the reels draw: SetIconForChild treats these rows as held, and those of the
    // last round would block their kinds.
    lastAnswers.clear();
    for (int reel = 0; reel < kReelCount; ++reel) {
        const bool bought = selectList.count(reel) != 0;
        SetIconForChild(reel, bought);
        // A bought reel rests on its answer; the others wait at the far end, where their turn
        // begins.
        ScrollIndex(reel, bought ? 1 : SlotCount, false);
    }
}

// With `show` the reel is bought and its cells are restored; without it they are drawn anew.
void SlotMachineController::SetIconForChild(int reel, bool show) {
    std::map<int, BuffDataInfo>& record = randomRecord[reel];
    // Has to outlive `answers`, which points into its list; changing the list after that would
    // leave those pointers dangling.
    ShowBuffListInfo offer;
    if (!show) {
        record.clear();
        offer = BuffDataLoader::GetCanShowList();
        if (offer.list.empty())
            engine::Log::Warn(kTag, "no buff is offered for this mode and medal: reel " + std::to_string(reel) +
                                        " stays empty");
    }
    // The row a reel stops on is drawn among the kinds no other reel holds. The body finds its
    // buffs by kind, so a second row of a kind already bought waits behind the first at best,
    // and a kind that lasts the match (a life, a skin, a start-of-match shield) is never used
    // twice: the player would pay twice for one effect.
    std::vector<const BuffDataInfo*> answers;
    if (!show) {
        // Reels fill in order, so a later one sees what earlier ones drew. With kinds 1, 2 and 3
        // on offer and 2 held elsewhere, this reel stops on 1 or 3.
        std::vector<int> held;
        for (const auto& [other, row] : getBuffList) held.push_back(row.type);
        for (const auto& [other, row] : lastAnswers) held.push_back(row.type);
        if (CapsuleStationController::buyBuff) held.push_back(CapsuleStationController::buyBuff->type);
        for (const BuffDataInfo* row : offer.list)
            if (std::find(held.begin(), held.end(), row->type) == held.end()) answers.push_back(row);
        if (!offer.list.empty() && answers.empty())
            engine::Log::Warn(kTag, "every buff offered is on another reel already: reel " + std::to_string(reel) +
                                        " offers nothing");
    }
    const std::vector<engine::ui::Image*> cells = Cells(reel);
    for (int number = static_cast<int>(cells.size()) - 1; number >= 0; --number) {
        engine::ui::Image* cell = cells[static_cast<size_t>(number)];
        engine::Object& o = cell->object();
        const BuffDataInfo* row = nullptr;
        bool boughtMark = false;
        if (!show) {
            // The other cells are just passed by, so they draw from the whole offer and may repeat
            // a held kind. When `answers` is empty, cell 1 stays blank and the reel has nothing to
            // sell.
            const std::vector<const BuffDataInfo*>& pool = number == 1 ? answers : offer.list;
            if (!pool.empty()) {
                row = pool[static_cast<size_t>(Rng().Range(0, static_cast<int>(pool.size())))];
                // Stored as a copy, since the offer ends with this call.
                record[number] = *row;
                if (number == 1) lastAnswers[reel] = *row;
            }
        } else if (number == 1 && getBuffList.count(reel)) {
            // The answer of a bought reel comes from the purchase itself, and no other cell gets
            // the bought mark.
            row = &getBuffList[reel];
            boughtMark = true;
            engine::Log::Debug(kTag, std::to_string(reel) + "存储的buff    " + std::to_string(number));
        } else if (const auto it = record.find(number); it != record.end()) {
            row = &it->second;
        }
        if (engine::Object* mark = Child(o, names::kSlotBoughtMark)) mark->SetActive(boughtMark);
        if (!row) {
            // Clears what an earlier draw left, so a blank cell shows no old buff or price.
            cell->SetSprite({});
            SetChildText(o, names::kSlotCellDes, "");
            SetChildText(o, names::kSlotCellPrice, "");
            continue;
        }
        if (PrefabTemplates::SpritePtr sprite = PrefabTemplates::GetBuffIcon(row->icon)) cell->SetSprite(*sprite);
        if (Child(o, names::kSlotCellDes)) {
            SetChildText(o, names::kSlotCellDes, row->des);
            SetChildText(o, names::kSlotCellPrice, std::to_string(row->gold));
        }
    }
}

void SlotMachineController::SetUpdateButtonState(bool shown) {
    if (engine::ui::RectTransform* b = updateButton.Get()) b->object().SetActive(shown);
    if (engine::ui::RectTransform* d = downImage.Get()) d->object().SetActive(!shown);
}

void SlotMachineController::RunAnimation() {
    // With all reels bought nothing turns, so no finished turn would bring the button back; it
    // shows at once. Otherwise it hides until a reel stops.
    SetUpdateButtonState(selectList.size() >= static_cast<size_t>(kReelCount));
    for (int reel = 0; reel < kReelCount; ++reel) {
        if (selectList.count(reel)) continue;
        ScrollIndex(reel, SlotCount, false);
        ScrollIndex(reel, 1, true);
    }
}

bool SlotMachineController::RunMachine() {
    // Checked before UpdateIcons, which would swap the offers and places of reels still on the
    // move.
    if (AnyTurning()) return false;
    UpdateIcons();
    RunAnimation();
    // True when at least one reel was set turning; UpdateClick charges by this.
    return selectList.size() < static_cast<size_t>(kReelCount);
}

void SlotMachineController::UpdateClick() {
    if (!Wallet::CanPay(Currency::Gold, kRerollPrice)) {
        // Only a reroll that would turn a reel says it is short: one that turns nothing is free.
        if (!AnyTurning() && selectList.size() < static_cast<size_t>(kReelCount)) ShowShortOfGold();
        return;
    }
    // Only a spin costs: a reroll that turns nothing (a reel still turning, or all bought) is free.
    if (!RunMachine()) return;
    // Gold was checked before the spin but is taken after it, because RunMachine's answer decides
    // whether there is anything to pay for.
    Wallet::TrySpend(Currency::Gold, kRerollPrice);
}

void SlotMachineController::tryBuyBuff(int index) {
    // A reel sells once: a second call for a bought index, by button or by allBuyClick, takes no
    // gold.
    if (index < 0 || index >= kReelCount || selectList.count(index)) return;
    const auto answer = lastAnswers.find(index);
    if (answer == lastAnswers.end()) return;
    const BuffDataInfo row = answer->second;
    // Payment comes before the records, so a refused one leaves the reel unbought and still on
    // offer.
    if (!Wallet::TrySpend(Currency::Gold, row.gold)) {
        ShowShortOfGold();
        return;
    }
    getBuffList[index] = row;
    engine::Log::Debug(kTag, "index  = " + std::to_string(row.buffId));
    engine::ui::RectTransform* reel = Reel(index);
    // Without a reel object the name is put together from the prefix and the index, so the reel
    // still counts as bought.
    selectList[index] = reel ? reel->name() : names::kSlotReelPrefix + std::to_string(index);
    if (index < static_cast<int>(answerList.size()))
        if (engine::ui::RectTransform* box = answerList[static_cast<size_t>(index)].Get()) {
            if (engine::Object* mark = Child(box->object(), names::kSlotBoughtMark)) mark->SetActive(true);
            // A bought reel takes no more clicks.
            if (auto* trigger = box->GetComponent<engine::ui::Button>()) engine::Object::Destroy(trigger);
        }
}

void SlotMachineController::allBuyClick() {
    if (!canAllBuy) return;
    // Reels are paid one by one, and a refusal does not stop the rest: 300 gold against prices
    // 200, 150 and 100 buys the first and third and shows the tip for the second.
    for (int reel = 0; reel < kReelCount; ++reel) tryBuyBuff(reel);
}

// The purchases are in static maps, so changing the scene here or in OnBackClick does not drop
// them.
void SlotMachineController::CloseMachine() { engine::SceneManager::LoadScene(names::kLoadingScene); }

void SlotMachineController::OnBackClick() { engine::SceneManager::LoadScene(names::kLoadingIndex); }

}  // namespace tumble
