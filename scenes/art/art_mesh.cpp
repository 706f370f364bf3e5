/*
 * Builds flat meshes as vertex lists, edits them in place and hangs the result on scene objects.
 * The builders push vertices through Add and join them by index through Tri, so the vertex arrays
 * stay the same length. Place, MapAxes, Append, Tint and Bake change a mesh the caller still owns.
 * The first AddMesh moves such a mesh into MeshBuilder::Share, so shaping, merging and colouring
 * come before it; the second takes a mesh that is already shared.
 */
#include "scenes/art/art_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/object.h"

namespace darts::art {

namespace {

// Grows all four vertex arrays together, so the index it returns is good in each of them.
uint32_t Add(Mesh& m, Vec3 p, Vec3 n, Vec2 uv, Color c) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(c);
    return uint32_t(m.positions.size() - 1);
}

float Dot2(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

void Tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A round dab at a joint so bends in a thick strip have no notch.
void Dab(Mesh& m, Vec2 p, float r, Color edge, Color core) {
    const Vec3 n{0, 0, -1};
    const int seg = 12;
    uint32_t c = Add(m, {p.x, p.y, 0}, n, {0.5f, 0.5f}, core);
    uint32_t prev = 0;
    // Runs to seg inclusive: the 13th rim vertex repeats the first one's position and closes the
    // circle without wrapping an index. The angle grows anticlockwise, so c, v, prev winds
    // clockwise like the strips' triangles.
    for (int i = 0; i <= seg; ++i) {
        float a = 2 * kPi * float(i) / float(seg);
        uint32_t v =
            Add(m, {p.x + r * std::cos(a), p.y + r * std::sin(a), 0}, n, {0.5f, 0.5f}, edge);
        if (i > 0) Tri(m, c, v, prev);
        prev = v;
    }
}

// One joined strip along s: three vertices (side, core, side) a point, shared by the
// segments either side of a gentle bend; a sharp turn starts a new run with a dab on the joint.
void JoinedStrip(Mesh& m, const Stroke& in, float h, Color edge, Color core) {
    const Vec3 n{0, 0, -1};
    Stroke s;
    // A repeated point would make a segment of no length, and dir divides by the length.
    for (Vec2 p : in)
        if (s.empty() || (p - s.back()).Length() >= 1e-7f) s.push_back(p);
    // A stroke that shrinks to one point still shows as a round dot; an empty one adds nothing.
    if (s.size() < 2) {
        if (!s.empty()) Dab(m, s[0], h, edge, core);
        return;
    }
    // Closed needs at least four kept points, so three corners remain once the repeated end is
    // dropped. With h = 0.01 the ends must lie within 0.00001 of each other. Five points ending at
    // the start become four points and four segments, the last running back to point 0.
    const bool closed = s.size() > 3 && (s.front() - s.back()).Length() < h * 1e-3f;
    if (closed) s.pop_back();
    const size_t count = s.size(), segs = closed ? count : count - 1;
    auto dir = [&](size_t i) {  // of segment i, from point i to the next
        Vec2 d = s[(i + 1) % count] - s[i];
        return d / d.Length();
    };
    auto perp = [](Vec2 d) { return Vec2{-d.y, d.x}; };
    // The dot product of two unit directions is the cosine of the turn, so a smaller value is a
    // sharper bend. The limit is about 0.866: a 20 degree turn gives 0.94 and is mitred, a 45
    // degree turn gives 0.71 and gets a dab.
    const float sharpCos = std::cos(30 * kDeg2Rad);
    // Distance along the stroke in strip widths, used as v: a segment of length 3 in a strip 1
    // wide adds 3.
    float along = 0;
    // Returns the first of three consecutive vertices. The triangle loop below finds the core and
    // the far side at +1 and +2, so this order must stay.
    auto emit = [&](Vec2 p, Vec2 side) {
        uint32_t l = Add(m, {p.x + side.x, p.y + side.y, 0}, n, {0, along}, edge);
        Add(m, {p.x, p.y, 0}, n, {0.5f, along}, core);
        Add(m, {p.x - side.x, p.y - side.y, 0}, n, {1, along}, edge);
        return l;
    };
    // The vertices segment i starts from and ends at (the same three at a mitred joint).
    std::vector<uint32_t> starts(segs), ends(segs);
    std::vector<bool> dab(count, false);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) along += (s[i] - s[i - 1]).Length() / (2 * h);
        bool end = !closed && (i == 0 || i + 1 == count);
        if (end) {
            Vec2 d = dir(i == 0 ? 0 : i - 1);
            uint32_t v = emit(s[i], perp(d) * h);
            (i == 0 ? starts[0] : ends[i - 1]) = v;
            dab[i] = true;
            continue;
        }
        // The modulo matters only for a closed stroke: with four segments, point 0 ends segment 3
        // and starts segment 0. At an inner point of an open stroke it gives plain i - 1 and i.
        size_t before = (i + segs - 1) % segs, after = i % segs;
        Vec2 a = dir(before), b = dir(after);
        if (Dot2(a, b) < sharpCos) {
            dab[i] = true;
            // Each segment keeps its own square end here, and the dab covers the wedge left open
            // between them.
            ends[before] = emit(s[i], perp(a) * h);
            starts[after] = emit(s[i], perp(b) * h);
        } else {
            // The mitre: halfway between the two sides, long enough to keep both edges width
            // h from their segments' centre lines.
            Vec2 mid = perp(a) + perp(b);
            mid = mid / mid.Length();
            // The dot product is the cosine of half the turn, so a 30 degree bend reaches h /
            // cos(15), about 1.035 h. Bends this gentle keep mid well away from zero length and
            // the mitre from growing into a spike.
            uint32_t v = emit(s[i], mid * (h / Dot2(mid, perp(a))));
            ends[before] = starts[after] = v;
        }
    }
    for (size_t i = 0; i < segs; ++i) {
        uint32_t al = starts[i], ac = al + 1, ar = al + 2;
        uint32_t bl = ends[i], bc = bl + 1, br = bl + 2;
        Tri(m, al, bc, ac);
        Tri(m, al, bl, bc);
        Tri(m, ac, br, ar);
        Tri(m, ac, bc, br);
    }
    // Last, as the round joints were, so they are drawn over the strip's ends.
    for (size_t i = 0; i < count; ++i)
        if (dab[i]) Dab(m, s[i], h, edge, core);
}

}  // namespace

