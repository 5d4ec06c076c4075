#include "characters/SkinModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "characters/IBody.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollModel.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace tumble {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr float kTau = 6.2831853f;

// Texture atlas of the body model, in uv units (v up). Each part owns a rectangle; inside it
// `u` runs once round the part (0.5 at the front or top) and `s` along it.
struct UvRect {
    float u0, v0, u1, v1;
};
constexpr UvRect kHeadRect{0.0f, 0.75f, 0.5f, 1.0f};
constexpr UvRect kHandRect{0.5f, 0.75f, 0.75f, 1.0f};
constexpr UvRect kFootRect{0.75f, 0.75f, 1.0f, 1.0f};
constexpr UvRect kTrunkRect{0.0f, 0.4f, 1.0f, 0.75f};
constexpr UvRect kArmRect{0.0f, 0.2f, 1.0f, 0.4f};
constexpr UvRect kLegRect{0.0f, 0.0f, 1.0f, 0.2f};

struct Station {
    float t;   ///< along the axis, m
    float ra;  ///< half size along the first cross axis, m
    float rb;  ///< half size along the second cross axis, m
};

struct MeshParts {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;

    // A closed tube round `axis` through stations; ring vertex j sits at angle 2πj/segs measured
    // so that u = 0.5 points along +b (the front for an upright part).
    void Lathe(const Vector3& origin, const Vector3& axis, const Vector3& a, const Vector3& b,
               const std::vector<Station>& st, int segs, const UvRect& rect) {
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const int n = static_cast<int>(st.size());
        for (int i = 0; i < n; ++i) {
            const Station& s = st[static_cast<size_t>(i)];
            const Station& prev = st[static_cast<size_t>(std::max(i - 1, 0))];
            const Station& next = st[static_cast<size_t>(std::min(i + 1, n - 1))];
            const float dt = std::max(next.t - prev.t, 1e-4f);
            const float slope = ((next.ra + next.rb) - (prev.ra + prev.rb)) * 0.5f / dt;
            const float along = static_cast<float>(i) / static_cast<float>(n - 1);
            for (int j = 0; j <= segs; ++j) {
                const float u = static_cast<float>(j) / static_cast<float>(segs);
                const float ang = kTau * u;
                const float ca = -std::sin(ang), cb = -std::cos(ang);
                vertices.push_back(origin + axis * s.t + a * (ca * s.ra) + b * (cb * s.rb));
                Vector3 radial = a * (ca / std::max(s.ra, 1e-3f)) + b * (cb / std::max(s.rb, 1e-3f));
                radial = glm::normalize(radial);
                Vector3 nrm = radial - axis * slope;
                if (s.ra < 1e-3f && s.rb < 1e-3f) nrm = (i == 0) ? -axis : axis;
                normals.push_back(glm::normalize(nrm));
                uv.emplace_back(rect.u0 + u * (rect.u1 - rect.u0), rect.v0 + along * (rect.v1 - rect.v0));
            }
        }
        const uint32_t row = static_cast<uint32_t>(segs + 1);
        for (int i = 0; i + 1 < n; ++i) {
            for (int j = 0; j < segs; ++j) {
                const uint32_t p = base + static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j);
                const uint32_t q = p + row;
                // Winding chosen so the faces point outwards whatever the handedness of (a, b, axis).
                const Vector3 e1 = vertices[q] - vertices[p];
                const Vector3 e2 = vertices[p + 1] - vertices[p];
                const Vector3 faceN = glm::cross(e1, e2);
                const bool flip = glm::dot(faceN, normals[p] + normals[q + 1]) < 0.0f;
                if (!flip) {
                    triangles.insert(triangles.end(), {p, q, p + 1, p + 1, q, q + 1});
                } else {
                    triangles.insert(triangles.end(), {p, p + 1, q, p + 1, q + 1, q});
                }
            }
        }
    }

    // An ellipsoid as a lathe: `rings` stations from pole to pole.
    void Ellipsoid(const Vector3& centre, const Vector3& axis, const Vector3& a, const Vector3& b, float rAxis,
                   float ra, float rb, int segs, int rings, const UvRect& rect, float flatten = 1.0f) {
        std::vector<Station> st;
        for (int i = 0; i <= rings; ++i) {
            const float phi = engine::Mathf::PI * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
            const float c = std::cos(phi);
            st.push_back({std::sin(phi) * rAxis * (phi < 0.0f ? flatten : 1.0f), c * ra, c * rb});
        }
        Lathe(centre, axis, a, b, st, segs, rect);
    }
};

