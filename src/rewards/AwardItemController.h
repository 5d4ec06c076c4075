#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
}

namespace tumble {

struct AwardItem;
class awardItemInfo;

/// The level-award panel: one row view per segment of the ladder (LoadAwardXML::awardList),
/// built the first time the panel shows in a lobby scene, with the committed credit the medal
/// view hands in (setCredit). Reaching a segment with an item, or passing a segment, makes its
/// award claimable; the change is stored in the device copy at once.
///
/// Owned by its object in the lobby; `Instance` is the newest panel. Fields are set by the scene
/// builder.
class AwardItemController : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "pre/awardItemPrefb";
    static constexpr int kRewardSlot = 2;
    /// Height of one row view; the credit marker travels it.
    static constexpr float kRowHeight = 380.0f;

    static engine::Handle<AwardItemController> Instance;

    engine::Handle<engine::Object> content;  ///< holds the row views
    int m_credit = 0;                         ///< the committed credit
    /// The row view waiting for its ad; stays set after its claim.
    engine::Handle<awardItemInfo> GetAwardObject;

    void Awake() override;
    void OnEnable() override;

    void setCredit(int credit) { m_credit = credit; }
    /// Marks the awards the credit has newly reached claimable (one write per row).
    void UpdateBagItem();
    void updateAwardButton(const AwardItem& row);
    /// The reward of slot 2: claims the row view waiting for its ad, if any.
    void GetAwardItemChange();
    /// Builds the row views (once per panel; later showings keep them).
    void OpenBagView();
    /// The claim button of the lowest row that shows one (what Return presses); null when no
    /// row offers a claim.
    engine::ui::Button* FirstClaimButton() const;

    /// The claimable rule for credit `c`: a passed segment, or the segment holding the credit
    /// when it carries an item, moves from locked to claimable. True when `row` changed.
    static bool MarkReached(AwardItem& row, int c);
    /// The share of the segment the credit fills: 0 ahead, 1 passed, the part between within;
    /// a segment of one credit value is full once reached.
    static float SegmentFill(const AwardItem& row, int c);

    static void ResetStatics();

private:
    bool built_ = false;
};

}  // namespace tumble
