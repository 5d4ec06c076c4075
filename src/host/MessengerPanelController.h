#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "host/ShareLobby.h"

namespace engine {
class Object;
}

namespace tumble {

/// The share panel of the lobby. Receives the host's "SetMessengerSharkSuccess" on the object
/// host::kSharePanelObject. The share reward itself (5 candies) is paid by the lobby when the
/// panel closes, against the lobby's pending flag (`lobby`).
class MessengerPanelController : public engine::Component {
public:
    static engine::Handle<MessengerPanelController> Instandce;

    /// The lobby's pending share reward, as the scene builder hands it over.
    std::shared_ptr<ShareLobby> lobby = std::make_shared<NoShareLobby>();

    /// The text, picture and number that announce the share reward; may be unset.
    engine::Object* shareText = nullptr;
    engine::Object* shareImage = nullptr;
    engine::Object* shareNum = nullptr;

    void Awake() override;
    void Start() override;

    /// Hides the reward announcement once today's share was rewarded ("TodayShare" above 0).
    void SetTextActive();
    /// The host's message after a successful share (the text is not read): the day's first arms
    /// the reward and stores "TodayShare" = 1; a later one disarms it, so one reward a day.
    void SetMessengerSharkSuccess(const std::string& str);
    void closeShareAwardText();

    static void ResetStatics();
};

}  // namespace tumble
