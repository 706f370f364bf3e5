#include "platform/backend/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/backend/web/web_audio.h"
#include "platform/backend/web/web_text.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui/text_mesh.h"

// What the page sees of the game, on window.darts (web/index.html makes the object).
// clang-format off
EM_JS(void, darts_page_state, (const char* state, const char* error), {
    var d = window.darts = window.darts || { events: [], frames: 0 };
    d.state = UTF8ToString(state);
    if (error) d.error = UTF8ToString(error);
    if (d.onstate) d.onstate(d.state);
});
EM_JS(void, darts_page_event, (const char* line, int length), {
    window.darts.events.push(UTF8ToString(line, length));
});
// A game that quits stops drawing; the page keeps its last picture and says how it ended.
EM_JS(void, darts_page_exit, (int code), {
    window.darts.exitCode = code;
});
EM_JS(void, darts_page_frames, (double frames), {
    window.darts.frames = frames;
});
// The browser's back goes to the game as its back key; the page stays where it is.
EM_JS(void, darts_page_history, (), {
    history.pushState({ darts: 1 }, "");
    window.addEventListener('popstate', function() {
        Module._darts_page_back();
        history.pushState({ darts: 1 }, "");
    });
});
EM_JS(void, darts_storage_mount, (const char* folder), {
    var dir = UTF8ToString(folder);
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
    var S = Module.dartsStorage = { busy: false, again: false };
    // One write-back at a time; a change made during one is written by the next.
    S.flush = function() {
        if (S.busy) { S.again = true; return; }
        S.busy = true;
        FS.syncfs(false, function(err) {
            S.busy = false;
            if (err) console.error('darts: the saves could not be written to the browser: ' + err);
            if (S.again) { S.again = false; S.flush(); }
        });
    };
    window.addEventListener('pagehide', function() { S.flush(); });
    var populate = function() {
        FS.syncfs(true, function(err) {
            if (err) console.error('darts: the saves could not be read from the browser: ' + err);
            Module._darts_storage_ready(err ? 0 : 1);
        });
    };
    // One page at a time on the saves, as one game at a time on a desktop folder: a second
    // tab would write its older copy over the first one's. The lock is held until the page goes.
    if (!navigator.locks) return populate();
    // A page being reloaded may still hold it for a moment: ask again for a few seconds.
    var tries = 0;
    var claim = function() {
        navigator.locks.request('darts-saves', { ifAvailable: true }, function(lock) {
            if (lock) { populate(); return new Promise(function() {}); }
            if (++tries < 12) setTimeout(claim, 250);
            else Module._darts_storage_ready(2);
        });
    };
    claim();
});
EM_JS(void, darts_storage_flush, (), {
    if (Module.dartsStorage) Module.dartsStorage.flush();
});
// clang-format on

namespace darts {

namespace {

struct PageRun {
    Engine* engine = nullptr;
    PageOptions opts;
    std::function<bool(std::string&)> start;
    std::unique_ptr<WebBackend> backend;
    bool storageReady = false;
    bool storageBusy = false;  // another page of this site holds the saves
    bool started = false;
    double lastMs = 0;
};
PageRun* gRun = nullptr;

void Queue(WebBackend::PageEvent::Kind kind, long long touch = 0, double x = 0, double y = 0) {
    if (gRun && gRun->backend) gRun->backend->Queue({kind, touch, x, y});
}

using Kind = WebBackend::PageEvent::Kind;

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    Kind k = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::MouseDown
             : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::MouseUp
                                                : Kind::MouseMove;
    Queue(k, 0, double(e->clientX), double(e->clientY));
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    Kind k = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::TouchDown
             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::TouchMove
             : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Kind::TouchUp
                                                  : Kind::TouchCancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) Queue(k, t.identifier, double(t.clientX), double(t.clientY));
    }
    // Handled here: no scrolling, zooming or made-up mouse clicks after it.
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (std::string_view(e->key) != "Escape" && std::string_view(e->key) != "GoBack")
        return EM_FALSE;
    if (!e->repeat) Queue(Kind::Back);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!gRun || !gRun->backend) return EM_FALSE;
    // A hidden page gets no more frames, and may be the last the page runs: the game pauses
    // (and saves) now, between frames, and the saves go to IndexedDB at once.
    if (e->hidden && gRun->started)
        gRun->backend->PageHidden(*gRun->engine);
    else if (!e->hidden)
        Queue(Kind::Shown);
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
    if (gRun && gRun->backend) gRun->backend->ContextLost();
    return EM_TRUE;  // asks the browser to give the context back
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    if (gRun && gRun->backend) gRun->backend->ContextRestored();
    return EM_TRUE;
}

