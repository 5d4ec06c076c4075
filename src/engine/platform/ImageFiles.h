#pragma once
#include <string>

namespace engine {

struct Image;

/// Writes and reads PNG files (RGBA8, rows top to bottom). Both log and return false on
/// failure; no window or GL needed.
class ImageFiles {
public:
    static bool SavePng(const Image& image, const std::string& path);
    static bool LoadPng(const std::string& path, Image& out);
};

}  // namespace engine
