/*
 * Carries one dart from its creation through its throw to the booking of where it lands. On start
 * the dart registers with the running match flow and, for an opponent, looks up its aim point;
 * Shot launches it and raises the dart counters, and the first contact after that goes through
 * Hit. Hit scores the touched tag, books it under the current rules, then picks sounds, animations
 * and statistics, and finally starts the delayed resets of camera and timer. Turn totals, counters
 * and rule set live in the flow, while the forced miss after a time-up is a flag on the HUD that
 * Shot and Hit both read.
 */
#include "darts/darts.h"

#include <cmath>

#include "core/stats_link.h"
#include "darts/board_segments.h"
#include "match/match_frame.h"
#include "match/stage_flow_base.h"
#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/production_manager.h"

namespace darts {

using Rules = StageFlowBase::Rules;

// The body may sit on the dart itself or on its parent holder, so both are tried. It can still be
// null afterwards, which is why later uses test it.
void Darts::OnCreate() {
    rigidBodyComponent = Object().GetComponent<Rigidbody>();
    if (!rigidBodyComponent && Object().Parent()) {
        rigidBodyComponent = Object().Parent()->GetComponent<Rigidbody>();
    }
    lineRenderer = Object().GetComponent<LineRenderer>();
}

void Darts::OnContact(const Contact& contact) {
    // A dart still in the hand touches nothing: its body is only carried there (created at
    // the origin, sent back there at a time-up) and must not score on the way.
    if (!contact.other || !isShot) return;
    // Settling and the contact point belong to the first touch alone, so both must come before
    // Hit, which sets isFirstHit. A later contact still reaches Hit but cannot move the recorded
    // landing.
    if (isDartsMove && !isFirstHit) SettleAt(contact);
    if (!isFirstHit) {
        hasContactPoint = true;
        contactPoint = contact.point;
    }
    Hit(contact.other->Object());
}

void Darts::OnStart() {
    auto* flow = StageFlowBase::Instance();
    // Without a match flow the dart only gets its flight set up, as a player's dart; there is no
    // turn to register with and no opponent to aim for.
    if (!flow) {
        FlightStartUp(true);
        FlightRoll();
        return;
    }
    flow->RegisterDarts(this);
    if (rigidBodyComponent) rigidBodyComponent->WakeUp();
    isPlayerDart = flow->IsPlayerTurn();
    FlightStartUp(isPlayerDart);
    bool tutorial = flow->GetDartsRules() == Rules::Tutorial;
    if (!isPlayerDart && !tutorial) {
        // An opponent's dart starts hidden, and its target is a named child of TargetList. If that
        // name is not found, the error is logged and EnemyAimPoint keeps the value it had.
        SetVisible(false);
        // The count of darts already thrown serves as a zero-based index, capped at 2: counts 0,
        // 1, 2 and 3 give 0, 1, 2 and 2.
        int no = flow->DartsShotCount() <= 1 ? flow->DartsShotCount() : 2;
        std::string name = "miss1";
        if (auto* enemy = EnemyManager::Instance()) name = enemy->GetEnemyScore(no);
        GameObject* list = GetEngine().Find("TargetList");
        GameObject* point = list ? list->FindChild(name) : nullptr;
        if (point) {
            EnemyAimPoint = point->GetTransform().Position();
        } else {
            Log::Error("Darts: no aim point \"" + name + "\" under TargetList");
        }
    }
    flow->SetEnemyAimPoint(EnemyAimPoint);
    FlightRoll();
}

// Converts a world position to millimetres on the board face, dropping the depth. Use mm only when
// the result is true: without a board it is left untouched, and a non-finite result has already
// been written to it when false is returned.
bool Darts::BoardMm(Vec3 world, Vec3& mm) {
    // The board's origin is its centre on the playing surface; its local XY is the face.
    GameObject* board = GetEngine().Find("DartsRoom/room/dartboard");
    if (!board) return false;
    Vec3 local = board->GetTransform().InverseTransformPoint(world);
    mm = Vec3(local.x / kBoardWorldPerMm, local.y / kBoardWorldPerMm, 0);
    return std::isfinite(mm.x) && std::isfinite(mm.y);
}

// Switches the renderers from the holder down rather than deactivating the object, so the dart's
// components stay active while it is unseen.
void Darts::SetVisible(bool v) {
    isVisible = v;
    GameObject* root = Object().Parent() ? Object().Parent() : &Object();
    std::vector<MeshRenderer*> renderers;
    root->GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers) r->visible = v;
}

