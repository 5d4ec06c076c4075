#pragma once

namespace tumble {

/// Registers the builder of every scene of the game with the engine's scene manager.
/// Scene 0 "Loading" is the boot scene; the others are filled in as their subsystems come.
void RegisterGameScenes();

/// Builds the boot scene's content (the configuration readers and the services that live from
/// boot on). Called by the "Loading" builder.
void BuildLoadingScene();

}  // namespace tumble
