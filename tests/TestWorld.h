#pragma once
#include <cstdlib>
#include "SourceData.h"
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/ClassStatics.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "scenes/StageHooks.h"

namespace testutil {

/// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tumble-test-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        path_ = made ? made : pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// Fixture for tests that need the engine: an empty world with a fixed step, a temporary
/// writable folder, fresh preferences, no registered templates or assets, and every class-wide
/// game table reset. The packaged data folder is the repository's data/ unless a test points it
/// elsewhere. The asset registry is the engine's and outlives a world reset: without clearing it
/// a stand-in template one test registers would replace the game's own for every later test of
/// the process, and the game registers its templates only where none are there yet.
class TestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::ResetDirs();
        engine::Files::SetWritableDir(save_.path());
        engine::Files::SetDataDir(testutil::SourceDataDir());
        engine::Files::SetFaultHook({});
        engine::Preferences::Unload();
        engine::WallClock::SetSource({});
        engine::Random::Global().Seed(12345);
        engine::World::Reset();
        engine::Assets::Clear();
        tumble::ClassStatics::ResetAll();
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Assets::Clear();
        tumble::ClassStatics::ResetAll();
        engine::Preferences::Unload();
        engine::Files::SetFaultHook({});
        engine::WallClock::SetSource({});
        engine::Files::ResetDirs();
    }
    /// Runs n frames of dt real seconds.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::World::Frame(dt);
    }
    /// Runs frames of `dt` until `done` holds; false when it does not within `seconds`.
    template <class Pred>
    bool StepUntil(Pred done, float seconds, float dt = 0.02f) {
        for (int n = static_cast<int>(seconds / dt); n > 0; --n) {
            if (done()) return true;
            engine::World::Frame(dt);
        }
        return done();
    }
    const std::string& saveDir() const { return save_.path(); }

    TempDir save_;
};

}  // namespace testutil
