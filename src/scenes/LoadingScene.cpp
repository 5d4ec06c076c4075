#include "ai/NPCTableReaders.h"
#include "arena/PropDataLoader.h"
#include "core/EventCenter.h"
#include "core/GameData.h"
#include "core/LanguageXML.h"
#include "core/LoadAudioXML.h"
#include "core/LoadGameModeXML.h"
#include "core/LoadingController.h"
#include "core/LoadingTipsXML.h"
#include "core/Names.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "records/BagXMLloadManager.h"
#include "records/LoadStageAndBallXML.h"
#include "records/ShopXMLloadManager.h"
#include "records/StatisticalDataManager.h"
#include "records/StatisticalDataSaver.h"
#include "lobby/MissonDataXML.h"
#include "lobby/RunningMark.h"
#include "records/TranslateStatisticalDataInfoLoader.h"
#include "match/AllBallLoader.h"
#include "match/BallDataLoader.h"
#include "match/MagicBoxDataLoader.h"
#include "records/BuffDataLoader.h"
#include "records/LoadAllGoldXML.h"
#include "rewards/LoadAwardXML.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/LoadStrengthXML.h"
#include "rewards/LoadSevenDays.h"
#include "rewards/LoadWeekAwardXML.h"
#include "records/SavedBalances.h"
#include "scenes/LobbyUi.h"
#include "scenes/LoginGate.h"
#include "scenes/Scenes.h"
#include "scenes/StageHooks.h"

namespace tumble {
namespace {

/// The boot scene's own start: the game's frame rate, and the statistics service, which must
/// exist before any scene counts. InitManager makes it once per run, so later passes find it there.
class MainLoadingController : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    void Awake() override {
        engine::Time::SetTargetFrameRate(kTargetFrameRate);
        StatisticalDataManager::InitManager();
    }
};

engine::ui::Text* AddLabel(engine::Object& parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                           int fontSize, engine::ui::TextAnchor alignment) {
    return lobbyui::AddText(parent, name, size, position, fontSize, alignment, engine::Color(0.25f, 0.16f, 0.45f), true);
}

/// The loading panel: a bright full-screen card with the percentage, the dots and one tip.
void BuildLoadingPanel() {
    using engine::Vector2;
    using engine::ui::TextAnchor;
    engine::Object* canvas = engine::ui::CreateCanvas(names::kCanvas);
    engine::Object* panel = engine::ui::CreateUiObject("Panel", &canvas->transform());
    auto* rect = panel->GetComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    panel->AddComponent<engine::ui::Image>()->SetColor(engine::Color(1.0f, 0.86f, 0.42f));

    auto* loading = panel->AddComponent<LoadingController>();
    AddLabel(*panel, "Title", {900.0f, 160.0f}, {0.0f, 420.0f}, 110, TextAnchor::MiddleCenter)->SetText("Tumble Party");
    loading->loadingtext = AddLabel(*panel, names::kLoadingPercentText, {300.0f, 90.0f}, {-20.0f, -120.0f}, 72, TextAnchor::MiddleRight);
    loading->loadingtext->SetText("50%");
    loading->loltxt = AddLabel(*panel, names::kLoadingDotsText, {120.0f, 90.0f}, {200.0f, -120.0f}, 72, TextAnchor::MiddleLeft);
    loading->TipsText = AddLabel(*panel, names::kLoadingTipsText, {1000.0f, 80.0f}, {0.0f, -600.0f}, 40, TextAnchor::MiddleCenter);
    // A tip runs longer in English than in Chinese: it shrinks to stay on the screen.
    loading->TipsText->resizeTextForBestFit = true;
}

}  // namespace

void AddBootServicesAndReaders(engine::Object& readers) {
    using engine::Object;
    SavedBalances::Check();
    // Services that outlive the boot scene. A second pass through this scene makes new copies,
    // which stay idle: each class keeps its first instance.
    Object* services = Object::Create(names::kGameServices);
    services->AddComponent<GameData>();
    services->AddComponent<EventCenter>();
    services->AddComponent<MainLoadingController>();
    services->AddComponent<StatisticalDataSaver>();
    services->AddComponent<RunningMark>();
    Object::DontDestroyOnLoad(services);

    // The bag manager lives across scenes as well; its first copy is the one everyone uses.
    Object* bag = Object::Create("BagXMLloadManager");
    bag->AddComponent<BagXMLloadManager>();
    Object::DontDestroyOnLoad(bag);

    // The mission data keeps its own object: its first copy lives for the run with its listener.
    Object::Create(names::kMissonData)->AddComponent<MissonDataXML>();

    // The award ladder's reader: its first copy lives for the run, so the lobby writes claims
    // through it; a later copy re-reads the device copy and goes with the boot scene.
    Object::Create(names::kLevelAwardReader)->AddComponent<LoadAwardXML>();

    readers.AddComponent<LanguageXML>();
    readers.AddComponent<LoadAudioXML>();
    readers.AddComponent<LoadGameModeXML>();
    readers.AddComponent<ShopXMLloadManager>();
    readers.AddComponent<LoadStageAndBallXML>();
    readers.AddComponent<TranslateStatisticalDataInfoLoader>();
    readers.AddComponent<LoadPlayerLevelXML>();
    readers.AddComponent<LoadStrengthXML>();
    readers.AddComponent<LoadAllGoldXML>();
    readers.AddComponent<LoadSevenDays>();
    readers.AddComponent<LoadWeekAwardXML>();
    readers.AddComponent<BuffDataLoader>();
    readers.AddComponent<AllBallLoader>();
    readers.AddComponent<BallDataLoader>();
    readers.AddComponent<PropDataLoader>();
    readers.AddComponent<MagicBoxDataLoader>();
    AddNPCTableReaders(readers);
}

void BuildLoadingScene() {
    using engine::Object;
    Object* readers = Object::Create(names::kConfigReaders);
    AddBootServicesAndReaders(*readers);
    readers->AddComponent<LoadingTipsXML>();

    Object* camera = Object::Create(names::kMainCamera);
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = engine::Color(1.0f, 0.86f, 0.42f);

    BuildLoadingPanel();
    // The consent and login gate stands over the panel and starts its loading routine.
    BuildLoginGate();
}

}  // namespace tumble
