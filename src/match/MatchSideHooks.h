#pragma once

namespace tumble {

class MatchCameraSource;
struct MatchHooks;

/// The match side's answers to what the bodies ask: the match classes' slots and the arena's
/// (arena/ArenaHooks.h), every slot filled. The scene builders hand it over to every stage that
/// runs a match. Built on the first call; never changes after.
const MatchHooks& MatchSideHooks();

/// The match and training controllers' cameras, for what faces the camera in core and arena;
/// the scene builders and the spawners hand it to those props as they make them. One for the
/// program's life.
const MatchCameraSource& MatchSideCameras();

// Each match class fills the slots it answers, beside its class-wide fields.
void FillStartGameHooks(MatchHooks& h);
void FillLogicHooks(MatchHooks& h);
void FillGameControllerHooks(MatchHooks& h);
void FillThrowBallFactoryHooks(MatchHooks& h);
void FillCubeColliderHooks(MatchHooks& h);
void FillUIControllerHooks(MatchHooks& h);
void FillNewPlayerHelpControllerHooks(MatchHooks& h);
void FillGearTileFillHooks(MatchHooks& h);
void FillPlayerScoreControllerHooks(MatchHooks& h);

}  // namespace tumble
