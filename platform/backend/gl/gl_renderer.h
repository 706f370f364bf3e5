#pragma once
// Draws a frame with OpenGL ES 3.0 or desktop 3.3 core: the 3D cameras with their mesh and
// line renderers, then the interface cameras with their sprites and text. Meshes, textures
// and text pictures are uploaded when first met and kept while they are in use; textures a
// new scene does not draw are let go.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/png_io.h"
#include "platform/math.h"

namespace darts {

class Engine;
class TextRasterizer;
class MeshRenderer;
struct Mesh;
struct CameraView;
struct SpriteCollection;
class Light;
class MeshRenderer;

class GlRenderer {
public:
    // What the last frame cost, for benchmarks and the log.
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int meshes = 0;
        int sprites = 0;
        int textLines = 0;
        int textureUploads = 0;
        int textRenders = 0;
    };

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current context whose entry points are loaded. gles picks the shader dialect.
    bool Init(bool gles, std::string& error);
    // May be null: text is then not drawn.
    void SetText(TextRasterizer* text) { text_ = text; }
    // Draws every camera into a drawable of that size (pixels).
    // Clears the whole drawable, then draws the game's views offset by the play band's corner.
    void DrawFrame(Engine& engine, int width, int height, int bandX = 0, int bandY = 0);
    // The picture drawn so far, rows top first, alpha forced opaque.
    bool ReadPixels(int width, int height, RgbaImage& out) const;
    // Frees every GL object (the context must still be current).
    void Release();

    const Stats& LastStats() const { return stats_; }
    size_t CachedMeshes() const { return meshes_.size(); }
    size_t CachedTexts() const { return texts_.size(); }
    // Texture names held now (as given to materials and atlases), sorted.
    std::vector<std::string> CachedTextures() const;

    // Frames a new scene has to draw what it needs; textures it has not drawn by then go.
    static constexpr uint64_t kSceneSettleFrames = 60;
    // Frames an atlas read from its ready copy may go undrawn before it is let go within a
    // scene (a tutorial's or a banner's pictures); it is mapped again if it comes back. One
    // read from a PNG stays: inflating it again would stall a frame (the browser's case).
    static constexpr uint64_t kIdleAtlasFrames = 600;
    // Rows of an atlas picture decoded and uploaded at a time.
    static constexpr int kUploadBandRows = 64;

    // Bounds of the text picture cache.
    static constexpr size_t kMaxTexts = 256;
    static constexpr size_t kMaxTextPixels = 8u << 20;

private:
    struct Vertex {
        float pos[3];
        float normal[3];
        float uv[2];
        float color[4];
    };
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
        bool closed = false;
        uint64_t lastFrame = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        int width = 0, height = 0;
        uint64_t revision = 0;
        uint64_t lastFrame = 0;
        bool failed = false;
        bool sizeChecked = false;
        bool fromReadyCopy = false;  // cheap to bring back: mapped, not inflated
    };
    struct TextEntry {
        unsigned id = 0;
        int width = 0, height = 0, ascent = 0;
        uint64_t lastFrame = 0;
        std::list<std::string>::iterator lru;
    };
    struct Lighting {
        bool lit = false;
        Vec3 direction{0, 0, 1};
        Vec3 color{1, 1, 1};
        Vec3 ambient{0.25f, 0.25f, 0.25f};
    };
    struct Uniforms {
        int model = -1, viewProj = -1, normalMat = -1, color = -1, tex = -1, useTex = -1;
        int lit = -1, lightDir = -1, lightColor = -1, ambient = -1, eye = -1;
        int lightmap = -1, useLightmap = -1, lightmapUV = -1;
    };
    static constexpr unsigned kUnknown = ~0u;
    // What the context holds now, so a draw sends only what changed. Forgotten each frame.
    struct State {
        unsigned vao = kUnknown;
        unsigned texture[2] = {kUnknown, kUnknown};
        bool modelSet = false, colorSet = false;
        Mat4 model;
        Color color;
        int useTex = -1, lit = -1, useLightmap = -1;
        int cull = -1;  // 0 off, 1 the back faces, 2 the front ones (a mirrored pose)
        float lightmapUV[4] = {-1e30f, -1e30f, -1e30f, -1e30f};
    };

    void DrawCamera3D(Engine& engine, const CameraView& view, const Lighting& light);
    void DrawCameraUI(Engine& engine, const CameraView& view);
    void BeginView(const CameraView& view);
    const GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh);
    // 0 when there is no such texture (then drawn without one).
    unsigned TextureFor(const std::string& name, bool forSprites);
    void PaintAhead(const std::vector<MeshRenderer*>& all, uint32_t cullingMask);
    // Logs once when an atlas picture is not the size its index says.
    void CheckAtlasSize(const SpriteCollection& c);
    const TextEntry* TextFor(const std::string& text, int pixelSize, bool bold);
    void Upload(GpuTexture& t, int w, int h, const uint8_t* rgba, bool mipmaps);
    // Levels 1 and on of the bound texture, from level 0 of w x h.
    void UploadMipmaps(int w, int h, const uint8_t* rgba);
    // Decodes a PNG file into the texture band by band; false (texture deleted) on failure.
    bool UploadFile(GpuTexture& t, const std::string& path, bool mipmaps, std::string& error);
    // Starts the settling time on a scene change; when it is over, lets go what went unused.
    void WatchScene(Engine& engine);
    void ReleaseUnusedTextures(uint64_t since);
    void ReleaseIdleAtlases();
    // Deletes and forgets every texture (by its key) that go picks, logging why.
    void ReleaseTexturesWhere(
        const std::string& why,
        const std::function<bool(const std::string& key, const GpuTexture&)>& go);
    void SetModel(const Mat4& model);
    void SetMaterial(Color color, unsigned texture, bool lit);
    // After SetMaterial, for a material with light painted in; 0 leaves the mesh unlit by it.
    void SetLightmap(unsigned texture, Vec2 scale, Vec2 offset);
    void SetFlag(int& cached, int location, bool on);
    void BindTexture(int unit, unsigned id);
    void BindVao(unsigned vao);
    void SetCull(int cull);
    void DeleteTexture(unsigned& id);
    void DeleteMesh(GpuMesh& m);
    void DrawMesh(const MeshRenderer& r, const Lighting& light);
    void DrawStream(const std::vector<Vertex>& verts, const std::vector<uint32_t>& indices);
    void SweepMeshes();
    static void AppendMesh(const Mesh& m, std::vector<Vertex>& verts,
                           std::vector<uint32_t>& indices);

    bool ready_ = false;
    bool gles_ = true;
    unsigned program_ = 0;
    Uniforms u_;
    State state_;
    unsigned streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
    unsigned whiteTexture_ = 0;
    TextRasterizer* text_ = nullptr;
    uint64_t frame_ = 0;
    int bandX_ = 0, bandY_ = 0;  // the play band's corner in the drawable, this frame
    Stats stats_;
    std::string scene_;
    uint64_t sceneFrame_ = 0;  // first frame of the current scene
    bool sceneSettled_ = true;

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<std::string, GpuTexture> textures_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::list<std::string> textOrder_;  // most recently used first
    size_t textPixels_ = 0;

    // Scratch space reused every frame.
    std::vector<Vertex> verts_;
    std::vector<uint32_t> indices_;
    std::vector<Light*> lights_;
    std::vector<CameraView> views_;
    std::vector<uint8_t> mipA_, mipB_;  // scratch of the mipmap levels
    std::vector<std::string_view> paintNames_;
    uint64_t paintedAfter_ = 0;  // no texture up to this revision is painted ahead
};

}  // namespace darts
