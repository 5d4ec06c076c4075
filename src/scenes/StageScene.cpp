#include "scenes/StageScene.h"
#include "ai/BotTemplate.h"
#include "scenes/StageHooks.h"
#include "scenes/StageTower.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIMatchBots.h"
#include "ai/AIStartGame.h"
#include "arena/StagePropController.h"
#include "arena/TowerController.h"
#include "characters/CharacterTemplates.h"
#include "characters/MobileAction.h"
#include "characters/PlayerCamera.h"
#include "characters/RagdollTemplates.h"
#include "core/GameData.h"
#include "records/LoadXML.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "core/XmlLoader.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "lobby/LobbyMatchRecorder.h"
#include "match/BallFactory.h"
#include "match/CatchManager.h"
#include "match/GameController.h"
#include "match/MatchSide.h"
#include "match/PlayerBornPositionController.h"
#include "match/StartGame.h"
#include "match/RandomPosition.h"
#include "match/readyStageRandom.h"
#include "match/ThrowBallFactory.h"
#include "arena/SceneDownController.h"
#include "arena/GearPositionController.h"
#include "arena/TowerGearController.h"
#include "match/UIController.h"
#include "records/MatchSetup.h"
#include "scenes/LayerMatrix.h"
#include "scenes/MatchChoices.h"
#include "scenes/MatchHud.h"
#include "scenes/StageGear.h"
#include "scenes/Scenes.h"
#include "scenes/StageGears.h"
#include "scenes/StagePickups.h"

