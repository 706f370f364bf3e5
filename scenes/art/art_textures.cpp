/*
 * Paints the board, wood, slate and glow pictures in code and registers them by name.
 * EnsureArtTextures gives Store a name, a size and a painter for each; Store only wraps the
 * painter, so no pixel is computed until the texture library calls it and takes the canvas's
 * bytes. The size passed to Store is stated apart from the canvas the painter makes, so the two
 * must be changed together.
 */
#include "scenes/art/art_textures.h"

#include <cmath>
#include <functional>

#include "platform/render/renderers.h"
#include "scenes/art/art_paint.h"

namespace darts::art {

namespace {

// Painted when the renderer first draws it (or read from the build's copy), never headless.
void Store(const std::string& name, int width, int height, std::function<Canvas()> paint) {
    // The first registration of a name wins, which makes repeated calls harmless.
    if (TextureLibrary::Has(name)) return;
    // The lambda owns the painter because it runs after Store has returned.
    TextureLibrary::SetPainter(
        name, width, height, [paint = std::move(paint)] { return paint().Bytes(); },
        PaintedCopyPath(name));
}

// Pressed fibres: mostly light, with short dark flecks, so the areas read as sisal.
Canvas Sisal() {
    const int n = 128;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // 128 pixels over 8 are 16 noise cells, equal to the period, so the picture tiles. The
            // base brightness runs from 0.86 to 0.98.
            float v = 0.86f + 0.12f * FractalNoise(x / 8.0f, y / 8.0f, 16, 16, 3, 11);
            // Halving x gives pairs of pixels the same hash, so a dark fleck is two pixels wide
            // and one high.
            float fleck = Hash01(x / 2, y, 5);
            if (fleck > 0.93f) v -= 0.12f;
            if (Hash01(x, y, 9) > 0.97f) v += 0.06f;
            c.Set(x, y, Color(v, v, v * 0.98f, 1));
        }
    return c;
}

Canvas Number(int number) {
    Canvas c(128, 80);
    float w = 0;
    std::vector<Stroke> s = TextStrokes(std::to_string(number), 56, w);
    // 56 high with 12 below puts the baseline at row 68 and the top at row 12. The loop flips y,
    // since strokes have y up and the canvas has y down.
    float ox = (128 - w) * 0.5f, oy = 12;
    for (Stroke& st : s)
        for (Vec2& p : st) p = {ox + p.x, 80 - oy - p.y};
    // A dark halo first keeps the white figure crisp against the ring.
    c.DrawStrokes(s, 15, Color(0.04f, 0.04f, 0.04f, 0.9f));
    // 9.5 over 15 leaves 2.75 pixels of halo on each side.
    c.DrawStrokes(s, 9.5f, Color::Hex(0xF4F1EA));
    return c;
}

// Four vertical planks of dark stained wood, tiling both ways.
Canvas Planks() {
    const int n = 256, plank = 64;
    Canvas c(n, n);
    const Color dark = Color::Hex(0x2B1A12), mid = Color::Hex(0x3E2619),
                light = Color::Hex(0x5A3722);
    for (int p = 0; p < n / plank; ++p) {
        // One tone per plank: 0.25 goes 0.3 of the way from mid to light, 0.8 goes 0.3 of the way
        // to dark.
        float tone = Hash01(p, 0, 21);
        Color base = tone < 0.5f ? Mix(mid, light, tone * 1.2f) : Mix(mid, dark, (tone - 0.5f));
        int joint = int(Hash01(p, 1, 21) * n);
        for (int y = 0; y < n; ++y)
            for (int lx = 0; lx < plank; ++lx) {
                int x = p * plank + lx;
                // The seed changes with p, so neighbouring planks do not share a grain pattern.
                float warp = FractalNoise(x / 16.0f, y / 32.0f, 16, 8, 3, 33 + uint32_t(p));
                // Without warp a grain line repeats about every 11.5 pixels across the plank; the
                // warp shifts the phase and bends the lines.
                float grain = 0.5f + 0.5f * std::sin((lx / 3.1f + warp * 9.0f) * 1.7f);
                float fine = FractalNoise(x / 2.0f, y / 24.0f, 128, 11, 2, 44);
                float k = 0.78f + 0.16f * grain + 0.14f * fine;
                int dy = std::abs(y - joint);
                // Two dark columns on the left and one on the right meet the next plank's as a gap
                // three pixels wide.
                if (lx < 2 || lx >= plank - 1)
                    k *= 0.35f;  // the gap between planks
                else if (lx < 4)
                    k *= 0.75f;
                // The second test wraps the joint round the picture's edge: with joint 0, rows 0,
                // 1 and 255 darken, three rows as for any other joint.
                if (dy < 2 || dy > n - 2) k *= 0.45f;  // end joint
                c.Set(x, y, Color(base.r * k, base.g * k, base.b * k, 1));
            }
    }
    return c;
}

// The rule board's slate with ruled chalk columns and a few smudges.
Canvas Slate() {
    const int w = 256, h = 352;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float n = FractalNoise(x / 32.0f, y / 32.0f, 8, 11, 4, 71);
            float smudge = FractalNoise(x / 64.0f, y / 48.0f, 4, 7, 3, 72);
            // Only smudge noise above 0.55 shows: 0.75 adds 0.07 to a base of 0.10 to 0.15.
            float v = 0.10f + 0.05f * n + std::max(0.0f, smudge - 0.55f) * 0.35f;
            c.Set(x, y, Color(v * 0.92f, v * 1.02f, v, 1));
        }
    // Chalk is drawn on its own clear canvas so that the grain below can thin it without touching
    // the slate.
    Canvas chalk(w, h);
    const Color white = Color::Hex(0xF2EEE3);
    float tw = 0;
    std::vector<Stroke> title = TextStrokes("DARTS", 34, tw);
    for (Stroke& st : title)
        for (Vec2& p : st) p = {(w - tw) * 0.5f + p.x, 58 - p.y};
    chalk.DrawStrokes(title, 4.5f, white);
    std::vector<Stroke> rules = {
        {{18, 74}, {238, 72}},                                   // under the title
        {{128, 84}, {127, 336}},                                 // between the two columns
        {{16, 14}, {240, 16}, {239, 338}, {17, 336}, {16, 14}},  // the chalked border
    };
    // Six rows from y = 120 to 300, each with one line per column, tilted opposite ways by a pixel
    // to look hand drawn.
    for (int r = 0; r < 6; ++r) {
        float y = 120 + r * 36.0f;
        rules.push_back({{26, y}, {118, y + 1}});
        rules.push_back({{138, y + 1}, {230, y}});
    }
    chalk.DrawStrokes(rules, 2.6f, Color(white.r, white.g, white.b, 0.85f));
    // Chalk is grainy: the slate shows through in specks.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color k = chalk.Get(x, y);
            if (k.a <= 0) continue;
            float grain = 0.45f + 0.55f * Hash01(x, y, 77);
            // The chalk's alpha goes in as coverage with an opaque colour, so it counts once. Full
            // chalk ends between about 0.38 and 0.85, never hiding the slate completely.
            c.Blend(x, y, Color(k.r, k.g, k.b, 1), k.a * grain * 0.85f);
        }
    return c;
}

Canvas Glow() {
    const int n = 64;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured at pixel centres, which keeps the glow symmetric: the outer columns sit at
            // -0.984 and 0.984.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = Clamp01(1 - r);
            // Smoothstep eases both the centre and the rim. At r = 0.92 the alpha is only about
            // 0.02, so GlowPatch can cut its corners off there unnoticed.
            c.Set(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
        }
    return c;
}

}  // namespace

std::string NumberTextureName(int number) {
    return "art_board_num_" + std::to_string(number);
}

void EnsureArtTextures() {
    Store(kTexSisal, 128, 128, Sisal);
    // n is captured by value because the painter runs after the loop has moved on.
    for (int n = 1; n <= 20; ++n) Store(NumberTextureName(n), 128, 80, [n] { return Number(n); });
    Store(kTexPlanks, 256, 256, Planks);
    Store(kTexSlate, 256, 352, Slate);
    Store(kTexGlow, 64, 64, Glow);
}

std::string PaintedCopyPath(const std::string& name) {
    return "Painted/" + name + ".rgba";
}

}  // namespace darts::art
