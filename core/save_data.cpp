/*
 * Turns the in-memory settings, progress and stage results into three binary files and back. Each
 * file begins with a double version, which the Bytes methods put in front of the fields before
 * WriteFile passes the buffer to an atomic write. Loading goes through ReadFile and then a
 * BinaryReader, taking the fields in the order Save wrote them, so the two sides must change
 * together. A missing file is created from the current memory state, while a file that cannot be
 * read leaves memory as it was.
 */
#include "core/save_data.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/common.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace darts {

namespace fs = std::filesystem;

namespace {

// Logs only when the bounds changed the value: 130 becomes 100 with a log line, 70 passes
// silently.
int32_t ClampPercent(const char* what, int32_t v) {
    int32_t c = std::clamp<int32_t>(v, 0, 100);
    if (c != v)
        Log::Error(std::string("system.dat holds a ") + what + " volume of " + std::to_string(v) +
                   "; using " + std::to_string(c));
    return c;
}

}  // namespace

// --- SystemData ---

void SaveData::SystemData::Save(BinaryWriter& writer) const {
    writer.WriteInt32(bgmVolume);
    writer.WriteInt32(seVolume);
    writer.WriteBool(flag);
}

bool SaveData::SystemData::Load(BinaryReader& reader) {
    if (!reader.ReadInt32(bgmVolume)) return false;
    if (!reader.ReadInt32(seVolume)) return false;
    return reader.ReadBool(flag);
}

// --- PlayerData ---

SaveData::PlayerData::PlayerData() : starCount(size_t(StageSelectTypes::ClassType::Num), 0) {}

void SaveData::PlayerData::AddPlayCount() {
    playCount = Common::SaturatingAdd(playCount, 1);
}

int32_t SaveData::PlayerData::GetStarCount(StageSelectTypes::ClassType type) const {
    size_t i = size_t(type);
    // A negative class value would become a huge size_t, so this one comparison refuses both ends
    // of the range.
    return i < starCount.size() ? starCount[i] : 0;
}

void SaveData::PlayerData::SetStarCount(StageSelectTypes::ClassType type, int32_t count) {
    size_t i = size_t(type);
    // A class outside the array is dropped silently; the caller gets no sign of it.
    if (i < starCount.size()) starCount[i] = count;
}

// Growing adds zero counts and shrinking drops the tail. player.dat stores no length, so Save
// writes and Load expects exactly as many counts as the array has at that moment; set the length
// before loading.
void SaveData::PlayerData::SetStarCountLength(size_t n) {
    // One count per class is the least the menus read.
    starCount.resize(std::max(n, size_t(StageSelectTypes::ClassType::Num)), 0);
}

void SaveData::PlayerData::Save(BinaryWriter& writer) const {
    writer.WriteBool(isTutorialPlayed);
    writer.WriteInt32(playCount);
    for (int32_t s : starCount) writer.WriteInt32(s);
}

bool SaveData::PlayerData::Load(double version, BinaryReader& reader) {
    if (!reader.ReadBool(isTutorialPlayed)) return false;
    // The negated test also sends a NaN version down the old-file path, which version < 0.1 would
    // not. A file written as 0.1 compares equal, since it came from the same constant, and goes on
    // to the counts.
    if (!(version >= 0.1)) return true;
    if (!reader.ReadInt32(playCount)) return false;
    for (int32_t& s : starCount)
        if (!reader.ReadInt32(s)) return false;
    return true;
}

// --- StageClearInfo ---

void SaveData::StageClearInfo::Save(BinaryWriter& writer) const {
    writer.WriteBool(isUnlock);
    writer.WriteInt32(clearRank);
    writer.WriteInt32(highScore);
}

bool SaveData::StageClearInfo::Load(BinaryReader& reader) {
    if (!reader.ReadBool(isUnlock)) return false;
    if (!reader.ReadInt32(clearRank)) return false;
    return reader.ReadInt32(highScore);
}

// --- SaveData ---

bool SaveData::Save() {
    // Each result is stored first; chaining the calls with && would skip the later files after one
    // failure.
    bool system = SaveSystemData();
    bool player = SavePlayerData();
    bool stage = SaveStageData();
    return system && player && stage;
}

void SaveData::Load() {
    LoadSystemData();
    LoadPlayerData();
    LoadStageData();
}

std::vector<uint8_t> SaveData::SystemBytes() const {
    BinaryWriter w;
    w.WriteDouble(SystemData::Version);
    systemData.Save(w);
    return w.Bytes();
}

