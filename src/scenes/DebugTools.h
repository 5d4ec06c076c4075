#pragma once

namespace tumble {

class MatchLinks;

/// Debug builds only (kDebugTools); a release build adds nothing. Called once a scene where bodies
/// run is built: the replay recorder the bodies and the camera ask every step, the log switch and
/// the frame-rate label; a match stage (`matchStage`) also gets the ball and tower fields. The
/// recorder asks the round of `links` (the scene's match, or none).
void AddDebugTools(const MatchLinks& links, bool matchStage = false);

}  // namespace tumble
