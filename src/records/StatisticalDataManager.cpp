/*
 * Holds the lifetime statistics record in memory and gives access to its fields by name, with text
 * as the common form between callers and typed members. InitManager creates the manager once,
 * loads the record and brings the two currency totals in line with the counts noted in the
 * preferences. Later changes touch only memory until one of the save methods writes the whole
 * record. The rest derives figures from the record: streaks from the place histories, and unlock
 * counts from comparing the bag with the starting bag.
 */
#include "records/StatisticalDataManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/ClassStatics.h"
#include "core/JsonUtil.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Preferences.h"
#include "records/BagXMLloadManager.h"
#include "records/ShopItem.h"
#include "records/Wallet.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "StatisticalDataManager";

std::vector<std::string> SplitIds(const std::string& text) {
    // An empty list means the starting bag had none of that kind; empty pieces are skipped so
    // "" never turns into a phantom id.
    std::vector<std::string> out;
    size_t start = 0;
    // The bound includes the size so that a trailing comma ends the loop normally: "7,,12," gives
    // "7" and "12", and both empty pieces are passed over.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start) out.push_back(text.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Text that is no number parses to an empty optional, which equals no id, so a damaged piece is
// skipped.
bool ListHolds(const std::vector<std::string>& ids, int itemId) {
    for (const std::string& id : ids)
        if (engine::Numbers::ParseInt(id) == itemId) return true;
    return false;
}
}  // namespace

namespace {
SoleOwner<StatisticalDataManager> owner;
}  // namespace

engine::Handle<StatisticalDataManager> StatisticalDataManager::instance;
static const ClassStatics::Registrar kStaticsStatisticalDataManager{"StatisticalDataManager",
                                                                    &StatisticalDataManager::ShutDown};

void StatisticalDataManager::ShutDown() {
    owner.Reset(instance);
}

// A repeated call does nothing; loading again would replace changes not yet saved.
void StatisticalDataManager::InitManager() {
    if (owner.Has()) return;
    owner.Get(instance).InitData();
}

void StatisticalDataManager::InitData() {
    sdi = JsonUtil::getInstance().GetSerializableClassCheckFile<StatisticalDataInfo>();
    // Must be set before the balances are compared, as the save that may follow is refused without
    // it.
    hasRecord_ = true;
    CatchUpWithBalances();
}

// The preferences win over the statistics file: a total of 1200 with a noted count of 1250 becomes
// 1250, and one of 1000 with a count of 900 becomes 900.
void StatisticalDataManager::CatchUpWithBalances() {
    bool caughtUp = false;
    for (const Currency currency : {Currency::Gold, Currency::Candy}) {
        const char* key = Wallet::CountedKey(currency);
        // Without a note there is nothing to compare with, and the file's total stands; taking the
        // missing note as 0 would wipe it.
        if (!engine::Preferences::HasInt(key)) continue;
        // A reference, so the assignment below changes the record itself.
        int& statistic = currency == Currency::Gold ? sdi.gold : sdi.candy;
        const int counted = engine::Preferences::GetInt(key);
        if (statistic == counted) continue;
        // Behind after a counted gain, ahead after a counted spend, whose statistics file never
        // landed: the note stands with the balance the player has.
        engine::Log::Warn(kTag, std::string("the statistic \"") + (currency == Currency::Gold ? "gold" : "candy") + "\" stood at " +
                                    std::to_string(statistic) + (statistic < counted ? ", behind" : ", ahead of") +
                                    " the " + std::to_string(counted) + " its balance's last counted change left; it counts " +
                                    std::to_string(counted));
        statistic = counted;
        caughtUp = true;
    }
    // One save covers both currencies, and a start with nothing to correct writes no file.
    if (caughtUp) SaveStatisticalData();
}

// The form that can tell "nothing there" apart: it is empty for an unknown field and for a history
// without a match.
template <>
std::optional<std::string> StatisticalDataManager::GetData<std::optional<std::string>>(std::string_view fieldName) const {
    return GetModelValue(fieldName, sdi);
}

template <>
std::string StatisticalDataManager::GetData<std::string>(std::string_view fieldName) const {
    return GetModelValue(fieldName, sdi).value_or(std::string());
}

// The number travels as text and is parsed back; an unknown field, an absent text or one that does
// not parse reads as 0.
template <>
int StatisticalDataManager::GetData<int>(std::string_view fieldName) const {
    const std::optional<std::string> text = GetModelValue(fieldName, sdi);
    return text ? engine::Numbers::ParseInt(*text).value_or(0) : 0;
}

template <>
double StatisticalDataManager::GetData<double>(std::string_view fieldName) const {
    const std::optional<std::string> text = GetModelValue(fieldName, sdi);
    return text ? engine::Numbers::ParseDouble(*text).value_or(0.0) : 0.0;
}

