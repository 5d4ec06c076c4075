/*
 * Keeps daily missions and achievements in a device copy of the packaged Misson.xml and builds the
 * lists the panel shows. ReloadData reads the counters, then the packaged table; AnalyzingXML
 * merges that into the copy, and GetMsiionXMLList reads the copy back, settles today's draw and
 * the achievement tier, and writes it again. These steps share the class-wide lists, todayDate and
 * the done maps, so their order matters. Between reloads ChangeXMLData writes single missions back
 * and ChangePrefsDataHandler stores counters. OweClaim notes a paid claim in the preferences until
 * a saved copy carries it.
 */
#include "lobby/MissonDataXML.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/LoadingController.h"
#include "core/XmlRead.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "records/ClockGuard.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "records/StatisticalDataManager.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "MissonDataXML";
constexpr const char* kTodayDateKey = "TodayDate";
constexpr const char* kTierKey = "AchiveWi";
constexpr const char* kChickenPlacesKey = "ChickenModeWinCountStr";
/// Per achievement id: the tier in which an every-tier achievement was last made claimable again.
constexpr const char* kRearmKeyPrefix = "MissonRearmWi";
constexpr int kMissionDepth = 2;

std::string Attr(const pugi::xml_node& e, const char* name) { return e.attribute(name).value(); }

// An unreadable tier counts as 0, so such a row fails the checks for a tier of 1 or more.
int WiOf(const pugi::xml_node& e) {
    int v = 0;
    return MissonItemData::ParseInt(Attr(e, "wi"), v) ? v : 0;
}

// Daily missions and achievements can share an id, so a row is identified by style and id
// together. The first match wins; an empty node means there is none.
pugi::xml_node FirstWith(const pugi::xml_node& root, const std::string& style, const std::string& id) {
    for (pugi::xml_node e : root.children())
        if (e.type() == pugi::node_element && Attr(e, "style") == style && Attr(e, "id") == id) return e;
    return {};
}

void SetAttr(pugi::xml_node e, const char* name, const std::string& value) {
    pugi::xml_attribute a = e.attribute(name);
    if (!a) a = e.append_attribute(name);
    a.set_value(value.c_str());
}

bool ParsesAsXml(std::string_view text) {
    pugi::xml_document doc;
    return static_cast<bool>(doc.load_buffer(text.data(), text.size()));
}

int StatInt(const char* field) {
    StatisticalDataManager* s = StatisticalDataManager::instance.Get();
    return s ? s->GetData<int>(field) : 0;
}

// Gives the player's present measure for an achievement id. Ids 1 to 12 index kFields at id - 1,
// so the order of its names must not change. Unknown ids measure 0, and without the statistics
// service so does every id but 24, which reads a preference.
int AchievementMeasure(int id) {
    static const char* const kFields[] = {"throwcount",      "firecount",        "eliminatecount", "wincount",
                                          "championcount",   "towercount",       "towerdown",      "hitedcount",
                                          "takeballcount",   "throwandfirecount", "getpropbuffcount", "round"};
    StatisticalDataManager* s = StatisticalDataManager::instance.Get();
    if (id >= 1 && id <= 12) return StatInt(kFields[id - 1]);
    if (id == 13) {
        const double seconds = s ? s->GetData<double>("onlinetime") : 0.0;
        // Online time in whole minutes, with the seconds rounded up first: 119.2 becomes 120 and
        // gives 2, while 119 gives 1. A stored time that is negative or not finite counts as 0.
        return std::isfinite(seconds) && seconds > 0 ? static_cast<int>(std::ceil(seconds)) / 60 : 0;
    }
    if (id >= 14 && id <= 18) return s ? s->GetFirstTimes() : 0;
    if (id >= 19 && id <= 21) return s ? s->GetBestfailcount() : 0;
    switch (id) {
        case 22: return StatInt("firstbloodcount");
        case 23: return StatInt("firsteliminatecount");
        case 24: return engine::Preferences::GetInt("VideoTimes");
        case 25: return StatInt("unLockSkin");
        case 26: return StatInt("unLockBall");
        case 27: return StatInt("costcandycount");
        default: return 0;
    }
}

int ValueOr0(const std::map<int, int>& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}
}  // namespace

// The pointer leads into the items vector, so it must not be kept across a Put, an erase or a
// sort.
MissonItemData* MissonList::Find(const std::string& id) {
    for (MissonItemData& m : items)
        if (m.id == id) return &m;
    return nullptr;
}

