// Checks the atlases the build drew from the real sprite list for what the game's loader
// relies on: parseable indexes, every listed name once, regions apart and inside, ink in
// every sprite, matching language pairs; and that a fresh run gives the same bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "tools/spritegen/Atlas.h"
#include "tools/spritegen/SpriteList.h"

namespace fs = std::filesystem;
using namespace spritegen;

namespace {

// An atlas as read back from disk. If reading or parsing fails, the members keep their defaults,
// and the tests find the mismatch.
struct Loaded {
    AtlasIndex index;
    Image image;
};

// Runs into an empty folder but for an atlas of a collection the list no longer has.
bool RunGenerator(const fs::path& out) {
    fs::remove_all(out);
    fs::create_directories(out);
    // Both files get the same index text, even the one named .png: what matters is that the
    // generator removes them, which the fresh-run test checks.
    for (const char* stale : {"retired.atlas", "retired.png"})
        std::ofstream(out / stale) << "atlas retired.png 4 4\n";
    // The paths are quoted so that spaces in them survive the shell. The generator's normal output
    // is dropped, and its exit status alone tells success.
    std::string cmd = std::string("\"") + SPRITEGEN_EXE + "\" --list \"" + SPRITEGEN_LIST +
                      "\" --out \"" + out.string() + "\" > /dev/null";
    return std::system(cmd.c_str()) == 0;
}

// Reads the built atlases once for the whole suite and shares them through static members. The
// tests treat them as read-only, so their order does not matter.
class GeneratedAtlases : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        sOut = fs::temp_directory_path() / ("spritegen_test_" + std::to_string(::getpid()));
        // DARTS_ASSETS, when set, takes the place of the assets path compiled in.
        const char* env = std::getenv("DARTS_ASSETS");
        sBuilt = fs::path(env ? env : SPRITEGEN_ASSETS) / "Sprites";
        // True when the folder of built atlases exists; it says nothing of what is in it.
        sRan = fs::exists(sBuilt);
        std::string text;
        ASSERT_TRUE(ReadTextFile(SPRITEGEN_LIST, text));
        std::vector<std::string> errors;
        sDefs = ParseSpriteList(text, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        for (const SpriteDef& d : sDefs) {
            // Many sprites share an atlas, so it is loaded at the first sprite that names it and
            // skipped for the rest.
            if (sAtlases.count(AtlasName(d))) continue;
            // The entry is made before anything is read. A missing or unreadable atlas therefore
            // stays in the map with an empty index, and the image name check in
            // IndexesParseAndMatchTheirImages fails for it instead of passing it over.
            Loaded& l = sAtlases[AtlasName(d)];
            std::string idx, err;
            fs::path base = sBuilt / AtlasName(d);
            if (ReadTextFile(base.string() + ".atlas", idx)) ParseAtlasIndex(idx, l.index, err);
            ReadPng(base.string() + ".png", l.image);
        }
    }
    // Removes the scratch folder alone; the built atlases in sBuilt are left in place. Nothing
    // happens if no test created the folder.
    static void TearDownTestSuite() { fs::remove_all(sOut); }

    static fs::path sOut, sBuilt;
    static bool sRan;
    static std::vector<SpriteDef> sDefs;
    static std::map<std::string, Loaded> sAtlases;
};

fs::path GeneratedAtlases::sOut;
fs::path GeneratedAtlases::sBuilt;
bool GeneratedAtlases::sRan = false;
std::vector<SpriteDef> GeneratedAtlases::sDefs;
std::map<std::string, Loaded> GeneratedAtlases::sAtlases;

// Whether the padded regions reach the right and the bottom edge: nothing left to crop.
bool Cropped(const std::vector<Region>& regions, int w, int h) {
    // A region's far edge counts with its padding, so the furthest one must land exactly on the
    // atlas edge: a single region at x = kPadding, 100 wide, needs a width of 100 + 2 * kPadding.
    // With no regions both edges are 0, and only a 0 by 0 atlas passes.
    int right = 0, bottom = 0;
    for (const Region& r : regions) {
        right = std::max(right, r.x + r.w + kPadding);
        bottom = std::max(bottom, r.y + r.h + kPadding);
    }
    return right == w && bottom == h;
}

}  // namespace

