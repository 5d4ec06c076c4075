#include "match/HudTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Names.h"
#include "core/TextUpMoveController.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "match/BallTemplates.h"
#include "match/GoldSystemController.h"

namespace tumble {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

constexpr float kSlotSize = 56.0f;
constexpr Vector2 kLineSize{460.0f, 54.0f};

engine::ui::Text* AddText(Object& o, int size, engine::ui::TextAnchor alignment, Color color) {
    auto* text = o.AddComponent<engine::ui::Text>();
    // Names are typed by players: shown as they are, never read as markup.
    text->supportRichText = false;
    text->fontSize = size;
    text->alignment = alignment;
    text->SetColor(color);
    text->raycastTarget = false;
    return text;
}

void BuildBulletBg(Object& root) {
    root.AddComponent<engine::ui::RectTransform>()->SetSizeDelta(Vector2(kSlotSize));
    auto* image = root.AddComponent<engine::ui::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    if (auto sprite = engine::Assets::Load<engine::Sprite>(names::kBulletBoxSprite)) image->SetSprite(*sprite);
}

void BuildHitTip(Object& root) {
    root.AddComponent<engine::ui::RectTransform>()->SetSizeDelta(kLineSize);
    // The root's image is the line's icon (knocked down or eliminated); the names stand either side.
    auto* icon = root.AddComponent<engine::ui::Image>();
    icon->SetColor(Color(1.0f, 0.45f, 0.2f, 0.95f));
    icon->raycastTarget = false;
    Object* who1 = engine::ui::CreateUiObject(names::kWho1, &root.transform(), {200.0f, kLineSize.y}, {-130.0f, 0.0f});
    AddText(*who1, 26, engine::ui::TextAnchor::MiddleRight, Color(1.0f, 1.0f, 0.55f));
    Object* who2 = engine::ui::CreateUiObject(names::kWho2, &root.transform(), {200.0f, kLineSize.y}, {130.0f, 0.0f});
    AddText(*who2, 26, engine::ui::TextAnchor::MiddleLeft, Color::White());
}

void BuildMoveUpText(Object& root) {
    root.AddComponent<engine::ui::RectTransform>()->SetSizeDelta(Vector2(160.0f, 50.0f));
    AddText(root, 36, engine::ui::TextAnchor::MiddleLeft, Color(1.0f, 0.85f, 0.15f));
    root.AddComponent<TextUpMoveController>();
}

void BuildGoldBurst(Object& root) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {engine::ParticleBurst{0.0f, 24}};
    ps->shape = engine::ParticleShape::Hemisphere;
    ps->shapeRadius = 0.3f;
    ps->startSpeed = {2.0f, 4.0f};
    ps->startSize = {0.15f, 0.3f};
    ps->startLifetime = {0.6f, 1.0f};
    ps->startColor = Color(1.0f, 0.85f, 0.1f);
    ps->startColor2 = Color(1.0f, 0.95f, 0.5f);
    ps->gravityModifier = 0.8f;
    ps->endColorMultiplier = Color(1.0f, 1.0f, 1.0f, 0.0f);
    ps->stopAction = engine::ParticleStopAction::Destroy;
    // Over a match HUD the coins fly to its coin icon, a fifth of the way each frame.
    root.AddComponent<GoldSystemController>()->speed = 0.2f;
}

// The screen-edge arrows' pictures. An arrow at rest points down (the way it points from the
// bottom edge); the tower tip is a round badge the gunner's face sits on.
std::shared_ptr<engine::Sprite> ArrowSprite(const char* name, Color colour, bool badge) {
    constexpr int kSize = 32;
    auto image = std::make_shared<engine::Image>(kSize, kSize, Color(0, 0, 0, 0));
    const float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = static_cast<float>(x) - c;
            bool inside = false;
            if (badge) {
                inside = std::hypot(dx, static_cast<float>(y) - c) <= c;
            } else {
                // Rows run top to bottom: the wide end on top, the point at the bottom.
                const float halfWidth = c * (1.0f - static_cast<float>(y) / (kSize - 1));
                inside = std::fabs(dx) <= halfWidth;
            }
            if (inside) image->SetPixel(x, y, colour);
        }
    image->name = name;
    image->Touch();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = image;
    sprite->name = name;
    return sprite;
}

void RegisterArrowSprites() {
    using engine::Assets;
    const Color blue(0.2f, 0.6f, 1.0f), red(1.0f, 0.25f, 0.3f);
    Assets::Register<engine::Sprite>(names::kBlueArrowSprite, ArrowSprite("bluearrow", blue, false));
    Assets::Register<engine::Sprite>(names::kRedArrowSprite, ArrowSprite("redarrow", red, false));
    Assets::Register<engine::Sprite>(names::kBlueTowerTipSprite, ArrowSprite("bluetowertip", blue, true));
    Assets::Register<engine::Sprite>(names::kRedTowerTipSprite, ArrowSprite("redtowertip", red, true));
    // One face per bot skin, by skin + 1, each in its bot's colour.
    const Color faces[] = {Color(1.0f, 0.78f, 0.12f), Color(0.2f, 0.82f, 0.55f), Color(0.75f, 0.4f, 1.0f),
                           Color(1.0f, 0.5f, 0.2f)};
    auto atlas = std::make_shared<std::vector<engine::Sprite>>();
    for (int i = 0; i < 4; ++i) {
        const std::string name = names::kBotFaceSpritePrefix + std::to_string(i + 1);
        atlas->push_back(*ArrowSprite(name.c_str(), faces[i], true));
    }
    Assets::Register<std::vector<engine::Sprite>>(names::kBotFaceAtlas, atlas);
}

}  // namespace

void RegisterHudTemplates() {
    using engine::Assets;
    // The ball looks carry the pip sprites; a HUD built without them still draws its pips.
    if (!Assets::Load<engine::Sprite>(names::kBulletIconSprite)) RegisterPipSprites();
    if (!Assets::Load<engine::Sprite>(names::kBlueArrowSprite)) RegisterArrowSprites();
    if (Assets::HasTemplate(names::kBulletBgTemplate)) return;
    Assets::RegisterTemplate(names::kBulletBgTemplate, BuildBulletBg);
    Assets::RegisterTemplate(names::kHitTipTemplate, BuildHitTip);
    Assets::RegisterTemplate(names::kMoveUpTextTemplate, BuildMoveUpText);
    Assets::RegisterTemplate(names::kGoldBurstTemplate, BuildGoldBurst);
}

}  // namespace tumble
