#include "platform/resources.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace darts {

namespace {
std::string gAssetRoot;
std::string gExeDir;
std::string gInstalledAssetDir;
std::string gDataFolder;
std::map<std::string, ClipPtr, std::less<>> gClips;

bool HasExtension(std::string_view p) {
    auto slash = p.find_last_of('/');
    auto dot = p.find_last_of('.');
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}
}  // namespace

void Resources::SetAssetRoot(std::string dir) {
    gAssetRoot = std::move(dir);
}

void Resources::SetInstalledAssetDir(std::string relativeToExe) {
    gInstalledAssetDir = std::move(relativeToExe);
}

void Resources::SetExecutablePath(const std::string& argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    gExeDir = exe.parent_path().string();
}

const std::string& Resources::AssetRoot() {
    if (!gAssetRoot.empty()) return gAssetRoot;
    if (const char* env = std::getenv("DARTS_ASSETS"); env && *env) {
        gAssetRoot = env;
        return gAssetRoot;
    }
    std::error_code ec;
    if (!gExeDir.empty() && fs::is_directory(fs::path(gExeDir) / "assets", ec))
        gAssetRoot = (fs::path(gExeDir) / "assets").string();
    else if (!gExeDir.empty() && fs::is_directory(fs::path(gExeDir) / ".." / "assets", ec))
        gAssetRoot = (fs::path(gExeDir) / ".." / "assets").lexically_normal().string();
    else if (!gExeDir.empty() && !gInstalledAssetDir.empty() &&
             fs::is_directory(fs::path(gExeDir) / gInstalledAssetDir, ec))
        gAssetRoot = (fs::path(gExeDir) / gInstalledAssetDir).lexically_normal().string();
    else
        gAssetRoot = "assets";
    return gAssetRoot;
}

std::string Resources::AssetPath(std::string_view resource) {
    return files::Join(AssetRoot(), resource);
}

std::optional<std::string> Resources::LoadText(std::string_view resource) {
    std::string path = AssetPath(resource);
    if (!HasExtension(resource) && !files::Exists(path)) path += ".txt";
    auto bytes = files::ReadAll(path, 1 << 22);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

ClipPtr Resources::LoadClip(Engine& engine, std::string_view resource) {
    if (auto it = gClips.find(resource); it != gClips.end()) return it->second;
    std::string base = AssetPath(resource);
    ClipPtr clip;
    if (HasExtension(resource)) {
        clip = engine.Audio().LoadClip(base);
    } else {
        for (const char* ext : {".wav", ".ogg"})
            if (files::Exists(base + ext) && (clip = engine.Audio().LoadClip(base + ext))) break;
    }
    if (!clip) {
        Log::Error("audio clip \"" + std::string(resource) + "\" could not be loaded");
        return nullptr;
    }
    gClips.emplace(std::string(resource), clip);
    return clip;
}

void Resources::ClearCache() {
    gClips.clear();
}

void Resources::SetDataFolder(std::string dir) {
    gDataFolder = std::move(dir);
}

std::string Resources::DataFolder() {
    std::string dir = gDataFolder;
    if (dir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
            dir = files::Join(xdg, "darts");
        else if (const char* home = std::getenv("HOME"); home && *home)
            dir = files::Join(files::Join(home, ".local/share"), "darts");
        else
            dir = "/tmp/darts";
    }
    if (!files::MakeDirs(dir)) {
        Log::Error("the data folder \"" + dir + "\" cannot be created");
        return {};
    }
    return dir;
}

namespace files {

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> data;
    char buf[4096];
    while (in) {
        in.read(buf, sizeof buf);
        std::streamsize got = in.gcount();
        if (got <= 0) break;
        if (data.size() + size_t(got) > maxBytes) return std::nullopt;
        data.insert(data.end(), buf, buf + got);
    }
    if (in.bad()) return std::nullopt;
    return data;
}

bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool MakeDirs(const std::string& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

std::string Join(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    std::string r(dir);
    if (r.back() != '/') r += '/';
    r += name;
    return r;
}

}  // namespace files

void BinaryWriter::WriteDouble(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) bytes_.push_back(uint8_t(u >> (8 * i)));
}

void BinaryWriter::WriteInt32(int32_t v) {
    uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(u >> (8 * i)));
}

void BinaryWriter::WriteBool(bool v) {
    bytes_.push_back(v ? 1 : 0);
}

bool BinaryReader::ReadDouble(double& v) {
    if (Remaining() < 8) return false;
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += 8;
    std::memcpy(&v, &u, 8);
    return true;
}

bool BinaryReader::ReadInt32(int32_t& v) {
    if (Remaining() < 4) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    v = int32_t(u);
    return true;
}

bool BinaryReader::ReadBool(bool& v) {
    uint8_t b;
    if (!ReadByte(b)) return false;
    v = b != 0;
    return true;
}

bool BinaryReader::ReadByte(uint8_t& v) {
    if (Remaining() < 1) return false;
    v = bytes_[pos_++];
    return true;
}

}  // namespace darts
