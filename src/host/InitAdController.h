#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// Ad back-end 1's placement list: eight rewarded placements ("<application id>_<placement
/// id>", fifteen digits each), appended in order to `rewardADid` when the component starts.
/// The back-end shows no ads; only the list and its log lines exist.
///
/// Made once per run with the host services, on an object that survives scene loads, so the
/// list holds the eight once.
class InitAdController : public engine::Component {
public:
    static constexpr size_t kPlacements = 8;
    static engine::Handle<InitAdController> Instance;
    static std::vector<std::string> rewardADid;

    std::string rewardedAd1, rewardedAd2, rewardedAd3, rewardedAd4;
    std::string rewardedAd5, rewardedAd6, rewardedAd7, rewardedAd8;

    void Awake() override;
    void Start() override;

    /// Sets the eight fields in order.
    void SetPlacements(const std::array<std::string, kPlacements>& ids);
    /// The eight placements of the host settings (element "socialNetwork"); the built-in ids,
    /// with a log line, when the file has no sound list.
    static const std::array<std::string, kPlacements>& ConfiguredPlacements();
    static bool IsPlacementId(std::string_view id);

    static void ResetStatics();
};

}  // namespace tumble
