#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

/// A FIFO made at `path`, and a guard for the test that meets it: when the test still runs a few
/// seconds later it opens the FIFO both ways, so an open or a read that waits on it for good
/// returns, and Freed() tells the test it waited.
class FifoAtName {
public:
    explicit FifoAtName(std::string path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0644) == 0;
        guard_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (done_.wait_for(lock, std::chrono::seconds(10), [this] { return stopped_; })) return;
            freed_ = true;
            while (!stopped_) {
                lock.unlock();
                for (const int flags : {O_RDONLY | O_NONBLOCK, O_WRONLY | O_NONBLOCK})
                    if (const int fd = ::open(path_.c_str(), flags); fd >= 0) ::close(fd);
                lock.lock();
                done_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopped_; });
            }
        });
    }
    ~FifoAtName() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        done_.notify_all();
        guard_.join();
    }
    FifoAtName(const FifoAtName&) = delete;
    FifoAtName& operator=(const FifoAtName&) = delete;

    bool Made() const { return made_; }
    bool Freed() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return freed_;
    }

private:
    std::string path_;
    bool made_ = false;
    std::mutex mutex_;
    std::condition_variable done_;
    bool stopped_ = false;
    bool freed_ = false;
    std::thread guard_;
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
