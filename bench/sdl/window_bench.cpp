// The window backend's costs on this machine: opening a window up to its first picture,
// and one frame of a busy scene (a board's worth of meshes, a guide line, a full interface).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backend/gl/gl_renderer.h"
#include "platform/backend/gl/png_io.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/renderers.h"
#include "platform/resources.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"

using namespace darts;

namespace {

WindowOptions Offscreen() {
    WindowOptions o;
    o.offscreen = true;
    o.fast = true;
    return o;
}

// An offscreen window drawing an engine's frames while it lives; one that cannot open skips
// the benchmark with the reason.
class Window {
public:
    // The engine is held by reference and used again in the destructor, so it must outlive this
    // object; both benchmarks declare the Engine first for that reason.
    Window(Engine& engine, benchmark::State& state) : engine(engine), backend(Offscreen()) {
        std::string error;
        open = backend.Open(error);
        // The reason goes into the benchmark's result, and open stays false, so the destructor
        // leaves the engine alone.
        if (!open) {
            state.SkipWithError(error.c_str());
            return;
        }
        backend.Attach(engine);
        engine.SetBackend(&backend);
    }
    // Undoes the constructor in reverse: the engine lets go of the backend before the backend
    // detaches, and both happen before the backend member itself is destroyed. After a failed Open
    // nothing was attached, so there is nothing to undo.
    ~Window() {
        if (!open) return;
        engine.SetBackend(nullptr);
        backend.Detach(engine);
    }
    bool IsOpen() const { return open; }
    SdlBackend& Backend() { return backend; }

private:
    Engine& engine;
    SdlBackend backend;
    bool open = false;
};

// The whole loop body is timed, so each iteration pays for a new engine, its three objects, the
// window and one frame, and also for tearing them down. The window is declared last and is
// therefore destroyed first, while its engine still exists.
void BM_OpenToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        engine.CreateObject("cam")->AddComponent<Camera>();
        engine.CreateObject("GUICamera")->AddComponent<UICamera>();
        engine.CreateObject("t")->AddComponent<TextMesh>("ENGINE デモ");
        Window window(engine, state);
        // SkipWithError does not leave a range-based benchmark loop by itself, so the loop has to
        // be left here.
        if (!window.IsOpen()) return;
        engine.Frame(1.0 / 60);
    }
}
// The fixed count replaces the library's own search for a number of iterations, which would open
// many more windows.
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// An atlas of 64 squares of 128 pixels, written once to a temporary asset folder.
std::string MakeAtlas() {
    namespace fs = std::filesystem;
    // The process id in the name keeps two runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("darts_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Sprites");
    RgbaImage pic{1024, 1024, std::vector<uint8_t>(1024 * 1024 * 4)};
    for (size_t i = 0; i < pic.pixels.size(); i += 4) {
        size_t p = i / 4;
        // Red grows with the column and green with the row: p % 1024 / 4 maps columns 0 to 1023
        // onto 0 to 255, so the value steps up every four pixels and never overflows the byte.
        pic.pixels[i] = uint8_t(p % 1024 / 4);
        pic.pixels[i + 1] = uint8_t(p / 1024 / 4);
        pic.pixels[i + 2] = 128;
        pic.pixels[i + 3] = 255;
    }
    std::string error;
    png::Write((dir / "Sprites/bench.png").string(), pic, error);
    std::string atlas = "atlas bench.png 1024 1024\n";
    // Squares are numbered row by row, eight to a row: k = 10 gives the name s10 at x = 10 % 8 *
    // 128 = 256 and y = 10 / 8 * 128 = 128. The scene's sprites ask for these names.
    for (int k = 0; k < 64; ++k)
        atlas += "s" + std::to_string(k) + " " + std::to_string(k % 8 * 128) + " " +
                 std::to_string(k / 8 * 128) + " 128 128 0.5 0.5\n";
    files::WriteAtomic((dir / "Sprites/bench.atlas").string(),
                       std::vector<uint8_t>(atlas.begin(), atlas.end()));
    return dir.string();
}

