/*
 * Generates indexed triangle meshes for simple solids and flat shapes; the functions share no
 * state between calls. Each shape is built in a local Builder: vertices go in first, the indices
 * they return are joined into triangles or quads, and Done hands the mesh out. The flat shapes lie
 * in the xy plane and face -z, a frustum runs along z from 0 to its length, and a sphere has its
 * poles on the y axis. Cylinder and Cone are frustums under another name.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace darts {

namespace {

// Collects vertices and turns every triangle to face the way its normals point, so no
// shape below has to get its winding right by hand.
struct Builder {
    Mesh m;
    // Positions, normals and uvs grow together, so one index serves all three. Equal vertices are
    // not merged, which lets faces meet at a corner with different normals.
    uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        m.positions.push_back(p);
        m.normals.push_back(n.Normalized());
        m.uvs.push_back(uv);
        return uint32_t(m.positions.size() - 1);
    }
    // All three vertices must already be added, since their positions and normals decide the
    // winding. In Quad, tl, tr, br give a cross product along -z, the same way as the normals, so
    // the triangle is stored as tl, br, tr.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
        Vec3 cross = Cross(pb - pa, pc - pa);
        if (cross.SqrLength() < 1e-20f) return;  // degenerate (the tip of a cone)
        Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        // With +z forward in camera space, on-screen counter-clockwise means the cross
        // product points away from the viewer.
        if (Dot(cross, n) > 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    // The corners must follow the outline, in either direction, because the split runs from a to
    // c. Where c and d coincide, as at a cone's tip, the second triangle is dropped and the first
    // still fills the face.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the mesh out, so this must be the last call on a builder.
    Mesh Done(std::string name) {
        m.name = std::move(name);
        return std::move(m);
    }
};

Vec2 Polar(float r, float deg) {
    return {r * std::cos(deg * kDeg2Rad), r * std::sin(deg * kDeg2Rad)};
}

}  // namespace

Mesh MeshBuilder::Box(Vec3 size) {
    Builder b;
    Vec3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes (u across, v down the picture).
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    // Four vertices per face, 24 in all, keep the edges hard. For size (2, 4, 6) the +x face has
    // its centre at (1, 0, 0), du = (0, 0, 3) and dv = (0, -2, 0), so i0 is (1, 2, -3).
    for (const Face& f : faces) {
        Vec3 c = Scale(f.n, h), du = Scale(f.u, h), dv = Scale(f.v, h);
        uint32_t i0 = b.Vertex(c - du - dv, f.n, {0, 0});
        uint32_t i1 = b.Vertex(c + du - dv, f.n, {1, 0});
        uint32_t i2 = b.Vertex(c + du + dv, f.n, {1, 1});
        uint32_t i3 = b.Vertex(c - du + dv, f.n, {0, 1});
        b.QuadFace(i0, i1, i2, i3);
    }
    Mesh m = b.Done("box");
    m.closed = true;
    return m;
}

Mesh MeshBuilder::Quad(float width, float height) {
    Builder b;
    Vec3 n{0, 0, -1};
    float w = width * 0.5f, h = height * 0.5f;
    uint32_t tl = b.Vertex({-w, h, 0}, n, {0, 0});
    uint32_t tr = b.Vertex({w, h, 0}, n, {1, 0});
    uint32_t br = b.Vertex({w, -h, 0}, n, {1, 1});
    uint32_t bl = b.Vertex({-w, -h, 0}, n, {0, 1});
    b.QuadFace(tl, tr, br, bl);
    return b.Done("quad");
}

Mesh MeshBuilder::Disc(float radius, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    Vec3 n{0, 0, -1};
    uint32_t centre = b.Vertex({0, 0, 0}, n, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    // The rim's last vertex repeats the first position, so the fan below can use i + 1 without
    // wrapping round.
    for (int i = 0; i <= segments; ++i) {
        Vec2 p = Polar(radius, 360.0f * float(i) / float(segments));
        Vec2 uv{0.5f + 0.5f * p.x / radius, 0.5f - 0.5f * p.y / radius};
        rim.push_back(b.Vertex({p.x, p.y, 0}, n, uv));
    }
    for (int i = 0; i < segments; ++i) b.Triangle(centre, rim[size_t(i)], rim[size_t(i) + 1]);
    return b.Done("disc");
}

Mesh MeshBuilder::RingSector(float inner, float outer, float startDeg, float endDeg, int segments) {
    segments = std::max(segments, 1);
    // Keeps v = 0 on the larger radius whichever way round the radii are given.
    if (inner > outer) std::swap(inner, outer);
    Builder b;
    Vec3 n{0, 0, -1};
    std::vector<uint32_t> in, out;
    for (int i = 0; i <= segments; ++i) {
        float t = float(i) / float(segments);
        // The angles are used as given and do not wrap across 0: 350 to 10 runs back through 180,
        // while 350 to 370 covers the short 20 degrees.
        float a = Lerp(startDeg, endDeg, t);
        Vec2 po = Polar(outer, a), pi = Polar(inner, a);
        out.push_back(b.Vertex({po.x, po.y, 0}, n, {t, 0}));
        in.push_back(b.Vertex({pi.x, pi.y, 0}, n, {t, 1}));
    }
    for (int i = 0; i < segments; ++i) {
        size_t k = size_t(i);
        b.QuadFace(out[k], out[k + 1], in[k + 1], in[k]);
    }
    return b.Done("ring_sector");
}

Mesh MeshBuilder::Frustum(float r0, float r1, float length, int segments, bool caps) {
    segments = std::max(segments, 3);
    r0 = std::max(r0, 0.0f);
    r1 = std::max(r1, 0.0f);
    Builder b;
    // The side's normal leans back by the slope of the radius along the length.
    float slope = length != 0 ? (r0 - r1) / length : 0;
    std::vector<uint32_t> s0, s1;
    // The seam has two vertices at one place, with u = 0 and u = 1; sharing one would run the
    // whole texture backwards across the last segment.
    for (int i = 0; i <= segments; ++i) {
        float u = float(i) / float(segments);
        Vec2 d = Polar(1, 360.0f * u);
        Vec3 n = Vec3{d.x, d.y, slope}.Normalized();
        s0.push_back(b.Vertex({d.x * r0, d.y * r0, 0}, n, {u, 1}));
        s1.push_back(b.Vertex({d.x * r1, d.y * r1, length}, n, {u, 0}));
    }
    for (int i = 0; i < segments; ++i) {
        size_t k = size_t(i);
        b.QuadFace(s0[k], s0[k + 1], s1[k + 1], s1[k]);
    }
    if (caps) {
        for (int end = 0; end < 2; ++end) {
            float r = end == 0 ? r0 : r1;
            // An end of radius 0 is a point the side already closes, so it needs no cap.
            if (r <= 0) continue;
            float z = end == 0 ? 0 : length;
            Vec3 n{0, 0, end == 0 ? -1.0f : 1.0f};
            // Caps get their own rim because their normals point along z, unlike the side's.
            uint32_t c = b.Vertex({0, 0, z}, n, {0.5f, 0.5f});
            std::vector<uint32_t> rim;
            for (int i = 0; i <= segments; ++i) {
                Vec2 d = Polar(1, 360.0f * float(i) / float(segments));
                rim.push_back(
                    b.Vertex({d.x * r, d.y * r, z}, n, {0.5f + 0.5f * d.x, 0.5f - 0.5f * d.y}));
            }
            for (int i = 0; i < segments; ++i) b.Triangle(c, rim[size_t(i)], rim[size_t(i) + 1]);
        }
    }
    Mesh m = b.Done("frustum");
    m.closed = caps;
    return m;
}

Mesh MeshBuilder::Cylinder(float radius, float length, int segments, bool caps) {
    Mesh m = Frustum(radius, radius, length, segments, caps);
    m.name = "cylinder";
    return m;
}

Mesh MeshBuilder::Cone(float radius, float length, int segments, bool cap) {
    // The far end has radius 0, so cap only affects the base at z = 0.
    Mesh m = Frustum(radius, 0, length, segments, cap);
    m.name = "cone";
    return m;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // Two rings are the least that put a row between the poles; one would leave no volume.
    rings = std::max(rings, 2);
    Builder b;
    std::vector<std::vector<uint32_t>> grid(size_t(rings) + 1);
    for (int r = 0; r <= rings; ++r) {
        float v = float(r) / float(rings);
        float lat = 90.0f - 180.0f * v;  // top to bottom
        float y = std::sin(lat * kDeg2Rad), ring = std::cos(lat * kDeg2Rad);
        for (int s = 0; s <= segments; ++s) {
            float u = float(s) / float(segments);
            Vec2 d = Polar(1, 360.0f * u);
            // On a unit sphere the normal is also the position, so scaling it by the radius places
            // the vertex. With 4 rings the rows lie at latitudes 90, 45, 0, -45 and -90.
            Vec3 n{d.x * ring, y, d.y * ring};
            grid[size_t(r)].push_back(b.Vertex(n * radius, n, {u, v}));
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            size_t rr = size_t(r), ss = size_t(s);
            b.QuadFace(grid[rr][ss], grid[rr][ss + 1], grid[rr + 1][ss + 1], grid[rr + 1][ss]);
        }
    Mesh m = b.Done("sphere");
    m.closed = true;
    return m;
}

}  // namespace darts
