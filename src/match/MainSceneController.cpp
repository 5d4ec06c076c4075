/*
 * Runs the menu's start-up recount, its statistics overlay and its medal-level field. Showing the
 * overlay takes the statistics as JSON text, cuts it into lines with StatisticsLines and puts a
 * translated label before each value. The statistics and the labels come from two separate
 * singletons, either of which may be absent.
 */
#include "match/MainSceneController.h"

#include <charconv>
#include <vector>

#include "core/DebugBuild.h"
#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "lobby/StatisticalDataManager.h"
#include "lobby/TranslateStatisticalDataInfoLoader.h"

namespace tumble {

bool MainSceneController::isFirstLoad = true;
static const ClassStatics::Registrar kStaticsMainSceneController{"MainSceneController",
                                                                 &MainSceneController::ResetStatics};

namespace {

constexpr const char* kTag = "MenuScene";

// The text after the last separator is always added, so the result holds at least one piece,
// possibly empty.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    for (size_t cut = text.find(at); cut != std::string_view::npos; cut = text.find(at, begin)) {
        parts.push_back(text.substr(begin, cut - begin));
        begin = cut + 1;
    }
    parts.push_back(text.substr(begin));
    return parts;
}

std::string Without(std::string_view text, std::string_view dropped) {
    std::string kept;
    for (char c : text)
        if (dropped.find(c) == std::string_view::npos) kept.push_back(c);
    return kept;
}

}  // namespace

void MainSceneController::Start() {
    isFirstLoad = false;
    if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get()) stats->InitUnLockDatas();
}

void MainSceneController::ChangeDataPanel() {
    engine::Object* panel = datapanel.Get();
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
    // The flag was just flipped, so this leaves when the panel has been hidden. The text is
    // rebuilt at each showing and does not follow later changes while the panel stays open.
    if (!panel->activeSelf()) return;
    engine::ui::Text* text = panel->GetComponentInChildren<engine::ui::Text>();
    const StatisticalDataManager* stats = StatisticalDataManager::instance.Get();
    if (!text || !stats) return;
    const TranslateStatisticalDataInfoLoader* labels = TranslateStatisticalDataInfoLoader::Instance.Get();
    // Without a label loader the lines still appear, each starting at its colon.
    text->SetText(StatisticsLines(stats->GetInfoString(), [labels](const std::string& name) {
        return labels ? labels->GetTranslateString(name) : std::string();
    }));
}

void MainSceneController::Input_End(const std::string& name) {
    if constexpr (!kDebugTools) return;
    engine::Log::Debug(kTag, "name= " + name);
    int level = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
    // from_chars stops at the first character it cannot use, so "12a" parses as 12 and only the
    // end check rejects it. A leading minus passes; a plus sign, a leading space or a number too
    // large for int does not.
    if (name.empty() || error != std::errc() || end != name.data() + name.size()) {
        engine::Log::Warn(kTag, "medal level \"" + name + "\" is not a whole number: nothing stored");
        return;
    }
    engine::Preferences::SetInt("MadelLevelId", level);
}

std::string MainSceneController::StatisticsLines(std::string_view json,
                                                 const std::function<std::string(const std::string&)>& label) {
    std::string lines;
    for (std::string_view piece : Split(json, ',')) {
        const std::vector<std::string_view> parts = Split(piece, ':');
        if (parts.size() < 2) continue;
        // {"a":3,"b":5} is cut into {"a":3 and "b":5}, giving the lines a:3 and b:5 when the label
        // returns the name unchanged. Quotes are stripped from the name only, and parts after a
        // second colon are ignored.
        lines += label(Without(parts[0], "{}\"")) + ":" + Without(parts[1], "}") + "\n";
    }
    return lines;
}

void MainSceneController::ResetStatics() { isFirstLoad = true; }

}  // namespace tumble
