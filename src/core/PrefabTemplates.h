#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Mathf.h"

namespace engine {
class Material;
class Object;
class Transform;
struct Sprite;
}  // namespace engine

namespace tumble {


/// The match's object templates, sprites and materials, taken by fixed resource path from the
/// engine's assets, so every part of the game takes them from one place. The registry object
/// sits in the match stages and the training scene; when it wakes it runs the load sequence,
/// which fills the class-wide fields (they stay filled for the rest of the run) and re-reads the
/// equipped ball, so a ball equipped in the lobby takes effect from the next match.
///
/// Families looked up by number have cached getters. A cached entry is returned as cached, an
/// empty one included, except buff icons, which are cached only once found.
///
/// A missing resource leaves its field or entry empty and is logged once per path for the run;
/// callers meet an empty template, sprite or material and carry on without it. The templates
/// themselves are made in code by the folders that own them and registered with engine::Assets.
class PrefabTemplates : public engine::Component {
public:
    /// An object template by its resource path; empty when the asset set has none there.
    class Template {
    public:
        Template() = default;
        explicit Template(std::string path) : path_(std::move(path)) {}
        const std::string& path() const { return path_; }
        bool empty() const { return path_.empty(); }
        explicit operator bool() const { return !path_.empty(); }
        bool operator==(const Template& other) const { return path_ == other.path_; }
        /// A new copy under `parent`; nullptr for an empty template.
        engine::Object* Instantiate(engine::Transform* parent = nullptr) const;
        engine::Object* Instantiate(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    engine::Transform* parent = nullptr) const;

    private:
        std::string path_;
    };
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using MaterialPtr = std::shared_ptr<engine::Material>;
    /// A sprite atlas as the asset set holds it: its sprites, looked up by name.
    using SpriteAtlas = std::vector<engine::Sprite>;

    static Template SpeedItem;
    static Template SpringPrefab;
    static Template SlowSpeedPrefab;
    static Template ItemBoom;
    static MaterialPtr BlueShadowProjector;
    static MaterialPtr RedShadowProjector;
    static Template HitTip;
    static SpritePtr HitDown;
    static SpritePtr DieOut;
    static SpritePtr BlueTowerTip;
    static SpritePtr RedTowerTip;
    static SpritePtr BlueArrow;
    static SpritePtr RedArrow;
    static MaterialPtr BlueAlign;
    static MaterialPtr RedAlign;
    static Template BodyQuard;
    /// Ball templates by ball number ("Prefabs/NewBall/BallImage" + n).
    static std::map<int, Template> BallPrefabMap;
    static Template LineBall;
    static std::map<int, SpritePtr> PlayerIconMap;
    /// The player's held ball: "Prefabs/NewBall/" + the equipped ball's icon.
    static Template CanCatch;
    static Template DownGuard;
    static std::map<int, MaterialPtr> HoldPlayerIconMap;
    static Template ParticleSmoke;
    static Template ParticleTowerBoom;
    static MaterialPtr lineMaterial;
    static Template LineRenderController;
    static Template MagicBox;
    static Template Invincible;
    static Template immobilized;
    static SpritePtr bulletbox;
    static SpritePtr bulleticon;
    static std::map<int, SpritePtr> buffIcons;
    static SpritePtr blueegg;
    static SpritePtr greenegg;
    static SpritePtr redegg;
    static SpritePtr goldegg;
    static Template BallSmoke;
    static Template BallStar;
    static Template BallDust;
    static Template PlayerBlood;
    static Template TowerGear;
    static Template TowerGearSlider;
    static Template BulletBg;

    /// Ball numbers the load sequence fills (1 to kBallCount).
    static constexpr int kBallCount = 29;
    /// The held ball's template when the equipped ball is not in the catalogue.
    static constexpr const char* kDefaultCanCatchIcon = "BallImage16";

    /// Makes the player's held ball (CanCatch) the equipped catalogue ball, called once the
    /// registry has loaded (the tables are read by then); handed over by the match's scene
    /// builder. Left empty, as on stages without a match, the held ball stays as it was.
    std::function<void()> equipHeldBall;

    void Awake() override {
        LoadAll();
        if (equipHeldBall) equipHeldBall();
    }
    /// The load sequence: every field in its order, then ball numbers 1 to kBallCount.
    static void LoadAll();

    // The look-ups through the catalogue are the catalogue's (records/BallCatalogue.h): the
    // registry itself reads no table.
    /// The ball number written after "BallImage" in a catalogue icon; none for other icons.
    static std::optional<int> BallNumberOfIcon(const std::string& iconPath);
    /// Cached ball template by number; a number not yet cached is loaded and cached, found or not.
    static Template GetBallPrefab(int n);
    /// The template of ball n, loaded without touching the cache.
    static Template GetBallWithBallIndex(int n);
    /// Sprite "buff" + i of the atlas "ui/buff/buffs"; cached only once found.
    static SpritePtr GetBuffIcon(int i);
    /// Sprite "arrowicon" + skin of the atlas "ui/AIArrow/aiarrow"; cached found or not.
    static SpritePtr GetPlayerIcon(int skin);
    /// Material "ui/Materials/icon" + skin; cached found or not.
    static MaterialPtr GetHoldPlayerMaterial(int skin);
    /// 1 blue, 2 red, 3 green, 4 gold, anything else blue; the eggs load on the first call.
    static SpritePtr GetCapsuleStationBuffIcon(int egg);

    /// Loaders by resource path; a missing resource gives empty and one log line per path.
    static Template LoadTemplate(const std::string& path);
    static SpritePtr LoadSprite(const std::string& path);
    static MaterialPtr LoadMaterial(const std::string& path);
    /// The sprite `name` of the atlas at `atlasPath`; none when either is missing.
    static SpritePtr LoadAtlasSprite(const std::string& atlasPath, std::string_view name);

    static void ResetStatics();
};

}  // namespace tumble
