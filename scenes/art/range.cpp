/*
 * Builds an outdoor archery range and its props from painted textures and simple solids.
 * BuildRange registers the textures first, then hangs the scenery and lights under one root;
 * materials refer to the textures by name alone. BuildArcher, BuildArrowModel and BuildTargetModel
 * add their pieces to objects the caller passes in. Of these three only the target is textured,
 * with the straw and wood that BuildRange registers, so the range has to be built first. Place and
 * Bake alter a mesh's own vertices, while parts handed back to the caller, such as the bow and the
 * flag's pivot, are objects with transforms of their own.
 */
#include "scenes/art/range.h"

#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "scenes/art/art_mesh.h"
#include "scenes/art/art_paint.h"

namespace darts::art {

namespace {

// These names are the only link between the painters and the materials, so both sides go through
// the constants.
constexpr const char* kTexGrass = "range_grass";
constexpr const char* kTexSky = "range_sky";
constexpr const char* kTexStraw = "range_straw";
constexpr const char* kTexWood = "range_wood";

// The first canvas stored under a name stays: building the range again leaves the registered
// texture alone, even if the new canvas differs.
void Store(const std::string& name, const Canvas& c) {
    if (TextureLibrary::Find(name)) return;
    TextureLibrary::Set(name, c.Width(), c.Height(), c.Bytes());
}

// Short blades in two greens; the mowing stripes come from the ground's vertex colours.
Canvas Grass() {
    const int n = 128;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = FractalNoise(x / 6.0f, y / 6.0f, 21, 21, 3, 71);
            // The integer division gives three rows one hash value, which draws blades one pixel
            // wide and three tall. The two thresholds below lie at opposite ends of the hash, so a
            // blade is lightened or darkened but never both.
            float blade = Hash01(x, y / 3, 72);
            Color g = Mix(Color::Hex(0x3F8A2E), Color::Hex(0x67B23F), v);
            if (blade > 0.9f) g = Shade(g, 1.15f);
            if (blade < 0.06f) g = Shade(g, 0.8f);
            c.Set(x, y, g);
        }
    return c;
}

// A summer sky: deep blue overhead to a pale haze at the horizon, with soft clouds.
Canvas Sky() {
    const int w = 512, h = 256;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row 0 is the top of the sky. The power holds the blue longer on the way down:
            // halfway, 0.5 becomes about 0.33, so the mix is still two thirds blue.
            float t = float(y) / float(h - 1);
            Color base = Mix(Color::Hex(0x3D8FD8), Color::Hex(0xCFE8F7), std::pow(t, 1.6f));
            float cloud = FractalNoise(x / 48.0f, y / 22.0f, 11, 12, 4, 81);
            // A bell curve centred a little above the middle of the picture. At the bottom row it
            // is exp(-6.25), about 0.002, so the haze at the horizon stays free of clouds.
            float band = std::exp(-std::pow((t - 0.45f) / 0.22f, 2.0f));
            // Noise below 0.55 leaves clear sky, and the cloud is at its thickest from about 0.84
            // up, since 0.29 * 3.5 is just over 1. A smaller factor gives softer edges.
            float k = Clamp01((cloud - 0.55f) * 3.5f) * band;
            c.Set(x, y, Mix(base, Color(1, 1, 1, 1), k * 0.85f));
        }
    return c;
}

// Noise stretched four times as far down as across (12 pixels against 3), which reads as upright
// stalks.
Canvas Straw() {
    const int n = 128;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = FractalNoise(x / 3.0f, y / 12.0f, 43, 11, 3, 91);
            c.Set(x, y, Mix(Color::Hex(0xB48A3C), Color::Hex(0xE3C27A), v));
        }
    return c;
}

// Upright grain from a sine across x, repeating about every 12 pixels (2 pi / 1.3 * 2.5). The
// noise shifts its phase from row to row, so the lines waver instead of running dead straight.
Canvas Wood() {
    const int n = 128;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float warp = FractalNoise(x / 16.0f, y / 32.0f, 8, 4, 3, 95);
            float grain = 0.5f + 0.5f * std::sin((x / 2.5f + warp * 8) * 1.3f);
            c.Set(x, y, Mix(Color::Hex(0x8A5A32), Color::Hex(0xB07A46), grain * 0.7f));
        }
    return c;
}

