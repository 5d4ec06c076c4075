#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Folder roles and whole-file reads and writes.
///
/// The packaged data folder is read-only game data (tables, language folders).
/// The writable folder holds preferences, device copies and statistics.
class Files {
public:
    /// Packaged data folder: set explicitly, else TUMBLE_DATA_DIR env, else "data" beside the
    /// executable, else the source tree's data/ (build-tree runs).
    static const std::string& DataDir();
    static void SetDataDir(std::string dir);
    /// Writable folder: set explicitly, else TUMBLE_SAVE_DIR env, else $XDG_DATA_HOME/tumble-party,
    /// else ~/.local/share/tumble-party. Created on first use.
    static const std::string& WritableDir();
    static void SetWritableDir(std::string dir);
    /// Forget explicit settings (tests).
    static void ResetDirs();

    /// Joins with exactly one '/'.
    static std::string Join(std::string_view a, std::string_view b);
    static bool Exists(const std::string& path);
    static bool IsFolder(const std::string& path);
    /// Names of the entries directly inside `dir` ("." and ".." left out), unsorted; empty when
    /// it cannot be read.
    static std::vector<std::string> ListNames(const std::string& dir);
    /// True when a file can be created, written and removed in `dir`; otherwise false and `why`
    /// (when given) says what failed.
    static bool CanWriteIn(const std::string& dir, std::string* why = nullptr);
    /// True when every saved file directly in `dir` (the names ending ".json", ".xml" or ".bak";
    /// temporaries and set-aside copies left out) is a regular file, no symbolic link (the readers
    /// follow none there), that this process may read. Otherwise
    /// false, and `why` (when given) names the first one that is not, in name order, and the
    /// reason. A file the readers cannot open would pass for a damaged one and be set aside, so
    /// the start checks this before anything reads.
    static bool CanReadSaved(const std::string& dir, std::string* why = nullptr);
    /// The most a file read whole may hold (4 MiB): every table we package and every file the
    /// game saves stays within a few dozen KiB, so a larger one is damage, and reading it whole
    /// would take the memory it takes.
    static constexpr long long kMaxFileBytes = 4LL << 20;
    /// The whole file, bytes exactly (no newline translation); nullopt when it cannot be read, or
    /// (with a log line, and `why` saying so when given) when it holds more than kMaxFileBytes,
    /// which is found from the opened file before anything is read, or when it is no regular file
    /// (a FIFO is never waited on, a device never read): the readers take that as a damaged file.
    /// In the writable folder a symbolic link is not followed; it is no file of ours either.
    static std::optional<std::string> ReadText(const std::string& path, std::string* why = nullptr);
    /// Opens `path` for appending lines (a log), creating it when missing, the way the saved files
    /// are read: a symbolic link at the name is not followed, a FIFO is not waited on, and
    /// anything but a regular file is refused. The descriptor is the caller's to close; -1 when
    /// refused or not opened, with `why` (when given) saying which.
    static int OpenLog(const std::string& path, std::string* why = nullptr);
    /// Appends `text` to the log at `path`, opened by OpenLog for this one write; false (with
    /// `why` when given) when it is refused or the write fails.
    static bool AppendToLog(const std::string& path, std::string_view text, std::string* why = nullptr);
    /// Removes a file; false when it was not there or could not be removed.
    static bool Remove(const std::string& path);
    /// Replaces `to` in one step when both are on the same file system.
    static bool Rename(const std::string& from, const std::string& to);
    /// Creates the folder and its parents; true when the folder exists afterwards.
    static bool CreateDirs(const std::string& path);

    /// The one write path for every rewritten file (a player's saved files go through WriteSaved,
    /// which adds the rule for the backup): writes `content` to a temporary file in the same
    /// folder, flushes and fsyncs it, keeps the current file as `path + ".bak"`, then renames the
    /// temporary over `path` and fsyncs the folder. On any failure the old file is left intact and
    /// false is returned (with a log line). Never leaves a half-written `path`.
    /// The temporary is `path + ".tmp-<pid>"`. The backup goes through its own temporary and
    /// rename, so at every moment `path` is complete (old or new): when the current file is the
    /// one this process last wrote and synced there (same file, size and time), the temporary is
    /// a second name of it (a hard link, nothing to copy or sync); otherwise, or where the folder
    /// takes no links, it is a copy, synced. The folder must exist. `content` past kMaxFileBytes
    /// is a failed write (logged, nothing written), as no reader would take the file back; on the
    /// writer it is held and tried again like any failed write (see StartWriter), so the writes
    /// behind it wait and a drain reports it.
    static bool WriteAtomic(const std::string& path, std::string_view content);

