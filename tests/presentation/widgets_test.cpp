// The sprite number and animation widgets of the overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "presentation/widgets/bouncing_animations.h"
#include "presentation/widgets/decorations.h"
#include "presentation/widgets/number_counter.h"
#include "presentation/widgets/sprite_layout.h"

using namespace darts;

namespace {

// Builds small scenes in code, runs them in frames of DT seconds and checks where the widgets put,
// show or fade their sprites. The scene builders fill in raw pointers to the components they
// create, so those pointers are usable only once LoadScene has run. Counter tests go through
// CounterFixture, which does the loading and reads the digits back as picture names. Animation
// tests count frames, 50 to the second, and use CallLog to see which methods were called by name
// and when.
constexpr double DT = 0.02;

// Records the by-name calls it receives, in order, with the game time.
class CallLog : public Component {
public:
    std::vector<std::pair<std::string, double>> calls;
    // The animations below are given an object and a method name as text, so a name they are to
    // call has to be added here.
    void Expose(Messages& m) override {
        m.Add("Step0", &CallLog::Step0);
        m.Add("Step1", &CallLog::Step1);
        m.Add("Step2", &CallLog::Step2);
        m.Add("Done", &CallLog::Done);
    }
    void Step0() { Note("Step0"); }
    void Step1() { Note("Step1"); }
    void Step2() { Note("Step2"); }
    void Done() { Note("Done"); }

private:
    // Stores absolute game time; a test that wants the delay subtracts the time at which it
    // started the animation.
    void Note(const char* n) { calls.push_back({n, GetEngine().GetTime().time}); }
};

// An engine with a three-digit counter built as scene content.
struct CounterFixture {
    // The builder captures this fixture by reference and fills counter and sprites, both pointing
    // at things created in the engine. The fixture must therefore stay where it was constructed
    // and outlive any use of the scene.
    explicit CounterFixture(NumberCounter::Type align, int digits = 3) {
        Log::SetQuiet(true);
        engine.RegisterScene("w", [&, align, digits](Engine& e) {
            GameObject* root = e.CreateObject("Counter");
            counter = root->AddComponent<NumberCounter>();
            counter->baseSpriteName = "num_e_pc_";
            counter->align = align;
            for (int i = 0; i < digits; ++i) {
                GameObject* d = e.CreateObject("d" + std::to_string(i), root);
                // Three digits stand at x = 0, 90 and 180; the centring test relies on their mean
                // of 90.
                d->GetTransform().SetLocalPosition({float(i) * 90, 0, 0});
                Sprite* s = d->AddComponent<Sprite>("num_e_pc_0");
                sprites.push_back(s);
                // The counter gets the digits from left to right, the same order as in sprites, so
                // index 0 is the leftmost in both lists.
                counter->numbers.push_back(s);
            }
        });
        engine.LoadScene("w");
        engine.Frame(DT);
    }
    // "" for a hidden digit, else its picture.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (Sprite* s : sprites) out.push_back(SpriteVisible(s) ? s->SpriteName() : "");
        return out;
    }
    Engine engine;
    NumberCounter* counter = nullptr;
    std::vector<Sprite*> sprites;
};

using Names = std::vector<std::string>;

}  // namespace

