#pragma once

namespace engine {
class Object;
}

namespace tumble {

struct MadelLevelItem;

/// The medal views' rules on the ladder (LoadPlayerLevelXML::madelList): which row a credit
/// stands on, what a finishing place is worth and where the credit moves the level. Shared by
/// the lobby's commit and the result screen's preview, so both always agree.
///
/// Rows returned point into the ladder and stay valid until it is refilled.
class MadelCredit {
public:
    enum class LevelChange { None = 0, Up = 1, Down = 2 };

    struct Decision {
        const MadelLevelItem* row = nullptr;  ///< the row after the change (the same row when none)
        LevelChange change = LevelChange::None;
    };

    /// The row of `credit` with `storedLevelId` the preference "MadelLevelId": the first row for
    /// a credit of 0 that no row holds or while no level is stored; otherwise the first row in
    /// file order whose range holds the credit (touching ranges: the earlier row). A credit that
    /// no range holds stands on the nearest row below it, or the first row when it lies below
    /// them all, so the views always have a row to go on with. nullptr only for an empty ladder.
    static const MadelLevelItem* RowByCredit(int credit, int storedLevelId);
    /// The credit change of finishing `place` (1 to 5) at `row`; 0 for any other place.
    static int ChangeForPlace(const MadelLevelItem& row, int place);
    /// Up when `credit` reached the row's maxcredit, down when it fell below mincredit on a row
    /// that allows it; the next or previous row by id, or the row itself when there is none
    /// (the last or the first level), which still counts as the change.
    static Decision Decide(const MadelLevelItem& row, int credit);
    /// `credit` / `row.maxcredit` for the credit bar; a row whose maxcredit is 0 or less has no
    /// share to divide, so the bar shows full once the credit reached it and empty below.
    static float Share(int credit, const MadelLevelItem& row);
    /// Shows a row's medal on a medal picture: its sprite from "MadelPic/", and the level's name
    /// on the picture's first child (we ship no medal art). Nothing without a picture.
    static void ShowMedal(engine::Object* picture, const MadelLevelItem& row);
    /// The 1-based position of the player's own entry in the last match's score list (the last
    /// such entry); 0 when the list holds none. The entry is told by its flag, as the result
    /// screen tells it: a bot may carry the player's name.
    static int LastMatchPlace();
    /// The place the lobby's commit credits: the score list's, else the one the result screen's
    /// claim noted before a stop emptied the list (PlayerScoreController::NotePlaceOwed); 0 when
    /// neither holds one. `noted` (when given) tells whether it came from the note.
    static int PlaceToCommit(bool* noted = nullptr);
    /// Empties the last match's score list and drops the claim's note, so a match is credited
    /// once; the commit calls it inside the Preferences::Batch that stores the credit.
    static void ClearLastMatch();
};

}  // namespace tumble
