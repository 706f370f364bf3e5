#include "scenes/art/dartboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/physics.h"
#include "scenes/art/art_mesh.h"
#include "scenes/art/art_textures.h"

namespace darts {

namespace {

// The cabinet: its backboard reaches this far past the board, and its frame bars are this wide.
constexpr float kCabinetMargin = 0.07f;
constexpr float kCabinetBar = 0.04f;

// Pads to two digits, so 5 with "Score" gives "Score05". The longest tag, "DoubleScore20", is 13
// characters and fits the buffer easily.
std::string Tag(const char* prefix, int number) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, number);
    return buf;
}

// fmod keeps the sign of its input, so -30 stays -30 and needs the extra turn to become 330. A
// tiny negative angle can round up to exactly 360.
float Wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

// Position clockwise from the top, 0 for the 20, or -1 when the number is not on the board.
int IndexOf(int number) {
    for (size_t i = 0; i < kBoardOrder.size(); ++i)
        if (kBoardOrder[i] == number) return int(i);
    return -1;
}

// Circles and spokes of the web, in board-plane units.
std::vector<art::Stroke> WireStrokes(const BoardDims& d) {
    std::vector<art::Stroke> out;
    const float s = d.Scale();
    for (float mm : {d.innerBullMm, d.outerBullMm, d.trebleInnerMm, d.trebleOuterMm,
                     d.doubleInnerMm, d.doubleOuterMm}) {
        art::Stroke c;
        // The two bull circles are small enough for 32 steps; the larger rings need 160 to look
        // round.
        int n = mm < 20 ? 32 : 160;
        // Running to i == n repeats the first point, which closes the circle.
        for (int i = 0; i <= n; ++i) {
            float a = 2 * kPi * float(i) / float(n);
            c.push_back({mm * s * std::cos(a), mm * s * std::sin(a)});
        }
        out.push_back(std::move(c));
    }
    for (int i = 0; i < 20; ++i) {
        // Wires run along segment borders, half a segment (9 degrees) from each centre; the 20
        // gives the spoke at 99 degrees.
        float a = (SegmentCenterAngle(kBoardOrder[size_t(i)]) + 9) * kDeg2Rad;
        Vec2 dir{std::cos(a), std::sin(a)};
        // Spokes start at the outer bull circle, so none crosses the bull.
        out.push_back({dir * (d.outerBullMm * s), dir * (d.doubleOuterMm * s)});
    }
    return out;
}

// The backboard: a box whose front face leaves out a disc of holeRadius round its centre, which
// the board always covers (it hangs on the cabinet and sways with it), so the software
// rasteriser does not shade a board's worth of wood never seen. The front keeps the box's uvs.
Mesh Backboard(Vec3 size, float holeRadius) {
    Mesh box = MeshBuilder::Box(size);
    Mesh m;
    m.name = "backboard";
    const float hx = size.x * 0.5f, hy = size.y * 0.5f, z = -size.z * 0.5f;
    const Vec3 n{0, 0, -1};
    auto vertex = [&](Vec2 p) {
        m.positions.push_back({p.x, p.y, z});
        m.normals.push_back(n);
        m.uvs.push_back({(p.x + hx) / (2 * hx), (hy - p.y) / (2 * hy)});
        return uint32_t(m.positions.size() - 1);
    };
    // Rays every 7.5 degrees meet the square's corners, so each piece is a convex quad.
    const int rays = 48;
    std::vector<uint32_t> inner, outer;
    for (int i = 0; i <= rays; ++i) {
        float a = 2 * kPi * float(i) / float(rays);
        Vec2 d{std::cos(a), std::sin(a)};
        float t =
            std::min(hx / std::max(std::fabs(d.x), 1e-6f), hy / std::max(std::fabs(d.y), 1e-6f));
        inner.push_back(vertex(d * holeRadius));
        outer.push_back(vertex(d * t));
    }
    for (int i = 0; i < rays; ++i) {
        // Counter-clockwise in the board plane: facing -z, as Mesh winds its faces.
        m.indices.insert(m.indices.end(),
                         {inner[size_t(i)], outer[size_t(i)], outer[size_t(i + 1)],
                          inner[size_t(i)], outer[size_t(i + 1)], inner[size_t(i + 1)]});
    }
    // The box's other five faces (its first is the front).
    Mesh rest = box;
    rest.indices.erase(rest.indices.begin(), rest.indices.begin() + 6);
    art::Append(m, rest);
    m.closed = true;
    return m;
}