TEST(NumberCounter, DigitsByAlignment) {
    // Right alignment hides leading places but keeps one digit for 0. Left alignment moves the
    // number to the front and hides the tail, so 42 leaves the third sprite empty. Zero alignment
    // fills the leading places with the 0 picture.
    struct Case {
        NumberCounter::Type align;
        int num;
        Names shown;
    } cases[] = {
        {NumberCounter::Type::RightAligned, 7, {"", "", "num_e_pc_7"}},
        {NumberCounter::Type::RightAligned, 105, {"num_e_pc_1", "num_e_pc_0", "num_e_pc_5"}},
        {NumberCounter::Type::RightAligned, 0, {"", "", "num_e_pc_0"}},
        {NumberCounter::Type::RightAligned, 40, {"", "num_e_pc_4", "num_e_pc_0"}},
        {NumberCounter::Type::LeftAligned, 7, {"num_e_pc_7", "", ""}},
        {NumberCounter::Type::LeftAligned, 42, {"num_e_pc_4", "num_e_pc_2", ""}},
        {NumberCounter::Type::LeftAligned, 100, {"num_e_pc_1", "num_e_pc_0", "num_e_pc_0"}},
        {NumberCounter::Type::ZeroAligned, 7, {"num_e_pc_0", "num_e_pc_0", "num_e_pc_7"}},
    };
    for (const Case& c : cases) {
        CounterFixture f(c.align);
        f.counter->SetNum(99);  // a previous number must not leak into the next
        f.counter->SetNum(c.num);
        EXPECT_EQ(f.Shown(), c.shown) << int(c.align) << " " << c.num;
        // The place value of the leftmost of three digits, expected for 7 just as for 105: it does
        // not shrink with the number shown.
        EXPECT_EQ(f.counter->DivisionBase(), 100);
    }
}

TEST(NumberCounter, CenterAlignedSpacesVisibleDigitsAroundTheMean) {
    CounterFixture f(NumberCounter::Type::CenterAligned);
    // 42 is shown by sprites 1 and 2, as with right alignment; sprite 0 is hidden and waits at the
    // mean.
    f.counter->SetNum(42);
    float w = f.sprites[1]->Bounds().size.x;
    // With a width of zero both digits would belong at 90 and the checks below could not tell
    // spacing from none.
    ASSERT_GT(w, 0);
    // The mean of the three authored positions (0, 90, 180) is 90.
    EXPECT_FLOAT_EQ(f.sprites[1]->GetTransform().LocalPosition().x, 90 - w / 2);
    EXPECT_FLOAT_EQ(f.sprites[2]->GetTransform().LocalPosition().x, 90 + w / 2);
    EXPECT_FLOAT_EQ(f.sprites[0]->GetTransform().LocalPosition().x, 90);
    f.counter->SetNum(5);  // one digit sits on the mean itself
    EXPECT_FLOAT_EQ(f.sprites[2]->GetTransform().LocalPosition().x, 90);
    // Mirrored, stretched and tiled digits are spaced by the width they are drawn at.
    for (Sprite* s : f.sprites) s->SetScale({-1.5f, 1, 1});
    // Tiled to 100 and scaled by 1.5, this digit is drawn 150 wide. It is the wider of the two
    // shown, so it sets the spacing: centres at 90 - 75 = 15 and 90 + 75 = 165.
    f.sprites[1]->tiledSize = {100, 40};
    f.counter->SetNum(42);
    w = std::max(f.sprites[1]->Bounds().size.x, f.sprites[2]->Bounds().size.x);
    EXPECT_FLOAT_EQ(w, 150);
    EXPECT_FLOAT_EQ(f.sprites[1]->GetTransform().LocalPosition().x, 90 - w / 2);
    EXPECT_FLOAT_EQ(f.sprites[2]->GetTransform().LocalPosition().x, 90 + w / 2);
}

