#include "app/Boot.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "ai/LoadNPCNameXML.h"
#include "ai/NPCActionLoader.h"
#include "ai/NPCAttackLoader.h"
#include "ai/NPCBulletLoader.h"
#include "ai/NPCDistributionLoader.h"
#include "ai/NPCDodgeLoader.h"
#include "ai/NPCGearLoader.h"
#include "ai/NPCLevelMadelLoader.h"
#include "ai/NPCThrowLoader.h"
#include "ai/NPCTurretLoader.h"
#include "app/Options.h"
#include "arena/PropDataLoader.h"
#include "core/LanguageXML.h"
#include "core/LoadAudioXML.h"
#include "core/LoadGameModeXML.h"
#include "core/LoadingTipsXML.h"
#include "lobby/MissonDataXML.h"
#include "records/LoadAllGoldXML.h"
#include "records/LoadStageAndBallXML.h"
#include "records/LoadStrengthXML.h"
#include "rewards/LoadAwardXML.h"
#include "rewards/LoadSevenDays.h"
#include "rewards/LoadWeekAwardXML.h"
#include "records/LoadXML.h"
#include "core/XmlLoader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "host/LoginStartView.h"
#include "records/BagXMLloadManager.h"
#include "records/ShopXMLloadManager.h"
#include "records/TranslateStatisticalDataInfoLoader.h"
#include "match/AllBallLoader.h"
#include "match/BallDataLoader.h"
#include "match/GameController.h"
#include "match/MagicBoxDataLoader.h"
#include "records/BuffDataLoader.h"
#include "records/LoadPlayerLevelXML.h"
#include "scenes/PackagedTables.h"
#include "scenes/Scenes.h"

