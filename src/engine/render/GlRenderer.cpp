// OpenGL backend of RenderSystem. The only file of the renderer that includes GL.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/ActiveList.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatches.h"
#include "engine/render/GeometryPool.h"
#include "engine/render/ColorMath.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {


// ---------------------------------------------------------------- shaders
// Written for "#version 330 core"; swapping the first line for "#version 300 es" is enough on
// GLES 3 (precision statements are present, no desktop-only features).
const char* kHeader = "#version 330 core\nprecision highp float;\n";

const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;      // per instance (locations 4-7)
layout(location = 8) in mat3 aNormalMat;  // per instance (locations 8-10)
layout(location = 11) in vec4 aTint;      // per instance: the material's colour
layout(location = 12) in vec4 aTexST;     // per instance: its texture scale (xy), offset (zw)
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vTint;
out vec4 vLightPos;
out vec3 vWorld;
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = aNormalMat * aNormal;
    vUv = aUv * aTexST.xy + aTexST.zw;
    vColor = aColor;
    vTint = aTint;
    vLightPos = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

const char* kMeshFs = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vTint;
in vec4 vLightPos;
in vec3 vWorld;
uniform sampler2D uTex;
uniform sampler2D uShadow;
uniform int uLit;
uniform int uShadows;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform vec3 uCamPos;
uniform float uShadowTexel;
layout(location = 0) out vec4 fragColor;
float ShadowLight() {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) {
            float d = texture(uShadow, p.xy + vec2(float(x), float(y)) * uShadowTexel).r;
            lit += (p.z - 0.0015 > d) ? 0.0 : 1.0;
        }
    return lit / 9.0;
}
void main() {
    vec4 base = vTint * vColor * texture(uTex, vUv);
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float ndl = max(dot(n, -uLightDir), 0.0);
        float sh = uShadows == 1 ? mix(1.0, ShadowLight(), uShadowStrength) : 1.0;
        vec3 amb = uAmbient * (0.8 + 0.2 * n.y);
        vec3 c = base.rgb * (amb + uLightColor * ndl * sh);
        float rim = pow(1.0 - max(dot(n, normalize(uCamPos - vWorld)), 0.0), 3.0) * 0.12;
        c += rim * uLightColor;
        fragColor = vec4(c, base.a);
    } else {
        fragColor = base;
    }
    if (fragColor.a < 0.004) discard;
}
)";

const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;  // per instance
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";
const char* kDepthFs = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* kUiVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

const char* kPostVs = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Same formula as ApplyColorAdjust on the CPU.
const char* kPostFs = R"(
in vec2 vUv;
uniform sampler2D uSrc;
uniform float uBrightness;
uniform float uSaturation;
uniform float uContrast;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = texture(uSrc, vUv);
    float lum = dot(c.rgb, vec3(0.2125, 0.7154, 0.0721));
    vec3 v = c.rgb * uBrightness;
    v = vec3(lum * uBrightness) + (v - vec3(lum * uBrightness)) * uSaturation;
    v = vec3(0.5) + (v - vec3(0.5)) * uContrast;
    fragColor = vec4(clamp(v, 0.0, 1.0), c.a);
}
)";

// A plain copy of a target's picture, pixel for pixel (texelFetch: no filtering, no rounding).
const char* kCopyFs = R"(
uniform sampler2D uSrc;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texelFetch(uSrc, ivec2(gl_FragCoord.xy), 0); }
)";

// Skybox clear: a vertical gradient from a pale horizon to the camera's background colour.
const char* kSkyFs = R"(
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uHorizon;
layout(location = 0) out vec4 fragColor;
void main() {
    float t = smoothstep(0.0, 1.0, vUv.y);
    fragColor = vec4(mix(uHorizon, uTop, t), 1.0);
}
)";

GLuint Compile(GLenum type, const char* body) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {kHeader, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("Render", std::string("shader compile failed: ") + log);
    }
    return s;
}

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locs;
    GLint Loc(const char* name) {
        auto it = locs.find(name);
        if (it != locs.end()) return it->second;
        GLint l = glGetUniformLocation(id, name);
        locs.emplace(name, l);
        return l;
    }
};

bool Link(Program& p, const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        Log::Error("Render", std::string("shader link failed: ") + log);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- GPU caches
static_assert(sizeof(GLuint) == sizeof(uint32_t), "the geometry pool keeps GL names as 32-bit values");

/// Per-instance attribute locations of the mesh and depth programs (InstanceData's fields):
/// 4-7 the model matrix's columns, 8-10 the normal matrix's, 11 the tint, 12 the texture tiling.
constexpr GLuint kModelLoc = 4;
constexpr GLuint kNormalLoc = 8;
constexpr GLuint kTintLoc = 11;
constexpr GLuint kTexSTLoc = 12;
constexpr GLuint kInstanceLocs = 9;  ///< locations kModelLoc .. kTexSTLoc

/// Vertex and index buffers with their VAO.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
};

/// The geometry a mesh renderer's mesh is drawn from, while the mesh stays at this version.
struct MeshSlot {
    int geometry = -1;  ///< GeometryPool id
    uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
};

/// An image's GPU copy. Its storage is written once, when the texture object is made; a changed
/// image gets a fresh object (the old one retired), so a draw still in flight never reads
/// storage that is being written.
struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    std::weak_ptr<const Image> owner;
    bool mipmapped = false;  ///< made with its mipmap chain (some draw shrinks it)
};

struct Target {
    GLuint fbo = 0, color = 0, depth = 0;  // color: texture (resolved) or renderbuffer (msaa)
    int w = 0, h = 0;
    bool multisampled = false;
    int samples = 0;  // of a multisampled target
};

