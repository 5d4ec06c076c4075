#include "records/SavedBalances.h"

#include <iterator>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "records/Wallet.h"

namespace tumble {
namespace {

constexpr const char* kTag = "Balances";

// `backup` is the backup's value, read before any repair: a repair's write makes the current file
// the new backup.
void CheckBalance(const char* key, const std::optional<int>& backup) {
    using engine::Preferences;
    if (!Preferences::HasInt(key)) {
        const bool present = Preferences::HasKey(key);
        if (backup) {
            engine::Log::Warn(kTag, std::string("\"") + key + "\" is " + (present ? "not a whole number" : "missing") +
                                        " in the preferences; taking " + std::to_string(*backup) + " from their backup");
            Preferences::SetInt(key, *backup);
        } else if (present || !Preferences::IsEmpty()) {
            // A save that holds other values has lost this one: the player must be told why the
            // balance is 0. It is stored, so the line comes once and not at every start.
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
    for (size_t i = 0; i < std::size(kKeys); ++i) CheckBalance(kKeys[i], backups[i]);
}

}  // namespace tumble
