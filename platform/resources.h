#pragma once
// Resources and files: text assets, audio clips and the settings asset by path under the
// asset folder; the per-user data folder; little-endian binary reading and writing.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace darts {

class Resources {
public:
    // The asset folder: set explicitly, else $DARTS_ASSETS, else "assets" beside the
    // executable, else "assets" in the working folder.
    static void SetAssetRoot(std::string dir);
    static const std::string& AssetRoot();
    static void SetExecutablePath(const std::string& argv0);
    // Where an installed copy keeps its assets, relative to the executable's folder; tried
    // after the build tree's "assets" beside or above the executable.
    static void SetInstalledAssetDir(std::string relativeToExe);
    static std::string AssetPath(std::string_view resource);

    // A text asset by resource path; ".txt" is tried when the path has no extension.
    static std::optional<std::string> LoadText(std::string_view resource);
    // An audio clip by resource path (".wav" then ".ogg" tried); cached after the first load.
    static ClipPtr LoadClip(Engine& engine, std::string_view resource);
    static void ClearCache();

    // The per-user data folder: set explicitly (--data-dir), else $XDG_DATA_HOME/darts, else
    // ~/.local/share/darts. Created on first use; empty if it cannot be, or when neither HOME
    // nor an absolute XDG_DATA_HOME names one.
    static void SetDataFolder(std::string dir);
    static std::string DataFolder();
    // The folder DataFolder would use, not created; empty when nothing names one.
    static std::string DataFolderChoice();
};

// Reads whole files and writes them so that a crash never leaves half a file behind.
namespace files {
bool Exists(const std::string& path);
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes = 1 << 26);
// What a whole-file write left on disk.
struct WriteResult {
    bool replaced = false;  // the target now holds the new bytes
    bool synced = false;    // and its folder entry has reached the disk
    std::string error;      // what failed, for the log
    explicit operator bool() const { return replaced && synced; }
};
// Writes to a temporary file of its own in the same folder (a name no other writer, thread or
// process, shares), syncs it, renames it over the target and syncs the folder. Until the
// rename the target is untouched; a failed write removes its temporary file.
WriteResult WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
// Removes temporary files that writers which have since died left in dir; those of live
// processes stay. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& dir);
bool MakeDirs(const std::string& dir);
std::string Join(std::string_view dir, std::string_view name);
}  // namespace files

// Little-endian writer of 8-byte reals, 4-byte integers and 1-byte booleans.
class BinaryWriter {
public:
    void WriteDouble(double v);
    void WriteInt32(int32_t v);
    void WriteBool(bool v);
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Little-endian reader; a read past the end fails and leaves the value untouched.
class BinaryReader {
public:
    explicit BinaryReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool ReadDouble(double& v);
    bool ReadInt32(int32_t& v);
    // Any non-zero byte reads as true.
    bool ReadBool(bool& v);
    bool ReadByte(uint8_t& v);
    size_t Remaining() const { return bytes_.size() - pos_; }
    size_t Position() const { return pos_; }

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

}  // namespace darts
