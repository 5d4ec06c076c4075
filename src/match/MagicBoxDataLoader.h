#pragma once
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/XmlLoader.h"
#include "engine/Handle.h"
#include "match/BallProbability.h"

namespace tumble {

/// One row of the magic-box table: the chance that a box hands out a special ball, and per
/// stage number the weighted special balls.
struct MagicBoxDataInfo {
    int id = 0;
    float magicboxprobability = 0.0f;  ///< 0 to 1
    std::string probability;           ///< the special balls as the table writes them
    std::map<int, std::vector<BallProbability>> probabilityMap;
};

/// Reads the magic-box table (MagicBox.xml, packaged root, not per language). Does not count
/// towards the loading screen. Until a row is read every box hands out plain balls. The table
/// is class-wide so it outlives the scene that read it.
///
/// "probability" holds groups split by "!", each a stage number, "#", then entries split by
/// ";", each a ball item id, ":", and its chance: 1#1001:0.5;1002:0.5!2#1003:1.
class MagicBoxDataLoader : public XmlLoader {
public:
    /// The row the boxes of a match use.
    static constexpr int kMatchRow = 80001;

    /// The reader created last.
    static engine::Handle<MagicBoxDataLoader> Instance;
    static std::map<int, MagicBoxDataInfo> cacheMap;

    MagicBoxDataLoader();
    void Init() override;
    /// A missing or malformed attribute, a "probability" that does not follow the form, or an id
    /// met twice stops the parse at that row; the rows before it stay.
    void AnalyzingXML(pugi::xml_document& xDoc);
    /// The per-stage lists of a "probability" text, entries in text order. Throws XmlParseError
    /// when the text does not follow the form.
    static std::map<int, std::vector<BallProbability>> InitProbabilityMap(const std::string& probability);

    /// The row with that id; null when the table has none.
    static const MagicBoxDataInfo* GetMagicBoxDataInfo(int id);
    /// The ball drawn from a weighted list by a number r in [0, 1): the first entry whose share
    /// of the running sum holds r. 0 when none does (the weights add up to less than r).
    static int Draw(const std::vector<BallProbability>& list, float r);
    static void ResetStatics();
};

}  // namespace tumble
