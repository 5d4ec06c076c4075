/*
 * Turns the record's JSON text into the lines of the statistics overlay, and handles the menu's
 * start and the medal-level field. ChangeDataPanel toggles the panel and, when it is now visible,
 * passes GetInfoString to StatisticsLines, which formats each value with StatisticValue and, for
 * times, DurationText. The JSON is cut by plain splitting and not parsed, so this suits a flat
 * object whose names and values hold no commas or colons.
 */
#include "lobby/MainSceneController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/DebugBuild.h"
#include "core/ClassStatics.h"
#include "core/LanguageAutoSet.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "records/StatisticalDataManager.h"
#include "records/TranslateStatisticalDataInfoLoader.h"

namespace tumble {

bool MainSceneController::isFirstLoad = true;
static const ClassStatics::Registrar kStaticsMainSceneController{"MainSceneController",
                                                                 &MainSceneController::ResetStatics};

namespace {

constexpr const char* kTag = "MenuScene";
/// The statistics counted in seconds.
constexpr std::string_view kTimeStatistics[] = {"towertime", "besttowertime", "livetime",
                                                "lesslivetime", "mostlivetime", "onlinetime"};
constexpr size_t kPlacesShown = 10;
/// The time forms: with hours, with minutes, seconds alone.
constexpr int kHoursText = 14590;
constexpr int kMinutesText = 14591;
constexpr int kSecondsText = 14592;

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part, so
// the result has at least one entry. The parts are views into the text, which must outlive them.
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
    // A panel that was just hidden needs no text; the lines are built afresh at each showing.
    if (!panel->activeSelf()) return;
    auto textNamed = [panel](const char* name) -> engine::ui::Text* {
        engine::Transform* t = panel->transform().Find(name);
        return t ? t->object().GetComponent<engine::ui::Text>() : nullptr;
    };
    engine::ui::Text* first = textNamed("Text");
    if (!first) first = panel->GetComponentInChildren<engine::ui::Text>();
    engine::ui::Text* second = textNamed("Text2");
    const StatisticalDataManager* stats = StatisticalDataManager::instance.Get();
    if (!first || !stats) return;
    const TranslateStatisticalDataInfoLoader* labels = TranslateStatisticalDataInfoLoader::Instance.Get();
    const std::string lines = StatisticsLines(stats->GetInfoString(), [labels](const std::string& name) {
        // Without the label table the label is empty and the line starts with its colon.
        return labels ? LanguageAutoSet::GetLangBySource(labels->GetTranslateString(name)) : std::string();
    });
    if (!second) {
        first->SetText(lines);
        return;
    }
    // The first half of the lines (rounded up) in the first column; every line ends in a break.
    const auto count = static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n'));
    size_t cut = 0;
    // Each round steps just past the next break. With 5 lines it runs 3 times, so the columns get
    // 3 and 2 lines; with no lines cut stays 0 and both texts are emptied.
    for (size_t n = 0; n < (count + 1) / 2; ++n) cut = lines.find('\n', cut) + 1;
    first->SetText(lines.substr(0, cut));
    second->SetText(lines.substr(cut));
}

void MainSceneController::Input_End(const std::string& name) {
    // Without the debug tools the field stores nothing.
    if constexpr (!kDebugTools) return;
    engine::Log::Debug(kTag, "name= " + name);
    int level = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
    // from_chars stops at the first character it cannot use, so "12a" reads as 12 without an
    // error; comparing the end with the text's end rejects it. A number too large for an int comes
    // back as an error.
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
        // An empty object "{}" has no colon and so gives no line.
        if (parts.size() < 2) continue;
        const std::string name = Without(parts[0], "{}\"");
        lines += label(name) + ":" + StatisticValue(name, Without(parts[1], "}")) + "\n";
    }
    return lines;
}

std::string MainSceneController::StatisticValue(std::string_view name, std::string_view stored) {
    constexpr std::string_view kNotYet = "-";
    if (stored.empty() || stored == "null") return std::string(kNotYet);
    if (stored.front() == '"') {
        // A place history: one digit per match, oldest first; the latest ones are what a player
        // looks for, the whole history would run off the panel.
        const std::string places = Without(stored, "\"");
        if (places.empty()) return std::string(kNotYet);
        std::string shown = places.size() > kPlacesShown ? "…" : "";
        // With 12 places the index starts at 2, so the last ten follow the ellipsis. The space is
        // left out before the first digit, with or without the ellipsis.
        for (size_t i = places.size() > kPlacesShown ? places.size() - kPlacesShown : 0; i < places.size(); ++i) {
            if (!shown.empty() && shown != "…") shown += ' ';
            shown += places[i];
        }
        return shown;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    // Text that is not wholly a finite number is shown as it is stored.
    if (error != std::errc() || end != stored.data() + stored.size() || !std::isfinite(value))
        return std::string(stored);
    // Rounding a value that long long cannot hold has no defined result, so the value is limited
    // first. Within these limits a double still holds whole numbers exactly.
    const long long whole = std::llround(std::clamp(value, -9.0e15, 9.0e15));
    for (std::string_view time : kTimeStatistics)
        if (name == time) return DurationText(whole);
    return std::to_string(whole);
}

std::string MainSceneController::DurationText(long long seconds) {
    // A negative time reads as 0 seconds.
    seconds = std::max(seconds, 0LL);
    const long long h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    std::string text = h > 0   ? LanguageAutoSet::GetLang(kHoursText, "{0}小时{1}分{2}秒")
                       : m > 0 ? LanguageAutoSet::GetLang(kMinutesText, "{0}分{1}秒")
                               : LanguageAutoSet::GetLang(kSecondsText, "{0}秒");
    // The values line up with the marks of the form chosen above. 3725 seconds fill in 1, 2 and 5;
    // 270 seconds have no hours, so {0} gets 4 and {1} gets 30; 45 seconds put 45 into {0}.
    const long long parts[3] = {h > 0 ? h : (m > 0 ? m : s), h > 0 ? m : s, s};
    for (int i = 0; i < 3; ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // Marks are found by number, so a translation may place them in another order; a mark the
        // text lacks is skipped.
        if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), std::to_string(parts[i]));
    }
    return text;
}

void MainSceneController::ResetStatics() { isFirstLoad = true; }

}  // namespace tumble
