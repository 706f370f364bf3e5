#pragma once
// The sprite collections the game ships: every "<assets>/Sprites/<C>.atlas" index is read on
// first use, and sprites are looked up by their name, which is unique across collections.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace darts {

// One sprite's place in its atlas picture: x, y from the top left in pixels; the pivot as
// fractions of the size, measured from the sprite's top left as well.
struct SpriteRegion {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
};

// One atlas: its picture and its sprites.
struct SpriteCollection {
    std::string name;     // "effects" for Sprites/effects.atlas
    std::string image;    // the picture's file name as the index gives it ("effects.png")
    std::string texture;  // its resource path for the renderer ("Sprites/effects.png")
    int width = 0, height = 0;
    std::vector<SpriteRegion> regions;
};

// A sprite found by name.
struct SpriteRef {
    const SpriteCollection* collection = nullptr;
    const SpriteRegion* region = nullptr;
};

// Texture coordinates of a region: (u0, v0) the top left, (u1, v1) the bottom right, with
// v growing down the picture's rows.
struct UVRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The registry of sprite collections. Only the index text is read here; the renderer
// loads the pictures. A change of the asset folder is noticed and the indexes re-read.
class SpriteLibrary {
public:
    // The sprite of that name, or null; an unknown name is logged once per name.
    static const SpriteRef* Find(std::string_view name);
    // Like Find, without logging: for callers that only ask.
    static bool Has(std::string_view name);
    static const std::vector<SpriteCollection>& Collections();
    // Forgets what was read; the next lookup reads the indexes again.
    static void Reload();
    // Counts reloads, so holders of SpriteRef pointers know when to look again.
    static uint64_t Generation();

    static UVRect RegionUV(const SpriteCollection& c, const SpriteRegion& r);

    // Reads one index ("atlas C.png W H", then "NAME X Y W H PX PY" per line). Bad lines are
    // reported in error and skipped; false when the header itself is unusable.
    static bool ParseAtlas(std::string_view text, std::string_view collectionName,
                           SpriteCollection& out, std::string& error);
};

}  // namespace darts
