#pragma once

namespace tumble {

/// Development scene "skins": the seven shop skins side by side on the default body, one of
/// them in the hard hat, so their looks can be compared at a glance. `tumble --scene skins`.
inline constexpr const char* kSkinsScene = "skins";
inline constexpr int kSkinsIndex = 102;

void BuildSkinsScene();

}  // namespace tumble
