// The opponent's message sequences (when its windows open, how long they hold the match) and
// the plan and character lines of the event stream.
#include "core/auto_text_setter.h"
#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "presentation/production_manager.h"

namespace darts {

namespace {

// Times the opponent's message windows and reports them, together with its plans and character
// events, to the event stream. Each sequence waits, drives the ProductionManager's window if there
// is one, and then emits a matching line. The waits and the lines do not depend on that window, so
// the stream keeps its timing without it. StartVerdict picks the sequence for a passed or failed
// event.
const char* kEventText = "EnemyMessage";
const char* kBeginingText = "EnemyBeginingMessage";
const char* kPortrait = "npc_message_icon_";

// The event window's file name as the window itself has it; built the same way where there is
// no window.
std::string EventText(int enemy) {
    if (auto* pm = ProductionManager::Instance(); pm && pm->enemyMessageWindowText) {
        return pm->enemyMessageWindowText->GetFileName();
    }
    auto* flow = StageFlowBase::Instance();
    bool blackJack = flow && flow->GetDartsRules() == StageFlowBase::Rules::BlackJack;
    return std::string(ProductionManager::EventTextBase(blackJack)) +
           ProductionManager::CharaSuffix(enemy);
}

}  // namespace

// The wait is 2.5 seconds when the player starts or there is no flow. When the opponent starts it
// is 8 seconds in the first round and 6.5 in later ones.
float EnemyManager::MessageDelay() const {
    auto* flow = StageFlowBase::Instance();
    if (!flow || flow->GetIsStarterPlayer()) return 2.5f;
    return flow->RoundCount() != 0 ? 6.5f : 8.0f;
}

Sequence EnemyManager::EnemyMessageWindow() {
    co_await WaitSeconds(MessageDelay());
    // The director's window holds the match from its opening until it has closed itself.
    if (auto* pm = ProductionManager::Instance()) pm->StartEnemyMessageWindowAnimation();
    // The text name is looked up after the window has been started, so it reports the file name
    // the window holds at that point.
    EmitWindow("event", "open", EventText(int(enemyName)), 0);
}

Sequence EnemyManager::BeginingEnemyMessageWindow() {
    // Built before the wait and kept in the coroutine's frame, so the name belongs to the opponent
    // set when the sequence began.
    std::string text = std::string(kBeginingText) + CharaSuffix(int(enemyName));
    co_await WaitSeconds(MessageDelay());
    if (auto* pm = ProductionManager::Instance()) pm->StarttBeginingEnemyMessageWindowAnimation();
    EmitWindow("begining", "open", text, 0);
}

// waitTime holds the seconds before the verdict and the seconds it stays up. It is taken by value
// because the coroutine reads it again after its first suspension.
Sequence EnemyManager::EventSucceed(std::array<float, 2> waitTime) {
    co_await WaitSeconds(waitTime[0]);
    if (auto* pm = ProductionManager::Instance()) {
        pm->EventSucceed();
        pm->SetVisibleEnemyMessageWindow(true);
    }
    EmitWindow("event", "verdict", EventText(int(enemyName)), 1);
    co_await WaitSeconds(waitTime[1]);
    // Fetched anew, since the manager may have gone during the wait. The page is turned back
    // before the window is hidden.
    if (auto* pm = ProductionManager::Instance()) {
        pm->SucceedPrevPage();
        pm->SetVisibleEnemyMessageWindow(false);
    }
    EmitWindow("event", "hide", kEventText, 0);
}

Sequence EnemyManager::EventFailed(std::array<float, 2> waitTime) {
    co_await WaitSeconds(waitTime[0]);
    if (auto* pm = ProductionManager::Instance()) {
        pm->EventFailed();
        pm->SetVisibleEnemyMessageWindow(true);
    }
    // Page 2 marks a failure in the stream, page 1 a success and page 0 an opening or hidden
    // window.
    EmitWindow("event", "verdict", EventText(int(enemyName)), 2);
    co_await WaitSeconds(waitTime[1]);
    if (auto* pm = ProductionManager::Instance()) {
        pm->FailedPrevPage();
        pm->SetVisibleEnemyMessageWindow(false);
    }
    EmitWindow("event", "hide", kEventText, 0);
}

void EnemyManager::StartVerdict(bool succeed, std::array<float, 2> waitTime) {
    if (succeed) {
        StartSequence("EventSucceed", &EnemyManager::EventSucceed, waitTime);
    } else {
        StartSequence("EventFailed", &EnemyManager::EventFailed, waitTime);
    }
}

void EnemyManager::EmitWindow(std::string_view window, std::string_view what, std::string_view text,
                              int page) const {
    std::string portrait = kPortrait + std::to_string(int(enemyName));
    GetEngine()
        .Events()
        .Emit("enemyWindow")
        .Str("window", window)
        .Str("what", what)
        .Str("portrait", portrait)
        .Str("text", text)
        .Int("page", page);
}

void EnemyManager::EmitPlan() const {
    Engine& engine = GetEngine();
    // Leaves early when nobody listens, so the plan line is not put together for nothing.
    if (!engine.Events().Wanted()) return;
    auto* flow = StageFlowBase::Instance();
    // A missing flow counts as zero-one, which is why the Black Jack branch can use flow without a
    // check of its own.
    bool zeroOne = !flow || flow->GetDartsRules() == StageFlowBase::Rules::ZeroOne;
    if (zeroOne) {
        engine.Events()
            .Emit("plan")
            .Str("rules", "ZeroOne")
            .Int("total", oneRoundSumScore)
            .Nums("scores", {double(score[0]), double(score[1]), double(score[2])});
    } else {
        // Black Jack is planned one dart at a time, so only score[0] is sent. The shuffle has
        // already counted the dart, so the first one is reported as throw 1.
        engine.Events()
            .Emit("plan")
            .Str("rules", "BlackJack")
            .Int("throw", flow->EnemyBlackJackShotCount())
            .Nums("scores", {double(score[0])});
    }
}

void EnemyManager::EmitCharacter(std::string_view what) const {
    auto* flow = StageFlowBase::Instance();
    GetEngine()
        .Events()
        .Emit("character")
        .Str("opponent", EnemyName(enemyName))
        .Str("what", what)
        .Int("round", flow ? flow->RoundCount() : 0);
}

}  // namespace darts
