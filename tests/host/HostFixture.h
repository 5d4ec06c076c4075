#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "core/EventCenter.h"
#include "core/GameData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "host/HostContract.h"
#include "host/OpenADController.h"
#include "host/RewardSlots.h"
#include "host/ShareLobby.h"
#include "host/ScriptedHost.h"

namespace hosttest {

/// The lobby of the share controls under test: notes the pending reward and the tips.
struct RecordingShareLobby : tumble::ShareLobby {
    bool armed = false;
    std::vector<std::string> tips;
    bool ShareRewardArmed() const override { return armed; }
    void SetShareRewardArmed(bool a) override { armed = a; }
    void ShowLobbyTip(const std::string& text, float seconds) override {
        tips.push_back(text + "/" + std::to_string(static_cast<int>(seconds)));
    }
};

/// A world with the scripted host installed, the ad bridge on its named object, an event bus,
/// and test receivers in all ten reward slots (a table on an object of the world) that record
/// what they paid.
class HostFixture : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        MakeSlots();
        auto scripted = std::make_unique<tumble::ScriptedHost>();
        host = scripted.get();
        tumble::HostApplication::Install(std::move(scripted));
        events = engine::Object::Create("EventCenter")->AddComponent<tumble::EventCenter>();
    }
    void TearDown() override {
        TestWorld::TearDown();
    }

    /// A fresh world and a fresh scripted host, as a new case of a table needs.
    void Restart() {
        engine::World::Reset();
        paid.clear();
        auto scripted = std::make_unique<tumble::ScriptedHost>();
        host = scripted.get();
        tumble::HostApplication::Install(std::move(scripted));
        events = engine::Object::Create("EventCenter")->AddComponent<tumble::EventCenter>();
        MakeSlots();
    }

    tumble::OpenADController* MakeBridge() {
        return engine::Object::Create(tumble::host::kAdObject)->AddComponent<tumble::OpenADController>();
    }
    /// One frame of real time (the delivery point runs in it).
    void Frame(float dt = 0.02f) { engine::World::Frame(dt); }

    tumble::ScriptedHost* host = nullptr;
    tumble::EventCenter* events = nullptr;
    std::vector<int> paid;
    /// The test receivers' table, on an object of the world.
    tumble::RewardSlots* slots = nullptr;

private:
    void MakeSlots() {
        slots = &tumble::RewardSlots::On(*engine::Object::Create("TestRewardSlots"));
        for (int s = 0; s < tumble::RewardSlots::kCount; ++s)
            slots->Set(s, [this, s] {
                paid.push_back(s);
                return true;
            });
    }

};

}  // namespace hosttest
