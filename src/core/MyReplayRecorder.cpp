#include "core/MyReplayRecorder.h"

#include "core/ClassStatics.h"

namespace tumble {

bool MyReplayRecorder::isPlaying = false;
static const ClassStatics::Registrar kStaticsMyReplayRecorder{"MyReplayRecorder", [] {
    MyReplayRecorder::isPlaying = false;
}};

}  // namespace tumble
