// Upload probe: draws frames through our renderer the way the game's screens change them, as
// fast as the machine allows, for a number of seconds. Every frame a few labels of the interface
// are drawn again as new pictures (a changed text: a new image, often at the address the old one
// freed) and a few pictures change in place, between draws of unchanged ones, some drawn at
// their own size and some shrunk; in the 3D view under them, one lit and one blended quad show
// a picture that changes in place and one that is new every frame. On a renderer that
// re-uploads a picture between the draws of a frame this is a stream of driver waits on small
// batches of work; run it under the software rasterizer (tools/window-roads --probe runs it many
// times) to see whether the driver survives.
//
// With --check a counting layer sits under the renderer: the GL entry points that put a
// picture on the GPU (a texture's pixels, a part of them, its mipmaps) and those that draw are
// swapped for counters that call the driver's own. Every picture a frame draws must be on the
// GPU before the frame's first draw; a frame that puts one there after a draw fails the run
// (CTest's tumble_upload_probe), as does a run that put no picture on the GPU at all.
//
//   xvfb-run -a build/tumble_upload_probe [--seconds S] [--labels N] [--check]
// Prints frames=N and seconds=S on success, and with --check uploads=N (all before a draw).
#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- the counting layer
/// What the layer saw during the current frame, and over the run.
struct Counts {
    long drawsThisFrame = 0;
    long uploadsThisFrame = 0;
    long lateThisFrame = 0;          ///< uploads after the frame's first draw
    const char* firstLate = nullptr;  ///< the entry point of the first of them
    long uploads = 0, draws = 0;      ///< over the run
};
Counts g_counts;

void Upload(const char* entry) {
    ++g_counts.uploadsThisFrame;
    ++g_counts.uploads;
    if (g_counts.drawsThisFrame > 0 && g_counts.lateThisFrame++ == 0) g_counts.firstLate = entry;
}

void Draw() {
    ++g_counts.drawsThisFrame;
    ++g_counts.draws;
}

// Each hook counts, then calls the driver's own entry point, looked up by name from the window's
// GL library (epoxy's slot may still hold its resolver, which must not meet the hook).
#define TUMBLE_GL_HOOK(NAME, PARAMS, ARGS, COUNT)                            \
    decltype(epoxy_##NAME) g_real_##NAME = nullptr;                          \
    void EPOXY_CALLSPEC Hooked_##NAME PARAMS {                               \
        COUNT;                                                               \
        g_real_##NAME ARGS;                                                  \
    }                                                                        \
    bool Hook_##NAME() {                                                     \
        g_real_##NAME = reinterpret_cast<decltype(epoxy_##NAME)>(SDL_GL_GetProcAddress(#NAME)); \
        if (!g_real_##NAME) return false;                                    \
        epoxy_##NAME = Hooked_##NAME;                                        \
        return true;                                                         \
    }

// A texture's storage made without pixels (a render target, the shadow map) is no picture.
TUMBLE_GL_HOOK(glTexImage2D,
               (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                GLenum format, GLenum type, const void* pixels),
               (target, level, internalformat, width, height, border, format, type, pixels),
               if (pixels) Upload("glTexImage2D"))
TUMBLE_GL_HOOK(glTexSubImage2D,
               (GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                GLenum type, const void* pixels),
               (target, level, x, y, width, height, format, type, pixels), Upload("glTexSubImage2D"))
TUMBLE_GL_HOOK(glCompressedTexImage2D,
               (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border,
                GLsizei size, const void* data),
               (target, level, internalformat, width, height, border, size, data),
               if (data) Upload("glCompressedTexImage2D"))
TUMBLE_GL_HOOK(glGenerateMipmap, (GLenum target), (target), Upload("glGenerateMipmap"))
TUMBLE_GL_HOOK(glCopyTexImage2D,
               (GLenum target, GLint level, GLenum internalformat, GLint x, GLint y, GLsizei width, GLsizei height,
                GLint border),
               (target, level, internalformat, x, y, width, height, border), Upload("glCopyTexImage2D"))
TUMBLE_GL_HOOK(glCopyTexSubImage2D,
               (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width,
                GLsizei height),
               (target, level, xoffset, yoffset, x, y, width, height), Upload("glCopyTexSubImage2D"))
TUMBLE_GL_HOOK(glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count), Draw())
TUMBLE_GL_HOOK(glDrawArraysInstanced, (GLenum mode, GLint first, GLsizei count, GLsizei instances),
               (mode, first, count, instances), Draw())
TUMBLE_GL_HOOK(glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),
               (mode, count, type, indices), Draw())
TUMBLE_GL_HOOK(glDrawElementsInstanced,
               (GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances),
               (mode, count, type, indices, instances), Draw())
TUMBLE_GL_HOOK(glDrawRangeElements,
               (GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const void* indices),
               (mode, start, end, count, type, indices), Draw())

#undef TUMBLE_GL_HOOK

bool InstallCountingLayer() {
    return Hook_glTexImage2D() && Hook_glTexSubImage2D() && Hook_glCompressedTexImage2D() && Hook_glGenerateMipmap() &&
           Hook_glCopyTexImage2D() && Hook_glCopyTexSubImage2D() && Hook_glDrawArrays() &&
           Hook_glDrawArraysInstanced() && Hook_glDrawElements() && Hook_glDrawElementsInstanced() &&
           Hook_glDrawRangeElements();
}

// ---------------------------------------------------------------- what is drawn
std::shared_ptr<Image> Picture(int w, int h, unsigned seed) {
    auto img = std::make_shared<Image>(w, h, Color::White());
    for (size_t i = 0; i < img->rgba.size(); ++i) img->rgba[i] = static_cast<uint8_t>((i * 37u + seed * 101u) & 0xff);
    img->Touch();
    return img;
}

