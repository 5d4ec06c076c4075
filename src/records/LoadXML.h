#pragma once
#include <string>

#include "core/XmlLoader.h"
#include "engine/Handle.h"

namespace tumble {

/// Reader of data.xml, the gold paid for each finishing place of a match. Lives in the match
/// scenes; the result screen reads the values of the object created last through `Instance`.
///
/// data.xml: under the root, only elements whose `id` is "1" count; each child of such an element
/// has a `name` ("a" to "e") and an integer as its text.
class LoadXML : public XmlLoader {
public:
    static engine::Handle<LoadXML> Instance;

    int GlodNum = 0;   ///< place 1
    int GlodNum2 = 0;  ///< place 2
    int GlodNum3 = 0;  ///< place 3
    int GlodNum4 = 0;  ///< place 4 and every place not listed here
    int GlodNum5 = 0;  ///< place 5
    int myGold = 0;
    /// Gold entries taken from the last parse (the boot report counts them).
    int entryCount = 0;
    /// Stands in for the gold text widget until the HUD widgets exist: holds what it would show.
    std::string txt;

    void Awake() override;
    void Init() override;
    /// Starts a fresh read of data.xml; the values change when its parse arrives, a frame or more
    /// later. The match HUD calls it again when a match ends.
    void LoadXml();
    void AnalyzingXML(pugi::xml_document& xDoc);

    /// Gold for a finishing place by the table above.
    int GetGold(int place) const;
    /// The same through `Instance`; 0 when no reader exists.
    static int GoldForPlace(int place);

    static void ResetStatics();
};

}  // namespace tumble
