/*
 * Save files are built here as raw bytes, loaded through SaveData, and checked twice: once in the
 * fields of the loaded object and once in the bytes left on disk. The small builders give the
 * layouts that a new folder should receive. The fixture supplies a test folder and a list of
 * recorded event lines, where "save" lines stand for writes and errors are counted. Tests that run
 * several cases in one body clear that list before each case, or the counts would include the case
 * before.
 */
#include "core/save_data.h"

#include <random>

#include "core_fixture.h"

using namespace darts;
using namespace darts::test;
using CT = StageSelectTypes::ClassType;

namespace {

// These 17 bytes are an 8-byte version, two 4-byte volumes at the full 100 and the flag byte.
std::vector<uint8_t> FreshSystem() {
    return Bytes().F64(0.0).I32(100).I32(100).U8(0).b;
}

// The star counts come last and their number is not stored, so the length of the file depends on
// the caller: 8 + 1 + 4 bytes, then 4 for each count.
std::vector<uint8_t> FreshPlayer(int stars) {
    Bytes b;
    b.F64(0.1).U8(0).I32(0);
    for (int i = 0; i < stars; ++i) b.I32(0);
    return b.b;
}

// Twelve entries are six pairs, ScoreAttack before Standard in each. An entry takes 9 bytes (one
// flag byte and two 4-byte numbers), so the file has 12 + 12 * 9 = 120.
std::vector<uint8_t> FreshStage() {
    Bytes b;
    b.F64(0.0).I32(6);
    for (int i = 0; i < 12; ++i) b.Entry(0, 0, 0);
    return b.b;
}

// A stage file whose entries all differ: ScoreAttack i = (1, i+1, 100+i), Standard i = (1, i+2,
// 200+i).
std::vector<uint8_t> StageWithCount(int32_t count, int pairs) {
    // The count goes into the header exactly as given and need not match the pairs that follow,
    // which lets a test write a header that disagrees with its contents.
    Bytes b;
    b.F64(0.0).I32(count);
    for (int i = 0; i < pairs; ++i) b.Entry(1, i + 1, 100 + i).Entry(1, i + 2, 200 + i);
    return b.b;
}

class SaveDataTest : public CoreTest {
protected:
    std::string Path(const char* name) const { return dir.File(name); }
};

}  // namespace

TEST_F(SaveDataTest, FreshFolderGetsThreeFilesInOrderWithTheirLayouts) {
    for (int stars : {2, 3}) {
        SCOPED_TRACE(stars);
        // The files of the pass before must go, or Load would read them instead of creating new
        // ones.
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        lines.clear();
        SaveData data;
        // The length has to be set before Load, because the new player file is written with that
        // many star counts: 21 bytes for two, 25 for three.
        data.playerData.SetStarCountLength(stars);
        data.Load();
        EXPECT_EQ(SavedFiles(),
                  (std::vector<std::string>{"system.dat", "player.dat", "stage.dat"}));
        EXPECT_EQ(ReadBytes(Path("system.dat")), FreshSystem());
        EXPECT_EQ(ReadBytes(Path("player.dat")), FreshPlayer(stars));
        EXPECT_EQ(ReadBytes(Path("player.dat")).size(), 13u + 4u * stars);
        EXPECT_EQ(ReadBytes(Path("stage.dat")), FreshStage());
        EXPECT_EQ(ReadBytes(Path("stage.dat")).size(), 120u);
        EXPECT_TRUE(Logged("new system data created."));
        EXPECT_TRUE(Logged("new player data created."));
        EXPECT_TRUE(Logged("new stage data created."));
        EXPECT_EQ(CountErrors(), 0);
    }
}

