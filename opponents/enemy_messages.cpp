// The opponent's message sequences (when its windows open, how long they hold the match) and
// the plan and character lines of the event stream.
#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "presentation/production_manager.h"

namespace darts {

namespace {

const char* kEventText = "EnemyMessage";
const char* kPortrait = "npc_message_icon_";

}  // namespace

float EnemyManager::MessageDelay() const {
    auto* flow = StageFlowBase::Instance();
    if (!flow || flow->GetIsStarterPlayer()) return 2.5f;
    return flow->RoundCount() != 0 ? 6.5f : 8.0f;
}

Sequence EnemyManager::EnemyMessageWindow() {
    std::string text = std::string(kEventText) + CharaSuffix(int(enemyName));
    co_await WaitSeconds(MessageDelay());
    if (auto* pm = ProductionManager::Instance()) pm->SetIsCharaMessage(true);
    EmitWindow("event", "open", text, 0);
    co_await WaitSeconds(messageWindowMotionTime);
    // The window closes itself 2 s after its fall motion ends.
    co_await WaitSeconds(2.0);
    if (auto* pm = ProductionManager::Instance()) pm->SetIsCharaMessage(false);
    EmitWindow("event", "close", text, 0);
}

Sequence EnemyManager::BeginingEnemyMessageWindow() {
    std::string text = std::string("begining") + CharaSuffix(int(enemyName));
    co_await WaitSeconds(MessageDelay());
    if (auto* pm = ProductionManager::Instance()) pm->SetIsCharaBeginingMessage(true);
    EmitWindow("begining", "open", text, 0);
    co_await WaitSeconds(messageWindowMotionTime);
    co_await WaitSeconds(2.0);
    if (auto* pm = ProductionManager::Instance()) pm->SetIsCharaBeginingMessage(false);
    EmitWindow("begining", "close", text, 0);
}

Sequence EnemyManager::EventSucceed(std::array<float, 2> waitTime) {
    std::string text = std::string(kEventText) + CharaSuffix(int(enemyName));
    co_await WaitSeconds(waitTime[0]);
    EmitWindow("event", "verdict", text, 1);
    co_await WaitSeconds(waitTime[1]);
    EmitWindow("event", "hide", kEventText, 0);
}

Sequence EnemyManager::EventFailed(std::array<float, 2> waitTime) {
    std::string text = std::string(kEventText) + CharaSuffix(int(enemyName));
    co_await WaitSeconds(waitTime[0]);
    EmitWindow("event", "verdict", text, 2);
    co_await WaitSeconds(waitTime[1]);
    EmitWindow("event", "hide", kEventText, 0);
}

void EnemyManager::StartVerdict(bool succeed, std::array<float, 2> waitTime) {
    if (succeed) {
        StartSequence("EventSucceed", &EnemyManager::EventSucceed, waitTime);
    } else {
        StartSequence("EventFailed", &EnemyManager::EventFailed, waitTime);
    }
}

void EnemyManager::EmitWindow(std::string_view window, std::string_view what,
                              std::string_view text, int page) const {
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
    if (!engine.Events().Wanted()) return;
    auto* flow = StageFlowBase::Instance();
    bool zeroOne = !flow || flow->GetDartsRules() == StageFlowBase::Rules::ZeroOne;
    if (zeroOne) {
        engine.Events()
            .Emit("plan")
            .Str("rules", "ZeroOne")
            .Int("total", oneRoundSumScore)
            .Nums("scores", {double(score[0]), double(score[1]), double(score[2])});
    } else {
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
