/*
 * Puts the static state of the core classes back to its starting point with one call, for the most
 * part by running each class's own reset. EventCenter and GameData give up their instance handle
 * here, so the next copy whose Awake runs takes the empty place.
 */
#include "core/AudioController.h"
#include "core/EventCenter.h"
#include "core/GameData.h"
#include "core/GameModel.h"
#include "core/LoadGameModeXML.h"
#include "core/LanguageTool.h"
#include "core/LanguageXML.h"
#include "core/LoadAudioXML.h"
#include "core/LoadXML.h"
#include "core/LoadingController.h"
#include "core/MyOptions.h"
#include "core/TimerController.h"
#include "core/XmlLoader.h"
#include "scenes/GameStatics.h"

namespace tumble {

void ResetCoreStatics() {
    XmlLoader::ResetStatics();
    LoadingController::loadingEpr = 0;
    GameData::ResetStatics();
    LoadXML::ResetStatics();
    LoadGameModeXML::ResetStatics();
    GameModel::ResetStatics();
    EventCenter::ResetStatics();
    EventCode::ResetStatics();
    TimerController::ResetStatics();
    MyOptions::ResetStatics();
    LanguageXML::ResetStatics();
    LanguageTool::ResetStatics();
    LoadAudioXML::ResetStatics();
    AudioController::ResetStatics();
}

}  // namespace tumble
