#pragma once

namespace tumble::app {

struct Options;

/// Opens the window and runs the game loop from the chosen scene until the window closes.
/// Returns the process exit code.
int RunWindowed(const Options& options);

/// Renders `options.frames` frames of the chosen scene in a hidden window at a fixed 1/60 s step
/// and writes the last one to `options.screenshot` as a PNG. Returns the process exit code.
int RunScreenshot(const Options& options);

}  // namespace tumble::app