// Narrowed as the last step. A sum to be written back should use the double form, since a float
// keeps only about seven digits.
template <>
float StatisticalDataManager::GetData<float>(std::string_view fieldName) const {
    return static_cast<float>(GetData<double>(fieldName));
}

// False for an unknown field or text that does not fit the field's type; the record is then
// unchanged.
bool StatisticalDataManager::SetData(std::string_view fieldName, std::string_view value) {
    return SetModelValue(fieldName, value, sdi);
}

// False does not tell a refused value from a failed save; after a failed save the new value is
// still in memory.
bool StatisticalDataManager::SetDataAndSave(std::string_view fieldName, std::string_view value) {
    if (!SetData(fieldName, value)) return false;
    return SaveStatisticalData();
}

bool StatisticalDataManager::SaveStatisticalData() {
    // Saving before the record was loaded would write start values over the player's history.
    if (!hasRecord_) {
        engine::Log::Error(kTag, "no statistics record loaded; save refused");
        return false;
    }
    return JsonUtil::getInstance().SerializeAndSave(sdi);
}

// However many calls come before the next preferences write, the flag lets one save be queued.
// Writing the statistics second means that a stop between the two leaves the preferences ahead,
// which is the case CatchUpWithBalances corrects at the next start.
void StatisticalDataManager::SaveAfterPreferences() {
    if (!hasRecord_ || saveAfterPreferences_) return;
    saveAfterPreferences_ = true;
    // The callback may run after the manager is gone, so it holds a handle and looks it up instead
    // of keeping a raw pointer.
    engine::Preferences::AfterWrite([self = engine::Handle<StatisticalDataManager>(this)] {
        if (StatisticalDataManager* stats = self.Get()) {
            // Cleared so that later changes can queue a save again.
            stats->saveAfterPreferences_ = false;
            stats->SaveStatisticalData();
        }
    });
}

std::optional<std::string> StatisticalDataManager::GetModelValue(std::string_view fieldName,
                                                                 const StatisticalDataInfo& obj) {
    const JsonField<StatisticalDataInfo>* field = StatisticalDataInfo::FindField(fieldName);
    if (!field) return std::nullopt;
    // The visit picks the overload by the member's type, so a field of a new type does not compile
    // until Reader and Writer both handle it.
    struct Reader {
        const StatisticalDataInfo& record;
        std::optional<std::string> operator()(int StatisticalDataInfo::*m) const { return std::to_string(record.*m); }
        std::optional<std::string> operator()(double StatisticalDataInfo::*m) const {
            // Full double text: a reader that adds and writes back must not lose the low digits.
            return engine::Numbers::FormatDouble(record.*m);
        }
        std::optional<std::string> operator()(std::optional<std::string> StatisticalDataInfo::*m) const {
            const std::optional<std::string>& text = record.*m;
            // An empty history reads the same as an absent one.
            if (!text || text->empty()) return std::nullopt;
            return text;
        }
    };
    return std::visit(Reader{obj}, field->member);
}

bool StatisticalDataManager::SetModelValue(std::string_view fieldName, std::string_view value,
                                           StatisticalDataInfo& obj) {
    const JsonField<StatisticalDataInfo>* field = StatisticalDataInfo::FindField(fieldName);
    if (!field) return false;
    struct Writer {
        StatisticalDataInfo& record;
        std::string_view text;
        bool operator()(int StatisticalDataInfo::*m) const {
            // Parsed before anything is assigned, so bad text leaves the old value in place.
            const std::optional<int32_t> v = engine::Numbers::ParseInt(text);
            if (!v) return false;
            record.*m = *v;
            return true;
        }
        bool operator()(double StatisticalDataInfo::*m) const {
            const std::optional<double> v = engine::Numbers::ParseDouble(text);
            if (!v) return false;
            record.*m = *v;
            return true;
        }
        // Any text is accepted here, including an empty one, which reads back as absent.
        bool operator()(std::optional<std::string> StatisticalDataInfo::*m) const {
            record.*m = std::string(text);
            return true;
        }
    };
    return std::visit(Writer{obj, value}, field->member);
}

std::string StatisticalDataManager::GetInfoString() const { return JsonUtil::getInstance().GetSerializeString(sdi); }

// A single NaN would turn every later sum into NaN and be saved with the record; the guard also
// keeps the total from shrinking.
void StatisticalDataManager::AddOnlineTime(double seconds) {
    if (std::isfinite(seconds) && seconds > 0.0) sdi.onlinetime += seconds;
}

void StatisticalDataManager::AddMoveDistance(double distance) {
    if (std::isfinite(distance) && distance > 0.0) sdi.movedistance += distance;
}

// Length of the longest unbroken run of elements that satisfy the predicate. For 4, 5, 2, 4 with
// "above 3", the 2 closes a run of two, the last 4 starts a run of one, and the result is 2.
int StatisticalDataManager::SearchContinuityElementsCount(const std::vector<int>& list, int search,
                                                          const std::function<bool(int, int)>& predicate) {
    int best = 0;
    int current = 0;
    for (int element : list) {
        if (predicate(element, search)) {
            ++current;
        } else {
            if (current > best) best = current;
            current = 0;
        }
    }
    // A run that reaches the end of the list was not closed in the loop, so it is compared here;
    // without this, 4, 4 would give 0.
    return current > best ? current : best;
}