// A white plate with the distance in black.
Canvas Plate(int metres) {
    Canvas c(128, 80, Color::Hex(0xF4F1EA));
    float w = 0;
    std::vector<Stroke> s = TextStrokes(std::to_string(metres), 48, w);
    float ox = (128 - w) * 0.5f, oy = 16;
    // Strokes have y up and the canvas has y down, hence the flip: the baseline lands on row 80 -
    // 16 = 64, and a point 48 above it on row 16, which centres the digits in height.
    for (Stroke& st : s)
        for (Vec2& p : st) p = {ox + p.x, 80 - oy - p.y};
    c.DrawStrokes(s, 9, Color::Hex(0x1A1A1A));
    c.FillRect(0, 0, 128, 4, Color::Hex(0xC8272D));
    c.FillRect(0, 76, 128, 80, Color::Hex(0xC8272D));
    return c;
}

// Both EnsureTextures and the marker loop in BuildRange build the name here, so a post finds the
// plate painted for its distance.
std::string PlateName(int metres) {
    return "range_plate_" + std::to_string(metres);
}

// Paints a plate for every ten metres up to one step past far: 70 gives 10 to 80, and 45 gives 10
// to 50. The marker loop in BuildRange has the same bounds; change them together, or a post will
// ask for a plate that was not registered.
void EnsureTextures(float far) {
    Store(kTexGrass, Grass());
    Store(kTexSky, Sky());
    Store(kTexStraw, Straw());
    Store(kTexWood, Wood());
    for (int m = 10; m <= int(far) + 10; m += 10) Store(PlateName(m), Plate(m));
}

Material Lit(Color c, const char* texture = "") {
    Material m;
    m.color = c;
    m.texture = texture;
    return m;
}

// For surfaces whose colour must not depend on the sun and sky light: the backdrop, the hills and
// the bow's sight.
Material Unlit(Color c, const char* texture = "") {
    Material m = Lit(c, texture);
    m.unlit = true;
    return m;
}

// A flat piece lying on the ground, facing up.
Mesh Flat(float w, float d, int nx, int nz, Vec2 uvPerUnit) {
    // The grid is made upright; the quarter turn lays its height along z, so d is the depth down
    // the range.
    Mesh m = Grid(w, d, nx, nz, uvPerUnit);
    Place(m, Quat::AngleAxis(90, Vec3::Right()), {});
    return m;
}

// A rounded tree: trunk and three overlapping crowns.
void Tree(Engine& e, GameObject* parent, Vec3 at, float size, uint32_t seed) {
    GameObject* t = e.CreateObject("tree", parent);
    t->GetTransform().SetLocalPosition(at);
    Mesh trunk = MeshBuilder::Cylinder(0.18f * size, 2.2f * size, 10);
    // Cylinders run along +z from their origin, so this turn stands the trunk up with its foot at
    // y = 0.
    Place(trunk, Quat::AngleAxis(-90, Vec3::Right()), {});
    AddMesh(e, t, "trunk", trunk, Lit(Color::Hex(0x5A3B22)));
    // Going up, the crowns shrink from 1.5 to 1.0 times size and their centres rise by 0.7, so
    // they overlap, and the lowest hides the top of the trunk. The seed feeds the hashes, so a
    // tree keeps its look from one run to the next.
    for (int i = 0; i < 3; ++i) {
        float dx = (Hash01(int(seed), i, 3) - 0.5f) * 1.4f * size;
        float dy = (2.3f + 0.7f * float(i)) * size;
        float r = (1.5f - 0.25f * float(i)) * size;
        Color leaf = Mix(Color::Hex(0x2E6B2A), Color::Hex(0x4C8F36), Hash01(int(seed), i, 4));
        AddMesh(e, t, "crown", MeshBuilder::Sphere(r, 14, 10), Lit(leaf), {dx, dy, 0});
    }
}

// A tapered round bar from a (radius r0) to b (radius r1). The two points must differ, because the
// direction comes from normalising b - a.
Mesh Limb(Vec3 a, Vec3 b, float r0, float r1) {
    Vec3 d = b - a;
    Mesh m = MeshBuilder::Frustum(r0, r1, d.Length(), 10);
    // LookRotation needs an up vector that is not parallel to the direction. Within about 18
    // degrees of vertical, as with the archer's legs, forward takes that part.
    Place(m,
          Quat::LookRotation(d.Normalized(),
                             std::fabs(d.Normalized().y) > 0.95f ? Vec3::Forward() : Vec3::Up()),
          a);
    return m;
}

}  // namespace

