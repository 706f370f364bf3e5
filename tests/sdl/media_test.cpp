// The window backend's files and devices: PNG reading and writing and the atlases' ready form,
// SDL_mixer voices on the dummy sound driver, and the text faces found through fontconfig.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/backend/gl/png_io.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_text.h"
#include "platform/log.h"
#include "platform/render/raw_image.h"
#include "platform/resources.h"
#include "sdl/wav_bytes.h"

using namespace darts;

namespace {

namespace fs = std::filesystem;

// The directory name holds the process id, so two test programs running at once do not share
// files. Within one process each test gets the same path, and the removal in TearDown is what
// keeps one test's files from the next.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("darts_sdl_media_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so a reader on the test's next line sees all the bytes. Binary mode keeps them as
    // given.
    void WriteBytes(const char* name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    fs::path dir;
};

using Png = TempDir;

// The four channels step by different amounts, so swapped channels or flipped rows change the
// vector: pixel 1 is {40, 225, 7, 50} and pixel 3, the first of the second row, {120, 165, 21,
// 150}. Pixel 0 is green with alpha 0, and its colour must survive too.
TEST_F(Png, RoundTripKeepsEveryChannelAndRowOrder) {
    RgbaImage img{3, 2, {}};
    for (int i = 0; i < 6; ++i)
        img.pixels.insert(img.pixels.end(), {uint8_t(i * 40), uint8_t(255 - i * 30), uint8_t(i * 7),
                                             uint8_t(i * 50)});
    std::string error;
    ASSERT_TRUE(png::Write(Path("a.png"), img, error)) << error;
    RgbaImage back;
    ASSERT_TRUE(png::Read(Path("a.png"), back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, img.pixels);
}

// With bands of at most 4 rows, a height of 5 can come as 4 + 1 and 9 as 4 + 4 + 1. The callbacks
// check the order and the size of the bands; the comparison with the source pixels shows that no
// row is lost.
TEST_F(Png, BandsCoverEveryRowOnceInOrder) {
    // Heights below, at and past a band, and one row past two bands.
    for (int h : {1, 4, 5, 9}) {
        RgbaImage img{3, h, {}};
        for (int i = 0; i < 3 * h; ++i)
            img.pixels.insert(img.pixels.end(), {uint8_t(i), uint8_t(i * 3), 7, uint8_t(255 - i)});
        std::string error;
        ASSERT_TRUE(png::Write(Path("b.png"), img, error)) << error;
        std::vector<uint8_t> got;
        int width = 0, next = 0;
        bool inOrder = true;
        // Must run before the first band: the rows callback needs the width stored here to know
        // how many bytes to copy. Its return value accepts or refuses the picture.
        auto size = [&](int w, int hh) {
            width = w;
            return hh == h;
        };
        // A band has to start exactly where the one before it ended, so a gap, an overlap or a
        // repeat clears inOrder. The pointer covers count rows of width * 4 bytes, 12 bytes a row
        // here.
        auto rows = [&](int y, int count, const uint8_t* rgba) {
            inOrder = inOrder && y == next && count >= 1 && count <= 4;
            next = y + count;
            got.insert(got.end(), rgba, rgba + size_t(count) * width * 4);
        };
        ASSERT_TRUE(png::ReadBands(Path("b.png"), 4, size, rows, error)) << error;
        EXPECT_TRUE(inOrder) << h;
        EXPECT_EQ(got, img.pixels) << h;
    }
    // A refused size stops the read with a message and hands on no rows.
    std::string error;
    int rowsSeen = 0;
    // b.png still holds the 9-row picture from the loop's last pass, so only the refused size can
    // make this read fail.
    EXPECT_FALSE(png::ReadBands(
        Path("b.png"), 4, [](int, int) { return false; },
        [&](int, int, const uint8_t*) { ++rowsSeen; }, error));
    EXPECT_EQ(rowsSeen, 0);
    EXPECT_FALSE(error.empty());
}

TEST_F(Png, BadInputFailsWithAMessage) {
    RgbaImage good{2, 2, std::vector<uint8_t>(16, 200)};
    std::string error;
    ASSERT_TRUE(png::Write(Path("good.png"), good, error));
    auto read = files::ReadAll(Path("good.png"));
    ASSERT_TRUE(read);
    std::string bytes(read->begin(), read->end());
    WriteBytes("text.png", "not a picture at all");
    WriteBytes("cut.png", bytes.substr(0, bytes.size() / 2));
    for (const char* name : {"missing.png", "text.png", "cut.png"}) {
        // Starts with stale contents, so the checks below show that a failed read empties the
        // image rather than leaving the old one in it.
        RgbaImage img{9, 9, {1, 2, 3}};
        error.clear();
        EXPECT_FALSE(png::Read(Path(name), img, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(img.width, 0) << name;
        EXPECT_TRUE(img.pixels.empty()) << name;
    }
    error.clear();
    // A 4x4 picture needs 64 bytes and this one has 10, so Write has to compare the buffer with
    // the size before it encodes.
    EXPECT_FALSE(png::Write(Path("bad.png"), RgbaImage{4, 4, std::vector<uint8_t>(10)}, error));
    EXPECT_FALSE(error.empty());
    // Write does not create missing parent directories; it fails.
    EXPECT_FALSE(png::Write((dir / "no/such/dir/x.png").string(), good, error));
}

TEST_F(Png, ReadyFormMapsTheSameRowsAndRefusesBrokenFiles) {
    RgbaImage img{3, 2, {}};
    for (int i = 0; i < 6; ++i)
        img.pixels.insert(img.pixels.end(), {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i), 9});
    std::string error;
    ASSERT_TRUE(raw::Write(Path("a.rgba"), img.width, img.height, img.pixels, error)) << error;
    {
        raw::Mapped m;
        ASSERT_EQ(m.Open(Path("a.rgba"), error), raw::Mapped::Result::Ok) << error;
        ASSERT_EQ(m.Width(), 3);
        ASSERT_EQ(m.Height(), 2);
        EXPECT_EQ(std::vector<uint8_t>(m.Pixels(), m.Pixels() + img.pixels.size()), img.pixels);
    }
    auto read = files::ReadAll(Path("a.rgba"));
    ASSERT_TRUE(read);
    const std::string bytes(read->begin(), read->end());
    std::string wide = bytes;
    wide[8] = 4;  // says four columns, holds three
    std::string magic = bytes;
    magic[0] = 'X';
    // The file's length has to match its header exactly: one byte too few and one byte too many
    // are both refused, as is a header cut off at 10 bytes.
    const std::pair<const char*, std::string> bad[] = {
        {"empty.rgba", ""},
        {"header.rgba", bytes.substr(0, 10)},
        {"cut.rgba", bytes.substr(0, bytes.size() - 1)},
        {"long.rgba", bytes + "x"},
        {"wide.rgba", wide},
        {"magic.rgba", magic},
    };
    for (const auto& [name, content] : bad) {
        WriteBytes(name, content);
        raw::Mapped m;
        error.clear();
        EXPECT_EQ(m.Open(Path(name), error), raw::Mapped::Result::Bad) << name;
        // The message has to name the file, so that a log line is enough to find the broken one.
        EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
        EXPECT_EQ(m.Pixels(), nullptr) << name;
    }
    raw::Mapped m;
    // A missing file is a different result from a bad one. The renderer's ready-copy test shows
    // the same split: no copy is passed over silently, while a cut one is logged.
    EXPECT_EQ(m.Open(Path("missing.rgba"), error), raw::Mapped::Result::Missing);
    EXPECT_EQ(raw::ReadyPathFor("Sprites/hud.png"), "Sprites/hud.rgba");
    EXPECT_FALSE(raw::Write(Path("bad.rgba"), 4, 4, std::vector<uint8_t>(10), error));
}

// A 16-bit mono WAV of a quiet tone.
std::string Wav(double seconds, int rate = 22050) {
    // Half a second at 22,050 Hz is 11,025 samples. The peak of 3000 is well inside the 16-bit
    // range.
    std::vector<int16_t> tone(size_t(seconds * rate));
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(3000 * std::sin(double(i) * 0.05));
    return darts::testing::WavBytes(tone, 1, rate);
}

class Audio : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        // Has to be set before Open, because SDL reads the variable when it starts its audio. The
        // last argument replaces a value that is already there.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Skipping in SetUp leaves the function here and the test body is not run; TearDown still
        // removes the directory.
        if (!device.Open()) GTEST_SKIP() << "SDL_mixer cannot open even the dummy driver";
        WriteBytes("tone.wav", Wav(0.5));
        WriteBytes("short.wav", Wav(0.05));
    }
    // A fixture member is destroyed after TearDown, so the directory is removed while the device
    // is still open.
    SdlAudioDevice device;
};

TEST_F(Audio, ClipsLoadOnceWithTheirLength) {
    ClipPtr a = device.LoadClip(Path("tone.wav"));
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->length, 0.5, 0.01);
    // Compares pointers: the second load has to return the same clip object, not an equal one.
    EXPECT_EQ(device.LoadClip(Path("tone.wav")), a) << "cached after the first load";
    // The two loads below are meant to fail. The setting is static, so it is put back for the
    // tests that follow.
    Log::SetQuiet(true);
    WriteBytes("junk.wav", "RIFF but not really");
    EXPECT_FALSE(device.LoadClip(Path("missing.wav")));
    EXPECT_FALSE(device.LoadClip(Path("junk.wav")));
    Log::SetQuiet(false);
}

