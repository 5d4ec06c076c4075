/*
 * Shows and sells the steps that enlarge the ball, and keeps the lobby's red dot in line with
 * whether the next step can be bought. The level in the preference stagemodelId selects a table
 * row, which supplies the scale, the ball count and the price that UpdateLevelDisplay and
 * CheackCostButton draw. SetNextLevelStage stores the payment and the new level before it starts
 * the animation, whose end redraws the panel. The dot's component is reached through its static
 * Instance and also checks the table by itself until the rows are loaded.
 */
#include "lobby/StageAndBallController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "core/ClassStatics.h"
#include "core/LanguageAutoSet.h"
#include "core/PanelInk.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/TallyManager.h"
#include "records/LoadStageAndBallXML.h"
#include "records/Wallet.h"
#include "records/LoadPlayerLevelXML.h"

namespace tumble {

engine::Handle<CheakBallUpButtionController> CheakBallUpButtionController::Instance;
static const ClassStatics::Registrar kStaticsCheakBallUpButtionController{"CheakBallUpButtionController",
                                                                         &CheakBallUpButtionController::ResetStatics};

namespace {
constexpr const char* kTag = "SizeUpgrade";
const engine::Color kPriceRed(0.85f, 0.1f, 0.1f);
// The price stands on a light band: ink while it is paid or not asked, red while gold is short.
constexpr engine::Color kPriceInk = kPanelInk;

// Null parents and indexes out of range give null, so lookups can be nested without a check at
// each level.
engine::Object* Child(engine::Object* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->object();
}

// An id without a row ranks as tier 0. TierAllows relies on this for a player who has no medal
// yet.
int Tier(int madelid) {
    const MadelLevelItem* row = LoadPlayerLevelXML::FindByMadelId(madelid);
    return row ? row->type : 0;
}

void SetRedDot(bool on) {
    if (CheakBallUpButtionController* dot = CheakBallUpButtionController::Instance.Get())
        if (engine::Object* red = dot->redButton.Get()) red->SetActive(on);
}

/// The button's label stands centred on the button; while the required medal shows at the
/// button's left, it stands centred in the room right of the medal.
void PlaceLabel(engine::ui::Text& label, engine::Object& button, engine::Object* medal) {
    constexpr float kMargin = 20.0f;
    auto* rect = label.object().GetComponent<engine::ui::RectTransform>();
    auto* frame = button.GetComponent<engine::ui::RectTransform>();
    if (!rect || !frame) return;
    const float half = frame->rect().width / 2;
    // Positions are measured from the button's middle. A button 300 wide without a medal gives
    // -130 to 130, so centre 0 and width 260. A medal at x -100 whose xMax is 30 moves the left
    // end to -50, so centre 40 and width 180.
    float left = -half + kMargin;
    if (auto* picture = medal && medal->activeSelf() ? medal->GetComponent<engine::ui::RectTransform>() : nullptr)
        left = picture->anchoredPosition().x + picture->rect().xMax() + kMargin;
    const float right = half - kMargin;
    rect->SetAnchoredPosition({(left + right) / 2, rect->anchoredPosition().y});
    // A medal that leaves no room would make the width negative; it is held at 0.
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, std::max(right - left, 0.0f));
}

/// The level's row, logged once per look-up when the table has none.
const StageAndBallItem* LevelRow(int level) {
    const StageAndBallItem* row = LoadStageAndBallXML::FindLevel(level);
    if (!row) engine::Log::Warn(kTag, "no size row for level " + std::to_string(level));
    return row;
}
/// A size factor as a percentage with at most one decimal: 1.05 is "105%", 1.025 "102.5%".
std::string Percent(float scale) {
    // Rounding matters because a float can lie just under its decimal value: 1.025 times 1000 is
    // slightly below 1025, and cutting it off would print 102.4%. Rounded, 1025 splits into 102
    // and 5.
    const long tenths = std::lround(static_cast<double>(scale) * 1000.0);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(std::labs(tenths % 10));
    return text + "%";
}
}  // namespace

