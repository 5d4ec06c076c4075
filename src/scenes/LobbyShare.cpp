#include "scenes/LobbyShare.h"

#include <memory>
#include <string>

#include "core/Names.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/HostContract.h"
#include "host/MessengerLoadImageController.h"
#include "host/MessengerPanelController.h"
#include "host/ShareLobby.h"
#include "lobby/ShopManager.h"
#include "rewards/MissonMainView.h"
#include "scenes/LobbyMissions.h"
#include "scenes/LobbyUi.h"

namespace tumble {
namespace {
using engine::Color;
using engine::Object;
using engine::Vector2;

using lobbyui::kInk;
const Color kSheet(1.0f, 0.97f, 0.88f);
const Color kCandy(0.9f, 0.35f, 0.6f);

/// A centred label in the lobby's ink unless told otherwise.
engine::ui::Text* AddText(Object& parent, const char* name, Vector2 size, Vector2 position, int fontSize,
                          Color colour = kInk) {
    return lobbyui::AddText(parent, name, size, position, fontSize, engine::ui::TextAnchor::MiddleCenter, colour);
}
using lobbyui::AddPanel;

engine::ui::Button* AddButton(Object& parent, const char* name, Vector2 size, Vector2 position, Color colour,
                              const char* label, Color ink = kInk) {
    return lobbyui::AddButton(parent, name, size, position, colour, label, 44, ink);
}

/// The share controls' way to the hub's pending share reward and its tip line.
class HubShareLobby final : public ShareLobby {
public:
    explicit HubShareLobby(ShopManager& hub) : hub_(&hub) {}

    bool ShareRewardArmed() const override {
        const ShopManager* hub = hub_.Get();
        return hub && hub->MessengerSharkSucc;
    }
    void SetShareRewardArmed(bool armed) override {
        if (ShopManager* hub = hub_.Get()) hub->MessengerSharkSucc = armed;
    }
    void ShowLobbyTip(const std::string& text, float seconds) override {
        if (ShopManager* hub = hub_.Get()) hub->ShowTipTextDelay(text, seconds);
    }

private:
    engine::Handle<ShopManager> hub_;
};

/// A share button: the component that calls the host sits on the button it serves.
engine::ui::Button* AddShareButton(Object& card, const char* name, float x, Color colour, const char* label,
                                   bool toFriend, const std::shared_ptr<ShareLobby>& lobby) {
    auto* button = AddButton(card, name, {340.0f, 120.0f}, {x, -60.0f}, colour, label, Color::White());
    auto* share = button->object().AddComponent<MessengerLoadImageController>();
    share->lobby = lobby;
    engine::Handle<MessengerLoadImageController> handle(share);
    button->onClick.AddListener([handle, toFriend] {
        MessengerLoadImageController* s = handle.Get();
        if (!s) return;
        if (toFriend) s->MessengerHanlderView();
        else s->MessengerFriendView();
    });
    return button;
}
}  // namespace

void BuildLobbyShare(Object& canvas, ShopManager& hub) {
    engine::Handle<ShopManager> lobby(&hub);
    const auto shareLobby = std::make_shared<HubShareLobby>(hub);
    auto* open = AddButton(canvas, names::kShareButton, {220.0f, 76.0f}, {330.0f, -900.0f}, Color::White(), "分享");
    open->onClick.AddListener([lobby] {
        if (ShopManager* h = lobby.Get()) h->OpenMessengerPanel();
    });

    // The panel covers the lobby, so a reward waiting for the panel to close cannot be left
    // behind by a tap on the lobby underneath (a match start would drop it).
    Object* panel = AddPanel(canvas, host::kSharePanelObject, {1080.0f, 1920.0f}, {0.0f, 0.0f},
                             Color(0.1f, 0.05f, 0.2f, 0.45f));
    Object* card = AddPanel(*panel, names::kShareCard, {860.0f, 760.0f}, {0.0f, 120.0f}, kSheet);
    AddText(*card, "Title", {700.0f, 110.0f}, {0.0f, 290.0f}, 64)->SetText("分享游戏");

    // The reward announcement: hidden once today's share was rewarded.
    engine::ui::Text* line = AddText(*card, names::kShareRewardText, {440.0f, 80.0f}, {-130.0f, 150.0f}, 40);
    line->SetText("每日首次分享奖励");
    // The reward's candy, drawn as the missions draw it.
    RegisterMissionPictures();
    Object* picture = AddPanel(*card, names::kShareRewardImage, {80.0f, 80.0f}, {150.0f, 150.0f}, Color::White(), false);
    lobbyui::ShowPicture(*picture, MissonItem::kCandyIcon);
    engine::ui::Text* num = AddText(*card, names::kShareRewardNum, {120.0f, 80.0f}, {260.0f, 150.0f}, 48, kCandy);
    num->SetText("x5");

    auto* toFriend = AddShareButton(*card, names::kShareFriendButton, -190.0f, Color(0.33f, 0.75f, 0.42f), "分享给好友", true, shareLobby);
    AddShareButton(*card, names::kShareTimelineButton, 190.0f, Color(0.30f, 0.58f, 0.98f), "分享到朋友圈", false, shareLobby);

    auto* close = AddButton(*card, names::kShareCloseButton, {260.0f, 100.0f}, {0.0f, -270.0f},
                            Color(0.92f, 0.9f, 0.97f), "关闭");
    close->onClick.AddListener([lobby] {
        if (ShopManager* h = lobby.Get()) h->CloseMessengerPanel();
    });
    lobbyui::DeclareKeys(*panel, toFriend, close);

    auto* share = panel->AddComponent<MessengerPanelController>();
    share->lobby = shareLobby;
    share->shareText = &line->object();
    share->shareImage = picture;
    share->shareNum = &num->object();
    // Hidden before it wakes: the hub's first opening starts it.
    panel->SetActive(false);
    hub.MessengerSharkPanel = panel;
}

}  // namespace tumble
