/*
 * Packs images into one RGBA atlas, and reads and writes PNG files and the text index of regions.
 * PackAtlas tries many layouts from SkylinePack and MaxRectsPack over several bin widths and cell
 * orders, keeps the one with the smallest area, then copies in each image with its padding
 * coloured by BleedEdges and sets the region's x and y. The packers see only padded sizes and give
 * positions in the order of the cells passed in, which PackAtlas maps back to region indexes.
 * Regions and images are parallel lists, so each region's w and h must match its image.
 */
#include "tools/spritegen/Atlas.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <sstream>

namespace spritegen {

namespace {

struct Cell {
    // Place in the lists of regions and images, carried along so that it survives sorting.
    size_t index;
    int w, h;  // with padding
};

// Skyline bottom-left packing at a given width; returns the height used, or -1 when a cell
// is too wide. Each cell goes where its top edge ends lowest, leftmost on a tie.
int SkylinePack(const std::vector<Cell>& cells, int width, std::vector<std::pair<int, int>>& pos) {
    // One flat stretch of the skyline. The list runs from left to right and covers the whole width
    // without gaps, and y is the height already filled there.
    struct Seg {
        int x, y, w;
    };
    std::vector<Seg> sky = {{0, 0, width}};
    pos.assign(cells.size(), {0, 0});
    int used = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        // Width is the only way to fail: any narrower cell fits at least at x 0. Height has no
        // limit here, so PackAtlas checks it.
        if (c.w > width) return -1;
        int bestY = -1, bestX = 0;
        size_t bestSeg = 0;
        for (size_t s = 0; s < sky.size(); ++s) {
            // Segments are sorted by x, so once one starts too far right, the rest do too.
            if (sky[s].x + c.w > width) break;
            int y = 0, span = 0;
            for (size_t t = s; t < sky.size() && span < c.w; ++t) {
                // A cell rests on the highest segment beneath it. Over segments of height 4 (width
                // 6) and 0 (width 4), a cell 5 wide at x 0 rests at 4, while one 4 wide at x 6
                // rests at 0.
                y = std::max(y, sky[t].y);
                span += sky[t].w;
            }
            // The cell's height is the same at every place, so comparing where it rests also
            // compares its top edge.
            if (bestY < 0 || y < bestY) {
                bestY = y;
                bestX = sky[s].x;
                bestSeg = s;
            }
        }
        pos[i] = {bestX, bestY};
        used = std::max(used, bestY + c.h);
        // Replace the covered part of the skyline by the new top edge.
        Seg top{bestX, bestY + c.h, c.w};
        std::vector<Seg> next(sky.begin(), sky.begin() + bestSeg);
        next.push_back(top);
        int end = bestX + c.w;
        for (size_t t = bestSeg; t < sky.size(); ++t) {
            int s0 = sky[t].x, s1 = sky[t].x + sky[t].w;
            // Segments fully under the cell vanish, and one that sticks out keeps its right-hand
            // part. A 4x3 cell on an empty skyline of width 10 leaves height 3 over 0..4 and
            // height 0 over 4..10.
            if (s1 <= end) continue;
            if (s0 < end)
                next.push_back({end, sky[t].y, s1 - end});
            else
                next.push_back(sky[t]);
        }
        // merge neighbours of equal height
        sky.clear();
        for (const Seg& s : next) {
            if (!sky.empty() && sky.back().y == s.y)
                sky.back().w += s.w;
            else
                sky.push_back(s);
        }
    }
    return used;
}

struct Rect {
    int x, y, w, h;
};

// How a free rectangle is chosen for a cell; each suits some mixes of sizes better.
enum class FitRule { BottomLeft, ShortSide, Area, Contact, Num };

// Length along which two ranges touch.
int Touch(int a0, int a1, int b0, int b1) {
    // The ranges 0..10 and 6..20 touch along 4; ranges that are apart give 0.
    return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

// Maximal-rectangles packing into a width x height bin, choosing at each step the best
// (cell, place) pair over all cells left; returns the height used, or -1 when they do not fit.
int MaxRectsPack(const std::vector<Cell>& cells, int width, int height, FitRule rule,
                 std::vector<std::pair<int, int>>& pos) {
    // Free rectangles may overlap one another, so a placed box has to be cut out of all of them,
    // not just the one it was put in.
    std::vector<Rect> freeRects = {{0, 0, width, height}};
    std::vector<Rect> placed;
    std::vector<char> done(cells.size(), 0);
    pos.assign(cells.size(), {0, 0});
    int used = 0;
    // Lower scores are better; the second breaks ties, then the earlier cell and place win.
    auto score = [&](const Rect& f, const Cell& c, long long& s1, long long& s2) {
        switch (rule) {
            case FitRule::BottomLeft:
                s1 = f.y + c.h;
                s2 = f.x;
                break;
            case FitRule::ShortSide:
                // Prefers the place with the narrowest leftover strip: a 48x30 cell in a 50x40
                // space scores 2, then 10 for ties.
                s1 = std::min(f.w - c.w, f.h - c.h);
                s2 = std::max(f.w - c.w, f.h - c.h);
                break;
            case FitRule::Area:
                // Widened before multiplying so that large areas do not overflow an int.
                s1 = (long long)f.w * f.h - (long long)c.w * c.h;
                s2 = std::min(f.w - c.w, f.h - c.h);
                break;
            case FitRule::Contact: {
                // Counts how much of the cell's outline would lie against the bin's walls or
                // placed cells. More contact is better, so the score is its negative.
                long long touch = 0;
                if (f.x == 0) touch += c.h;
                if (f.x + c.w == width) touch += c.h;
                if (f.y == 0) touch += c.w;
                if (f.y + c.h == height) touch += c.w;
                for (const Rect& p : placed) {
                    if (p.x + p.w == f.x || f.x + c.w == p.x)
                        touch += Touch(p.y, p.y + p.h, f.y, f.y + c.h);
                    if (p.y + p.h == f.y || f.y + c.h == p.y)
                        touch += Touch(p.x, p.x + p.w, f.x, f.x + c.w);
                }
                s1 = -touch;
                s2 = f.y + c.h;
                break;
            }
            // Num only bounds the loops in PackAtlas and is never passed as a rule; a new rule
            // belongs before it.
            case FitRule::Num:
                break;
        }
    };
    for (size_t n = 0; n < cells.size(); ++n) {
        long long best1 = 0, best2 = 0;
        size_t bestCell = cells.size(), bestFree = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (done[i]) continue;
            const Cell& c = cells[i];
            for (size_t f = 0; f < freeRects.size(); ++f) {
                const Rect& r = freeRects[f];
                if (r.w < c.w || r.h < c.h) continue;
                long long s1 = 0, s2 = 0;
                score(r, c, s1, s2);
                // bestCell equal to the number of cells means that nothing has been found yet. The
                // strict comparisons let the first candidate win a tie, so the order of the cells
                // still matters.
                if (bestCell == cells.size() || s1 < best1 || (s1 == best1 && s2 < best2)) {
                    best1 = s1;
                    best2 = s2;
                    bestCell = i;
                    bestFree = f;
                }
            }
        }
        // None of the remaining cells fits into any free rectangle, so the whole attempt fails.
        if (bestCell == cells.size()) return -1;
        const Cell& c = cells[bestCell];
        Rect box{freeRects[bestFree].x, freeRects[bestFree].y, c.w, c.h};
        done[bestCell] = 1;
        pos[bestCell] = {box.x, box.y};
        placed.push_back(box);
        used = std::max(used, box.y + box.h);
        // Split every free rectangle the new box overlaps into the up to four parts around it.
        std::vector<Rect> next;
        for (const Rect& r : freeRects) {
            // Rectangles that merely share an edge with the box do not overlap it and stay whole.
            if (box.x >= r.x + r.w || box.x + box.w <= r.x || box.y >= r.y + r.h ||
                box.y + box.h <= r.y) {
                next.push_back(r);
                continue;
            }
            // Each part keeps the full height or width of the old rectangle, so parts may overlap.
            // A 4x3 box in the corner of a 10x10 space leaves 6x10 beside it and 10x7 beyond it.
            if (box.x > r.x) next.push_back({r.x, r.y, box.x - r.x, r.h});
            if (box.x + box.w < r.x + r.w)
                next.push_back({box.x + box.w, r.y, r.x + r.w - box.x - box.w, r.h});
            if (box.y > r.y) next.push_back({r.x, r.y, r.w, box.y - r.y});
            if (box.y + box.h < r.y + r.h)
                next.push_back({r.x, box.y + box.h, r.w, r.y + r.h - box.y - box.h});
        }
        // Drop free rectangles that lie inside another one.
        freeRects.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < next.size() && !inside; ++j) {
                if (i == j) continue;
                const Rect& a = next[i];
                const Rect& b = next[j];
                bool contained =
                    a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
                // of two equal ones keep the first
                bool equal = a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
                // Without the test for equal ones, two identical rectangles would each count as
                // inside the other, both would go, and their space would be lost.
                inside = contained && (!equal || j < i);
            }
            if (!inside) freeRects.push_back(next[i]);
        }
    }
    return used;
}

