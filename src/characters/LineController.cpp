#include "characters/LineController.h"

#include <string>

#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tumble {

namespace {

constexpr const char* kTag = "LineController";

// A held ball's dots are divided by the ball's own scale so that their world size does not
// depend on the ball's size; a zero scale (a ball shrunk to nothing) keeps them unscaled
// rather than infinite.
float ParentScaleCompensation(const engine::Transform& parent) {
    const float x = parent.localScale().x;
    return x != 0.0f ? 1.0f / x : 1.0f;
}

}  // namespace

void LineController::Start() {
    if (type == 2) lineHeight = 1.0f;
    path = ParabolaPath(beginPos, endPos, lineHeight, kGravity);
    InitList();
}

void LineController::Update() {
    if (type == 2) {
        drawLine();
    } else if (type == 1) {
        // A marker missing from the object is a template fault; the line then follows whatever
        // end point it is given, as a moving marker's would.
        const LineMarker* marker = GetComponent<LineMarker>();
        if (marker && marker->IsStaticMarker())
            ResetLine();
        else
            drawLine();
    }
}

engine::Object* LineController::MakeDot() {
    // Made under this object directly, so the template's local pose becomes the dot's local
    // pose: the line's own world pose is not kept.
    engine::Object* dot = PrefabTemplates::LineBall.Instantiate(&transform());
    if (dot) lineList.emplace_back(dot);
    return dot;
}

void LineController::InitList() {
    const engine::Vector3 scale = engine::Vector3(1.0f) * ParentScaleCompensation(transform());
    for (int i = 0; i < initCount; ++i) {
        engine::Object* dot = MakeDot();
        if (!dot) return;  // no template: the registry has logged it
        dot->transform().SetLocalScale(scale);
        dot->SetActive(false);
    }
}

void LineController::ResetLine() { ResetLastBall(0); }

void LineController::ResetLastBall(int index) {
    for (size_t i = index < 0 ? 0 : static_cast<size_t>(index); i < lineList.size(); ++i)
        if (engine::Object* dot = lineList[i].Get()) dot->SetActive(false);
}

void LineController::drawLine() {
    if (endPos.x == 0.0f && endPos.y == 0.0f && endPos.z == 0.0f) return;
    if (showCount <= 0) {
        // Template data no part of the game produces: the step between dots would never end the
        // walk along the arc.
        if (!warnedShowCount_)
            engine::Log::Warn(kTag, "showCount " + std::to_string(showCount) + " is not positive: the line is hidden");
        warnedShowCount_ = true;
        ResetLine();
        return;
    }
    const engine::Object* begin = beginObject.Get();
    beginPos = begin ? begin->transform().position() : transform().position();
    path.Init(beginPos, endPos, lineHeight, kGravity);
    const float total = path.totalTime();
    const float step = total / static_cast<float>(showCount);

    const float compensation = ParentScaleCompensation(transform());
    // Placing a dot at a world point inverts this object's world matrix; every dot's move would
    // otherwise have it derived and inverted again, for dots are this object's children and
    // moving one does not move their parent. The product is InverseTransformPoint's, the same
    // bits. A dot moved to another parent is placed the long way.
    const glm::mat4 worldToLine = glm::inverse(transform().localToWorldMatrix());
    int index = 0;
    for (float t = kFirstDotTime; t < total; t += step) {
        engine::Object* dot = nullptr;
        if (index < static_cast<int>(lineList.size())) {
            dot = lineList[static_cast<size_t>(index)].Get();
            if (dot) dot->SetActive(true);
        } else {
            dot = MakeDot();
            if (!dot) break;  // no template: nothing more to place
        }
        if (dot) {
            const engine::Vector3 at = path.GetPosition(t);
            if (dot->transform().parent() == &transform())
                dot->transform().SetLocalPosition(engine::Vector3(worldToLine * glm::vec4(at, 1.0f)));
            else
                dot->transform().SetPosition(at);
            if (type == 2) {
                const float size = (static_cast<float>(showCount) + 4.0f - static_cast<float>(index)) * compensation * 0.04f;
                dot->transform().SetLocalScale(engine::Vector3(size));
                dot->SetLayer(ballLayer);
            } else {
                const float size = (static_cast<float>(showCount) + 0.5f - static_cast<float>(index)) * 0.05f;
                dot->transform().SetLocalScale(engine::Vector3(size));
                // The tower's arc is seen wherever its marker is: by the gunner's camera, and by
                // the player's camera only while a bot mans the tower. The water layer would hide
                // it from the gunner, whose camera leaves out the bots' aim dots.
                dot->SetLayer(object().layer());
            }
        }
        ++index;
    }
    ResetLastBall(index);
}

void LineController::DestroyAll() {
    for (engine::Transform* child : transform().children()) engine::Object::Destroy(&child->object());
    lineList.clear();
}

}  // namespace tumble
