#include "scenes/art/dart_model.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "scenes/art/art_mesh.h"

namespace darts {

namespace {

// Model units per millimetre of a real 150 mm dart, and the barrel's middle as origin.
constexpr float kMm = 0.16f / 150.0f;
constexpr float kOriginMm = 91.5f;

float Z(float mm) {
    return (mm - kOriginMm) * kMm;
}

// A turned piece from mm0 to mm1 along the dart, radius r0 to r1 (mm), in one colour.
void Turned(Mesh& into, float mm0, float mm1, float r0, float r1, Color c, bool caps = true) {
    Mesh m = MeshBuilder::Frustum(r0 * kMm, r1 * kMm, (mm1 - mm0) * kMm, 20, caps);
    art::Place(m, Quat::Identity(), {0, 0, Z(mm0)});
    art::Tint(m, c);
    art::Append(into, m);
}

// A flat piece drawn in the (radius, along) plane, stood up as a fin at angle deg about z and
// pushed off its plane by lift (mm) so outlines sit on the face.
void StandUp(Mesh& m, float deg, float liftMm) {
    float a = deg * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    Vec3 ex{c, s, 0}, ey{0, 0, 1}, ez{s, -c, 0};
    for (Vec3& p : m.positions) {
        Vec3 q = ex * (p.x * kMm) + ey * Z(p.y) + ez * ((p.z + liftMm) * kMm);
        p = q;
    }
    for (Vec3& n : m.normals) n = ex * n.x + ey * n.y + ez * n.z;
}

struct Skin {
    Color main, dark, light;
};

Skin SkinFor(int skin) {
    if (skin == kDartSkinOpponent)
        return {Color::Hex(0xE8553A), Color::Hex(0x3A0F0A), Color::Hex(0xF7A27A)};
    return {Color::Hex(0x2FA7E0), Color::Hex(0x0B2740), Color::Hex(0x9EDCF7)};
}

}  // namespace

namespace {

struct DartMeshes {
    MeshPtr tip, barrel, shaft, flight;
};

Mesh Named(Mesh m, const char* name) {
    m.name = name;
    return m;
}

DartMeshes MakeMeshes(const Skin& k) {
    DartMeshes out;

    // Point: a fine steel needle, 118 to 150 mm.
    Mesh tip;
    const Color steel = Color::Hex(0xD4D8DC);
    Turned(tip, 118, 144, 1.25f, 1.05f, steel);
    Turned(tip, 144, 150, 1.05f, 0.0f, steel);
    out.tip = MeshBuilder::Share(Named(std::move(tip), "dart_tip"));

    // Barrel: tapered ends and a knurled grip of alternating ridges and grooves.
    Mesh barrel;
    const Color tungsten = Color::Hex(0xA7ACB2), groove = Color::Hex(0x5B6066);
    Turned(barrel, 65, 70, 2.6f, 3.4f, tungsten);
    float mm = 70;
    for (int i = 0; i < 13; ++i) {
        bool ridge = i % 2 == 0;
        float len = ridge ? 2.6f : 1.4f;
        Turned(barrel, mm, mm + len, ridge ? 3.6f : 3.1f, ridge ? 3.6f : 3.1f,
               ridge ? tungsten : groove);
        mm += len;
    }
    Turned(barrel, mm, 110, 3.5f, 3.3f, tungsten);
    Turned(barrel, 110, 118, 3.3f, 1.6f, tungsten);
    out.barrel = MeshBuilder::Share(Named(std::move(barrel), "dart_barrel"));

    // Shaft: a slim tube in the side's dark colour with a light collar by the barrel.
    Mesh shaft;
    Turned(shaft, 26, 60, 2.3f, 2.5f, k.dark);
    Turned(shaft, 60, 65, 2.9f, 2.9f, k.light);
    out.shaft = MeshBuilder::Share(Named(std::move(shaft), "dart_shaft"));

    // Flight: four fins, wide at the back, with a dark outline and a light stripe.
    Mesh flight;
    const std::vector<Vec2> outline = {{2.2f, 0}, {17, 0}, {17, 15}, {2.2f, 38}};
    for (int f = 0; f < 4; ++f) {
        float deg = 90.0f * float(f);
        Mesh fin;
        fin.positions = {{outline[0].x, outline[0].y, 0},
                         {outline[1].x, outline[1].y, 0},
                         {outline[2].x, outline[2].y, 0},
                         {outline[3].x, outline[3].y, 0}};
        fin.normals.assign(4, Vec3{0, 0, -1});
        fin.uvs.assign(4, Vec2{});
        fin.colors = {k.main, k.main, art::Mix(k.main, k.light, 0.35f),
                      art::Mix(k.main, k.light, 0.5f)};
        fin.indices = {0, 1, 2, 0, 2, 3};
        StandUp(fin, deg, 0);
        art::Append(flight, fin);
        for (float side : {-1.0f, 1.0f}) {
            art::Stroke edge(outline.begin(), outline.end());
            edge.push_back(outline[0]);
            Mesh rim = art::Ribbon({edge}, 1.6f, k.dark, k.dark);
            Mesh stripe =
                art::Ribbon({{{6, 3}, {14, 3}, {14, 12}, {6, 26}}}, 1.4f, k.light, k.light);
            StandUp(rim, deg, 0.05f * side);
            StandUp(stripe, deg, 0.05f * side);
            art::Append(flight, rim);
            art::Append(flight, stripe);
        }
    }
    out.flight = MeshBuilder::Share(Named(std::move(flight), "dart_flight"));
    return out;
}

}  // namespace

void BuildDartModel(Engine& engine, GameObject& root, int skin) {
    // Every throw makes a dart; its meshes are made once for each side and shared (and
    // uploaded once). Made on first use, safely from any thread.
    static const DartMeshes player = MakeMeshes(SkinFor(kDartSkinPlayer));
    static const DartMeshes opponent = MakeMeshes(SkinFor(kDartSkinOpponent));
    if (skin != kDartSkinPlayer && skin != kDartSkinOpponent)
        Log::Error("BuildDartModel: unknown skin " + std::to_string(skin) + ", using the player's");
    const DartMeshes& m = skin == kDartSkinOpponent ? opponent : player;
    Material lit;  // colours ride on the vertices
    art::AddMesh(engine, &root, "dart_tip", m.tip, lit);
    art::AddMesh(engine, &root, "dart_barrel", m.barrel, lit);
    art::AddMesh(engine, &root, "dart_shaft", m.shaft, lit);
    art::AddMesh(engine, &root, "dart_flight", m.flight, lit);
}

}  // namespace darts
