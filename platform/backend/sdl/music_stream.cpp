/*
 * Plays 16-bit WAV files through a fixed set of voices, each with a ring of frames between the
 * disk and the mixer. Start parses the header, claims a slot and reads the first frames; Fill, run
 * by the feeder thread, tops the rings up, and MixInto adds them to the output. The written and
 * read counts pass frames between the two sides without a shared lock. Control calls and disk
 * reads share fileLock_, while mixLock_ keeps a voice from being reset during a mix; where both
 * are needed, fileLock_ is taken first.
 */
#include "platform/backend/sdl/music_stream.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>

namespace darts {

namespace {

// Builds the value from little-endian bytes on any machine: 44 AC 00 00 in hex gives 44100. The
// top byte is widened before its shift so that it cannot land in an int's sign bit.
uint32_t U32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}

int16_t Saturate(int v) {
    return int16_t(std::clamp(v, -32768, 32767));
}

}  // namespace

bool ReadWavInfo(const std::string& path, WavInfo& info) {
    std::ifstream in(path, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    info = {};
    bool haveFormat = false;
    // At most 64 chunks are looked at, so a file made of endless small chunks is refused rather
    // than walked to its end.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char hdr[8];
        if (!in.read(reinterpret_cast<char*>(hdr), 8)) return false;
        const uint32_t size = U32(hdr + 4);
        if (std::memcmp(hdr, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return false;
            info.format = U16(fmt);
            info.channels = U16(fmt + 2);
            info.rate = int(U32(fmt + 4));
            info.bits = U16(fmt + 14);
            haveFormat = true;
            // Skips the rest of a longer format chunk, plus the pad byte that follows an odd size:
            // a size of 18 skips 2 more bytes.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(hdr, "data", 4) == 0) {
            if (!haveFormat) return false;
            info.dataOffset = uint64_t(in.tellg());
            // A data chunk longer than the file (a cut-off copy) plays what is there.
            in.seekg(0, std::ios::end);
            const uint64_t end = uint64_t(in.tellg());
            info.dataBytes = std::min<uint64_t>(size, end - info.dataOffset);
            return true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

MusicStreams::MusicStreams(int rate, int channels) : rate_(rate), channels_(channels) {}

MusicStreams::~MusicStreams() {
    {
        // Set under the lock the feeder waits with, so the change cannot fall between its check of
        // quit_ and its sleep and go unnoticed.
        std::lock_guard lock(wakeLock_);
        quit_ = true;
    }
    wake_.notify_all();
    if (feeder_.joinable()) feeder_.join();
}

// Mono passes at any device channel count because FillOne copies its one sample to each channel.
// At least one whole frame is required.
bool MusicStreams::CanStream(const WavInfo& info) const {
    return info.format == 1 && info.bits == 16 && info.rate == rate_ &&
           (info.channels == 1 || info.channels == channels_) &&
           info.dataBytes >= uint64_t(2 * info.channels);
}

// A handle is slot + kVoices * serial: 9 means slot 1, serial 2. Once the slot is started again
// its serial differs, so the old handle finds nothing. Callers hold fileLock_, which guards
// serial.
MusicStreams::Voice* MusicStreams::Find(int voice) {
    if (voice < 0) return nullptr;
    Voice& v = voices_[size_t(voice % kVoices)];
    return v.serial == voice / kVoices ? &v : nullptr;
}

const MusicStreams::Voice* MusicStreams::Find(int voice) const {
    return const_cast<MusicStreams*>(this)->Find(voice);
}

int MusicStreams::Start(const std::string& path, float volume, bool loop) {
    WavInfo info;
    if (!ReadWavInfo(path, info) || !CanStream(info)) return -1;
    std::lock_guard lock(fileLock_);
    int slot = -1;
    for (int i = 0; i < kVoices && slot < 0; ++i) {
        const int s = voices_[size_t(i)].state.load();
        if (s == Idle || s == Ended) slot = i;
    }
    if (slot < 0) return -1;
    Voice& v = voices_[size_t(slot)];
    {
        // Waits out a mix in progress; from then on Idle makes MixInto skip the slot while its
        // file and ring are prepared.
        std::lock_guard mix(mixLock_);
        v.state = Idle;
        v.written = 0;
        v.read = 0;
        v.atEnd = false;
    }
    v.file = std::ifstream(path, std::ios::binary);
    if (!v.file) return -1;
    v.file.seekg(std::streamoff(info.dataOffset));
    v.info = info;
    v.filePos = 0;
    v.loop = loop;
    v.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (v.ring.empty()) v.ring.resize(size_t(kRingFrames) * size_t(channels_));
    // The wrap goes to 1, not 0, and keeps the largest handle, 3 + 4 * 1048576, well within an
    // int.
    if (++v.serial > (1 << 20)) v.serial = 1;
    v.state = Playing;
    // The first block now, so the voice sounds at once and the feeder only keeps it topped up.
    FillOne(v);
    return slot + kVoices * v.serial;
}

void MusicStreams::Stop(int voice) {
    std::lock_guard lock(fileLock_);
    Voice* v = Find(voice);
    if (!v) return;
    {
        // Once this lock is released, no mix is still reading the voice.
        std::lock_guard mix(mixLock_);
        v->state = Idle;
    }
    v->file.close();
}

void MusicStreams::Pause(int voice) {
    std::lock_guard lock(fileLock_);
    if (Voice* v = Find(voice)) {
        int playing = Playing;
        // Changes the state only if it is still Playing, so a voice the audio thread has just
        // marked Ended is not brought back as Paused.
        v->state.compare_exchange_strong(playing, Paused);
    }
}

void MusicStreams::Resume(int voice) {
    std::lock_guard lock(fileLock_);
    if (Voice* v = Find(voice)) {
        int paused = Paused;
        v->state.compare_exchange_strong(paused, Playing);
    }
}

void MusicStreams::SetVolume(int voice, float volume) {
    std::lock_guard lock(fileLock_);
    if (Voice* v = Find(voice))
        v->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

bool MusicStreams::Active(int voice) const {
    std::lock_guard lock(fileLock_);
    const Voice* v = Find(voice);
    if (!v) return false;
    const int s = v->state.load();
    return s == Playing || s == Paused;
}

void MusicStreams::MixInto(int16_t* out, int frames) {
    std::lock_guard mix(mixLock_);
    for (Voice& v : voices_) {
        if (v.state.load(std::memory_order_acquire) != Playing) continue;
        // The end flag before the count: once the file is done, the count seen is its last.
        const bool atEnd = v.atEnd.load(std::memory_order_acquire);
        const uint64_t written = v.written.load(std::memory_order_acquire);
        uint64_t read = v.read.load(std::memory_order_relaxed);
        const int n = int(std::min<uint64_t>(uint64_t(frames), written - read));
        // Volume becomes a 15-bit fraction: 0.5 gives 16384, and a sample of 1000 then adds 1000 *
        // 16384 >> 15 = 500.
        const int gain = int(std::lround(v.volume.load(std::memory_order_relaxed) * 32768));
        int16_t* o = out;
        for (int f = 0; f < n; ++f, ++read) {
            const int16_t* s = &v.ring[size_t(read % kRingFrames) * size_t(channels_)];
            for (int c = 0; c < channels_; ++c, ++o) *o = Saturate(*o + ((s[c] * gain) >> 15));
        }
        // Published after the samples are mixed, because FillOne may overwrite these frames as
        // soon as it sees the new count.
        v.read.store(read, std::memory_order_release);
        if (n < frames) {
            if (atEnd)
                v.state.store(Ended, std::memory_order_release);
            else
                underruns_.fetch_add(1, std::memory_order_relaxed);
        }
    }
}

// Repeats reads until the ring is full or the stream ends. The caller must hold fileLock_, which
// guards the file and its position.
bool MusicStreams::FillOne(Voice& v) {
    const int s = v.state.load();
    if ((s != Playing && s != Paused) || v.atEnd.load()) return false;
    const int srcChannels = v.info.channels;
    const uint64_t frameBytes = uint64_t(2 * srcChannels);
    bool any = false;
    int16_t block[4096];
    for (;;) {
        const uint64_t written = v.written.load(std::memory_order_relaxed);
        // The counts never wrap to the ring's size, so their difference is what waits to be
        // played: written 40000 and read 30000 leave 32768 - 10000 = 22768 free.
        const uint64_t free = kRingFrames - (written - v.read.load(std::memory_order_acquire));
        const uint64_t left = (v.info.dataBytes - v.filePos) / frameBytes;
        if (left == 0) {
            // Looping goes straight on from the first sample, so the seam has no gap.
            if (v.loop && v.filePos > 0) {
                // A read that ran into the end of the file leaves error flags set, and the seek
                // would fail with them. The filePos test above stops a file that yields nothing
                // from looping here forever.
                v.file.clear();
                v.file.seekg(std::streamoff(v.info.dataOffset));
                v.filePos = 0;
                continue;
            }
            v.atEnd.store(true, std::memory_order_release);
            return any;
        }
        const uint64_t frames =
            std::min({free, left, uint64_t(std::size(block)) / uint64_t(srcChannels)});
        if (frames == 0) return any;
        v.file.read(reinterpret_cast<char*>(block), std::streamsize(frames * frameBytes));
        const uint64_t got = uint64_t(v.file.gcount()) / frameBytes;
        if (got == 0) {
            // The file shrank under us: play what was read, loop from the start if asked.
            v.info.dataBytes = v.filePos;
            continue;
        }
        v.filePos += got * frameBytes;
        for (uint64_t f = 0; f < got; ++f) {
            int16_t* d = &v.ring[size_t((written + f) % kRingFrames) * size_t(channels_)];
            for (int c = 0; c < channels_; ++c) {
                uint16_t raw;
                std::memcpy(&raw,
                            &block[f * uint64_t(srcChannels) + uint64_t(srcChannels == 1 ? 0 : c)],
                            2);
                if constexpr (std::endian::native == std::endian::big)
                    raw = uint16_t(raw >> 8 | raw << 8);
                d[c] = int16_t(raw);
            }
        }
        // Stored after the samples are in place, so the mixer never sees a count that covers
        // unwritten frames.
        v.written.store(written + got, std::memory_order_release);
        any = true;
    }
}

void MusicStreams::Fill() {
    std::lock_guard lock(fileLock_);
    for (Voice& v : voices_) FillOne(v);
}

void MusicStreams::StartFeeder() {
    if (feeder_.joinable()) return;
    feeder_ = std::thread([this] {
        std::unique_lock lock(wakeLock_);
        while (!quit_) {
            // Released during the disk reads, so the destructor can set quit_ meanwhile; its join
            // still waits for the current Fill to finish.
            lock.unlock();
            Fill();
            lock.lock();
            // A tenth of the ring's length between top-ups leaves the rest as margin.
            wake_.wait_for(lock, std::chrono::milliseconds(70), [this] { return quit_; });
        }
    });
}

}  // namespace darts