namespace tumble {

float StageLayout::OuterRadius(int ring) {
    if (ring < 1) return 0.0f;
    if (ring <= 9) return 1.6f + 0.8f * static_cast<float>(ring - 1);
    return 8.0f + 0.9f * static_cast<float>(std::min(ring, kRingCount) - 9);
}

int StageLayout::PieceCount(int ring) {
    if (ring <= 1) return 1;
    return ring <= 5 ? 12 : 24;
}

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kTag = "Stage";
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = 180.0f / kPi;
/// Frames a stage opened directly waits for its tables before it gives up and starts anyway.
constexpr int kTableWaitFrames = 600;
constexpr Color kSeaColour(0.16f, 0.52f, 0.86f);
/// m, how far the physics rounds convex shapes outward.
constexpr float kConvexMargin = 0.04f;

// --- palette ---------------------------------------------------------------------------------

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

/// The colours of one map's floor: the inner rings alternate two hues, the falling rings two
/// warm ones, so a player learns at a glance which part of the floor goes first.
struct FloorPalette {
    Color centre;
    Color innerA, innerB;
    Color outerA, outerB;
};

/// Scene 2 plays in daylight colours, scene 3 in candy colours; within a scene each map has its
/// own pair of inner hues. The characters wear blue, so no floor hue is blue.
FloorPalette PaletteOf(int sceneIndex, int map) {
    const Color cream(1.0f, 0.97f, 0.90f);
    const bool candy = sceneIndex == names::kStage2Index;
    switch (map + (candy ? 3 : 0)) {
        case 2:  // day, map 2: peach and mint
            return {cream, Color(1.0f, 0.76f, 0.56f), Color(0.60f, 0.92f, 0.70f), Color(1.0f, 0.50f, 0.52f),
                    Color(1.0f, 0.86f, 0.40f)};
        case 3:  // day, map 3: lilac and lemon
            return {cream, Color(0.86f, 0.72f, 1.0f), Color(1.0f, 0.92f, 0.52f), Color(1.0f, 0.55f, 0.72f),
                    Color(1.0f, 0.72f, 0.40f)};
        case 4:  // candy, map 1: pink and lemon
            return {cream, Color(1.0f, 0.70f, 0.82f), Color(1.0f, 0.93f, 0.58f), Color(0.78f, 0.56f, 1.0f),
                    Color(1.0f, 0.60f, 0.45f)};
        case 5:  // candy, map 2: mint and pink
            return {cream, Color(0.62f, 0.94f, 0.78f), Color(1.0f, 0.74f, 0.86f), Color(1.0f, 0.62f, 0.40f),
                    Color(0.86f, 0.60f, 1.0f)};
        case 6:  // candy, map 3: lemon and peach
            return {cream, Color(1.0f, 0.93f, 0.55f), Color(1.0f, 0.78f, 0.62f), Color(1.0f, 0.52f, 0.62f),
                    Color(0.70f, 0.86f, 0.50f)};
        default:  // day, map 1: mint and lemon
            return {cream, Color(0.62f, 0.92f, 0.70f), Color(1.0f, 0.91f, 0.50f), Color(1.0f, 0.55f, 0.62f),
                    Color(1.0f, 0.74f, 0.42f)};
    }
}

Color RingColour(const FloorPalette& p, int ring, int piece) {
    if (ring == 1) return p.centre;
    const bool even = ring % 2 == 0;
    const Color base = ring >= 10 ? (even ? p.outerA : p.outerB) : (even ? p.innerA : p.innerB);
    // Neighbouring pieces differ a little, so the cuts read as tiles.
    return piece % 2 == 0 ? base : Mix(base, Color::White(), 0.14f);
}

std::shared_ptr<engine::Material> LitMaterial(Color c) {
    auto m = std::make_shared<engine::Material>();
    m->color = c;
    return m;
}

// --- ring geometry ---------------------------------------------------------------------------

/// A point at yaw `deg` (0 along +z toward +x) and distance r from the centre, on the x/z plane.
Vector2 Polar(float r, float rad) { return Vector2(r * std::sin(rad), r * std::cos(rad)); }

/// Distance from the centre to the boundary polygon of `ring` along yaw `rad`: the ring's
/// outer edge is the regular polygon through its piece corners, so the next ring's inner edge
/// follows the same straight chords and the two tile without gaps.
float BoundaryDistance(int ring, float rad) {
    if (ring < 1) return 0.0f;
    const float r = StageLayout::OuterRadius(ring);
    const int sides = ring == 1 ? StageLayout::PieceCount(2) : StageLayout::PieceCount(ring);
    const float step = 2.0f * kPi / static_cast<float>(sides);
    const float k = std::floor(rad / step);
    const float mid = (k + 0.5f) * step;
    return r * std::cos(step * 0.5f) / std::cos(rad - mid);
}

/// The top outline of one piece, before the gap (either winding; the caller orders it).
std::vector<Vector2> PieceOutline(int ring, int piece) {
    std::vector<Vector2> out;
    if (ring == 1) {
        const int sides = StageLayout::PieceCount(2);
        const float step = 2.0f * kPi / static_cast<float>(sides);
        for (int i = sides - 1; i >= 0; --i)
            out.push_back(Polar(StageLayout::OuterRadius(1), step * static_cast<float>(i)));
        return out;
    }
    const float step = 2.0f * kPi / static_cast<float>(StageLayout::PieceCount(ring));
    const float a0 = step * static_cast<float>(piece), a1 = a0 + step;
    out.push_back(Polar(BoundaryDistance(ring - 1, a0), a0));
    out.push_back(Polar(BoundaryDistance(ring - 1, a1), a1));
    out.push_back(Polar(StageLayout::OuterRadius(ring), a1));
    out.push_back(Polar(StageLayout::OuterRadius(ring), a0));
    return out;
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

/// Moves every edge of a convex outline inward by d. The outline winds counter-clockwise in the
/// (x, z) plane taken with z as its second axis (positive SignedArea).
std::vector<Vector2> Inset(const std::vector<Vector2>& poly, float d) {
    const size_t n = poly.size();
    std::vector<Vector2> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p0 = poly[(i + n - 1) % n], p1 = poly[i], p2 = poly[(i + 1) % n];
        const Vector2 d0 = glm::normalize(p1 - p0), d1 = glm::normalize(p2 - p1);
        // Left normals point inside for a counter-clockwise outline.
        const Vector2 n0(-d0.y, d0.x), n1(-d1.y, d1.x);
        const Vector2 q0 = p0 + n0 * d, q1 = p1 + n1 * d;
        const float denom = Cross(d0, d1);
        if (std::fabs(denom) < 1e-6f) {
            out[i] = p1 + n0 * d;
            continue;
        }
        const float t = Cross(q1 - q0, d1) / denom;
        out[i] = q0 + d0 * t;
    }
    return out;
}

float SignedArea(const std::vector<Vector2>& poly) {
    float a = 0.0f;
    for (size_t i = 0; i < poly.size(); ++i) a += Cross(poly[i], poly[(i + 1) % poly.size()]);
    return 0.5f * a;
}

Vector3 At(Vector2 p, float y) { return Vector3(p.x, y, p.y); }

/// Appends a triangle whose front face looks along `outward`.
void Tri(engine::Mesh& m, std::vector<uint32_t>& idx, const Vector3& a, const Vector3& b, const Vector3& c,
         const Vector3& outward, Color colour) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    const bool flip = glm::dot(glm::cross(b - a, c - a), outward) < 0.0f;
    for (const Vector3& v : {a, flip ? c : b, flip ? b : c}) {
        m.vertices.push_back(v);
        m.normals.push_back(outward);
        m.uv.push_back(Vector2(v.x, v.z));
        m.colors.push_back(colour);
    }
    idx.insert(idx.end(), {base, base + 1, base + 2});
}

struct PieceGeometry {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::PhysicsMesh> collider;
};

