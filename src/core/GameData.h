#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// Languages the game can be told it runs in. The settings dialog offers the first three; any
/// other value still gets a language folder named after it.
enum class SystemLanguage {
    English,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Korean,
    French,
    German,
    Spanish,
    Portuguese,
    Russian,
    Unknown,
};

/// The folder name of a language ("English", "ChineseTraditional", ...).
std::string_view LanguageName(SystemLanguage language);

/// Game-wide settings and switches. Everything class-wide starts from the defaults below at every
/// application start; none of it is stored, so a setting changed in one run is gone in the next.
///
/// One object lives in the boot scene. Other code reads the class-wide values directly and keeps
/// `instance` only for the per-object login fields.
class GameData : public engine::Component {
public:
    static inline engine::Handle<GameData> instance;
    static inline float masterVolume = 0.5f;
    static inline float bgVolume = 0.2f;
    static inline float gameEffectVolume = 1.0f;
    static inline float PlayerCamerFovScale = 0.0f;
    static inline bool vibrateSwitch = true;
    static inline int qualityIndex = 0;
    static inline SystemLanguage language = SystemLanguage::ChineseSimplified;
    /// Drop-down position in the settings: 0 English, 1 Simplified Chinese, 2 Traditional Chinese.
    static inline int languageIndex = 1;
    static inline SystemLanguage lastlanguage = SystemLanguage::ChineseSimplified;
    /// "" for Simplified Chinese (the tables' own language), else "/" + the language's folder.
    static inline std::string languagePathPrefix;
    static inline std::string lastPathPreFix;
    static inline std::string picURL;
    static inline std::string languageFont = "Arial";
    static inline int achiveMissonWi = 1;
    static inline bool isMissonWarnningShow = false;
    /// Catalogue item ids gained this run that still wear the "new" mark.
    static inline std::vector<int> newPropList;
    /// The map rotation goes back to 1 after this map.
    static inline int MaxMap = 2;
    /// Excluded upper bound of the random map number (drawn from 2).
    static inline int radom = 3;
    /// Ad and login back-end: 1 and 2 the publisher's, 3 the built-in one.
    static inline int whichAdplatform = 3;
    /// The first-run training scene is running.
    static inline bool IsNewPlayerHelp = false;

    bool isLogined = false;
    std::string moduleName;
    int fristLogin = 0;

    /// Keeps the previous prefix and derives the new one from `language`.
    static void changeLanguagePath();

    void Awake() override;
    void Start() override;

    /// Back to the start-of-run values (tests, restart).
    static void ResetStatics();
};

}  // namespace tumble
