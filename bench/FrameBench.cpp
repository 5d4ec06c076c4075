// Frame benchmark: the sandbox scene with extra lit, shadow-casting shapes, drawn in a hidden
// window, timed per frame in four parts: physics (the step hooks: simulation and contact calls),
// game code (the rest of the world's frame), draw-list building (the renderer reading the world,
// plus the interface draw list) and GL submission. The two scene sizes are measured in
// alternating rounds of one run, so that the machine's drift touches both alike; each figure is
// the fastest round's mean (noise only ever slows a round down).
//
// Run by hand on a machine with a display, or under a virtual one:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bench_frame [--rounds N] [--frames N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/Names.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "match/GameController.h"
#include "scenes/BrainDriver.h"
#include "scenes/HeadlessMatch.h"
#include "scenes/SandboxScene.h"
#include "scenes/Scenes.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpacing = 0.9f;  // m between shape centres
constexpr int kColumns = 20;      // along x; rows grow with the count

/// Mean milliseconds per frame of each part over one measured stretch.
struct Figures {
    double physics = 0.0;
    double game = 0.0;
    double drawList = 0.0;
    double glSubmit = 0.0;
    double present = 0.0;  // the buffer swap (not part of the CPU figure)
    double Cpu() const { return physics + game + drawList + glSubmit; }
};

/// Fills the shapes' grid: boxes, spheres and cylinders in four shared lit materials, all
/// casting and receiving shadows (the renderer's defaults), standing on and beyond the floor.
void AddShapes(int count) {
    const std::shared_ptr<engine::Mesh> meshes[3] = {engine::MeshBuilder::Box(Vector3(0.5f)),
                                                     engine::MeshBuilder::Sphere(0.3f),
                                                     engine::MeshBuilder::Cylinder(0.25f, 0.6f)};
    std::shared_ptr<engine::Material> materials[4];
    const Color colours[4] = {Color(0.9f, 0.4f, 0.3f), Color(0.3f, 0.7f, 0.9f), Color(0.9f, 0.8f, 0.3f),
                              Color(0.5f, 0.9f, 0.5f)};
    for (int i = 0; i < 4; ++i) {
        materials[i] = std::make_shared<engine::Material>();
        materials[i]->color = colours[i];
    }
    Object* root = Object::Create("BenchShapes");
    for (int i = 0; i < count; ++i) {
        const int col = i % kColumns;
        const int row = i / kColumns;
        Object* shape = Object::Create("shape", &root->transform());
        shape->transform().SetPosition(
            Vector3((static_cast<float>(col) - (kColumns - 1) * 0.5f) * kSpacing, 0.35f, static_cast<float>(row) * kSpacing - 4.0f));
        shape->AddComponent<engine::MeshFilter>()->sharedMesh = meshes[i % 3];
        shape->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[i % 4]);
    }
}

