/*
 * Runs the bag and shop managers inside a test world and checks both their in-memory lists and the
 * files they leave on disk. The bag tests seed or damage the saved XML, start a manager, let three
 * frames pass, then compare ids, file text and log lines; a restart clears the world, statics and
 * loaded preferences but keeps the writable folder, so what comes back must have come from disk.
 * The shop tests load a catalogue, packaged or written to a temporary data folder, and check how
 * its lists share records and how bad rows are handled.
 */
#include <fstream>
#include "SourceData.h"
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "TestWorld.h"
#include "core/EventArg.h"
#include "core/EventCenter.h"
#include "core/GameData.h"
#include "core/LoadingController.h"
#include "core/MissionCounter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "records/BagXMLloadManager.h"
#include "records/ShopXMLloadManager.h"
#include "records/StatisticalDataManager.h"

namespace {

using tumble::BagXMLloadManager;
using tumble::ShopItem;
using tumble::ShopXMLloadManager;

// Flattens the root's children into names with their attributes in file order, so two files
// compare equal despite different indentation or declarations, while a reordered attribute still
// shows up. A failed parse is recorded as a test failure and the function carries on with whatever
// children the document has.
std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> Elements(const std::string& text) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text.c_str()));
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> out;
    for (pugi::xml_node e : doc.document_element().children()) {
        std::vector<std::pair<std::string, std::string>> attributes;
        for (pugi::xml_attribute a : e.attributes()) attributes.emplace_back(a.name(), a.value());
        out.emplace_back(e.name(), attributes);
    }
    return out;
}

// Keeps list order, so comparisons also check that rows load in file order and that new items go
// to the end.
std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& item : BagXMLloadManager::BagItemList) ids.push_back(item->ItemId);
    return ids;
}

// The fields left unset here matter too: the add test expects them in the file as well, for
// example needFactor as "0".
ShopItem Skin12() {
    ShopItem item;
    item.ItemId = 12;
    item.type = 2;
    item.Name = "小熊";
    item.iconPath = "Skin12";
    item.cost = 500;
    item.modeHead = 1;
    item.headpath = "Head12";
    item.modeScale = 1.5f;  // not written for skins
    return item;
}

// The icon name follows the id, so Ball(3) gets "BallImage3". The value 1.25 is exact in binary,
// which lets the tests compare it with == and expect the text "1.25" in the file.
ShopItem Ball(int id) {
    ShopItem item;
    item.ItemId = id;
    item.type = 1;
    item.Name = "ball";
    item.iconPath = "BallImage" + std::to_string(id);
    item.modeScale = 1.1f;
    item.modeScale1 = 1.25f;
    return item;
}

class LobbyBag : public testutil::TestWorld {
protected:
    std::string BagPath() const { return saveDir() + "/BagItemXML.xml"; }
    // The marker text makes an absent file differ from an empty one in every comparison.
    std::string ReadBag() const { return engine::Files::ReadText(BagPath()).value_or("<missing>"); }
    std::string Packaged() const {
        return engine::Files::ReadText(std::string(testutil::SourceDataDir()) + "/BagItemXML.xml").value_or("");
    }
    /// A bag manager as the boot scene makes it; the packaged default needs a frame to arrive.
    BagXMLloadManager* StartBag() {
        // The caller gets a pointer to a component that lives in the world, so after a restart the
        // tests use the pointer Restart returns and not an earlier one.
        auto* bag = engine::Object::Create("Bag")->AddComponent<BagXMLloadManager>();
        Frames(3);
        return bag;
    }
    /// A new run: fresh world and tables, the same writable folder.
    BagXMLloadManager* Restart() {
        // The preferences are unloaded as well, so the next read takes them from the saved file;
        // without that, a value still held in memory could pass for one that had been saved.
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::Preferences::Unload();
        return StartBag();
    }
};

