// The tap area, the attention animations, the flick detector, the demonstration's placement
// and the saved record of the rule pages, each on a bare engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "tutorial/attention_object.h"
#include "tutorial/flick_manager.h"
#include "tutorial/full_screen_touch.h"
#include "tutorial/rule_pages_record.h"
#include "tutorial/tutorial_manager.h"

namespace darts {
namespace {

// A frame of an exact binary length, so 16 frames are exactly 2 s.
constexpr double kDt = 0.125;

// Feeds one frame's input, as a window would deliver it.
class StepBackend : public Backend {
public:
    void PollInput(Engine&, Input& input) override {
        if (next) {
            // Taken out and cleared before the call, so a callback serves one frame and may itself
            // queue the next. A moved-from std::function has an unspecified value, so null is
            // assigned outright.
            auto f = std::move(next);
            next = nullptr;
            f(input);
        }
    }
    std::function<void(Input&)> next;
};

class Receiver : public Component {
public:
    int calls = 0;
    void Expose(Messages& m) override { m.Add("Go", &Receiver::Go); }
    void Go() { ++calls; }
};

// One tap area wired to a counting receiver and a pop-up, with time moved by hand. The backend is
// declared after the engine and so destroyed first, which is why the destructor must take it off
// the engine.
struct TouchRig {
    Engine engine;
    Receiver* receiver = nullptr;
    FullScreenTouch* touch = nullptr;
    GameObject* pop = nullptr;
    StepBackend backend;
    TouchRig() {
        Log::SetQuiet(true);
        engine.SetBackend(&backend);
        receiver = engine.CreateObject("Receiver")->AddComponent<Receiver>();
        pop = engine.CreateObject("Pop");
        GameObject* area = engine.CreateObject("Area");
        touch = area->AddComponent<FullScreenTouch>();
        touch->Object_ = &receiver->Object();
        touch->Message = "Go";
        touch->popUpObj = pop;
    }
    ~TouchRig() {
        engine.SetBackend(nullptr);
        Log::SetQuiet(false);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    }
    // Press and release fall between two frames, so a tap uses no time itself; whether it is taken
    // depends on the frames run before it.
    void Tap() {
        touch->Press();
        touch->Release();
    }
};

TEST(FullScreenTouch, ATapCountsOnlyOnceTheWaitIsOverAndTheWaitStartsAgainAfterIt) {
    struct Case {
        int frames;  // since shown
        bool taken;
    } cases[] = {{15, false}, {16, true}, {40, true}};
    for (const Case& c : cases) {
        TouchRig rig;
        rig.Run(c.frames);
        rig.Tap();
        EXPECT_EQ(rig.receiver->calls, c.taken ? 1 : 0) << c.frames * kDt << " s";
        if (!c.taken) continue;
        // The next one waits the full time again: 1.875 s is early, 2.0 s is taken.
        rig.Run(15);
        rig.Tap();
        EXPECT_EQ(rig.receiver->calls, 1);
        // This makes 16 frames since the accepted tap. The refused tap at 15 must leave the
        // running wait alone; had it restarted the count, the next tap would be refused too.
        rig.Run(1);
        rig.Tap();
        EXPECT_EQ(rig.receiver->calls, 2);
    }
}

TEST(FullScreenTouch, AnEarlyTapIsNotRememberedAndResetCountStartsTheWaitAgain) {
    TouchRig rig;
    rig.Run(8);
    rig.Tap();  // early: dropped, not kept for later
    rig.Run(8);
    EXPECT_EQ(rig.receiver->calls, 0);
    // The wait is over here and a tap would be taken. After 15 more frames, 32 - 1 = 31 in total,
    // a refusal can come only from the reset.
    rig.touch->ResetCount();
    rig.Run(15);
    rig.Tap();
    EXPECT_EQ(rig.receiver->calls, 0);
    rig.Run(1);
    rig.Tap();
    EXPECT_EQ(rig.receiver->calls, 1);
}

TEST(FullScreenTouch, HoldingGrowsThePopUpToOnePointOneAndNoFurtherAndReleasingShrinksIt) {
    TouchRig rig;
    rig.touch->Press();
    float largest = 0;
    for (int i = 0; i < 24; ++i) {  // 3 s
        rig.Run(1);
        // The maximum is kept frame by frame, because an overshoot that was pulled back later
        // would not show in the final scale.
        largest = std::max(largest, rig.pop->GetTransform().LocalScale().x);
    }
    EXPECT_FLOAT_EQ(rig.pop->GetTransform().LocalScale().x, 1.1f);
    EXPECT_LE(largest, 1.1f + 1e-6f);
    rig.touch->Release();  // taken (3 s > 2 s): the message goes and the pop-up is back
    EXPECT_EQ(rig.receiver->calls, 1);
    rig.Run(2);
    EXPECT_FLOAT_EQ(rig.pop->GetTransform().LocalScale().x, 1.0f);
}

TEST(FullScreenTouch, TheBackKeyIsATapOnTheShownAreaAndStopsItsPrompt) {
    TouchRig rig;
    GameObject* prompt = rig.engine.CreateObject("Prompt");
    prompt->AddComponent<Sprite>();
    auto* attention = prompt->AddComponent<AttentionObject>();
    attention->attentionType = AttentionObject::ATTENTION_TYPE::DETACH;
    rig.touch->attentionObject = attention;
    rig.Run(16);
    // This only queues the key; it reaches the input when frame 17 polls the backend, just after
    // the 16 frames of the wait.
    rig.backend.next = [](Input& in) { in.PressBack(); };
    rig.Run(1);
    EXPECT_EQ(rig.receiver->calls, 1);
    EXPECT_TRUE(attention->StopFlg());
    EXPECT_FALSE(prompt->GetComponent<Sprite>()->Enabled());
    // The prompt comes back once the next tap would be taken.
    rig.Run(16);
    EXPECT_FALSE(attention->StopFlg());
    EXPECT_TRUE(prompt->GetComponent<Sprite>()->Enabled());
}

TEST(FullScreenTouch, ARealTimeAreaCountsWhileTheGameIsPaused) {
    for (bool realTime : {false, true}) {
        TouchRig rig;
        rig.touch->useRealTime = realTime;
        // At scale 0 the game's time stands still while Frame is still given 0.125 s, so 16 frames
        // count as 2 s for the real-time area and as nothing for the other.
        rig.engine.SetTimeScale(0);
        rig.Run(16);
        rig.Tap();
        EXPECT_EQ(rig.receiver->calls, realTime ? 1 : 0) << realTime;
    }
}

struct AttentionRig {
    Engine engine;
    GameObject* o = nullptr;
    AttentionObject* a = nullptr;
    explicit AttentionRig(AttentionObject::ATTENTION_TYPE type, LoopType loop) {
        o = engine.CreateObject("Icon");
        o->GetTransform().SetLocalPosition({10, 20, 0});
        o->AddComponent<Sprite>();
        a = o->AddComponent<AttentionObject>();
        a->attentionType = type;
        a->loopType = loop;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    }
};

TEST(AttentionObject, APingPongHopGoesOutByEightyAndComesBackToItsRestPose) {
    AttentionRig rig(AttentionObject::ATTENTION_TYPE::HOP_UP, LoopType::PingPong);
    rig.Run(15);
    // Out for 2 s at (40, -40) per second; the turn comes on the frame that reaches 2 s.
    Vec3 p = rig.o->GetTransform().LocalPosition();
    // The tolerance is one frame of travel, 40 * 0.125 = 5; 15 frames at 40 per second make 75,
    // which is still accepted.
    EXPECT_NEAR(p.x - 10, 80, 40 * kDt);
    EXPECT_NEAR(p.y - 20, -80, 40 * kDt);
    EXPECT_NEAR(rig.o->GetTransform().LocalScale().x, 2.0f, 0.5f * kDt);
    // 15 + 17 = 32 frames are 4 s, one full trip out and back.
    rig.Run(17);
    p = rig.o->GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, 10, 1e-3);
    EXPECT_NEAR(p.y, 20, 1e-3);
    EXPECT_FALSE(rig.a->StopFlg());
}

TEST(AttentionObject, OnAndOffBlinksTwoSecondsShownAndTwoHidden) {
    AttentionRig rig(AttentionObject::ATTENTION_TYPE::ON_AND_OFF, LoopType::Loop);
    auto* sprite = rig.o->GetComponent<Sprite>();
    std::string seen;
    for (int i = 0; i < 40; ++i) {
        rig.Run(1);
        seen += sprite->Enabled() ? '#' : '.';
    }
    // Each state is read after its frame, so frame 16, which reaches 2 s, already reads hidden and
    // the first run is 15 long. The next change is at frame 32, which leaves 16 hidden and frames
    // 32 to 40, nine of them, shown.
    EXPECT_EQ(seen, std::string(15, '#') + std::string(16, '.') + std::string(9, '#'));
}

TEST(AttentionObject, WithoutALoopItStopsAfterOnePeriodAndReStartGoesBackToRest) {
    AttentionRig rig(AttentionObject::ATTENTION_TYPE::SHAKE, LoopType::None);
    rig.Run(20);
    EXPECT_TRUE(rig.a->StopFlg());
    Vec3 stopped = rig.o->GetTransform().LocalPosition();
    rig.Run(4);
    EXPECT_EQ(rig.o->GetTransform().LocalPosition().x, stopped.x);
    // No frame runs between this call and the checks, so ReStart itself has to restore the
    // position and the sprite.
    rig.a->ReStart();
    EXPECT_FALSE(rig.a->StopFlg());
    EXPECT_EQ(rig.o->GetTransform().LocalPosition().x, 10);
    EXPECT_TRUE(rig.o->GetComponent<Sprite>()->Enabled());
}

// A press at one point and a release after some frames at another, at 0.05 s a frame.
struct FlickCase {
    const char* name;
    Vec2 from, to;
    int framesHeld;
    // Judged apart from the direction: 20 up in good time gives 8 but no flick, while 40 by 40 is
    // a flick with direction 5.
    bool flick;
    // Laid out like a number pad: 8 up, 2 down, 4 left, 6 right, and 5 for a diagonal or for the
    // release that came too late.
    int direction;
};

TEST(FlickManager, ReleasesGiveFlicksAndDirectionsByTravelAndTime) {
    // The rows lie on both sides of the limits: a travel of 20 is too short and 30 is enough, 0.2
    // s is quick enough and 0.5 s is not.
    const FlickCase cases[] = {
        {"up in 0.2 s", {100, 100}, {100, 140}, 4, true, 8},
        {"up after 0.5 s", {100, 100}, {100, 140}, 10, false, 5},
        {"down", {100, 100}, {105, 40}, 3, true, 2},
        {"left", {300, 100}, {250, 110}, 3, true, 4},
        {"right", {100, 100}, {160, 90}, 3, true, 6},
        {"short move", {100, 100}, {100, 120}, 3, false, 8},
        {"diagonal", {100, 100}, {140, 140}, 3, true, 5},
        {"exactly 30 up", {100, 100}, {100, 130}, 3, true, 8},
    };
    for (const FlickCase& c : cases) {
        Engine engine;
        StepBackend backend;
        engine.SetBackend(&backend);
        auto* fm = engine.CreateObject("Flick")->AddComponent<FlickManager>();
        engine.Frame(0.05);
        backend.next = [&](Input& in) { in.PointerDown(c.from); };
        engine.Frame(0.05);
        // Starts at 1 because the release frame below counts too: framesHeld 4 gives 3 idle frames
        // and the release, 4 * 0.05 = 0.2 s after the press.
        for (int i = 1; i < c.framesHeld; ++i) engine.Frame(0.05);
        backend.next = [&](Input& in) {
            in.PointerMove(c.to);
            in.PointerUp();
        };
        engine.Frame(0.05);
        engine.SetBackend(nullptr);
        EXPECT_EQ(fm->Direction(), c.direction) << c.name;
        // Reading a flick clears it, so the second read below must give false even in the rows
        // that expect one.
        EXPECT_EQ(fm->IsFlick(), c.flick) << c.name;
        EXPECT_FALSE(fm->IsFlick()) << c.name << ": read once";
    }
}

TEST(FlickManager, AClickLastsTwoTenthsOfASecondAndAMoveEndsIt) {
    Engine engine;
    auto* fm = engine.CreateObject("Flick")->AddComponent<FlickManager>();
    fm->ClickOn();
    // The checks fall at 0.15 s and 0.25 s, clear of the limit itself, since 0.05 has no exact
    // binary form as kDt has.
    for (int i = 0; i < 3; ++i) engine.Frame(0.05);
    EXPECT_TRUE(fm->IsClick());
    engine.Frame(0.05);
    engine.Frame(0.05);
    EXPECT_FALSE(fm->IsClick());
}

TEST(TutorialManager, TheDemonstrationDartSitsBesideTheFingerScaledToTheScreen) {
    // The finger is measured from the middle of the screen, and the dart's offset from it is (55,
    // 60) times screen over native: 2048 / 1024 = 2 gives 110 and 120 in the first row. In the
    // third row the offset doubles, but the finger's own 10 does not.
    struct Case {
        Vec2 screen, target, native, finger, want;
    } cases[] = {
        {{2048, 1536}, {1024, 768}, {1024, 768}, {0, 0}, {1024 + 110, 768 + 120}},
        {{1280, 720}, {1280, 720}, {1280, 720}, {-100, 40}, {640 - 100 + 55, 360 + 40 + 60}},
        // A GUI drawn at twice its design size: the authored offset doubles with it.
        {{2560, 1440}, {2560, 1440}, {1280, 720}, {10, 0}, {1280 + 10 + 110, 720 + 120}},
    };
    for (const Case& c : cases) {
        Vec2 p = TutorialManager::DemoScreenPoint(c.screen, c.target, c.native, c.finger);
        EXPECT_FLOAT_EQ(p.x, c.want.x);
        EXPECT_FLOAT_EQ(p.y, c.want.y);
    }
}

TEST(TutorialManager, TheBlinkPulsesBetweenThirtyPercentAndFull) {
    EXPECT_FLOAT_EQ(TutorialManager::BlinkFactor(0), 0.3f);
    EXPECT_FLOAT_EQ(TutorialManager::BlinkFactor(3.14159265 / 4), 1.0f);
    EXPECT_NEAR(TutorialManager::BlinkFactor(3.14159265 / 2), 0.3f, 1e-6);
}

TEST(RulePagesRecord, ReadsItsOwnFileAndTakesAnythingElseAsNothingSeen) {
    struct Case {
        // Kept as std::string because the last row starts with a zero byte; passed as a plain C
        // string it would end before its first character.
        std::string text;
        // Reading is all or nothing: a wrong version, a missing line, a value of 7 or an extra
        // line leaves both flags false, even beside a good line. The order of the two lines is
        // free.
        bool ok, standard, scoreAttack;
    } cases[] = {
        {RulePagesRecord{true, false}.Serialize(), true, true, false},
        {RulePagesRecord{false, true}.Serialize(), true, false, true},
        {"darts-rule-pages 1\nscoreattack 1\nstandard 1\n", true, true, true},
        {"", false, false, false},
        {"darts-rule-pages 2\nstandard 1\nscoreattack 1\n", false, false, false},
        {"darts-rule-pages 1\nstandard 1\n", false, false, false},
        {"darts-rule-pages 1\nstandard 7\nscoreattack 1\n", false, false, false},
        {"darts-rule-pages 1\nstandard 1\nscoreattack 1\nextra 1\n", false, false, false},
        {std::string("\x00\xff\x10", 3), false, false, false},
    };
    for (const Case& c : cases) {
        // Preset to the opposite of the expected result, so the check fails if Parse leaves it
        // unwritten.
        bool ok = !c.ok;
        RulePagesRecord r = RulePagesRecord::Parse(c.text, &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(r.standard, c.standard) << c.text;
        EXPECT_EQ(r.scoreAttack, c.scoreAttack) << c.text;
    }
}

}  // namespace
}  // namespace darts
