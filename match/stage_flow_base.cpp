/*
 * Sets up a darts match and runs its frame loop. OnStart picks the rule board and score limit,
 * places the first dart and fills the HUD, then fades in; the fade's callback starts UpdateTime,
 * which gives the frame to the player's or the opponent's turn step and then copies the totals to
 * the HUD. The other functions serve those steps: dart slots looked up through DartsRegisterCount,
 * placement of the next dart, and creating and destroying darts. Since the loop waits for
 * CompleteFadeIn, the values OnStart stores are in place before the first turn step.
 */
#include "match/stage_flow_base.h"

#include <cstdio>

#include "darts/darts.h"
#include "darts/darts_camera.h"
#include "match/match_frame.h"
#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/renderers.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/production_manager.h"

namespace darts {

namespace {

// Start position of the opponent's dart when the opponent opens the match; DriftEnemyDarts then
// shifts it in x and y and leaves z alone.
const Vec3 kEnemyDartsPos(0, 2.56f, 1);
const Vec3 kThrowPos(0, 2.52f, 1.1f);

// The dart's root object: darts sit on a child of the object made from the template.
GameObject& DartsRoot(Darts& d) {
    GameObject* p = d.Object().Parent();
    return p ? *p : d.Object();
}

}  // namespace

// None and a value outside the enum both leave the switch and give "None". With no default label,
// compilers can warn when a new rule set is not handled.
const char* StageFlowBase::RulesName(Rules r) {
    switch (r) {
        case Rules::Tutorial:
            return "Tutorial";
        case Rules::BlackJack:
            return "BlackJack";
        case Rules::ZeroOne:
            return "ZeroOne";
        case Rules::None:
            break;
    }
    return "None";
}

const char* StageFlowBase::BattleResultName(BattleResult r) {
    switch (r) {
        case BattleResult::Win:
            return "Win";
        case BattleResult::Lose:
            return "Lose";
        case BattleResult::Draw:
            break;
    }
    return "Draw";
}

const char* StageFlowBase::WinnerName(Winner w) {
    switch (w) {
        case Winner::Player:
            return "Player";
        case Winner::Enemy:
            return "Enemy";
        case Winner::Draw:
            return "Draw";
        case Winner::None:
            break;
    }
    return "None";
}

// ---------------------------------------------------------------------------------------
// Engine callbacks and set-up

void StageFlowBase::OnCreate() {
    // Set-up, Restart and the Black Jack target all read the name of the scene now loaded.
    MatchFrame::StoreNextSceneName(GetEngine(), GetEngine().CurrentScene());
}

// The names are looked up as strings: OnStart passes "CompleteFadeIn" to the fade, so renaming one
// side alone would leave the loop unstarted.
void StageFlowBase::Expose(Messages& m) {
    m.Add("CompleteFadeIn", &StageFlowBase::CompleteFadeIn);
    m.Add("TutorialStageClear", &StageFlowBase::TutorialStageClear);
    m.Add("Restart", &StageFlowBase::Restart);
    m.Add("GotoTitle", &StageFlowBase::GotoTitle);
    m.Add("LoseGotoTitle", &StageFlowBase::LoseGotoTitle);
}

void StageFlowBase::OnStart() {
    Engine& engine = GetEngine();
    // A non-empty override wins over the stored scene name.
    std::string full =
        sceneNameOverride.empty() ? MatchFrame::NextSceneName(engine) : sceneNameOverride;
    // A short name is logged but set-up goes on; with an empty one, Black Jack falls through to
    // the 21 rules.
    if (full.size() < 2) Log::Error("StageFlowBase: scene name \"" + full + "\" is too short");
    // Keeps the last two characters: "Stage51" has size 7, so substr(5) gives "51".
    sceneName = full.size() <= 2 ? full : full.substr(full.size() - 2);

    GameObject* gara = engine.Find("DartsRoom/room/gara");
    // The 51 target needs both the scene suffix and the Black Jack rules; a zero-one scene whose
    // name ends in 51 takes the last branch.
    if (sceneName == "51" && dartsRules == Rules::BlackJack) {
        ruleBoardTexture = texRuleBlackJack51;
        blackJackMaxScore = MAX_SCORE_BLACK_JACK51;
        blackJackRules = BlackJackRules::Score51;
    } else if (dartsRules == Rules::BlackJack) {
        ruleBoardTexture = texRuleBlackJack21;
        blackJackMaxScore = MAX_SCORE_BLACK_JACK21;
        blackJackRules = BlackJackRules::Score21;
    } else {
        ruleBoardTexture = dartsRules == Rules::ZeroOne ? texRuleZeroOne : texTutorial;
    }
    // ruleBoardTexture is already set, so the chosen picture can be read even when the scene has
    // no board to show it.
    if (MeshRenderer* board = gara ? gara->GetComponent<MeshRenderer>() : nullptr) {
        board->material.texture = ruleBoardTexture;
    } else {
        Log::Info("StageFlowBase: no rule board renderer on DartsRoom/room/gara");
    }

    if (GameObject* cursor = engine.Find("PlayerCamera/TargetPoint")) {
        initTargetCursorPos = cursor->GetTransform().Position();
    }

    // Must run before the HUD calls and the player-dart check further down, which read
    // isPlayerTurn. Otherwise an opponent who opens would get a player's dart as well.
    if (!isStarterPlayer) {
        isPlayerTurn = false;
        isPlayerAddScore = false;
        CreateDarts(kEnemyDartsPos, false);
    }

    auto* hud = DartsInGameGUIManager::Instance();
    // The tutorial accepts touch at once. The first-time rule pages pause the game instead and
    // leave isCanTouch as it was.
    if (dartsRules == Rules::Tutorial) {
        isCanTouch = true;
        MatchFrame::ShowRulePages(engine, "Tutorial");
    } else if (dartsRules == Rules::ZeroOne && !MatchFrame::IsStandardTutorialPlayed()) {
        MatchFrame::PauseGame(engine);
        MatchFrame::ShowRulePages(engine, "ZeroOne");
    } else if (dartsRules == Rules::BlackJack && !MatchFrame::IsScoreAttackTutorialPlayed()) {
        MatchFrame::PauseGame(engine);
        MatchFrame::ShowRulePages(engine, "BlackJack");
    } else {
        isCanTouch = false;
    }

    if (hud) hud->SetEnemyName(int(enemyName));

    // HUD and scores.
    if (hud) {
        if (dartsRules == Rules::BlackJack) {
            hud->DartsFrameUpdate(isPlayerTurn);
            hud->SetVisibleBlackJackShotPlayer(isPlayerTurn);
            hud->SetVisibleBlackJackShotEnemy(!isPlayerTurn);
        } else {
            hud->DartsShotUpdate();
            hud->DartsFrameUpdate();
        }
    }
    // A camera that registered itself earlier is kept; the scene search is the fallback.
    if (!mPlayerCamera) {
        if (auto* cam = engine.FindComponent<DartsCamera>()) RegisterPlayerCamera(cam);
    }
    if (DartsCamera* cam = PlayerCamera()) initPlayerCameraPos = cam->GetTransform().Position();
    // The slot test avoids a second dart when one has already registered for the opening turn.
    if (!mDarts[DartsRegisterCount] && isPlayerTurn) {
        CreateDarts(GetTransform().Position(), true);
    }
    // Zero-one counts down, and a total of 0 ends the match, so both totals need their start
    // value, 301 by default, before the loop first runs.
    if (dartsRules == Rules::ZeroOne) {
        playerSumScore = enemySumScore = InitializeCount;
        roundStartSumScorePlayer = roundStartSumScoreEnemy = InitializeCount;
        if (hud) {
            hud->SetDartsZeroOnePlayerNum(InitializeCount);
            hud->SetDartsZeroOneEnemyNum(InitializeCount);
        }
    }
    if (hud) {
        if (dartsRules == Rules::Tutorial) {
            hud->SetVisibleDartsTutorialUI(true);
        } else if (dartsRules == Rules::BlackJack) {
            hud->SetVisibleDartsBlackJack(true);
            // The loop keeps the round number from the fade-in on; it reads 1 before that.
            hud->SetRoundCountBlackJack(roundCount + 1);
            hud->SetDartsBlackJackPlayerNum(0);
            hud->SetDartsBlackJackEnemyNum(0);
            hud->SetPlayerGamePointNum(0);
            hud->SetEnemyGamePointNum(0);
        } else if (dartsRules == Rules::ZeroOne) {
            hud->SetVisibleDartsZeroOneUI(true);
            hud->SetRoundCountZeroOne(roundCount + 1);
        }
    }

    auto* enemy = EnemyManager::Instance();
    // Black Jack shuffles the opponent's scores here just when the opponent opens; zero-one does
    // it whoever opens.
    if (dartsRules == Rules::BlackJack) {
        if (hud) hud->TimeGaugeInitialize(limitTime);
        if (!isStarterPlayer && enemy) enemy->BlackJackScoreShuffle();
    }
    if (dartsRules == Rules::ZeroOne) {
        if (hud) hud->TimeGaugeInitializeZeroOne(limitTime);
        if (enemy) enemy->ZeroOneScoreShuffle();
    }
    if (auto* pm = ProductionManager::Instance()) pm->SetGameStartExist(true);

    MatchFrame::FadeIn(*this, "CompleteFadeIn");
}

// A repeated call is dropped, because a second UpdateTime would run the turn step twice a frame.
void StageFlowBase::CompleteFadeIn() {
    if (isCompleteFadeIn) return;
    isCompleteFadeIn = true;
    StartSequence("UpdateTime", &StageFlowBase::UpdateTime);
}

// ---------------------------------------------------------------------------------------
// Registration and queries

bool StageFlowBase::RegisterDarts(Darts* darts) {
    // Takes the lowest free slot, so after DestroyAllDarts the darts line up with
    // DartsRegisterCount: the first in slot 0, the second in slot 1.
    for (auto& slot : mDarts) {
        if (!slot) {
            slot = Weak<Darts>(darts);
            return true;
        }
    }
    return true;
}

// Null clears the camera and activates nothing; callers of PlayerCamera() test for that.
void StageFlowBase::RegisterPlayerCamera(DartsCamera* playerCamera) {
    mPlayerCamera = Weak<DartsCamera>(playerCamera);
    if (playerCamera) playerCamera->Activate();
}

DartsCamera* StageFlowBase::PlayerCamera() const {
    return mPlayerCamera.Get();
}

const std::string& StageFlowBase::LeaderboardID() const {
    return MatchFrame::IsAndroid() ? leaderboardID_Android : leaderboadID;
}

// The null test matters: an empty slot also yields null from Get(), so a null dart would otherwise
// match the first empty slot.
int StageFlowBase::IndexOfDarts(const Darts* darts) const {
    for (int i = 0; i < MAX_DARTS_REGSTER; ++i) {
        if (darts && mDarts[i].Get() == darts) return i;
    }
    return -1;
}

// Gives null for an index outside 0 to 5 and for a slot whose dart is gone, so callers can pass a
// running counter without checking it first.
Darts* StageFlowBase::GetDarts(int index) const {
    if (index < 0 || index >= MAX_DARTS_REGSTER) return nullptr;
    return mDarts[index].Get();
}

// Writes to the slot named by blackJackSaveCount and does not advance it, so a tag and a score
// saved under the same count share one index. An index outside 0 to 5 is logged and the tag
// dropped.
void StageFlowBase::BlackJackScoreSaveString(std::string tag) {
    if (blackJackSaveCount < 0 || blackJackSaveCount >= MAX_SCORE_SAVE) {
        Log::Error("BlackJackScoreSaveString: save slot " + std::to_string(blackJackSaveCount) +
                   " is out of range");
        return;
    }
    blackJackScoreDataString[blackJackSaveCount] = std::move(tag);
}

void StageFlowBase::BlackJackScoreSaveInt(int score) {
    if (blackJackSaveCount < 0 || blackJackSaveCount >= MAX_SCORE_SAVE) {
        Log::Error("BlackJackScoreSaveInt: save slot " + std::to_string(blackJackSaveCount) +
                   " is out of range");
        return;
    }
    blackJackScoreDataInt[blackJackSaveCount] = score;
}

// The result is a reference, so the out-of-range case needs a string that outlives the call; hence
// the static.
const std::string& StageFlowBase::GetBlackJackScoreDataString(int index) const {
    static const std::string empty;
    if (index < 0 || index >= MAX_SCORE_SAVE) return empty;
    return blackJackScoreDataString[index];
}

// Out of range reads 0, which a caller cannot tell from a stored score of 0.
int StageFlowBase::GetBlackJackScoreDataInt(int index) const {
    if (index < 0 || index >= MAX_SCORE_SAVE) return 0;
    return blackJackScoreDataInt[index];
}

// ---------------------------------------------------------------------------------------
// Helpers

void StageFlowBase::CreateDarts(Vec3 position, bool player) {
    Engine& engine = GetEngine();
    // Without the template no dart appears and the turn steps find no current dart, so the failure
    // is logged here.
    if (!engine.HasTemplate(darts_arrow)) {
        Log::Error("StageFlowBase: no dart template named " + darts_arrow);
        return;
    }
    GameObject* root = engine.Instantiate(darts_arrow);
    if (root) root->GetTransform().SetPosition(position);
}

// Destroys the root rather than the dart, which would leave the parent object behind. Resetting
// the slots lets the next registration start again at slot 0.
void StageFlowBase::DestroyAllDarts() {
    for (auto& slot : mDarts) {
        if (Darts* d = slot.Get()) Destroy(&DartsRoot(*d));
        slot.Reset();
    }
}

// Moves the dart toward enemyAimPoint by half the remaining gap per second, so it slows as it
// nears. With a deltaTime of 0.02 the factor is 0.01, and a gap of 0.2 shrinks by 0.002. Zeroing
// diff.z keeps the dart's distance to the board.
void StageFlowBase::DriftEnemyDarts(Darts* d) {
    if (!d) return;
    Transform& t = DartsRoot(*d).GetTransform();
    Vec3 pos = t.Position();
    Vec3 diff = enemyAimPoint - pos;
    diff.z = 0;
    t.SetPosition(pos + diff * (0.5f * float(GetEngine().GetTime().deltaTime)));
}

// Reports the current fields, so call it after the turn flag and counters have been updated.
void StageFlowBase::EmitTurn() {
    GetEngine()
        .Events()
        .Emit("turn")
        .Bool("player", isPlayerTurn)
        .Int("round", roundCount)
        .Int("turnCount", turnCount)
        .Int("changeCount", changeCount);
}

// ---------------------------------------------------------------------------------------
// The per-frame loop

Sequence StageFlowBase::UpdateTime() {
    for (;;) {
        // Once the stage is cleared the turn steps stop, while the HUD and the camera reset below
        // keep running.
        if (!isStageClear) {
            if (isPlayerTurn) {
                if (dartsRules == Rules::BlackJack) {
                    PlayerTurnBlackJack();
                } else if (dartsRules == Rules::ZeroOne || dartsRules == Rules::Tutorial) {
                    PlayerTurnZeroOne();
                }
            } else {
                if (dartsRules == Rules::ZeroOne) {
                    EnemyTurnZeroOne();
                } else if (dartsRules == Rules::BlackJack) {
                    EnemyTurnBlackJack();
                }
            }
        }
        if (auto* hud = DartsInGameGUIManager::Instance()) {
            if (dartsRules == Rules::BlackJack) {
                hud->SetPlayerGamePointNum(playerGamePoint);
                hud->SetEnemyGamePointNum(enemyGamePoint);
                if (isDisqualificationPlayer) hud->SetVisibleBlackJackBustPlayer(true);
                if (isDisqualificationEnemy) hud->SetVisibleBlackJackBustEnemy(true);
                // roundCount is zero-based and reaches 8 when the match is over; the test keeps
                // the display at 8 instead of showing 9.
                if (roundCount < MAX_ROUND) {
                    hud->SetRoundCountBlackJack(roundCount + 1);
                    hud->SetDartsBlackJackPlayerNum(blackJackPlayerShowSumScore);
                    hud->SetDartsBlackJackEnemyNum(blackJackEnemyShowSumScore);
                }
            } else if (dartsRules == Rules::ZeroOne) {
                hud->SetDartsZeroOnePlayerNum(playerSumScore);
                hud->SetDartsZeroOneEnemyNum(enemySumScore);
                if (roundCount < MAX_ROUND) hud->SetRoundCountZeroOne(roundCount + 1);
                hud->DartsShotUpdate();
            }
            if (dartsRules != Rules::BlackJack) hud->DartsFrameUpdate();
        }
        if (dartsRules == Rules::Tutorial) MatchFrame::SetTutorialDarts(GetDarts(0));
        // Cleared after the turn step, which also reacts to this flag: clearing it earlier would
        // keep the next dart from being released.
        if (isCameraReset) {
            isCameraReset = false;
            if (DartsCamera* cam = PlayerCamera()) cam->GetTransform().SetPosition(initCameraPos);
        }
        // Yields until the next frame; without it the endless loop would never give control back.
        co_await WaitFrame{};
    }
}

// Brings the current dart to the throwing position once per dart, with isPlayerDartsPositioning as
// the latch. PlayerTurnZeroOne calls it first, so its later steps see the dart in place.
void StageFlowBase::DartsPositioning() {
    auto* hud = DartsInGameGUIManager::Instance();
    auto* pm = ProductionManager::Instance();
    Darts* d = CurrentDarts();
    if (dartsRules == Rules::Tutorial) {
        // The first tutorial dart is left where it was created. From the second on, the marker
        // index trails by one: DartsRegisterCount 1 hides marker 0.
        if (d && DartsRegisterCount != 0 && !isPlayerDartsPositioning && isShotDartsTutorialEnd) {
            DartsRoot(*d).GetTransform().SetPosition(kThrowPos);
            if (hud) hud->SetVisibleDartsShotNumTutorial(DartsRegisterCount - 1, false);
            isPlayerDartsPositioning = true;
        }
        if (isCameraReset) isPlayerDartsPositioning = false;
    } else if (dartsRules == Rules::ZeroOne) {
        // Waits for the turn banner and stops after visible counts 0, 1 and 2, which makes three
        // darts a turn.
        if (d && !isPlayerDartsPositioning && pm && pm->IsPlayerTurnAnimationEnd() &&
            playerDartsVisibleCount <= 2) {
            DartsRoot(*d).GetTransform().SetPosition(kThrowPos);
            if (hud) hud->SetVisibleDartsShotNum(playerDartsVisibleCount, false);
            isPlayerDartsPositioning = true;
            isPauseVisible = true;
            isUpdateCamera = true;
        }
        // The camera reset ends a throw: it opens the latch for the next dart and moves on to the
        // next marker.
        if (isCameraReset && isPlayerDartsPositioning) {
            isPlayerDartsPositioning = false;
            playerDartsVisibleCount += 1;
        }
    } else if (dartsRules == Rules::BlackJack) {
        // When the opponent opens the match, the player's dart does not wait for the banner.
        bool bannerDone = (pm && pm->IsPlayerTurnAnimationEnd()) || !isStarterPlayer;
        if (d && !isPlayerDartsPositioning && playerDartsVisibleCount <= 2 &&
            !isDisqualificationPlayer && bannerDone) {
            DartsRoot(*d).GetTransform().SetPosition(kThrowPos);
            if (hud) hud->SetVisibleBlackJackShotNumPlayer(playerDartsVisibleCount, false);
            isPlayerDartsPositioning = true;
            // Counts at placement, unlike zero-one, which counts at the camera reset.
            playerDartsVisibleCount += 1;
            isPauseVisible = true;
        }
    }
}

// Switches the board's number objects back on by name, num_01 upward, as far as the number of
// children. A name that is not found is skipped.
void StageFlowBase::NumberReset() {
    GameObject* board = GetEngine().Find("BoardNum");
    if (!board) {
        Log::Error("StageFlowBase: no BoardNum in the scene");
        return;
    }
    int count = int(board->Children().size());
    char name[16];
    for (int n = 1; n <= count; ++n) {
        std::snprintf(name, sizeof name, "num_%02d", n);
        if (GameObject* child = board->FindChild(name)) child->SetActive(true);
    }
}

}  // namespace darts
