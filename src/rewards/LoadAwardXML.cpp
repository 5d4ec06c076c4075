#include "rewards/LoadAwardXML.h"

#include <algorithm>
#include <sstream>

#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "core/XmlRead.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/Preferences.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "LoadAwardXML";
constexpr const char* kOwedKey = "AwardClaimsOwed";

std::vector<int> OwedAwards() {
    std::vector<int> ids;
    std::stringstream text(engine::Preferences::GetString(kOwedKey));
    for (std::string piece; std::getline(text, piece, ',');) {
        if (const std::optional<int> id = engine::Numbers::ParseInt(piece))
            ids.push_back(*id);
        else
            engine::Log::Warn(kTag, std::string(kOwedKey) + " entry \"" + engine::Log::Excerpt(piece, 24) + "\" is no id; dropped");
    }
    return ids;
}
}  // namespace

engine::Handle<LoadAwardXML> LoadAwardXML::Instance;
std::vector<AwardItem> LoadAwardXML::awardList;
static const ClassStatics::Registrar kStaticsLoadAwardXML{"LoadAwardXML", &LoadAwardXML::ResetStatics};

void LoadAwardXML::ResetStatics() {
    Instance.Reset();
    awardList.clear();
}

void LoadAwardXML::Awake() {
    if (Instance) return;
    Instance = this;
    // The lobby writes claims through the first reader, long after the boot scene is gone.
    if (!object().transform().parent()) engine::Object::DontDestroyOnLoad(&object());
}

void LoadAwardXML::Init() {
    localPath = PersistentPath(kFileName);
    const bool hasCopy = engine::Files::Exists(localPath);
    // A copy gone missing while its backup is still there is a damaged ladder, not a first run.
    if (hasCopy || engine::Files::Exists(engine::Files::BackupPath(localPath))) {
        if (GetAwardXMLList()) ++LoadingController::loadingEpr;
        return;
    }
    LoadStreamAssetsPathFileWithName(kFileName, [this](pugi::xml_document& doc) { OnPackagedLadder(doc); }, false,
                                     kAwardDepth);
}

void LoadAwardXML::OnPackagedLadder(pugi::xml_document& doc) {
    // The packaged ladder is vetted before it becomes the device copy; a bad row throws to the
    // loader's log and nothing is written.
    AnalyzingXML2(doc);
    // A claim written while the file was on its way already made the copy; keep it.
    if (!engine::Files::Exists(localPath) && !SaveXmlWithUTF8NotBOM(localPath, doc)) {
        // Nothing is on the device yet: play with the packaged rows and make the copy next run.
        ++LoadingController::loadingEpr;
        return;
    }
    if (GetAwardXMLList()) ++LoadingController::loadingEpr;
}

bool LoadAwardXML::ReadDeviceCopy() {
    const std::optional<std::string> text = engine::Files::ReadText(localPath);
    if (!text) {
        engine::Log::Error(kTag, "Exception path=" + localPath + " (file could not be read)");
        return false;
    }
    return ParseAndDeliver(*text, [](pugi::xml_document& doc) { AnalyzingXML2(doc); }, localPath, false, kAwardDepth);
}

bool LoadAwardXML::GetAwardXMLList() {
    if (localPath.empty()) localPath = PersistentPath(kFileName);
    const bool read = ReadDeviceCopy() || (RepairDeviceCopy() && ReadDeviceCopy());
    if (!read || !engine::Preferences::HasKey(kOwedKey)) return read;
    // A claim paid before a stop that came before its mark is claimed, whether or not the copy
    // can take the mark now.
    const std::vector<int> owed = OwedAwards();
    for (AwardItem& row : awardList)
        if (std::find(owed.begin(), owed.end(), row.id) != owed.end()) row.isGetAward = AwardItem::kClaimed;
    if (!completing_) {
        completing_ = true;
        engine::Log::Info(kTag, "awards paid before the last stop are marked claimed");
        StoreStates(nullptr);
        completing_ = false;
    }
    return true;
}

void LoadAwardXML::OweClaim(int id) {
    std::string text = engine::Preferences::GetString(kOwedKey);
    text += (text.empty() ? "" : ",") + std::to_string(id);
    engine::Preferences::SetString(kOwedKey, text);
}

