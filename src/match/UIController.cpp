/*
 * Drives the match HUD: other match code calls in to show tips, hit lines, coins, ball pips and
 * panels, and the text goes into objects of the scene. Start looks up the child texts, hooks the
 * name field, the wallet and the music button, and may open the mode introduction; Update then
 * keeps the lives box current. Blinks run as routines and timed hides as delayed calls, which look
 * their targets up through handles when they fire. The introduction and the music dialog share one
 * nesting pause, and each remembers whether it holds it. At the end openGameRestPanel has
 * PlayerNum fill the interim result and later opens the result screen.
 */
#include "match/UIController.h"
#include "match/MatchContext.h"

#include <algorithm>
#include <string>

#include "characters/FingerTouch.h"
#include "characters/IBody.h"
#include "match/MatchSide.h"
#include "characters/PlayerInfo.h"
#include "core/AudioController.h"
#include "core/ClassStatics.h"
#include "core/DelayDo.h"
#include "core/GameModel.h"
#include "core/LanguageAutoSet.h"
#include "core/MissionCounter.h"
#include "records/LoadXML.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "core/TextUpMoveController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "records/StatisticalDataManager.h"
#include "records/Wallet.h"
#include "match/BallInfo.h"
#include "match/BulletPanelController.h"
#include "match/EndPanelClick.h"
#include "match/GameController.h"
#include "match/MatchRecorder.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "records/LoadAllGoldXML.h"

