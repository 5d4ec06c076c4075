#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "characters/CharacterTemplates.h"
#include "characters/LineController.h"
#include "characters/LineRenderController.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Object;
using engine::Vector3;
using tumble::LineController;

constexpr float kG = 9.8f;
// Both ends level: the flight time is twice the fall from the apex, so a wanted time T needs
// the apex g T² / 8 above them.
float HeightForTime(float seconds) { return kG * seconds * seconds / 8.0f; }

const Vector3 kEnd(4.0f, 0.0f, 0.0f);

/// The tower's aim marker as the line sees it.
class TestMarker : public engine::Component, public tumble::LineMarker {
public:
    bool isStatic = false;
    bool IsStaticMarker() const override { return isStatic; }
};

class AimLineTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterCharacterTemplates();
        tumble::PrefabTemplates::LoadAll();
    }
    /// A line on an object of uniform scale `scale` at the origin, its begin object a child at
    /// the origin too; set-up has not run yet.
    LineController* Line(int type, float scale = 1.0f) {
        Object* owner = Object::Create("Ball");
        owner->transform().SetLocalScale(Vector3(scale));
        Object* begin = Object::Create("Start", &owner->transform());
        auto* line = owner->AddComponent<LineController>();
        line->type = type;
        line->beginObject = begin;
        return line;
    }
    /// Runs set-up, then draws an arc of `seconds` flight time to kEnd.
    void Draw(LineController& line, float seconds) {
        Frames(1);
        line.lineHeight = HeightForTime(seconds);
        line.updateEndPos(kEnd);
        line.drawLine();
        ASSERT_NEAR(line.path.totalTime(), seconds, 1e-4f);
    }
    static std::vector<Object*> Shown(const LineController& line) {
        std::vector<Object*> out;
        for (const auto& dot : line.lineList)
            if (dot && dot->activeSelf()) out.push_back(dot.Get());
        return out;
    }
};

TEST_F(AimLineTest, SetUpMakesHiddenDotsUnderTheLine) {
    struct Case {
        int type;
        int initCount;
        float scale;
        float height;  // after set-up
    };
    const Case cases[] = {
        {2, 10, 1.0f, 1.0f}, {2, 10, 2.0f, 1.0f}, {1, 10, 0.5f, 2.0f}, {0, 3, 1.0f, 2.0f}, {2, 0, 1.0f, 1.0f}, {1, -2, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " count " << c.initCount << " scale " << c.scale);
        LineController* line = Line(c.type, c.scale);
        line->initCount = c.initCount;
        Frames(2);
        EXPECT_FLOAT_EQ(line->lineHeight, c.height);
        ASSERT_EQ(line->lineList.size(), static_cast<size_t>(c.initCount > 0 ? c.initCount : 0));
        EXPECT_TRUE(Shown(*line).empty());  // no end point yet
        for (const auto& dot : line->lineList) {
            EXPECT_EQ(dot->transform().parent(), &line->transform());
            EXPECT_NEAR(dot->transform().localScale().x, 1.0f / c.scale, 1e-6f);
        }
    }
}