TEST_F(LobbyBag, FirstRunCopiesThePackagedBagAndSetsTheDefaults) {
    // The counter is static, so the test remembers its starting value and checks the difference,
    // one finished load, not an absolute number.
    const int counted = tumble::LoadingController::loadingEpr;
    StartBag();
    ASSERT_TRUE(engine::Files::Exists(BagPath()));
    // Compared as parsed elements because the copy is written anew and not byte for byte: the
    // checks below expect it to be indented and to lack the declaration and byte-order mark.
    EXPECT_EQ(Elements(ReadBag()), Elements(Packaged()));
    const std::string copy = ReadBag();
    EXPECT_EQ(copy.rfind("<?xml", 0), std::string::npos) << "no declaration";
    EXPECT_NE(copy.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
    EXPECT_NE(copy.find("\n  <Bag "), std::string::npos) << "indented";

    EXPECT_EQ(Ids(), (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(engine::Preferences::GetInt("MyStageMode"), 1);
    EXPECT_EQ(engine::Preferences::GetInt("MyPlayerMode"), 11);
    EXPECT_EQ(engine::Preferences::GetInt("MyBallMode"), 21);
    EXPECT_EQ(engine::Preferences::GetString("initBalls"), "1");
    EXPECT_EQ(engine::Preferences::GetString("initSkins"), "11");
    EXPECT_EQ(tumble::LoadingController::loadingEpr, counted + 1);

    // Defaults only fill empty slots.
    engine::Preferences::SetInt("MyPlayerMode", 15);
    Restart();
    EXPECT_EQ(engine::Preferences::GetInt("MyPlayerMode"), 15);
    EXPECT_EQ(ReadBag(), copy) << "a later start only reads the copy";
}

TEST_F(LobbyBag, AddingASkinWritesItRaisesTheUnlockCounterAndSurvivesARestart) {
    auto* events = engine::Object::Create("Events")->AddComponent<tumble::EventCenter>();
    // Both arguments are stored as text at the moment of the event, and the exact list comparison
    // below then proves the number of events as well as their content.
    std::vector<std::pair<std::string, std::string>> raised;
    events->AddEventListener(tumble::kMissionCounterEvent, [&](const tumble::EventArg& p1, const tumble::EventArg& p2,
                                                    const tumble::EventArg&) { raised.emplace_back(p1.ToText(), p2.ToText()); });
    // Set to 4 beforehand so that the event must carry the raised count: one new skin gives 5,
    // reported under counter "17".
    engine::Preferences::SetInt("UnLockSkin", 4);
    auto* bag = StartBag();

    ASSERT_TRUE(bag->AddXML(Skin12()));
    EXPECT_TRUE(BagXMLloadManager::GetBagItem(12));
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, std::string>>{{"17", "5"}}));
    const auto elements = Elements(ReadBag());
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements.back().first, "Bag");
    // Names, values and order are all fixed here. A skin row has the two head attributes and no
    // modeScale, although Skin12 sets one.
    EXPECT_EQ(elements.back().second, (std::vector<std::pair<std::string, std::string>>{
                                          {"ItemId", "12"}, {"type", "2"}, {"Name", "小熊"}, {"iconPath", "Skin12"},
                                          {"Head", "1"}, {"HeadPath", "Head12"}, {"cost", "500"}, {"needFactor", "0"},
                                          {"neednum", "0"}, {"desc", ""}}));

    ASSERT_TRUE(bag->AddXML(Ball(3)));
    // Adding an owned id again still succeeds and appends another row; the repetition is only
    // dealt with when the file is next loaded.
    ASSERT_TRUE(bag->AddXML(Ball(3)));
    EXPECT_EQ(raised.size(), 1u) << "only skins raise the counter";
    // For a ball the scale attributes come last, in place of the head attributes a skin row has.
    EXPECT_EQ(Elements(ReadBag()).back().second.back(), (std::pair<std::string, std::string>{"modeScale1", "1.25"}));

    // The second ball 3 stays in the file but is the same item: the list holds it once.
    engine::LogCapture log;
    // Three packaged rows, skin 12 and two rows for ball 3 make six, so the repetition is reported
    // in row 6 while the list holds five items. The capture has to exist before the restart, since
    // the line is logged during loading.
    Restart();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 11, 21, 12, 3}));
    EXPECT_EQ(Elements(ReadBag()).size(), 6u);
    EXPECT_TRUE(log.Contains(BagPath() + ": repeated id 3 in row 6"));
    // Positions follow the id list checked above: index 3 is skin 12 and index 4 is ball 3, both
    // now rebuilt from the file.
    EXPECT_EQ(BagXMLloadManager::BagItemList[3]->headpath, "Head12");
    EXPECT_EQ(BagXMLloadManager::BagItemList[4]->modeScale1, 1.25f);
}