// Pieces of every ring sector's arcs: as few as keep the chords of the outermost arc within an
// eighth of the wire's width of the true arc, so the wire drawn over the sectors' edges hides
// them. All rings share the count, so neighbours meet vertex to vertex. The software
// rasteriser shades every 4 x 4 block a triangle touches, so slivers cost far more than
// their area.
int SectorSegments(const BoardDims& d) {
    const float s = d.Scale();
    float half = std::acos(std::max(0.0f, 1 - d.wireMm * s * 0.125f / d.DoubleOuter()));
    return std::max(1, int(std::ceil(18 * kDeg2Rad / (2 * half))));
}

void AddArea(Engine& engine, GameObject* board, const BoardArea& a, int segments) {
    Mesh m = a.kind == BoardArea::Kind::Bull
                 ? MeshBuilder::Disc(a.outerRadius, 48)
                 : MeshBuilder::RingSector(a.innerRadius, a.outerRadius, a.startAngle, a.endAngle,
                                           segments);
    Material mat;
    mat.color = a.color;
    mat.texture = art::kTexSisal;
    MeshRenderer* r = art::AddMesh(engine, board, a.name, std::move(m), mat);
    GameObject& o = r->Object();
    o.SetTag(a.tag);
    o.AddComponent<RingSectorCollider>(a.innerRadius, a.outerRadius, a.startAngle, a.endAngle,
                                       kBoardColliderThickness);
}

}  // namespace

// Steps 18 degrees clockwise from the top: 20 gives 90, 1 gives 72 and 5 gives -252, wrapped to
// 108. The -1000 for an unknown number lies outside the wrapped range, so it cannot be taken for
// an angle.
float SegmentCenterAngle(int number) {
    int i = IndexOf(number);
    if (i < 0) return -1000.0f;
    return Wrap360(90.0f - 18.0f * float(i));
}

// For example 80 degrees gives 19 from the shifted top, bin 1, the number 1; 100 degrees gives -1,
// wrapped to 359, bin 19, the number 5. The angle must be finite, which SegmentAt checks before
// calling.
int NumberAt(float angleDeg) {
    // Segment i is centred on 90 - 18 i; shifting by half a segment makes each one a bin.
    float fromTop = Wrap360(90.0f - angleDeg + 9.0f);
    // The modulo covers a wrapped angle that rounded up to 360, which would give bin 20, one past
    // the end of the order.
    int i = int(fromTop / 18.0f) % 20;
    return kBoardOrder[size_t(i)];
}

// Tests the radius from the special cases inwards, then asks NumberAt for the segment. Each border
// belongs to the area outside it. With the default board, 90 degrees at radius 0.14 is about 105
// mm, between 99 and 107, so the result is "TripleScore20".
std::string SegmentAt(float angleDeg, float radius, const BoardDims& d) {
    if (!std::isfinite(angleDeg) || !std::isfinite(radius)) {
        Log::Error("SegmentAt: not a finite point on the board");
        return "Wall";
    }
    // A negative radius counts by its size; the angle is not turned round to the opposite side.
    radius = std::fabs(radius);
    if (radius < d.Bull()) return "Score50";
    if (radius >= d.DoubleOuter()) return "Wall";
    int n = NumberAt(angleDeg);
    if (radius >= d.DoubleInner()) return Tag("DoubleScore", n);
    if (radius >= d.TrebleInner() && radius < d.TrebleOuter()) return Tag("TripleScore", n);
    return Tag("Score", n);
}

