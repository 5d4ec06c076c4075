/*
 * Reads the gold paid per finishing place from group 1 of data.xml into the fields of an instance.
 * Static callers reach those fields through the instance that last ran Awake, so Awake and Init
 * must both have run before GoldForPlace gives the table's values.
 */
#include "records/LoadXML.h"

#include <cstring>
#include <optional>

#include "core/ClassStatics.h"
#include "core/XmlRead.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "records/Wallet.h"

namespace tumble {

engine::Handle<LoadXML> LoadXML::Instance;
static const ClassStatics::Registrar kStaticsLoadXML{"LoadXML", &LoadXML::ResetStatics};

void LoadXML::Awake() { Instance = this; }

void LoadXML::Init() {
    // Takes the balance once; nothing here updates it or its text afterwards.
    myGold = Wallet::Balance(Currency::Gold);
    txt = std::to_string(myGold);
    LoadXml();
}

void LoadXML::LoadXml() {
    LoadStreamAssetsPathFileWithName("data.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, false);
}

void LoadXML::AnalyzingXML(pugi::xml_document& xDoc) {
    // Only the count starts over; a place the file leaves out keeps its earlier gold.
    entryCount = 0;
    // Only group 1 is read; a damaged id elsewhere still gets its line.
    XmlRead::IdWatch ids(DeliveringPath(), "LoadXML");
    for (pugi::xml_node group : xDoc.document_element().children()) {
        if (group.type() != pugi::node_element) continue;
        if (const std::optional<int> id = engine::Numbers::ParseInt(group.attribute("id").value())) ids.Note(group, *id);
        // Compares the text, not the number, so an id of "01" is not group 1.
        if (std::strcmp(group.attribute("id").value(), "1") != 0) continue;
        for (pugi::xml_node entry : group.children()) {
            if (entry.type() != pugi::node_element) continue;
            const std::string name = entry.attribute("name").value();
            int* field = nullptr;
            if (name == "a") field = &GlodNum;
            else if (name == "b") field = &GlodNum2;
            else if (name == "c") field = &GlodNum3;
            else if (name == "d") field = &GlodNum4;
            else if (name == "e") field = &GlodNum5;
            if (!field) continue;
            *field = XmlRead::IntText(entry);
            // A negative amount is only logged; it stays stored and GetGold returns it.
            if (*field < 0)
                engine::Log::Warn("LoadXML", DeliveringPath() + ": place " + name + " pays a negative gold " + std::to_string(*field) +
                                                 " in " + XmlRead::Where(entry));
            ++entryCount;
            if (field == &GlodNum) engine::Log::Debug("LoadXML", std::to_string(GlodNum));
        }
    }
}

// Entries a to e stand for places 1 to 5. Place 4 has no case of its own and shares the default,
// so place 9 pays the same as place 4.
int LoadXML::GetGold(int place) const {
    switch (place) {
        case 1: return GlodNum;
        case 2: return GlodNum2;
        case 3: return GlodNum3;
        case 5: return GlodNum5;
        default: return GlodNum4;
    }
}

int LoadXML::GoldForPlace(int place) {
    const LoadXML* reader = Instance.Get();
    // Pays 0 while no reader is registered.
    return reader ? reader->GetGold(place) : 0;
}

void LoadXML::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