namespace tumble {

engine::Handle<UIController> UIController::instance;
// The reset needs no HUD object: it only empties the static handle, and the next Awake fills it
// again.
static const ClassStatics::Registrar kStaticsUIController{"UIController", [] {
    UIController::instance.Reset();
}};
// Reaches the HUD through this side's own parts, not through the static instance. The tip object
// is switched on here because ShowGameTip changes its text but not its visibility.
void MatchSide::showGameTip() {
    UIController* ui = parts.hud.Get();
    if (!ui) return;
    if (engine::Object* tip = ui->tipText.Get()) tip->SetActive(true);
    ui->ShowGameTip();
}

namespace {

/// A mode table tip as shown: every two-character backslash-n becomes a line break.
std::string ShownTip(const std::string& tip) {
    std::string shown;
    shown.reserve(tip.size());
    for (size_t i = 0; i < tip.size(); ++i) {
        // The length test comes before the look at the next character, so a lone backslash at the
        // very end is copied as it stands. A backslash before any other letter is kept too.
        if (tip[i] == '\\' && i + 1 < tip.size() && tip[i + 1] == 'n') {
            shown += '\n';
            // Steps over the n as well, so the two characters read give one character written.
            ++i;
        } else {
            shown += tip[i];
        }
    }
    return shown;
}

constexpr const char* kTag = "HUD";


/// The colon between a label and its value ("：" in Chinese, ": " in English).
constexpr int kLabelColonText = 10008;
constexpr float kBlinkStep = 0.05f;
// An even count, so the last step shows the panel again and the pips end visible, unlike the tip
// line with its odd count.
constexpr int kPipBlinkSteps = 20;
constexpr int kTipBlinkSteps = 21;
constexpr float kHitTipLife = 2.0f;
constexpr float kHitDownLife = 2.0f;
constexpr int kCoinSound = 12;
constexpr int kGoodPlaceSound = 17;
constexpr int kPoorPlaceSound = 16;
// Both delays of the interim result start together: the texts begin to grow at 0.6 s, are back to
// normal size at about 1.5 s, and the result screen follows at 3 s.
constexpr float kPopDelay = 0.6f;
constexpr float kResultDelay = 3.0f;

/// The wait until step `step` of a blink that started at `start`: the steps keep to their
/// schedule whatever the frame length, so a blink of 20 steps lasts 1 s.
float StepWait(double start, int step) {
    // Counted from the start and not from the previous step, so late frames do not add up. With a
    // start of 10.00, step 3 is due at 10.15: at 10.12 the wait is 0.03, at 10.20 it is 0 and the
    // blink catches up. The subtraction is done in double so that a long running time costs no
    // precision.
    const double due = start + kBlinkStep * static_cast<double>(step);
    return static_cast<float>(std::max(0.0, due - engine::Time::timeAsDouble()));
}

engine::ui::Text* FirstText(engine::Object* o) {
    return o ? o->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

// Null in gives null out, here and in FirstText, so lookups can be chained and tested once at the
// end.
engine::Object* Child(engine::Object* o, std::string_view path) {
    if (!o) return nullptr;
    engine::Transform* t = o->transform().Find(path);
    return t ? &t->object() : nullptr;
}

void SetActive(const engine::Handle<engine::Object>& o, bool on) {
    if (engine::Object* p = o.Get()) p->SetActive(on);
}

void PlaySound(int index, engine::Object* at) {
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayAudioAtGameScene(index, at);
}

}  // namespace

void UIController::Pause(bool pause) {
    if (GameController* game = GameController::Instance.Get()) {
        game->isGamePause(pause);
        return;
    }
    // A HUD without a match controller keeps its own count, so its pauses nest all the same.
    static int held = 0;
    if (engine::Time::timeScale() != 0.0f) held = 0;  // a new run of play: nothing held any more
    // Two pauses and one resume leave 1, so time still stands; the second resume gives 0 and sets
    // the scale back to 1. A resume with nothing held stays at 0 and cannot cancel a later pause.
    held = pause ? held + 1 : std::max(0, held - 1);
    engine::Time::SetTimeScale(held > 0 ? 0.0f : 1.0f);
}

// --- set-up -----------------------------------------------------------------------------------

void UIController::Start() {
    // Without a match controller the field keeps its default of 1. ShowGameTip falls back on it
    // when there is no context.
    if (GameController* game = GameController::Instance.Get()) mode = game->PlayerGameModel;
    engine::Object* rest = Child(gameRestPanel.Get(), names::kRestPanel);
    if (engine::Object* t = Child(rest, names::kText1)) text1 = t->GetComponent<engine::ui::Text>();
    if (engine::Object* t = Child(rest, names::kText2)) text2 = t->GetComponent<engine::ui::Text>();
    if (engine::Object* t = Child(rest, names::kText3)) text3 = t->GetComponent<engine::ui::Text>();
    if (engine::Object* t = Child(rest, names::kEndAwardLine)) endAwardText = t->GetComponent<engine::ui::Text>();
    if (engine::Transform* field = transform().Find(names::kBeginInputField)) {
        match_input = field->object().GetComponent<engine::ui::InputField>();
        if (engine::ui::InputField* input = match_input.Get()) {
            // The listener holds a handle and not a bare pointer, so a call that comes after the
            // HUD is gone does nothing.
            engine::Handle<UIController> self(this);
            input->onValueChanged.AddListener([self](const std::string& name) {
                if (UIController* ui = self.Get()) ui->Input_End(name);
            });
        }
    }
    // The coin counter shows the gold balance from the start and after every change.
    ShowCoins();
    // The amount passed in is ignored: ShowCoins reads the balance anew, so the counter cannot
    // drift from the wallet.
    coinsShown_ = Wallet::Listen([this](Currency currency, int) {
        if (currency == Currency::Gold) ShowCoins();
    });
    ModeIntroduction();
    if (engine::Object* btn = musicBtn.Get())
        if (auto* button = btn->GetComponent<engine::ui::Button>()) {
            engine::Handle<UIController> self(this);
            button->onClick.AddListener([self] {
                if (UIController* ui = self.Get()) ui->showMusicView();
            });
        }
}

// Opens the card of modes 1 to 4 while the saved counter for that mode is not above zero. The
// counter is only read here. Every early return comes before the pause, so the game never stands
// still without a card to close.
void UIController::ModeIntroduction() {
    const int m = context ? context->mode() : 0;
    if (m < 1 || m > 4) return;
    if (engine::Preferences::GetInt("PlayerGame" + std::to_string(m)) > 0) return;
    engine::Object* plane = newPlayModelPlane.Get();
    // Mode m uses child m - 1, so mode 3 needs at least three children and takes child 2.
    if (!plane || plane->transform().childCount() < m) return;
    plane->SetActive(true);
    engine::Object& card = plane->transform().GetChild(m - 1)->object();
    card.SetActive(true);
    // The card says what the mode asks of the player, in the language of its table.
    if (engine::Transform* tip = card.transform().Find(names::kModeIntroTip))
        if (auto* text = tip->object().GetComponent<engine::ui::Text>())
            if (const GameModeItem* row = GameModel(m).GetModeItem()) text->SetText(ShownTip(row->tip));
    // Kept so that the close hides this very card, whatever the context says by then.
    introChild_ = m - 1;
    introShown_ = true;
    Pause(true);
}

void UIController::CloseNewPlayModelPlane() {
    // Only the pause this plane took is given back: a second close must not resume another's.
    if (!introShown_) return;
    introShown_ = false;
    if (engine::Object* plane = newPlayModelPlane.Get()) {
        // Checked again because the children may have changed since the card was opened. The pause
        // is given back below in either case.
        if (introChild_ >= 0 && introChild_ < plane->transform().childCount())
            plane->transform().GetChild(introChild_)->object().SetActive(false);
        plane->SetActive(false);
    }
    Pause(false);
}

void UIController::showMusicView() {
    engine::Object* view = musicView.Get();
    if (!view) return;
    const bool show = !view->activeSelf();
    view->SetActive(show);
    // Compares with the pause this dialog already holds. If other code hid the view in the
    // meantime, the next call shows it again while the flag is still true, and no second pause is
    // taken that one close could not release.
    if (show == musicViewPauses_) return;
    musicViewPauses_ = show;
    Pause(show);
}

void UIController::Input_End(const std::string& name) {
    if (GameController* game = GameController::Instance.Get()) game->SetPlayerName(name);
}

// Reads the field at the moment of the call, while Input_End is handed the text on each change.
// Without a field the name passed on is empty.
void UIController::SetPlayerName() {
    engine::ui::InputField* input = match_input.Get();
    if (GameController* game = GameController::Instance.Get()) game->SetPlayerName(input ? input->text() : std::string());
}

void UIController::ChangeDataPanel() {
    engine::Object* panel = datapanel.Get();
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
    // The statistics are read only on opening, so an open panel keeps the figures of that moment.
    if (panel->activeSelf())
        if (engine::ui::Text* text = FirstText(panel))
            if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get())
                text->SetText(stats->GetInfoString());
    // Runs on closing as well as on opening, and ShowGameTip counts a request each time.
    SetActive(tipText, true);
    ShowGameTip();
}

// --- tips and the kill feed ---------------------------------------------------------------

engine::Object* UIController::ShowTipLine(const std::string& tip) {
    engine::Object* panel = tipPanel.Get();
    if (!panel) return nullptr;
    // Both must stop before the new text goes up: a hide left from an earlier tip would take this
    // one away too soon, and an old blink would go on switching the shared panel.
    StopCoroutine(tipHiding_);
    StopCoroutine(tipBlink_);
    panel->SetActive(true);
    if (engine::ui::Text* text = FirstText(panel)) text->SetText(tip);
    return panel;
}

// Each call starts the time afresh: a 2 s tip replaced after 1.5 s by another 2 s tip leaves the
// line up until 3.5 s.
void UIController::ShowTipTextDelay(const std::string& tip, float time) {
    engine::Object* panel = ShowTipLine(tip);
    if (!panel) return;
    engine::Handle<engine::Object> p(panel);
    tipHiding_ = DelayDo::DelayToDo(this, time, [p] { SetActive(p, false); }, false);
}

void UIController::BlinkTipText(const std::string& tip) {
    if (!ShowTipLine(tip)) return;
    // Blink goes on from the value it finds, so a counter left at 21 would end the new blink
    // before its first step.
    blinkIndex = 0;
    // The 21st step leaves the line hidden.
    tipBlink_ = StartCoroutine(Blink(tipPanel, blinkIndex, kTipBlinkSteps));
}

// The routine keeps references to the panel handle and the counter across its waits, so both must
// outlive it. The callers pass members of this HUD, never locals.
engine::Routine UIController::Blink(const engine::Handle<engine::Object>& panel, int& step, int steps) {
    const double start = engine::Time::timeAsDouble();
    while (step < steps) {
        // The counter holds the steps already taken, so the wait is for the next one. The first
        // change comes 0.05 s after the start and hides the panel.
        co_await engine::WaitForSeconds(StepWait(start, step + 1));
        ++step;
        SetActive(panel, step % 2 == 0);
    }
}

// The filter needs a context: without one, thrown balls reach the feed too. The overload without a
// ball has nothing to test and shows every hit.
void UIController::ShowHitTipTextDelay(const BallInfo& ball, const std::string& who1, const std::string& who2,
                                       int type) {
    // In mode 3 the thrown balls are part of the play itself: only other hits reach the feed.
    if (context && context->mode() == 3 && ball.rollerType == 2) return;
    HitTipLine(who1, who2, type);
}

void UIController::ShowHitTipTextDelay(const std::string& who1, const std::string& who2, int type) {
    HitTipLine(who1, who2, type);
}

void UIController::HitTipLine(const std::string& who1, const std::string& who2, int type) {
    engine::Object* panel = HitTipPanel.Get();
    if (!panel) return;
    // The preset template is used when there is one, otherwise a template made from the name.
    const PrefabTemplates::Template tpl =
        PrefabTemplates::HitTip ? PrefabTemplates::HitTip : PrefabTemplates::Template(names::kHitTipTemplate);
    engine::Object* line = tpl.Instantiate(&panel->transform());
    if (!line) return;
    // Only types 1 and 2 change the icon's colour and text number; any other type keeps the look
    // of the template and still shows both names.
    if (type == 1 || type == 2) {
        if (auto* icon = line->GetComponent<engine::ui::Image>())
            icon->SetColor(type == 2 ? engine::Color(0.9f, 0.2f, 0.25f, 0.95f) : engine::Color(1.0f, 0.55f, 0.15f, 0.95f));
        LanguageAutoSet::AddInternationIconOnGB(line, type == 2 ? 1025 : 1024);
    }
    if (engine::ui::Text* t = FirstText(Child(line, names::kWho1))) t->SetText(who1);
    if (engine::ui::Text* t = FirstText(Child(line, names::kWho2))) t->SetText(who2);
    // Each line lives its own time; lines never cancel each other.
    engine::Object::Destroy(line, kHitTipLife);
}

void UIController::ShowHitDownTipTextDelay(const std::string& who1) {
    engine::Object* banner = HitDownTipPanel.Get();
    if (!banner) return;
    // There is one banner for all calls, so a new one replaces the name and starts the 2 s again.
    // Without the stop, the earlier timer would hide the new name early.
    StopCoroutine(hitDownHiding_);
    banner->SetActive(true);
    if (engine::Object* image = Child(banner, names::kHitDownImage))
        if (engine::ui::Text* t = FirstText(Child(image, names::kWho1))) t->SetText(who1);
    engine::Handle<engine::Object> b(banner);
    hitDownHiding_ = DelayDo::DelayToDo(this, kHitDownLife, [b] { SetActive(b, false); }, false);
}

void UIController::ShowGameTip() {
    // Counted before the row is looked up, so a request counts even when the mode has no tip.
    ++gameTipRequests;
    if (const GameModeItem* row = GameModel(context ? context->mode() : mode).GetModeItem()) SetStartGameTip(row->tip);
}

void UIController::SetStartGameTip(const std::string& tip) {
    if (engine::ui::Text* text = FirstText(tipText.Get())) text->SetText(ShownTip(tip));
}

// --- coins ------------------------------------------------------------------------------------

void UIController::addCoinForCoinPanel(int goldnum) {
    engine::Log::Info(kTag, "gold" + std::to_string(goldnum));
    // The sign picks the meaning of the argument: zero or less asks for a random gain, a positive
    // value is the new balance.
    if (goldnum <= 0) {
        const AwardGoldData& range = LoadAllGoldXML::GoldData;
        // The table's bounds may come in either order: 30 and 10 lead to the call Range(10, 31).
        const int lo = std::min(range.minGold, range.maxGold);
        const int hi = std::max(range.minGold, range.maxGold);
        const int gain = draws.Draws().Range(lo, hi + 1);
        // The gain is drawn once and then used for the wallet, the rising text, the round's total
        // and the mission counter, so the four agree. The coin counter itself is refreshed by the
        // listener set in Start.
        Wallet::Add(Currency::Gold, gain);
        PlayGoldMoveToUp(gain);
        if (GameController* game = GameController::Instance.Get()) game->roundPlayerDataInfo.mostgold = Wallet::Sum(game->roundPlayerDataInfo.mostgold, gain);
        RaiseMissionCounter(MissionCounter::MostGold, Wallet::Sum(MissionCounterTotal(MissionCounter::MostGold), gain));
    } else {
        // The caller passes the new balance and has counted the pick-up itself.
        const int old = Wallet::Balance(Currency::Gold);
        // A higher balance is booked as a gain, a lower one is simply set: with 100 held, 130 adds
        // 30 and 80 sets 80.
        if (goldnum >= old)
            Wallet::Add(Currency::Gold, goldnum - old);
        else
            Wallet::Set(Currency::Gold, goldnum);
    }
    PlaySound(kCoinSound, conPanel.Get());
}

void UIController::ShowCoins() {
    if (engine::Object* coins = Child(conPanel.Get(), names::kCoinText))
        if (engine::ui::Text* text = coins->GetComponent<engine::ui::Text>())
            text->SetText(std::to_string(Wallet::Balance(Currency::Gold)));
}

void UIController::PlayGoldMoveToUp(int n) {
    engine::Object* counter = Child(conPanel.Get(), names::kCoinText);
    if (!counter) return;
    engine::Object* up = PrefabTemplates::Template(names::kMoveUpTextTemplate).Instantiate(&counter->transform());
    if (!up) return;
    // Scale and position are set after the text has been put under the counter, since both are
    // relative to that parent. The offset places it 70 units to the side.
    up->transform().SetLocalScale(engine::Vector3(1.0f));
    if (auto* rect = up->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(engine::Vector2(70.0f, 0.0f));
    if (auto* rise = up->GetComponent<TextUpMoveController>()) rise->SetGoldNumToTextUp(n);
}

// --- ball pips --------------------------------------------------------------------------------

void UIController::StartBulletPanelBlink() {
    // Two blinks at once would advance the same counter and switch the same panel, so the running
    // one ends before the counter goes back to 0.
    StopBulletPanelBlink();
    bullePanelblinkIndex = 0;
    blink_ = StartCoroutine(Blink(bullePanel, bullePanelblinkIndex, kPipBlinkSteps));
}

void UIController::StopBulletPanelBlink() {
    StopCoroutine(blink_);
    blink_ = {};
}

bool UIController::BulletPanelBlinking() const { return IsRunning(blink_); }

void UIController::InitMainPlayerBulletMaxCount(const IBody& body) {
    // Slots are the body's own maximum plus its buff: 3 and 1 show 4. The count is taken at the
    // call, so a changed buff needs another call.
    if (BulletPanelController* pips = bpc.Get()) pips->ShowSlots(body.maxBulletCount + body.buffBulletCount);
}

void UIController::ShowTowerBulletPanel() {
    // The two ball panels take turns: this call and HideTowerBulletPanel always switch both, so
    // that one replaces the other.
    SetActive(towerBullePanel, true);
    SetActive(bullePanel, false);
}

void UIController::HideTowerBulletPanel() {
    SetActive(towerBullePanel, false);
    SetActive(bullePanel, true);
}

void UIController::ShowTowerShells(int fired) {
    engine::Object* panel = towerBullePanel.Get();
    engine::Transform* label = panel ? panel->transform().Find("Text") : nullptr;
    auto* text = label ? label->object().GetComponent<engine::ui::Text>() : nullptr;
    if (text) text->SetText(LanguageAutoSet::GetLang(14638, "炮弹") + " " + std::to_string(fired));
}

// --- panels -----------------------------------------------------------------------------------

void UIController::ShowTowerControlPanel() {
    SetActive(TowerControlPanel, true);
    // The stick goes back to its rest position before the touch panel is hidden.
    if (FingerTouch* stick = FingerTouch::Instance.Get()) stick->ResetPosition();
    SetActive(touchPanel, false);
}

void UIController::HideTowerControlPanel() {
    SetActive(TowerControlPanel, false);
    SetActive(touchPanel, true);
}

void UIController::openGearPanel() { SetActive(GearPanel, true); }
void UIController::closeGearPanel() { SetActive(GearPanel, false); }
void UIController::openTouchPanel() { SetActive(touchPanel, true); }
void UIController::closeTouchPanel() { SetActive(touchPanel, false); }
void UIController::openGamePanel() { SetActive(gamePanel, true); }
void UIController::closeGamePanel() { SetActive(gamePanel, false); }

void UIController::openBeginPanel() {
    SetActive(beginPanel, true);
    SetActive(ArrowPanel, true);
}

void UIController::closeBeginPanel() {
    // The arrow panel switched on by openBeginPanel stays on through the match; openEndPanel hides
    // it.
    SetActive(beginPanel, false);
    ShowGameTip();
}

void UIController::ShowWhiteScreen(float duration) {
    engine::Object* panel = whitePanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    auto* image = panel->GetComponent<engine::ui::Image>();
    if (!image) return;
    // A flash still fading must end first, or its tween would keep lowering the new flash's alpha
    // and its completion could hide the panel too soon.
    engine::Tween::KillByTarget(image);
    engine::Color c = image->color();
    // Only the alpha is reset, so the image keeps its own tint.
    c.a = 1.0f;
    image->SetColor(c);
    engine::Handle<engine::Object> p(panel);
    engine::Tweens::Fade(*image, 0.0f, std::max(duration, 0.0f)).OnComplete([p] { SetActive(p, false); });
}

void UIController::UpdateLife() {
    GameController* game = GameController::Instance.Get();
    PlayerInfo* info = game ? game->playerInfo.Get() : nullptr;
    // Stored even when no text is found; otherwise Update would see a difference and call this
    // again on every frame. Without a player the box shows 0.
    shownLife_ = info ? info->Life() : 0;
    engine::Object* life = Child(gamePanel.Get(), names::kLifeText);
    if (engine::ui::Text* text = FirstText(life)) text->SetText(std::to_string(shownLife_));
}

void UIController::Update() {
    // Lives change through hits, falls, respawns and buffs: the box follows them all.
    const GameController* game = GameController::Instance.Get();
    const PlayerInfo* info = game ? game->playerInfo.Get() : nullptr;
    // The comparison saves rebuilding the text on every frame. The starting value of -1 makes even
    // a first count of 0 lives differ, so it gets written.
    if (info && info->Life() != shownLife_) UpdateLife();
}

void UIController::ShowDebugLog(const std::string& text) {
#ifndef NDEBUG
    // Has to stand under the same condition as the field in the header, because a build with
    // NDEBUG has no such member.
    if (engine::ui::Text* t = debugLog.Get()) t->SetText(text);
#else
    (void)text;
#endif
}

// --- end of the match -------------------------------------------------------------------------

void UIController::openGameRestPanel(int) {
    SetActive(gameRestPanel, true);
    // Called for more than the place: it also writes the interim texts, which must be in place
    // before they pop.
    const int place = PlayerNum();
    if (BulletPanelController* pips = bpc.Get()) pips->object().SetActive(false);
    engine::Handle<UIController> self(this);
    DelayDo::DelayToDo(this, kPopDelay, [self] {
        UIController* ui = self.Get();
        if (!ui) return;
        for (const auto* text : {&ui->text1, &ui->text2, &ui->text3}) {
            engine::ui::Text* t = text->Get();
            if (!t) continue;
            engine::Transform& tr = t->transform();
            // Each text grows to 1.2 in 0.6 s and then shrinks to 1 in 0.3 s. The handle is copied
            // into the callback because the loop's pointer leads into the HUD, which may be gone
            // when the tween ends.
            engine::Tweens::Scale(tr, engine::Vector3(1.2f, 1.2f, 1.0f), 0.6f).OnComplete([h = *text] {
                if (engine::ui::Text* again = h.Get()) engine::Tweens::Scale(again->transform(), 1.0f, 0.3f);
            });
        }
    }, false);
    DelayDo::DelayToDo(this, kResultDelay, [self] {
        if (UIController* ui = self.Get()) ui->openEndPanel();
    }, false);
    // Places 1 to 3 get the good sound; 4 and below in the ranking get the other.
    PlaySound(place < 4 ? kGoodPlaceSound : kPoorPlaceSound, endPanel.Get());
}

int UIController::PlayerNum() {
    int place = 0;
    int i = 0;
    for (const auto& entry : PlayerScoreController::scoreList) {
        // The place is the position in the score list, so the list must already be in ranking
        // order. Empty entries are counted before they are skipped: a player behind one empty and
        // one bot entry gets place 3.
        ++i;
        // The player's entry is told by its flag: a bot may carry the player's name.
        if (!entry || !entry->isPlayer) continue;
        place = i;
        // The table is loaded before setGoldNum asks it for this place's gold.
        if (LoadXML* gold = LoadXML::Instance.Get()) gold->LoadXml();
        const int gold = setGoldNum(place);
        if (engine::ui::Text* t = text1.Get())
            t->SetText(LanguageAutoSet::GetLang(10600, "本场名次") + LanguageAutoSet::GetLang(kLabelColonText, "：") + std::to_string(place));
        if (engine::ui::Text* t = text2.Get())
            t->SetText(LanguageAutoSet::GetLang(10601, "击倒数量") + LanguageAutoSet::GetLang(kLabelColonText, "：") + std::to_string(entry->score));
        if (engine::ui::Text* t = text3.Get())
            t->SetText(LanguageAutoSet::GetLang(10602, "获得金币") + LanguageAutoSet::GetLang(kLabelColonText, "：") + std::to_string(gold));
        // The claim pays the mode's end award on top of the place gold, so it has its own line.
        if (engine::ui::Text* t = endAwardText.Get()) {
            const int award = EndPanelClick::EndAwardFor(place);
            // The line is switched both ways, so one left visible disappears when the award is 0.
            t->object().SetActive(award > 0);
            t->SetText(EndPanelClick::EndAwardLine(award));
        }
        break;
    }
    // Stays 0 when no entry carries the player's flag; the texts are then left as they were.
    place_ = place;
    return place;
}

int UIController::setGoldNum(int place) { return LoadXML::GoldForPlace(place); }

void UIController::openEndPanel() {
    engine::Object* panel = endPanel.Get();
    // The result is filled in before the panel is switched on, so it does not appear with old
    // values.
    if (EndPanelClick* click = panel ? panel->GetComponent<EndPanelClick>() : nullptr) click->SetEndGameInfoMation();
    SetActive(ArrowPanel, false);
    if (panel) {
        // Must be read before the panel is switched on, as afterwards it would always be false. A
        // repeated call on an open panel refreshes the figures but does not run OnShown again.
        const bool first = !panel->activeSelf();
        panel->SetActive(true);
        if (first)
            if (EndPanelClick* click = panel->GetComponent<EndPanelClick>()) click->OnShown();
    }
    SetActive(gameRestPanel, false);
    SetActive(EndGameCarmer, true);
}

void UIController::closeEndPanel() { SetActive(endPanel, false); }
void UIController::closeGameRestPanel() { SetActive(gameRestPanel, false); }

void UIController::mainScens() {
    engine::Object* panel = endPanel.Get();
    // The end panel's own handler is preferred; without a panel or handler the static call still
    // leads back to the menu.
    if (EndPanelClick* click = panel ? panel->GetComponent<EndPanelClick>() : nullptr) click->mainScens();
    else EndPanelClick::LeaveToMenu();
}

void UIController::CloseAdPanel() {
    if (engine::Object* panel = AdPanel.Get()) {
        if (panel->transform().childCount() > 0) panel->transform().GetChild(0)->object().SetActive(false);
        panel->SetActive(false);
    }
    // Comes after the panel is hidden. After the normal claim (1) closing also leaves for the
    // menu; after the boosted one (2) it only closes.
    if (whithAdButton == 1) mainScens();
}

}  // namespace tumble
