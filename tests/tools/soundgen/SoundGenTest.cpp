// The sound generator writes every clip the game asks for, as valid WAV files at the right
// level, with seamless loops, and the same bytes every time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tools/soundgen/SoundGen.h"

namespace fs = std::filesystem;
using namespace darts::soundgen;

namespace {

struct Expected {
    const char* name;
    int channels;
    double seconds;  // loops: the shortest allowed
    bool loop;
};

// What the game and the sound direction ask for; written out here, not taken from the tool.
const Expected kExpected[] = {
    {"Shot", 1, 0.25, false},          {"Hit", 1, 0.25, false},
    {"Miss", 1, 0.3, false},           {"Award", 1, 1.2, false},
    {"DartsGameClear", 1, 2.5, false}, {"DartsGameOver", 1, 2.5, false},
    {"GameOver", 1, 2.0, false},       {"Bust", 1, 0.6, false},
    {"ButtonDown", 1, 0.06, false},    {"ButtonUp", 1, 0.06, false},
    {"Decide", 1, 0.2, false},         {"Cancel", 1, 0.2, false},
    {"Page", 1, 0.25, false},          {"Open", 1, 0.2, false},
    {"Close", 1, 0.2, false},          {"Count", 1, 0.1, false},
    {"BowDraw", 1, 0.6, false},        {"ArrowShot", 1, 0.5, false},
    {"ArrowHit", 1, 0.3, false},       {"Wind", 2, 8.0, true},
    {"CourseClear", 1, 2.6, false},    {"CourseFailure", 1, 2.2, false},
    {"TimeUp", 1, 1.6, false},         {"MenuBGM", 2, 30.0, true},
    {"GameBGM", 2, 30.0, true},        {"WaveBGM", 2, 30.0, true},
};

// −3 dBFS of full scale, in 16-bit steps.
const int kCeiling = static_cast<int>(32767.0 * std::pow(10.0, -3.0 / 20.0));

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// Reads a canonical 44-byte-header PCM WAV; fails the test on anything else.
bool ParseWav(const std::vector<uint8_t>& b, Pcm& pcm) {
    if (b.size() < 44) return false;
    if (std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ") {
        return false;
    }
    if (Le(b, 4, 4) != b.size() - 8 || Le(b, 16, 4) != 16 || Le(b, 20, 2) != 1) return false;
    pcm.channels = static_cast<int>(Le(b, 22, 2));
    pcm.sampleRate = static_cast<int>(Le(b, 24, 4));
    const uint32_t bits = Le(b, 34, 2);
    if (bits != 16 || Le(b, 32, 2) != pcm.channels * 2u ||
        Le(b, 28, 4) != pcm.sampleRate * pcm.channels * 2u) {
        return false;
    }
    if (std::string(b.begin() + 36, b.begin() + 40) != "data" || Le(b, 40, 4) != b.size() - 44)
        return false;
    pcm.samples.resize((b.size() - 44) / 2);
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<int16_t>(Le(b, 44 + 2 * i, 2));
    return true;
}

size_t ClipIndex(const std::string& name) {
    const auto& clips = Clips();
    for (size_t i = 0; i < clips.size(); ++i) {
        if (name == clips[i].name) return i;
    }
    ADD_FAILURE() << "no clip " << name;
    return 0;
}

fs::path FreshDir(const std::string& tag) {
    const fs::path dir =
        fs::temp_directory_path() / ("darts_soundgen_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

// The jump from the last frame back to the first must look like the steps around it: no
// bigger than the 99th percentile of the sample-to-sample steps in the 50 ms either side.
bool JoinsSmoothly(const Pcm& pcm) {
    const size_t frames = pcm.Frames();
    const size_t span = 2205;
    auto at = [&](size_t i, int c) {
        return static_cast<int>(pcm.samples[(i % frames) * pcm.channels + c]);
    };
    for (int c = 0; c < pcm.channels; ++c) {
        std::vector<int> steps;
        for (size_t i = 1; i < span; ++i) steps.push_back(std::abs(at(i, c) - at(i - 1, c)));
        for (size_t i = frames - span + 1; i < frames; ++i)
            steps.push_back(std::abs(at(i, c) - at(i - 1, c)));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int typical = steps[steps.size() * 99 / 100];
        if (std::abs(at(0, c) - at(frames - 1, c)) > typical) return false;
    }
    return true;
}

}  // namespace

TEST(SoundGen, WritesEveryClipAsLevelledWavTheSameEachRun) {
    const fs::path dir = FreshDir("clips");
    const fs::path again = FreshDir("again");
    ASSERT_TRUE(WriteAll(dir));
    ASSERT_TRUE(WriteAll(again));
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const std::string file = std::string(e.name) + ".wav";
        const std::vector<uint8_t> bytes = ReadBytes(dir / "Sound" / file);
        EXPECT_TRUE(bytes == ReadBytes(again / "Sound" / file)) << "differs between runs";
        Pcm pcm;
        ASSERT_TRUE(ParseWav(bytes, pcm));
        EXPECT_EQ(pcm.channels, e.channels);
        EXPECT_EQ(pcm.sampleRate, 44100);
        const double seconds = static_cast<double>(pcm.Frames()) / pcm.sampleRate;
        if (e.loop) {
            EXPECT_GE(seconds, e.seconds);
            EXPECT_LE(seconds, e.seconds * 1.5);
        } else {
            EXPECT_NEAR(seconds, e.seconds, e.seconds * 0.15);
        }
        int peak = 0;
        double energy = 0.0;
        for (int16_t s : pcm.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LE(peak, kCeiling);
        // Levelled up to the ceiling's neighbourhood, not left quiet or silent.
        EXPECT_GE(peak, kCeiling / 4);
        EXPECT_GT(std::sqrt(energy / pcm.samples.size()), 200.0);
    }
    // Nothing the game does not ask for.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Sound"), fs::directory_iterator()),
              static_cast<long>(std::size(kExpected)));
    fs::remove_all(dir);
    fs::remove_all(again);
}

TEST(SoundGen, LoopsJoinSeamlessly) {
    const std::vector<Pcm> all = RenderAll();
    for (const Expected& e : kExpected) {
        if (!e.loop) continue;
        SCOPED_TRACE(e.name);
        const Pcm& pcm = all[ClipIndex(e.name)];
        EXPECT_TRUE(JoinsSmoothly(pcm));
        // The check has teeth: the same clip cut short by a fraction of a second clicks.
        Pcm cut = pcm;
        cut.samples.resize(cut.samples.size() - 12345 * cut.channels);
        EXPECT_FALSE(JoinsSmoothly(cut));
    }
}

TEST(SoundGen, EffectsShareLoudnessAndMusicSitsBelow) {
    std::map<std::string, double> effects;
    std::map<std::string, double> music;
    const std::vector<Pcm> all = RenderAll();
    for (const Expected& e : kExpected) {
        const Track track = FromPcm(all[ClipIndex(e.name)], e.loop);
        (e.loop ? music : effects)[e.name] = Loudness(track);
    }
    std::vector<double> levels;
    for (const auto& [name, db] : effects) levels.push_back(db);
    std::sort(levels.begin(), levels.end());
    const double median = levels[levels.size() / 2];
    for (const auto& [name, db] : effects) EXPECT_NEAR(db, median, 1.5) << name;
    for (const auto& [name, db] : music) {
        EXPECT_LT(db, median - 4.0) << name;
        EXPECT_GT(db, median - 9.0) << name;
    }
}

TEST(SoundGen, BadRequestsFailSafely) {
    // An unknown clip is silence, not a crash.
    const Pcm silent = Render("NoSuchClip");
    ASSERT_EQ(silent.Frames(), 1u);
    EXPECT_EQ(silent.samples[0], 0);
    // An output folder that cannot be made is reported.
    const fs::path dir = FreshDir("blocked");
    fs::create_directories(dir);
    std::ofstream(dir / "Sound") << "a file where the folder should be";
    EXPECT_FALSE(WriteAll(dir));
    fs::remove_all(dir);
}