/// The slab of a piece outline given relative to its centroid: a bright top with a darker
/// border band (the piece's edge reads from afar), shaded sides, a dark bottom.
PieceGeometry BuildSlab(const std::vector<Vector2>& outline, bool rim) {
    const float depth = StageLayout::kFloorDepth;
    const std::vector<Vector2> inner = Inset(outline, 0.12f);
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<uint32_t> idx;
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const Color band(0.80f, 0.80f, 0.84f), side = rim ? Color(1.0f, 1.0f, 1.0f) : Color(0.66f, 0.66f, 0.72f);
    const size_t n = outline.size();
    for (size_t i = 1; i + 1 < n; ++i)
        Tri(*mesh, idx, At(inner[0], 0.0f), At(inner[i], 0.0f), At(inner[i + 1], 0.0f), up, Color::White());
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        Tri(*mesh, idx, At(outline[i], 0.0f), At(outline[j], 0.0f), At(inner[j], 0.0f), up, band);
        Tri(*mesh, idx, At(outline[i], 0.0f), At(inner[j], 0.0f), At(inner[i], 0.0f), up, band);
        const Vector2 e = outline[j] - outline[i];
        const Vector3 outward = glm::normalize(Vector3(e.y, 0.0f, -e.x));
        Tri(*mesh, idx, At(outline[i], 0.0f), At(outline[j], 0.0f), At(outline[j], -depth), outward, side);
        Tri(*mesh, idx, At(outline[i], 0.0f), At(outline[j], -depth), At(outline[i], -depth), outward, side);
    }
    for (size_t i = 1; i + 1 < n; ++i)
        Tri(*mesh, idx, At(outline[0], -depth), At(outline[i], -depth), At(outline[i + 1], -depth), -up,
            Color(0.45f, 0.45f, 0.52f));
    mesh->SetTriangles(std::move(idx));
    mesh->RecalculateBounds();

    // The physics rounds a convex shape outward by its margin: the hull is drawn in by as much,
    // so the surface bodies stand on is the drawn top and the cuts stay open.
    auto hull = std::make_shared<engine::PhysicsMesh>();
    const std::vector<Vector2> core = Inset(outline, kConvexMargin);
    for (const Vector2& p : core) hull->vertices.push_back(At(p, -kConvexMargin));
    for (const Vector2& p : core) hull->vertices.push_back(At(p, kConvexMargin - depth));
    const int k = static_cast<int>(n);
    for (int i = 1; i + 1 < k; ++i) hull->triangles.insert(hull->triangles.end(), {0, i + 1, i, k, k + i, k + i + 1});
    for (int i = 0; i < k; ++i) {
        const int j = (i + 1) % k;
        hull->triangles.insert(hull->triangles.end(), {i, j, k + j, i, k + j, k + i});
    }
    return {mesh, hull};
}

/// One map's floor under its root: every piece a convex slab on the walkable ground layer,
/// tagged "Ground" and named by its ring. Pieces of the same shape share their meshes.
void BuildFloor(Object& mapRoot, int sceneIndex, int map) {
    const FloorPalette palette = PaletteOf(sceneIndex, map);
    auto friction = std::make_shared<engine::PhysicMaterial>();
    friction->name = "Floor";
    friction->staticFriction = friction->dynamicFriction = RagdollSettings::Defaults().floorFriction;
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
    std::map<std::string, PieceGeometry> shapes;
    for (int ring = 1; ring <= StageLayout::kRingCount; ++ring) {
        const int count = StageLayout::PieceCount(ring);
        const float step = 360.0f / static_cast<float>(count);
        for (int piece = 0; piece < count; ++piece) {
            std::vector<Vector2> outline = PieceOutline(ring, piece);
            if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
            outline = Inset(outline, StageLayout::kGap * 0.5f);
            // Each piece sits at its centroid, turned to its middle yaw; its outline is kept in
            // that frame so every piece of a ring with the same cut shares one mesh.
            Vector2 centroid(0.0f);
            for (const Vector2& p : outline) centroid += p;
            centroid /= static_cast<float>(outline.size());
            const float yaw = ring == 1 ? 0.0f : step * (static_cast<float>(piece) + 0.5f);
            const float c = std::cos(yaw / kDeg), s = std::sin(yaw / kDeg);
            std::vector<Vector2> local;
            std::string key = std::to_string(ring) + ":";
            for (const Vector2& p : outline) {
                const Vector2 d = p - centroid;
                // Undo the yaw: world (x, z) = (lx c + lz s, -lx s + lz c).
                const Vector2 l(d.x * c - d.y * s, d.x * s + d.y * c);
                local.push_back(l);
                key +=
                    std::to_string(std::lround(l.x * 1000.0f)) + "," + std::to_string(std::lround(l.y * 1000.0f)) + ";";
            }
            auto [it, fresh] = shapes.try_emplace(key);
            if (fresh) it->second = BuildSlab(local, ring == StageLayout::kRingCount);

            Object* o = Object::Create(names::kFloorPrefix + std::to_string(ring), &mapRoot.transform());
            o->SetTag(names::kTagGround);
            o->SetLayer(names::kLayerIgnoreLadder);
            o->transform().SetLocalPosition(At(centroid, 0.0f));
            o->transform().SetLocalEulerAngles(Vector3(0.0f, yaw, 0.0f));
            o->AddComponent<engine::MeshFilter>()->sharedMesh = it->second.mesh;
            const Color colour = RingColour(palette, ring, piece);
            const std::string colourKey =
                std::to_string(colour.r) + std::to_string(colour.g) + std::to_string(colour.b);
            auto& mat = materials[colourKey];
            if (!mat) mat = LitMaterial(colour);
            o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
            auto* collider = o->AddComponent<engine::MeshCollider>();
            collider->SetConvex(true);
            collider->SetSharedMesh(it->second.collider);
            collider->SetSharedMaterial(friction);
        }
    }
}

Object* Shape(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
              std::shared_ptr<engine::Material> material, const Vector3& localPosition) {
    Object* o = Object::Create(name, parent);
    o->transform().SetLocalPosition(localPosition);
    o->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return o;
}