TEST_F(Audio, ALongClipIsLetGoOnceNothingHoldsIt) {
    WriteBytes("loop.wav", Wav(8));  // over a megabyte once decoded to the device's format
    WriteBytes("loop2.wav", Wav(8));
    ClipPtr loop = device.LoadClip(Path("loop.wav"));
    ClipPtr held = device.LoadClip(Path("loop2.wav"));
    ASSERT_TRUE(loop && held);
    size_t both = device.DecodedBytes();
    // Both clips have the same length, so a sum above twice the limit means that each one is past
    // it by itself.
    ASSERT_GT(both, 2 * SdlAudioDevice::kKeepDecodedBytes);
    // Only loop2 gets a voice. After the resets neither clip has a holder in this test, and the
    // voice is the one difference between them.
    int voice = device.Play(*held, 1, true);
    loop.reset();
    held.reset();
    // The decoded size is read after a further load. What should remain is loop2 and the
    // half-second tone, which is less than the two long clips together.
    ClipPtr tone = device.LoadClip(Path("tone.wav"));
    EXPECT_LT(device.DecodedBytes(), both) << "the dropped loop is freed";
    EXPECT_TRUE(device.VoicePlaying(voice)) << "a playing loop stays, held or not";
    ClipPtr again = device.LoadClip(Path("loop.wav"));
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->length, 8, 0.01);
    EXPECT_GE(device.Play(*again, 1, false), 0);
    EXPECT_EQ(device.LoadClip(Path("tone.wav")), tone) << "short clips stay cached";
}

