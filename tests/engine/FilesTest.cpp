#include "engine/Files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/World.h"

#include "engine/TempDir.h"

using engine::Files;
using enginetest::ScopedEnv;
using enginetest::TempDir;

namespace {

bool IsDir(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What the disk holds, read around the engine (which would answer from the writer's queue).
std::optional<std::string> OnDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FilesTest : public enginetest::WritableDirTest {};

TEST_F(FilesTest, JoinUsesExactlyOneSlash) {
    const struct {
        const char* a;
        const char* b;
        const char* joined;
    } cases[] = {
        {"a", "b", "a/b"},     {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"a//", "//b", "a/b"},
        {"/", "b", "/b"},      {"", "b", "b"},     {"a", "", "a"},     {"/x/y", "z/w.txt", "/x/y/z/w.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(Files::Join(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST_F(FilesTest, ReadTextReturnsBytesExactly) {
    const std::string bytes("line\r\nnext\n\0tail\xff", 17);
    const std::string path = dir_ / "raw.bin";
    ASSERT_TRUE(Files::WriteAtomic(path, bytes));
    EXPECT_EQ(Files::ReadText(path), bytes);
    EXPECT_EQ(Files::ReadText(dir_ / "missing.txt"), std::nullopt);
    EXPECT_EQ(Files::ReadText(dir_.Path()), std::nullopt);  // a folder is not a file
}

TEST_F(FilesTest, RemoveAndRename) {
    const std::string a = dir_ / "a.txt";
    const std::string b = dir_ / "b.txt";
    ASSERT_TRUE(Files::WriteAtomic(a, "A"));
    ASSERT_TRUE(Files::WriteAtomic(b, "B"));
    EXPECT_TRUE(Files::Rename(a, b));  // replaces the target
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_EQ(Files::ReadText(b), "A");
    EXPECT_TRUE(Files::Remove(b));
    EXPECT_FALSE(Files::Remove(b));
    EXPECT_FALSE(Files::Exists(b));
}

TEST_F(FilesTest, FirstWriteLeavesOnlyTheFile) {
    const std::string path = dir_ / "save.txt";
    ASSERT_TRUE(Files::WriteAtomic(path, "hello"));
    EXPECT_EQ(Files::ReadText(path), "hello");
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"save.txt"});
}

TEST_F(FilesTest, BackupHoldsThePreviousContent) {
    const std::string path = dir_ / "save.txt";
    ASSERT_TRUE(Files::WriteAtomic(path, "one"));
    ASSERT_TRUE(Files::WriteAtomic(path, "two"));
    EXPECT_EQ(Files::ReadText(path), "two");
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "one");

    ASSERT_TRUE(Files::WriteAtomic(path, ""));
    EXPECT_EQ(Files::ReadText(path), "");
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "two");
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"save.txt", "save.txt.bak"}));
}

TEST_F(FilesTest, TheBackupOfOurOwnLastWriteTakesNoSyncOfItsOwnAndStaysApart) {
    const std::string path = dir_ / "save.txt";
    int syncs = 0;
    Files::SetSyncHook([&syncs] { ++syncs; });
    ASSERT_TRUE(Files::WriteAtomic(path, "one"));
    syncs = 0;
    ASSERT_TRUE(Files::WriteAtomic(path, "two"));
    EXPECT_EQ(syncs, 2);  // the new content and the folder
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "one");
    // The backup is not the saved file under another name: editing one leaves the other.
    dir_.WriteFile("save.txt", "edited behind our back");
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "one");

    // A current file we did not write is copied into the backup, and that copy is synced.
    syncs = 0;
    ASSERT_TRUE(Files::WriteAtomic(path, "three"));
    EXPECT_EQ(syncs, 3);
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "edited behind our back");
    Files::SetSyncHook(nullptr);

    // A rename that failed leaves the backup as the current file itself; the next save still
    // leaves no temporary behind.
    Files::SetFaultHook([](std::string_view step) { return step != "rename"; });
    EXPECT_FALSE(Files::WriteAtomic(path, "lost"));
    Files::SetFaultHook(nullptr);
    ASSERT_TRUE(Files::WriteAtomic(path, "four"));
    EXPECT_EQ(Files::ReadText(path), "four");
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "three");
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"save.txt", "save.txt.bak"}));
}

