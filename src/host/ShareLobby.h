#pragma once
#include <string>

namespace tumble {

/// What the share buttons and the share panel need of the lobby, which sits above host: its
/// pending share reward (a share succeeded and its reward waits for the share panel to close)
/// and its tip line. The lobby's scene builder hands its implementation to the share controls
/// it builds; a control built without a lobby keeps the stand-in `NoShareLobby`. Main thread only.
class ShareLobby {
public:
    virtual ~ShareLobby() = default;
    virtual bool ShareRewardArmed() const = 0;
    virtual void SetShareRewardArmed(bool armed) = 0;
    /// Shows the lobby's tip line for the seconds.
    virtual void ShowLobbyTip(const std::string& text, float seconds) = 0;
};

/// The stand-in of a share control without a lobby: nothing armed, no tip.
class NoShareLobby final : public ShareLobby {
public:
    bool ShareRewardArmed() const override { return false; }
    void SetShareRewardArmed(bool) override {}
    void ShowLobbyTip(const std::string&, float) override {}
};

}  // namespace tumble