/// The gear stage's nine candidate tiles: one in the middle of the centre disc, eight on ring 9,
/// which no trap takes away. Hidden until the gear stage shows one.
void BuildGearTiles(Object& gearStage) {
    Object* tiles = Object::Create(names::kGearTiles, &gearStage.transform());
    tiles->transform().SetSiblingIndex(0);
    // A unit box scaled to the tile: the box collider the gear stage adds when it shows a tile
    // has the default unit size, so it fits the tile as drawn.
    auto mesh = engine::MeshBuilder::Box(Vector3(1.0f));
    auto mat = LitMaterial(Color(1.0f, 0.86f, 0.10f));
    const float r = 0.5f * (StageLayout::OuterRadius(8) + StageLayout::OuterRadius(9));
    for (int i = 0; i < 9; ++i) {
        const Vector2 p = i == 0 ? Vector2(0.0f) : Polar(r, (static_cast<float>(i - 1) * 45.0f + 22.5f) / kDeg);
        Object* tile = Shape(names::kGearTilePrefix + std::to_string(i), &tiles->transform(), mesh, mat,
                             Vector3(p.x, 0.025f, p.y));
        tile->transform().SetLocalScale(Vector3(1.1f, 0.04f, 1.1f));
        tile->SetTag(names::kTagEffectPos);
        tile->SetLayer(names::kLayerIgnoreLadder);
        tile->SetActive(false);
    }
    tiles->SetActive(false);
}

/// Map 2's water-pipe drop points high over the trap rings and their warning rings on the floor.
void BuildWaterPoints(Object& mapRoot) {
    Object* drops = Object::Create(names::kWaterList, &mapRoot.transform());
    Object* rings = Object::Create(names::kRingList, &mapRoot.transform());
    auto ringMesh = engine::MeshBuilder::RingSector(1.0f, 1.3f, 0.0f, 360.0f, 40);
    auto ringMat = LitMaterial(Color(1.0f, 0.25f, 0.25f));
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = Polar(4.4f, (45.0f + 90.0f * static_cast<float>(i)) / kDeg);
        Object* drop = Object::Create("waterPoint" + std::to_string(i), &drops->transform());
        drop->transform().SetLocalPosition(Vector3(p.x, 12.0f, p.y));
        Object* warn =
            Shape("waterRing" + std::to_string(i), &rings->transform(), ringMesh, ringMat, Vector3(p.x, 0.03f, p.y));
        warn->SetActive(false);
    }
}

Object* BuildMapRoot(int sceneIndex, int map) {
    Object* root = Object::Create(names::kMapRootPrefix + std::to_string(map));
    BuildFloor(*root, sceneIndex, map);
    if (engine::Transform* gearStage = root->transform().Find(names::kGearStage)) BuildGearTiles(gearStage->object());
    if (map == 2) BuildWaterPoints(*root);
    BuildTrapZone(*root);
    // The floor fall and the gear stage of this map.
    root->AddComponent<SceneDownController>();
    root->AddComponent<GearPositionController>();
    return root;
}

// --- markers, areas and scenery ----------------------------------------------------------------

/// A flat spawn area: its mesh's bounds are what points are drawn in; it is never drawn.
Object* SpawnArea(engine::Transform& parent, int number, const Vector3& localPosition, float size) {
    Object* area = Object::Create(names::kSpawnAreaPrefix + std::to_string(number), &parent);
    area->transform().SetLocalPosition(localPosition);
    area->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Plane(size, size);
    area->AddComponent<RandomPosition>();
    return area;
}

void BuildSpawnAreas() {
    // Bodies land on the rings that never fall, away from the centre lines.
    Object* bodies = Object::Create(names::kPlayerBorn);
    bodies->AddComponent<PlayerBornPositionController>();
    int n = 0;
    for (float x : {-3.5f, 3.5f})
        for (float z : {-3.5f, 3.5f}) SpawnArea(bodies->transform(), ++n, Vector3(x, 0.0f, z), 4.0f);

    // Boxes and items: four quarters of a square that the floor fall shrinks with the rings
    // (scale 2.55 once ring 12 is gone, 2.05 after ring 11); at this starting scale its corners
    // stay on the floor.
    Object* boxes = Object::Create(names::kBornPositionController);
    // Points are drawn 2 m above their area: a box must stand on the floor, within reach.
    boxes->transform().SetPosition(Vector3(0.0f, -2.0f, 0.0f));
    boxes->transform().SetLocalScale(Vector3(3.0f, 1.0f, 3.0f));
    boxes->AddComponent<BornPositionController>();
    n = 0;
    for (float x : {-1.2f, 1.2f})
        for (float z : {-1.2f, 1.2f}) SpawnArea(boxes->transform(), ++n, Vector3(x, 0.0f, z), 2.4f);

    Object* play = Object::Create(names::kPlayArea);
    play->transform().SetLocalScale(Vector3(3.0f, 1.0f, 3.0f));
    play->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Plane(7.0f, 7.0f);
}

