#include "records/SavedBalances.h"

#include <iterator>
#include <optional>
#include <string>

#include "core/JsonUtil.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "records/StatisticalDataInfo.h"
#include "records/Wallet.h"

namespace tumble {
namespace {

constexpr const char* kTag = "Balances";

// The lifetime gold and candy gained, as the statistics file (or else its backup) holds them: a
// balance gone from the preferences of a save that has gained some was lost, while a save that
// never had any simply has not stored one yet.
struct Gained {
    int gold = 0;
    int candy = 0;
};

Gained SavedGains() {
    const std::string path = JsonUtil::PathFor(StatisticalDataInfo::kTypeName);
    for (const std::string& file : {path, engine::Files::BackupPath(path)}) {
        if (!engine::Files::Exists(file)) continue;
        const std::optional<std::string> text = engine::Files::ReadText(file);
        if (!text) continue;
        if (const std::optional<StatisticalDataInfo> record = JsonUtil::getInstance().Deserialize<StatisticalDataInfo>(*text))
            return {record->gold, record->candy};
    }
    return {};
}

// `backup` is the backup's value, read before any repair: a repair's write makes the current file
// the new backup.
void CheckBalance(const char* key, const std::optional<int>& backup, bool gainedSome) {
    using engine::Preferences;
    if (!Preferences::HasInt(key)) {
        const bool present = Preferences::HasKey(key);
        if (backup) {
            engine::Log::Warn(kTag, std::string("\"") + key + "\" is " + (present ? "not a whole number" : "missing") +
                                        " in the preferences; taking " + std::to_string(*backup) + " from their backup");
            Preferences::SetInt(key, *backup);
        } else if (present || gainedSome) {
            // The player must be told why the balance is 0. It is stored, so the line comes once
            // and not at every start.
            engine::Log::Warn(kTag, std::string("\"") + key + "\" is " + (present ? "not a whole number" : "missing") +
                                        " in the preferences and their backup has none; it reads 0");
            Preferences::SetInt(key, 0);
        }
    }
    if (const int value = Preferences::GetInt(key); value < 0) {
        engine::Log::Warn(kTag, std::string("\"") + key + "\" was " + std::to_string(value) + "; a balance is never below 0");
        Preferences::SetInt(key, 0);
    }
}

}  // namespace

void SavedBalances::Check() {
    const char* const kKeys[] = {Wallet::Key(Currency::Gold), Wallet::Key(Currency::Candy)};
    std::optional<int> backups[std::size(kKeys)];
    for (size_t i = 0; i < std::size(kKeys); ++i)
        if (!engine::Preferences::HasInt(kKeys[i])) backups[i] = engine::Preferences::BackupInt(kKeys[i]);
    const bool anyMissing = !engine::Preferences::HasKey(kKeys[0]) || !engine::Preferences::HasKey(kKeys[1]);
    const Gained gained = anyMissing && !engine::Preferences::IsEmpty() ? SavedGains() : Gained{};
    CheckBalance(kKeys[0], backups[0], gained.gold > 0);
    CheckBalance(kKeys[1], backups[1], gained.candy > 0);
}

}  // namespace tumble
