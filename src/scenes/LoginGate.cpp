/*
 * Builds the login gate on its own canvas: a view object filling the canvas, with a consent card,
 * its cover and three login buttons as children. The builder stores the pieces the view works with
 * in the view's fields, so the view must be added before they are made. The cover, the card and
 * the login buttons are all left inactive, and nothing here turns them on or attaches click
 * handlers.
 */
#include "scenes/LoginGate.h"

#include <string>

#include "core/Names.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObjects.h"
#include "host/LoginStartView.h"
#include "scenes/LobbyUi.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::TextAnchor;

using lobbyui::kInk;
const Color kCard(1.0f, 1.0f, 1.0f, 1.0f);
const Color kTrack(0.85f, 0.82f, 0.92f);
const Color kAccent(1.0f, 0.62f, 0.18f);

// Makes an object fill its parent at whatever size that has. With the anchors on opposite corners,
// the size delta is an amount added to the parent's size, so zero means an exact fit.
void Stretch(Object& o) {
    auto* rect = o.GetComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
}

void Label(Object& parent, std::string name, const std::string& text, Vector2 size, Vector2 position, int fontSize,
           TextAnchor alignment = TextAnchor::MiddleCenter) {
    lobbyui::AddLabel(parent, std::move(name), size, position, fontSize, text, alignment);
}

// The label is 20 units narrower and 10 lower than the button, which leaves a margin of 10 at each
// side and 5 above and below.
engine::ui::Button* AddButton(Object& parent, const char* name, const std::string& text, Vector2 position, Color colour) {
    auto* button = lobbyui::AddButton(parent, name, {420.0f, 110.0f}, position, colour);
    Label(button->object(), "Label", text, {400.0f, 100.0f}, {0.0f, 0.0f}, 46);
    return button;
}

/// The consent card: what we keep, the toggle that agrees, and the enter button.
void BuildConsentPanel(Object& gate, LoginStartView& view) {
    // The zero size is only a starting value, as the stretch that follows sets the real extent.
    // The cover is created before the card so that it lies beneath it.
    Object* cover = lobbyui::AddPanel(gate, names::kConsentCover, {0.0f, 0.0f}, {0.0f, 0.0f}, Color(0.0f, 0.0f, 0.0f, 0.55f));
    Stretch(*cover);
    cover->SetActive(false);
    view.invisibleMC = cover;

    Object* card = lobbyui::AddPanel(gate, names::kConsentPanel, {940.0f, 1000.0f}, {0.0f, 0.0f}, kCard);
    Label(*card, "Title", "用户协议与隐私政策", {900.0f, 120.0f}, {0.0f, 380.0f}, 64);
    Label(*card, "Body", "游戏进度与设置只保存在本机。", {860.0f, 80.0f}, {0.0f, 230.0f}, 40);
    Label(*card, "Body2", "广告与登录服务可能收集设备信息。", {860.0f, 80.0f}, {0.0f, 150.0f}, 40);
    Label(*card, "Body3", "请阅读并同意后进入游戏。", {860.0f, 80.0f}, {0.0f, 70.0f}, 40);

    Object* box = lobbyui::AddPanel(*card, names::kConsentToggle, {64.0f, 64.0f}, {-260.0f, -110.0f}, kTrack);
    auto* toggle = box->AddComponent<engine::ui::Toggle>();
    Object* mark = lobbyui::AddPanel(*box, "Checkmark", {42.0f, 42.0f}, {0.0f, 0.0f}, kAccent);
    // Panels take taps by default, so this is turned off to let a tap on the mark reach the box
    // that carries the toggle.
    mark->GetComponent<engine::ui::Image>()->raycastTarget = false;
    toggle->graphic = mark->GetComponent<engine::ui::Image>();
    // Consent starts unticked, set without raising a change event. The graphic is assigned first
    // so that the mark can follow this state.
    toggle->SetIsOnWithoutNotify(false);
    // The offset is measured from the box's centre: a width of 460 centred at 280 starts at 50,
    // which is 18 units clear of the box's edge at 32.
    Label(*box, "Label", "我已阅读并同意", {460.0f, 64.0f}, {280.0f, 0.0f}, 42, TextAnchor::MiddleLeft);
    view.sToggle = toggle;
    // Shown when enter is pressed before the toggle is on.
    engine::ui::Text* hint = lobbyui::AddText(*card, "Hint", {860.0f, 70.0f}, {0.0f, -210.0f}, 38,
                                              TextAnchor::MiddleCenter, Color(0.85f, 0.2f, 0.15f));
    hint->SetText("请先勾选“我已阅读并同意”");
    hint->object().SetActive(false);
    view.consentHint = &hint->object();

    view.yEnterBtn = AddButton(*card, names::kConsentEnter, "进入游戏", {0.0f, -330.0f}, kAccent);
    // The keyboard's way through: the space bar ticks the box, Return enters.
    lobbyui::DeclareKeys(*card, view.yEnterBtn.Get(), nullptr, toggle);
    card->SetActive(false);
    view.pubsdkPanel = card;
}

}  // namespace

void BuildLoginGate() {
    Object* canvas = engine::ui::CreateCanvas(names::kLoginCanvas, names::kLoginCanvasOrder);
    Object* gate = engine::ui::CreateUiObject(names::kLoginStartView, &canvas->transform());
    // The consent cover stretches to the gate rather than to the canvas, so the gate itself has to
    // fill the canvas for the cover to reach its edges.
    Stretch(*gate);
    auto* view = gate->AddComponent<LoginStartView>();
    BuildConsentPanel(*gate, *view);

    // The account logins the publisher's SDK offers; the gate shows the ones it lists.
    const Color google(0.86f, 0.93f, 1.0f);
    const Color facebook(0.80f, 0.86f, 1.0f);
    const Color guest(0.92f, 0.92f, 0.92f);
    // The three buttons stand 140 units apart and are 110 high, leaving gaps of 30.
    view->googleBtn = AddButton(*gate, names::kGoogleLoginButton, "Google 登录", {0.0f, -260.0f}, google);
    view->facebookBtn = AddButton(*gate, names::kFacebookLoginButton, "Facebook 登录", {0.0f, -400.0f}, facebook);
    view->guestBtn = AddButton(*gate, names::kGuestLoginButton, "游客登录", {0.0f, -540.0f}, guest);
    for (auto* b : {view->googleBtn.Get(), view->facebookBtn.Get(), view->guestBtn.Get()}) b->object().SetActive(false);
}

}  // namespace tumble
