/*
 * Sends a share request to the host and counts it. Both buttons go through Share and differ only
 * in the host method and the event label.
 */
#include "host/MessengerLoadImageController.h"

#include "core/LanguageAutoSet.h"
#include "engine/Log.h"
#include "host/HostApplication.h"
#include "host/HostContract.h"
#include "host/HostMessagePump.h"
#include "host/TallyManager.h"

namespace tumble {
namespace {
constexpr int kSharedText = 14623;
}  // namespace

void MessengerLoadImageController::MessengerHanlderView() { Share(host::kShareFriend, "好友"); }

void MessengerLoadImageController::MessengerFriendView() { Share(host::kShareTimeline, "朋友圈"); }

void MessengerLoadImageController::Share(const char* method, const char* label) {
    // While a share reward is still armed, the player gets the tip alone: no host call and no
    // event.
    if (lobby->ShareRewardArmed()) {
        lobby->ShowLobbyTip(LanguageAutoSet::GetLang(kSharedText, "分享成功！"), 2.0f);
        return;
    }
    HostApplication* host = HostApplication::Current();
    if (!host) return;
    HostMessagePump::Ensure();
    const HostCallResult result = host->Call(method, {});
    if (!result.ok) return;
    // Counted once the host accepts the call, which is not yet a completed share; that is reported
    // separately.
    TallyManager::TallyStatistics("share_01", label);
    engine::Log::Info("Share", "Messenger:" + result.text);
}

}  // namespace tumble
