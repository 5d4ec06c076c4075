#pragma once
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/XmlLoader.h"
#include "engine/Handle.h"
#include "rewards/AwardItem.h"

namespace tumble {

/// The level-award ladder: the device copy of MadelAward.xml in the writable folder, made from
/// the packaged file on the first run and read at every later start. Every state change rewrites
/// the whole copy through the save path of our files layer (atomic, with a backup) and reads it
/// back, so `awardList` mirrors the file after the last write.
///
/// A copy that does not read whole (not well-formed, nested too deep, a bad row) is set aside as
/// "<file>.corrupt-N" and repaired: from its ".bak" when that reads whole (it keeps the claims),
/// else from the packaged file. Names of pictures read from the copy are checked before they
/// become asset paths (anyone with the device can edit it).
///
/// The first reader created is `Instance` and keeps its object across scene loads; a later one
/// still re-reads the copy when it starts. Counts towards the loading screen once per start.
class LoadAwardXML : public XmlLoader {
public:
    static constexpr const char* kFileName = "MadelAward.xml";
    /// A root holding one element per segment; nothing nests inside a segment.
    static constexpr int kAwardDepth = 2;

    static engine::Handle<LoadAwardXML> Instance;
    static std::vector<AwardItem> awardList;

    std::string localPath;  ///< the device copy

    void Awake() override;
    /// The start entry: reads the device copy, or on the first run copies the packaged file
    /// (it arrives a frame later) and reads the copy.
    void Init() override;
    /// Reads the device copy into awardList, repairing it first when it does not read whole.
    /// False when neither the copy nor a repair could be read (the rows before a failure stay).
    bool GetAwardXMLList();
    /// Rebuilds awardList from a ladder document; throws XmlParseError at a bad row, keeping the
    /// rows before it.
    static void AnalyzingXML2(const pugi::xml_document& doc);
    /// Writes the document as indented XML without a declaration, UTF-8 without a byte-order
    /// mark, replacing the file through Files::WriteSaved. False when the write failed.
    static bool SaveXmlWithUTF8NotBOM(const std::string& savePath, const pugi::xml_document& doc);
    /// Stores the row's state in the device copy (the row is found by its id) and reads the copy
    /// back. The only way a state change is stored. False when nothing could be written.
    bool SetAwardXML(const AwardItem& row);
    /// Notes award `id` as paid but not yet marked claimed in the copy ("AwardClaimsOwed"). A
    /// claim pays and notes in one preferences write, then marks the copy: the copy and the
    /// balances are two files, and a stop between them must neither lose the reward nor leave
    /// the award open to be paid again. Every read of the copy takes a noted award as claimed and
    /// the next write of the copy stores it; the note goes once it is stored. Call inside the
    /// payment's Preferences::Batch.
    static void OweClaim(int id);

    /// True when `text` is a ladder that reads whole.
    static bool ReadsWhole(std::string_view text);
    static void ResetStatics();

private:
    void OnPackagedLadder(pugi::xml_document& doc);
    bool ReadDeviceCopy();
    bool RepairDeviceCopy();
    /// Stores `row`'s state (when given) and every owed claim in the copy; see SetAwardXML.
    bool StoreStates(const AwardItem* row);

    bool completing_ = false;  ///< an owed claim is being written from a read of the copy
};

}  // namespace tumble