// The HUD sets its counters to the same number every frame: whatever touched a digit or the
// counter in between, the digits end as a fresh counter touched first and then set shows them.
TEST(NumberCounter, SameNumberAgainRestoresDigitsTouchedInBetween) {
    struct Case {
        const char* what;
        std::function<void(NumberCounter&, Sprite& digit)> touch;
    };
    const Case cases[] = {
        {"another picture", [](NumberCounter&, Sprite& d) { d.SetSprite("num_e_pc_7"); }},
        {"hidden", [](NumberCounter&, Sprite& d) { SetSpriteVisible(&d, false); }},
        {"stretched",
         [](NumberCounter&, Sprite& d) {
             d.SetScale({2, 1, 1});
         }},
        {"another prefix", [](NumberCounter& c, Sprite&) { c.baseSpriteName = "num_e_npc_"; }},
    };
    auto xs = [](const CounterFixture& f) {
        std::vector<float> out;
        for (Sprite* s : f.sprites) out.push_back(s->GetTransform().LocalPosition().x);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CounterFixture expected(NumberCounter::Type::CenterAligned);
        // The touch comes before the first SetNum because some touches are meant to last: a
        // stretch still widens the spacing and a new prefix still changes the pictures. An
        // untouched counter would be the wrong model. Sprite 1 is the 4 of 42, a visible digit.
        c.touch(*expected.counter, *expected.sprites[1]);
        expected.counter->SetNum(42);

        CounterFixture f(NumberCounter::Type::CenterAligned);
        f.counter->SetNum(42);
        // Setting 42 twice puts the counter in the state the HUD leaves it in, repeating a number
        // already shown, before the digit is disturbed.
        f.counter->SetNum(42);
        c.touch(*f.counter, *f.sprites[1]);
        f.counter->SetNum(42);
        EXPECT_EQ(f.Shown(), expected.Shown());
        EXPECT_EQ(xs(f), xs(expected));
    }
    // A digit moved away is put back in its row, the two shown digits a digit's width apart
    // (the row is centred on where the digits stand, so it moves with the mean).
    CounterFixture f(NumberCounter::Type::CenterAligned);
    f.counter->SetNum(42);
    // Moves the digit on both axes, so the checks cover its height as well as its spacing. Only
    // the distance between the digits is compared, not where the row stands.
    f.sprites[2]->GetTransform().SetLocalPosition({5, 5, 0});
    f.counter->SetNum(42);
    const Vec3 a = f.sprites[1]->GetTransform().LocalPosition();
    const Vec3 b = f.sprites[2]->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(b.x - a.x,
                    std::max(f.sprites[1]->Bounds().size.x, f.sprites[2]->Bounds().size.x));
}

TEST(NumberCounter, PrefixByRankAndSpecialPictures) {
    CounterFixture f(NumberCounter::Type::RightAligned);
    // Each entry pairs a prefix with the number from which it applies. The limit is inclusive: 99
    // still uses the first prefix and 100 already uses the second.
    f.counter->rankUpChangeFontName = {{"num_e_pc_", 0}, {"num_e_npc_", 100}};
    f.counter->SetNum(99);
    EXPECT_EQ(f.Shown(), (Names{"", "num_e_pc_9", "num_e_pc_9"}));
    f.counter->SetNum(100);
    EXPECT_EQ(f.Shown(), (Names{"num_e_npc_1", "num_e_npc_0", "num_e_npc_0"}));

    // The infinity picture takes the base prefix even though the last number, 100, had reached the
    // higher rank. It goes in the first sprite and hides the others, in spite of the right
    // alignment.
    f.counter->SetInfinity();
    EXPECT_EQ(f.Shown(), (Names{"num_e_pc_mugen", "", ""}));
    // Takes a whole picture name; no prefix is put in front of it.
    f.counter->SetSpecial("num_gold_mugen");
    EXPECT_EQ(f.Shown(), (Names{"num_gold_mugen", "", ""}));
}

TEST(NumberCounter, ReshownCounterShowsOnlyItsLastNumber) {
    for (auto align : {NumberCounter::Type::RightAligned, NumberCounter::Type::LeftAligned}) {
        CounterFixture f(align);
        f.counter->SetNum(7);
        // One digit is visible and two are hidden. Switching the counter back on must not simply
        // show all three, or the unused places would appear beside the 7.
        Names before = f.Shown();
        f.counter->SetActive(false);
        EXPECT_EQ(f.Shown(), (Names{"", "", ""}));
        f.counter->SetActive(true);
        EXPECT_EQ(f.Shown(), before) << int(align);
    }
}