TEST_F(LobbyBag, OtherElementsAreKeptAndSkipped) {
    // Written before the manager starts, so the bag is read from this copy and the packaged
    // default is not used.
    ASSERT_TRUE(engine::Files::WriteAtomic(
        BagPath(), "<Root>\n  <Note text=\"keep me\" />\n"
                   "  <Bag ItemId=\"1\" type=\"1\" Name=\"b\" iconPath=\"BallImage1\" cost=\"0\" needFactor=\"0\" "
                   "neednum=\"0\" desc=\"\" modeScale=\"1\" modeScale1=\"1\" />\n</Root>\n"));
    auto* bag = StartBag();
    EXPECT_EQ(Ids(), (std::vector<int>{1}));
    ASSERT_TRUE(bag->AddXML(Skin12()));
    const auto elements = Elements(ReadBag());
    // Note, ball 1 and the new skin: the append must carry over an element the bag does not
    // understand, while the id list leaves it out.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].first, "Note");
    EXPECT_EQ(Ids(), (std::vector<int>{1, 12}));
}

// Each case damages the copy twice, once before a start and once while the manager is running,
// because loading and AddXML must both restore before anything is written.
TEST_F(LobbyBag, AnUnreadableCopyIsRestoredNeverRewrittenFromPart) {
    struct Case {
        const char* name;
        std::string copy;
        bool goodBackup;
        std::vector<int> restored;
    };
    // Ids 1 and 13 differ from the packaged 1, 11 and 21, so the resulting list tells which source
    // the bag was restored from.
    const std::string backup =
        "<Root><Bag ItemId=\"1\" type=\"1\" Name=\"b\" iconPath=\"BallImage1\" cost=\"0\" needFactor=\"0\" "
        "neednum=\"0\" desc=\"\" modeScale=\"1\" modeScale1=\"1\" /><Bag ItemId=\"13\" type=\"2\" Name=\"n\" "
        "iconPath=\"Skin13\" Head=\"1\" HeadPath=\"Head13\" cost=\"0\" needFactor=\"0\" neednum=\"0\" desc=\"\" /></Root>";
    // A bad second row: the first would read, and writing that back would lose the rest.
    const std::string badRow =
        "<Root><Bag ItemId=\"1\" type=\"1\" Name=\"b\" iconPath=\"BallImage1\" cost=\"0\" needFactor=\"0\" "
        "neednum=\"0\" desc=\"\" modeScale=\"1\" modeScale1=\"1\" /><Bag ItemId=\"x\" type=\"2\" /></Root>";
    const Case cases[] = {
        {"cut short, backup", "<Root><Bag ItemId=\"1\" ty", true, {1, 13}},
        {"bad row, backup", badRow, true, {1, 13}},
        {"bad row, no backup", badRow, false, {1, 11, 21}},
        {"empty file, no backup", "", false, {1, 11, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so the files of the previous case must go first, or its
        // backup could restore a case meant to have none.
        for (const std::string& f : {BagPath(), BagPath() + ".bak", BagPath() + ".corrupt-1"}) engine::Files::Remove(f);
        if (c.goodBackup) {
            // The backup gets its own write. The main path has just been cleared, so writing the
            // damaged copy afterwards has no earlier file to turn into a backup.
            ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::BackupPath(BagPath()), backup));
        }
        ASSERT_TRUE(engine::Files::WriteAtomic(BagPath(), c.copy));

        engine::LogCapture log;
        auto* bag = Restart();
        // Both lines are expected in every case, so a fall back to the packaged bag is logged as a
        // restore too.
        EXPECT_TRUE(log.Contains("Exception path=" + BagPath()));
        EXPECT_TRUE(log.Contains("bag restored from"));
        EXPECT_EQ(Ids(), c.restored);
        EXPECT_EQ(engine::Files::ReadText(BagPath() + ".corrupt-1"), c.copy) << "damaged copy kept";

        // Damaged again behind our back (written plainly, so ".bak" is left as it was): AddXML
        // restores before it appends.
        engine::Files::Remove(BagPath() + ".corrupt-1");
        std::ofstream(BagPath(), std::ios::binary | std::ios::trunc) << c.copy;
        ASSERT_TRUE(bag->AddXML(Ball(3)));
        // The new ball goes after the restored items: with the backup, 1 and 13 become 1, 13 and
        // 3.
        std::vector<int> expected = c.restored;
        expected.push_back(3);
        EXPECT_EQ(Ids(), expected);
        EXPECT_EQ(engine::Files::ReadText(BagPath() + ".corrupt-1"), c.copy);
    }
}

