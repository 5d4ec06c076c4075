#include "rewards/AwardItemController.h"

#include <algorithm>
#include <vector>

#include "core/AssetName.h"
#include "core/ClassStatics.h"
#include "core/LanguageAutoSet.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/LoadAwardXML.h"
#include "records/LoadPlayerLevelXML.h"
#include "rewards/ShowSprite.h"
#include "rewards/awardItemInfo.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "AwardItemController";

engine::Object* Child(engine::Object* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->object();
}

/// The name of the medal level drawn with `iconPath`; empty when none is.
std::string MedalTitle(const std::string& iconPath) {
    for (const MadelLevelItem& level : LoadPlayerLevelXML::madelList)
        if (level.iconpath == iconPath) return level.ShownName();
    return {};
}

/// The segment's medal picture: none for "0"; otherwise the picture, which carries the name of
/// the medal level drawn with it (we ship no medal art).
void ShowMedal(engine::Object* medal, const std::string& iconPath) {
    if (!medal) return;
    auto* image = medal->GetComponent<engine::ui::Image>();
    engine::Object* name = Child(medal, 0);
    const bool none = iconPath == "0" || !IsPlainAssetName(iconPath);
    if (image) image->SetColor(none ? engine::Color(1.0f, 1.0f, 1.0f, 0.0f) : engine::Color::White());
    if (name) name->SetActive(!none);
    if (none) return;
    ShowSprite(medal, "MadelPic/" + iconPath);
    if (auto* text = name ? name->GetComponent<engine::ui::Text>() : nullptr) text->SetText(MedalTitle(iconPath));
}

/// How far the marker's credit stands above or below its arrow (canvas units): clear of a
/// step's credit text, which is 44 high and sits 22 inside the step line.
constexpr float kMarkerTextLift = 72.0f;
}  // namespace

engine::Handle<AwardItemController> AwardItemController::Instance;
static const ClassStatics::Registrar kStaticsAwardItemController{"AwardItemController", &AwardItemController::ResetStatics};

void AwardItemController::ResetStatics() { Instance.Reset(); }

void AwardItemController::Awake() {
    Instance = this;
    if (!engine::Assets::HasTemplate(kRowTemplate)) engine::Assets::RegisterTemplate(kRowTemplate, &awardItemInfo::BuildTemplate);
}

void AwardItemController::OnEnable() {
    if (!built_) OpenBagView();
}

bool AwardItemController::MarkReached(AwardItem& row, int c) {
    if (row.isGetAward != AwardItem::kLocked) return false;
    const bool passed = c > row.maxCredit;
    const bool holding = row.Credit <= c && c <= row.maxCredit && row.ItemId != 0;
    if (!passed && !holding) return false;
    row.isGetAward = AwardItem::kClaimable;
    return true;
}

float AwardItemController::SegmentFill(const AwardItem& row, int c) {
    if (c < row.Credit) return 0.0f;
    if (c > row.maxCredit) return 1.0f;
    // A segment of a single credit value has no span to divide: reached is full.
    if (row.maxCredit <= row.Credit) return 1.0f;
    return static_cast<float>(c - row.Credit) / static_cast<float>(row.maxCredit - row.Credit);
}

void AwardItemController::UpdateBagItem() {
    // Each write reads the ladder back into awardList, so the walk goes over a copy.
    std::vector<AwardItem> rows = LoadAwardXML::awardList;
    for (AwardItem& row : rows)
        if (MarkReached(row, m_credit)) updateAwardButton(row);
}

void AwardItemController::updateAwardButton(const AwardItem& row) {
    if (LoadAwardXML* ladder = LoadAwardXML::Instance.Get()) ladder->SetAwardXML(row);
    else engine::Log::Warn(kTag, "no award ladder in this run; award " + std::to_string(row.id) + " not stored");
}

void AwardItemController::GetAwardItemChange() {
    if (awardItemInfo* view = GetAwardObject.Get()) view->SetAwardItemButton();
}

engine::ui::Button* AwardItemController::FirstClaimButton() const {
    engine::Object* holder = content.Get();
    if (!holder) return nullptr;
    // Rows stand in ladder order, the lowest first.
    for (engine::Transform* row : holder->transform().children()) {
        auto* view = row->object().GetComponent<awardItemInfo>();
        engine::Object* prompt = view ? Child(view->AwardLayout(), 1) : nullptr;
        if (!prompt || !prompt->activeInHierarchy()) continue;
        if (auto* button = prompt->GetComponent<engine::ui::Button>(); button && button->IsInteractable()) return button;
    }
    return nullptr;
}

