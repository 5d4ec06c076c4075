#pragma once
#include "engine/Color.h"

namespace tumble {

struct ShopItem;

/// The lobby's reward pictures, painted pixel by pixel: each takes the pixel's centre in -1..1
/// (y down) and returns its colour, alpha 0 where the picture shows nothing.
namespace packpictures {

/// A gold coin: rim, face, a stamped bar and a shine.
engine::Color Coin(float x, float y);
/// A wrapped candy: a striped sweet with a twist of paper either side.
engine::Color Candy(float x, float y);
/// A lightning bolt for strength.
engine::Color Bolt(float x, float y);
/// What a counted item pays, by its catalogue type: gold coins (a bag a few, a chest a heap),
/// candies (a handful, a jar), an energy drink with its bolt, a ball to try with a "3" on its
/// tag for its three matches. Nothing for other types.
engine::Color Pack(const ShopItem& item, float x, float y);

}  // namespace packpictures
}  // namespace tumble