// Gives fully transparent pixels the colour of their inked neighbours, so that filtering
// at region edges does not pull in black.
void BleedEdges(Image& img) {
    std::vector<uint8_t> known(size_t(img.w) * img.h);
    for (size_t i = 0; i < known.size(); ++i) known[i] = img.px[i * 4 + 3] > 0;
    // Each pass spreads colour by one pixel, so this many passes carry it across the whole
    // padding.
    for (int pass = 0; pass < kPadding + 1; ++pass) {
        // Pixels coloured in this pass count as sources only in the next one; otherwise colour
        // would run along the scan direction within a single pass.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) {
                size_t i = size_t(y) * img.w + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h) continue;
                        size_t j = size_t(ny) * img.w + nx;
                        if (!known[j]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += img.px[j * 4 + k];
                        ++n;
                    }
                }
                if (!n) continue;
                // Adding n / 2 rounds to the nearest value. Alpha is left at 0, so the pixel stays
                // invisible.
                for (int k = 0; k < 3; ++k) img.px[i * 4 + k] = uint8_t((sum[k] + n / 2) / n);
                next[i] = 1;
            }
        }
        known.swap(next);
    }
}

}  // namespace

bool PackAtlas(std::vector<Region>& regions, const std::vector<Image>& images, Image& atlas) {
    std::vector<Cell> cells;
    for (size_t i = 0; i < regions.size(); ++i)
        cells.push_back({i, regions[i].w + 2 * kPadding, regions[i].h + 2 * kPadding});
    // No single order packs every mix of sizes tightly, so several are tried; the name makes
    // each order total, so the layout never depends on the order of the list.
    using Key = std::function<long long(const Cell&)>;
    // The factor 65536 makes the first side decide and the second break ties, which holds while
    // sides are below 65536. Sorting puts the largest key first, so small cells come late and can
    // fill gaps.
    const Key keys[] = {
        [](const Cell& c) { return (long long)c.h * 65536 + c.w; },
        [](const Cell& c) { return (long long)c.w * 65536 + c.h; },
        [](const Cell& c) { return (long long)c.w * c.h; },
        [](const Cell& c) { return (long long)std::max(c.w, c.h) * 65536 + std::min(c.w, c.h); },
        [](const Cell& c) { return (long long)c.w + c.h; },
    };
    std::vector<std::vector<Cell>> orders;
    for (const Key& key : keys) {
        std::vector<Cell> order = cells;
        std::sort(order.begin(), order.end(), [&](const Cell& a, const Cell& b) {
            if (key(a) != key(b)) return key(a) > key(b);
            return regions[a.index].name < regions[b.index].name;
        });
        orders.push_back(std::move(order));
    }
    // For each bin width the packing that uses the least height, cropped to the box its cells
    // cover; over all widths the smallest such area, on a tie the squarer one.
    int bestW = 0, bestH = 0;
    long long bestArea = -1;
    std::vector<std::pair<int, int>> pos, bestPos;  // by region index
    for (int w = 64; w <= kMaxAtlasSize; w <<= 1) {
        int least = -1;
        std::vector<std::pair<int, int>> leastPos;
        // Must be called with the result of a packing just run: pos then holds that packing's
        // positions in the sequence of the order, and they are stored by region index here.
        auto consider = [&](const std::vector<Cell>& order, int used) {
            if (used < 0 || (least >= 0 && used >= least)) return;
            least = used;
            leastPos.assign(regions.size(), {0, 0});
            for (size_t c = 0; c < order.size(); ++c) leastPos[order[c].index] = pos[c];
        };
        for (const std::vector<Cell>& order : orders) {
            consider(order, SkylinePack(order, w, pos));
            for (int r = 0; r < int(FitRule::Num); ++r)
                consider(order, MaxRectsPack(order, w, kMaxAtlasSize, FitRule(r), pos));
        }
        // Greedy rules leave a ragged top; a lower bin, whose floor the rules then see, often
        // still takes them all. Lowered step by step while it does.
        for (int step = 0; step < 8 && least > 0; ++step) {
            // The target drops by a 32nd, but by at least 8: from 640 to 620, from 100 to 92.
            // MaxRectsPack treats it as a hard limit and returns -1 when the cells do not fit.
            int target = least - std::max(8, least / 32);
            if (target <= 0) break;
            for (const std::vector<Cell>& order : orders)
                for (int r = 0; r < int(FitRule::Num); ++r)
                    consider(order, MaxRectsPack(order, w, target, FitRule(r), pos));
            // No packing reached the target, so lower ones are not tried.
            if (least > target) break;
        }
        // SkylinePack has no height limit, so its best result can still be too tall.
        if (least < 0 || least > kMaxAtlasSize) continue;
        int usedW = 1;
        // Crops the bin to its rightmost cell: a 1024 bin filled only up to 900 gives an atlas 900
        // wide, so sizes need not be powers of two.
        for (const Cell& c : cells) usedW = std::max(usedW, leastPos[c.index].first + c.w);
        // With no regions the height used is 0, and the result is a transparent 1x1 atlas.
        int h = std::max(least, 1);
        long long area = (long long)usedW * h;
        if (bestArea < 0 || area < bestArea ||
            (area == bestArea && std::abs(usedW - h) < std::abs(bestW - bestH))) {
            bestArea = area;
            bestW = usedW;
            bestH = h;
            bestPos = leastPos;
        }
    }
    // Nothing has been written yet, so a failure leaves both the regions and the atlas as they
    // were.
    if (bestArea < 0) return false;
    atlas.w = bestW;
    atlas.h = bestH;
    atlas.px.assign(size_t(bestW) * bestH * 4, 0);
    for (size_t c = 0; c < cells.size(); ++c) {
        Region& r = regions[cells[c].index];
        const Image& src = images[cells[c].index];
        // Draw into a padded cell first so the bleed reaches into the padding.
        Image cell;
        cell.w = cells[c].w;
        cell.h = cells[c].h;
        cell.px.assign(size_t(cell.w) * cell.h * 4, 0);
        for (int y = 0; y < src.h; ++y)
            std::copy_n(&src.px[size_t(y) * src.w * 4], size_t(src.w) * 4,
                        &cell.px[(size_t(y + kPadding) * cell.w + kPadding) * 4]);
        BleedEdges(cell);
        int ox = bestPos[cells[c].index].first, oy = bestPos[cells[c].index].second;
        for (int y = 0; y < cell.h; ++y)
            std::copy_n(&cell.px[size_t(y) * cell.w * 4], size_t(cell.w) * 4,
                        &atlas.px[(size_t(oy + y) * bestW + ox) * 4]);
        // The region points at the image itself, past the padding on its left and top.
        r.x = ox + kPadding;
        r.y = oy + kPadding;
    }
    return true;
}

