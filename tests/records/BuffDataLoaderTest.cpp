#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/GameData.h"
#include "core/XmlLoader.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "records/BuffDataLoader.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/MadelLevelItem.h"

namespace {

using tumble::BuffDataInfo;
using tumble::BuffDataLoader;

class BuffTable : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        sink_ = engine::Log::AddSink([this](const engine::LogRecord& r) {
            if (r.level == engine::LogLevel::Error) errors.push_back(r.message);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        TestWorld::TearDown();
    }
    void Parse(const std::string& xml) {
        tumble::XmlLoader::ParseAndDeliver(xml, [](pugi::xml_document& d) { BuffDataLoader::AnalyzingXML(d); },
                                           "BuffData.xml");
    }
    static std::vector<int> Ids(const std::vector<const BuffDataInfo*>& rows) {
        std::vector<int> ids;
        for (const BuffDataInfo* r : rows) ids.push_back(r->buffId);
        return ids;
    }
    static std::string Row(int id, int type, int time, const char* modes = "1", const char* levels = "1") {
        return "<buff id=\"" + std::to_string(id) + "\" modes=\"" + modes + "\" levels=\"" + levels +
               "\" type=\"" + std::to_string(type) + "\" value=\"1\" value2=\"0\" operation=\"1\" gold=\"1\" candy=\"1\"" +
               " goldprobability=\"2\" candyprobability=\"3\" icon=\"1\" time=\"" + std::to_string(time) +
               "\" des=\"d\" egg=\"1\" />";
    }
    std::vector<std::string> errors;

private:
    int sink_ = 0;
};

// The packaged table reads whole in every language folder, every buff kind on offer somewhere.
TEST_F(BuffTable, PackagedTableReadsWholeInEveryLanguage) {
    for (auto language : {tumble::SystemLanguage::ChineseSimplified, tumble::SystemLanguage::English,
                          tumble::SystemLanguage::ChineseTraditional}) {
        SCOPED_TRACE(std::string(tumble::LanguageName(language)));
        tumble::GameData::language = language;
        tumble::GameData::changeLanguagePath();
        engine::Object* readers = engine::Object::Create("Readers");
        readers->AddComponent<BuffDataLoader>();
        Frames(3);
        EXPECT_TRUE(tumble::XmlLoader::FailedReads().empty());
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_GT(BuffDataLoader::costgold, 0);
        EXPECT_GT(BuffDataLoader::costcandy, 0);
        std::set<int> types;
        for (const BuffDataInfo& row : BuffDataLoader::buffList) types.insert(row.type);
        EXPECT_EQ(types.size(), 18u);
        engine::Object::Destroy(readers);
        Frames(1);
    }
}

// Rows the match could never use are left out, each with a line; the price row adds none; a
// broken row stops the reading where it stands and keeps the rows before it.
TEST_F(BuffTable, UnusableRowsAreLeftOutAndABrokenRowStopsTheRead) {
    Parse("<BuffData><price costgold=\"200\" costcandy=\"3\" />" +
          Row(1, 1, 0) +    // counted parry: kept
          Row(2, 0, 0) +    // no such type
          Row(3, 19, 0) +   // no such type
          Row(4, 1, 5) +    // a timed parry: the hit asks for the counted kind
          Row(5, 3, 0) +    // a counted speed: the start signal asks for the timed kind
          Row(6, 12, -1) +  // invincibility with no time
          Row(7, 8, 5) +    // a timed extra life: used at spawn all the same, kept
          Row(8, 3, 10) +   // timed speed: kept
          "<buff id=\"9\" modes=\"1\" levels=\"1\" type=\"1\" value=\"x\" />" + Row(10, 1, 0) + "</BuffData>");
    EXPECT_EQ(BuffDataLoader::costgold, 200);
    EXPECT_EQ(BuffDataLoader::costcandy, 3);
    std::vector<int> kept;
    for (const BuffDataInfo& row : BuffDataLoader::buffList) kept.push_back(row.buffId);
    EXPECT_EQ(kept, (std::vector<int>{1, 7, 8}));
    // Five rows left out, each named, then the broken row.
    ASSERT_EQ(errors.size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_NE(errors[static_cast<size_t>(i)].find("left out"), std::string::npos) << errors[i];
    EXPECT_NE(errors[1].find("id 3"), std::string::npos);
    EXPECT_NE(errors[5].find("Exception path="), std::string::npos);
}

// What the draws are offered: rows of the selected mode for the player's medal tier (1 without
// one); both queries answer alike, with the weights summed.
TEST_F(BuffTable, OffersFollowTheModeAndTheMedalTier) {
    tumble::LoadPlayerLevelXML::madelList = {tumble::MadelLevelItem{}, tumble::MadelLevelItem{}};
    tumble::LoadPlayerLevelXML::madelList[0].madelid = 7;
    tumble::LoadPlayerLevelXML::madelList[0].type = 2;
    tumble::LoadPlayerLevelXML::madelList[1].madelid = 8;
    tumble::LoadPlayerLevelXML::madelList[1].type = 3;
    Parse("<BuffData>" + Row(1, 1, 0, "1,2", "1") + Row(2, 1, 0, "2", "1,2") + Row(3, 1, 0, "1", "2,3") +
          Row(4, 1, 0, "3", "1") + "</BuffData>");
    struct Case {
        int mode, madelId;
        std::vector<int> ids;
    } cases[] = {
        {1, 0, {1}},      // no medal: tier 1
        {2, 0, {1, 2}},
        {1, 7, {3}},      // tier 2
        {2, 7, {2}},
        {1, 8, {3}},      // tier 3
        {1, 99, {1}},     // a level not in the ladder: tier 1
        {4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.madelId));
        engine::Preferences::SetInt("PlayerGameModel", c.mode);
        engine::Preferences::SetInt("MadelLevelId", c.madelId);
        const tumble::ShowBuffListInfo gold = BuffDataLoader::GetCanShowList();
        const tumble::ShowBuffListInfo candy = BuffDataLoader::GetGoldBuffCanShowList();
        EXPECT_EQ(Ids(gold.list), c.ids);
        EXPECT_EQ(Ids(candy.list), c.ids);
        EXPECT_FLOAT_EQ(gold.goldProbabilityTotal, 2.0f * static_cast<float>(c.ids.size()));
        EXPECT_FLOAT_EQ(candy.candyProbabilityTotal, 3.0f * static_cast<float>(c.ids.size()));
    }
}

}  // namespace
