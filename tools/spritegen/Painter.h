#pragma once

// Draws one sprite of the list in the game's look: outlined digits and words, banners,
// windows, buttons, icons, HUD parts and the opponents' portraits.

#include <string>

#include "tools/spritegen/Raster.h"
#include "tools/spritegen/SpriteList.h"
#include "tools/spritegen/Text.h"

namespace spritegen {

// The colour set of one look (a side, gold, chalk, bust grey).
struct Palette {
    Color light, mid, dark, outline, plateTop, plateBottom;
};
Palette PaletteByName(const std::string& name);

class Painter {
public:
    explicit Painter(const TextRenderer& text) : mText(text) {}
    // Draws `def` onto a canvas of its size; false (with a reason) for an unknown kind.
    bool Draw(const SpriteDef& def, Canvas& c, std::string& error) const;

    // Building blocks shared with the portraits.
    Field Text(const SpriteDef& def, const TextSpec& spec) const;
    void OutlinedWord(Canvas& c, const Field& word, const Palette& p, float outline,
                      float shadow) const;

private:
    void Digit(const SpriteDef& d, Canvas& c) const;
    void BoardNumber(const SpriteDef& d, Canvas& c) const;
    void Stamp(const SpriteDef& d, Canvas& c) const;
    void Award(const SpriteDef& d, Canvas& c) const;
    void Ribbon(const SpriteDef& d, Canvas& c) const;
    void Plate(const SpriteDef& d, Canvas& c) const;
    void Word(const SpriteDef& d, Canvas& c) const;
    void Window(const SpriteDef& d, Canvas& c) const;
    void Button(const SpriteDef& d, Canvas& c) const;
    void IconButton(const SpriteDef& d, Canvas& c) const;
    void Icon(const SpriteDef& d, Canvas& c) const;
    void Dart(const SpriteDef& d, Canvas& c) const;
    void DartFrame(const SpriteDef& d, Canvas& c) const;
    void NamePlate(const SpriteDef& d, Canvas& c) const;
    void Bar(const SpriteDef& d, Canvas& c) const;
    void Logo(const SpriteDef& d, Canvas& c) const;
    void Card(const SpriteDef& d, Canvas& c) const;
    void Portrait(const SpriteDef& d, Canvas& c) const;
    void ClassCard(const SpriteDef& d, Canvas& c) const;
    void Vignette(const SpriteDef& d, Canvas& c) const;

    const TextRenderer& mText;
};

// Flat vector bust of opponent `who` (0..5) inside the box, drawn onto the canvas.
void DrawPortraitBust(Canvas& c, int who, float x0, float y0, float size);
// An icon shape by name as a field in a box of `size` centred at (cx, cy).
Field IconField(const std::string& icon, int w, int h, float cx, float cy, float size);

}  // namespace spritegen
