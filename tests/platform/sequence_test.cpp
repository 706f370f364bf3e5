/*
 * Drives coroutine sequences and delayed calls by hand, feeding a real Engine one sixtieth of a
 * second at a time. The sequence tests start members of Runner under a name, advance frames, and
 * then look in its seen list to learn how far each body got and in what order. SetUp has to make
 * the runner first, because the tests and Saw use the pointer without checking it. The last test
 * puts its own small component in the same engine and counts calls made by name.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"

using namespace darts;

namespace {

constexpr double kFrame = 1.0 / 60;

// A component whose sequences write what they reach into a list.
struct Runner : Component {
    std::vector<std::string> seen;
    bool flag = false;

    Sequence Steps(std::string tag) {
        seen.push_back(tag + ":begin");
        co_await WaitSeconds(0.5);
        seen.push_back(tag + ":after-wait");
        co_await WaitFrame{};
        seen.push_back(tag + ":after-frame");
    }
    Sequence RealWait() {
        co_await WaitRealSeconds(0.5);
        seen.push_back("real-done");
    }
    Sequence UntilFlag() {
        // The lambda reads the member through this, so the test can raise the flag later and the
        // waiting sequence notices it.
        co_await WaitUntil([this] { return flag; });
        seen.push_back("flag");
    }
    Sequence Child() {
        seen.push_back("child:begin");
        co_await WaitSeconds(0.1);
        seen.push_back("child:end");
    }
    Sequence Parent() {
        seen.push_back("parent:begin");
        // Waits for the whole child sequence, its own timed wait included, before parent:end is
        // written.
        co_await Child();
        seen.push_back("parent:end");
    }
    Sequence StopsItself() {
        seen.push_back("self:begin");
        co_await WaitFrame{};
        // Stopping does not cut the body short at this point: it runs on to the next co_await and
        // is not resumed from there. The name must match the one the test starts it under.
        StopSequence("Self");
        seen.push_back("self:still-runs-to-its-next-wait");
        co_await WaitFrame{};
        seen.push_back("self:never");
    }
};

struct Fixture : ::testing::Test {
    Engine engine;
    Runner* runner = nullptr;
    void SetUp() override {
        runner = engine.CreateObject("runner")->AddComponent<Runner>();
        engine.Frame(kFrame);
    }
    void Run(double seconds) {
        // Adds a half to round to the nearest frame, as the division can land just below a whole
        // number. Run(0.45) gives 27 frames and Run(0.2) gives 12.
        int frames = int(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    bool Saw(const std::string& s) const {
        return std::find(runner->seen.begin(), runner->seen.end(), s) != runner->seen.end();
    }
};

}  // namespace

TEST_F(Fixture, FirstStretchRunsInsideTheCallerAndWaitsNeverEndInTheSameFrame) {
    runner->StartSequence("Steps", &Runner::Steps, std::string("a"));
    // No frame has run since the start, so the entry can only come from the call itself.
    ASSERT_EQ(runner->seen, std::vector<std::string>{"a:begin"});
    Run(0.45);
    EXPECT_FALSE(Saw("a:after-wait"));
    // The wait is due about 30 frames in, but rounding in the summed time can shift it by one. The
    // loop stops at the first sight of the entry, so the next checks look at the very frame in
    // which the wait ended.
    for (int i = 0; i < 10 && !Saw("a:after-wait"); ++i) engine.Frame(kFrame);
    EXPECT_TRUE(Saw("a:after-wait"));
    EXPECT_GE(engine.GetTime().time, 0.5);
    EXPECT_FALSE(Saw("a:after-frame")) << "a one-frame wait must last into the next frame";
    engine.Frame(kFrame);
    EXPECT_TRUE(Saw("a:after-frame"));
    EXPECT_FALSE(runner->IsSequenceRunning("Steps"));
}

TEST_F(Fixture, StartingANameTwiceRunsTwoAndStoppingTheNameStopsBoth) {
    runner->StartSequence("Steps", &Runner::Steps, std::string("a"));
    runner->StartSequence("Steps", &Runner::Steps, std::string("b"));
    EXPECT_EQ(engine.RunningSequenceCount(), 2u);
    runner->StopSequence("Steps");
    EXPECT_FALSE(runner->IsSequenceRunning("Steps"));
    Run(1.0);
    EXPECT_FALSE(Saw("a:after-wait"));
    EXPECT_FALSE(Saw("b:after-wait"));
}

TEST_F(Fixture, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    runner->StartSequence("Steps", &Runner::Steps, std::string("g"));
    runner->StartSequence("Real", &Runner::RealWait);
    engine.SetTimeScale(0);
    Run(1.0);
    EXPECT_FALSE(Saw("g:after-wait"));
    EXPECT_TRUE(Saw("real-done"));
    engine.SetTimeScale(1);
    // 36 frames cover the full half second, which is still owed since no game time passed during
    // the freeze.
    Run(0.6);
    EXPECT_TRUE(Saw("g:after-wait"));
}

TEST_F(Fixture, ConditionsNestedSequencesAndSelfStop) {
    runner->StartSequence("Until", &Runner::UntilFlag);
    runner->StartSequence("Parent", &Runner::Parent);
    runner->StartSequence("Self", &Runner::StopsItself);
    EXPECT_EQ(runner->seen,
              (std::vector<std::string>{"parent:begin", "child:begin", "self:begin"}));
    // Twelve frames, twice what the child's wait of 0.1 s needs.
    Run(0.2);
    EXPECT_FALSE(Saw("flag"));
    EXPECT_TRUE(Saw("child:end"));
    EXPECT_TRUE(Saw("parent:end"));
    EXPECT_TRUE(Saw("self:still-runs-to-its-next-wait"));
    EXPECT_FALSE(Saw("self:never"));
    runner->flag = true;
    engine.Frame(kFrame);
    EXPECT_TRUE(Saw("flag"));
}

TEST_F(Fixture, SequencesEndWithTheirComponentAndWhenTheObjectIsDeactivated) {
    runner->StartSequence("Steps", &Runner::Steps, std::string("a"));
    runner->Object().SetActive(false);
    EXPECT_FALSE(runner->IsSequenceRunning("Steps"));
    runner->Object().SetActive(true);
    runner->StartSequence("Steps", &Runner::Steps, std::string("b"));
    engine.Destroy(&runner->Object());
    engine.Frame(kFrame);
    EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

TEST_F(Fixture, DelayedCallsByNameFollowGameTime) {
    struct Caller : Component {
        int calls = 0;
        void Hit() { ++calls; }
        // Invoke finds the method through this table, by the string and not by the C++ name.
        void Expose(Messages& m) override { m.Add("Hit", &Caller::Hit); }
    };
    auto* c = engine.CreateObject("caller")->AddComponent<Caller>();
    c->Invoke("Hit", 0.5);
    c->Invoke("Missing", 0.1);  // unknown names do nothing
    Run(0.45);
    EXPECT_EQ(c->calls, 0);
    EXPECT_TRUE(c->IsInvoking("Hit"));
    // Brings the total to 33 frames or 0.55 s, just past the delay.
    Run(0.1);
    EXPECT_EQ(c->calls, 1);
    c->Invoke("Hit", 0.1);
    c->CancelInvoke("Hit");
    Run(0.5);
    EXPECT_EQ(c->calls, 1);
}