Vector3 X() { return {1.0f, 0.0f, 0.0f}; }
Vector3 Y() { return {0.0f, 1.0f, 0.0f}; }
Vector3 Z() { return {0.0f, 0.0f, 1.0f}; }

// ---- texture painting ----------------------------------------------------------------------

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Signed distance-ish disc test with a soft rim of one texel-ish.
float Disc(float du, float ds, float ru, float rs) {
    const float d = std::sqrt((du / ru) * (du / ru) + (ds / rs) * (ds / rs));
    return 1.0f - Smooth(0.85f, 1.0f, d);
}

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

Color Shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, 1.0f}; }

const Color kEye{0.12f, 0.1f, 0.14f};
const Color kWhite{1.0f, 1.0f, 1.0f};
const Color kCheek{1.0f, 0.55f, 0.55f};

// A friendly face: two round eyes with a highlight, a smile, rosy cheeks.
Color Face(Color c, float u, float s, float eyeScale = 1.0f) {
    const float du = u - 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        const float ex = du - side * 0.075f;
        const float ey = s - 0.55f;
        c = Mix(c, kEye, Disc(ex, ey, 0.028f * eyeScale, 0.075f * eyeScale));
        c = Mix(c, kWhite, Disc(ex + 0.008f, ey - 0.03f, 0.008f * eyeScale, 0.02f * eyeScale));
        c = Mix(c, kCheek, 0.6f * Disc(du - side * 0.12f, s - 0.42f, 0.03f, 0.05f));
    }
    // Smile: a thin arc under the eyes.
    const float arc = s - (0.36f + 120.0f * du * du);
    if (std::abs(du) < 0.055f) c = Mix(c, kEye, 1.0f - Smooth(0.008f, 0.018f, std::abs(arc)));
    return c;
}

Color HeadColor(const SkinLook& k, float u, float s) {
    const float du = u - 0.5f;
    switch (k.pattern) {
        case 1: {  // bear: brown fur, light muzzle, round dark ears at the top
            Color c = k.shirt;
            c = Mix(c, k.accent, Disc(du, s - 0.4f, 0.11f, 0.17f));
            for (float side : {-1.0f, 1.0f}) c = Mix(c, Shade(k.shirt, 0.6f), Disc(du - side * 0.17f, s - 0.9f, 0.05f, 0.1f));
            c = Face(c, u, s);
            return Mix(c, kEye, Disc(du, s - 0.45f, 0.025f, 0.04f));  // nose
        }
        case 2: {  // ninja: dark hood, eye slit, red headband
            Color c = k.shirt;
            if (std::abs(s - 0.56f) < 0.07f && std::abs(du) < 0.2f) c = Face(k.skin, u, s, 0.8f);
            if (std::abs(s - 0.72f) < 0.035f) c = k.accent;
            return c;
        }
        case 3: {  // astronaut: white helmet with a dark visor and a shine
            Color c = k.shirt;
            const float visor = Disc(du, s - 0.52f, 0.2f, 0.26f);
            c = Mix(c, Color(0.15f, 0.22f, 0.4f), visor);
            c = Mix(c, Color(0.7f, 0.85f, 1.0f), Disc(du + 0.08f, s - 0.64f, 0.03f, 0.05f));
            if (std::abs(s - 0.2f) < 0.04f) c = k.accent;
            return c;
        }
        case 4: {  // pumpkin: ribbed orange with a carved face and a stem
            Color c = Shade(k.accent, 0.85f + 0.15f * std::cos(u * kTau * 8.0f));
            const Color carved{0.25f, 0.1f, 0.02f};
            for (float side : {-1.0f, 1.0f}) {
                const float ex = std::abs(du - side * 0.08f);
                const float ey = s - 0.55f;
                if (ey > -0.06f && ey < 0.08f && ex < 0.04f * (0.08f - ey) / 0.14f * 1.6f) c = carved;
            }
            const float mouth = s - 0.32f;
            if (std::abs(du) < 0.13f && mouth > -0.05f + 0.04f * std::abs(std::sin(du * 60.0f)) && mouth < 0.05f)
                c = carved;
            if (s > 0.93f) c = Color(0.25f, 0.55f, 0.15f);
            return c;
        }
        case 5: {  // clown: white face, red nose, red smile, orange tufts
            Color c = Color(0.98f, 0.97f, 0.95f);
            c = Face(c, u, s, 1.2f);
            c = Mix(c, Color(0.95f, 0.1f, 0.1f), Disc(du, s - 0.45f, 0.035f, 0.06f));
            if (std::abs(du) > 0.18f && s > 0.45f && s < 0.85f) c = Color(1.0f, 0.5f, 0.05f);
            return c;
        }
        case 6: {  // king: face, gold crown band with jewels, grey beard
            Color c = Face(k.skin, u, s);
            if (s < 0.33f && std::abs(du) < 0.2f) c = Color(0.85f, 0.85f, 0.88f);
            if (s > 0.8f) {
                c = k.accent;
                if (s > 0.86f && std::fmod(u * 10.0f, 1.0f) < 0.35f) c = Color(0.9f, 0.1f, 0.2f);
            }
            return c;
        }
        default: {  // plain: face, a cap of hair
            Color c = Face(k.skin, u, s);
            if (s > 0.8f || (std::abs(du) > 0.3f && s > 0.45f)) c = k.accent;
            return c;
        }
    }
}