TEST_F(LobbyBag, DoubtfulCopiesAreLoggedAndReadWithASoundFallback) {
    const auto row = [](int id) {
        return "<Bag ItemId=\"" + std::to_string(id) + "\" type=\"1\" Name=\"b\" iconPath=\"BallImage1\" cost=\"0\" "
               "needFactor=\"0\" neednum=\"0\" desc=\"\" modeScale=\"1\" modeScale1=\"1\" />";
    };
    std::string deep = "<Root>";
    // The 100000 nested elements plus the root give the depth of 100001 that the expected log line
    // quotes.
    for (int i = 0; i < 100000; ++i) deep += "<Bag>";
    for (int i = 0; i < 100000; ++i) deep += "</Bag>";
    deep += "</Root>";
    const std::string goodBackup = "<Root>" + row(1) + row(13) + "</Root>";
    // Far beyond any bag the game writes: rows repeated past what a table holds, and one row
    // past the size of a saved file.
    std::string manyRows = "<Root>";
    // Every row is well formed, so with 12000 of them against the limit of 10000 only the element
    // count can cause the refusal.
    for (int i = 0; i < 12000; ++i) manyRows += row(1);
    manyRows += "</Root>";
    std::string huge = goodBackup;
    // The offset 6 is the length of desc=" and puts the filler inside the first row's attribute
    // value. The XML stays well formed, and the filler alone fills the limit, so the rest of the
    // text pushes the file past it.
    huge.insert(huge.find("desc=\"") + 6, std::string(static_cast<size_t>(engine::Files::kMaxFileBytes), 'x'));
    struct Case {
        const char* name;
        std::string copy;
        std::optional<std::string> backup;
        std::vector<int> ids;
        bool copyAside;    ///< else the copy is left byte-identical
        bool backupAside;  ///< the damaged backup is kept as <file>.bak.corrupt-1
        std::string logLine;
    };
    // Two outcomes are covered. Odd ids or an absence of rows only change what is listed and leave
    // the file alone, as when 1, -4 and 13 give 1 and 13; a copy that cannot be read as a whole is
    // set aside and replaced.
    const Case cases[] = {
        {"no rows", "<Root>\n</Root>", std::nullopt, {1, 11, 21}, false, false, BagPath() + " has no rows"},
        {"negative id", "<Root>" + row(1) + row(-4) + row(13) + "</Root>", std::nullopt, {1, 13}, false, false,
         BagPath() + ": negative id -4 in row 2 at offset "},
        {"repeated id", "<Root>" + row(1) + row(13) + row(1) + "</Root>", std::nullopt, {1, 13}, false, false,
         BagPath() + ": repeated id 1 in row 3 at offset "},
        {"nested too deep", deep, std::nullopt, {1, 11, 21}, true, false, "(elements nest 100001 deep, more than the 2"},
        {"nested too deep, .bak good", deep, goodBackup, {1, 13}, true, false, "bag restored from " + BagPath() + ".bak"},
        {"too many rows, .bak good", manyRows, goodBackup, {1, 13}, true, false, "(more than 10000 elements"},
        {"beyond the size limit, .bak good", huge, goodBackup, {1, 13}, true, false, "MiB a saved file or table may hold"},
        {"cut short, .bak damaged", "<Root><Bag ItemId=\"1", std::string("<Root"), {1, 11, 21}, true, true,
         "the bag's backup " + BagPath() + ".bak is damaged too"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"", ".bak", ".corrupt-1", ".bak.corrupt-1"}) engine::Files::Remove(BagPath() + name);
        if (c.backup) { ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::BackupPath(BagPath()), *c.backup)); }
        // Put there by something else (the game never writes a file past the limit).
        std::ofstream(BagPath(), std::ios::binary) << c.copy;

        engine::LogCapture log;
        Restart();
        EXPECT_EQ(Ids(), c.ids);
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        if (c.copyAside) {
            // Read with a plain stream because one of these copies is larger than the engine's own
            // file limit.
            std::ifstream aside(BagPath() + ".corrupt-1", std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.copy);
            EXPECT_LT(ReadBag().size(), 10000u) << "restored, not rewritten from the deep copy";
        } else {
            // The skipped rows must remain in the file: loading logs them but does not write a
            // tidied copy back.
            EXPECT_EQ(ReadBag(), c.copy);
            EXPECT_FALSE(engine::Files::Exists(BagPath() + ".corrupt-1"));
        }
        // An absent file reads as an empty optional, so this one comparison checks both the
        // content of a kept backup and that no such file appears otherwise.
        EXPECT_EQ(engine::Files::ReadText(BagPath() + ".bak.corrupt-1"), c.backupAside ? c.backup : std::nullopt);
    }
}

