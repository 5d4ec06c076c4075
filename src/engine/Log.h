#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// One formatted log line as sinks receive it.
struct LogRecord {
    LogLevel level;
    std::string tag;      ///< component tag, e.g. "Loader", "Prefs"
    std::string message;  ///< free text, UTF-8
};

/// Process-wide logger with pluggable sinks. Sinks run on the main thread only, synchronously, in
/// the order they were added. A worker thread calls HoldOnThisThread once: what it writes is kept
/// (in order) until the main thread calls DeliverHeld, which hands it to the sinks.
class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Write(LogLevel level, std::string_view tag, std::string_view message);
    static void Debug(std::string_view tag, std::string_view message) { Write(LogLevel::Debug, tag, message); }
    static void Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, tag, message); }
    static void Warn(std::string_view tag, std::string_view message) { Write(LogLevel::Warning, tag, message); }
    static void Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, tag, message); }

    /// Returns a sink id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Removes every sink (stderr and file sinks included).
    static void ClearSinks();

    /// Adds a sink writing "[LEVEL] tag: message" lines to standard error; LEVEL is one letter,
    /// D, I, W or E, e.g. "[W] Prefs: prefs.json is corrupt". Records below minLevel are skipped.
    static int AddStderrSink(LogLevel minLevel);
    /// Adds a sink appending lines to a file (opened once through Files::OpenLog, flushed per
    /// line). -1 when it cannot be opened or is no regular file (a link, a FIFO), with `why` (when
    /// given) saying which. A file already larger than `rotateAboveBytes` when the sink is added
    /// is first renamed to "<path>.1" (replacing an older one), so the log on disk stays within
    /// about twice that size. When the rename fails ("<path>.1" is a folder, say) the file is
    /// emptied instead and a warning (tag "Log") saying so is the new log's first line.
    static int AddFileSink(const std::string& path, LogLevel minLevel, size_t rotateAboveBytes = kRotateAboveBytes,
                           std::string* why = nullptr);
    static constexpr size_t kRotateAboveBytes = 4u << 20;

    /// A short, printable piece of `text` for a log line: at most `maxBytes` bytes of it, with
    /// control and non-ASCII bytes escaped as \xNN and, when cut, "... (N bytes)" after it.
    static std::string Excerpt(std::string_view text, size_t maxBytes = 120);

    /// From now on, records written on the calling (worker) thread wait for DeliverHeld.
    static void HoldOnThisThread();
    /// Main thread: hands every held record to the sinks, oldest first.
    static void DeliverHeld();

    /// The game's logger switch: when false, Write drops everything.
    static void SetEnabled(bool enabled);
    static bool Enabled();
};

/// Test helper: captures every record while alive and silences the other sinks.
/// On destruction the sinks from before it are back, exactly; sinks added meanwhile are dropped.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& Records() const { return records_; }
    /// True when some record's message contains the text.
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { records_.clear(); }

private:
    std::vector<LogRecord> records_;
    int sinkId_ = -1;
    std::vector<std::pair<int, Log::Sink>> saved_;
    friend class Log;
};

}  // namespace engine
