/*
 * Pays counted rewards in the lobby: gold and candy need a live ShopManager, and without one the
 * amount is only logged as a warning, while strength goes straight to the Wallet and needs no hub.
 */
#include "rewards/LobbyPayout.h"

#include <string>

#include "engine/Log.h"
#include "lobby/ShopManager.h"
#include "records/Wallet.h"

namespace tumble::LobbyPayout {

namespace {
constexpr const char* kTag = "LobbyPayout";
}

void Gold(int amount) {
    if (ShopManager* hub = ShopManager::Instance.Get())
        hub->SetGoldNum(amount);
    else
        engine::Log::Warn(kTag, "no lobby hub: " + std::to_string(amount) + " gold not paid");
}

void Candy(int amount) {
    if (ShopManager* hub = ShopManager::Instance.Get())
        hub->SetCandy(amount);
    else
        engine::Log::Warn(kTag, "no lobby hub: " + std::to_string(amount) + " candy not paid");
}

void Strength(int amount) { Wallet::Add(Currency::Strength, amount); }

}  // namespace tumble::LobbyPayout