struct State {
    bool active = false;
    Program mesh, depth, ui, post, sky, copy;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;  // side of the shadow map's storage (texels)
    Target msaa, resolve, ping, pong;
    GLuint emptyVao = 0;
    GpuMesh overlay;       // the interface's quads, refilled once per frame before its draws
    GpuMesh frameStreams;  // the frame's streamed vertices (StreamPack), rebuilt every frame
    GLuint instanceVbo = 0;     // the frame's instances
    size_t instanceCapacity = 0;  // bytes of its storage; it only grows, so every VAO's instance
                                  // pointers stay inside it
    GeometryPool geometries;
    std::unordered_map<const Mesh*, MeshSlot> meshes;
    std::unordered_map<const Image*, GpuTexture> textures;
    /// Texture objects replaced or left behind during a frame, deleted at the start of the next
    /// one, once the frame that may still read them has gone to the display.
    std::vector<GLuint> retiredTextures;
    GLuint white = 0;
    glm::mat4 lightViewProj{1.0f};
    bool shadowsOn = false;
    Vector3 lightDir{0.3f, -1.0f, 0.4f};
    Color lightColor = Color::White();
    float shadowStrength = 0.0f;
    RenderStats stats;
};

State& G() {
    static State s;
    return s;
}

/// Points the bound VAO's per-instance attributes at instance `first` of the instance buffer.
void PointInstances(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, G().instanceVbo);
    const GLsizei stride = sizeof(InstanceData);
    const size_t base = first * sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModelLoc + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kNormalLoc + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, normal) + c * 3 * sizeof(float)));
    glVertexAttribPointer(kTintLoc, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
    glVertexAttribPointer(kTexSTLoc, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(InstanceData, texST)));
}

/// Puts the frame's instances into the instance buffer (fresh storage each time, so a draw
/// still reading the last frame's never holds this one up).
void UploadInstances(const std::vector<InstanceData>& instances) {
    State& s = G();
    const size_t bytes = instances.size() * sizeof(InstanceData);
    s.instanceCapacity = std::max(s.instanceCapacity, bytes);
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceCapacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void SetupVao(GLuint vao, GLuint vbo, GLuint ebo) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    // The per-instance values, pointed at the first instance until a draw points them again.
    glBindBuffer(GL_ARRAY_BUFFER, G().instanceVbo);
    for (GLuint i = 0; i < kInstanceLocs; ++i) {
        glEnableVertexAttribArray(kModelLoc + i);
        glVertexAttribDivisor(kModelLoc + i, 1);
    }
    PointInstances(0);
}

/// Gives the bound buffer fresh storage of `bytes` and fills it: a draw still reading the old
/// contents keeps them, and nothing waits for it.
void Orphan(GLenum target, size_t bytes, const void* data, GLenum usage) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, usage);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

