// Upload probe: draws frames of the interface through our renderer the way the game's screens
// change them, as fast as the machine allows, for a number of seconds. Every frame a few labels
// are drawn again as new pictures (a changed text: a new image, often at the address the old
// one freed) and a few pictures change in place, between draws of unchanged ones, some drawn at
// their own size and some shrunk. On a renderer that re-uploads a picture between the draws of
// a frame this is a stream of driver waits on small batches of work; run it under the software
// rasterizer (tools/window-roads --probe runs it many times) to see whether the driver survives.
//
//   xvfb-run -a build/tumble_upload_probe [--seconds S] [--labels N]
// Prints frames=N and seconds=S on success.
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
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vector2;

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

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10.0;
    int labels = 12;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--labels") == 0) labels = std::max(1, std::atoi(argv[i + 1]));
    }
    engine::Log::AddStderrSink(engine::LogLevel::Warning);
    engine::WindowSettings settings;
    settings.hidden = true;
    if (!engine::Window::Open(settings) || !engine::RenderSystem::Init()) {
        std::fprintf(stderr, "upload probe: no window with OpenGL 3.3 (try xvfb-run -a)\n");
        return 1;
    }
    const std::shared_ptr<Image> panel = Picture(64, 64, 1);
    std::vector<std::shared_ptr<Image>> text(static_cast<size_t>(labels)), badges(static_cast<size_t>(labels));
    for (int i = 0; i < labels; ++i) {
        text[static_cast<size_t>(i)] = Picture(96, 24, static_cast<unsigned>(i));
        badges[static_cast<size_t>(i)] = Picture(32, 32, static_cast<unsigned>(i + 50));
    }
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    engine::ui::UiDrawList list;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        if (!engine::Window::PumpEvents()) break;
        // A third of the labels get a new text (a new picture); a badge changes in place.
        for (int i = static_cast<int>(frames % 3); i < labels; i += 3) {
            text[static_cast<size_t>(i)].reset();
            text[static_cast<size_t>(i)] = Picture(96, 24, static_cast<unsigned>(frames + i));
        }
        Image& badge = *badges[static_cast<size_t>(frames % labels)];
        badge.rgba[0] = static_cast<uint8_t>(frames);
        badge.Touch();
        list.Clear();
        const float w = static_cast<float>(engine::Screen::width());
        for (int i = 0; i < labels; ++i) {
            const float y = 10.0f + static_cast<float>(i) * 60.0f;
            Quad(list, panel, 0, y, w, 56);
            Quad(list, text[static_cast<size_t>(i)], 20, y + 16, 96, 24);
            Quad(list, badges[static_cast<size_t>(i)], 140, y + 12, 16, 16);  // shrunk to half
            Quad(list, panel, 180, y + 4, 48, 48);
        }
        engine::RenderSystem::RenderFrame(&list);
        engine::Window::SwapBuffers();
        ++frames;
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::RenderSystem::Shutdown();
    engine::Window::Close();
    std::printf("frames=%ld\nseconds=%.1f\n", frames, took);
    return 0;
}
