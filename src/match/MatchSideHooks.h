#pragma once

namespace tumble {

class MatchCameraSource;

/// The match and training controllers' cameras, for what faces the camera in core and arena;
/// the scene builders and the spawners hand it to those props as they make them. One for the
/// program's life.
const MatchCameraSource& MatchSideCameras();

}  // namespace tumble
