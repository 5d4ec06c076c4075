#pragma once

namespace engine {
class Object;
}

namespace tumble {

class ShopManager;

/// Builds the prize wheel into the lobby: the lobby's wheel button with its cool-down (a lobby
/// start step), the wheel panel (hidden) with its six sectors, spin button and result panel, and
/// the wheel's coin, strength and candy effect templates.
void BuildLobbyWheel(engine::Object& canvas, ShopManager& hub);

/// The effect templates "pre/GoldSystemMC", "pre/StrenghtSystemMC" and "pre/CandySystemMC".
void RegisterWheelEffects();

/// Opens the wheel panel once the menu has read its tables (the menu-with-wheel scene).
void OpenLobbyWheelWhenReady();

}  // namespace tumble
