#include "scenes/art/room.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "scenes/art/art_mesh.h"
#include "scenes/art/art_textures.h"
#include "scenes/art/rule_boards.h"

namespace darts {

namespace {

constexpr float kRoomHalfWidth = 2.2f;
constexpr float kRoomHeight = 4.0f;
// The near end of the floor, ceiling and side walls. No wall is built across it, so the room is
// open behind the player.
constexpr float kRoomFrontZ = -1.5f;
// Top edge of the wainscot; the moulding and the brass rail are placed relative to it.
constexpr float kRailY = 1.98f;
const Color kBrass = Color::Hex(0xC8A24A);

// Eases from 0 at e0 to 1 at e1 and holds those values outside; e0 and e1 must differ. Smooth(0.2,
// 2.0, 1.1) is 0.5.
float Smooth(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// The light painted into the room's lightmaps: a dim warm bar, the two pools
// under the lamps and a blush round the neon.
struct RoomLight {
    // The middle of each shade's mouth, in room coordinates. BuildLamps hangs its meshes from
    // these same points.
    Vec3 lamps[2];
    // Unit vectors, because the cone test below reads the dot product as a cosine.
    Vec3 spotDir[2];
    Vec3 neon;
    bool hasNeon = false;

    // Returns the light at a point with normal n, worked out in the room's coordinates, so a mesh
    // has to be in its final place before it is baked.
    Color operator()(Vec3 p, Vec3 n) const {
        Vec3 c{0.40f, 0.31f, 0.25f};
        // The far corners and the floor line sink into the dark.
        c *= 0.65f +
             0.35f * Smooth(0.2f, 2.0f, p.y) * (1 - Smooth(2.2f, 4.2f, std::fabs(p.x) + 0.4f));
        for (int i = 0; i < 2; ++i) {
            Vec3 v = p - lamps[i];
            float d = v.Length();
            // A point on the lamp itself has no direction, and the division below would be by
            // zero.
            if (d < 1e-4f) continue;
            Vec3 l = v / d;
            // Full strength within about 26 degrees of the aim (cosine 0.9), fading to nothing at
            // about 78 degrees (cosine 0.2).
            float spot = Smooth(0.2f, 0.9f, Dot(l, spotDir[i]));
            // Surfaces turned away from the lamp get nothing, so the facing given to each wall in
            // BuildWalls decides whether it is lit.
            float lambert = std::max(0.0f, Dot(n, -l));
            // The 1 in the divisor keeps the light finite close up: face-on in the full beam, k is
            // 2.5 at distance 0.5 and 1 at distance 1.
            float k = 5.0f * spot * lambert / (1 + 4.0f * d * d);
            c += Vec3{1.0f, 0.76f, 0.48f} * k;
        }
        if (hasNeon) {
            float d2 = (p - neon).SqrLength();
            // The neon ignores the normal and only fades with distance: at 0.5 units its factor is
            // 0.55 / 5.5 = 0.1.
            c += Vec3{1.0f, 0.22f, 0.5f} * (0.55f / (1 + 18 * d2));
        }
        return {c.x, c.y, c.z, 1};
    }
};

// For surfaces that bring their own light, baked or glowing, so the scene's lights do not brighten
// them a second time.
Material Unlit(Color c, const char* texture = "") {
    Material m;
    m.color = c;
    m.texture = texture;
    m.unlit = true;
    return m;
}

// For pieces that are not baked, such as the rail, slate and shades.
Material Lit(Color c, const char* texture = "") {
    Material m;
    m.color = c;
    m.texture = texture;
    return m;
}

// The centre is in o's own space. The walls' objects stay at the room's origin with their position
// in the vertices, so they pass room coordinates, while the slate's object is itself placed and
// passes zero.
void WallCollider(GameObject* o, Vec3 center, Vec3 size) {
    o->SetTag("Wall");
    o->AddComponent<BoxCollider>(center, size);
}

// A brass tube along x between x0 and x1.
Mesh TubeX(float x0, float x1, float r, float y, float z) {
    Mesh m = MeshBuilder::Cylinder(r, x1 - x0, 16, true);
    // A cylinder grows along local z from its base, so sending z to x and starting at x0 makes it
    // end at x1. x0 has to be the smaller of the two.
    art::MapAxes(m, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {x0, y, z});
    return m;
}

// A wall, floor or ceiling as the room lights it: the light at each vertex of an nx x ny grid
// over the surface is painted into one texel of a lightmap, and the surface itself is drawn as
// a single quad. Filtering between the texels gives the pools of light the grid's vertex
// colours gave, without a fine mesh that the rasteriser pays for along every triangle edge.
struct LitSurface {
    const char* name;
    float width, height;
    int nx, ny;
    Vec2 uvPerUnit;
    std::function<void(Mesh&)> place;  // from the grid's plane into the room
};

// Rooms built with other lamps or board get lightmaps of their own.
std::string LightmapName(const LitSurface& s, const RoomLight& light, float wallZ) {
    uint32_t h = 2166136261u;
    auto mix = [&h](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 16777619u;
    };
    mix(light.lamps, sizeof light.lamps);
    mix(light.spotDir, sizeof light.spotDir);
    mix(&light.neon, sizeof light.neon);
    mix(&light.hasNeon, sizeof light.hasNeon);
    mix(&wallZ, sizeof wallZ);
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", h);
    return std::string("art_room_light_") + s.name + "_" + hex;
}

// Each channel holds sqrt(light / 8): light up to eight times white, finer steps in the dark.
std::vector<uint8_t> PaintLightmap(const LitSurface& s, const RoomLight& light) {
    Mesh grid = art::Grid(s.width, s.height, s.nx, s.ny, s.uvPerUnit);
    s.place(grid);
    std::vector<uint8_t> rgba(grid.positions.size() * 4);
    auto encode = [](float v) {
        return uint8_t(std::lround(255 * std::sqrt(std::clamp(v / 8, 0.0f, 1.0f))));
    };
    for (size_t i = 0; i < grid.positions.size(); ++i) {
        Color c = light(grid.positions[i], grid.normals[i]);
        rgba[i * 4 + 0] = encode(c.r);
        rgba[i * 4 + 1] = encode(c.g);
        rgba[i * 4 + 2] = encode(c.b);
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}

Material LitSurfaceMaterial(Color c, const LitSurface& s, const RoomLight& light, float wallZ) {
    Material m = Unlit(c, art::kTexPlanks);
    m.lightmap = LightmapName(s, light, wallZ);
    const int tw = s.nx + 1, th = s.ny + 1;
    if (!TextureLibrary::Has(m.lightmap))
        TextureLibrary::SetPainter(m.lightmap, tw, th,
                                   [s, light] { return PaintLightmap(s, light); });
    // Grid uvs run from 0 at the top left corner; texel centres sit on the grid's vertices.
    m.lightmapScale = {float(s.nx) / (s.width * s.uvPerUnit.x) / float(tw),
                       float(s.ny) / (s.height * s.uvPerUnit.y) / float(th)};
    m.lightmapOffset = {0.5f / float(tw), 0.5f / float(th)};
    return m;
}

// The part [x0, x1] x [y0, y1] of the surface (in the grid's plane, centred) as one quad, its
// planks and light where the whole surface has them.
Mesh LitSurfacePiece(const LitSurface& s, float x0, float x1, float y0, float y1) {
    Mesh q = art::Grid(x1 - x0, y1 - y0, 1, 1, s.uvPerUnit);
    const Vec3 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0};
    const Vec2 uv0{(x0 + s.width * 0.5f) * s.uvPerUnit.x, (s.height * 0.5f - y1) * s.uvPerUnit.y};
    for (Vec3& p : q.positions) p += centre;
    for (Vec2& t : q.uvs) t = {t.x + uv0.x, t.y + uv0.y};
    s.place(q);
    return q;
}

Mesh LitSurfaceQuad(const LitSurface& s) {
    return LitSurfacePiece(s, -s.width * 0.5f, s.width * 0.5f, -s.height * 0.5f, s.height * 0.5f);
}

// A rectangle x0, x1, y0, y1 in a surface's plane.
struct Rect {
    float x0, x1, y0, y1;
};

// The surface from y0 up, less the rectangles covered by things that stand against it: the
// rasteriser would shade them and then have them covered. Cut in bands at the holes' top and
// bottom edges, each band in pieces between the holes that span it.
Mesh LitSurfaceAround(const LitSurface& s, float y0, const std::vector<Rect>& holes) {
    const float l = -s.width * 0.5f, r = s.width * 0.5f, top = s.height * 0.5f;
    std::vector<Rect> cut;
    std::vector<float> ys{y0, top};
    for (Rect h : holes) {
        h = {std::max(h.x0, l), std::min(h.x1, r), std::max(h.y0, y0), std::min(h.y1, top)};
        if (h.x0 >= h.x1 || h.y0 >= h.y1) continue;
        cut.push_back(h);
        ys.push_back(h.y0);
        ys.push_back(h.y1);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Mesh m;
    bool any = false;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const float ya = ys[i], yb = ys[i + 1];
        std::vector<Rect> across;
        for (const Rect& h : cut)
            if (h.y0 <= ya && h.y1 >= yb) across.push_back(h);
        std::sort(across.begin(), across.end(),
                  [](const Rect& a, const Rect& b) { return a.x0 < b.x0; });
        float x = l;
        auto piece = [&](float xa, float xb) {
            if (xb <= xa) return;
            Mesh q = LitSurfacePiece(s, xa, xb, ya, yb);
            if (any)
                art::Append(m, q);
            else
                m = std::move(q);
            any = true;
        };
        for (const Rect& h : across) {
            piece(x, h.x0);
            x = std::max(x, h.x1);
        }
        piece(x, r);
    }
    return m;
}

// The rule board's slate and the width of its frame; it hangs low beside the board, under the
// opponent's score and per-dart slots, and ends left of the game points column, so the HUD
// never covers the rules.
constexpr float kGaraWidth = 0.437f, kGaraHeight = 0.6f, kGaraBar = 0.033f;
Vec3 GaraCentre(Vec3 board, float boardRadius, float wallZ) {
    return {board.x + boardRadius + 0.52f, board.y - 0.21f, wallZ - 0.022f};
}

void BuildWalls(Engine& e, GameObject* room, const RoomLight& light, float wallZ, Vec3 board,
                float cabinetHalf, float boardRadius) {
    const float w = kRoomHalfWidth * 2, depth = wallZ - kRoomFrontZ;
    const Vec2 planks{1 / 0.9f, 1 / 1.6f};
    // Back wall: tall planks above the rail, darker panelling below. The panelling stands in
    // front of the wall's lower part, so the wall is drawn down to just behind the moulding,
    // and not behind the cabinet, which stands against it (less an edge that an angled view
    // could see past).
    LitSurface back{"back", w, kRoomHeight, 88, 80, planks, [wallZ](Mesh& m) {
                        art::Place(m, Quat::Identity(), {0, kRoomHeight * 0.5f, wallZ});
                    }};
    const float inset = cabinetHalf - 0.02f, midY = kRoomHeight * 0.5f;
    // Nor behind the rule board, whose frame stands 15 mm off the wall (3 cm of its edge kept).
    const Vec3 gara = GaraCentre(board, boardRadius, wallZ);
    const float garaX = kGaraWidth * 0.5f + kGaraBar - 0.03f,
                garaY = kGaraHeight * 0.5f + kGaraBar - 0.03f;
    const std::vector<Rect> holes = {
        {board.x - inset, board.x + inset, board.y - inset - midY, board.y + inset - midY},
        {gara.x - garaX, gara.x + garaX, gara.y - garaY - midY, gara.y + garaY - midY}};
    GameObject* wall =
        &art::AddMesh(e, room, "wall_back", LitSurfaceAround(back, kRailY - 0.1f - midY, holes),
                      LitSurfaceMaterial(Color(1, 1, 1), back, light, wallZ))
             ->Object();
    WallCollider(wall, {0, kRoomHeight * 0.5f, wallZ + 0.05f}, {w, kRoomHeight, 0.1f});

    LitSurface wains{"wainscot", w, kRailY, 88, 40, {1 / 0.45f, 1 / 0.9f}, [wallZ](Mesh& m) {
                         art::Place(m, Quat::Identity(), {0, kRailY * 0.5f, wallZ - 0.012f});
                     }};
    art::AddMesh(e, room, "wainscot", LitSurfaceQuad(wains),
                 LitSurfaceMaterial(Color(0.72f, 0.66f, 0.62f), wains, light, wallZ));

    Mesh moulding = MeshBuilder::Box({w, 0.05f, 0.035f});
    art::Place(moulding, Quat::Identity(), {0, kRailY - 0.06f, wallZ - 0.018f});
    art::AddMesh(e, room, "moulding", std::move(moulding),
                 Lit(Color::Hex(0x5A3722), art::kTexPlanks));

    // The brass rail on its brackets.
    Mesh rail = TubeX(-kRoomHalfWidth, kRoomHalfWidth, 0.016f, kRailY + 0.03f, wallZ - 0.075f);
    for (float x = -2.0f; x <= 2.01f; x += 0.8f) {
        Mesh b = MeshBuilder::Cylinder(0.006f, 0.07f, 10, true);
        art::Place(b, Quat::Identity(), {x, kRailY + 0.03f, wallZ - 0.075f});
        art::Append(rail, b);
    }
    art::AddMesh(e, room, "rail", std::move(rail), Lit(kBrass));

    // Floor and side walls close the room for the cameras that swing about.
    const float midZ = kRoomFrontZ + depth * 0.5f;
    LitSurface floor{"floor", w, depth, 44, 30, planks, [midZ](Mesh& m) {
                         art::MapAxes(m, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, midZ});
                     }};
    GameObject* fl =
        &art::AddMesh(e, room, "floor", LitSurfaceQuad(floor),
                      LitSurfaceMaterial(Color(0.6f, 0.5f, 0.45f), floor, light, wallZ))
             ->Object();
    WallCollider(fl, {0, -0.05f, midZ}, {w, 0.1f, depth});
    LitSurface ceiling{"ceiling", w, depth, 22, 15, planks, [midZ](Mesh& m) {
                           art::MapAxes(m, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, kRoomHeight, midZ});
                       }};
    art::AddMesh(e, room, "ceiling", LitSurfaceQuad(ceiling),
                 LitSurfaceMaterial(Color(0.35f, 0.3f, 0.28f), ceiling, light, wallZ));
    for (float side : {-1.0f, 1.0f}) {
        // Local x runs along the room, the face turned towards the middle.
        LitSurface s{
            side < 0 ? "left" : "right", depth, kRoomHeight, 36, 40, planks, [side, midZ](Mesh& m) {
                art::MapAxes(m, {0, 0, -side}, {0, 1, 0}, {side, 0, 0},
                             {side * kRoomHalfWidth, kRoomHeight * 0.5f, midZ});
            }};
        const char* name = side < 0 ? "wall_left" : "wall_right";
        GameObject* o = &art::AddMesh(e, room, name, LitSurfaceQuad(s),
                                      LitSurfaceMaterial(Color(1, 1, 1), s, light, wallZ))
                             ->Object();
        WallCollider(o, {side * (kRoomHalfWidth + 0.05f), kRoomHeight * 0.5f, midZ},
                     {0.1f, kRoomHeight, depth});
    }
}

void BuildGara(Engine& e, DartsRoomParts& parts, Vec3 board, float wallZ, float boardRadius) {
    const float w = kGaraWidth, h = kGaraHeight, bar = kGaraBar;
    const Vec3 pos = GaraCentre(board, boardRadius, wallZ);
    MeshRenderer* slate = art::AddMesh(e, parts.room, "gara", MeshBuilder::Quad(w, h),
                                       Lit(Color(1, 1, 1), art::kTexSlate), pos);
    GameObject* gara = &slate->Object();
    parts.gara = gara;
    WallCollider(gara, {0, 0, 0.0f}, {w + bar * 2, h + bar * 2, 0.04f});
    Material wood = Lit(Color::Hex(0x8A5A36), art::kTexPlanks);
    struct Piece {
        const char* name;
        Vec3 pos, size;
    } pieces[] = {
        {"frame_top", {0, h * 0.5f + bar * 0.5f, -0.008f}, {w + bar * 2, bar, 0.03f}},
        {"frame_bottom", {0, -h * 0.5f - bar * 0.5f, -0.008f}, {w + bar * 2, bar, 0.03f}},
        {"frame_left", {-w * 0.5f - bar * 0.5f, 0, -0.008f}, {bar, h, 0.03f}},
        {"frame_right", {w * 0.5f + bar * 0.5f, 0, -0.008f}, {bar, h, 0.03f}},
        {"chalk_tray", {0, -h * 0.5f - bar - 0.008f, -0.03f}, {w * 0.8f, 0.014f, 0.05f}},
    };
    for (const Piece& p : pieces)
        art::AddMesh(e, gara, p.name, MeshBuilder::Box(p.size), wood, p.pos);
    Mesh chalk = MeshBuilder::Cylinder(0.005f, 0.06f, 8, true);
    art::MapAxes(chalk, {0, 0, 1}, {0, 1, 0}, {1, 0, 0},
                 {0.06f, -h * 0.5f - bar + 0.004f, -0.035f});
    art::AddMesh(e, gara, "chalk", std::move(chalk), Lit(Color::Hex(0xF2EEE3)));
}

// Two enamel shades on a brass arm over the board, glowing from inside.
void BuildLamps(Engine& e, GameObject* room, const RoomLight& light, Vec3 board, float wallZ,
                float armY) {
    GameObject* lamps = e.CreateObject("lamps", room);
    const float armZ = light.lamps[0].z;
    Mesh brass = MeshBuilder::Cylinder(0.011f, wallZ - armZ, 12, true);
    art::Place(brass, Quat::Identity(), {board.x, armY, armZ});
    art::Append(brass,
                TubeX(light.lamps[0].x - 0.02f, light.lamps[1].x + 0.02f, 0.009f, armY, armZ));
    Mesh plate = MeshBuilder::Box({0.05f, 0.07f, 0.012f});
    art::Place(plate, Quat::Identity(), {board.x, armY, wallZ - 0.008f});
    art::Append(brass, plate);
    for (const Vec3& l : light.lamps) {
        Mesh stem = MeshBuilder::Cylinder(0.004f, armY - (l.y + 0.1f), 8, true);
        art::MapAxes(stem, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {l.x, armY, armZ});
        art::Append(brass, stem);
    }
    art::AddMesh(e, lamps, "lamp_arm", std::move(brass), Lit(kBrass));
    for (int i = 0; i < 2; ++i) {
        const Vec3 mouth = light.lamps[i];
        const std::string n = "lamp_" + std::to_string(i);
        // The shade points down: its axis (local z) becomes -y, from the top to the mouth.
        Mesh shade = MeshBuilder::Frustum(0.028f, 0.085f, 0.1f, 28, false);
        art::MapAxes(shade, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, mouth + Vec3{0, 0.1f, 0});
        art::AddMesh(e, lamps, n + "_shade", std::move(shade), Lit(Color::Hex(0x1F4D36)));
        Mesh inner = MeshBuilder::Frustum(0.026f, 0.082f, 0.098f, 28, false);
        art::MapAxes(inner, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, mouth + Vec3{0, 0.099f, 0});
        art::AddMesh(e, lamps, n + "_inside", std::move(inner), Unlit(Color::Hex(0xFFD98F)));
        Mesh bulb = MeshBuilder::Disc(0.08f, 28);
        art::MapAxes(bulb, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, mouth + Vec3{0, 0.002f, 0});
        art::AddMesh(e, lamps, n + "_bulb", std::move(bulb), Unlit(Color::Hex(0xFFF3D6)));
        Material glow = Unlit(Color(1.0f, 0.82f, 0.5f, 0.42f), art::kTexGlow);
        glow.transparent = true;
        art::AddMesh(e, lamps, n + "_glow", art::GlowPatch(0.42f, 0.3f), glow,
                     mouth + Vec3{0, -0.01f, -0.05f});
    }
}

// Tubes bent into "BAR" and a dart, hot pink and cyan, on the wall beside the board.
void BuildNeon(Engine& e, GameObject* room, Vec3 at) {
    GameObject* sign = e.CreateObject("neon", room);
    sign->GetTransform().SetLocalPosition(at);
    float textW = 0;
    std::vector<art::Stroke> text = art::TextStrokes("BAR", 0.2f, textW);
    for (art::Stroke& s : text)
        for (Vec2& p : s) p = {p.x - textW * 0.5f, p.y};
    const Color pink = Color::Hex(0xFF3D8B), pinkCore = Color::Hex(0xFFD6E8);
    const Color cyan = Color::Hex(0x2FD8FF), cyanCore = Color::Hex(0xDDF8FF);
    Material tube = Unlit(Color(1, 1, 1));
    Material glow = Unlit(Color(1, 1, 1, 1));
    glow.transparent = true;

    Mesh halo = art::Ribbon(text, 0.07f, Color(pink.r, pink.g, pink.b, 0),
                            Color(pink.r, pink.g, pink.b, 0.35f));
    art::AddMesh(e, sign, "neon_bar_glow", std::move(halo), glow, {0, 0, 0.004f});
    art::AddMesh(e, sign, "neon_bar", art::Ribbon(text, 0.016f, pink, pinkCore), tube);

    const float y = -0.11f;
    std::vector<art::Stroke> dart = {
        {{0.2f, y}, {0.13f, y}},  // point
        {{0.13f, y + 0.011f},
         {0.04f, y + 0.014f},
         {0.04f, y - 0.014f},
         {0.13f, y - 0.011f},
         {0.13f, y + 0.011f}},      // barrel
        {{0.04f, y}, {-0.06f, y}},  // shaft
        {{-0.06f, y}, {-0.16f, y + 0.055f}, {-0.125f, y}, {-0.16f, y - 0.055f}, {-0.06f, y}},
    };
    Mesh dartHalo = art::Ribbon(dart, 0.06f, Color(cyan.r, cyan.g, cyan.b, 0),
                                Color(cyan.r, cyan.g, cyan.b, 0.35f));
    art::AddMesh(e, sign, "neon_dart_glow", std::move(dartHalo), glow, {0, 0, 0.004f});
    art::AddMesh(e, sign, "neon_dart", art::Ribbon(dart, 0.012f, cyan, cyanCore), tube);

    Material wash = Unlit(Color(1.0f, 0.3f, 0.6f, 0.22f), art::kTexGlow);
    wash.transparent = true;
    art::AddMesh(e, sign, "neon_wash", art::GlowPatch(0.9f, 0.6f), wash, {0, 0.0f, 0.008f});
}

}  // namespace

