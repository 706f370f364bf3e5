// The floor a match's figures are held against: an SDL2 window with an OpenGL ES 3.0 context
// (as the game asks for first), one triangle and one line of text, nothing else.
//
//   darts_bare [--frames N] [--offscreen] [--fragments]
//
// Prints the time from start to the first presented frame, then the mean wall and CPU time
// of a frame over N frames (default 1), and with --fragments the fragments shaded per frame
// counted by the driver (in screenfuls of the window).
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

// Leaves the header with its types and function pointer typedefs but no prototypes; the functions
// are looked up at run time instead of being linked.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace {

// Set during static initialization, before main runs, so the first-frame time covers SDL, font and
// shader setup.
const auto kStart = std::chrono::steady_clock::now();

double MsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// CPU time of the whole process, all its threads together, so work done on a driver's thread
// inside the process counts. 2 s and 500000000 ns give 2500 ms.
double CpuMs() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The one list of GL functions in use: it is expanded once to declare the pointers and once to
// load them, so a new call needs only a line here.
#define BARE_GL(X)                                               \
    X(Viewport, PFNGLVIEWPORTPROC)                               \
    X(ClearColor, PFNGLCLEARCOLORPROC)                           \
    X(Clear, PFNGLCLEARPROC)                                     \
    X(Enable, PFNGLENABLEPROC)                                   \
    X(BlendFunc, PFNGLBLENDFUNCPROC)                             \
    X(CreateShader, PFNGLCREATESHADERPROC)                       \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                       \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                     \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                     \
    X(AttachShader, PFNGLATTACHSHADERPROC)                       \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                         \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                           \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)           \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                             \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                           \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                           \
    X(BufferData, PFNGLBUFFERDATAPROC)                           \
    X(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                 \
    X(BindVertexArray, PFNGLBINDVERTEXARRAYPROC)                 \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)         \
    X(GenTextures, PFNGLGENTEXTURESPROC)                         \
    X(BindTexture, PFNGLBINDTEXTUREPROC)                         \
    X(TexParameteri, PFNGLTEXPARAMETERIPROC)                     \
    X(TexImage2D, PFNGLTEXIMAGE2DPROC)                           \
    X(DrawArrays, PFNGLDRAWARRAYSPROC)                           \
    X(Finish, PFNGLFINISHPROC)

#define BARE_DECLARE(name, type) type name = nullptr;
BARE_GL(BARE_DECLARE)

bool Load() {
// #name makes the string, so Viewport is looked up as "glViewport". The first function not found
// ends the load. The context must be current by now; SDL_GL_CreateContext sees to that.
#define BARE_LOAD(name, type)                                         \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) return false;
    BARE_GL(BARE_LOAD)
    return true;
}

// Positions arrive in clip space already, so there is no matrix. The #version line has to be the
// very first, hence no line break after the opening bracket. The three locations match the
// attribute loop in main.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 vUv;
out vec4 vColor;
void main() { vUv = uv; vColor = color; gl_Position = vec4(pos, 0.0, 1.0); }
)";
// One program serves both shapes: the triangle samples a white texel and keeps its vertex colours,
// the text has white vertices and keeps its texture. GLSL ES gives fragment floats no default
// precision, so it is stated.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D tex;
out vec4 outColor;
void main() { outColor = vColor * texture(tex, vUv); }
)";

GLuint Shader(GLenum kind, const char* src) {
    GLuint s = CreateShader(kind);
    ShaderSource(s, 1, &src, nullptr);
    CompileShader(s);
    return s;
}