Mesh Ribbon(const std::vector<Stroke>& strokes, float width, Color edge, Color core,
            RibbonJoins joins) {
    Mesh m;
    m.name = "ribbon";
    const Vec3 n{0, 0, -1};
    float h = width * 0.5f;
    for (const Stroke& s : strokes) {
        if (joins == RibbonJoins::Mitred) {
            JoinedStrip(m, s, h, edge, core);
            continue;
        }
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            Vec2 a = s[i], b = s[i + 1], d = b - a;
            float len = d.Length();
            // Skips repeated points, which have no direction to take a side from.
            if (len < 1e-7f) continue;
            Vec2 side{-d.y / len * h, d.x / len * h};
            uint32_t al = Add(m, {a.x + side.x, a.y + side.y, 0}, n, {0, 0}, edge);
            uint32_t ac = Add(m, {a.x, a.y, 0}, n, {0.5f, 0}, core);
            uint32_t ar = Add(m, {a.x - side.x, a.y - side.y, 0}, n, {1, 0}, edge);
            uint32_t bl = Add(m, {b.x + side.x, b.y + side.y, 0}, n, {0, 1}, edge);
            uint32_t bc = Add(m, {b.x, b.y, 0}, n, {0.5f, 1}, core);
            uint32_t br = Add(m, {b.x - side.x, b.y - side.y, 0}, n, {1, 1}, edge);
            Tri(m, al, bc, ac);
            Tri(m, al, bl, bc);
            Tri(m, ac, br, ar);
            Tri(m, ac, bc, br);
        }
        // Dabs go on every point, so a stroke of a single point, which has no segment, still draws
        // a dot.
        for (Vec2 p : s) Dab(m, p, h, edge, core);
    }
    return m;
}

Mesh GlowPatch(float width, float height) {
    Mesh m;
    m.name = "glow";
    const Vec3 n{0, 0, -1};
    // Corners 0.92 / cos(22.5 degrees) out, clockwise from the top left as the quad's are.
    const float r = 0.92f / std::cos(kPi / 8);
    for (int i = 0; i < 8; ++i) {
        // Starts at 112.5 degrees and steps 45 degrees clockwise. r is about 0.996, which puts the
        // flat sides 0.92 from the centre, just touching the visible disc. Corner 0 lands near
        // (-0.38, 0.92) and gets uv (0.31, 0.04), as v grows downwards.
        float a = kPi * (0.625f - 0.25f * float(i));
        float x = std::clamp(r * std::cos(a), -1.0f, 1.0f),
              y = std::clamp(r * std::sin(a), -1.0f, 1.0f);
        Add(m, {x * width * 0.5f, y * height * 0.5f, 0}, n, {(x + 1) * 0.5f, (1 - y) * 0.5f},
            Color());
    }
    // A fan from corner 0: six triangles and no centre vertex.
    for (uint32_t i = 1; i + 1 < 8; ++i) Tri(m, 0, i, i + 1);
    return m;
}

