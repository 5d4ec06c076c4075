/*
 * Checks how the item and magic box tables turn from XML text into rows, and how a number picks an
 * item by weight. Most tests write a small file, spawn its reader, let a few frames pass and then
 * query the reader's static lookups, while broken input shows up in the shared list of failed
 * reads. The roll is tested on rows put in directly, and the last test reads the packaged data
 * instead.
 */
#include <string>
#include "SourceData.h"
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "arena/PropDataLoader.h"
#include "core/CoreTestData.h"
#include "core/XmlLoader.h"
#include "match/MagicBoxDataLoader.h"

using namespace tumble;

namespace {

class PickupTables : public coretest::DataWorld {
protected:
    template <class Reader>
    void Read(const char* file, const std::string& text) {
        // The file has to exist before the reader is spawned, and the frames after that give it
        // time to finish before the test asks for rows.
        WriteData(file, text);
        Spawn<Reader>();
        Frames(3);
    }
};

// Numbers are passed as text and go into the row unchanged; the name comes from the type, so type
// 3 is called "n3".
std::string Prop(const std::string& type, const std::string& weight, const std::string& action,
                 const std::string& time = "5") {
    return "<p type=\"" + type + "\" name=\"n" + type + "\" propprobability=\"" + weight + "\" time=\"" + time +
           "\" actiontype=\"" + action + "\"/>";
}

// Rows keep the file's order for the roll; a broken row or a repeated type ends the read there.
TEST_F(PickupTables, PropRowsAreReadInFileOrderUntilTheFirstBadRow) {
    // The row of type 6 lacks its weight, time and action. The good row 7 behind it tells stopping
    // from skipping: it would be found if only the bad row were passed over.
    Read<PropDataLoader>("PropData.xml", "<PropData>" + Prop("3", "0.5", "1", "8") + Prop("1", "0.5", "2") +
                                             Prop("5", "0.2", "1") + "<p type=\"6\" name=\"x\"/>" + Prop("7", "1", "2") +
                                             "</PropData>");
    EXPECT_EQ(PropDataLoader::order, (std::vector<int>{3, 1, 5}));
    ASSERT_NE(PropDataLoader::GetPropDataInfo(3), nullptr);
    EXPECT_FLOAT_EQ(PropDataLoader::GetPropDataInfo(3)->effecttime, 8.0f);
    EXPECT_EQ(PropDataLoader::GetPropDataInfo(3)->name, "n3");
    EXPECT_EQ(PropDataLoader::GetPropDataInfo(7), nullptr);
    EXPECT_EQ(PropDataLoader::GetPropDataListWithActionType(1), (std::vector<int>{3, 5}));
    // The rows before the break stay usable, yet the file still counts as one failed read.
    EXPECT_EQ(XmlLoader::FailedReads().size(), 1u);

    // The second read starts from an empty table: types 3, 1 and 5 are gone from the order
    // afterwards.
    Read<PropDataLoader>("PropData.xml", "<PropData>" + Prop("2", "0.5", "1") + Prop("2", "0.5", "2") + "</PropData>");
    EXPECT_EQ(PropDataLoader::order, (std::vector<int>{2}));
    // Of two rows with the same type the first one stands, so the action is 1 and not 2.
    EXPECT_EQ(PropDataLoader::GetPropDataInfo(2)->actiontype, 1);
}

// The weighted roll walks the rows in file order; past the last share nothing is rolled.
TEST_F(PickupTables, TheWeightedRollTakesTheFirstShareHoldingTheNumber) {
    PropDataLoader::Put({3, 5.0f, "jump", 0.5f, 1});
    PropDataLoader::Put({1, 5.0f, "fast", 0.3f, 1});
    // Type 3 holds 0 up to 0.5 and type 1 holds 0.5 up to 0.8. A number on a boundary belongs to
    // the next share, and from 0.8 on there is no row, written here as type 0.
    const std::pair<float, int> cases[] = {{0.0f, 3}, {0.49f, 3}, {0.5f, 1}, {0.79f, 1}, {0.8f, 0}, {0.99f, 0}};
    for (const auto& [r, type] : cases) {
        const PropDataInfo* row = PropDataLoader::PropForDraw(r);
        EXPECT_EQ(row ? row->type : 0, type) << r;
    }
}

// The special balls by map: groups by "!", the map before "#", entries "id:chance" by ";".
TEST_F(PickupTables, MagicBoxRowsGiveTheirSpecialBallsByMap) {
    // In the first row map 1 has two balls at 0.5 each and map 2 has one at 1. The second row's
    // entry has no chance, and the third is well formed but comes after it.
    Read<MagicBoxDataLoader>("MagicBox.xml",
                             "<MagicBox><b id=\"80001\" magicboxprobability=\"0.25\" "
                             "probability=\"1#1001:0.5;1002:0.5!2#1003:1\"/>"
                             "<b id=\"80002\" magicboxprobability=\"0.5\" probability=\"1#1001\"/>"
                             "<b id=\"80003\" magicboxprobability=\"0.5\" probability=\"1#1001:1\"/></MagicBox>");
    const MagicBoxDataInfo* row = MagicBoxDataLoader::GetMagicBoxDataInfo(80001);
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->magicboxprobability, 0.25f);
    ASSERT_EQ(row->probabilityMap.size(), 2u);
    const auto& map1 = row->probabilityMap.at(1);
    ASSERT_EQ(map1.size(), 2u);
    EXPECT_EQ(map1[0].itemId, 1001);
    EXPECT_FLOAT_EQ(map1[0].probability, 0.5f);
    EXPECT_EQ(map1[1].itemId, 1002);
    ASSERT_EQ(row->probabilityMap.at(2).size(), 1u);
    EXPECT_EQ(row->probabilityMap.at(2)[0].itemId, 1003);
    EXPECT_FLOAT_EQ(row->probabilityMap.at(2)[0].probability, 1.0f);
    // An entry without its chance ends the read at its row.
    EXPECT_EQ(MagicBoxDataLoader::GetMagicBoxDataInfo(80002), nullptr);
    EXPECT_EQ(MagicBoxDataLoader::GetMagicBoxDataInfo(80003), nullptr);
    EXPECT_EQ(XmlLoader::FailedReads().size(), 1u);
}