TEST_F(FilesTest, StepsRunInCrashSafeOrder) {
    const std::string path = dir_ / "save.txt";
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    std::vector<std::string> steps;
    Files::SetFaultHook([&steps](std::string_view step) {
        steps.emplace_back(step);
        return true;
    });
    ASSERT_TRUE(Files::WriteAtomic(path, "new"));
    // The backup is complete before the new content replaces the file.
    EXPECT_EQ(steps, (std::vector<std::string>{"open", "write", "fsync", "backup", "rename"}));
}

struct FaultCase {
    const char* step;
    bool backupRefreshed;  ///< the backup step already ran, copying the current file
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.step; }

class FilesFaultTest : public enginetest::WritableDirTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FilesFaultTest, FailedStepKeepsTheOldFiles) {
    const std::string path = dir_ / "save.txt";
    ASSERT_TRUE(Files::WriteAtomic(path, "older"));
    const std::string old("old\0bytes\n", 10);
    ASSERT_TRUE(Files::WriteAtomic(path, old));

    const std::string failing = GetParam().step;
    Files::SetFaultHook([&failing](std::string_view step) { return step != failing; });
    EXPECT_FALSE(Files::WriteAtomic(path, "new content that must not land"));

    EXPECT_EQ(Files::ReadText(path), old);
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), GetParam().backupRefreshed ? old : "older");
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"save.txt", "save.txt.bak"}));  // no temporaries
    EXPECT_TRUE(LoggedError("Files"));

    Files::SetFaultHook(nullptr);
    EXPECT_TRUE(Files::WriteAtomic(path, "new"));
    EXPECT_EQ(Files::ReadText(path), "new");
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), old);
}

INSTANTIATE_TEST_SUITE_P(EachStep, FilesFaultTest,
                         testing::Values(FaultCase{"open", false}, FaultCase{"write", false}, FaultCase{"fsync", false},
                                         FaultCase{"backup", false}, FaultCase{"rename", true}),
                         [](const testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.step); });

TEST_F(FilesTest, OnlyASoundFileBecomesTheBackup) {
    const std::string path = dir_ / "save.txt";
    const auto sound = [](std::string_view text) { return text.rfind("good", 0) == 0; };
    ASSERT_TRUE(Files::WriteSaved(path, "good 1", sound));
    ASSERT_TRUE(Files::WriteSaved(path, "good 2", sound));
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "good 1");

    // Damaged behind our back: the damaged text is set aside, the good backup stays.
    dir_.WriteFile("save.txt.corrupt-1", "an earlier casualty");
    dir_.WriteFile("save.txt", "bad");
    ASSERT_TRUE(Files::WriteSaved(path, "good 3", sound));
    EXPECT_EQ(Files::ReadText(path), "good 3");
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "good 1");
    EXPECT_EQ(Files::ReadText(path + ".corrupt-2"), "bad");
    EXPECT_EQ(Files::ReadText(path + ".corrupt-1"), "an earlier casualty");
    EXPECT_TRUE(log_.Contains("set aside as " + path + ".corrupt-2"));

    ASSERT_TRUE(Files::WriteSaved(path, "good 4", sound));
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "good 3");
}

TEST_F(FilesTest, ADamagedFileThatCannotBeSetAsideIsNeverSavedOver) {
    const std::string path = dir_ / "save.txt";
    dir_.WriteFile("save.txt", "bad");
    ASSERT_TRUE(Files::WriteAtomic(Files::BackupPath(path), "good"));
    Files::SetFaultHook([](std::string_view step) { return step != "aside"; });
    EXPECT_FALSE(Files::WriteSaved(path, "new", [](std::string_view text) { return text == "good"; }));
    EXPECT_EQ(Files::ReadText(path), "bad");
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "good");
    EXPECT_TRUE(LoggedError("Files"));
}

TEST_F(FilesTest, StaleTemporariesOfInterruptedSavesAreRemoved) {
    const std::string self = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());  // alive while we run
    for (const std::string& name : std::vector<std::string>{"prefs.json.tmp-999999999", "stats.json.bak.tmp-" + self, "bag.xml.tmp-" + parent,
                                   "notes.tmp-12ab", ".tmp-5", "prefs.json"})
        dir_.WriteFile(name, "x");
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir_.Path()), 2);
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{".tmp-5", "bag.xml.tmp-" + parent, "notes.tmp-12ab", "prefs.json"}));
    EXPECT_TRUE(log_.Contains("interrupted save: " + (dir_ / "prefs.json.tmp-999999999")));
}

