/*
 * Draws a whole frame with OpenGL through one shader program. DrawFrame picks the lights, then
 * sends each camera view down the 3D path or the UI path; meshes are drawn from buffers kept on
 * the GPU, while lines and UI quads go through one streamed buffer. Meshes, textures and rendered
 * text lines are cached on first use and trimmed at the end of a frame. State setters skip values
 * that state_ already holds, so a GL call that goes round them leaves state_ wrong. Init must
 * succeed first, and Release needs the context still current.
 */
#include "platform/backend/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/text_rasterizer.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/raw_image.h"
#include "platform/render/renderers.h"
#include "platform/resources.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"

namespace darts {

namespace {

// One program for everything: lit or unlit, textured or not, tinted by material and vertex.
constexpr const char* kVertexBody = R"(
in vec3 aPos;
in vec3 aNormal;
in vec2 aUV;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * w;
}
)";

// The discard threshold is just above 1/255 (about 0.0039), so nearly invisible texels write
// neither colour nor depth. The lightmap value is squared and scaled by 8: a stored 0.5 gives a
// factor of 2, and about 0.354 leaves the colour as it is. uLightDir is the way the light travels,
// hence the minus sign in the dot product.
constexpr const char* kFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform sampler2D uLightmap;
uniform float uUseTex;
uniform float uUseLightmap;
uniform vec4 uLightmapUV;
uniform float uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec4 uColor;
out vec4 oColor;
void main() {
    vec4 c = uColor * vColor;
    if (uUseTex > 0.5) c *= texture(uTex, vUV);
    if (c.a < 0.004) discard;
    if (uUseLightmap > 0.5) {
        vec3 l = texture(uLightmap, vUV * uLightmapUV.xy + uLightmapUV.zw).rgb;
        c.rgb *= 8.0 * l * l;
    }
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        // Two-sided: light the side that faces the viewer, whatever the winding.
        if (dot(n, uEye - vWorld) < 0.0) n = -n;
        float d = max(dot(n, -uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * d;
    }
    oColor = c;
}
)";

// The version line must come first in the source, and the bodies begin with a line break, so the
// header is passed as a separate first part. ES has no default float precision in fragment
// shaders, so it is given here.
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\n";
constexpr const char* kCoreHeader = "#version 330 core\n";

// Fixed attribute slots, shared by Init, which binds the shader names to them, and SetupAttribs,
// which feeds them. One numbering lets every vertex array work with the one program.
enum Attrib { kPos = 0, kNormal = 1, kUV = 2, kColor = 3 };

// Returns the shader, which the caller must delete, or 0 with the driver's log in error.
unsigned Compile(GLenum type, const char* header, const char* body, std::string& error) {
    GLuint s = gl::CreateShader(type);
    const char* parts[2] = {header, body};
    // Null lengths mean that both parts end at their terminating zero.
    gl::ShaderSource(s, 2, parts, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, so the message still ends properly if the driver writes no log.
        char log[1024] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

// Records the layout into the bound vertex array, reading from the bound GL_ARRAY_BUFFER, so both
// must be bound before the call.
void SetupAttribs() {
    // Twelve floats, 48 bytes: position at byte 0, normal at 12, UV at 24, colour at 32. This must
    // follow the order in which AppendMesh fills a Vertex.
    const GLsizei stride = sizeof(float) * 12;
    gl::EnableVertexAttribArray(kPos);
    gl::VertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(kNormal);
    gl::VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(sizeof(float) * 3));
    gl::EnableVertexAttribArray(kUV);
    gl::VertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(sizeof(float) * 6));
    gl::EnableVertexAttribArray(kColor);
    gl::VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(sizeof(float) * 8));
}

// The inverse transpose of the upper 3×3, so normals stay normal under uneven scale.
void NormalMatrix(const Mat4& model, float out[9]) {
    Mat4 inv = model.Inverse();
    // Reading At(c, r) while writing column c, row r does the transpose during the copy. A model
    // scaled by 2 along x gives out[0] = 0.5; the fragment shader restores the length.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.At(c, r);
}

// The view matrix takes world to camera space, so the last column of its inverse is the camera's
// place in the world.
Vec3 CameraPosition(const Mat4& view) {
    Mat4 inv = view.Inverse();
    return {inv.At(0, 3), inv.At(1, 3), inv.At(2, 3)};
}

bool InMask(const Component& c, uint32_t mask) {
    return (mask & layers::Bit(c.Object().Layer())) != 0;
}

// The length of the second column: how long one local unit along y becomes in the world. Rotation
// doesn't change it. Text uses it to choose its pixel size.
float ScaleY(const Mat4& m) {
    return std::sqrt(m.At(0, 1) * m.At(0, 1) + m.At(1, 1) * m.At(1, 1) + m.At(2, 1) * m.At(2, 1));
}

}  // namespace

GlRenderer::GlRenderer() = default;
// Makes no GL calls of its own; the GL objects are freed in Release, which has to run while the
// context is current.
GlRenderer::~GlRenderer() = default;