// Reading also repairs: a missing, zero or negative level is stored as 1, so callers get a level
// of at least 1.
int StageAndBallController::CurrentLevel() {
    int level = engine::Preferences::GetInt("stagemodelId");
    if (level <= 0) {
        level = 1;
        engine::Preferences::SetInt("stagemodelId", level);
    }
    return level;
}

// The size level is looked up in the medal table too: the row whose id equals the level names the
// tier needed. A medal of the same tier or a higher one is enough.
bool StageAndBallController::TierAllows(int level) {
    return Tier(engine::Preferences::GetInt("MadelLevelId")) >= Tier(level);
}

// The price is in the row of the current level, not in that of the level being bought. A missing
// row or the top level makes the answer false before any tier or gold is compared.
bool StageAndBallController::CanBuyNextLevel() {
    const int level = CurrentLevel();
    const StageAndBallItem* row = LoadStageAndBallXML::FindLevel(level);
    return row && level < LoadStageAndBallXML::kMaxLevel && TierAllows(level) &&
           Wallet::CanPay(Currency::Gold, row->cost);
}

// Simplifies to 270 - 180 * modeScale: scale 1 points to 90 degrees, 1.5 to 0 and 2 to -90.
float StageAndBallController::PointerAngle(float modeScale) { return 90.0f - (180.0f - (2.0f - modeScale) * 180.0f); }

void StageAndBallController::SetLevelModelScale(int) {
    modeId = engine::Preferences::GetInt("MadelLevelId");
    UpdateLevelDisplay();
    // Without a medal, or when its sprite does not load, the picture already on the panel stays.
    if (modeId > 0)
        if (engine::Object* medal = levelmodelImage.Get())
            if (auto* image = medal->GetComponent<engine::ui::Image>())
                if (auto sprite = engine::Assets::Load<engine::Sprite>("MadelPic/madelImage" + std::to_string(modeId)))
                    image->SetSprite(*sprite);
}

void StageAndBallController::UpdateLevelDisplay(bool afterStep) {
    // Refreshed first, because CheackCostButton judges the tier and the top level by this field
    // and not by the row it is given.
    stageId = CurrentLevel();
    const StageAndBallItem* row = LevelRow(stageId);
    // Without a row the panel falls back to scale 1, one ball and price 0, while the stored
    // ballNum is left alone.
    const float scale = row ? row->modeScale : 1.0f;
    const int balls = row ? row->levelModel : 1;
    if (row) engine::Preferences::SetInt("ballNum", row->levelModel);

    engine::Object* sizes = stageimage1.Get();
    if (engine::Object* percent = Child(sizes, 1))
        if (auto* t = percent->GetComponent<engine::ui::Text>())
            t->SetText(Percent(scale));
    // The first `balls` pips are lit and the rest put out: 3 lights indexes 0, 1 and 2.
    if (engine::Object* pips = StageBallMax.Get())
        for (int i = 0; i < pips->transform().childCount(); ++i) Child(pips, i)->SetActive(i < balls);
    if (engine::ui::Text* price = lefttext.Get()) price->SetText(std::to_string(row ? row->cost : 0));
    // After a step the picture and the dial stay where the grow left them.
    if (!afterStep) {
        if (engine::Object* picture = Child(sizes, 0))
            picture->transform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
        if (engine::Object* pointer = scalePointer.Get())
            pointer->transform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, PointerAngle(scale)));
    }
    CheackCostButton(row);
}

