/*
 * Draws one rank row from a RankInfo and a place index, and builds the object tree that such a row
 * needs. BuildTemplate creates the parts and stores them in the component's handles; Show then
 * fills whichever handles are set. The place appears either as a tinted picture or as plain text,
 * never both. The medal comes from RankListController::MedalFor, so a rival's row and the player's
 * follow the same rule.
 */
#include "rewards/RankItem.h"

#include "core/LanguageAutoSet.h"
#include "core/MedalPlaque.h"
#include "core/Names.h"
#include "core/PanelInk.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "records/MadelLevelItem.h"
#include "rewards/RankListController.h"
#include "rewards/ShowSprite.h"

namespace tumble {
namespace {
constexpr int kUnrankedText = 14635;
using engine::Color;
using engine::Vector2;
constexpr Color kInk = kPanelInk;
/// We ship no place art: the three pictures are told apart by colour and carry their number.
const Color kPlaceColours[3] = {Color(1.0f, 0.78f, 0.12f), Color(0.78f, 0.80f, 0.86f), Color(0.85f, 0.55f, 0.30f)};

// Returns the text on child 0, or null when there is no child or it carries no text. Pictures with
// a caption must therefore have it as their first child.
engine::ui::Text* ChildText(engine::Component& c) {
    if (c.transform().childCount() == 0) return nullptr;
    return c.transform().GetChild(0)->object().GetComponent<engine::ui::Text>();
}

engine::ui::Text* Label(const char* name, engine::Object& parent, Vector2 size, Vector2 position, int fontSize,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter) {
    engine::Object* o = engine::ui::CreateUiObject(name, &parent.transform(), size, position);
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->raycastTarget = false;
    // Rival names come from a table and the player's from the keyboard: shown as they are.
    // Medal and prize names run longer in some languages: such a label shrinks to fit its box.
    text->resizeTextForBestFit = true;
    // With rich text off, a name containing markup characters is drawn literally instead of
    // changing the label's style.
    text->supportRichText = false;
    text->SetColor(kInk);
    return text;
}

engine::ui::Image* Picture(const char* name, engine::Object& parent, Vector2 size, Vector2 position, Color colour) {
    engine::Object* o = engine::ui::CreateUiObject(name, &parent.transform(), size, position);
    auto* image = o->AddComponent<engine::ui::Image>();
    image->SetColor(colour);
    image->raycastTarget = false;
    return image;
}
}  // namespace

const char* RankItem::PlacePicture(int index) {
    switch (index) {
        case 0: return names::kRankFirstPicture;
        case 1: return names::kRankSecondPicture;
        case 2: return names::kRankThirdPicture;
        default: return nullptr;
    }
}

void RankItem::Show(const RankInfo& shown, int index) {
    info = shown;
    // This test also guards the lookups below: kPlaceColours has three entries and PlacePicture
    // returns null outside 0 to 2.
    const bool pictured = index >= 0 && index <= 2;
    if (engine::ui::Image* picture = rankImg.Get()) {
        picture->object().SetActive(pictured);
        if (pictured) {
            ShowSprite(*picture, PlacePicture(index));
            picture->SetColor(kPlaceColours[index]);
            if (engine::ui::Text* number = ChildText(*picture)) number->SetText(std::to_string(index + 1));
        }
    }
    if (engine::ui::Text* number = rankText.Get()) {
        // The picture and the number share the same column, so exactly one of them is active. Both
        // are set on each call, which lets a row be reused for another place.
        number->object().SetActive(!pictured);
        // Indexes count from 0: index 3 shows "4", index 9 shows "10", and index 10 is the first
        // to show the unranked text.
        number->SetText(index <= 9 ? std::to_string(index + 1) : LanguageAutoSet::GetLang(kUnrankedText, "未上榜"));
    }
    if (engine::ui::Text* name = rankName.Get()) name->SetText(shown.name);
    if (engine::ui::Text* score = rankScore.Get()) score->SetText(std::to_string(shown.score));
    if (const MadelLevelItem* medal = RankListController::MedalFor(shown.score)) {
        if (engine::ui::Image* level = rankLevel.Get()) {
            ShowSprite(*level, "MadelPic/" + medal->iconpath);
            // The template makes this picture fully transparent, so the sprite would stay
            // invisible without restoring an opaque colour.
            level->SetColor(Color::White());
            if (engine::ui::Text* title = ChildText(*level)) title->SetText(medal->ShownName());
        }
    }
}

// Lays the columns out across a row 900 wide, so x runs from -450 to 450. The name box covers -280
// to 80, the score 90 to 270 and the medal 295 to 445; widening one means moving its neighbours.
void RankItem::BuildTemplate(engine::Object& root) {
    auto* rect = root.GetComponent<engine::ui::RectTransform>();
    if (!rect) rect = root.AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta({900.0f, 100.0f});
    root.AddComponent<engine::ui::Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.85f));
    auto* item = root.AddComponent<RankItem>();
    engine::ui::Image* place = Picture("rankImg", root, {80.0f, 80.0f}, {-390.0f, 0.0f}, kPlaceColours[0]);
    // The number must be the picture's first child, since Show looks it up through ChildText.
    Label("Text", place->object(), {80.0f, 80.0f}, {0.0f, 0.0f}, 40);
    item->rankImg = place;
    // The place column keeps inside the row's left edge; "Unranked" shrinks to fit it.
    item->rankText = Label("rankText", root, {150.0f, 80.0f}, {-368.0f, 0.0f}, 36);
    item->rankName = Label("rankName", root, {360.0f, 80.0f}, {-100.0f, 0.0f}, 40, engine::ui::TextAnchor::MiddleLeft);
    item->rankScore = Label("rankScore", root, {180.0f, 80.0f}, {180.0f, 0.0f}, 40);
    // The medal stays blank until a score earns one.
    constexpr Vector2 kMedal{150.0f, 80.0f};
    engine::ui::Image* medal = Picture("rankLevel", root, kMedal, {370.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 0.0f));
    // The medal's name is likewise read as child 0 of the medal picture.
    Label("Name", medal->object(), MedalNameBox(kMedal), {0.0f, 0.0f}, 30);
    item->rankLevel = medal;
}

}  // namespace tumble
