#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/WorldInternal.h"
#include "rewards/LobbyStartOrder.h"

namespace {

using tumble::LobbyStartOrder;
using tumble::LobbyStartStep;

class LobbyStart : public testutil::TestWorld {};

// Steps registered in any order run once, in the fixed order, after every component started.
TEST_F(LobbyStart, RunsStepsOnceInFixedOrderAfterEveryStart) {
    std::vector<std::string> seen;
    // Panels register while the scene is still being built, before anything has woken.
    std::optional<engine::detail::BuildBatch> build;
    build.emplace();
    auto* order = engine::Object::Create("LobbyStart")->AddComponent<LobbyStartOrder>();
    ASSERT_EQ(LobbyStartOrder::Instance.Get(), order);
    order->Add(LobbyStartStep::AwardPanel, [&] { seen.push_back("award"); });
    order->Add(LobbyStartStep::StrengthAndGold, [&] { seen.push_back("strength"); });
    order->Add(LobbyStartStep::DayReset, [&] { seen.push_back("day"); });
    order->Add(LobbyStartStep::StrengthAndGold, [&] { seen.push_back("gold"); });
    order->Add(LobbyStartStep::SignInAndWheel, [&] { seen.push_back("wheel"); });
    order->Add(LobbyStartStep::MedalCommit, [&] { seen.push_back("medal"); });

    // A component made after the order still starts before the steps run.
    struct Late : engine::Component {
        std::vector<std::string>* seen = nullptr;
        void Start() override { seen->push_back("late start"); }
    };
    engine::Object::Create("Late")->AddComponent<Late>()->seen = &seen;
    build.reset();

    engine::World::Frame(1.0f / 60.0f);
    engine::World::Frame(1.0f / 60.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"late start", "day", "medal", "strength", "gold", "wheel", "award"}));
    EXPECT_EQ(order->ranSteps().size(), 6u);
    EXPECT_EQ(LobbyStartOrder::Instance.Get(), order);
}

}  // namespace
