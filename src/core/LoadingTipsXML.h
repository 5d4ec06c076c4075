#pragma once
#include <string>
#include <vector>

#include "core/XmlLoader.h"

namespace tumble {

/// Reader of LoadingTips.xml (language folder): the loading panel's tips by kind and the kinds'
/// weights. The lists are class-wide and refilled by every pass through the boot scene. It is
/// not one of the counting readers: a missing tip never holds the boot.
class LoadingTipsXML : public XmlLoader {
public:
    static constexpr const char* kFile = "LoadingTips.xml";
    static std::vector<std::string> str1;  ///< tips of kind 1
    static std::vector<std::string> str2;  ///< tips of kind 2
    static std::vector<std::string> str3;  ///< tips of kind 3
    /// The kind weights in file order (three per weights row; the draw reads the first three).
    static std::vector<int> LoadingTipsList;

    void Init() override;
    /// Fills the lists row by row (a row without "type" stops the parse), then asks the loading
    /// panel on "Canvas/Panel" to draw its tip.
    void AnalyzingXML(pugi::xml_document& xDoc);

    static void ResetStatics();
};

}  // namespace tumble
