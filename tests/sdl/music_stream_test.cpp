// The streamed music voices: the mixing function on its own with fixture WAVs, and the SDL
// device on the dummy driver.
#include "platform/backend/sdl/music_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/backend/sdl/sdl_audio.h"
#include "platform/log.h"
#include "sdl/wav_bytes.h"

namespace darts {
namespace {

namespace fs = std::filesystem;

// The directory name holds the process id and the test's name, so tests run side by side in
// separate processes do not remove each other's files.
class Streams : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("darts_stream_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A 16-bit WAV of the given interleaved samples; dataBytes overrides the chunk's size.
    std::string Wav(const std::string& name, const std::vector<int16_t>& samples, int channels = 2,
                    int rate = 44100, int bits = 16, long dataBytes = -1) {
        const std::string d = darts::testing::WavBytes(samples, channels, rate, bits, dataBytes);
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << d;
        return path;
    }
    // Stereo frames whose left sample is the frame's index and right its negative.
    static std::vector<int16_t> Ramp(int frames) {
        // Counts from one, so frame 0 is (1, -1) and frame 299 is (300, -300). A zero in the mixed
        // output then means silence, not a sample, for ramps of up to 65,535 frames.
        std::vector<int16_t> s;
        for (int f = 0; f < frames; ++f) {
            s.push_back(int16_t(f + 1));
            s.push_back(int16_t(-f - 1));
        }
        return s;
    }
    // Mixes frames in blocks of an awkward size, topping the rings up between them.
    static std::vector<int16_t> Mix(MusicStreams& m, int frames, int block = 441,
                                    bool fill = true) {
        // Starts as zeros because MixInto adds to what the buffer holds. Two samples make a frame,
        // hence the doubled sizes and offsets.
        std::vector<int16_t> out(size_t(frames) * 2);
        for (int at = 0; at < frames; at += block) {
            // Filling on the calling thread, just before each block, makes the result independent
            // of timing. Passing false leaves the voices with what their rings already hold.
            if (fill) m.Fill();
            // The last block may be shorter: 3,000 frames are six blocks of 441 and one of 354.
            m.MixInto(out.data() + size_t(at) * 2, std::min(block, frames - at));
        }
        return out;
    }

    fs::path dir;
};

TEST_F(Streams, ALoopGoesOnFromItsFirstSampleAcrossTheSeam) {
    // Longer than a ring, and not a multiple of the ring, the read block or the mix block.
    const int n = MusicStreams::kRingFrames + 1237;
    MusicStreams m(44100, 2);
    ASSERT_GE(m.Start(Wav("loop.wav", Ramp(n)), 1, true), 0);
    // Three whole turns and 100 frames more, so the seam is crossed three times.
    const int total = 3 * n + 100;
    std::vector<int16_t> out = Mix(m, total);
    for (int f = 0; f < total; ++f) {
        // Both sides go through the same 16-bit cast, so a ramp that passes 32,767 still compares
        // equal. Frame n has to be 1 again.
        ASSERT_EQ(out[size_t(f) * 2], int16_t(f % n + 1)) << "frame " << f;
        ASSERT_EQ(out[size_t(f) * 2 + 1], int16_t(-(f % n) - 1)) << "frame " << f;
    }
    EXPECT_EQ(m.Underruns(), 0);
}

TEST_F(Streams, VoicesAddAtTheirVolumesAndSaturate) {
    MusicStreams m(44100, 2);
    std::vector<int16_t> loud(2000, 20000), quiet(2000, 16000);
    int a = m.Start(Wav("a.wav", loud), 0.5f, true);
    int b = m.Start(Wav("b.wav", quiet), 0.25f, true);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // 20,000 at 0.5 plus 16,000 at 0.25 is 14,000.
    EXPECT_EQ(Mix(m, 10)[0], 10000 + 4000);
    m.SetVolume(a, 1);
    m.SetVolume(b, 7.0f);  // out of range: taken as full
    EXPECT_EQ(Mix(m, 10)[0], 32767) << "20,000 + 16,000 clips instead of wrapping";
    // The buffer is filled beforehand to show that mixing adds. At volume 0 both voices add
    // nothing, and a mixer that overwrote would leave 0 here.
    std::vector<int16_t> out(20, -32000);
    m.SetVolume(a, 0);
    m.SetVolume(b, 0);
    m.MixInto(out.data(), 10);
    EXPECT_EQ(out[0], -32000) << "silent voices leave what the buffer held";
}

TEST_F(Streams, AStreamThatDoesNotLoopEndsAfterItsLastFrame) {
    MusicStreams m(44100, 2);
    int v = m.Start(Wav("once.wav", Ramp(1000)), 1, false);
    ASSERT_GE(v, 0);
    std::vector<int16_t> out = Mix(m, 3000);
    // The left sample of the last frame, index 999, is 1000; from index 1000 on the buffer stays
    // at zero.
    EXPECT_EQ(out[999 * 2], 1000);
    EXPECT_EQ(out[1000 * 2], 0);
    EXPECT_EQ(out[2999 * 2 + 1], 0);
    // The voice frees itself once it has been mixed past its end; no Stop is needed.
    EXPECT_FALSE(m.Active(v));
    EXPECT_EQ(m.Underruns(), 0) << "the end is not a shortfall";
    m.Stop(v);  // a stale voice: nothing happens
}

TEST_F(Streams, PauseHoldsThePlaceAndStopFreesTheVoice) {
    MusicStreams m(44100, 2);
    int v = m.Start(Wav("p.wav", Ramp(5000)), 1, true);
    ASSERT_GE(v, 0);
    // Uses up the frames valued 1 to 100. The 50 frames mixed during the pause must not move the
    // place, so the first sample after Resume is 101.
    Mix(m, 100);
    m.Pause(v);
    EXPECT_TRUE(m.Active(v));
    EXPECT_EQ(Mix(m, 50)[0], 0) << "a paused voice adds nothing";
    m.Resume(v);
    EXPECT_EQ(Mix(m, 1)[0], 101) << "and goes on where it stopped";
    std::vector<int> voices{v};
    // v already holds one voice, so kVoices - 1 more fill the table and the next Start has to
    // return -1.
    for (int i = 1; i < MusicStreams::kVoices; ++i)
        voices.push_back(m.Start(Wav("p.wav", Ramp(5000)), 1, true));
    EXPECT_EQ(m.Start(Wav("p.wav", Ramp(5000)), 1, true), -1) << "every voice is taken";
    m.Stop(v);
    EXPECT_FALSE(m.Active(v));
    int again = m.Start(Wav("p.wav", Ramp(5000)), 1, true);
    ASSERT_GE(again, 0);
    // The freed slot is used again but under a new number, which is what makes the later Stop on
    // the old number harmless.
    EXPECT_NE(again, v);
    m.Stop(v);
    EXPECT_TRUE(m.Active(again)) << "the old number does not stop the voice that took its place";
}

TEST_F(Streams, MonoIsSentToBothSidesAndOtherFormatsAreRefused) {
    MusicStreams m(44100, 2);
    int v = m.Start(Wav("mono.wav", {100, 200, 300}, 1), 1, false);
    ASSERT_GE(v, 0);
    // One frame more than the three in the file: each mono sample appears on the left and the
    // right, then silence follows.
    std::vector<int16_t> out = Mix(m, 4);
    EXPECT_EQ(out, (std::vector<int16_t>{100, 100, 200, 200, 300, 300, 0, 0}));

    struct Case {
        const char* what;
        int channels, rate, bits;
    };
    for (const Case& c : {Case{"another rate", 2, 22050, 16}, Case{"8-bit", 2, 44100, 8},
                          Case{"three channels", 3, 44100, 16}}) {
        WavInfo info;
        // The header has to be readable in each case. It is CanStream that turns the format down,
        // not a failed parse.
        ASSERT_TRUE(ReadWavInfo(Wav("x.wav", Ramp(600), c.channels, c.rate, c.bits), info));
        EXPECT_FALSE(m.CanStream(info)) << c.what;
    }
    std::ofstream(dir / "junk.wav") << "RIFF but not really";
    EXPECT_EQ(m.Start((dir / "junk.wav").string(), 1, true), -1);
    EXPECT_EQ(m.Start((dir / "missing.wav").string(), 1, true), -1);
    EXPECT_EQ(m.Start(Wav("empty.wav", {}), 1, true), -1) << "a loop of nothing would spin";
}

TEST_F(Streams, ACutOffFilePlaysWhatItHasAndStillLoops) {
    // The header promises 10,000 frames; the file holds 300.
    MusicStreams m(44100, 2);
    // 40,000 bytes at 4 bytes a stereo frame are the 10,000 promised frames.
    int v = m.Start(Wav("cut.wav", Ramp(300), 2, 44100, 16, 40000), 1, true);
    ASSERT_GE(v, 0);
    // 700 frames are two whole turns of 300 and 100 more, so the last left sample is 100.
    std::vector<int16_t> out = Mix(m, 700);
    EXPECT_EQ(out[299 * 2], 300);
    EXPECT_EQ(out[300 * 2], 1) << "round to the start with no gap";
    EXPECT_EQ(out[699 * 2], 100);
}

TEST_F(Streams, AnUnfedRingIsCountedAndLeftSilentNotRepeated) {
    MusicStreams m(44100, 2);
    const int n = 3 * MusicStreams::kRingFrames;
    int v = m.Start(Wav("long.wav", Ramp(n)), 1, true);
    ASSERT_GE(v, 0);
    // Without a Fill, the mixer has just what Start put into the ring: kRingFrames frames, played
    // to the last one. The 10 frames beyond that are silent and count as an underrun.
    std::vector<int16_t> out = Mix(m, MusicStreams::kRingFrames + 10, 441, /*fill=*/false);
    EXPECT_EQ(out[size_t(MusicStreams::kRingFrames - 1) * 2], int16_t(MusicStreams::kRingFrames));
    EXPECT_EQ(out[size_t(MusicStreams::kRingFrames) * 2], 0);
    EXPECT_GT(m.Underruns(), 0);
    m.Fill();
    // The place in the stream stood still during the shortfall, so the next sample follows the
    // last one heard. The helper's own filling is off, as Fill has just been called.
    EXPECT_EQ(Mix(m, 1, 1, false)[0], int16_t(MusicStreams::kRingFrames + 1))
        << "once fed it goes on from where it was";
}

TEST_F(Streams, TheFeederThreadKeepsALongLoopFed) {
    MusicStreams m(44100, 2);
    const int n = MusicStreams::kRingFrames + 77;
    // Started before the voice exists, so the feeder has to pick up a stream that is added while
    // it runs.
    m.StartFeeder();
    ASSERT_GE(m.Start(Wav("fed.wav", Ramp(n)), 1, true), 0);
    // At the audio thread's pace, a 1,024-frame buffer every 23 ms, for a whole turn and more.
    std::vector<int16_t> out(2048);
    // At 44,100 Hz, 1,024 frames last about 23.2 ms. The test itself never calls Fill, so past the
    // first ring the samples come from the thread.
    for (int f = 0; f < n + 3000; f += 1024) {
        // MixInto adds, so the previous buffer has to be cleared or its samples would be summed
        // in.
        std::fill(out.begin(), out.end(), 0);
        m.MixInto(out.data(), 1024);
        ASSERT_EQ(out[0], int16_t(f % n + 1)) << "frame " << f;
        std::this_thread::sleep_for(std::chrono::milliseconds(23));
    }
}

TEST_F(Streams, TheDeviceStreamsLongClipsInsteadOfDecodingThem) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Local to the test, so it is destroyed before TearDown removes the files it streams from.
    SdlAudioDevice device;
    if (!device.Open()) GTEST_SKIP() << "SDL_mixer cannot open even the dummy driver";
    if (!device.Streams()) GTEST_SKIP() << "the dummy driver did not give 16-bit samples";
    // Seven seconds of stereo at 44.1 kHz: 1.2 MB once decoded.
    std::vector<int16_t> music(size_t(7 * 44100) * 2, 1000);
    ClipPtr primary = device.LoadClip(Wav("primary.wav", music));
    ClipPtr secondary = device.LoadClip(Wav("secondary.wav", music));
    ClipPtr effect = device.LoadClip(Wav("effect.wav", Ramp(2000)));
    ASSERT_TRUE(primary && secondary && effect);
    EXPECT_NEAR(primary->length, 7, 1e-6);
    // The two music clips would take about 2.4 MB decoded; the effect has just 2,000 frames.
    EXPECT_LT(device.DecodedBytes(), size_t(100000)) << "only the effect is decoded";
    int a = device.Play(*primary, 1, true);
    int b = device.Play(*secondary, 0.5f, true);
    // Voices of both kinds go through the same calls: a and b are streams, while e plays on a
    // mixer channel.
    int e = device.Play(*effect, 1, false);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(e, 0);
    EXPECT_NE(a, b);
    for (int v : {a, b, e}) EXPECT_TRUE(device.VoicePlaying(v));
    device.Pause(a);
    device.SetVolume(b, 0.2f);
    EXPECT_TRUE(device.VoicePlaying(a)) << "paused is still held";
    device.Stop(a);
    EXPECT_FALSE(device.VoicePlaying(a));
    EXPECT_TRUE(device.VoicePlaying(b));
    device.Stop(e);
    EXPECT_TRUE(device.VoicePlaying(b)) << "stopping a channel's voice leaves the stream";
    // The exit's early close, with a stream still playing: silent from then on, not broken.
    device.BeginClose();
    EXPECT_FALSE(device.VoicePlaying(b));
    EXPECT_EQ(device.Play(*effect, 1, false), -1);
    // Loading still works after the close has begun and gives the right length: 4,410 frames at
    // 44,100 Hz are 0.1 s.
    ClipPtr late = device.LoadClip(Wav("late.wav", Ramp(4410)));
    ASSERT_TRUE(late);
    EXPECT_NEAR(late->length, 0.1, 1e-6);
}

}  // namespace
}  // namespace darts
