#pragma once

namespace engine {
class Object;
}

namespace tumble {

/// Gives the HUD's fall-road gear panel its fill display: a child "ProgressPanel" carrying the
/// progress component, over a bar "ProgressBar" that fills from the left.
void AddGearPanelBar(engine::Object& gearPanel);

}  // namespace tumble
