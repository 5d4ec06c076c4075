/*
 * Works out where a credit stands on the medal ladder, what a finishing place changes and which
 * level follows, and puts the result on a medal picture. A commit goes through RowByCredit,
 * PlaceToCommit, ChangeForPlace and Decide in turn, and ends with ClearLastMatch so that the same
 * place is not read again. Nothing is stored in this class itself.
 */
#include "rewards/MadelCredit.h"

#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/PlayerScoreController.h"
#include "records/LoadPlayerLevelXML.h"

namespace tumble {

const MadelLevelItem* MadelCredit::RowByCredit(int credit, int storedLevelId) {
    const auto& ladder = LoadPlayerLevelXML::madelList;
    if (ladder.empty()) return nullptr;
    if (storedLevelId <= 0) return &ladder.front();
    for (const MadelLevelItem& row : ladder)
        if (row.mincredit <= credit && credit <= row.maxcredit) return &row;
    if (credit == 0) return &ladder.front();
    // The ladder rises through the file: a credit past every range stands on the last row
    // below it, one under them all on the first.
    const MadelLevelItem* below = nullptr;
    // With ranges 10 to 20 and 30 to 40, credit 25 passes the first test (10 <= 25) but not the
    // second (30 <= 25), so it stands on the first row.
    for (const MadelLevelItem& row : ladder)
        if (row.mincredit <= credit) below = &row;
    const MadelLevelItem* row = below ? below : &ladder.front();
    engine::Log::Warn("MadelCredit", "credit " + std::to_string(credit) + " lies in no medal range; it stands on level " +
                                         std::to_string(row->madelid));
    return row;
}

int MadelCredit::ChangeForPlace(const MadelLevelItem& row, int place) {
    switch (place) {
        case 1: return row.every1;
        case 2: return row.every2;
        case 3: return row.every3;
        case 4: return row.every4;
        case 5: return row.every5;
        default: return 0;
    }
}

MadelCredit::Decision MadelCredit::Decide(const MadelLevelItem& row, int credit) {
    Decision d;
    d.row = &row;
    // Moves one level at most per call. On a row of 10 to 20, credit 20 already goes up, 10 stays,
    // and 9 goes down only when isDowngrade is above 0.
    if (credit >= row.maxcredit) {
        d.change = LevelChange::Up;
        if (const MadelLevelItem* next = LoadPlayerLevelXML::FindByMadelId(row.madelid + 1)) d.row = next;
    } else if (credit < row.mincredit && row.isDowngrade > 0) {
        d.change = LevelChange::Down;
        if (const MadelLevelItem* previous = LoadPlayerLevelXML::FindByMadelId(row.madelid - 1)) d.row = previous;
    }
    return d;
}

float MadelCredit::Share(int credit, const MadelLevelItem& row) {
    if (row.maxcredit <= 0) return credit >= row.maxcredit ? 1.0f : 0.0f;
    // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0. The
    // result is not clamped, so a credit above maxcredit gives more than 1.
    return static_cast<float>(credit) / static_cast<float>(row.maxcredit);
}

void MadelCredit::ShowMedal(engine::Object* picture, const MadelLevelItem& row) {
    if (!picture) return;
    if (auto* image = picture->GetComponent<engine::ui::Image>()) {
        const std::string path = "MadelPic/" + row.iconpath;
        if (std::shared_ptr<engine::Sprite> sprite = engine::Assets::Load<engine::Sprite>(path)) {
            image->SetSprite(*sprite);
        } else {
            // Without a loadable sprite the image gets one that carries only the path as its name,
            // so it does not keep the medal of an earlier row.
            engine::Sprite named;
            named.name = path;
            image->SetSprite(named);
        }
    }
    if (picture->transform().childCount() > 0)
        if (auto* text = picture->transform().GetChild(0)->object().GetComponent<engine::ui::Text>())
            text->SetText(row.ShownName());
}

int MadelCredit::LastMatchPlace() { return PlayerScoreController::PlayerPlace(); }

int MadelCredit::PlaceToCommit(bool* noted) {
    const int listed = LastMatchPlace();
    // The score list wins over the note, so this is true only when the list gives no place and the
    // note does.
    if (noted) *noted = listed == 0 && PlayerScoreController::PlaceOwed() > 0;
    return listed > 0 ? listed : PlayerScoreController::PlaceOwed();
}

void MadelCredit::ClearLastMatch() {
    PlayerScoreController::scoreList.clear();
    PlayerScoreController::ClearPlaceOwed();
}

}  // namespace tumble