// Adds 121 mesh renderers in all (80 sectors, 2 discs, 30 boxes, 9 dart parts), plus the guide
// line and the interface. The sprites name squares of MakeAtlas's atlas, so the caller switches
// the asset root and reloads the library first.
void BuildBusyScene(Engine& e) {
    auto* cam = e.CreateObject("cam")->AddComponent<Camera>();
    cam->GetTransform().SetPosition({0, 0, -10});
    e.CreateObject("sun")->AddComponent<Light>()->intensity = 0.8f;
    auto* amb = e.CreateObject("amb")->AddComponent<Light>();
    amb->type = Light::Type::Ambient;
    amb->intensity = 0.3f;
    // A board: 20 sectors in four rings, bull and outer ring.
    for (int ring = 0; ring < 4; ++ring)
        for (int s = 0; s < 20; ++s) {
            auto* r = e.CreateObject("seg")->AddComponent<MeshRenderer>();
            // Each ring is 0.4 wide and begins where the last one ended: ring 0 covers radii 0.2
            // to 0.6, ring 3 covers 1.4 to 1.8. A sector reaches 9 degrees to either side of s *
            // 18, so twenty of them close the circle.
            r->mesh = MeshBuilder::Share(MeshBuilder::RingSector(
                0.2f + ring * 0.4f, 0.6f + ring * 0.4f, s * 18.0f - 9, s * 18.0f + 9, 8));
            // Colours alternate along a ring and between neighbouring rings; as 20 is even, the
            // pattern also holds where sector 19 meets sector 0.
            r->material.color = Color::Hex((s + ring) % 2 ? 0x1A1A1A : 0xF1E4C3);
        }
    for (int i = 0; i < 2; ++i) {
        auto* r = e.CreateObject("bull")->AddComponent<MeshRenderer>();
        // The first disc's radius of 0.2 meets the inner edge of ring 0.
        r->mesh = MeshBuilder::Share(MeshBuilder::Disc(0.2f - i * 0.1f, 48));
    }
    // A room of boxes and three darts of a few parts each.
    MeshPtr box = MeshBuilder::Share(MeshBuilder::Box({1, 1, 1}));
    // Ten columns by three rows behind the board as the camera at z = -10 sees it: i = 23 lands at
    // (-2, 1, 6). All thirty renderers share one mesh.
    for (int i = 0; i < 30; ++i) {
        GameObject* o = e.CreateObject("wall");
        o->GetTransform().SetPosition({float(i % 10) - 5, float(i / 10) - 1, 6});
        o->AddComponent<MeshRenderer>()->mesh = box;
    }
    for (int d = 0; d < 3; ++d) {
        for (MeshPtr m : {MeshBuilder::Share(MeshBuilder::Cylinder(0.05f, 1, 16)),
                          MeshBuilder::Share(MeshBuilder::Cone(0.05f, 0.3f, 16)),
                          MeshBuilder::Share(MeshBuilder::Sphere(0.08f, 16, 12))}) {
            GameObject* o = e.CreateObject("dart");
            o->GetTransform().SetPosition({float(d) - 1, 0.5f, -2});
            auto* r = o->AddComponent<MeshRenderer>();
            r->mesh = m;
            // Only the third dart is transparent, at half alpha, so the frame holds both opaque
            // and transparent materials.
            r->material.transparent = d == 2;
            r->material.color.a = d == 2 ? 0.5f : 1;
        }
    }
    auto* line = e.CreateObject("guide")->AddComponent<LineRenderer>();
    for (int i = 0; i < 30; ++i) line->positions.push_back({i * 0.1f, std::sin(i * 0.2f), -3});
    // The interface: 150 sprites and 25 lines of text.
    e.CreateObject("GUICamera")->AddComponent<UICamera>();
    // Fifteen columns by ten rows, from (40, 40) to (1230, 670). The depths cycle through 0 to 6,
    // and after s63 the names start again at s0.
    for (int i = 0; i < 150; ++i) {
        GameObject* o = e.CreateObject("sprite");
        o->GetTransform().SetPosition(
            {float(i % 15) * 85 + 40, float(i / 15) * 70 + 40, float(i % 7)});
        o->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
        o->AddComponent<Sprite>("s" + std::to_string(i % 64));
    }
    // Five by five lines. Even ones repeat one string, odd ones each have their own number, and
    // every third is bold, so the text differs in content and in style.
    for (int i = 0; i < 25; ++i) {
        GameObject* o = e.CreateObject("text");
        o->GetTransform().SetPosition({float(i % 5) * 250 + 125, float(i / 5) * 140 + 60, -1});
        auto* t = o->AddComponent<TextMesh>(i % 2 ? "ラウンド " + std::to_string(i) : "SCORE 501");
        t->SetFontSize(28);
        t->SetBold(i % 3 == 0);
    }
}

// The asset root is global state: it is saved, pointed at the temporary atlas and put back at the
// end, with a library reload after each switch. The inner block destroys the window and the engine
// before the root changes back and the folder is deleted.
void BM_BusySceneFrame(benchmark::State& state) {
    std::string root = MakeAtlas();
    std::string oldRoot = Resources::AssetRoot();
    Resources::SetAssetRoot(root);
    SpriteLibrary::Reload();
    {
        Engine engine;
        BuildBusyScene(engine);
        // A window that cannot open still leaves the asset folder as it found it.
        Window window(engine, state);
        if (window.IsOpen()) {
            for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);  // uploads and shader variants
            for (auto _ : state) engine.Frame(1.0 / 60);
            // Read while the window still lives; the counters describe the last frame drawn, not
            // an average.
            const GlRenderer::Stats& s = window.Backend().Renderer().LastStats();
            state.counters["draws"] = s.drawCalls;
            state.counters["triangles"] = s.triangles;
            state.counters["sprites"] = s.sprites;
            state.counters["textLines"] = s.textLines;
        }
    }
    Resources::SetAssetRoot(oldRoot);
    SpriteLibrary::Reload();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
