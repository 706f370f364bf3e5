/*
 * Checks binary encoding, whole-file writes, the data folder and audio playback, using real files
 * in temporary folders. The audio test writes its own WAV, points the asset root at it, loads it
 * as a clip and then steps engine frames to move playback forward. The asset root, data folder and
 * clip cache are shared by the whole process, so tests that change them must put them back before
 * they end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"

using namespace darts;
namespace fs = std::filesystem;

namespace {

// A temporary folder that is removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        // The process id keeps test programs running side by side apart, and the counter separates
        // folders made within one process.
        path = fs::temp_directory_path() /
               ("darts_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(path);
    }
    // Runs on an early return too, so a failed ASSERT still cleans up.
    ~TempDir() { fs::remove_all(path); }
    static inline int counter = 0;
};

// A mono 16-bit WAV of the given length, written byte by byte.
void WriteWav(const fs::path& p, double seconds, int rate = 8000) {
    // Half a second at 8000 Hz gives 4000 samples, which is 8000 bytes at two bytes each.
    uint32_t samples = uint32_t(seconds * rate);
    uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);  // also spares GCC's false overflow warning on the first insert
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // Format 1 is plain PCM, and the next field is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("LIST");
    u32(4);
    tag("INFO");  // a chunk the reader must skip
    tag("data");
    u32(dataBytes);
    b.resize(b.size() + dataBytes, 0);
    // ASSERT returns from this helper alone, so the calling test carries on and fails later when
    // it loads the clip.
    ASSERT_TRUE(files::WriteAtomic(p.string(), b));
}

}  // namespace

TEST(Binary, LittleEndianLayoutAndShortReads) {
    BinaryWriter w;
    w.WriteDouble(0.5);
    w.WriteInt32(-2);
    w.WriteBool(true);
    // The double 0.5 is 0x3FE0000000000000 and -2 is 0xFFFFFFFE, both stored lowest byte first.
    // The bool takes one byte, 13 in all.
    const std::vector<uint8_t> want = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0xFE, 0xFF, 0xFF, 0xFF, 1};
    EXPECT_EQ(w.Bytes(), want);

    std::vector<uint8_t> bytes = {0x02, 0x2A, 0x00, 0x00};
    BinaryReader r(bytes);
    bool flag = false;
    EXPECT_TRUE(r.ReadBool(flag));
    EXPECT_TRUE(flag) << "any non-zero byte is true";
    int32_t n = 77;
    EXPECT_FALSE(r.ReadInt32(n)) << "three bytes left";
    EXPECT_EQ(n, 77) << "a failed read leaves the value alone";
    double d = 1.5;
    EXPECT_FALSE(r.ReadDouble(d));
    EXPECT_EQ(d, 1.5);
}

TEST(Files, AtomicWriteReplacesWholeFilesAndLeavesNoTemporary) {
    TempDir dir;
    std::string p = (dir.path / "player.dat").string();
    ASSERT_TRUE(files::WriteAtomic(p, {1, 2, 3}));
    // The second content is shorter on purpose: overwriting in place without truncating would
    // leave the old 3 at the end.
    ASSERT_TRUE(files::WriteAtomic(p, {4, 5}));
    auto back = files::ReadAll(p);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (std::vector<uint8_t>{4, 5}));
    EXPECT_FALSE(fs::exists(p + ".tmp"));
    EXPECT_FALSE(files::WriteAtomic((dir.path / "no/such/folder/x.dat").string(), {1}));
    EXPECT_FALSE(files::ReadAll((dir.path / "missing.dat").string()));
    EXPECT_FALSE(files::ReadAll(p, 1)) << "a file over the size limit is refused";
}

TEST(Files, DataFolderIsCreatedAndOverridable) {
    TempDir dir;
    Resources::SetDataFolder((dir.path / "a/b").string());
    EXPECT_EQ(Resources::DataFolder(), (dir.path / "a/b").string());
    EXPECT_TRUE(fs::is_directory(dir.path / "a/b"));
    // The setting outlives this test, so it must stop naming a folder that TempDir is about to
    // delete.
    Resources::SetDataFolder("");
}

TEST(Audio, HeadlessChannelsKeepTimeAndIgnoreTheTimeScale) {
    TempDir dir;
    fs::create_directories(dir.path / "Sound");
    WriteWav(dir.path / "Sound" / "Beep.wav", 0.5);
    std::string oldRoot = Resources::AssetRoot();
    Resources::SetAssetRoot(dir.path.string());
    // Drops clips loaded under the previous root, so that the load below reads the new folder.
    Resources::ClearCache();

    Engine engine;
    ClipPtr clip = Resources::LoadClip(engine, "Sound/Beep");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.5, 1e-6);
    EXPECT_EQ(Resources::LoadClip(engine, "Sound/Beep"), clip) << "cached after the first load";
    Log::SetQuiet(true);
    EXPECT_FALSE(Resources::LoadClip(engine, "Sound/Nothing"));
    Log::SetQuiet(false);

    auto* once = engine.CreateObject("se")->AddComponent<AudioSource>();
    auto* looped = engine.CreateObject("bgm")->AddComponent<AudioSource>();
    once->SetClip(clip);
    looped->SetClip(clip);
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    engine.SetTimeScale(0);  // sound goes on while the game is paused
    // 27 frames are 0.45 seconds, just short of the clip's 0.5.
    for (int i = 0; i < 27; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(once->IsPlaying());
    // Six more frames make 33, or 0.55 seconds. The single play has ended, while the looping
    // source has passed the clip's end and goes on.
    for (int i = 0; i < 6; ++i) engine.Frame(1.0 / 60);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    looped->Pause();
    EXPECT_FALSE(looped->IsPlaying());
    EXPECT_TRUE(looped->IsPaused());
    looped->Play();
    EXPECT_TRUE(looped->IsPlaying());

    // Restores the root before the temporary folder goes, and clears the cache so later tests do
    // not get this clip.
    Resources::SetAssetRoot(oldRoot);
    Resources::ClearCache();
}
