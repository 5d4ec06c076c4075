#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/XmlLoader.h"
#include "engine/Handle.h"
#include "records/ShopItem.h"

namespace tumble {

/// The owned items: the device copy of BagItemXML.xml in the writable folder, made from the
/// packaged default on the first run. Every change rewrites the whole copy (atomically) and
/// re-reads it, so `BagItemList` mirrors the file after the last write.
///
/// The bag is the player's purchases and prizes, so a copy that cannot be read whole is never
/// written over from what could be read: it is set aside as "<file>.corrupt-N" and restored from
/// its ".bak" or, failing that, from the packaged default; a damaged ".bak" is set aside too.
/// A copy that reads but has no rows, or rows with a negative or repeated id, is logged and left
/// as it is: those rows stay out of `BagItemList`, and a bag with no rows plays with the
/// packaged starting bag. A copy nesting deeper than a bag is unreadable.
///
/// The first manager created is `Instance` and keeps its object across scene loads; a later
/// one still re-reads the copy when it starts. Counts towards the loading screen once per read.
class BagXMLloadManager : public XmlLoader {
public:
    static engine::Handle<BagXMLloadManager> Instance;
    static std::vector<std::shared_ptr<ShopItem>> BagItemList;

    int MyGold = 0;          ///< the shop's copy of the gold balance
    std::string localPath;   ///< the device copy
    std::string localPath1;  ///< the packaged default

    void Awake() override;
    void Init() override;
    /// Reads the device copy, or on the first run copies the packaged default (arrives a frame
    /// later) and records the starting bag.
    void CreateXML();
    /// Appends the item to the device copy and re-reads it. False (nothing written) when the
    /// copy could not be read whole nor restored, or when the write failed.
    bool AddXML(const ShopItem& item);
    /// Adds `item` as part of a purchase or claim whose preference changes `alongside` makes
    /// (taking the price, marking a day claimed). Two files cannot change in one step, so the
    /// preferences go first, in one write that also notes the item as owed ("BagItemsOwed"); the
    /// bag follows, then the note goes. A stop in between leaves the note, and the next lobby start
    /// completes the bag from it (CompleteOwedItems): the claim is never paid without its item nor
    /// the item given without its price. When the bag cannot be written now, `undo` puts the
    /// preferences back (in one write, with the note gone) and false is returned: a bag that
    /// cannot be saved costs nothing. Without `undo` (a prize) the item stays owed instead and
    /// arrives at the next start. An item the bag holds already gets no second row: `alongside`
    /// alone is written and true returned.
    bool AddXMLWith(const ShopItem& item, const std::function<void()>& alongside, const std::function<void()>& undo);
    /// Puts every item the note owes into the bag (one already owned is skipped) and clears the
    /// note; an id the catalogue lacks, once it has been read whole, is dropped with a line. Until
    /// both the bag and the catalogue have been read the note is kept as it is. Run at each lobby
    /// start, when the bag has been read and when the catalogue has.
    void CompleteOwedItems();
    static bool GetBagItem(int id);
    int GetMyGold();
    void SetMyGold(int delta);
    /// Writes the document in the bag's file form: two-space indent, no XML declaration, UTF-8
    /// without a byte-order mark, through Files::WriteAtomic. False when the write failed.
    static bool SaveXmlWithUTF8NotBOM(const std::string& path, const pugi::xml_document& doc);

    /// Reads the device copy into BagItemList; false when it could not be read whole (the rows
    /// before the failure stay in the list).
    bool GetBagXMLList();
    /// Rebuilds BagItemList from a bag document; throws XmlParseError at a bad row.
    static void AnalyzingXML2(const pugi::xml_document& doc);
    /// Equip defaults: the first three entries for "MyStageMode", "MyPlayerMode", "MyBallMode"
    /// while those are 0.
    static void getPlayerItemId();

private:
    void OnPackagedBag(pugi::xml_document& doc);
    /// Replaces an unreadable device copy with the backup or the packaged default.
    bool RestoreDeviceCopy();
    /// Fills BagItemList from the packaged default, in memory only (a copy with no rows).
    void UsePackagedRows();

    bool listRead_ = false;  ///< the bag has been read (BagItemList mirrors a copy or the default)
};

}  // namespace tumble