void Stop(const char* state, const std::string& error) {
    emscripten_cancel_main_loop();
    Log::Error(error);
    darts_page_state(state, error.c_str());
}

void Tick(void*) {
    PageRun& run = *gRun;
    if (!run.storageReady) return;
    Engine& engine = *run.engine;
    if (run.storageBusy)
        return Stop("error",
                    "the game is already open in another tab or window of this browser, which "
                    "holds its saves; close that one and reload this page");
    if (!run.started) {
        run.started = true;
        run.backend->SyncIfChanged();  // what IndexedDB gave back is not a change
        std::string error;
        if (!run.start(error))
            return Stop("error", error.empty() ? "the game could not start" : error);
        run.lastMs = emscripten_get_now();
    }
    double now = emscripten_get_now();
    double dt = run.opts.frameTime;
    if (!run.opts.fast) dt = std::clamp((now - run.lastMs) / 1000.0, 0.0, 0.25);
    run.lastMs = now;
    engine.Frame(dt);
    run.backend->SyncIfChanged();
    if (engine.QuitRequested()) {
        emscripten_cancel_main_loop();
        darts_storage_flush();
        darts_page_exit(engine.ExitCode());
    }
}

}  // namespace

}  // namespace darts

extern "C" {
EMSCRIPTEN_KEEPALIVE void darts_page_back() {
    darts::Queue(darts::Kind::Back);
}
// 1: read in; 0: unreadable (the game starts without them); 2: another page holds them.
EMSCRIPTEN_KEEPALIVE void darts_storage_ready(int state) {
    if (!darts::gRun) return;
    if (state == 2) {
        darts::gRun->storageBusy = true;
    } else if (state == 0) {
        // A store that cannot be read starts empty; the game's own checks take it from there.
        darts::Log::Error("Storage: the saved files could not be read; starting without them");
    }
    darts::gRun->storageReady = true;
}
}

namespace darts {

WebBackend::WebBackend(PageOptions opts) : opts_(std::move(opts)) {}

WebBackend::~WebBackend() {
    if (renderer_ && context_ && !contextLost_) renderer_->Release();
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebBackend::Open(std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;  // as on the desktop, which asks for no multisampling
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context("#canvas", &attrs);
    if (context_ <= 0) {
        error = "this browser cannot draw the game (no WebGL 2)";
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    const char* missing = nullptr;
    gl::LoadLinked(&missing);
    text_ = std::make_unique<StbTextRasterizer>();
    text_->Open(Resources::AssetPath("Fonts"));
    if (!StartRenderer(error)) return false;
    Log::Info(std::string("Window: WebGL 2, ") +
              reinterpret_cast<const char*>(gl::GetString(GL_VERSION)));
    audio_ = std::make_unique<WebAudioDevice>();

    const char* canvas = "#canvas";
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, OnContextRestored);
    darts_page_history();
    return true;
}

bool WebBackend::StartRenderer(std::string& error) {
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init(true, error)) {
        renderer_.reset();
        return false;
    }
    renderer_->SetText(text_.get());
    return true;
}

void WebBackend::ContextLost() {
    // Every GL object went with the context; the renderer that named them goes too (its
    // destructor makes no GL call; Release() would).
    Log::Info("Window: the browser took the WebGL context away; waiting for it to come back");
    contextLost_ = true;
    renderer_.reset();
}

void WebBackend::ContextRestored() {
    contextLost_ = false;
    std::string error;
    // The new renderer uploads meshes and pictures again as the scene draws them.
    if (StartRenderer(error))
        Log::Info("Window: the WebGL context is back");
    else
        Log::Error("Window: the WebGL context came back but cannot draw: " + error);
}

void WebBackend::PageHidden(Engine& engine) {
    if (!pausedByPage_) {
        pausedByPage_ = true;
        engine.NotifyAppPause(true);
    }
    SyncIfChanged();
    darts_storage_flush();
}

void WebBackend::Attach(Engine& engine) {
    if (text_ && text_->Ready()) {
        StbTextRasterizer* text = text_.get();
        TextMesh::SetMeasurer([text](std::string_view utf8, float size, bool bold) {
            return text->Measure(utf8, size, bold);
        });
    }
}

AudioDevice& WebBackend::Audio() {
    return *audio_;
}

void WebBackend::OnEvent(void*, std::string_view, std::string_view line) {
    darts_page_event(line.data(), int(line.size()));
}

void WebBackend::UpdateSizes(Input& input) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, opts_.maxPixelRatio);
    int dw = std::max(1, int(std::lround(w * ratio))),
        dh = std::max(1, int(std::lround(h * ratio)));
    if (dw != drawableW_ || dh != drawableH_) {
        emscripten_set_canvas_element_size("#canvas", dw, dh);
        drawableW_ = dw;
        drawableH_ = dh;
    }
    cssW_ = w;
    cssH_ = h;
    // The game sees only its band: the screen's size, and pointer positions from its corner.
    band_ = PlayBand({drawableW_, drawableH_});
    input.SetScreenSize(std::max(band_.width, 1), std::max(band_.height, 1));
}

