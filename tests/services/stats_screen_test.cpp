// The statistics screen opens at once and takes the aim advice from its worker when it is
// ready: the advice line says it is working, then says what the advice is; a screen closed
// before the advice arrives is simply gone, and the next opening gets its own. The screen's
// words come from its text page in both languages.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "darts/throw_fixture.h"
#include "platform/resources.h"
#include "platform/ui/text_mesh.h"
#include "scenes/stats_board.h"
#include "scenes/stats_screens.h"
#include "services/social_manager.h"

using namespace darts;
using namespace darts::test;

namespace {

// Forty darts aimed at treble 20 that land around it, in one stored match.
std::vector<ScoreStore::StatDart> StoreAMatch(ScoreStore& store) {
    std::vector<ScoreStore::StatDart> darts;
    for (int i = 0; i < 40; ++i) {
        ScoreStore::StatDart d;
        d.round = i / 3, d.dart = i % 3;
        d.aimX = 0, d.aimY = 103;
        d.landX = float((i % 5) - 2) * 3.0f, d.landY = 103 + float((i % 3) - 1) * 2.5f;
        d.tag = "TripleScore20", d.score = 60, d.before = 100000 - 60 * i;
        darts.push_back(d);
    }
    ScoreStore::StatMatch m;
    m.stage = "ZeroOne1", m.opponent = "Charlie", m.rules = "ZeroOne", m.result = "Lose";
    m.start = 100000, m.playerTotal = 100000 - 60 * 40, m.dartsUsed = 40;
    EXPECT_TRUE(store.AddStatMatch(m, darts));
    return darts;
}

std::string AdviceLine(Engine& e) {
    GameObject* o = e.Find("StatisticsScreen");
    o = o ? o->Find("Advice") : nullptr;
    TextMesh* t = o ? o->GetComponent<TextMesh>() : nullptr;
    return t ? t->Text() : "<none>";
}

int Arrivals(const ThrowFixture& f) {
    return int(f.Of("statsAdvice").size());
}

// Frames until the predicate holds, with the worker given real time to finish.
template <class F>
bool FramesUntil(ThrowFixture& f, F done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        f.engine.Frame(ThrowFixture::DT);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

TEST(StatsScreen, OpensAtOnceThenTheWorkersAdviceArrivesAndAClosedScreenLetsItGo) {
    ThrowFixture f("ZeroOne1");
    SocialManager* social = SocialManager::Instance();
    ASSERT_NE(social, nullptr);
    auto darts = StoreAMatch(social->Store());
    AimAdvice want = AimAdvisor::Advise(GameScoreGrid(), darts);
    ASSERT_TRUE(want.ready);
    const std::string sentence = AimAdvisor::Sentence(want, false);

    // Opened and closed before the worker can have finished: no advice is handed to anyone.
    social->ShowStatisticsUI();
    auto* first = f.engine.FindComponent<StatisticsScreen>();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Working());
    std::shared_future<AimAdvice> abandoned = first->pending;
    first->Close();
    f.engine.Frame(ThrowFixture::DT);
    EXPECT_EQ(f.engine.FindComponent<StatisticsScreen>(), nullptr);
    abandoned.wait();
    for (int i = 0; i < 5; ++i) f.engine.Frame(ThrowFixture::DT);
    EXPECT_EQ(Arrivals(f), 0);

    // Opened again: built at once, saying it is working, and the advice follows.
    social->ShowStatisticsUI();
    auto* screen = f.engine.FindComponent<StatisticsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->Working());
    EXPECT_EQ(AdviceLine(f.engine), "working out where you should aim...");
    ASSERT_TRUE(FramesUntil(f, [&] { return Arrivals(f) == 1; }));
    EXPECT_FALSE(screen->Working());
    EXPECT_EQ(AdviceLine(f.engine), sentence);
    EXPECT_EQ(screen->report.advice.map.bestX, want.map.bestX);
    EXPECT_EQ(screen->report.advice.map.bestY, want.map.bestY);
    EXPECT_EQ(EventString(f.Of("statsAdvice")[0], "area"), want.bestTag);
    screen->Close();
    f.engine.Frame(ThrowFixture::DT);

    // A third opening, with the worker's grid already made, hands its advice over too.
    social->ShowStatisticsUI();
    ASSERT_TRUE(FramesUntil(f, [&] { return Arrivals(f) == 2; }));
    EXPECT_EQ(AdviceLine(f.engine), sentence);
}

TEST(StatsScreen, BothLanguagesCarryTheSameTexts) {
    std::set<std::string> keys[2];
    const char* files[] = {"Text/en/StatsScreens.txt", "Text/jp/StatsScreens.txt"};
    for (int i = 0; i < 2; ++i) {
        auto text = Resources::LoadText(files[i]);
        ASSERT_TRUE(text.has_value()) << files[i];
        std::istringstream in(*text);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            auto bar = line.find('|');
            ASSERT_NE(bar, std::string::npos) << files[i] << ": " << line;
            EXPECT_GT(line.size(), bar + 1) << files[i] << ": " << line;
            keys[i].insert(line.substr(0, bar));
        }
    }
    EXPECT_EQ(keys[0], keys[1]);
}