TEST(SpriteListTest, PatternsExpandInOrder) {
    // The cases fix the order as well as the names: the leftmost group changes slowest, so both pc
    // and npc run through 0 to 2 in turn. A range written 08..11 keeps its leading zero, and an
    // empty alternative adds nothing to the name.
    struct Case {
        std::string pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"plain", {"plain"}},
        {"num_e_{pc,npc}_{0..2}",
         {"num_e_pc_0", "num_e_pc_1", "num_e_pc_2", "num_e_npc_0", "num_e_npc_1", "num_e_npc_2"}},
        {"num_{08..11}", {"num_08", "num_09", "num_10", "num_11"}},
        {"btn_ok{,_pressed}_{jp,en}",
         {"btn_ok_jp", "btn_ok_en", "btn_ok_pressed_jp", "btn_ok_pressed_en"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (auto& [name, vals] : ExpandPattern(c.pattern)) got.push_back(name);
        EXPECT_EQ(got, c.names) << c.pattern;
    }
}

TEST(SpriteListTest, LanguageSettingsAndBadLines) {
    std::vector<std::string> errors;
    // The second line gives two sprites, _jp and _en, and each takes the text meant for its
    // language. The third lacks fields and the fourth asks for a width of 5000; both are refused
    // without losing the good sprites.
    auto defs = ParseSpriteList(
        "collection c\n"
        "w_{jp,en} 10 20 word text_jp=はい text_en=YES glyph=$1 pivot=0,0.5\n"
        "bad 10\n"
        "huge 5000 10 word\n",
        errors);
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].Arg("text"), "はい");
    EXPECT_EQ(defs[1].Arg("text"), "YES");
    // $1 stands for what the first group of the pattern gave this sprite, here en.
    EXPECT_EQ(defs[1].Arg("glyph"), "en");
    EXPECT_FLOAT_EQ(defs[1].pivotX, 0.0f);
    EXPECT_FLOAT_EQ(defs[1].pivotY, 0.5f);
    ASSERT_EQ(errors.size(), 2u);
    // Errors carry the line number counted from 1, with the collection line included, so "bad" is
    // on 3 and "huge" on 4.
    EXPECT_NE(errors[0].find(":3:"), std::string::npos);
    EXPECT_NE(errors[1].find(":4:"), std::string::npos);
}

// Packing is judged by the texture memory it leaves: cropped to what is used, close to the
// sum of the padded regions, with every padded region inside and apart.
TEST(PackAtlasTest, CroppedAndTight) {
    struct Case {
        const char* what;
        std::vector<std::tuple<int, int, int>> sizes;  // count, w, h
        double maxWaste;                               // of the atlas, beyond the padded cells
    } cases[] = {
        // a lone sprite: exactly its padded box
        {"one", {{1, 100, 30}}, 0.0},
        // the banners of a match: big strips that a greedy packer leaves ragged
        {"banners", {{3, 820, 240}, {1, 620, 170}, {2, 640, 160}}, 0.12},
        // many digits and a few wide stamps, as in the effects
        {"effects", {{22, 84, 116}, {10, 440, 150}, {4, 600, 200}}, 0.12},
    };
    for (const Case& c : cases) {
        std::vector<Region> regions;
        std::vector<Image> images;
        long long cells = 0;
        for (auto [n, w, h] : c.sizes) {
            for (int i = 0; i < n; ++i) {
                regions.push_back({"s" + std::to_string(regions.size()), 0, 0, w, h});
                // Opaque pixels, four bytes each. Widening w first keeps the product out of int
                // arithmetic.
                images.push_back({w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255)});
                // The area a sprite cannot do without: its own box plus the padding on all four
                // sides.
                cells += (long long)(w + 2 * kPadding) * (h + 2 * kPadding);
            }
        }
        Image atlas;
        // PackAtlas writes the positions into the regions passed in, which start at 0,0, and the
        // checks below read them from there.
        ASSERT_TRUE(PackAtlas(regions, images, atlas)) << c.what;
        EXPECT_TRUE(Cropped(regions, atlas.w, atlas.h)) << c.what;
        long long area = (long long)atlas.w * atlas.h;
        // Waste is measured against the atlas, so 0.12 means the padded cells must cover at least
        // 88% of it: 880,000 pixels of 1,000,000. The lone sprite's 0.0 leaves no spare pixel.
        EXPECT_LE(double(area - cells), c.maxWaste * double(area))
            << c.what << " " << atlas.w << "x" << atlas.h;
        for (size_t i = 0; i < regions.size(); ++i) {
            const Region& a = regions[i];
            EXPECT_TRUE(a.x >= kPadding && a.y >= kPadding && a.x + a.w + kPadding <= atlas.w &&
                        a.y + a.h + kPadding <= atlas.h)
                << c.what << " " << a.name << " outside";
            // Starting at i + 1 compares each pair once and no region with itself.
            for (size_t j = i + 1; j < regions.size(); ++j) {
                const Region& b = regions[j];
                // Two paddings must lie between neighbours, one belonging to each. Being clear of
                // each other along one axis is enough.
                EXPECT_TRUE(a.x + a.w + 2 * kPadding <= b.x || b.x + b.w + 2 * kPadding <= a.x ||
                            a.y + a.h + 2 * kPadding <= b.y || b.y + b.h + 2 * kPadding <= a.y)
                    << c.what << " " << a.name << " overlaps " << b.name;
            }
        }
    }
}

