/*
 * Drives SoundManager through its public calls and checks the result on the audio sources and in
 * the recorded sound lines. Make builds the manager with a registry, from the asset or from given
 * lists, and sets both volumes to 1. A music channel keeps its clip and position through a pause,
 * so a repeated request resumes it, while effects share a pool of MaxSENum channels and are
 * refused when it is full.
 */
#include "core/sound_manager.h"

#include "core_fixture.h"
#include "platform/audio.h"

using namespace darts;
using namespace darts::test;
using BGM = SoundManager::BGMType;

namespace {

class SoundManagerTest : public CoreTest {
protected:
    // Without names it loads the registry asset and ignores files; otherwise both lists are put in
    // before EndBuild, so that the manager registers its sounds from them. At volume 1 a source's
    // volume equals the one requested.
    SoundManager* Make(std::vector<std::string> names = {}, std::vector<std::string> files = {}) {
        engine.BeginBuild();
        auto* s = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
        if (names.empty()) {
            EXPECT_TRUE(s->LoadRegistry());
        } else {
            s->names = std::move(names);
            s->fileNames = std::move(files);
        }
        engine.EndBuild();
        s->SetBGMVolume(1);
        s->SetSEVolume(1);
        return s;
    }
};

}  // namespace

TEST_F(SoundManagerTest, TheRegistryAssetNamesEveryClipTheGameAsksFor) {
    SoundManager* s = Make();
    for (const char* name :
         {"Shot",     "Hit",  "Miss",       "Award",    "DartsGameClear", "DartsGameOver",
          "GameOver", "Bust", "ButtonDown", "ButtonUp", "Decide",         "Cancel",
          "Page",     "Open", "Close",      "Count",    "BowDraw",        "ArrowShot",
          "ArrowHit", "Wind", "MenuBGM",    "GameBGM",  "WaveBGM"}) {
        EXPECT_TRUE(s->IsRegistered(name)) << name;
        // Each one loads from the generated clips.
        EXPECT_TRUE(Resources::LoadClip(engine, std::string("Sound/") + name)) << name;
    }
    EXPECT_EQ(CountErrors(), 0);
}

TEST_F(SoundManagerTest, MusicKeepsResumesAndRestarts) {
    SoundManager* s = Make();
    ASSERT_TRUE(s->PlayBGM("MenuBGM", BGM::Primary));
    // 30 frames at 60 a second are 0.5 s; the tolerance of 0.02 is a little over one frame.
    RunFrames(30);
    AudioSource* ch = s->BGMSource(BGM::Primary);
    ASSERT_TRUE(ch && ch->IsPlaying());
    EXPECT_TRUE(ch->Loop());
    double t = ch->PlaybackTime();
    EXPECT_NEAR(t, 0.5, 0.02);

    // Asking again while it plays changes nothing.
    EXPECT_TRUE(s->PlayBGM("MenuBGM", BGM::Primary));
    EXPECT_DOUBLE_EQ(ch->PlaybackTime(), t);

    // After a pause the same request resumes where it was.
    s->PauseBGM(BGM::Primary);
    EXPECT_FALSE(s->IsPlayBGM(BGM::Primary));
    // Paused time must not count: had the 10 frames been added, the position would be about 0.67
    // instead of 0.5.
    RunFrames(10);
    EXPECT_TRUE(s->PlayBGM("MenuBGM", BGM::Primary));
    EXPECT_TRUE(s->IsPlayBGM(BGM::Primary));
    EXPECT_DOUBLE_EQ(ch->PlaybackTime(), t);

    // Stopping empties the channel; the next request starts from the beginning.
    s->StopBGM(BGM::Primary);
    EXPECT_EQ(s->BGMName(BGM::Primary), "");
    // With the clip gone there is nothing to resume, so the same name starts over.
    EXPECT_FALSE(ch->Clip());
    EXPECT_TRUE(s->PlayBGM("MenuBGM", BGM::Primary));
    EXPECT_DOUBLE_EQ(ch->PlaybackTime(), 0.0);
    EXPECT_TRUE(s->IsPlayBGM(BGM::Primary));

    // A different name on the other channel leaves this one alone.
    EXPECT_TRUE(s->PlayBGM("GameBGM", BGM::Secondary));
    EXPECT_EQ(s->BGMName(BGM::Primary), "MenuBGM");
    EXPECT_EQ(s->BGMName(BGM::Secondary), "GameBGM");
    auto events = Lines("sound");
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.back().find("\"channel\":\"Secondary\""), std::string::npos);
    EXPECT_NE(events.back().find("\"ok\":true"), std::string::npos);
}