void Darts::PlaySE(std::string_view name) {
    MatchFrame::PlaySE(GetEngine(), name);
}

void Darts::Shot(Vec3 addTargetVec) {
    // A nudge that is not a number would fly the dart nowhere and the match would wait for it.
    if (!std::isfinite(addTargetVec.x) || !std::isfinite(addTargetVec.y)) {
        Log::Error("Darts: a throw's nudge is not a number; thrown without one");
        addTargetVec = Vec3(0, 0, 0);
    }
    auto* flow = StageFlowBase::Instance();
    auto* hud = DartsInGameGUIManager::Instance();
    // Read once at the start, since the forced state decides the sound, the target and the logged
    // event. Hit clears the flag when this dart lands, so the next throw is a normal one.
    bool forced = hud && hud->IsZeroOneTimeUpMiss();
    if (flow) {
        flow->SetIsTimeGaugeUpdateZeroOne(false);
        flow->SetIsDartsRoomMove(false);
    }
    // From here OnContact accepts touches; before this it ignores them.
    isShot = true;
    PlaySE(forced ? "Miss" : "Shot");
    GameObject* list = forced ? GetEngine().Find("TargetList") : nullptr;
    GameObject* offBoard = list ? list->FindChild(TIME_UP_MISS_POINT) : nullptr;
    // Cleared first so that a forced dart, which never aims at the cursor, carries no aim position
    // into the statistics.
    hasAimMm = false;
    if (offBoard) {
        AimAt(offBoard->GetTransform().Position(), addTargetVec);
    } else {
        GameObject* cursor = TargetCursor.Get();
        if (!cursor) cursor = GetEngine().Find("PlayerCamera/TargetPoint");
        if (cursor) hasAimMm = BoardMm(cursor->GetTransform().Position(), aimMm);
        AimAtCursor(addTargetVec);
    }
    isDartsMove = true;
    if (!flow) return;
    // Black Jack keeps a separate count for each side. It is raised at the throw, so by the time
    // Hit runs it already includes this dart.
    if (flow->GetDartsRules() == Rules::BlackJack) {
        if (flow->IsPlayerTurn()) {
            flow->SetShotCountBlackJackPlayer(flow->ShotCountBlackJackPlayer() + 1);
        } else {
            flow->SetShotCountBlackJackEnemy(flow->ShotCountBlackJackEnemy() + 1);
        }
    }
    flow->SetDartsShotCount(flow->DartsShotCount() + 1);
    if (flow->IsPlayerTurn()) flow->CountPlayerDart();
    GetEngine()
        .Events()
        .Emit("throw")
        .Str("side", flow->IsPlayerTurn() ? "player" : "enemy")
        .Int("dart", flow->IndexOfDarts(this))
        .Nums("nudge", {addTargetVec.x, addTargetVec.y})
        .Bool("forced", forced);
}

// Sets score from the touched tag. A forced miss is worth 0 whatever it touches, and it does not
// raise the bull count either.
void Darts::CollisionDartsBoard(GameObject& touched) {
    score = BoardSegments::ScoreOfTag(touched.Tag());
    auto* hud = DartsInGameGUIManager::Instance();
    if (hud && hud->IsZeroOneTimeUpMiss()) {
        score = 0;
    } else if (score == BoardSegments::BULL_NUM) {
        if (auto* flow = StageFlowBase::Instance()) flow->SetBullCount(flow->BullCount() + 1);
    }
}