// A link planted where a save makes its temporaries must neither carry the save's bytes to the
// file it names, outside the save folder, nor become the saved file; the writer thread's saves
// take the same path. A planted link of a process that is gone is cleared at start like any
// interrupted temporary, and the file it names is kept.
TEST_F(FilesTest, ALinkPlantedAtATemporaryIsNeverWrittenThrough) {
    enginetest::TempDir elsewhere;
    const std::string self = std::to_string(::getpid());
    const struct {
        const char* name;
        std::string planted;  ///< the name the link takes, in the save folder
        bool writer;
    } cases[] = {
        {"the file's temporary", "prefs.json.tmp-" + self, false},
        {"the backup's temporary", "prefs.json.bak.tmp-" + self, false},
        {"the file's temporary, on the writer thread", "prefs.json.tmp-" + self, true},
        {"the folder's write probe", ".write-check-" + self, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : dir_.Names()) std::filesystem::remove(dir_ / name);
        const std::string target = elsewhere / "precious.txt";
        {
            std::ofstream out(target, std::ios::trunc);
            out << "keep me";
        }
        const std::string path = dir_ / "prefs.json";
        dir_.WriteFile("prefs.json", "old");
        ASSERT_EQ(::symlink(target.c_str(), (dir_ / c.planted).c_str()), 0);
        if (c.writer) Files::StartWriter();
        EXPECT_TRUE(Files::WriteSaved(path, "new", nullptr));
        std::string why;
        EXPECT_TRUE(Files::CanWriteIn(dir_.Path(), &why)) << why;
        Files::StopWriter();
        EXPECT_EQ(OnDisk(target), "keep me");
        struct stat st{};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "the saved file became the link";
        EXPECT_EQ(OnDisk(path), "new");
        EXPECT_EQ(OnDisk(Files::BackupPath(path)), "old");
    }

    ASSERT_EQ(::symlink((elsewhere / "precious.txt").c_str(), (dir_ / "bag.xml.tmp-999999999").c_str()), 0);
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir_.Path()), 1);
    EXPECT_FALSE(std::filesystem::is_symlink(dir_ / "bag.xml.tmp-999999999"));
    EXPECT_EQ(OnDisk(elsewhere / "precious.txt"), "keep me");
}

// A file past the size limit is refused from its size, before a byte is read, and the save
// of a player's file sets it aside instead of keeping it (or copying it) as the backup.
TEST_F(FilesTest, AFileBeyondTheSizeLimitIsNeitherReadNorKeptAsTheBackup) {
    const std::string path = dir_ / "prefs.json";
    const auto sized = [&](long long size) {
        dir_.WriteFile("prefs.json", "");
        std::filesystem::resize_file(path, static_cast<uintmax_t>(size));
    };
    sized(Files::kMaxFileBytes);
    EXPECT_EQ(Files::ReadText(path).value_or("").size(), static_cast<size_t>(Files::kMaxFileBytes)) << "at the limit";
    sized(Files::kMaxFileBytes + 1);
    std::string why;
    EXPECT_EQ(Files::ReadText(path, &why), std::nullopt);
    EXPECT_EQ(why, std::to_string(Files::kMaxFileBytes + 1) + " bytes, more than the 4 MiB a saved file or table may hold");
    EXPECT_TRUE(log_.Contains(path + " holds " + why));

    dir_.WriteFile("prefs.json.bak", "good");
    EXPECT_TRUE(Files::WriteSaved(path, "new", [](std::string_view) { return true; }));
    EXPECT_EQ(OnDisk(path), "new");
    EXPECT_EQ(OnDisk(path + ".bak"), "good");
    EXPECT_EQ(std::filesystem::file_size(path + ".corrupt-1"), static_cast<uintmax_t>(Files::kMaxFileBytes + 1));

    // Without a soundness check it is not kept as the backup either: copying it would hold it whole.
    sized(Files::kMaxFileBytes + 1);
    EXPECT_TRUE(Files::WriteAtomic(path, "newer"));
    EXPECT_EQ(OnDisk(path), "newer");
    EXPECT_EQ(OnDisk(path + ".bak"), "good");
}