Color TrunkColor(const SkinLook& k, float u, float s) {
    const float du = u - 0.5f;
    Color c = s < 0.3f ? k.pants : k.shirt;
    switch (k.pattern) {
        case 0:  // stripes across the shirt
            if (s >= 0.3f && std::fmod(s * 10.0f, 1.0f) < 0.35f) c = k.accent;
            break;
        case 1:  // bear: light belly
            c = Mix(k.shirt, k.accent, Disc(du, s - 0.45f, 0.13f, 0.3f));
            break;
        case 2:  // ninja: red sash
            if (std::abs(s - 0.33f) < 0.04f) c = k.accent;
            break;
        case 3:  // astronaut: orange chest panel and a grey belt
            if (std::abs(du) < 0.1f && s > 0.55f && s < 0.8f) c = k.accent;
            if (std::abs(s - 0.3f) < 0.04f) c = Color(0.55f, 0.58f, 0.62f);
            break;
        case 4:  // pumpkin: leafy green shirt with big spots
            if (s >= 0.3f && std::fmod(u * 6.0f + std::floor(s * 5.0f) * 0.5f, 1.0f) < 0.3f &&
                std::fmod(s * 5.0f, 1.0f) < 0.4f)
                c = Shade(k.shirt, 0.75f);
            break;
        case 5: {  // clown: harlequin diamonds and big buttons
            if (s >= 0.3f) {
                const float a = std::fmod(u * 8.0f + s * 4.0f, 1.0f), b = std::fmod(u * 8.0f - s * 4.0f + 8.0f, 1.0f);
                c = ((a < 0.5f) != (b < 0.5f)) ? k.shirt : k.accent;
                for (float bs : {0.5f, 0.7f}) c = Mix(c, kWhite, Disc(du, s - bs, 0.02f, 0.04f));
            }
            break;
        }
        case 6:  // king: robe with a gold front band, gold belt and white ermine collar
            if (std::abs(du) < 0.035f) c = k.accent;
            if (std::abs(s - 0.3f) < 0.03f) c = k.accent;
            if (s > 0.88f) c = std::fmod(u * 12.0f, 1.0f) < 0.2f ? kEye : kWhite;
            break;
        default:
            break;
    }
    return c;
}