std::vector<uint8_t> SaveData::PlayerBytes() const {
    BinaryWriter w;
    w.WriteDouble(PlayerData::Version);
    playerData.Save(w);
    return w.Bytes();
}

// The layout is version, entry count, then for each stage the score attack entry followed by the
// standard one. LoadStageData depends on this interleaving.
std::vector<uint8_t> SaveData::StageBytes() const {
    BinaryWriter w;
    w.WriteDouble(StageClearInfo::Version);
    w.WriteInt32(StageDataNum);
    for (int i = 0; i < StageDataNum; ++i) {
        scoreAttackInfo[i].Save(w);
        standardInfo[i].Save(w);
    }
    return w.Bytes();
}

bool SaveData::SaveSystemData() {
    return WriteFile(SystemDataName, SystemBytes());
}
bool SaveData::SavePlayerData() {
    return WriteFile(PlayerDataName, PlayerBytes());
}
bool SaveData::SaveStageData() {
    return WriteFile(StageDataName, StageBytes());
}

bool SaveData::LoadSystemData() {
    std::vector<uint8_t> bytes;
    Read r = ReadFile(SystemDataName, bytes);
    // A missing file counts as a good load, because memory already holds the values to use; if
    // creating the file fails, WriteFile logs it.
    if (r == Read::Missing) {
        SaveSystemData();
        Log::Info("new system data created.");
        return true;
    }
    if (r == Read::Failed) return false;
    BinaryReader reader(bytes);
    double version = 0;
    if (!reader.ReadDouble(version))
        return ReportShort(SystemDataName, reader.Position(), bytes.size());
    // A different version is only noted; the fields are read in the same layout either way.
    if (version != SystemData::Version) Log::Info("system data version is different.");
    // The result is held back until the volumes are clamped: a file that ends right after a music
    // volume of 250 still leaves 100 in memory, and only then is false returned.
    bool ok = systemData.Load(reader);
    // Whatever was read, the volumes stay percentages.
    systemData.SetBGMVolume(ClampPercent("music", systemData.BGMVolume()));
    systemData.SetSEVolume(ClampPercent("effect", systemData.SEVolume()));
    if (!ok) return ReportShort(SystemDataName, reader.Position(), bytes.size());
    return true;
}

bool SaveData::LoadPlayerData() {
    std::vector<uint8_t> bytes;
    Read r = ReadFile(PlayerDataName, bytes);
    if (r == Read::Missing) {
        SavePlayerData();
        Log::Info("new player data created.");
        return true;
    }
    if (r == Read::Failed) return false;
    BinaryReader reader(bytes);
    double version = 0;
    // Unlike in the other two files, the version decides how many fields follow, so it must be
    // read first and handed to Load.
    if (!reader.ReadDouble(version) || !playerData.Load(version, reader))
        return ReportShort(PlayerDataName, reader.Position(), bytes.size());
    return true;
}

bool SaveData::LoadStageData() {
    std::vector<uint8_t> bytes;
    Read r = ReadFile(StageDataName, bytes);
    if (r == Read::Missing) {
        SaveStageData();
        Log::Info("new stage data created.");
        return true;
    }
    if (r == Read::Failed) return false;
    BinaryReader reader(bytes);
    double version = 0;
    if (!reader.ReadDouble(version))
        return ReportShort(StageDataName, reader.Position(), bytes.size());
    if (version != StageClearInfo::Version) Log::Info("stage clear data version is different.");
    int32_t count = 0;
    if (!reader.ReadInt32(count))
        return ReportShort(StageDataName, reader.Position(), bytes.size());
    // This writer never writes more than six pairs; pairs beyond those are not ours to keep.
    int32_t pairs = std::clamp<int32_t>(count, 0, StageDataNum);
    // A count of 9 reads six pairs and ignores the rest, 4 reads four and leaves entries 4 and 5
    // as they were, and a negative count reads none.
    for (int32_t i = 0; i < pairs; ++i) {
        if (!scoreAttackInfo[i].Load(reader) || !standardInfo[i].Load(reader))
            return ReportShort(StageDataName, reader.Position(), bytes.size());
    }
    if (count != StageDataNum) {
        Log::Info("stage.dat held " + std::to_string(count) +
                  " entries per class; rewriting with " + std::to_string(StageDataNum));
        // This rewrites all three files from memory, not just this one, so the system and player
        // data must be loaded before the stage data, the order Load keeps.
        Save();
    }
    return true;
}

