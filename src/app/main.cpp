/*
 * Turns the command line into one run and its exit code. The options are parsed, the folders
 * checked and the save folder locked before the environment and the desktop host are set up, and
 * only then does a mode start. Headless modes are tried in the order boot, body report, match,
 * training; the screenshot and windowed runs come after them. A chosen mode hands its exit code to
 * EndRun, while a refused command line or folder returns 2 directly.
 */
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Options.h"
#include "app/WindowRun.h"
#include "engine/platform/StopSignal.h"
#include "host/DesktopHost.h"
#include "scenes/BodyReport.h"
#include "scenes/BrainDriver.h"
#include "scenes/HeadlessMatch.h"
#include "scenes/HeadlessTraining.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = tumble::app::ParseOptions(args, error);
    if (!options) {
        std::cerr << "tumble: " << error << '\n' << tumble::app::UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << tumble::app::UsageText();
        return 0;
    }
    // A folder that cannot be used ends the run before anything reads or writes in it.
    if (!tumble::app::CheckFolders(*options, error)) {
        std::cerr << "tumble: " << error << '\n';
        return 2;
    }
    // The lock comes before the host is installed and any mode starts, so a run that cannot get it
    // ends with 2 and plays nothing.
    if (!tumble::app::LockSaveFolder(*options, error)) {
        std::cerr << "tumble: " << error << '\n';
        return 2;
    }
    tumble::app::SetUpEnvironment(*options);
    tumble::HostApplication::Install(std::make_unique<tumble::DesktopHost>());
    // Without a window no pump turns SIGTERM and SIGINT into a quit: the headless loops read the
    // flag between frames and end as a closed window does.
    if (options->headless) engine::StopSignal::Install();
    using tumble::app::EndRun;
    if (options->headless && options->boot) return EndRun(tumble::app::RunHeadlessBoot(std::cout));
    if (options->headless && options->bodyReport) {
        const tumble::BodyReportResult report = tumble::RunBodyReport(options->seed);
        std::cout << report.json << '\n';
        return EndRun(report.passed ? 0 : 1);
    }
    if (options->headless && options->match != 0) {
        tumble::HeadlessMatchSettings settings;
        settings.mode = options->match;
        settings.seed = options->seed;
        settings.matches = options->matches;
        settings.matchLimitSeconds = static_cast<float>(options->matchLimit);
        tumble::BrainDriver driver;  // the player's character plays with the standard brain
        const std::vector<tumble::MatchOutcome> outcomes = tumble::RunHeadlessMatches(settings, driver);
        for (const tumble::MatchOutcome& m : outcomes) std::cout << m.Json() << '\n';
        std::cout.flush();
        // The first match that did not end decides the exit code. This is checked before the stop
        // signal, so such a match gives 1 even when a signal was raised.
        for (const tumble::MatchOutcome& m : outcomes)
            if (!m.ended) {
                // The outcomes lie side by side in the vector, so the pointer difference is the
                // index: the third one gives 2 and is printed as match 3.
                std::cerr << "tumble: match " << (&m - outcomes.data()) + 1 << " of mode " << m.mode << ": " << m.reason << '\n';
                return EndRun(1);
            }
        // Here every outcome has ended. A signal after 3 of 10 matches therefore gives 0, while
        // the same shortfall without a signal gives 1 below.
        if (engine::StopSignal::Raised()) {
            std::cerr << "tumble: stopped by a signal after " << outcomes.size() << " of " << settings.matches << " matches\n";
            return EndRun(0);
        }
        return EndRun(static_cast<int>(outcomes.size()) == settings.matches ? 0 : 1);
    }
    if (options->headless && options->training) {
        const tumble::TrainingOutcome training = tumble::RunHeadlessTraining(
            options->seed, 600.0f,
            options->trainingByMouse ? tumble::NewcomerHands::Mouse : tumble::NewcomerHands::KeysAndTaps);
        std::cout << training.Json() << '\n';
        std::cout.flush();
        // A training that passed before the signal was noticed skips this branch and ends as a
        // normal pass.
        if (engine::StopSignal::Raised() && !training.passed()) {
            std::cerr << "tumble: the training stopped by a signal\n";
            return EndRun(0);
        }
        if (!training.passed()) std::cerr << "tumble: the training: " << training.reason << '\n';
        return EndRun(training.passed() ? 0 : 1);
    }
    if (options->headless) {
        std::cerr << "tumble: --headless needs --boot, --body-report, --match or --training\n" << tumble::app::UsageText();
        return 2;
    }
    if (!options->screenshot.empty()) return EndRun(tumble::app::RunScreenshot(*options));
    return EndRun(tumble::app::RunWindowed(*options));
}
