#include "match/AllBallLoader.h"

#include "engine/Log.h"

#include "core/ClassStatics.h"
#include "core/XmlRead.h"

namespace tumble {

engine::Handle<AllBallLoader> AllBallLoader::Instance;
std::map<int, AllBallDataInfo> AllBallLoader::cacheMap;
static const ClassStatics::Registrar kStaticsAllBallLoader{"AllBallLoader", &AllBallLoader::ResetStatics};

namespace {
// Root and rows: a row with elements inside is not a ball kind.
constexpr int kAllBallDepth = 2;
}  // namespace

AllBallLoader::AllBallLoader() { Instance = this; }

void AllBallLoader::Init() {
    cacheMap.clear();
    LoadStreamAssetsPathFileWithName(
        "AllBall.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, false, kAllBallDepth);
}

void AllBallLoader::AnalyzingXML(pugi::xml_document& xDoc) {
    using namespace XmlRead;
    IdWatch ids(DeliveringPath(), "AllBall");
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        AllBallDataInfo info;
        info.id = Int(row, "Id");
        info.des = Text(row, "des");
        info.type = Int(row, "type");
        info.function = Int(row, "function");
        // The lifetime is written in whole seconds; a fraction is a data mistake, not a rounding.
        info.time = static_cast<float>(Int(row, "time"));
        info.model = Int(row, "model");
        info.moveType = Int(row, "movetype");
        info.moveType2 = Int(row, "movetype2");
        // A negative kind or lifetime names no behaviour the balls have: the ball is kept, with a line.
        for (const char* field : {"type", "function", "time", "model", "movetype", "movetype2"})
            if (Int(row, field) < 0)
                engine::Log::Warn("AllBall", DeliveringPath() + ": negative " + field + " " + std::to_string(Int(row, field)) + " in " +
                                                 Where(row));
        // Two rows for one ball would make its behaviour depend on which one wins; stop instead.
        if (cacheMap.count(info.id))
            throw XmlParseError("duplicate ball Id " + std::to_string(info.id) + " in " + Where(row));
        ids.Note(row, info.id);
        cacheMap.emplace(info.id, std::move(info));
    }
}

std::optional<AllBallDataInfo> AllBallLoader::GetAllBallDataInfo(int id) {
    const auto it = cacheMap.find(id);
    if (it == cacheMap.end()) return std::nullopt;
    return it->second.Clone();
}

size_t AllBallLoader::Count() { return cacheMap.size(); }

void AllBallLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.clear();
}

}  // namespace tumble
