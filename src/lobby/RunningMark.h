#pragma once
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// Keeps the moment the app was last known running fresh in the saves, so a run that ends
/// without its quit (killed, its power cut) is not paid its own minutes as time away at the next
/// start (TimerController::SettleLastRun). While the app runs and is not paused the moment is
/// stored at the first frame and then whenever the wall clock has moved kRefreshSeconds on,
/// whatever the time scale; the first mark of the run and the first after a resume also store
/// the moment it came back. Each mark is one preferences change, so it goes to disk through the
/// saved-file writer like every save and the frame never waits for the disk.
///
/// A pause or a quit in a scene without the lobby's clock object starts the absence here, as
/// the clock object does in the lobby.
///
/// Lives on the game services' object across scene loads; a copy made by a later pass through
/// the boot scene stays idle.
class RunningMark : public engine::Component {
public:
    /// Wall-clock seconds between two marks: a killed run's end is known to within this and the
    /// writer's own delay.
    static constexpr int64_t kRefreshSeconds = 20;

    static engine::Handle<RunningMark> instance;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    /// The wall clock (UTC ms) at the last mark; empty until the first.
    std::optional<int64_t> markedAt_;
    bool paused_ = false;
    /// The next mark is the run's first, or the first after a resume.
    bool back_ = true;
};

}  // namespace tumble
