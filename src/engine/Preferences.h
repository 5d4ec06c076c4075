#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Key-value preferences of integers, floats and texts, kept in the writable folder as
/// "prefs.json" and written atomically on every change (Files::WriteSaved): at once, or, while the
/// saved-file writer runs, as a snapshot of the whole file handed to it (reads always come from
/// memory, so they never see an older file). A key holds one type; reading it as another type
/// gives the default. Main thread only. A corrupt file is set aside as "prefs.json.corrupt-N" and the backup is
/// tried, as it is when the file is missing but its backup is there; a corrupt backup is set
/// aside too and preferences start empty (all logged). An entry no getter can read (wrong type
/// or tag) is logged at load and the file left as it is; the entry reads as the backup's value
/// for that key when the backup has a readable one, else as the default. A file with such an
/// entry never becomes the backup: the next write sets it aside. An entry nested deeper than
/// SavedJson::kMaxDepth is such an entry; it is never kept in memory nor quoted in the log.
///
/// The file is one JSON object; each key maps to an object with a single type tag:
///   {"Gold": {"i": 5}, "Volume": {"f": 0.8}, "Name": {"s": "Pip"}}
/// Floats are JSON numbers written as the float's shortest text. The file is written indented,
/// or compact when indented it would pass Files::kMaxFileBytes, so what is written always reads
/// back; values too large for the file even so are not written (logged): that is a failed write
/// like any other (Files::WriteAtomic). The file is loaded on first access; a value that could not
/// be written stays in memory and is written with the next change.
class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    /// NaN and infinities are ignored (logged): the file cannot hold them.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    /// True when no key is stored (a first run, or every value deleted).
    static bool IsEmpty();
    /// True when `key` holds a whole number (what GetInt reads).
    static bool HasInt(std::string_view key);
    /// The whole number the backup file ("prefs.json.bak") holds for `key`, when it is readable
    /// and holds one; nullopt otherwise, and always nullopt once this process has written the
    /// preferences (the backup is then the file as read or our own write). Reads the file each
    /// call (start-up checks only).
    static std::optional<int> BackupInt(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the current values now (normally automatic).
    static void Save();

    /// Groups changes into one write: while a batch lives, changes stay in memory; when the
    /// outermost batch ends they are written in one atomic replace (nothing is written when
    /// nothing changed). A claim that moves several keys (pay and mark as claimed) is on disk
    /// whole or not at all, whatever stops the program in between. Batches nest; main thread only.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    /// Runs `fn` once the changes made so far have been handed to the file: at once outside a
    /// batch, else right after the outermost batch's write. For another file that must follow the
    /// preferences' write, so files reach the disk in the order their values changed.
    static void AfterWrite(std::function<void()> fn);

    /// Drops the values in memory; the next access reloads from the writable folder (tests, restart).
    static void Unload();
};

}  // namespace engine
