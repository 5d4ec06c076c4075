#pragma once
#include <ostream>
#include <string>

namespace tumble::app {

struct Options;

/// Checks the folders the command line (or else TUMBLE_DATA_DIR and TUMBLE_SAVE_DIR) names before
/// anything else runs: the data folder must be a folder holding tables (*.xml), the save folder
/// one that exists or can be made and can be written. False with `error` set (one line naming
/// the option or variable) when one cannot be used; folders not named are not checked.
bool CheckFolders(const Options& options, std::string& error);

/// Sets the save folder and takes its lock for the run, so a second program on the same folder
/// cannot undo this one's saves. False with `error` (one line naming the folder and, when known,
/// the holder's process id) when another program holds it, or when a saved file in the folder
/// exists but cannot be read (the line names the file and the reason).
bool LockSaveFolder(const Options& options, std::string& error);

/// Sets the folders and the log sinks from the command line (once per process) and removes the
/// temporaries interrupted saves left in the writable folder.
void SetUpEnvironment(const Options& options);

/// The run's exit code once its saves are settled: `code`, or 1 (with one line) when saved files
/// still wait behind a write that keeps failing (a full or read-only disk). What those files hold
/// is then not on disk; the disk keeps the last state the program was in before them, owed notes
/// included, so the next start completes every claim paid in it.
int EndRun(int code);

/// Boots through the loading scene without a window, waits until every table has been read,
/// prints one line per table ("<file> <rows>") to `out` and quits the application.
/// Returns the process exit code: 0, or 1 when a table did not read whole (each one logged).
int RunHeadlessBoot(std::ostream& out);

}  // namespace tumble::app
