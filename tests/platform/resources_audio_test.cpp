/*
 * Tests the platform layer on real files, real processes and a real engine loop: the byte layout
 * of saved data, whole-file replacement, the clearing of left-over temporaries, the choice of data
 * folder and the timing of sound without a device. The file tests each work in a TempDir, whose
 * destructor removes everything they wrote. The data folder and audio tests change state shared by
 * the whole process (environment variables, asset root, resource cache, log), so they save the old
 * values first and put them back in their last lines. Sound is timed by calling Engine::Frame with
 * a fixed step, so no test sleeps to hear a clip end.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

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
        // The process id keeps test runs going on side by side apart, and the counter keeps the
        // folders of one run apart: process 4321 gets darts_test_4321_0, then darts_test_4321_1.
        path = fs::temp_directory_path() /
               ("darts_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    // One count for all TempDir objects. It is a plain int, so they must not be made in two
    // threads at once.
    static inline int counter = 0;
};

// A mono 16-bit WAV of the given length, written byte by byte.
void WriteWav(const fs::path& p, double seconds, int rate = 8000) {
    // The cast drops a part sample. 0.5 s at 8000 Hz gives 4000 samples, so 8000 data bytes.
    uint32_t samples = uint32_t(seconds * rate);
    uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);  // also spares GCC's false overflow warning on the first insert
    // WAV numbers are stored low byte first: 8000 is 0x1F40 and goes out as 40 1F 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    // Takes exactly four characters, so the string's closing zero stays out of the file.
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // Format 1 is plain PCM and the next 1 is the channel count. One mono frame is 2 bytes, hence
    // rate * 2 bytes per second.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("LIST");
    // The size covers the INFO tag alone, so a reader that steps over 4 bytes lands on the data
    // chunk.
    u32(4);
    tag("INFO");  // a chunk the reader must skip
    tag("data");
    u32(dataBytes);
    // Silence is enough, as the tests look only at the clip's length and timing.
    b.resize(b.size() + dataBytes, 0);
    ASSERT_TRUE(files::WriteAtomic(p.string(), b));
}

}  // namespace

TEST(Binary, LittleEndianLayoutAndShortReads) {
    BinaryWriter w;
    w.WriteDouble(0.5);
    w.WriteInt32(-2);
    w.WriteBool(true);
    // 0.5 is 0x3FE0000000000000 and -2 is 0xFFFFFFFE, both low byte first; the bool takes a single
    // byte.
    const std::vector<uint8_t> want = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0xFE, 0xFF, 0xFF, 0xFF, 1};
    EXPECT_EQ(w.Bytes(), want);

    // The bool uses up 0x02, which leaves three bytes where an int32 needs four.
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
    // The second write is shorter on purpose: written over the old bytes in place, the file would
    // read 4, 5, 3.
    ASSERT_TRUE(files::WriteAtomic(p, {4, 5}));
    auto back = files::ReadAll(p);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), {}), 1) << "a temporary file stayed";
    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(files::WriteAtomic((dir.path / "no/such/folder/x.dat").string(), {1}));
    EXPECT_FALSE(files::ReadAll((dir.path / "missing.dat").string()));
    EXPECT_FALSE(files::ReadAll(p, 1)) << "a file over the size limit is refused";
}

// Writers in several threads (as in several games) on one file: each has a temporary file of
// its own, so every write lands and every look at the file finds one writer's bytes, whole.
TEST(Files, WritersSideBySideNeverTearAFile) {
    TempDir dir;
    std::string p = (dir.path / "player.dat").string();
    std::atomic<bool> done{false};
    std::atomic<int> failed{0};
    // Written by the reader thread alone and looked at here only after its join, so it needs no
    // lock.
    std::string torn;
    std::thread reader([&] {
        while (!done && torn.empty()) {
            auto bytes = files::ReadAll(p);
            if (!bytes) continue;  // not written yet
            // The size tells who wrote the file: writer k stores 10 + k bytes of value k, so 12
            // bytes must all be 2. A file under 10 bytes gives 99 and counts as torn.
            size_t k = bytes->size() >= 10 ? bytes->size() - 10 : 99;
            if (k >= 4 ||
                std::count(bytes->begin(), bytes->end(), uint8_t(k)) != long(bytes->size()))
                torn = std::to_string(bytes->size()) + " bytes";
        }
    });
    std::vector<std::thread> writers;
    for (int k = 0; k < 4; ++k)
        writers.emplace_back([&, k] {
            for (int i = 0; i < 200; ++i)
                if (!files::WriteAtomic(p, std::vector<uint8_t>(10 + k, uint8_t(k)))) ++failed;
        });
    for (auto& w : writers) w.join();
    // Set only after the writers are joined, so the reader keeps looking for as long as anyone
    // writes.
    done = true;
    reader.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(torn, "") << "a reader found a torn file";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), {}), 1) << "a temporary file stayed";
}

// A killed writer's temporary file is cleared by the next run; a live one's is left alone.
TEST(Files, OnlyTheTemporariesOfEndedWritersAreRemoved) {
    TempDir dir;
    // Gives the id of a process that has surely ended. It must be waited for before its id is
    // used, since an ended child still counts as existing until then.
    pid_t child = ::fork();
    // _exit skips the exit handlers and output buffers copied from the parent, which would
    // otherwise run or print twice.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child), self = std::to_string(::getpid());
    // A name must have the form file.pid.number.tmp and its pid must belong to no running process;
    // the other rows each miss one of these.
    struct Case {
        std::string name;
        bool removed;
    } cases[] = {{"player.dat." + dead + ".3.tmp", true},
                 {"stage.dat." + dead + ".0.tmp", true},
                 {"player.dat." + self + ".4.tmp", false},  // this process, still writing
                 {"player.dat.1.0.tmp", false},             // a live process
                 {"notes.tmp", false},
                 {"player.dat." + dead + ".x.tmp", false},
                 {"player.dat", false}};
    for (const Case& c : cases) ASSERT_TRUE(files::WriteAtomic((dir.path / c.name).string(), {7}));
    EXPECT_EQ(files::RemoveStaleTemporaries(dir.path.string()), 2);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir.path / c.name), !c.removed) << c.name;
}

TEST(Files, DataFolderIsCreatedAndOverridable) {
    TempDir dir;
    Resources::SetDataFolder((dir.path / "a/b").string());
    EXPECT_EQ(Resources::DataFolder(), (dir.path / "a/b").string());
    EXPECT_TRUE(fs::is_directory(dir.path / "a/b"));
    // An empty name drops the override, so the environment decides again.
    Resources::SetDataFolder("");

    // Without a folder given: XDG_DATA_HOME if absolute, else HOME, else none at all (no
    // shared folder such as /tmp is guessed).
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Both values are copied into strings because setenv may make the pointers from getenv
    // invalid.
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    struct Case {
        const char *xdg, *home, *want;
    } cases[] = {{"/x/data", "/h", "/x/data/darts"},
                 {"relative", "/h", "/h/.local/share/darts"},
                 {"", "/h", "/h/.local/share/darts"},
                 {"relative", "", ""},
                 {"", "", ""}};
    for (const Case& c : cases) {
        setenv("XDG_DATA_HOME", c.xdg, 1);
        setenv("HOME", c.home, 1);
        EXPECT_EQ(Resources::DataFolderChoice(), c.want) << c.xdg << " " << c.home;
    }
    Log::SetQuiet(true);
    // The last row left both variables empty, so there is no folder to give.
    EXPECT_EQ(Resources::DataFolder(), "");
    Log::SetQuiet(false);
    setenv("HOME", oldHome.c_str(), 1);
    // An unset variable was saved as an empty string, so empty is put back as unset.
    if (oldHome.empty()) unsetenv("HOME");
    setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    if (oldXdg.empty()) unsetenv("XDG_DATA_HOME");
}

TEST(Audio, HeadlessChannelsKeepTimeAndIgnoreTheTimeScale) {
    TempDir dir;
    fs::create_directories(dir.path / "Sound");
    WriteWav(dir.path / "Sound" / "Beep.wav", 0.5);
    std::string oldRoot = Resources::AssetRoot();
    Resources::SetAssetRoot(dir.path.string());
    // Clips cached from the old root must not answer for this one; the same call at the end drops
    // the clip of the temporary folder.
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
    // 27 frames are 0.45 s, just short of the 0.5 s clip. The 6 after them make 0.55 s, so the
    // single play has ended while the looped one has started over.
    for (int i = 0; i < 27; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(once->IsPlaying());
    for (int i = 0; i < 6; ++i) engine.Frame(1.0 / 60);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    looped->Pause();
    EXPECT_FALSE(looped->IsPlaying());
    EXPECT_TRUE(looped->IsPaused());
    looped->Play();
    EXPECT_TRUE(looped->IsPlaying());

    Resources::SetAssetRoot(oldRoot);
    Resources::ClearCache();
}
