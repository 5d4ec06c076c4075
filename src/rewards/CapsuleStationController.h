#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "records/BuffDataInfo.h"

namespace engine {
class Animator;
class Random;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace tumble {

struct ShowBuffListInfo;

/// The capsule station: before a match the player buys one random buff, shown as a capsule that
/// rolls out of the machine. The normal draw costs gold (BuffDataLoader::costgold); the super
/// draw costs candy (costcandy), or a rewarded video of slot 4 when the candy is short.
///
/// Sits on the station scene's "Canvas", where the ad's reward finds it. The drawn row waits in
/// `buyBuff` across scenes: the player's body turns it into a live buff at its spawn and empties
/// it, so one draw serves one match.
///
/// A draw charges only once a row has been drawn, and hands the row over only once it is paid:
/// on the ad road the row waits beside the request and goes to `buyBuff` when the reward comes;
/// while that request waits no other draw starts.
class CapsuleStationController : public engine::Component {
public:
    static constexpr int kAdSlot = 4;

    static std::optional<BuffDataInfo> buyBuff;

    int videoTimes = 0;  ///< "VideoTimes" before the last counted ad
    engine::Handle<engine::Object> m_vdieo;  ///< the video panel
    engine::Handle<engine::ui::Image> outEgg;
    engine::Handle<engine::ui::Image> buffIcon;  ///< with a child text for the row's description
    engine::Handle<engine::Object> adpanel;
    engine::Handle<engine::Animator> animator;  ///< bool "isplay"
    bool isCanBuy = true;
    engine::Handle<engine::Object> candyButton;
    engine::Handle<engine::Object> goldButton;
    engine::Handle<engine::Object> playVdieo;
    engine::Handle<engine::Object> twoButtonPanel;
    engine::Handle<engine::Object> oneButtonPanel;
    engine::Handle<engine::ui::Text> coinText;
    engine::Handle<engine::ui::Text> candyText;
    /// The draws' random source; the game's own when unset (tests seed their own).
    engine::Random* random = nullptr;

    void Awake() override;
    void Start() override;

    // Buttons of the scene.
    void CostGoldClick();
    void CostCandyClick();
    void EnterGame(bool isAnimation);
    void EnterMain();
    void closeAdpanel();
    void CloseMc();
    void playVideoFinishCallBack();

    /// The reward of slot 4: counts the watched ad and plays the draw it paid for.
    void PlayerMc();
    /// Relayed from the machine's clip.
    void OnAnimationShowBuff();
    void OnAnimationFinish();

    /// The normal draw without the scene: the row, charged, or none (too little gold, nothing
    /// drawn: then nothing is charged or counted).
    std::optional<BuffDataInfo> GoldDraw();
    /// The super draw's payment: true when candy paid for it now. On the ad road the drawn row
    /// waits for the reward and the answer is false.
    bool CandyDraw();
    /// A super draw waits for its ad.
    bool AdPending() const { return adRow_.has_value(); }

    /// The gold draw's pick for a value r in [0, goldProbabilityTotal]: the first row whose
    /// range [s, s + goldprobability] holds r. Null for an empty list.
    static const BuffDataInfo* PickGoldRow(const ShowBuffListInfo& offer, float r);
    /// The candy draw's pick: the last row whose range [s, s + candyprobability] holds r (a value
    /// on a boundary goes to the later row). Null when no row holds it.
    static const BuffDataInfo* PickCandyRow(const ShowBuffListInfo& offer, float r);

    static void ResetStatics();

private:
    engine::Random& Rng() const;
    void ShowRow(const BuffDataInfo& row);
    void ShowAnimation();
    void CountDraw();
    void RequestAd();
    void AdEnded(bool paid);

    std::optional<BuffDataInfo> adRow_;  ///< drawn for the ad that is waiting
};

}  // namespace tumble