// Characters that are not digits are dropped, which joins the matches on either side into one
// sequence.
std::vector<int> StatisticalDataManager::HistoryDigits(std::string_view history) {
    std::vector<int> out;
    out.reserve(history.size());
    for (char c : history)
        if (c >= '0' && c <= '9') out.push_back(c - '0');
    return out;
}

// Longest run of matches finished below third place: "45124" gives 2, from the 4 and 5 at its
// start.
int StatisticalDataManager::GetBestfailcount() const {
    return SearchContinuityElementsCount(HistoryDigits(GetData<std::string>("ranks")), 3,
                                         [](int element, int search) { return element > search; });
}

// Longest run of places up to 3, so "31524" gives 2. Today's history is a text in the preferences,
// the lifetime one a field of the record.
int StatisticalDataManager::GetBestLastmanWinCount(bool isToday) const {
    const std::string history =
        isToday ? engine::Preferences::GetString("ChickenModeWinCountStr") : GetData<std::string>("lastmanranks");
    return SearchContinuityElementsCount(HistoryDigits(history), 3,
                                         [](int element, int search) { return element <= search; });
}

int StatisticalDataManager::GetFirstTimes() const {
    const std::string history = GetData<std::string>("ranks");
    int count = 0;
    // Walks back from the newest match and stops at the first other place, so this is the current
    // streak and not the best one: "1311" gives 2, "113" gives 0.
    for (auto it = history.rbegin(); it != history.rend() && *it == '1'; ++it) ++count;
    return count;
}

// Records the bag as it stands now as the starting bag, replacing any earlier lists. It needs the
// bag to be read already, and must not run once the player has gained items: those would then
// count as starting items and drop out of the unlock counts.
void StatisticalDataManager::InitialBallSkins() {
    std::string ballText;
    std::string skinText;
    for (const auto& item : BagXMLloadManager::BagItemList) {
        if (item->type == 1) ballText += std::to_string(item->ItemId) + ",";
        if (item->type == 2) skinText += std::to_string(item->ItemId) + ",";
    }
    // Removes the comma after the last id; the check matters because pop_back on an empty string
    // is undefined.
    if (!ballText.empty()) ballText.pop_back();
    if (!skinText.empty()) skinText.pop_back();
    engine::Preferences::SetString("initBalls", ballText);
    engine::Preferences::SetString("initSkins", skinText);
}

void StatisticalDataManager::InitPlayerPrefs() {
    balls = SplitIds(engine::Preferences::GetString("initBalls"));
    skins = SplitIds(engine::Preferences::GetString("initSkins"));
}

// Counts the owned balls and skins that were not in the starting bag: with 101, 102 and 105 owned
// and "101,102" stored, the count is 1. The lists are reloaded first, as the check below relies on
// them.
void StatisticalDataManager::InitUnLockDatas() {
    InitPlayerPrefs();
    int skinCount = 0;
    int ballCount = 0;
    for (const auto& item : BagXMLloadManager::BagItemList) {
        if (item->type == 2 && CheckInitBallsAndSkins(*item)) ++skinCount;
        if (item->type == 1 && CheckInitBallsAndSkins(*item)) ++ballCount;
    }
    // Assigned rather than added, so running this again does not count an item twice. The caller
    // still has to save.
    sdi.unLockSkin = skinCount;
    sdi.unLockBall = ballCount;
}

// True means gained since the start. Kinds other than balls and skins have no starting list and
// always give true.
bool StatisticalDataManager::CheckInitBallsAndSkins(const ShopItem& item) const {
    if (item.type == 1) return !ListHolds(balls, item.ItemId);
    if (item.type == 2) return !ListHolds(skins, item.ItemId);
    return true;
}

// Adds to a whole-number statistic in memory, leaving the save to the caller. An unknown field
// reads as 0, then fails at the write and is logged; a missing manager gives false without a log
// line.
bool AddStatistic(std::string_view field, int by) {
    StatisticalDataManager* stats = StatisticalDataManager::instance.Get();
    if (!stats) return false;
    // A count stops at the int range, as the balances do: a lifetime total at the top never
    // wraps to a negative one.
    const long long sum = static_cast<long long>(stats->GetData<int>(field)) + by;
    // The sum is formed in 64 bits because an int overflow is undefined and could not be clamped
    // afterwards: 2147483647 plus 5 stays 2147483647.
    const int saturated = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    if (stats->SetData(field, std::to_string(saturated))) return true;
    engine::Log::Warn(kTag, "could not update the statistic \"" + std::string(field) + "\"");
    return false;
}

}  // namespace tumble