// Each number fills four entries in a row, inner single, treble, outer single and double, so
// number i of the board order starts at 4 * i and the bull is entry 80.
std::array<BoardArea, 81> BoardAreas(const BoardDims& d) {
    std::array<BoardArea, 81> out{};
    size_t k = 0;
    for (size_t i = 0; i < kBoardOrder.size(); ++i) {
        int n = kBoardOrder[i];
        // Left unwrapped on purpose of order: the last segment runs from -261 to -243, so
        // startAngle stays below endAngle for every area.
        float c = 90.0f - 18.0f * float(i);
        // The 20 and every second segment after it: black single, red rings.
        bool dark = i % 2 == 0;
        Color single = dark ? kBoardBlack : kBoardCream;
        Color ring = dark ? kBoardRed : kBoardGreen;
        std::string num = std::to_string(n);
        auto add = [&](BoardArea::Kind kind, float r0, float r1, const char* suffix,
                       const std::string& tag, Color col) {
            BoardArea& a = out[k++];
            a.kind = kind;
            a.number = n;
            a.innerRadius = r0;
            a.outerRadius = r1;
            a.startAngle = c - 9.0f;
            a.endAngle = c + 9.0f;
            // Object names carry the plain number and tags the padded one: the treble 5 is
            // "score_5_t" tagged "TripleScore05".
            a.name = "score_" + num + suffix;
            a.tag = tag;
            a.color = col;
        };
        add(BoardArea::Kind::SingleInner, d.Bull(), d.TrebleInner(), "_s_in", Tag("Score", n),
            single);
        add(BoardArea::Kind::Triple, d.TrebleInner(), d.TrebleOuter(), "_t", Tag("TripleScore", n),
            ring);
        add(BoardArea::Kind::SingleOuter, d.TrebleOuter(), d.DoubleInner(), "_s_out",
            Tag("Score", n), single);
        add(BoardArea::Kind::Double, d.DoubleInner(), d.DoubleOuter(), "_d", Tag("DoubleScore", n),
            ring);
    }
    BoardArea& bull = out[k];
    bull.kind = BoardArea::Kind::Bull;
    bull.number = 50;
    bull.innerRadius = 0;
    bull.outerRadius = d.Bull();
    bull.startAngle = 0;
    bull.endAngle = 360;
    bull.name = "score_50";
    bull.tag = "Score50";
    bull.color = kBoardRed;
    return out;
}

float CabinetHalfSize(const BoardDims& dims) {
    return dims.radius + kCabinetMargin + kCabinetBar;
}