void BuildMarkers() {
    Object::Create(names::kMapCenter);
    Object::Create(names::kBronPoint)->transform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));

    Object* ready = Object::Create(names::kReadyStagePosition);
    ready->AddComponent<readyStageRandom>();
    for (int i = 0; i < 5; ++i) {
        Object* p = Object::Create(names::kTagReadyStage + std::to_string(i + 1), &ready->transform());
        p->SetTag(names::kTagReadyStage);
        const Vector2 at = Polar(5.0f, (static_cast<float>(i) * 72.0f) / kDeg);
        p->transform().SetLocalPosition(Vector3(at.x, 0.0f, at.y));
    }

    // Where the role camera looks from in its stage view: the first point for ordinary screens,
    // the second, higher one for tall screens. Both look along +x, as the drop-in beside the
    // falling body and the play view do, so the turns between them stay small and the arena
    // stays in sight.
    Object* mark = Object::Create(names::kStageCameraMark);
    const Vector3 views[] = {Vector3(-16.0f, 15.0f, 0.0f), Vector3(-19.0f, 20.0f, 0.0f)};
    for (int i = 0; i < 2; ++i) {
        Object* view = Object::Create("view" + std::to_string(i + 1), &mark->transform());
        view->transform().SetPosition(views[i]);
        view->transform().LookAt(Vector3(0.0f));
    }

    // The under-plate: the bots' ground ray looks for it to know they are over the arena. A
    // trigger, so it stops nothing.
    Object* base = Object::Create(names::kStageBase);
    base->SetLayer(names::kLayerTowerBase);
    base->transform().SetPosition(Vector3(0.0f, -3.0f, 0.0f));
    auto plate = std::make_shared<engine::PhysicsMesh>();
    const int sides = 24;
    for (int i = 0; i < sides; ++i) {
        const Vector2 p =
            Polar(StageLayout::OuterRadius(StageLayout::kRingCount), 2.0f * kPi * static_cast<float>(i) / sides);
        plate->vertices.push_back(At(p, 0.25f));
        plate->vertices.push_back(At(p, -0.25f));
    }
    auto* plateCollider = base->AddComponent<engine::MeshCollider>();
    plateCollider->SetConvex(true);
    plateCollider->SetSharedMesh(plate);
    plateCollider->SetIsTrigger(true);
}

/// Low crates on ring 9 to hide behind; magic boxes and items pass through them.
void BuildBricks() {
    auto mat = LitMaterial(Color(0.93f, 0.38f, 0.22f));
    const Vector3 size(1.5f, 0.7f, 0.6f);
    auto mesh = engine::MeshBuilder::Box(size);
    const float r = 0.5f * (StageLayout::OuterRadius(8) + StageLayout::OuterRadius(9));
    for (int i = 0; i < 4; ++i) {
        const float yaw = 90.0f * static_cast<float>(i);
        const Vector2 p = Polar(r, yaw / kDeg);
        Object* brick =
            Shape(names::kBrickPrefix + std::to_string(i + 1), nullptr, mesh, mat, Vector3(p.x, 0.35f, p.y));
        brick->transform().SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
        brick->SetTag(names::kTagBrick);
        brick->AddComponent<engine::BoxCollider>()->SetSize(size);
    }
}

/// A dome around everything, coloured from the zenith down to the horizon and on into the sea's
/// colour below it, so every camera sees the same sky whatever it clears to, and the sea's far
/// edge melts into it.
void BuildSky(int sceneIndex) {
    const bool candy = sceneIndex == names::kStage2Index;
    const Color zenith = candy ? Color(0.60f, 0.52f, 0.96f) : Color(0.28f, 0.58f, 0.98f);
    const Color horizon = candy ? Color(1.0f, 0.86f, 0.82f) : Color(0.78f, 0.92f, 1.0f);
    auto dome = engine::MeshBuilder::Sphere(450.0f, 40, 24);
    dome->colors.resize(dome->vertices.size());
    for (size_t i = 0; i < dome->vertices.size(); ++i) {
        const float y = dome->vertices[i].y / 450.0f;
        dome->colors[i] =
            y >= 0.0f ? Mix(horizon, zenith, std::pow(y, 0.6f)) : Mix(horizon, kSeaColour, std::min(1.0f, -y * 30.0f));
    }
    // Seen from inside: the faces are turned to look inward.
    std::vector<uint32_t> tris = dome->GetTriangles(0);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
    dome->SetTriangles(std::move(tris));
    for (Vector3& n : dome->normals) n = -n;
    dome->MarkChanged();
    auto mat = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    Object* sky = Shape(names::kSky, nullptr, dome, mat, Vector3(0.0f));
    auto* r = sky->GetComponent<engine::MeshRenderer>();
    r->castShadows = false;
    r->receiveShadows = false;
}

/// Party dressing around the arena: water far below and balloons on every side. None of it
/// collides.
void BuildScenery() {
    // Unlit and wider than the sky dome, which meets it in the same colour: no far edge shows.
    auto seaMat = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    seaMat->color = kSeaColour;
    Object* sea =
        Shape(names::kSea, nullptr, engine::MeshBuilder::Plane(1200.0f, 1200.0f), seaMat, Vector3(0.0f, -16.0f, 0.0f));
    sea->GetComponent<engine::MeshRenderer>()->castShadows = false;
    const Color colours[] = {Color(1.0f, 0.35f, 0.45f), Color(1.0f, 0.82f, 0.20f), Color(0.35f, 0.80f, 0.45f),
                             Color(0.40f, 0.60f, 1.0f), Color(0.85f, 0.45f, 1.0f), Color(1.0f, 0.60f, 0.25f)};
    auto balloon = engine::MeshBuilder::Sphere(0.8f, 20, 14);
    auto string = engine::MeshBuilder::Cylinder(0.02f, 3.0f, 6);
    auto stringMat = LitMaterial(Color(0.95f, 0.95f, 0.95f));
    for (int i = 0; i < 12; ++i) {
        const float yaw = 30.0f * static_cast<float>(i) + 15.0f;
        const float r = 14.0f + 2.0f * static_cast<float>(i % 3);
        const Vector2 p = Polar(r, yaw / kDeg);
        const float h = 3.0f + 1.5f * static_cast<float>((i * 7) % 4);
        Object* b = Shape("balloon" + std::to_string(i + 1), nullptr, balloon, LitMaterial(colours[i % 6]),
                          Vector3(p.x, h, p.y));
        b->transform().SetLocalScale(Vector3(1.0f, 1.2f, 1.0f));
        Shape("string", &b->transform(), string, stringMat, Vector3(0.0f, -2.1f, 0.0f));
    }
}