// Books the landing. The re-parenting to the room and the offset choice run on every accepted
// contact, but everything past the isFirstHit test runs once per dart, so a dart that touches two
// colliders scores for the first alone.
void Darts::Hit(GameObject& touched) {
    Engine& engine = GetEngine();
    auto* flow = StageFlowBase::Instance();
    auto* hud = DartsInGameGUIManager::Instance();
    auto* pm = ProductionManager::Instance();

    GameObject* room = engine.Find("DartsRoom");
    GameObject* holder = Object().Parent();
    if (room && holder && holder->Parent() != room) holder->SetParent(room);
    if (pm) {
        GameObject* center = engine.Find("DartsRoom/room/center");
        float centerY = center ? center->GetTransform().Position().y : 0;
        pm->SetIsOffsetUnder(GetTransform().Position().y >= centerY);
    }

    if (isFirstHit) return;
    isFirstHit = true;
    if (!flow) return;

    const std::string tag = touched.Tag();
    hitTag = tag;
    const Rules rules = flow->GetDartsRules();
    const bool player = flow->IsPlayerAddScore();
    // Kept in a local because the HUD flag is cleared further down, while the event and the
    // statistics still need to know that the dart was forced.
    const bool timeOut = hud && hud->IsZeroOneTimeUpMiss();

    CollisionDartsBoard(touched);

    const std::string key = BoardSegments::TagKey(tag);
    if (rules == Rules::BlackJack) {
        // The lookup must come before the save, or the dart would find its own key and score 0.
        // The key is the tag's last two characters, so DoubleScore07 after Score07 counts as a
        // repeat of 07.
        if (ScoreBook::IsUsedNumber(key, flow->BlackJackScoreDataString())) score = 0;
        flow->BlackJackScoreSaveString(key);
        flow->BlackJackScoreSaveInt(score);
    }

    // Taken before any booking: it is the input to the rules below and the "before" value in the
    // event and the statistics.
    int before = player ? flow->PlayerSumScore() : flow->EnemySumScore();
    bool disqualified = false;
    if (rules == Rules::Tutorial) {
        if (player) PlaySE("Hit");
    } else if (rules == Rules::ZeroOne) {
        int start = player ? flow->RoundStartSumScorePlayer() : flow->RoundStartSumScoreEnemy();
        ZeroOneBooking b = ScoreBook::ZeroOne(before, start, score);
        player ? flow->SetPlayerSumScore(b.remaining) : flow->SetEnemySumScore(b.remaining);
        if (b.bust) {
            PlaySE("Miss");
            if (pm) pm->StartBustAnimation();
            // A bust uses up the turn's remaining darts by setting the count to 3. TimerReset
            // tests that same count and then leaves the time gauge stopped.
            flow->SetDartsShotCount(3);
            isBust = true;
        } else if (player) {
            // A forced dart already played "Miss" in Shot, so its zero stays silent here.
            if (score >= 1) {
                PlaySE("Hit");
            } else if (!timeOut) {
                PlaySE("Miss");
            }
        } else {
            PlaySE(score != 0 ? "Hit" : "Miss");
        }
    } else if (rules == Rules::BlackJack) {
        int shown =
            player ? flow->BlackJackPlayerShowSumScore() : flow->BlackJackEnemyShowSumScore();
        int shots = player ? flow->ShotCountBlackJackPlayer() : flow->ShotCountBlackJackEnemy();
        if (hud) {
            // The count already includes this dart, so shots - 1 is its zero-based slot: the first
            // dart goes to slot 0.
            player ? hud->SetPreScorePlayer(score, shots - 1)
                   : hud->SetPreScoreEnemy(score, shots - 1);
        }
        BlackJackBooking b = ScoreBook::BlackJack(before, shown, score, flow->BlackJackMaxScore());
        // The shown total is stored on a bust too, while the real total drops to 0. With a target
        // of 21, a total of 15 and a 10, the display gets 25 and the side's sum becomes 0.
        player ? flow->SetBlackJackPlayerShowSumScore(b.shownTotal)
               : flow->SetBlackJackEnemyShowSumScore(b.shownTotal);
        auto* enemy = EnemyManager::Instance();
        if (!b.bust) {
            PlaySE("Hit");
            player ? flow->SetPlayerSumScore(b.total) : flow->SetEnemySumScore(b.total);
            if (pm) pm->StartCenterScoreAnimation(score);
            // The opponent's personality attempt counts as a success once its third dart lands
            // without a bust; a bust on any dart ends it as a failure below.
            if (!player && shots == 3 && enemy && enemy->IsPersonality()) {
                enemy->SuccessJudgmentBlackJack(true);
                enemy->SetIsPersonality(false);
            }
        } else {
            if (hud) player ? hud->SetPlayerHyphen(shots) : hud->SetEnemyHyphen(shots);
            PlaySE("Miss");
            player ? flow->SetPlayerSumScore(0) : flow->SetEnemySumScore(0);
            player ? flow->SetIsDisqualificationPlayer(true)
                   : flow->SetIsDisqualificationEnemy(true);
            disqualified = true;
            if (pm) pm->StartBustAnimation();
            if (hud)
                player ? hud->SetVisibleBlackJackPlayer(false)
                       : hud->SetVisibleBlackJackEnemy(false);
            isHit = true;
            isBust = true;
            if (!player && enemy && enemy->IsPersonality()) {
                enemy->SuccessJudgmentBlackJack(false);
                enemy->SetIsPersonality(false);
            }
        }
    }

    flow->SetRoundSumScore(flow->RoundSumScore() + score);
    int total = flow->RoundSumScore();
    // Practice darts must not build up to a ton or a hat trick, so the award is chosen with a
    // total of 0 and no bulls.
    if (rules == Rules::Tutorial) {
        flow->SetBullCount(0);
        total = 0;
    }

    // Num stands for "no award" and remains so for a bust, for Black Jack and for a forced miss,
    // which have their own animations.
    Award award = Award::Num;
    if (!isBust && rules != Rules::BlackJack && !timeOut) {
        award = AwardRules::Choose(total, flow->DartsShotCount(), flow->BullCount(), score, tag);
        if (pm) {
            if (award == Award::CenterScore) {
                pm->StartCenterScoreAnimation(score);
            } else {
                pm->StartByName(AwardRules::AnimationName(award));
            }
        }
        // Tells Underline below that the plain score animation has already announced this dart.
        if (award == Award::CenterScore) isCenter = false;
        if (AwardRules::PlaysAwardSound(award)) PlaySE("Award");
        isHit = true;
    }

    if (timeOut && hud) {
        if (pm) pm->StartMissAnimation();
        hud->SetIsZeroOneTimeUpMiss(false);
        hud->SetIsGaugeUpdateZeroOne(true);
        isHit = true;
    }

    if (award != Award::Num && rules != Rules::BlackJack && !isBust) {
        int underline = AwardRules::Underline(award, isCenter, score, flow->RoundSumScore());
        if (underline >= 0 && pm) pm->StartUnderScoreAnimation(underline);
    }

    // Only a number that scored is blinked out. A repeat has score 0, and the bull has no number
    // to hide.
    if (rules == Rules::BlackJack && score != 0 && score != BoardSegments::BULL_NUM) {
        HiddenNo(tag);
    }

    int after = player ? flow->PlayerSumScore() : flow->EnemySumScore();
    int shownNow =
        player ? flow->BlackJackPlayerShowSumScore() : flow->BlackJackEnemyShowSumScore();
    engine.Events()
        .Emit("dart")
        .Str("side", player ? "player" : "enemy")
        .Str("rules", StageFlowBase::RulesName(rules))
        .Str("tag", tag)
        .Int("score", score)
        .Int("before", before)
        .Int("after", after)
        .Bool("bust", isBust)
        .Bool("disqualified", disqualified)
        .Int("shown", shownNow)
        .Bool("forced", timeOut);
    if (StatsLink* stats = StatsLink::Current(); stats && rules != Rules::Tutorial) {
        DartLanding d;
        d.player = player;
        d.tag = tag;
        d.score = score;
        d.before = before;
        d.bust = isBust;
        d.forced = timeOut;
        // The contact point is preferred because the dart's own position is its pivot, which need
        // not be where it touched.
        Vec3 at = hasContactPoint ? contactPoint : GetTransform().Position();
        // The landing is reported only if it can be placed on the board; otherwise OnDart is not
        // called for this dart.
        if (BoardMm(at, landMm)) {
            d.landX = landMm.x, d.landY = landMm.y;
            // An opponent's dart flies at a named point, never at the cursor.
            d.hasAim = player && hasAimMm && !timeOut;
            if (d.hasAim) d.aimX = aimMm.x, d.aimY = aimMm.y;
            stats->OnDart(d);
        }
    }

    isCursorSetFirstFrame = true;
    isDartsMove = false;
    if (rigidBodyComponent) rigidBodyComponent->SetUseGravity(false);
    StartSequence("CameraReset", &Darts::CameraReset);
    if (rules == Rules::ZeroOne) StartSequence("TimerReset", &Darts::TimerReset);
    if (rigidBodyComponent) {
        rigidBodyComponent->SetVelocity(Vec3(0, 0, 0));
        rigidBodyComponent->SetAngularVelocity(Vec3(0, 0, 0));
        rigidBodyComponent->Sleep();
    }
}