// Whatever is put at a saved file's name while the game runs (a link to a device, a FIFO, a link
// to a file elsewhere) is no file of ours: reads and saves neither read it without bound nor wait
// on it nor keep it as the backup, the save lands in its place, and what a link names is untouched.
TEST_F(FilesTest, WhatStandsAtASavedFilesNameIsNeitherReadThroughNorWaitedOn) {
    enginetest::TempDir elsewhere;
    const std::string target = elsewhere / "precious.txt";
    elsewhere.WriteFile("precious.txt", "keep me");
    const std::string path = dir_ / "prefs.json";
    enum class Save { Checked, Atomic, CheckedOnTheWriter };
    const struct {
        const char* name;
        std::string linkTo;  ///< "" for a FIFO, "device" for a device node
    } planted[] = {{"a link to /dev/zero", "/dev/zero"},
                   {"a FIFO", ""},
                   {"a device of its own, the one /dev/zero is", "device"},
                   {"a link to a file elsewhere", target}};
    for (const auto& p : planted) {
        for (const Save save : {Save::Checked, Save::Atomic, Save::CheckedOnTheWriter}) {
            SCOPED_TRACE(std::string(p.name) + ", save " + std::to_string(static_cast<int>(save)));
            for (const std::string& name : dir_.Names()) std::filesystem::remove(dir_ / name);
            dir_.WriteFile("prefs.json.bak", "good");
            std::optional<enginetest::FifoAtName> fifo;
            if (p.linkTo.empty()) {
                fifo.emplace(path);
                ASSERT_TRUE(fifo->Made());
            } else if (p.linkTo == "device") {
                // Tests run as root, who may make one; elsewhere the links and the FIFO cover the rest.
                if (::mknod(path.c_str(), S_IFCHR | 0644, ::makedev(1, 5)) != 0) continue;
            } else {
                ASSERT_EQ(::symlink(p.linkTo.c_str(), path.c_str()), 0);
            }
            std::string why;
            EXPECT_EQ(Files::ReadText(path, &why), std::nullopt);
            EXPECT_FALSE(why.empty());
            if (save == Save::CheckedOnTheWriter) Files::StartWriter();
            EXPECT_TRUE(save == Save::Atomic ? Files::WriteAtomic(path, "new")
                                             : Files::WriteSaved(path, "new", [](std::string_view) { return true; }));
            Files::StopWriter();
            if (fifo) {
                EXPECT_FALSE(fifo->Freed()) << "the save waited on the FIFO";
            }
            struct stat st{};
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(OnDisk(path), "new");
            EXPECT_EQ(OnDisk(path + ".bak"), "good");
            EXPECT_EQ(OnDisk(target), "keep me");
            // The checked save sets what stood there aside, as it does a damaged file.
            EXPECT_EQ(::lstat((path + ".corrupt-1").c_str(), &st) == 0 && !S_ISREG(st.st_mode), save != Save::Atomic);
        }
    }
}

// What we write we must read back: content past the size limit is refused, and the file keeps
// what it held.
TEST_F(FilesTest, ContentBeyondTheSizeLimitIsNotWritten) {
    const std::string path = dir_ / "prefs.json";
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    const std::string large(static_cast<size_t>(Files::kMaxFileBytes) + 1, 'x');
    EXPECT_FALSE(Files::WriteAtomic(path, large));
    EXPECT_FALSE(Files::WriteSaved(path, large, nullptr));
    EXPECT_TRUE(log_.Contains("cannot save " + path + ": it would hold"));
    EXPECT_TRUE(OnDisk(path) == "old") << "the file was replaced";
    EXPECT_TRUE(Files::WriteAtomic(path, large.substr(1))) << "at the limit";
    EXPECT_TRUE(OnDisk(path + ".bak") == "old");
}

TEST_F(FilesTest, MissingFolderFailsWithALogLine) {
    EXPECT_FALSE(Files::WriteAtomic(dir_ / "no/such/folder/save.txt", "x"));
    EXPECT_TRUE(LoggedError("Files"));
    EXPECT_TRUE(dir_.Names().empty());
}

TEST_F(FilesTest, WritableDirIsCreatedOnFirstUse) {
    const std::string nested = dir_ / "deep/save";
    Files::SetWritableDir(nested);
    EXPECT_FALSE(Files::Exists(nested));
    EXPECT_EQ(Files::WritableDir(), nested);
    EXPECT_TRUE(IsDir(nested));
}

