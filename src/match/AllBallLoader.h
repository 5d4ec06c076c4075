#pragma once
#include <map>
#include <optional>

#include <pugixml.hpp>

#include "core/XmlLoader.h"
#include "engine/Handle.h"
#include "match/AllBallDataInfo.h"

namespace tumble {

/// Reads the ball kinds (AllBall.xml, packaged root). Does not count towards the loading screen.
/// Sits in the boot scene; the table is class-wide so it outlives that scene and serves every
/// match of the run, until the next pass through the boot scene reads it again.
class AllBallLoader : public XmlLoader {
public:
    /// The reader created last.
    static engine::Handle<AllBallLoader> Instance;

    AllBallLoader();
    void Init() override;
    /// Adds the rows in file order; a missing or non-numeric attribute (a "time" of 1.5 included)
    /// or an "Id" met twice stops the parse there, keeping the rows before it.
    void AnalyzingXML(pugi::xml_document& xDoc);

    /// A fresh copy of the kind's row, or none when the table has no such id.
    static std::optional<AllBallDataInfo> GetAllBallDataInfo(int id);
    static size_t Count();

    static void ResetStatics();

private:
    static std::map<int, AllBallDataInfo> cacheMap;
};

}  // namespace tumble
