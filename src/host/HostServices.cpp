#include "host/HostServices.h"

#include "engine/Object.h"
#include "engine/World.h"
#include "host/HostContract.h"
#include "host/HostMessagePump.h"
#include "host/OpenADController.h"
#include "host/TallyManager.h"
#include "host/ZQSDKController.h"

namespace tumble {

void CreateHostServices() {
    HostMessagePump::Ensure();
    if (!OpenADController::instance) engine::Object::Create(host::kAdObject)->AddComponent<OpenADController>();
    if (!ZQSDKController::instance) engine::Object::Create(host::kLoginObject)->AddComponent<ZQSDKController>();
    if (!engine::World::FindFirst<TallyManager>(true)) engine::Object::Create("TallyManager")->AddComponent<TallyManager>();
}

}  // namespace tumble