TEST_F(FilesTest, WritableDirFallbacks) {
    const struct {
        const char* save;
        const char* xdg;
        const char* expectedUnder;  ///< relative to the temporary folder
    } cases[] = {
        {"explicit-save", "xdg", "explicit-save"},
        {nullptr, "xdg", "xdg/tumble-party"},
        {"", "xdg", "xdg/tumble-party"},
        {nullptr, nullptr, "home/.local/share/tumble-party"},
        {nullptr, "", "home/.local/share/tumble-party"},
    };
    // nullptr: variable unset; "": set but empty; else a folder inside the temporary one.
    const auto value = [this](const char* name) { return name && *name ? dir_ / name : std::string(); };
    for (const auto& c : cases) {
        const std::string save = value(c.save);
        const std::string xdg = value(c.xdg);
        ScopedEnv saveEnv("TUMBLE_SAVE_DIR", c.save ? save.c_str() : nullptr);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
        ScopedEnv homeEnv("HOME", (dir_ / "home").c_str());
        Files::ResetDirs();
        const std::string expected = dir_ / c.expectedUnder;
        EXPECT_EQ(Files::WritableDir(), expected);
        EXPECT_TRUE(IsDir(expected)) << expected;
    }
}

TEST_F(FilesTest, DataDirPrefersExplicitThenEnvironment) {
    {
        ScopedEnv env("TUMBLE_DATA_DIR", "/from/env");
        Files::ResetDirs();
        EXPECT_EQ(Files::DataDir(), "/from/env");
        Files::SetDataDir("/explicit");
        EXPECT_EQ(Files::DataDir(), "/explicit");
    }
    ScopedEnv env("TUMBLE_DATA_DIR", nullptr);
    Files::ResetDirs();
    EXPECT_FALSE(Files::DataDir().empty());
    EXPECT_NE(Files::DataDir(), "/explicit");
}

// Slow storage under the test's control: every fsync waits at the gate until the test opens it
// (or five seconds pass, so a writer that runs on the test's own thread fails instead of hanging).
class Gate {
public:
    void Pass() {
        std::unique_lock<std::mutex> lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; });
    }
    void WaitUntilEntered() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(5), [this] { return entered_ > 0; });
    }
    void Open() {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int entered_ = 0;
};

class FilesWriterTest : public enginetest::WritableDirTest {
protected:
    void StartSlowWriter() {
        Files::SetSyncHook([this] { gate_.Pass(); });
        Files::StartWriter();
    }
    void TearDown() override {
        gate_.Open();
        Files::StopWriter();
        Files::SetSyncHook(nullptr);
        WritableDirTest::TearDown();
    }
    Gate gate_;
};

const auto kSound = [](std::string_view text) { return text.rfind("good", 0) == 0 || text.size() == 2; };