void Quad(engine::ui::UiDrawList& list, std::shared_ptr<const Image> tex, float x, float y, float w, float h) {
    engine::ui::UiQuad q;
    q.corners[0] = Vector2(x, y);
    q.corners[1] = Vector2(x + w, y);
    q.corners[2] = Vector2(x + w, y + h);
    q.corners[3] = Vector2(x, y + h);
    q.uv[0] = Vector2(0, 0);
    q.uv[1] = Vector2(1, 0);
    q.uv[2] = Vector2(1, 1);
    q.uv[3] = Vector2(0, 1);
    q.texture = std::move(tex);
    list.quads.push_back(std::move(q));
}

/// A camera looking at two quads: a lit one and a blended one, each with its own material.
std::pair<std::shared_ptr<engine::Material>, std::shared_ptr<engine::Material>> BuildView() {
    engine::Object* eye = engine::Object::Create("ProbeCamera");
    eye->transform().SetPosition(Vector3(0.0f, 3.0f, -4.0f));
    eye->transform().LookAt(Vector3(0.0f));
    eye->AddComponent<engine::Camera>();
    auto lit = std::make_shared<engine::Material>();
    auto blended = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
    const std::shared_ptr<engine::Material> materials[2] = {lit, blended};
    for (int i = 0; i < 2; ++i) {
        engine::Object* quad = engine::Object::Create("ProbeQuad");
        quad->transform().SetPosition(Vector3(static_cast<float>(i) * 2.2f - 1.1f, 0.0f, 0.0f));
        quad->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Plane(2.0f, 2.0f);
        quad->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[i]);
    }
    return {lit, blended};
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10.0;
    int labels = 12;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) check = true;
        else if (i + 1 < argc && std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[++i]);
        else if (i + 1 < argc && std::strcmp(argv[i], "--labels") == 0) labels = std::max(1, std::atoi(argv[++i]));
    }
    engine::Log::AddStderrSink(engine::LogLevel::Warning);
    engine::WindowSettings settings;
    settings.hidden = true;
    if (!engine::Window::Open(settings) || !engine::RenderSystem::Init()) {
        std::fprintf(stderr, "upload probe: no window with OpenGL 3.3 (try xvfb-run -a)\n");
        return 1;
    }
    if (check && !InstallCountingLayer()) {
        std::fprintf(stderr, "upload probe: the GL library does not name the entry points the check counts\n");
        return 1;
    }
    engine::World::Reset();
    const auto [litMaterial, blendedMaterial] = BuildView();
    const std::shared_ptr<Image> panel = Picture(64, 64, 1);
    const std::shared_ptr<Image> wall = Picture(32, 32, 7);
    litMaterial->mainTexture = wall;
    std::vector<std::shared_ptr<Image>> text(static_cast<size_t>(labels)), badges(static_cast<size_t>(labels));
    for (int i = 0; i < labels; ++i) {
        text[static_cast<size_t>(i)] = Picture(96, 24, static_cast<unsigned>(i));
        badges[static_cast<size_t>(i)] = Picture(32, 32, static_cast<unsigned>(i + 50));
    }
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    engine::ui::UiDrawList list;
    int failure = 0;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        if (!engine::Window::PumpEvents()) break;
        // A third of the labels get a new text (a new picture); a badge changes in place; the
        // lit quad's picture changes in place and the blended quad's is new.
        for (int i = static_cast<int>(frames % 3); i < labels; i += 3) {
            text[static_cast<size_t>(i)].reset();
            text[static_cast<size_t>(i)] = Picture(96, 24, static_cast<unsigned>(frames + i));
        }
        Image& badge = *badges[static_cast<size_t>(frames % labels)];
        badge.rgba[0] = static_cast<uint8_t>(frames);
        badge.Touch();
        wall->rgba[4] = static_cast<uint8_t>(frames);
        wall->Touch();
        blendedMaterial->mainTexture = Picture(16, 16, static_cast<unsigned>(frames));
        list.Clear();
        const float w = static_cast<float>(engine::Screen::width());
        for (int i = 0; i < labels; ++i) {
            const float y = 10.0f + static_cast<float>(i) * 60.0f;
            Quad(list, panel, 0, y, w, 56);
            Quad(list, text[static_cast<size_t>(i)], 20, y + 16, 96, 24);
            Quad(list, badges[static_cast<size_t>(i)], 140, y + 12, 16, 16);  // shrunk to half
            Quad(list, panel, 180, y + 4, 48, 48);
        }
        g_counts.drawsThisFrame = g_counts.uploadsThisFrame = g_counts.lateThisFrame = 0;
        g_counts.firstLate = nullptr;
        engine::RenderSystem::RenderFrame(&list);
        if (check && g_counts.lateThisFrame > 0) {
            std::fprintf(stderr,
                         "upload probe: frame %ld put %ld of its %ld pictures on the GPU after its first draw "
                         "(the first by %s); every picture must be there before the frame draws\n",
                         frames, g_counts.lateThisFrame, g_counts.uploadsThisFrame, g_counts.firstLate);
            failure = 1;
        }
        engine::Window::SwapBuffers();
        ++frames;
        if (failure) break;
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::World::Reset();
    engine::RenderSystem::Shutdown();
    engine::Window::Close();
    std::printf("frames=%ld\nseconds=%.1f\n", frames, took);
    if (check) {
        std::printf("uploads=%ld\ndraws=%ld\n", g_counts.uploads, g_counts.draws);
        if (!failure && (g_counts.uploads == 0 || g_counts.draws == 0)) {
            std::fprintf(stderr, "upload probe: %ld pictures put on the GPU and %ld draws: the check saw nothing\n",
                         g_counts.uploads, g_counts.draws);
            failure = 1;
        }
    }
    return failure;
}
