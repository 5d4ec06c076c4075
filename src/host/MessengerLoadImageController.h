#pragma once
#include "engine/Component.h"

namespace tumble {

/// The share buttons of the share panel. A share is one direct host call that returns text; the
/// host answers "SetMessengerSharkSuccess" when it succeeded. A failing call ends the action
/// with no event and no log line.
class MessengerLoadImageController : public engine::Component {
public:
    /// Share to a friend chat (host method "Fenxiang", event "share_01" with "好友").
    void MessengerHanlderView();
    /// Share to the timeline (host method "Friend", event "share_01" with "朋友圈").
    void MessengerFriendView();

private:
    void Share(const char* method, const char* label);
};

}  // namespace tumble
