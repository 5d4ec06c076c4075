#pragma once

namespace tumble {

/// Connects the game's localisation pass to the interface widgets of the engine (the core code
/// does not know the widget classes). Safe to call more than once.
void InstallInterfaceBindings();

}  // namespace tumble
