/*
 * Follows XML tables from file to parsed rows, mostly through the game mode loader. A test writes
 * a file, spawns the loader and steps frames; the text is read, checked for nesting depth and
 * handed to a parser that fills static lists and, on success, raises loadingEpr. Failures end in
 * one error line and leave that counter alone. The tables, the counter, the language prefix and
 * the failure list are static, so steps within a test build on what earlier loads left behind.
 */
#include <string>
#include <vector>

#include "CoreTestData.h"
#include "core/GameData.h"
#include "core/LoadGameModeXML.h"
#include "core/LoadingController.h"
#include "core/XmlLoader.h"
#include "core/XmlRead.h"
#include "engine/Log.h"

using namespace tumble;

namespace {

// The last parameter is the whole attribute, not just its value, so a test can leave LessStrength
// out or spoil it while the rest of the row stays valid. The type selects which of the GameMode1
// to GameMode4 lists gets the row.
std::string ModeRow(int type, const std::string& tip = "t", const std::string& lessStrength = "LessStrength=\"5\"") {
    return "<mode dieout=\"0\" cannon=\"0\" type=\"" + std::to_string(type) +
           "\" tigerprop=\"0\" stageprop=\"0\" rankkill=\"1\" groundscale=\"0\" gearprop=\"0\" gametime=\"180\" "
           "gameaward=\"0\" endaward=\"0\" tip=\"" + tip + "\" magicbox=\"1\" Madelid=\"0\" hitMinGold=\"1\" "
           "hitMaxGold=\"2\" " + lessStrength + "/>";
}

// The header and the two-space indent fix the byte offsets quoted in error lines, so changing them
// breaks the offset expected in the failure test.
std::string ModeFile(const std::vector<std::string>& rows) {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameMode>\n";
    for (const auto& r : rows) text += "  " + r + "\n";
    return text + "</GameMode>\n";
}

class CoreXmlLoader : public coretest::DataWorld {
protected:
    void LoadModes() {
        // The load is spread over frames: after the first the read is in flight, and after the
        // second the table is filled. Three leave one to spare.
        Spawn<LoadGameModeXML>();
        Frames(3);
    }
};

TEST_F(CoreXmlLoader, LanguageFolderRoadFollowsThePrefix) {
    WriteData("GameMode.xml", ModeFile({ModeRow(1, "root")}));
    WriteData("English/GameMode.xml", ModeFile({ModeRow(1, "english")}));
    WriteData("ChineseTraditional/GameMode.xml", ModeFile({ModeRow(1, "traditional")}));
    struct Case {
        SystemLanguage language;
        const char* tip;
    };
    for (const Case& c : {Case{SystemLanguage::ChineseSimplified, "root"}, Case{SystemLanguage::English, "english"},
                          Case{SystemLanguage::ChineseTraditional, "traditional"}}) {
        GameData::language = c.language;
        // Setting the language does not move the folder by itself; the prefix must be rebuilt
        // before the load. A table size of 1 in each round also shows that a load replaces the old
        // rows.
        GameData::changeLanguagePath();
        LoadModes();
        ASSERT_EQ(LoadGameModeXML::AllGameMode.size(), 1u) << c.tip;
        EXPECT_EQ(LoadGameModeXML::AllGameMode[0].tip, c.tip);
    }
    // The root road ignores the prefix.
    EXPECT_EQ(XmlLoader::PackagedPath("data.xml", false), dataDir() + "/data.xml");
    // The prefix is still the one set by the last round of the loop.
    EXPECT_EQ(XmlLoader::PackagedPath("data.xml", true), dataDir() + "/ChineseTraditional/data.xml");
}

TEST_F(CoreXmlLoader, MissingFileLogsEmptyTextAndLeavesTableEmpty) {
    // Only the root folder gets the file. With English chosen the load must fail instead of
    // falling back to it.
    WriteData("GameMode.xml", ModeFile({ModeRow(1)}));
    GameData::language = SystemLanguage::English;
    GameData::changeLanguagePath();
    engine::LogCapture log;
    LoadModes();
    EXPECT_TRUE(LoadGameModeXML::AllGameMode.empty());
    EXPECT_EQ(LoadingController::loadingEpr, 0);
    EXPECT_EQ(XmlLoader::PendingReads(), 0);
    ASSERT_EQ(log.Count("Exception path="), 1);
    const std::string expected =
        "Exception path=" + dataDir() + "/English/GameMode.xml www.text= (file missing or unreadable)";
    // The whole message, tag and level must match in a single record, which counting a part of the
    // message cannot show.
    bool exact = false;
    for (const auto& r : log.Records())
        exact = exact || (r.message == expected && r.tag == "XmlLoader" && r.level == engine::LogLevel::Error);
    EXPECT_TRUE(exact);
}

TEST_F(CoreXmlLoader, BadRowKeepsEarlierRowsAndDoesNotCount) {
    const std::string good = "LessStrength=\" 5 \"";  // blanks around an integer are fine
    // The attribute is missing, a fraction, or not a number. Each stops the parse at row 3: rows 1
    // and 2 stay in their lists, and row 4 is not reached although it is valid.
    for (const std::string& bad : {std::string(""), std::string("LessStrength=\"1.5\""), std::string("LessStrength=\"x\"")}) {
        WriteData("GameMode.xml", ModeFile({ModeRow(1, "a", good), ModeRow(2, "b", good), ModeRow(3, "c", bad),
                                            ModeRow(4, "d", good)}));
        LoadingController::loadingEpr = 0;
        engine::LogCapture log;
        LoadModes();
        ASSERT_EQ(LoadGameModeXML::AllGameMode.size(), 2u) << bad;
        EXPECT_EQ(LoadGameModeXML::AllGameMode[0].LessStrength, 5);
        EXPECT_EQ(LoadGameModeXML::GameMode1.size(), 1u);
        EXPECT_EQ(LoadGameModeXML::GameMode2.size(), 1u);
        EXPECT_TRUE(LoadGameModeXML::GameMode3.empty());
        EXPECT_TRUE(LoadGameModeXML::GameMode4.empty());
        EXPECT_EQ(LoadingController::loadingEpr, 0);
        EXPECT_EQ(log.Count("Exception path=" + dataDir() + "/GameMode.xml www.text=<?xml"), 1) << bad;
    }
    WriteData("GameMode.xml", ModeFile({ModeRow(1, "a", good), ModeRow(2, "b", good)}));
    LoadModes();
    EXPECT_EQ(LoadingController::loadingEpr, 1);
}

TEST_F(CoreXmlLoader, ReadInFlightIsCountedUntilParsedOrDropped) {
    WriteData("GameMode.xml", ModeFile({ModeRow(1)}));
    Spawn<LoadGameModeXML>();
    Frames(1);
    EXPECT_EQ(XmlLoader::PendingReads(), 1);
    EXPECT_TRUE(LoadGameModeXML::AllGameMode.empty());
    Frames(1);
    EXPECT_EQ(XmlLoader::PendingReads(), 0);
    EXPECT_EQ(LoadGameModeXML::AllGameMode.size(), 1u);

    // The scene moves on while the next read is in flight: the read is dropped silently, the
    // count goes back to 0 and the table stays as Init left it.
    Spawn<LoadGameModeXML>();
    // One frame starts the read but does not finish it, so leaving the scene next hits it in
    // flight.
    Frames(1);
    ASSERT_EQ(XmlLoader::PendingReads(), 1);
    engine::LogCapture log;
    LeaveScene();
    EXPECT_EQ(XmlLoader::PendingReads(), 0);
    Frames(3);
    EXPECT_TRUE(LoadGameModeXML::AllGameMode.empty());
    EXPECT_EQ(log.Count("Exception"), 0);
    // The 1 comes from the first, completed read; the dropped one adds nothing.
    EXPECT_EQ(LoadingController::loadingEpr, 1);
}

TEST_F(CoreXmlLoader, WritableFolderReadIsImmediateAndLogsFailures) {
    auto* reader = Spawn<XmlLoader>();
    coretest::WriteText(saveDir() + "/Copy.xml", "<root><row v=\"7\"/><row v=\"oops\"/><row v=\"9\"/></root>");
    std::vector<int> seen;
    // The parser collects values as it goes, so the 7 read before the bad row survives, while the
    // 9 after it is never reached.
    auto parse = [&](pugi::xml_document& doc) {
        for (pugi::xml_node row : doc.document_element().children()) seen.push_back(XmlRead::Int(row, "v"));
    };
    engine::LogCapture log;
    // No frame is stepped: the callback has run by the time this returns. That makes it safe to
    // capture local variables by reference.
    reader->LoadPersistentDataPathFileWithName("Copy.xml", parse);
    EXPECT_EQ(seen, std::vector<int>{7});
    EXPECT_EQ(log.Count("Exception path=" + engine::Files::Join(saveDir(), "Copy.xml")), 1);
    EXPECT_EQ(log.Count("www.text="), 0);

    log.Clear();
    bool called = false;
    reader->LoadPersistentDataPathFileWithName("Missing.xml", [&](pugi::xml_document&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Count("Exception path=" + engine::Files::Join(saveDir(), "Missing.xml")), 1);
}

TEST_F(CoreXmlLoader, FailureLineNamesTheFileAndTheReasonAndStaysShort) {
    // A big table with bytes a terminal would act on: the line quotes a short, escaped excerpt.
    const std::string noise = std::string("\x1b[2J\x07\x00", 7) + std::string(2 << 20, 'z');
    const std::string path = dataDir() + "/GameMode.xml";
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    // The offset points at the element name: 39 bytes of declaration line, 11 of the GameMode
    // line, 2 of indent and 1 for the bracket give 53.
    const Case cases[] = {
        {"not well-formed", "<GameMode>" + noise, "(not well-formed: "},
        {"missing attribute", ModeFile({ModeRow(1), ModeRow(2, "t", "")}), "(missing attribute LessStrength on <mode> row 2 at offset "},
        {"bad number", ModeFile({ModeRow(1, "t", "LessStrength=\"\x01\"")}), "(LessStrength \"\\x01\" on <mode> row 1 at offset 53)"},
        {"too deep", "<GameMode><mode><a><b/></a></mode></GameMode>", "(elements nest 4 deep, more than the 3 its format allows)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteData("GameMode.xml", c.text);
        // The failure list gathers over a run, so without this reset the second case would find
        // two entries.
        XmlLoader::ResetStatics();
        engine::LogCapture log;
        LoadModes();
        ASSERT_EQ(log.Records().size(), 1u);
        const engine::LogRecord& line = log.Records()[0];
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_EQ(line.tag, "XmlLoader");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The reason is looked for separately because it follows the excerpt.
        EXPECT_EQ(line.message.rfind("Exception path=" + path + " www.text=" + engine::Log::Excerpt(c.text), 0), 0u);
        EXPECT_NE(line.message.find(c.reason), std::string::npos) << line.message;
        // The first case is over 2 MB of text with control bytes, yet its line must stay short and
        // hold printable ASCII alone.
        EXPECT_LT(line.message.size(), 600u);
        for (char ch : line.message) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << int(ch);
        EXPECT_EQ(XmlLoader::FailedReads(), std::vector<std::string>{path});
    }
    // A good read is not a failure; the list is per run.
    WriteData("GameMode.xml", ModeFile({ModeRow(1)}));
    XmlLoader::ResetStatics();
    LoadModes();
    EXPECT_TRUE(XmlLoader::FailedReads().empty());
}

TEST_F(CoreXmlLoader, DeepNestingIsRejectedBeforeTheReaderSeesIt) {
    // Only elements add depth: declarations, comments and text do not, and siblings do not add up.
    // Text without any element has depth 0.
    const struct {
        std::string text;
        int depth;
    } docs[] = {
        {"", 0},
        {"<?xml version=\"1.0\"?><!-- c --><r/>", 1},
        {"<r>text<a/><b><c>t</c></b><d/></r>", 3},
        {std::string(200000 * 3, ' '), 0},
    };
    for (const auto& d : docs) {
        pugi::xml_document doc;
        doc.load_buffer(d.text.data(), d.text.size());
        EXPECT_EQ(XmlLoader::ElementDepth(doc), d.depth) << d.text.substr(0, 40);
    }
    // At 200000 levels, a walk with one nested call per level could exhaust the stack, so this
    // also guards how the depth is measured.
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    for (int i = 0; i < 200000; ++i) deep += "</a>";
    bool called = false;
    engine::LogCapture log;
    EXPECT_FALSE(XmlLoader::ParseAndDeliver(deep, [&](pugi::xml_document&) { called = true; }, "/x/Deep.xml"));
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("Exception path=/x/Deep.xml (elements nest 200000 deep, more than the 3 its format allows)"));
    // The sample nests exactly 2 deep and is accepted with 2 as the last argument, so reaching the
    // limit is still allowed.
    EXPECT_TRUE(XmlLoader::ParseAndDeliver("<r><a/></r>", [&](pugi::xml_document&) { called = true; }, "/x/Ok.xml", false, 2));
    EXPECT_TRUE(called);
}

}  // namespace