void BuildLights() {
    engine::RenderSettings::SetAmbientLight(Color(0.56f, 0.58f, 0.68f));
    engine::RenderSettings::SetShadowDistance(16.0f);
    Object* sun = Object::Create(names::kSunLight);
    sun->transform().SetEulerAngles(Vector3(55.0f, -35.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.92f;
    light->shadowStrength = 0.45f;
}

/// Draws the stage whenever no other camera does: before the player's camera exists and after
/// the match has switched it off behind the result screen, so the picture never goes blank and
/// the stage is never drawn twice.
class StageOverviewCamera : public engine::Component {
public:
    void LateUpdate() override {
        engine::Camera* own = object().GetComponent<engine::Camera>();
        if (!own) return;
        bool other = false;
        for (engine::Camera* c : engine::ActiveList<engine::Camera>::Instance().items())
            other = other || (c != own && c->isActiveAndEnabled());
        if (own->enabled() == other) own->SetEnabled(!other);
    }
};

struct StageCameras {
    engine::Camera* overview = nullptr;
    Object* second = nullptr;
};

StageCameras BuildCameras() {
    StageCameras out;
    Object* main = Object::Create(names::kMainCamera);
    main->SetTag("MainCamera");
    // High enough that the whole arena fits a phone held upright.
    main->transform().SetPosition(Vector3(0.0f, 25.0f, -25.0f));
    main->transform().LookAt(Vector3(0.0f, 0.0f, 1.5f));
    out.overview = main->AddComponent<engine::Camera>();
    out.overview->fieldOfView = 52.0f;
    out.overview->depth = -1.0f;
    out.overview->clearFlags = engine::CameraClearFlags::SolidColor;
    out.overview->backgroundColor = Color(0.56f, 0.80f, 0.98f);
    main->AddComponent<StageOverviewCamera>();

    Object* endPose = Object::Create(names::kCameraEndPose);
    endPose->transform().SetPosition(Vector3(0.0f, 9.0f, -11.0f));
    endPose->transform().LookAt(Vector3(0.0f));
    Object* openPose = Object::Create(names::kCameraOpenPose);
    openPose->transform().SetPosition(Vector3(0.0f, 12.0f, -14.0f));
    openPose->transform().LookAt(Vector3(0.0f));

    // The match's second camera (opening view, tower views); the match switches its camera on.
    out.second = Object::Create(names::kPCamera);
    out.second->transform().SetPositionAndRotation(openPose->transform().position(), openPose->transform().rotation());
    auto* cam = out.second->AddComponent<engine::Camera>();
    cam->fieldOfView = 52.0f;
    cam->backgroundColor = out.overview->backgroundColor;
    // The gunner looks over the cannon from close by, where the bots aim their balls at the
    // tower: their aim lines' dots (the water layer's) would pass right before the lens as
    // large blots over the arena, so this camera leaves them out.
    cam->cullingMask &= ~(1 << names::kLayerWater);
    cam->SetEnabled(false);
    auto* pc = out.second->AddComponent<PlayerCamera>();
    pc->cameraPos1 = endPose;
    pc->cameraPos2 = openPose;
    return out;
}

/// The cannon tower in the middle of the arena, under a root the match shows only in tower modes.
Object* BuildTower(Object*& projectorOut, TowerController*& controllerOut) {
    Object* root = Object::Create(names::kTowerRoot);
    Object* tower = Object::Create(names::kTower, &root->transform());
    controllerOut = tower->AddComponent<TowerController>();
    const float baseHeight = 2.2f;
    // The base the gunner's stand-in stands on: a solid block on the tower-base layer.
    Object* base = Object::Create("towerBase", &tower->transform());
    base->transform().SetLocalPosition(Vector3(0.0f, baseHeight * 0.5f, 0.0f));
    base->SetLayer(names::kLayerTowerBase);
    base->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.6f, baseHeight, 1.6f));
    // What is seen of it is the cannon the bots throw at and the tower arrow points at, and it
    // stands on the see-through layer: a player behind it shows through it. Its collider only
    // answers the camera's ray, so it stops nothing and meets nothing.
    Object* seen = Shape(names::kCannonBatteryPao, &tower->transform(), engine::MeshBuilder::Cylinder(1.0f, baseHeight, 28),
                         LitMaterial(Color(0.55f, 0.50f, 0.95f)), Vector3(0.0f, baseHeight * 0.5f, 0.0f));
    seen->SetLayer(names::kLayerSeeThrough);
    auto* seenCollider = seen->AddComponent<engine::BoxCollider>();
    seenCollider->SetSize(Vector3(1.8f, baseHeight, 1.8f));
    seenCollider->SetIsTrigger(true);
    Object* cannonParent = Object::Create(names::kTowerCannonParent, &tower->transform());
    cannonParent->transform().SetLocalPosition(Vector3(0.0f, baseHeight + 0.5f, 0.0f));
    Shape("cannon", &cannonParent->transform(), engine::MeshBuilder::Cylinder(0.35f, 1.6f, 20),
          LitMaterial(Color(0.25f, 0.25f, 0.32f)), Vector3(0.0f, 0.2f, 0.5f))
        ->transform()
        .SetLocalEulerAngles(Vector3(80.0f, 0.0f, 0.0f));
    Object* towerCam = Object::Create(names::kTowerCamera, &cannonParent->transform());
    towerCam->transform().SetLocalPosition(Vector3(1.1f, 3.0f, -3.4f));
    towerCam->transform().SetLocalEulerAngles(Vector3(32.0f, -6.0f, 0.0f));
    Object* highCam = Object::Create(names::kHighTowerCamera, &cannonParent->transform());
    highCam->transform().SetLocalPosition(Vector3(0.0f, 6.0f, -8.0f));
    highCam->transform().SetLocalEulerAngles(Vector3(30.0f, 0.0f, 0.0f));
    controllerOut->TowerCamera = towerCam;
    controllerOut->HighTowerCamera = highCam;
    Object::Create(names::kTowerPlayerPos, &tower->transform())
        ->transform()
        .SetLocalPosition(Vector3(0.0f, baseHeight, -0.4f));
    Object::Create(names::kTowerModelPos, &tower->transform())
        ->transform()
        .SetLocalPosition(Vector3(0.0f, baseHeight + 0.2f, -0.4f));

    // The points the tower pad is placed at, around the tower on ring 5.
    Object* padPoints = Object::Create(names::kTowerPadPoints, &root->transform());
    const float padR = 0.5f * (StageLayout::OuterRadius(4) + StageLayout::OuterRadius(5));
    for (int i = 0; i < 4; ++i) {
        const float yaw = 45.0f + 90.0f * static_cast<float>(i);
        const Vector2 p = Polar(padR, yaw / kDeg);
        Object* point = Object::Create(names::kTowerPadPointPrefix + std::to_string(i + 1), &padPoints->transform());
        point->transform().SetLocalPosition(Vector3(p.x, 0.0f, p.y));
        point->transform().SetLocalEulerAngles(Vector3(0.0f, yaw, 0.0f));
    }
    // The pad and its fill slider come last among the places' children; the tower's own issue
    // gives them their look.
    auto* pads = padPoints->AddComponent<TowerGearController>();

    // The tower's aim marker, drawn on its own layer.
    projectorOut = Object::Create("BlobShadowProjector", &tower->transform());
    projectorOut->SetLayer(names::kLayerProjector);
    projectorOut->transform().SetLocalPosition(Vector3(0.0f, 6.0f, 4.0f));
    projectorOut->transform().SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    auto* marker = projectorOut->AddComponent<engine::Projector>();
    marker->orthographicSize = 0.9f;
    marker->material->color = Color(1.0f, 0.25f, 0.3f, 0.6f);
    DressTower(*root, *controllerOut, *pads, *projectorOut);
    return root;
}

