/*
 * Keeps a persistent list of invented rivals and shows it with the player's own row beneath the
 * same scoring rules. The first enabling that succeeds reads the rivals from the preferences, or
 * draws and stores new ones, then sorts them and builds the rows. Until bot names are available
 * nothing is built, and the next enabling tries again. The player is not a member of the list: the
 * place is worked out by comparing the stored credit with the rivals' scores.
 */
#include "rewards/RankListController.h"

#include <algorithm>
#include <charconv>

#include "ai/LoadNPCNameXML.h"
#include "core/LanguageAutoSet.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "host/TallyManager.h"
#include "records/LoadPlayerLevelXML.h"
#include "rewards/RankItem.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "RankListController";
constexpr const char* kPref = "RankList";

/// The bot name table's names in table order (empty ones included); empty before it is read.
std::vector<std::string> RivalNames() {
    std::vector<std::string> names;
    for (const auto& [index, name] : LoadNPCNameXML::NPCNames) names.push_back(name);
    return names;
}
/// Room for one row view under the content.
constexpr float kRowStep = 110.0f;

// Keeps empty pieces, so "a;;b" gives three and an empty text gives one. The pieces are views into
// `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t cut = text.find(separator, start);
        pieces.push_back(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return pieces;
        start = cut + 1;
    }
}
}  // namespace

void RankListController::Awake() {
    if (!engine::Assets::HasTemplate(kRowTemplate)) engine::Assets::RegisterTemplate(kRowTemplate, &RankItem::BuildTemplate);
}

void RankListController::OnEnable() {
    // built_ is set only once a list exists, so later openings reuse the rows while a failed
    // attempt is repeated.
    if (!built_) BuildList();
}

void RankListController::OnShowRankList() {
    TallyManager::TallyStatistics("check_ranking_01", "");
    object().SetActive(true);
}

void RankListController::OnHideRankList() { object().SetActive(false); }

// Reads "name:score" entries separated by ';', all or nothing: "Ann:120;Bo:90" gives two rivals,
// while one bad entry rejects the whole text and BuildList draws a new list.
std::optional<std::vector<RankInfo>> RankListController::ParseRankList(const std::string& text) {
    std::vector<RankInfo> list;
    for (std::string_view piece : Split(text, ';')) {
        // The score follows the last ':', so a name holding one still reads.
        const size_t cut = piece.rfind(':');
        if (piece.empty() || cut == std::string_view::npos) return std::nullopt;
        const std::string_view digits = piece.substr(cut + 1);
        int score = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), score);
        // Requiring the parse to end at the last character rejects a score such as "12x"; a number
        // too large for int comes back as an error and is rejected too.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        list.push_back({std::string(piece.substr(0, cut)), score});
    }
    return list;
}

std::string RankListController::FormatRankList(const std::vector<RankInfo>& list) {
    std::string text;
    for (const RankInfo& rival : list) {
        if (!text.empty()) text += ';';
        text += rival.name + ":" + std::to_string(rival.score);
    }
    return text;
}

// Names are drawn with replacement, so one may appear more than once. An empty name list must
// return early, as there would be no index to draw.
std::vector<RankInfo> RankListController::GenerateRivals(const std::vector<std::string>& names) {
    std::vector<RankInfo> list;
    if (names.empty()) return list;
    engine::Random& random = engine::Random::Global();
    for (int i = 0; i < kRivals; ++i) {
        RankInfo rival;
        rival.name = names[static_cast<size_t>(random.Range(0, static_cast<int>(names.size())))];
        rival.score = random.Range(kMinScore, kMaxScore);
        list.push_back(std::move(rival));
    }
    return list;
}

void RankListController::SortByScore(std::vector<RankInfo>& list) {
    // The stable sort keeps rivals with equal scores in their stored order, so ties look the same
    // each time the list is loaded.
    std::stable_sort(list.begin(), list.end(), [](const RankInfo& a, const RankInfo& b) { return a.score > b.score; });
}

