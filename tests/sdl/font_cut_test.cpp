// The faces the build cuts to the game's characters: every character the game can draw has a
// glyph in both weights, and a tree without them falls back to the whole installed face. The
// characters are gathered here independently of the build's own scan, so a fault in either
// shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/backend/sdl/sdl_text.h"
#include "platform/log.h"

using namespace darts;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Code points of UTF-8 text; a malformed byte is kept as U+FFFD so it shows up as missing.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += len;
    }
    return out;
}

bool IdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text inside the string and character literals of C++ source, comments left out.
std::string Literals(const std::string& src) {
    std::string out;
    size_t i = 0, n = src.size();
    while (i < n) {
        char c = src[i];
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i != std::string::npos) i += 2;
        } else if (std::isdigit(static_cast<unsigned char>(c)) &&
                   (i == 0 || !IdentChar(src[i - 1]))) {
            while (++i < n && (IdentChar(src[i]) || src[i] == '.' || src[i] == '\'')) {
            }
        } else if (src.compare(i, 2, "R\"") == 0) {
            size_t paren = src.find('(', i + 2);
            if (paren == std::string::npos) break;
            std::string close = ")" + src.substr(i + 2, paren - i - 2) + "\"";
            size_t end = src.find(close, paren + 1);
            out += src.substr(paren + 1, end - paren - 1);
            i = end == std::string::npos ? n : end + close.size();
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < n && src[j] != c && src[j] != '\n') j += src[j] == '\\' ? 2 : 1;
            out += src.substr(i + 1, std::min(j, n) - i - 1);
            i = j + 1;
        } else if (IdentChar(c)) {
            size_t j = i;
            while (j < n && IdentChar(src[j])) ++j;
            std::string word = src.substr(i, j - i);
            bool raw =
                (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR") &&
                j < n && src[j] == '"';
            i = raw ? j - 1 : j;
        } else {
            ++i;
        }
        if (i == std::string::npos) break;
    }
    return out;
}

// Every character the game draws, with the first file it was found in, and whether the asset
// texts and the source literals each gave some character beyond ASCII.
struct Found {
    std::map<char32_t, std::string> chars;
    bool fromAssets = false, fromSources = false;
};

Found GameCharacters() {
    Found found;
    bool* wide = nullptr;
    auto add = [&](const std::string& text, const fs::path& where) {
        for (char32_t c : Decode(text)) {
            if (c < 0x20 || c == 0x7F || c == 0xFEFF) continue;
            found.chars.emplace(c, where.string());
            if (c > 0x7F) *wide = true;
        }
    };
    wide = &found.fromAssets;
    fs::path root = DARTS_SOURCE_DIR;
    for (const auto& e : fs::recursive_directory_iterator(root / "assets"))
        if (e.is_regular_file() && e.path().extension() == ".txt")
            add(ReadFile(e.path()), e.path());
    wide = &found.fromSources;
    for (const char* layer :
         {"app", "core", "course_mode", "darts", "match", "menus", "opponents", "platform",
          "presentation", "scenes", "services", "sim", "tutorial"}) {
        if (!fs::is_directory(root / layer)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / layer)) {
            auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                add(Literals(ReadFile(e.path())), e.path());
        }
    }
    return found;
}

std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

std::string FontFolder() {
    const char* assets = std::getenv("DARTS_ASSETS");
    return (fs::path(assets && *assets ? assets : "assets") / "Fonts").string();
}

TEST(FontCut, EveryCharacterTheGameDrawsHasAGlyphInBothWeights) {
    if (!DARTS_FONTS_CUT) GTEST_SKIP() << "this build cuts no faces (fonttools is missing)";
    SdlTextRasterizer text(FontFolder());
    ASSERT_TRUE(text.Open());
    EXPECT_EQ(fs::path(text.RegularFile()).filename(), "NotoSansJP-Regular.otf");
    EXPECT_EQ(fs::path(text.BoldFile()).filename(), "NotoSansJP-Bold.otf");

    Found found = GameCharacters();
    // The scan itself must have reached both kinds of file.
    ASSERT_TRUE(found.fromAssets) << "no asset text was read";
    ASSERT_TRUE(found.fromSources) << "no source literal was read";
    std::string missing;
    for (const auto& [c, where] : found.chars) {
        for (bool bold : {false, true})
            if (!text.HasGlyph(c, bold))
                missing += Utf8(c) + (bold ? " (bold)" : " (regular)") + " from " + where + "\n";
    }
    EXPECT_TRUE(missing.empty()) << "characters the cut faces lack:\n" << missing;
    // Typed names may use any kana and full-width letter, whatever the texts hold today.
    for (char32_t c : {U'ゔ', U'ヶ', U'ㇰ', U'Ｚ', U'ｦ', U'é', U'ÿ', U'〜'})
        EXPECT_TRUE(text.HasGlyph(c, false)) << Utf8(c);
}

TEST(FontCut, AFolderWithoutTheCutFacesFallsBackToTheWholeFace) {
    fs::path empty = fs::temp_directory_path() / ("darts_no_fonts_" + std::to_string(::getpid()));
    fs::create_directories(empty);
    {
        SdlTextRasterizer text(empty.string());
        ASSERT_TRUE(text.Open()) << "Noto Sans CJK JP is needed (fonts-noto-cjk)";
        EXPECT_EQ(fs::path(text.RegularFile()).extension(), ".ttc") << text.RegularFile();
        EXPECT_NE(text.BoldFile(), text.RegularFile());
        EXPECT_TRUE(text.HasGlyph(U'鬱', false)) << "the whole face has every kanji";
    }
    fs::remove_all(empty);
}

}  // namespace
