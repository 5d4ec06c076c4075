#include "app/Boot.h"

#include <string>

#include "app/Options.h"
#include "core/LanguageXML.h"
#include "core/LoadAudioXML.h"
#include "core/LoadGameModeXML.h"
#include "core/LoadXML.h"
#include "core/XmlLoader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "lobby/BagXMLloadManager.h"
#include "lobby/ShopXMLloadManager.h"
#include "lobby/TranslateStatisticalDataInfoLoader.h"
#include "rewards/LoadPlayerLevelXML.h"
#include "scenes/Scenes.h"

namespace tumble::app {

void SetUpEnvironment(const Options& options) {
    if (!options.dataDir.empty()) engine::Files::SetDataDir(options.dataDir);
    if (!options.saveDir.empty()) engine::Files::SetWritableDir(options.saveDir);
    engine::Log::ClearSinks();
    engine::Log::AddStderrSink(engine::LogLevel::Warning);
    const std::string logPath = engine::Files::Join(engine::Files::WritableDir(), "tumble.log");
    if (engine::Log::AddFileSink(logPath, engine::LogLevel::Info) < 0)
        engine::Log::Warn("App", "cannot open the log file " + logPath);
}

int RunHeadlessBoot(std::ostream& out) {
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kMaxFrames = 600;  // ten seconds of frames; reads take one

    engine::World::Reset();
    RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(0);
    // The gold-by-place table lives in the match scenes; read it here too so the boot report
    // covers every packaged table.
    engine::Object::Create("GoldTableProbe")->AddComponent<LoadXML>();

    int frames = 0;
    do {
        engine::World::Frame(kFrame);
        ++frames;
    } while ((frames < 2 || XmlLoader::PendingReads() > 0) && frames < kMaxFrames);
    if (XmlLoader::PendingReads() > 0) {
        engine::Log::Error("Boot", "tables still being read after " + std::to_string(frames) + " frames");
        return 1;
    }

    const LoadXML* gold = LoadXML::Instance.Get();
    const size_t tr = TranslateStatisticalDataInfoLoader::Instance ? TranslateStatisticalDataInfoLoader::Instance->cacheMap.size() : 0;
    struct Row {
        const char* file;
        size_t rows;
    };
    const Row rows[] = {
        {"LanguageXML.xml", LanguageXML::langs.size()},
        {"ImagesXML.xml", LanguageXML::allImages.size()},
        {"GameAudioXml.xml", LoadAudioXML::GameAudioList.size()},
        {"data.xml", gold ? static_cast<size_t>(gold->entryCount) : 0},
        {"GameMode.xml", LoadGameModeXML::AllGameMode.size()},
        {"ShopItem.xml", ShopXMLloadManager::shopitemlist.size()},
        {"BagItemXML.xml", BagXMLloadManager::BagItemList.size()},
        {"TranslateStatisticalDataInfo.xml", tr},
        {"LevelMadel.xml", LoadPlayerLevelXML::madelList.size()},
    };
    for (const Row& r : rows) out << r.file << ' ' << r.rows << '\n';
    out.flush();

    engine::World::Quit();
    engine::World::Reset();
    return 0;
}

}  // namespace tumble::app