// Counts the rivals strictly above the player, so a tie goes to the player. Against 900, 700 and
// 500, a credit of 700 gives index 1, while 400 has all three above it and gives kNotListed. An
// empty list also gives kNotListed.
int RankListController::PlayerPlace(int credit, const std::vector<RankInfo>& sorted) {
    const auto above = std::count_if(sorted.begin(), sorted.end(), [credit](const RankInfo& r) { return r.score > credit; });
    return above < static_cast<long>(sorted.size()) ? static_cast<int>(above) : kNotListed;
}

// Returns the first row whose range holds the score, both ends included. While the stored
// MadelLevelId is 0 or less no score earns a medal, the rivals' included. The pointer refers into
// madelList, so it should not be kept across a change to that list.
const MadelLevelItem* RankListController::MedalFor(int score) {
    if (engine::Preferences::GetInt("MadelLevelId") <= 0) return nullptr;
    for (const MadelLevelItem& row : LoadPlayerLevelXML::madelList)
        if (row.mincredit <= score && score <= row.maxcredit) return &row;
    return nullptr;
}

void RankListController::BuildList() {
    if (engine::Object* panel = playerPanel.Get())
        if (engine::Transform* row = panel->transform().Find("RankItem")) playerRankItem = row->object().GetComponent<RankItem>();

    const std::string stored = engine::Preferences::GetString(kPref);
    std::optional<std::vector<RankInfo>> loaded;
    // An empty preference means no list has been stored yet, so it goes to the drawing step
    // without the warning meant for unreadable text.
    if (!stored.empty()) {
        loaded = ParseRankList(stored);
        if (!loaded) engine::Log::Warn(kTag, "the stored rank list does not read (\"" + engine::Log::Excerpt(stored) + "\"); new rivals are drawn");
    }
    if (!loaded) {
        std::vector<RankInfo> rivals = GenerateRivals(RivalNames());
        if (rivals.empty()) {
            engine::Log::Warn(kTag, "no bot names to draw rivals from; the rank list waits for them");
            return;
        }
        // The text is formatted before the list is moved from on the next line. It is stored
        // unsorted, which is why sorting follows on both paths.
        engine::Preferences::SetString(kPref, FormatRankList(rivals));
        loaded = std::move(rivals);
    }
    rankList = std::move(*loaded);
    SortByScore(rankList);
    built_ = true;
    ShowRows();
}

void RankListController::ShowRows() {
    if (engine::Object* holder = content.Get()) {
        engine::Transform& t = holder->transform();
        while (t.childCount() > 0) {
            engine::Object& old = t.GetChild(0)->object();
            // Detaching first lowers childCount, which is what ends this loop, whenever Destroy
            // takes effect.
            old.transform().SetParent(nullptr);
            engine::Object::Destroy(&old);
        }
        for (size_t p = 0; p < rankList.size(); ++p) {
            engine::Object* row = engine::Assets::Instantiate(rankItem, &t);
            RankItem* view = row ? row->GetComponent<RankItem>() : nullptr;
            if (!view) {
                engine::Log::Error(kTag, "row template " + rankItem + " is missing");
                break;
            }
            // Rows run downwards from the top, so index 2 sits at y -220.
            row->transform().SetLocalPosition({0.0f, -kRowStep * static_cast<float>(p), 0.0f});
            // The rivals keep the names they were drawn with; one drawn from the source name
            // table shows in the selected language.
            RankInfo rival = rankList[p];
            // The translation is made on a copy, so rankList keeps the names as they were stored.
            rival.name = LanguageAutoSet::GetLangBySource(rival.name);
            view->Show(rival, static_cast<int>(p));
        }
    }
    // The player's row is filled even when there is no content holder for the rivals, using the
    // name and credit stored at this moment.
    if (RankItem* player = playerRankItem.Get()) {
        const RankInfo me{engine::Preferences::GetString("Name"), engine::Preferences::GetInt("PlayerCredit")};
        player->Show(me, PlayerPlace(me.score, rankList));
    }
}

}  // namespace tumble