TEST(SpriteLayout, StringSpriteCentresShownSpritesEdgeToEdge) {
    Engine engine;
    Log::SetQuiet(true);
    StringSprite* line = nullptr;
    std::vector<Sprite*> s;
    engine.RegisterScene("w", [&](Engine& e) {
        GameObject* root = e.CreateObject("Line");
        line = root->AddComponent<StringSprite>();
        GameObject* mark = e.CreateObject("mark", root);
        // Only the x of this point matters to the row: the words below keep their own y of 7
        // instead of taking its 50.
        mark->GetTransform().SetLocalPosition({100, 50, 0});
        StringSprite::StringSpriteData d;
        d.descriptionLinePoint = mark;
        for (const char* n : {"bj_result_win_en", "bj_result_point_en", "bj_result_points_en"}) {
            GameObject* o = e.CreateObject(n, root);
            o->GetTransform().SetLocalPosition({0, 7, 3});
            s.push_back(o->AddComponent<Sprite>(n));
            d.descriptionLine.push_back(s.back());
        }
        // push_back copies the data, so the words have to be in it by now.
        line->stringSpriteData.push_back(d);
    });
    engine.LoadScene("w");
    engine.Frame(DT);
    SetSpriteVisible(s[1], false);  // a hidden word takes no room
    // Goes through the message name instead of a direct call, so this also checks that SetAligned
    // can be reached by name.
    engine.SendMessage(&line->Object(), "SetAligned");
    float w0 = s[0]->Bounds().size.x, w2 = s[2]->Bounds().size.x;
    // The shown words together are centred on x = 100, and each is placed by its middle. With
    // widths of 40 and 60 the left edge is 100 - 50 = 50, and the middles are 50 + 20 = 70 and 50
    // + 40 + 30 = 120.
    float left = 100 - (w0 + w2) / 2;
    EXPECT_FLOAT_EQ(s[0]->GetTransform().LocalPosition().x, left + w0 / 2);
    EXPECT_FLOAT_EQ(s[2]->GetTransform().LocalPosition().x, left + w0 + w2 / 2);
    EXPECT_FLOAT_EQ(s[2]->GetTransform().LocalPosition().y, 7);  // own y and z are kept
    EXPECT_FLOAT_EQ(s[2]->GetTransform().LocalPosition().z, 3);
}

TEST(SpriteLayout, LineUpSpriteStepsFromTheOriginSkippingHidden) {
    Engine engine;
    Log::SetQuiet(true);
    LineUpSprite* row = nullptr;
    std::vector<Sprite*> s;
    engine.RegisterScene("w", [&](Engine& e) {
        GameObject* root = e.CreateObject("Row");
        row = root->AddComponent<LineUpSprite>();
        GameObject* origin = e.CreateObject("origin", root);
        origin->GetTransform().SetLocalPosition({10, 20, 0});
        LineUpSprite::LineUpSpriteData d;
        d.originPoint = origin;
        d.movingDistance = {30, 0, 5};  // depth steps are dropped at creation
        for (int i = 0; i < 3; ++i) {
            GameObject* o = e.CreateObject("s" + std::to_string(i), root);
            o->GetTransform().SetLocalPosition({0, 99, 1});
            s.push_back(o->AddComponent<Sprite>("hud_hyphen"));
            d.sprite.push_back(s.back());
        }
        row->lineUpSprite.push_back(d);
    });
    engine.LoadScene("w");
    engine.Frame(DT);
    SetSpriteVisible(s[1], false);
    // Sprite 1 was hidden after the scene was loaded, so the row has to be aligned again to close
    // the gap.
    row->SetAligned();
    Vec3 a = s[0]->GetTransform().LocalPosition(), c = s[2]->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(a.x, 10);
    // The hidden sprite uses up no step: the third one stands at 10 + 30 = 40, not at 10 + 2 * 30
    // = 70.
    EXPECT_FLOAT_EQ(c.x, 40);
    EXPECT_FLOAT_EQ(c.y, 99);  // no step on y: the sprite's own y
    EXPECT_FLOAT_EQ(c.z, 1);
}