TEST_F(AimLineTest, DotsSitAlongTheArcAtTheirTimes) {
    struct Case {
        float seconds;
        int shown;
    };
    // 1 s: 0.1, 0.243, ... 0.957; 0.5 s: 0.1 to 0.457 and the seventh hidden; all seven only
    // above 0.7 s; none at 0.1 s and less (just below it, as the float flight time of an arc of
    // exactly 0.1 s may round either way).
    const Case cases[] = {{1.0f, 7}, {0.5f, 6}, {0.72f, 7}, {0.69f, 6}, {0.0999f, 0}, {0.05f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        LineController* line = Line(1);
        Draw(*line, 2.0f);  // a long arc first, so the case must hide what it no longer needs
        Draw(*line, c.seconds);
        const std::vector<Object*> shown = Shown(*line);
        ASSERT_EQ(static_cast<int>(shown.size()), c.shown);
        EXPECT_EQ(line->lineList.size(), 10u);
        for (int i = 0; i < c.shown; ++i) {
            // The pool is walked in order: the first dots are the shown ones.
            EXPECT_EQ(line->lineList[static_cast<size_t>(i)].Get(), shown[static_cast<size_t>(i)]);
            const float t = 0.1f + static_cast<float>(i) * c.seconds / 7.0f;
            const Vector3 p = shown[static_cast<size_t>(i)]->transform().position();
            EXPECT_NEAR(p.x, kEnd.x * t / c.seconds, 1e-4f) << i;  // x moves uniformly
            EXPECT_NEAR(p.z, 0.0f, 1e-5f);
            const float tPeak = c.seconds / 2.0f;
            const float height = HeightForTime(c.seconds);
            EXPECT_NEAR(p.y, height - 0.5f * kG * (t - tPeak) * (t - tPeak), 1e-4f) << i;
        }
    }
}

// A dot lands on its point of the arc exactly as placing it at that world point would put it,
// bit for bit, under a line that is moved, turned, scaled and parented, and again after the
// line has moved; a dot taken to another parent still lands on its point.
TEST_F(AimLineTest, DotsLandWhereAWorldPlacementPutsThem) {
    Object* holder = Object::Create("Hand");
    holder->transform().SetPosition(Vector3(0.3f, 1.1f, -2.0f));
    holder->transform().SetEulerAngles(Vector3(10.0f, 35.0f, -5.0f));
    LineController* line = Line(2, 0.7f);
    line->transform().SetParent(&holder->transform(), false);
    line->transform().SetLocalPosition(Vector3(0.1f, 0.2f, 0.3f));
    Frames(1);
    Object* elsewhere = Object::Create("Elsewhere");
    elsewhere->transform().SetPosition(Vector3(5.0f, 0.0f, 1.0f));
    elsewhere->transform().SetEulerAngles(Vector3(0.0f, 80.0f, 0.0f));
    line->lineList[1]->transform().SetParent(&elsewhere->transform());
    for (const Vector3& end : {Vector3(4.0f, 0.0f, 3.0f), Vector3(-2.5f, 0.5f, 6.0f)}) {
        holder->transform().Translate(Vector3(0.4f, 0.0f, 0.2f));
        line->updateEndPos(end);
        line->drawLine();
        const float step = line->path.totalTime() / static_cast<float>(line->showCount);
        int i = 0;
        for (float t = LineController::kFirstDotTime; t < line->path.totalTime(); t += step, ++i) {
            const engine::Transform& dot = line->lineList.at(static_cast<size_t>(i))->transform();
            const Vector3 want = dot.parent()->InverseTransformPoint(line->path.GetPosition(t));
            EXPECT_EQ(dot.localPosition(), want) << "dot " << i;
        }
        EXPECT_GT(i, 2);
    }
}

TEST_F(AimLineTest, DotsShrinkAlongTheArcAndTakeTheirLayer) {
    struct Case {
        int type;
        float parentScale;
        std::vector<float> sizes;  // local scale of dots 0 to 6
        int layer;
    };
    const Case cases[] = {
        {2, 1.0f, {0.44f, 0.40f, 0.36f, 0.32f, 0.28f, 0.24f, 0.20f}, 7},
        {2, 2.0f, {0.22f, 0.20f, 0.18f, 0.16f, 0.14f, 0.12f, 0.10f}, 7},
        // The tower's dots take the marker's own layer (12 here), never the held balls' one.
        {1, 1.0f, {0.375f, 0.325f, 0.275f, 0.225f, 0.175f, 0.125f, 0.075f}, 12},
        {1, 2.0f, {0.375f, 0.325f, 0.275f, 0.225f, 0.175f, 0.125f, 0.075f}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " scale " << c.parentScale);
        LineController* line = Line(c.type, c.parentScale);
        line->ballLayer = 7;
        line->object().SetLayer(12);
        Draw(*line, 1.0f);
        ASSERT_EQ(Shown(*line).size(), c.sizes.size());
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            const Object& dot = *line->lineList[i].Get();
            EXPECT_NEAR(dot.transform().localScale().x, c.sizes[i], 1e-5f) << i;
            EXPECT_NEAR(dot.transform().localScale().y, c.sizes[i], 1e-5f) << i;
            EXPECT_NEAR(dot.transform().localScale().z, c.sizes[i], 1e-5f) << i;
            EXPECT_EQ(dot.layer(), c.layer) << i;
        }
    }
}

