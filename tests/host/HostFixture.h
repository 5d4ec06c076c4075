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
#include "host/HostHooks.h"
#include "host/OpenADController.h"
#include "host/RewardSlots.h"
#include "host/ScriptedHost.h"

namespace hosttest {

/// A world with the scripted host installed, the ad bridge on its named object, an event bus,
/// and test receivers in all ten reward slots that record what they paid. The slot table and
/// the lobby hooks are put back as they were afterwards.
class HostFixture : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        for (int s = 0; s < tumble::RewardSlots::kCount; ++s) {
            savedSlots_[static_cast<size_t>(s)] = tumble::RewardSlots::At(s);
            tumble::RewardSlots::At(s) = [this, s] {
                paid.push_back(s);
                return true;
            };
        }
        savedHooks_ = tumble::HostHooks::Get();
        auto scripted = std::make_unique<tumble::ScriptedHost>();
        host = scripted.get();
        tumble::HostApplication::Install(std::move(scripted));
        events = engine::Object::Create("EventCenter")->AddComponent<tumble::EventCenter>();
    }
    void TearDown() override {
        for (int s = 0; s < tumble::RewardSlots::kCount; ++s)
            tumble::RewardSlots::At(s) = savedSlots_[static_cast<size_t>(s)];
        tumble::HostHooks::Get() = savedHooks_;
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
    }

    tumble::OpenADController* MakeBridge() {
        return engine::Object::Create(tumble::host::kAdObject)->AddComponent<tumble::OpenADController>();
    }
    /// One frame of real time (the delivery point runs in it).
    void Frame(float dt = 0.02f) { engine::World::Frame(dt); }

    tumble::ScriptedHost* host = nullptr;
    tumble::EventCenter* events = nullptr;
    std::vector<int> paid;

private:
    std::array<tumble::RewardSlots::Receiver, tumble::RewardSlots::kCount> savedSlots_;
    tumble::HostHooks savedHooks_;
};

}  // namespace hosttest
