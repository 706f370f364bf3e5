#pragma once

// Sprite atlases: packing drawn sprites into one RGBA image per collection, cropped to the
// sprites it holds, and the text index beside it ("atlas C.png W H", then
// "NAME X Y W H PX PY" per sprite).

#include <cstdint>
#include <string>
#include <vector>

namespace spritegen {

// Straight-alpha RGBA8 image.
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
};

// One named region of an atlas.
struct Region {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
};

// A parsed .atlas file.
struct AtlasIndex {
    std::string image;
    int w = 0, h = 0;
    std::vector<Region> regions;
};

// Transparent padding kept around every region.
constexpr int kPadding = 2;
constexpr int kMaxAtlasSize = 4096;

// Packs the sprites (their `w`/`h` must match the images) into the atlas of least area (no
// side needs to be a power of two: the window build keeps every texel of it in memory) and
// fills each region's x, y. Returns false when they do not fit in the largest allowed atlas.
bool PackAtlas(std::vector<Region>& regions, const std::vector<Image>& images, Image& atlas);

bool WritePng(const std::string& path, const Image& img);
bool ReadPng(const std::string& path, Image& img);
std::string FormatAtlasIndex(const AtlasIndex& index);
bool ParseAtlasIndex(const std::string& text, AtlasIndex& out, std::string& error);

// A smaller copy (box filter) for previews.
Image Downscale(const Image& img, int factor);

}  // namespace spritegen