    /// Tells whether a saved file's text reads whole and sound for the reader of that file.
    using SoundCheck = std::function<bool(std::string_view text)>;
    /// The save of every player's file (preferences, statistics, device copies of tables).
    ///
    /// The rule behind it: a save never replaces the only good copy of a value with a worse one.
    /// WriteAtomic alone keeps whatever is at `path` as ".bak"; here the current file becomes the
    /// ".bak" only when `isSound` passes its text. A current file that fails is set aside as
    /// "<path>.corrupt-N" (logged) and the ".bak", the last good copy, stays as it is. When the
    /// damaged file cannot be set aside nothing is written and false is returned: it is never
    /// overwritten. `isSound` is not applied to `content`; the caller writes what it holds. A
    /// current file beyond kMaxFileBytes fails `isSound` unread.
    static bool WriteSaved(const std::string& path, std::string_view content, const SoundCheck& isSound);
    /// Renames a damaged file to the first free "<path>.corrupt-N" (N from 1) and logs it under
    /// `tag`; the text is never overwritten, so a player can still recover values by hand.
    /// Returns the new path, or nullopt (logged at error level) when it could not be renamed.
    static std::optional<std::string> SetAside(const std::string& path, std::string_view tag);
    /// Removes the temporaries that interrupted saves left in `dir` ("<file>.tmp-<pid>" of this
    /// process or of a process that no longer runs); a live process's temporaries are kept.
    /// Called once at start, before anything is saved. Returns how many were removed.
    static int RemoveStaleTemporaries(const std::string& dir);
    /// Takes the advisory lock of the writable folder `dir` for the rest of the process (or until
    /// UnlockFolder): "tumble.lock" in it, locked with flock and holding this process's id, so two
    /// programs never save into one folder. True when taken (or already held by this process).
    /// The folder is opened once here, and while the lock is held every call of this class on a
    /// path under `dir` reaches the folder through that descriptor, never through its name again:
    /// a folder renamed or swapped for a link during the run still gets the saves, where the lock
    /// is, and a symbolic link inside it is never followed.
    /// False when another process holds it: `holderPid` (when given) is its id, 0 when unknown;
    /// or when the lock file cannot be opened: `why` says so. The lock ends with the process.
    static bool LockFolder(const std::string& dir, int* holderPid = nullptr, std::string* why = nullptr);
    /// Lets the folder lock go (tests; the process's end does it otherwise).
    static void UnlockFolder();
    /// Path of the backup WriteAtomic keeps.
    static std::string BackupPath(const std::string& path) { return path + ".bak"; }

    /// The saved-file writer: one worker thread that takes the rewritten files off the frame thread.
    ///
    /// Contract (the game's only worker thread):
    /// - Before StartWriter, and after StopWriter, WriteAtomic and WriteSaved write at once on the
    ///   caller's thread and return what happened (tests rely on this).
    /// - While it runs, WriteAtomic and WriteSaved take a snapshot of `content` (and `isSound`),
    ///   queue it and return true at once; the worker writes the queue in order through the very
    ///   same temporary-file, fsync, rename and ".bak" steps (the folder is synced once when the
    ///   queue runs dry or holds rather than after every file of a burst). Snapshots of distinct
    ///   files waiting one behind the other (up to 16, up to the first file met twice) go as one
    ///   burst: their temporaries are written, their file system is synced once (syncfs), then
    ///   they are renamed in queue order, so slow storage pays one sync for the burst.
    /// - Files reach the disk in the order they were written, across files: every state the disk
    ///   passes through is one the program was in, so a stop anywhere leaves what a stop at that
    ///   moment would have left. A snapshot takes the place of the newest queued one only when that
    ///   one is of the same file and not being written, that is when no write of another file lies
    ///   between them; a slow disk thus lets the queue hold one snapshot per run of writes to one
    ///   file. Each snapshot is one whole file, so what was one write (a claim's batch) still lands
    ///   whole or not at all.
    /// - A snapshot past kMaxFileBytes keeps only its size: its write fails as any failed write
    ///   does (held, tried again, reported by a drain), reads see the file as it was before it,
    ///   and it takes no queued snapshot's place.
    /// - A failed write is logged (the worker's lines reach the sinks on the main thread at the
    ///   next save, drain or stop) and held: it stays first in the queue, nothing behind it is
    ///   written, and it is tried again (after 0.25 s, doubling up to 8 s, or at once when a
    ///   drain asks), so a failed save never lets a later one land without it. A newer snapshot of
    ///   the held file takes its place. The file keeps its previous content meanwhile.
    /// - Reads see the newest snapshot: ReadText and Exists of a queued or half-written file give
    ///   its newest queued content. A read, rename, removal or set-aside of a file beside it
    ///   ("<path>.bak", "<path>.corrupt-N") first waits until that file's snapshots are written
    ///   or the writer holds; ListNames drains.
    /// - DrainWrites waits until the queue is written, or until a held write failed once more,
    ///   and says which; World::Quit drains, and StartWriter makes the process's exit (return from
    ///   main, std::exit) stop the worker after draining it. A stop tries a held write once more
    ///   and then gives up what is still queued (logged, counted by LostWrites). A crash or a kill
    ///   that allows no exit loses at most the snapshots still queued: each file on disk is then
    ///   one of its earlier complete versions, never a torn one, and together they are a state the
    ///   program was in.
    /// - Every call here stays main-thread only, except that the fault hook, the sync hook and
    ///   the `isSound` checks run on the worker: they must not touch game state.
    static void StartWriter();
    /// Waits until every queued snapshot is written, or a held write failed again: true when the
    /// queue is empty (always when the writer is stopped), false when snapshots still wait behind
    /// a failing write.
    static bool DrainWrites();
    /// Drains, then ends the worker; later saves are written at once again.
    static void StopWriter();
    static bool WriterRunning();
    /// Snapshots a stop of the writer gave up because the write before them kept failing.
    static int LostWrites();

    /// Called just before every fsync the write path makes (files and folders); tests and the
    /// benchmarks use it to stand in for slow storage. Runs on the thread that writes.
    using SyncHook = std::function<void()>;
    static void SetSyncHook(SyncHook hook);

    /// Test hook: called before each write step with the step's name ("open", "write", "fsync",
    /// "backup", "rename", and "aside" when SetAside renames a damaged file; "read" before
    /// CanReadSaved opens a file, where a refusal stands for "permission denied"); returning false
    /// makes that step fail.
    using FaultHook = std::function<bool(std::string_view step)>;
    static void SetFaultHook(FaultHook hook);
};

}  // namespace engine
