#pragma once
#include <string>

namespace tumble {

/// Where the next pass through the boot scene goes. Class-wide only; nothing is stored, so
/// every run starts cold at 0.
class SenceName {
public:
    /// Build index the next pass through the boot scene loads: 0 a cold start (the loading
    /// routine decides), 1 the menu, 2 and 3 the match stages, 4 the training scene. Keeps its
    /// value across scene loads until someone sets it again.
    static int SenceIndex;
    /// Kept for the scene flow's bookkeeping; nothing reads it.
    static std::string Sence_name;

    static void ResetStatics();
};

}  // namespace tumble