Vec2 WebBackend::ToPixels(double x, double y) const {
    Vec2 p = WindowPointToPixels(int(std::floor(x)), int(std::floor(y)),
                                 {int(std::lround(cssW_)), int(std::lround(cssH_))},
                                 {drawableW_, drawableH_});
    return {p.x - float(band_.x), p.y - float(band_.y)};
}

void WebBackend::PollInput(Engine& engine, Input& input) {
    pointer_.BeginFrame();
    UpdateSizes(input);
    for (const PageEvent& e : queued_) {
        Vec2 p = ToPixels(e.x, e.y);
        switch (e.kind) {
            case Kind::MouseDown:
                pointer_.MouseDown(input, p);
                break;
            case Kind::MouseMove:
                pointer_.MouseMove(input, p);
                break;
            case Kind::MouseUp:
                pointer_.MouseUp(input, p);
                break;
            case Kind::TouchDown:
                pointer_.FingerDown(input, 0, e.touch, p);
                break;
            case Kind::TouchMove:
                pointer_.FingerMove(input, 0, e.touch, p);
                break;
            case Kind::TouchUp:
            case Kind::TouchCancel:
                pointer_.FingerUp(input, 0, e.touch, p, e.kind == Kind::TouchCancel);
                break;
            case Kind::Back:
                input.PressBack();
                break;
            case Kind::Shown:
                if (pausedByPage_) {
                    pausedByPage_ = false;
                    engine.NotifyAppPause(false);
                }
                break;
        }
    }
    queued_.clear();
}

void WebBackend::Draw(Engine& engine) {
    if (!renderer_ || contextLost_) return;
    renderer_->DrawFrame(engine, drawableW_, drawableH_, band_.x, band_.y);
    ++framesDrawn_;
    darts_page_frames(double(framesDrawn_));
    if (framesDrawn_ == 1) darts_page_state("running", nullptr);
}

void WebBackend::SyncIfChanged() {
    // Every write of a save or of the database shows in a file's size or time; comparing them
    // each frame costs a directory listing in memory, and catches writes of every kind.
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string state;
    for (fs::directory_iterator it(opts_.dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
        auto size = it->is_regular_file(ec) ? it->file_size(ec) : 0;
        auto time = it->last_write_time(ec).time_since_epoch().count();
        state += it->path().filename().string() + ":" +
                 std::to_string(static_cast<unsigned long long>(size)) + ":" +
                 std::to_string(static_cast<long long>(time)) + ";";
    }
    if (baselined_ && state == folderState_) return;
    bool first = !baselined_;
    baselined_ = true;
    folderState_ = std::move(state);
    if (!first) darts_storage_flush();
}

void RunInPage(Engine& engine, const PageOptions& opts, std::function<bool(std::string&)> start) {
    gRun = new PageRun;
    gRun->engine = &engine;
    gRun->opts = opts;
    gRun->start = std::move(start);
    gRun->backend = std::make_unique<WebBackend>(opts);
    // Listening from the start, so the page's stream has the backend's own log lines too.
    engine.Events().AddListener(&WebBackend::OnEvent, gRun->backend.get());
    std::string error;
    if (!gRun->backend->Open(error)) {
        Log::Error(error);
        darts_page_state("error", error.c_str());
        return;
    }
    gRun->backend->Attach(engine);
    engine.SetBackend(gRun->backend.get());
    engine.SetAudioDevice(&gRun->backend->Audio());
    darts_storage_mount(opts.dataFolder.c_str());
    emscripten_set_main_loop_arg(Tick, nullptr, 0, 1);
}

}  // namespace darts
