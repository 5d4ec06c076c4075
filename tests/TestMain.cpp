#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    // Tests capture the lines they expect with engine::LogCapture; everything else stays quiet.
    engine::Log::ClearSinks();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
