/*
 * Builds small physics scenes for tests and logs the contact callbacks they cause. A test places a
 * floor, boxes and balls through the fixture, may attach a recorder to one of them, then advances
 * the world in fixed 0.02 s frames. The callbacks raised while stepping end up as strings in the
 * recorder, so a test can check both their order and their number. The public wrappers exist
 * because the underlying helpers are protected and free functions could not reach them.
 */
#pragma once
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace testutil {

/// Records contact calls in order ("enter:floor", "stay:floor", ...), with the last report.
class ContactRecorder : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& c) override { Add("enter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("exit", c); }
    void OnTriggerEnter(engine::Collider& o) override { calls.push_back("tenter:" + o.name()); }
    void OnTriggerStay(engine::Collider& o) override { calls.push_back("tstay:" + o.name()); }
    void OnTriggerExit(engine::Collider& o) override { calls.push_back("texit:" + o.name()); }
    void OnJointBreak(float f) override {
        calls.push_back("break");
        breakForce = f;
    }
    int Count(const std::string& call) const {
        int n = 0;
        // The comparison yields 0 or 1, so n grows by one for each exact match; "enter:floor" does
        // not count "enter:floor2".
        for (auto& c : calls) n += c == call;
        return n;
    }
    std::vector<std::string> calls;
    engine::Collision last;
    float breakForce = 0;

private:
    void Add(const char* what, const engine::Collision& c) {
        // A collision without an object is logged with "?" as its name, so the entry still shows
        // up in the order.
        calls.push_back(std::string(what) + ":" + (c.gameObject ? c.gameObject->name() : "?"));
        last = c;
    }
};

/// A fresh world with a fixed 0.02 s step; Step(n) runs n frames of exactly one physics step.
class PhysicsWorld : public TestWorld {
public:
    // Scene helpers for free functions that drive a test.
    engine::Rigidbody* MakeBox(const engine::Vector3& pos, float mass) { return Box(pos, mass); }
    engine::Object* MakeFloor() { return Floor(); }
    void StepFor(int n) { Step(n); }

protected:
    void Step(int n = 1) { Frames(n, 0.02f); }

    engine::Object* Floor(float y = 0.0f, const std::string& name = "floor") {
        auto* o = engine::Object::Create(name);
        // The slab is 1 unit thick and y names its top face, so the centre goes half a unit lower:
        // y = 0 puts the centre at -0.5. No Rigidbody is added, unlike in Box and Ball.
        o->transform().SetPosition({0, y - 0.5f, 0});
        o->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        return o;
    }
    engine::Rigidbody* Box(const engine::Vector3& pos, float mass = 1.0f, const std::string& name = "box",
                           engine::Vector3 size = engine::Vector3(1.0f)) {
        auto* o = engine::Object::Create(name);
        o->transform().SetPosition(pos);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    engine::Rigidbody* Ball(const engine::Vector3& pos, float radius = 0.5f, float mass = 1.0f,
                            const std::string& name = "ball") {
        auto* o = engine::Object::Create(name);
        o->transform().SetPosition(pos);
        o->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
};

}  // namespace testutil
