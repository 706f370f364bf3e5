#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sstream>
#include <thread>

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/backend/gl/png_io.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_text.h"
#include "platform/backend/sdl/window_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/script.h"
#include "platform/ui/text_mesh.h"

namespace darts {

namespace {

constexpr const char* kHowToRun =
    "run with --offscreen to draw without a display, --headless to run without a window, "
    "or start it under a display (for example xvfb-run)";

// Taken during static initialisation, as near to the process start as this code gets, so
// the log can say how long the first picture took.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

double MsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     kProcessStart)
        .count();
}

// A variable that is set but empty counts as unset.
bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // An explicit video driver (kmsdrm, offscreen) needs no display server.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// When a display server was meant but SDL settled on a driver that shows nothing (it falls
// back to offscreen when the server does not answer), why that is no window; else empty.
std::string UnseenDriver(bool offscreenAsked) {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (offscreenAsked || (name != "offscreen" && name != "dummy")) return {};
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return {};  // whoever set it wanted that driver
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string where = display && *display
                            ? std::string("DISPLAY ") + display
                            : std::string("WAYLAND_DISPLAY ") + (wayland ? wayland : "");
    return "the display (" + where + ") did not answer, so a window would not be seen";
}

}  // namespace

// The first word of screenshotOnEvent is the event type and the rest are filters: "a b c" gives
// type a with filters b and c. An empty string leaves shotType_ empty, and Attach then adds no
// listener. The body reads opts_ because opts has been moved from.
SdlBackend::SdlBackend(WindowOptions opts) : opts_(std::move(opts)) {
    if (!opts_.screenshotFile.empty() && opts_.screenshotAt < 0 && opts_.screenshotOnEvent.empty())
        opts_.screenshotAt = 0;  // a picture with no time or event given: the first frame
    std::istringstream words(opts_.screenshotOnEvent);
    words >> shotType_;
    for (std::string w; words >> w;) shotFilters_.push_back(w);
}

SdlBackend::~SdlBackend() {
    if (attached_) Detach(*attached_);
    // The sound card closes while the window goes.
    if (audio_) audio_->BeginClose();
    DestroyWindow();
    text_.reset();
    audio_.reset();
    if (sdlStarted_) SDL_Quit();
}

void SdlBackend::DestroyWindow() {
    if (framesDrawn_ > 0)
        Log::Info("Window: " + std::to_string(framesWaited_) + " of " +
                  std::to_string(framesDrawn_) + " frames waited for the driver");
    framesDrawn_ = framesWaited_ = 0;
    if (inFlight_ && context_) gl::DeleteSync(static_cast<GLsync>(inFlight_));
    inFlight_ = nullptr;
    if (renderer_ && context_) renderer_->Release();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

bool SdlBackend::CreateWindowAndContext(bool gles, std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int w = std::max(opts_.width, 16), h = std::max(opts_.height, 16);
    window_ = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               w, h, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    const char* missing = nullptr;
    if (!gl::Load(SDL_GL_GetProcAddress, &missing)) {
        error = std::string("the GL context lacks ") + missing;
        DestroyWindow();
        return false;
    }
    gles_ = gles;
    const GLubyte* version = gl::GetString(GL_VERSION);
    const GLubyte* renderer = gl::GetString(GL_RENDERER);
    glVersion_ = std::string(version ? reinterpret_cast<const char*>(version) : "?") + " on " +
                 (renderer ? reinterpret_cast<const char*>(renderer) : "?");
    renderer_ = std::make_unique<GlRenderer>();
    std::string shaderError;
    if (!renderer_->Init(gles, shaderError)) {
        error = "shaders did not build: " + shaderError;
        DestroyWindow();
        return false;
    }
    return true;
}

namespace {

// Each thread that allocates gets a heap of its own from glibc, and what it frees stays there:
// the rasteriser's threads and the painters of the first frame left 6 MB of a match's peak
// in theirs. One heap for all costs nothing we could measure in frame time. Blocks of a
// megabyte and more (a software rasteriser's textures) get pages of their own, so an atlas
// let go gives its memory back; glibc would otherwise raise that bar after the first free
// and keep the next ones in the heap.
void OneHeap() {
#ifdef __GLIBC__
    static const bool once =
        mallopt(M_ARENA_MAX, 1) == 1 && mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
    (void)once;
#endif
}

}  // namespace

bool SdlBackend::Open(std::string& error) {
    OneHeap();
    if (opts_.offscreen) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else if (!HasDisplay()) {
        error = std::string(
                    "there is no display to open a window on (DISPLAY and "
                    "WAYLAND_DISPLAY are unset); ") +
                kHowToRun;
        return false;
    }
    // Touches arrive as fingers; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Windows scales a window that does not say it knows about DPI, blurring it; with these
    // it reports points for the window and pixels for the drawable, as elsewhere.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("there is no display to open a window on (SDL: ") + SDL_GetError() +
                "); " + kHowToRun;
        return false;
    }
    sdlStarted_ = true;
    if (std::string why = UnseenDriver(opts_.offscreen); !why.empty()) {
        error = why + "; " + kHowToRun;
        return false;
    }
    // The faces are found and opened while the driver builds the context, which is most of
    // the start-up time; neither needs the other, and nothing here logs until the join.
    text_ = std::make_unique<SdlTextRasterizer>();
    std::thread fonts([text = text_.get()] { text->Open(); });
    std::string esError, coreError;
    bool made = CreateWindowAndContext(true, esError) || CreateWindowAndContext(false, coreError);
    fonts.join();
    if (!made) {
        error = "there is no display to open a window on (no OpenGL ES 3.0 context: " + esError +
                "; no OpenGL 3.3 context: " + coreError + "); " + kHowToRun;
        return false;
    }
    SDL_GL_SetSwapInterval(opts_.fast ? 0 : 1);
    SetWindowIcon();
    // Made windowed first, so leaving fullscreen has a window size to go back to.
    if (opts_.fullscreen) SetFullscreen(true);
    Log::Info(std::string("Window: ") + SDL_GetCurrentVideoDriver() + ", " + glVersion_);

    renderer_->SetText(text_.get());
    audio_ = std::make_unique<SdlAudioDevice>();
    audio_->Open();
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    return true;
}

