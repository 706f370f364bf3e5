/*
 * Stores RGBA8 pictures as a 16-byte header followed by raw rows, and gives them back as a pointer
 * into the file's bytes. The header holds an 8-byte magic, then width and height as little-endian
 * 32-bit numbers; Write lays it out and Open checks it, so the two must change together.
 * OpenBeside derives the ready name from the PNG name, compares the two ages and hands over to
 * Open. With mmap the bytes are a private read-only mapping, without it a heap copy, and Close
 * frees whichever was built in.
 */
#include "platform/render/raw_image.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#define DARTS_RAW_MMAP 1
#endif

namespace darts::raw {

namespace {

constexpr char kMagic[8] = {'R', 'G', 'B', 'A', '8', 'p', 'x', '\n'};
constexpr size_t kHeader = 16;

// Put together byte by byte, so neither the host's byte order nor alignment matters: 00 02 00 00
// reads as 512.
uint32_t ReadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// Modification time in nanoseconds; -1 when the file is not there.
long long ModifiedNs(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return -1;
#if defined(__APPLE__)
    return (long long)st.st_mtimespec.tv_sec * 1000000000LL + st.st_mtimespec.tv_nsec;
#elif defined(_WIN32)
    return (long long)st.st_mtime * 1000000000LL;
#else
    return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
#endif
}

}  // namespace

std::string ReadyPathFor(const std::string& pngPath) {
    // The length test keeps the compare from starting before the string. Case counts: "a.PNG"
    // becomes "a.PNG.rgba".
    if (pngPath.size() >= 4 && pngPath.compare(pngPath.size() - 4, 4, ".png") == 0)
        return pngPath.substr(0, pngPath.size() - 4) + ".rgba";
    return pngPath + ".rgba";
}

bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
           std::string& error) {
    // The signs are tested first, because a negative side would turn into a huge size_t. A 2x3
    // picture needs 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4) {
        error = "picture size does not match its pixels";
        return false;
    }
    // Written whole under another name and then moved, so a reader never maps half a file.
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    uint8_t header[kHeader] = {};
    std::memcpy(header, kMagic, sizeof kMagic);
    PutLe32(header + 8, uint32_t(width));
    PutLe32(header + 12, uint32_t(height));
    bool ok = std::fwrite(header, 1, kHeader, f) == kHeader &&
              std::fwrite(rgba.data(), 1, rgba.size(), f) == rgba.size();
    // fclose stands first so the file is closed even after a failed write; it also flushes, so an
    // error that shows up only there still counts.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(part.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(part.c_str());
        error = "cannot write " + path;
    }
    return ok;
}

Mapped::~Mapped() {
    Close();
}

void Mapped::Close() {
#ifdef DARTS_RAW_MMAP
    // munmap needs the mapped length, so base_ and size_ are set and cleared together. A null
    // base_ makes a second Close do nothing.
    if (base_) munmap(base_, size_);
#else
    delete[] static_cast<uint8_t*>(base_);
#endif
    base_ = nullptr;
    size_ = 0;
    pixels_ = nullptr;
    width_ = height_ = 0;
}

Mapped::Result Mapped::OpenBeside(const std::string& pngPath, std::string& error) {
    const std::string ready = ReadyPathFor(pngPath);
    const long long readyTime = ModifiedNs(ready);
    if (readyTime < 0) return Result::Missing;
    const long long pngTime = ModifiedNs(pngPath);
    // Equal times count as fresh. A PNG that is not there has time -1, so a ready file on its own
    // is accepted.
    if (pngTime > readyTime) return Result::Missing;
    return Open(ready, error);
}

Mapped::Result Mapped::Open(const std::string& path, std::string& error) {
    Close();
    size_t size = 0;
    void* base = nullptr;
#ifdef DARTS_RAW_MMAP
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result::Missing;
    struct stat st;
    // A shorter file has no whole header to read. The mapping stays valid after the descriptor is
    // closed.
    if (fstat(fd, &st) == 0 && st.st_size >= off_t(kHeader)) {
        size = size_t(st.st_size);
        base = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (base == MAP_FAILED) base = nullptr;
    }
    ::close(fd);
#else
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Result::Missing;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long n = std::ftell(f);
        if (n >= long(kHeader) && std::fseek(f, 0, SEEK_SET) == 0) {
            auto* bytes = new uint8_t[size_t(n)];
            if (std::fread(bytes, 1, size_t(n), f) == size_t(n)) {
                base = bytes;
                size = size_t(n);
            } else {
                delete[] bytes;
            }
        }
    }
    std::fclose(f);
#endif
    if (!base) {
        error = path + " is too short to be a picture";
        return Result::Bad;
    }
    // Owned by the object before the checks, so the Close at the end releases a rejected file too.
    base_ = base;
    size_ = size;
    const auto* bytes = static_cast<const uint8_t*>(base);
    const uint32_t w = ReadLe32(bytes + 8), h = ReadLe32(bytes + 12);
    // The length must match exactly: 2x2 takes 16 + 16 = 32 bytes. Sides up to 16384 keep the
    // pixel bytes within 2^30.
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
        error = path + " is not a ready picture";
    } else if (w == 0 || h == 0 || w > 16384 || h > 16384 ||
               size != kHeader + size_t(w) * size_t(h) * 4) {
        error = path + " is cut short or has a wrong size (" + std::to_string(w) + "x" +
                std::to_string(h) + " in " + std::to_string(size) + " bytes)";
    } else {
        width_ = int(w);
        height_ = int(h);
        pixels_ = bytes + kHeader;
        return Result::Ok;
    }
    Close();
    return Result::Bad;
}

}  // namespace darts::raw
