#pragma once
#include <ostream>

namespace tumble::app {

struct Options;

/// Sets the folders and the log sinks from the command line (once per process).
void SetUpEnvironment(const Options& options);

/// Boots through the loading scene without a window, waits until every table has been read,
/// prints one line per table ("<file> <rows>") to `out` and quits the application.
/// Returns the process exit code.
int RunHeadlessBoot(std::ostream& out);

}  // namespace tumble::app
