#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace tumble {

class PlayerScore;

/// The match's score list and the HUD's score board: the kill board (modes 1 and 3, by hits) and
/// the survival board (modes 2 and 4, by order of elimination), the all-bots-out check and the
/// end-of-match save of the player's finishing place.
///
/// One per match scene, on the HUD's score board object; `instance` is a handle. The score list
/// is class-wide because the interim result, the result screen and the lobby read it after the
/// match scene is gone. Main thread only.
class PlayerScoreController : public engine::Component {
public:
    static engine::Handle<PlayerScoreController> instance;
    /// The entries of the current or last match. After every credit its order is the finishing
    /// order (1-based position = place). Cleared only by the lobby's medal credit, the pause
    /// menu's leave and the settings' restart; nothing else removes entries.
    static std::vector<std::shared_ptr<PlayerScore>> scoreList;

    /// The entries ranked so far on the survival board, in the order they were ranked.
    std::vector<std::shared_ptr<PlayerScore>> playerRank;
    /// The five board rows, top row first (see ScoreBoard).
    std::vector<engine::Handle<engine::Object>> markList;
    /// The next survival place to give out.
    int32_t rank = 5;
    /// Cleared once the all-bots-out check has ended the match, so it ends it only once.
    bool gameover = true;
    /// The player's finishing place as SaveRank settled it.
    int32_t gameOverRank = 5;

    void Awake() override;
    /// The all-bots-out check, and the ranking of an elimination that came without a credit.
    void Update() override;

    /// Appends a new alive entry to the score list and returns it. imageID 0 to 3 are the bots'
    /// skins, 4 the player's equipped skin ("MyPlayerMode"); any other shows none. The entry of
    /// a participant that is not a bot is the player's.
    PlayerScore& createScoreManager(const std::string& pName, int index, bool isAI, int imageID);

    /// First draw of the kill board (modes 1 and 3), when the ready count-down starts.
    void SetPlayerKillRank();
    /// First draw of the survival board (modes 2 and 4), when the ready count-down starts.
    void SetPlayerRank();
    /// Survival order: unranked entries first (alive before eliminated), then by place.
    void updateRank();
    /// Ranks the new eliminations (and the survivor, with the fourth) and draws the survival board.
    void updateMark();
    /// Kill order: most hits first, ties by the lower slot.
    void updateScore();
    /// Draws the kill board.
    void updateIndexNum();
    /// Re-orders and redraws the board of the current mode (what every credit ends with).
    void Redraw();

    /// Settles the player's finishing place at the match's end (0 when the list has no player
    /// entry); the match hands it back in its result, which the lobby side records. From the
    /// end of the match on, credits change nothing, so this order is the one every later
    /// reader sees.
    int SaveRank();

    /// The 1-based position of the player's own entry in the score list (the last such entry,
    /// told by its flag: a bot may carry the player's name); 0 when the list holds none.
    static int PlayerPlace();
    /// The score list lives in memory only, and the lobby's medal commit reads it when the lobby
    /// opens, seconds after the result screen's claim. So the claim notes the player's place in
    /// the preferences too ("MedalPlaceOwed"), in its payment's write (call inside that
    /// Preferences::Batch): a stop between the claim and the lobby leaves the note, and the next
    /// lobby start commits it. The commit drops the note in the write that stores the credit, so a
    /// match is credited once. Nothing is noted without a player entry.
    static void NotePlaceOwed();
    /// The place a claim noted and no commit has taken yet; 0 when none.
    static int PlaceOwed();
    static void ClearPlaceOwed();

    /// The score entry of a character root: the one its role keeps, else the list's entry of the
    /// same root, else (for the player's root only) the list's entry marked as the player's.
    /// Null for none.
    static PlayerScore* EntryOf(const engine::Object* role);

    /// The mode the match plays, from its context; 0 without a match controller.
    static int Mode();
    static bool IsSurvivalMode(int mode) { return mode == 2 || mode == 4; }

private:
    static bool GamePanelShown();
    int EliminatedCount() const;
    /// Re-orders and redraws when someone was eliminated since the last redraw.
    void RankUnseenEliminations();
    /// Eliminations the board has seen at its last redraw.
    int drawnEliminations_ = -1;  // -1: the board has not been drawn yet
};

}  // namespace tumble