// The entry points must be loaded already. On failure error says why, what was made so far is
// deleted, and ready_ is not set, so DrawFrame, Release and ReadPixels return at once.
bool GlRenderer::Init(bool gles, std::string& error) {
    gles_ = gles;
    const char* header = gles ? kEsHeader : kCoreHeader;
    GLuint vs = Compile(GL_VERTEX_SHADER, header, kVertexBody, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header, kFragmentBody, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return false;
    }
    program_ = gl::CreateProgram();
    gl::AttachShader(program_, vs);
    gl::AttachShader(program_, fs);
    // Slots take effect only when the program is linked. Bound later, they would leave the
    // driver's own numbering in place and SetupAttribs would feed the wrong inputs.
    gl::BindAttribLocation(program_, kPos, "aPos");
    gl::BindAttribLocation(program_, kNormal, "aNormal");
    gl::BindAttribLocation(program_, kUV, "aUV");
    gl::BindAttribLocation(program_, kColor, "aColor");
    gl::LinkProgram(program_);
    // An attached shader lives on until its program goes, so both can be given up here whether or
    // not the link worked.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        gl::DeleteProgram(program_);
        program_ = 0;
        return false;
    }
    // A uniform that the linker dropped gets location -1, and GL ignores writes to that location.
    u_.model = gl::GetUniformLocation(program_, "uModel");
    u_.viewProj = gl::GetUniformLocation(program_, "uViewProj");
    u_.normalMat = gl::GetUniformLocation(program_, "uNormalMat");
    u_.color = gl::GetUniformLocation(program_, "uColor");
    u_.tex = gl::GetUniformLocation(program_, "uTex");
    u_.lightmap = gl::GetUniformLocation(program_, "uLightmap");
    u_.useLightmap = gl::GetUniformLocation(program_, "uUseLightmap");
    u_.lightmapUV = gl::GetUniformLocation(program_, "uLightmapUV");
    u_.useTex = gl::GetUniformLocation(program_, "uUseTex");
    u_.lit = gl::GetUniformLocation(program_, "uLit");
    u_.lightDir = gl::GetUniformLocation(program_, "uLightDir");
    u_.lightColor = gl::GetUniformLocation(program_, "uLightColor");
    u_.ambient = gl::GetUniformLocation(program_, "uAmbient");
    u_.eye = gl::GetUniformLocation(program_, "uEye");

    gl::GenVertexArrays(1, &streamVao_);
    gl::GenBuffers(1, &streamVbo_);
    gl::GenBuffers(1, &streamIbo_);
    gl::BindVertexArray(streamVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // The index buffer binding is stored in the vertex array, so binding streamVao_ later brings
    // it back. The GL_ARRAY_BUFFER binding is not, which is why DrawStream binds that one itself.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    SetupAttribs();
    gl::BindVertexArray(0);

    // A single white texel stands on unit 0 when a material has no picture, so the sampler has a
    // complete texture even though uUseTex keeps it from being read.
    const uint8_t white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &whiteTexture_);
    gl::BindTexture(GL_TEXTURE_2D, whiteTexture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only one level the texture would count as
    // incomplete.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Rows are tightly packed in memory, both for uploads and for ReadPixels.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    ready_ = true;
    return true;
}

// Needs the context current. Clearing ready_ at the end makes a second call do nothing.
void GlRenderer::Release() {
    if (!ready_) return;
    for (auto& [key, m] : meshes_) DeleteMesh(m);
    meshes_.clear();
    // An entry with id 0 only remembers a picture that failed and owns nothing in GL.
    for (auto& [key, t] : textures_)
        if (t.id) DeleteTexture(t.id);
    textures_.clear();
    for (auto& [key, t] : texts_) DeleteTexture(t.id);
    texts_.clear();
    textOrder_.clear();
    textPixels_ = 0;
    gl::DeleteTextures(1, &whiteTexture_);
    gl::DeleteVertexArrays(1, &streamVao_);
    gl::DeleteBuffers(1, &streamVbo_);
    gl::DeleteBuffers(1, &streamIbo_);
    gl::DeleteProgram(program_);
    program_ = 0;
    ready_ = false;
}

// The bands are offsets in pixels, added to the corner of each view's viewport. The whole target
// is cleared to black first, so whatever no view covers stays black.
void GlRenderer::DrawFrame(Engine& engine, int width, int height, int bandX, int bandY) {
    if (!ready_) return;
    ++frame_;
    stats_ = {};
    // Scissor, colour mask and depth mask all limit glClear, and the last view of the previous
    // frame leaves its scissor on. They are reset before clearing, or parts of the old picture
    // would remain.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, width, height);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bandX_ = bandX;
    bandY_ = bandY;
    gl::UseProgram(program_);
    // Pictures sit on unit 0 and lightmaps on unit 1, the same numbers that SetMaterial and
    // SetLightmap pass to BindTexture.
    gl::Uniform1i(u_.tex, 0);
    gl::Uniform1i(u_.lightmap, 1);
    // BindTexture assumes that unit 0 is active when it is called, and leaves it so.
    gl::ActiveTexture(GL_TEXTURE0);
    // A fresh cache each frame, so bindings remembered from the last frame are not relied on. It
    // has to come before the first state setter.
    state_ = {};

    // One directional light (the brightest) and the sum of the ambient ones. A scene with no
    // lights at all is drawn unlit, so an unfinished scene is never black.
    Lighting light;
    // A member vector keeps its memory between frames.
    std::vector<Light*>& lights = lights_;
    lights.clear();
    engine.FindComponents<Light>(lights);
    // Starting below zero lets a directional light of intensity 0 count too. With 0.8, 1.2 and 1.2
    // the second one wins: the third is not greater, so the first of equals is kept. Every type
    // other than Ambient competes here.
    float best = -1;
    bool anyAmbient = false;
    Vec3 ambient{0, 0, 0};
    for (Light* l : lights) {
        if (!l->Enabled()) continue;
        Vec3 c{l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity};
        if (l->type == Light::Type::Ambient) {
            ambient += c;
            anyAmbient = true;
        } else if (l->intensity > best) {
            best = l->intensity;
            light.lit = true;
            light.direction = l->Direction().Normalized();
            light.color = c;
        }
    }
    if (anyAmbient) {
        light.ambient = ambient;
        light.lit = true;
        // With ambient lights only, no directional light was chosen, so the default colour is
        // cleared to add nothing on top of the ambient sum.
        if (best < 0) light.color = {0, 0, 0};
    }

    std::vector<CameraView>& views = views_;
    views.clear();
    CollectCameraViews(engine, views);
    for (const CameraView& v : views) {
        // A view without area can show nothing and is skipped before it touches any state.
        if (v.viewport.width <= 0 || v.viewport.height <= 0) continue;
        if (v.camera)
            DrawCamera3D(engine, v, light);
        else
            DrawCameraUI(engine, v);
    }
    // Unbinding here keeps later index buffer bindings from being recorded into the last mesh's
    // vertex array.
    BindVao(0);
    // The two clean-up jobs run 60 frames apart, so they never fall into the same frame: meshes at
    // frame 120 and 240, atlases at 180 and 300.
    if (frame_ % 120 == 0) SweepMeshes();
    if (frame_ % 120 == 60) ReleaseIdleAtlases();
    WatchScene(engine);
}

