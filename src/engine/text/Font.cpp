/*
 * Rasterises and measures single lines of UTF-8 text, through SDL_ttf when the face file opens and
 * with outlined boxes when it does not. Get is the way in: it shares one instance per name and
 * size, and the constructor settles which of the two modes that instance uses for life. Measure
 * and RenderText then branch on the same ttf pointer and clean or decode the text in the same way,
 * so measured widths agree with drawn ones.
 */
#include "engine/text/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/Log.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr const char* kFacePath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool TtfReady() {
    // The static initialiser runs once, so a failed TTF_Init is remembered and not tried again. A
    // library that is already initialised counts as ready.
    static bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error("Font", std::string("TTF_Init failed: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

// Weak pointers let a font close as soon as its last user lets go. The expired entry stays in the
// map until Get replaces it or ClearCache empties the map.
std::map<std::pair<std::string, int>, std::weak_ptr<Font>>& Cache() {
    static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> cache;
    return cache;
}

bool g_faceMissingLogged = false;

/// Blocky fallback advance: East Asian wide characters take a full em, others 0.6 em.
int BlockAdvance(char32_t cp, int size) {
    // At size 16, U+4E2D falls in the 0x2E80 to 0xA4CF range and advances 16, while 'A' advances
    // ceil(9.6) = 10.
    const bool wide = cp >= 0x1100 && (cp <= 0x115F || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                                       (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                                       (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                                       (cp >= 0xFFE0 && cp <= 0xFFE6) || cp >= 0x20000);
    return std::max(1, wide ? size : static_cast<int>(std::ceil(size * 0.6f)));
}

}  // namespace

// A null ttf selects the blocky mode throughout the class.
struct Font::Impl {
    TTF_Font* ttf = nullptr;
};

Font::Font(std::string name, int pixelSize) : name_(std::move(name)), pixelSize_(pixelSize), impl_(std::make_unique<Impl>()) {
    if (TtfReady()) impl_->ttf = TTF_OpenFont(kFacePath, pixelSize);
    if (impl_->ttf) {
        // The larger of the two metrics is taken so that stacked lines have room for the full font
        // height even when the face's line skip is smaller.
        lineHeight_ = std::max(TTF_FontLineSkip(impl_->ttf), TTF_FontHeight(impl_->ttf));
        ascent_ = TTF_FontAscent(impl_->ttf);
    } else {
        if (!g_faceMissingLogged) {
            g_faceMissingLogged = true;
            Log::Warn("Font", std::string("cannot open ") + kFacePath + "; drawing text with blocky glyphs");
        }
        lineHeight_ = static_cast<int>(std::ceil(pixelSize * 1.2f));
        ascent_ = pixelSize;
    }
}

// Defined here because destroying the unique_ptr needs the complete Impl type, which the header
// only declares.
Font::~Font() {
    if (impl_ && impl_->ttf) TTF_CloseFont(impl_->ttf);
}

std::shared_ptr<Font> Font::Get(std::string_view name, int pixelSize) {
    // Clamping before the key is built makes out-of-range sizes share an entry: 0 and 1 both yield
    // the 1 px font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(std::string(name), pixelSize);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        if (auto live = it->second.lock()) return live;
    // The constructor is private, so make_shared cannot reach it. The separate control block also
    // lets the font's memory go while a weak cache entry remains.
    std::shared_ptr<Font> font(new Font(key.first, pixelSize));
    cache[key] = font;
    return font;
}

// Opens the face on demand if that size is not live. The name only picks the cache entry, as every
// name loads the same file.
bool Font::FaceAvailable() { return Get("Arial", 16)->impl_->ttf != nullptr; }

// Forgets the entries only: fonts still held by callers live on, and the next Get creates a new
// instance.
void Font::ClearCache() { Cache().clear(); }

Vector2 Font::Measure(std::string_view utf8) const {
    // Empty text still measures one line high, although RenderText returns an image without pixels
    // for it.
    if (utf8.empty()) return {0.0f, static_cast<float>(lineHeight_)};
    if (impl_->ttf) {
        int w = 0, h = 0;
        // Besides replacing malformed bytes, the copy supplies the terminating null that SDL_ttf
        // needs and a string_view does not promise.
        const std::string clean = utf8::Sanitize(utf8);
        if (TTF_SizeUTF8(impl_->ttf, clean.c_str(), &w, &h) == 0)
            return {static_cast<float>(w), static_cast<float>(lineHeight_)};
        return {0.0f, static_cast<float>(lineHeight_)};
    }
    int w = 0;
    for (char32_t cp : utf8::Decode(utf8)) w += BlockAdvance(cp, pixelSize_);
    return {static_cast<float>(w), static_cast<float>(lineHeight_)};
}

std::shared_ptr<Image> Font::RenderText(std::string_view utf8, Color color) const {
    auto image = std::make_shared<Image>();
    image->name = "text";
    image->tiles = false;
    if (utf8.empty()) return image;
    const auto toByte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const uint8_t r = toByte(color.r), g = toByte(color.g), b = toByte(color.b);
    if (impl_->ttf) {
        const std::string clean = utf8::Sanitize(utf8);
        // Drawn in opaque white so that the surface's alpha is pure glyph coverage; the requested
        // colour is applied in the copy below.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(impl_->ttf, clean.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) {
            Log::Warn("Font", std::string("render failed: ") + TTF_GetError());
            return image;
        }
        // RGBA32 fixes the byte order as R, G, B, A on any endianness, which is why offset 3 below
        // is alpha. The result is a separate surface, so the first can be freed before the null
        // check.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return image;
        image->width = rgba->w;
        image->height = std::max(rgba->h, lineHeight_);
        image->rgba.assign(static_cast<size_t>(image->width) * image->height * 4, 0);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // Source rows are stepped by pitch because SDL may pad them; the destination rows are
            // tightly packed.
            const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            uint8_t* dst = image->rgba.data() + static_cast<size_t>(y) * image->width * 4;
            for (int x = 0; x < rgba->w; ++x) {
                dst[x * 4 + 0] = r;
                dst[x * 4 + 1] = g;
                dst[x * 4 + 2] = b;
                // Coverage 200 with a colour alpha of 0.5 is stored as 100.
                dst[x * 4 + 3] = static_cast<uint8_t>(std::lround(src[x * 4 + 3] * std::clamp(color.a, 0.0f, 1.0f)));
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        // Rows below the glyph run (when the line skip exceeds the run height) keep the colour.
        for (size_t i = 0; i < image->rgba.size(); i += 4) {
            // Transparent pixels carry the text colour too, so filtered sampling at glyph edges
            // does not fade towards black.
            image->rgba[i] = r;
            image->rgba[i + 1] = g;
            image->rgba[i + 2] = b;
        }
        image->Touch();
        return image;
    }
    // Blocky fallback: an outlined box per visible code point.
    const auto cps = utf8::Decode(utf8);
    int width = 0;
    for (char32_t cp : cps) width += BlockAdvance(cp, pixelSize_);
    image->width = std::max(1, width);
    image->height = lineHeight_;
    image->rgba.assign(static_cast<size_t>(image->width) * image->height * 4, 0);
    const uint8_t a = toByte(color.a);
    int x0 = 0;
    // For size 16 the box spans rows 16 - 12 = 4 to 16 of a 20 row image.
    const int top = std::max(0, ascent_ - pixelSize_ * 3 / 4), bottom = std::min(image->height - 1, ascent_);
    for (char32_t cp : cps) {
        const int adv = BlockAdvance(cp, pixelSize_);
        if (cp != U' ' && cp != U'\t') {
            // An advance of 10 at x0 = 0 fills columns 1 to 8, leaving one blank column on either
            // side.
            const int left = x0 + 1, right = x0 + std::max(1, adv - 2);
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right && x < image->width; ++x) {
                    const bool edge = y == top || y == bottom || x == left || x == right;
                    uint8_t* px = image->rgba.data() + (static_cast<size_t>(y) * image->width + x) * 4;
                    px[0] = r, px[1] = g, px[2] = b, px[3] = edge ? a : 0;
                }
        }
        // Spaces and tabs draw no box but still move the pen, as they do in Measure.
        x0 += adv;
    }
    for (size_t i = 0; i < image->rgba.size(); i += 4) image->rgba[i] = r, image->rgba[i + 1] = g, image->rgba[i + 2] = b;
    image->Touch();
    return image;
}

}  // namespace engine