TEST_F(Audio, TwoMusicLoopsAndEightEffectsSoundTogether) {
    ClipPtr tone = device.LoadClip(Path("tone.wav"));
    ASSERT_TRUE(tone);
    std::set<int> voices;
    // Voices 0 and 1 loop and the other eight play once. The tone lasts half a second, long enough
    // for the one-shot voices to be still playing when they are checked.
    for (int i = 0; i < 10; ++i) {
        int v = device.Play(*tone, 0.5f, /*loop=*/i < 2);
        ASSERT_GE(v, 0) << "voice " << i;
        voices.insert(v);
    }
    // A set drops duplicates, so ten entries mean ten different voice numbers.
    EXPECT_EQ(voices.size(), 10u);
    for (int v : voices) EXPECT_TRUE(device.VoicePlaying(v));
    int first = *voices.begin();
    device.Pause(first);
    device.SetVolume(first, 2.0f);  // out of range: clamped, not an error
    device.Resume(first);
    EXPECT_TRUE(device.VoicePlaying(first));
    for (int v : voices) device.Stop(v);
    for (int v : voices) EXPECT_FALSE(device.VoicePlaying(v));
}

TEST_F(Audio, AStaleVoiceNeverStopsTheSoundThatTookItsChannel) {
    ClipPtr tone = device.LoadClip(Path("tone.wav"));
    ASSERT_TRUE(tone);
    int old = device.Play(*tone, 1, true);
    device.Stop(old);
    int fresh = device.Play(*tone, 1, true);  // very likely the same mixing channel
    // The new voice needs a number of its own even when it gets the old channel; otherwise the
    // calls on the old number below would reach it.
    ASSERT_NE(fresh, old);
    device.Stop(old);
    device.Pause(old);
    EXPECT_TRUE(device.VoicePlaying(fresh));
    EXPECT_FALSE(device.VoicePlaying(old));
    device.Stop(fresh);
}

