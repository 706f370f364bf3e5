#pragma once
// The browser backend: a WebGL 2 canvas drawn by the shared GL renderer, the page's mouse
// and touches (several fingers) as the pointer and fingers, Escape and the browser's back as
// the back key, Web Audio sound and stb_truetype text. The saves live in IndexedDB through
// Emscripten's IDBFS: read in before the game starts, written back after every change.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/backend/gl/input_mapping.h"
#include "platform/math.h"

namespace darts {

class AudioDevice;
class GlRenderer;
class StbTextRasterizer;
class WebAudioDevice;

struct PageOptions {
    bool fast = false;  // every frame lasts frameTime, whatever the page's clock says
    double frameTime = 1.0 / 60;
    std::string dataFolder;  // mounted on IndexedDB; the saves and the database live here
    std::string title;
    // The page's canvas is drawn at most this many pixels per CSS pixel.
    double maxPixelRatio = 2;
};

// Mounts the data folder, waits for the browser to read it in, calls start (which claims the
// folder and loads the first scene; false stops with the page in its error state), then runs
// the engine's frames on the page's animation frames. Never returns to the caller's caller:
// the engine and what start captures must outlive main().
void RunInPage(Engine& engine, const PageOptions& opts, std::function<bool(std::string&)> start);

class WebBackend : public Backend {
public:
    explicit WebBackend(PageOptions opts);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The WebGL 2 context, the faces and the sound. False with a reason when WebGL 2 is
    // missing; missing faces or sound are logged and skipped.
    bool Open(std::string& error);
    // Hands each line of the event stream to the page (an event stream listener).
    static void OnEvent(void* self, std::string_view type, std::string_view line);
    // Installs the text measurer for this engine.
    void Attach(Engine& engine);
    // The sound device (silent when the page has no Web Audio).
    AudioDevice& Audio();

    void PollInput(Engine& engine, Input& input) override;
    void Draw(Engine& engine) override;
    // Writes the data folder back to IndexedDB when a file in it changed.
    void SyncIfChanged();
    // The page went to the background: the game pauses at once and the saves are written.
    void PageHidden(Engine& engine);
    // The browser took the GL context away (a phone short of memory) or gave it back.
    void ContextLost();
    void ContextRestored();

    // What the page's event callbacks queue for the next frame.
    struct PageEvent {
        enum class Kind {
            MouseDown,
            MouseMove,
            MouseUp,
            TouchDown,
            TouchMove,
            TouchUp,
            TouchCancel,
            Back,
            Shown
        };
        Kind kind;
        long long touch = 0;  // the touch's identifier
        double x = 0, y = 0;  // CSS pixels from the canvas's top left
    };
    void Queue(const PageEvent& e) { queued_.push_back(e); }
    bool MouseHeld() const { return pointer_.MouseHeld(); }

private:
    bool StartRenderer(std::string& error);
    void UpdateSizes(Input& input);
    Vec2 ToPixels(double x, double y) const;

    PageOptions opts_;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<StbTextRasterizer> text_;
    std::unique_ptr<WebAudioDevice> audio_;
    double cssW_ = 0, cssH_ = 0;
    int drawableW_ = 0, drawableH_ = 0;
    PixelBand band_;
    PointerAndFingers pointer_;
    bool pausedByPage_ = false;
    bool contextLost_ = false;
    std::vector<PageEvent> queued_;
    std::string folderState_;  // names, sizes and times of the data folder's files
    bool baselined_ = false;
    uint64_t framesDrawn_ = 0;
};

}  // namespace darts