TEST_F(AimLineTest, HeldBallLineFollowsItsBeginObjectEveryFrame) {
    LineController* line = Line(2);
    Frames(1);
    EXPECT_FLOAT_EQ(line->lineHeight, 1.0f);
    line->updateEndPos(Vector3(6.0f, 0.0f, 0.0f));
    Frames(1);
    ASSERT_EQ(Shown(*line).size(), 7u);
    line->beginObject->transform().SetPosition(Vector3(0.0f, 0.0f, 2.0f));
    Frames(1);
    EXPECT_EQ(line->beginPos, Vector3(0.0f, 0.0f, 2.0f));
    // The begin object is read at every drawing: the first dot left z = 0 with it.
    EXPECT_GT(line->lineList[0]->transform().position().z, 1.5f);
}

TEST_F(AimLineTest, LinesThatMustNotDrawLeaveTheirDotsAlone) {
    // A zero end point, before or after a drawing, and types other than 1 and 2, draw nothing.
    for (int type : {0, 3, -1}) {
        SCOPED_TRACE(type);
        LineController* line = Line(type);
        Frames(1);
        line->updateEndPos(kEnd);
        Frames(3);
        EXPECT_TRUE(Shown(*line).empty());
        EXPECT_EQ(line->lineList.size(), 10u);
    }

    LineController* line = Line(2);
    Frames(3);
    EXPECT_TRUE(Shown(*line).empty());  // end point never set
    line->updateEndPos(kEnd);
    Frames(1);
    std::vector<Vector3> drawn;
    for (Object* dot : Shown(*line)) drawn.push_back(dot->transform().position());
    ASSERT_EQ(drawn.size(), 7u);
    line->beginObject->transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    line->updateEndPos(Vector3(0.0f));
    Frames(2);
    const std::vector<Object*> after = Shown(*line);
    ASSERT_EQ(after.size(), drawn.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i]->transform().position(), drawn[i]) << i;
}

TEST_F(AimLineTest, StaticTowerMarkerKeepsItsLineHidden) {
    LineController* line = Line(1);
    auto* marker = line->object().AddComponent<TestMarker>();
    line->updateEndPos(kEnd);
    Frames(1);
    EXPECT_EQ(Shown(*line).size(), 7u);  // a moving marker draws
    marker->isStatic = true;
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        EXPECT_TRUE(Shown(*line).empty()) << frame;
        line->updateEndPos(kEnd + Vector3(0.0f, 0.0f, static_cast<float>(frame)));
    }
    EXPECT_EQ(line->lineList.size(), 10u);
}

TEST_F(AimLineTest, PoolGrowsOnlyWhenADrawingNeedsMore) {
    LineController* line = Line(1);
    line->initCount = 2;
    Draw(*line, 1.0f);
    ASSERT_EQ(line->lineList.size(), 7u);
    EXPECT_EQ(Shown(*line).size(), 7u);
    for (const auto& dot : line->lineList) EXPECT_EQ(dot->transform().parent(), &line->transform());
    const std::vector<engine::Handle<Object>> pool = line->lineList;
    Draw(*line, 1.0f);
    Draw(*line, 0.5f);
    EXPECT_EQ(line->lineList, pool);  // the same dots, none made, none dropped
    EXPECT_EQ(Shown(*line).size(), 6u);

    line->showCount = 9;
    Draw(*line, 2.0f);
    EXPECT_EQ(line->lineList.size(), 9u);
    EXPECT_EQ(Shown(*line).size(), 9u);
}

