#pragma once
#include <map>
#include <string>

#include "core/XmlLoader.h"
#include "engine/Handle.h"

namespace tumble {

/// Reads NPCName.xml (packaged root): the names the bots and the rank list's rivals wear. Only
/// rows with id 1 count; their "names" text is split at ';' and each piece, empty ones included,
/// is stored under its position 0, 1, 2, ... A second row with id 1 repeats position 0 and ends
/// the read, keeping the first row's names. The names are class-wide and live for the run; a
/// new reader empties them first. Does not count towards the loading screen.
class LoadNPCNameXML : public XmlLoader {
public:
    static engine::Handle<LoadNPCNameXML> Instance;
    static std::map<int, std::string> NPCNames;

    LoadNPCNameXML();
    void Init() override;
    void AnalyzingXML(pugi::xml_document& xDoc);

    static void ResetStatics();
};

}  // namespace tumble
