#pragma once
#include <memory>

#include "engine/Component.h"
#include "host/ShareLobby.h"

namespace tumble {

/// The share buttons of the share panel. A share is one direct host call that returns text; the
/// host answers "SetMessengerSharkSuccess" when it succeeded. A failing call ends the action
/// with no event and no log line.
class MessengerLoadImageController : public engine::Component {
public:
    /// The lobby's pending share reward and tip line, as the scene builder hands them over.
    std::shared_ptr<ShareLobby> lobby = std::make_shared<NoShareLobby>();

    /// Share to a friend chat (host method "Fenxiang", event "share_01" with "好友").
    void MessengerHanlderView();
    /// Share to the timeline (host method "Friend", event "share_01" with "朋友圈").
    void MessengerFriendView();

private:
    void Share(const char* method, const char* label);
};

}  // namespace tumble
