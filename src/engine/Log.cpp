#include "engine/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/Files.h"

namespace engine {
namespace {

std::vector<std::pair<int, Log::Sink>>& Sinks() {
    static std::vector<std::pair<int, Log::Sink>> sinks;
    return sinks;
}

int& NextId() {
    static int next = 1;
    return next;
}

bool& EnabledFlag() {
    static bool enabled = true;
    return enabled;
}

const char* LevelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

// "[I] tag: message\n", built whole so one write call carries the line.
std::string FormatLine(const LogRecord& record) {
    std::string line;
    line.reserve(record.tag.size() + record.message.size() + 8);
    line += '[';
    line += LevelLetter(record.level);
    line += "] ";
    line += record.tag;
    line += ": ";
    line += record.message;
    line += '\n';
    return line;
}

struct HeldRecords {
    std::mutex mutex;
    std::vector<LogRecord> records;
};

HeldRecords& Held() {
    static HeldRecords* held = new HeldRecords;  // outlives every static a worker may log after
    return *held;
}

thread_local bool tHolding = false;

}  // namespace

void Log::HoldOnThisThread() { tHolding = true; }

void Log::DeliverHeld() {
    std::vector<LogRecord> records;
    {
        HeldRecords& held = Held();
        const std::lock_guard<std::mutex> lock(held.mutex);
        records.swap(held.records);
    }
    for (const LogRecord& r : records) Write(r.level, r.tag, r.message);
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
    if (tHolding) {
        HeldRecords& held = Held();
        const std::lock_guard<std::mutex> lock(held.mutex);
        held.records.push_back({level, std::string(tag), std::string(message)});
        return;
    }
    if (!EnabledFlag()) return;
    auto& sinks = Sinks();
    if (sinks.empty()) return;
    const LogRecord record{level, std::string(tag), std::string(message)};
    // Indexed walk over copies: a sink may add or remove sinks (itself included) while it runs.
    for (size_t i = 0; i < sinks.size(); ++i) {
        const Sink sink = sinks[i].second;
        if (sink) sink(record);
    }
}

int Log::AddSink(Sink sink) {
    const int id = NextId()++;
    Sinks().emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::ClearSinks() { Sinks().clear(); }

int Log::AddStderrSink(LogLevel minLevel) {
    return AddSink([minLevel](const LogRecord& record) {
        if (record.level < minLevel) return;
        const std::string line = FormatLine(record);
        std::fwrite(line.data(), 1, line.size(), stderr);
    });
}

int Log::AddFileSink(const std::string& path, LogLevel minLevel, size_t rotateAboveBytes, std::string* why) {
    // Opened as the saved files are: whatever stands at the name that is no regular file (a link
    // that would have us append to the file it names, a FIFO that would block the start) is refused.
    int fd = Files::OpenLog(path, why);
    if (fd < 0) return -1;
    struct stat st{};
    std::string rotation;  // what a rotation that could not be made did instead, for the new log
    if (::fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) > rotateAboveBytes) {
        // One older generation is kept.
        const std::string older = path + ".1";
        if (Files::Rename(path, older)) {
            ::close(fd);
            fd = Files::OpenLog(path, why);
            if (fd < 0) return -1;
        } else {
            // The older generation's name takes no file (a folder stands there, or the folder
            // refuses the rename): the log starts afresh in place, so it stays within its limit
            // and the run still logs. Its old lines are the price; the older generation, if any,
            // is left as it is.
            const std::string renameWhy = std::strerror(errno);
            rotation = "the log " + path + " of " + std::to_string(st.st_size) + " bytes could not be moved to " + older +
                       " (" + renameWhy + ")";
            if (::ftruncate(fd, 0) == 0)
                rotation += "; it starts afresh instead";
            else
                rotation += " nor emptied (" + std::string(std::strerror(errno)) + "); it grows past its limit";
        }
    }
    std::FILE* raw = ::fdopen(fd, "ab");
    if (!raw) {
        ::close(fd);
        if (why) *why = "cannot open it as a stream";
        return -1;
    }
    std::shared_ptr<std::FILE> file(raw, [](std::FILE* f) { std::fclose(f); });
    const int id = AddSink([file, minLevel](const LogRecord& record) {
        if (record.level < minLevel) return;
        const std::string line = FormatLine(record);
        std::fwrite(line.data(), 1, line.size(), file.get());
        std::fflush(file.get());
    });
    // Said once the sink is in place, so the new log carries it as its first line.
    if (!rotation.empty()) Warn("Log", rotation);
    return id;
}

std::string Log::Excerpt(std::string_view text, size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    const size_t shown = text.size() < maxBytes ? text.size() : maxBytes;
    out.reserve(shown + 24);
    for (size_t i = 0; i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log::SetEnabled(bool enabled) { EnabledFlag() = enabled; }

bool Log::Enabled() { return EnabledFlag(); }

LogCapture::LogCapture() {
    saved_ = std::move(Sinks());
    Sinks().clear();
    sinkId_ = Log::AddSink([this](const LogRecord& record) { records_.push_back(record); });
}

LogCapture::~LogCapture() {
    // Back to exactly the sinks that were there before; anything added meanwhile goes.
    Sinks() = std::move(saved_);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& record : records_) {
        if (record.message.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& record : records_) {
        if (record.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine
