#include "records/BagXMLloadManager.h"

#include <climits>

#include <algorithm>
#include <optional>
#include <sstream>
#include <unordered_set>

#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "core/MissionCounter.h"
#include "core/XmlRead.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "records/ShopXMLloadManager.h"
#include "records/StatisticalDataManager.h"
#include "records/Wallet.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "BagXMLloadManager";
constexpr const char* kFileName = "BagItemXML.xml";
/// A bag is a root holding one element per item; nothing nests inside an item.
constexpr int kBagDepth = 2;

ShopItem ParseBagRow(const pugi::xml_node& element) { return ShopItem::Read(element, ShopItem::Source::Bag); }

/// Every row of a bag document, or an XmlParseError; used to vet a document before trusting it.
std::vector<std::shared_ptr<ShopItem>> ParseWholeBag(const pugi::xml_document& doc) {
    const pugi::xml_node root = doc.document_element();
    if (!root) throw XmlParseError("bag has no root element");
    std::vector<std::shared_ptr<ShopItem>> items;
    for (pugi::xml_node element : root.children("Bag")) items.push_back(std::make_shared<ShopItem>(ParseBagRow(element)));
    return items;
}

/// A bag text is sound when it parses, nests no deeper than a bag and every row reads.
bool ReadsWhole(std::string_view text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    if (!XmlLoader::ShapeDamage(doc, kBagDepth).empty()) return false;
    try {
        ParseWholeBag(doc);
    } catch (const XmlParseError&) {
        return false;
    }
    return true;
}

void SetAttribute(pugi::xml_node& element, const char* name, const std::string& value) {
    element.append_attribute(name).set_value(value.c_str());
}

bool SetAside(const std::string& path) {
    if (!engine::Files::SetAside(path, kTag)) return false;
    engine::Log::Warn(kTag, "unreadable bag " + path + " kept aside");
    return true;
}

// Rows a reader cannot trust are left out of the list, never out of the file: an item with a
// negative id is no item of ours, and a repeated id is the same item owned once.
void DropUnsoundRows(const pugi::xml_document& doc, const std::string& path) {
    XmlRead::IdWatch ids(path, std::string(kTag));
    std::unordered_set<int> seen;
    std::vector<std::shared_ptr<ShopItem>> kept;
    size_t i = 0;
    for (pugi::xml_node row : doc.document_element().children("Bag")) {
        if (i >= BagXMLloadManager::BagItemList.size()) break;
        std::shared_ptr<ShopItem>& item = BagXMLloadManager::BagItemList[i++];
        ids.Note(row, item->ItemId);
        if (item->ItemId < 0 || !seen.insert(item->ItemId).second) continue;
        kept.push_back(std::move(item));
    }
    if (kept.size() != i) {
        engine::Log::Warn(kTag, std::to_string(i - kept.size()) + " rows of " + path +
                                    " left out of the bag (negative or repeated id); the file is left as it is");
    }
    BagXMLloadManager::BagItemList = std::move(kept);
}
}  // namespace

engine::Handle<BagXMLloadManager> BagXMLloadManager::Instance;
std::vector<std::shared_ptr<ShopItem>> BagXMLloadManager::BagItemList;
static const ClassStatics::Registrar kStaticsBagXMLloadManager{"BagXMLloadManager", [] {
    BagXMLloadManager::Instance.Reset();
    BagXMLloadManager::BagItemList.clear();
}};

void BagXMLloadManager::Awake() {
    if (Instance) return;
    Instance = this;
    engine::Object::DontDestroyOnLoad(&object());
}

void BagXMLloadManager::Init() {
    localPath = engine::Files::Join(engine::Files::WritableDir(), kFileName);
    localPath1 = engine::Files::Join(engine::Files::DataDir(), kFileName);
    CreateXML();
    GetMyGold();
    CompleteOwedItems();
}

void BagXMLloadManager::CreateXML() {
    const bool hasCopy = engine::Files::Exists(localPath);
    // A copy gone missing while its backup is still there is a damaged bag, not a first run.
    if (hasCopy || engine::Files::Exists(engine::Files::BackupPath(localPath))) {
        if (!hasCopy || !GetBagXMLList()) {
            if (RestoreDeviceCopy()) GetBagXMLList();
        }
        getPlayerItemId();
        return;
    }
    LoadStreamAssetsPathFileWithName(kFileName, [this](pugi::xml_document& doc) { OnPackagedBag(doc); }, false,
                                     kBagDepth);
}

void BagXMLloadManager::OnPackagedBag(pugi::xml_document& doc) {
    // Vet the default before it becomes the device copy; a bad row throws to the loader's log.
    std::vector<std::shared_ptr<ShopItem>> items = ParseWholeBag(doc);
    // An item added while the default was on its way already made the copy; keep it.
    if (engine::Files::Exists(localPath)) {
        GetBagXMLList();
    } else if (SaveXmlWithUTF8NotBOM(localPath, doc)) {
        GetBagXMLList();
    } else {
        // Nothing is on the device yet; play with the default and make the copy next run.
        BagItemList = std::move(items);
        listRead_ = true;
        ++LoadingController::loadingEpr;
    }
    getPlayerItemId();
    StatisticalDataManager::InitManager();
    StatisticalDataManager::instance->InitialBallSkins();
    CompleteOwedItems();
}