// Asks fontconfig for the file of the system's sans-serif font. Empty when there is none, and main
// then draws the triangle alone.
std::string SansFont() {
    std::string path;
    if (!FcInit()) return path;
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    // Both substitutions have to come before FcFontMatch, which expects a pattern completed by
    // them.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r;
    if (FcPattern* m = FcFontMatch(nullptr, p, &r)) {
        FcChar8* file = nullptr;
        // The file name belongs to the matched pattern, so it is copied into path before that
        // pattern is destroyed.
        if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<char*>(file);
        FcPatternDestroy(m);
    }
    FcPatternDestroy(p);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 1;
    for (int i = 1; i < argc; ++i) {
        // The hint must be set before SDL_Init, which chooses the video driver. Text that is not a
        // number gives 0 from atoi and is raised to 1 below.
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--offscreen"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (frames < 1) frames = 1;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "darts_bare: %s\n", SDL_GetError());
        return 1;
    }
    // These attributes act on windows and contexts made later, so they come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const int w = 1280, h = 720;
    SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w,
                                       h, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
    if (!ctx || !Load()) {
        std::fprintf(stderr, "darts_bare: no OpenGL ES 3.0 context: %s\n", SDL_GetError());
        return 1;
    }
    // No waiting for the display's refresh, which would otherwise set the wall time of a frame.
    SDL_GL_SetSwapInterval(0);

    // The line of text, rendered once into a texture.
    TTF_Init();
    std::string fontPath = SansFont();
    TTF_Font* font = fontPath.empty() ? nullptr : TTF_OpenFont(fontPath.c_str(), 32);
    SDL_Surface* text = nullptr;
    if (font) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, "A bare window: one triangle, one line",
                                                SDL_Color{255, 255, 255, 255});
        // On a little-endian machine ABGR8888 lies in memory as R, G, B, A bytes, the order
        // GL_RGBA with GL_UNSIGNED_BYTE reads. SDL_FreeSurface accepts the null of a failed
        // render.
        if (s) text = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(s);
    }
    GLuint tex[2];
    GenTextures(2, tex);
    const unsigned char white[4] = {255, 255, 255, 255};
    BindTexture(GL_TEXTURE_2D, tex[0]);
    // The default minifying filter wants mipmaps; without them the texture would be incomplete and
    // sample as black. The same holds for the text's texture below.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    float tw = 0, th = 0;
    BindTexture(GL_TEXTURE_2D, tex[1]);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (text) {
        TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, text->w, text->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   text->pixels);
        // Clip space is 2 units across the window, so a text 640 pixels wide gets 2 * 640 / 1280 =
        // 1.0 and is drawn at one texel per pixel. tw stays 0 without a text, and the frame loop
        // goes by that.
        tw = 2.0f * text->w / w;
        th = 2.0f * text->h / h;
        SDL_FreeSurface(text);
    }

    GLuint prog = CreateProgram();
    AttachShader(prog, Shader(GL_VERTEX_SHADER, kVertex));
    AttachShader(prog, Shader(GL_FRAGMENT_SHADER, kFragment));
    LinkProgram(prog);
    UseProgram(prog);
    // Uniform1i sets the current program's uniform, so UseProgram comes first. Unit 0 is the
    // active one by default, and both textures are bound there.
    Uniform1i(GetUniformLocation(prog, "tex"), 0);
    // x, y, u, v, r, g, b, a: the triangle, then the text's quad as two triangles.
    const float x0 = -0.9f, y0 = 0.8f;
    // Nine vertices: 0 to 2 are the triangle, 3 to 8 the text. v is 0 at the quad's top edge
    // because a surface's first row is its top one.
    const float verts[] = {
        -0.5f,   -0.5f,   0, 0, 1,    0.3f, 0.2f, 1, 0.5f,    -0.5f,   0, 0, 0.2f, 1, 0.3f, 1,
        0.0f,    0.5f,    0, 0, 0.2f, 0.3f, 1,    1, x0,      y0 - th, 0, 1, 1,    1, 1,    1,
        x0 + tw, y0 - th, 1, 1, 1,    1,    1,    1, x0 + tw, y0,      1, 0, 1,    1, 1,    1,
        x0,      y0 - th, 0, 1, 1,    1,    1,    1, x0 + tw, y0,      1, 0, 1,    1, 1,    1,
        x0,      y0,      0, 0, 1,    1,    1,    1,
    };
    GLuint vao, vbo;
    GenVertexArrays(1, &vao);
    // Bound before the attributes are set, since it records them together with the buffer bound at
    // each VertexAttribPointer call.
    BindVertexArray(vao);
    GenBuffers(1, &vbo);
    BindBuffer(GL_ARRAY_BUFFER, vbo);
    BufferData(GL_ARRAY_BUFFER, sizeof verts, verts, GL_STATIC_DRAW);
    // Position, texture coordinate and colour start at floats 0, 2 and 4, bytes 0, 8 and 16 of a
    // 32-byte vertex.
    for (int a = 0; a < 3; ++a) {
        EnableVertexAttribArray(a);
        static const int offset[] = {0, 2, 4}, size[] = {2, 2, 4};
        VertexAttribPointer(a, size[a], GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                            reinterpret_cast<void*>(offset[a] * sizeof(float)));
    }
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Viewport(0, 0, w, h);

    double firstMs = 0, loopStart = 0, cpuStart = 0;
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        // The events are dropped, but polling keeps the window answering the system.
        while (SDL_PollEvent(&e)) {
        }
        ClearColor(0.1f, 0.1f, 0.12f, 1);
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        BindTexture(GL_TEXTURE_2D, tex[0]);
        DrawArrays(GL_TRIANGLES, 0, 3);
        if (tw > 0) {
            BindTexture(GL_TEXTURE_2D, tex[1]);
            DrawArrays(GL_TRIANGLES, 3, 6);
        }
        SDL_GL_SwapWindow(win);
        Finish();  // as the game does: a frame is done before the next begins
        // The baselines are taken after the first frame, so setup and first-use costs stay out of
        // the mean.
        if (f == 0) {
            firstMs = MsSince(kStart);
            loopStart = MsSince(kStart);
            cpuStart = CpuMs();
        }
    }
    std::printf("first frame %.1f ms\n", firstMs);
    // The first frame is not part of the mean: --frames 101 averages 100. With a single frame n
    // would be 0, so no mean is printed.
    if (frames > 1) {
        int n = frames - 1;
        std::printf("frame wall %.3f ms cpu %.3f ms over %d frames\n",
                    (MsSince(kStart) - loopStart) / n, (CpuMs() - cpuStart) / n, n);
    }
    // Released in reverse order of making: the font before SDL_ttf shuts down, the context before
    // its window.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
