/*
 * Resolves a sprite name to its definition and derives the sprite's bounds and textured quads from
 * it. Bounds and BuildQuads share the same size and pivot rules: tiledSize when both sides are
 * positive, else the region's size, times the scale. BuildQuads cuts each axis into pieces with
 * AxisPieces and emits a quad for each pair; clipping and scrolling affect the quads but not the
 * bounds.
 */
#include "platform/ui/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace darts {

namespace {

// One stretch along an axis: s over the drawn sprite (0..1 from the left or bottom) and t
// over the picture (0..1), after tiling, scrolling and clipping.
struct Piece {
    float s0, s1, t0, t1;
};

// Cuts the visible part of an axis at tile borders; extent is its length in tiles. Extent 2.5 with
// offset 0.25 and no clip gives s 0..0.3, 0.3..0.7, 0.7..1 with t 0.25..1, 0..1, 0..0.75.
void AxisPieces(float extent, float c0, float c1, float offset, bool flip,
                std::vector<Piece>& out) {
    out.clear();
    constexpr int kMaxPieces = 1024;
    c0 = Clamp01(c0);
    c1 = Clamp01(c1);
    if (c1 <= c0 || extent <= 0) return;
    if (!std::isfinite(offset)) offset = 0;
    // Tiles repeat, so only the fraction matters: -0.25 becomes 0.75.
    offset -= std::floor(offset);
    float start = c0 * extent + offset, end = c1 * extent + offset;
    float k = std::floor(start);
    // The small margin drops slivers left by rounding, and the guard bounds the number of pieces
    // for huge extents.
    for (int guard = 0; start < end - 1e-6f && guard < kMaxPieces; ++guard, k += 1) {
        float next = std::min(end, k + 1);
        Piece p{(start - offset) / extent, (next - offset) / extent, start - k, next - k};
        // Mirrors the picture inside each tile; the place on the sprite stays the same.
        if (flip) p.t0 = 1 - p.t0, p.t1 = 1 - p.t1;
        out.push_back(p);
        start = next;
    }
}

}  // namespace

Sprite::Sprite(std::string_view spriteName) : name_(spriteName) {}

void Sprite::SetSprite(std::string_view name) {
    if (name == name_ && cachedGeneration_ == SpriteLibrary::Generation()) return;
    name_ = std::string(name);
    // Marks the cached definition stale so that the call below looks the new name up.
    cachedGeneration_ = ~uint64_t(0);
    Definition();  // logs an unknown name now, where the caller can be found
}

const SpriteRef* Sprite::Definition() const {
    if (name_.empty()) return nullptr;
    uint64_t gen = SpriteLibrary::Generation();
    // A failed lookup is cached as well, so an unknown name is searched once per library
    // generation.
    if (cachedGeneration_ != gen) {
        cached_ = SpriteLibrary::Find(name_);
        cachedGeneration_ = gen;
    }
    return cached_;
}

SpriteBounds Sprite::Bounds() const {
    SpriteBounds b;
    const SpriteRef* def = Definition();
    Vec2 full{0, 0};
    float px = 0.5f, py = 0.5f;
    if (def) {
        full = {float(def->region->w), float(def->region->h)};
        px = def->region->pivotX;
        py = def->region->pivotY;
    }
    if (tiledSize.x > 0 && tiledSize.y > 0) full = tiledSize;
    Vec2 size{full.x * scale_.x, full.y * scale_.y};
    b.size = {std::fabs(size.x), std::fabs(size.y)};
    // The pivot is measured from the top, local y grows upwards.
    float left = -px * size.x, bottom = -(1 - py) * size.y;
    // A negative scale swaps the sides: width 100, pivot 0.25 and scale -1 give left 25 and far
    // side -75, sorted here to -75..25.
    b.localMin = {std::min(left, left + size.x), std::min(bottom, bottom + size.y)};
    b.localMax = {std::max(left, left + size.x), std::max(bottom, bottom + size.y)};
    const Transform& t = GetTransform();
    Mat4 m = t.LocalToWorld();
    bool first = true;
    // All four corners are needed because under rotation any of them can be the outermost.
    for (Vec2 c : {b.localMin, Vec2{b.localMax.x, b.localMin.y}, b.localMax,
                   Vec2{b.localMin.x, b.localMax.y}}) {
        Vec3 w = m.MultiplyPoint({c.x, c.y, 0});
        if (first) {
            b.worldMin = b.worldMax = {w.x, w.y};
            first = false;
        }
        b.worldMin = {std::min(b.worldMin.x, w.x), std::min(b.worldMin.y, w.y)};
        b.worldMax = {std::max(b.worldMax.x, w.x), std::max(b.worldMax.y, w.y)};
    }
    Vec2 mid = (b.localMin + b.localMax) * 0.5f;
    b.worldCenter = m.MultiplyPoint({mid.x, mid.y, 0});
    return b;
}

float Sprite::Depth() const {
    return GetTransform().Position().z;
}

// Appends to out without clearing it, in local coordinates. An unknown sprite adds nothing.
void Sprite::BuildQuads(std::vector<SpriteQuad>& out) const {
    const SpriteRef* def = Definition();
    if (!def) return;
    const SpriteRegion& r = *def->region;
    UVRect uv = SpriteLibrary::RegionUV(*def->collection, r);
    bool tiled = tiledSize.x > 0 && tiledSize.y > 0;
    Vec2 full = tiled ? tiledSize : Vec2{float(r.w), float(r.h)};
    // Counted before scaling, so scale stretches the tiles instead of adding more: tiledSize 250
    // over a region 100 wide is 2.5 tiles.
    float ex = tiled ? tiledSize.x / float(r.w) : 1, ey = tiled ? tiledSize.y / float(r.h) : 1;
    std::vector<Piece> xs, ys;
    AxisPieces(ex, clip.x0, clip.x1, uvOffset.x, flipX, xs);
    AxisPieces(ey, clip.y0, clip.y1, uvOffset.y, flipY, ys);
    float w = full.x * scale_.x, h = full.y * scale_.y;
    float left = -r.pivotX * w, bottom = -(1 - r.pivotY) * h;
    // t stays within 0..1, so every quad samples only the region's own rectangle of the texture.
    auto U = [&](float t) { return uv.u0 + t * (uv.u1 - uv.u0); };
    auto V = [&](float t) { return uv.v1 - t * (uv.v1 - uv.v0); };  // t from the bottom
    for (const Piece& py : ys)
        for (const Piece& px : xs) {
            float x0 = left + px.s0 * w, x1 = left + px.s1 * w;
            float y0 = bottom + py.s0 * h, y1 = bottom + py.s1 * h;
            SpriteQuad q;
            q.corners[0] = {x0, y0};
            q.corners[1] = {x1, y0};
            q.corners[2] = {x1, y1};
            q.corners[3] = {x0, y1};
            q.uvs[0] = {U(px.t0), V(py.t0)};
            q.uvs[1] = {U(px.t1), V(py.t0)};
            q.uvs[2] = {U(px.t1), V(py.t1)};
            q.uvs[3] = {U(px.t0), V(py.t1)};
            out.push_back(q);
        }
}

}  // namespace darts
