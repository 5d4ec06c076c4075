/*
 * Writes small ball tables to disk, lets the two table loaders read them and checks what their
 * static lookups give back. The free functions build the XML text row by row; the fixture writes
 * it under the file name the loader reads, spawns the loader and runs frames until the read is
 * done. The same rules are tried on both tables: rows before a bad one stay, rows after it are
 * never read, and the failure is logged and recorded by path. Tables and the record of failed
 * reads are static, so tests that load more than once depend on what the previous load left
 * behind.
 */
#include <string>
#include <vector>

#include "core/CoreTestData.h"
#include "core/LoadingController.h"
#include "core/XmlLoader.h"
#include "engine/Log.h"
#include "match/AllBallLoader.h"
#include "match/BallDataLoader.h"

using namespace tumble;

namespace {

// The defaults form a valid row, so a case spells out fields only up to the one it breaks. All are
// text, which lets a case put in values that are no numbers.
struct BallRow {
    std::string id = "1";
    std::string function = "1";
    std::string time = "15";
    std::string moveType = "1";
    std::string moveType2 = "4";
    std::string extra;     ///< replaces the "model" attribute when set (to drop or break it)
};

// The model follows the id unless extra is set. With extra as nomodel="1" the row has no model
// attribute at all, which is a different fault from an empty one.
std::string Row(const BallRow& r) {
    const std::string model = r.extra.empty() ? "model=\"" + r.id + "\"" : r.extra;
    return "<Ball Id=\"" + r.id + "\" des=\"ball " + r.id + "\" type=\"1\" function=\"" + r.function + "\" time=\"" +
           r.time + "\" " + model + " movetype=\"" + r.moveType + "\" movetype2=\"" + r.moveType2 + "\"/>";
}

// Rows keep the order given, which the bad-row test needs to tell rows before the fault from rows
// after it.
std::string AllBallFile(const std::vector<BallRow>& rows) {
    std::string text = "<AllBall>";
    for (const BallRow& r : rows) text += Row(r);
    return text + "</AllBall>";
}

std::string Entry(const std::string& name, const std::string& value) {
    return "<Item name=\"" + name + "\">" + value + "</Item>";
}

std::string PhysicsType(const std::string& type, const std::string& entries) {
    return "<Type type=\"" + type + "\">" + entries + "</Type>";
}

std::string BallDataFile(const std::string& types) { return "<BallData>" + types + "</BallData>"; }

class MatchBallTables : public coretest::DataWorld {
protected:
    // The file must be in place before the loader is spawned, and the frames give it time to read.
    // A second call in one test replaces the file and reads it with a new loader.
    void LoadAllBall(const std::string& text) {
        WriteData("AllBall.xml", text);
        Spawn<AllBallLoader>();
        Frames(3);
    }
    void LoadBallData(const std::string& text) {
        WriteData("BallData.xml", text);
        Spawn<BallDataLoader>();
        Frames(3);
    }
    // Failed reads are recorded by full path, so the data directory is put in front of the name
    // before comparing.
    bool Failed(const std::string& file) const {
        for (const std::string& path : XmlLoader::FailedReads())
            if (path == dataDir() + "/" + file) return true;
        return false;
    }
};

TEST_F(MatchBallTables, BallKindsAreReadByIdAndEveryLookupIsAFreshCopy) {
    LoadAllBall(AllBallFile({BallRow{"1", "1", "15", "1", "4"}, BallRow{"5", "2", "0", "5", "6"}}));
    EXPECT_EQ(AllBallLoader::Count(), 2u);
    EXPECT_TRUE(AllBallLoader::Instance);
    // The ball tables do not count towards the loading screen.
    EXPECT_EQ(LoadingController::loadingEpr, 0);
    EXPECT_FALSE(Failed("AllBall.xml"));

    std::optional<AllBallDataInfo> sticky = AllBallLoader::GetAllBallDataInfo(5);
    ASSERT_TRUE(sticky);
    EXPECT_EQ(sticky->id, 5);
    EXPECT_EQ(sticky->des, "ball 5");
    EXPECT_EQ(sticky->type, 1);
    EXPECT_EQ(sticky->function, AllBallDataInfo::kFunctionSticky);
    EXPECT_EQ(sticky->time, 0.0f);  // no lifetime
    EXPECT_EQ(sticky->model, 5);
    EXPECT_EQ(sticky->moveType, 5);
    EXPECT_EQ(sticky->moveType2, 6);
    EXPECT_EQ(AllBallLoader::GetAllBallDataInfo(1)->time, 15.0f);

    // A ball maker turns its copy sticky; the table and the next ball stay as they were.
    std::optional<AllBallDataInfo> mine = AllBallLoader::GetAllBallDataInfo(1);
    mine->function = AllBallDataInfo::kFunctionSticky;
    mine->time = 99.0f;
    EXPECT_EQ(AllBallLoader::GetAllBallDataInfo(1)->function, AllBallDataInfo::kFunctionNormal);
    EXPECT_EQ(AllBallLoader::GetAllBallDataInfo(1)->time, 15.0f);
    AllBallDataInfo clone = sticky->Clone();
    clone.des = "changed";
    EXPECT_EQ(sticky->des, "ball 5");

    // The table holds 1 and 5, so these ids cover zero, a gap between rows, a negative and one
    // past the end. A missing id gives an empty optional, not a default row.
    for (int missing : {0, 2, -1, 6})
        EXPECT_FALSE(AllBallLoader::GetAllBallDataInfo(missing)) << missing;
}

TEST_F(MatchBallTables, ABadBallRowStopsTheFileAndKeepsTheRowsBeforeIt) {
    struct Case {
        const char* what;
        BallRow bad;
    };
    // Each case breaks one thing. The lookup gives time as a float, yet the text must be a whole
    // number, so 1.5 fails. An empty or missing attribute is a fault too and is not read as 0.
    const Case cases[] = {
        {"time with a fraction", BallRow{"3", "1", "1.5"}},
        {"function not a number", BallRow{"3", "sticky"}},
        {"movetype2 empty", BallRow{"3", "1", "15", "1", ""}},
        {"model missing", BallRow{"3", "1", "15", "1", "4", "nomodel=\"1\""}},
        {"id given twice", BallRow{"1"}},
    };
    // The log capture is new in each turn and the reader's statics are reset, so the single log
    // line and the failed path below belong to this case and not to an earlier one.
    for (const Case& c : cases) {
        engine::LogCapture log;
        XmlLoader::ResetStatics();
        LoadAllBall(AllBallFile({BallRow{"1"}, BallRow{"2"}, c.bad, BallRow{"4"}}));
        // Of the four rows only ids 1 and 2 are kept: the third stops the read, so the valid row 4
        // is never reached. When the bad row repeats id 1, the count is still 2.
        EXPECT_EQ(AllBallLoader::Count(), 2u) << c.what;
        EXPECT_TRUE(AllBallLoader::GetAllBallDataInfo(2)) << c.what;
        EXPECT_FALSE(AllBallLoader::GetAllBallDataInfo(4)) << c.what;
        EXPECT_EQ(log.Count("Exception path=" + dataDir() + "/AllBall.xml www.text="), 1) << c.what;
        EXPECT_TRUE(Failed("AllBall.xml")) << c.what;
    }
    // A repeated id keeps the first row's values.
    EXPECT_EQ(AllBallLoader::GetAllBallDataInfo(1)->des, "ball 1");
}

// The second file holds only id 2, now with function 2. Ids 1 and 3 must vanish and 2 must take
// its new value, which shows that the table is replaced and not merged.
TEST_F(MatchBallTables, ANewPassReadsTheBallKindsAfresh) {
    LoadAllBall(AllBallFile({BallRow{"1"}, BallRow{"2"}, BallRow{"3"}}));
    LoadAllBall(AllBallFile({BallRow{"2", "2"}}));
    EXPECT_EQ(AllBallLoader::Count(), 1u);
    EXPECT_FALSE(AllBallLoader::GetAllBallDataInfo(1));
    EXPECT_EQ(AllBallLoader::GetAllBallDataInfo(2)->function, 2);
    // A file that cannot be read leaves the table empty rather than last pass's rows.
    engine::LogCapture log;
    LoadAllBall("not xml <");
    EXPECT_EQ(AllBallLoader::Count(), 0u);
}

TEST_F(MatchBallTables, PhysicsTypesTakeTheirNamedValues) {
    LoadBallData(BallDataFile(
        PhysicsType("1", Entry("Bounciness", "0.5") + Entry("StaticFriction", "0.6") + Entry("DaynamicFriction", "0.4") +
                             Entry("Mass", "2.5") + Entry("Drag", "0.1") + Entry("frictionCombine", "1") +
                             Entry("bounceCombine", "3")) +
        // No mass, a name given twice, an unknown name with a value that is no number.
        PhysicsType("7", Entry("Bounciness", "0.2") + Entry("Bounciness", "0.9") + Entry("Colour", "red")) +
        PhysicsType("8", "")));
    // All three types count, including the one with an unknown name. The value "red" is therefore
    // not parsed as a number, since that would have stopped the file at type 7.
    EXPECT_EQ(BallDataLoader::Count(), 3u);
    EXPECT_TRUE(BallDataLoader::Instance);
    EXPECT_EQ(LoadingController::loadingEpr, 0);

    const std::optional<BallDataInfo> one = BallDataLoader::GetBallDataInfo(1);
    ASSERT_TRUE(one);
    EXPECT_FLOAT_EQ(one->Bounciness, 0.5f);
    EXPECT_FLOAT_EQ(one->StaticFriction, 0.6f);
    EXPECT_FLOAT_EQ(one->DaynamicFriction, 0.4f);
    EXPECT_FLOAT_EQ(one->Mass, 2.5f);
    EXPECT_FLOAT_EQ(one->Drag, 0.1f);
    EXPECT_EQ(one->frictionCombine, 1);
    EXPECT_EQ(one->bounceCombine, 3);

    const std::optional<BallDataInfo> seven = BallDataLoader::GetBallDataInfo(7);
    ASSERT_TRUE(seven);
    // Within a type the later of two entries with one name wins, so 0.9 replaces 0.2. A type given
    // twice is treated differently and stops the file.
    EXPECT_FLOAT_EQ(seven->Bounciness, 0.9f);
    EXPECT_EQ(seven->Mass, 0.0f);
    EXPECT_EQ(seven->StaticFriction, 0.0f);
    // A type with no entries is still a row, with its values at 0, so a caller can tell it from a
    // type the table lacks.
    const std::optional<BallDataInfo> eight = BallDataLoader::GetBallDataInfo(8);
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->Mass, 0.0f);