// The pointer leads into this object's own arrays: changes made through it go into the next save,
// and it must not outlive the object.
SaveData::StageClearInfo* SaveData::Entry(StageSelectTypes::ClassType type, int stageNo) {
    if (stageNo < 0 || stageNo >= StageDataNum) return nullptr;
    if (type == StageSelectTypes::ClassType::Standard) return &standardInfo[stageNo];
    if (type == StageSelectTypes::ClassType::ScoreAttack) return &scoreAttackInfo[stageNo];
    return nullptr;
}

const SaveData::StageClearInfo* SaveData::Entry(StageSelectTypes::ClassType type,
                                                int stageNo) const {
    // The non-const lookup changes nothing, and its result becomes const again on return.
    return const_cast<SaveData*>(this)->Entry(type, stageNo);
}

std::string SaveData::PathOf(const char* fileName) {
    std::string dir = Common::GetDocumentPath();
    // The name is appended without a separator, so the folder path has to end in one.
    return dir.empty() ? std::string() : dir + fileName;
}

bool SaveData::WriteFile(const char* fileName, const std::vector<uint8_t>& bytes) {
    std::string path = PathOf(fileName);
    files::WriteResult result;
    if (!path.empty()) result = files::WriteAtomic(path, bytes);
    bool ok = bool(result);
    // The event goes out for failed writes too, with ok telling them apart; without an engine only
    // the log lines remain.
    if (Engine* engine = Engine::Current())
        engine->Events()
            .Emit("save")
            .Str("file", fileName)
            .Int("bytes", long(bytes.size()))
            .Bool("ok", ok);
    if (path.empty())
        Log::Error(std::string("there is no document folder; ") + fileName + " is not written");
    else if (result.replaced && !ok)
        Log::Error(std::string(fileName) + " was written to \"" + path + "\", but " + result.error +
                   "; a power cut now could still undo it");
    else if (!ok)
        Log::Error(std::string(fileName) + " could not be written to \"" + path + "\" (" +
                   result.error + "); " + WhatIsAt(path));
    return ok;
}

std::string SaveData::WhatIsAt(const std::string& path) {
    // Said from what is there now, not assumed: a failed write never touches the target.
    std::error_code ec;
    // Looks at a link itself rather than its target, so a dangling link is reported as something
    // in the way, not as an empty place.
    fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return "nothing is saved there yet";
    if (fs::is_regular_file(status))
        return "the file there is as it was, " + std::to_string(fs::file_size(path, ec)) + " bytes";
    return "something that is not a file stands in its place";
}

SaveData::Read SaveData::ReadFile(const char* fileName, std::vector<uint8_t>& out) {
    std::string path = PathOf(fileName);
    if (path.empty()) {
        Log::Error(std::string("there is no document folder; ") + fileName + " is not read");
        return Read::Failed;
    }
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // Tested before ec, which may be set for a missing path as well; that case has to lead to a
    // new file, not to a failure.
    if (status.type() == fs::file_type::not_found) return Read::Missing;
    // A folder or an inaccessible path gives Failed rather than Missing, so the loaders do not try
    // to write the current values over it.
    if (ec || !fs::is_regular_file(status)) {
        Log::Error(std::string(fileName) + " at \"" + path + "\" cannot be opened; it is not read");
        return Read::Failed;
    }
    uintmax_t size = fs::file_size(path, ec);
    // Exactly 65536 bytes still pass and 65537 are refused. When the size cannot be determined,
    // the attempt goes on to ReadAll, which is given the same limit.
    if (!ec && size > MaxFileBytes) {
        Log::Error(std::string(fileName) + " is " + std::to_string(size) +
                   " bytes, far more than a save file holds; it is not read");
        return Read::Failed;
    }
    auto bytes = files::ReadAll(path, MaxFileBytes);
    if (!bytes) {
        Log::Error(std::string(fileName) + " at \"" + path + "\" could not be read");
        return Read::Failed;
    }
    out = std::move(*bytes);
    return Read::Ok;
}

bool SaveData::ReportShort(const char* fileName, size_t at, size_t size) {
    Log::Error(std::string(fileName) + " ends after " + std::to_string(size) +
               " bytes, inside its layout (at byte " + std::to_string(at) +
               "); the fields after that keep their values");
    return false;
}

}  // namespace darts
