/*
 * Saves an Image as PNG and loads one back through temporary SDL surfaces. Both directions use the
 * byte order R, G, B, A: saving wraps the image's own pixels, while loading converts whatever the
 * decoder returns and then copies it into tightly packed rows.
 */
#include "engine/platform/ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {

bool ImageFiles::SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < static_cast<size_t>(image.width * image.height * 4)) {
        Log::Error("ImageFiles", "cannot save an empty image to " + path);
        return false;
    }
    // The surface borrows the image's pixels without copying them, so `image` must outlive it;
    // SDL_FreeSurface leaves such pixels alone. Rows are packed, hence a pitch of width × 4 bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                                         32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("ImageFiles", std::string("surface: ") + SDL_GetError());
        return false;
    }
    // The file is closed here rather than by the encoder, since a full disk often shows only when
    // the last buffered bytes are flushed at close.
    bool ok = false;
    if (SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb")) {
        // The last argument 0 keeps `out` open, so the close below happens once and its result can
        // be checked.
        const bool encoded = IMG_SavePNG_RW(s, out, 0) == 0;
        const bool closed = SDL_RWclose(out) == 0;
        ok = encoded && closed;
    }
    if (!ok) Log::Error("ImageFiles", "cannot write " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

bool ImageFiles::LoadPng(const std::string& path, Image& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("ImageFiles", "cannot read " + path + ": " + IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    // Source rows lie `pitch` bytes apart, which may exceed width × 4, so one copy of the whole
    // block could shift the rows.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    out.Touch();
    return true;
}

}  // namespace engine
