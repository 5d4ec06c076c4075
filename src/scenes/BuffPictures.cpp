/*
 * Draws the buff icons and the capsule eggs pixel by pixel and registers them as assets. For each
 * icon number LookOf picks a glyph and a colour, and IconSprite tests the pixels against the badge
 * circle and then InGlyph; EggSprite does the same with an egg outline. RegisterBuffPictures looks
 * up each asset first and paints only what is not there, so it can be called again, and it has to
 * run before a scene loads the sprites.
 */
#include "scenes/BuffPictures.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Image.h"

namespace tumble {
namespace {

using engine::Color;

constexpr int kIconSize = 64;
constexpr int kIconCount = 18;
constexpr float kBadge = 0.78f;      ///< the badge's radius, a share of half the icon
// The badge spans from 0.2 - 0.78 = -0.58 to 0.2 + 0.78 = 0.98 of the half height, so it stays
// inside the image; a rise above 0.22 would clip its top.
constexpr float kBadgeRise = 0.2f;   ///< how far its centre sits above the icon's

/// What an icon's badge shows, by the buff it stands for.
enum class Glyph { Shield, Ball, Cannon, Arrow, Heart, Star, Clover, Shirt };

struct IconLook {
    Glyph glyph;
    Color colour;
};

IconLook LookOf(int icon) {
    const Color blue(0.25f, 0.55f, 0.95f), red(0.95f, 0.3f, 0.35f), green(0.25f, 0.75f, 0.4f),
        gold(0.95f, 0.7f, 0.15f), purple(0.65f, 0.4f, 0.9f), orange(1.0f, 0.5f, 0.2f);
    switch (icon) {
        case 1: return {Glyph::Shield, blue};
        case 2: return {Glyph::Shield, purple};
        case 3: return {Glyph::Arrow, green};
        case 4: return {Glyph::Cannon, orange};
        case 5: return {Glyph::Ball, orange};
        case 6: return {Glyph::Shield, orange};
        case 7: return {Glyph::Clover, green};
        case 8: return {Glyph::Heart, red};
        case 9: return {Glyph::Ball, blue};
        case 10: return {Glyph::Cannon, blue};
        case 11: return {Glyph::Ball, gold};
        case 12: return {Glyph::Star, gold};
        case 13: return {Glyph::Shield, green};
        case 14: return {Glyph::Ball, purple};
        case 15: return {Glyph::Cannon, purple};
        case 16: return {Glyph::Shirt, red};
        case 17: return {Glyph::Cannon, green};
        // Takes icon 18 and any number outside 1 to 18.
        default: return {Glyph::Cannon, gold};
    }
}

/// Whether the glyph covers (x, y), both in -1..1 with y up.
bool InGlyph(Glyph glyph, float x, float y) {
    const float ax = std::fabs(x);
    switch (glyph) {
        // The lower edge climbs with ax, from -0.6 in the middle to about -0.2 at the sides, which
        // makes the point.
        case Glyph::Shield: return ax < 0.45f && y < 0.5f && y > -0.6f + ax * 0.9f;
        case Glyph::Ball: return std::hypot(x, y) < 0.45f;
        case Glyph::Cannon: return std::hypot(x + 0.15f, y + 0.15f) < 0.3f || (std::fabs(y - x) < 0.18f && x > -0.1f && x < 0.5f);
        // The first test reduces to |0.9 * ax + y + 0.1| < 0.18, a chevron with its apex up: at x
        // = 0 it covers y from -0.28 to 0.08, and its arms fall away to both sides.
        case Glyph::Arrow: return std::fabs(ax * 0.9f - (y + 0.1f) * -1.0f) < 0.18f && y > -0.55f && y < 0.45f;
        case Glyph::Heart:
            return std::hypot(x - 0.2f, y - 0.15f) < 0.23f || std::hypot(x + 0.2f, y - 0.15f) < 0.23f ||
                   (y <= 0.15f && y > -0.55f + ax * 1.4f);
        case Glyph::Star: {
            const float a = std::atan2(y, x);
            const float r = std::hypot(x, y);
            // |cos(2.5a)| peaks every 72 degrees, giving five points that reach r = 0.5; halfway
            // between them the radius drops to 0.22.
            return r < 0.22f + 0.28f * std::pow(std::fabs(std::cos(2.5f * a)), 3.0f);
        }
        case Glyph::Clover:
            return std::hypot(x, y - 0.22f) < 0.2f || std::hypot(x - 0.22f, y) < 0.2f ||
                   std::hypot(x + 0.22f, y) < 0.2f || std::hypot(x, y + 0.22f) < 0.2f;
        case Glyph::Shirt: return (ax < 0.3f && y < 0.35f && y > -0.5f) || (ax < 0.55f && y < 0.35f && y > 0.05f);
    }
    return false;
}

engine::Sprite IconSprite(int icon) {
    const IconLook look = LookOf(icon);
    auto image = std::make_shared<engine::Image>(kIconSize, kIconSize, Color(0, 0, 0, 0));
    const float c = (kIconSize - 1) * 0.5f;
    for (int py = 0; py < kIconSize; ++py)
        for (int px = 0; px < kIconSize; ++px) {
            // The badge sits high in its square and leaves a band below it for a caption; it
            // is drawn in -1..1 of its own size.
            const float x = (static_cast<float>(px) - c) / (c * kBadge);
            // With c = 31.5, row 1 gives about 0.98 and row 49 about -0.97, so the badge fills
            // those rows and rows 50 to 63 stay clear.
            const float y = ((c - static_cast<float>(py)) / c - kBadgeRise) / kBadge;  // rows run top to bottom
            const float r = std::hypot(x, y);
            if (r > 1.0f) continue;
            Color colour = r > 0.86f ? Color::White() : look.colour;
            if (r <= 0.86f && InGlyph(look.glyph, x, y)) colour = Color::White();
            image->SetPixel(px, py, colour);
        }
    image->name = "buff" + std::to_string(icon);
    image->Touch();
    engine::Sprite sprite;
    sprite.texture = image;
    sprite.name = image->name;
    return sprite;
}

/// An egg standing upright: the coloured cap over a white base, with a shine.
std::shared_ptr<engine::Sprite> EggSprite(const char* name, Color colour) {
    constexpr int kW = 48, kH = 64;
    auto image = std::make_shared<engine::Image>(kW, kH, Color(0, 0, 0, 0));
    for (int py = 0; py < kH; ++py)
        for (int px = 0; px < kW; ++px) {
            const float x = (static_cast<float>(px) - (kW - 1) * 0.5f) / ((kW - 1) * 0.5f);
            const float y = ((kH - 1) * 0.5f - static_cast<float>(py)) / ((kH - 1) * 0.5f);
            // Narrower towards the top, as an egg is.
            const float halfWidth = 1.0f - 0.18f * (y + 1.0f) * 0.5f;
            // halfWidth is 1 at the bottom, 0.91 at mid height and 0.82 at the top.
            if (x * x / (halfWidth * halfWidth) + y * y > 1.0f) continue;
            Color pixel = y > -0.05f ? colour : Color(0.97f, 0.96f, 1.0f);
            // The seam and the shine replace the cap or base colour, so they come after it; the
            // seam covers y from -0.1 to 0, three of the 64 rows.
            if (std::fabs(y + 0.05f) < 0.05f) pixel = Color(0.3f, 0.25f, 0.4f);
            if (std::hypot(x + 0.35f, y - 0.45f) < 0.14f) pixel = Color::White();
            image->SetPixel(px, py, pixel);
        }
    image->name = name;
    image->Touch();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = image;
    sprite->name = name;
    return sprite;
}

}  // namespace

void RegisterBuffPictures() {
    using engine::Assets;
    if (!Assets::Load<std::vector<engine::Sprite>>(names::kBuffIconAtlas)) {
        auto atlas = std::make_shared<std::vector<engine::Sprite>>();
        // Icon n lands at index n - 1 but is named "buff" + n, so the name, not the index, carries
        // the number.
        for (int icon = 1; icon <= kIconCount; ++icon) atlas->push_back(IconSprite(icon));
        Assets::Register<std::vector<engine::Sprite>>(names::kBuffIconAtlas, atlas);
    }
    struct Egg {
        const char* name;
        Color colour;
    };
    for (const Egg& egg : {Egg{"blueegg", Color(0.3f, 0.6f, 1.0f)}, Egg{"redegg", Color(1.0f, 0.35f, 0.4f)},
                           Egg{"greenegg", Color(0.3f, 0.8f, 0.45f)}, Egg{"goldegg", Color(1.0f, 0.78f, 0.2f)}}) {
        const std::string path = std::string(names::kCapsuleEggPrefix) + egg.name;
        // Each egg is checked on its own, so one that is already registered stays and the others
        // are still painted.
        if (!Assets::Load<engine::Sprite>(path)) Assets::Register<engine::Sprite>(path, EggSprite(egg.name, egg.colour));
    }
}

}  // namespace tumble
