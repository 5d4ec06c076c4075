/*
 * Builds the long-lived objects behind the host services and hands them the saved records. An
 * object is made just when no live instance of its component is found, so a repeated call adds no
 * second copy. The records are treated differently: each call replaces the ones kept on the login
 * object, where HostRecordsHolder::Find looks them up.
 */
#include "host/HostServices.h"

#include "core/GameData.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "host/HostContract.h"
#include "host/HostMessagePump.h"
#include "host/HostRecords.h"
#include "host/InitAdController.h"
#include "host/OpenADController.h"
#include "host/OrvaneSDKInitialization.h"
#include "host/RewardedVideoAdScene.h"
#include "host/TallyManager.h"
#include "host/ZQSDKController.h"

namespace tumble {

void CreateHostServices(std::shared_ptr<HostRecords> records) {
    HostMessagePump::Ensure();
    if (!OpenADController::instance) engine::Object::Create(host::kAdObject)->AddComponent<OpenADController>();
    ZQSDKController* login = ZQSDKController::instance.Get();
    if (!login) login = engine::Object::Create(host::kLoginObject)->AddComponent<ZQSDKController>();
    auto* holder = login->object().GetComponent<HostRecordsHolder>();
    (holder ? holder : login->object().AddComponent<HostRecordsHolder>())->records = std::move(records);
    // The mediation back-end only runs with its ad setting: it switches the SDK on when it starts.
    if (GameData::whichAdplatform == 2 && !OrvaneSDKInitialization::Instance) {
        engine::Object* mediation = engine::Object::Create(host::kMediationObject);
        engine::Object::DontDestroyOnLoad(mediation);
        mediation->AddComponent<OrvaneSDKInitialization>();
    }
    // Ad back-end 1 starts with the run: its placement list, and its network's SDK with setting 1.
    if (!InitAdController::Instance) {
        engine::Object* social = engine::Object::Create("InitAdController");
        engine::Object::DontDestroyOnLoad(social);
        // Start copies these fields into the shared list, so they must be filled before it runs; a
        // later change would not reach the list.
        social->AddComponent<InitAdController>()->SetPlacements(InitAdController::ConfiguredPlacements());
        social->AddComponent<RewardedVideoAdScene>();
    }
    if (!engine::World::FindFirst<TallyManager>(true)) engine::Object::Create("TallyManager")->AddComponent<TallyManager>();
}

}  // namespace tumble