RangeParts BuildRange(Engine& e, float far) {
    EnsureTextures(far);
    RangeParts parts;
    GameObject* root = e.CreateObject("Range");
    parts.root = root;

    // The ground: a wide mown field, stripes of two greens running down the range.
    GameObject* ground = e.CreateObject("ground", root);
    ground->SetTag("Ground");
    // One unit thick and centred at -0.5, so its top is exactly y = 0. It covers x from -300 to
    // 300 and z from -150 to 450, the same area as the field mesh once that is moved to z = 150.
    ground->AddComponent<BoxCollider>(Vec3{0, -0.5f, 150}, Vec3{600, 1, 600});
    Mesh field = Flat(600, 600, 120, 120, {1 / 2.5f, 1 / 2.5f});
    Bake(field, [](Vec3 p, Vec3) {
        // Stripes are 4 units wide, counted from the left edge: x = -300 gives 0 and full
        // brightness, x = -295 gives 1 and the darker tone. Colours sit on vertices 5 units apart,
        // so the pattern depends on the grid's count as well as on the stripe width.
        bool stripe = int(std::floor((p.x + 300) / 4.0f)) % 2 == 0;
        float s = stripe ? 1.0f : 0.86f;
        return Color(s, s, s, 1);
    });
    Place(field, Quat::Identity(), {0, 0, 150});
    AddMesh(e, ground, "field", field, Lit(Color(1, 1, 1), kTexGrass));

    // The sky and the far hills behind the targets.
    GameObject* sky = e.CreateObject("sky", root);
    // The backdrop spans y from -40 to 380, so its lower edge is hidden below the ground. It
    // reaches past the side walls at x = -420 and 420, and they reach z = 450, beyond its 420, so
    // the corners show no gap.
    Mesh dome = MeshBuilder::Quad(1400, 420);
    Place(dome, Quat::AngleAxis(180, Vec3::Up()), {0, 170, 420});
    AddMesh(e, sky, "backdrop", dome, Unlit(Color(1, 1, 1), kTexSky));
    for (int side = -1; side <= 1; side += 2) {
        Mesh wall = MeshBuilder::Quad(900, 420);
        Place(wall, Quat::AngleAxis(side * 90.0f + 180, Vec3::Up()), {side * 420.0f, 170, 0});
        AddMesh(e, sky, side < 0 ? "sky_left" : "sky_right", wall, Unlit(Color(1, 1, 1), kTexSky));
    }
    for (int i = 0; i < 9; ++i) {
        float x = -520 + 130 * float(i);
        float r = 70 + 40 * Hash01(i, 1, 5);
        Color hill = Mix(Color::Hex(0x6E9F62), Color::Hex(0x8DB57C), Hash01(i, 2, 5));
        Mesh m = MeshBuilder::Sphere(r, 20, 12);
        // Each sphere is sunk by 0.55 of its radius, leaving a low dome 0.45 of the radius high,
        // about 31 to 50 units.
        Place(m, Quat::Identity(), {x, -r * 0.55f, 380});
        AddMesh(e, sky, "hill", m, Unlit(hill));
    }

    // The shooting line: a wooden platform and a white line on the grass.
    GameObject* line = e.CreateObject("shooting_line", root);
    AddMesh(e, line, "platform", MeshBuilder::Box({3.2f, 0.08f, 1.6f}),
            Lit(Color(1, 1, 1), kTexWood), {0, 0.04f, -0.2f});
    // Raised just above the ground so the two surfaces do not flicker through each other; the
    // marker lines below do the same at 0.011.
    AddMesh(e, line, "line", Flat(40, 0.08f, 20, 1, {1, 1}), Lit(Color::Hex(0xF4F1EA)),
            {0, 0.012f, 0.7f});

    // Distance markers down the right side of the range.
    GameObject* markers = e.CreateObject("distance_markers", root);
    for (int m = 10; m <= int(far) + 10; m += 10) {
        GameObject* post = e.CreateObject("marker_" + std::to_string(m), markers);
        post->GetTransform().SetLocalPosition({7.5f, 0, float(m)});
        AddMesh(e, post, "post", MeshBuilder::Box({0.1f, 0.9f, 0.1f}), Lit(Color::Hex(0xF4F1EA)),
                {0, 0.45f, 0});
        Mesh plate = MeshBuilder::Quad(0.8f, 0.5f);
        std::string tex = PlateName(m);
        AddMesh(e, post, "plate", plate, Lit(Color(1, 1, 1), tex.c_str()), {0, 1.05f, -0.06f},
                Quat::AngleAxis(-20, Vec3::Up()));
        // Centred 0.9 to the left of the post, so the line reaches from beside the post towards
        // the middle of the range.
        AddMesh(e, post, "line", Flat(1.5f, 0.06f, 2, 1, {1, 1}), Lit(Color::Hex(0xF4F1EA, 0.8f)),
                {-0.9f, 0.011f, 0});
    }

    // Trees beyond the targets and along both sides.
    GameObject* trees = e.CreateObject("trees", root);
    // A row across the end, 40 to 50 units beyond far. The hashes shift each tree a little, so the
    // spacing does not look ruled.
    for (int i = 0; i < 22; ++i) {
        float x = -44 + 4.2f * float(i) + 1.5f * Hash01(i, 0, 6);
        Tree(e, trees, {x * 1.4f, 0, far + 40 + 10 * Hash01(i, 1, 6)},
             1.7f + 0.9f * Hash01(i, 2, 6), uint32_t(i));
    }
    for (int i = 0; i < 8; ++i) {
        // The side rows stretch with far: at 70 the trees stand 10 units apart. The right row is
        // set 5 units further on than the left, so the two do not pair up. Seeds start at 0, 40
        // and 60 to keep the three groups from sharing tree shapes.
        float z = 8 + (far + 10) * float(i) / 8.0f;
        Tree(e, trees, {-22 - 4 * Hash01(i, 3, 6), 0, z + 6}, 1.3f + 0.6f * Hash01(i, 4, 6),
             uint32_t(40 + i));
        Tree(e, trees, {23 + 4 * Hash01(i, 5, 6), 0, z + 11}, 1.3f + 0.6f * Hash01(i, 6, 6),
             uint32_t(60 + i));
    }

    // The flag beside the line: a pole, and the cloth on a pivot at its top.
    GameObject* flag = e.CreateObject("flag", root);
    flag->GetTransform().SetLocalPosition({-4.5f, 0, 9});
    Mesh pole = MeshBuilder::Cylinder(0.04f, 4.2f, 10);
    Place(pole, Quat::AngleAxis(-90, Vec3::Right()), {});
    AddMesh(e, flag, "pole", pole, Lit(Color::Hex(0xE8E4DA)));
    AddMesh(e, flag, "knob", MeshBuilder::Sphere(0.07f, 10, 8), Lit(Color::Hex(0xC8A24A)),
            {0, 4.22f, 0});
    GameObject* pivot = e.CreateObject("cloth_pivot", flag);
    pivot->GetTransform().SetLocalPosition({0, 4.05f, 0});
    Mesh cloth = Grid(1.3f, 0.75f, 6, 3, {1, 1});
    Bake(cloth, [](Vec3 p, Vec3) {
        bool band = std::fabs(p.y) < 0.12f;
        return band ? Color::Hex(0xF4F1EA) : Color::Hex(0xE8553A);
    });
    // The copy turned half round lets the cloth be seen from both sides. It is made while the
    // cloth is still centred on its origin; after the shift below, the turn would throw it to the
    // other side of the pole.
    Mesh back = cloth;
    Place(back, Quat::AngleAxis(180, Vec3::Up()), {});
    Append(cloth, back);
    // Moves the cloth's edge to the pivot: x then runs from 0.02 to 1.32 and the top lies level
    // with it. Turning the pivot therefore swings the cloth about the pole.
    Place(cloth, Quat::Identity(), {0.67f, -0.37f, 0});
    AddMesh(e, pivot, "cloth", cloth, Lit(Color(1, 1, 1)));
    parts.flagCloth = pivot;

    // Sun and sky light.
    GameObject* sun = e.CreateObject("sun", root);
    sun->GetTransform().SetRotation(Quat::Euler(48, -30, 0));
    auto* key = sun->AddComponent<Light>();
    key->type = Light::Type::Directional;
    key->color = Color(1.0f, 0.96f, 0.88f);
    key->intensity = 0.85f;
    // A bluish fill for the faces the sun misses. Its intensity is left at the component's
    // default.
    auto* amb = e.CreateObject("sky_light", root)->AddComponent<Light>();
    amb->type = Light::Type::Ambient;
    amb->color = Color(0.55f, 0.62f, 0.72f);
    return parts;
}