void AwardItemController::OpenBagView() {
    engine::Object* holder = content.Get();
    if (!holder) return;
    built_ = true;
    engine::Transform& t = holder->transform();
    while (t.childCount() > 0) {
        engine::Object& old = t.GetChild(0)->object();
        old.transform().SetParent(nullptr);
        engine::Object::Destroy(&old);
    }
    const std::vector<AwardItem> rows = LoadAwardXML::awardList;
    const int c = m_credit;
    int holding = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Object* view = engine::Assets::Instantiate(kRowTemplate, &t);
        auto* info = view ? view->GetComponent<awardItemInfo>() : nullptr;
        if (!info) {
            engine::Log::Error(kTag, std::string("row template ") + kRowTemplate + " is missing");
            break;
        }
        const std::string claim = LanguageAutoSet::GetLang(10804, "领取");
        if (engine::ui::Text* text = info->claimTxt.Get()) text->SetText(claim);
        if (engine::ui::Text* text = info->awardTxt.Get()) text->SetText(claim);
        engine::Object* bar = Child(view, 0);
        if (i == 0) {
            ShowSprite(view, "ui/LevelAward/creditImagebg1");
            ShowSprite(bar, "ui/LevelAward/creditImageTop1");
        } else if (i + 1 == rows.size()) {
            ShowSprite(view, "ui/LevelAward/awardCritebg2");
            ShowSprite(bar, "ui/LevelAward/creditImageTop2");
        }
        // Every step shows its medal, the ladder's foot included: the player starts on that
        // medal, and a row template of ours has no picture of its own to show instead.
        ShowMedal(Child(view, 3), rows[i].iconPath);
        // The ladder climbs: the first segment at the foot of the content, each next one above.
        view->transform().SetLocalPosition({0.0f, kRowHeight * static_cast<float>(i + 1), 0.0f});
        view->transform().SetLocalScale({1.0f, 1.0f, 1.0f});

        AwardItem row = rows[i];
        const float fill = SegmentFill(row, c);
        auto* barImage = bar ? bar->GetComponent<engine::ui::Image>() : nullptr;
        if (barImage) barImage->SetFillAmount(fill);
        bool reached = false;
        if (c > row.maxCredit && c >= row.Credit) {
            engine::Log::Debug(kTag, "211");
            reached = MarkReached(row, c);
        } else if (c >= row.Credit) {
            if (holding < 0) holding = static_cast<int>(i);
            if (engine::Object* marker = Child(view, 4)) {
                marker->SetActive(true);
                if (auto* text = Child(marker, 1) ? Child(marker, 1)->GetComponent<engine::ui::Text>() : nullptr)
                    text->SetText(std::to_string(c));
                const engine::Vector3 at = marker->transform().localPosition();
                marker->transform().SetLocalPosition({at.x, (1.0f - fill) * -kRowHeight, 0.0f});
                // The credit stands on the side of the arrow away from the nearer step line,
                // where each step writes its own credit: never over that number, and never under
                // the ladder's foot, where the view cuts it off.
                if (engine::Object* text = Child(marker, 1)) {
                    const engine::Vector3 was = text->transform().localPosition();
                    const float away = fill < 0.5f ? kMarkerTextLift : -kMarkerTextLift;
                    text->transform().SetLocalPosition({was.x, away, was.z});
                }
            }
            engine::Log::Debug(kTag, "(float)m_credit/awarditem[i].maxCredit!" + std::to_string(c) + ":" +
                                         std::to_string(row.maxCredit));
            reached = MarkReached(row, c);
        }
        info->SetAwardItemInfo(row);
        if (reached) updateAwardButton(row);
    }
    if (auto* rect = holder->GetComponent<engine::ui::RectTransform>()) {
        engine::Vector2 size = rect->sizeDelta();
        size.y = kRowHeight * static_cast<float>(rows.size());
        rect->SetSizeDelta(size);
        // The ladder opens on the segment that holds the credit, in the middle of the view.
        engine::ui::RectTransform* view = rect->parentRect();
        if (holding >= 0 && view) {
            const float viewHeight = view->rect().height;
            const float lowest = std::min(0.0f, viewHeight - size.y);
            const float y = viewHeight / 2.0f - kRowHeight * (static_cast<float>(holding) + 0.5f);
            rect->SetAnchoredPosition({rect->anchoredPosition().x, std::clamp(y, lowest, 0.0f)});
        }
    }
}

}  // namespace tumble
