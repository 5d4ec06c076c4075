#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine {
class Image;
class Material;
class Object;
}  // namespace engine

namespace tumble {

class RigPainter;

/// The template holder of a match scene: names the character templates the spawner, the bot
/// roster and the skins make characters from, dresses the default body in the equipped skin and
/// builds the bone-weight painter before any character exists. Templates are referred to by
/// path (they are builders, see engine::Assets).
///
/// Owned by the "Prefabs/Main" copy the match bootstrap places; `instance` is a handle.
class Main : public engine::Component {
public:
    static engine::Handle<Main> instance;
    std::string bodyPrefab;    ///< the player's visible body model
    std::string hatPrefab;     ///< no code passes it on
    std::string upperPrefab;   ///< handed to the player's skin in the hat slot
    std::string lowerPrefab;   ///< handed to the player's skin as the upper body
    std::string cameraPrefab;
    std::string playerPrefab;
    std::string aiPlayerPrefab;
    std::vector<std::string> aiBodyPrefab;  ///< bot skins by bot index
    std::string ragdollPrefab;
    /// The bone-weight painters, their bind poses and scratch weights live on this component.
    engine::Handle<RigPainter> boneWeights;
    int num = 4;  ///< number of bot skins

    static void ResetStatics();

    /// Loads the templates, dresses the body template and builds the painter.
    void Awake() override;

    engine::BoneWeight Map(const engine::Vector3& pos);
    void PaintWeights(const engine::Vector3& pos, std::span<float> weights) const;

    /// What the holder changed on the default body template; applied by its builder to every
    /// copy made afterwards.
    struct BodyTemplateDressing {
        bool accessoriesOff = false;                ///< the model's accessory children are off
        std::string shownHead;                      ///< the head look shown after that, or none
        std::shared_ptr<engine::Image> skinTexture;  ///< the equipped skin's texture, or none
        std::shared_ptr<engine::Material> skinMaterial;  ///< shared by every copy, made by the first
    };
    static BodyTemplateDressing& bodyDressing();
    /// The texture path of an equipped skin item: "ShopMode/" + the icon of the last owned item
    /// with that id; "" when no owned item has it.
    static std::string SkinTexturePath(int itemId);
};

}  // namespace tumble