// Adds the archer to parent, which also becomes the root in the result. Body and bow are separate
// children: the bow arm belongs to the body and its hand to the bow, so turning the bow leaves the
// arm where it is.
ArcherParts BuildArcher(Engine& e, GameObject* parent) {
    ArcherParts a;
    a.root = parent;
    const Material shirt = Lit(Color::Hex(0x2FA7E0)), trousers = Lit(Color::Hex(0x2A3346)),
                   skin = Lit(Color::Hex(0xE2B48C)), hair = Lit(Color::Hex(0x3A2418)),
                   leather = Lit(Color::Hex(0x7A4A26)), guard = Lit(Color::Hex(0x0B2740));
    GameObject* body = e.CreateObject("archer_body", parent);
    // Standing side-on to the target, the left shoulder forward.
    for (int side = -1; side <= 1; side += 2) {
        Vec3 hip{0.1f * side, 0.95f, 0.02f * side};
        AddMesh(e, body, "leg", Limb({hip.x, 0.05f, hip.z + 0.04f}, hip, 0.07f, 0.09f), trousers);
        AddMesh(e, body, "shoe", MeshBuilder::Box({0.12f, 0.08f, 0.26f}), Lit(Color::Hex(0x1A1A1A)),
                {hip.x, 0.04f, hip.z + 0.08f});
    }
    AddMesh(e, body, "torso", Limb({0, 0.92f, 0}, {0, 1.5f, 0.02f}, 0.17f, 0.2f), shirt);
    AddMesh(e, body, "shoulders", Limb({-0.2f, 1.47f, 0.02f}, {0.2f, 1.47f, 0.0f}, 0.075f, 0.075f),
            shirt);
    AddMesh(e, body, "neck", Limb({0, 1.5f, 0.01f}, {0, 1.6f, 0.02f}, 0.05f, 0.05f), skin);
    AddMesh(e, body, "head", MeshBuilder::Sphere(0.115f, 18, 12), skin, {0, 1.71f, 0.03f});
    AddMesh(e, body, "hair", MeshBuilder::Sphere(0.12f, 18, 12), hair, {0, 1.74f, 0.0f});
    AddMesh(e, body, "cap_peak", MeshBuilder::Box({0.16f, 0.015f, 0.1f}), guard, {0, 1.79f, 0.12f});
    // The quiver on the back, a few fletchings showing.
    AddMesh(e, body, "quiver", Limb({0.12f, 1.05f, -0.16f}, {0.2f, 1.55f, -0.2f}, 0.055f, 0.065f),
            leather);
    for (int i = 0; i < 4; ++i)
        AddMesh(e, body, "quiver_arrow", MeshBuilder::Box({0.01f, 0.09f, 0.03f}),
                Lit(i % 2 ? Color::Hex(0xF4F1EA) : Color::Hex(0xE8553A)),
                {0.18f + 0.015f * float(i), 1.6f, -0.2f + 0.012f * float(i)});
    // The bow arm reaches to the grip.
    const Vec3 grip{-0.05f, 1.46f, 0.62f};
    AddMesh(e, body, "bow_arm",
            Limb({-0.17f, 1.47f, 0.04f}, grip - Vec3{0, 0, 0.03f}, 0.045f, 0.038f), shirt);
    AddMesh(e, body, "arm_guard",
            Limb(grip - Vec3{0, 0, 0.28f}, grip - Vec3{0, 0, 0.06f}, 0.042f, 0.04f), guard);

    GameObject* bow = e.CreateObject("Bow", parent);
    bow->GetTransform().SetLocalPosition(grip);
    a.bow = bow;
    AddMesh(e, bow, "hand", MeshBuilder::Sphere(0.045f, 12, 8), skin, {0, 0, 0});
    // Limbs curving back to the tips, dark with a brass riser.
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        auto at = [](float t) {
            float y = -0.75f + 1.5f * t;
            // A parabola: the middle of the bow is at z = 0 and the tips are at -0.13, the depth
            // at which the string and its holder are placed.
            return Vec3{0, y, -0.13f * (y / 0.75f) * (y / 0.75f)};
        };
        float t0 = float(i) / n, t1 = float(i + 1) / n;
        // Distance of the piece's middle from the bow's centre, 0 at the centre and towards 1 at
        // the tips. Only the two centre pieces, at 1/12, fall under 0.2 and become brass; the next
        // ones are at 0.25.
        float mid = std::fabs(t0 + t1 - 1);
        float r = 0.022f - 0.012f * mid;
        AddMesh(e, bow, "limb", Limb(at(t0), at(t1), r, r),
                Lit(mid < 0.2f ? Color::Hex(0xC8A24A) : Color::Hex(0x1E2A3A)));
    }
    GameObject* holder = e.CreateObject("string_holder", bow);
    holder->GetTransform().SetLocalPosition({0, 0, -0.13f});
    // Turned round, so the string bone is pulled back along its own +z.
    holder->GetTransform().SetLocalRotation(Quat::AngleAxis(180, Vec3::Up()));
    // The drawing hand and arm hang on this bone, so they follow the string when the caller pulls
    // it back.
    GameObject* bone = e.CreateObject("string_bone", holder);
    a.bone = bone;
    AddMesh(e, bone, "draw_hand", MeshBuilder::Sphere(0.045f, 12, 8), skin, {0.03f, -0.02f, 0.02f});
    AddMesh(e, bone, "draw_arm", Limb({0.03f, -0.02f, 0.04f}, {0.2f, 0.0f, 0.32f}, 0.038f, 0.045f),
            shirt);
    // The straight string at rest, as long as the bow from tip to tip. It is an object apart from
    // the line below, so the caller can show either one.
    GameObject* gen = e.CreateObject("gen", bow);
    a.gen = gen;
    AddMesh(e, gen, "string", MeshBuilder::Box({0.004f, 1.5f, 0.004f}), Lit(Color::Hex(0xF2EEE3)),
            {0, 0, -0.13f});
    GameObject* strObj = e.CreateObject("bow_string", bow);
    auto* line = strObj->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.006f;
    line->startColor = line->endColor = Color::Hex(0xF2EEE3);
    // Three points are enough for a string bent at one place. Only the count is set here; placing
    // the points is up to the caller, who gets the line in the result.
    line->SetPositionCount(3);
    a.string = line;
    // The sight: a small ring ahead of the bow along the arrow's line.
    GameObject* aim = e.CreateObject("AimPointer", bow);
    // Far down the arrow's line, so it sits where the arrow points whatever the eye's offset.
    aim->GetTransform().SetLocalPosition({0, 0, 25});
    Material sight = Unlit(Color(1, 0.85f, 0.2f, 0.9f));
    sight.transparent = true;
    Mesh ring = MeshBuilder::RingSector(0.16f, 0.2f, 0, 360, 32);
    Place(ring, Quat::AngleAxis(180, Vec3::Up()), {});
    AddMesh(e, aim, "ring", ring, sight);
    a.aimPointer = aim;
    return a;
}

