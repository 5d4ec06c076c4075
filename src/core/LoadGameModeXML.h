#pragma once
#include <vector>

#include "core/GameModeItem.h"
#include "core/XmlLoader.h"

namespace tumble {

/// Reader of GameMode.xml (language folder). Rows are kept per mode and all together; the lists
/// outlive the scene and are refilled by the next Init.
///
/// The file lists modes 1, 2, 3, 4 first and in that order: the mode chooser and the lobby read
/// AllGameMode by position.
class LoadGameModeXML : public XmlLoader {
public:
    static std::vector<GameModeItem> GameMode1;
    static std::vector<GameModeItem> GameMode2;
    static std::vector<GameModeItem> GameMode3;
    static std::vector<GameModeItem> GameMode4;
    /// Every row in file order, rows of unknown types included.
    static std::vector<GameModeItem> AllGameMode;

    void Init() override;
    void AnalyzingXML(pugi::xml_document& xDoc);

    /// The first row of a mode 1 to 4; nullptr for other numbers or a mode without rows.
    /// The pointer is valid until the lists are refilled.
    static const GameModeItem* GetGameModeItem(int type);

    static void ResetStatics();
};

}  // namespace tumble