bool BagXMLloadManager::GetBagXMLList() {
    const std::optional<std::string> text = engine::Files::ReadText(localPath);
    if (!text) {
        engine::Log::Error(kTag, "Exception path=" + localPath + " (file could not be read)");
        return false;
    }
    const bool read = ParseAndDeliver(
        *text,
        [this](pugi::xml_document& doc) {
            AnalyzingXML2(doc);
            DropUnsoundRows(doc, localPath);
        },
        localPath, false, kBagDepth);
    if (read && BagItemList.empty()) UsePackagedRows();
    if (read) listRead_ = true;
    return read;
}

void BagXMLloadManager::UsePackagedRows() {
    // A bag with no rows reads fine but would leave the player without the starting items and
    // the equip defaults; the copy is kept as it is (it may be the player's own edit).
    engine::Log::Warn(kTag, "bag " + localPath + " has no rows; playing with the packaged starting bag, the file is left as it is");
    const std::optional<std::string> text = engine::Files::ReadText(localPath1);
    pugi::xml_document doc;
    if (!text || !ReadsWhole(*text) || !doc.load_buffer(text->data(), text->size())) {
        engine::Log::Error(kTag, "the packaged bag " + localPath1 + " cannot be read either; the bag is empty");
        return;
    }
    BagItemList = ParseWholeBag(doc);
    DropUnsoundRows(doc, localPath1);
}

void BagXMLloadManager::AnalyzingXML2(const pugi::xml_document& doc) {
    BagItemList.clear();
    const pugi::xml_node root = doc.document_element();
    if (!root) throw XmlParseError("bag has no root element");
    for (pugi::xml_node element : root.children("Bag")) BagItemList.push_back(std::make_shared<ShopItem>(ParseBagRow(element)));
    ++LoadingController::loadingEpr;
}

bool BagXMLloadManager::RestoreDeviceCopy() {
    const std::string backup = engine::Files::BackupPath(localPath);
    std::optional<std::string> text = engine::Files::ReadText(backup);
    std::string source = backup;
    if (!text || !ReadsWhole(*text)) {
        // A damaged backup is kept aside like a damaged copy, never written over.
        if (engine::Files::Exists(backup)) {
            engine::Log::Error(kTag, "the bag's backup " + backup + " is damaged too");
            SetAside(backup);
        }
        text = engine::Files::ReadText(localPath1);
        source = localPath1;
        if (!text || !ReadsWhole(*text)) {
            engine::Log::Error(kTag, "bag unreadable and no good copy to restore it from: " + localPath);
            return false;
        }
    }
    // The unreadable copy is kept aside, never overwritten: it may still hold items by hand.
    if (engine::Files::Exists(localPath) && !SetAside(localPath)) return false;
    if (!engine::Files::WriteAtomic(localPath, *text)) {
        engine::Log::Error(kTag, "cannot restore bag " + localPath);
        return false;
    }
    engine::Log::Warn(kTag, "bag restored from " + source);
    return true;
}

bool BagXMLloadManager::AddXML(const ShopItem& item) {
    bool saved = false;
    const auto append = [&](pugi::xml_document& doc) {
        // Checks the whole copy first: an item is never appended to a bag that was read in part.
        ParseWholeBag(doc);
        pugi::xml_node bag = doc.document_element().append_child("Bag");
        SetAttribute(bag, "ItemId", std::to_string(item.ItemId));
        SetAttribute(bag, "type", std::to_string(item.type));
        SetAttribute(bag, "Name", item.Name);
        SetAttribute(bag, "iconPath", item.iconPath);
        if (item.type == 2) {
            SetAttribute(bag, "Head", std::to_string(item.modeHead));
            SetAttribute(bag, "HeadPath", item.headpath);
        }
        SetAttribute(bag, "cost", std::to_string(item.cost));
        SetAttribute(bag, "needFactor", std::to_string(item.needFactor));
        SetAttribute(bag, "neednum", std::to_string(item.needNum));
        SetAttribute(bag, "desc", item.Desc);
        if (item.type != 2) SetAttribute(bag, "modeScale", engine::Numbers::FormatFloat(item.modeScale));
        if (item.type == 1) SetAttribute(bag, "modeScale1", engine::Numbers::FormatFloat(item.modeScale1));
        saved = SaveXmlWithUTF8NotBOM(localPath, doc);
    };
    const auto readAndAppend = [&] {
        const std::optional<std::string> text = engine::Files::ReadText(localPath);
        return text && ParseAndDeliver(*text, append, localPath, false, kBagDepth);
    };
    if (!readAndAppend() && !(RestoreDeviceCopy() && readAndAppend())) {
        engine::Log::Error(kTag, "item " + std::to_string(item.ItemId) + " not added: bag unreadable");
        GetBagXMLList();
        return false;
    }
    GetBagXMLList();
    if (!saved) {
        engine::Log::Error(kTag, "item " + std::to_string(item.ItemId) + " not added: bag could not be written");
        return false;
    }
    // Counted only once the skin is really in the bag.
    if (item.type == 2) RaiseMissionCounter(MissionCounter::UnlockSkin, MissionCounterTotal(MissionCounter::UnlockSkin) + 1);
    return true;
}

