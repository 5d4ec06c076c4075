#include "core/EventCenter.h"
#include "core/GameData.h"
#include "core/LanguageXML.h"
#include "core/LoadAudioXML.h"
#include "core/LoadGameModeXML.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "lobby/BagXMLloadManager.h"
#include "lobby/ShopXMLloadManager.h"
#include "lobby/StatisticalDataManager.h"
#include "lobby/StatisticalDataSaver.h"
#include "lobby/TranslateStatisticalDataInfoLoader.h"
#include "match/AllBallLoader.h"
#include "match/BallDataLoader.h"
#include "rewards/LoadPlayerLevelXML.h"
#include "scenes/Scenes.h"

namespace tumble {
namespace {

/// The loading screen's start: the statistics service must exist before any scene counts.
class BootServices : public engine::Component {
public:
    void Awake() override { StatisticalDataManager::InitManager(); }
};

}  // namespace

void BuildLoadingScene() {
    using engine::Object;
    // Services that outlive the boot scene. A second pass through this scene makes new copies,
    // which stay idle: each class keeps its first instance.
    Object* services = Object::Create(names::kGameServices);
    services->AddComponent<GameData>();
    services->AddComponent<EventCenter>();
    services->AddComponent<BootServices>();
    services->AddComponent<StatisticalDataSaver>();
    Object::DontDestroyOnLoad(services);

    // The bag manager lives across scenes as well; its first copy is the one everyone uses.
    Object* bag = Object::Create("BagXMLloadManager");
    bag->AddComponent<BagXMLloadManager>();
    Object::DontDestroyOnLoad(bag);

    Object* readers = Object::Create(names::kConfigReaders);
    readers->AddComponent<LanguageXML>();
    readers->AddComponent<LoadAudioXML>();
    readers->AddComponent<LoadGameModeXML>();
    readers->AddComponent<ShopXMLloadManager>();
    readers->AddComponent<TranslateStatisticalDataInfoLoader>();
    readers->AddComponent<LoadPlayerLevelXML>();
    readers->AddComponent<AllBallLoader>();
    readers->AddComponent<BallDataLoader>();

    Object* canvas = Object::Create(names::kCanvas);
    Object::Create("Panel", &canvas->transform());
}

}  // namespace tumble
