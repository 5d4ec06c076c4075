#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/WindowRoad.h"
#include "engine/Files.h"
#include "engine/FramePacer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/platform/ImageFiles.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "host/HostServices.h"
#include "records/RecordsForHost.h"
#include "scenes/Scenes.h"

namespace tumble::app {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;

// True while World::Frame runs: a display lost inside it leaves the world in mid-step, where
// quitting it is not safe.
bool inWorldFrame = false;

void RunWorldFrame(float dt) {
    inWorldFrame = true;
    engine::World::Frame(dt);
    inWorldFrame = false;
}

// A display that goes away ends the run: said in one line, with the saves a quit makes when the
// world is between frames (the usual case: the break is met while drawing or pumping events).
void EndOnLostDisplay() {
    engine::Window::SetDisplayLostReceiver([] {
        engine::Log::Error("App", "the display went away; ending");
        // Mid-frame the world cannot quit, but the writes already queued are whole files from
        // earlier frames, so they still go to disk.
        if (!inWorldFrame) engine::World::Quit();
        else engine::Files::DrainWrites();
        std::_Exit(1);
    });
}

bool LoadFirstScene(const std::string& scene) {
    engine::World::Reset();
    RegisterGameScenes();
    CreateHostServices(std::make_shared<RecordsForHost>());
    if (scene.empty()) {
        engine::SceneManager::LoadSceneImmediate(0);
        return true;
    }
    if (const std::optional<int> index = SceneIndex(scene)) {
        if (*index < 0 || !engine::SceneManager::Has(*index)) return false;
        engine::SceneManager::LoadSceneImmediate(*index);
        return true;
    }
    if (!engine::SceneManager::Has(scene)) return false;
    engine::SceneManager::LoadSceneImmediate(scene);
    return true;
}

bool OpenGraphics(bool hidden) {
    engine::WindowSettings settings;
    settings.hidden = hidden;
    if (!engine::Window::Open(settings)) return false;
    // The window pump feeds the interface's pointers, typing and editing keys.
    engine::Window::SetInterfaceSink({&engine::ui::EventSystem::InjectPointer, &engine::ui::EventSystem::InjectText,
                                      &engine::ui::EventSystem::InjectKey});
    if (!engine::RenderSystem::Init()) {
        engine::Window::Close();
        return false;
    }
    return true;
}

void DrawFrame() {
    engine::ui::Canvas::BuildDrawList(engine::Screen::width(), engine::Screen::height());
    engine::RenderSystem::RenderFrame(&engine::ui::Canvas::FrameDrawList());
}

void CloseGraphics() {
    engine::RenderSystem::Shutdown();
    engine::Window::Close();
}

}  // namespace

int RunWindowed(const Options& options) {
    EndOnLostDisplay();
    if (!OpenGraphics(false)) {
        std::cerr << "tumble: cannot open a window with OpenGL 3.3\n";
        return 1;
    }
    // A played run is heard (a scripted road too, so it runs as a person's); screenshots and
    // headless runs keep the silent recorder.
    engine::Audio::UseDeviceBackend();
    std::unique_ptr<WindowRoad> road = options.road.empty() ? nullptr : WindowRoad::Make(options.road);
    if (!LoadFirstScene(options.scene)) {
        std::cerr << "tumble: unknown scene " << options.scene << '\n';
        CloseGraphics();
        return 2;
    }
    auto last = std::chrono::steady_clock::now();
    float dt = kFixedFrame;
    // The boot scene sets the frame rate the game wants; the played window keeps to it by
    // sleeping, whatever the display's own refresh (none at all in a virtual display).
    engine::FramePacer pacer;
    for (;;) {
        engine::Input::NewFrame(dt);
        // A close of the window, SIGTERM and SIGINT all arrive as the pump's quit.
        if (!engine::Window::PumpEvents()) break;
        if (road) {
            if (road->finished()) break;
            // The road's waits count the frame as the world will step it: a slow machine's long
            // frames are cut to the longest game frame, and the road's time slows with the game's.
            road->Act(std::min(dt, engine::Time::maximumDeltaTime()));
        }
        RunWorldFrame(dt);
        // A scene that has just loaded is shown from its first frame that has run: the window
        // keeps the last picture of the scene before it until then.
        if (!engine::World::lastFrameTimings().sceneLoaded) {
            DrawFrame();
            engine::Window::SwapBuffers();
        }
        pacer.Wait(engine::Time::targetFrameRate());
        const auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    if (road) road->Release();
    engine::World::Quit();
    engine::World::Reset();
    CloseGraphics();
    if (road && !road->failure().empty()) {
        std::cerr << "tumble: road " << options.road << ": " << road->failure() << '\n';
        return 1;
    }
    if (road && !road->finished()) {
        std::cerr << "tumble: road " << options.road << ": stopped before its end\n";
        return 1;
    }
    return 0;
}

int RunScreenshot(const Options& options) {
    EndOnLostDisplay();
    if (!OpenGraphics(true)) {
        std::cerr << "tumble: cannot open a window with OpenGL 3.3 (no display? try xvfb-run -a)\n";
        return 1;
    }
    if (!LoadFirstScene(options.scene)) {
        std::cerr << "tumble: unknown scene " << options.scene << '\n';
        CloseGraphics();
        return 2;
    }
    for (int i = 0; i < options.frames; ++i) {
        engine::Input::NewFrame(kFixedFrame);
        if (!engine::Window::PumpEvents()) {
            // Stopped (SIGTERM, SIGINT) before its frames were drawn: no picture, a normal quit.
            std::cerr << "tumble: stopped after " << i << " of " << options.frames << " frames; no screenshot written\n";
            engine::World::Quit();
            engine::World::Reset();
            CloseGraphics();
            return 1;
        }
        RunWorldFrame(kFixedFrame);
        DrawFrame();
        engine::Window::SwapBuffers();
    }
    auto image = engine::RenderSystem::ReadFrame();
    const bool ok = image && engine::ImageFiles::SavePng(*image, options.screenshot);
    engine::World::Quit();
    engine::World::Reset();
    CloseGraphics();
    if (!ok) {
        std::cerr << "tumble: cannot write " << options.screenshot << '\n';
        return 1;
    }
    return 0;
}

}  // namespace tumble::app
