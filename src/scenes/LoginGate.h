#pragma once

namespace tumble {

/// The boot scene's login gate: a canvas above the loading panel with the consent panel and its
/// cover, the three account login buttons, and the gate itself (LoginStartView).
void BuildLoginGate();

}  // namespace tumble