bool WritePng(const std::string& path, const Image& img) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in any later call also
    // ends in this branch, which frees the structs and closes the file.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, img.w, img.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 5);
    png_write_info(png, info);
    for (int y = 0; y < img.h; ++y)
        png_write_row(png, const_cast<png_bytep>(&img.px[size_t(y) * img.w * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so its result counts as part of the write.
    return std::fclose(f) == 0;
}

bool ReadPng(const std::string& path, Image& img) {
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, path.c_str())) return false;
    // Makes libpng convert whatever the file holds to 8-bit RGBA. It has to be set before
    // PNG_IMAGE_SIZE, which works out the buffer size from it.
    pi.format = PNG_FORMAT_RGBA;
    img.w = int(pi.width);
    img.h = int(pi.height);
    img.px.assign(PNG_IMAGE_SIZE(pi), 0);
    bool ok = png_image_finish_read(&pi, nullptr, img.px.data(), 0, nullptr) != 0;
    png_image_free(&pi);
    return ok;
}

// Fields are separated by single spaces, so the image name and region names must not contain any,
// or ParseAtlasIndex would split them.
std::string FormatAtlasIndex(const AtlasIndex& index) {
    std::ostringstream out;
    out << "atlas " << index.image << " " << index.w << " " << index.h << "\n";
    for (const Region& r : index.regions) {
        char pv[64];
        // Keeps four significant digits: 0.33333 is written as 0.3333.
        std::snprintf(pv, sizeof pv, "%.4g %.4g", r.pivotX, r.pivotY);
        out << r.name << " " << r.x << " " << r.y << " " << r.w << " " << r.h << " " << pv << "\n";
    }
    return out.str();
}

