/*
 * Fills the class-wide catalogue lists from the shop file and answers look-ups by id. Init empties
 * the lists and requests the file; when its document arrives, AnalyzingXML sorts one shared record
 * per row into its kind's list and the full list. It then marks the catalogue as read, counts the
 * step for the loading screen and lets the bag deliver what it owes.
 */
#include "records/ShopXMLloadManager.h"

#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "core/XmlRead.h"
#include "records/BagXMLloadManager.h"

namespace tumble {

std::vector<std::shared_ptr<ShopItem>> ShopXMLloadManager::sop1;
std::vector<std::shared_ptr<ShopItem>> ShopXMLloadManager::sop2;
std::vector<std::shared_ptr<ShopItem>> ShopXMLloadManager::sop3;
std::vector<std::shared_ptr<ShopItem>> ShopXMLloadManager::sop4;
std::vector<std::shared_ptr<ShopItem>> ShopXMLloadManager::shopitemlist;
bool ShopXMLloadManager::read_ = false;
static const ClassStatics::Registrar kStaticsShopXMLloadManager{"ShopXMLloadManager", &ShopXMLloadManager::ClearLists};

void ShopXMLloadManager::ClearLists() {
    sop1.clear();
    sop2.clear();
    sop3.clear();
    sop4.clear();
    shopitemlist.clear();
    read_ = false;
}

bool ShopXMLloadManager::IsRead() { return read_; }

void ShopXMLloadManager::Init() {
    // From here until the document is parsed, look-ups find nothing and IsRead is false, so an
    // absent id cannot be taken for a removed item.
    ClearLists();
    LoadStreamAssetsPathFileWithName("ShopItem.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, true);
}

ShopItem ShopXMLloadManager::ParseItem(const pugi::xml_node& element) {
    return ShopItem::Read(element, ShopItem::Source::Catalogue);
}

void ShopXMLloadManager::AnalyzingXML(pugi::xml_document& doc) {
    // Repeated ids stay in the lists; a look-up by id finds the first.
    XmlRead::IdWatch ids(DeliveringPath(), "Shop");
    for (pugi::xml_node element : doc.document_element().children()) {
        // Comments and text between the elements are children too and carry no attributes to read.
        if (element.type() != pugi::node_element) continue;
        auto item = std::make_shared<ShopItem>(ParseItem(element));
        ids.Note(element, item->ItemId);
        if (item->type == 1) sop1.push_back(item);
        else if (item->type == 2) sop2.push_back(item);
        else if (item->type == 3) sop3.push_back(item);
        else if (item->type > 3) sop4.push_back(item);
        // A row with a type below 1 is in this list alone. The move comes last because the lines
        // above still use the pointer.
        shopitemlist.push_back(std::move(item));
    }
    // Set after the last row: a malformed row throws out of the loop and leaves it false, though
    // the rows before it stay listed.
    read_ = true;
    ++LoadingController::loadingEpr;
    // Items paid for before a stop wait for the catalogue; a scene that reads it after the
    // lobby's own pass (the shop opened directly) delivers them here.
    if (BagXMLloadManager* bag = BagXMLloadManager::Instance.Get()) bag->CompleteOwedItems();
}

std::shared_ptr<ShopItem> ShopXMLloadManager::GetShopItemByItemId(int itemId) {
    for (const auto& item : shopitemlist)
        if (item->ItemId == itemId) return item;
    return nullptr;
}

}  // namespace tumble