namespace {

constexpr const char* kOwedKey = "BagItemsOwed";

std::vector<int> OwedItems() {
    std::vector<int> ids;
    std::stringstream text(engine::Preferences::GetString(kOwedKey));
    for (std::string piece; std::getline(text, piece, ',');)
        if (const std::optional<int> id = engine::Numbers::ParseInt(piece)) ids.push_back(*id);
    return ids;
}

void SetOwedItems(const std::vector<int>& ids) {
    if (ids.empty()) {
        engine::Preferences::DeleteKey(kOwedKey);
        return;
    }
    std::string text;
    for (const int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    engine::Preferences::SetString(kOwedKey, text);
}

}  // namespace

bool BagXMLloadManager::AddXMLWith(const ShopItem& item, const std::function<void()>& alongside,
                                   const std::function<void()>& undo) {
    // A prize the bag already holds (the candy pack two level awards both give) is paid without
    // a second row: the bag is what the player owns, and its reader takes a repeated id for
    // damage. Only the preferences change, in one write.
    if (GetBagItem(item.ItemId)) {
        engine::Preferences::Batch batch;
        if (alongside) alongside();
        return true;
    }
    const auto withoutThisItem = [&item] {
        std::vector<int> owed = OwedItems();
        if (const auto it = std::find(owed.begin(), owed.end(), item.ItemId); it != owed.end()) owed.erase(it);
        SetOwedItems(owed);
    };
    {
        engine::Preferences::Batch batch;
        if (alongside) alongside();
        std::vector<int> owed = OwedItems();
        owed.push_back(item.ItemId);
        SetOwedItems(owed);
    }
    if (!AddXML(item)) {
        if (!undo) {
            engine::Log::Warn(kTag, "item " + std::to_string(item.ItemId) + " stays owed: it goes into the bag at the next start");
            return false;
        }
        engine::Preferences::Batch batch;
        undo();
        withoutThisItem();
        return false;
    }
    withoutThisItem();
    return true;
}

void BagXMLloadManager::CompleteOwedItems() {
    const std::vector<int> owed = OwedItems();
    if (owed.empty()) {
        if (engine::Preferences::HasKey(kOwedKey)) engine::Preferences::DeleteKey(kOwedKey);
        return;
    }
    // An item is never dropped for a catalogue or a bag not read yet: it waits for both.
    if (!ShopXMLloadManager::IsRead() || !listRead_) {
        engine::Log::Info(kTag, std::to_string(owed.size()) + " owed item(s) wait until the bag and the catalogue are read");
        return;
    }
    std::vector<int> left;
    for (const int id : owed) {
        if (GetBagItem(id)) continue;
        const std::shared_ptr<ShopItem> item = ShopXMLloadManager::GetShopItemByItemId(id);
        if (!item) {
            engine::Log::Warn(kTag, "owed item " + std::to_string(id) + " is not in the catalogue; dropped");
            continue;
        }
        engine::Log::Info(kTag, "item " + std::to_string(id) + ", paid for before the last stop, goes into the bag");
        if (!AddXML(*item)) left.push_back(id);
    }
    SetOwedItems(left);
}

bool BagXMLloadManager::GetBagItem(int id) {
    for (const auto& item : BagItemList)
        if (item->ItemId == id) return true;
    return false;
}

int BagXMLloadManager::GetMyGold() {
    MyGold = Wallet::Balance(Currency::Gold);
    return MyGold;
}

void BagXMLloadManager::SetMyGold(int delta) {
    // Only the shop's test control grants gold here: no earning, so no statistic.
    if (delta >= 0)
        Wallet::AddUncounted(Currency::Gold, delta);
    else
        Wallet::TrySpend(Currency::Gold, delta == INT_MIN ? INT_MAX : -delta);
    MyGold = Wallet::Balance(Currency::Gold);
}

bool BagXMLloadManager::SaveXmlWithUTF8NotBOM(const std::string& path, const pugi::xml_document& doc) {
    std::ostringstream out;
    // Printing the top-level nodes one by one drops a declaration the source document carried.
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_declaration) continue;
        child.print(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    if (!engine::Files::WriteSaved(path, out.str(), ReadsWhole)) {
        engine::Log::Error(kTag, "cannot write " + path + "; previous copy kept");
        return false;
    }
    return true;
}

void BagXMLloadManager::getPlayerItemId() {
    static constexpr const char* kKeys[] = {"MyStageMode", "MyPlayerMode", "MyBallMode"};
    for (size_t i = 0; i < 3 && i < BagItemList.size(); ++i)
        if (engine::Preferences::GetInt(kKeys[i]) == 0) engine::Preferences::SetInt(kKeys[i], BagItemList[i]->ItemId);
}

}  // namespace tumble