TEST_F(AimLineTest, ResetLineHidesEveryDotAndKeepsThePool) {
    LineController* line = Line(2);
    Draw(*line, 1.0f);
    ASSERT_EQ(Shown(*line).size(), 7u);
    line->SetEnabled(false);  // as the throw does, so no frame redraws it
    line->ResetLine();
    Frames(2);
    EXPECT_TRUE(Shown(*line).empty());
    EXPECT_EQ(line->lineList.size(), 10u);
    for (const auto& dot : line->lineList) EXPECT_TRUE(dot);
}

TEST_F(AimLineTest, DestroyAllEmptiesTheObject) {
    LineController* line = Line(1);
    Draw(*line, 1.0f);
    line->SetEnabled(false);  // an enabled line would refill its pool at the next drawing
    line->DestroyAll();
    Frames(1);
    EXPECT_TRUE(line->lineList.empty());
    EXPECT_EQ(line->transform().childCount(), 0);  // the begin object went too
}

TEST_F(AimLineTest, NonPositiveShowCountHidesTheLineOnce) {
    LineController* line = Line(1);
    Draw(*line, 1.0f);
    line->showCount = 0;
    engine::LogCapture log;
    Frames(3);
    EXPECT_TRUE(Shown(*line).empty());
    EXPECT_EQ(line->lineList.size(), 10u);
    EXPECT_EQ(log.Count("showCount"), 1);
}

TEST_F(AimLineTest, DotTemplateIsARenderOnlyBead) {
    ASSERT_FALSE(tumble::PrefabTemplates::LineBall.empty());
    EXPECT_EQ(tumble::PrefabTemplates::LineBall.path(), tumble::names::kLineBallTemplate);
    Object* dot = tumble::PrefabTemplates::LineBall.Instantiate();
    ASSERT_NE(dot, nullptr);
    EXPECT_NE(dot->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(dot->GetComponentInChildren<engine::Collider>(true), nullptr);
    // Every dot wears the same bead, a 0.5 m sphere: one mesh for all of them.
    Object* other = tumble::PrefabTemplates::LineBall.Instantiate();
    const auto* filter = dot->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh && other->GetComponent<engine::MeshFilter>());
    EXPECT_EQ(other->GetComponent<engine::MeshFilter>()->sharedMesh, filter->sharedMesh);
    const auto sphere = engine::MeshBuilder::Sphere(0.5f, 10, 6);
    EXPECT_EQ(filter->sharedMesh->vertices, sphere->vertices);
    EXPECT_EQ(filter->sharedMesh->triangles(), sphere->triangles());
}

TEST_F(AimLineTest, SetPointsReplacesEveryPoint) {
    Object* owner = Object::Create("LineRender");
    auto* renderer = owner->AddComponent<engine::LineRenderer>();
    renderer->receiveShadows = true;  // the template's renderer may take shadows; the set-up turns them off
    auto* controller = owner->AddComponent<tumble::LineRenderController>();
    EXPECT_FALSE(renderer->receiveShadows);
    const std::vector<Vector3> five = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {4, 0, 1}};
    const std::vector<Vector3> two = {{5, 5, 5}, {-1, 0, 2}};
    controller->SetPoints(five);
    EXPECT_EQ(renderer->GetPositions(), five);
    controller->SetPoints(two);
    EXPECT_EQ(renderer->GetPositions(), two);
    controller->SetPoints({});
    EXPECT_EQ(renderer->positionCount(), 0);

    // The body may switch the line object on and hand it points before its set-up has run.
    Object* late = Object::Create("LateLine");
    late->SetActive(false);
    auto* lateRenderer = late->AddComponent<engine::LineRenderer>();
    late->AddComponent<tumble::LineRenderController>()->SetPoints(two);
    EXPECT_EQ(lateRenderer->GetPositions(), two);
}

}  // namespace
