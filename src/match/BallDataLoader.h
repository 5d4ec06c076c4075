#pragma once
#include <map>
#include <optional>

#include <pugixml.hpp>

#include "core/XmlLoader.h"
#include "engine/Handle.h"
#include "match/BallDataInfo.h"

namespace tumble {

/// Reads the ball physics types (BallData.xml, packaged root). Does not count towards the
/// loading screen. Sits in the boot scene; the table is class-wide so it outlives that scene.
///
/// Each type element carries "type" and holds entries <e name="Mass">2.5</e>; unknown names are
/// skipped, a name met twice takes the later value.
class BallDataLoader : public XmlLoader {
public:
    /// The reader created last.
    static engine::Handle<BallDataLoader> Instance;

    BallDataLoader();
    void Init() override;
    /// A missing "type" or "name", a value that does not convert or a type met twice stops the
    /// parse there, keeping the types before it.
    void AnalyzingXML(pugi::xml_document& xDoc);

    /// The physics of that type, or none (the ball then keeps the physics it has).
    static std::optional<BallDataInfo> GetBallDataInfo(int type);
    static size_t Count();

    static void ResetStatics();

private:
    static std::map<int, BallDataInfo> cacheMap;
};

}  // namespace tumble
