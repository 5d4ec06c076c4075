#pragma once
#include <cstdint>
#include <string>

namespace tumble {

/// The player body's development report: drops one body onto a flat floor and runs it through
/// landing and standing, walking and turning, a jump and a knock-down, headless at the fixed
/// step. Each scenario reports whether it passed and what it measured.
struct BodyReportResult {
    std::string json;     ///< one JSON object, scenario by scenario
    bool passed = false;  ///< every scenario passed
};

/// Resets the world and runs every scenario; `seed` picks the spawn spins.
BodyReportResult RunBodyReport(uint64_t seed);

}  // namespace tumble