// The shipped tables read whole: every item type 1 to 7 and a list of special balls for every
// stage a match can be played on.
TEST_F(PickupTables, ThePackagedTablesCoverEveryTypeAndStage) {
    // Set before the readers are spawned, so that they open the packaged files rather than ones
    // written by a test.
    engine::Files::SetDataDir(testutil::SourceDataDir());
    Spawn<PropDataLoader>();
    Spawn<MagicBoxDataLoader>();
    Frames(3);
    EXPECT_TRUE(XmlLoader::FailedReads().empty());
    float sum = 0.0f;
    for (int type = 1; type <= 7; ++type) {
        const PropDataInfo* row = PropDataLoader::GetPropDataInfo(type);
        ASSERT_NE(row, nullptr) << type;
        sum += row->propprobability;
    }
    // Shares that add up to 1 leave no gap in which a roll would give nothing; the tolerance
    // covers the rounding of seven float additions.
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    EXPECT_FALSE(PropDataLoader::GetPropDataListWithActionType(PropDataInfo::kHelpful).empty());
    EXPECT_FALSE(PropDataLoader::GetPropDataListWithActionType(PropDataInfo::kHarmful).empty());
    const MagicBoxDataInfo* row = MagicBoxDataLoader::GetMagicBoxDataInfo(MagicBoxDataLoader::kMatchRow);
    ASSERT_NE(row, nullptr);
    // Only the presence of a list for the stage is checked, not what it holds.
    for (int stage = 1; stage <= 3; ++stage) EXPECT_TRUE(row->probabilityMap.count(stage)) << stage;
}

}  // namespace