// Settles the button in rising priority: first the medal tier, then the gold, and last the top
// level, which overrides both. `enabled` and `red` change together, so the dot shows exactly when
// the button can be pressed.
void StageAndBallController::CheackCostButton(const StageAndBallItem* row) {
    My_gold = Wallet::Balance(Currency::Gold);
    engine::ui::Button* button = leftbutton.Get();
    engine::Object* medal = button ? Child(&button->object(), 1) : nullptr;
    engine::ui::Text* label = button ? button->object().GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    engine::ui::Text* price = lefttext.Get();
    const int cost = row ? row->cost : 0;

    bool enabled = false;
    bool red = false;
    std::string text = LanguageAutoSet::GetLang(11006, "放大");
    engine::Color priceColour = kPriceInk;
    // Too low a tier comes before the gold check, so the price stays in ink here even when the
    // gold would not cover it.
    if (!TierAllows(stageId)) {
        text = LanguageAutoSet::GetLang(11008, "才可变大");
        if (medal) {
            medal->SetActive(true);
            const MadelLevelItem* need = LoadPlayerLevelXML::FindByMadelId(stageId);
            if (auto* image = medal->GetComponent<engine::ui::Image>(); image && need)
                if (auto sprite = engine::Assets::Load<engine::Sprite>("MadelPic/" + need->iconpath)) image->SetSprite(*sprite);
            // We ship no medal art: the picture carries the medal's name as well.
            if (auto* name = medal->GetComponentInChildren<engine::ui::Text>(true)) name->SetText(need ? need->ShownName() : "");
        }
    } else {
        if (medal) medal->SetActive(false);
        // A missing row is handled like a shortage of gold: red price, button off.
        if (!row || My_gold < cost) {
            priceColour = kPriceRed;
        } else {
            enabled = true;
            red = true;
        }
    }
    // Stands last because the top level's row can pass the tier and gold checks, which would leave
    // the button on with no further step to buy.
    if (stageId >= LoadStageAndBallXML::kMaxLevel) {
        enabled = false;
        red = false;
        text = LanguageAutoSet::GetLang(11009, "已达最大");
        priceColour = kPriceInk;
        if (medal) medal->SetActive(false);
    }
    if (button) button->SetInteractable(enabled);
    if (label) {
        label->SetText(text);
        // PlaceLabel looks at whether the medal is active, so it has to run after the last change
        // to the medal.
        PlaceLabel(*label, button->object(), medal);
    }
    if (price) price->SetColor(priceColour);
    SetRedDot(red);
}

bool StageAndBallController::SetNextLevelStage() {
    stageId = CurrentLevel();
    const StageAndBallItem* row = LevelRow(stageId);
    // Everything is checked at the press and the step is stored with its charge, so leaving
    // the lobby during the animation can neither lose the price nor the level.
    if (!row || !CanBuyNextLevel()) {
        engine::Log::Info(kTag, "level " + std::to_string(stageId) + ": the next step cannot be bought now");
        // A refused press redraws the panel, so the button and price show the state that caused
        // the refusal.
        UpdateLevelDisplay();
        return false;
    }
    nowCostGold = row->cost;
    {
        // The price and the new level are one write: a stop can leave neither paid without the
        // level nor the level without its price.
        engine::Preferences::Batch batch;
        // Leaves before anything else is written, so a failed charge does not raise the level.
        if (!Wallet::TrySpend(Currency::Gold, nowCostGold)) return false;
        engine::Preferences::SetInt("stagemodelId", stageId + 1);
        if (const StageAndBallItem* next = LoadStageAndBallXML::FindLevel(stageId + 1))
            engine::Preferences::SetInt("ballNum", next->levelModel);
    }
    My_gold = Wallet::Balance(Currency::Gold);
    if (engine::ui::Text* t = gold_text.Get()) t->SetText(std::to_string(My_gold));
    // Stops a second press during the animation. The redraw at its end decides anew whether the
    // button can be used.
    if (engine::ui::Button* button = leftbutton.Get()) button->SetInteractable(false);
    // This is still the row of the level just left; its nextModeScale is the size to grow to.
    playUpLevelMc(*row);
    TallyManager::TallyStatistics("enlarge_01", std::to_string(nowCostGold));
    return true;
}

