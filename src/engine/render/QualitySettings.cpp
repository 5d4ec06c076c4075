/*
 * Keeps one process-wide level index into a fixed table, which the getters read afresh on each
 * call. Access to the index goes through Current, whose first call also registers the listener
 * that restores the default on a world reset.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr QualityLevel kLevels[QualitySettings::kLevelCount] = {
    {"Low", 0, 1024},
    {"Medium", 2, 2048},
    {"High", 4, 2048},
};

int& Current() {
    static int level = QualitySettings::kDefaultLevel;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetListener([] { QualitySettings::ResetDefaults(); });
    }
    return level;
}

}  // namespace

int QualitySettings::GetQualityLevel() { return Current(); }

void QualitySettings::SetQualityLevel(int level) {
    const int clamped = std::clamp(level, 0, kLevelCount - 1);
    // A level of 5 is logged and stored as 2; -1 becomes 0.
    if (clamped != level) Log::Warn("Quality", "no quality level " + std::to_string(level) + "; using " + std::to_string(clamped));
    Current() = clamped;
}

// Clamps without logging, so the table is never read out of range.
const QualityLevel& QualitySettings::Level(int level) { return kLevels[std::clamp(level, 0, kLevelCount - 1)]; }

int QualitySettings::antiAliasing() { return Level(Current()).antiAliasing; }
int QualitySettings::shadowResolution() { return Level(Current()).shadowResolution; }

void QualitySettings::ResetDefaults() { Current() = kDefaultLevel; }

}  // namespace engine