void LoadAwardXML::AnalyzingXML2(const pugi::xml_document& doc) {
    awardList.clear();
    const pugi::xml_node root = doc.document_element();
    if (!root) throw XmlParseError("the award ladder has no root element");
    for (pugi::xml_node row : root.children()) {
        if (row.type() != pugi::node_element) continue;
        awardList.push_back(AwardItem::Read(row));
    }
    // A ladder without a row leaves the award panel empty; the copy is damaged, not the ladder.
    if (awardList.empty()) throw XmlParseError("the award ladder has no rows");
}

bool LoadAwardXML::ReadsWhole(std::string_view text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size()) || !doc.document_element()) return false;
    if (!ShapeDamage(doc, kAwardDepth).empty()) return false;
    size_t rows = 0;
    try {
        for (pugi::xml_node row : doc.document_element().children())
            if (row.type() == pugi::node_element) {
                AwardItem::Read(row);
                ++rows;
            }
    } catch (const XmlParseError&) {
        return false;
    }
    return rows > 0;
}

bool LoadAwardXML::RepairDeviceCopy() {
    const std::string backup = engine::Files::BackupPath(localPath);
    const std::string packaged = PackagedPath(kFileName, false);
    for (const std::string& source : {backup, packaged}) {
        const std::optional<std::string> text = engine::Files::ReadText(source);
        if (!text || !ReadsWhole(*text)) {
            if (engine::Files::Exists(source)) engine::Log::Warn(kTag, "cannot repair the award ladder from " + source);
            continue;
        }
        // The damaged copy is kept aside, never overwritten: a player may still read states from it.
        if (engine::Files::Exists(localPath) && !engine::Files::SetAside(localPath, kTag)) return false;
        if (!engine::Files::WriteAtomic(localPath, *text)) {
            engine::Log::Error(kTag, "cannot repair the award ladder " + localPath);
            return false;
        }
        engine::Log::Warn(kTag, "award ladder " + localPath + " repaired from " + source);
        return true;
    }
    engine::Log::Error(kTag, "award ladder " + localPath + " unreadable and no good copy to repair it from");
    return false;
}

bool LoadAwardXML::SaveXmlWithUTF8NotBOM(const std::string& savePath, const pugi::xml_document& doc) {
    std::ostringstream out;
    // Printing the top-level nodes one by one drops a declaration the source document carried.
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_declaration) continue;
        child.print(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    if (!engine::Files::WriteSaved(savePath, out.str(), ReadsWhole)) {
        engine::Log::Error(kTag, "cannot write " + savePath + "; previous copy kept");
        return false;
    }
    return true;
}

bool LoadAwardXML::SetAwardXML(const AwardItem& row) { return StoreStates(&row); }

bool LoadAwardXML::StoreStates(const AwardItem* row) {
    if (localPath.empty()) localPath = PersistentPath(kFileName);
    engine::Log::Info(kTag, localPath);
    pugi::xml_document doc;
    const auto readWhole = [&] {
        const std::optional<std::string> text = engine::Files::ReadText(localPath);
        if (!text) return false;
        engine::Log::Debug(kTag, engine::Log::Excerpt(*text));
        return ReadsWhole(*text) && doc.load_buffer(text->data(), text->size());
    };
    // A state is never written into a ladder that was read in part.
    if (!readWhole() && !(RepairDeviceCopy() && readWhole())) {
        engine::Log::Error(kTag, (row ? "award " + std::to_string(row->id) : std::string("owed awards")) +
                                     " not stored: the ladder cannot be read");
        return false;
    }
    const auto store = [&doc](int rowId, int state) {
        const std::string id = std::to_string(rowId);
        for (pugi::xml_node element : doc.document_element().children()) {
            if (element.type() != pugi::node_element || id != element.attribute("id").value()) continue;
            element.attribute("isGetAward").set_value(std::to_string(state).c_str());
            break;
        }
    };
    const bool owed = engine::Preferences::HasKey(kOwedKey);
    for (const int id : OwedAwards()) store(id, AwardItem::kClaimed);
    if (row) store(row->id, row->isGetAward);
    engine::Log::Info(kTag, "更新XML成功11！");
    const bool saved = SaveXmlWithUTF8NotBOM(localPath, doc);
    if (saved && owed) engine::Preferences::DeleteKey(kOwedKey);
    GetAwardXMLList();
    if (saved) engine::Log::Info(kTag, "更新XML成功！");
    return saved;
}

}  // namespace tumble