TEST_F(SaveDataTest, SaveWritesTheDocumentedBytes) {
    SaveData data;
    data.systemData.SetBGMVolume(37);
    data.systemData.SetSEVolume(5);
    data.playerData.SetIsTutorialPlayed(true);
    // The four bytes of this number all differ, so a changed byte order would show in the
    // comparison below.
    data.playerData.SetPlayCount(0x01020304);
    data.playerData.SetStarCount(CT::Standard, 7);
    // Star counts are signed in the file, and a negative one is written as it stands. Standard
    // comes before ScoreAttack there, the reverse of the order inside a stage pair.
    data.playerData.SetStarCount(CT::ScoreAttack, -1);
    data.playerData.SetBannerCount(9);  // lives only for the run
    data.scoreAttackInfo[0].SetIsUnlock(true);
    // One value goes into the first entry of the stage file and one into the last, which pins both
    // ends of the interleaved table.
    data.scoreAttackInfo[0].SetHighScore(501);
    data.standardInfo[5].SetClearRank(3);
    ASSERT_TRUE(data.Save());

    auto system = ReadBytes(Path("system.dat"));
    EXPECT_EQ(system, Bytes().F64(0.0).I32(37).I32(5).U8(0).b);
    // 37 percent is the bytes 25 00 00 00.
    EXPECT_EQ(std::vector<uint8_t>(system.begin() + 8, system.begin() + 12),
              (std::vector<uint8_t>{0x25, 0, 0, 0}));
    EXPECT_EQ(ReadBytes(Path("player.dat")),
              Bytes().F64(0.1).U8(1).I32(0x01020304).I32(7).I32(-1).b);
    Bytes stage;
    stage.F64(0.0).I32(6).Entry(1, 0, 501).Entry(0, 0, 0);
    for (int i = 1; i < 5; ++i) stage.Entry(0, 0, 0).Entry(0, 0, 0);
    // standardInfo[5] is the second half of the sixth pair and so the twelfth and last entry. Its
    // rank stands in the middle field, between the unlock flag and the high score.
    stage.Entry(0, 0, 0).Entry(0, 3, 0);
    EXPECT_EQ(ReadBytes(Path("stage.dat")), stage.b);
    EXPECT_EQ(SavedFiles(), (std::vector<std::string>{"system.dat", "player.dat", "stage.dat"}));
    for (const auto& l : Lines("save")) EXPECT_NE(l.find("\"ok\":true"), std::string::npos) << l;
}

TEST_F(SaveDataTest, LoadReadsEveryField) {
    // The two volumes differ from each other and from the default of 100, so neither swapped
    // fields nor an unread file could pass.
    WriteBytes(Path("system.dat"), Bytes().F64(0.0).I32(42).I32(64).U8(1).b);
    WriteBytes(Path("player.dat"), Bytes().F64(0.1).U8(1).I32(12).I32(3).I32(4).b);
    WriteBytes(Path("stage.dat"), StageWithCount(6, 6));
    SaveData data;
    data.Load();
    EXPECT_EQ(data.systemData.BGMVolume(), 42);
    EXPECT_EQ(data.systemData.SEVolume(), 64);
    EXPECT_TRUE(data.systemData.Flag());
    EXPECT_TRUE(data.playerData.IsTutorialPlayed());
    EXPECT_EQ(data.playerData.PlayCount(), 12);
    EXPECT_EQ(data.playerData.GetStarCount(CT::Standard), 3);
    EXPECT_EQ(data.playerData.GetStarCount(CT::ScoreAttack), 4);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(data.scoreAttackInfo[i].ClearRank(), i + 1);
        EXPECT_EQ(data.scoreAttackInfo[i].HighScore(), 100 + i);
        EXPECT_EQ(data.standardInfo[i].ClearRank(), i + 2);
        EXPECT_EQ(data.standardInfo[i].HighScore(), 200 + i);
        EXPECT_TRUE(data.standardInfo[i].IsUnlock());
    }
    EXPECT_TRUE(Lines("save").empty()) << "reading good files writes nothing";
    // The flag byte is carried through unchanged.
    data.Save();
    EXPECT_EQ(ReadBytes(Path("system.dat")), Bytes().F64(0.0).I32(42).I32(64).U8(1).b);
}

