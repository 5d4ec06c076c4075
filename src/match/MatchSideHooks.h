#pragma once

namespace tumble {

struct MatchCameraSources;

/// The match and training controllers' cameras, for what faces the camera in core; handed over
/// by the scene builder of a stage that runs a match. Built on the first call; never changes after.
const MatchCameraSources& MatchSideCameras();

}  // namespace tumble
