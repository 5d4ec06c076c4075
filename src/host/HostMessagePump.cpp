/*
 * Runs the host's share of a frame in a fixed order and routes each message to the component that
 * handles it. Deliver filters by the contract first, then chooses the receiver type from the
 * method name and looks it up on the scene object the message names. The static handle marks the
 * one pump that does the work, and Ensure makes another when that handle is empty.
 */
#include "host/HostMessagePump.h"

#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "host/HostApplication.h"
#include "host/HostContract.h"
#include "host/JavaBridge.h"
#include "host/MessengerPanelController.h"
#include "host/OpenADController.h"
#include "host/ZQSDKController.h"

namespace tumble {

engine::Handle<HostMessagePump> HostMessagePump::instance;
static const ClassStatics::Registrar kStaticsHostMessagePump{"HostMessagePump", &HostMessagePump::ResetStatics};

namespace {
constexpr const char* kTag = "Host";

void Dropped(const HostMessage& m, const std::string& why) {
    engine::Log::Warn(kTag, "host message " + m.objectName + "." + m.method + " dropped: " + why);
}

template <class T>
T* Receiver(const HostMessage& m) {
    // Looked up afresh for each message, since an earlier one in the batch or a scene change may
    // have removed the object.
    engine::Object* object = engine::Object::Find(m.objectName);
    if (!object) {
        // As the engine does with a message for an object that is not loaded.
        engine::Log::Info(kTag, "host message " + m.objectName + "." + m.method + " dropped: no such object");
        return nullptr;
    }
    T* receiver = object->GetComponent<T>();
    if (!receiver) Dropped(m, "the object has no receiving component");
    return receiver;
}
}  // namespace

void HostMessagePump::Ensure() {
    if (instance) return;
    engine::Object* object = engine::Object::Create("HostMessagePump");
    engine::Object::DontDestroyOnLoad(object);
    object->AddComponent<HostMessagePump>();
}

// True says only that a receiver was found and called, not that it could use the payload.
bool HostMessagePump::Deliver(const HostMessage& m) {
    if (!host::IsAcceptedMessage(m.objectName, m.method)) {
        Dropped(m, "not a message the game accepts");
        return false;
    }
    if (m.method == host::kAdClosed) {
        OpenADController* ads = Receiver<OpenADController>(m);
        if (ads) ads->CloseRewardVedioAdCallBack(m.payload);
        return ads != nullptr;
    }
    if (m.method == host::kLoginAnswer || m.method == host::kLogoutAnswer) {
        ZQSDKController* login = Receiver<ZQSDKController>(m);
        if (!login) return false;
        if (m.method == host::kLoginAnswer)
            login->sdkLoginCallBack(m.payload);
        else
            login->sdkLogoutCallBack(m.payload);
        return true;
    }
    if (m.method == host::kShareAnswer) {
        MessengerPanelController* share = Receiver<MessengerPanelController>(m);
        if (share) share->SetMessengerSharkSuccess(m.payload);
        return share != nullptr;
    }
    // A pair added to the accepted list needs its receiver here.
    Dropped(m, "no receiver is wired for it");
    return false;
}

void HostMessagePump::Pump(float realDeltaSeconds) {
    // The host goes first so that messages it posts in this step are delivered in the same frame.
    if (HostApplication* host = HostApplication::Current()) host->Update(realDeltaSeconds);
    // The publisher SDK's calls into the game, from whatever thread they came on.
    MainThreadCalls::Run();
    // Messages posted by a receiver wait for the next delivery point, so one point always ends.
    for (const HostMessage& m : HostApplication::TakeMessages()) Deliver(m);
    // Comes last, so an ad's closing message delivered above reaches the controller before this
    // frame's time is counted against waiting requests.
    if (OpenADController* ads = OpenADController::instance.Get()) ads->TickRequests(realDeltaSeconds);
}

void HostMessagePump::Awake() {
    // Ensure does not set the handle itself; the first pump to wake claims it here.
    if (!instance) instance = this;
}

void HostMessagePump::Update() {
    // A second pump stays idle; otherwise host timers would advance twice a frame.
    if (instance.Get() != this) return;
    Pump(engine::Time::unscaledDeltaTime());
}

// Empties the handle without destroying the object; a pump left over fails the test in Update and
// does nothing.
void HostMessagePump::ResetStatics() { instance.Reset(); }

}  // namespace tumble
