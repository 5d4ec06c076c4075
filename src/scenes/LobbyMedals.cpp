#include "scenes/LobbyMedals.h"

#include <string>

#include "ai/LoadNPCNameXML.h"
#include "core/MedalPlaque.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/RewardSlots.h"
#include "lobby/ShopManager.h"
#include "rewards/AwardItemController.h"
#include "rewards/AwardRedInfoController.h"
#include "rewards/LoadAwardXML.h"
#include "rewards/LobbyStartOrder.h"
#include "rewards/MadelLevelController.h"
#include "rewards/RankItem.h"
#include "rewards/RankListController.h"
#include "scenes/LobbyShop.h"
#include "scenes/LobbyUi.h"
#include "scenes/MenuScene.h"

namespace tumble {
namespace {
using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::TextAnchor;

using lobbyui::kInk;
const Color kSun(1.0f, 0.80f, 0.15f);
const Color kRed(1.0f, 0.2f, 0.2f);

engine::ui::Text* Label(Object& parent, const char* name, Vector2 size, Vector2 position, int fontSize,
                        const std::string& text = {}, Color colour = kInk) {
    return lobbyui::AddLabel(parent, name, size, position, fontSize, text, TextAnchor::MiddleCenter, colour);
}

engine::ui::Button* LabelledButton(Object& parent, const char* name, Vector2 size, Vector2 position, Color colour,
                                   const char* label, int fontSize = 44) {
    return lobbyui::AddButton(parent, name, size, position, colour, label, fontSize, kInk, "Text");
}

/// The medal view: picture with the level's name, credit number, credit bar.
MadelLevelController* BuildMedalView(Object& canvas) {
    Object* view = lobbyui::AddPanel(canvas, names::kMedalView, {300.0f, 200.0f}, {-370.0f, 255.0f}, Color(1.0f, 1.0f, 1.0f, 0.9f));
    auto* medal = view->AddComponent<MadelLevelController>();
    // The medal's own picture shows its tier: drawn untinted.
    constexpr Vector2 kMedal{130.0f, 80.0f};
    Object* picture = lobbyui::AddPanel(*view, names::kMedalPicture, kMedal, {-75.0f, 35.0f}, Color::White());
    picture->GetComponent<engine::ui::Image>()->raycastTarget = false;
    Label(*picture, "Name", MedalNameBox(kMedal), {0.0f, 0.0f}, 30)->resizeTextForBestFit = true;
    medal->madelImage = picture;
    Label(*view, "Title", {140.0f, 40.0f}, {75.0f, 65.0f}, 28, "积分");
    medal->nowCreditText = Label(*view, names::kMedalCredit, {140.0f, 60.0f}, {75.0f, 20.0f}, 44, "0");
    Object* track = lobbyui::AddPanel(*view, names::kMedalBar, {260.0f, 30.0f}, {0.0f, -70.0f}, Color(0.85f, 0.80f, 0.90f));
    track->GetComponent<engine::ui::Image>()->raycastTarget = false;
    Object* fill = lobbyui::AddPanel(*track, "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, Color(1.0f, 0.62f, 0.18f));
    fill->GetComponent<engine::ui::Image>()->raycastTarget = false;
    auto* fillRect = fill->GetComponent<engine::ui::RectTransform>();
    fillRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fillRect->SetSizeDelta({0.0f, 0.0f});
    auto* bar = track->AddComponent<engine::ui::Slider>();
    bar->fillRect = fillRect;
    bar->SetInteractable(false);
    bar->SetValue(0.0f);
    medal->madelSliver = bar;
    return medal;
}

/// Return on the level awards claims the lowest award that shows its claim button; with none
/// shown it does nothing. The buttons come and go as rows are claimed, so it follows them.
class AwardKeys : public engine::Component {
public:
    void LateUpdate() override {
        auto* keys = GetComponent<engine::ui::PanelKeys>();
        auto* awards = GetComponent<AwardItemController>();
        if (keys && awards) keys->main = awards->FirstClaimButton();
    }
};

/// The level-award panel: title, close button and the climbing ladder in a scroll view.
Object* BuildAwardPanel(Object& canvas, MadelLevelController& medal) {
    Object* panel = lobbyui::AddPanel(canvas, names::kLevelAwardPanel, {1000.0f, 1500.0f}, {0.0f, -40.0f}, Color(0.97f, 0.96f, 1.0f));
    panel->SetActive(false);
    auto* awards = panel->AddComponent<AwardItemController>();
    Label(*panel, "Title", {600.0f, 100.0f}, {0.0f, 680.0f}, 60, "等级奖励");
    engine::Handle<MadelLevelController> view(&medal);
    auto* close =
        LabelledButton(*panel, names::kLevelAwardClose, {90.0f, 90.0f}, {440.0f, 690.0f}, Color(1.0f, 0.45f, 0.42f), "X");
    close->onClick.AddListener([view] {
        if (MadelLevelController* m = view.Get()) m->closeAwardView();
    });
    lobbyui::DeclareKeys(*panel, nullptr, close);
    panel->AddComponent<AwardKeys>();
    Object* viewport = engine::ui::CreateUiObject("Viewport", &panel->transform(), {940.0f, 1300.0f}, {0.0f, -50.0f});
    viewport->AddComponent<engine::ui::Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.01f));
    viewport->AddComponent<engine::ui::RectMask2D>();
    Object* content = engine::ui::CreateUiObject(names::kLevelAwardContent, &viewport->transform(), {900.0f, 0.0f});
    auto* contentRect = content->GetComponent<engine::ui::RectTransform>();
    // The ladder climbs from the foot of the view: the first segments show first.
    contentRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    contentRect->SetPivot({0.5f, 0.0f});
    contentRect->SetAnchoredPosition({0.0f, 0.0f});
    auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = false;
    awards->content = content;
    return panel;
}

/// The rank list panel: the rival rows from the top, the player's row pinned below.
RankListController* BuildRankPanel(Object& canvas) {
    Object* panel = lobbyui::AddPanel(canvas, names::kRankPanel, {1000.0f, 1500.0f}, {0.0f, -40.0f}, Color(0.97f, 0.96f, 1.0f));
    panel->SetActive(false);
    auto* rank = panel->AddComponent<RankListController>();
    Label(*panel, "Title", {600.0f, 100.0f}, {0.0f, 680.0f}, 60, "排行榜");
    engine::Handle<RankListController> list(rank);
    auto* close = LabelledButton(*panel, names::kRankClose, {90.0f, 90.0f}, {440.0f, 690.0f}, Color(1.0f, 0.45f, 0.42f), "X");
    close->onClick.AddListener([list] {
        if (RankListController* r = list.Get()) r->OnHideRankList();
    });
    lobbyui::DeclareKeys(*panel, nullptr, close);
    rank->content = engine::ui::CreateUiObject(names::kRankContent, &panel->transform(), {900.0f, 100.0f}, {0.0f, 540.0f});
    Object* player = lobbyui::AddPanel(*panel, names::kRankPlayerPanel, {960.0f, 140.0f}, {0.0f, -640.0f}, Color(1.0f, 0.90f, 0.55f));
    rank->playerPanel = player;
    if (!engine::Assets::HasTemplate(RankListController::kRowTemplate))
        engine::Assets::RegisterTemplate(RankListController::kRowTemplate, &RankItem::BuildTemplate);
    if (Object* row = engine::Assets::Instantiate(RankListController::kRowTemplate, &player->transform()))
        row->SetName(names::kRankPlayerRow);
    return rank;
}

/// Opens the level awards. The packs' pictures are the catalogue's icons, painted here before the
/// rows are built at the panel's first showing: a row keeps the picture it was built with.
void OpenAwardView(MadelLevelController* medal) {
    if (!medal) return;
    RegisterShopIcons();
    medal->openAwardView();
}

/// Opens the level awards or the rank list once the lobby's start-up steps ran and the tables
/// they read arrived (the development scenes that show them).
class OpenMedalPanelLater : public engine::Component {
public:
    bool rankList = false;
    void Update() override {
        if (++frames_ != kFrames) return;
        if (rankList) {
            for (RankListController* r : engine::World::FindAll<RankListController>(true)) r->OnShowRankList();
        } else {
            OpenAwardView(MadelLevelController::Instandce.Get());
        }
    }

private:
    static constexpr int kFrames = 5;
    int frames_ = 0;
};
}  // namespace