TEST_F(LobbyBag, AFailedWriteLeavesTheCopyByteIdentical) {
    auto* events = engine::Object::Create("Events")->AddComponent<tumble::EventCenter>();
    int raised = 0;
    events->AddEventListener(tumble::kMissionCounterEvent,
                             [&](const tumble::EventArg&, const tumble::EventArg&, const tumble::EventArg&) { ++raised; });
    auto* bag = StartBag();
    for (const char* step : {"write", "rename", "backup", "open"}) {
        SCOPED_TRACE(step);
        const std::string before = ReadBag();
        // The hook answers false for the named step and true for the others, so each pass breaks
        // the save at exactly one stage.
        engine::Files::SetFaultHook([step](std::string_view s) { return s != step; });
        EXPECT_FALSE(bag->AddXML(Skin12()));
        // Cleared before the checks, so that reading the file back does not run under the fault.
        engine::Files::SetFaultHook({});
        EXPECT_EQ(ReadBag(), before);
        // The list must not be ahead of the disk: an item whose save failed is not owned in memory
        // either.
        EXPECT_FALSE(BagXMLloadManager::GetBagItem(12));
    }
    // Four failed attempts raise nothing; the counter moves only after a save that succeeded.
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(bag->AddXML(Skin12()));
    EXPECT_EQ(raised, 1);
}

TEST_F(LobbyBag, StartingBagListsAndUnlockedCounts) {
    tumble::StatisticalDataManager::InitManager();
    auto& stats = *tumble::StatisticalDataManager::instance.Get();
    auto item = [](int id, int type) {
        auto made = std::make_shared<ShopItem>();
        made->ItemId = id;
        made->type = type;
        return made;
    };
    // Type 1 ids go to the ball list and type 2 ids to the skin list, joined by commas; the type 3
    // item appears in neither.
    BagXMLloadManager::BagItemList = {item(1, 1), item(2, 1), item(11, 2), item(21, 3)};
    stats.InitialBallSkins();
    EXPECT_EQ(engine::Preferences::GetString("initBalls"), "1,2");
    EXPECT_EQ(engine::Preferences::GetString("initSkins"), "11");

    // Unlocked means owned but not in the starting lists: ball 3 gives 1, and skin 12 counts twice
    // because it is listed twice. Item 22 adds to neither count.
    BagXMLloadManager::BagItemList.insert(BagXMLloadManager::BagItemList.end(),
                                          {item(3, 1), item(12, 2), item(12, 2), item(22, 3)});
    stats.InitUnLockDatas();
    EXPECT_EQ(stats.sdi.unLockBall, 1);
    EXPECT_EQ(stats.sdi.unLockSkin, 2);
    EXPECT_EQ(stats.balls, (std::vector<std::string>{"1", "2"}));

    // A starting bag without skins leaves an empty list: every skin then counts as unlocked.
    BagXMLloadManager::BagItemList = {item(1, 1)};
    stats.InitialBallSkins();
    EXPECT_EQ(engine::Preferences::GetString("initSkins"), "");
    BagXMLloadManager::BagItemList.push_back(item(11, 2));
    stats.InitUnLockDatas();
    EXPECT_EQ(stats.sdi.unLockSkin, 1);
    EXPECT_EQ(stats.sdi.unLockBall, 0);
}

