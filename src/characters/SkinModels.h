#pragma once
#include <memory>
#include <string>

#include "engine/Color.h"

namespace engine {
class Image;
class Mesh;
class Object;
}  // namespace engine

namespace tumble {

/// The look of one skin item: colours for the texture atlas of the body model and a pattern.
struct SkinLook {
    int itemId = 11;
    engine::Color skin;     ///< face and hands
    engine::Color shirt;
    engine::Color pants;
    engine::Color shoes;
    engine::Color accent;   ///< pattern colour (stripes, spots, belt, crown)
    int pattern = 0;        ///< 0 plain, 1 stripes, 2 spots, 3 suit, 4 belly, 5 harlequin, 6 royal
};

/// Look of a shop skin item id (11 to 17); the default blue look for any other id.
const SkinLook& SkinLookFor(int itemId);

/// The body model's texture for a skin: a 256×256 atlas laid out as BuildHumanBodyMesh maps it.
std::shared_ptr<engine::Image> PaintSkinTexture(const SkinLook& look);

/// Registers the textures of skins 11 to 17 under "ShopMode/Skin11" … "ShopMode/Skin17" (the
/// paths the shop's icon names give) so the template holder can load them. Idempotent.
void RegisterSkinTextures();

/// One smooth low-poly humanoid in the ragdoll's T-pose (metres, root at the ball centre, facing
/// +z, arms along ±x): a lathed trunk and head, tubes for the limbs, mitten hands, rounded feet.
/// About 3000 vertices, uvs into the skin atlas.
std::shared_ptr<engine::Mesh> BuildHumanBodyMesh();
/// The hard hat worn on the head, in the head's space (dome, brim and ridge, vertex-coloured).
std::shared_ptr<engine::Mesh> BuildHardHatMesh();

/// Template content of the default body model: a RagdollModel root with the layout the template
/// holder expects (root → "Model" → "Body" carrying the mesh filter and renderer, with the body
/// material using the given skin texture). Unregistered; the holder's templates call it.
void BuildHumanDefaultBody(engine::Object& root, int skinItemId = 11);
/// Template content of the hard hat: a child "Hat" with the hat mesh, placed on top of the head.
void BuildHumanHardHat(engine::Object& root);
/// Adds "RigPlanes" under `holder` with the fourteen shell boxes of the bone volumes
/// ("ChestIn", "ChestOut", … "WaistOut"), fitted to the default ragdoll and body. Returns it.
engine::Object* BuildRigPlanes(engine::Object& holder);

}  // namespace tumble
