/*
 * Turns the label XML into a map that GetTranslateString searches. Constructing the loader
 * registers it in Instance, Init starts the read, and lookups give empty text until AnalyzingXML
 * has filled the map.
 */
#include "records/TranslateStatisticalDataInfoLoader.h"

#include "core/ClassStatics.h"
#include "core/XmlRead.h"

namespace tumble {

engine::Handle<TranslateStatisticalDataInfoLoader> TranslateStatisticalDataInfoLoader::Instance;
static const ClassStatics::Registrar kStaticsTranslateStatisticalDataInfoLoader{"TranslateStatisticalDataInfoLoader", [] {
    TranslateStatisticalDataInfoLoader::Instance.Reset();
}};

TranslateStatisticalDataInfoLoader::TranslateStatisticalDataInfoLoader() { Instance = this; }

void TranslateStatisticalDataInfoLoader::Init() {
    LoadStreamAssetsPathFileWithName(
        "TranslateStatisticalDataInfo.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, false);
}

void TranslateStatisticalDataInfoLoader::AnalyzingXML(pugi::xml_document& doc) {
    for (pugi::xml_node element : doc.document_element().children()) {
        // Comments between the rows are nodes too, and carry no attributes to read.
        if (element.type() != pugi::node_element) continue;
        std::string key = XmlRead::Text(element, "key");
        std::string value = XmlRead::Text(element, "value");
        // Two labels for one statistic is a data mistake; stop rather than pick one silently.
        if (cacheMap.count(key)) throw XmlParseError("duplicate statistics label key " + key + " in " + XmlRead::Where(element));
        // Both strings are moved away here, so the duplicate check, which needs the key for its
        // message, has to come first.
        cacheMap.emplace(std::move(key), std::move(value));
    }
}

std::string TranslateStatisticalDataInfoLoader::GetTranslateString(const std::string& key) const {
    const auto it = cacheMap.find(key);
    // A label stored as empty text looks the same to the caller as a missing key.
    return it == cacheMap.end() ? std::string() : it->second;
}

}  // namespace tumble