// Files reach the disk in the order they were written, across files: a newer snapshot takes the
// place of a waiting one only when no write of another file lies between them. A claim writes its
// reward and owed note, then its mark, then clears the note; were the cleared note to overtake the
// mark, a stop between them would leave the reward paid, the claim unmarked and no note.
TEST_F(FilesWriterTest, SnapshotsLandInTheOrderTheyWereWrittenAcrossFiles) {
    const struct {
        const char* name;
        std::vector<std::string> queued;  ///< written while a1 is held at its sync
        std::vector<std::string> states;  ///< what the disk holds (a, b) before each rename, then at the end
    } cases[] = {
        {"alternating files keep every step", {"b1", "a2", "b2", "a3"}, {"- -", "a1 -", "a1 b1", "a2 b1", "a2 b2", "a3 b2"}},
        {"a run of one file lands as its newest", {"b1", "b2", "a2", "a3"}, {"- -", "a1 -", "a1 b2", "a3 b2"}},
        {"the one being written is never replaced", {"a2", "a3", "b1"}, {"- -", "a1 -", "a3 -", "a3 b1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gate gate;
        const std::string a = dir_ / (std::string(c.name) + "-a.txt");
        const std::string b = dir_ / (std::string(c.name) + "-b.txt");
        const auto disk = [&] { return OnDisk(a).value_or("-") + " " + OnDisk(b).value_or("-"); };
        std::vector<std::string> states;
        Files::SetFaultHook([&](std::string_view step) {
            if (step == "rename") states.push_back(disk());
            return true;
        });
        Files::SetSyncHook([&gate] { gate.Pass(); });
        Files::StartWriter();
        ASSERT_TRUE(Files::WriteSaved(a, "a1", kSound));
        gate.WaitUntilEntered();  // a1 is being written; what follows waits in the queue
        for (const std::string& text : c.queued) ASSERT_TRUE(Files::WriteSaved(text[0] == 'a' ? a : b, text, kSound));

        // The writer is still held at its first sync, yet reads already see the newest snapshots.
        EXPECT_EQ(OnDisk(a), std::nullopt);
        const auto newest = [&](char file) {
            return *std::find_if(c.queued.rbegin(), c.queued.rend(), [file](const std::string& t) { return t[0] == file; });
        };
        EXPECT_EQ(Files::ReadText(a), newest('a'));
        EXPECT_EQ(Files::ReadText(b), newest('b'));

        gate.Open();
        EXPECT_TRUE(Files::DrainWrites());
        Files::StopWriter();
        Files::SetSyncHook(nullptr);
        Files::SetFaultHook({});
        states.push_back(disk());
        EXPECT_EQ(states, c.states);
    }
}

// A save that failed holds every later one behind it and is tried again: a later file never lands
// without it, so a claim's cleared note can never reach the disk while its mark did not.
TEST_F(FilesWriterTest, AFailedWriteHoldsTheLaterOnesAndIsTriedAgain) {
    const std::string mark = dir_ / "mark.txt";
    const std::string note = dir_ / "note.txt";
    std::atomic<bool> diskFull{true};
    Files::SetFaultHook([&](std::string_view step) { return step != "fsync" || !diskFull; });
    StartSlowWriter();
    gate_.Open();
    ASSERT_TRUE(Files::WriteSaved(mark, "good mark", kSound));
    ASSERT_TRUE(Files::WriteSaved(note, "good note cleared", kSound));
    EXPECT_FALSE(Files::DrainWrites()) << "a drain reports the writes still waiting";
    EXPECT_TRUE(LoggedError("Files"));
    EXPECT_EQ(OnDisk(mark), std::nullopt);
    EXPECT_EQ(OnDisk(note), std::nullopt) << "the later file landed without the failed one";
    EXPECT_EQ(Files::ReadText(note), "good note cleared") << "memory keeps the newest snapshot";

    // The held write takes a newer snapshot of its file in its place, and lands once it can.
    ASSERT_TRUE(Files::WriteSaved(note, "good note again", kSound));
    diskFull = false;
    EXPECT_TRUE(Files::DrainWrites());
    EXPECT_EQ(OnDisk(mark), "good mark");
    EXPECT_EQ(OnDisk(note), "good note again");
    EXPECT_EQ(Files::LostWrites(), 0);
}

// A snapshot refused by its size is a failed write on the writer too: it holds the writes behind
// it, the drain reports it and the stop gives it up, where it used to be dropped while the
// later files (a claim's mark) landed and the run ended as if everything were saved.
TEST_F(FilesWriterTest, AWriteRefusedByItsSizeHoldsTheLaterOnesAsAFailedWriteDoes) {
    const std::string large = "good" + std::string(static_cast<size_t>(Files::kMaxFileBytes) - 3, 'x');
    for (const bool replaced : {true, false}) {
        SCOPED_TRACE(replaced ? "a newer snapshot that fits takes its place" : "the stop gives it up");
        const std::string name = replaced ? "replaced" : "given-up";
        const std::string prefs = dir_ / (name + ".json");
        const std::string mark = dir_ / (name + "-mark.txt");
        ASSERT_TRUE(Files::WriteSaved(prefs, "good old", kSound));
        StartSlowWriter();
        gate_.Open();
        const int lostBefore = Files::LostWrites();
        ASSERT_TRUE(Files::WriteSaved(prefs, large, kSound));
        EXPECT_EQ(Files::ReadText(prefs), "good old") << "reads see what the file keeps";
        if (replaced) {
            EXPECT_FALSE(Files::DrainWrites()) << "the refused write passed for written";
            EXPECT_TRUE(log_.Contains("cannot save " + prefs + ": it would hold " + std::to_string(large.size()) + " bytes"));
            ASSERT_TRUE(Files::WriteSaved(prefs, "good new", kSound));
        }
        ASSERT_TRUE(Files::WriteSaved(mark, "good mark", kSound));
        EXPECT_EQ(Files::DrainWrites(), replaced);
        EXPECT_EQ(OnDisk(mark), replaced ? std::optional<std::string>("good mark") : std::nullopt)
            << "the later file landed without the refused one";
        Files::StopWriter();
        EXPECT_EQ(Files::LostWrites() - lostBefore, replaced ? 0 : 2);
        EXPECT_EQ(OnDisk(prefs), replaced ? "good new" : "good old");
    }
}

// The way out tries a held write once more; when it fails again the rest is given up and counted,
// and the disk keeps the state before it.
TEST_F(FilesWriterTest, AStopGivesUpWhatWaitsBehindAWriteThatKeepsFailing) {
    const std::string path = dir_ / "save.txt";
    const std::string later = dir_ / "later.txt";
    ASSERT_TRUE(Files::WriteSaved(path, "good old", kSound));
    Files::SetFaultHook([](std::string_view step) { return step != "rename"; });
    StartSlowWriter();
    gate_.Open();
    const int lostBefore = Files::LostWrites();
    ASSERT_TRUE(Files::WriteSaved(path, "good new", kSound));
    ASSERT_TRUE(Files::WriteSaved(later, "good later", kSound));
    Files::StopWriter();
    EXPECT_EQ(Files::LostWrites() - lostBefore, 2);
    EXPECT_EQ(OnDisk(path), "good old");
    EXPECT_EQ(OnDisk(later), std::nullopt);
}

TEST_F(FilesWriterTest, ADamagedFileStillNeverBecomesTheBackup) {
    const std::string path = dir_ / "save.txt";
    ASSERT_TRUE(Files::WriteSaved(path, "good 1", kSound));
    ASSERT_TRUE(Files::WriteSaved(path, "good 2", kSound));
    dir_.WriteFile("save.txt", "bad");  // damaged behind our back

    StartSlowWriter();
    ASSERT_TRUE(Files::WriteSaved(dir_ / "other.txt", "good", kSound));
    gate_.WaitUntilEntered();
    ASSERT_TRUE(Files::WriteSaved(path, "good 3", kSound));
    ASSERT_TRUE(Files::WriteSaved(path, "good 4", kSound));
    gate_.Open();
    Files::DrainWrites();
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "good 1");
    EXPECT_EQ(OnDisk(path), "good 4");
    EXPECT_EQ(OnDisk(path + ".corrupt-1"), "bad");
}

TEST_F(FilesWriterTest, AFailedWriteIsLoggedOnTheMainThreadAndKeepsTheOldFile) {
    const std::string path = dir_ / "save.txt";
    ASSERT_TRUE(Files::WriteSaved(path, "good old", kSound));
    Files::SetFaultHook([](std::string_view step) { return step != "rename"; });
    StartSlowWriter();
    gate_.Open();
    EXPECT_TRUE(Files::WriteSaved(path, "good new", kSound));  // queued: the outcome comes later
    Files::DrainWrites();
    EXPECT_TRUE(LoggedError("Files"));
    EXPECT_EQ(OnDisk(path), "good old");
}

// The program's way out drains the queue: the save made just before it is on disk whole.
TEST(FilesWriterExit, TheQueueIsWrittenBeforeTheProcessEnds) {
    const struct {
        const char* name;
        void (*leave)();
    } cases[] = {
        {"exit", [] { std::exit(0); }},
        {"quit", [] {
             engine::World::Quit();
             ::_exit(0);  // no exit handlers: only the quit drained
         }},
    };
    for (const auto& c : cases) {
        enginetest::TempDir dir;
        const std::string path = dir / "save.txt";
        const std::string content(100000, 'x');
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Files::SetSyncHook([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
            Files::StartWriter();
            Files::WriteAtomic(path, content);
            c.leave();
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
        EXPECT_EQ(OnDisk(path), content) << c.name;
    }
}

}  // namespace

// Two programs on one save folder undo each other's saves; the second one must be turned away
// and told who holds the folder. flock locks belong to an open file, so a second open in this
// process meets the lock as another program would.
TEST(FolderLock, ASecondHolderIsRefusedAndToldTheHoldersId) {
    enginetest::TempDir dir;
    ASSERT_TRUE(Files::LockFolder(dir.Path()));
    EXPECT_TRUE(Files::LockFolder(dir.Path())) << "taking the lock again from its holder";
    EXPECT_EQ(Files::ReadText(dir / "tumble.lock"), std::to_string(::getpid()) + "\n");

    const int fd = ::open((dir / "tumble.lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the folder is not locked";
    EXPECT_NE(::flock(fd, LOCK_SH | LOCK_NB), 0) << "a second program may share the folder";
    ::close(fd);
    // Another program asks the way the game does, and must be turned away while we hold it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Files::UnlockFolder();  // the child's copy of our lock; the lock stays with us
        int seen = -1;
        const bool took = Files::LockFolder(dir.Path(), &seen);
        ::_exit(!took && seen == static_cast<int>(::getppid()) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a second program took the held folder";

    enginetest::TempDir other;
    ASSERT_TRUE(Files::LockFolder(other.Path())) << "moving to another folder";
    const int again = ::open((dir / "tumble.lock").c_str(), O_RDWR);
    EXPECT_EQ(::flock(again, LOCK_EX | LOCK_NB), 0) << "the first folder's lock was kept";
    int holder = -1;
    std::string why;
    EXPECT_FALSE(Files::LockFolder(dir.Path(), &holder, &why));
    EXPECT_EQ(holder, ::getpid()) << why;
    ::close(again);
    Files::UnlockFolder();
}

// The save folder renamed and its name given to a link into another folder while we run: our
// saves, reads and listings keep reaching the folder our lock is in, and the folder at the name
// (whose lock a second program may now take) gets none of them.
TEST(FolderLock, SavesStayInTheLockedFolderWhenItsNameIsSwappedForALink) {
    enginetest::TempDir root;
    const std::string save = root / "save", moved = root / "save.old", other = root / "other";
    for (const bool writer : {false, true}) {
        SCOPED_TRACE(writer ? "on the writer thread" : "at once");
        std::filesystem::remove_all(moved);
        std::filesystem::remove_all(other);
        std::filesystem::remove(save);
        ASSERT_TRUE(Files::CreateDirs(save) && Files::CreateDirs(other));
        ASSERT_TRUE(Files::LockFolder(save));
        ASSERT_TRUE(Files::WriteAtomic(Files::Join(save, "prefs.json"), "one"));
        ASSERT_EQ(::rename(save.c_str(), moved.c_str()), 0);
        ASSERT_EQ(::symlink(other.c_str(), save.c_str()), 0);

        if (writer) Files::StartWriter();
        EXPECT_TRUE(Files::WriteSaved(Files::Join(save, "prefs.json"), "two", [](std::string_view) { return true; }));
        EXPECT_TRUE(Files::WriteAtomic(Files::Join(save, "bag.xml"), "bag"));
        EXPECT_EQ(Files::ReadText(Files::Join(save, "prefs.json")), "two");
        std::vector<std::string> names = Files::ListNames(save);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"bag.xml", "prefs.json", "prefs.json.bak", "tumble.lock"}));
        EXPECT_TRUE(Files::Rename(Files::Join(save, "bag.xml"), Files::Join(save, "bag.xml.corrupt-1")));
        Files::StopWriter();

        EXPECT_EQ(OnDisk(Files::Join(moved, "prefs.json")), "two");
        EXPECT_EQ(OnDisk(Files::Join(moved, "prefs.json.bak")), "one");
        EXPECT_EQ(OnDisk(Files::Join(moved, "bag.xml.corrupt-1")), "bag");
        EXPECT_TRUE(std::filesystem::is_empty(other)) << "a save went into the folder now at the name";
        Files::UnlockFolder();
    }
}

// The lock file is truncated and written once taken; a lock that is a symbolic link must not
// carry that write to the file it names.
TEST(FolderLock, ALockThatIsASymbolicLinkIsRefusedAndItsTargetKept) {
    enginetest::TempDir dir;
    enginetest::TempDir elsewhere;
    const std::string target = elsewhere / "precious.txt";
    ASSERT_TRUE(Files::WriteAtomic(target, "keep me\n"));
    ASSERT_EQ(::symlink(target.c_str(), (dir / "tumble.lock").c_str()), 0);
    std::string why;
    EXPECT_FALSE(Files::LockFolder(dir.Path(), nullptr, &why));
    EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
    EXPECT_EQ(Files::ReadText(target), "keep me\n");
    Files::UnlockFolder();
}

// A saved file the program may not open is no damaged file; the start must tell it apart. Tests
// run as root, who may read any file, so the refusal is injected at the open, and a folder in a
// file's place stands for the rest.
TEST_F(FilesTest, ASavedFileThatCannotBeReadIsNamedWithItsReason) {
    dir_.WriteFile("prefs.json", "{}");
    dir_.WriteFile("notes.txt", "not ours");
    dir_.WriteFile("prefs.json.corrupt-1", "set aside");
    std::string why;
    EXPECT_TRUE(Files::CanReadSaved(dir_.Path(), &why)) << why;

    Files::SetFaultHook([](std::string_view step) { return step != "read"; });
    EXPECT_FALSE(Files::CanReadSaved(dir_.Path(), &why));
    Files::SetFaultHook(nullptr);
    EXPECT_EQ(why, (dir_ / "prefs.json") + " cannot be read: Permission denied");

    ASSERT_TRUE(Files::CreateDirs(dir_ / "StatisticalDataInfo.json"));
    EXPECT_FALSE(Files::CanReadSaved(dir_.Path(), &why));
    EXPECT_EQ(why, (dir_ / "StatisticalDataInfo.json") + " cannot be read: it is not a file");
}
