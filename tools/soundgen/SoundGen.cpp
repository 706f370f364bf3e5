/*
 * Turns the table of clips into finished 16-bit sound and writes it out as WAV files. Render looks
 * a clip up by name, runs its maker, levels the floating-point Track and only then converts it to
 * Pcm. RenderAll does this for the whole table on several threads, and WriteAll encodes the
 * results and saves them in table order. Loudness and Level share one measure, MeanSquare, which
 * treats loops and one-shot sounds differently. The tables are built on first use and never change
 * afterwards, so threads can read them without locks.
 */
#include "tools/soundgen/SoundGen.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include "tools/soundgen/Clips.h"
#include "tools/soundgen/Dsp.h"

namespace darts::soundgen {

namespace {

using Maker = Track (*)();

// Ties a clip's description to the function that renders it.
struct Entry {
    ClipSpec spec;
    Maker make;
};

const std::vector<Entry>& Entries() {
    using K = ClipKind;
    // The order here is also that of Clips, RenderAll and WriteAll, and each name becomes a file
    // name. Channels and length are stated both here and in the maker (Shot has 0.26 in both), so
    // change them together.
    static const std::vector<Entry> entries = {
        {{"Shot", K::Effect, 1, 0.26, "soft whoosh as the dart leaves the hand"}, MakeShot},
        {{"Hit", K::Effect, 1, 0.25, "crisp thud of a dart into the sisal board"}, MakeHit},
        {{"Miss", K::Effect, 1, 0.3, "duller knock into the wooden wall; also bust and time-out"},
         MakeMiss},
        {{"Award", K::Effect, 1, 1.25, "bright bell-and-brass arpeggio for scoring awards"},
         MakeAward},
        {{"DartsGameClear", K::Effect, 1, 2.5, "cheerful major fanfare for a won match"},
         MakeWinJingle},
        {{"DartsGameOver", K::Effect, 1, 2.5, "descending minor phrase for a lost match"},
         MakeLoseJingle},
        {{"GameOver", K::Effect, 1, 2.0, "unresolved suspended phrase for a drawn match"},
         MakeDrawJingle},
        {{"Bust", K::Effect, 1, 0.6, "low buzz"}, MakeBust},
        {{"ButtonDown", K::Effect, 1, 0.06, "soft click as a button is pressed"}, MakeButtonDown},
        {{"ButtonUp", K::Effect, 1, 0.06, "lighter click as a button is released"}, MakeButtonUp},
        {{"Decide", K::Effect, 1, 0.2, "rising two-note confirm blip"}, MakeDecide},
        {{"Cancel", K::Effect, 1, 0.2, "falling two-note back blip"}, MakeCancel},
        {{"Page", K::Effect, 1, 0.25, "page-turn swish"}, MakePage},
        {{"Open", K::Effect, 1, 0.2, "rising swish as a window opens"}, MakeOpen},
        {{"Close", K::Effect, 1, 0.2, "falling swish and soft knock as a window closes"},
         MakeClose},
        {{"Count", K::Effect, 1, 0.1, "wood-block tick for countdowns"}, MakeCount},
        {{"BowDraw", K::Effect, 1, 0.6, "creak of string and limbs as the bow is drawn"},
         MakeBowDraw},
        {{"ArrowShot", K::Effect, 1, 0.5, "string twang and the arrow's whoosh"}, MakeArrowShot},
        {{"ArrowHit", K::Effect, 1, 0.3, "thunk of an arrow into a straw target"}, MakeArrowHit},
        {{"Wind", K::Ambience, 2, 8.0, "seamless gusty wind loop"}, MakeWind},
        {{"CourseClear", K::Effect, 1, 2.6, "bright flute and bell arpeggio for a cleared course"},
         MakeCourseClear},
        {{"CourseFailure", K::Effect, 1, 2.2, "plucked phrase stepping down for a failed course"},
         MakeCourseFailure},
        {{"TimeUp", K::Effect, 1, 1.6, "referee's whistle: two short blasts and a long one"},
         MakeTimeUp},
        {{"MenuBGM", K::Music, 2, 32.0,
          "lounge loop, 90 BPM swing: electric piano, walking bass, "
          "brushes, vibes tune"},
         MakeMenuMusic},
        {{"GameBGM", K::Music, 2, 32.0, "livelier match loop, 120 BPM: same band on sticks"},
         MakeMatchMusic},
        {{"WaveBGM", K::Music, 2, 36.0, "calm outdoor loop, 80 BPM: pad, picked guitar, flute"},
         MakeOutdoorMusic},
    };
    return entries;
}

// The match is exact, including case. The pointer leads into the static table and stays valid for
// the rest of the run.
const Entry* FindEntry(const std::string& name) {
    for (const Entry& e : Entries()) {
        if (name == e.spec.name) return &e;
    }
    return nullptr;
}

// Mean square of the ear-weighted signal, averaged over channels, frame by frame.
std::vector<double> WeightedPower(const Track& track) {
    std::vector<double> power(static_cast<size_t>(track.Frames()), 0.0);
    for (int c = 0; c < track.Channels(); ++c) {
        // Each channel gets fresh filters, since they carry state from sample to sample. The shelf
        // weights the highs and the high-pass takes out the deepest bass, to which the ear is less
        // sensitive.
        Biquad shelf = Biquad::HighShelf(1681.97, 0.7071752, 4.0);
        Biquad cut = Biquad::HighPass(38.135, 0.500327);
        const auto& d = track.Channel(c);
        for (size_t i = 0; i < power.size(); ++i) {
            const double y = cut.Process(shelf.Process(d[i]));
            // Dividing by the channel count makes this a mean, so a stereo clip with equal sides
            // measures the same as its mono version.
            power[i] += y * y / track.Channels();
        }
    }
    return power;
}

double MeanSquare(const Track& track) {
    const std::vector<double> power = WeightedPower(track);
    if (track.Loop()) {
        double sum = 0.0;
        for (double p : power) sum += p;
        return sum / power.size();
    }
    // Short sounds are heard as loud as their loudest tenth of a second; a clip shorter
    // than that counts as padded with silence, as the ear integrates it.
    const size_t window = static_cast<size_t>(Frames(0.1));
    const size_t hop = static_cast<size_t>(Frames(0.005));
    double best = 0.0;
    // The first window is taken even when the clip is shorter than it, otherwise a short click
    // would measure as silent. Later windows must fit completely.
    for (size_t start = 0; start == 0 || start + window <= power.size(); start += hop) {
        double sum = 0.0;
        for (size_t i = start; i < start + window && i < power.size(); ++i) sum += power[i];
        best = sum > best ? sum : best;
    }
    // Divides by the full window even if fewer frames were summed. A 0.06 s click is thus averaged
    // over 0.1 s, which is the padding with silence.
    return best / window;
}

// Lowers the gain around every sample above `ceiling`, smoothly (the gain curve is a
// windowed minimum, then averaged, so it never rises above what any sample needs) and by
// no more than to `floorGain`.
void LimitPeaks(Track& track, double ceiling, double floorGain) {
    const int64_t n = track.Frames();
    const int64_t w = Frames(0.002);
    // The gain each frame needs, taken as the lowest over all channels. One shared curve keeps the
    // balance between left and right.
    std::vector<double> need(static_cast<size_t>(n), 1.0);
    for (int c = 0; c < track.Channels(); ++c) {
        const auto& d = track.Channel(c);
        for (int64_t i = 0; i < n; ++i) {
            const double a = std::fabs(d[i]);
            if (a > ceiling) {
                const double g = ceiling / a;
                // With a ceiling of 0.9, a sample of 1.2 needs 0.75. One of 1.5 would need 0.6 but
                // gets the floor of 0.7, so it stays above the ceiling at 1.05 and is left to
                // Level.
                need[i] = std::min(need[i], g < floorGain ? floorGain : g);
            }
        }
    }
    std::vector<double> low(static_cast<size_t>(n), 1.0);
    for (int64_t i = 0; i < n; ++i) {
        if (need[i] >= 1.0) continue;
        // Spreads each reduction 2 ms to both sides, so the averaging below has room to ramp down
        // before the peak and up after it.
        for (int64_t j = std::max<int64_t>(0, i - w); j <= std::min(n - 1, i + w); ++j) {
            low[j] = std::min(low[j], need[i]);
        }
    }
    const int64_t half = w / 2;
    std::vector<double> gain(static_cast<size_t>(n), 1.0);
    for (int64_t i = 0; i < n; ++i) {
        double sum = 0.0;
        // The average reaches only half as far as the spread. Away from the clip's ends every
        // value read is therefore at most need[i], and so is their mean. Positions outside the
        // clip count as gain 1.
        for (int64_t j = i - half; j <= i + half; ++j) sum += j < 0 || j >= n ? 1.0 : low[j];
        gain[i] = sum / (2 * half + 1);
    }
    for (int c = 0; c < track.Channels(); ++c) {
        auto& d = track.Channel(c);
        for (int64_t i = 0; i < n; ++i) d[i] *= gain[i];
    }
}

}  // namespace

const std::vector<ClipSpec>& Clips() {
    // Copied once from the table, on the first call, in the same order.
    static const std::vector<ClipSpec> specs = [] {
        std::vector<ClipSpec> v;
        for (const Entry& e : Entries()) v.push_back(e.spec);
        return v;
    }();
    return specs;
}

const ClipSpec* FindClip(const std::string& name) {
    const Entry* e = FindEntry(name);
    // Points into the table of entries and not into the vector from Clips, so compare names, not
    // addresses.
    return e ? &e->spec : nullptr;
}

Pcm Render(const std::string& name) {
    const Entry* e = FindEntry(name);
    if (!e) {
        std::fprintf(stderr, "soundgen: unknown clip \"%s\", giving silence\n", name.c_str());
        Pcm silent;
        // An unknown name yields one silent sample, so the caller still gets a Pcm that isn't
        // empty.
        silent.samples.assign(1, 0);
        return silent;
    }
    Track track = e->make();
    // Has to happen before ToPcm, which clips at full scale. The floating-point track can go
    // beyond it and still be scaled back intact.
    Level(track, e->spec.kind);
    return ToPcm(track);
}

std::vector<Pcm> RenderAll() {
    // Clips are independent, so they are rendered side by side; each one's bytes depend
    // only on its own code, never on which thread made it.
    const auto& entries = Entries();
    // Sized in advance so that each thread writes to its own element. Growing the vector during
    // the work would move the elements under the other threads.
    std::vector<Pcm> rendered(entries.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to exactly one thread, and a thread that finishes
        // early simply takes the next. Long music clips so don't hold up the short ones.
        for (size_t i = next++; i < entries.size(); i = next++)
            rendered[i] = Render(entries[i].spec.name);
    };
    const unsigned cores = std::thread::hardware_concurrency();
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 8 cores give 7 extra threads.
    // hardware_concurrency may return 0, which is treated as one core.
    for (unsigned t = 1; t < (cores > 1 ? cores : 1) && t < entries.size(); ++t)
        pool.emplace_back(work);
    work();
    // The threads use this function's locals by reference, so all must finish before it returns.
    for (auto& t : pool) t.join();
    return rendered;
}

double Loudness(const Track& track) {
    const double ms = MeanSquare(track);
    // The factor is 10 and not 20 because this is already a power: 0.01 gives -20 dB. Silence has
    // no logarithm and gets a fixed floor.
    return ms > 0.0 ? 10.0 * std::log10(ms) : -200.0;
}

void Level(Track& track, ClipKind kind) {
    const double target = DbToGain(kind == ClipKind::Effect ? kEffectLoudnessDb : kMusicLoudnessDb);
    // A sharp transient would hold a short effect far below the others' loudness, so
    // effects get their few loudest milliseconds tucked under the ceiling and are levelled
    // again, a few dB at most each round.
    const int rounds = kind == ClipKind::Effect ? 3 : 1;
    for (int round = 0; round < rounds; ++round) {
        const double ms = MeanSquare(track);
        // Silence can't be brought to a loudness, and scaling it would divide by zero.
        if (ms <= 0.0) return;
        // The square root turns power into amplitude, so a clip at 0.05 with a target of 0.1 is
        // doubled.
        track.Scale(target / std::sqrt(ms));
        if (track.Peak() <= kPeakCeiling) return;
        // Limiting takes away some loudness, so it is always followed by another round of scaling.
        // The last round doesn't limit, which means music, with its single round, never is.
        if (round + 1 < rounds) LimitPeaks(track, 0.97 * kPeakCeiling, 0.7);
    }
    const double peak = track.Peak();
    // If peaks still stick out, the whole clip is turned down. The ceiling wins over the loudness
    // target here.
    if (peak > kPeakCeiling) track.Scale(kPeakCeiling / peak);
}

Pcm ToPcm(const Track& track) {
    Pcm pcm;
    pcm.channels = track.Channels();
    pcm.sampleRate = kSampleRate;
    pcm.samples.resize(static_cast<size_t>(track.Frames() * track.Channels()));
    for (int64_t i = 0; i < track.Frames(); ++i) {
        for (int c = 0; c < track.Channels(); ++c) {
            // The clamp keeps the product within 16 bits, since casting a larger value would not
            // saturate.
            const double x = Clamp(track.Channel(c)[i], -1.0, 1.0);
            // Samples are interleaved by frame: in stereo, frame 3 of channel 1 goes to index 7.
            // Scaling by 32767 on both sides keeps zero at zero, and -32768 is never produced.
            pcm.samples[i * track.Channels() + c] = static_cast<int16_t>(std::llround(x * 32767.0));
        }
    }
    return pcm;
}

// The reverse of ToPcm with the same factor, so a round trip is off by rounding alone. Pcm doesn't
// record whether a clip loops, so the caller must say so, as this decides how Loudness measures
// it.
Track FromPcm(const Pcm& pcm, bool loop) {
    Track track(pcm.channels, static_cast<int64_t>(pcm.Frames()), loop);
    for (size_t i = 0; i < pcm.Frames(); ++i) {
        for (int c = 0; c < track.Channels(); ++c) {
            track.Channel(c)[i] = pcm.samples[i * pcm.channels + c] / 32767.0;
        }
    }
    return track;
}

std::vector<uint8_t> EncodeWav(const Pcm& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
    };
    // Bytes go out lowest first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    // Counts everything after this field: the 44 header bytes less the 8 for the tag and the size
    // itself, plus the samples.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // integer PCM
    u16(static_cast<uint32_t>(pcm.channels));
    u32(static_cast<uint32_t>(pcm.sampleRate));
    u32(static_cast<uint32_t>(pcm.sampleRate * pcm.channels * 2));
    u16(static_cast<uint32_t>(pcm.channels * 2));
    u16(16);
    text("data");
    u32(dataBytes);
    // The cast keeps the two's complement bits, so -1 is written as FF FF.
    for (int16_t s : pcm.samples) u16(static_cast<uint16_t>(s));
    return out;
}

bool WriteAll(const std::filesystem::path& outDir) {
    const std::filesystem::path dir = outDir / "Sound";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A directory that already exists is not an error, so repeated runs pass.
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(),
                     ec.message().c_str());
        return false;
    }
    const auto& entries = Entries();
    const std::vector<Pcm> rendered = RenderAll();
    bool ok = true;
    // Index i means the same clip in both vectors. A failed file is reported and the loop goes on,
    // so one bad path doesn't cost the other clips.
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::filesystem::path file = dir / (std::string(entries[i].spec.name) + ".wav");
        const std::vector<uint8_t> bytes = EncodeWav(rendered[i]);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Also catches a file that couldn't be opened, because the stream stays in its failed
        // state through the write.
        if (!out) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace darts::soundgen