TEST_F(LobbyBag, GoldGoesThroughThePreference) {
    engine::Preferences::SetInt("Gold", 100);
    auto* bag = StartBag();
    EXPECT_EQ(bag->MyGold, 100);
    // The argument is a change, not a new total: 100 with -30 leaves 70, and the preference is
    // updated at once.
    bag->SetMyGold(-30);
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 70);
    // Changed without the manager's knowledge; the getter still returns 5, so it reads the
    // preference again and does not trust an older value.
    engine::Preferences::SetInt("Gold", 5);
    EXPECT_EQ(bag->GetMyGold(), 5);
}

class LobbyShop : public testutil::TestWorld {};

TEST_F(LobbyShop, CatalogueListsShareRecordsAndFollowTheLanguage) {
    const int counted = tumble::LoadingController::loadingEpr;
    engine::Object::Create("Shop")->AddComponent<ShopXMLloadManager>();
    Frames(3);
    EXPECT_EQ(tumble::LoadingController::loadingEpr, counted + 1);
    ASSERT_FALSE(ShopXMLloadManager::shopitemlist.empty());
    // The four lists together must be as long as the full list, so an item left out of them, or
    // put in two, would upset the sum.
    EXPECT_EQ(ShopXMLloadManager::shopitemlist.size(), ShopXMLloadManager::sop1.size() + ShopXMLloadManager::sop2.size() +
                                                           ShopXMLloadManager::sop3.size() + ShopXMLloadManager::sop4.size());
    for (const auto& ball : ShopXMLloadManager::sop1) {
        // This has to hold before the next line cuts off the nine letters of "BallImage";
        // "BallImage3" then leaves "3", which must equal the item's id.
        ASSERT_EQ(ball->iconPath.rfind("BallImage", 0), 0u);
        EXPECT_EQ(engine::Numbers::ParseInt(ball->iconPath.substr(9)), ball->ItemId) << ball->iconPath;
        EXPECT_GT(ball->modeScale1, 0.0f);
    }
    const auto pack = ShopXMLloadManager::GetShopItemByItemId(32);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->type, 4);
    EXPECT_EQ(pack->num, 500);
    // Compares pointers, not contents: the lists and the look-up hand out the same record.
    EXPECT_EQ(ShopXMLloadManager::sop4.at(1), pack);
    const auto look = ShopXMLloadManager::sop3.at(0);
    EXPECT_GT(look->modeScale, 0.0f);
    EXPECT_EQ(look->modeScale1, 0.0f);
    // A flag set through one list must be visible through the look-up, which would fail if each
    // list held its own copy.
    ShopXMLloadManager::sop2.at(1)->isBuy = true;
    EXPECT_TRUE(ShopXMLloadManager::GetShopItemByItemId(ShopXMLloadManager::sop2.at(1)->ItemId)->isBuy);
    EXPECT_EQ(ShopXMLloadManager::GetShopItemByItemId(999), nullptr);
    EXPECT_EQ(ShopXMLloadManager::GetShopItemByItemId(1)->Name, "经典球");

    // Every packaged bag entry is a catalogue item.
    engine::Object::Create("Bag")->AddComponent<BagXMLloadManager>();
    Frames(3);
    for (const auto& owned : BagXMLloadManager::BagItemList)
        EXPECT_TRUE(ShopXMLloadManager::GetShopItemByItemId(owned->ItemId)) << owned->ItemId;

    for (const auto& [prefix, name] : {std::pair{"/English", "Classic Ball"}, std::pair{"/ChineseTraditional", "經典球"}}) {
        // Set before the component is created, because the load that follows uses it. The size
        // check after each load shows that a second load replaces the lists and does not add to
        // them.
        tumble::GameData::languagePathPrefix = prefix;
        engine::Object::Create("Shop")->AddComponent<ShopXMLloadManager>();
        Frames(3);
        ASSERT_TRUE(ShopXMLloadManager::GetShopItemByItemId(1));
        EXPECT_EQ(ShopXMLloadManager::GetShopItemByItemId(1)->Name, name);
        EXPECT_EQ(ShopXMLloadManager::shopitemlist.size(), 25u);
    }
}