// Regions are appended to what the index already holds, so pass an empty one. After an error it
// keeps the regions read up to that line.
bool ParseAtlasIndex(const std::string& text, AtlasIndex& out, std::string& error) {
    std::istringstream in(text);
    std::string line, word;
    if (!std::getline(in, line)) {
        error = "empty atlas file";
        return false;
    }
    std::istringstream head(line);
    if (!(head >> word >> out.image >> out.w >> out.h) || word != "atlas") {
        error = "first line is not 'atlas NAME.png W H'";
        return false;
    }
    int n = 1;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty()) continue;
        std::istringstream ls(line);
        Region r;
        std::string extra;
        // The line is good only if the attempt to read one more word fails, so extra fields are
        // rejected.
        if (!(ls >> r.name >> r.x >> r.y >> r.w >> r.h >> r.pivotX >> r.pivotY) || (ls >> extra)) {
            error = "line " + std::to_string(n) + " is not 'NAME X Y W H PX PY'";
            return false;
        }
        out.regions.push_back(r);
    }
    return true;
}

// Averages blocks of f by f pixels, with f at least 1. Columns and rows that do not fill a block
// are dropped: a width of 10 with f 4 gives 2 and ignores the last two columns.
Image Downscale(const Image& img, int f) {
    Image out;
    out.w = img.w / f;
    out.h = img.h / f;
    out.px.assign(size_t(out.w) * out.h * 4, 0);
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < f; ++sy)
                for (int sx = 0; sx < f; ++sx)
                    for (int k = 0; k < 4; ++k)
                        sum[k] += img.px[(size_t(y * f + sy) * img.w + x * f + sx) * 4 + k];
            // Each channel is averaged by itself and rounded down: with f 2, a sum of 1023 gives
            // 255.
            for (int k = 0; k < 4; ++k)
                out.px[(size_t(y) * out.w + x) * 4 + k] = uint8_t(sum[k] / unsigned(f * f));
        }
    }
    return out;
}

}  // namespace spritegen