// The arrow points along +z with its origin at the very point: the head fills the last 0.05 and
// the shaft runs back to -len. Placing the object at a hit therefore puts the point there.
void BuildArrowModel(Engine& e, GameObject* obj) {
    const float len = kArrowLength;
    Mesh shaft = MeshBuilder::Cylinder(0.0065f, len - 0.05f, 8);
    Place(shaft, Quat::Identity(), {0, 0, -len});
    AddMesh(e, obj, "shaft", shaft, Lit(Color::Hex(0xD9C7A0)));
    Mesh tip = MeshBuilder::Cone(0.011f, 0.05f, 10);
    Place(tip, Quat::Identity(), {0, 0, -0.05f});
    AddMesh(e, obj, "tip", tip, Lit(Color::Hex(0x9AA3AD)));
    for (int i = 0; i < 3; ++i) {
        Mesh vane = MeshBuilder::Quad(0.035f, 0.11f);
        // A second copy turned half round makes the vane visible from both sides.
        Mesh back = vane;
        Place(back, Quat::AngleAxis(180, Vec3::Up()), {});
        Append(vane, back);
        Place(vane, Quat::AngleAxis(90, Vec3::Right()), {});
        Place(vane, Quat::AngleAxis(90, Vec3::Up()), {});
        // The turn about the arrow's own axis comes last, spacing the three vanes 120 degrees
        // apart. Their centres lie 0.09 ahead of the tail.
        Place(vane, Quat::AngleAxis(120.0f * float(i), Vec3::Forward()), {0, 0, -len + 0.09f});
        Mesh moved = vane;
        Place(moved, Quat::Identity(), {});
        AddMesh(e, obj, "vane", moved, Lit(i == 0 ? Color::Hex(0xE8553A) : Color::Hex(0xF4F1EA)));
    }
}

