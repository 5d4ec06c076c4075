/*
 * Passes logEnabled on once; changing it after Start has no effect here.
 */
#include "core/ClosedDebugLog.h"

#include "engine/Log.h"

namespace tumble {

void ClosedDebugLog::Start() { engine::Log::SetEnabled(logEnabled); }

}  // namespace tumble
