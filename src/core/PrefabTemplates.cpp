/*
 * Fills and serves one class-wide store of templates, sprites and materials, each found by
 * resource path. LoadAll assigns the fixed fields and the numbered balls through the Load
 * functions, which turn a failed look-up into an empty value and a single log line. The getters
 * fill the numbered families and the egg sprites on demand, through those same loaders.
 * ResetStatics empties the store and the record of logged paths, so a later LoadAll or getter call
 * starts afresh.
 */
#include "core/PrefabTemplates.h"

#include <optional>
#include <set>

#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/render/Material.h"

namespace tumble {

using Template = PrefabTemplates::Template;
using SpritePtr = PrefabTemplates::SpritePtr;
using MaterialPtr = PrefabTemplates::MaterialPtr;

// Until something is loaded, each template has an empty path and each sprite or material pointer
// is null, so early readers get the same empty values as after a failed load.
Template PrefabTemplates::SpeedItem;
Template PrefabTemplates::SpringPrefab;
Template PrefabTemplates::SlowSpeedPrefab;
Template PrefabTemplates::ItemBoom;
MaterialPtr PrefabTemplates::BlueShadowProjector;
MaterialPtr PrefabTemplates::RedShadowProjector;
Template PrefabTemplates::HitTip;
SpritePtr PrefabTemplates::HitDown;
SpritePtr PrefabTemplates::DieOut;
SpritePtr PrefabTemplates::BlueTowerTip;
SpritePtr PrefabTemplates::RedTowerTip;
SpritePtr PrefabTemplates::BlueArrow;
SpritePtr PrefabTemplates::RedArrow;
MaterialPtr PrefabTemplates::BlueAlign;
MaterialPtr PrefabTemplates::RedAlign;
Template PrefabTemplates::BodyQuard;
std::map<int, Template> PrefabTemplates::BallPrefabMap;
Template PrefabTemplates::LineBall;
std::map<int, SpritePtr> PrefabTemplates::PlayerIconMap;
Template PrefabTemplates::CanCatch;
Template PrefabTemplates::DownGuard;
std::map<int, MaterialPtr> PrefabTemplates::HoldPlayerIconMap;
Template PrefabTemplates::ParticleSmoke;
Template PrefabTemplates::ParticleTowerBoom;
MaterialPtr PrefabTemplates::lineMaterial;
Template PrefabTemplates::LineRenderController;
Template PrefabTemplates::MagicBox;
Template PrefabTemplates::Invincible;
Template PrefabTemplates::immobilized;
SpritePtr PrefabTemplates::bulletbox;
SpritePtr PrefabTemplates::bulleticon;
std::map<int, SpritePtr> PrefabTemplates::buffIcons;
SpritePtr PrefabTemplates::blueegg;
SpritePtr PrefabTemplates::greenegg;
SpritePtr PrefabTemplates::redegg;
SpritePtr PrefabTemplates::goldegg;
Template PrefabTemplates::BallSmoke;
Template PrefabTemplates::BallStar;
Template PrefabTemplates::BallDust;
Template PrefabTemplates::PlayerBlood;
Template PrefabTemplates::TowerGear;
Template PrefabTemplates::TowerGearSlider;
Template PrefabTemplates::BulletBg;

namespace {

constexpr const char* kTag = "PrefabTemplates";
// Catalogue ball icons read "BallImage" followed by the ball number.
constexpr size_t kBallIconPrefixLength = 9;

// Paths already reported missing this run: a match asks for the same paths every time, and one
// line per path is enough to find the gap in the asset set.
std::set<std::string, std::less<>>& Reported() {
    // Built on the first call, so it is ready even if a load were to run during static
    // initialisation.
    static std::set<std::string, std::less<>> reported;
    return reported;
}

void ReportMissing(const std::string& what, const std::string& path) {
    // insert() gives true in second only for a new path. The path alone is the key, so one path
    // that fails both as a sprite and as a material is logged once, with the first kind.
    if (Reported().insert(path).second) engine::Log::Info(kTag, "no " + what + " at '" + path + "'");
}

}  // namespace

std::optional<int> PrefabTemplates::BallNumberOfIcon(const std::string& iconPath) {
    // A string no longer than the prefix has no digits to parse. "BallImage16" has 11 characters,
    // so skipping 9 leaves "16" and the result is 16.
    if (iconPath.size() <= kBallIconPrefixLength) return std::nullopt;
    return engine::Numbers::ParseInt(std::string_view(iconPath).substr(kBallIconPrefixLength));
}

// Constructing this object hands ResetStatics to ClassStatics under the class's name before any
// match code runs.
static const ClassStatics::Registrar kStaticsPrefabTemplates{"PrefabTemplates", &PrefabTemplates::ResetStatics};

engine::Object* Template::Instantiate(engine::Transform* parent) const {
    // An empty template stops here, so the engine is never asked to instantiate an empty path.
    return empty() ? nullptr : engine::Assets::Instantiate(path_, parent);
}

engine::Object* Template::Instantiate(const engine::Vector3& position, const engine::Quaternion& rotation,
                                      engine::Transform* parent) const {
    return empty() ? nullptr : engine::Assets::Instantiate(path_, position, rotation, parent);
}

Template PrefabTemplates::LoadTemplate(const std::string& path) {
    // A template holds just its path, so this checks that the path exists and leaves the making of
    // objects to Instantiate.
    if (engine::Assets::HasTemplate(path)) return Template(path);
    ReportMissing("template", path);
    return {};
}

SpritePtr PrefabTemplates::LoadSprite(const std::string& path) {
    if (auto sprite = engine::Assets::Load<engine::Sprite>(path)) return sprite;
    ReportMissing("sprite", path);
    return nullptr;
}

MaterialPtr PrefabTemplates::LoadMaterial(const std::string& path) {
    if (auto material = engine::Assets::Load<engine::Material>(path)) return material;
    ReportMissing("material", path);
    return nullptr;
}

SpritePtr PrefabTemplates::LoadAtlasSprite(const std::string& atlasPath, std::string_view name) {
    // Names one sprite within its atlas for the log, for example "ui/buff/buffs:buff3". A failed
    // atlas is logged under its own path instead, giving one line however many of its sprites are
    // asked for.
    const std::string key = atlasPath + ":" + std::string(name);
    const auto atlas = engine::Assets::Load<SpriteAtlas>(atlasPath);
    if (!atlas) {
        ReportMissing("sprite atlas", atlasPath);
        return nullptr;
    }
    for (const engine::Sprite& sprite : *atlas)
        if (sprite.name == name) return std::make_shared<engine::Sprite>(sprite);
    ReportMissing("sprite", key);
    return nullptr;
}

// Each assignment replaces the earlier value, so running this again refreshes the fields, and a
// load that now fails empties its field. CanCatch, the egg sprites and the icon and held-player
// maps are not touched here.
void PrefabTemplates::LoadAll() {
    ParticleSmoke = LoadTemplate("Prefabs/particles/particlesmoke");
    ParticleTowerBoom = LoadTemplate(names::kTowerBoomTemplate);
    SpeedItem = LoadTemplate("Prefabs/speeditem2");
    SpringPrefab = LoadTemplate("Prefabs/spring");
    SlowSpeedPrefab = LoadTemplate("Prefabs/slowspeed");
    ItemBoom = LoadTemplate("Prefabs/itemboom");
    BlueShadowProjector = LoadMaterial("Materials/BlueShadowProjector");
    RedShadowProjector = LoadMaterial("Materials/RedShadowProjector");
    HitTip = LoadTemplate("Prefabs/HitTip");
    HitDown = LoadSprite("ui/被击倒");
    DieOut = LoadSprite("ui/淘汰了");
    BlueTowerTip = LoadSprite("ui/bluetowertip");
    RedTowerTip = LoadSprite("ui/redtowertip");
    BlueArrow = LoadSprite("ui/bluearrow");
    RedArrow = LoadSprite("ui/redarrow");
    BlueAlign = LoadMaterial("Materials/BlueAlign");
    RedAlign = LoadMaterial("Materials/RedAlign");
    BodyQuard = LoadTemplate("Prefabs/newscene/Quad");
    LineBall = LoadTemplate("Prefabs/LineBall");
    DownGuard = LoadTemplate("Prefabs/guard");
    lineMaterial = LoadMaterial("Materials/line");
    LineRenderController = LoadTemplate("Prefabs/LineRenderController");
    MagicBox = LoadTemplate("Prefabs/newscene/magicbox");
    Invincible = LoadTemplate("Prefabs/Invincible");
    immobilized = LoadTemplate("Prefabs/immobilized");
    bulletbox = LoadSprite("ui/bulletbox");
    bulleticon = LoadSprite("ui/bulleticon");
    BallSmoke = LoadTemplate(names::kBallSmokeTemplate);
    BallStar = LoadTemplate(names::kBallStarTemplate);
    BallDust = LoadTemplate(names::kBallDustTemplate);
    PlayerBlood = LoadTemplate(names::kPlayerBloodTemplate);
    TowerGear = LoadTemplate(names::kTowerGearTemplate);
    TowerGearSlider = LoadTemplate(names::kTowerGearSliderTemplate);
    BulletBg = LoadTemplate("Prefabs/BulletBg");

    // Assigning through the map also replaces entries GetBallPrefab cached earlier, so an empty
    // entry for a ball from 1 to 29 gets another try at each load. Other numbers keep theirs until
    // ResetStatics.
    for (int n = 1; n <= kBallCount; ++n) BallPrefabMap[n] = LoadTemplate(names::kBallTemplatePrefix + std::to_string(n));
}

Template PrefabTemplates::GetBallPrefab(int n) {
    if (const auto it = BallPrefabMap.find(n); it != BallPrefabMap.end()) return it->second;
    // The right side runs first, so the entry appears only once the load has returned. An empty
    // result is stored too, and later calls return it without asking the engine again.
    return BallPrefabMap[n] = LoadTemplate(names::kBallTemplatePrefix + std::to_string(n));
}

Template PrefabTemplates::GetBallWithBallIndex(int n) { return LoadTemplate(names::kBallTemplatePrefix + std::to_string(n)); }

SpritePtr PrefabTemplates::GetBuffIcon(int i) {
    if (const auto it = buffIcons.find(i); it != buffIcons.end()) return it->second;
    // Not cached while missing: the buff atlas may come with a later scene.
    SpritePtr sprite = LoadAtlasSprite("ui/buff/buffs", "buff" + std::to_string(i));
    // Storing a null here would make the find above return it for good, even after the atlas
    // became available.
    if (sprite) buffIcons[i] = sprite;
    return sprite;
}

SpritePtr PrefabTemplates::GetPlayerIcon(int skin) {
    if (const auto it = PlayerIconMap.find(skin); it != PlayerIconMap.end()) return it->second;
    // Unlike a buff icon, a null is kept, so a skin asked for before its atlas can be loaded stays
    // without an icon until ResetStatics.
    return PlayerIconMap[skin] = LoadAtlasSprite("ui/AIArrow/aiarrow", "arrowicon" + std::to_string(skin));
}

MaterialPtr PrefabTemplates::GetHoldPlayerMaterial(int skin) {
    if (const auto it = HoldPlayerIconMap.find(skin); it != HoldPlayerIconMap.end()) return it->second;
    return HoldPlayerIconMap[skin] = LoadMaterial(names::kHoldPlayerMaterialPrefix + std::to_string(skin));
}

SpritePtr PrefabTemplates::GetCapsuleStationBuffIcon(int egg) {
    // The blue egg stands for all four: once it is set, the others are not loaded again, and while
    // it is null every call tries the whole group.
    if (!blueegg) {
        blueegg = LoadSprite("ui/CapsuleStation/blueegg");
        redegg = LoadSprite("ui/CapsuleStation/redegg");
        greenegg = LoadSprite("ui/CapsuleStation/greenegg");
        goldegg = LoadSprite("ui/CapsuleStation/goldegg");
    }
    switch (egg) {
        case 2: return redegg;
        case 3: return greenegg;
        case 4: return goldegg;
        default: return blueegg;
    }
}

void PrefabTemplates::ResetStatics() {
    // The lists hold pointers so the loop clears the fields themselves and not copies. A new
    // static field must be added to the list of its type, or it keeps its value through a reset.
    for (Template* t : {&SpeedItem, &SpringPrefab, &SlowSpeedPrefab, &ItemBoom, &HitTip, &BodyQuard, &LineBall,
                        &CanCatch, &DownGuard, &ParticleSmoke, &ParticleTowerBoom, &LineRenderController, &MagicBox,
                        &Invincible, &immobilized, &BallSmoke, &BallStar, &BallDust, &PlayerBlood, &TowerGear,
                        &TowerGearSlider, &BulletBg})
        *t = {};
    // reset() drops just this class's share; a sprite still held elsewhere lives on.
    for (SpritePtr* s : {&HitDown, &DieOut, &BlueTowerTip, &RedTowerTip, &BlueArrow, &RedArrow, &bulletbox, &bulleticon,
                         &blueegg, &greenegg, &redegg, &goldegg})
        s->reset();
    for (MaterialPtr* m : {&BlueShadowProjector, &RedShadowProjector, &BlueAlign, &RedAlign, &lineMaterial}) m->reset();
    BallPrefabMap.clear();
    PlayerIconMap.clear();
    HoldPlayerIconMap.clear();
    buffIcons.clear();
    // With the record emptied, paths that still fail are logged once more after the reset.
    Reported().clear();
}

}  // namespace tumble
