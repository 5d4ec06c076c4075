/*
 * Draws three 64 by 64 pictures in code, each built on its first request and kept in a function
 * static, so later calls return the same image. The two round ones share Make, which turns a
 * distance from the centre into alpha.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
template <class F>
std::shared_ptr<Image> Make(const char* name, F&& alphaAt) {
    auto img = std::make_shared<Image>(64, 64, Color::White());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Pixel centres map to -0.984..0.984, so the middle lies between pixels 31 and 32, and
            // corners reach a distance of about 1.39.
            const float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
            img->SetPixel(x, y, Color(1, 1, 1, std::clamp(alphaAt(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f)));
        }
    img->name = name;
    img->Touch();
    return img;
}
}  // namespace

std::shared_ptr<Image> ProceduralTextures::SoftDot() {
    static auto img = Make("SoftDot", [](float r) {
        // Smoothstep from opaque at 0.35 to clear at 1; halfway, at 0.675, alpha is 0.5.
        const float t = std::clamp((r - 0.35f) / 0.65f, 0.0f, 1.0f);
        return 1.0f - t * t * (3.0f - 2.0f * t);
    });
    return img;
}

std::shared_ptr<Image> ProceduralTextures::Blob() {
    static auto img = Make("Blob", [](float r) { return (1.0f - std::clamp((r - 0.7f) / 0.3f, 0.0f, 1.0f)); });
    return img;
}

std::shared_ptr<Image> ProceduralTextures::Checker() {
    static std::shared_ptr<Image> img = [] {
        auto i = std::make_shared<Image>(64, 64, Color::White());
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (((x / 8) + (y / 8)) % 2) i->SetPixel(x, y, Color(0.9f, 0.9f, 0.92f));
        i->name = "Checker";
        i->Touch();
        return i;
    }();
    return img;
}

}  // namespace engine
