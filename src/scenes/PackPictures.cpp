#include "scenes/PackPictures.h"

#include <algorithm>
#include <cmath>

#include "records/ShopItem.h"

namespace tumble::packpictures {
namespace {

using engine::Color;

const Color kNone(0.0f, 0.0f, 0.0f, 0.0f);

bool InRoundedBox(float x, float y, float halfW, float halfH, float radius) {
    const float qx = std::max(std::fabs(x) - (halfW - radius), 0.0f);
    const float qy = std::max(std::fabs(y) - (halfH - radius), 0.0f);
    return std::fabs(x) <= halfW && std::fabs(y) <= halfH && qx * qx + qy * qy <= radius * radius;
}

/// `paint` drawn at `scale` around (cx, cy).
template <class F>
Color At(F paint, float x, float y, float cx, float cy, float scale) {
    return paint((x - cx) / scale, (y - cy) / scale);
}

/// The first of several pictures that shows something at the pixel, front one first.
template <class... C>
Color Front(C... layers) {
    for (const Color& c : {layers...})
        if (c.a > 0.0f) return c;
    return kNone;
}

// Digits as 3x5 cells, rows top to bottom, the high bit the left column.
constexpr unsigned char kThree[5] = {7, 1, 3, 1, 7};

Color Drink(float x, float y) {
    // A can: a lid on top, a green body and the bolt across it.
    if (InRoundedBox(x, y + 0.78f, 0.42f, 0.08f, 0.04f)) return Color(0.7f, 0.72f, 0.78f);
    if (!InRoundedBox(x, y + 0.05f, 0.52f, 0.78f, 0.18f)) return kNone;
    const Color bolt = At(Bolt, x, y, 0.0f, 0.05f, 0.62f);
    if (bolt.a > 0.0f) return Color(1.0f, 0.9f, 0.2f);
    return std::fabs(x + 0.3f) < 0.08f ? Color(0.55f, 0.95f, 0.6f) : Color(0.2f, 0.65f, 0.35f);
}

Color Jar(float x, float y, Color (*inside)(float, float)) {
    if (InRoundedBox(x, y + 0.72f, 0.45f, 0.12f, 0.05f)) return Color(0.85f, 0.3f, 0.45f);
    if (!InRoundedBox(x, y + 0.08f, 0.72f, 0.68f, 0.25f)) return kNone;
    const Color sweet = Front(At(inside, x, y, -0.28f, 0.35f, 0.42f), At(inside, x, y, 0.3f, 0.3f, 0.42f),
                              At(inside, x, y, 0.0f, -0.1f, 0.42f));
    if (sweet.a > 0.0f) return sweet;
    return std::fabs(x + 0.45f) < 0.07f ? Color(1.0f, 1.0f, 1.0f, 0.9f) : Color(0.75f, 0.9f, 1.0f, 0.55f);
}

Color Chest(float x, float y) {
    // Coins heaped over an open chest.
    const Color coins = Front(At(Coin, x, y, -0.35f, -0.35f, 0.38f), At(Coin, x, y, 0.35f, -0.35f, 0.38f),
                              At(Coin, x, y, 0.0f, -0.55f, 0.38f));
    if (coins.a > 0.0f) return coins;
    if (!InRoundedBox(x, y - 0.35f, 0.85f, 0.45f, 0.08f)) return kNone;
    if (std::fabs(x) < 0.1f || std::fabs(y - 0.1f) < 0.05f) return Color(1.0f, 0.8f, 0.2f);
    return Color(0.7f, 0.42f, 0.18f);
}

Color TrialBall(float x, float y) {
    // The tag with the three matches stands in the lower right, over the ball.
    if (InRoundedBox(x - 0.55f, y - 0.55f, 0.34f, 0.4f, 0.1f)) {
        const float u = (x - 0.55f + 0.18f) / 0.36f, v = (y - 0.55f + 0.3f) / 0.6f;
        if (u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f &&
            ((kThree[static_cast<int>(v * 5.0f)] >> (2 - static_cast<int>(u * 3.0f))) & 1))
            return Color(0.22f, 0.14f, 0.40f);
        return InRoundedBox(x - 0.55f, y - 0.55f, 0.28f, 0.34f, 0.08f) ? Color::White() : Color(0.22f, 0.14f, 0.40f);
    }
    const float r = std::hypot(x + 0.1f, y + 0.1f);
    if (r > 0.8f) return kNone;
    if (std::hypot(x + 0.38f, y + 0.38f) < 0.14f) return Color::White();
    const bool band = std::fabs(y + 0.1f) < 0.2f;
    return band ? Color(1.0f, 0.95f, 0.95f) : Color(0.95f, 0.3f, 0.35f);
}

}  // namespace

Color Coin(float x, float y) {
    const float r = std::hypot(x, y);
    if (r > 0.92f) return kNone;
    if (r > 0.78f) return Color(0.85f, 0.55f, 0.05f);
    if (std::hypot(x + 0.3f, y + 0.3f) < 0.16f) return Color(1.0f, 0.98f, 0.8f);
    if (std::fabs(x) < 0.1f && std::fabs(y) < 0.45f) return Color(0.9f, 0.62f, 0.08f);
    return Color(1.0f, 0.82f, 0.15f);
}

Color Candy(float x, float y) {
    const float r = std::hypot(x, y);
    if (r < 0.5f) {
        const bool stripe = std::fmod(x + y + 2.0f, 0.4f) < 0.2f;
        return stripe ? Color(1.0f, 0.35f, 0.6f) : Color(1.0f, 0.85f, 0.92f);
    }
    const float ax = std::fabs(x);
    if (ax > 0.45f && ax < 0.95f && std::fabs(y) < (ax - 0.45f) * 0.9f + 0.08f) return Color(1.0f, 0.55f, 0.75f);
    return kNone;
}

Color Bolt(float x, float y) {
    // Upper limb from the top right to the middle, lower limb from the middle to the bottom left.
    const bool upper = y >= -0.9f && y <= 0.1f && std::fabs(x - (0.25f + y * 0.45f)) < 0.22f;
    const bool lower = y >= -0.1f && y <= 0.9f && std::fabs(x - (-0.05f + (y - 0.1f) * 0.45f) + 0.05f) < 0.22f;
    if (std::hypot(x, y) > 0.98f) return kNone;
    if (upper || lower) return Color(0.35f, 0.85f, 0.4f);
    return kNone;
}

Color Pack(const ShopItem& item, float x, float y) {
    // The larger pack of a kind is told apart by its costlier look: a chest, a jar.
    switch (item.type) {
        case 4:
            if (item.num >= 500) return Chest(x, y);
            return Front(At(Coin, x, y, 0.25f, 0.25f, 0.62f), At(Coin, x, y, -0.3f, 0.1f, 0.62f),
                         At(Coin, x, y, 0.1f, -0.35f, 0.62f));
        case 5:
            if (item.num >= 50) return Jar(x, y, Candy);
            return Front(At(Candy, x, y, 0.0f, 0.3f, 0.75f), At(Candy, x, y, -0.15f, -0.3f, 0.75f));
        case 6: return Drink(x, y);
        case 7:
        case 8: return TrialBall(x, y);
        default: return kNone;
    }
}

}  // namespace tumble::packpictures