TEST(Animations, FallChainFiresEachStepAtItsEndAndReplaysWhenRestarted) {
    Engine engine;
    Log::SetQuiet(true);
    FallBouncingAnimation* fall = nullptr;
    CallLog* log = nullptr;
    engine.RegisterScene("w", [&](Engine& e) {
        log = e.CreateObject("Log")->AddComponent<CallLog>();
        fall = e.CreateObject("Banner")->AddComponent<FallBouncingAnimation>();
        const char* names[] = {"Step0", "Step1", "Step2"};
        float times[] = {0.2f, 0.4f, 0.1f};
        for (int i = 0; i < 3; ++i) {
            // The three steps end at y = 100, 50 and 0, before the scale given to StartAnimation.
            // Each carries its own duration, target object and method name.
            fall->fallBouncingAnimationData.push_back({Vec3(0, 100.0f - 50 * i, 0), times[i],
                                                       Weak<GameObject>(&log->Object()), names[i]});
        }
    });
    engine.LoadScene("w");
    engine.Frame(DT);
    double t0 = engine.GetTime().time;
    fall->StartAnimation({2, 3});
    // 50 frames are 1 s, enough for the whole chain of 0.7 s. Exactly three calls also means that
    // the chain does not start over by itself.
    for (int i = 0; i < 50; ++i) engine.Frame(DT);
    ASSERT_EQ(log->calls.size(), 3u);
    // Running sums of the durations: 0.2, 0.2 + 0.4 = 0.6 and 0.6 + 0.1 = 0.7.
    const double ends[] = {0.2, 0.6, 0.7};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(log->calls[i].first, "Step" + std::to_string(i));
        // A step can only be seen to end on a frame, so a call may be off by one DT; the extra
        // 1e-6 absorbs rounding.
        EXPECT_NEAR(log->calls[i].second - t0, ends[i], DT + 1e-6);
    }
    // Positions are scaled; the last step ends at (0, 0) × scale.
    EXPECT_FLOAT_EQ(fall->Object().GetTransform().LocalPosition().y, 0);
    EXPECT_EQ(fall->AnimCount(), 3);
    fall->StartAnimation({1, 1});
    engine.Frame(DT);
    engine.Frame(DT);
    // The first run left the banner at y = 0, so a height above 0 shows it is on its way to 100
    // again.
    EXPECT_GT(fall->Object().GetTransform().LocalPosition().y, 0);  // moving to step 0 again
    for (int i = 0; i < 50; ++i) engine.Frame(DT);
    // Three calls from each run: the restart fires every step again.
    EXPECT_EQ(log->calls.size(), 6u);
}

TEST(Animations, ScaleAndAlphaReachTheirEndsAndReport) {
    Engine engine;
    Log::SetQuiet(true);
    ScaleBouncingAnimation* pop = nullptr;
    SpriteAlphaBouncingAnimation* fade = nullptr;
    CallLog* log = nullptr;
    engine.RegisterScene("w", [&](Engine& e) {
        log = e.CreateObject("Log")->AddComponent<CallLog>();
        GameObject* p = e.CreateObject("Pop");
        // Starts from nothing on x and y. The end scale has only those two axes, so z has to keep
        // its 1.
        p->GetTransform().SetLocalScale({0, 0, 1});
        pop = p->AddComponent<ScaleBouncingAnimation>();
        pop->lastScale = {1.5f, 0.5f};
        pop->scalingTime = 0.3f;
        pop->targetObject = &log->Object();
        pop->methodName = "Done";
        GameObject* f = e.CreateObject("Fade");
        f->AddComponent<Sprite>("px_white");
        fade = f->AddComponent<SpriteAlphaBouncingAnimation>();
        fade->lastAlpha = 0.25f;
        fade->scalingTime = 0.2f;
        fade->beginningStart = true;  // starts by itself when created
    });
    engine.LoadScene("w");
    engine.Frame(DT);
    pop->StartAnimation();
    // 0.4 s, longer than both the 0.3 s scaling and the 0.2 s fade, which has been running since
    // the scene began.
    for (int i = 0; i < 20; ++i) engine.Frame(DT);
    Vec3 sc = pop->Object().GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(sc.x, 1.5f);
    EXPECT_FLOAT_EQ(sc.y, 0.5f);
    EXPECT_FLOAT_EQ(sc.z, 1);
    ASSERT_EQ(log->calls.size(), 1u);
    EXPECT_EQ(log->calls[0].first, "Done");
    EXPECT_FLOAT_EQ(fade->Object().GetComponent<Sprite>()->Alpha(), 0.25f);
    // The argument takes the place of the end scale set before: y finishes at 2, not at 0.5 or at
    // 0.5 * 2 = 1.
    pop->StartAnimation(2);
    for (int i = 0; i < 20; ++i) engine.Frame(DT);
    EXPECT_FLOAT_EQ(pop->Object().GetTransform().LocalScale().y, 2);
}