DartsRoomParts BuildDartsRoomParts(Engine& e, const RoomOptions& o) {
    art::EnsureArtTextures();
    // The match controller picks one of these for the slate by name.
    art::EnsureRuleBoardTextures();
    DartsRoomParts parts;
    parts.dartsRoom = e.CreateObject("DartsRoom");
    parts.dartsRoom->GetTransform().SetLocalPosition(o.position);
    parts.room = e.CreateObject("room", parts.dartsRoom);
    parts.room->GetTransform().SetLocalPosition(-o.position);

    const Vec3 b = o.boardCenter;
    const float depth = o.board.depthMm * o.board.Scale();
    parts.wallZ = b.z + depth + 0.022f;
    parts.center = e.CreateObject("center", parts.room);
    parts.center->GetTransform().SetLocalPosition(b);

    parts.board = BuildDartboard(e, parts.room, o.board);
    parts.board->GetTransform().SetLocalPosition(b);

    const float armY = b.y + o.board.radius + 0.33f;
    RoomLight light;
    for (int i = 0; i < 2; ++i) {
        float side = i == 0 ? -1.0f : 1.0f;
        light.lamps[i] = {b.x + side * 0.24f, armY - 0.2f, parts.wallZ - 0.34f};
        light.spotDir[i] =
            (Vec3{b.x + side * 0.05f, b.y - 0.05f, b.z} - light.lamps[i]).Normalized();
    }
    // Clear of the player's per-dart slots above it and the game points to its left.
    const Vec3 neonAt{b.x - o.board.radius - 0.6f, b.y - 0.085f, parts.wallZ - 0.03f};
    light.neon = neonAt;
    light.hasNeon = o.neon;

    BuildWalls(e, parts.room, light, parts.wallZ, b, CabinetHalfSize(o.board), o.board.radius);
    BuildGara(e, parts, b, parts.wallZ, o.board.radius);
    BuildLamps(e, parts.room, light, b, parts.wallZ, armY);
    if (o.neon) BuildNeon(e, parts.room, neonAt);

    if (o.lights) {
        GameObject* lights = e.CreateObject("lights", parts.room);
        GameObject* key = e.CreateObject("light_key", lights);
        key->GetTransform().SetLocalRotation(
            Quat::LookRotation(Vec3{0.12f, -0.5f, 0.86f}.Normalized()));
        auto* k = key->AddComponent<Light>();
        k->type = Light::Type::Directional;
        k->color = Color(1.0f, 0.88f, 0.72f);
        k->intensity = 0.72f;
        auto* a = e.CreateObject("light_ambient", lights)->AddComponent<Light>();
        a->type = Light::Type::Ambient;
        a->color = Color(0.46f, 0.38f, 0.32f);
        a->intensity = 1;
    }
    return parts;
}

// For callers that need only the root object; the handles to the board, slate and centre are
// dropped, but the objects stay in the tree.
GameObject* BuildDartsRoom(Engine& engine, const RoomOptions& options) {
    return BuildDartsRoomParts(engine, options).dartsRoom;
}

}  // namespace darts
