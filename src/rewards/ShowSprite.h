#pragma once
#include <string>

namespace engine {
class Object;
namespace ui {
class Image;
}
}  // namespace engine

namespace tumble {

/// Shows the sprite at `path` on `image`; a path the asset set lacks still names the picture
/// shown, so a reward panel says which picture it meant.
void ShowSprite(engine::ui::Image& image, const std::string& path);
/// The same on the image of `o`; nothing without an object or an image on it.
void ShowSprite(engine::Object* o, const std::string& path);

}  // namespace tumble