/// Fills a VAO's buffers (making them on first use), each time in fresh storage. Called before
/// the frame's draws, never between two draws that read the buffers.
void Fill(GpuMesh& g, const std::vector<PackedVertex>& vertices, const std::vector<uint32_t>& indices, GLenum usage) {
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        SetupVao(g.vao, g.vbo, g.ebo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    Orphan(GL_ARRAY_BUFFER, vertices.size() * sizeof(PackedVertex), vertices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    Orphan(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), usage);
}

void FreeGpuMesh(GpuMesh& g) {
    if (!g.vao) return;
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
    g = {};
}

void ReleaseGeometry(int id) {
    GeometryBuffers freed;
    if (!G().geometries.Release(id, freed)) return;
    GpuMesh g{freed.vao, freed.vbo, freed.ebo};
    FreeGpuMesh(g);
}

/// The pool geometry of a mesh renderer's mesh: looked up again (and made on the GPU when its
/// content is new) only after the mesh changed.
int GeometryFor(const std::shared_ptr<Mesh>& m) {
    State& s = G();
    MeshSlot& slot = s.meshes[m.get()];
    if (slot.geometry >= 0 && slot.version == m->version() && !slot.owner.expired() && slot.owner.lock().get() == m.get())
        return slot.geometry;
    if (slot.geometry >= 0) ReleaseGeometry(slot.geometry);
    bool created = false;
    slot.geometry = s.geometries.Acquire(PackMesh(*m), created);
    slot.owner = m;
    slot.version = m->version();
    if (created) {
        GpuMesh g;
        const PackedMesh& p = s.geometries.packed(slot.geometry);
        Fill(g, p.vertices, p.indices, GL_STATIC_DRAW);
        s.geometries.buffers(slot.geometry) = {g.vao, g.vbo, g.ebo};
    }
    return slot.geometry;
}

/// An image the interface or a material can draw: anything else draws as plain white.
bool Drawable(const std::shared_ptr<const Image>& img) {
    return img && img->width > 0 && img->height > 0 &&
           img->rgba.size() >= static_cast<size_t>(img->width) * static_cast<size_t>(img->height) * 4;
}

/// One mipmap level from the level above: each texel the bilinear sample of the larger level at
/// its centre (clamped at the edges), with 8-bit weights and rounding, as a linear downscale
/// blit of 8-bit texels makes it; an even size halves to the rounded 2x2 average.
std::vector<uint8_t> HalveLevel(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh) {
    std::vector<uint8_t> out(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4);
    const float sx = static_cast<float>(sw) / static_cast<float>(dw), sy = static_cast<float>(sh) / static_cast<float>(dh);
    auto at = [&](int x, int y, int c) {
        x = std::clamp(x, 0, sw - 1);
        y = std::clamp(y, 0, sh - 1);
        return static_cast<int>(src[(static_cast<size_t>(y) * static_cast<size_t>(sw) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)]);
    };
    auto lerp = [](int a, int b, int w) { return a + (((b - a) * w + 128) >> 8); };  // w: 0 to 255
    for (int y = 0; y < dh; ++y) {
        const float fy = (static_cast<float>(y) + 0.5f) * sy - 0.5f;
        const int y0 = static_cast<int>(std::floor(fy));
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < dw; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) * sx - 0.5f;
            const int x0 = static_cast<int>(std::floor(fx));
            const float tx = fx - static_cast<float>(x0);
            const int wx = static_cast<int>(tx * 256.0f), wy = static_cast<int>(ty * 256.0f);
            for (int c = 0; c < 4; ++c) {
                const int top = lerp(at(x0, y0, c), at(x0 + 1, y0, c), wx);
                const int bottom = lerp(at(x0, y0 + 1, c), at(x0 + 1, y0 + 1, c), wx);
                out[(static_cast<size_t>(y) * static_cast<size_t>(dw) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
                    static_cast<uint8_t>(std::clamp(lerp(top, bottom, wy), 0, 255));
            }
        }
    }
    return out;
}

/// Fills a texture object made for this image: level 0, and the mipmap chain when a draw of the
/// frame shrinks it (a texture only ever drawn at its size or larger samples level 0 alone).
/// The chain is made here and uploaded level by level: the driver's own generation renders
/// into the texture and waits for that work, while a fresh texture's uploads wait for nothing.
void UploadImage(GLuint id, const Image& img, bool mipmaps) {
    glBindTexture(GL_TEXTURE_2D, id);
    // Flip so that v = 0 is the bottom row (mesh uvs are v up; the interface flips back).
    std::vector<uint8_t> rows(img.rgba.size());
    const size_t stride = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::copy_n(img.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride), stride,
                    rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(img.height - 1 - y) * stride));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    int level = 0, w = img.width, h = img.height;
    if (mipmaps) {
        while (w > 1 || h > 1) {
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            rows = HalveLevel(rows, w, h, nw, nh);
            w = nw;
            h = nh;
            glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = img.tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

/// The cached copy of exactly this image at its current version, or nullptr.
GpuTexture* CurrentTexture(const std::shared_ptr<const Image>& img) {
    auto it = G().textures.find(img.get());
    if (it == G().textures.end()) return nullptr;
    GpuTexture& t = it->second;
    if (!t.id || t.version != img->version + 1 || t.owner.expired() || t.owner.lock().get() != img.get()) return nullptr;
    return &t;
}

/// Makes the GPU copy of an image the frame draws, before the frame's first draw: a new or
/// changed image gets a fresh texture object (an image made where a freed one lay is new too);
/// one that a draw now shrinks while its copy has no mipmaps is made again with them.
void PrepareTexture(const std::shared_ptr<const Image>& img, bool minified) {
    if (!Drawable(img)) return;
    if (const GpuTexture* t = CurrentTexture(img); t && (t->mipmapped || !minified)) return;
    State& s = G();
    GpuTexture& t = s.textures[img.get()];
    if (t.id) s.retiredTextures.push_back(t.id);
    glGenTextures(1, &t.id);
    UploadImage(t.id, *img, minified);
    t.owner = img;
    t.version = img->version + 1;
    t.mipmapped = minified;
}

/// The texture a draw binds: the copy PrepareTexture made this frame. Draws never upload, so a
/// picture missed by the frame's preparation shows white rather than being written mid-frame.
GLuint TextureFor(const std::shared_ptr<const Image>& img) {
    if (!Drawable(img)) return G().white;
    const GpuTexture* t = CurrentTexture(img);
    if (!t) {
        Log::Error("Render", "a texture was drawn that the frame did not prepare");
        return G().white;
    }
    return t->id;
}

void SweepCaches() {
    State& s = G();
    for (auto it = s.meshes.begin(); it != s.meshes.end();) {
        if (it->second.owner.expired()) {
            if (it->second.geometry >= 0) ReleaseGeometry(it->second.geometry);
            it = s.meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        if (it->second.owner.expired()) {
            s.retiredTextures.push_back(it->second.id);
            it = s.textures.erase(it);
        } else {
            ++it;
        }
    }
}

void FreeTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) {
        if (t.multisampled) glDeleteRenderbuffers(1, &t.color);
        else glDeleteTextures(1, &t.color);
    }
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

/// The scene's target (`msaa`: with depth) takes the quality level's sample count, and is
/// multisampled when that count is above 0; a changed count or size makes it again. A target
/// that is not multisampled keeps its colour in a texture, so it is copied by drawing.
void MakeTarget(Target& t, int w, int h, bool msaa) {
    const int samples = msaa ? QualitySettings::antiAliasing() : 0;
    if (t.fbo && t.w == w && t.h == h && t.samples == samples) return;
    FreeTarget(t);
    t.w = w;
    t.h = h;
    t.multisampled = msaa && samples > 0;
    t.samples = samples;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (t.multisampled) {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    } else {
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        if (msaa) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Render", "incomplete framebuffer");
}

/// Copies a target's whole picture into the framebuffer `dst` (0: the window's) of the same
/// size: a multisampled one is resolved by a blit; any other is drawn, never blitted, because a
/// blit between single-sampled pictures of one size is a copy the driver may do on the CPU,
/// waiting in the middle of the frame for the draws that made the picture.
void CopyTarget(const Target& src, GLuint dst) {
    State& s = G();
    if (src.multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, src.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst);
        glBlitFramebuffer(0, 0, src.w, src.h, 0, 0, src.w, src.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, dst);
    glViewport(0, 0, src.w, src.h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(s.copy.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src.color);
    glUniform1i(s.copy.Loc("uSrc"), 0);
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

/// Gives the shadow map the quality level's size when it has another.
void SizeShadowMap() {
    State& s = G();
    const int size = QualitySettings::shadowResolution();
    if (s.shadowSize == size) return;
    glBindTexture(GL_TEXTURE_2D, s.shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    s.shadowSize = size;
}

void BackendBlit(const RenderTexture& src, RenderTexture& dst, const Material* material) {
    State& s = G();
    glBindFramebuffer(GL_FRAMEBUFFER, dst.glFramebuffer);
    glViewport(0, 0, dst.width, dst.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(s.post.id);
    const bool adjust = material && material->kind() == ShaderKind::ColorAdjust;
    glUniform1f(s.post.Loc("uBrightness"), adjust ? material->GetFloat("_Brightness", 1.0f) : 1.0f);
    glUniform1f(s.post.Loc("uSaturation"), adjust ? material->GetFloat("_Saturation", 1.0f) : 1.0f);
    glUniform1f(s.post.Loc("uContrast"), adjust ? material->GetFloat("_Contrast", 1.0f) : 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src.glTexture);
    glUniform1i(s.post.Loc("uSrc"), 0);
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// ---------------------------------------------------------------- drawing
struct DrawCtx {
    Camera* cam = nullptr;
    glm::mat4 viewProj{1.0f};
    Vector3 camPos{0.0f};
    Vector3 camRight{1, 0, 0}, camUp{0, 1, 0};
};

void ApplyMaterialState(const Material& m, bool transparent) {
    if (transparent) {
        glEnable(GL_BLEND);
        if (m.kind() == ShaderKind::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

/// Uniform locations of the mesh program that change with every draw.
struct MeshUniforms {
    GLint lit = -1, shadows = -1;
};

/// Starts a camera's mesh draws: the program and everything that is the same for all of them
/// (view, light, ambient, shadow map). Returns the per-draw uniform locations.
MeshUniforms BeginMeshPass(const DrawCtx& ctx) {
    State& s = G();
    Program& p = s.mesh;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.Loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(ctx.viewProj));
    glUniformMatrix4fv(p.Loc("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(s.lightViewProj));
    glUniform3f(p.Loc("uLightDir"), s.lightDir.x, s.lightDir.y, s.lightDir.z);
    glUniform3f(p.Loc("uLightColor"), s.lightColor.r, s.lightColor.g, s.lightColor.b);
    const Color amb = RenderSettings::ambientLight();
    glUniform3f(p.Loc("uAmbient"), amb.r, amb.g, amb.b);
    glUniform1f(p.Loc("uShadowStrength"), s.shadowStrength);
    glUniform3f(p.Loc("uCamPos"), ctx.camPos.x, ctx.camPos.y, ctx.camPos.z);
    glUniform1f(p.Loc("uShadowTexel"), 1.0f / static_cast<float>(s.shadowSize));
    glUniform1i(p.Loc("uTex"), 0);
    glUniform1i(p.Loc("uShadow"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowTex);
    glActiveTexture(GL_TEXTURE0);
    MeshUniforms u;
    u.lit = p.Loc("uLit");
    u.shadows = p.Loc("uShadows");
    return u;
}

/// The triangles a draw reads: `count` indices from index `first` of `vao`'s index buffer.
struct IndexRun {
    GLuint vao = 0;
    size_t first = 0, count = 0;
};

/// One instanced draw inside a mesh pass (BeginMeshPass first; only texture uploads may come
/// between): `count` copies from instance `first` of the frame's instance buffer. False (and
/// nothing drawn) for an empty run.
bool DrawGpu(const MeshUniforms& u, const IndexRun& run, size_t first, size_t count, const Material& mat,
             bool receiveShadows, bool cull) {
    State& s = G();
    if (run.count == 0 || count == 0) return false;
    const bool lit = mat.kind() == ShaderKind::Lit;
    glUniform1i(u.lit, lit ? 1 : 0);
    glUniform1i(u.shadows, lit && receiveShadows && s.shadowsOn ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(mat.mainTexture));
    if (cull) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    ApplyMaterialState(mat, mat.blended());
    glBindVertexArray(run.vao);
    PointInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(run.first * sizeof(uint32_t)), static_cast<GLsizei>(count));
    ++s.stats.drawCalls;
    return true;
}

bool Visible(const Camera& cam, const Component& c) { return c.isActiveAndEnabled() && cam.DrawsLayer(c.object().layer()); }

/// Appends a quad (two triangles) to the vertex arrays and to `indices`.
void AppendQuad(Mesh& m, std::vector<uint32_t>& indices, const Vector3 corners[4], Color color) {
    const uint32_t b = static_cast<uint32_t>(m.vertices.size());
    const Vector2 uvs[4] = {{0, 1.0f}, {1, 1.0f}, {1, 0.0f}, {0, 0.0f}};
    const Vector3 n = Math3::Normalized(glm::cross(corners[1] - corners[0], corners[3] - corners[0]));
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(n);
        m.uv.push_back(uvs[i]);
        m.colors.push_back(color);
    }
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

std::shared_ptr<Mesh> QuadMesh(const Vector3 corners[4]) {
    auto m = std::make_shared<Mesh>();
    std::vector<uint32_t> indices;
    AppendQuad(*m, indices, corners, Color::White());
    m->SetTriangles(std::move(indices));
    return m;
}

// ---------------------------------------------------------------- the frame's draw list
// Built first on the CPU from the active lists (no GL call), then submitted.

/// Vertices made on the CPU this frame: lines, particles, text and projector quads (`mesh`
/// holds everything), or a skinned pose (`mesh` gives triangles, uvs and colours; the
/// world-space vertices are here).
struct Streamed {
    std::shared_ptr<Mesh> mesh;
    std::vector<Vector3> positions, normals;
    bool skinned = false;
};

struct LightSetup {
    bool shadows = false;
    Vector3 dir = Math3::Normalized(Vector3(0.3f, -1.0f, 0.4f));
    Color color = Color(0.0f, 0.0f, 0.0f);
    float shadowStrength = 0.0f;
};

struct CameraList {
    Camera* cam = nullptr;
    DrawCtx ctx;
    glm::mat4 lightViewProj{1.0f};
    std::vector<DrawItem> opaque;       ///< in list order
    std::vector<DrawItem> transparent;  ///< back to front
    std::vector<ImageEffect*> effects;
};

struct DrawList {
    LightSetup light;
    std::vector<Streamed> streams;
    std::vector<DrawItem> casters;  ///< shadow casters, the same for every camera
    std::vector<CameraList> cameras;
    std::vector<int> skinnedStream;  ///< per skinned renderer (list order): its pose, or -1
};

const std::shared_ptr<Material>& DefaultMaterial() {
    static const auto material = std::make_shared<Material>();
    return material;
}

Light* FirstDirectionalLight() {
    for (Light* l : ActiveList<Light>::Instance().items())
        if (l->isActiveAndEnabled() && l->type == LightType::Directional) return l;
    return nullptr;
}

void BuildShared(DrawList& list) {
    if (Light* light = FirstDirectionalLight()) {
        list.light.dir = Math3::Normalized(light->transform().forward());
        list.light.color = Color(light->color.r * light->intensity, light->color.g * light->intensity,
                                 light->color.b * light->intensity);
        list.light.shadowStrength = light->shadowStrength;
        list.light.shadows = light->shadows != LightShadows::None;
    }
    // Skinned poses: once per frame, shared by the shadow pass and every camera.
    for (SkinnedMeshRenderer* r : ActiveList<SkinnedMeshRenderer>::Instance().items()) {
        if (!r->isActiveAndEnabled() || !r->sharedMesh) {
            list.skinnedStream.push_back(-1);
            continue;
        }
        Streamed st;
        st.mesh = r->sharedMesh;
        st.skinned = true;
        r->SkinToWorld(st.positions, st.normals);
        list.skinnedStream.push_back(static_cast<int>(list.streams.size()));
        list.streams.push_back(std::move(st));
    }
    if (!list.light.shadows) return;
    for (MeshRenderer* r : ActiveList<MeshRenderer>::Instance().items()) {
        if (!r->isActiveAndEnabled() || !r->castShadows) continue;
        auto* f = r->GetComponent<MeshFilter>();
        if (!f || !f->sharedMesh) continue;
        auto mat = r->MaterialFor(0);
        if (mat && mat->transparent()) continue;  // a faded solid still casts its shadow
        DrawItem item;
        item.cachedMesh = f->sharedMesh;
        item.submesh = -1;
        item.model = r->transform().localToWorldMatrix();
        list.casters.push_back(std::move(item));
    }
    const auto& skinned = ActiveList<SkinnedMeshRenderer>::Instance().items();
    for (size_t i = 0; i < skinned.size(); ++i) {
        if (list.skinnedStream[i] < 0 || !skinned[i]->castShadows) continue;
        DrawItem item;
        item.kind = DrawKind::Skinned;
        item.stream = list.skinnedStream[i];
        item.submesh = -1;
        list.casters.push_back(std::move(item));
    }
}

void BuildCamera(DrawList& list, Camera& cam) {
    CameraList& out = list.cameras.emplace_back();
    out.cam = &cam;
    DrawCtx& ctx = out.ctx;
    ctx.cam = &cam;
    ctx.viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    ctx.camPos = cam.transform().position();
    ctx.camRight = cam.transform().right();
    ctx.camUp = cam.transform().up();
    if (list.light.shadows) {
        const float d = RenderSettings::shadowDistance();
        const Vector3 dir = list.light.dir;
        const Vector3 focus = cam.transform().position() + cam.transform().forward() * (d * 0.6f);
        const glm::mat4 view =
            glm::lookAt(focus - dir * (d * 3.0f), focus, std::fabs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0));
        out.lightViewProj = glm::ortho(-d, d, -d, d, 0.1f, d * 6.0f) * view;
    }
    auto distTo = [&](const Vector3& p) { return glm::length(p - ctx.camPos); };
    auto addStream = [&](Streamed st) {
        list.streams.push_back(std::move(st));
        return static_cast<int>(list.streams.size()) - 1;
    };

    for (MeshRenderer* r : ActiveList<MeshRenderer>::Instance().items()) {
        if (!Visible(cam, *r)) continue;
        auto* f = r->GetComponent<MeshFilter>();
        if (!f || !f->sharedMesh) continue;
        const glm::mat4 model = r->transform().localToWorldMatrix();
        const int submeshes = std::max(1, f->sharedMesh->subMeshCount());
        for (int sub = 0; sub < submeshes; ++sub) {
            std::shared_ptr<const Material> mat = r->MaterialFor(sub);
            if (!mat) mat = DefaultMaterial();
            DrawItem item;
            item.cachedMesh = f->sharedMesh;
            item.submesh = sub;
            item.model = model;
            item.receiveShadows = r->receiveShadows;
            if (mat->blended()) {
                // A transparent kind shows both faces; a faded solid keeps its front faces alone.
                item.cull = !mat->transparent();
                item.distance = distTo(r->transform().position());
                item.material = std::move(mat);
                out.transparent.push_back(std::move(item));
            } else {
                item.material = std::move(mat);
                out.opaque.push_back(std::move(item));
            }
        }
    }
    const auto& skinned = ActiveList<SkinnedMeshRenderer>::Instance().items();
    for (size_t i = 0; i < skinned.size(); ++i) {
        SkinnedMeshRenderer* r = skinned[i];
        if (list.skinnedStream[i] < 0 || !Visible(cam, *r)) continue;
        const int submeshes = std::max(1, r->sharedMesh->subMeshCount());
        for (int sub = 0; sub < submeshes; ++sub) {
            std::shared_ptr<const Material> mat = r->MaterialFor(sub);
            DrawItem item;
            item.kind = DrawKind::Skinned;
            item.stream = list.skinnedStream[i];
            item.submesh = sub;
            item.material = mat ? std::move(mat) : DefaultMaterial();
            item.receiveShadows = r->receiveShadows;
            if (item.material->blended()) {
                item.distance = distTo(r->transform().position());
                out.transparent.push_back(std::move(item));
            } else {
                out.opaque.push_back(std::move(item));
            }
        }
    }
    for (Projector* pr : ActiveList<Projector>::Instance().items()) {
        if (!Visible(cam, *pr) || !pr->material) continue;
        Vector3 q[4];
        if (!pr->GroundQuad(q)) continue;
        auto mat = std::make_shared<Material>(*pr->material);
        if (!mat->transparent()) mat->shader = Shader::Find("Unlit/Transparent");
        DrawItem item;
        item.kind = DrawKind::Projector;
        item.stream = addStream(Streamed{QuadMesh(q), {}, {}, false});
        item.material = std::move(mat);
        item.cull = false;
        item.polygonOffset = true;
        item.distance = distTo(pr->transform().position()) + 1000.0f;
        out.transparent.push_back(std::move(item));
    }
    for (LineRenderer* l : ActiveList<LineRenderer>::Instance().items()) {
        if (!Visible(cam, *l)) continue;
        auto mat = l->MaterialFor(0);
        if (!mat) continue;
        auto mesh = std::make_shared<Mesh>();
        l->BuildStrip(ctx.camPos, *mesh);
        if (mesh->vertices.empty()) continue;
        DrawItem item;
        item.kind = DrawKind::Line;
        item.distance = distTo(mesh->bounds.center);
        item.stream = addStream(Streamed{std::move(mesh), {}, {}, false});
        item.cull = false;
        const bool blended = mat->blended();
        item.material = std::move(mat);
        (blended ? out.transparent : out.opaque).push_back(std::move(item));
    }
    static const auto textMat = [] { return std::make_shared<Material>(Shader::Find("Unlit/Transparent")); }();
    for (TextMesh* t : ActiveList<TextMesh>::Instance().items()) {
        if (!Visible(cam, *t)) continue;
        auto pic = t->Picture();
        if (!pic) continue;
        Vector3 local[4], world[4];
        t->LocalQuad(local);
        for (int i = 0; i < 4; ++i) world[i] = t->transform().TransformPoint(local[i]);
        auto mat = std::make_shared<Material>(*textMat);
        mat->mainTexture = pic;
        mat->color = t->color;
        DrawItem item;
        item.kind = DrawKind::Text;
        item.stream = addStream(Streamed{QuadMesh(world), {}, {}, false});
        item.material = std::move(mat);
        item.cull = false;
        item.distance = distTo(t->transform().position());
        out.transparent.push_back(std::move(item));
    }
    for (ParticleSystem* ps : ActiveList<ParticleSystem>::Instance().items()) {
        if (!Visible(cam, *ps) || ps->particleCount() == 0 || !ps->material) continue;
        auto mesh = std::make_shared<Mesh>();
        std::vector<uint32_t> indices;
        for (const Particle& p : ps->particles()) {
            const Vector3 c = ps->WorldPosition(p);
            const float h = p.currentSize * 0.5f;
            const float a = p.rotation * Mathf::Deg2Rad;
            const Vector3 r = (ctx.camRight * std::cos(a) + ctx.camUp * std::sin(a)) * h;
            const Vector3 u = (ctx.camUp * std::cos(a) - ctx.camRight * std::sin(a)) * h;
            const Vector3 q[4] = {c - r + u, c + r + u, c + r - u, c - r - u};
            AppendQuad(*mesh, indices, q, p.currentColor);
        }
        mesh->SetTriangles(std::move(indices));
        auto mat = std::make_shared<Material>(*ps->material);
        if (!mat->transparent()) mat->shader = Shader::Find("Particles/Alpha Blended");
        DrawItem item;
        item.kind = DrawKind::Particles;
        item.stream = addStream(Streamed{std::move(mesh), {}, {}, false});
        item.material = std::move(mat);
        item.cull = false;
        item.distance = distTo(ps->transform().position());
        out.transparent.push_back(std::move(item));
    }
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    for (ImageEffect* e : cam.object().GetComponents<ImageEffect>())
        if (e->enabled()) out.effects.push_back(e);
}

// ---------------------------------------------------------------- submission
// Items that draw the same geometry the same way go out as one instanced draw, each copy with
// its own model matrix, colour and texture tiling; streamed vertices of one look go out as one
// draw of their merged triangles (DrawBatches). Opaque items and shadow casters are
// depth-tested without blending, so an item may join a batch that began earlier in the list
// (the picture only depends on the order where two surfaces have exactly the same depth);
// transparent items blend in their back-to-front order, so only neighbours in that order share
// a draw, which keeps every pixel as the one-by-one draws made it.

/// The frame's draws, planned before the first GL draw: every pass's batches, with one
/// instance array and one stream buffer for the whole frame.
struct FramePlan {
    std::vector<Batch> shadow;                  ///< the same for every camera
    std::vector<std::vector<Batch>> opaque, transparent;  ///< per camera, in list order
};

/// A run of the interface's quads drawn at once: one picture, one clip, `count` indices of
/// the overlay buffer from `firstIndex`.
struct OverlayRun {
    std::shared_ptr<const Image> texture;
    Vector4 clip{0, 0, -1, -1};
    size_t firstIndex = 0, count = 0;
};

/// Gives every cached item its geometry (uploading what is new), packs the streams, plans every
/// pass and uploads the instances and the streamed vertices and runs.
FramePlan PlanFrame(DrawList& list) {
    State& s = G();
    auto resolve = [](std::vector<DrawItem>& items) {
        for (DrawItem& item : items)
            if (item.cachedMesh) item.geometry = GeometryFor(item.cachedMesh);
    };
    resolve(list.casters);
    for (CameraList& c : list.cameras) {
        resolve(c.opaque);
        resolve(c.transparent);
    }
    StreamPack streams;
    for (const Streamed& st : list.streams)
        streams.Add(st.skinned ? PackMesh(*st.mesh, &st.positions, &st.normals) : PackMesh(*st.mesh));
    FramePlan plan;
    std::vector<InstanceData> instances;
    if (list.light.shadows) PlanBatches(list.casters, true, true, streams, instances, plan.shadow);
    for (const CameraList& c : list.cameras) {
        PlanBatches(c.opaque, false, true, streams, instances, plan.opaque.emplace_back());
        PlanBatches(c.transparent, false, false, streams, instances, plan.transparent.emplace_back());
    }
    UploadInstances(instances);
    if (!streams.indices().empty()) Fill(s.frameStreams, streams.vertices(), streams.indices(), GL_STREAM_DRAW);
    return plan;
}

/// Whether a quad shows its picture smaller than the picture's own texels, along either edge
/// (then its sampling reads the mipmap chain).
bool Shrinks(const ui::UiQuad& q) {
    const Image& img = *q.texture;
    auto texels = [&](int a, int b) {
        const Vector2 d = q.uv[b] - q.uv[a];
        return std::hypot(d.x * static_cast<float>(img.width), d.y * static_cast<float>(img.height));
    };
    auto pixels = [&](int a, int b) { return glm::length(q.corners[b] - q.corners[a]); };
    constexpr float kSlack = 1.001f;  // a picture drawn at its size stays unshrunk through rounding
    return texels(0, 1) > pixels(0, 1) * kSlack || texels(0, 3) > pixels(0, 3) * kSlack;
}

/// Everything a frame's draws read is put on the GPU here, before its first draw: the
/// interface's vertices in one fill of the overlay buffer (its runs returned in order) and the
/// GPU copy of every picture a material or the interface shows. Materials' pictures lie in the
/// 3D view at any distance, so they always have their mipmaps; the interface's only when one of
/// its quads shrinks them.
std::vector<OverlayRun> PrepareFrame(const DrawList& list, const ui::UiDrawList* overlay) {
    State& s = G();
    std::unordered_map<const Image*, std::pair<std::shared_ptr<const Image>, bool>> wanted;
    auto want = [&](const std::shared_ptr<const Image>& img, bool minified) {
        if (!Drawable(img)) return;
        auto [it, added] = wanted.try_emplace(img.get(), img, minified);
        it->second.second = it->second.second || minified;
    };
    for (const CameraList& c : list.cameras) {
        for (const DrawItem& item : c.opaque) want(item.material->mainTexture, true);
        for (const DrawItem& item : c.transparent) want(item.material->mainTexture, true);
    }
    std::vector<OverlayRun> runs;
    if (overlay && !overlay->quads.empty()) {
        std::vector<PackedVertex> vertices;
        std::vector<uint32_t> indices;
        const auto& quads = overlay->quads;
        // Consecutive quads with the same texture and clip go in one draw.
        for (size_t i = 0; i < quads.size();) {
            OverlayRun& run = runs.emplace_back();
            run.texture = quads[i].texture;
            run.clip = quads[i].clip;
            run.firstIndex = indices.size();
            for (; i < quads.size() && quads[i].texture == run.texture && quads[i].clip == run.clip; ++i) {
                const ui::UiQuad& q = quads[i];
                const auto b = static_cast<uint32_t>(vertices.size());
                for (int k = 0; k < 4; ++k) {
                    PackedVertex& v = vertices.emplace_back();
                    v.pos[0] = q.corners[k].x, v.pos[1] = q.corners[k].y, v.pos[2] = 0.0f;
                    v.normal[0] = 0.0f, v.normal[1] = 1.0f, v.normal[2] = 0.0f;
                    v.uv[0] = q.uv[k].x, v.uv[1] = q.uv[k].y;  // top-left origin; the shader turns it into GL texture space
                    v.color[0] = q.color.r, v.color[1] = q.color.g, v.color[2] = q.color.b, v.color[3] = q.color.a;
                }
                indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
                if (Drawable(q.texture)) want(q.texture, Shrinks(q));
            }
            run.count = indices.size() - run.firstIndex;
        }
        Fill(s.overlay, vertices, indices, GL_STREAM_DRAW);
    }
    for (const auto& [key, entry] : wanted) PrepareTexture(entry.first, entry.second);
    return runs;
}

/// The triangles a batch draws.
IndexRun RunOf(const Batch& batch) {
    State& s = G();
    if (batch.streamed) return {s.frameStreams.vao, batch.indexFirst, batch.indexCount};
    const DrawItem& item = *batch.item;
    const PackedMesh& p = s.geometries.packed(item.geometry);
    const GLuint vao = s.geometries.buffers(item.geometry).vao;
    if (item.submesh < 0) return {vao, 0, p.indices.size()};  // every submesh: they lie one after the other
    if (static_cast<size_t>(item.submesh) >= p.submeshes.size()) return {};
    const auto [first, count] = p.submeshes[static_cast<size_t>(item.submesh)];
    return {vao, first, count};
}

void SubmitShadows(const DrawList& list, const CameraList& camList, const FramePlan& plan) {
    State& s = G();
    s.lightDir = list.light.dir;
    s.lightColor = list.light.color;
    s.shadowStrength = list.light.shadowStrength;
    s.shadowsOn = list.light.shadows;
    if (!s.shadowsOn) return;
    s.lightViewProj = camList.lightViewProj;
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glViewport(0, 0, s.shadowSize, s.shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(s.depth.id);
    glUniformMatrix4fv(s.depth.Loc("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(s.lightViewProj));
    for (const Batch& batch : plan.shadow) {
        const IndexRun run = RunOf(batch);
        if (run.count == 0) continue;
        glBindVertexArray(run.vao);
        PointInstances(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(run.first * sizeof(uint32_t)), static_cast<GLsizei>(batch.count));
        ++s.stats.drawCalls;
        ++s.stats.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SubmitBatch(const MeshUniforms& u, const Batch& batch) {
    const DrawItem& item = *batch.item;
    if (item.polygonOffset) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
    }
    if (DrawGpu(u, RunOf(batch), batch.first, batch.count, *item.material, item.receiveShadows, item.cull)) {
        RenderStats& stats = G().stats;
        switch (item.kind) {
            case DrawKind::Mesh: ++stats.meshDrawCalls; break;
            case DrawKind::Skinned: ++stats.skinnedDrawCalls; break;
            case DrawKind::Projector: ++stats.projectorDrawCalls; break;
            case DrawKind::Line: ++stats.lineDrawCalls; break;
            case DrawKind::Text: ++stats.textDrawCalls; break;
            case DrawKind::Particles: ++stats.particleDrawCalls; break;
        }
    }
    if (item.polygonOffset) glDisable(GL_POLYGON_OFFSET_FILL);
}

void SubmitCamera(const DrawList& list, size_t index, const FramePlan& plan, int fullW, int fullH) {
    State& s = G();
    const CameraList& camList = list.cameras[index];
    Camera& cam = *camList.cam;
    SubmitShadows(list, camList, plan);

    glBindFramebuffer(GL_FRAMEBUFFER, s.msaa.fbo);
    const int vx = static_cast<int>(cam.rect.x * static_cast<float>(fullW)), vy = static_cast<int>(cam.rect.y * static_cast<float>(fullH));
    glViewport(vx, vy, cam.pixelWidth(), cam.pixelHeight());
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, cam.pixelWidth(), cam.pixelHeight());
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::SolidColor) {
        const Color c = cam.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (cam.clearFlags == CameraClearFlags::Skybox) {
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glUseProgram(s.sky.id);
            glUniform3f(s.sky.Loc("uTop"), c.r * 0.82f, c.g * 0.88f, c.b);
            glUniform3f(s.sky.Loc("uHorizon"), Mathf::Lerp(c.r, 1.0f, 0.55f), Mathf::Lerp(c.g, 1.0f, 0.5f), Mathf::Lerp(c.b, 1.0f, 0.4f));
            glBindVertexArray(s.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view matrix mirrors z, so front faces (counter-clockwise in the game's numbers)
    // arrive clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const MeshUniforms u = BeginMeshPass(camList.ctx);
    for (const Batch& batch : plan.opaque[index]) SubmitBatch(u, batch);
    for (const Batch& batch : plan.transparent[index]) SubmitBatch(u, batch);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // Post effects on this camera's image.
    if (camList.effects.empty()) return;
    MakeTarget(s.ping, fullW, fullH, false);
    MakeTarget(s.pong, fullW, fullH, false);
    CopyTarget(s.msaa, s.ping.fbo);
    RenderTexture a{fullW, fullH, s.ping.color, s.ping.fbo, nullptr}, b{fullW, fullH, s.pong.color, s.pong.fbo, nullptr};
    for (ImageEffect* e : camList.effects) {
        e->OnRenderImage(a, b);
        std::swap(a, b);
    }
    RenderTexture back{fullW, fullH, 0, s.msaa.fbo, nullptr};
    BackendBlit(a, back, nullptr);
}

/// Draws the interface's runs over the resolved image, from the overlay buffer PrepareFrame filled.
void DrawOverlay(const std::vector<OverlayRun>& runs, int w, int h) {
    State& s = G();
    glBindFramebuffer(GL_FRAMEBUFFER, s.resolve.fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.ui.id);
    glUniform2f(s.ui.Loc("uScreen"), static_cast<float>(w), static_cast<float>(h));
    glUniform1i(s.ui.Loc("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.overlay.vao);
    for (const OverlayRun& run : runs) {
        if (run.clip.z >= 0.0f) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(run.clip.x), static_cast<GLint>(static_cast<float>(h) - run.clip.y - run.clip.w),
                      static_cast<GLsizei>(run.clip.z), static_cast<GLsizei>(run.clip.w));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(run.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.firstIndex * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace

bool RenderSystem::Init() {
    State& s = G();
    if (s.active) return true;
    if (epoxy_gl_version() < 33) {
        Log::Error("Render", "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version()));
        return false;
    }
    if (!Link(s.mesh, kMeshVs, kMeshFs) || !Link(s.depth, kDepthVs, kDepthFs) || !Link(s.ui, kUiVs, kUiFs) ||
        !Link(s.post, kPostVs, kPostFs) || !Link(s.sky, kPostVs, kSkyFs) || !Link(s.copy, kPostVs, kCopyFs))
        return false;
    glGenVertexArrays(1, &s.emptyVao);
    glGenBuffers(1, &s.instanceVbo);
    UploadInstances(std::vector<InstanceData>(64));
    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &s.shadowTex);
    SizeShadowMap();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &s.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTex, 0);
    glDrawBuffers(0, nullptr);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Render", "shadow framebuffer incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    s.active = true;
    Graphics::SetBackendBlit(&BackendBlit);
    Log::Info("Render", std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void RenderSystem::Shutdown() {
    State& s = G();
    if (!s.active) return;
    Graphics::SetBackendBlit(nullptr);
    for (int id : s.geometries.ids()) {
        const GeometryBuffers& b = s.geometries.buffers(id);
        GpuMesh g{b.vao, b.vbo, b.ebo};
        FreeGpuMesh(g);
    }
    for (auto& [k, t] : s.textures) glDeleteTextures(1, &t.id);
    if (!s.retiredTextures.empty())
        glDeleteTextures(static_cast<GLsizei>(s.retiredTextures.size()), s.retiredTextures.data());
    FreeGpuMesh(s.overlay);
    FreeGpuMesh(s.frameStreams);
    glDeleteBuffers(1, &s.instanceVbo);
    FreeTarget(s.msaa);
    FreeTarget(s.resolve);
    FreeTarget(s.ping);
    FreeTarget(s.pong);
    s = State{};
}

bool RenderSystem::active() { return G().active; }

void RenderSystem::RenderFrame(const ui::UiDrawList* overlay) {
    State& s = G();
    if (!s.active) return;
    const auto start = std::chrono::steady_clock::now();
    // The frame that drew with the retired textures has gone to the display.
    if (!s.retiredTextures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(s.retiredTextures.size()), s.retiredTextures.data());
        s.retiredTextures.clear();
    }
    // Everything read from the world first, without a GL call.
    DrawList list;
    BuildShared(list);
    for (Camera* cam : Camera::allCameras()) BuildCamera(list, *cam);
    s.stats.cameras = static_cast<int>(list.cameras.size());
    s.stats.drawItems = static_cast<int>(list.casters.size());
    for (const CameraList& c : list.cameras) s.stats.drawItems += static_cast<int>(c.opaque.size() + c.transparent.size());
    s.stats.drawCalls = s.stats.shadowDrawCalls = s.stats.meshDrawCalls = s.stats.skinnedDrawCalls = 0;
    s.stats.lineDrawCalls = s.stats.textDrawCalls = s.stats.particleDrawCalls = s.stats.projectorDrawCalls = 0;

    const int w = Screen::width(), h = Screen::height();
    SizeShadowMap();
    MakeTarget(s.msaa, w, h, true);
    s.stats.samples = s.msaa.samples;
    s.stats.shadowMapSize = s.shadowSize;
    MakeTarget(s.resolve, w, h, false);
    glBindFramebuffer(GL_FRAMEBUFFER, s.msaa.fbo);
    glViewport(0, 0, w, h);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const auto built = std::chrono::steady_clock::now();
    s.stats.drawListSeconds = std::chrono::duration<double>(built - start).count();
    const FramePlan plan = PlanFrame(list);
    const std::vector<OverlayRun> overlayRuns = PrepareFrame(list, overlay);
    for (size_t c = 0; c < list.cameras.size(); ++c) SubmitCamera(list, c, plan, w, h);
    CopyTarget(s.msaa, s.resolve.fbo);
    if (!overlayRuns.empty()) DrawOverlay(overlayRuns, w, h);
    CopyTarget(s.resolve, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SweepCaches();
    s.stats.submitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
}

const RenderStats& RenderSystem::lastFrameStats() { return G().stats; }

std::shared_ptr<Image> RenderSystem::ReadFrame() {
    State& s = G();
    if (!s.active || !s.resolve.fbo) return nullptr;
    auto img = std::make_shared<Image>();
    img->width = s.resolve.w;
    img->height = s.resolve.h;
    std::vector<uint8_t> raw(static_cast<size_t>(img->width) * static_cast<size_t>(img->height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolve.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img->width, img->height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    img->rgba.resize(raw.size());
    const size_t stride = static_cast<size_t>(img->width) * 4;
    for (int y = 0; y < img->height; ++y)
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(img->height - 1 - y) * stride), stride,
                    img->rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride));
    for (size_t i = 3; i < img->rgba.size(); i += 4) img->rgba[i] = 255;
    img->Touch();
    return img;
}

}  // namespace engine