GameObject* BuildDartboard(Engine& engine, GameObject* parent, const BoardDims& dimsIn) {
    BoardDims d = dimsIn;
    if (!(d.radius > 0) || !(d.boardMm > d.doubleOuterMm) || !(d.doubleOuterMm > d.doubleInnerMm) ||
        !(d.doubleInnerMm > d.trebleOuterMm) || !(d.trebleOuterMm > d.trebleInnerMm) ||
        !(d.trebleInnerMm > d.outerBullMm) || !(d.outerBullMm > 0)) {
        Log::Error("BuildDartboard: board rings out of order; using the regulation board");
        d = BoardDims{};
    }
    art::EnsureArtTextures();
    const float s = d.Scale(), R = d.radius, depth = d.depthMm * s;

    GameObject* board = engine.CreateObject("dartboard", parent);
    for (const BoardArea& a : BoardAreas(d)) AddArea(engine, board, a, SectorSegments(d));

    // Beyond the double: the black number ring, part of the board but worth nothing.
    {
        Material mat;
        mat.color = Color::Hex(0x141414);
        mat.texture = art::kTexSisal;
        MeshRenderer* r =
            art::AddMesh(engine, board, "number_ring",
                         MeshBuilder::RingSector(d.DoubleOuter(), R, 0, 360, 120), mat);
        r->Object().SetTag("Wall");
        r->Object().AddComponent<RingSectorCollider>(d.DoubleOuter(), R, 0, 360,
                                                     kBoardColliderThickness);
    }

    // The printed numbers, upright, just proud of the ring. Named as the Black Jack board
    // numbers so a used number can blink out on the board itself.
    GameObject* nums = engine.CreateObject("BoardNum", board);
    const float numR = (d.DoubleOuter() + R) * 0.5f, numH = (R - d.DoubleOuter()) * 0.62f;
    for (int n = 1; n <= 20; ++n) {
        float a = SegmentCenterAngle(n) * kDeg2Rad;
        Material mat;
        mat.texture = art::NumberTextureName(n);
        mat.transparent = true;
        char name[16];
        std::snprintf(name, sizeof name, "num_%02d", n);
        art::AddMesh(engine, nums, name, MeshBuilder::Quad(numH * 1.6f, numH), mat,
                     {numR * std::cos(a), numR * std::sin(a), -0.0006f});
    }

    // The web: round silver wire standing a little proud of the sisal.
    {
        Mesh web = art::Ribbon(WireStrokes(d), d.wireMm * s, Color::Hex(0x6E737A),
                               Color::Hex(0xF2F4F6), art::RibbonJoins::Mitred);
        Material mat;
        mat.color = Color::Hex(0xD8DCE0);
        art::AddMesh(engine, board, "wires", std::move(web), mat, {0, 0, -0.0009f});
    }

    // The sisal's edge, seen when the board is looked at from the side.
    {
        Material mat;
        mat.color = Color::Hex(0x111111);
        // Seen only from outside: the board's face and the backboard close its ends.
        Mesh rim = MeshBuilder::Cylinder(R, depth, 96, false);
        rim.closed = true;
        art::AddMesh(engine, board, "rim", std::move(rim), mat);
    }

    // The cabinet: a backboard with a raised frame, both catch a dart that misses the board.
    GameObject* cab = engine.CreateObject("cabinet", board);
    {
        const float half = R + kCabinetMargin, back = 0.02f, bar = kCabinetBar;
        const float front = -0.03f, rear = depth + back;
        Material wood;
        wood.color = Color::Hex(0x7A4A2C);
        wood.texture = art::kTexPlanks;
        Material backMat = wood;
        backMat.color = Color::Hex(0x3A2418);
        MeshRenderer* bb =
            art::AddMesh(engine, cab, "backboard", Backboard({half * 2, half * 2, back}, R * 0.97f),
                         backMat, {0, 0, depth + back * 0.5f});
        bb->Object().SetTag("Wall");
        bb->Object().AddComponent<BoxCollider>(Vec3{}, Vec3{half * 2, half * 2, back});
        const float len = half * 2 + bar * 2, zc = (front + rear) * 0.5f, zs = rear - front;
        struct Bar {
            const char* name;
            Vec3 pos, size;
        } bars[] = {
            {"frame_top", {0, half + bar * 0.5f, zc}, {len, bar, zs}},
            {"frame_bottom", {0, -half - bar * 0.5f, zc}, {len, bar, zs}},
            {"frame_left", {-half - bar * 0.5f, 0, zc}, {bar, half * 2, zs}},
            {"frame_right", {half + bar * 0.5f, 0, zc}, {bar, half * 2, zs}},
        };
        for (const Bar& b : bars) {
            MeshRenderer* r =
                art::AddMesh(engine, cab, b.name, MeshBuilder::Box(b.size), wood, b.pos);
            r->Object().SetTag("Wall");
            r->Object().AddComponent<BoxCollider>(Vec3{}, b.size);
        }
    }
    return board;
}

}  // namespace darts
