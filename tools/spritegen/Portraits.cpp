// The six opponents as flat vector busts. Each is laid out in a unit box (x right, y down)
// and built from a few bold shapes so it still reads at 96 px.

#include <cmath>

#include "tools/spritegen/Painter.h"

namespace spritegen {

namespace {

// Paints a head-and-shoulders bust for a chosen character straight onto a canvas. DrawPortraitBust
// wraps the canvas, box corner and box size in a Bust and hands it to one character function.
// Shapes are given in unit coordinates; Bust scales them to pixels as canvas-sized fields, which
// are combined by union, intersection or subtraction and then filled. Nothing is layered
// afterwards, so call order is depth order: each character paints the body first, then the face
// and its features, then the front hair over the forehead. The small feature helpers assume a face
// centred on x = 0.5.
const Color kLine = Color::Hex(0x1E120C);

// Shapes in the portrait's unit box.
struct Bust {
    // Held by reference, so the const methods below can still paint, and a Bust must not outlive
    // its canvas.
    Canvas& c;
    // Pixel position of the box's top left corner and the pixel length of one unit.
    // DrawPortraitBust fills these by position, so the member order matters.
    float x0, y0, s;
    int W() const { return c.W(); }
    int H() const { return c.H(); }
    // Maps a unit point to canvas pixels. With x0 = 0, y0 = 0 and s = 96, the point (0.5, 0.42)
    // lands on (48, 40.32). Values below 0 or above 1 are allowed and land outside the box.
    Vec2 P(float x, float y) const { return {x0 + x * s, y0 + y * s}; }
    // Takes centre and radii in units. Radii are scaled but not offset, since they are lengths and
    // not positions. The field spans the whole canvas, so it can be combined with other shapes of
    // the same bust.
    Field E(float x, float y, float rx, float ry) const {
        Vec2 p = P(x, y);
        return EllipseField(W(), H(), p.x, p.y, rx * s, ry * s);
    }
    // hw and hh are half extents measured from the centre, so a bar of height 0.06 is passed as hh
    // = 0.03.
    Field RR(float x, float y, float hw, float hh, float r) const {
        Vec2 p = P(x, y);
        return RoundRectField(W(), H(), p.x, p.y, hw * s, hh * s, r * s);
    }
    // Points are in units and run round the outline in order. They are mapped here, so passing
    // points that already went through P would scale them twice.
    Field Poly(std::initializer_list<Vec2> pts) const {
        std::vector<Vec2> v;
        for (Vec2 q : pts) v.push_back(P(q.x, q.y));
        return PolygonField(W(), H(), v);
    }
    // Like Poly, but for a rounded outline. Hair shapes use it by running over the top of the head
    // and then back along the hairline.
    Field Smooth(std::initializer_list<Vec2> pts) const {
        std::vector<Vec2> v;
        for (Vec2 q : pts) v.push_back(P(q.x, q.y));
        return SmoothField(W(), H(), v, 8);
    }
    Field Line(float ax, float ay, float bx, float by, float r) const {
        return CapsuleField(W(), H(), P(ax, ay), P(bx, by), r * s);
    }
    // Converts a length, without the box offset. Needed for field operations such as Grown and
    // Shifted, which work in pixels while the drawing code thinks in units.
    float Px(float u) const { return u * s; }
    // Flat fill with the shared dark line around it.
    void Part(const Field& f, Color col, float line = 0.018f) const {
        // The grown copy goes down first and the colour covers its middle, leaving a rim of the
        // line's width. The default 0.018 is about 1.7 px at size 96. Small parts pass a thinner
        // line so the rim does not swamp them.
        c.Fill(f.Grown(Px(line)), Solid(kLine));
        c.Fill(f, Solid(col));
    }
    // Shade on the lower right of a part, clipped to it.
    void Shade(const Field& f, float dx, float dy, float amount) const {
        // Removing a copy moved up and left leaves a strip along the right and lower edges, which
        // is darkened by amount. With dy = 0 the strip falls on right-hand edges alone. As it
        // paints over what is there, call it after the part has been filled.
        c.Fill(f.Subtract(f.Shifted(-Px(dx), -Px(dy))), Solid(Color{0, 0, 0, 1}), amount);
    }
    // Fill without the dark rim, for details that lie inside a part or are themselves lines.
    void Ink(const Field& f, Color col) const { c.Fill(f, Solid(col)); }
};

// spread moves the outer points and leaves the neckline between x = 0.3 and 0.7 fixed. A spread of
// 0.36 puts the lower corners at 0.10 and 0.90; 0.48 pushes them just past the box sides.
Field Shoulders(const Bust& b, float spread) {
    float l = 0.5f - spread, r = 0.5f + spread;
    // The base lies at 1.08, below the unit box, so the bottom outline does not show as a line
    // across the foot of the box.
    return b.Smooth({{l - 0.04f, 1.08f},
                     {l + 0.02f, 0.86f},
                     {0.3f, 0.76f},
                     {0.5f, 0.73f},
                     {0.7f, 0.76f},
                     {r - 0.02f, 0.86f},
                     {r + 0.04f, 1.08f}});
}

// rx and ry are the head's radii and cy its centre height. Call it after the clothes, because the
// neck is painted over them, and before eyes, brows, nose, mouth and front hair, which the head
// would cover.
void Face(const Bust& b, Color skin, float rx, float ry, float cy = 0.42f) {
    // Ear centres sit 0.01 inside the head's edge, so the head painted later hides their inner
    // halves whatever rx is.
    Field ears = b.E(0.5f - rx + 0.01f, cy + 0.03f, 0.04f, 0.06f)
                     .Union(b.E(0.5f + rx - 0.01f, cy + 0.03f, 0.04f, 0.06f));
    // The neck hangs from cy, not from the chin. With cy = 0.42 it spans 0.58 to 0.78, and a head
    // with ry = 0.23 ends at 0.65, so the upper part tucks under the head. The darker skin sets it
    // back.
    b.Part(b.RR(0.5f, cy + 0.26f, 0.075f, 0.1f, 0.03f), skin.Scaled(0.86f));
    b.Part(ears, skin.Scaled(0.95f));
    Field head = b.E(0.5f, cy, rx, ry);
    b.Part(head, skin);
    b.Shade(head, 0.03f, 0.02f, 0.12f);
    // cheeks
    b.c.Fill(b.E(0.5f - rx * 0.55f, cy + ry * 0.32f, 0.035f, 0.022f), Solid(Color::Hex(0xF08A7A)),
             0.45f);
    b.c.Fill(b.E(0.5f + rx * 0.55f, cy + ry * 0.32f, 0.035f, 0.022f), Solid(Color::Hex(0xF08A7A)),
             0.45f);
}

// gap is the distance of each eye from the midline and ry its half height. look is added to both
// pupils without mirroring, so the two eyes glance the same way.
void Eyes(const Bust& b, float y, float gap, float ry, float look = 0.0f) {
    // A step of 2 visits -1 and +1, the left and right side of the picture, and skips the midline.
    for (int sd = -1; sd <= 1; sd += 2) {
        float x = 0.5f + sd * gap;
        b.Ink(b.E(x, y, 0.028f, ry).Grown(b.Px(0.006f)), kLine);
        b.Ink(b.E(x, y, 0.028f, ry), Color::Hex(0xFFFFFF));
        // The pupil's height is capped by the eye's. For ry = 0.018 it takes 0.018 and, being set
        // 0.004 lower, ends at 0.022 below y, still within the dark rim at 0.024.
        b.Ink(b.E(x + look, y + 0.004f, 0.017f, std::min(ry, 0.022f)), Color::Hex(0x2A1A12));
        b.Ink(b.E(x + look - 0.006f, y - 0.006f, 0.006f, 0.006f), Color::Hex(0xFFFFFF));
    }
}

void Brows(const Bust& b, float y, float gap, float tilt, float thick, Color col) {
    // tilt > 0 raises the inner ends (worried), < 0 lowers them (angry)
    for (int sd = -1; sd <= 1; sd += 2) {
        // xi is the end nearer the nose and xo the outer end; multiplying by sd mirrors them.
        float xi = 0.5f + sd * (gap - 0.035f), xo = 0.5f + sd * (gap + 0.04f);
        // y grows downwards, so subtracting tilt lifts the inner end, while the outer end moves
        // the other way by a third as much. With y = 0.41 and tilt = -0.022 the inner end drops to
        // 0.432 and the outer rises to about 0.403, a frown.
        b.Ink(b.Line(xi, y - tilt, xo, y + tilt * 0.3f, thick), col);
    }
}

void Nose(const Bust& b, float y) {
    // The two strokes share the point (0.49, y + 0.01), so they read as one bent line.
    b.Ink(b.Line(0.5f, y - 0.03f, 0.49f, y + 0.01f, 0.006f), Color::Hex(0x8A4B32));
    b.Ink(b.Line(0.49f, y + 0.01f, 0.51f, y + 0.015f, 0.006f), Color::Hex(0x8A4B32));
}

void Charlie(const Bust& b) {
    // nervous newcomer: cardigan over a shirt, round glasses, a bead of sweat
    Color skin = Color::Hex(0xF6CDA8), hair = Color::Hex(0x8B5A2B), card = Color::Hex(0x6E8B4E);
    Field body = Shoulders(b, 0.36f);
    b.Part(body, card);
    b.Part(b.Poly({{0.42f, 0.74f}, {0.58f, 0.74f}, {0.54f, 1.05f}, {0.46f, 1.05f}}),
           Color::Hex(0xF4F1E8));
    b.Part(b.Poly({{0.42f, 0.73f}, {0.5f, 0.8f}, {0.44f, 0.84f}, {0.39f, 0.76f}}),
           Color::Hex(0xFFFFFF), 0.01f);
    b.Part(b.Poly({{0.58f, 0.73f}, {0.5f, 0.8f}, {0.56f, 0.84f}, {0.61f, 0.76f}}),
           Color::Hex(0xFFFFFF), 0.01f);
    for (int i = 0; i < 3; ++i)
        b.Ink(b.E(0.565f, 0.86f + i * 0.06f, 0.012f, 0.012f), Color::Hex(0xE9D9A6));
    b.Shade(body, 0.05f, 0.0f, 0.15f);
    Face(b, skin, 0.19f, 0.23f);
    Eyes(b, 0.45f, 0.075f, 0.03f, -0.004f);
    Brows(b, 0.37f, 0.075f, 0.018f, 0.009f, hair.Scaled(0.7f));
    // glasses
    for (int sd = -1; sd <= 1; sd += 2) {
        // The rim's centre repeats the 0.075 gap and 0.45 height given to Eyes above; change them
        // together or the glasses slip off the eyes.
        Field rim = b.E(0.5f + sd * 0.075f, 0.45f, 0.055f, 0.05f);
        // Subtracting a shrunken copy leaves a ring, so the eyes already painted stay visible
        // through the lenses.
        b.Ink(rim.Subtract(rim.Grown(-b.Px(0.012f))), Color::Hex(0x3A2A20));
    }
    // The bridge runs from 0.475 to 0.525, slightly past the rims' inner edges at 0.48 and 0.52,
    // so no gap opens between them.
    b.Ink(b.Line(0.475f, 0.44f, 0.525f, 0.44f, 0.006f), Color::Hex(0x3A2A20));
    Nose(b, 0.51f);
    // wobbly worried mouth
    b.Ink(b.Line(0.46f, 0.57f, 0.485f, 0.56f, 0.007f), kLine);
    b.Ink(b.Line(0.485f, 0.56f, 0.515f, 0.575f, 0.007f), kLine);
    b.Ink(b.Line(0.515f, 0.575f, 0.54f, 0.565f, 0.007f), kLine);
    // messy hair
    Field h = b.Smooth({{0.29f, 0.44f},
                        {0.28f, 0.3f},
                        {0.34f, 0.2f},
                        {0.44f, 0.15f},
                        {0.56f, 0.15f},
                        {0.67f, 0.2f},
                        {0.72f, 0.31f},
                        {0.71f, 0.43f},
                        {0.66f, 0.33f},
                        {0.6f, 0.3f},
                        {0.55f, 0.34f},
                        {0.48f, 0.29f},
                        {0.41f, 0.34f},
                        {0.34f, 0.32f}});
    // The tufts are merged before Part is called, so the dark line follows the joint silhouette
    // instead of cutting across their bases.
    h = h.Union(b.Poly({{0.43f, 0.17f}, {0.47f, 0.08f}, {0.5f, 0.16f}}))
            .Union(b.Poly({{0.5f, 0.16f}, {0.57f, 0.09f}, {0.58f, 0.18f}}));
    b.Part(h, hair);
    b.c.Fill(b.E(0.44f, 0.21f, 0.07f, 0.025f), Solid(Color{1, 1, 1, 1}), 0.18f);
    // sweat drop
    Field drop = b.E(0.74f, 0.34f, 0.025f, 0.035f)
                     .Union(b.Poly({{0.725f, 0.33f}, {0.74f, 0.28f}, {0.755f, 0.33f}}));
    b.Part(drop, Color::Hex(0x9FD8F5), 0.01f);
}

void Bob(const Bust& b) {
    // big cheerful regular: wide shoulders, flannel check, beard and a wide grin
    Color skin = Color::Hex(0xE9B48A), hair = Color::Hex(0x5A3A22);
    Field body = Shoulders(b, 0.48f);
    b.Part(body, Color::Hex(0xC0392B));
    // flannel check: dark bands across and down, clipped to the shirt
    Field checks(b.W(), b.H());
    // Thirteen bars each way, 0.09 apart, cover more than the shirt: the upright ones run from x =
    // -0.04 to 1.04. The surplus is cut off by the intersection with the body.
    for (int i = -6; i <= 6; ++i) {
        checks = checks.Union(b.RR(0.5f + i * 0.09f, 0.9f, 0.018f, 0.3f, 0.0f));
        checks = checks.Union(b.RR(0.5f, 0.78f + i * 0.09f, 0.6f, 0.018f, 0.0f));
    }
    // The bars were joined into one field first, so the crossings get the 0.55 opacity once and do
    // not come out darker than the bands.
    b.c.Fill(checks.Intersect(body), Solid(Color::Hex(0x3A0F0A)), 0.55f);
    b.Part(b.Poly({{0.4f, 0.74f}, {0.5f, 0.84f}, {0.6f, 0.74f}, {0.5f, 0.72f}}), skin.Scaled(0.86f),
           0.01f);
    b.Part(b.Poly({{0.38f, 0.73f}, {0.5f, 0.84f}, {0.42f, 0.88f}, {0.33f, 0.77f}}),
           Color::Hex(0xA93226), 0.012f);
    b.Part(b.Poly({{0.62f, 0.73f}, {0.5f, 0.84f}, {0.58f, 0.88f}, {0.67f, 0.77f}}),
           Color::Hex(0xA93226), 0.012f);
    b.Shade(body, 0.05f, 0.0f, 0.15f);
    Face(b, skin, 0.23f, 0.245f, 0.43f);
    // beard around the jaw
    Field beard = b.E(0.5f, 0.5f, 0.235f, 0.2f).Subtract(b.E(0.5f, 0.42f, 0.22f, 0.19f));
    // Trims the crescent to just outside the head given to Face: it now ends at 0.68, against a
    // chin at 0.675. Changing the head's size or centre means changing this ellipse too.
    beard = beard.Intersect(b.E(0.5f, 0.43f, 0.24f, 0.25f));
    b.Ink(beard, hair);
    Eyes(b, 0.43f, 0.085f, 0.022f);
    // happy closed-arc eyes over the open ones read as a laugh
    Brows(b, 0.36f, 0.085f, -0.004f, 0.011f, hair);
    Nose(b, 0.5f);
    // grin
    Field grin = b.E(0.5f, 0.55f, 0.09f, 0.06f).Intersect(b.RR(0.5f, 0.6f, 0.2f, 0.05f, 0));
    b.Part(grin, Color::Hex(0x7A1E16), 0.01f);
    // Teeth and tongue are clipped to the grin, so they cannot spill over its dark rim.
    b.Ink(b.RR(0.5f, 0.565f, 0.075f, 0.012f, 0.01f).Intersect(grin), Color::Hex(0xFFFFFF));
    b.Ink(b.E(0.5f, 0.6f, 0.04f, 0.018f).Intersect(grin), Color::Hex(0xE8736A));
    // short cap of hair
    Field h = b.Smooth({{0.27f, 0.4f},
                        {0.28f, 0.25f},
                        {0.38f, 0.17f},
                        {0.5f, 0.15f},
                        {0.62f, 0.17f},
                        {0.72f, 0.25f},
                        {0.73f, 0.4f},
                        {0.68f, 0.3f},
                        {0.5f, 0.26f},
                        {0.32f, 0.3f}});
    b.Part(h, hair);
}

void Sarah(const Bust& b) {
    // sharp and stylish: long dark-red hair behind, swept fringe, red lips, gold hoops
    Color skin = Color::Hex(0xF3C9A6), hair = Color::Hex(0x7A1E2C);
    // The long hair goes down before body and face, which then cover its middle and leave it
    // showing at the sides. The fringe is a separate shape painted at the end.
    Field back = b.Smooth({{0.24f, 0.85f},
                           {0.22f, 0.5f},
                           {0.28f, 0.22f},
                           {0.5f, 0.13f},
                           {0.72f, 0.22f},
                           {0.78f, 0.5f},
                           {0.76f, 0.85f},
                           {0.5f, 0.8f}});
    b.Part(back, hair.Scaled(0.8f));
    Field body = Shoulders(b, 0.35f);
    b.Part(body, Color::Hex(0x1F1B2E));
    b.Part(b.Poly({{0.41f, 0.74f}, {0.5f, 0.9f}, {0.59f, 0.74f}}), skin.Scaled(0.9f), 0.01f);
    b.Part(b.Poly({{0.41f, 0.73f}, {0.5f, 0.9f}, {0.36f, 0.95f}, {0.3f, 0.78f}}),
           Color::Hex(0x3B3560), 0.012f);
    b.Part(b.Poly({{0.59f, 0.73f}, {0.5f, 0.9f}, {0.64f, 0.95f}, {0.7f, 0.78f}}),
           Color::Hex(0x3B3560), 0.012f);
    b.Ink(b.E(0.5f, 0.84f, 0.018f, 0.018f), Color::Hex(0xF7C53B));
    Face(b, skin, 0.18f, 0.225f);
    // half-lidded eyes with liner: confident, teasing
    for (int sd = -1; sd <= 1; sd += 2) {
        float x = 0.5f + sd * 0.072f;
        Field eye = b.E(x, 0.455f, 0.03f, 0.02f);
        b.Ink(eye, Color::Hex(0xFFFFFF));
        // Clipped to the eye because, unlike in Eyes, there is no dark rim to hide an iris that
        // reaches past the white.
        b.Ink(b.E(x + 0.004f, 0.458f, 0.015f, 0.017f).Intersect(eye), Color::Hex(0x3A6B3A));
        // The lid line is mirrored by sd: it starts on the nose side at 0.445 and rises to 0.437
        // beyond the outer corner.
        b.Ink(b.Line(x - sd * 0.03f, 0.445f, x + sd * 0.04f, 0.437f, 0.009f), kLine);
    }
    Brows(b, 0.39f, 0.075f, -0.006f, 0.007f, hair.Scaled(0.6f));
    Nose(b, 0.51f);
    // smirk
    b.Ink(b.Smooth({{0.45f, 0.565f}, {0.5f, 0.575f}, {0.56f, 0.555f}, {0.5f, 0.595f}}),
          Color::Hex(0xC0242F));
    // hoops
    for (int sd = -1; sd <= 1; sd += 2) {
        // The hoop's top, 0.54 - 0.03 = 0.51, meets the bottom of the ear that Face draws at 0.42
        // + 0.03 + 0.06.
        Field hoop = b.E(0.5f + sd * 0.185f, 0.54f, 0.025f, 0.03f);
        b.Ink(hoop.Subtract(hoop.Grown(-b.Px(0.008f))), Color::Hex(0xF7C53B));
    }
    // swept fringe
    Field fringe = b.Smooth({{0.3f, 0.42f},
                             {0.3f, 0.25f},
                             {0.42f, 0.17f},
                             {0.6f, 0.17f},
                             {0.71f, 0.26f},
                             {0.71f, 0.4f},
                             {0.64f, 0.28f},
                             {0.45f, 0.36f}});
    b.Part(fringe, hair);
    b.c.Fill(b.E(0.56f, 0.21f, 0.08f, 0.02f), Solid(Color{1, 1, 1, 1}), 0.2f);
}

void Steve(const Bust& b) {
    // proud bull specialist with a short fuse: buzz cut, heavy brows, scowl, team jersey
    Color skin = Color::Hex(0xD9A077), hair = Color::Hex(0x2A1D16);
    Field body = Shoulders(b, 0.42f);
    b.Part(body, Color::Hex(0x1E8A4C));
    // The stripe is wider than the body and is clipped to it, so it reaches both sides and follows
    // the silhouette.
    b.Ink(b.RR(0.5f, 0.95f, 0.6f, 0.03f, 0).Intersect(body), Color::Hex(0xF2EEE3));
    b.Part(b.E(0.5f, 0.75f, 0.09f, 0.04f), Color::Hex(0xF2EEE3), 0.012f);
    b.Shade(body, 0.05f, 0.0f, 0.15f);
    // little bull's-eye badge on the chest
    b.Ink(b.E(0.66f, 0.88f, 0.035f, 0.035f), Color::Hex(0x1A1A1A));
    b.Ink(b.E(0.66f, 0.88f, 0.022f, 0.022f), Color::Hex(0x1E8A4C));
    b.Ink(b.E(0.66f, 0.88f, 0.011f, 0.011f), Color::Hex(0xC8272D));
    Face(b, skin, 0.2f, 0.235f, 0.43f);
    // stubble
    b.c.Fill(b.E(0.5f, 0.53f, 0.16f, 0.12f)
                 .Intersect(b.E(0.5f, 0.43f, 0.2f, 0.235f))
                 .Subtract(b.E(0.5f, 0.47f, 0.16f, 0.08f)),
             Solid(Color::Hex(0x4A3428)), 0.35f);
    Eyes(b, 0.455f, 0.075f, 0.018f);
    Brows(b, 0.41f, 0.078f, -0.022f, 0.014f, hair);
    Nose(b, 0.515f);
    // clenched scowl
    b.Part(b.RR(0.5f, 0.575f, 0.05f, 0.012f, 0.008f), Color::Hex(0xFFFFFF), 0.009f);
    b.Ink(b.Line(0.455f, 0.59f, 0.44f, 0.6f, 0.006f), kLine);
    b.Ink(b.Line(0.545f, 0.59f, 0.56f, 0.6f, 0.006f), kLine);
    // buzz cut with a flat top
    Field h = b.Smooth({{0.3f, 0.36f},
                        {0.3f, 0.24f},
                        {0.4f, 0.17f},
                        {0.6f, 0.17f},
                        {0.7f, 0.24f},
                        {0.7f, 0.36f},
                        {0.6f, 0.29f},
                        {0.4f, 0.29f}});
    b.Part(h, hair);
    // anger mark
    for (int i = 0; i < 4; ++i) {
        // Starts at 45 degrees and steps by 90, in radians. The strokes run from radius 0.02 to
        // 0.045, which leaves the middle of the cross open.
        float a = 0.785f + i * 1.5708f;
        b.Ink(b.Line(0.74f + 0.02f * std::cos(a), 0.26f + 0.02f * std::sin(a),
                     0.74f + 0.045f * std::cos(a), 0.26f + 0.045f * std::sin(a), 0.009f),
              Color::Hex(0xE8553A));
    }
}

void Bartender(const Bust& b) {
    // calm veteran: slicked grey hair, moustache, white shirt, dark waistcoat, red bow tie
    Color skin = Color::Hex(0xEEC19C), hair = Color::Hex(0xB9BCC2);
    Field body = Shoulders(b, 0.37f);
    b.Part(body, Color::Hex(0xF4F1E8));
    // Cutting the V out of the body itself keeps the waistcoat's outer edge equal to the shirt's,
    // and the shirt painted before shows through the opening.
    Field vest = body.Subtract(b.Poly({{0.4f, 0.72f}, {0.6f, 0.72f}, {0.5f, 0.98f}}));
    b.Part(vest, Color::Hex(0x2C2E38), 0.012f);
    for (int i = 0; i < 2; ++i)
        b.Ink(b.E(0.5f, 1.0f + i * 0.05f, 0.012f, 0.012f), Color::Hex(0xC8A24A));
    b.Shade(vest, 0.05f, 0.0f, 0.18f);
    Field tie = b.Poly({{0.5f, 0.77f}, {0.43f, 0.74f}, {0.43f, 0.81f}})
                    .Union(b.Poly({{0.5f, 0.77f}, {0.57f, 0.74f}, {0.57f, 0.81f}}));
    b.Part(tie, Color::Hex(0xB3262E), 0.012f);
    b.Part(b.E(0.5f, 0.775f, 0.018f, 0.02f), Color::Hex(0x8E1C22), 0.01f);
    Face(b, skin, 0.19f, 0.235f);
    // calm, half-closed eyes
    for (int sd = -1; sd <= 1; sd += 2) {
        float x = 0.5f + sd * 0.075f;
        // These eyes are drawn by hand instead of through Eyes: a flat lid line with a low sliver
        // of pupil just beneath it, and no white.
        b.Ink(b.Line(x - 0.03f, 0.455f, x + 0.03f, 0.455f, 0.008f), kLine);
        b.Ink(b.E(x, 0.462f, 0.02f, 0.008f), Color::Hex(0x2A1A12));
    }
    Brows(b, 0.405f, 0.078f, 0.0f, 0.009f, hair.Scaled(0.75f));
    Nose(b, 0.51f);
    Field moustache = b.Smooth({{0.43f, 0.56f},
                                {0.46f, 0.535f},
                                {0.5f, 0.545f},
                                {0.54f, 0.535f},
                                {0.57f, 0.56f},
                                {0.5f, 0.565f}});
    b.Part(moustache, hair.Scaled(0.85f), 0.01f);
    b.Ink(b.Line(0.48f, 0.59f, 0.52f, 0.59f, 0.006f), kLine);
    // slicked back hair, side parting
    Field h = b.Smooth({{0.3f, 0.4f},
                        {0.3f, 0.26f},
                        {0.38f, 0.18f},
                        {0.5f, 0.16f},
                        {0.63f, 0.18f},
                        {0.7f, 0.26f},
                        {0.7f, 0.38f},
                        {0.66f, 0.28f},
                        {0.42f, 0.27f},
                        {0.35f, 0.32f}});
    b.Part(h, hair);
    b.Ink(b.Line(0.42f, 0.2f, 0.4f, 0.27f, 0.006f), hair.Scaled(0.7f));
    b.c.Fill(b.E(0.56f, 0.2f, 0.08f, 0.02f), Solid(Color{1, 1, 1, 1}), 0.3f);
}

void Bunny(const Bust& b) {
    // the house star: blonde waves, bunny-ear band, sequined jacket, a wink
    Color skin = Color::Hex(0xF8D2B4), hair = Color::Hex(0xF2C45A);
    // The ears come first so that the hair covers their bases. Their tips are placed at y = -0.04,
    // above the unit box, so the canvas needs some room above y0 for them to show.
    Field ears =
        b.Smooth({{0.36f, 0.2f}, {0.32f, 0.06f}, {0.36f, -0.04f}, {0.41f, 0.05f}, {0.42f, 0.18f}})
            .Union(b.Smooth(
                {{0.58f, 0.18f}, {0.6f, 0.04f}, {0.66f, -0.04f}, {0.69f, 0.06f}, {0.64f, 0.2f}}));
    b.Part(ears, Color::Hex(0x1C1420));
    b.Ink(b.E(0.375f, 0.08f, 0.015f, 0.05f), Color::Hex(0xF47AB0));
    b.Ink(b.E(0.645f, 0.08f, 0.015f, 0.05f), Color::Hex(0xF47AB0));
    Field back = b.Smooth({{0.25f, 0.82f},
                           {0.22f, 0.48f},
                           {0.28f, 0.22f},
                           {0.5f, 0.14f},
                           {0.72f, 0.22f},
                           {0.78f, 0.48f},
                           {0.75f, 0.82f},
                           {0.5f, 0.76f}});
    b.Part(back, hair.Scaled(0.85f));
    Field body = Shoulders(b, 0.37f);
    b.Part(body, Color::Hex(0xC2187A));
    // sequins
    for (int yy = 0; yy < 6; ++yy)
        for (int xx = 0; xx < 16; ++xx) {
            // Odd rows move by 0.03, half the column spacing, so the dots are staggered like
            // bricks. Dots that fall outside the jacket vanish in the intersection.
            float x = 0.06f + xx * 0.06f + (yy % 2) * 0.03f, y = 0.78f + yy * 0.05f;
            b.c.Fill(b.E(x, y, 0.012f, 0.012f).Intersect(body),
                     Solid(((xx + yy) % 3 == 0) ? Color::Hex(0xFFF0A8) : Color::Hex(0xF47AB0)),
                     0.9f);
        }
    b.Part(b.Poly({{0.42f, 0.74f}, {0.5f, 0.86f}, {0.58f, 0.74f}}), skin.Scaled(0.9f), 0.01f);
    Face(b, skin, 0.18f, 0.225f);
    // one eye open with lashes, one winking
    float lx = 0.425f, rx = 0.575f;
    b.Ink(b.E(lx, 0.455f, 0.028f, 0.028f).Grown(b.Px(0.006f)), kLine);
    b.Ink(b.E(lx, 0.455f, 0.028f, 0.028f), Color::Hex(0xFFFFFF));
    b.Ink(b.E(lx, 0.46f, 0.018f, 0.02f), Color::Hex(0x3A5FA8));
    b.Ink(b.E(lx - 0.007f, 0.45f, 0.006f, 0.006f), Color::Hex(0xFFFFFF));
    b.Ink(b.Line(lx - 0.035f, 0.43f, lx - 0.045f, 0.42f, 0.005f), kLine);
    // A thin closed sliver: the upper edge peaks at 0.445 and the lower at 0.452, between corners
    // at 0.46, so it reads as a shut lid curving upwards.
    b.Ink(b.Smooth({{rx - 0.03f, 0.46f}, {rx, 0.445f}, {rx + 0.03f, 0.46f}, {rx, 0.452f}}), kLine);
    Brows(b, 0.4f, 0.075f, 0.004f, 0.006f, hair.Scaled(0.6f));
    Nose(b, 0.51f);
    Field smile = b.E(0.5f, 0.56f, 0.055f, 0.035f).Intersect(b.RR(0.5f, 0.59f, 0.1f, 0.03f, 0));
    b.Part(smile, Color::Hex(0xB0203A), 0.009f);
    b.Ink(b.RR(0.5f, 0.567f, 0.045f, 0.008f, 0.006f).Intersect(smile), Color::Hex(0xFFFFFF));
    // wavy fringe and the band
    Field fringe = b.Smooth({{0.3f, 0.42f},
                             {0.29f, 0.27f},
                             {0.4f, 0.18f},
                             {0.6f, 0.18f},
                             {0.71f, 0.27f},
                             {0.7f, 0.42f},
                             {0.64f, 0.31f},
                             {0.56f, 0.34f},
                             {0.5f, 0.29f},
                             {0.42f, 0.34f},
                             {0.36f, 0.3f}});
    b.Part(fringe, hair);
    // An ellipse minus the same ellipse moved down by 0.025 leaves a thin arc along the top, from
    // 0.15 to 0.175 on the midline. The box then trims the arc's lower ends at y = 0.26.
    Field band = b.E(0.5f, 0.25f, 0.2f, 0.1f)
                     .Subtract(b.E(0.5f, 0.275f, 0.2f, 0.1f))
                     .Intersect(b.RR(0.5f, 0.2f, 0.22f, 0.06f, 0));
    b.Ink(band, Color::Hex(0x1C1420));
    b.c.Fill(b.E(0.45f, 0.22f, 0.07f, 0.02f), Solid(Color{1, 1, 1, 1}), 0.25f);
    // beauty spark
    Field star = PolygonField(b.W(), b.H(), [&] {
        std::vector<Vec2> p;
        // The centre is mapped to pixels here and the radii by Px, which is why the points go to
        // PolygonField directly and not through Poly.
        Vec2 c0 = b.P(0.72f, 0.6f);
        for (int i = 0; i < 8; ++i) {
            // Eight corners 45 degrees apart, the first pointing straight up because y grows
            // downwards.
            float a = 3.14159f * i / 4 - 3.14159f / 2;
            // Even corners are long and odd ones short, which gives a star with four points.
            float r = b.Px(i % 2 ? 0.014f : 0.04f);
            p.push_back({c0.x + r * std::cos(a), c0.y + r * std::sin(a)});
        }
        return p;
    }());
    b.Part(star, Color::Hex(0xFFF0A8), 0.008f);
}

}  // namespace

// x0, y0 and size are canvas pixels. The bust is painted over whatever the canvas already holds;
// there is no clipping to the box, so parts placed beyond the unit range can mark pixels around
// it.
void DrawPortraitBust(Canvas& c, int who, float x0, float y0, float size) {
    Bust b{c, x0, y0, size};
    switch (who) {
        case 0:
            Charlie(b);
            break;
        case 1:
            Bob(b);
            break;
        case 2:
            Sarah(b);
            break;
        case 3:
            Steve(b);
            break;
        case 4:
            Bartender(b);
            break;
        // Takes 5 and also any value outside 0 to 5, so an unknown index still yields a portrait
        // and no error.
        default:
            Bunny(b);
            break;
    }
}

}  // namespace spritegen
