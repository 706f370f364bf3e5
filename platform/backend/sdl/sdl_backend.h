#pragma once
// The window backend: an SDL2 window with an OpenGL ES 3.0 (or desktop 3.3) picture, the
// mouse as the pointer and touches as fingers, SDL_mixer sound and SDL_ttf text. It can
// write the frame as a PNG after a given time or event, and run without a display through
// SDL's offscreen driver.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/backend/gl/input_mapping.h"
#include "platform/backend/gl/png_io.h"
#include "platform/math.h"

struct SDL_Window;
union SDL_Event;
typedef void* SDL_GLContext;

namespace darts {

class AudioDevice;
class GlRenderer;
class ScriptPlayer;
class SdlAudioDevice;
class SdlTextRasterizer;

struct WindowOptions {
    bool offscreen = false;  // SDL's offscreen video driver and the dummy sound driver
    bool fast = false;       // every frame lasts frameTime, with no waiting
    double frameTime = 1.0 / 60;
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string screenshotFile;
    double screenshotAt = -1;       // game seconds
    std::string screenshotOnEvent;  // an event type, optionally with KEY=VALUE filters
    double screenshotDelay = 0;     // game seconds from that event to the picture
    bool exitAfterScreenshot = false;
    double maxSeconds = -1;
    std::string title = "Darts";
    std::string iconFile;  // a PNG; none when empty or unreadable
};

// Creates the window, installs itself as the engine's backend and audio device, and runs
// frames until the game quits or maxSeconds of game time have passed. Returns the game's
// exit code; 0 when the time ran out (3 if the script was still waiting); 1 when there is no
// display to open a window on (one line on stderr says how to run instead).
int RunWindowed(Engine& engine, const WindowOptions& opts, ScriptPlayer* script);

class SdlBackend : public Backend {
public:
    explicit SdlBackend(WindowOptions opts);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Starts SDL, opens the window and the GL context, the fonts and the sound. False with a
    // reason when no window can be made; everything else missing is logged and skipped.
    bool Open(std::string& error);
    // Installs the text measurer and the screenshot trigger for this engine.
    void Attach(Engine& engine);
    void Detach(Engine& engine);

    void SetScript(ScriptPlayer* script) { script_ = script; }
    void PollInput(Engine& engine, Input& input) override;
    void Draw(Engine& engine) override;

    // The sound device (silent when the sound card could not be opened).
    AudioDevice& Audio();
    bool AudioOpen() const;
    bool TextReady() const;
    bool IsGles() const { return gles_; }
    const std::string& GlVersion() const { return glVersion_; }
    int DrawableWidth() const { return drawableW_; }
    int DrawableHeight() const { return drawableH_; }
    // What F11 and Alt+Enter switch between.
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    GlRenderer& Renderer() { return *renderer_; }

    // The next drawn frame is also kept as a picture (rows top first) for Captured().
    void CaptureNextFrame() { captureNext_ = true; }
    const RgbaImage& Captured() const { return captured_; }
    // Writes the frame just drawn to a PNG; false with a log line on failure.
    bool WriteScreenshot(Engine& engine, const std::string& path);
    bool ScreenshotTaken() const { return screenshotTaken_; }

private:
    bool CreateWindowAndContext(bool gles, std::string& error);
    // The window manager's icon for the window, from the same drawing as the desktop icon.
    void SetWindowIcon();
    void DestroyWindow();
    void HandleEvent(Engine& engine, Input& input, const SDL_Event& e);
    void UpdateSizes(Input& input);
    Vec2 MouseToPixels(int x, int y) const;
    static void OnEvent(void* self, std::string_view type, std::string_view line);

    WindowOptions opts_;
    ScriptPlayer* script_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlStarted_ = false;
    bool gles_ = false;
    std::string glVersion_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlTextRasterizer> text_;
    std::unique_ptr<SdlAudioDevice> audio_;
    int windowW_ = 0, windowH_ = 0, drawableW_ = 0, drawableH_ = 0;
    PixelBand band_;  // where the game plays within the drawable
    bool pausedByWindow_ = false;
    PointerAndFingers pointer_;
    // Fullscreen done by hand where no window manager does it: the window's own place
    // and size to go back to.
    bool covering_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;

    bool firstFramePresented_ = false;
    void* inFlight_ = nullptr;  // the fence of the frame still drawing (a GLsync)
    // Frames drawn, and those that found the frame before still drawing and waited for it.
    uint64_t framesDrawn_ = 0, framesWaited_ = 0;
    bool captureNext_ = false;
    RgbaImage captured_;
    bool screenshotTaken_ = false;
    bool screenshotEventSeen_ = false;
    double screenshotEventTime_ = 0;
    std::string shotType_;
    std::vector<std::string> shotFilters_;
    Engine* attached_ = nullptr;
};

}  // namespace darts
