/*
 * Clears the lobby's class-wide lists and drops its singleton instances, with JsonUtil's reset
 * last, so that what runs afterwards starts without anything they held.
 */
#include "core/JsonUtil.h"
#include "lobby/BagXMLloadManager.h"
#include "lobby/ShopXMLloadManager.h"
#include "lobby/StatisticalDataManager.h"
#include "lobby/StatisticalDataSaver.h"
#include "lobby/TranslateStatisticalDataInfoLoader.h"
#include "scenes/GameStatics.h"

namespace tumble {

void ResetLobbyStatics() {
    ShopXMLloadManager::ClearLists();
    BagXMLloadManager::Instance.Reset();
    BagXMLloadManager::BagItemList.clear();
    TranslateStatisticalDataInfoLoader::Instance.Reset();
    StatisticalDataManager::instance.reset();
    StatisticalDataSaver::instance.Reset();
    JsonUtil::ResetInstance();
}

}  // namespace tumble
