#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "records/StatisticalDataInfo.h"

namespace tumble {

struct ShopItem;

/// The lifetime statistics service: one per run, made by the first InitManager and kept until
/// the process ends. Its one owner is private to StatisticalDataManager.cpp; everyone else reads
/// it through the `instance` handle, which reads empty once ShutDown or a class-wide reset has
/// dropped the service. Every statistic is read and written
/// by its field name; the record is written to StatisticalDataInfo.json only at save points.
/// Main thread only.
class StatisticalDataManager : public engine::Ref {
public:
    static engine::Handle<StatisticalDataManager> instance;

    StatisticalDataInfo sdi;
    std::vector<std::string> balls;  ///< starting-bag ball ids ("initBalls")
    std::vector<std::string> skins;  ///< starting-bag skin ids ("initSkins")

    /// Creates the service and loads its record, once per run.
    static void InitManager();
    /// Drops the service, as at the end of a run; the next InitManager reads the file again.
    static void ShutDown();
    /// sdi = the saved record (a fresh one, saved at once, on the first run), then
    /// CatchUpWithBalances.
    void InitData();
    /// Takes `gold` and `candy` from what the preferences note beside their balances
    /// (Wallet::CountedKey) where the record differs, with a line that says whether the record
    /// stood behind or ahead of the note, and saves the record: the
    /// preferences reach the disk ahead of this file, so the record may lag a counted change that
    /// landed with its balance. A save without a note keeps the record as it is.
    void CatchUpWithBalances();

    /// The field converted to T: int, float, double, std::string (empty when unset) or
    /// std::optional<std::string> (none when unset). 0 / none for a name the record lacks or a
    /// value that does not convert to T.
    template <class T>
    T GetData(std::string_view fieldName) const;
    /// Sets the field from text in memory; false, record unchanged, for an unknown name or a text
    /// that does not convert (ints reject "1.5"; decimals use '.').
    bool SetData(std::string_view fieldName, std::string_view value);
    /// SetData, then SaveStatisticalData when it succeeded.
    bool SetDataAndSave(std::string_view fieldName, std::string_view value);
    /// Writes the record (atomically). False when there is no loaded record or the write failed.
    bool SaveStatisticalData();
    /// Writes the record right after the preferences' pending write (at once outside a
    /// Preferences::Batch, else when the outermost batch ends; once however often it is asked in
    /// one batch). A statistic that counts a balance change is saved with the change, behind it,
    /// so a stop between the two files leaves it short of a payout, never counting one that
    /// was not paid; the next start counts the payout from the preferences (CatchUpWithBalances).
    void SaveAfterPreferences();

    /// The field as text (ints decimal, decimals in shortest double round-trip form, texts as
    /// they are); none for an empty text or an unknown name.
    static std::optional<std::string> GetModelValue(std::string_view fieldName, const StatisticalDataInfo& obj);
    static bool SetModelValue(std::string_view fieldName, std::string_view value, StatisticalDataInfo& obj);
    /// The record as its JSON file text.
    std::string GetInfoString() const;

    /// Per-frame clock total; adds in double precision without a text round-trip. Non-finite
    /// or negative amounts are ignored.
    void AddOnlineTime(double seconds);
    /// The body's travelled distance, same rules as AddOnlineTime.
    void AddMoveDistance(double distance);

    /// Longest run of consecutive elements for which predicate(element, search) holds.
    static int SearchContinuityElementsCount(const std::vector<int>& list, int search,
                                             const std::function<bool(int, int)>& predicate);
    /// Longest run of matches finished below third place, from `ranks`.
    int GetBestfailcount() const;
    /// Longest run of top-3 last-one-standing places, from `lastmanranks` or, when isToday, from
    /// the preference "ChickenModeWinCountStr".
    int GetBestLastmanWinCount(bool isToday) const;
    /// Latest matches in a row won outright.
    int GetFirstTimes() const;

    /// Records the starting bag's balls and skins in "initBalls" / "initSkins".
    void InitialBallSkins();
    void InitPlayerPrefs();
    /// Recounts unLockSkin / unLockBall from the bag (memory only).
    void InitUnLockDatas();
    /// False when the item is a ball or skin of the starting bag.
    bool CheckInitBallsAndSkins(const ShopItem& item) const;

    /// Place-history digits; characters that are not digits are skipped.
    static std::vector<int> HistoryDigits(std::string_view history);

private:
    bool hasRecord_ = false;
    bool saveAfterPreferences_ = false;  ///< a save waits for the preferences' batch to end
};

/// Adds `by` to the whole-number statistic `field` in memory (the record is saved at its own
/// points); the sum stops at the int range, never wrapping. False, with nothing changed, while
/// the statistics are not loaded or when the record has no such whole-number field (logged).
bool AddStatistic(std::string_view field, int by);

template <>
int StatisticalDataManager::GetData<int>(std::string_view fieldName) const;
template <>
float StatisticalDataManager::GetData<float>(std::string_view fieldName) const;
template <>
double StatisticalDataManager::GetData<double>(std::string_view fieldName) const;
template <>
std::string StatisticalDataManager::GetData<std::string>(std::string_view fieldName) const;
template <>
std::optional<std::string> StatisticalDataManager::GetData<std::optional<std::string>>(std::string_view fieldName) const;

}  // namespace tumble