TEST_F(SaveDataTest, OldPlayerFileHoldsOnlyTheTutorialFlag) {
    // Version 0.0 marks the short layout of 9 bytes. The loader has to stop after the flag and
    // report success, where under version 0.1 play and star counts would follow.
    WriteBytes(Path("player.dat"), Bytes().F64(0.0).U8(1).b);
    SaveData data;
    // These values are set before loading to tell "left alone" from "reset to zero": fields that
    // the short file lacks must keep what memory held.
    data.playerData.SetPlayCount(7);
    data.playerData.SetStarCount(CT::ScoreAttack, 2);
    EXPECT_TRUE(data.LoadPlayerData());
    EXPECT_TRUE(data.playerData.IsTutorialPlayed());
    EXPECT_EQ(data.playerData.PlayCount(), 7);
    EXPECT_EQ(data.playerData.GetStarCount(CT::ScoreAttack), 2);
    EXPECT_EQ(CountErrors(), 0);
    EXPECT_TRUE(Lines("save").empty());
}

TEST_F(SaveDataTest, NonZeroBooleanReadsTrueAndIsWrittenAsOne) {
    // The flag byte is 2, neither of the values a save writes, to show that a nonzero byte counts
    // as true and is not carried through as it was.
    WriteBytes(Path("player.dat"), Bytes().F64(0.1).U8(0x02).I32(5).I32(0).I32(0).b);
    Bytes stage;
    stage.F64(0.0).I32(6).Entry(0x02, 1, 1);
    for (int i = 0; i < 11; ++i) stage.Entry(0, 0, 0);
    WriteBytes(Path("stage.dat"), stage.b);
    SaveData data;
    data.LoadPlayerData();
    data.LoadStageData();
    EXPECT_TRUE(data.playerData.IsTutorialPlayed());
    EXPECT_TRUE(data.scoreAttackInfo[0].IsUnlock());
    data.Save();
    // Offset 8 is the first byte after the version. In the stage file the entry count comes in
    // between, so the first unlock flag is at 8 + 4 = 12.
    EXPECT_EQ(ReadBytes(Path("player.dat"))[8], 0x01);
    EXPECT_EQ(ReadBytes(Path("stage.dat"))[12], 0x01);
}

TEST_F(SaveDataTest, DifferentVersionsAreReadAnywayWithTheirMessages) {
    WriteBytes(Path("system.dat"), Bytes().F64(2.5).I32(10).I32(20).U8(0).b);
    // A version above 0.1 is read with the full layout, play count and star counts included.
    WriteBytes(Path("player.dat"), Bytes().F64(3.0).U8(1).I32(8).I32(1).I32(2).b);
    Bytes stage;
    stage.F64(-1.0).I32(6).Entry(1, 2, 3);
    for (int i = 0; i < 11; ++i) stage.Entry(0, 0, 0);
    WriteBytes(Path("stage.dat"), stage.b);
    SaveData data;
    data.Load();
    EXPECT_TRUE(Logged("system data version is different."));
    EXPECT_TRUE(Logged("stage clear data version is different."));
    EXPECT_EQ(data.systemData.BGMVolume(), 10);
    EXPECT_EQ(data.playerData.PlayCount(), 8);
    EXPECT_EQ(data.scoreAttackInfo[0].HighScore(), 3);
    // player.dat says nothing about its version.
    EXPECT_EQ(Lines("log").size(), 2u);
}

