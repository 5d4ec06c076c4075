#include "core/MatchCamera.h"

#include "core/GameData.h"

namespace tumble {

namespace {
const MatchCameraSources kNone{};
}  // namespace

const MatchCameraSources* MatchCameraSources::current_ = &kNone;

const MatchCameraSources& MatchCameraSources::None() { return kNone; }
void MatchCameraSources::Use(const MatchCameraSources& sources) { current_ = &sources; }

engine::Camera* FindMatchCamera() {
    const MatchCameraSources& from = MatchCameraSources::Get();
    if (GameData::IsNewPlayerHelp) return from.training ? from.training() : nullptr;
    return from.match ? from.match() : nullptr;
}

}  // namespace tumble