bool MissonList::Has(const std::string& id) const {
    return std::any_of(items.begin(), items.end(), [&](const MissonItemData& m) { return m.id == id; });
}

// Keeps one entry per id: a repeated id overwrites the earlier entry where it stands, so the last
// one put wins.
void MissonList::Put(const MissonItemData& m) {
    if (MissonItemData* existing = Find(m.id))
        *existing = m;
    else
        items.push_back(m);
}

// Ascending status puts claimable missions (1) first, open ones (2) next and claimed ones (3)
// last. The stable sort keeps the earlier order within each group.
void MissonList::SortByStatus() {
    std::stable_sort(items.begin(), items.end(),
                     [](const MissonItemData& a, const MissonItemData& b) { return a.btnStatus < b.btnStatus; });
}

engine::Handle<MissonDataXML> MissonDataXML::Instance;
std::string MissonDataXML::todayDate;
MissonList MissonDataXML::todayDailyMissList;
MissonList MissonDataXML::remainDailyMissList;
MissonList MissonDataXML::achivementMissList;
std::map<int, int> MissonDataXML::missonDailyDone;
std::map<int, int> MissonDataXML::missonAchivementDone;
std::string MissonDataXML::savePath;
// The highest achievement tier read so far. It limits the tier search, and a reload does not lower
// it.
int MissonDataXML::maxWi = 0;
// Counts the reloads ChainReload has started since a list was last completed, so a table that
// cannot fill a list does not reload without end.
int MissonDataXML::chainedReloads_ = 0;
static const ClassStatics::Registrar kStaticsMissonDataXML{"MissonDataXML", &MissonDataXML::ResetStatics};

void MissonDataXML::ResetStatics() {
    Instance.Reset();
    todayDate.clear();
    ResetAlList();
    savePath.clear();
    maxWi = 0;
    chainedReloads_ = 0;
}

void MissonDataXML::Awake() {
    // A second reader leaves the handle with the first and is not kept across scenes.
    if (Instance) return;
    Instance = this;
    // The counters are fed from every scene; the reader (and its listener) lives for the run.
    engine::Object::DontDestroyOnLoad(&object());
}

void MissonDataXML::OnDestroy() {
    if (listening_ && EventCenter::instance) EventCenter::instance->RemoveEventListener(kMissionCounterEvent, listener_);
    listening_ = false;
}