TEST(Text, FindsTheFacesAndMeasuresRealGlyphs) {
    SdlTextRasterizer text;
    ASSERT_TRUE(text.Open()) << "Noto Sans CJK JP is needed (fonts-noto-cjk)";
    EXPECT_TRUE(text.RegularFile().find("CJK") != std::string::npos ||
                text.RegularFile().ends_with("NotoSansJP-Regular.otf"))
        << text.RegularFile();
    EXPECT_NE(text.BoldFile(), text.RegularFile()) << "a real bold face, not the regular one";
    EXPECT_NEAR(text.Measure("あ", 100, false), 100, 2);
    float abc = text.Measure("ABC", 100, false);
    EXPECT_GT(abc, 150);
    EXPECT_LT(abc, 250);
    EXPECT_GT(text.Measure("ABC", 100, true), abc) << "bold is wider";
    EXPECT_EQ(text.Measure("", 100, false), 0);

    RgbaImage img;
    ASSERT_TRUE(text.Render("あいう ABC", 40, false, img));
    EXPECT_EQ(img.height, text.LineHeight(40, false));
    EXPECT_NEAR(img.width, text.Measure("あいう ABC", 40, false), 3);
    int ink = 0;
    // Four bytes a pixel, with alpha last: coverage lives in the alpha alone, and above 128 counts
    // as ink.
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        EXPECT_EQ(img.pixels[i], 255) << "white, coloured later by the vertex colour";
        if (img.pixels[i + 3] > 128) ++ink;
        // Ends the loop at the first pixel that is not white, so a bad render reports one failure
        // instead of thousands.
        if (img.pixels[i] != 255) break;
    }
    EXPECT_GT(ink, 100);
    // An empty string has no picture: Render returns false, while Measure gives it a width of 0.
    EXPECT_FALSE(text.Render("", 40, false, img));
}

TEST(Text, OneFacePerWeightWhateverTheSizes) {
    SdlTextRasterizer text;
    ASSERT_TRUE(text.Open());
    RgbaImage first, again, other;
    ASSERT_TRUE(text.Render("あA", 24, true, first));
    float wide = text.Measure("あいうABC", 50, true);
    // Only 40 is a multiple of 20, so it is drawn bold and 12, 90 and 24 regular. Both faces have
    // therefore changed size before the bold 24 is drawn again.
    for (int px : {12, 40, 90, 24}) ASSERT_TRUE(text.Render("あA", px, px % 20 == 0, other)) << px;
    EXPECT_EQ(text.OpenFaces(), 2) << "sizes share their weight's face";
    // Switching sizes and hinting back and forth leaves no trace.
    ASSERT_TRUE(text.Render("あA", 24, true, again));
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.pixels, first.pixels);
    // Compared exactly, since the same string, size and weight have to give the same result
    // whatever was drawn between.
    EXPECT_EQ(text.Measure("あいうABC", 50, true), wide);
    EXPECT_LT(text.Ascent(12, false), text.Ascent(90, false));
}

}  // namespace
