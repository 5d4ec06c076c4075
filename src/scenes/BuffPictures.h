#pragma once

namespace tumble {

/// Paints the buff icons ("buff" + icon number in the buff atlas) and the capsule station's four
/// eggs, once per run; the draws and the match's buff card show them.
void RegisterBuffPictures();

}  // namespace tumble