// The face and boss go under target and the stand under hinge, so the caller's choice of these two
// objects decides what moves together. The front looks along the target's +z.
void BuildTargetModel(Engine& e, GameObject* target, GameObject* hinge) {
    // Ten rings of equal width: white, black, blue, red and gold from the edge in.
    static const uint32_t kRing[10] = {0xF4F1EA, 0xF4F1EA, 0x1A1A1A, 0x1A1A1A, 0x2C7BD0,
                                       0x2C7BD0, 0xD8322E, 0xD8322E, 0xF7C53B, 0xF7C53B};
    const float r = kTargetFace * 0.5f;
    Mesh face;
    for (int i = 0; i < 10; ++i) {
        // From the edge in, each ring takes a tenth of the radius: i = 0 covers 0.9 to 1.0 of it,
        // and i = 9 starts at 0 and fills the centre.
        float outer = r * float(10 - i) / 10.0f, inner = r * float(9 - i) / 10.0f;
        Mesh ring = MeshBuilder::RingSector(inner, outer, 0, 360, 48);
        Tint(ring, Color::Hex(kRing[i]));
        Append(face, ring);
        // The thin line between two rings, dark on the light ones and light on the black.
        Mesh edge = MeshBuilder::RingSector(outer - 0.004f, outer, 0, 360, 48);
        Tint(edge, (i == 2 || i == 3) ? Color::Hex(0xB8B4AA) : Color::Hex(0x2A2A2A));
        // The front is still -z here, so the lines lie just before the rings and the cross, at
        // -0.002, before the lines. Without these steps they would share one plane and flicker.
        Place(edge, Quat::Identity(), {0, 0, -0.001f});
        Append(face, edge);
    }
    Mesh cross = MeshBuilder::Box({0.012f, 0.0015f, 0.001f});
    Mesh cross2 = MeshBuilder::Box({0.0015f, 0.012f, 0.001f});
    Append(cross, cross2);
    Tint(cross, Color::Hex(0x1A1A1A));
    Place(cross, Quat::Identity(), {0, 0, -0.002f});
    Append(face, cross);
    // The half turn makes +z the front and keeps the layers in order: rings at 0.006, lines at
    // 0.007, cross at 0.008, all clear of the boss, whose front is at 0.
    Place(face, Quat::AngleAxis(180, Vec3::Up()), {0, 0, 0.006f});
    AddMesh(e, target, "face", face, Lit(Color(1, 1, 1)));
    // The straw boss behind the face and its stand.
    AddMesh(e, target, "boss", MeshBuilder::Box({1.34f, 1.34f, 0.3f}),
            Lit(Color(1, 1, 1), kTexStraw), {0, 0, -0.15f});
    const float h = kTargetHeight;
    // The feet stand at the hinge's y = 0. Two legs lean in towards the top, and the single back
    // leg slopes forward to meet them as a tripod.
    for (int side = -1; side <= 1; side += 2) {
        AddMesh(e, hinge, "leg",
                Limb({0.55f * side, 0, -0.05f}, {0.45f * side, h + 0.55f, -0.28f}, 0.04f, 0.035f),
                Lit(Color(1, 1, 1), kTexWood));
    }
    AddMesh(e, hinge, "back_leg", Limb({0, 0, -1.0f}, {0, h + 0.4f, -0.35f}, 0.04f, 0.035f),
            Lit(Color(1, 1, 1), kTexWood));
}

}  // namespace darts::art