Color ArmColor(const SkinLook& k, float u, float s) {
    (void)u;
    switch (k.pattern) {
        case 0: return s > 0.45f ? k.skin : (std::fmod(s * 8.0f, 1.0f) < 0.35f ? k.accent : k.shirt);
        case 5: return std::fmod(s * 6.0f, 1.0f) < 0.5f ? k.shirt : k.accent;
        case 6: return s > 0.85f ? k.accent : k.shirt;
        case 3: return std::abs(s - 0.5f) < 0.04f ? k.accent : k.shirt;
        default: return k.shirt;
    }
}

Color LegColor(const SkinLook& k, float u, float s) {
    (void)u;
    if (k.pattern == 5 && s > 0.7f) return std::fmod(s * 14.0f, 1.0f) < 0.5f ? k.accent : kWhite;  // socks
    if (k.pattern == 2 && s > 0.8f) return Shade(k.pants, 0.7f);  // wrapped shins
    return k.pants;
}

Color HandColor(const SkinLook& k) {
    switch (k.pattern) {
        case 2: return Shade(k.shirt, 0.8f);
        case 3: return Color(0.92f, 0.92f, 0.95f);
        case 5: return kWhite;
        case 1: return Shade(k.shirt, 0.8f);
        default: return k.skin;
    }
}

Color AtlasColor(const SkinLook& k, float U, float V) {
    auto local = [&](const UvRect& r, float& u, float& s) {
        if (U < r.u0 || U >= r.u1 || V < r.v0 || V >= r.v1) return false;
        u = (U - r.u0) / (r.u1 - r.u0);
        s = (V - r.v0) / (r.v1 - r.v0);
        return true;
    };
    float u = 0.0f, s = 0.0f;
    if (local(kHeadRect, u, s)) return HeadColor(k, u, s);
    if (local(kHandRect, u, s)) return HandColor(k);
    if (local(kFootRect, u, s)) return s < 0.2f ? Shade(k.shoes, 0.7f) : k.shoes;
    if (local(kTrunkRect, u, s)) return TrunkColor(k, u, s);
    if (local(kArmRect, u, s)) return ArmColor(k, u, s);
    if (local(kLegRect, u, s)) return LegColor(k, u, 1.0f - s);
    return k.shirt;
}

const std::array<SkinLook, 7>& Looks() {
    static const std::array<SkinLook, 7> looks = {{
        // Little Blue: blue striped shirt, navy shorts, brown hair.
        {11, {1.0f, 0.82f, 0.68f}, {0.2f, 0.5f, 0.95f}, {0.12f, 0.2f, 0.45f}, {0.95f, 0.95f, 0.95f},
         {0.45f, 0.28f, 0.15f}, 0},
        // Bear: brown fur, tan belly.
        {12, {1.0f, 0.82f, 0.68f}, {0.55f, 0.35f, 0.2f}, {0.5f, 0.32f, 0.18f}, {0.3f, 0.2f, 0.12f},
         {0.9f, 0.75f, 0.55f}, 1},
        // Ninja: charcoal suit, red band and sash.
        {13, {1.0f, 0.82f, 0.68f}, {0.18f, 0.18f, 0.22f}, {0.15f, 0.15f, 0.18f}, {0.1f, 0.1f, 0.12f},
         {0.9f, 0.12f, 0.15f}, 2},
        // Astronaut: white suit, orange panel.
        {14, {1.0f, 0.82f, 0.68f}, {0.95f, 0.95f, 0.97f}, {0.9f, 0.9f, 0.93f}, {0.45f, 0.47f, 0.52f},
         {1.0f, 0.5f, 0.1f}, 3},
        // Pumpkin head: orange head, green shirt, purple trousers.
        {15, {1.0f, 0.82f, 0.68f}, {0.3f, 0.7f, 0.25f}, {0.45f, 0.2f, 0.55f}, {0.25f, 0.12f, 0.3f},
         {1.0f, 0.55f, 0.08f}, 4},
        // Clown: red and yellow diamonds, blue trousers.
        {16, {1.0f, 0.82f, 0.68f}, {0.95f, 0.15f, 0.15f}, {0.15f, 0.35f, 0.9f}, {0.95f, 0.15f, 0.15f},
         {1.0f, 0.85f, 0.1f}, 5},
        // King: purple robe with gold.
        {17, {1.0f, 0.82f, 0.68f}, {0.5f, 0.15f, 0.6f}, {0.35f, 0.1f, 0.45f}, {0.55f, 0.1f, 0.15f},
         {1.0f, 0.8f, 0.15f}, 6},
    }};
    return looks;
}

}  // namespace

