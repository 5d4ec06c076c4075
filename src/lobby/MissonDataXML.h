#pragma once
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/EventCenter.h"
#include "core/MissionCounter.h"
#include "core/XmlLoader.h"
#include "engine/Handle.h"
#include "lobby/MissonItemData.h"

namespace tumble {

/// Missions keyed by id in the order they were added; putting a mission whose id is listed
/// replaces that entry in its place.
class MissonList {
public:
    std::vector<MissonItemData> items;

    MissonItemData* Find(const std::string& id);
    bool Has(const std::string& id) const;
    void Put(const MissonItemData& m);
    void Clear() { items.clear(); }
    bool empty() const { return items.empty(); }
    size_t size() const { return items.size(); }
    /// Orders by status: claimable, in progress, claimed.
    void SortByStatus();
};

/// The missions: daily missions (three drawn a day from a pool, after the ad-box mission) and the
/// achievements of the current tier. Definitions come from the packaged Misson.xml of the current
/// language; progress and status live in the device copy "Misson.xml" of the writable folder,
/// rewritten whole at every list build and mission change. Daily progress is read from the
/// counters in the preferences, which the game raises through RaiseMissionCounter (a daily
/// mission's id is its counter's number); achievement progress from the lifetime statistics.
///
/// Dates are written as zero-padded YYYYMMDD of the local clock. The daily counters are zeroed on
/// the first counter write, lobby start or panel refresh of a new day. The lists are class-wide
/// and survive scene loads; the reader sits on the boot scene and runs again at every entry.
class MissonDataXML : public XmlLoader {
public:
    static constexpr const char* kFileName = "Misson.xml";
    /// Reloads one build may chain (bad data that never give a tier or a daily mission).
    static constexpr int kMaxChainedReloads = 2;

    static engine::Handle<MissonDataXML> Instance;
    static std::string todayDate;
    static MissonList todayDailyMissList;
    static MissonList remainDailyMissList;
    static MissonList achivementMissList;
    static std::map<int, int> missonDailyDone;
    static std::map<int, int> missonAchivementDone;
    static std::string savePath;
    static int maxWi;

    /// The ad-box mission (style "1", id "1").
    MissonItemData allShowMissData;

    void Awake() override;
    void OnDestroy() override;
    void Init() override;
    void ReloadData();
    /// Called when the mission panel opens: daily reset check, counters, list build.
    void RefreshData();
    static void ResetAlList();
    static void ResetMissonDoneList();
    void LoadXMLData();
    /// Merges the packaged document into the device copy, then builds the lists.
    void AnalyzingXML(pugi::xml_document& packaged);
    /// Builds the lists from the device copy and rewrites it; false when the copy could not be
    /// read whole.
    bool GetMsiionXMLList();
    int GetNextAchiveMissonList(const pugi::xml_node& root);
    /// Writes `m`'s count and state into the device copy, with every claim still owed to it;
    /// the owed note goes once the copy is written.
    static void ChangeXMLData(const MissonItemData& m);
    /// Notes `m`'s claim as paid but not yet marked in the device copy ("MissionClaimsOwed").
    /// A claim pays and notes in one preferences write, then marks the copy (ChangeXMLData):
    /// the copy and the balances are two files, and a stop between them must neither lose the
    /// reward nor leave the mission open to be paid again. The next read of the copy marks what
    /// the note still holds. Call inside the payment's Preferences::Batch.
    static void OweClaim(const MissonItemData& m);
    static pugi::xml_node AddNewXElement(pugi::xml_node parent, const MissonItemData& m);
    static bool SaveXmlWithUTF8NotBOM(const std::string& path, const pugi::xml_document& doc);
    /// The counters' listener: stores the new total under the counter's key.
    static void ChangePrefsDataHandler(MissionCounter counter, int value);
    /// Zeroes the daily counters when the stored day differs from today; true when it did.
    static bool IsResetStatisticData();
    static void DoResetStatisticData();

    /// The date text of the local clock now: zero-padded YYYYMMDD.
    static std::string DateText();
    /// Sets the current achievement tier and stores it.
    static void SetTier(int tier);

    static void ResetStatics();

private:
    /// Moves todayDate to the day the daily missions were drawn on when that is at most a day
    /// ahead of the clock (see the source for why).
    static void FollowTheStoredDay(const pugi::xml_node& deviceRoot);
    /// Marks every owed claim claimed in `root` (a daily one only on the draw it was made on);
    /// true when the note holds any.
    static bool ApplyOwedClaims(const pugi::xml_node& root);
    static void ClearOwedClaims();
    /// A reload asked by the build; false (logged) once the chain reached its bound.
    bool ChainReload(const char* why);
    EventHandler listener_;
    bool listening_ = false;
    static int chainedReloads_;
};

}  // namespace tumble
