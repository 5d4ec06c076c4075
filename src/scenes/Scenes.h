#pragma once

namespace engine {
class Object;
}

namespace tumble {

class MatchLinks;

/// Registers the builder of every scene of the game with the engine's scene manager.
/// Scene 0 "Loading" is the boot scene; the others are filled in as their subsystems come.
void RegisterGameScenes();

/// Builds the boot scene's content (the configuration readers and the services that live from
/// boot on). Called by the "Loading" builder.
void BuildLoadingScene();

/// The services that live from boot on (game data, events, statistics and its saver, the bag)
/// and the table readers every scene after the boot relies on, added to `readers`. The boot
/// scene uses it, and so does a stage opened without passing through the boot.
void AddBootServicesAndReaders(engine::Object& readers);

/// The readers of the tables above the match that a language change reads again beside the
/// language tables: the bots' names and the missions' descriptions, so a switched lobby or match
/// shows them in the new language at once. Handed to every settings dialog the scenes build.
void ReadLanguageTablesAbove(engine::Object& readers);

/// Builds the training scene: a practice yard, the player, the magic boxes on the first drag, the
/// guide's panels and the practice dummy. Runs without a match controller.
MatchLinks BuildTrainingScene();

}  // namespace tumble