TEST_F(GeneratedAtlases, IndexesParseAndMatchTheirImages) {
    ASSERT_TRUE(sRan) << "no atlases in " << sBuilt;
    for (auto& [name, l] : sAtlases) {
        // An atlas that could not be read has no image name in its index and fails here.
        EXPECT_EQ(l.index.image, name + ".png");
        EXPECT_TRUE(Cropped(l.index.regions, l.index.w, l.index.h)) << name;
        EXPECT_LE(std::max(l.index.w, l.index.h), kMaxAtlasSize) << name;
        EXPECT_EQ(l.image.w, l.index.w) << name;
        EXPECT_EQ(l.image.h, l.index.h) << name;
    }
}

TEST_F(GeneratedAtlases, EveryListedSpriteOnceWithItsSizeAndPivot) {
    std::map<std::string, int> count;
    std::map<std::string, std::pair<std::string, Region>> found;
    for (auto& [coll, l] : sAtlases)
        for (const Region& r : l.index.regions) {
            // Counted across all atlases, so a sprite drawn into two of them shows up as 2,
            // although found keeps just the last place.
            ++count[r.name];
            found[r.name] = {coll, r};
        }
    std::set<std::string> listed;
    for (const SpriteDef& d : sDefs) {
        listed.insert(d.name);
        // Stops the test at the first missing or doubled name, since the comparisons below need
        // one definite region.
        ASSERT_EQ(count[d.name], 1) << d.name;
        // a language variant only in its language's atlas
        const auto& [coll, r] = found[d.name];
        EXPECT_EQ(coll, AtlasName(d)) << d.name;
        EXPECT_EQ(r.w, d.w) << d.name;
        EXPECT_EQ(r.h, d.h) << d.name;
        // The pivot has been through the text of the index, so a small rounding difference is
        // allowed.
        EXPECT_NEAR(r.pivotX, d.pivotX, 1e-4) << d.name;
        EXPECT_NEAR(r.pivotY, d.pivotY, 1e-4) << d.name;
    }
    // The other direction: the atlases must hold no name that the list lacks.
    for (auto& [name, n] : count) EXPECT_TRUE(listed.count(name)) << "unlisted " << name;
    // names the game builds from parts
    for (const char* n :
         {"num_e_pc_0", "num_e_npc_9", "zeroone_score_name_1_en", "zeroone_score_name_6_jp",
          "npc_message_icon_0", "npc_message_icon_5", "moji_sco_01_en", "img_sco_04",
          "bj_result_points_en", "e_npc_miss_jp", "num_20"})
        EXPECT_EQ(count[n], 1) << n;
}

