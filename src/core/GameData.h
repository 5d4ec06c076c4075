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
/// application start; only the language is stored (preference "LanguageIndex"), so the game
/// comes up in the language the player last chose, and every other setting changed in one run is
/// gone in the next.
///
/// One object lives in the boot scene. Other code reads the class-wide values directly and keeps
/// `instance` only for the per-object login fields.
class GameData : public engine::Component {
public:
    static engine::Handle<GameData> instance;
    static float masterVolume;
    static float bgVolume;
    static float gameEffectVolume;
    static float PlayerCamerFovScale;
    static bool vibrateSwitch;
    static int qualityIndex;
    static SystemLanguage language;
    /// Drop-down position in the settings: 0 English, 1 Simplified Chinese, 2 Traditional Chinese.
    static int languageIndex;
    static SystemLanguage lastlanguage;
    /// "" for Simplified Chinese (the tables' own language), else "/" + the language's folder.
    static std::string languagePathPrefix;
    static std::string lastPathPreFix;
    static std::string picURL;
    static std::string languageFont;
    static int achiveMissonWi;
    static bool isMissonWarnningShow;
    /// Catalogue item ids gained this run that still wear the "new" mark.
    static std::vector<int> newPropList;
    /// The map rotation goes back to 1 after this map.
    static int MaxMap;
    /// Excluded upper bound of the random map number (drawn from 2).
    static int radom;
    /// Ad and login back-end: 1 and 2 the publisher's, 3 the built-in one.
    static int whichAdplatform;
    /// The first-run training scene is running.
    static bool IsNewPlayerHelp;

    bool isLogined = false;
    std::string moduleName;
    int fristLogin = 0;

    /// The preference that keeps the chosen language's drop-down position across runs.
    static constexpr const char* kLanguagePref = "LanguageIndex";

    /// Keeps the previous prefix and derives the new one from `language`.
    static void changeLanguagePath();
    /// The language folder's prefix of `language`, as `languagePathPrefix` holds it.
    static std::string PathPrefixOf(SystemLanguage language);
    /// The language at a drop-down position; false, leaving `language` alone, past the offer.
    static bool LanguageAt(int index, SystemLanguage& language);
    /// Sets `languageIndex` and `language` from a drop-down position (0 English, 1 Simplified
    /// Chinese, 2 Traditional Chinese); false, changing nothing, for any other value.
    static bool SetLanguageIndex(int index);
    /// Takes the stored language when there is one the game offers (another value is logged and
    /// the language stays).
    static void LoadLanguageChoice();
    /// Stores `languageIndex` when it differs from the stored one.
    static void SaveLanguageChoice();

    void Awake() override;
    void Start() override;

    /// Back to the start-of-run values (tests, restart).
    static void ResetStatics();

private:
    /// The stored language was taken this run.
    static bool languageLoaded_;
};

}  // namespace tumble
