/*
 * Holds game-wide settings in statics and ties the language choice to the preferences. Awake
 * claims the instance, and Start relies on that to let one copy load the stored choice. Start then
 * derives the folder prefix from the language and writes the index back. LanguageAt is the table
 * that links a stored index to a language, and PathPrefixOf links a language to its folder.
 */
#include "core/GameData.h"

#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/render/QualitySettings.h"

namespace tumble {

engine::Handle<GameData> GameData::instance;
float GameData::masterVolume = 0.5f;
float GameData::bgVolume = 0.2f;
float GameData::gameEffectVolume = 1.0f;
float GameData::PlayerCamerFovScale = 0.0f;
bool GameData::vibrateSwitch = true;
int GameData::qualityIndex = 0;
SystemLanguage GameData::language = SystemLanguage::ChineseSimplified;
// Must agree with language above: LanguageAt maps index 1 to ChineseSimplified.
int GameData::languageIndex = 1;
SystemLanguage GameData::lastlanguage = SystemLanguage::ChineseSimplified;
std::string GameData::languagePathPrefix;
std::string GameData::lastPathPreFix;
std::string GameData::picURL;
std::string GameData::languageFont = "Arial";
int GameData::achiveMissonWi = 1;
bool GameData::isMissonWarnningShow = false;
std::vector<int> GameData::newPropList;
int GameData::MaxMap = 2;
int GameData::radom = 3;
int GameData::whichAdplatform = 3;
bool GameData::IsNewPlayerHelp = false;
// Set by the first Start that loads the choice, so a later Start does not replace a language
// picked during the run with the stored one.
bool GameData::languageLoaded_ = false;
static const ClassStatics::Registrar kStaticsGameData{"GameData", &GameData::ResetStatics};

std::string_view LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::French: return "French";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Unknown: break;
    }
    return "Unknown";
}

void GameData::changeLanguagePath() {
    // The old prefix has to be saved before it is overwritten. Calling this twice without a
    // language change makes both prefixes equal.
    lastPathPreFix = languagePathPrefix;
    languagePathPrefix = PathPrefixOf(language);
}

std::string GameData::PathPrefixOf(SystemLanguage language) {
    // The packaged tables are written in Simplified Chinese and sit in the data folder's root;
    // every other language has its own subfolder.
    if (language == SystemLanguage::ChineseSimplified) return {};
    // The leading slash lets callers append the prefix straight to the data folder, as in
    // "/English".
    return "/" + std::string(LanguageName(language));
}

// The index is what the preferences store, so renumbering the cases would change the meaning of
// saved choices. Keep the indices consecutive from 0: IsDefaultPlayerName counts upward and stops
// at the first false. A refused index leaves the output as it was.
bool GameData::LanguageAt(int index, SystemLanguage& language) {
    switch (index) {
        case 0: language = SystemLanguage::English; return true;
        case 1: language = SystemLanguage::ChineseSimplified; return true;
        case 2: language = SystemLanguage::ChineseTraditional; return true;
        default: return false;
    }
}

bool GameData::SetLanguageIndex(int index) {
    // Writes directly into the static language. On a refused index neither it nor languageIndex
    // changes, so the two stay a pair.
    if (!LanguageAt(index, language)) return false;
    languageIndex = index;
    return true;
}

void GameData::LoadLanguageChoice() {
    // With no stored choice the language already set stays, and no warning is logged.
    if (!engine::Preferences::HasKey(kLanguagePref)) return;
    const int stored = engine::Preferences::GetInt(kLanguagePref, languageIndex);
    if (!SetLanguageIndex(stored))
        engine::Log::Warn("GameData", "stored language " + std::to_string(stored) + " is none the game offers: " +
                                          std::string(LanguageName(language)) + " stays");
}

void GameData::SaveLanguageChoice() {
    // A missing key reads as -1, which is no language index, so the first run writes its choice.
    // Later calls write only after a change.
    if (engine::Preferences::GetInt(kLanguagePref, -1) != languageIndex)
        engine::Preferences::SetInt(kLanguagePref, languageIndex);
}

void GameData::Awake() {
    if (!instance) instance = this;
}

void GameData::Start() {
    // The first copy of the run starts in the language the player chose in an earlier run.
    const bool first = instance.Get() == this && !languageLoaded_;
    // The choice must be loaded before changeLanguagePath runs below, or the prefix would be built
    // from the built-in language.
    if (first) {
        languageLoaded_ = true;
        LoadLanguageChoice();
        // The renderer starts at the quality the settings dialog shows as chosen.
        engine::QualitySettings::SetQualityLevel(qualityIndex);
    }
    // Every pass through the boot scene takes the language the settings hold (one chosen and
    // cancelled included) before its readers read the language folder, and keeps it.
    changeLanguagePath();
    // Also replaces a stored index that LoadLanguageChoice refused with the one in use.
    SaveLanguageChoice();
    fristLogin = engine::Preferences::GetInt("FristLogin", 0);
    // A missing key reads as 0, so a player with nothing stored counts as new.
    IsNewPlayerHelp = fristLogin <= 0;
}

// Repeats the initial values given at the top, so a changed default has to be changed in both
// places. The preferences are not touched: once languageLoaded_ is false, the next Start of the
// instance loads the saved language again.
void GameData::ResetStatics() {
    instance.Reset();
    languageLoaded_ = false;
    masterVolume = 0.5f;
    bgVolume = 0.2f;
    gameEffectVolume = 1.0f;
    PlayerCamerFovScale = 0.0f;
    vibrateSwitch = true;
    qualityIndex = 0;
    language = SystemLanguage::ChineseSimplified;
    languageIndex = 1;
    lastlanguage = SystemLanguage::ChineseSimplified;
    languagePathPrefix.clear();
    lastPathPreFix.clear();
    picURL.clear();
    languageFont = "Arial";
    achiveMissonWi = 1;
    isMissonWarnningShow = false;
    newPropList.clear();
    MaxMap = 2;
    radom = 3;
    whichAdplatform = 3;
    IsNewPlayerHelp = false;
}

}  // namespace tumble