// Entry counts other than six: the pairs that fit are read, then every file is rewritten.
TEST_F(SaveDataTest, StageCountOtherThanSixReadsWhatFitsAndRewritesAll) {
    struct Case {
        int32_t count;
        int pairsInFile;
        int pairsRead;
    };
    // The pairs read are the count held between 0 and 6. A count of 7 drops the seventh pair,
    // INT32_MAX must not run past the six slots, and a negative count reads nothing even when
    // pairs follow.
    for (Case c : {Case{3, 3, 3}, Case{0, 0, 0}, Case{-5, 2, 0}, Case{7, 7, 6},
                   Case{INT32_MAX, 6, 6}, Case{INT32_MIN, 6, 0}}) {
        SCOPED_TRACE(c.count);
        lines.clear();
        WriteBytes(Path("stage.dat"), StageWithCount(c.count, c.pairsInFile));
        SaveData data;
        // Only the stage file is loaded in this test, so finding 33 in system.dat afterwards
        // proves that the rewrite takes its values from memory.
        data.systemData.SetBGMVolume(33);
        // The -9 marks Standard entries that the loader did not touch. They must keep it in memory
        // and also carry it into the rewritten file.
        for (auto& e : data.standardInfo) e.SetHighScore(-9);
        EXPECT_TRUE(data.LoadStageData());
        for (int i = 0; i < 6; ++i) {
            bool read = i < c.pairsRead;
            EXPECT_EQ(data.scoreAttackInfo[i].HighScore(), read ? 100 + i : 0) << i;
            EXPECT_EQ(data.standardInfo[i].HighScore(), read ? 200 + i : -9) << i;
        }
        EXPECT_EQ(SavedFiles(),
                  (std::vector<std::string>{"system.dat", "player.dat", "stage.dat"}));
        // The rewritten file has a count of 6 whatever the old one said. With a count of 3, pairs
        // 0 to 2 come from the old file, and pairs 3 to 5 are a zero entry followed by one with
        // the score -9.
        Bytes expected;
        expected.F64(0.0).I32(6);
        for (int i = 0; i < 6; ++i) {
            bool read = i < c.pairsRead;
            expected.Entry(read, read ? i + 1 : 0, read ? 100 + i : 0);
            expected.Entry(read, read ? i + 2 : 0, read ? 200 + i : -9);
        }
        EXPECT_EQ(ReadBytes(Path("stage.dat")), expected.b);
        EXPECT_EQ(ReadBytes(Path("system.dat")), Bytes().F64(0.0).I32(33).I32(100).U8(0).b);
    }
}

// The mended fault: a broken file is logged and skipped, the others still load, and nothing
// is rewritten because of it.
TEST_F(SaveDataTest, BrokenFileDoesNotStopTheOthers) {
    const auto goodSystem = Bytes().F64(0.0).I32(30).I32(40).U8(0).b;
    const auto goodPlayer = Bytes().F64(0.1).U8(1).I32(77).I32(5).I32(6).b;
    const auto goodStage = StageWithCount(6, 6);
    for (const char* broken : {"system.dat", "player.dat", "stage.dat"}) {
        SCOPED_TRACE(broken);
        lines.clear();
        WriteBytes(Path("system.dat"), goodSystem);
        WriteBytes(Path("player.dat"), goodPlayer);
        WriteBytes(Path("stage.dat"), goodStage);
        // Three bytes cannot even hold the 8-byte version, so the loader fails before it reaches a
        // field.
        const std::vector<uint8_t> shortFile = {0x00, 0x00, 0x00};
        WriteBytes(Path(broken), shortFile);
        SaveData data;
        data.Load();
        std::string b = broken;
        // The broken file leaves its fields at their defaults, 100, 0 and 0, while the two good
        // ones deliver 30, 77 or 205, the last being 200 + 5 for Standard entry 5.
        EXPECT_EQ(data.systemData.BGMVolume(), b == "system.dat" ? 100 : 30);
        EXPECT_EQ(data.playerData.PlayCount(), b == "player.dat" ? 0 : 77);
        EXPECT_EQ(data.standardInfo[5].HighScore(), b == "stage.dat" ? 0 : 205);
        EXPECT_EQ(CountErrors(), 1);
        EXPECT_TRUE(Lines("save").empty());
        // The short file must still be there byte for byte: a failed read is not treated like a
        // missing file, which would be created anew.
        EXPECT_EQ(ReadBytes(Path(broken)), shortFile);
    }
}

