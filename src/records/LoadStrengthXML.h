#pragma once
#include <vector>

#include "core/XmlLoader.h"

namespace tumble {

/// Reader of StrengthData.xml (packaged root): the price factors of the strength purchases.
/// Rows with an id below 200 carry a factor (`cost`); a row with an id of 200 or more carries
/// `time` and holds a 0 in the list. The list follows the file's order, so the first ten rows
/// are the factors of the day's ten purchases. Does not count for the loading screen.
class LoadStrengthXML : public XmlLoader {
public:
    static std::vector<int> SterngthList;
    static int AddStrengthTime;

    void Init() override;
    /// Empties the list and refills it in file order.
    void AnalyzingXML(pugi::xml_document& xDoc);

    static void ResetStatics();
};

}  // namespace tumble