namespace tumble::app {

namespace {

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A folder named on the command line or in the environment, with the name to give in a refusal.
struct NamedFolder {
    std::string path;
    std::string origin;  ///< "--data", "TUMBLE_DATA_DIR", ...
};

NamedFolder Named(const std::string& option, const char* optionName, const char* envName) {
    if (!option.empty()) return {option, optionName};
    return {EnvOrEmpty(envName), envName};
}

bool CheckDataFolder(const NamedFolder& data, std::string& error) {
    if (data.path.empty()) return true;
    if (!engine::Files::Exists(data.path)) {
        error = data.origin + " " + data.path + ": no such folder";
        return false;
    }
    if (!engine::Files::IsFolder(data.path)) {
        error = data.origin + " " + data.path + ": not a folder";
        return false;
    }
    bool hasTable = false;
    for (const std::string& name : engine::Files::ListNames(data.path))
        hasTable = hasTable || (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0);
    if (!hasTable) {
        error = data.origin + " " + data.path + ": the folder holds no tables (*.xml)";
        return false;
    }
    return true;
}

bool CheckSaveFolder(const NamedFolder& save, std::string& error) {
    if (save.path.empty()) return true;
    if (engine::Files::Exists(save.path) && !engine::Files::IsFolder(save.path)) {
        error = save.origin + " " + save.path + ": not a folder";
        return false;
    }
    if (!engine::Files::CreateDirs(save.path)) {
        error = save.origin + " " + save.path + ": the folder cannot be created";
        return false;
    }
    if (std::string why; !engine::Files::CanWriteIn(save.path, &why)) {
        error = save.origin + " " + save.path + ": the folder cannot be written (" + why + ")";
        return false;
    }
    return true;
}

}  // namespace

bool CheckFolders(const Options& options, std::string& error) {
    return CheckDataFolder(Named(options.dataDir, "--data", "TUMBLE_DATA_DIR"), error) &&
           CheckSaveFolder(Named(options.saveDir, "--save", "TUMBLE_SAVE_DIR"), error);
}

bool LockSaveFolder(const Options& options, std::string& error) {
    if (!options.saveDir.empty()) engine::Files::SetWritableDir(options.saveDir);
    const std::string& dir = engine::Files::WritableDir();
    if (!engine::Files::CreateDirs(dir)) {
        error = "the save folder " + dir + " cannot be created";
        return false;
    }
    int holder = 0;
    std::string why;
    if (engine::Files::LockFolder(dir, &holder, &why)) {
        // A save the program may not read is no damaged save: starting would set it aside and
        // begin afresh, so the run stops here and says which file and why.
        if (engine::Files::CanReadSaved(dir, &why)) return true;
        error = "the save folder " + dir + " holds a file the game may not read: " + why;
        engine::Files::UnlockFolder();
        return false;
    }
    error = holder > 0 ? "the save folder " + dir + " is in use by another program (process " + std::to_string(holder) + ")"
                       : "the save folder " + dir + " cannot be locked: " + why;
    return false;
}

void SetUpEnvironment(const Options& options) {
    if (!options.dataDir.empty()) engine::Files::SetDataDir(options.dataDir);
    if (!options.saveDir.empty()) engine::Files::SetWritableDir(options.saveDir);
    GameController::clockOverride = options.clock;
    engine::Log::ClearSinks();
    engine::Log::AddStderrSink(engine::LogLevel::Warning);
    const std::string logPath = engine::Files::Join(engine::Files::WritableDir(), "tumble.log");
    std::string why;
    if (engine::Log::AddFileSink(logPath, engine::LogLevel::Info, engine::Log::kRotateAboveBytes, &why) < 0)
        engine::Log::Warn("App", "cannot open the log file " + logPath + ": " + why + "; the run goes on without it");
    engine::Files::RemoveStaleTemporaries(engine::Files::WritableDir());
    // From here on the frame never waits for the disk; the program's exit drains the writer.
    engine::Files::StartWriter();
}

int EndRun(int code) {
    if (engine::Files::DrainWrites()) return code;
    engine::Log::Error("App", "saves could not be written to " + engine::Files::WritableDir() +
                                  "; the disk keeps the state before them, and what it owes is completed at the next start");
    return code == 0 ? 1 : code;
}

int RunHeadlessBoot(std::ostream& out) {
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kMaxFrames = 600;  // ten seconds of frames; reads take one

    engine::World::Reset();
    RegisterGameScenes();
    // A fresh save meets the consent panel: it is agreed to as a player would, so the boot goes on.
    LoginStartView::agreeForHeadlessRun = true;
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
        {"AllBall.xml", AllBallLoader::Count()},
        {"BallData.xml", BallDataLoader::Count()},
        {"BuffData.xml", BuffDataLoader::buffList.size()},
        {"MagicBox.xml", MagicBoxDataLoader::cacheMap.size()},
        {"PropData.xml", PropDataLoader::cacheMap.size()},
        {"NPCAction.xml", NPCActionLoader::Count()},
        {"NPCAttack.xml", NPCAttackLoader::Count()},
        {"NPCBullet.xml", NPCBulletLoader::Count()},
        {"NPCDistribution.xml", NPCDistributionLoader::Count()},
        {"NPCDodge.xml", NPCDodgeLoader::Count()},
        {"NPCGear.xml", NPCGearLoader::Count()},
        {"NPCLevelMadel.xml", NPCLevelMadelLoader::Count()},
        {"NPCThrow.xml", NPCThrowLoader::Count()},
        {"NPCTurret.xml", NPCTurretLoader::Count()},
        {"NPCName.xml", LoadNPCNameXML::NPCNames.size()},
        // The tips of the three kinds and the row of their weights.
        {"LoadingTips.xml", LoadingTipsXML::str1.size() + LoadingTipsXML::str2.size() + LoadingTipsXML::str3.size() +
                                LoadingTipsXML::LoadingTipsList.size() / 3},
        {"StageAndBallScaleXML.xml", LoadStageAndBallXML::ballList1.size() + LoadStageAndBallXML::ballList2.size()},
        // The prices, and the row of the regeneration time, which the list keeps as a 0.
        {"StrengthData.xml", LoadStrengthXML::SterngthList.size()},
        {"GoldAward.xml", LoadAllGoldXML::loaded ? 1u : 0u},
        {"SevenDaysAward.xml", LoadSevenDays::SevenDaysList.size()},
        // The prizes, and the row of the spins a day.
        {"TurnWeekAward.xml", LoadWeekAwardXML::WeekAwardList.size() + (LoadWeekAwardXML::everyDayTurnTimes > 0 ? 1u : 0u)},
        // The missions the device copy holds now: today's, the pool and the achievements' tier.
        {"Misson.xml", MissonDataXML::todayDailyMissList.size() + MissonDataXML::remainDailyMissList.size() +
                           MissonDataXML::achivementMissList.size()},
        {"MadelAward.xml", LoadAwardXML::awardList.size()},
    };
    for (const Row& r : rows) out << r.file << ' ' << r.rows << '\n';
    out.flush();

    // Tools and CI use the boot as a health check: a table that did not read whole fails it.
    const std::vector<std::string> failed = XmlLoader::FailedReads();
    for (const std::string& path : failed) engine::Log::Error("Boot", "table did not read whole: " + path);
    // Damage the readers take in their stride (a repeated key, a language folder's table, the
    // packaged table behind a device copy) fails the check as well.
    const std::vector<PackagedTables::Damage> damaged = PackagedTables::Check(engine::Files::DataDir());
    for (const PackagedTables::Damage& d : damaged) engine::Log::Error("Boot", "damaged table: " + d.path + ": " + d.why);

    engine::World::Quit();
    engine::World::Reset();
    return failed.empty() && damaged.empty() ? 0 : 1;
}

}  // namespace tumble::app