TEST_F(SaveDataTest, TruncatedFileKeepsWhatWasReadBeforeTheEnd) {
    // system.dat cut after the music volume: the music volume is read, the rest keeps its value.
    auto full = Bytes().F64(0.0).I32(12).I32(34).U8(1).b;
    // Fourteen bytes are the version, the first volume and two of the four bytes of the second.
    // The half-read number must not reach the field, which stays at 100.
    WriteBytes(Path("system.dat"), std::vector<uint8_t>(full.begin(), full.begin() + 14));
    SaveData data;
    EXPECT_FALSE(data.LoadSystemData());
    EXPECT_EQ(data.systemData.BGMVolume(), 12);
    EXPECT_EQ(data.systemData.SEVolume(), 100);
    EXPECT_EQ(CountErrors(), 1);
}

TEST_F(SaveDataTest, BadFilesAndFoldersAreLoggedAndSurvived) {
    // A folder where a file should be, an oversized file and garbage volumes.
    fs::create_directories(dir.path / "player.dat");
    WriteBytes(Path("stage.dat"), std::vector<uint8_t>(200000, 0xAB));
    // Volumes outside 0 to 100 are brought to the nearer end, -20 to 0 and 5000 to 100, and each
    // one logs an error of its own.
    WriteBytes(Path("system.dat"), Bytes().F64(0.0).I32(-20).I32(5000).U8(9).b);
    SaveData data;
    data.Load();
    EXPECT_EQ(data.systemData.BGMVolume(), 0);
    EXPECT_EQ(data.systemData.SEVolume(), 100);
    EXPECT_EQ(data.standardInfo[0].HighScore(), 0);
    EXPECT_EQ(CountErrors(), 4);  // two volumes, the folder, the oversized file
    EXPECT_EQ(fs::file_size(Path("stage.dat")), 200000u) << "an error never rewrites a file";

    // A document folder that cannot be made: nothing is read or written, and no crash.
    WriteBytes(Path("blocker"), {1});
    // "blocker" is an ordinary file, so no folder can be created beneath it.
    Resources::SetDataFolder((dir.path / "blocker" / "sub").string());
    lines.clear();
    // A new object is needed here: the first one holds a music volume of 0 by now, and the check
    // below expects the untouched default of 100.
    SaveData orphan;
    orphan.Load();
    EXPECT_FALSE(orphan.Save());
    EXPECT_EQ(orphan.systemData.BGMVolume(), 100);
    EXPECT_GE(CountErrors(), 6);
    for (const auto& l : Lines("save")) EXPECT_NE(l.find("\"ok\":false"), std::string::npos);
}

// A write that fails says what is really there afterwards, never a kept file that is not.
TEST_F(SaveDataTest, AFailedWriteNamesWhatIsLeftOnDisk) {
    const auto oldPlayer = Bytes().F64(0.1).U8(1).I32(77).I32(5).I32(6).b;
    // A folder so deep that the file's own name still fits but no temporary name beside it.
    fs::path deep = dir.path;
    while (deep.string().size() < 4079) {
        // One character is set aside for the separator. Pieces of at most 200 stay within the
        // usual limit of 255 for one name. The finished path has 4079 characters, and
        // "/player.dat" makes it 4090, just under the Linux limit of 4096 with its closing zero,
        // so a few more characters are too many.
        size_t room = 4079 - deep.string().size() - 1;
        deep /= std::string(std::min<size_t>(room, 200), 'd');
    }
    fs::create_directories(deep);
    WriteBytes((deep / "player.dat").string(), oldPlayer);
    // A directory cannot be replaced by renaming a file onto it, so in this case the temporary
    // file can be made and only the last step fails.
    fs::create_directories(dir.path / "player.dat" / "inside");
    struct Case {
        fs::path folder;
        const char* says;
    } cases[] = {
        {deep,
         "(creating a temporary file failed: File name too long); the file there is as it "
         "was, 21 bytes"},
        {dir.path,
         "(renaming failed: Is a directory); something that is not a file stands in "
         "its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Resources::SetDataFolder(c.folder.string());
        lines.clear();
        SaveData data;
        EXPECT_FALSE(data.SavePlayerData());
        auto logged = Lines("log");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(c.says), std::string::npos) << logged[0];
        // In neither case may the message say "kept": in the second there was no file to keep.
        EXPECT_EQ(logged[0].find("kept"), std::string::npos) << logged[0];
    }
    EXPECT_EQ(ReadBytes((deep / "player.dat").string()), oldPlayer);
    EXPECT_TRUE(fs::is_directory(dir.path / "player.dat" / "inside"));
}

