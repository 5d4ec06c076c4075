#pragma once
#include <string>

namespace engine {
class Animator;
}

namespace tumble {

/// Adds an event calling `functionName` at the end of clip number `clipIndex` (0-based, in the
/// order the animator's controller first uses them). Nothing when the animator, its controller or
/// the clip is missing, or when the clip already ends with that event (the clips are shared, and
/// a second gear must not double it).
void AddClipEndEvent(engine::Animator* animator, int clipIndex, const std::string& functionName);

}  // namespace tumble
