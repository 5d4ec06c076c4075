#pragma once
#include <pugixml.hpp>

#include "core/XmlLoader.h"

namespace tumble {

/// The gold table's record (GoldAward.xml): the offline and online gold rules of the lobby and
/// the range of gold one coin gain of a match pays.
struct AwardGoldData {
    int awadGold = 0;        ///< offline gold per full awardTime away
    int awardTime = 0;       ///< seconds away per offline gold unit
    int maxOfflineTime = 0;  ///< away time is counted up to this many seconds
    int minGold = 1;         ///< least gold of one random coin gain in a match
    int maxGold = 3;         ///< most gold of one random coin gain in a match
    int minawardtime = 0;    ///< the offline panel opens only for a longer away time (seconds)
    float doubleAward = 0.0f;  ///< factor of the boosted offline claim; its fraction is dropped
    int maxOnLineTime = 0;   ///< cap of the online-gold pot, in gold
};

/// Reader of GoldAward.xml (packaged root). The record is made anew at each load: the element
/// with id 1 gives the lobby's rules, the one with id 2 the match's coin range; other ids are
/// skipped and a later element of one id wins. Until a table is read, and for the fields a
/// table leaves out, the record keeps the defaults above, so a match's coin gain always has a
/// sound range.
class LoadAllGoldXML : public XmlLoader {
public:
    static AwardGoldData GoldData;
    /// Whether a table was read this run (a menu opened directly reads its own).
    static bool loaded;

    void Init() override;
    /// Fills GoldData from the document; counts for the loading screen after the last element.
    static void AnalyzingXML(pugi::xml_document& xDoc);

    static void ResetStatics();
};

}  // namespace tumble