// Random and truncated files: loading never crashes, volumes stay percentages, and a file is
// rewritten only by the documented stage-count rule.
TEST_F(SaveDataTest, FuzzedFilesNeverCrashTheLoaders) {
    // The fixed seed gives the same sequence of files on each run, so a failing round can be
    // repeated.
    std::mt19937 rng(20240611);
    const std::vector<std::vector<uint8_t>> valid = {Bytes().F64(0.0).I32(55).I32(66).U8(1).b,
                                                     Bytes().F64(0.1).U8(1).I32(9).I32(1).I32(2).b,
                                                     StageWithCount(6, 6)};
    const char* names[] = {"system.dat", "player.dat", "stage.dat"};
    for (int round = 0; round < 600; ++round) {
        int which = round % 3;
        std::vector<uint8_t> bytes;
        if (round < 300) {
            // Every truncation of a valid file, with a random byte flipped now and then.
            bytes = valid[which];
            // round / 3 runs from 0 to 99. The 17-byte system file passes through lengths 0 to 17
            // and then starts over, while the stage file gets lengths 0 to 99.
            bytes.resize(size_t(round / 3) % (bytes.size() + 1));
            // The mask is 1 to 255 and never 0, so the chosen byte really changes. An empty file
            // has no byte to pick and is left out.
            if (!bytes.empty() && rng() % 2)
                bytes[rng() % bytes.size()] ^= uint8_t(1 + rng() % 255);
        } else {
            // Lengths of 0 to 159 reach past all three valid sizes, 17, 21 and 120 bytes.
            bytes.resize(rng() % 160);
            for (auto& x : bytes) x = uint8_t(rng());
        }
        // All three files go, since a rewrite in an earlier stage round also leaves a system and a
        // player file behind.
        for (int f = 0; f < 3; ++f) fs::remove(Path(names[f]));
        WriteBytes(Path(names[which]), bytes);
        lines.clear();
        SaveData data;
        // Each loader is called by itself because Load would create the two absent files, and
        // their "save" lines would look like a rewrite.
        switch (which) {
            case 0:
                data.LoadSystemData();
                break;
            case 1:
                data.LoadPlayerData();
                break;
            default:
                data.LoadStageData();
                break;
        }
        EXPECT_GE(data.systemData.BGMVolume(), 0);
        EXPECT_LE(data.systemData.BGMVolume(), 100);
        EXPECT_GE(data.systemData.SEVolume(), 0);
        EXPECT_LE(data.systemData.SEVolume(), 100);
        bool rewritten = !Lines("save").empty();
        if (rewritten) {
            ASSERT_EQ(which, 2) << "only a stage count other than six rewrites";
            // The count ends at byte 12, so a shorter file cannot have set off the stage-count
            // rule.
            ASSERT_GE(bytes.size(), 12u);
            int32_t count;
            // The count is taken from the bytes that were written, as the file on disk already
            // holds the new one.
            std::memcpy(&count, bytes.data() + 8, 4);
            EXPECT_NE(count, 6);
            EXPECT_EQ(ReadBytes(Path("stage.dat")).size(), 120u);
        } else {
            EXPECT_EQ(ReadBytes(Path(names[which])), bytes);
        }
    }
}
