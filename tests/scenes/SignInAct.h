#pragma once
#include <gtest/gtest.h>

#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "rewards/SevenDaysController.h"

namespace testutil {

/// What a player does to take today's sign-in reward plainly in the lobby: opens the sign-in
/// panel by its button, lets a frame of `frame` seconds pass and presses the plain claim. Fails
/// the calling test when the button or the panel is missing.
inline void SignInPlainly(float frame) {
    engine::Object* canvas = engine::Object::Find(tumble::names::kCanvas);
    engine::Transform* open = canvas ? canvas->transform().Find(tumble::names::kSevenDaysOpenButton) : nullptr;
    ASSERT_NE(open, nullptr);
    open->object().GetComponent<engine::ui::Button>()->Press();
    engine::World::Frame(frame);
    ASSERT_NE(tumble::SevenDaysController::Instance.Get(), nullptr);
    tumble::SevenDaysController::Instance->NormalButtonClick();
}

}  // namespace testutil
