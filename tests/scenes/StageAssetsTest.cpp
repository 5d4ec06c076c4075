// What the match stages ask the template registry and the picture table for is there: every
// template, material and sprite a live reader uses, in every mode, and the table's pictures in
// every language.
#include <filesystem>
#include "SourceData.h"
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "TestWorld.h"
#include "arena/BatteryFlash.h"
#include "core/GameData.h"
#include "core/LanguageAutoSet.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "records/ShopItem.h"
#include "records/ShopXMLloadManager.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
using tumble::PrefabTemplates;
namespace names = tumble::names;

class StageAssets : public testutil::TestWorld {
protected:
    void Open(int mode) {
        engine::Preferences::SetInt("PlayerGameModel", mode);
        engine::Preferences::SetInt("PlayerGame" + std::to_string(mode), 1);
        tumble::RegisterGameScenes();
        engine::SceneManager::LoadSceneImmediate(names::kStage1Index);
        Frames(3, 0.02f);
    }
};

// The registry's lines about missing assets name only the fields nothing reads and the ball
// numbers the catalogue does not sell; the fields the match reads are filled.
TEST_F(StageAssets, EveryModeFindsWhatItsReadersUse) {
    const std::set<std::string> unread = {"Prefabs/particles/particlesmoke", "Materials/line",
                                          "Prefabs/LineRenderController", "ui/被击倒", "ui/淘汰了"};
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        // Each asset is reported once a run: the registry starts afresh for every mode.
        PrefabTemplates::ResetStatics();
        engine::LogCapture log;
        Open(mode);
        // The bot gunner's icon is asked for by skin while a bot mans the tower.
        for (int skin = 0; skin < 4; ++skin) EXPECT_TRUE(PrefabTemplates::GetHoldPlayerMaterial(skin)) << skin;

        std::set<int> sold;
        for (const auto& item : tumble::ShopXMLloadManager::shopitemlist)
            if (item && (item->type == 1 || item->type == 3))
                if (auto n = PrefabTemplates::BallNumberOfIcon(item->iconPath)) sold.insert(*n);
        ASSERT_FALSE(sold.empty()) << "the stage read no catalogue";
        int reported = 0;
        for (const engine::LogRecord& r : log.Records()) {
            for (const char* kind : {"no template at '", "no material at '", "no sprite at '"}) {
                const size_t at = r.message.find(kind);
                if (at == std::string::npos) continue;
                ++reported;
                const size_t from = at + std::string(kind).size();
                const std::string path = r.message.substr(from, r.message.rfind('\'') - from);
                const std::string prefix = names::kBallTemplatePrefix;
                if (unread.count(path)) continue;
                if (path.rfind(prefix, 0) == 0 && !sold.count(std::stoi(path.substr(prefix.size())))) continue;
                ADD_FAILURE() << r.message;
            }
        }
        EXPECT_GT(reported, 0) << "the registry's report is read as written";
        EXPECT_TRUE(PrefabTemplates::ParticleTowerBoom);
        EXPECT_TRUE(PrefabTemplates::PlayerBlood);
        EXPECT_TRUE(PrefabTemplates::TowerGear);
        EXPECT_TRUE(PrefabTemplates::TowerGearSlider);
    }
}

// The battery-hit flash shows, fades and is gone within half a second, and draws no random
// number: a seeded match plays on the same whether or not the battery is struck.
TEST_F(StageAssets, TheBatteryFlashFadesAwayWithoutDrawingChance) {
    // Alone in the world, so that nothing else draws from the shared source meanwhile.
    tumble::RegisterBatteryFlashTemplate();
    PrefabTemplates::LoadAll();
    ASSERT_TRUE(PrefabTemplates::ParticleTowerBoom);
    engine::Random::Global().Seed(7);
    const engine::Random untouched(7);
    Object* flash = PrefabTemplates::ParticleTowerBoom.Instantiate(engine::Vector3(0.0f, 3.0f, 0.0f),
                                                                   engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(flash, nullptr);
    engine::Handle<Object> alive(flash);
    Frames(1, 0.02f);
    auto* renderer = flash->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const float scale = flash->transform().localScale().x;
    const float alpha = renderer->material()->color.a;
    EXPECT_GT(alpha, 0.5f);
    Frames(10, 0.02f);
    EXPECT_GT(flash->transform().localScale().x, scale) << "the flash grows";
    EXPECT_LT(renderer->material()->color.a, alpha) << "the flash fades";
    Frames(15, 0.02f);
    EXPECT_FALSE(alive) << "the flash is gone";
    engine::Random copy = untouched;
    EXPECT_EQ(engine::Random::Global().NextU64(), copy.NextU64());
}

// Every picture of the image table is there in every language's folder, and the ids the hit
// feed and the result screen ask for are rows of the table.
TEST_F(StageAssets, TheImageTablesPicturesExistInEveryLanguage) {
    Open(1);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((std::filesystem::path(testutil::SourceDataDir()) / "ImagesXML.xml").c_str()));
    std::set<int> ids;
    for (pugi::xml_node row : doc.document_element().children()) {
        ids.insert(row.attribute("id").as_int());
        for (tumble::SystemLanguage language : {tumble::SystemLanguage::ChineseSimplified, tumble::SystemLanguage::English,
                                                tumble::SystemLanguage::ChineseTraditional}) {
            const std::string path = tumble::LanguageAutoSet::PictureFolder(tumble::GameData::PathPrefixOf(language)) +
                                     row.attribute("path").value();
            EXPECT_TRUE(engine::Assets::Load<engine::Sprite>(path)) << path;
        }
    }
    for (int id : {1022, 1024, 1025, 1030}) EXPECT_TRUE(ids.count(id)) << id;
}

}  // namespace