TEST(Decorations, UVScrollerStepsBothDirections) {
    struct Case {
        int frames;
        std::vector<float> offsets;
    } cases[] = {
        {4, {0, 0.25f, 0.5f, 0.75f, 1, 0, 0.25f}},
        {-4, {1, 0.75f, 0.5f, 0.25f, 0, 1}},
        {0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Step keeps its place in this counter between calls, so each case starts from 0 and calls
        // it once per expected value.
        int s = 0;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            EXPECT_FLOAT_EQ(UVScroller::Step(c.frames, s), c.offsets[i]) << c.frames << " " << i;
        }
    }
    // On a sprite, the physics step moves the texture offset.
    Engine engine;
    Log::SetQuiet(true);
    Sprite* sprite = nullptr;
    engine.RegisterScene("w", [&](Engine& e) {
        GameObject* o = e.CreateObject("Scroll");
        sprite = o->AddComponent<Sprite>("px_white");
        // Two frames downwards give 1, 0.5, 0 and round again on v. No count is set for u, so x
        // has to stay at 0.
        o->AddComponent<UVScroller>()->scrollFrameV = -2;
    });
    engine.LoadScene("w");
    engine.Frame(DT);
    engine.Frame(DT);
    EXPECT_LT(sprite->uvOffset.y, 1.0f);
    EXPECT_FLOAT_EQ(sprite->uvOffset.x, 0);
}

TEST(Decorations, AlphaPulseAndOneShotEffect) {
    Engine engine;
    Log::SetQuiet(true);
    Sprite* sprite = nullptr;
    GameObject* effect = nullptr;
    engine.RegisterScene("w", [&](Engine& e) {
        GameObject* o = e.CreateObject("Pulse");
        sprite = o->AddComponent<Sprite>("px_white");
        // At a rate of 1 the alpha climbs from 0 to 1 in one second and falls back in the next,
        // which gives the four samples below.
        o->AddComponent<SpriteAlphaSet>()->AlphaRate = 1;
        effect = e.CreateObject("Spark");
        effect->AddComponent<Sprite>("e_pc_bull_en");
        auto* clip = effect->AddComponent<FrameAnimation>();
        clip->frames = {"e_pc_bull_en", "e_npc_bull_en", "e_pc_bull_en"};
        clip->framesPerSecond = 10;  // 0.3 s
        effect->AddComponent<SimpleEffect>()->targetAnimation = clip;
    });
    engine.LoadScene("w");
    engine.Frame(DT);
    // The effect object removes itself when its clip ends. The weak reference turns false then,
    // while the raw pointer could no longer be used.
    Weak<GameObject> spark(effect);
    ASSERT_TRUE(spark);
    struct Sample {
        double t;
        float alpha;
    } samples[] = {{0.5, 0.5f}, {1.0, 1.0f}, {1.5, 0.5f}, {2.0, 0.0f}};
    size_t next = 0;
    double seenGone = -1;
    // 110 frames are 2.2 s, a little past the last sample at 2.0 s.
    for (int i = 0; i < 110; ++i) {
        engine.Frame(DT);
        double t = engine.GetTime().time;
        // Sample times are multiples of DT, so a frame lands on each up to rounding. They are
        // taken in order, one at a time.
        if (next < std::size(samples) && std::abs(t - samples[next].t) < 1e-6) {
            // The alpha moves by 0.02 a frame, so 0.03 allows for being one frame early or late.
            EXPECT_NEAR(sprite->Alpha(), samples[next].alpha, 0.03) << t;
            ++next;
        }
        if (seenGone < 0 && !spark) seenGone = t;
    }
    // Without this a sample whose time no frame matched would be passed over in silence, along
    // with those after it.
    EXPECT_EQ(next, std::size(samples));
    // seenGone holds the first frame on which the object was missing. It stays at -1 if the effect
    // never goes away, which fails here too.
    EXPECT_NEAR(seenGone, 0.3, 0.05);
}