const SkinLook& SkinLookFor(int itemId) {
    for (const SkinLook& look : Looks())
        if (look.itemId == itemId) return look;
    return Looks()[0];
}

std::shared_ptr<engine::Image> PaintSkinTexture(const SkinLook& look) {
    constexpr int kSize = 256;
    auto image = std::make_shared<engine::Image>(kSize, kSize);
    image->name = "Skin" + std::to_string(look.itemId);
    for (int y = 0; y < kSize; ++y) {
        const float V = 1.0f - (static_cast<float>(y) + 0.5f) / kSize;  // rows run top to bottom
        for (int x = 0; x < kSize; ++x) {
            const float U = (static_cast<float>(x) + 0.5f) / kSize;
            image->SetPixel(x, y, AtlasColor(look, U, V));
        }
    }
    image->Touch();
    return image;
}

void RegisterSkinTextures() {
    for (const SkinLook& look : Looks()) {
        const std::string path = "ShopMode/Skin" + std::to_string(look.itemId);
        if (!engine::Assets::Load<engine::Image>(path)) engine::Assets::Register(path, PaintSkinTexture(look));
    }
}

std::shared_ptr<engine::Mesh> BuildHumanBodyMesh() {
    MeshParts m;
    // Trunk from the crotch to the neck, a little wider at the chest, a soft belly.
    m.Lathe(Vector3(0.0f), Y(), X(), Z(),
            {{0.2f, 0.0f, 0.0f},     {0.215f, 0.07f, 0.05f},  {0.24f, 0.13f, 0.09f},  {0.29f, 0.16f, 0.11f},
             {0.36f, 0.165f, 0.115f}, {0.44f, 0.155f, 0.11f}, {0.52f, 0.158f, 0.108f}, {0.6f, 0.17f, 0.11f},
             {0.68f, 0.18f, 0.112f}, {0.75f, 0.178f, 0.108f}, {0.8f, 0.15f, 0.095f},  {0.83f, 0.09f, 0.07f},
             {0.85f, 0.055f, 0.055f}, {0.87f, 0.0f, 0.0f}},
            28, kTrunkRect);
    // A big round head: the figure reads as friendly at phone size.
    m.Ellipsoid(Vector3(0.0f, 0.965f, 0.0f), Y(), X(), Z(), 0.145f, 0.15f, 0.145f, 28, 16, kHeadRect);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 out(side, 0.0f, 0.0f);
        // Arm tube from inside the shoulder to the wrist, along the ragdoll's T-pose.
        m.Lathe(Vector3(0.0f, 0.77f, 0.0f), out, Y(), Z(),
                {{0.11f, 0.0f, 0.0f},     {0.115f, 0.05f, 0.05f},  {0.14f, 0.066f, 0.064f}, {0.2f, 0.064f, 0.062f},
                 {0.28f, 0.06f, 0.058f}, {0.38f, 0.056f, 0.055f}, {0.47f, 0.052f, 0.052f}, {0.56f, 0.05f, 0.05f},
                 {0.65f, 0.047f, 0.047f}, {0.7f, 0.045f, 0.045f},  {0.715f, 0.03f, 0.03f},  {0.72f, 0.0f, 0.0f}},
                16, kArmRect);
        // Mitten hands.
        m.Ellipsoid(Vector3(side * 0.765f, 0.77f, 0.0f), out, Y(), Z(), 0.065f, 0.055f, 0.065f, 16, 8, kHandRect);
        const Vector3 hip(side * 0.09f, 0.0f, 0.0f);
        // Leg tube from inside the trunk to the ankle.
        m.Lathe(hip, -Y(), X(), Z(),
                {{-0.34f, 0.0f, 0.0f},   {-0.335f, 0.05f, 0.05f}, {-0.31f, 0.072f, 0.072f}, {-0.24f, 0.07f, 0.07f},
                 {-0.17f, 0.066f, 0.066f}, {-0.1f, 0.062f, 0.062f}, {-0.05f, 0.058f, 0.058f}, {0.02f, 0.055f, 0.055f},
                 {0.08f, 0.052f, 0.052f}, {0.12f, 0.05f, 0.05f},   {0.14f, 0.035f, 0.035f}, {0.15f, 0.0f, 0.0f}},
                16, kLegRect);
        // Rounded shoes, toes forward, soles on the floor.
        m.Ellipsoid(Vector3(side * 0.09f, -0.16f, 0.04f), Z(), X(), Y(), 0.11f, 0.065f, 0.045f, 16, 8, kFootRect);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "HumanBody";
    mesh->vertices = std::move(m.vertices);
    mesh->normals = std::move(m.normals);
    mesh->uv = std::move(m.uv);
    mesh->SetTriangles(std::move(m.triangles));
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> BuildHardHatMesh() {
    MeshParts m;
    const UvRect whole{0.0f, 0.0f, 1.0f, 1.0f};
    // Dome.
    std::vector<Station> dome;
    for (int i = 0; i <= 8; ++i) {
        const float phi = 0.5f * engine::Mathf::PI * static_cast<float>(i) / 8.0f;
        dome.push_back({std::sin(phi) * 0.135f, std::cos(phi) * 0.158f, std::cos(phi) * 0.153f});
    }
    dome.push_back({0.135f, 0.0f, 0.0f});
    m.Lathe(Vector3(0.0f), Y(), X(), Z(), dome, 24, whole);
    // Brim: a flat ring, a little longer at the front.
    m.Lathe(Vector3(0.0f), Y(), X(), Z(),
            {{-0.012f, 0.0f, 0.0f}, {-0.012f, 0.2f, 0.205f}, {0.0f, 0.2f, 0.205f}, {0.004f, 0.0f, 0.0f}}, 24, whole);
    // Ridge over the crown, front to back.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "HardHat";
    mesh->vertices = std::move(m.vertices);
    mesh->normals = std::move(m.normals);
    mesh->uv = std::move(m.uv);
    mesh->colors.assign(mesh->vertices.size(), Color::White());
    for (size_t i = 0; i < mesh->vertices.size(); ++i)
        if (std::abs(mesh->vertices[i].x) < 0.025f && mesh->vertices[i].y > 0.02f)
            mesh->colors[i] = Color(0.85f, 0.75f, 0.2f);
    mesh->SetTriangles(std::move(m.triangles));
    mesh->RecalculateBounds();
    return mesh;
}

void BuildHumanDefaultBody(engine::Object& root, int skinItemId) {
    root.AddComponent<RagdollModel>();
    engine::Object* model = engine::Object::Create("Model", &root.transform());
    engine::Object::Create("Armature", &model->transform());
    engine::Object* body = engine::Object::Create("Body", &model->transform());
    body->AddComponent<engine::MeshFilter>()->SetMesh(BuildHumanBodyMesh());
    auto* renderer = body->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    material->name = "HumanBody";
    RegisterSkinTextures();
    material->mainTexture = engine::Assets::Load<engine::Image>("ShopMode/Skin" + std::to_string(SkinLookFor(skinItemId).itemId));
    renderer->SetSharedMaterial(material);
    // The invincibility blink of the whole body, head look included.
    body->AddComponent<engine::Animator>()->SetController(SkinBlinkController());
    body->AddComponent<SkinBlink>();
}

namespace {

constexpr float kBlinkPeriod = 0.2f;  ///< s of one flash: half hidden, half shown

}  // namespace

void SkinBlink::Awake() {
    RegisterInvokable(kShowEvent, [this] { SetShown(object(), true); });
}

void SkinBlink::SetShown(engine::Object& part, bool shown) {
    for (auto* renderer : part.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) renderer->SetEnabled(shown);
    // The name and the hat go with the skin: in the dark half of a flash a name hanging over an
    // empty spot reads as a body sunk into the floor.
    if (const IBody* body = part.GetComponentInParent<IBody>())
        if (Ragdoll* rag = body->ragdoll.Get()) rag->BlinkFlag(shown);
}

std::shared_ptr<engine::AnimatorController> SkinBlinkController() {
    static std::shared_ptr<engine::AnimatorController> controller;
    if (controller) return controller;
    // Shown writes nothing while it lasts (hiding a body for the tower must hold); entering it
    // shows the part again once.
    auto shown = std::make_shared<engine::AnimationClip>("Shown", 1.0f, false);
    engine::AnimationEvent showAgain;
    showAgain.time = 0.0f;
    showAgain.functionName = SkinBlink::kShowEvent;
    shown->AddEvent(showAgain);
    auto blink = std::make_shared<engine::AnimationClip>("Blink", kBlinkPeriod, true);
    engine::AnimationCurve flash;
    flash.AddKey(0.0f, 0.0f);
    flash.AddKey(kBlinkPeriod * 0.5f - 0.001f, 0.0f);
    flash.AddKey(kBlinkPeriod * 0.5f, 1.0f);
    flash.AddKey(kBlinkPeriod, 1.0f);
    blink->AddFloatCurve("", flash, [](engine::Object& part, float v) { SkinBlink::SetShown(part, v > 0.5f); });
    controller = std::make_shared<engine::AnimatorController>("skinBlink");
    controller->AddBool("isshow", false);
    controller->AddState("Shown", shown).AddTransition("Blink").When(engine::AnimatorConditionMode::If, "isshow");
    controller->AddState("Blink", blink).AddTransition("Shown").When(engine::AnimatorConditionMode::IfNot, "isshow");
    controller->SetDefaultState("Shown");
    return controller;
}

void BuildHeadLooks(engine::Object& parent, const Vector3& skull) {
    using engine::MeshBuilder;
    auto look = [&](const char* name) {
        engine::Object* head = engine::Object::Create(name, &parent.transform());
        head->transform().SetLocalPosition(skull);
        head->AddComponent<engine::Animator>()->SetController(SkinBlinkController());
        head->AddComponent<SkinBlink>();
        head->SetActive(false);
        return head;
    };
    engine::Object* bear = look("Head12");
    AddColouredShape(*bear, "LeftEar", MeshBuilder::Sphere(0.06f), Color(0.55f, 0.34f, 0.18f), Vector3(-0.12f, 0.12f, 0.0f));
    AddColouredShape(*bear, "RightEar", MeshBuilder::Sphere(0.06f), Color(0.55f, 0.34f, 0.18f), Vector3(0.12f, 0.12f, 0.0f));
    engine::Object* ninja = look("Head13");
    AddColouredShape(*ninja, "Knot", MeshBuilder::Box(Vector3(0.08f, 0.05f, 0.12f)), Color(0.85f, 0.1f, 0.1f),
                 Vector3(0.0f, 0.03f, -0.17f));
    engine::Object* astronaut = look("Head14");
    AddColouredShape(*astronaut, "Antenna", MeshBuilder::Cylinder(0.012f, 0.16f), Color(0.8f, 0.8f, 0.85f),
                 Vector3(0.0f, 0.22f, 0.0f));
    AddColouredShape(*astronaut, "Tip", MeshBuilder::Sphere(0.03f), Color(1.0f, 0.45f, 0.1f), Vector3(0.0f, 0.31f, 0.0f));
    engine::Object* pumpkin = look("Head15");
    AddColouredShape(*pumpkin, "Stem", MeshBuilder::Cylinder(0.025f, 0.08f), Color(0.25f, 0.5f, 0.15f),
                 Vector3(0.0f, 0.18f, 0.0f));
    engine::Object* king = look("Head17");
    AddColouredShape(*king, "Crown", MeshBuilder::Cylinder(0.11f, 0.09f), Color(1.0f, 0.8f, 0.15f), Vector3(0.0f, 0.09f, 0.0f));
}

void BuildHumanHardHat(engine::Object& root) {
    // On the head segment: its origin is the neck, the skull's centre 0.13 m above it.
    engine::Object* hat = engine::Object::Create("Hat", &root.transform());
    hat->transform().SetLocalPosition(Vector3(0.0f, 0.2f, 0.0f));
    hat->transform().SetLocalEulerAngles(Vector3(-6.0f, 0.0f, 0.0f));
    hat->AddComponent<engine::MeshFilter>()->SetMesh(BuildHardHatMesh());
    auto* renderer = hat->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    material->name = "HardHat";
    material->color = Color(1.0f, 0.8f, 0.1f);
    renderer->SetSharedMaterial(material);
}

engine::Object* BuildRigPlanes(engine::Object& holder) {
    engine::Object* rig = engine::Object::Create("RigPlanes", &holder.transform());
    struct Shell {
        const char* name;
        Vector3 min, max;
        bool inner;
    };
    // Right-side limbs only: the painter mirrors them for the left. Inner boxes hold the part
    // wholly, outer boxes bound its blend into the neighbour. Limbs paint before the trunk, so
    // their boxes may overlap the trunk's.
    const Shell shells[] = {
        {"HeadIn", {-0.3f, 0.9f, -0.3f}, {0.3f, 1.4f, 0.3f}, true},
        {"HeadOut", {-0.35f, 0.83f, -0.35f}, {0.35f, 1.45f, 0.35f}, false},
        {"ChestIn", {-0.35f, 0.62f, -0.3f}, {0.35f, 0.84f, 0.3f}, true},
        {"ChestOut", {-0.4f, 0.53f, -0.35f}, {0.4f, 0.93f, 0.35f}, false},
        {"WaistIn", {-0.35f, 0.44f, -0.3f}, {0.35f, 0.52f, 0.3f}, true},
        {"WaistOut", {-0.4f, 0.37f, -0.35f}, {0.4f, 0.6f, 0.35f}, false},
        {"RightArmIn", {0.23f, 0.65f, -0.15f}, {0.42f, 0.9f, 0.15f}, true},
        {"RightArmOut", {0.15f, 0.6f, -0.2f}, {0.51f, 0.95f, 0.2f}, false},
        {"RightForearmIn", {0.52f, 0.62f, -0.2f}, {1.0f, 0.92f, 0.2f}, true},
        {"RightForearmOut", {0.43f, 0.58f, -0.25f}, {1.05f, 0.96f, 0.25f}, false},
        {"RightThighIn", {0.02f, 0.1f, -0.2f}, {0.3f, 0.24f, 0.2f}, true},
        {"RightThighOut", {-0.03f, 0.02f, -0.25f}, {0.35f, 0.33f, 0.25f}, false},
        {"RightLegIn", {0.0f, -0.35f, -0.3f}, {0.3f, 0.02f, 0.3f}, true},
        {"RightLegOut", {-0.04f, -0.4f, -0.35f}, {0.34f, 0.1f, 0.35f}, false},
    };
    for (const Shell& s : shells) {
        engine::Object* o = engine::Object::Create(s.name, &rig->transform());
        o->transform().SetLocalPosition((s.min + s.max) * 0.5f);
        auto mesh = engine::MeshBuilder::Box(s.max - s.min);
        if (s.inner) {
            // Inner shells face inwards; the painter turns them round.
            for (Vector3& n : mesh->normals) n = -n;
            std::vector<uint32_t> tris = mesh->GetTriangles(0);
            for (size_t i = 0; i + 2 < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
            mesh->SetTriangles(std::move(tris));
        }
        o->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    }
    return rig;
}

engine::Object* AddColouredShape(engine::Object& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                                 engine::Color colour, const engine::Vector3& localPosition) {
    engine::Object* o = engine::Object::Create(std::move(name), &parent.transform());
    o->transform().SetLocalPosition(localPosition);
    o->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    auto material = std::make_shared<engine::Material>();
    material->color = colour;
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return o;
}

}  // namespace tumble
