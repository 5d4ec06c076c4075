#pragma once

namespace tumble {

/// Hands a stage that runs a match (or plays as one: the sandbox, the fall road, the body report)
/// what its lower layers ask of the higher ones: the match side's hooks for the bodies and the
/// bots' answers for the match.
void HandMatchHooks();
/// Hands a stage without a match the stand-ins: the bodies' hooks answer their defaults and no
/// bots answer the match.
void HandNoMatchHooks();

}  // namespace tumble
