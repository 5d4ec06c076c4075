#include "engine/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

#ifndef TUMBLE_SOURCE_DATA_DIR
#define TUMBLE_SOURCE_DATA_DIR "data"
#endif

namespace engine {
namespace {

constexpr std::string_view kTag = "Files";

struct DirState {
    std::optional<std::string> explicitData;
    std::optional<std::string> explicitWritable;
    std::optional<std::string> resolvedData;
    std::optional<std::string> resolvedWritable;
};

DirState& Dirs() {
    static DirState state;
    return state;
}

struct FolderLock {
    int fd = -1;     ///< tumble.lock, flocked
    int dirFd = -1;  ///< the folder itself, opened once when the lock was taken
    std::string dir; ///< the folder's name as the lock was asked for, without a trailing '/'
};

// Guards the held lock: the writer's thread reaches the folder through it while the main thread
// may take or let go the lock (tests).
std::mutex& LockMutex() {
    static auto* mutex = new std::mutex;  // the writer may still save while statics are destroyed
    return *mutex;
}

FolderLock& HeldLock() {
    static auto* lock = new FolderLock;
    return *lock;
}

std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// A path as the calls below reach it. Inside the folder whose lock this process holds it is
// reached through the folder's descriptor, opened once with the lock, never through the
// folder's name again: a folder renamed, or its name given to a link or another folder while we
// run, keeps receiving our saves where the lock stands, and a second program that takes the
// lock at the name never saves into the folder we save into.
struct At {
    int dir = AT_FDCWD;
    std::string name;    ///< relative to `dir` ("." for the folder itself), else the path
    bool saved = false;  ///< inside the held save folder: no symbolic link there is followed
    const char* c_str() const { return name.c_str(); }
};

bool SaveFolderNamed(const std::string& path, const std::string& dir, std::string* rest) {
    if (dir.empty() || path.compare(0, dir.size(), dir) != 0) return false;
    if (path.size() > dir.size() && path[dir.size()] != '/' && dir != "/") return false;
    size_t from = dir.size();
    while (from < path.size() && path[from] == '/') ++from;
    if (rest) *rest = from < path.size() ? path.substr(from) : ".";
    return true;
}

At Locate(const std::string& path) {
    const std::lock_guard<std::mutex> lock(LockMutex());
    const FolderLock& held = HeldLock();
    At at;
    if (held.dirFd >= 0 && SaveFolderNamed(path, held.dir, &at.name)) {
        at.dir = held.dirFd;
        at.saved = true;
        return at;
    }
    at.name = path;
    return at;
}

// stat of `path`; inside the save folder a link is the link, never what it names.
bool StatAt(const std::string& path, struct stat* st) {
    const At at = Locate(path);
    return ::fstatat(at.dir, at.c_str(), st, at.saved ? AT_SYMLINK_NOFOLLOW : 0) == 0;
}

// Opens a folder to sync or list it (reached as Locate says).
int OpenFolder(const std::string& dir) {
    const At at = Locate(dir);
    return ::openat(at.dir, at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The hooks are read on the writer's thread, which may still be writing while the process's
// statics are destroyed at exit: they are never destroyed.
Files::FaultHook& Hook() {
    static auto* hook = new Files::FaultHook;
    return *hook;
}

Files::SyncHook& SyncHookSlot() {
    static auto* hook = new Files::SyncHook;
    return *hook;
}

// One queued snapshot of a rewritten file. Immutable once queued, so the worker reads it
// without the lock while the main thread may copy its text for a read.
struct SaveJob {
    std::string path;
    std::string content;
    Files::SoundCheck isSound;
    bool saved = false;  ///< WriteSaved (the backup rule); else WriteAtomic
    /// The size of content past kMaxFileBytes, which is not kept (a held write may have many
    /// such snapshots waiting behind it): the job's write fails, and reads never see it.
    long long refusedSize = 0;
};

struct Writer {
    std::mutex mutex;
    std::condition_variable wake;  ///< the worker: a job is queued, a retry is asked or the writer stops
    std::condition_variable idle;  ///< the main thread: a job was written, or the writer holds on a failure
    /// In the order the game wrote them; the front is the one being written (`writing`) or the one
    /// whose write failed (`holding`), and nothing behind it is written before it.
    std::deque<std::shared_ptr<const SaveJob>> queue;
    bool writing = false;   ///< the front is being written now
    size_t inFlight = 0;    ///< how many jobs from the front are being written (never replaced)
    bool holding = false;   ///< the front's last write failed; it is tried again
    bool retryNow = false;  ///< a drain asks for the held front to be tried again at once
    uint64_t failures = 0;  ///< failed writes so far (a drain compares it to see a new one)
    int lost = 0;           ///< snapshots given up when the writer stopped with a failing front
    std::thread thread;
    bool running = false;
    bool stopping = false;
    bool exitHooked = false;
};

Writer& TheWriter() {
    static Writer* writer = new Writer;  // never destroyed: the exit handler still needs it
    return *writer;
}

thread_local bool tOnWriter = false;
// Folders whose renames the worker has not synced yet: it syncs each once when its queue runs
// dry, so a burst of saves pays one folder sync instead of one per file (writer thread only).
thread_local std::vector<std::string>* tUnsyncedFolders = nullptr;

// True when the caller's saves go to the worker (it runs, and the caller is not the worker).
bool Queueing() { return !tOnWriter && TheWriter().running; }

// Is `path` the file of `job`, or a file beside it ("<path>.bak", "<path>.tmp-N", ...)?
bool Beside(const std::string& path, const SaveJob& job) {
    return path.size() > job.path.size() && path.compare(0, job.path.size(), job.path) == 0;
}

enum class Pending { None, Same, Beside };

// What the queue holds for `path`; `text` receives the newest queued content of the same file.
Pending LookUpPending(const std::string& path, std::string* text) {
    Writer& w = TheWriter();
    const std::lock_guard<std::mutex> lock(w.mutex);
    Pending found = Pending::None;
    for (auto it = w.queue.rbegin(); it != w.queue.rend(); ++it) {
        if ((*it)->path == path) {
            if ((*it)->refusedSize > 0) continue;  // never lands: the file keeps what came before it
            if (text) *text = (*it)->content;
            return Pending::Same;
        }
        if (Beside(path, **it)) found = Pending::Beside;
    }
    return found;
}

// Before touching a file beside a queued one, waits until every queued snapshot of the files it
// stands beside is written, so the disk is what memory says (the other files' snapshots do not
// change it and are not waited for). A writer held on a failed write changes nothing on disk
// until its retry, so the wait ends there too: the frame never waits for a disk that refuses.
void SettleAround(const std::string& path) {
    if (!Queueing()) return;
    Writer& w = TheWriter();
    const auto touches = [&](const std::shared_ptr<const SaveJob>& job) {
        return job->path == path || Beside(path, *job);
    };
    {
        std::unique_lock<std::mutex> lock(w.mutex);
        w.idle.wait(lock, [&] {
            return (w.holding && !w.writing) || std::none_of(w.queue.begin(), w.queue.end(), touches);
        });
    }
    Log::DeliverHeld();
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool IsDirectory(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

std::string HomeDir() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string ResolveDataDir() {
    const DirState& dirs = Dirs();
    if (dirs.explicitData) return *dirs.explicitData;
    if (std::string env = EnvOrEmpty("TUMBLE_DATA_DIR"); !env.empty()) return env;
    if (const std::string exeDir = ExecutableDir(); !exeDir.empty()) {
        std::string beside = Files::Join(exeDir, "data");
        if (IsDirectory(beside)) return beside;
    }
    return TUMBLE_SOURCE_DATA_DIR;
}

std::string ResolveWritableDir() {
    const DirState& dirs = Dirs();
    if (dirs.explicitWritable) return *dirs.explicitWritable;
    if (std::string env = EnvOrEmpty("TUMBLE_SAVE_DIR"); !env.empty()) return env;
    if (const std::string xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty()) return Files::Join(xdg, "tumble-party");
    return Files::Join(HomeDir(), ".local/share/tumble-party");
}

std::string ErrnoText() { return std::strerror(errno); }

bool StepAllowed(std::string_view step) {
    const Files::FaultHook& hook = Hook();
    return !hook || hook(step);
}

std::string ParentDir(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void BeforeSync() {
    if (const Files::SyncHook& hook = SyncHookSlot()) hook();
}

// Which file a temporary is, so the rename can tell it still is the one we created.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
};

// Creates `path` as a new file of our own: never through a link or into a file that stands
// there. Whatever holds the name (a temporary a failed save left, or a link someone planted so
// that the save writes where it points) is removed first; unlink takes the name away, never the
// file a link names. Something put back in between fails the open rather than being written.
int CreateFresh(const std::string& path) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const At at = Locate(path);
    int fd = ::openat(at.dir, at.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlinkat(at.dir, at.c_str(), 0) == 0) fd = ::openat(at.dir, at.c_str(), flags, 0644);
    return fd;
}

bool UnlinkAt(const std::string& path) {
    const At at = Locate(path);
    return ::unlinkat(at.dir, at.c_str(), 0) == 0;
}

bool RenameAt(const std::string& from, const std::string& to) {
    const At a = Locate(from);
    const At b = Locate(to);
    return ::renameat(a.dir, a.c_str(), b.dir, b.c_str()) == 0;
}

bool LinkAt(const std::string& from, const std::string& to) {
    const At a = Locate(from);
    const At b = Locate(to);
    return ::linkat(a.dir, a.c_str(), b.dir, b.c_str(), 0) == 0;
}

// True when `path` is, right now, the very file `id` names and no link.
bool StillOurs(const std::string& path, const FileId& id) {
    struct stat st{};
    const At at = Locate(path);
    return ::fstatat(at.dir, at.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_dev == id.device && st.st_ino == id.inode;
}

// Writes all of `content` to a fresh file at `path` and fsyncs it (unless `sync` is false: the
// caller syncs a burst of temporaries at once); `target` is the file being saved, for the log.
// The fault hook is consulted only when `checkSteps` (the main temporary; the backup copy is
// covered by the single "backup" step). `made` receives the file's identity.
bool WriteSynced(const std::string& path, std::string_view content, bool checkSteps, const std::string& target,
                 FileId* made = nullptr, bool sync = true) {
    const auto fail = [&](const char* step, const std::string& why) {
        Log::Error(kTag, "cannot save " + target + ": " + step + " failed for " + path + ": " + why);
        return false;
    };
    if (checkSteps && !StepAllowed("open")) return fail("open", "injected fault");
    const int fd = CreateFresh(path);
    if (fd < 0) return fail("open", ErrnoText());
    if (made) {
        struct stat st{};
        if (::fstat(fd, &st) == 0) *made = {st.st_dev, st.st_ino};
    }

    bool ok = true;
    if (checkSteps && !StepAllowed("write")) {
        ok = fail("write", "injected fault");
    } else {
        const char* data = content.data();
        size_t left = content.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, data, left);
            if (n < 0) {
                if (errno == EINTR) continue;
                ok = fail("write", ErrnoText());
                break;
            }
            data += n;
            left -= static_cast<size_t>(n);
        }
    }
    if (ok) {
        if (checkSteps && !StepAllowed("fsync")) {
            ok = fail("fsync", "injected fault");
        } else if (sync && (BeforeSync(), ::fsync(fd) != 0)) {
            ok = fail("fsync", ErrnoText());
        }
    }
    if (::close(fd) != 0 && ok) ok = fail("close", ErrnoText());
    return ok;
}

// The files this process wrote and synced, as they stood after their rename: a current file
// that still matches is already durable, so its backup is the same file under a second name and
// needs neither a copy nor a sync of its own. Any other current file (an earlier process's, or
// one replaced or edited behind our back) is copied and synced as before.
struct SyncedFile {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
};

std::mutex& SyncedMutex() {
    static auto* mutex = new std::mutex;  // the writer may still save while statics are destroyed
    return *mutex;
}

std::unordered_map<std::string, SyncedFile>& SyncedFiles() {
    static auto* files = new std::unordered_map<std::string, SyncedFile>;
    return *files;
}

void RememberSynced(const std::string& path) {
    struct stat st{};
    const std::lock_guard<std::mutex> lock(SyncedMutex());
    if (!StatAt(path, &st)) {
        SyncedFiles().erase(path);
        return;
    }
    SyncedFiles()[path] = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

bool IsSyncedByUs(const std::string& path) {
    struct stat st{};
    if (!StatAt(path, &st) || !S_ISREG(st.st_mode)) return false;
    const std::lock_guard<std::mutex> lock(SyncedMutex());
    const auto it = SyncedFiles().find(path);
    if (it == SyncedFiles().end()) return false;
    const SyncedFile& f = it->second;
    return f.device == st.st_dev && f.inode == st.st_ino && f.size == st.st_size &&
           f.modified.tv_sec == st.st_mtim.tv_sec && f.modified.tv_nsec == st.st_mtim.tv_nsec;
}

bool ExistsOnDisk(const std::string& path) {
    struct stat st{};
    return StatAt(path, &st);
}

std::string TooLargeText(long long size) {
    return std::to_string(size) + " bytes, more than the " + std::to_string(Files::kMaxFileBytes >> 20) +
           " MiB a saved file or table may hold";
}

// Why a read whole gave nothing: the file was not there or not readable (`why` says so), it is
// no file (a folder, a FIFO, a device, or in the save folder a link), or it holds too much.
enum class ReadFailure { None, CannotOpen, NotAFile, TooLarge };

struct ReadResult {
    std::optional<std::string> text;
    ReadFailure failure = ReadFailure::None;
    std::string why;
    long long size = 0;  ///< the size the file had (or grew to) when it was found too large
};

// Reads a regular file whole, at most kMaxFileBytes. Whatever else stands at the name is not
// read: opened without blocking, a FIFO never waits for a writer, and the size comes from the
// file that was opened, so a device (whose size reads 0) never pours gigabytes in. The read
// stops one byte past the limit, in case the file grows while it is read. In the save folder
// (and wherever `noFollow`) a symbolic link is not followed: a link planted at a saved file's
// name would have the game read, and then keep as its backup, whatever it names.
ReadResult ReadBounded(const std::string& path, bool noFollow = false) {
    ReadResult result;
    const At at = Locate(path);
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (noFollow || at.saved ? O_NOFOLLOW : 0);
    const int fd = ::openat(at.dir, at.c_str(), flags);
    if (fd < 0) {
        const bool link = errno == ELOOP;
        result.failure = link ? ReadFailure::NotAFile : ReadFailure::CannotOpen;
        result.why = link ? "it is a symbolic link, which is not followed" : ErrnoText();
        return result;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.failure = ReadFailure::NotAFile;
        result.why = "it is not a file";
        return result;
    }
    if (st.st_size > Files::kMaxFileBytes) {
        ::close(fd);
        result.failure = ReadFailure::TooLarge;
        result.size = static_cast<long long>(st.st_size);
        result.why = TooLargeText(result.size);
        return result;
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.why = ErrnoText();
            failed = true;
            break;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (static_cast<long long>(text.size()) > Files::kMaxFileBytes) {
            ::close(fd);
            result.failure = ReadFailure::TooLarge;
            result.size = static_cast<long long>(text.size());
            result.why = "more than the " + std::to_string(Files::kMaxFileBytes >> 20) + " MiB a saved file or table may hold";
            return result;
        }
    }
    ::close(fd);
    if (failed) {
        result.failure = ReadFailure::CannotOpen;
        return result;
    }
    result.text = std::move(text);
    return result;
}

void SyncDir(const std::string& dir) {
    const int fd = OpenFolder(dir);
    if (fd < 0) {
        Log::Warn(kTag, "cannot open folder " + dir + " to sync it: " + ErrnoText());
        return;
    }
    BeforeSync();
    if (::fsync(fd) != 0) Log::Warn(kTag, "cannot sync folder " + dir + ": " + ErrnoText());
    ::close(fd);
}

}  // namespace

const std::string& Files::DataDir() {
    DirState& dirs = Dirs();
    if (!dirs.resolvedData) dirs.resolvedData = ResolveDataDir();
    return *dirs.resolvedData;
}

void Files::SetDataDir(std::string dir) {
    DirState& dirs = Dirs();
    dirs.explicitData = std::move(dir);
    dirs.resolvedData.reset();
}

const std::string& Files::WritableDir() {
    DirState& dirs = Dirs();
    if (!dirs.resolvedWritable) {
        dirs.resolvedWritable = ResolveWritableDir();
        if (!CreateDirs(*dirs.resolvedWritable)) {
            Log::Error(kTag, "cannot create the writable folder " + *dirs.resolvedWritable);
        }
    }
    return *dirs.resolvedWritable;
}

void Files::SetWritableDir(std::string dir) {
    DirState& dirs = Dirs();
    dirs.explicitWritable = std::move(dir);
    dirs.resolvedWritable.reset();
}

void Files::ResetDirs() { Dirs() = DirState{}; }

std::string Files::Join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    while (!a.empty() && a.back() == '/') a.remove_suffix(1);
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    std::string joined;
    joined.reserve(a.size() + b.size() + 1);
    joined += a;
    joined += '/';
    joined += b;
    return joined;
}

bool Files::Exists(const std::string& path) {
    if (Queueing()) {
        const Pending pending = LookUpPending(path, nullptr);
        if (pending == Pending::Same) return true;
        if (pending == Pending::Beside) SettleAround(path);
    }
    return ExistsOnDisk(path);
}

std::optional<std::string> Files::ReadText(const std::string& path, std::string* why) {
    if (Queueing()) {
        std::string text;
        const Pending pending = LookUpPending(path, &text);
        if (pending == Pending::Same) return text;
        if (pending == Pending::Beside) SettleAround(path);
    }
    // Told from the open file's size before a byte is read: a file of gigabytes would otherwise
    // be held whole (and parsed) before any reader could tell it is no file of ours. A saved file
    // is read as the writer reads it: no link followed, nothing but a regular file.
    const DirState& dirs = Dirs();
    const std::optional<std::string>& saveDir = dirs.resolvedWritable ? dirs.resolvedWritable : dirs.explicitWritable;
    ReadResult read = ReadBounded(path, saveDir && SaveFolderNamed(path, WithoutTrailingSlash(*saveDir), nullptr));
    if (read.failure == ReadFailure::TooLarge) {
        Log::Warn(kTag, path + " holds " + read.why + "; it is not read, and counts as damaged");
    } else if (read.failure == ReadFailure::NotAFile && !IsDirectory(path)) {
        Log::Warn(kTag, path + " is not read: " + read.why + "; it counts as damaged");
    }
    if (why && (read.failure == ReadFailure::TooLarge || read.failure == ReadFailure::NotAFile)) *why = read.why;
    return std::move(read.text);
}

bool Files::IsFolder(const std::string& path) { return IsDirectory(path); }

bool Files::CanReadSaved(const std::string& dir, std::string* why) {
    const auto endsWith = [](const std::string& name, std::string_view end) {
        return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    std::vector<std::string> names = ListNames(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name.find(".tmp-") != std::string::npos || name.find(".corrupt-") != std::string::npos) continue;
        if (!endsWith(name, ".json") && !endsWith(name, ".xml") && !endsWith(name, ".bak")) continue;
        const std::string path = Join(dir, name);
        // As every read of a saved file opens it: a link is no saved file, and a FIFO is not waited on.
        const At at = Locate(path);
        const int fd = StepAllowed("read") ? ::openat(at.dir, at.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)
                                           : (errno = EACCES, -1);
        if (fd < 0) {
            if (why) *why = path + " cannot be read: " + (errno == ELOOP ? "it is a symbolic link, which is not followed" : ErrnoText());
            return false;
        }
        struct stat st{};
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        ::close(fd);
        if (!regular) {
            if (why) *why = path + " cannot be read: it is not a file";
            return false;
        }
    }
    return true;
}

std::vector<std::string> Files::ListNames(const std::string& dir) {
    if (Queueing()) DrainWrites();
    std::vector<std::string> names;
    const int fd = OpenFolder(dir);
    DIR* folder = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!folder) {
        if (fd >= 0) ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(folder);
    return names;
}

bool Files::CanWriteIn(const std::string& dir, std::string* why) {
    const std::string probe = Join(dir, ".write-check-" + std::to_string(::getpid()));
    const int fd = CreateFresh(probe);
    if (fd < 0) {
        if (why) *why = ErrnoText();
        return false;
    }
    const bool wrote = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0;
    if (!wrote && why) *why = ErrnoText();
    const bool closed = ::close(fd) == 0;
    if (wrote && !closed && why) *why = ErrnoText();
    UnlinkAt(probe);
    return wrote && closed;
}

int Files::OpenLog(const std::string& path, std::string* why) {
    const At at = Locate(path);
    const int fd = ::openat(at.dir, at.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A FIFO nobody reads refuses a writer that does not wait (ENXIO).
        if (why) *why = errno == ELOOP ? "it is a symbolic link, which is not followed"
                        : errno == ENXIO ? "it is not a file"
                                         : ErrnoText();
        return -1;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (why) *why = "it is not a file";
        return -1;
    }
    // A regular file never blocks; the flag only kept the open from waiting on a FIFO.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool Files::AppendToLog(const std::string& path, std::string_view text, std::string* why) {
    const int fd = OpenLog(path, why);
    if (fd < 0) return false;
    bool ok = true;
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (why) *why = ErrnoText();
            ok = false;
            break;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool Files::Remove(const std::string& path) {
    SettleAround(path);
    return UnlinkAt(path);
}

bool Files::Rename(const std::string& from, const std::string& to) {
    SettleAround(from);
    SettleAround(to);
    return RenameAt(from, to);
}

bool Files::CreateDirs(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return IsDirectory(path);
}

std::optional<std::string> Files::SetAside(const std::string& path, std::string_view tag) {
    SettleAround(path);
    if (!StepAllowed("aside")) {
        Log::Error(tag, "cannot set aside damaged file " + path + ": injected fault; it is left untouched");
        return std::nullopt;
    }
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        if (ExistsOnDisk(target)) continue;
        if (!RenameAt(path, target)) break;
        Log::Warn(tag, "damaged file " + path + " set aside as " + target);
        return target;
    }
    Log::Error(tag, "cannot set aside damaged file " + path + ": " + ErrnoText() + "; it is left untouched");
    return std::nullopt;
}

namespace {

bool WriteAtomicNow(const std::string& path, std::string_view content);
bool WriteFitting(const std::string& path, std::string_view content);
bool WriteTemporary(const std::string& path, std::string_view content, bool sync, FileId* made);
bool InstallTemporary(const std::string& path, const FileId& made);
void RemoveTemporaries(const std::string& path);

// The backup rule's first step: a current file that is not sound is set aside, so it never
// becomes the ".bak". False when it had to be and could not.
bool SetAsideUnsound(const std::string& path, const Files::SoundCheck& isSound) {
    if (isSound && ExistsOnDisk(path)) {
        // Too large, or no file at all (a FIFO, a device, a link put at its name): not sound, and
        // never read without bound nor waited on.
        const ReadResult current = ReadBounded(path, true);
        if (!current.text || !isSound(*current.text)) {
            // The current file is worse than the ".bak": keep the ".bak" and move the damaged
            // file out of the way instead of letting it become the backup.
            if (!Files::SetAside(path, kTag)) {
                Log::Error(kTag, "cannot save " + path + ": the damaged current file could not be set aside");
                return false;
            }
        }
    }
    return true;
}

// What we write we must be able to read back: a file past the limit would be refused by its own
// reader at the next start and set aside at the next save. The refusal is a failed write like
// any other, made where the write is made: on the writer it holds the writes behind it, so a
// claim's mark never lands without the payment whose write was refused, and the quit says the
// saves did not reach the disk.
bool RefusedAsTooLarge(const std::string& path, long long size) {
    if (size <= Files::kMaxFileBytes) return false;
    Log::Error(kTag, "cannot save " + path + ": it would hold " + TooLargeText(size) + "; the file keeps its previous content");
    return true;
}

bool RefusedAsTooLarge(const std::string& path, std::string_view content) {
    return RefusedAsTooLarge(path, static_cast<long long>(content.size()));
}

// A queued snapshot; content past the limit is not kept, only its size.
SaveJob MakeJob(const std::string& path, std::string_view content, const Files::SoundCheck& isSound, bool saved) {
    SaveJob job{path, {}, isSound, saved};
    if (static_cast<long long>(content.size()) > Files::kMaxFileBytes) job.refusedSize = static_cast<long long>(content.size());
    else job.content = std::string(content);
    return job;
}

bool WriteSavedNow(const std::string& path, std::string_view content, const Files::SoundCheck& isSound) {
    return !RefusedAsTooLarge(path, content) && SetAsideUnsound(path, isSound) && WriteFitting(path, content);
}

// The worker's write of one queued job.
bool WriteJob(const SaveJob& job) {
    if (job.refusedSize > 0) return !RefusedAsTooLarge(job.path, job.refusedSize);
    return job.saved ? WriteSavedNow(job.path, job.content, job.isSound) : WriteAtomicNow(job.path, job.content);
}

// Writes the first `count` queued jobs (of distinct files) in their order: every temporary first,
// one sync of their file systems for all of them, then the renames one by one. Slow storage pays
// one sync for the burst instead of one per file, and the order on disk stays the queue's: a stop
// between two renames leaves the earlier files new and the later ones old. Returns how many
// jobs are in place; the job after them failed, unless all are.
size_t WriteBurst(const std::vector<std::shared_ptr<const SaveJob>>& queue) {
    const size_t count = queue.size();
    size_t written = 0;
    std::vector<FileId> made(count);
    while (written < count) {
        const SaveJob& job = *queue[written];
        if (RefusedAsTooLarge(job.path, job.refusedSize) || (job.saved && !SetAsideUnsound(job.path, job.isSound)) ||
            !WriteTemporary(job.path, job.content, false, &made[written]))
            break;
        ++written;
    }
    std::vector<std::string> folders;
    for (size_t i = 0; i < written; ++i)
        if (const std::string folder = ParentDir(queue[i]->path); std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    bool synced = true;
    for (const std::string& folder : folders) {
        const int fd = OpenFolder(folder);
        if (fd >= 0) BeforeSync();
        if (fd < 0 || ::syncfs(fd) != 0) {
            Log::Error(kTag, "cannot save " + queue[0]->path + " and the " + std::to_string(written - 1) +
                                 " file(s) behind it: the sync of " + folder + " failed: " + ErrnoText());
            synced = false;
        }
        if (fd >= 0) ::close(fd);
    }
    size_t installed = 0;
    while (synced && installed < written && InstallTemporary(queue[installed]->path, made[installed])) ++installed;
    for (size_t i = installed; i < written; ++i) RemoveTemporaries(queue[i]->path);
    return installed;
}

// Queues a snapshot for the worker. It takes the place of the newest queued one only when that
// is a snapshot of the same file with no write of another file behind it (and not being written
// now): files reach the disk in the order the game wrote them, so every state the disk passes
// through is one the game was in. A claim that writes its reward and owed note, then its mark,
// then clears the note can never have the cleared note land before the mark.
void Submit(SaveJob job) {
    Writer& w = TheWriter();
    auto shared = std::make_shared<const SaveJob>(std::move(job));
    {
        const std::lock_guard<std::mutex> lock(w.mutex);
        // A refused snapshot takes no one's place: the one before it is a state the game was in
        // and may still land.
        if (shared->refusedSize == 0 && w.queue.size() > w.inFlight && w.queue.back()->path == shared->path) {
            w.queue.back() = std::move(shared);
        } else {
            w.queue.push_back(std::move(shared));
        }
    }
    w.wake.notify_one();
    Log::DeliverHeld();
}

constexpr std::chrono::milliseconds kFirstRetry{250};
constexpr std::chrono::milliseconds kLongestRetry{8000};
constexpr size_t kLongestBurst = 16;

void WriterLoop() {
    tOnWriter = true;
    Log::HoldOnThisThread();
    std::vector<std::string> unsynced;
    tUnsyncedFolders = &unsynced;
    Writer& w = TheWriter();
    std::chrono::milliseconds retryIn = kFirstRetry;
    bool triedAtStop = false;
    std::unique_lock<std::mutex> lock(w.mutex);
    for (;;) {
        if (w.holding) {
            if (w.stopping && triedAtStop) {
                // The way out tried the failed write once more and it failed again: what is
                // still queued never reaches the disk. The disk holds an earlier state the game
                // was in, with every owed note of it, so the next start completes the claims.
                w.lost += static_cast<int>(w.queue.size());
                Log::Error(kTag, std::to_string(w.queue.size()) + " saved file snapshot(s) could not be written and are lost; "
                                 "the disk keeps the state before them");
                w.queue.clear();
                w.holding = false;
                w.idle.notify_all();
                return;
            }
            if (w.stopping) {
                triedAtStop = true;
            } else if (!w.retryNow) {
                w.wake.wait_for(lock, retryIn, [&] { return w.stopping || w.retryNow; });
                if (w.stopping) continue;
            }
            w.retryNow = false;
        } else {
            w.wake.wait(lock, [&] { return w.stopping || !w.queue.empty(); });
            if (w.queue.empty()) return;  // stopping, with everything written
        }
        // A burst: the front and the jobs behind it up to the first file met twice (its second
        // snapshot must land after the first). A held write is tried alone.
        std::vector<std::shared_ptr<const SaveJob>> burst{w.queue.front()};
        while (!w.holding && burst.size() < kLongestBurst && burst.size() < w.queue.size() &&
               std::none_of(burst.begin(), burst.end(), [&](const auto& job) { return job->path == w.queue[burst.size()]->path; }))
            burst.push_back(w.queue[burst.size()]);
        w.writing = true;
        w.inFlight = burst.size();
        lock.unlock();
        const SaveJob& job = *burst.front();
        const size_t written = burst.size() > 1 ? WriteBurst(burst) : WriteJob(job) ? 1 : 0;
        lock.lock();
        w.writing = false;
        w.inFlight = 0;
        for (size_t i = 0; i < written; ++i) w.queue.pop_front();
        if (written == burst.size()) {
            if (w.holding) Log::Info(kTag, job.path + " is saved after all; the writes behind it follow");
            w.holding = false;
            retryIn = kFirstRetry;
            triedAtStop = false;
        } else {
            // Nothing behind a failed write may land before it: the later files assume it is on
            // disk (a cleared owed note assumes its mark). The writer holds and tries it again.
            if (w.holding) retryIn = std::min(retryIn * 2, kLongestRetry);
            w.holding = true;
            ++w.failures;
        }
        if ((w.queue.empty() || w.holding) && !unsynced.empty()) {
            // Still "writing" until the renames are durable, so a drain waits for this too.
            w.writing = true;
            lock.unlock();
            for (const std::string& folder : unsynced) SyncDir(folder);
            unsynced.clear();
            lock.lock();
            w.writing = false;
        }
        w.idle.notify_all();  // a wait for one file may end here, a drain once the queue is empty
    }
}

}  // namespace

bool Files::WriteSaved(const std::string& path, std::string_view content, const SoundCheck& isSound) {
    if (!Queueing()) return WriteSavedNow(path, content, isSound);
    Submit(MakeJob(path, content, isSound, true));
    return true;
}

bool Files::WriteAtomic(const std::string& path, std::string_view content) {
    if (!Queueing()) return WriteAtomicNow(path, content);
    Submit(MakeJob(path, content, {}, false));
    return true;
}

void Files::StartWriter() {
    Writer& w = TheWriter();
    if (w.running) return;
    w.stopping = false;
    w.running = true;
    w.thread = std::thread(WriterLoop);
    if (!w.exitHooked) {
        w.exitHooked = true;
        std::atexit([] { Files::StopWriter(); });
    }
}

bool Files::DrainWrites() {
    Writer& w = TheWriter();
    if (!w.running || tOnWriter) return true;
    bool written = false;
    {
        std::unique_lock<std::mutex> lock(w.mutex);
        if (w.holding) {
            w.retryNow = true;
            w.wake.notify_one();
        }
        const uint64_t seen = w.failures;
        w.idle.wait(lock, [&] { return w.queue.empty() || (w.holding && !w.writing && w.failures != seen); });
        written = w.queue.empty();
    }
    Log::DeliverHeld();
    return written;
}

void Files::StopWriter() {
    Writer& w = TheWriter();
    if (!w.running || tOnWriter) return;
    {
        const std::lock_guard<std::mutex> lock(w.mutex);
        w.stopping = true;
    }
    w.wake.notify_one();
    w.thread.join();
    w.running = false;
    w.stopping = false;
    Log::DeliverHeld();
}

int Files::LostWrites() {
    Writer& w = TheWriter();
    const std::lock_guard<std::mutex> lock(w.mutex);
    return w.lost;
}

bool Files::WriterRunning() { return TheWriter().running; }

void Files::SetSyncHook(SyncHook hook) { SyncHookSlot() = std::move(hook); }

int Files::RemoveStaleTemporaries(const std::string& dir) {
    const pid_t self = ::getpid();
    int removed = 0;
    for (const std::string& name : ListNames(dir)) {
        const size_t mark = name.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0) continue;
        const std::string digits = name.substr(mark + 5);
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const auto owner = static_cast<pid_t>(std::stol(digits));
        // Another running copy of the game may be in the middle of a save; its file is not stale.
        if (owner != self && owner > 0 && (::kill(owner, 0) == 0 || errno == EPERM)) continue;
        const std::string path = Join(dir, name);
        if (Remove(path)) {
            Log::Info(kTag, "removed the temporary of an interrupted save: " + path);
            ++removed;
        } else {
            Log::Warn(kTag, "cannot remove the temporary of an interrupted save: " + path + ": " + ErrnoText());
        }
    }
    return removed;
}

namespace {

std::string TempSuffix() { return ".tmp-" + std::to_string(::getpid()); }

void RemoveTemporaries(const std::string& path) {
    const std::string suffix = TempSuffix();
    UnlinkAt(path + suffix);
    UnlinkAt(Files::BackupPath(path) + suffix);
}

bool WriteTemporary(const std::string& path, std::string_view content, bool sync, FileId* made) {
    if (WriteSynced(path + TempSuffix(), content, true, path, made, sync)) return true;
    RemoveTemporaries(path);
    return false;
}

bool WriteAtomicNow(const std::string& path, std::string_view content) {
    return !RefusedAsTooLarge(path, content) && WriteFitting(path, content);
}

bool WriteFitting(const std::string& path, std::string_view content) {
    FileId made;
    return WriteTemporary(path, content, true, &made) && InstallTemporary(path, made);
}

// Puts the written and synced temporary of `path` in place: the current file becomes the ".bak",
// the temporary is renamed over `path`, unless it is no longer the file `made` names.
bool InstallTemporary(const std::string& path, const FileId& made) {
    const std::string suffix = TempSuffix();
    const std::string temp = path + suffix;
    const std::string backup = Files::BackupPath(path);
    const std::string backupTemp = backup + suffix;
    const auto cleanUp = [&] {
        RemoveTemporaries(path);
        return false;
    };

    // The previous good copy goes to ".bak" through its own temporary and rename, so `path`
    // stays in place and complete until the final rename replaces it in one step.
    if (ExistsOnDisk(path)) {
        if (!StepAllowed("backup")) {
            Log::Error(kTag, "cannot save " + path + ": backup failed: injected fault");
            return cleanUp();
        }
        // A current file this process wrote and synced is linked to its backup's temporary;
        // anything else, or a folder that takes no links, gets a synced copy.
        UnlinkAt(backupTemp);
        bool keep = true;
        if (!IsSyncedByUs(path) || !LinkAt(path, backupTemp)) {
            // Read as every saved file is: bounded, and only a regular file that is no link.
            const ReadResult previous = ReadBounded(path, true);
            if (previous.failure == ReadFailure::TooLarge) {
                // No reader takes it back, and copying it would hold it whole: the .bak stays.
                Log::Warn(kTag, "the current " + path + " holds " + previous.why + "; it is not kept as " + backup);
                keep = false;
            } else if (previous.failure == ReadFailure::NotAFile) {
                // A FIFO, a device or a link put at the name holds nothing of ours: the .bak stays.
                Log::Warn(kTag, "the current " + path + " is not kept as " + backup + ": " + previous.why);
                keep = false;
            } else if (!previous.text) {
                Log::Error(kTag, "cannot save " + path + ": backup failed: cannot read the current file");
                return cleanUp();
            } else if (!WriteSynced(backupTemp, *previous.text, false, path)) {
                return cleanUp();
            }
        }
        if (keep && !RenameAt(backupTemp, backup)) {
            Log::Error(kTag, "cannot save " + path + ": backup failed: " + ErrnoText());
            return cleanUp();
        }
        // A backup that already was this very file (a rename that failed last time) leaves the
        // temporary where it was.
        UnlinkAt(backupTemp);
    }

    if (!StepAllowed("rename")) {
        Log::Error(kTag, "cannot save " + path + ": rename failed: injected fault");
        return cleanUp();
    }
    // The name is ours only as long as nobody swapped it: a link put in its place would become
    // the saved file itself.
    if (!StillOurs(temp, made)) {
        Log::Error(kTag, "cannot save " + path + ": rename failed: " + temp + " is no longer the file written");
        return cleanUp();
    }
    if (!RenameAt(temp, path)) {
        Log::Error(kTag, "cannot save " + path + ": rename failed: " + ErrnoText());
        return cleanUp();
    }
    RememberSynced(path);
    // The content is in place; a failed folder sync only weakens durability, so it is a warning.
    const std::string folder = ParentDir(path);
    if (!tUnsyncedFolders) {
        SyncDir(folder);
    } else if (std::find(tUnsyncedFolders->begin(), tUnsyncedFolders->end(), folder) == tUnsyncedFolders->end()) {
        tUnsyncedFolders->push_back(folder);
    }
    return true;
}

}  // namespace

void Files::SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

bool Files::LockFolder(const std::string& dir, int* holderPid, std::string* why) {
    const std::string name = WithoutTrailingSlash(dir);
    {
        const std::lock_guard<std::mutex> lock(LockMutex());
        if (HeldLock().fd >= 0 && HeldLock().dir == name) return true;
    }
    if (holderPid) *holderPid = 0;
    const std::string path = Join(dir, "tumble.lock");
    // The folder is opened once, here, and every save of the run reaches it through this
    // descriptor: the lock and the saves stay in one folder whatever its name comes to point at.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        if (why) *why = "cannot open the folder " + dir + ": " + ErrnoText();
        return false;
    }
    // The lock is truncated and written once taken: through a symbolic link that would overwrite
    // whatever file the link names, so a link is refused, never followed.
    const int fd = ::openat(dirFd, "tumble.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = errno == ELOOP ? path + " is a symbolic link; it is not followed"
                                       : "cannot open " + path + ": " + ErrnoText();
        ::close(dirFd);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK && holderPid) {
            char text[32] = {};
            const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            if (n > 0) *holderPid = std::atoi(text);
        }
        if (why) *why = err == EWOULDBLOCK ? "held by another program" : "cannot lock " + path + ": " + std::strerror(err);
        ::close(fd);
        ::close(dirFd);
        return false;
    }
    // The holder's id is written only once the lock is ours, so a reader that sees an id has met
    // the process that holds the lock.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        Log::Warn(kTag, "cannot write the process id into " + path + ": " + ErrnoText());
    UnlockFolder();
    const std::lock_guard<std::mutex> lock(LockMutex());
    HeldLock() = FolderLock{fd, dirFd, name};
    return true;
}

void Files::UnlockFolder() {
    // Saves queued for the folder go where they were meant to before its descriptor closes.
    if (Queueing()) DrainWrites();
    const std::lock_guard<std::mutex> lock(LockMutex());
    FolderLock& held = HeldLock();
    if (held.fd < 0) return;
    ::close(held.fd);
    ::close(held.dirFd);
    held = FolderLock{};
}

}  // namespace engine
