/*
 * Checks how rows of tips and weights in XML end up as the text on the loading panel. Parse hands
 * rows to the reader, which fills static tables, and getTipsWeights draws a tip from them; one
 * test runs frames instead, so that the packaged table is read. Each test builds the panel before
 * the reader, because delivering a table already draws a first tip onto it.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/LoadingController.h"
#include "core/LoadingTipsXML.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"

namespace {

using tumble::LoadingController;
using tumble::LoadingTipsXML;

class LoadingTips : public testutil::TestWorld {
protected:
    /// The loading panel as the boot scene places it, its tip reading "placed".
    LoadingController* MakePanel() {
        engine::Object* canvas = engine::Object::Create(tumble::names::kCanvas);
        engine::Object* panel = engine::Object::Create("Panel", &canvas->transform());
        auto* loading = panel->AddComponent<LoadingController>();
        engine::Object* tip = engine::Object::Create(tumble::names::kLoadingTipsText, &panel->transform());
        // The pointer must be set before SetText goes through it. No row below has "placed" as its
        // desc, so seeing that text means no tip was drawn.
        loading->TipsText = tip->AddComponent<engine::ui::Text>();
        loading->TipsText->SetText("placed");
        return loading;
    }
    static bool Parse(LoadingTipsXML& reader, const std::string& rows) {
        const std::string text = "<LoadingTips>" + rows + "</LoadingTips>";
        return tumble::XmlLoader::ParseAndDeliver(text, [&](pugi::xml_document& d) { reader.AnalyzingXML(d); },
                                                  "LoadingTips.xml");
    }
};

// What the tip can be after many draws, for each shape of the table.
TEST_F(LoadingTips, TheDrawFollowsTheFirstThreeWeightsAndLeavesThePlacedTipWhenItCannotDraw) {
    // Each kind has one text of its own, so the text shown tells which kind was drawn.
    const std::string texts = R"(<t type="1" desc="one"/><t type="2" desc="two"/><t type="3" desc="three"/>)";
    struct Case {
        const char* what;
        std::string rows;
        std::set<std::string> shown;
    };
    const Case cases[] = {
        {"only kind 3 weighs", texts + R"(<t type="4" Weights1="0" Weights2="0" Weights3="5"/>)", {"three"}},
        {"every kind weighs", texts + R"(<t type="4" Weights1="1" Weights2="1" Weights3="1"/>)",
         {"one", "two", "three"}},
        {"a second weights row does not count",
         texts + R"(<t type="4" Weights1="0" Weights2="0" Weights3="5"/><t type="4" Weights1="9" Weights2="9" Weights3="0"/>)",
         {"three"}},
        {"weights add up to 0", texts + R"(<t type="4" Weights1="0" Weights2="0" Weights3="0"/>)", {"placed"}},
        {"no weights row", texts, {"placed"}},
        {"the weighed kind has no texts", R"(<t type="1" desc="one"/><t type="4" Weights1="0" Weights2="4" Weights3="0"/>)",
         {"placed"}},
        {"the file fails before its weights row", texts + R"(<t desc="no type"/><t type="4" Weights1="1" Weights2="1" Weights3="1"/>)",
         {"placed"}},
        {"a later kind is skipped", texts + R"(<t type="7" desc="new"/><t type="4" Weights1="0" Weights2="3" Weights3="0"/>)",
         {"two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tables are static and outlive a world, so both are cleared before the panel is made,
        // or the previous case's texts and weights would still count.
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        LoadingController* panel = MakePanel();
        auto* reader = engine::Object::Create("Tips")->AddComponent<LoadingTipsXML>();
        engine::LogCapture log;
        Parse(*reader, c.rows);
        std::set<std::string> shown{panel->TipsText->text()};
        // With three even weights the chance that 60 draws miss a given kind is (2/3)^60, about 3
        // in 100 billion, so a missing text points to a wrong draw.
        for (int draw = 0; draw < 60; ++draw) {
            panel->getTipsWeights();
            shown.insert(panel->TipsText->text());
        }
        // The placed text is not a tip, so it is dropped where tips are expected. Where it is the
        // only text expected it stays, and a tip drawn beside it fails the case.
        if (c.shown != std::set<std::string>{"placed"}) shown.erase("placed");
        EXPECT_EQ(shown, c.shown);
        if (std::string(c.what) == "a later kind is skipped") {
            EXPECT_TRUE(log.Records().empty());
        }
    }
}

// A weight typed with too many digits is capped, so the pick list cannot take the memory.
TEST_F(LoadingTips, AHugeWeightIsCappedAndLogged) {
    LoadingController* panel = MakePanel();
    auto* reader = engine::Object::Create("Tips")->AddComponent<LoadingTipsXML>();
    engine::LogCapture log;
    // 2000000000 still fits a 32-bit int, whose largest value is 2147483647, so it is the cap that
    // limits the list and not an overflow.
    Parse(*reader, R"(<t type="1" desc="one"/><t type="4" Weights1="2000000000" Weights2="0" Weights3="0"/>)");
    EXPECT_EQ(panel->TipsText->text(), "one");
    EXPECT_LE(panel->WeightsList.size(), 1000u);
    EXPECT_TRUE(log.Contains("tip weight 2000000000"));
}

// The packaged table, read as the boot scene reads it, gives the panel one of its tips.
TEST_F(LoadingTips, ThePackagedTableGivesThePanelATip) {
    LoadingController* panel = MakePanel();
    engine::Object::Create("Tips")->AddComponent<LoadingTipsXML>();
    Frames(3);
    ASSERT_FALSE(LoadingTipsXML::LoadingTipsList.empty());
    // The packaged weights decide which kind is drawn, so a tip from any of the three lists is
    // accepted.
    std::set<std::string> all(LoadingTipsXML::str1.begin(), LoadingTipsXML::str1.end());
    all.insert(LoadingTipsXML::str2.begin(), LoadingTipsXML::str2.end());
    all.insert(LoadingTipsXML::str3.begin(), LoadingTipsXML::str3.end());
    EXPECT_EQ(all.count(panel->TipsText->text()), 1u) << panel->TipsText->text();
}

// A tip is only shown: drawing it must not move the stream a seeded match draws from, or a
// longer loading screen would change the match that follows.
TEST_F(LoadingTips, DrawingATipLeavesTheMatchStreamWhereItWas) {
    LoadingController* panel = MakePanel();
    auto* reader = engine::Object::Create("Tips")->AddComponent<LoadingTipsXML>();
    ASSERT_TRUE(Parse(*reader, R"(<t type="1" desc="one"/><t type="2" desc="two"/><t type="4" Weights1="1" Weights2="1" Weights3="0"/>)"));
    // Seeding comes after Parse, so only the ten draws lie between the seed and the comparison. A
    // single number taken from the global stream would put it out of step with the untouched copy.
    engine::Random::Global().Seed(42);
    engine::Random expected(42);
    for (int draw = 0; draw < 10; ++draw) panel->getTipsWeights();
    EXPECT_EQ(engine::Random::Global().NextU64(), expected.NextU64());
}

}  // namespace