void RefreshLevelAwards() {
    if (MadelLevelController* medal = MadelLevelController::Instandce.Get()) medal->RefreshAwards();
}

void BuildLobbyMedals(Object& canvas, ShopManager& hub) {
    // A menu opened directly reads the award ladder and the rivals' names itself; the ladder's
    // reader from the boot scene lives on otherwise.
    if (!LoadAwardXML::Instance && !Object::Find(names::kLevelAwardReader))
        Object::Create(names::kLevelAwardReader)->AddComponent<LoadAwardXML>();
    if (LoadNPCNameXML::NPCNames.empty()) Object::Create("RankNameReader")->AddComponent<LoadNPCNameXML>();

    MadelLevelController* medal = BuildMedalView(canvas);

    // The award button: child 0 is its red dot.
    auto* awardButton = engine::ui::CreateUiObject(names::kLevelAwardButton, &canvas.transform(), {220.0f, 90.0f},
                                                   {390.0f, 388.0f});
    awardButton->AddComponent<engine::ui::Image>()->SetColor(Color(0.55f, 0.85f, 0.45f));
    Object* dot = &lobbyui::ShowPicture(*lobbyui::AddPanel(*awardButton, "RedDot", {30.0f, 30.0f}, {95.0f, 35.0f}, kRed), names::kDotSprite);
    dot->GetComponent<engine::ui::Image>()->raycastTarget = false;
    dot->AddComponent<AwardRedInfoController>();
    dot->SetActive(false);
    Label(*awardButton, "Text", {200.0f, 80.0f}, {0.0f, 0.0f}, 40, "等级奖励");
    medal->awardImage = awardButton;
    engine::Handle<MadelLevelController> view(medal);
    awardButton->AddComponent<engine::ui::Button>()->onClick.AddListener([view] { OpenAwardView(view.Get()); });
    engine::ui::Button* rankButton =
        LabelledButton(canvas, names::kRankButton, {220.0f, 90.0f}, {390.0f, 296.0f}, Color(0.45f, 0.75f, 1.0f), "排行榜", 40);

    // The panels come last, so they cover the lobby when they open.
    medal->awardPanel = BuildAwardPanel(canvas, *medal);
    RewardSlots::On(hub.object())
        .Set(AwardItemController::kRewardSlot, *medal->awardPanel->GetComponent<AwardItemController>(),
             [](AwardItemController& awards) { awards.GetAwardItemChange(); });
    engine::Handle<RankListController> list(BuildRankPanel(canvas));
    rankButton->onClick.AddListener([list] {
        if (RankListController* r = list.Get()) r->OnShowRankList();
    });

    // The commit is the lobby's second start-up step; the level awards follow the award panel.
    if (LobbyStartOrder* order = LobbyStartOrder::InScene()) {
        order->Add(LobbyStartStep::MedalCommit, [view] {
            if (MadelLevelController* m = view.Get()) m->CommitMatchCredit();
        });
        order->Add(LobbyStartStep::AwardPanel, [] { RefreshLevelAwards(); });
    }
}

void RegisterLobbyMedalScenes() {
    using engine::SceneManager;
    SceneManager::Register(names::kMenuLevelAwardsIndex, names::kMenuLevelAwardsScene, [] {
        BuildMenuScene();
        Object::Create("OpenMedalPanel")->AddComponent<OpenMedalPanelLater>()->rankList = false;
    });
    SceneManager::Register(names::kMenuRankListIndex, names::kMenuRankListScene, [] {
        BuildMenuScene();
        Object::Create("OpenMedalPanel")->AddComponent<OpenMedalPanelLater>()->rankList = true;
    });
}

}  // namespace tumble
