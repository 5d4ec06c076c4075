#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/LanguageTool.h"
#include "core/LanguageXML.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/InterfaceBindings.h"

namespace {

using InterfaceBindingsTest = testutil::TestWorld;

// The localisation pass reaches real text widgets: a name ending in an id gets that text, a
// name whose suffix is not a number keeps what it had.
TEST_F(InterfaceBindingsTest, LocalisationPassRewritesTextWidgetsByNameId) {
    tumble::InstallInterfaceBindings();
    tumble::LanguageXML::langs[13207] = "训练完成";
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::Object* titled = engine::Object::Create("help_13207", &canvas->transform());
    auto* text = titled->AddComponent<engine::ui::Text>();
    text->SetText("old");
    engine::Object* odd = engine::Object::Create("label_abc", &canvas->transform());
    auto* kept = odd->AddComponent<engine::ui::Text>();
    kept->SetText("keep me");

    engine::Object::Create("Main Camera")->AddComponent<tumble::LanguageTool>();
    Frames(1);
    EXPECT_EQ(text->text(), "训练完成");
    EXPECT_EQ(kept->text(), "keep me");
}

}  // namespace
