#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/QualitySettings.h"

namespace {

using engine::QualitySettings;

// The start level is High; a level outside 0..2 is clamped and logged; a world reset goes back.
TEST(QualitySettings, StartsHighClampsAndResets) {
    engine::World::Reset();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
    engine::LogCapture log;
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(log.Count("no quality level"), 2);
    EXPECT_EQ(QualitySettings::shadowResolution(), 1024);
    engine::World::Reset();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

}  // namespace
