/*
 * Plays the match's announcements: stamps and numbers for scores, award banners, round and turn
 * banners, the Black Jack result window, the final banners and the opponent's messages. Most run
 * in two halves: a Start method emits an event and sets a widget moving, then an End method, which
 * Expose makes callable by name, starts a sequence that waits and hides the widget. Where such a
 * widget is not wired, a timed sequence calls the End method by name instead, so the match goes on
 * without a scene. The falling banners and the stamps record their position in the Start half for
 * the End half to put back. The end of the round banner leads on to the turn banner of whichever
 * side is to throw.
 */
#include "presentation/production_manager.h"

#include "core/auto_scale.h"
#include "core/auto_text_setter.h"
#include "core/game.h"
#include "core/language_manager.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_camera.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/widgets/bouncing_animations.h"
#include "presentation/widgets/number_counter.h"

namespace darts {

namespace {
// Sprites with words come in both languages; the device's decides.
const char* LanguageSuffix() {
    // The suffix goes last in a sprite name, so the base names kept as state stay the same in both
    // languages.
    return LanguageManager::SystemIsJapanese() ? "_jp" : "_en";
}
}  // namespace

namespace {

// EventTextBase hands this name out for every game but Black Jack, and PageReturn puts it back
// after a verdict.
const char* kEventText = "EnemyMessage";
// SetCharaImage adds the opponent's number to this prefix, so opponent 2 gets
// "npc_message_icon_2".
const char* kPortrait = "npc_message_icon_";

// Takes null, so callers can pass the result of ObjectOf or Get() without a check of their own.
void Show(GameObject* o, bool visible) {
    if (o) o->SetActive(visible);
}

template <class T>
GameObject* ObjectOf(const Weak<T>& w) {
    // An unwired or vanished widget gives null, which Show and the End sequences take as nothing
    // to do.
    return w ? &w->Object() : nullptr;
}

void SetBase(const Weak<NumberCounter>& c, const char* base) {
    if (c) c->SetBaseSpriteName(base);
}

// Shows the chosen display with num and hides the others.
void ChooseDisplay(std::initializer_list<const Weak<NumberCounter>*> group, size_t chosen,
                   int num) {
    size_t i = 0;
    // The index advances past missing widgets too, so chosen always means the place in the list.
    // With {single, double, triple} and chosen 2, the triple is shown even when the double is not
    // wired.
    for (const Weak<NumberCounter>* c : group) {
        if (*c) {
            (*c)->Object().SetActive(i == chosen);
            if (i == chosen) (*c)->SetNum(num);
        }
        ++i;
    }
}

}  // namespace

// The order of the rows is fixed: the Start and End methods below pick them by index, 0 for Bull
// to 4 for Bust. The first column also builds the event name and the End name, as in "Start" +
// "Bull" + "Animation", so it has to agree with the names in Expose. The sprite names lack the
// language suffix, which StartStamp adds.
const ProductionManager::Stamp ProductionManager::kStamps[5] = {
    {"Bull", &ProductionManager::BullAnimation, &ProductionManager::BullSprite,
     &ProductionManager::InitBullPos, 150, -100, "e_pc_bull", "e_npc_bull"},
    {"Double", &ProductionManager::DoubleAnimation, &ProductionManager::DoubleSprite,
     &ProductionManager::InitDoublePos, 150, -100, "e_pc_double", "e_npc_double"},
    {"Triple", &ProductionManager::TripleAnimation, &ProductionManager::TripleSprite,
     &ProductionManager::InitTriplePos, 150, -100, "e_pc_triple", "e_npc_triple"},
    {"Miss", &ProductionManager::MissAnimation, &ProductionManager::MissSprite,
     &ProductionManager::InitMissPos, 30, -100, "e_pc_miss", "e_npc_miss"},
    {"Bust", &ProductionManager::BustAnimation, &ProductionManager::BustSprite,
     &ProductionManager::InitBustPos, 30, -100, "e_pc_bust", "e_npc_bust"},
};

// Sets the two heights StartCenterScoreAnimation uses, so it has to run before the first centre
// score. A screen 1820 high gives 140 for the top and 260 for the bottom. They are not worked out
// again if the screen size changes later.
void ProductionManager::OnStart() {
    float h = float(GetEngine().GetInput().ScreenHeight());
    screenHeightTop = h / 13.0f;
    screenHeightBottom = h / 7.0f;
}

// FallbackMotion finds the End methods by these strings. The same strings are spelled out in the
// StartFall and StartAward calls and put together in StartStamp, so a name changed here must
// change there as well.
void ProductionManager::Expose(Messages& m) {
    m.Add("EndUnderScoreAnimation", &ProductionManager::EndUnderScoreAnimation);
    m.Add("EndCenterScoreAnimation", &ProductionManager::EndCenterScoreAnimation);
    m.Add("EndBullAnimation", &ProductionManager::EndBullAnimation);
    m.Add("EndDoubleAnimation", &ProductionManager::EndDoubleAnimation);
    m.Add("EndTripleAnimation", &ProductionManager::EndTripleAnimation);
    m.Add("EndMissAnimation", &ProductionManager::EndMissAnimation);
    m.Add("EndBustAnimation", &ProductionManager::EndBustAnimation);
    m.Add("EndLowTonAnimation", &ProductionManager::EndLowTonAnimation);
    m.Add("EndHighTonAnimation", &ProductionManager::EndHighTonAnimation);
    m.Add("EndHatTrickAnimation", &ProductionManager::EndHatTrickAnimation);
    m.Add("EndTon80Animation", &ProductionManager::EndTon80Animation);
    m.Add("EndRoundAnimation", &ProductionManager::EndRoundAnimation);
    m.Add("EndPlayerTurnAnimation", &ProductionManager::EndPlayerTurnAnimation);
    m.Add("EndEnemyTurnAnimation", &ProductionManager::EndEnemyTurnAnimation);
    m.Add("EndBlackJackWindow", &ProductionManager::EndBlackJackWindow);
    m.Add("EndWinAnimation", &ProductionManager::EndWinAnimation);
    m.Add("EndLoseAnimation", &ProductionManager::EndLoseAnimation);
    m.Add("EndDrawAnimation", &ProductionManager::EndDrawAnimation);
    m.Add("EndEnemyMessageWindowAnimation", &ProductionManager::EndEnemyMessageWindowAnimation);
    m.Add("EndBeginingEnemyMessageWindowAnimation",
          &ProductionManager::EndBeginingEnemyMessageWindowAnimation);
}

// --- Common frame ---

bool ProductionManager::PlayerTurn() const {
    // With no stage flow this answers false, so the announcements take the opponent's colours and
    // the stamps and scores leave touch alone.
    auto* flow = StageFlowBase::Instance();
    return flow && flow->IsPlayerTurn();
}

void ProductionManager::RefuseTouch() {
    if (auto* hud = DartsInGameGUIManager::Instance()) hud->SetCanTouch(false);
}

void ProductionManager::GrantTouch() {
    if (auto* hud = DartsInGameGUIManager::Instance()) hud->SetCanTouch(true);
}

void ProductionManager::Effect(std::string_view name) {
    // Kept as state beside the event, so the latest announcement can be read back. EffectEnd does
    // not touch it, so it still names the last start after the motion ends.
    lastEffect = std::string(name);
    GetEngine().Events().Emit("effect").Str("name", name);
}

void ProductionManager::Effect(std::string_view name, int arg) {
    lastEffect = std::string(name);
    GetEngine().Events().Emit("effect").Str("name", name).Int("value", arg);
}

void ProductionManager::EffectEnd(std::string_view name) {
    GetEngine().Events().Emit("effectEnd").Str("name", name);
}

// Stretches the element's local y by the ratio of the camera's target height to its native height:
// y 150 with a native height of 960 and a target of 1280 becomes 200. It multiplies the current
// value, so a second call would stretch it again; the caller must set a fresh y first, as
// StartStamp does.
void ProductionManager::AutoHeightScale(GameObject* element) {
    if (!element) return;
    // The camera is looked up on first need and kept. If it is not found, the element stays where
    // it is and the next call looks again.
    if (!viewCamera) {
        GameObject* cam = GetEngine().Find("GUICamera");
        viewCamera = cam ? cam->GetComponent<UICamera>() : nullptr;
    }
    if (!viewCamera) return;
    float native = viewCamera->NativeResolution().y;
    // Guards the division below against a resolution that has not been set.
    if (native <= 0) return;
    Vec3 p = element->GetTransform().LocalPosition();
    p.y *= viewCamera->TargetResolution().y / native;
    element->GetTransform().SetLocalPosition(p);
}

// Runs the element's scaling first, so the value read is the one for the current screen. An
// element that is null or has no scaling component counts as {1, 1}, which leaves the motion
// unscaled.
Vec2 ProductionManager::ScaleOf(GameObject* element) {
    auto* scaling = element ? element->GetComponent<AutoScaleSprite>() : nullptr;
    if (!scaling) return {1, 1};
    scaling->Scaling();
    return scaling->Scale();
}

void ProductionManager::StartFall(FallBouncingAnimation* anim, Vec3& initPos,
                                  const char* fallbackEnd, float fallbackTime) {
    // Without a widget only the time passes: FallbackMotion waits fallbackTime and then calls the
    // End method by name. initPos is left untouched, which does no harm because the End sequences
    // use it only when the widget exists.
    if (!anim) {
        StartSequence(std::string("Motion") + fallbackEnd, &ProductionManager::FallbackMotion,
                      std::string(fallbackEnd), fallbackTime);
        return;
    }
    Vec2 scale = ScaleOf(&anim->Object());
    // Must be read before StartAnimation, which moves the element. The End sequence writes it
    // back, so the next fall starts from the same place.
    initPos = anim->GetTransform().LocalPosition();
    anim->Object().SetActive(true);
    anim->StartAnimation(scale);
}

// Takes the name by value because the coroutine outlives the call that started it. A reference or
// a view to the caller's temporary string would dangle after the wait.
Sequence ProductionManager::FallbackMotion(std::string end, float seconds) {
    co_await WaitSeconds(seconds);
    GetEngine().CallByName(*this, end, {});
}

// --- Scoring effects ---

void ProductionManager::StartStamp(const Stamp& s) {
    // Read once at the start, so the touch lock and the choice of sprite agree on whose dart it
    // was.
    bool player = PlayerTurn();
    Effect(std::string("Start") + s.name + "Animation");
    if (player) RefuseTouch();
    FallBouncingAnimation* anim = (this->*s.element).Get();
    if (!anim) {
        // The name is put together from the row: for Miss the sequence is "MotionMiss" and the
        // method called after the wait is "EndMissAnimation".
        StartSequence(std::string("Motion") + s.name, &ProductionManager::FallbackMotion,
                      std::string("End") + s.name + "Animation", effectMotionTime);
        return;
    }
    GameObject* element = &anim->Object();
    Vec3 p = element->GetTransform().LocalPosition();
    // Sets y outright instead of shifting it, so AutoHeightScale on the next line starts from the
    // table's value each time and its stretch does not build up over several throws.
    element->GetTransform().SetLocalPosition({p.x, isOffsetUnder ? s.yBelow : s.yAbove, p.z});
    AutoHeightScale(element);
    Vec2 scale = ScaleOf(element);
    // Taken after placing and scaling, so EndStamp puts the stamp back where this throw placed it,
    // not where the scene had it.
    this->*s.initPos = element->GetTransform().LocalPosition();
    if (Sprite* sprite = (this->*s.sprite).Get()) {
        sprite->SetSprite(std::string(player ? s.spritePc : s.spriteNpc) + LanguageSuffix());
    }
    element->SetActive(true);
    // The stamp's own motion: its chain steps are offsets from where it was placed.
    anim->StartAnimation(scale);
}

// Takes the row's index by value; kStamps is static, so the reference to the row stays good across
// the wait. The widget itself is looked up only after the wait, so one that vanished in the
// meantime is skipped.
Sequence ProductionManager::EndStamp(int index) {
    const Stamp& s = kStamps[index];
    co_await WaitSeconds(2);
    GrantTouch();
    if (FallBouncingAnimation* anim = (this->*s.element).Get()) {
        anim->GetTransform().SetLocalPosition(this->*s.initPos);
        anim->Object().SetActive(false);
    }
}

void ProductionManager::StartBullAnimation() {
    StartStamp(kStamps[0]);
}
void ProductionManager::StartDoubleAnimation() {
    StartStamp(kStamps[1]);
}
void ProductionManager::StartTripleAnimation() {
    StartStamp(kStamps[2]);
}
void ProductionManager::StartMissAnimation() {
    StartStamp(kStamps[3]);
}
void ProductionManager::StartBustAnimation() {
    StartStamp(kStamps[4]);
}

// Called by name when the motion is over. It reports the end at once, while the stamp stays on
// screen for the two seconds EndStamp waits. The other four End methods differ only in name and
// row index.
void ProductionManager::EndBullAnimation() {
    EffectEnd("EndBullAnimation");
    StartSequence("EndBullAnimation", &ProductionManager::EndStamp, 0);
}
void ProductionManager::EndDoubleAnimation() {
    EffectEnd("EndDoubleAnimation");
    StartSequence("EndDoubleAnimation", &ProductionManager::EndStamp, 1);
}
void ProductionManager::EndTripleAnimation() {
    EffectEnd("EndTripleAnimation");
    StartSequence("EndTripleAnimation", &ProductionManager::EndStamp, 2);
}
void ProductionManager::EndMissAnimation() {
    EffectEnd("EndMissAnimation");
    StartSequence("EndMissAnimation", &ProductionManager::EndStamp, 3);
}
void ProductionManager::EndBustAnimation() {
    EffectEnd("EndBustAnimation");
    StartSequence("EndBustAnimation", &ProductionManager::EndStamp, 4);
}

void ProductionManager::StartUnderScoreAnimation(int num) {
    bool player = PlayerTurn();
    Effect("StartUnderScoreAnimation", num);
    ScaleBouncingAnimation* anim = UnderScoreAnimation.Get();
    if (anim) {
        float h = float(GetEngine().GetInput().ScreenHeight());
        // A zero scale keeps the number from showing at full size before its motion takes over.
        anim->GetTransform().SetLocalScale({0, 0, 1});
        // Measures the screen on each call, unlike the centre score. A height of 900 gives y 30
        // normally and -200 when isOffsetUnder is set.
        anim->GetTransform().SetLocalPosition({0, isOffsetUnder ? -(h / 4.5f) : h / 30.0f, 0});
    }
    if (player) RefuseTouch();
    if (anim) {
        anim->StartAnimation();
        anim->Object().SetActive(true);
    } else {
        // The sequence stands in for the motion only. The digits below are still set, since each
        // display may be wired or missing by itself.
        StartSequence("MotionUnderScore", &ProductionManager::FallbackMotion,
                      std::string("EndUnderScoreAnimation"), effectMotionTime);
    }
    const char* base = player ? "num_e_pc_" : "num_e_npc_";
    SetBase(UnderScoreNumSingle, base);
    SetBase(UnderScoreNumDouble, base);
    SetBase(UnderScoreNumTriple, base);
    // Picks the widget by the number of digits: 7 goes to the single, 45 to the double and 180 to
    // the triple. The other two are switched off, so an older number does not stay underneath.
    ChooseDisplay({&UnderScoreNumSingle, &UnderScoreNumDouble, &UnderScoreNumTriple},
                  num > 99  ? 2
                  : num > 9 ? 1
                            : 0,
                  num);
}

void ProductionManager::StartCenterScoreAnimation(int num) {
    bool player = PlayerTurn();
    Effect("StartCenterScoreAnimation", num);
    ScaleBouncingAnimation* anim = CenterScoreAnimation.Get();
    if (anim) anim->GetTransform().SetLocalScale({0, 0, 1});
    if (player) RefuseTouch();
    // Worked out outside the widget check because the log line at the end reports it even when
    // nothing is wired. It uses the heights from OnStart.
    float y = isOffsetUnder ? -screenHeightBottom : screenHeightTop;
    if (anim) {
        anim->GetTransform().SetLocalPosition({0, y, 0});
        anim->StartAnimation();
        anim->Object().SetActive(true);
    } else {
        StartSequence("MotionCenterScore", &ProductionManager::FallbackMotion,
                      std::string("EndCenterScoreAnimation"), effectMotionTime);
    }
    const char* base = player ? "num_e_pc_" : "num_e_npc_";
    SetBase(CenterScoreNumSingle, base);
    SetBase(CenterScoreNumDouble, base);
    // This group has two displays: 9 goes to the single, 10 and up to the double.
    ChooseDisplay({&CenterScoreNumSingle, &CenterScoreNumDouble}, num < 10 ? 0 : 1, num);
    Log::Info("CenterScoreAnimation.transform.position: " + std::to_string(y));
}

// Gets a pointer to the member, not to the widget, so the weak reference is read after the wait
// and may by then be empty. The position is not restored, because both score methods place their
// widget anew at each start.
Sequence ProductionManager::EndScore(Weak<ScaleBouncingAnimation> ProductionManager::*element) {
    co_await WaitSeconds(2);
    GrantTouch();
    Show(ObjectOf(this->*element), false);
}

void ProductionManager::EndUnderScoreAnimation() {
    EffectEnd("EndUnderScoreAnimation");
    StartSequence("EndUnderScoreAnimation", &ProductionManager::EndScore,
                  &ProductionManager::UnderScoreAnimation);
}

void ProductionManager::EndCenterScoreAnimation() {
    EffectEnd("EndCenterScoreAnimation");
    StartSequence("EndCenterScoreAnimation", &ProductionManager::EndScore,
                  &ProductionManager::CenterScoreAnimation);
}

// The common start of the four awards; the flags carry their differences. Low ton and high ton use
// all three, hat trick only resets the scale, and ton 80 only refuses touch. Touch is refused on
// the player's turn alone, even with the flag set.
void ProductionManager::StartAward(Weak<ScaleBouncingAnimation> ProductionManager::*element,
                                   const char* name, bool resetScale, bool refuseTouch, bool place,
                                   const char* endName) {
    Effect(name);
    ScaleBouncingAnimation* anim = (this->*element).Get();
    if (anim && resetScale) anim->GetTransform().SetLocalScale({0, 0, 1});
    if (refuseTouch && PlayerTurn()) RefuseTouch();
    if (!anim) {
        StartSequence(std::string("Motion") + name, &ProductionManager::FallbackMotion,
                      std::string(endName), effectMotionTime);
        return;
    }
    if (place) {
        float h = float(GetEngine().GetInput().ScreenHeight());
        Vec3 p = anim->GetTransform().LocalPosition();
        // Only y is replaced; x and z stay as they are. A height of 700 gives y 100, or -70 when
        // isOffsetUnder is set.
        anim->GetTransform().SetLocalPosition({p.x, isOffsetUnder ? -(h / 10.0f) : h / 7.0f, p.z});
    }
    anim->StartAnimation();
    anim->Object().SetActive(true);
}

void ProductionManager::StartLowTonAnimation() {
    StartAward(&ProductionManager::LowTonAnimation, "StartLowTonAnimation", true, true, true,
               "EndLowTonAnimation");
}
void ProductionManager::StartHighTonAnimation() {
    StartAward(&ProductionManager::HighTonAnimation, "StartHighTonAnimation", true, true, true,
               "EndHighTonAnimation");
}
void ProductionManager::StartHatTrickAnimation() {
    StartAward(&ProductionManager::HatTrickAnimation, "StartHatTrickAnimation", true, false, false,
               "EndHatTrickAnimation");
}
void ProductionManager::StartTon80Animation() {
    StartAward(&ProductionManager::Ton80Animation, "StartTon80Animation", false, true, false,
               "EndTon80Animation");
}

Sequence ProductionManager::EndAward(Weak<ScaleBouncingAnimation> ProductionManager::*element,
                                     bool toOrigin) {
    co_await WaitSeconds(2);
    GrantTouch();
    if (GameObject* o = ObjectOf(this->*element)) {
        // Only low ton asks for this. Since StartAward keeps x and z, going back to the origin
        // also decides where the next low ton stands sideways.
        if (toOrigin) o->GetTransform().SetLocalPosition({0, 0, 0});
        o->SetActive(false);
    }
}

void ProductionManager::EndLowTonAnimation() {
    EffectEnd("EndLowTonAnimation");
    StartSequence("EndLowTonAnimation", &ProductionManager::EndAward,
                  &ProductionManager::LowTonAnimation, true);
}
void ProductionManager::EndHighTonAnimation() {
    EffectEnd("EndHighTonAnimation");
    StartSequence("EndHighTonAnimation", &ProductionManager::EndAward,
                  &ProductionManager::HighTonAnimation, false);
}
void ProductionManager::EndHatTrickAnimation() {
    EffectEnd("EndHatTrickAnimation");
    StartSequence("EndHatTrickAnimation", &ProductionManager::EndAward,
                  &ProductionManager::HatTrickAnimation, false);
}
void ProductionManager::EndTon80Animation() {
    EffectEnd("EndTon80Animation");
    StartSequence("EndTon80Animation", &ProductionManager::EndAward,
                  &ProductionManager::Ton80Animation, false);
}

// Starts an announcement chosen by its full name, compared exactly. The table holds only methods
// without arguments, so the two score animations, which need a number, cannot be started this way.
// An unknown name is logged and starts nothing, so no End call follows from it.
void ProductionManager::StartByName(std::string_view name) {
    struct Entry {
        std::string_view name;
        void (ProductionManager::*fn)();
    };
    static constexpr Entry table[] = {
        {"StartTon80Animation", &ProductionManager::StartTon80Animation},
        {"StartHatTrickAnimation", &ProductionManager::StartHatTrickAnimation},
        {"StartHighTonAnimation", &ProductionManager::StartHighTonAnimation},
        {"StartLowTonAnimation", &ProductionManager::StartLowTonAnimation},
        {"StartBullAnimation", &ProductionManager::StartBullAnimation},
        {"StartDoubleAnimation", &ProductionManager::StartDoubleAnimation},
        {"StartTripleAnimation", &ProductionManager::StartTripleAnimation},
        {"StartMissAnimation", &ProductionManager::StartMissAnimation},
        {"StartBustAnimation", &ProductionManager::StartBustAnimation},
    };
    for (const Entry& e : table) {
        if (e.name == name) {
            (this->*e.fn)();
            return;
        }
    }
    Log::Error("ProductionManager: no announcement named " + std::string(name));
}

// --- Round and turn banners ---

void ProductionManager::StartRoundAnimation() {
    auto* flow = StageFlowBase::Instance();
    Game* game = Game::IsAlive() ? Game::Instance() : nullptr;
    // The game's own time scale comes first; the engine's is used only when no game is alive.
    float timeScale = game ? game->GetTimeScale() : float(GetEngine().GetTime().timeScale);
    // While the game is paused the banner leaves the touch state alone.
    if (timeScale != 0 && flow && flow->IsPlayerTurn()) RefuseTouch();
    // RoundCount counts from zero, so 0 is shown as round 1. Without a flow the banner also says
    // 1.
    roundNum = flow ? flow->RoundCount() + 1 : 1;
    if (RoundNum) RoundNum->SetNum(roundNum);
    roundBannerVisible = true;
    Effect("StartRoundAnimation", roundNum);
    StartFall(RoundAnimation.Get(), InitRoundPos, "EndRoundAnimation", roundMotionTime);
    if (flow) flow->SetIsTurnAnimation(true);
}

void ProductionManager::EndRoundAnimation() {
    EffectEnd("EndRoundAnimation");
    StartSequence("EndRoundAnimation", &ProductionManager::EndRound);
}

Sequence ProductionManager::EndRound() {
    co_await WaitSeconds(2);
    roundBannerVisible = false;
    if (GameObject* o = ObjectOf(RoundAnimation)) {
        o->GetTransform().SetLocalPosition(InitRoundPos);
        o->SetActive(false);
    }
    co_await WaitSeconds(1);
    // The turn is asked for here, three seconds after the motion ended, so the banner follows the
    // flow's state at this moment and not the one at the start of the round.
    if (PlayerTurn()) {
        StartPlayerTurnAnimation();
    } else {
        StartEnemyTurnAnimation();
    }
}

void ProductionManager::StartPlayerTurnAnimation() {
    // Touch stays refused for the whole banner; EndPlayerTurn gives it back.
    RefuseTouch();
    playerTurnBannerVisible = true;
    Effect("StartPlayerTurnAnimation");
    StartFall(PlayerTurnAnimation.Get(), InitPlayerTurnPos, "EndPlayerTurnAnimation",
              turnMotionTime);
}

void ProductionManager::EndPlayerTurnAnimation() {
    EffectEnd("EndPlayerTurnAnimation");
    StartSequence("EndPlayerTurnAnimation", &ProductionManager::EndPlayerTurn);
}

Sequence ProductionManager::EndPlayerTurn() {
    co_await WaitSeconds(2);
    auto* hud = DartsInGameGUIManager::Instance();
    auto* flow = StageFlowBase::Instance();
    // The touch cover and the flow's own touch flag are separate states, and both are opened here
    // so that the player can throw.
    if (hud) hud->SetCanTouch(true);
    if (flow) flow->SetIsCanTouch(true);
    if (GameObject* o = ObjectOf(PlayerTurnAnimation)) {
        o->GetTransform().SetLocalPosition(InitPlayerTurnPos);
        o->SetActive(false);
    }
    playerTurnBannerVisible = false;
    // StartPlayerTurnAnimation does not lower this flag, so code that waits for the next banner
    // has to clear it first.
    isPlayerTurnAnimationEnd = true;
    // The zero-one time gauge is let run only now, so the banner does not eat into the player's
    // time. Other rules leave that gauge alone.
    if (flow && flow->GetDartsRules() == StageFlowBase::Rules::ZeroOne) {
        flow->SetIsTimeGaugeUpdateZeroOne(true);
    }
    if (hud) hud->SetVisiblePauseButton(true);
}

void ProductionManager::StartEnemyTurnAnimation() {
    enemyTurnBannerVisible = true;
    Effect("StartEnemyTurnAnimation");
    StartFall(EnemyTurnAnimation.Get(), InitEnemyTurnPos, "EndEnemyTurnAnimation", turnMotionTime);
}

void ProductionManager::EndEnemyTurnAnimation() {
    EffectEnd("EndEnemyTurnAnimation");
    StartSequence("EndEnemyTurnAnimation", &ProductionManager::EndEnemyTurn);
}

// Leaves touch, the gauge and the pause button as they are, unlike EndPlayerTurn; it only clears
// the banner away and raises the flag that it is over.
Sequence ProductionManager::EndEnemyTurn() {
    co_await WaitSeconds(2);
    if (GameObject* o = ObjectOf(EnemyTurnAnimation)) {
        o->GetTransform().SetLocalPosition(InitEnemyTurnPos);
        o->SetActive(false);
    }
    enemyTurnBannerVisible = false;
    isEnemyTurnAnimationEnd = true;
}

// --- The Black Jack round-result window ---

void ProductionManager::StartBlackJackWindow() {
    blackJackWindowVisible = true;
    Effect("StartBlackJackWindow");
    // The window and its moving part are separate references. The window is shown even if the
    // moving part is missing, and the fallback then times its stay.
    Show(blackJackWindow.Get(), true);
    StartFall(blackJackWindowAnimation.Get(), initBlackJackWindowAnimationPos, "EndBlackJackWindow",
              blackJackWindowMotionTime);
}

void ProductionManager::EndBlackJackWindow() {
    EffectEnd("EndBlackJackWindow");
    StartSequence("EndBlackJackWindow", &ProductionManager::EndBlackJackWindowSequence);
}

Sequence ProductionManager::EndBlackJackWindowSequence() {
    // Stays longer than the two seconds of the other banners. The state flag drops last, so a
    // reader who sees false finds the window already hidden.
    co_await WaitSeconds(3.5);
    if (GameObject* o = ObjectOf(blackJackWindowAnimation)) {
        o->GetTransform().SetLocalPosition(initBlackJackWindowAnimationPos);
    }
    Show(blackJackWindow.Get(), false);
    blackJackWindowVisible = false;
}

void ProductionManager::BlackJackResult(int winner) {
    switch (StageFlowBase::Winner(winner)) {
        case StageFlowBase::Winner::Player:
            blackJackResultSprite = "bj_result_win";
            break;
        case StageFlowBase::Winner::Enemy:
            blackJackResultSprite = "bj_result_lose";
            break;
        case StageFlowBase::Winner::Draw:
            blackJackResultSprite = "bj_result_draw";
            break;
        default:
            // A value that is none of the three results leaves the previous picture and its name
            // in place.
            return;
    }
    // The name kept in blackJackResultSprite has no language suffix; only the widget gets
    // "bj_result_win_en" or "bj_result_win_jp".
    if (blackJackResult) blackJackResult->SetSprite(blackJackResultSprite + LanguageSuffix());
}

void ProductionManager::SetBlackJackRoundNum(int num) {
    blackJackRoundNum = num;
    if (blackJackRoundNumCounter) blackJackRoundNumCounter->SetNum(num);
}

void ProductionManager::SetBlackJackGamePoint(int numPlayer, int numEnemy) {
    // One point, any other number of points ("0 POINTS"); Japanese has one word for both.
    blackJackPointPlayerSprite = numPlayer == 1 ? "bj_result_point" : "bj_result_points";
    blackJackPointEnemySprite = numEnemy == 1 ? "bj_result_point" : "bj_result_points";
    // The numbers are kept before any widget is touched, so the state is right even when no
    // display is wired.
    blackJackGamePointPlayer = numPlayer;
    blackJackGamePointEnemy = numEnemy;
    if (blackJackPointPlayer)
        blackJackPointPlayer->SetSprite(blackJackPointPlayerSprite + LanguageSuffix());
    if (blackJackPointEnemy)
        blackJackPointEnemy->SetSprite(blackJackPointEnemySprite + LanguageSuffix());
    if (blackJackGamePointNumPlayer) blackJackGamePointNumPlayer->SetNum(numPlayer);
    if (blackJackGamePointNumEnemy) blackJackGamePointNumEnemy->SetNum(numEnemy);
}

// --- Final banners ---

void ProductionManager::StartFinal(Weak<ScaleBouncingAnimation>& banner, bool& state,
                                   const char* name) {
    // Refuses touch whichever side's turn it is. Unlike StartAward, a missing banner starts no
    // fallback sequence; only the state flag and the event are left.
    // EndResultCharaMessageWindowAnimation later hides the banner and clears the flag.
    RefuseTouch();
    state = true;
    Effect(name);
    if (banner) {
        banner->StartAnimation();
        banner->Object().SetActive(true);
    }
}

void ProductionManager::StartWinAnimation() {
    StartFinal(WinAnimation, winBannerVisible, "StartWinAnimation");
}
void ProductionManager::StartLoseAnimation() {
    StartFinal(LoseAnimation, loseBannerVisible, "StartLoseAnimation");
}
void ProductionManager::StartDrawAnimation() {
    StartFinal(DrawAnimation, drawBannerVisible, "StartDrawAnimation");
}

// --- The opponent's message windows ---

const char* ProductionManager::CharaSuffix(int enemy) {
    static const char* suffixes[] = {"_charlie", "_bob", "_sarah", "_steve", "_bartender"};
    // Numbers outside 0 to 4, negative ones included, all get "_bunny", so the table is never read
    // out of range.
    return (enemy >= 0 && enemy < 5) ? suffixes[enemy] : "_bunny";
}

int ProductionManager::EnemyNumber() const {
    auto* flow = StageFlowBase::Instance();
    // Without a flow the number is 0, so the portrait and the texts are those of the first
    // opponent, "_charlie".
    return flow ? int(flow->GetEnemyName()) : 0;
}

void ProductionManager::SetCharaImage(Sprite* sprite, const std::string& spriteName) {
    if (sprite) sprite->SetSprite(spriteName + std::to_string(EnemyNumber()));
}

void ProductionManager::SetCharaText(AutoTextSetter* text) {
    // Set, not appended: an event cut short before its verdict never had its name reset, and a
    // second suffix names a text that does not exist.
    if (!text) return;
    auto* flow = StageFlowBase::Instance();
    const bool blackJack = flow && flow->GetDartsRules() == StageFlowBase::Rules::BlackJack;
    // The event window's base depends on the rules of the match, while other texts use the name
    // they had in the scene. Opponent 2 gets "EnemyMessageBlackJack_sarah" in Black Jack and
    // "EnemyMessage_sarah" in zero-one.
    const std::string base =
        text == enemyMessageWindowText.Get() ? EventTextBase(blackJack) : TextBase(text);
    text->SetFileName(base + CharaSuffix(EnemyNumber()));
}

const char* ProductionManager::EventTextBase(bool blackJack) {
    // A Black Jack event is another play than the zero-one one, with words of its own.
    return blackJack ? "EnemyMessageBlackJack" : kEventText;
}

void ProductionManager::ShowFirstPage(AutoTextSetter* text) {
    // The window's first frame already shows its words, not the empty mesh it starts with.
    if (text) text->LoadText(0);
}

const std::string& ProductionManager::TextBase(AutoTextSetter* text) {
    // try_emplace stores the file name only at the first call for a text and returns that one from
    // then on. The first call must therefore come before the name is changed, as it does in both
    // callers; otherwise the suffix would become part of the base.
    return mTextBases.try_emplace(text, text->GetFileName()).first->second;
}

void ProductionManager::StartEnemyMessageWindowAnimation() {
    isCharaMessage = true;
    enemyMessageVisible = true;
    SetCharaImage(charaImage.Get(), kPortrait);
    // The name must be set before ShowFirstPage, which loads page 0 of whatever file the text then
    // names.
    SetCharaText(enemyMessageWindowText.Get());
    ShowFirstPage(enemyMessageWindowText.Get());
    Effect("StartEnemyMessageWindowAnimation", EnemyNumber());
    StartFall(enemyMessageWindowAnimation.Get(), InitEnemyMessageWindowPos,
              "EndEnemyMessageWindowAnimation", messageWindowMotionTime);
}

void ProductionManager::EndEnemyMessageWindowAnimation() {
    EffectEnd("EndEnemyMessageWindowAnimation");
    StartSequence("EndEnemyMessageWindowAnimation", &ProductionManager::EndEnemyMessageWindow);
}

Sequence ProductionManager::EndEnemyMessageWindow() {
    co_await WaitSeconds(2);
    // Only hides the window; its position is put back by PageReturn.
    Show(ObjectOf(enemyMessageWindowAnimation), false);
    enemyMessageVisible = false;
    isCharaMessage = false;
}

// The window opens on page 0, so one step shows the page for success. SucceedPrevPage takes that
// one step back.
void ProductionManager::EventSucceed() {
    if (enemyMessageWindowText) enemyMessageWindowText->NextPage();
}

void ProductionManager::EventFailed() {
    if (!enemyMessageWindowText) return;
    // Two steps, past the success page to the one for failure. FailedPrevPage has to go back by
    // the same two.
    enemyMessageWindowText->NextPage();
    enemyMessageWindowText->NextPage();
}

// Undoes a verdict: goes back as many pages as the verdict went forward, drops the opponent's
// suffix from the name and puts the window back where its fall began. The count must match the
// verdict that was shown, 1 for success and 2 for failure.
void ProductionManager::PageReturn(int pages) {
    if (AutoTextSetter* text = enemyMessageWindowText.Get()) {
        for (int i = 0; i < pages; ++i) text->PrevPage();
        text->SetFileName(kEventText);
    }
    if (GameObject* o = ObjectOf(enemyMessageWindowAnimation)) {
        o->GetTransform().SetLocalPosition(InitEnemyMessageWindowPos);
    }
}

void ProductionManager::SucceedPrevPage() {
    PageReturn(1);
}
void ProductionManager::FailedPrevPage() {
    PageReturn(2);
}

void ProductionManager::SetVisibleEnemyMessageWindow(bool visible) {
    // Acts at once, without the two-second wait, and leaves isCharaMessage alone, so the window
    // can be hidden while its message still counts as running.
    enemyMessageVisible = visible;
    Show(ObjectOf(enemyMessageWindowAnimation), visible);
}

void ProductionManager::StarttBeginingEnemyMessageWindowAnimation() {
    isCharaBeginingMessage = true;
    beginingMessageVisible = true;
    SetCharaImage(startMessageCharaImage.Get(), kPortrait);
    SetCharaText(enemyStartMessage.Get());
    ShowFirstPage(enemyStartMessage.Get());
    Effect("StarttBeginingEnemyMessageWindowAnimation", EnemyNumber());
    // StartFall needs somewhere to store the position, but the end of this window only hides it
    // and never moves it back, so the value is dropped.
    Vec3 unused;
    StartFall(enemyStartMessageAnimation.Get(), unused, "EndBeginingEnemyMessageWindowAnimation",
              messageWindowMotionTime);
}

void ProductionManager::EndBeginingEnemyMessageWindowAnimation() {
    EffectEnd("EndBeginingEnemyMessageWindowAnimation");
    StartSequence("EndBeginingEnemyMessageWindowAnimation",
                  &ProductionManager::EndBeginingEnemyMessageWindow);
}

Sequence ProductionManager::EndBeginingEnemyMessageWindow() {
    co_await WaitSeconds(2);
    Show(ObjectOf(enemyStartMessageAnimation), false);
    beginingMessageVisible = false;
    isCharaBeginingMessage = false;
}

void ProductionManager::StartResultCharaMessageWindowAnimation(int battleResult) {
    resultMessageVisible = true;
    resultMessageResult = battleResult;
    SetCharaImage(resultCharaImage.Get(), kPortrait);
    if (AutoTextSetter* text = resultMessageText.Get()) {
        // Built from the remembered base, so a second result replaces the first name instead of
        // adding to it. The parts are the base, the opponent's suffix, "_" and the name of the
        // result.
        text->SetFileName(
            TextBase(text) + CharaSuffix(EnemyNumber()) + "_" +
            StageFlowBase::BattleResultName(StageFlowBase::BattleResult(battleResult)));
        ShowFirstPage(text);
    }
    Effect("StartResultCharaMessageWindowAnimation", battleResult);
    // Does not go through StartFall: no fallback sequence is started and no position is recorded.
    // The window stays until EndResultCharaMessageWindowAnimation is called.
    if (FallBouncingAnimation* anim = resultMessageAnimation.Get()) {
        Vec2 scale = ScaleOf(&anim->Object());
        anim->Object().SetActive(true);
        anim->StartAnimation(scale);
    }
}

void ProductionManager::EndResultCharaMessageWindowAnimation() {
    resultMessageVisible = false;
    Show(ObjectOf(resultMessageAnimation), false);
    // The result screen takes over: the final banners make way for it.
    for (Weak<ScaleBouncingAnimation>* b : {&WinAnimation, &LoseAnimation, &DrawAnimation}) {
        Show(ObjectOf(*b), false);
    }
    // All three flags drop together, whichever banner was up, so the state agrees with the widgets
    // hidden above.
    winBannerVisible = loseBannerVisible = drawBannerVisible = false;
}

}  // namespace darts