/// The game's own camera rig chases a body that is not there yet; a fixed view over the grid
/// keeps every round drawing the same picture.
void UseBenchCamera() {
    for (engine::Camera* c : engine::Camera::allCameras()) c->SetEnabled(false);
    Object* eye = Object::Create("BenchCamera");
    eye->transform().SetPosition(Vector3(0.0f, 22.0f, -24.0f));
    eye->transform().LookAt(Vector3(0.0f, 0.0f, 10.0f));
    eye->AddComponent<engine::Camera>()->farClipPlane = 200.0f;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int gDrawCalls = 0;  ///< the last frame's mesh draws (copies of one mesh content and surface go in one)
engine::RenderStats gLastStats;  ///< the last frame's, with those draws split by what they drew

/// Draws the world as it stands into the open window and adds the drawing's parts to `into`;
/// `drawItems` gets the frame's draw items (every copy drawn, shadow pass included).
void Draw(Figures& into, int& drawItems) {
    const auto uiStart = std::chrono::steady_clock::now();
    engine::ui::Canvas::BuildDrawList(engine::Screen::width(), engine::Screen::height());
    const double uiMs = Ms(std::chrono::steady_clock::now() - uiStart);
    engine::RenderSystem::RenderFrame(&engine::ui::Canvas::FrameDrawList());
    const auto swapStart = std::chrono::steady_clock::now();
    engine::Window::SwapBuffers();
    const engine::RenderStats& render = engine::RenderSystem::lastFrameStats();
    into.drawList += uiMs + render.drawListSeconds * 1000.0;
    into.glSubmit += render.submitSeconds * 1000.0;
    into.present += Ms(std::chrono::steady_clock::now() - swapStart);
    drawItems = render.drawItems;
    gDrawCalls = render.drawCalls;
    gLastStats = render;
}

/// Loads the sandbox with `shapes` extra shapes, settles it, then measures `frames` frames.
Figures Round(int shapes, int warmFrames, int frames, int& drawItems) {
    engine::World::Reset();
    tumble::RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(tumble::kSandboxScene);
    AddShapes(shapes);
    UseBenchCamera();
    Figures sum;
    for (int i = 0; i < warmFrames + frames; ++i) {
        engine::Input::NewFrame(kFrame);
        engine::Window::PumpEvents();
        engine::World::Frame(kFrame);
        Figures warm;
        Draw(i < warmFrames ? warm : sum, drawItems);
        if (i < warmFrames) continue;
        const engine::FrameTimings& world = engine::World::lastFrameTimings();
        sum.physics += world.stepHookSeconds * 1000.0;
        sum.game += (world.frameSeconds - world.stepHookSeconds) * 1000.0;
    }
    const double n = frames;
    return {sum.physics / n, sum.game / n, sum.drawList / n, sum.glSubmit / n, sum.present / n};
}


/// The game's own driver of the headless match, with every match frame drawn before the next
/// one runs and the world's part of the frame before it counted (the first frames left out).
class DrawingDriver : public tumble::PlayerDriver {
public:
    explicit DrawingDriver(int warmFrames) : warm_(warmFrames) {}
    void BeginMatch(tumble::GameController& game) override {
        if (matchStart.time_since_epoch().count() == 0) matchStart = std::chrono::steady_clock::now();
        inner_.BeginMatch(game);
    }
    void Step(tumble::GameController& game, float dt) override {
        if (calls_++ >= warm_) {
            const engine::FrameTimings& world = engine::World::lastFrameTimings();
            sum.physics += world.stepHookSeconds * 1000.0;
            sum.game += (world.frameSeconds - world.stepHookSeconds) * 1000.0;
            Draw(sum, drawItems);
            ++frames;
        } else {
            Figures ignored;
            Draw(ignored, drawItems);
        }
        inner_.Step(game, dt);
    }
    Figures sum;
    int frames = 0;
    int drawItems = 0;
    std::chrono::steady_clock::time_point matchStart{};

private:
    tumble::BrainDriver inner_;
    int warm_;
    int calls_ = 0;
};

/// Where the time of a start goes: from the run's first call to the lobby's first frame, and from
/// there to the match's first frame, as frames (each measured from the end of the one before:
/// the world's frame with its scene builds and table reads, and the runner's work around it),
/// with the slowest frame (the one that built the scene) and the physics inside them.
struct BootFigures {
    double toLobbyMs = 0, bootSlowestFrameMs = 0, bootPhysicsMs = 0;
    int bootFrames = 0;
    double toMatchMs = 0, matchSlowestFrameMs = 0, matchPhysicsMs = 0;
    int matchFrames = 0;
};

/// Watches the frames of a run through a late hook, kept across the run's world resets.
struct BootWatch {
    std::chrono::steady_clock::time_point begin, last, lobby;
    bool inLobby = false, inMatch = false;
    BootFigures f;
    void Frame() {
        const auto now = std::chrono::steady_clock::now();
        const double frameMs = Ms(now - last);
        last = now;
        const bool menu = engine::SceneManager::GetActiveScene().buildIndex == tumble::names::kMenuIndex;
        const double physicsMs = engine::World::lastFrameTimings().stepHookSeconds * 1000.0;  // the frame before
        if (!inLobby) {
            f.bootSlowestFrameMs = std::max(f.bootSlowestFrameMs, frameMs);
            f.bootPhysicsMs += physicsMs;
            ++f.bootFrames;
            if (menu) {
                inLobby = true;
                lobby = now;
                f.toLobbyMs = Ms(now - begin);
            }
        } else if (!inMatch) {
            f.matchSlowestFrameMs = std::max(f.matchSlowestFrameMs, frameMs);
            f.matchPhysicsMs += physicsMs;
            ++f.matchFrames;
            if (tumble::GameController::Instance.Get()) {
                inMatch = true;
                f.toMatchMs = Ms(now - lobby);
            }
        }
    }
};
BootWatch* watch = nullptr;

/// One headless mode-1 match (seed 1, a short clock) played in the open window with every match
/// frame drawn; `boot` gets the start's figures.
Figures MatchRound(int warmFrames, int& frames, int& drawItems, BootFigures& boot) {
    BootWatch w;
    watch = &w;
    static bool listening = false;
    if (!listening) {
        listening = true;
        engine::World::AddResetListener([] {
            if (watch) engine::World::AddLateHook([] { if (watch) watch->Frame(); });
        });
    }
    tumble::GameController::clockOverride = 10;
    DrawingDriver driver(warmFrames);
    tumble::HeadlessMatchSettings settings;
    w.begin = w.last = std::chrono::steady_clock::now();
    tumble::RunHeadlessMatches(settings, driver);
    watch = nullptr;
    tumble::GameController::clockOverride = -1;
    boot = w.f;
    frames = driver.frames;
    drawItems = driver.drawItems;
    const double n = std::max(1, driver.frames);
    const Figures& s = driver.sum;
    return {s.physics / n, s.game / n, s.drawList / n, s.glSubmit / n, s.present / n};
}

void KeepFastest(Figures& best, const Figures& f) {
    best.physics = std::min(best.physics, f.physics);
    best.game = std::min(best.game, f.game);
    best.drawList = std::min(best.drawList, f.drawList);
    best.glSubmit = std::min(best.glSubmit, f.glSubmit);
    best.present = std::min(best.present, f.present);
}

void Print(const char* name, int size, double value) { std::printf("%s_%d=%.4f\n", name, size, value); }

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    int frames = 120;
    int matchRounds = 2;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--match-rounds") matchRounds = std::max(0, std::atoi(argv[i + 1]));
    }
    engine::Log::ClearSinks();
    engine::Log::AddStderrSink(engine::LogLevel::Error);
    // A folder of this run's own, so two benches side by side never share their saves.
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("tumble-bench-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(save);
    engine::Files::SetDataDir(TUMBLE_SOURCE_DATA_DIR);
    engine::Files::SetWritableDir(save.string());

    engine::WindowSettings window;
    window.hidden = true;
    window.resizable = false;
    if (!engine::Window::Open(window) || !engine::RenderSystem::Init()) {
        std::fprintf(stderr, "bench_frame: cannot open a window with OpenGL 3.3 (no display? try xvfb-run -a)\n");
        return 1;
    }

    constexpr int kSmall = 200;
    constexpr int kLarge = 800;
    constexpr int kWarm = 30;
    const double inf = std::numeric_limits<double>::infinity();
    Figures small{inf, inf, inf, inf, inf}, large{inf, inf, inf, inf, inf};
    double smallCpu = inf, largeCpu = inf;
    int smallItems = 0, largeItems = 0, smallCalls = 0, largeCalls = 0;
    for (int r = 0; r < rounds; ++r) {
        // Alternate which size goes first, so neither always runs on a warmer machine.
        for (int k = 0; k < 2; ++k) {
            const bool doSmall = (r % 2 == 0) == (k == 0);
            if (doSmall) {
                const Figures f = Round(kSmall, kWarm, frames, smallItems);
                smallCalls = gDrawCalls;
                KeepFastest(small, f);
                smallCpu = std::min(smallCpu, f.Cpu());
            } else {
                const Figures f = Round(kLarge, kWarm, frames, largeItems);
                largeCalls = gDrawCalls;
                KeepFastest(large, f);
                largeCpu = std::min(largeCpu, f.Cpu());
            }
        }
    }
    engine::World::Reset();
    engine::RenderSystem::Shutdown();
    engine::Window::Close();

    std::printf("screen=%dx%d\nrounds=%d\nframes_per_round=%d\n", engine::Screen::width(), engine::Screen::height(),
                rounds, frames);
    for (const auto& [size, f, cpu, items, calls] : {std::tuple{kSmall, small, smallCpu, smallItems, smallCalls},
                                                      std::tuple{kLarge, large, largeCpu, largeItems, largeCalls}}) {
        Print("frame_cpu_ms", size, cpu);
        Print("physics_ms", size, f.physics);
        Print("game_ms", size, f.game);
        Print("drawlist_ms", size, f.drawList);
        Print("gl_submit_ms", size, f.glSubmit);
        Print("present_ms", size, f.present);
        std::printf("draw_items_%d=%d\n", size, items);
        std::printf("draw_calls_%d=%d\n", size, calls);
        Print("drawlist_us_per_item", size, f.drawList * 1000.0 / std::max(1, items));
        Print("gl_submit_us_per_item", size, f.glSubmit * 1000.0 / std::max(1, items));
    }
    std::printf("growth_800_vs_200=%.4f\n", largeCpu / smallCpu);
    std::printf("draw_items_growth_800_vs_200=%.4f\n", static_cast<double>(largeItems) / std::max(1, smallItems));
    // Linear in what is drawn: the growth of the frame's CPU time against the growth of its draw
    // items (1 or below: linear or better).
    std::printf("growth_per_item_growth=%.4f\n",
                (largeCpu / smallCpu) / (static_cast<double>(largeItems) / std::max(1, smallItems)));
    std::printf("frame_cpu_us_per_extra_shape=%.4f\n", (largeCpu - smallCpu) * 1000.0 / (kLarge - kSmall));

    // A match stage at the phone's two portrait sizes, in alternating rounds, each a whole
    // headless match (boot, menu, a short match) in a hidden window of that size.
    struct Size {
        int w, h;
        Figures best;
        double cpu;
        int frames, items;
        double openMs;  ///< the window and the renderer made ready, before the start
        int drawn = 0;  ///< the draw items those draws carried
        engine::RenderStats last;  ///< the last match frame's (its draws by kind)
    };
    Size sizes[2] = {{540, 960, {inf, inf, inf, inf, inf}, inf, 0, 0, inf}, {1080, 1920, {inf, inf, inf, inf, inf}, inf, 0, 0, inf}};
    BootFigures firstBoot, laterBoot;
    double laterBest = inf;
    for (int r = 0; r < matchRounds; ++r) {
        for (int k = 0; k < 2; ++k) {
            Size& z = sizes[(r + k) % 2];
            engine::WindowSettings at = window;
            at.width = z.w;
            at.height = z.h;
            const auto openStart = std::chrono::steady_clock::now();
            if (!engine::Window::Open(at) || !engine::RenderSystem::Init()) {
                std::fprintf(stderr, "bench_frame: cannot open a %dx%d window\n", z.w, z.h);
                return 1;
            }
            z.openMs = std::min(z.openMs, Ms(std::chrono::steady_clock::now() - openStart));
            BootFigures boot;
            const Figures f = MatchRound(kWarm, z.frames, z.items, boot);
            z.drawn = z.items;
            z.items = gDrawCalls;
            z.last = gLastStats;
            KeepFastest(z.best, f);
            z.cpu = std::min(z.cpu, f.Cpu());
            if (r == 0 && k == 0) {
                firstBoot = boot;
            } else if (boot.toLobbyMs + boot.toMatchMs < laterBest) {
                laterBest = boot.toLobbyMs + boot.toMatchMs;
                laterBoot = boot;
            }
            engine::World::Reset();
            engine::RenderSystem::Shutdown();
            engine::Window::Close();
        }
    }
    for (const Size& z : sizes) {
        if (matchRounds == 0) break;
        const std::string tag = std::to_string(z.w) + "x" + std::to_string(z.h);
        auto put = [&](const char* name, double v) { std::printf("match_%s_%s=%.4f\n", name, tag.c_str(), v); };
        put("frame_cpu_ms", z.cpu);
        put("physics_ms", z.best.physics);
        put("game_ms", z.best.game);
        put("drawlist_ms", z.best.drawList);
        put("gl_submit_ms", z.best.glSubmit);
        put("present_ms", z.best.present);
        put("window_open_ms", z.openMs);
        std::printf("match_frames_%s=%d\nmatch_draw_items_%s=%d\n", tag.c_str(), z.frames, tag.c_str(), z.items);
        std::printf("match_drawn_items_%s=%d\n", tag.c_str(), z.drawn);
        const engine::RenderStats& k = z.last;
        for (const auto& [kind, calls] : {std::pair{"shadow", k.shadowDrawCalls}, std::pair{"mesh", k.meshDrawCalls},
                                          std::pair{"skinned", k.skinnedDrawCalls}, std::pair{"line", k.lineDrawCalls},
                                          std::pair{"text", k.textDrawCalls}, std::pair{"particle", k.particleDrawCalls},
                                          std::pair{"projector", k.projectorDrawCalls}})
            std::printf("match_draw_calls_%s_%s=%d\n", kind, tag.c_str(), calls);
    }
    // The start (it does not draw, so one figure for both sizes): the process's first start
    // (tables read, sounds measured, scenes registered) and the fastest later one.
    if (matchRounds > 0) {
        auto put = [](const char* which, const BootFigures& b) {
            std::printf("boot_%s_to_lobby_ms=%.2f\nboot_%s_frames=%d\nboot_%s_slowest_frame_ms=%.2f\nboot_%s_physics_ms=%.2f\n",
                        which, b.toLobbyMs, which, b.bootFrames, which, b.bootSlowestFrameMs, which, b.bootPhysicsMs);
            std::printf("boot_%s_lobby_to_match_ms=%.2f\nboot_%s_lobby_to_match_frames=%d\nboot_%s_stage_build_frame_ms=%.2f\n"
                        "boot_%s_lobby_to_match_physics_ms=%.2f\n",
                        which, b.toMatchMs, which, b.matchFrames, which, b.matchSlowestFrameMs, which, b.matchPhysicsMs);
        };
        put("first", firstBoot);
        if (matchRounds * 2 > 1) put("later", laterBoot);
    }
    std::error_code gone;
    std::filesystem::remove_all(save, gone);
    return 0;
}
