#include "core/MatchCamera.h"

#include "core/GameData.h"

namespace tumble {

MatchCameraSources& MatchCameraSources::Get() {
    static MatchCameraSources sources;
    return sources;
}

engine::Camera* FindMatchCamera() {
    const MatchCameraSources& from = MatchCameraSources::Get();
    if (GameData::IsNewPlayerHelp) return from.training ? from.training() : nullptr;
    return from.match ? from.match() : nullptr;
}

}  // namespace tumble
