#pragma once

namespace tumble {

/// The development aids (the log switch, the frame-rate label, the ball field, the replay keys,
/// the medal field, the match's debug keys and switches) belong to debug builds only: a release
/// build leaves them out of its scenes and their input does nothing there.
#ifdef NDEBUG
inline constexpr bool kDebugTools = false;
#else
inline constexpr bool kDebugTools = true;
#endif

}  // namespace tumble