// Runs after the views are drawn. A new scene name restarts the wait, so quick changes of scene
// release nothing in between; once the wait is over the release runs a single time for that scene.
void GlRenderer::WatchScene(Engine& engine) {
    if (engine.CurrentScene() != scene_) {
        scene_ = engine.CurrentScene();
        // The textures of the frame just drawn carry this same number, so they count as used by
        // the new scene.
        sceneFrame_ = frame_;
        sceneSettled_ = false;
        return;
    }
    if (sceneSettled_ || frame_ < sceneFrame_ + kSceneSettleFrames) return;
    sceneSettled_ = true;
    ReleaseUnusedTextures(sceneFrame_);
}

void GlRenderer::ReleaseUnusedTextures(uint64_t since) {
    // On a software rasteriser every texel lives in this process; an atlas of the last
    // scene is loaded again (from its file) if it ever comes back.
    // A picture that failed stays, so that its error is logged once.
    ReleaseTexturesWhere("unused by scene " + scene_, [&](const std::string&, const GpuTexture& t) {
        // Strictly less: a texture used in the frame numbered since is kept.
        return t.lastFrame < since && !t.failed;
    });
    for (auto it = textOrder_.begin(); it != textOrder_.end();) {
        // textOrder_ and texts_ hold the same keys, one each, so this lookup finds its entry. Both
        // are shortened together, or a later eviction would look up a key that is gone.
        auto e = texts_.find(*it);
        if (e->second.lastFrame < since) {
            // The total must drop with the entry, since TextFor decides by textPixels_ when to
            // evict.
            textPixels_ -= size_t(e->second.width) * e->second.height;
            DeleteTexture(e->second.id);
            texts_.erase(e);
            it = textOrder_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::ReleaseIdleAtlases() {
    // Painted textures and atlases inflated from PNGs stay: bringing them back costs a stall.
    // Made once: this runs every couple of seconds, and a frame should not allocate.
    static const std::string why = "not drawn for " + std::to_string(kIdleAtlasFrames) + " frames";
    ReleaseTexturesWhere(why, [&](const std::string& key, const GpuTexture& t) {
        // Only sprite textures that came from the ready copy qualify. A released one has no entry
        // any more, so its next use in TextureFor loads it again.
        return key.starts_with("s:") && t.id && !t.failed && t.fromReadyCopy &&
               t.lastFrame + kIdleAtlasFrames < frame_;
    });
}

// Removes every entry that go accepts. The walk relies on go leaving textures_ unchanged.
void GlRenderer::ReleaseTexturesWhere(
    const std::string& why, const std::function<bool(const std::string&, const GpuTexture&)>& go) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (go(it->first, it->second)) {
            if (it->second.id) DeleteTexture(it->second.id);
            // substr(2) cuts off the "s:" or "m:" that TextureFor puts before the name.
            Log::Info("Renderer: released " + it->first.substr(2) + " (" + why + ")");
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Names of the textures that exist in GL, sorted. One held both as a sprite and as a mesh texture
// is listed once; std::unique needs the sort because it only drops neighbours.
std::vector<std::string> GlRenderer::CachedTextures() const {
    std::vector<std::string> names;
    for (const auto& [key, t] : textures_)
        if (t.id) names.push_back(key.substr(2));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Sets the target area, clears as the camera asks and sends the camera's uniforms. Both drawing
// paths call it before anything else.
void GlRenderer::BeginView(const CameraView& v) {
    GLint x = GLint(std::lround(v.viewport.x)) + bandX_;
    GLint y = GLint(std::lround(v.viewport.y)) + bandY_;
    GLsizei w = GLsizei(std::lround(v.viewport.width));
    GLsizei h = GLsizei(std::lround(v.viewport.height));
    gl::Viewport(x, y, w, h);
    // glClear ignores the viewport; the scissor is what confines it to this view.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(x, y, w, h);
    // Clearing depth obeys the depth mask, so writing has to be on.
    gl::DepthMask(GL_TRUE);
    // With any other flag nothing is cleared, and the view draws over the colour and depth already
    // there.
    if (v.clearFlags == ClearFlags::SolidColor) {
        gl::ClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, v.clearColor.a);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (v.clearFlags == ClearFlags::DepthOnly) {
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    // The view is applied first, then the projection, since the shader multiplies column vectors
    // from the right.
    Mat4 vp = v.projection * v.view;
    gl::UniformMatrix4fv(u_.viewProj, 1, GL_FALSE, vp.m);
    // The shader uses the eye to decide which side of a surface faces the viewer.
    Vec3 eye = CameraPosition(v.view);
    gl::Uniform3f(u_.eye, eye.x, eye.y, eye.z);
}

// Most of the room's meshes sit at one pose: the matrix and its inverse go up once.
void GlRenderer::SetModel(const Mat4& model) {
    // Compared bit by bit. Values that are equal but stored differently, such as 0 and -0, cost
    // one more upload and nothing else. modelSet keeps the first call of a frame from matching
    // leftovers.
    if (state_.modelSet && std::memcmp(state_.model.m, model.m, sizeof model.m) == 0) return;
    state_.modelSet = true;
    state_.model = model;
    gl::UniformMatrix4fv(u_.model, 1, GL_FALSE, model.m);
    float n[9];
    NormalMatrix(model, n);
    gl::UniformMatrix3fv(u_.normalMat, 1, GL_FALSE, n);
}

// Sets tint, picture and lighting for the next draw. It also turns the lightmap off, so
// SetLightmap must come after it; otherwise the lightmap of one mesh would carry over to the next.
void GlRenderer::SetMaterial(Color color, unsigned texture, bool lit) {
    if (!state_.colorSet || std::memcmp(&state_.color, &color, sizeof color) != 0) {
        state_.colorSet = true;
        state_.color = color;
        gl::Uniform4f(u_.color, color.r, color.g, color.b, color.a);
    }
    BindTexture(0, texture ? texture : whiteTexture_);
    SetFlag(state_.useTex, u_.useTex, texture != 0);
    SetFlag(state_.lit, u_.lit, lit);
    SetFlag(state_.useLightmap, u_.useLightmap, false);
}

// Texture 0 means no lightmap and leaves it off, as SetMaterial set it.
void GlRenderer::SetLightmap(unsigned texture, Vec2 scale, Vec2 offset) {
    if (!texture) return;
    BindTexture(1, texture);
    SetFlag(state_.useLightmap, u_.useLightmap, true);
    const float uv[4] = {scale.x, scale.y, offset.x, offset.y};
    // Only the scale and offset may be skipped here; the texture and the flag have their own
    // checks above.
    if (std::memcmp(state_.lightmapUV, uv, sizeof uv) == 0) return;
    std::memcpy(state_.lightmapUV, uv, sizeof uv);
    gl::Uniform4f(u_.lightmapUV, uv[0], uv[1], uv[2], uv[3]);
}

// A cached value that is neither 0 nor 1 matches no flag, so the uniform is then sent. The shader
// tests these floats against 0.5.
void GlRenderer::SetFlag(int& cached, int location, bool on) {
    if (cached == int(on)) return;
    cached = int(on);
    gl::Uniform1f(location, on ? 1.0f : 0.0f);
}

// Leaves unit 0 active whatever unit was bound, because the texture calls in Upload and UploadFile
// act on the active unit.
void GlRenderer::BindTexture(int unit, unsigned id) {
    if (state_.texture[unit] == id) return;
    state_.texture[unit] = id;
    if (unit != 0) gl::ActiveTexture(GL_TEXTURE0 + GLenum(unit));
    gl::BindTexture(GL_TEXTURE_2D, id);
    if (unit != 0) gl::ActiveTexture(GL_TEXTURE0);
}

// GL hands a deleted name out again: the cache must not think the new one bound.
void GlRenderer::DeleteTexture(unsigned& id) {
    // The texture may be bound on more than one unit, so each is checked. kUnknown makes the next
    // BindTexture go through to GL.
    for (unsigned& bound : state_.texture)
        if (bound == id) bound = kUnknown;
    gl::DeleteTextures(1, &id);
    // The id is zeroed for the caller too, so its record no longer claims a texture.
    id = 0;
}

// Vertex array names are handed out again as well, so the cached one is forgotten. GL ignores a
// name of 0 in these calls.
void GlRenderer::DeleteMesh(GpuMesh& m) {
    if (state_.vao == m.vao) state_.vao = kUnknown;
    gl::DeleteVertexArrays(1, &m.vao);
    gl::DeleteBuffers(1, &m.vbo);
    gl::DeleteBuffers(1, &m.ibo);
    m.vao = m.vbo = m.ibo = 0;
}

// 0 draws both sides, 1 drops the back faces, 2 drops the front faces.
void GlRenderer::SetCull(int cull) {
    if (state_.cull == cull) return;
    if (cull == 0) {
        gl::Disable(GL_CULL_FACE);
    } else {
        // Culling needs enabling only when it was off or not yet known; from 1 to 2 just the face
        // changes.
        if (state_.cull <= 0) gl::Enable(GL_CULL_FACE);
        gl::CullFace(cull == 1 ? GL_BACK : GL_FRONT);
    }
    state_.cull = cull;
}

void GlRenderer::BindVao(unsigned vao) {
    if (state_.vao == vao) return;
    state_.vao = vao;
    gl::BindVertexArray(vao);
}

// Draws one mesh with its material. The caller has set blending, depth and the light uniforms;
// this sets pose, culling, textures and buffers.
void GlRenderer::DrawMesh(const MeshRenderer& r, const Lighting& light) {
    const GpuMesh* m = MeshFor(r.mesh);
    if (!m) return;
    const Mat4& model = r.GetTransform().LocalToWorld();
    SetModel(model);
    // In a closed mesh the near faces hide the inner sides, so those can be dropped. An open one
    // may be seen from behind and is drawn from both sides.
    if (m->closed) {
        // A mirroring pose turns the winding round: the faces away then wind the other way.
        float det =
            model.At(0, 0) * (model.At(1, 1) * model.At(2, 2) - model.At(1, 2) * model.At(2, 1)) -
            model.At(0, 1) * (model.At(1, 0) * model.At(2, 2) - model.At(1, 2) * model.At(2, 0)) +
            model.At(0, 2) * (model.At(1, 0) * model.At(2, 1) - model.At(1, 1) * model.At(2, 0));
        // The identity has determinant 1 and drops back faces; a scale of -1 along x gives -1 and
        // drops front faces, which now are the ones pointing away.
        SetCull(det < 0 ? 2 : 1);
    } else {
        SetCull(0);
    }
    const Material& mat = r.material;
    // Both looked up before either is bound: a first upload binds its texture.
    const unsigned tex = mat.texture.empty() ? 0 : TextureFor(mat.texture, false);
    // Passing true asks for clamped edges and no mipmaps, so the parts of a shared lightmap don't
    // blend into each other at smaller levels.
    const unsigned lightmap = mat.lightmap.empty() ? 0 : TextureFor(mat.lightmap, true);
    SetMaterial(mat.color, tex, light.lit && !mat.unlit);
    SetLightmap(lightmap, mat.lightmapScale, mat.lightmapOffset);
    BindVao(m->vao);
    // The null pointer is offset 0 in the index buffer that belongs to the bound vertex array.
    gl::DrawElements(GL_TRIANGLES, m->count, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    ++stats_.meshes;
    stats_.triangles += m->count / 3;
}

// Solid meshes come first, then transparent ones, then lines. The first group fills the depth
// buffer that the other two are tested against.
void GlRenderer::DrawCamera3D(Engine& engine, const CameraView& v, const Lighting& light) {
    BeginView(v);
    gl::Enable(GL_DEPTH_TEST);
    // Less-or-equal lets something drawn later at exactly the same depth still show.
    gl::DepthFunc(GL_LEQUAL);
    gl::Uniform3f(u_.lightDir, light.direction.x, light.direction.y, light.direction.z);
    gl::Uniform3f(u_.lightColor, light.color.x, light.color.y, light.color.z);
    gl::Uniform3f(u_.ambient, light.ambient.x, light.ambient.y, light.ambient.z);

    std::vector<MeshRenderer*> all;
    engine.FindComponents<MeshRenderer>(all);
    Vec3 eye = CameraPosition(v.view);
    Vec3 forward = v.camera->GetTransform().Forward();
    struct Far {
        MeshRenderer* r;
        float distance;
    };
    std::vector<Far> transparent;

    // Comes before the first DrawMesh, which would otherwise have its textures painted one at a
    // time.
    PaintAhead(all, v.cullingMask);
    // An earlier view may have left blending on.
    gl::Disable(GL_BLEND);
    for (MeshRenderer* r : all) {
        if (!r->Enabled() || !r->visible || !r->mesh || !InMask(*r, v.cullingMask)) continue;
        // A colour with alpha below 1 is enough to make a mesh transparent, even without the flag.
        if (r->material.transparent || r->material.color.a < 1) {
            // Distance along the view direction, not in a straight line. With meshes 5 and 9 units
            // ahead, the one at 9 is drawn first. It is measured at the mesh's position, not at
            // its nearest point.
            float d = Dot(r->GetTransform().Position() - eye, forward);
            transparent.push_back({r, d});
            continue;
        }
        DrawMesh(*r, light);
    }

    // See-through things after the solid ones, the furthest first, without writing depth.
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    // Stable, so meshes at equal distance keep the order in which they were found.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Far& a, const Far& b) { return a.distance > b.distance; });
    for (const Far& f : transparent) DrawMesh(*f.r, light);

    std::vector<LineRenderer*> lines;
    engine.FindComponents<LineRenderer>(lines);
    verts_.clear();
    indices_.clear();
    Mesh strip;
    for (LineRenderer* l : lines) {
        if (!l->Enabled() || !l->visible || !InMask(*l, v.cullingMask)) continue;
        // The strip is built for this eye, so it has to be made anew for each view. AppendMesh
        // collects all strips into a single draw.
        l->BuildStrip(eye, strip);
        AppendMesh(strip, verts_, indices_);
    }
    if (!indices_.empty()) {
        SetCull(0);
        // Strip points are taken as world positions, so the model matrix must not move them again.
        SetModel(Mat4::Identity());
        SetMaterial(Color(), 0, false);
        DrawStream(verts_, indices_);
    }
    // Lines and transparent meshes were drawn without depth writes; this ends that before the next
    // view.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_DEPTH_TEST);
}

// Draws sprites and text from back to front without a depth test, so order alone decides what
// covers what. Neighbours in that order with the same texture share one draw.
void GlRenderer::DrawCameraUI(Engine& engine, const CameraView& v) {
    BeginView(v);
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    SetCull(0);
    // addQuad already moves the corners into the world, which lets items with different poses
    // share a batch.
    SetModel(Mat4::Identity());

    // Either sprite or text is set, never both.
    struct Item {
        float depth;
        size_t order;
        const Sprite* sprite;
        const TextMesh* text;
    };
    std::vector<Item> items;
    std::vector<Sprite*> sprites;
    engine.FindComponents<Sprite>(sprites);
    std::vector<TextMesh*> texts;
    engine.FindComponents<TextMesh>(texts);
    items.reserve(sprites.size() + texts.size());
    // Sprites are listed before texts and the sort is stable, so at equal depth text lies over
    // sprites.
    for (Sprite* s : sprites)
        if (s->Enabled() && s->Alpha() > 0 && InMask(*s, v.cullingMask))
            items.push_back({s->Depth(), items.size(), s, nullptr});
    for (TextMesh* t : texts)
        if (t->Enabled() && t->Alpha() > 0 && !t->Text().empty() && InMask(*t, v.cullingMask))
            items.push_back({t->GetTransform().Position().z, items.size(), nullptr, t});
    // Larger z is further away: drawn first, so nearer things cover it.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    float ppu = v.uiCamera->PixelsPerUnit();
    std::vector<SpriteQuad> quads;
    // No texture yet. The first item calls flush with nothing collected, which returns at once.
    unsigned batchTexture = 0;
    verts_.clear();
    indices_.clear();
    // Draws what has been collected with the current batchTexture, so it must be called before
    // that changes.
    auto flush = [&] {
        if (indices_.empty()) return;
        SetMaterial(Color(), batchTexture, false);
        DrawStream(verts_, indices_);
        verts_.clear();
        indices_.clear();
    };
    // Adds four corners as the triangles 0, 1, 2 and 0, 2, 3. With four vertices already in the
    // batch, base is 4 and the indices are 4, 5, 6, 4, 6, 7.
    auto addQuad = [&](const Mat4& m, const Vec2 corners[4], const Vec2 uvs[4], Color c) {
        uint32_t base = uint32_t(verts_.size());
        for (int k = 0; k < 4; ++k) {
            Vec3 p = m.MultiplyPoint({corners[k].x, corners[k].y, 0});
            verts_.push_back(
                {{p.x, p.y, p.z}, {0, 0, -1}, {uvs[k].x, uvs[k].y}, {c.r, c.g, c.b, c.a}});
        }
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };

    for (const Item& it : items) {
        if (it.sprite) {
            const SpriteRef* def = it.sprite->Definition();
            if (!def) continue;
            unsigned tex = TextureFor(def->collection->texture, true);
            if (!tex) continue;
            CheckAtlasSize(*def->collection);
            if (tex != batchTexture) {
                flush();
                batchTexture = tex;
            }
            quads.clear();
            it.sprite->BuildQuads(quads);
            Mat4 m = it.sprite->GetTransform().LocalToWorld();
            for (const SpriteQuad& q : quads) addQuad(m, q.corners, q.uvs, it.sprite->Color());
            ++stats_.sprites;
            continue;
        }
        if (!text_ || !text_->Ready()) continue;
        const TextMesh& t = *it.text;
        Mat4 m = t.GetTransform().LocalToWorld();
        float size = t.FontSize();
        // The size of the text on screen in pixels: 0.5 units at 100 pixels per unit, scaled by 2,
        // gives 100. Rendering at that size keeps one texel close to one pixel.
        int px = int(std::lround(size * ppu * ScaleY(m)));
        px = std::clamp(px, 4, 400);
        // Uses the clamped size, so the text keeps its extent in the world. If 800 pixels were
        // wanted, 400 are rendered and each texel covers two pixels.
        float unitsPerPx = size / float(px);
        const TextMesh::Layout& layout = t.GetLayout();
        for (const TextMesh::Line& line : layout.lines) {
            if (line.text.empty()) continue;
            const TextEntry* e = TextFor(line.text, px, t.Bold());
            if (!e) continue;
            if (e->id != batchTexture) {
                flush();
                batchTexture = e->id;
            }
            // The line box is the em square of the face; its top sits 0.88 em above the
            // baseline, as the CJK faces draw it.
            float baseline = line.topLeft.y - size * 0.88f;
            // With size 1, px 50 and topLeft.y 10, the baseline is at 9.12 and a pixel is 0.02
            // units. An ascent of 45 then puts the top at 10.02, and a height of 60 puts the
            // bottom at 8.82.
            float top = baseline + float(e->ascent) * unitsPerPx;
            float bottom = top - float(e->height) * unitsPerPx;
            float left = line.topLeft.x, right = left + float(e->width) * unitsPerPx;
            Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
            // The first row of the picture is its top, so v is 1 at the bottom corners and 0 at
            // the top ones.
            Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            addQuad(m, corners, uvs, t.Color());
            ++stats_.textLines;
        }
    }
    // The last batch is still waiting when the loop ends.
    flush();
}

// Adds a mesh behind what the lists already hold, shifting its indices by base, so several meshes
// can share one draw. Missing normals, UVs or colours get defaults, vertex by vertex.
void GlRenderer::AppendMesh(const Mesh& m, std::vector<Vertex>& verts,
                            std::vector<uint32_t>& indices) {
    uint32_t base = uint32_t(verts.size());
    size_t n = m.positions.size();
    for (size_t i = 0; i < n; ++i) {
        Vertex v{};
        Vec3 p = m.positions[i];
        Vec3 nn = i < m.normals.size() ? m.normals[i] : Vec3{0, 0, -1};
        Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{0, 0};
        Color c = i < m.colors.size() ? m.colors[i] : Color();
        v = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
        verts.push_back(v);
    }
    // Without indices every three vertices in a row make a triangle. One or two left over are
    // dropped: 7 vertices give two triangles.
    if (m.indices.empty()) {
        for (uint32_t i = 0; i + 2 < n; i += 3)
            indices.insert(indices.end(), {base + i, base + i + 1, base + i + 2});
        return;
    }
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        if (a >= n || b >= n || c >= n) continue;  // a broken triangle is left out
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

// Sends the lists to the shared buffers and draws them at once. Pose, material and culling must be
// set before.
void GlRenderer::DrawStream(const std::vector<Vertex>& verts,
                            const std::vector<uint32_t>& indices) {
    BindVao(streamVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Replacing the whole storage lets the driver keep the old one for draws still under way
    // instead of waiting for them.
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(),
                   GL_STREAM_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                   indices.data(), GL_STREAM_DRAW);
    gl::DrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += int(indices.size() / 3);
}

// Finds the GPU copy of a mesh or makes it. Null means there is nothing to draw. The contents are
// copied only once, so later changes inside the same mesh object are not picked up.
const GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        // The same address may be a new mesh once the old one is gone.
        if (it->second.source.lock() == mesh) {
            it->second.lastFrame = frame_;
            // A mesh without triangles stays cached with count 0, so it isn't examined again for
            // each draw.
            return it->second.count > 0 ? &it->second : nullptr;
        }
        DeleteMesh(it->second);
        meshes_.erase(it);
    }
    GpuMesh g;
    g.source = mesh;
    g.lastFrame = frame_;
    std::vector<Vertex> verts;
    std::vector<uint32_t> indices;
    AppendMesh(*mesh, verts, indices);
    // AppendMesh leaves out triangles with bad indices, so a shorter list reveals them. The result
    // is cached, so the message comes once per upload and not each frame.
    if (indices.size() != mesh->indices.size() && !mesh->indices.empty())
        Log::Error("Renderer: mesh \"" + mesh->name + "\" has indices past its " +
                   std::to_string(mesh->positions.size()) +
                   " vertices; those triangles are "
                   "left out");
    g.count = int(indices.size());
    g.closed = mesh->closed;
    if (g.count > 0) {
        gl::GenVertexArrays(1, &g.vao);
        gl::GenBuffers(1, &g.vbo);
        gl::GenBuffers(1, &g.ibo);
        // Must come before the index buffer is bound, since that binding is recorded in whichever
        // vertex array is current.
        BindVao(g.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(),
                       GL_STATIC_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                       indices.data(), GL_STATIC_DRAW);
        SetupAttribs();
        BindVao(0);
    }
    auto [pos, inserted] = meshes_.emplace(mesh.get(), g);
    return pos->second.count > 0 ? &pos->second : nullptr;
}

// The cache holds only weak pointers and so doesn't keep a mesh alive; this frees the GPU side
// once the last owner has let go.
void GlRenderer::SweepMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            DeleteMesh(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Creates or refills a texture and leaves it bound on unit 0. With null pixels only the storage is
// made, and UploadFile then fills it band by band. An existing id is kept.
void GlRenderer::Upload(GpuTexture& t, int w, int h, const uint8_t* rgba, bool mipmaps) {
    if (!t.id) gl::GenTextures(1, &t.id);
    BindTexture(0, t.id);
    // The filters come before the storage: a driver sizes the storage by them, and a
    // texture without mipmaps then gets one level and no room for more.
    GLint wrap = mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    // With the maximum level at 0 a single level is a complete texture; 1000 is GL's own default.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmaps ? 1000 : 0);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps && rgba) UploadMipmaps(w, h, rgba);
    t.width = w;
    t.height = h;
    ++stats_.textureUploads;
}

void GlRenderer::UploadMipmaps(int w, int h, const uint8_t* rgba) {
    // Each level from the one above by a 2 x 2 box, here: a software rasteriser's
    // glGenerateMipmap draws every level and took a third of a second at a match's start.
    const uint8_t* src = rgba;
    // Each side halves, rounding down, but never goes below 1: 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1.
    for (int level = 1; w > 1 || h > 1; ++level) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        // Odd and even levels use different buffers, because each level reads from the one before
        // it. A single buffer would be resized and overwritten while it is still the source.
        std::vector<uint8_t>& dst = level % 2 ? mipA_ : mipB_;
        dst.resize(size_t(nw) * nh * 4);
        for (int y = 0; y < nh; ++y) {
            // The limit matters when the picture is only one row high: both rows are then the same
            // one. Columns below work alike.
            const uint8_t* r0 = src + size_t(std::min(2 * y, h - 1)) * w * 4;
            const uint8_t* r1 = src + size_t(std::min(2 * y + 1, h - 1)) * w * 4;
            uint8_t* out = dst.data() + size_t(y) * nw * 4;
            for (int x = 0; x < nw; ++x) {
                const size_t x0 = size_t(std::min(2 * x, w - 1)) * 4;
                const size_t x1 = size_t(std::min(2 * x + 1, w - 1)) * 4;
                // Adding 2 rounds to the nearest value: 10, 11, 11, 11 sum to 43, and 45 / 4 gives
                // 11 instead of 10. The largest sum, 1022, still gives 255.
                for (int c = 0; c < 4; ++c)
                    out[x * 4 + c] =
                        uint8_t((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
            }
        }
        gl::TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       dst.data());
        src = dst.data();
        w = nw;
        h = nh;
    }
}

// Tries the ready copy first, then the PNG: whole when mipmaps are wanted, in bands otherwise. On
// false, error holds the reason.
bool GlRenderer::UploadFile(GpuTexture& t, const std::string& path, bool mipmaps,
                            std::string& error) {
    // The build's copy of the rows, when it has one, goes up straight from the mapping:
    // inflating the PNGs was a fifth of the first frame.
    raw::Mapped ready;
    std::string readyError;
    switch (ready.OpenBeside(path, readyError)) {
        case raw::Mapped::Result::Ok:
            Upload(t, ready.Width(), ready.Height(), ready.Pixels(), mipmaps);
            // Marks the texture as cheap to bring back, which ReleaseIdleAtlases asks for.
            t.fromReadyCopy = true;
            return true;
        case raw::Mapped::Result::Bad:
            Log::Error("Renderer: " + readyError + "; reading the PNG instead");
            break;
        case raw::Mapped::Result::Missing:
            break;
    }
    if (mipmaps) {
        // The levels need the whole picture; only mesh textures from files are read whole.
        RgbaImage img;
        if (!png::Read(path, img, error)) return false;
        Upload(t, img.width, img.height, img.pixels.data(), true);
        return true;
    }
    // Makes empty storage of the right size. It has to run before rows, which writes into the
    // texture that Upload left bound.
    auto size = [&](int w, int h) {
        Upload(t, w, h, nullptr, mipmaps);
        return true;
    };
    auto rows = [&](int y, int count, const uint8_t* rgba) {
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, y, t.width, count, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    };
    // Bands keep the whole decoded picture from being in memory at once. A read that fails halfway
    // leaves a partly filled texture, so it is deleted.
    if (!png::ReadBands(path, kUploadBandRows, size, rows, error)) {
        if (t.id) DeleteTexture(t.id);
        t.id = 0;
        return false;
    }
    return true;
}

// The first frame of a scene meets its painted textures (the room's, a rule board) all at
// once: they are painted side by side while the view is drawn.
void GlRenderer::PaintAhead(const std::vector<MeshRenderer*>& all, uint32_t cullingMask) {
    const uint64_t latest = TextureLibrary::LatestRevision();
    // No newer revision since the last time, so there is nothing to paint; this keeps most frames
    // from building the list.
    if (latest <= paintedAfter_) return;
    paintNames_.clear();
    // The same conditions as in the draw loop, so nothing is painted for meshes this view won't
    // show.
    for (MeshRenderer* r : all)
        if (r->Enabled() && r->visible && r->mesh && InMask(*r, cullingMask) &&
            !r->material.texture.empty())
            paintNames_.push_back(r->material.texture);
    TextureLibrary::PaintAhead(paintNames_, paintedAfter_);
    // Stores the number read before painting, so a revision that appears meanwhile is still
    // noticed next time.
    paintedAfter_ = latest;
}

// Returns the GL texture for a name, or 0 if there is none to draw with. Names known to
// TextureLibrary are painted ones and follow its revision; others are read from a PNG file once.
unsigned GlRenderer::TextureFor(const std::string& name, bool forSprites) {
    // Sprites sample without mipmaps or wrapping (neighbours in the atlas would bleed in);
    // mesh textures tile and shrink smoothly. A name used both ways gets two textures.
    std::string key = (forSprites ? "s:" : "m:") + name;
    auto [it, inserted] = textures_.try_emplace(key);
    GpuTexture& t = it->second;
    // Marked on every request, hit or miss, since the release rules go by this number.
    t.lastFrame = frame_;
    if (const TextureLibrary::Texture* known = TextureLibrary::Peek(name)) {
        // Same revision: the earlier result stands, including a failure. A new revision leads to
        // another try.
        if (t.revision == known->revision && (t.id || t.failed)) return t.failed ? 0 : t.id;
        const TextureLibrary::Texture* lib = TextureLibrary::Find(name);
        if (!lib) {
            t.failed = true;
            t.revision = known->revision;
            return 0;
        }
        Upload(t, lib->width, lib->height, lib->pixels.data(), !forSprites);
        t.revision = lib->revision;
        t.failed = false;
        // On a software rasteriser the driver keeps its own copy; a painted texture is
        // painted again should it ever be uploaded again.
        TextureLibrary::ReleasePixels(name);
        return t.id;
    }
    // An entry from before means the file was already tried. A failed one is not read again while
    // it stays in the cache.
    if (!inserted) return t.failed ? 0 : t.id;
    std::string path = Resources::AssetPath(name);
    // The length is checked first, as size() - 4 would wrap for shorter paths. "board" becomes
    // "board.png", and "board.png" stays.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) path += ".png";
    std::string error;
    if (!UploadFile(t, path, !forSprites, error)) {
        Log::Error("Renderer: texture \"" + name +
                   "\" is neither a generated texture nor a "
                   "readable picture (" +
                   error + "); drawn without it");
        t.failed = true;
        return 0;
    }
    Log::Info("Renderer: loaded " + name + " (" + std::to_string(t.width) + "x" +
              std::to_string(t.height) + ")");
    return t.id;
}

// Compares the real picture with the size the collection states, once per cached texture. An atlas
// that was released and loaded again is checked again.
void GlRenderer::CheckAtlasSize(const SpriteCollection& c) {
    auto it = textures_.find("s:" + c.texture);
    if (it == textures_.end() || it->second.sizeChecked) return;
    it->second.sizeChecked = true;
    if (it->second.width != c.width || it->second.height != c.height)
        Log::Error("Renderer: " + c.texture + " is " + std::to_string(it->second.width) + "x" +
                   std::to_string(it->second.height) + " but its atlas says " +
                   std::to_string(c.width) + "x" + std::to_string(c.height) +
                   "; its sprites will show the wrong parts");
}

// Returns the rendered line from the cache or renders it, evicting the least recently used lines
// to make room. The entry may be evicted by a later call.
const GlRenderer::TextEntry* GlRenderer::TextFor(const std::string& text, int px, bool bold) {
    std::string key;
    key.reserve(text.size() + 8);
    key += bold ? 'B' : 'R';
    key += std::to_string(px);
    // The separator ends the number: size 2 with text "4x" and size 24 with text "x" would
    // otherwise share a key.
    key += '\x1f';
    key += text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        // Moves the key to the front without copying it, and the stored iterator stays valid.
        textOrder_.splice(textOrder_.begin(), textOrder_, it->second.lru);
        it->second.lastFrame = frame_;
        return &it->second;
    }
    RgbaImage img;
    if (!text_->Render(text, px, bold, img)) return nullptr;
    ++stats_.textRenders;
    size_t pixels = size_t(img.width) * img.height;
    // Evicts from the back until both the count and the pixel total fit. A line larger than the
    // pixel limit empties the cache and is stored all the same.
    while (!textOrder_.empty() &&
           (texts_.size() >= kMaxTexts || textPixels_ + pixels > kMaxTextPixels)) {
        auto old = texts_.find(textOrder_.back());
        textPixels_ -= size_t(old->second.width) * old->second.height;
        DeleteTexture(old->second.id);
        texts_.erase(old);
        textOrder_.pop_back();
    }
    GpuTexture g;
    Upload(g, img.width, img.height, img.pixels.data(), false);
    // The key is copied into the list here because the map takes it over by move at the end.
    textOrder_.push_front(key);
    TextEntry e;
    e.id = g.id;
    e.width = img.width;
    e.height = img.height;
    e.ascent = text_->Ascent(px, bold);
    e.lastFrame = frame_;
    e.lru = textOrder_.begin();
    textPixels_ += pixels;
    return &texts_.emplace(std::move(key), e).first->second;
}

// Copies the picture out of the framebuffer that is bound for reading, starting at its lower left
// corner.
bool GlRenderer::ReadPixels(int width, int height, RgbaImage& out) const {
    if (!ready_ || width <= 0 || height <= 0) return false;
    out.width = width;
    out.height = height;
    out.pixels.assign(size_t(width) * height * 4, 0);
    std::vector<uint8_t> raw(out.pixels.size());
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const size_t row = size_t(width) * 4;
    // GL rows run bottom up; pictures run top down.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.pixels.data() + size_t(y) * row, raw.data() + size_t(height - 1 - y) * row,
                    row);
    // Blending can leave alpha below 255 in the framebuffer; the picture is meant to be opaque.
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    // GL keeps an error until it is asked for, so one left by an earlier call also makes this
    // false.
    return gl::GetError() == GL_NO_ERROR;
}

}  // namespace darts
