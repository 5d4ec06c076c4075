#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace enginetest {

/// A fresh folder under /tmp, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/tumble-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return engine::Files::Join(path_, name); }

    /// Writes a file inside the folder directly (no engine code involved).
    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << name;
    }

    /// File names directly inside the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

/// Sets an environment variable for a scope and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

/// Every test gets its own writable folder and a clean slate of file and preference state.
class WritableDirTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty()) << "mkdtemp failed";
        engine::Files::SetWritableDir(dir_.Path());
    }
    void TearDown() override {
        engine::Files::SetFaultHook(nullptr);
        engine::Preferences::Unload();
        engine::Files::ResetDirs();
    }

    bool LoggedError(std::string_view tag) const {
        return std::any_of(log_.Records().begin(), log_.Records().end(), [tag](const engine::LogRecord& r) {
            return r.tag == tag && r.level == engine::LogLevel::Error;
        });
    }

    TempDir dir_;
    engine::LogCapture log_;
};

}  // namespace enginetest
