/*
 * Exercises the static logger through its observable results: what sinks receive, what a capture
 * recorded, what lands in files and on stderr. The fixture holds a LogCapture for the length of a
 * test, so a logged record can be read back from capture_ while further sinks are added beside it.
 * File sinks write into temporary folders and are read back as whole text, which pins the line
 * format, the minimum level, rotation and the refusals. Sinks and the enabled switch are shared by
 * the whole process, so a test must leave both as it found them.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/TempDir.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::LogRecord;

namespace {

// Each test runs inside a capture, so sinks it adds vanish with it.
class LogTest : public testing::Test {
protected:
    // The switch is static, so a test that left it off would mute the tests after it. gtest runs
    // TearDown even when an ASSERT ends the body early.
    void TearDown() override { Log::SetEnabled(true); }
    LogCapture capture_;
};

// The lambdas hold the local list by reference, and the first sink stays registered when the body
// ends, so nothing may log between that point and the end of capture_. Only the second id is kept,
// because removing that sink must leave the first one hearing "two".
TEST_F(LogTest, SinksRunInTheOrderAdded) {
    std::vector<std::string> calls;
    Log::AddSink([&calls](const LogRecord& r) { calls.push_back("a:" + r.message); });
    const int b = Log::AddSink([&calls](const LogRecord& r) { calls.push_back("b:" + r.message); });
    Log::Info("Test", "one");
    Log::RemoveSink(b);
    Log::Warn("Test", "two");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:one", "b:one", "a:two"}));
}

TEST_F(LogTest, RecordsCarryLevelTagAndMessage) {
    Log::Debug("Loader", "d");
    Log::Info("Loader", "i");
    Log::Warn("Prefs", "w");
    Log::Error("Files", "e");
    // A fatal check, because the loop below indexes four records and would read past the end of a
    // shorter list.
    ASSERT_EQ(capture_.Records().size(), 4u);
    const LogLevel levels[] = {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error};
    const char* tags[] = {"Loader", "Loader", "Prefs", "Files"};
    const char* messages[] = {"d", "i", "w", "e"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(capture_.Records()[i].level, levels[i]);
        EXPECT_EQ(capture_.Records()[i].tag, tags[i]);
        EXPECT_EQ(capture_.Records()[i].message, messages[i]);
    }
}

// "lost" is logged while the switch is off and looked for only after it is on again, so this also
// shows that dropped records are not held back and delivered later.
TEST_F(LogTest, DisabledLoggerDropsEverything) {
    Log::SetEnabled(false);
    EXPECT_FALSE(Log::Enabled());
    Log::Error("Test", "lost");
    Log::SetEnabled(true);
    Log::Error("Test", "kept");
    EXPECT_FALSE(capture_.Contains("lost"));
    EXPECT_TRUE(capture_.Contains("kept"));
}

TEST_F(LogTest, ContainsAndCountSearchMessages) {
    Log::Info("apple", "one apple");
    Log::Info("Test", "two apples");
    Log::Info("Test", "pear");
    EXPECT_EQ(capture_.Count("apple"), 2);
    EXPECT_EQ(capture_.Count("pear"), 1);
    EXPECT_EQ(capture_.Count("plum"), 0);
    EXPECT_FALSE(capture_.Contains("Test"));  // tags are not searched
    capture_.Clear();
    EXPECT_FALSE(capture_.Contains("apple"));
}

// The outer sink and capture_ both sit outside the inner capture. "inside" must reach neither of
// them, then or later, and "after" must reach both once the inner scope has closed.
TEST_F(LogTest, CaptureSilencesAndRestoresOuterSinks) {
    std::vector<std::string> outer;
    Log::AddSink([&outer](const LogRecord& r) { outer.push_back(r.message); });
    {
        LogCapture inner;
        Log::Info("Test", "inside");
        EXPECT_TRUE(inner.Contains("inside"));
    }
    Log::Info("Test", "after");
    EXPECT_EQ(outer, std::vector<std::string>{"after"});
    EXPECT_FALSE(capture_.Contains("inside"));
    EXPECT_TRUE(capture_.Contains("after"));
}

TEST_F(LogTest, FileSinkAppendsFormattedLinesFromItsLevel) {
    enginetest::TempDir dir;
    const std::string path = dir / "game.log";
    // Text already in the file shows that the sink appends; a sink that truncated would lose this
    // line.
    dir.WriteFile("game.log", "earlier run\n");
    const int id = Log::AddFileSink(path, LogLevel::Info);
    ASSERT_NE(id, -1);
    Log::Debug("Loader", "too chatty");
    Log::Info("Loader", "ready");
    Log::Error("Files", "disk full");
    // Flushed per line: readable while the sink is still open.
    EXPECT_EQ(engine::Files::ReadText(path), "earlier run\n[I] Loader: ready\n[E] Files: disk full\n");
    Log::RemoveSink(id);
    // Missing parent folders are not created: the sink is refused with -1.
    EXPECT_EQ(Log::AddFileSink(dir / "missing/folder/game.log", LogLevel::Info), -1);
}

TEST_F(LogTest, FileSinkRotatesABigLogAtStart) {
    enginetest::TempDir dir;
    const std::string path = dir / "game.log";
    // The two sizes straddle the limit of 100. A log of exactly 100 bytes is still appended to,
    // and one of 101 is moved to ".1", replacing the older generation there.
    for (const size_t size : {size_t{100}, size_t{101}}) {
        SCOPED_TRACE(size);
        dir.WriteFile("game.log", std::string(size, 'x'));
        dir.WriteFile("game.log.1", "older generation");
        const int id = Log::AddFileSink(path, LogLevel::Info, 100);
        Log::Info("Boot", "new run");
        // Without this the sink of the first pass would also receive the line logged in the
        // second.
        Log::RemoveSink(id);
        if (size > 100) {
            EXPECT_EQ(engine::Files::ReadText(path + ".1"), std::string(size, 'x'));
            EXPECT_EQ(engine::Files::ReadText(path), "[I] Boot: new run\n");
        } else {
            EXPECT_EQ(engine::Files::ReadText(path + ".1"), "older generation");
            EXPECT_EQ(engine::Files::ReadText(path), std::string(size, 'x') + "[I] Boot: new run\n");
        }
    }
}

// A folder standing at the older generation's name takes no rename: the big log starts afresh
// with a line that says so, instead of growing past its limit run after run, and the run logs
// on; the folder is left as it is.
TEST_F(LogTest, ABigLogThatCannotRotateStartsAfreshWithALine) {
    enginetest::TempDir dir;
    const std::string path = dir / "game.log";
    ASSERT_TRUE(std::filesystem::create_directory(path + ".1"));
    // A file inside lets the test tell a folder left alone from one that was emptied or replaced.
    dir.WriteFile("game.log.1/kept", "a file of the folder's own");
    // The words in brackets are the system's own text for the rename error, so this expectation
    // depends on the platform's wording.
    const std::string said = "the log " + path + " of 101 bytes could not be moved to " + path +
                             ".1 (Is a directory); it starts afresh instead";
    for (const char* run : {"first run", "second run"}) {
        SCOPED_TRACE(run);
        dir.WriteFile("game.log", std::string(101, 'x'));
        const int id = Log::AddFileSink(path, LogLevel::Info, 100);
        ASSERT_NE(id, -1) << "the run still logs";
        Log::Info("Boot", run);
        Log::RemoveSink(id);
        EXPECT_EQ(engine::Files::ReadText(path), "[W] Log: " + said + "\n[I] Boot: " + run + "\n");
        EXPECT_TRUE(capture_.Contains(said));
        EXPECT_EQ(engine::Files::ReadText(dir / "game.log.1/kept"), "a file of the folder's own");
    }
    // The limit is raised to 1000 because the file left by the second run, with its long warning
    // line, is already over 100 bytes and would count as too big again.
    const int id = Log::AddFileSink(path, LogLevel::Info, 1000);
    Log::Info("Boot", "third run");
    Log::RemoveSink(id);
    EXPECT_EQ(capture_.Count("could not be moved"), 2) << "a log within its limit is kept as it is";
    EXPECT_NE(engine::Files::ReadText(path).value_or("").find("second run\n[I] Boot: third run\n"), std::string::npos);
}

// The log is opened as the saved files are: a link at its name is not followed (the file it
// names gets no line), and a FIFO, read or not, is neither waited on nor written; the sink is
// refused and says why.
TEST_F(LogTest, AFileSinkRefusesALinkOrAFifoAtItsName) {
    enginetest::TempDir dir;
    enginetest::TempDir elsewhere;
    elsewhere.WriteFile("precious.txt", "keep me");
    const std::string path = dir / "game.log";
    ASSERT_EQ(::symlink((elsewhere / "precious.txt").c_str(), path.c_str()), 0);
    std::string why;
    EXPECT_EQ(Log::AddFileSink(path, LogLevel::Info, Log::kRotateAboveBytes, &why), -1);
    EXPECT_EQ(why, "it is a symbolic link, which is not followed");
    Log::Info("Boot", "new run");
    EXPECT_EQ(engine::Files::ReadText(elsewhere / "precious.txt"), "keep me");

    // Opening a FIFO for writing normally waits until someone reads it, and succeeds once someone
    // does. Both cases are needed: one would show up as a hang, the other as a sink wrongly
    // accepted.
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "a FIFO someone reads" : "a FIFO nobody reads");
        // On the first pass this removes the symbolic link itself, not the file it names.
        std::filesystem::remove(path);
        enginetest::FifoAtName fifo(path);
        ASSERT_TRUE(fifo.Made());
        const int reader = read ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        // Both passes expect the same reason, so one left from the first would hide a second
        // refusal that gave none.
        why.clear();
        EXPECT_EQ(Log::AddFileSink(path, LogLevel::Info, Log::kRotateAboveBytes, &why), -1);
        EXPECT_EQ(why, "it is not a file");
        EXPECT_FALSE(fifo.Freed()) << "the start waited on the FIFO";
        if (reader >= 0) ::close(reader);
    }
}

// The limit counts bytes of the source, not of the escaped result: 120 bytes of \x01 grow to 480
// characters, and the suffix adds 20. The backslash is escaped too, so an escape in the output
// can't be confused with literal text. The second case passes its length of 8 because the embedded
// zero would otherwise end the string after "a".
TEST(LogExcerpt, CutsAndEscapes) {
    const struct {
        std::string text;
        size_t max;
        std::string excerpt;
    } cases[] = {
        {"<a b=\"1\"/>", 120, "<a b=\"1\"/>"},
        {std::string("a\0b\n\t\x7f\xe4\\", 8), 120, "a\\x00b\\x0a\\x09\\x7f\\xe4\\x5c"},
        {"0123456789", 4, "0123... (10 bytes)"},
        {"", 4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Log::Excerpt(c.text, c.max), c.excerpt) << c.text;
    EXPECT_EQ(Log::Excerpt(std::string(26 << 20, '\x01')).size(), 120u * 4 + std::string("... (27262976 bytes)").size());
}

TEST_F(LogTest, StderrSinkWritesOneLinePerRecord) {
    Log::AddStderrSink(LogLevel::Warning);
    testing::internal::CaptureStderr();
    Log::Info("Prefs", "quiet");
    Log::Warn("Prefs", "file was corrupt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[W] Prefs: file was corrupt\n");
}

// Clearing also takes away the capture's own recording, which is why the capture misses the
// message as well as the counter.
TEST(LogClearTest, ClearSinksRemovesEverySink) {
    LogCapture capture;
    int calls = 0;
    Log::AddSink([&calls](const LogRecord&) { ++calls; });
    Log::ClearSinks();
    Log::Info("Test", "nobody hears");
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(capture.Contains("nobody hears"));
}

}  // namespace
