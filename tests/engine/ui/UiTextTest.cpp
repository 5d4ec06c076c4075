/*
 * Follows text from markup to the screen: parsing into styled runs, rendering through the CJK
 * font, and drawing by the Text widget. The parser tests compare runs directly, and the font test
 * reads pixels of the rendered image. The widget tests set up a canvas, build the draw list and
 * check the quads it holds. A widget's size, markup and best-fit settings must be in place before
 * BuildDrawList, because the quads show the state at that call.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"

using namespace engine;

TEST(UiText, RichTextMarkupParsesColoursSizesAndKeepsBrokenTagsLiteral) {
    const Color red = Color::FromBytes(255, 0, 0);
    const Color halfGreen = Color::FromBytes(0, 255, 0, 128);
    // A run holds its text, an optional colour, the bold flag and a size, where no colour and size
    // 0 mean that the markup set none. Closing a nested colour returns to the outer one, so z is
    // red again after the white y. A tag with bad hex digits stays as text together with its
    // closing tag, and so does a closing tag that was never opened.
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", std::nullopt, false, 0}}},
        {"<color=#FF0000>12:30</color>", {{"12:30", red, false, 0}}},
        {"a<color=#00FF0080>b</color>c",
         {{"a", std::nullopt, false, 0}, {"b", halfGreen, false, 0}, {"c", std::nullopt, false, 0}}},
        {"<color=red>x<color=white>y</color>z</color>",
         {{"x", red, false, 0}, {"y", Color::White(), false, 0}, {"z", red, false, 0}}},
        {"<b>B</b><size=40>S</size>", {{"B", std::nullopt, true, 0}, {"S", std::nullopt, false, 40}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", std::nullopt, false, 0}}},
        {"1 < 2 </b>", {{"1 < 2 </b>", std::nullopt, false, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.markup), c.runs) << c.markup;
    EXPECT_EQ(StripRichText("<color=#FFFFFF>得分</color> 3"), "得分 3");
}

TEST(FontTest, RendersCjkTextIntoAlpha) {
    if (!Font::FaceAvailable()) GTEST_SKIP() << "CJK font file not installed";
    auto font = Font::Get("Arial", 32);
    const std::string text = "体力不足 OK";
    auto image = font->RenderText(text, Color(1, 0, 0, 1));
    ASSERT_GT(image->width, 0);
    EXPECT_EQ(image->height, font->lineHeight());
    EXPECT_EQ(Vector2(image->width, image->height), font->Measure(text));
    int covered = 0;
    // Pixels are four bytes in RGBA order, so starting at 3 and stepping by 4 visits the alpha
    // bytes alone. More than 100 strongly covered pixels show that glyphs were really drawn.
    for (size_t i = 3; i < image->rgba.size(); i += 4) covered += image->rgba[i] > 128;
    EXPECT_GT(covered, 100);
    EXPECT_EQ(image->rgba[0], 255) << "colour in RGB everywhere, coverage in alpha";
    // A run is drawn once: its last glyph, touching the right edge, must not bleed in at the left.
    EXPECT_FALSE(image->tiles);
    EXPECT_GT(font->Measure("字字").x, font->Measure("ab").x);
    // Empty text still yields an image object, with width 0, so a caller can read its size without
    // a null check.
    EXPECT_EQ(font->RenderText("", Color::White())->width, 0);
    EXPECT_EQ(Font::Get("SomethingElse", 32)->lineHeight(), font->lineHeight()) << "every name maps to one face";
}

class UiTextWidget : public testutil::TestWorld {};

TEST_F(UiTextWidget, TextWidgetDrawsOneQuadPerRunAndLine) {
    Object* canvas = ui::CreateCanvas();
    auto* text = ui::CreateUiObject("t", &canvas->transform(), {600, 200})->AddComponent<ui::Text>();
    text->fontSize = 30;
    text->SetColor(Color(1, 1, 1, 0.5f));
    text->SetText("<color=#FF0000>01</color>:30\n第二行");
    ui::Canvas::BuildDrawList(1080, 1920);
    const auto& q = ui::Canvas::FrameDrawList().quads;
    // The first line gives two quads, one for the red run and one for the rest, and the line break
    // starts a third.
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].color, Color(1, 0, 0, 0.5f)) << "markup colour, widget alpha";
    EXPECT_EQ(q[1].color, Color(1, 1, 1, 0.5f));
    EXPECT_LT(q[0].corners[0].x, q[1].corners[0].x);
    EXPECT_GT(q[2].corners[0].y, q[0].corners[0].y) << "second line below the first";
    // The 200-high box is centred on pixel row 960, so its top edge, where the first line starts,
    // is at 860.
    EXPECT_NEAR(q[0].corners[0].y, 960 - 100, 0.01f) << "upper-left alignment";
}

// Best fit shrinks a label that leaves its box to the largest size that fits, never below its
// smallest size, and draws it so; a label that fits, or one without best fit, keeps its size.
TEST_F(UiTextWidget, BestFitDrawsALabelThatLeavesItsBoxAtTheLargestSizeThatFits) {
    Object* canvas = ui::CreateCanvas();
    auto* text = ui::CreateUiObject("t", &canvas->transform(), {300, 60})->AddComponent<ui::Text>();
    text->fontSize = 50;
    text->SetText("Achievements and more");
    const Vector2 natural = text->PreferredSize();
    ASSERT_GT(natural.x, 300.0f) << "the label leaves its box at its own size";
    EXPECT_EQ(text->DrawnFontSize(), 50) << "no best fit: drawn as it is";

    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 12;
    const int fitted = text->DrawnFontSize();
    EXPECT_LT(fitted, 50);
    EXPECT_LE(text->DrawnSize().x, 300.0f);
    // Proves that the fitted size is the largest: with best fit off, PreferredSize measures the
    // label one size up, and that must be wider than the 300 box. The size of 50 is put back
    // afterwards, since best fit shrinks from fontSize.
    text->fontSize = fitted + 1;
    text->resizeTextForBestFit = false;
    EXPECT_GT(text->PreferredSize().x, 300.0f) << "one size up would not fit";
    text->fontSize = 50;
    text->resizeTextForBestFit = true;
    ui::Canvas::BuildDrawList(1080, 1920);
    const auto& q = ui::Canvas::FrameDrawList().quads;
    ASSERT_EQ(q.size(), 1u);
    EXPECT_LE(q[0].corners[2].x - q[0].corners[0].x, 300.5f) << "drawn at the fitted size";

    // The smallest size wins over the box: at 40 the label is drawn at 40 even where only a
    // smaller size would fit.
    text->resizeTextMinSize = 40;
    EXPECT_EQ(text->DrawnFontSize(), 40) << "never below the smallest size";
    text->SetText("Hi");
    EXPECT_EQ(text->DrawnFontSize(), 50) << "a label that fits keeps its size";
}