    for (int missing : {0, 2, 9, -1}) EXPECT_FALSE(BallDataLoader::GetBallDataInfo(missing)) << missing;
}

TEST_F(MatchBallTables, ABadPhysicsTypeStopsTheFileAndKeepsTheTypesBeforeIt) {
    struct Case {
        const char* what;
        std::string bad;
    };
    // The faults lie at two levels, in the type's own attribute and in an entry inside it. Either
    // way the whole type is dropped: a type 3 with a bad entry does not add to the count.
    const Case cases[] = {
        {"type missing", "<Type kind=\"3\">" + Entry("Mass", "1") + "</Type>"},
        {"type not a number", PhysicsType("three", Entry("Mass", "1"))},
        {"entry without a name", PhysicsType("3", "<Item>1</Item>")},
        {"mass not a number", PhysicsType("3", Entry("Mass", "heavy"))},
        {"combine mode with a fraction", PhysicsType("3", Entry("bounceCombine", "1.5"))},
        {"type given twice", PhysicsType("1", Entry("Mass", "9"))},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        XmlLoader::ResetStatics();
        LoadBallData(BallDataFile(PhysicsType("1", Entry("Mass", "1")) + PhysicsType("2", Entry("Mass", "2")) + c.bad +
                                  PhysicsType("4", Entry("Mass", "4"))));
        EXPECT_EQ(BallDataLoader::Count(), 2u) << c.what;
        EXPECT_FALSE(BallDataLoader::GetBallDataInfo(4)) << c.what;
        // This matters most for the repeated type: the second type 1 brings a mass of 9, and the
        // first one's 1 must stay.
        EXPECT_FLOAT_EQ(BallDataLoader::GetBallDataInfo(1)->Mass, 1.0f) << c.what;
        EXPECT_EQ(log.Count("Exception path=" + dataDir() + "/BallData.xml www.text="), 1) << c.what;
        EXPECT_TRUE(Failed("BallData.xml")) << c.what;
    }
}

// A whole number outside the known modes is milder than text that cannot be parsed. Both 7 and -1
// become the average mode with one log line each, hence the count of 2, and the read goes on: the
// mass listed after them still arrives and the file is not marked as failed.
TEST_F(MatchBallTables, AnUnknownCombineModeIsLoggedAndAverages) {
    engine::LogCapture log;
    LoadBallData(BallDataFile(PhysicsType("1", Entry("frictionCombine", "7") + Entry("bounceCombine", "-1") +
                                                   Entry("Mass", "2"))));
    const std::optional<BallDataInfo> one = BallDataLoader::GetBallDataInfo(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->frictionCombine, BallDataInfo::kCombineAverage);
    EXPECT_EQ(one->bounceCombine, BallDataInfo::kCombineAverage);
    EXPECT_FLOAT_EQ(one->Mass, 2.0f);
    EXPECT_EQ(log.Count("is no combine mode"), 2);
    EXPECT_FALSE(Failed("BallData.xml"));
}

}  // namespace