namespace {
// The grow: the picture reaches its new size in the first beat and is held there by three
// shorter ones; the dial sways round its new angle meanwhile and settles 2 degrees short.
constexpr float kGrowBeats[] = {0.5f, 0.3f, 0.2f, 0.1f};
struct PointerStep {
    float offset;   ///< degrees from the new angle
    float seconds;
};
// The offsets are added to the new angle: for an angle of 0 the dial goes to 3, -3, 2, -2 and
// stays at -2. The steps take 1.0 s together and the grow beats 1.1 s, so the dial is at rest when
// the panel is redrawn.
constexpr PointerStep kPointerSteps[] = {{3.0f, 0.3f}, {-3.0f, 0.3f}, {2.0f, 0.2f}, {-2.0f, 0.1f}, {-2.0f, 0.1f}};

// Plays one beat and starts the next from its completion; after the last beat it calls `done`
// once. The handle is resolved again at each beat, and if the picture is gone the chain ends
// without calling `done`.
void GrowBeat(engine::Handle<engine::Object> picture, float grow, size_t beat, std::function<void()> done) {
    engine::Object* p = picture.Get();
    if (!p) return;
    if (beat == std::size(kGrowBeats)) {
        done();
        return;
    }
    engine::Tweens::Scale(p->transform(), engine::Vector3(grow, grow, 1.0f), kGrowBeats[beat])
        .OnComplete([picture, grow, beat, done = std::move(done)] { GrowBeat(picture, grow, beat + 1, done); });
}

// Works like GrowBeat but reports no end, since nothing waits for the dial.
void PointerBeat(engine::Handle<engine::Object> pointer, float angle, size_t step) {
    engine::Object* p = pointer.Get();
    if (!p || step == std::size(kPointerSteps)) return;
    const PointerStep& s = kPointerSteps[step];
    engine::Tweens::LocalRotate(p->transform(), engine::Vector3(0.0f, 0.0f, angle + s.offset), s.seconds)
        .OnComplete([pointer, angle, step] { PointerBeat(pointer, angle, step + 1); });
}
}  // namespace

void StageAndBallController::playUpLevelMc(const StageAndBallItem& row) {
    const float grow = row.nextModeScale;
    // The animation can outlast the panel, so its end goes through a handle and does nothing once
    // the panel is gone.
    engine::Handle<StageAndBallController> self(this);
    // The step is already paid and stored: the end only shows the new level, price and button.
    auto refresh = [self] {
        if (StageAndBallController* panel = self.Get()) panel->UpdateLevelDisplay(true);
    };
    engine::Object* picture = Child(stageimage1.Get(), 0);
    // With no picture there is no animation to wait for. The redraw happens at once, as the button
    // would otherwise stay disabled.
    if (!picture) {
        refresh();
        return;
    }
    GrowBeat(engine::Handle<engine::Object>(picture), grow, 0, refresh);
    if (engine::Object* pointer = scalePointer.Get()) PointerBeat(engine::Handle<engine::Object>(pointer), PointerAngle(grow), 0);
}

// Resets the level alone; ballNum follows when the panel or the dot next reads the row.
void StageAndBallController::SetRemoveLevel() { engine::Preferences::SetInt("stagemodelId", 1); }

void CheakBallUpButtionController::Awake() { Instance = this; }

void CheakBallUpButtionController::Start() { GetBallupPanel(); }

// Start can run before the size table is filled. Update then asks again each frame and stops after
// the first check made with rows present.
void CheakBallUpButtionController::Update() {
    if (!checked_ && !LoadStageAndBallXML::ballList1.empty()) GetBallupPanel();
}

void CheakBallUpButtionController::GetBallupPanel() {
    checked_ = !LoadStageAndBallXML::ballList1.empty();
    const int level = StageAndBallController::CurrentLevel();
    if (const StageAndBallItem* row = LoadStageAndBallXML::FindLevel(level))
        engine::Preferences::SetInt("ballNum", row->levelModel);
    // Asks CanBuyNextLevel directly, so the dot is right before the upgrade panel has been opened;
    // later redraws of the panel set it through SetRedDot.
    if (engine::Object* red = redButton.Get()) red->SetActive(StageAndBallController::CanBuyNextLevel());
}

void CheakBallUpButtionController::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