TEST_F(GeneratedAtlases, RegionsLieInsideApartAndHaveInk) {
    for (auto& [coll, l] : sAtlases) {
        const auto& rs = l.index.regions;
        for (size_t i = 0; i < rs.size(); ++i) {
            const Region& a = rs[i];
            EXPECT_GE(a.x, kPadding) << a.name;
            EXPECT_GE(a.y, kPadding) << a.name;
            EXPECT_LE(a.x + a.w + kPadding, l.index.w) << a.name;
            EXPECT_LE(a.y + a.h + kPadding, l.index.h) << a.name;
            // padded boxes may touch but never overlap, so each keeps its transparent border
            for (size_t j = i + 1; j < rs.size(); ++j) {
                const Region& b = rs[j];
                bool apart = a.x + a.w + kPadding <= b.x - kPadding ||
                             b.x + b.w + kPadding <= a.x - kPadding ||
                             a.y + a.h + kPadding <= b.y - kPadding ||
                             b.y + b.h + kPadding <= a.y - kPadding;
                EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
            }
            // The pixel checks use index coordinates on the image, which means nothing when the
            // widths differ. IndexesParseAndMatchTheirImages reports that mismatch.
            if (l.image.w != l.index.w) continue;
            int ink = 0;
            // One pixel with some alpha is enough, so the search ends after the first row that has
            // any. The offset of 3 picks the alpha byte of the four.
            for (int y = a.y; y < a.y + a.h && !ink; ++y)
                for (int x = a.x; x < a.x + a.w; ++x)
                    if (l.image.px[(size_t(y) * l.image.w + x) * 4 + 3] > 0) ++ink;
            EXPECT_GT(ink, 0) << a.name << " is empty";
            // Looks at the outermost row of padding above the sprite, corners included, where ink
            // from this sprite or a neighbour would show when the texture is filtered.
            for (int x = a.x - kPadding; x < a.x + a.w + kPadding; ++x) {
                EXPECT_EQ(l.image.px[(size_t(a.y - kPadding) * l.image.w + x) * 4 + 3], 0)
                    << a.name << " padding is not transparent";
            }
        }
    }
}

TEST_F(GeneratedAtlases, LanguagePairsShareSizeAndPivot) {
    std::map<std::string, Region> all;
    for (auto& [coll, l] : sAtlases)
        for (const Region& r : l.index.regions) all[r.name] = r;
    int pairs = 0;
    for (auto& [name, r] : all) {
        // Trying both suffixes finds a sprite missing from either language: num_jp asks for
        // num_en, and num_en for num_jp. A complete pair is therefore counted twice.
        for (auto [mine, other] : {std::pair{"_jp", "_en"}, std::pair{"_en", "_jp"}}) {
            // The length test comes first because size() - 3 would wrap round for a shorter name
            // and make compare throw.
            if (name.size() < 3 || name.compare(name.size() - 3, 3, mine) != 0) continue;
            std::string twin = name.substr(0, name.size() - 3) + other;
            ASSERT_TRUE(all.count(twin)) << name << " has no " << twin;
            const Region& t = all[twin];
            EXPECT_EQ(r.w, t.w) << name;
            EXPECT_EQ(r.h, t.h) << name;
            EXPECT_EQ(r.pivotX, t.pivotX) << name;
            EXPECT_EQ(r.pivotY, t.pivotY) << name;
            ++pairs;
        }
    }
    // Without this the test would pass on atlases that hold no language pairs at all.
    EXPECT_GT(pairs, 0);
}

TEST_F(GeneratedAtlases, AFreshRunGivesIdenticalBytes) {
    // The result is compared with the atlases the build made, so one new run is enough to show a
    // difference.
    ASSERT_TRUE(RunGenerator(sOut / "b"));
    int files = 0;
    for (const auto& e : fs::directory_iterator(sBuilt)) {
        if (e.path().extension() != ".png" && e.path().extension() != ".atlas") continue;
        std::string x, y;
        ASSERT_TRUE(ReadTextFile(e.path().string(), x));
        // A file the fresh run did not write fails here, before any bytes are compared.
        ASSERT_TRUE(ReadTextFile((sOut / "b" / e.path().filename()).string(), y))
            << e.path().filename();
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole files, as EXPECT_EQ
        // would.
        EXPECT_TRUE(x == y) << e.path().filename() << " differs between runs";
        ++files;
    }
    // Two files for each atlas, the index and the image. A leftover or missing file in the built
    // folder throws the count off.
    EXPECT_EQ(files, int(2 * sAtlases.size()));
    // its sprites would otherwise be found twice by the game
    EXPECT_FALSE(fs::exists(sOut / "b" / "retired.atlas"));
    EXPECT_FALSE(fs::exists(sOut / "b" / "retired.png"));
}