/// The bomb the player can carry: hidden, its collider off until it is taken up.
Object* BuildStageProp() {
    Object* prop = Shape(names::kStageProp, nullptr, engine::MeshBuilder::Sphere(0.3f, 18, 12),
                         LitMaterial(Color(0.15f, 0.15f, 0.2f)), Vector3(0.0f, 1.0f, 0.0f));
    prop->SetTag(names::kTagStageProp);
    prop->AddComponent<StagePropController>();
    auto* box = prop->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(0.6f));
    box->SetEnabled(false);
    prop->SetActive(false);
    return prop;
}

// --- tables of a stage opened directly ----------------------------------------------------------

/// Holds the match back until the tables this stage started reading are in, then lets it run in
/// match form (the first-run switch that a fresh save sets is for the training scene).
class StageTableWait : public engine::Component {
public:
    engine::Handle<Object> match;
    /// The match held back; its draws are handed as it starts.
    std::shared_ptr<MatchContext> context;
    void Update() override {
        Object* m = match.Get();
        if (!m || m->activeSelf()) return;
        ++frames_;
        const bool read = frames_ >= 2 && XmlLoader::PendingReads() == 0;
        if (!read && frames_ < kTableWaitFrames) return;
        if (!read)
            engine::Log::Error(kTag, "tables still being read after " + std::to_string(frames_) +
                                         " frames; the match starts without them");
        GameData::IsNewPlayerHelp = false;
        if (context) HandMatchDraws(*context);
        m->SetActive(true);
    }

private:
    int frames_ = 0;
};

/// The bots' names and spawn points; made before the bootstrap so that the names are drawn before
/// the roster reads them. The points stand over the four spawn areas.
void BuildBotSetup(Object& match) {
    Object* holder = Object::Create(names::kAIStartGameObject, &match.transform());
    auto* setup = holder->AddComponent<AIStartGame>();
    int n = 0;
    for (float x : {-3.5f, 3.5f})
        for (float z : {-3.5f, 3.5f}) {
            Object* point = Object::Create(names::kAIBronPointPrefix + std::to_string(++n), &holder->transform());
            point->transform().SetPosition(Vector3(x, 2.0f, z));
            setup->bronPoints.emplace_back(point);
        }
}

