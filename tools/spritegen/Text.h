#pragma once

// Text for the sprites: the game's one type family, found through fontconfig and drawn
// with FreeType into a signed distance field, so words get outlines like any other shape.

#include <string>

#include "tools/spritegen/Raster.h"

namespace spritegen {

enum class Weight { Bold, Regular };

// Where and how big one line of text goes in a sprite.
struct TextSpec {
    std::string text;
    Weight weight = Weight::Bold;
    float px = 48;         // em size in pixels before fitting
    float cx = 0, cy = 0;  // centre of the ink box
    float maxW = 1e9f;     // the line is scaled down to fit
    float maxH = 1e9f;
    float condense = 1.0f;  // horizontal squeeze
    float tracking = 0;     // extra pixels between glyphs
    float italic = 0;       // shear of x by y
    std::string vRef;       // when set, vertical centring uses this text's ink box
};

class TextRenderer {
public:
    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Finds and opens both weights; on failure returns false and says why.
    bool Init(std::string& error);
    Field Render(const TextSpec& spec, int w, int h) const;

private:
    struct Ink {
        float x0, y0, x1, y1;
    };
    void* Face(Weight w) const;
    // Coverage of the line at `scale` times its size, pen starting at the origin; ink box out.
    void Draw(const TextSpec& spec, float px, int k, float ox, float oy, std::vector<float>* mask,
              int mw, int mh, Ink* ink) const;

    void* mLib = nullptr;
    void* mBold = nullptr;
    void* mRegular = nullptr;
};

}  // namespace spritegen