TEST_F(SoundManagerTest, NinthEffectIsDroppedUntilAChannelIsFree) {
    SoundManager* s = Make();
    for (int i = 0; i < SoundManager::MaxSENum; ++i) {
        EXPECT_TRUE(s->PlaySE("Hit")) << i;
        EXPECT_TRUE(s->SESource(i)->IsPlaying());
    }
    // All eight channels are busy, so the newcomer is turned away. The refused request still
    // leaves a line, with ok false, hence nine.
    EXPECT_FALSE(s->PlaySE("Award"));
    auto events = Lines("sound");
    ASSERT_EQ(events.size(), 9u);
    EXPECT_NE(events[7].find("\"channel\":7"), std::string::npos);
    EXPECT_NE(events[8].find("\"ok\":false"), std::string::npos);
    // Once the clips have ended the pool takes effects again, from the first channel.
    double length = s->SESource(0)->Clip()->length;
    // The cast cuts off part of a frame, so the + 2 makes sure the clips are over.
    RunFrames(int(length * 60) + 2);
    EXPECT_TRUE(s->PlaySE("Award"));
    EXPECT_TRUE(s->SESource(0)->IsPlaying());
    EXPECT_FALSE(s->SESource(1)->IsPlaying());
}

TEST_F(SoundManagerTest, VolumesCombineMasterAndRequest) {
    SoundManager* s = Make();
    ASSERT_TRUE(s->PlayBGM("MenuBGM", BGM::Primary, 0.8f));
    EXPECT_FLOAT_EQ(s->BGMSource(BGM::Primary)->Volume(), 0.8f);
    // Music follows the master volume while it plays, 0.8 * 0.5 = 0.4; an effect fixes its product
    // at the start, 0.5 * 0.5 = 0.25.
    s->SetBGMVolume(0.5f);
    EXPECT_FLOAT_EQ(s->BGMSource(BGM::Primary)->Volume(), 0.4f);

    s->SetSEVolume(0.5f);
    ASSERT_TRUE(s->PlaySE("Hit", 0.5f));
    EXPECT_FLOAT_EQ(s->SESource(0)->Volume(), 0.25f);
    s->SetSEVolume(1);
    EXPECT_FLOAT_EQ(s->SESource(0)->Volume(), 0.25f) << "a playing effect keeps its volume";
}

TEST_F(SoundManagerTest, UnknownNamesAndBadRegistriesAreRefused) {
    // The lists pair up by index: Hit takes file Hit, the second Hit would take Miss but is turned
    // down, and Extra at index 3 has no file.
    SoundManager* s = Make({"Hit", "Hit", "Miss", "Extra"}, {"Hit", "Miss", "Miss"});
    EXPECT_EQ(CountErrors(), 2);  // a name without a file, and a duplicate
    EXPECT_TRUE(s->IsRegistered("Hit"));
    EXPECT_FALSE(s->IsRegistered("Extra"));
    ASSERT_TRUE(s->PlaySE("Hit"));
    EXPECT_NE(s->SESource(0)->Clip()->path.find("Sound/Hit"), std::string::npos)
        << "the first registration wins";

    lines.clear();
    EXPECT_FALSE(s->PlayBGM("Nope", BGM::Primary));
    EXPECT_TRUE(Logged("not register bgm:Nope"));
    EXPECT_FALSE(s->PlaySE("Nope"));
    EXPECT_EQ(Lines("log").size(), 1u) << "an unknown effect is refused silently";
    EXPECT_EQ(Lines("sound").size(), 2u);
    // Hit is registered, so the refusal comes from Num, which is no channel.
    EXPECT_FALSE(s->PlayBGM("Hit", BGM::Num));
    EXPECT_FALSE(s->IsPlayBGM(BGM::Num));
}

TEST_F(SoundManagerTest, MissingClipFileIsRefused) {
    SoundManager* s = Make({"Ghost"}, {"NoSuchClip"});
    lines.clear();
    EXPECT_FALSE(s->PlayBGM("Ghost", BGM::Primary));
    EXPECT_FALSE(s->PlaySE("Ghost"));
    // A failed start must not leave its name on the channel.
    EXPECT_EQ(s->BGMName(BGM::Primary), "");
    EXPECT_GE(CountErrors(), 1);
}
