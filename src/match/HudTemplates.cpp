#include "match/HudTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/LanguageAutoSet.h"
#include "core/Names.h"
#include "core/TextUpMoveController.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "match/BallTemplates.h"
#include "match/GoldSystemController.h"
#include "match/ScoreBoard.h"

namespace tumble {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

constexpr float kSlotSize = 56.0f;
constexpr Vector2 kLineSize{460.0f, 54.0f};
constexpr int kBoardPlaces = ScoreBoard::kRows;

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
    AddCoinBurst(root, Color(1.0f, 0.85f, 0.1f), Color(1.0f, 0.95f, 0.5f));
    // Over a match HUD the coins fly to its coin icon, a fifth of the way each frame.
    root.AddComponent<GoldSystemController>()->speed = 0.2f;
}

// A sprite showing the whole of a painted image.
std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::Image>& image, const char* name) {
    image->name = name;
    image->Touch();
    return std::make_shared<engine::Sprite>(engine::Sprite{image, Vector2(0.0f), Vector2(1.0f), name});
}

// The screen-edge arrows' pictures. An arrow at rest points down (the way it points from the
// bottom edge); the tower tip is a round badge the gunner's face sits on.
std::shared_ptr<engine::Sprite> ArrowSprite(const char* name, Color colour, bool badge) {
    constexpr int kSize = 32;
    auto image = ShapeImage(kSize, colour, [badge](float dx, float y, float c) {
        if (badge) return std::hypot(dx, y - c) <= c;
        // Rows run top to bottom: the wide end on top, the point at the bottom.
        return std::fabs(dx) <= c * (1.0f - y / (kSize - 1));
    });
    return SpriteOf(image, name);
}

// A bot's face for its screen-edge arrow and the tower's gunner icon: a round head in the bot's
// colour with a dark rim, two eyes looking ahead and a smile, so an icon reads as somebody.
std::shared_ptr<engine::Sprite> BotFaceSprite(const std::string& name, Color colour) {
    constexpr int kSize = 48;
    constexpr float kC = kSize * 0.5f;
    const Color rim(colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.5f), ink(0.12f, 0.08f, 0.2f);
    auto image = std::make_shared<engine::Image>(kSize, kSize, Color(0, 0, 0, 0));
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            // Rows run top to bottom: y grows downwards from the middle.
            const float x = static_cast<float>(px) + 0.5f - kC, y = static_cast<float>(py) + 0.5f - kC;
            const float d = std::hypot(x, y);
            if (d > kC - 0.5f) continue;
            Color c = d > kC - 3.5f ? rim : colour;
            if (d <= kC - 3.5f) {
                if (std::hypot(x + 9.0f, y + 11.0f) < 4.0f) c = Color::Lerp(colour, Color::White(), 0.55f);
                for (float side : {-1.0f, 1.0f}) {
                    const float ex = x - side * 7.5f, ey = y + 3.0f;
                    if (std::hypot(ex / 4.2f, ey / 5.2f) <= 1.0f) c = Color::White();
                    if (std::hypot(ex, ey - 1.2f) < 2.7f) c = ink;
                }
                // The smile: the lower part of a ring under the eyes.
                const float m = std::hypot(x, y - 2.0f);
                if (y > 6.5f && m > 8.0f && m < 10.5f) c = ink;
            }
            image->SetPixel(px, py, c);
        }
    return SpriteOf(image, name.c_str());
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
        atlas->push_back(*BotFaceSprite(name, faces[i]));
        // The same face, by skin, on the icon over the tower while that bot mans it.
        auto icon = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
        icon->name = "icon" + std::to_string(i);
        icon->mainTexture = atlas->back().texture;
        icon->renderQueue = 3000;
        Assets::Register<engine::Material>(names::kHoldPlayerMaterialPrefix + std::to_string(i), icon);
    }
    Assets::Register<std::vector<engine::Sprite>>(names::kBotFaceAtlas, atlas);
}

// The pictures the image table names. They carry no writing, so every language's folder holds the
// same ones; the widgets tint them (the hit feed by the line's kind, the title and the button by
// their own colours), so they are painted in greys, drawn at half the widget's size.
bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return std::hypot(x - cx, y - cy) <= r && x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