TEST_F(LobbyShop, ABadRowStopsTheParseAndKeepsTheRowsBefore) {
    testutil::TempDir data;
    // The first row is complete, the second is a ball without modeScale1, and the third would be
    // valid by itself. One listed item therefore proves that parsing ends at the bad row and does
    // not skip over it.
    ASSERT_TRUE(engine::Files::WriteAtomic(
        data.File("ShopItem.xml"),
        "<S><I ItemId=\"1\" Name=\"a\" type=\"3\" iconPath=\"x\" needFactor=\"0\" cost=\"5\" neednum=\"0\" desc=\"\" "
        "modeScale=\"1.5\" /><I ItemId=\"2\" Name=\"b\" type=\"1\" iconPath=\"BallImage2\" needFactor=\"0\" cost=\"5\" "
        "neednum=\"0\" desc=\"\" modeScale=\"1\" /><I ItemId=\"3\" Name=\"c\" type=\"4\" iconPath=\"y\" needFactor=\"0\" "
        "cost=\"0\" neednum=\"0\" desc=\"\" number=\"9\" /></S>"));
    engine::Files::SetDataDir(data.path());
    const int counted = tumble::LoadingController::loadingEpr;
    engine::LogCapture log;
    engine::Object::Create("Shop")->AddComponent<ShopXMLloadManager>();
    Frames(3);
    EXPECT_TRUE(log.Contains("Exception path="));
    ASSERT_EQ(ShopXMLloadManager::shopitemlist.size(), 1u);  // the ball lacks modeScale1
    EXPECT_EQ(ShopXMLloadManager::sop3.size(), 1u);
    EXPECT_EQ(ShopXMLloadManager::sop3[0]->modeScale, 1.5f);
    // A load that stopped early is not counted as finished, unlike in the catalogue test above.
    EXPECT_EQ(tumble::LoadingController::loadingEpr, counted);
}

TEST_F(LobbyShop, NegativeAndRepeatedIdsAreLoggedWithTheFileAndRowAndKept) {
    testutil::TempDir data;
    const auto row = [](int id) {
        return "<I ItemId=\"" + std::to_string(id) + "\" Name=\"a\" type=\"3\" iconPath=\"x\" needFactor=\"0\" cost=\"5\" "
               "neednum=\"0\" desc=\"\" modeScale=\"1.5\" />";
    };
    std::string rows;
    // Seven of the nine rows are doubtful: -2, the second 1 and five repeats of 3. Five are logged
    // one by one, which leaves three lines for id 3, and the remaining two are summed up in the
    // last line.
    for (int id : {1, -2, 1, 3, 3, 3, 3, 3, 3}) rows += row(id);
    ASSERT_TRUE(engine::Files::WriteAtomic(data.File("ShopItem.xml"), "<S>" + rows + "</S>"));
    engine::Files::SetDataDir(data.path());
    engine::LogCapture log;
    engine::Object::Create("Shop")->AddComponent<ShopXMLloadManager>();
    Frames(3);
    // The catalogue's own rule stands: every row is listed, a look-up finds the first.
    EXPECT_EQ(ShopXMLloadManager::shopitemlist.size(), 9u);
    EXPECT_EQ(ShopXMLloadManager::GetShopItemByItemId(1), ShopXMLloadManager::shopitemlist[0]);
    const std::string path = data.File("ShopItem.xml");
    EXPECT_TRUE(log.Contains(path + ": negative id -2 in row 2 at offset "));
    EXPECT_TRUE(log.Contains(path + ": repeated id 1 in row 3 at offset "));
    EXPECT_EQ(log.Count(": repeated id 3 in row "), 3) << "five lines in all, then a count";
    EXPECT_TRUE(log.Contains(path + ": 2 more rows with a negative or repeated id"));
    // Doubtful ids must not take the path of a row that cannot be parsed, which would end the load
    // early.
    EXPECT_EQ(log.Count("Exception"), 0);
}

}  // namespace