void SdlBackend::SetWindowIcon() {
    if (opts_.iconFile.empty() || opts_.offscreen) return;
    RgbaImage icon;
    std::string error;
    if (!png::Read(opts_.iconFile, icon, error)) {
        Log::Info("Window: no icon (" + error + ")");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlBackend::Attach(Engine& engine) {
    attached_ = &engine;
    if (text_ && text_->Ready()) {
        SdlTextRasterizer* text = text_.get();
        TextMesh::SetMeasurer([text](std::string_view utf8, float size, bool bold) {
            return text->Measure(utf8, size, bold);
        });
    }
    if (!shotType_.empty() && !opts_.screenshotFile.empty())
        engine.Events().AddListener(&SdlBackend::OnEvent, this);
}

void SdlBackend::Detach(Engine& engine) {
    if (text_ && text_->Ready()) TextMesh::SetMeasurer(nullptr);
    engine.Events().RemoveListener(&SdlBackend::OnEvent, this);
    // Tells the destructor that there is nothing left to detach after RunWindowed has done it.
    attached_ = nullptr;
}

// A static callback, so the backend arrives as self. Only the first matching event counts: its
// time is noted here, and Draw takes the picture once the delay has passed. The "screenshot" event
// is skipped because WriteScreenshot emits it itself.
void SdlBackend::OnEvent(void* self, std::string_view type, std::string_view line) {
    auto* b = static_cast<SdlBackend*>(self);
    if (b->screenshotTaken_ || b->screenshotEventSeen_ || type == "screenshot") return;
    if (ScriptPlayer::EventMatches(line, b->shotType_, b->shotFilters_)) {
        b->screenshotEventSeen_ = true;
        if (b->attached_) b->screenshotEventTime_ = b->attached_->GetTime().time;
    }
}

AudioDevice& SdlBackend::Audio() {
    return *audio_;
}
bool SdlBackend::AudioOpen() const {
    return audio_ && audio_->IsOpen();
}
bool SdlBackend::TextReady() const {
    return text_ && text_->Ready();
}

Vec2 SdlBackend::MouseToPixels(int x, int y) const {
    Vec2 p = WindowPointToPixels(x, y, {windowW_, windowH_}, {drawableW_, drawableH_});
    return {p.x - float(band_.x), p.y - float(band_.y)};
}

// Fullscreen is reached in two ways: SDL's own mode, seen in the window flags, or a borderless
// window over the display, which only covering_ records.
bool SdlBackend::IsFullscreen() const {
    return window_ &&
           (covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

// Where the window manager handles fullscreen, SDL does the switch and restores the window itself.
// Elsewhere the window loses its border and is stretched over its display, and the old position
// and size are kept here for the way back. Asking for the present state does nothing.
void SdlBackend::SetFullscreen(bool on) {
    if (!window_ || on == IsFullscreen()) return;
    if (!on) {
        if (!covering_) {
            SDL_SetWindowFullscreen(window_, 0);
            return;
        }
        covering_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        return;
    }
    if (WindowManagerDoesFullscreen(window_)) {
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Error(std::string("Window: cannot go fullscreen: ") + SDL_GetError());
        return;
    }
    SDL_Rect bounds;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        Log::Error(std::string("Window: cannot go fullscreen: ") + SDL_GetError());
        return;
    }
    Log::Info("Window: no window manager takes fullscreen requests; covering the display");
    // Saved before the border, position and size change, or leaving fullscreen would restore the
    // covering size.
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    covering_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
}

void SdlBackend::HandleEvent(Engine& engine, Input& input, const SDL_Event& e) {
    auto pause = [&](bool paused) {
        if (pausedByWindow_ == paused) return;
        pausedByWindow_ = paused;
        engine.NotifyAppPause(paused);
    };
    // Closing is going to the background for good: the game saves as it does on a pause.
    auto quit = [&] {
        if (engine.QuitRequested()) return;
        pause(true);
        engine.RequestQuit(0);
    };
    switch (e.type) {
        case SDL_QUIT:
            quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    pause(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    pause(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            if (e.key.repeat) break;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
                input.PressBack();
            else if (k == SDLK_F11 ||
                     ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
                SetFullscreen(!IsFullscreen());
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (pointer_.MouseDown(input, MouseToPixels(e.button.x, e.button.y)))
                SDL_CaptureMouse(SDL_TRUE);  // a drag past the edge still ends with a release
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_.MouseMove(input, MouseToPixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (pointer_.MouseUp(input, MouseToPixels(e.button.x, e.button.y)))
                SDL_CaptureMouse(SDL_FALSE);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A trackpad's fingers are not touches on the screen.
            SDL_TouchDeviceType device = SDL_GetTouchDeviceType(e.tfinger.touchId);
            if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE ||
                device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
                break;
            Vec2 p = FingerToPixels(e.tfinger.x, e.tfinger.y, {drawableW_, drawableH_});
            p = {p.x - float(band_.x), p.y - float(band_.y)};
            long long touch = e.tfinger.touchId, finger = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN)
                pointer_.FingerDown(input, touch, finger, p);
            else if (e.type == SDL_FINGERMOTION)
                pointer_.FingerMove(input, touch, finger, p);
            else
                pointer_.FingerUp(input, touch, finger, p);
            break;
        }
        default:
            break;
    }
}

void SdlBackend::UpdateSizes(Input& input) {
    if (!window_) return;
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    // The game sees only its band: the screen's size, and pointer positions from its corner.
    band_ = PlayBand({drawableW_, drawableH_});
    input.SetScreenSize(std::max(band_.width, 1), std::max(band_.height, 1));
}

void SdlBackend::PollInput(Engine& engine, Input& input) {
    pointer_.BeginFrame();
    UpdateSizes(input);
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(engine, input, e);
    UpdateSizes(input);
    if (script_) script_->Feed(engine, input);
}

void SdlBackend::Draw(Engine& engine) {
    if (!window_ || !renderer_) return;
    renderer_->DrawFrame(engine, drawableW_, drawableH_, band_.x, band_.y);
    if (captureNext_) {
        captureNext_ = false;
        renderer_->ReadPixels(drawableW_, drawableH_, captured_);
    }
    if (!screenshotTaken_ && !opts_.screenshotFile.empty()) {
        bool due =
            (opts_.screenshotAt >= 0 && engine.GetTime().time + 1e-9 >= opts_.screenshotAt) ||
            (screenshotEventSeen_ &&
             engine.GetTime().time + 1e-9 >= screenshotEventTime_ + opts_.screenshotDelay);
        if (due) {
            screenshotTaken_ = true;
            bool written = WriteScreenshot(engine, opts_.screenshotFile);
            // A run that exists for its picture fails when the picture could not be written.
            if (opts_.exitAfterScreenshot) engine.RequestQuit(written ? 0 : 1);
        }
    }
    SDL_GL_SwapWindow(window_);
    // At most one frame drawing while the next is made: a software rasteriser otherwise keeps
    // queueing frames (and their buffers) for as long as the game runs ahead of it. Waiting
    // for the frame before this one, not this one, lets the game's side overlap the drawing.
    GLsync drawn = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    ++framesDrawn_;
    if (inFlight_) {
        GLsync before = static_cast<GLsync>(inFlight_);
        if (gl::ClientWaitSync(before, GL_SYNC_FLUSH_COMMANDS_BIT, 0) == GL_TIMEOUT_EXPIRED) {
            ++framesWaited_;
            gl::ClientWaitSync(before, 0, GL_TIMEOUT_IGNORED);
        }
        gl::DeleteSync(before);
    }
    inFlight_ = drawn;
    // The first picture is waited for, so the log's start-up time is the whole of it.
    if (!drawn || !firstFramePresented_) gl::Finish();
    if (!firstFramePresented_) {
        firstFramePresented_ = true;
        char ms[32];
        std::snprintf(ms, sizeof ms, "%.0f", MsSinceStart());
        Log::Info(std::string("Window: first frame presented ") + ms + " ms after start");
    }
}

// Reads back the frame just drawn, so it has to run before the swap. The "screenshot" event goes
// out only after the file is written, and a listener can rely on the file being there.
bool SdlBackend::WriteScreenshot(Engine& engine, const std::string& path) {
    RgbaImage img;
    std::string error;
    if (!renderer_ || !renderer_->ReadPixels(drawableW_, drawableH_, img)) {
        Log::Error("Screenshot: cannot read the frame back");
        return false;
    }
    if (!png::Write(path, img, error)) {
        Log::Error("Screenshot: " + error);
        return false;
    }
    Log::Info("Screenshot: wrote " + path + " (" + std::to_string(img.width) + "x" +
              std::to_string(img.height) + ")");
    engine.Events()
        .Emit("screenshot")
        .Str("file", path)
        .Int("width", img.width)
        .Int("height", img.height);
    return true;
}

// Returns 1 when the window cannot open, 3 when the time limit ends a run whose script is still
// waiting, 0 when it ends any other run, and otherwise the engine's exit code.
int RunWindowed(Engine& engine, const WindowOptions& opts, ScriptPlayer* script) {
    SdlBackend backend(opts);
    std::string error;
    if (!backend.Open(error)) {
        std::fprintf(stderr, "darts: %s\n", error.c_str());
        return 1;
    }
    backend.SetScript(script);
    backend.Attach(engine);
    engine.SetBackend(&backend);
    engine.SetAudioDevice(&backend.Audio());
    // Every return after the set-up goes through here, so the engine drops its pointers to the
    // backend and the audio device before the backend is destroyed.
    auto finish = [&](int code) {
        if (!opts.screenshotFile.empty() && !backend.ScreenshotTaken())
            Log::Error("Screenshot: the run ended before the picture was due; " +
                       opts.screenshotFile + " was not written");
        engine.SetBackend(nullptr);
        engine.SetAudioDevice(nullptr);
        backend.Detach(engine);
        return code;
    };

    using Clock = std::chrono::steady_clock;
    // Zero or a negative value falls back to 60 frames a second.
    const double frameTime = opts.frameTime > 0 ? opts.frameTime : 1.0 / 60;
    // Game time counts towards maxSeconds; while the game is paused the unscaled clock does.
    double elapsed = 0;
    auto last = Clock::now();
    bool first = true;
    while (!engine.QuitRequested()) {
        // A negative maxSeconds means no limit, and 0 ends the run before its first frame.
        if (opts.maxSeconds >= 0 && elapsed + 1e-9 >= opts.maxSeconds) {
            if (script && script->Waiting()) {
                std::fprintf(stderr, "darts: --max-seconds ran out with the script waiting at %s\n",
                             script->Describe().c_str());
                return finish(3);
            }
            return finish(0);
        }
        // The sleep at the end of the loop is measured from here, so the frame's own work counts:
        // at 1/60 it wakes about 14.7 ms after this point.
        auto start = Clock::now();
        // The first frame and fast runs step by exactly frameTime, which makes fast runs
        // independent of the machine's speed. Other frames use the measured time, capped at 0.25
        // s, so a 3 s stall moves the game on by only a quarter of a second.
        double dt = frameTime;
        if (!opts.fast && !first)
            dt = std::clamp(std::chrono::duration<double>(start - last).count(), 0.0, 0.25);
        last = start;
        first = false;
        engine.Frame(dt);
        const TimeState& t = engine.GetTime();
        // At a time scale of 0 the scaled step would add nothing and a paused game would never
        // reach the limit.
        elapsed += t.timeScale > 0 ? t.deltaTime : t.unscaledDeltaTime;
        // Vsync paces the loop where it works; where it does not (a virtual display), this
        // keeps it from spinning. The slack keeps it out of the way of a real vsync.
        if (!opts.fast)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(frameTime - 0.002));
    }
    return finish(engine.ExitCode());
}

}  // namespace darts
