/*
 * Puts the debug helpers together in code: one plain object carries the replay recorder and the
 * log switch, and a canvas carries the frame-rate label and, on a match stage, two input fields.
 * Field builds on the two smaller helpers, placing its parts with TopLeft and filling them with
 * Write.
 */
#include "scenes/DebugTools.h"

#include <string>

#include "characters/MatchLinks.h"
#include "characters/ReplayRecorderGate.h"
#include "core/ClosedDebugLog.h"
#include "core/DebugBuild.h"
#include "core/MyReplayRecorder.h"
#include "core/Names.h"
#include "core/ShowFPS.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "match/BallDebugInput.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

/// A rectangle hung from the canvas's top-left corner, `top` units down.
Object* TopLeft(const std::string& name, Object& parent, Vector2 size, float left, float top) {
    Object* o = engine::ui::CreateUiObject(name, &parent.transform(), size);
    auto* rt = o->GetComponent<engine::ui::RectTransform>();
    // Anchors and pivot are all the top-left corner, so the position is that corner's own offset.
    // Y grows upwards, hence the minus: a top of 560 becomes -560.
    rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rt->SetPivot({0.0f, 1.0f});
    rt->SetAnchoredPosition({left, -top});
    return o;
}

engine::ui::Text* Write(Object& o, const std::string& text, int size, Color colour) {
    auto* t = o.AddComponent<engine::ui::Text>();
    // Typed text shows as it is, with no tag read as formatting.
    t->supportRichText = false;
    t->fontSize = size;
    t->alignment = engine::ui::TextAnchor::UpperLeft;
    t->raycastTarget = false;
    t->SetColor(colour);
    t->SetText(text);
    return t;
}

engine::ui::InputField* Field(const std::string& name, Object& parent, float top, const std::string& hint) {
    Object* o = TopLeft(name, parent, {260.0f, 56.0f}, 10.0f, top);
    o->AddComponent<engine::ui::Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.8f));
    auto* field = o->AddComponent<engine::ui::InputField>();
    // Text and placeholder share one rectangle, so the hint stands where typing starts. In the 260
    // by 56 box it leaves 10 at each side, 4 above and 2 below.
    Object* text = TopLeft("Text", *o, {240.0f, 50.0f}, 10.0f, 4.0f);
    field->textComponent = Write(*text, "", 30, Color::Black());
    Object* shown = TopLeft("Placeholder", *o, {240.0f, 50.0f}, 10.0f, 4.0f);
    field->placeholder = Write(*shown, hint, 30, Color(0.45f, 0.45f, 0.5f));
    return field;
}

}  // namespace

void AddDebugTools(const MatchLinks& links, bool matchStage) {
    // This is no template, so the code below must still compile in a release build.
    if constexpr (!kDebugTools) return;
    Object* tools = Object::Create(names::kDebugToolsObject);
    // The gate keeps the links, and with them the match's answers, for as long as it stands.
    tools->AddComponent<MyReplayRecorder>()->matchGate = [links] { return MatchReplayGate(links.round()); };
    tools->AddComponent<ClosedDebugLog>()->logEnabled = true;

    Object* canvas = engine::ui::CreateCanvas(names::kDebugCanvas, 100);
    auto* fps = canvas->AddComponent<ShowFPS>();
    Object* label = TopLeft(names::kDebugFpsLabel, *canvas, {400.0f, 400.0f}, 0.0f, 400.0f);
    // The component is added before its label because the label's first text comes from it.
    fps->label = Write(*label, fps->Label(), 30, Color(0.0f, 1.0f, 0.0f));

    // The ball field needs a match: its player and its object ids.
    if (!matchStage) return;
    auto* balls = canvas->AddComponent<BallDebugInput>();
    balls->ballInput = Field(names::kDebugBallInput, *canvas, 560.0f, "ball id");
    // 70 below the first field, which is 56 high, so 14 stay free between them.
    balls->towerInput = Field(names::kDebugTowerInput, *canvas, 630.0f, "tower");
}

}  // namespace tumble
