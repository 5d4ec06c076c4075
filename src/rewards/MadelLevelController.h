#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace tumble {

struct MadelLevelItem;

/// The lobby's medal view. At the lobby's start it commits the last match: the finishing place
/// adds or takes credit by the current level's row, and the level moves one up when the credit
/// reached the row's top, or one down below its range on levels that allow it. The place is the
/// score list's, or, after a stop between the result screen's claim and the lobby, the one the
/// claim noted with its gold. Both values are stored, in one write with the end of the claim's
/// note, and the score list is emptied, so a match is committed once. It also carries the
/// level-award button (its red dot counts the awards waiting) and opens the award panel.
///
/// The commit is one of the lobby's start-up steps: the menu builder registers CommitMatchCredit
/// with LobbyStartOrder; the view does nothing of it in its own Start.
///
/// Owned by its object in the lobby; `Instandce` is the newest view. Fields are set by the scene
/// builder and every one may be empty.
class MadelLevelController : public engine::Component {
public:
    static engine::Handle<MadelLevelController> Instandce;

    engine::Handle<engine::Object> madelImage;    ///< the medal picture (child 0: the medal's name)
    engine::Handle<engine::ui::Slider> madelSliver;
    engine::Handle<engine::ui::Text> nowCreditText;
    engine::Handle<engine::Object> awardImage;    ///< the award button; child 0 is its red dot
    engine::Handle<engine::Object> awardPanel;    ///< carries the AwardItemController

    int madelid = 0;
    const MadelLevelItem* madelevelitem = nullptr;  ///< the current row; valid while the ladder stands
    int nowCredit = 0;      ///< the last match's change
    int playerCredit = 0;   ///< the credit after it
    std::string MyName;
    int awardImageTimes = 0;  ///< awards waiting to be claimed

    void Awake() override;
    /// Finishes a commit or a refresh that waited for its table (a lobby opened before the
    /// tables were read).
    void Update() override;

    /// The commit of the last match (see the class comment). While the ladder is not read yet
    /// the commit waits for it and runs once it arrives.
    void CommitMatchCredit();
    /// What the award panel's opening does for the level awards: SetPlayerCredit, the award
    /// list's UpdateBagItem, SetAwardButton. Waits for a waiting commit and for the award ladder.
    void RefreshAwards();
    /// Hands the committed credit to the award list.
    void SetPlayerCredit();
    /// Counts the claimable level awards that carry an item and shows the red dot when any wait.
    void SetAwardButton();
    void openAwardView();
    void closeAwardView();

    static void ResetStatics();

private:
    void ShowMedal(const MadelLevelItem& row);
    bool commitWaits_ = false;
    bool refreshWaits_ = false;
    void ReportRole();
};

}  // namespace tumble
