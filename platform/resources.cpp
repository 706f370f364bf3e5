/*
 * Finds the asset and data folders, loads text and audio clips from the assets, and reads and
 * writes whole files and little-endian binary values. The asset root is settled by the first
 * AssetRoot call and then kept, so the executable path and the installed folder have to be set
 * before it. WriteAtomic fills a temporary file beside the target and renames it into place, while
 * RemoveStaleTemporaries deletes those left by dead processes, so both depend on the same form of
 * name. The folder settings and the clip cache are globals without a lock.
 */
#include "platform/resources.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

// A dot counts only after the last slash: "a.b/c" has no extension, "a/b.c" has one.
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
    // The link names the running binary whatever argv0 says. Where it cannot be read, argv0 is
    // resolved against the current folder, so the call belongs before any change of folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    gExeDir = exe.parent_path().string();
}

const std::string& Resources::AssetRoot() {
    // The first match wins: a root already set, DARTS_ASSETS, "assets" beside the executable,
    // "assets" one level up, the installed folder, then "assets" under the current folder. For an
    // executable in /opt/x/bin, the second of the folders tried is /opt/x/assets.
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
    // "rules" is tried as it stands and then as "rules.txt"; a name with an extension is left
    // alone.
    if (!HasExtension(resource) && !files::Exists(path)) path += ".txt";
    // The limit is 4 MiB; a longer file counts as not loaded rather than being cut.
    auto bytes = files::ReadAll(path, 1 << 22);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

ClipPtr Resources::LoadClip(Engine& engine, std::string_view resource) {
    // The key is the name as asked for, so "hit" and "hit.wav" are loaded and kept separately.
    if (auto it = gClips.find(resource); it != gClips.end()) return it->second;
    std::string base = AssetPath(resource);
    ClipPtr clip;
    if (HasExtension(resource)) {
        clip = engine.Audio().LoadClip(base);
    } else {
        // .wav goes before .ogg, which still gets its turn when the .wav exists but does not load.
        for (const char* ext : {".wav", ".ogg"})
            if (files::Exists(base + ext) && (clip = engine.Audio().LoadClip(base + ext))) break;
    }
    // A failure is not cached, so the next call tries the files again.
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

std::string Resources::DataFolderChoice() {
    if (!gDataFolder.empty()) return gDataFolder;
    // A relative XDG_DATA_HOME is passed over, as the XDG base directory rules ask. With only
    // HOME=/home/me the result is /home/me/.local/share/darts.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return files::Join(xdg, "darts");
    if (const char* home = std::getenv("HOME"); home && *home)
        return files::Join(files::Join(home, ".local/share"), "darts");
    return {};
}

std::string Resources::DataFolder() {
    // DataFolderChoice only names the folder; here it is also created. An empty result means there
    // is nowhere to save, so callers must test for it.
    std::string dir = DataFolderChoice();
    if (dir.empty()) {
        // No shared folder such as /tmp: anyone on the machine could read or replace saves there.
        Log::Error(
            "there is no data folder: neither HOME nor XDG_DATA_HOME is set (--data-dir "
            "names one)");
        return {};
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
        // Tested before appending, so the data never outgrows the limit; a file of exactly
        // maxBytes is still accepted.
        if (data.size() + size_t(got) > maxBytes) return std::nullopt;
        data.insert(data.end(), buf, buf + got);
    }
    // A normal end of file sets the eof and fail bits but not bad, which is kept for real read
    // errors.
    if (in.bad()) return std::nullopt;
    return data;
}

namespace {

constexpr std::string_view kTempSuffix = ".tmp";

std::string Failure(const char* step, int err) {
    return std::string(step) + " failed: " + std::strerror(err);
}

bool WriteWhole(int fd, const uint8_t* data, size_t size) {
    // write may take fewer bytes than offered, so the loop goes on from what is left; a call
    // interrupted by a signal is repeated.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The pid in a temporary name "NAME.PID.N.tmp", or 0 when the name is not one.
pid_t TempOwner(std::string_view name) {
    if (name.size() <= kTempSuffix.size() || !name.ends_with(kTempSuffix)) return 0;
    name.remove_suffix(kTempSuffix.size());
    // In "save.dat.812.3.tmp" this finds the dot before 3, the next search the one before 812, and
    // the answer is 812. "notes.tmp" has no dot left and gives 0.
    auto count = name.rfind('.');
    if (count == std::string_view::npos || count == 0) return 0;
    auto pid = name.rfind('.', count - 1);
    if (pid == std::string_view::npos || pid + 1 == count) return 0;
    auto digits = [](std::string_view d) {
        return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    std::string_view pidText = name.substr(pid + 1, count - pid - 1);
    // Nine digits at most keep the number below 2^31, so stol cannot overflow.
    if (!digits(pidText) || !digits(name.substr(count + 1)) || pidText.size() > 9) return 0;
    return pid_t(std::stol(std::string(pidText)));
}

}  // namespace

WriteResult WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteResult result;
    // Unique per process and per write, and made with O_EXCL: a writer never opens a file that
    // another one is still filling or has already renamed into place.
    static std::atomic<unsigned> serial{0};
    std::string tmp;
    int fd = -1;
    // Only a name already taken is worth another try, with the next serial; other errors end the
    // loop at once. The temporary shares the target's folder because a rename cannot cross file
    // systems.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = path + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) +
              std::string(kTempSuffix);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        result.error = Failure("creating a temporary file", errno);
        return result;
    }
    const char* failed = nullptr;
    int err = 0;
    // Keeps the first failure only, and saves errno before later calls can change it. EIO stands
    // in when a step failed without setting errno, such as a write of 0 bytes.
    auto check = [&](bool ok, const char* step) {
        if (ok || failed) return;
        failed = step;
        err = errno ? errno : EIO;
    };
    errno = 0;
    check(WriteWhole(fd, bytes.data(), bytes.size()), "writing");
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete contents.
    if (!failed) check(::fsync(fd) == 0, "syncing");
    // Runs even after a failure, so the descriptor is not leaked.
    check(::close(fd) == 0, "closing");
    if (!failed) check(std::rename(tmp.c_str(), path.c_str()) == 0, "renaming");
    if (failed) {
        ::unlink(tmp.c_str());
        result.error = Failure(failed, err);
        return result;
    }
    // The new contents are in place from here on, so a later error leaves replaced true and synced
    // false.
    result.replaced = true;
    // The rename lives in the folder; until the folder is synced a power cut may undo it.
    std::string dir = fs::path(path).parent_path().string();
    // A bare name such as "save.dat" has an empty parent, which stands for the current folder.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) {
        result.error = Failure("opening the folder to sync it", errno);
        return result;
    }
    if (::fsync(dfd) != 0)
        result.error = Failure("syncing the folder", errno);
    else
        result.synced = true;
    ::close(dfd);
    return result;
}

int RemoveStaleTemporaries(const std::string& dir) {
    std::error_code ec;
    int removed = 0;
    // With the error code, a folder that cannot be opened gives an empty loop and a count of 0.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        pid_t owner = TempOwner(name);
        // This process's own temporaries may belong to a write still going on. Skipping 0 also
        // matters because kill with pid 0 addresses the whole process group.
        if (owner <= 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to judge
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

bool MakeDirs(const std::string& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    // Judged by what is there at the end, so a folder that another process made in the meantime
    // counts as success.
    return fs::is_directory(dir, ec);
}

std::string Join(std::string_view dir, std::string_view name) {
    // An empty folder leaves the name relative, without a leading slash. "a" and "a/" both join
    // "b" as "a/b".
    if (dir.empty()) return std::string(name);
    std::string r(dir);
    if (r.back() != '/') r += '/';
    r += name;
    return r;
}

}  // namespace files

void BinaryWriter::WriteDouble(double v) {
    // Copies the bits and writes the lowest byte first on any host: 1.0 becomes six zero bytes,
    // then F0 and 3F.
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) bytes_.push_back(uint8_t(u >> (8 * i)));
}

void BinaryWriter::WriteInt32(int32_t v) {
    // Unsigned, so the shifts bring in zeros for negative values too: -2 is written as FE FF FF
    // FF.
    uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(u >> (8 * i)));
}

void BinaryWriter::WriteBool(bool v) {
    bytes_.push_back(v ? 1 : 0);
}

bool BinaryReader::ReadDouble(double& v) {
    // Too few bytes leave both v and the position as they were. The data carries no type marks, so
    // reads must follow the order of the writes.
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
    // Any byte but 0 reads as true, though WriteBool writes only 0 or 1.
    v = b != 0;
    return true;
}

bool BinaryReader::ReadByte(uint8_t& v) {
    if (Remaining() < 1) return false;
    v = bytes_[pos_++];
    return true;
}

}  // namespace darts