std::shared_ptr<engine::Sprite> Picture(const char* name, int width, int height,
                                        const std::function<Color(float x, float y)>& paint) {
    auto image = std::make_shared<engine::Image>(width, height, Color(0, 0, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image->SetPixel(x, y, paint(x + 0.5f, y + 0.5f));
    return SpriteOf(image, name);
}

// A hit feed line: a banner between the two names with the kind's badge in the middle, a ball
// with its speed lines for a knock-down, a crossed disc for an elimination.
std::shared_ptr<engine::Sprite> HitFeedPicture(const char* name, bool eliminated) {
    constexpr int kW = 230, kH = 27;
    return Picture(name, kW, kH, [eliminated](float x, float y) {
        const float cx = kW * 0.5f, cy = kH * 0.5f;
        const float d = std::hypot(x - cx, y - cy);
        const Color banner(1.0f, 1.0f, 1.0f, 0.85f), badge(0.3f, 0.3f, 0.3f, 1.0f), mark(1.0f, 1.0f, 1.0f, 1.0f);
        if (eliminated) {
            if (d <= 11.0f) {
                const float u = x - cx, v = y - cy;
                return std::fabs(u - v) < 2.2f || std::fabs(u + v) < 2.2f ? mark : badge;
            }
        } else {
            // The speed lines stay clear of the thrower's name, which ends 15 pixels left of the middle.
            if (d <= 8.0f) return std::hypot(x - cx + 2.5f, y - cy + 2.5f) <= 2.5f ? mark : badge;
            for (float line : {-4.0f, 0.0f, 4.0f})
                if (std::fabs(y - cy - line) < 1.0f && x > cx - 14.0f + std::fabs(line) * 0.5f && x < cx - 9.0f) return badge;
        }
        return InRoundedRect(x, y, 0.0f, 0.0f, kW, kH, kH * 0.5f) ? banner : Color(0, 0, 0, 0);
    });
}

// The result screen's title: a ribbon with folded tails and a fine inner border.
std::shared_ptr<engine::Sprite> WinPicture() {
    constexpr int kW = 210, kH = 70;
    return Picture(names::kResultWinPicture, kW, kH, [](float x, float y) {
        const Color body(1.0f, 1.0f, 1.0f, 1.0f), border(0.82f, 0.82f, 0.82f, 1.0f), tail(0.72f, 0.72f, 0.72f, 1.0f);
        if (InRoundedRect(x, y, 22.0f, 4.0f, kW - 22.0f, kH - 12.0f, 8.0f))
            return InRoundedRect(x, y, 27.0f, 9.0f, kW - 27.0f, kH - 17.0f, 5.0f) &&
                           !InRoundedRect(x, y, 29.0f, 11.0f, kW - 29.0f, kH - 19.0f, 4.0f)
                       ? border
                       : body;
        // Each tail is cut by a notch at its outer end.
        const float outer = std::min(x, kW - x);
        if (y > 16.0f && y < kH - 2.0f && outer < 26.0f) {
            const float notch = 10.0f * (1.0f - std::fabs(y - (kH + 14.0f) * 0.5f) / ((kH - 18.0f) * 0.5f));
            if (outer > notch) return tail;
        }
        return Color(0, 0, 0, 0);
    });
}

// The fourfold claim: a rounded button with a light top half and a rim.
std::shared_ptr<engine::Sprite> ClaimX4Picture() {
    constexpr int kW = 200, kH = 70;
    return Picture(names::kResultClaimX4Picture, kW, kH, [](float x, float y) {
        if (!InRoundedRect(x, y, 0.0f, 0.0f, kW, kH, 24.0f)) return Color(0, 0, 0, 0);
        if (!InRoundedRect(x, y, 3.0f, 3.0f, kW - 3.0f, kH - 3.0f, 21.0f)) return Color(0.62f, 0.62f, 0.62f, 1.0f);
        return y < kH * 0.5f ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Color(0.86f, 0.86f, 0.86f, 1.0f);
    });
}

// Digits as 3x5 cells, rows top to bottom, the high bit the left column: drawn into pictures
// where a number belongs to the picture itself (the board's place badges).
constexpr unsigned char kDigitCells[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7},
                                              {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2},
                                              {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

/// Whether (u, v) in [0, 1) of a digit's box falls on one of its cells.
bool OnDigit(int digit, float u, float v) {
    if (digit < 0 || digit > 9 || u < 0.0f || v < 0.0f || u >= 1.0f || v >= 1.0f) return false;
    const int column = static_cast<int>(u * 3.0f), row = static_cast<int>(v * 5.0f);
    return (kDigitCells[digit][row] >> (2 - column)) & 1;
}

// A place badge: a round medal with a rim, the place's number in it and, for the podium places,
// two ribbon tails under it. With `tinted` it is painted in greys without the number, for a
// widget that colours it and writes the number over it (the rank list).
std::shared_ptr<engine::Sprite> PlaceBadge(const char* name, int place, Color face, bool tinted) {
    constexpr int kSize = 64;
    const Color rim = tinted ? Color(0.72f, 0.72f, 0.72f) : Color(face.r * 0.7f, face.g * 0.7f, face.b * 0.7f);
    const Color body = tinted ? Color::White() : face;
    const Color ribbon = tinted ? Color(0.6f, 0.6f, 0.6f) : Color(0.85f, 0.2f, 0.25f);
    const Color ink = place <= 3 ? Color(0.35f, 0.2f, 0.05f) : Color::White();
    const bool podium = place <= 3;
    return Picture(name, kSize, kSize, [=](float x, float y) {
        const float cx = kSize * 0.5f, cy = podium ? 26.0f : kSize * 0.5f, r = podium ? 24.0f : 28.0f;
        const float d = std::hypot(x - cx, y - cy);
        if (d <= r) {
            if (d > r - 4.0f) return rim;
            // The number fills the middle third of the disc, in cells twice as tall as wide.
            if (!tinted && OnDigit(place, (x - (cx - 7.5f)) / 15.0f, (y - (cy - 12.5f)) / 25.0f)) return ink;
            // A light crescent on the upper left gives the medal its roundness.
            return std::hypot(x - cx + 8.0f, y - cy + 8.0f) < 6.0f ? Color::Lerp(body, Color::White(), 0.6f) : body;
        }
        if (podium && y > cy + 10.0f && y < kSize - 1.0f) {
            // Each tail slants out from under the disc and ends in a notch.
            for (float side : {-1.0f, 1.0f}) {
                const float along = (y - cy - 10.0f) / (kSize - cy - 11.0f);
                const float centre = cx + side * (6.0f + 8.0f * along);
                if (std::fabs(x - centre) < 6.0f && !(along > 0.8f && std::fabs(x - centre) < (along - 0.8f) * 25.0f))
                    return ribbon;
            }
        }
        return Color(0, 0, 0, 0);
    });
}

// A gold coin: a rim, a raised face and a stamped band across it, for every coin counter.
std::shared_ptr<engine::Sprite> CoinPicture(const char* name) {
    constexpr int kSize = 64;
    return Picture(name, kSize, kSize, [](float x, float y) {
        const float c = kSize * 0.5f, d = std::hypot(x - c, y - c);
        const Color rim(0.85f, 0.55f, 0.05f), face(1.0f, 0.8f, 0.15f), mark(0.9f, 0.62f, 0.08f);
        if (d > 30.0f) return Color(0, 0, 0, 0);
        if (d > 26.0f) return rim;
        if (std::hypot(x - c + 9.0f, y - c + 9.0f) < 5.0f) return Color(1.0f, 0.95f, 0.7f);
        // A star-less stamp: a ring and a bar, so the coin reads at any size.
        if ((d > 15.0f && d < 18.0f) || (std::fabs(x - c) < 3.0f && std::fabs(y - c) < 10.0f)) return mark;
        return face;
    });
}

// A medal of a tier: a plaque with a rim in the tier's metal round a pale face the medal's name
// is written on, and the level's studs (one to three) along its lower rim. The widgets that show
// it are wider than tall, so it is drawn wide.
std::shared_ptr<engine::Sprite> MedalPicture(const std::string& name, Color metal, int level) {
    constexpr int kW = 96, kH = 48;
    const Color face = Color::Lerp(metal, Color::White(), 0.75f), dark(metal.r * 0.6f, metal.g * 0.6f, metal.b * 0.6f);
    return Picture(name.c_str(), kW, kH, [=](float x, float y) {
        if (!InRoundedRect(x, y, 0.0f, 0.0f, kW, kH, 14.0f)) return Color(0, 0, 0, 0);
        if (InRoundedRect(x, y, 5.0f, 5.0f, kW - 5.0f, kH - 5.0f, 10.0f)) return face;
        for (int i = 0; i < level; ++i) {
            const float sx = kW * 0.5f + (static_cast<float>(i) - (level - 1) * 0.5f) * 10.0f;
            if (std::hypot(x - sx, y - (kH - 2.5f)) < 2.6f) return Color::White();
        }
        return InRoundedRect(x, y, 1.5f, 1.5f, kW - 1.5f, kH - 1.5f, 12.5f) ? metal : dark;
    });
}

void RegisterBadgePictures() {
    const Color faces[kBoardPlaces] = {Color(1.0f, 0.8f, 0.15f), Color(0.8f, 0.83f, 0.88f), Color(0.85f, 0.55f, 0.3f),
                                           Color(0.3f, 0.55f, 0.9f), Color(0.45f, 0.45f, 0.55f)};
    for (int place = 1; place <= kBoardPlaces; ++place) {
        const std::string name = names::kPlaceIconSpritePrefix + std::to_string(place);
        engine::Assets::Register<engine::Sprite>(name, PlaceBadge(name.c_str(), place, faces[place - 1], false));
    }
    // The rank list tints its first three places itself and writes their numbers over them.
    const char* const rankPictures[3] = {names::kRankFirstPicture, names::kRankSecondPicture, names::kRankThirdPicture};
    for (int place = 1; place <= 3; ++place)
        engine::Assets::Register<engine::Sprite>(rankPictures[place - 1],
                                                 PlaceBadge(rankPictures[place - 1], place, Color::White(), true));
    engine::Assets::Register<engine::Sprite>(names::kCoinSprite, CoinPicture(names::kCoinSprite));
    // The medal table numbers its pictures by rank, three levels to a tier: bronze, silver,
    // gold, platinum, diamond. Both of its picture names point at the same medal.
    const Color metals[5] = {Color(0.8f, 0.5f, 0.25f), Color(0.7f, 0.74f, 0.8f), Color(1.0f, 0.78f, 0.15f),
                             Color(0.3f, 0.78f, 0.75f), Color(0.35f, 0.55f, 1.0f)};
    for (int rank = 1; rank <= 15; ++rank) {
        const std::string name = std::string(names::kMedalPictureFolder) + "madel" + std::to_string(rank);
        auto medal = MedalPicture(name, metals[(rank - 1) / 3], (rank - 1) % 3 + 1);
        engine::Assets::Register<engine::Sprite>(name, medal);
        engine::Assets::Register<engine::Sprite>(std::string(names::kMedalPictureFolder) + "madelImage" + std::to_string(rank),
                                                 medal);
    }
    // The lobby's globe: sea and a few continents, the walker's world.
    engine::Assets::Register<engine::Sprite>(names::kEarthSprite, Picture(names::kEarthSprite, 64, 64, [](float x, float y) {
        const float d = std::hypot(x - 32.0f, y - 32.0f);
        if (d > 31.0f) return Color(0, 0, 0, 0);
        const Color land(0.3f, 0.75f, 0.35f), sea(0.25f, 0.55f, 0.95f);
        const bool onLand = std::hypot(x - 22.0f, y - 22.0f) < 11.0f || std::hypot(x - 42.0f, y - 40.0f) < 13.0f ||
                            std::hypot(x - 18.0f, y - 46.0f) < 6.0f;
        return d > 28.5f ? Color(0.15f, 0.35f, 0.7f) : onLand ? land : sea;
    }));
    // The mark of a look in use: a white tick on a green tag.
    engine::Assets::Register<engine::Sprite>(names::kInUseSprite, Picture(names::kInUseSprite, 56, 32, [](float x, float y) {
        if (!InRoundedRect(x, y, 0.0f, 0.0f, 56.0f, 32.0f, 9.0f)) return Color(0, 0, 0, 0);
        const bool shortLimb = x > 17.0f && x < 26.0f && std::fabs(y - (x - 1.0f)) < 2.6f;
        const bool longLimb = x >= 24.0f && x < 40.0f && std::fabs(y - (24.0f - (x - 24.0f) * 1.0f)) < 2.6f;
        return shortLimb || longLimb ? Color::White() : Color(0.3f, 0.8f, 0.35f);
    }));
    // A badge's dot: a white disc with a lighter shine, tinted by the badge's own colour.
    engine::Assets::Register<engine::Sprite>(names::kDotSprite, Picture(names::kDotSprite, 32, 32, [](float x, float y) {
        const float d = std::hypot(x - 16.0f, y - 16.0f);
        if (d > 15.5f) return Color(0, 0, 0, 0);
        return std::hypot(x - 12.0f, y - 11.0f) < 4.0f ? Color::White() : Color(0.9f, 0.9f, 0.9f);
    }));
    // The swipe hint's hand: a finger pointing up out of a fist, in skin colour with a darker
    // rim and a pale nail, so the newcomer reads "drag like this" without a word.
    engine::Assets::Register<engine::Sprite>(names::kFingerSprite, Picture(names::kFingerSprite, 64, 64, [](float x, float y) {
        const auto hand = [&](float in) {
            const bool finger = (std::fabs(x - 30.0f) < 7.0f - in && y > 11.0f && y < 40.0f) ||
                                std::hypot(x - 30.0f, y - 11.0f) < 7.0f - in;
            return finger || InRoundedRect(x, y, 15.0f + in, 31.0f + in, 51.0f - in, 61.0f - in, 11.0f - in);
        };
        if (!hand(0.0f)) return Color(0, 0, 0, 0);
        if (!hand(2.5f)) return Color(0.55f, 0.33f, 0.2f);
        if (std::hypot(x - 30.0f, y - 11.5f) < 3.8f) return Color(1.0f, 0.93f, 0.88f);
        return Color(1.0f, 0.8f, 0.62f);
    }));
}

void RegisterTablePictures() {
    const std::shared_ptr<engine::Sprite> pictures[] = {HitFeedPicture(names::kHitFeedDownPicture, false),
                                                        HitFeedPicture(names::kHitFeedOutPicture, true), WinPicture(),
                                                        ClaimX4Picture()};
    for (SystemLanguage language :
         {SystemLanguage::ChineseSimplified, SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
        const std::string folder = LanguageAutoSet::PictureFolder(GameData::PathPrefixOf(language));
        for (const auto& picture : pictures) engine::Assets::Register<engine::Sprite>(folder + picture->name, picture);
    }
}

}  // namespace

void RegisterHudTemplates() {
    using engine::Assets;
    // The ball looks carry the pip sprites; a HUD built without them still draws its pips.
    if (!Assets::Load<engine::Sprite>(names::kBulletIconSprite)) RegisterPipSprites();
    if (!Assets::Load<engine::Sprite>(names::kBlueArrowSprite)) RegisterArrowSprites();
    if (!Assets::Load<engine::Sprite>(LanguageAutoSet::PictureFolder("") + names::kResultWinPicture))
        RegisterTablePictures();
    if (!Assets::Load<engine::Sprite>(names::kCoinSprite)) RegisterBadgePictures();
    if (Assets::HasTemplate(names::kBulletBgTemplate)) return;
    Assets::RegisterTemplate(names::kBulletBgTemplate, BuildBulletBg);
    Assets::RegisterTemplate(names::kHitTipTemplate, BuildHitTip);
    Assets::RegisterTemplate(names::kMoveUpTextTemplate, BuildMoveUpText);
    Assets::RegisterTemplate(names::kGoldBurstTemplate, BuildGoldBurst);
}

void AddCoinBurst(Object& root, Color from, Color to) {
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
    ps->startColor = from;
    ps->startColor2 = to;
    ps->gravityModifier = 0.8f;
    ps->endColorMultiplier = Color(1.0f, 1.0f, 1.0f, 0.0f);
    ps->stopAction = engine::ParticleStopAction::Destroy;
}

std::shared_ptr<engine::Image> ShapeImage(int size, Color colour,
                                          const std::function<bool(float dx, float y, float c)>& inside) {
    auto image = std::make_shared<engine::Image>(size, size, Color(0, 0, 0, 0));
    const float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (inside(static_cast<float>(x) - c, static_cast<float>(y), c)) image->SetPixel(x, y, colour);
    return image;
}

}  // namespace tumble
