/*
 * Checks that an active list holds just those components that are enabled on active objects, in
 * creation order however often they are switched off and on. A test component enters itself in its
 * own list, and the tests compare the ids found there after each change. Cameras are then checked
 * as a real user of such a list, sorted by depth on top of that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestWorld.h"
#include "engine/ActiveList.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

/// Joins its own list, and notes whether it was a member when its enable calls arrived.
class Member : public Component {
public:
    // Joining in the constructor only ties the component to the list; it appears there once it is
    // enabled on an active object.
    explicit Member(int id = 0) : id(id) { JoinActiveList(ActiveList<Member>::Instance()); }
    void OnEnable() override { listedInOnEnable = Listed(); }
    void OnDisable() override { listedInOnDisable = Listed(); }
    bool Listed() const {
        const auto& items = ActiveList<Member>::Instance().items();
        return std::find(items.begin(), items.end(), this) != items.end();
    }
    int id;
    // Both flags start at the opposite of what is expected, so a call that never arrives fails the
    // test too.
    bool listedInOnEnable = false;
    bool listedInOnDisable = true;
};

std::vector<int> Ids() {
    std::vector<int> out;
    for (Member* m : ActiveList<Member>::Instance().items()) out.push_back(m->id);
    return out;
}

class ActiveListTest : public testutil::TestWorld {};

TEST_F(ActiveListTest, HoldsTheEnabledComponentsOfActiveObjectsInCreationOrder) {
    Object* parent = Object::Create("parent");
    auto* a = Object::Create("a", &parent->transform())->AddComponent<Member>(1);
    auto* b = Object::Create("b")->AddComponent<Member>(2);
    Object* sleeping = Object::Create("sleeping");
    // Switched off before the component is added, so member 3 is created in third place but stays
    // unlisted until its object wakes.
    sleeping->SetActive(false);
    sleeping->AddComponent<Member>(3);
    auto* d = Object::Create("d")->AddComponent<Member>(4);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(a->listedInOnEnable);

    a->SetEnabled(false);
    EXPECT_FALSE(a->listedInOnDisable);
    EXPECT_EQ(Ids(), (std::vector<int>{2, 4}));
    a->SetEnabled(true);  // back in its creation place, not at the end
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 4}));

    // Switching off the parent also removes member 1, whose own object was not touched.
    parent->SetActive(false);
    sleeping->SetActive(true);
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 4}));
    parent->SetActive(true);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4}));

    // One call destroys a component and the other a whole object; both leave the list at the same
    // point.
    Object::Destroy(b);
    Object::Destroy(&d->object());
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4}));  // until their OnDisable at the end of the frame
    World::Frame(0.0f);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 3}));

    World::Reset();
    EXPECT_TRUE(ActiveList<Member>::Instance().empty());
}

TEST_F(ActiveListTest, SceneObjectsJoinWhenTheSceneWakes) {
    // A start value the list cannot produce here, so the 0 below proves that the builder ran.
    size_t seenDuringBuild = 99;
    SceneManager::Register(0, "Built", [&] {
        Object::Create("m")->AddComponent<Member>(7);
        seenDuringBuild = ActiveList<Member>::Instance().size();
    });
    SceneManager::LoadSceneImmediate("Built");
    EXPECT_EQ(seenDuringBuild, 0u);
    EXPECT_EQ(Ids(), (std::vector<int>{7}));
}

TEST_F(ActiveListTest, CamerasComeFromTheListByDepthThenCreation) {
    auto* first = Object::Create("first")->AddComponent<Camera>();
    auto* overlay = Object::Create("overlay")->AddComponent<Camera>();
    // The higher depth puts the overlay behind the main camera, although it was created before it.
    overlay->depth = 1.0f;
    Object* mainObject = Object::Create("main");
    mainObject->SetTag("MainCamera");
    auto* main = mainObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first, main, overlay}));
    EXPECT_EQ(Camera::main(), main);
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first, main, overlay}));
    // No other camera stands in when the tagged one is inactive.
    mainObject->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first, overlay}));
}

}  // namespace