Mesh Grid(float width, float height, int nx, int ny, Vec2 uvPerUnit) {
    // Zero or negative counts become one cell, which also keeps the divisions below valid.
    nx = std::max(1, nx);
    ny = std::max(1, ny);
    Mesh m;
    m.name = "grid";
    const Vec3 n{0, 0, -1};
    for (int j = 0; j <= ny; ++j) {
        for (int i = 0; i <= nx; ++i) {
            float x = -width * 0.5f + width * float(i) / float(nx);
            float y = height * 0.5f - height * float(j) / float(ny);
            Add(m, {x, y, 0}, n,
                {(x + width * 0.5f) * uvPerUnit.x, (height * 0.5f - y) * uvPerUnit.y}, Color());
        }
    }
    // A row holds nx + 1 vertices, one more than its cells: with nx = 4, at(1, 2) is 2 * 5 + 1 =
    // 11.
    auto at = [&](int i, int j) { return uint32_t(j * (nx + 1) + i); };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            Tri(m, at(i, j), at(i, j + 1), at(i + 1, j));
            Tri(m, at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
        }
    return m;
}

// Normals are directions, so they take the rotation but not the offset.
void Place(Mesh& m, Quat rotation, Vec3 offset) {
    for (Vec3& p : m.positions) p = rotation * p + offset;
    for (Vec3& n : m.normals) n = rotation * n;
}

void MapAxes(Mesh& m, Vec3 ex, Vec3 ey, Vec3 ez, Vec3 offset) {
    for (Vec3& p : m.positions) p = ex * p.x + ey * p.y + ez * p.z + offset;
    // Axes that are not of unit length would stretch the normals too, so their length is brought
    // back to one.
    for (Vec3& n : m.normals) n = (ex * n.x + ey * n.y + ez * n.z).Normalized();
    // A mirroring map would turn every triangle to face against its normals.
    if (Dot(ex, Cross(ey, ez)) < 0)
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
}

void Append(Mesh& into, const Mesh& m) {
    // The merged mesh counts as closed only while both parts do.
    into.closed = into.closed && m.closed;
    // Vertex colours are all or nothing per mesh: fill white where one side had none.
    bool colours = !into.colors.empty() || !m.colors.empty();
    // Must run before m's vertices go in; otherwise m's colours would land on the vertices already
    // there.
    if (colours) into.colors.resize(into.positions.size(), Color());
    // Taken before the insert, while it still equals the index m's first vertex will get: with 10
    // vertices present, m's index 3 becomes 13.
    uint32_t base = uint32_t(into.positions.size());
    into.positions.insert(into.positions.end(), m.positions.begin(), m.positions.end());
    into.normals.insert(into.normals.end(), m.normals.begin(), m.normals.end());
    into.uvs.insert(into.uvs.end(), m.uvs.begin(), m.uvs.end());
    // Pads the tail when m came without normals or uvs, so the arrays match the positions again.
    into.normals.resize(into.positions.size(), Vec3{0, 0, -1});
    into.uvs.resize(into.positions.size(), Vec2{});
    if (colours) {
        into.colors.insert(into.colors.end(), m.colors.begin(), m.colors.end());
        into.colors.resize(into.positions.size(), Color());
    }
    for (uint32_t i : m.indices) into.indices.push_back(base + i);
}

// Replaces whatever colours were there, including baked light.
void Tint(Mesh& m, Color c) {
    m.colors.assign(m.positions.size(), c);
}

// Overwrites earlier colours without passing them to light. Positions are the mesh's own at this
// moment, so a Place or MapAxes that should affect the lighting has to come first.
void Bake(Mesh& m, const std::function<Color(Vec3, Vec3)>& light) {
    m.colors.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3{0, 0, -1};
        m.colors[i] = light(m.positions[i], n);
    }
}

MeshRenderer* AddMesh(Engine& engine, GameObject* parent, const std::string& name, Mesh mesh,
                      const Material& material, Vec3 localPosition, Quat localRotation) {
    GameObject* o = engine.CreateObject(name, parent);
    o->GetTransform().SetLocalPosition(localPosition);
    o->GetTransform().SetLocalRotation(localRotation);
    auto* r = o->AddComponent<MeshRenderer>();
    // Named before sharing, while the mesh is still this function's own copy.
    mesh.name = name;
    r->mesh = MeshBuilder::Share(std::move(mesh));
    r->material = material;
    return r;
}

// Sets neither the transform nor the mesh's name, since other objects may use the same mesh.
MeshRenderer* AddMesh(Engine& engine, GameObject* parent, const std::string& name, MeshPtr mesh,
                      const Material& material) {
    auto* r = engine.CreateObject(name, parent)->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = material;
    return r;
}

}  // namespace darts::art
