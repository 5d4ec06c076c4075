#pragma once
#include "characters/IBody.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/physics/BoxCollider.h"
#include "match/Logic.h"
#include "TestWorld.h"

namespace testutil {

/// A fresh world in which the match phase already reads "playing", as the bodies expect once a
/// stage has started.
class BodyTestWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::Logic::gameState = tumble::GameConstants::GameState::Playing;
    }
};

/// A body of either kind with none of the kinds' own behaviour.
class TestBody : public tumble::IBody {
public:
    explicit TestBody(bool player = true) : player_(player) {}
    bool IsPlayerBody() const override { return player_; }

private:
    bool player_;
};

/// A static box; `size` full edge lengths, rotated about z by tiltDeg.
inline engine::Object* MakeBox(const engine::Vector3& centre, const engine::Vector3& size, const char* tag = "Ground",
                               float tiltDeg = 0.0f, int layer = 0) {
    engine::Object* box = engine::Object::Create("box");
    box->transform().SetPosition(centre);
    box->transform().SetRotation(engine::Math3::Euler(0.0f, 0.0f, tiltDeg));
    box->SetTag(tag);
    box->SetLayer(layer);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    return box;
}

/// A floor whose top lies at y = 0.
inline engine::Object* MakeFloor() { return MakeBox({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

}  // namespace testutil