/// The services and readers the loading scene normally leaves behind.
void ReadTablesHere(Object& readers) {
    AddBootServicesAndReaders(readers);

    const int mode = engine::Preferences::GetInt("PlayerGameModel", 0);
    if (!engine::Preferences::HasKey("PlayerGameModel") || mode < 1 || mode > 4) {
        engine::Log::Info(kTag, "stage opened directly: playing mode 1");
        engine::Preferences::SetInt("PlayerGameModel", 1);
    }
}

}  // namespace

MatchLinks BuildStageScene(int sceneIndex) {
    ApplyLayerCollisionMatrix();
    RegisterCharacterTemplates();
    RegisterBotTemplate();
    const bool direct = !GameData::instance;

    // The gold-by-place table belongs to the match scenes; the rest only when no loading scene
    // ran before.
    Object* readers = Object::Create(names::kStageReaders);
    readers->AddComponent<LoadXML>();
    if (direct) ReadTablesHere(*readers);

    BuildLights();
    const StageCameras cameras = BuildCameras();
    // One floor at a time: the match controller activates the map it chooses; until it starts,
    // map 1 stands.
    Object* maps[3] = {BuildMapRoot(sceneIndex, 1), BuildMapRoot(sceneIndex, 2), BuildMapRoot(sceneIndex, 3)};
    maps[1]->SetActive(false);
    maps[2]->SetActive(false);
    BuildSpawnAreas();
    BuildMarkers();
    BuildBricks();
    RegisterGearTemplates();
    BuildFloorFall();
    BuildScenery();
    BuildSky(sceneIndex);
    Object* projector = nullptr;
    TowerController* tower = nullptr;
    Object* towerRoot = BuildTower(projector, tower);
    BuildPushGear(*towerRoot);
    towerRoot->SetActive(false);
    Object* prop = BuildStageProp();
    // The match's answers to its bodies and pieces, holding the parts as they are made below.
    auto side = std::make_shared<MatchSide>();
    side->parts.tower = tower;
    side->parts.stageProp = prop->GetComponent<StagePropController>();

    // The match: its controllers and the HUD, under one root that a stage opened directly holds
    // back until its tables are read. Components start in the order they were made, so the match
    // controller reads the mode before the HUD copies it and before the bootstrap spawns anyone.
    Object* match = Object::Create(sceneIndex == names::kStage2Index ? names::kStage2Scene : names::kStage1Scene);
    Object* gameObject = Object::Create(names::kGameControllerObject, &match->transform());
    auto* game = gameObject->AddComponent<GameController>();
    game->side = side;
    side->parts.game = game;
    // The lobby's choices for this match, handed to everything in it that plays them.
    const std::shared_ptr<MatchSetup> setup = TakeLobbyChoices();
    // The match's result is recorded in the lobby's records.
    static LobbyMatchRecorder lobbyRecords;
    game->context = std::make_shared<MatchContext>(setup, &lobbyRecords);
    // The bots the match tells of GO and of its end, and the bootstrap makes the roster through.
    side->bots = MakeMatchBots(*side);
    game->bots = side->bots.get();
    if (auto* cannon = tower->GetComponent<BallFactory>()) cannon->matchSetup = setup;
    // A hit on the player and a battery hit on the tower shake the phone (a connected controller
    // on the desktop).
    gameObject->AddComponent<MobileAction>();
    UIController& hud = BuildMatchHud(*match, *side);
    BuildStagePickups(*match, game->context->mode());
    // Every template made in code is registered by now: the look-ups by path can be filled.
    HandHeldBallTo(*Object::Create(names::kPrefabTemplatesObject, &match->transform())->AddComponent<PrefabTemplates>(), setup);
    BuildBotSetup(*match);
    auto* start = Object::Create(names::kStartGameObject, &match->transform())->AddComponent<StartGame>();
    start->matchSetup = setup;
    start->bots = game->bots;
    start->match = game->context;
    start->matchLinks = side->links();
    start->cameras = side->cameras();
    side->parts.start = start;
    Object* catches = Object::Create(names::kCatchManagerObject, &match->transform());
    auto* boxes = catches->AddComponent<CatchManager>();
    boxes->mode = game->context->mode();
    side->parts.catches = boxes;
    auto* balls = catches->AddComponent<ThrowBallFactory>();
    balls->matchSetup = setup;
    side->parts.ballFactory = balls;

    game->Map1 = maps[0];
    game->Map2 = maps[1];
    game->Map3 = maps[2];
    game->mapcenter = Object::Find(names::kMapCenter);
    game->towerRoot = towerRoot;
    game->towerController = tower;
    game->towerList = {&tower->object()};
    game->projector = projector;
    game->mainCamera = cameras.overview;
    game->playerCamera = cameras.second;
    game->stageProp = prop;
    game->stage = prop;
    // The HUD's canvas, clock, ready texts, tip panels, touch panel and board rows.
    HandMatchHudTo(*game, hud);
    AddTowerMatch(*match, *game, hud);
    HandMatchMode(*game->context);
    if (direct) {
        // Held back until its tables are in: only the arena draws from the match's stream
        // meanwhile; the spawn areas' idle redraws stay off it until the match starts.
        HandArenaDraws(game->context->randomStream());
        match->SetActive(false);
        auto* wait = readers->AddComponent<StageTableWait>();
        wait->match = match;
        wait->context = game->context;
    } else {
        HandMatchDraws(*game->context);
    }
    return side->links();
}

}  // namespace tumble