// Gives the local day as eight digits, year first and zero-padded, so that text order is also day
// order. The UTC offset is added before the cut to whole days, which makes the day turn at local
// midnight.
std::string MissonDataXML::DateText() {
    const engine::WallTime now = ClockGuard::Now();
    const int64_t localMillis = now.unixMillis + static_cast<int64_t>(now.utcOffsetSeconds) * 1000;
    using namespace std::chrono;
    const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(localMillis)));
    const year_month_day ymd(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

// Memory and preference change together, so the next Init takes up the same tier.
void MissonDataXML::SetTier(int tier) {
    GameData::achiveMissonWi = tier;
    engine::Preferences::SetInt(kTierKey, tier);
}

void MissonDataXML::Init() {
    savePath = engine::Files::Join(engine::Files::WritableDir(), kFileName);
    // A stored tier above 0 replaces the one in memory; otherwise the one in memory becomes the
    // stored start value.
    if (engine::Preferences::GetInt(kTierKey) <= 0)
        engine::Preferences::SetInt(kTierKey, GameData::achiveMissonWi);
    else
        GameData::achiveMissonWi = engine::Preferences::GetInt(kTierKey);
    ReloadData();
}

void MissonDataXML::ReloadData() {
    ResetAlList();
    // The done maps and todayDate must be ready before the table loads, because building the lists
    // copies counts from the maps and compares draw dates with todayDate.
    ResetMissonDoneList();
    todayDate = DateText();
    LoadXMLData();
    // One listener for the run: the first reader's, taken out when it goes.
    if (!listening_ && Instance.Get() == this && EventCenter::instance) {
        listener_ = ListenToMissionCounters(*EventCenter::instance.Get(), &MissonDataXML::ChangePrefsDataHandler);
        listening_ = true;
    }
}

void MissonDataXML::RefreshData() {
    ResetAlList();
    // The day check comes before the done maps are filled, so counters it sets back for a new day
    // are read as 0. This path reads the device copy alone and does not merge the packaged table.
    IsResetStatisticData();
    ResetMissonDoneList();
    GetMsiionXMLList();
}

void MissonDataXML::ResetAlList() {
    todayDailyMissList.Clear();
    remainDailyMissList.Clear();
    achivementMissList.Clear();
    missonDailyDone.clear();
    missonAchivementDone.clear();
}

void MissonDataXML::ResetMissonDoneList() {
    missonDailyDone.clear();
    missonAchivementDone.clear();
    // The statistics manager is set up first because the achievement measures below read from it.
    StatisticalDataManager::InitManager();
    for (MissionCounter counter : kMissionCounters)
        missonDailyDone[MissionCounterCode(counter)] = MissionCounterTotal(counter);
    for (int id = 1; id <= 27; ++id) missonAchivementDone[id] = AchievementMeasure(id);
}

namespace {

// Accepts exactly eight digits that form a real calendar day; an empty text or a thirtieth of
// February gives none. The digit check comes first so that stoi cannot throw.
std::optional<std::chrono::sys_days> DayOf(const std::string& text) {
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int y = std::stoi(text.substr(0, 4));
    const unsigned m = static_cast<unsigned>(std::stoi(text.substr(4, 2)));
    const unsigned d = static_cast<unsigned>(std::stoi(text.substr(6, 2)));
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days{ymd};
}

}  // namespace

namespace {

constexpr const char* kOwedKey = "MissionClaimsOwed";

struct OwedClaim {
    std::string style, id, date;
};

/// The note: "style:id:date" entries split by commas (date empty for an achievement). Ids and
/// dates are digits; an entry that does not read so is dropped with a line.
std::vector<OwedClaim> OwedClaims() {
    std::vector<OwedClaim> claims;
    std::stringstream text(engine::Preferences::GetString(kOwedKey));
    for (std::string entry; std::getline(text, entry, ',');) {
        const size_t a = entry.find(':');
        // The second colon stays npos when the first is missing, so an entry with fewer than two
        // colons is dropped below. "2:4:" reads as style 2, id 4 and an empty date; a third colon
        // would end up in the date and fail the digit test.
        const size_t b = a == std::string::npos ? a : entry.find(':', a + 1);
        OwedClaim claim;
        if (b != std::string::npos) claim = {entry.substr(0, a), entry.substr(a + 1, b - a - 1), entry.substr(b + 1)};
        const auto digits = [](const std::string& s, bool mayBeEmpty) {
            return (mayBeEmpty || !s.empty()) && s.find_first_not_of("0123456789") == std::string::npos;
        };
        if (b == std::string::npos || !digits(claim.style, false) || !digits(claim.id, false) || !digits(claim.date, true)) {
            engine::Log::Warn(kTag, std::string(kOwedKey) + " entry \"" + engine::Log::Excerpt(entry, 40) + "\" does not read; dropped");
            continue;
        }
        claims.push_back(std::move(claim));
    }
    return claims;
}

}  // namespace

// Adds a paid claim to the note. It stays there until a device copy with the claim marked has been
// saved, so that a stop between payment and save does not leave the mission claimable again.
void MissonDataXML::OweClaim(const MissonItemData& m) {
    std::string text = engine::Preferences::GetString(kOwedKey);
    text += (text.empty() ? "" : ",") + m.style + ":" + m.id + ":" + m.todayDate;
    engine::Preferences::SetString(kOwedKey, text);
}

// Marks the noted claims as claimed in the given tree, without saving it. The result tells whether
// a note exists, not whether a row matched; the caller clears the note after its save succeeds.
// The date must match too, so a claim from an earlier draw does not mark a later one.
bool MissonDataXML::ApplyOwedClaims(const pugi::xml_node& root) {
    if (!engine::Preferences::HasKey(kOwedKey)) return false;
    for (const OwedClaim& claim : OwedClaims()) {
        for (pugi::xml_node e : root.children()) {
            if (e.type() != pugi::node_element || Attr(e, "style") != claim.style || Attr(e, "id") != claim.id ||
                Attr(e, "todayDate") != claim.date)
                continue;
            if (Attr(e, "btnStatus") != "3")
                engine::Log::Info(kTag, "mission " + claim.id + ", paid before the last stop, is marked claimed");
            SetAttr(e, "btnStatus", "3");
            break;
        }
    }
    return true;
}

void MissonDataXML::ClearOwedClaims() {
    if (engine::Preferences::HasKey(kOwedKey)) engine::Preferences::DeleteKey(kOwedKey);
}

void MissonDataXML::FollowTheStoredDay(const pugi::xml_node& deviceRoot) {
    // Daily missions move on only when the calendar day moves forward past the day they were
    // drawn on: a clock set back (or a time zone west and back) keeps today's draw and its counts.
    // A stored day more than a day ahead came from a clock set far ahead once and is taken as
    // today, so the draws resume.
    std::string latest;
    for (pugi::xml_node e : deviceRoot.children()) {
        if (e.type() != pugi::node_element || Attr(e, "style") != "1") continue;
        const std::string date = Attr(e, "todayDate");
        // Only valid days compete, and their eight digits compare as text in day order.
        if (DayOf(date) && date > latest) latest = date;
    }
    const std::optional<std::chrono::sys_days> stored = DayOf(latest);
    const std::optional<std::chrono::sys_days> today = DayOf(todayDate);
    // A draw from today or earlier leaves todayDate alone. One day ahead, todayDate moves onto the
    // draw's day so that its missions still match; two or more days ahead, the stored day is
    // passed over.
    if (!stored || !today || *stored <= *today) return;
    if ((*stored - *today).count() <= 1) {
        todayDate = latest;
        return;
    }
    engine::Log::Warn(kTag, "daily missions drawn on " + latest + ", more than a day after today " + todayDate +
                                "; today's are drawn");
}

void MissonDataXML::LoadXMLData() {
    LoadStreamAssetsPathFileWithName(kFileName, [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, true,
                                     kMissionDepth);
}

// Merges the packaged table into the device copy. With no usable copy the packaged table is saved
// as the new one; otherwise its rows are added when a new day or tier needs them. The lists are
// built only after a successful save, because GetMsiionXMLList reads the file and not this tree.
void MissonDataXML::AnalyzingXML(pugi::xml_document& packaged) {
    if (savePath.empty()) savePath = engine::Files::Join(engine::Files::WritableDir(), kFileName);
    pugi::xml_node proot = packaged.document_element();
    if (!proot) throw XmlParseError("Misson.xml has no root element");
    // Every packaged row must read before anything of it reaches the device copy. A row that
    // reads but offers what no mission may (a target below 0, an award below 0) is left out of
    // the table with its line, so it reaches neither the copy nor the panel.
    std::vector<pugi::xml_node> refused;
    for (pugi::xml_node e : proot.children()) {
        if (e.type() != pugi::node_element) continue;
        MissonItemData m;
        m.InitData(e);
        if (const std::optional<std::string> why = m.Refusal()) {
            engine::Log::Warn(kTag, DeliveringPath() + ": mission " + m.id + " of style " + m.style + " refused (" + *why +
                                         " in " + XmlRead::Where(e) + "); it is left out");
            // Collected here and removed after the loop, since removing the node being visited
            // would break the walk.
            refused.push_back(e);
        }
    }
    for (const pugi::xml_node& e : refused) proot.remove_child(e);

    pugi::xml_document device;
    bool haveCopy = engine::Files::Exists(savePath);
    if (haveCopy) {
        const std::optional<std::string> text = engine::Files::ReadText(savePath);
        // A copy nested deeper than the table, or grown past the rows a table holds, is none of
        // ours; rewritten with its indent a deep one would grow with the square of its depth.
        if (!text || !device.load_buffer(text->data(), text->size()) || !device.document_element() ||
            !XmlLoader::ShapeDamage(device, XmlLoader::kTableDepth).empty()) {
            engine::Log::Error(kTag, "Exception path=" + savePath +
                                         " (the device copy cannot be read; kept aside, missions start afresh)");
            engine::Files::SetAside(savePath, kTag);
            haveCopy = false;
        }
    }
    if (!haveCopy) {
        // The note can outlast the copy: a claim with an empty date can match a packaged row, so
        // it is marked in the fresh copy as well.
        const bool owed = ApplyOwedClaims(proot);
        if (SaveXmlWithUTF8NotBOM(savePath, packaged)) {
            if (owed) ClearOwedClaims();
            GetMsiionXMLList();
        }
        return;
    }

    const pugi::xml_node droot = device.document_element();
    // Claims paid before a stop that came before their mark are marked first, on the draw they
    // were made on.
    const bool owed = ApplyOwedClaims(droot);
    FollowTheStoredDay(droot);
    // New daily rows are needed unless the copy holds one that is still undrawn or was drawn
    // today. A date shorter than two characters counts as undrawn.
    bool needDaily = true;
    bool needAch = false;
    for (pugi::xml_node e : droot.children()) {
        if (e.type() != pugi::node_element) continue;
        if (Attr(e, "style") == "1" && WiOf(e) >= 1) {
            if (pugi::xml_attribute d = e.attribute("todayDate")) {
                const std::string date = d.value();
                if (date.size() < 2 || date == todayDate) needDaily = false;
            }
        }
        // The rewritten copy holds only the current tier and some every-tier rows. A row of a
        // lower tier, say 2 while achiveMissonWi is 3, shows that the tier has moved on and the
        // packaged achievements must be added again.
        if (Attr(e, "style") == "2" && WiOf(e) >= 1 && WiOf(e) < GameData::achiveMissonWi) needAch = true;
    }
    for (pugi::xml_node e : proot.children()) {
        if (e.type() != pugi::node_element) continue;
        MissonItemData m;
        m.InitData(e);
        if ((needDaily && m.style == "1") || (needAch && m.style == "2")) AddNewXElement(droot, m);
        // The description is taken from the packaged table at each merge, so changed wording
        // reaches an existing copy while its counts and status stay.
        if (pugi::xml_node match = FirstWith(droot, m.style, m.id)) SetAttr(match, "desc", m.desc);
    }
    if (SaveXmlWithUTF8NotBOM(savePath, device)) {
        if (owed) ClearOwedClaims();
        GetMsiionXMLList();
    }
}

// Runs one more full reload when a needed list came up empty. True means that the nested
// ReloadData has run in the caller's place, so the caller must return without touching the lists.
// Once the limit is reached it returns false and the caller goes on with what it has.
bool MissonDataXML::ChainReload(const char* why) {
    if (chainedReloads_ >= kMaxChainedReloads) {
        engine::Log::Error(kTag, std::string("Misson.xml: ") + why + " even after " +
                                     std::to_string(kMaxChainedReloads) +
                                     " reloads; the table breaks its rules, going on without them");
        return false;
    }
    // Counted before the call, because ReloadData can lead back here through GetMsiionXMLList.
    ++chainedReloads_;
    ReloadData();
    return true;
}

// Sorts the copy's rows into lists, settles the tier, draws the daily missions, renews the ad box
// and then rewrites the copy from those lists; a row in none of them is gone from the file. The
// lists must be empty and the done maps filled beforehand. When the copy cannot be read or a row
// does not parse, it returns false and does not rewrite the file.
bool MissonDataXML::GetMsiionXMLList() {
    if (savePath.empty()) savePath = engine::Files::Join(engine::Files::WritableDir(), kFileName);
    const std::optional<std::string> text = engine::Files::ReadText(savePath);
    pugi::xml_document doc;
    if (!text || !doc.load_buffer(text->data(), text->size()) || !doc.document_element()) {
        engine::Log::Error(kTag, "Exception path=" + savePath + " (the device copy cannot be read)");
        return false;
    }
    pugi::xml_node root = doc.document_element();
    std::vector<MissonItemData> extra;
    const int tier = GameData::achiveMissonWi;
    std::vector<pugi::xml_node> refused;
    // The ad box is read afresh from the copy like every other row: one refused or gone since
    // the last read is not brought back from memory.
    allShowMissData = MissonItemData();
    try {
        for (pugi::xml_node e : root.children()) {
            if (e.type() != pugi::node_element) continue;
            MissonItemData m;
            m.InitData(e);
            // The copy's rows are checked as the table's are: a copy edited to a target or an
            // award below 0 loses that row, which the copy written below no longer holds.
            if (const std::optional<std::string> why = m.Refusal()) {
                engine::Log::Warn(kTag, savePath + ": mission " + m.id + " of style " + m.style + " refused (" + *why + " in " +
                                             XmlRead::Where(e) + "); it is left out");
                refused.push_back(e);
                continue;
            }
            bool toPool = false;
            bool toToday = false;
            bool toExtra = false;
            if (m.style == "1" && m.WiValue() >= 1) {
                m.curCount = ValueOr0(missonDailyDone, m.IdValue());
                // Ids from 2 on take part in the draw: without a date they go to the pool, with
                // today's date to today's list. A mission dated another day goes to neither, so it
                // leaves the copy.
                if (m.IdValue() >= 2 && m.todayDate.empty()) toPool = true;
                if (m.IdValue() >= 2 && m.todayDate == todayDate) toToday = true;
            }
            if (m.style == "2") {
                m.curCount = ValueOr0(missonAchivementDone, m.IdValue());
                // A tier of "0" marks an achievement offered in every tier; it is listed once its
                // count is above the target.
                if (m.wi == "0" && m.curCount > m.count) {
                    // An every-tier achievement comes back claimable once per tier, not at every build.
                    const std::string key = kRearmKeyPrefix + m.id;
                    const int seenTier = engine::Preferences::GetInt(key);
                    // The first sighting finds 0 and only stores the tier. Later, one claimed in
                    // tier 2 becomes claimable again when the tier is 3, and storing 3 below keeps
                    // it from coming back a second time in that tier.
                    if (m.btnStatus == 3 && seenTier != 0 && seenTier != tier) m.btnStatus = 1;
                    engine::Preferences::SetInt(key, tier);
                    toExtra = true;
                }
                maxWi = std::max(maxWi, m.WiValue());
            }
            if (m.btnStatus != 3 && m.curCount >= m.count) m.btnStatus = 1;
            // Held apart for now, because GetNextAchiveMissonList clears achivementMissList and
            // tests whether everything in it is claimed; these entries would change that test or
            // be lost.
            if (toExtra) extra.push_back(m);
            if (m.IsAdBox()) allShowMissData = m;
            if (toPool) remainDailyMissList.Put(m);
            if (toToday) todayDailyMissList.Put(m);
        }
        for (const pugi::xml_node& e : refused) root.remove_child(e);
        // A tier above the highest one read, such as 4 when maxWi is 3, starts over at 1.
        if (maxWi < GameData::achiveMissonWi) SetTier(1);
        // With no row of the tier in the copy, another merge with the packaged table may supply
        // it. This pass then ends without writing its own tree, which the nested pass has
        // overtaken.
        if (GetNextAchiveMissonList(root) == 0 && ChainReload("no achievement of the current tier")) return true;
    } catch (const XmlParseError& error) {
        engine::Log::Error(kTag, "Exception path=" + savePath + " (" + error.what() + ")");
        return false;
    }
    for (const MissonItemData& m : extra) achivementMissList.Put(m);
    achivementMissList.SortByStatus();

    if (todayDailyMissList.empty()) {
        // An empty pool asks for a reload first, which can bring the packaged daily missions back
        // into the copy.
        if (remainDailyMissList.empty() && ChainReload("no daily mission left for a new day")) return true;
        // Up to three missions move from the pool to today's list. Each leaves the pool as it is
        // drawn, so it cannot be drawn twice.
        for (int draw = 0; draw < 3 && !remainDailyMissList.empty(); ++draw) {
            auto& pool = remainDailyMissList.items;
            const int at = engine::Random::Global().Range(0, static_cast<int>(pool.size()));
            MissonItemData m = pool[static_cast<size_t>(at)];
            pool.erase(pool.begin() + at);
            m.todayDate = todayDate;
            // Counts made before the draw apply, so a mission may be claimable as soon as it is
            // drawn.
            m.btnStatus = m.curCount >= m.count ? 1 : 2;
            todayDailyMissList.Put(m);
        }
    }
    // The lists are through both reload checks, so a later shortage gets the full number of
    // reloads again.
    chainedReloads_ = 0;

    todayDailyMissList.SortByStatus();
    if (!allShowMissData.id.empty()) {
        // On the ad box's first build of a new day its status returns to open and its count to 0,
        // and the mission with id 19, if it was drawn, is set back with it.
        if (allShowMissData.todayDate != todayDate) {
            allShowMissData.todayDate = todayDate;
            allShowMissData.btnStatus = 2;
            allShowMissData.curCount = 0;
            if (MissonItemData* candy = todayDailyMissList.Find("19")) {
                candy->curCount = 0;
                candy->btnStatus = 2;
            }
        }
        auto& items = todayDailyMissList.items;
        // Entries with id 1 are removed before the box is put in front, so it does not appear
        // twice. This follows the sort, which would otherwise move the box.
        items.erase(std::remove_if(items.begin(), items.end(), [](const MissonItemData& m) { return m.id == "1"; }),
                    items.end());
        items.insert(items.begin(), allShowMissData);
    }

    while (pugi::xml_node child = root.first_child()) root.remove_child(child);
    // Only what the panel offers today raises the red dot: today's draws and the achievements of
    // the tier shown. The pool's missions share tier numbers with the achievements but are not
    // on the panel, so a pool mission past its target has nothing to claim.
    enum class Shown { Today, Pool, Tier };
    const auto write = [&](const MissonList& list, Shown shown) {
        for (const MissonItemData& m : list.items) {
            // A row with a negative tier is not written, which drops it from the copy.
            if (m.WiValue() < 0) continue;
            AddNewXElement(root, m);
            const bool offered = shown == Shown::Today || (shown == Shown::Tier && m.WiValue() == GameData::achiveMissonWi);
            if (offered && m.btnStatus != 3 && m.curCount >= m.count) GameData::isMissonWarnningShow = true;
        }
    };
    write(todayDailyMissList, Shown::Today);
    write(remainDailyMissList, Shown::Pool);
    write(achivementMissList, Shown::Tier);
    ++LoadingController::loadingEpr;
    SaveXmlWithUTF8NotBOM(savePath, doc);

    if (engine::Object* dot = engine::Object::Find("MissonWarnning")) {
        // The dot is hidden by a scale of 0, and its object stays active.
        const float s = GameData::isMissonWarnningShow ? 1.0f : 0.0f;
        dot->transform().SetLocalScale({s, s, s});
    }
    return true;
}

// Searches upward from the current tier for one with an unclaimed achievement, moving
// achiveMissonWi along. Returns 1 with that tier's rows in achivementMissList, or 0 when maxWi
// tries are used up. Example: with tier 1 all claimed and tier 2 open, the first try clears the
// list and sets tier 2, and the second returns 1.
int MissonDataXML::GetNextAchiveMissonList(const pugi::xml_node& root) {
    for (int attempts = 0;; ++attempts) {
        if (attempts >= maxWi) return 0;
        const std::string tier = std::to_string(GameData::achiveMissonWi);
        for (pugi::xml_node e : root.children()) {
            if (e.type() != pugi::node_element || Attr(e, "style") != "2" || Attr(e, "wi") != tier) continue;
            MissonItemData m;
            m.InitData(e);
            m.curCount = ValueOr0(missonAchivementDone, m.IdValue());
            achivementMissList.Put(m);
        }
        // A tier without rows is not skipped: the tries run out on it, and the caller then reloads
        // to fetch its rows.
        if (achivementMissList.empty()) continue;
        const bool allClaimed = std::all_of(achivementMissList.items.begin(), achivementMissList.items.end(),
                                            [](const MissonItemData& m) { return m.btnStatus == 3; });
        if (!allClaimed) return 1;
        achivementMissList.Clear();
        SetTier(GameData::achiveMissonWi + 1);
    }
}

// Puts one changed mission into its list and into the device copy. In an existing row only the
// count and the status change. Owed claims are marked on the same occasion, so one save covers
// both.
void MissonDataXML::ChangeXMLData(const MissonItemData& m) {
    // The list follows the mission's kind: a daily mission never lands among the achievements.
    MissonList& list = m.style == "1" ? todayDailyMissList : achivementMissList;
    if (MissonItemData* entry = list.Find(m.id)) *entry = m;
    if (savePath.empty()) savePath = engine::Files::Join(engine::Files::WritableDir(), kFileName);
    const std::optional<std::string> text = engine::Files::ReadText(savePath);
    pugi::xml_document doc;
    if (!text || !doc.load_buffer(text->data(), text->size()) || !doc.document_element()) {
        engine::Log::Error(kTag, "Exception path=" + savePath + " (mission " + m.id + " not written back)");
        return;
    }
    const pugi::xml_node root = doc.document_element();
    const bool owed = ApplyOwedClaims(root);
    const auto save = [&] {
        // The note is cleared only once the copy carrying its marks is saved; after a failed save
        // it stays for the next attempt.
        if (SaveXmlWithUTF8NotBOM(savePath, doc) && owed) ClearOwedClaims();
    };
    if (pugi::xml_node e = FirstWith(root, m.style, m.id)) {
        SetAttr(e, "curCount", std::to_string(m.curCount));
        SetAttr(e, "btnStatus", std::to_string(m.btnStatus));
        save();
        return;
    }
    if (!m.IsAdBox()) {
        // A mission without a row has nothing to write, but the owed marks already made in the
        // tree still need saving.
        if (owed) save();
        return;
    }
    // An ad box without a row of its own still brings today's owned-candy mission up to the
    // counter's present total.
    const std::string candyId = std::to_string(MissionCounterCode(MissionCounter::OwnedCandyCount));
    if (MissonItemData* candy = todayDailyMissList.Find(candyId)) {
        candy->curCount = MissionCounterTotal(MissionCounter::OwnedCandyCount);
        if (pugi::xml_node e = FirstWith(root, candy->style, candy->id)) {
            SetAttr(e, "curCount", std::to_string(candy->curCount));
            SetAttr(e, "btnStatus", std::to_string(candy->btnStatus));
        }
        save();
    } else if (owed) {
        save();
    }
}

// Writes every attribute even when its value is empty. AnalyzingXML relies on this: it takes a
// daily row as undrawn only when todayDate is present and short.
pugi::xml_node MissonDataXML::AddNewXElement(pugi::xml_node parent, const MissonItemData& m) {
    pugi::xml_node e = parent.append_child("Misson");
    const std::pair<const char*, std::string> attributes[] = {
        {"id", m.id},         {"style", m.style}, {"mode", m.mode},   {"type", std::to_string(m.type)},
        {"wi", m.wi},         {"path", m.path},   {"desc", m.desc},   {"count", std::to_string(m.count)},
        {"awards", m.awards}, {"awardType", std::to_string(m.awardType)},
        {"curCount", std::to_string(m.curCount)}, {"btnStatus", std::to_string(m.btnStatus)},
        {"todayDate", m.todayDate}};
    for (const auto& [name, value] : attributes) e.append_attribute(name).set_value(value.c_str());
    return e;
}

bool MissonDataXML::SaveXmlWithUTF8NotBOM(const std::string& path, const pugi::xml_document& doc) {
    std::ostringstream out;
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_declaration) continue;
        child.print(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    // ParsesAsXml goes along as the check on the text. Callers depend on the result: the owed note
    // is cleared, and the lists are built after a merge, only on true.
    if (!engine::Files::WriteSaved(path, out.str(), ParsesAsXml)) {
        engine::Log::Error(kTag, "cannot write " + path + "; previous copy kept");
        return false;
    }
    return true;
}

void MissonDataXML::ChangePrefsDataHandler(MissionCounter counter, int value) {
    const std::string_view key = MissionCounterKey(counter);
    // Read before the day check, which may set the counter to 0. Example: a count of 7 from
    // yesterday raised by one arrives as 8 and is stored as 8 - 7 = 1. The check stands first in
    // the condition below, so it runs for the survival wins too.
    const int before = engine::Preferences::GetInt(key);
    // A total made from yesterday's count starts today from its increment alone; the survival
    // wins are sent as a new value, not as a total.
    if (IsResetStatisticData() && counter != MissionCounter::ChickenModeWinCount) value = std::max(0, value - before);
    engine::Preferences::SetInt(key, value);
    engine::Log::Info(kTag, std::string(key) + " 当前存入缓存的数据： " + std::to_string(value));
}

// Sets the daily counters back when a new day has begun and stores that day; true means this call
// did so. A second call on the same day finds the stored date and returns false.
bool MissonDataXML::IsResetStatisticData() {
    const std::string now = DateText();
    const std::string stored = engine::Preferences::GetString(kTodayDateKey);
    // The counters start again only when the day moves forward: today, or a clock set back a
    // day (a time zone west and back), keeps them; a stored day further ahead is taken as today.
    const std::optional<std::chrono::sys_days> last = DayOf(stored);
    const std::optional<std::chrono::sys_days> today = DayOf(now);
    // A missing or unreadable stored day counts as a new day.
    bool reset = true;
    if (last && today && *last >= *today) {
        // One day ahead gives 1 and keeps the counters; two days ahead gives 2 and resets them.
        reset = (*last - *today).count() > 1;
        if (reset)
            engine::Log::Warn(kTag, "mission counters dated " + stored + ", more than a day after today " + now +
                                        "; taken as today");
    }
    if (reset) {
        DoResetStatisticData();
        engine::Preferences::SetString(kTodayDateKey, now);
    }
    return reset;
}

void MissonDataXML::DoResetStatisticData() {
    for (MissionCounter counter : kMissionCounters) engine::Preferences::SetInt(MissionCounterKey(counter), 0);
    // The string of mode 2 places, which LobbyMatchRecorder extends after a match, starts again
    // together with the counters.
    engine::Preferences::SetString(kChickenPlacesKey, "");
}

}  // namespace tumble
