#pragma once
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Mathf.h"

namespace engine {
class AnimatorController;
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

/// A child of `parent` drawing `mesh` in one plain colour at `localPosition`: the small pieces
/// the skins' head looks and the menu's figure stand are made of.
engine::Object* AddColouredShape(engine::Object& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                                 engine::Color colour, const engine::Vector3& localPosition);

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
/// The skins' separate head looks, named as the catalogue's `headpath` names them ("Head12" to
/// "Head15" and "Head17"), made hidden under `parent` with the skull's centre at `skull` in the
/// parent's space. Each carries the blink animator of the invincibility effect.
void BuildHeadLooks(engine::Object& parent, const engine::Vector3& skull);
/// The skull's centre on the default body model, in the model's space.
inline constexpr float kBodySkullHeight = 0.965f;
/// The blink of a skin part while a body is invincible: an animator controller whose bool
/// "isshow" flashes the part's skinned renderers and, cleared, shows them again. The part needs
/// a SkinBlink beside its animator to be shown again.
std::shared_ptr<engine::AnimatorController> SkinBlinkController();

/// Receives the blink's end on a skin part: its skinned renderers are shown again.
///
/// Owned by the part's object, beside its animator.
class SkinBlink : public engine::Component {
public:
    static constexpr const char* kShowEvent = "ShowSkin";
    void Awake() override;
    /// Shows or hides every skinned renderer under `part`.
    static void SetShown(engine::Object& part, bool shown);
};

/// Adds "RigPlanes" under `holder` with the fourteen shell boxes of the bone volumes
/// ("ChestIn", "ChestOut", … "WaistOut"), fitted to the default ragdoll and body. Returns it.
engine::Object* BuildRigPlanes(engine::Object& holder);

}  // namespace tumble