// Lets 2.8 seconds pass after the landing before asking for the camera reset. The flow is fetched
// after the wait, since a pointer taken earlier might no longer be valid. Black Jack is left out
// here.
Sequence Darts::CameraReset() {
    co_await WaitSeconds(2.8);
    auto* flow = StageFlowBase::Instance();
    if (flow && flow->GetDartsRules() != Rules::BlackJack) {
        flow->SetIsCameraReset(true);
        flow->SetEnemyMoveCount(flow->EnemyMoveCount() + 1);
    }
}

Sequence Darts::TimerReset() {
    co_await WaitSeconds(2.8);
    auto* flow = StageFlowBase::Instance();
    if (auto* hud = DartsInGameGUIManager::Instance()) hud->ResetTimeGaugeZeroOne();
    // The dart count is read after the wait. At 3 the turn is over, by throws or by a bust, so the
    // gauge is reset but not restarted.
    if (flow && flow->DartsShotCount() != 3) flow->SetIsTimeGaugeUpdateZeroOne(true);
}

void Darts::HiddenNo(std::string_view tag) {
    // The number's object is named after the key, so TripleScore07 leads to num_07.
    std::string name = "num_" + BoardSegments::TagKey(tag);
    GameObject* board = GetEngine().Find("BoardNum");
    GameObject* number = board ? board->FindChild(name) : nullptr;
    if (!number) {
        Log::Error("Darts: no board number " + name + " under BoardNum");
        return;
    }
    StartSequence("HiddenNo", &Darts::HiddenNoBlink, Weak<GameObject>(number));
}

// Even steps hide and odd steps show, so the five steps run off, on, off, on, off and the number
// ends hidden. The weak reference is checked at each step because the object may be destroyed
// during a wait.
Sequence Darts::HiddenNoBlink(Weak<GameObject> number) {
    for (int i = 0; i < 5; ++i) {
        if (GameObject* n = number.Get()) n->SetActive(i % 2 == 1);
        co_await WaitSeconds(0.5);
    }
    co_await WaitFrame{};
}

}  // namespace darts
