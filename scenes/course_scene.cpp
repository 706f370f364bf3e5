// The bow course's posts: each post of assets/courses.txt is a scene of its own, the range
// with its targets, the archer, the two cameras and the post's screens.
#include <string>
#include <vector>

#include "core/auto_text_setter.h"
#include "core/language_manager.h"
#include "course_mode/course_cameras.h"
#include "course_mode/course_gui.h"
#include "course_mode/course_script.h"
#include "course_mode/course_table.h"
#include "course_mode/map_objects.h"
#include "course_mode/player.h"
#include "course_mode/stage_manager.h"
#include "course_mode/wind_flag.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "presentation/widgets/bouncing_animations.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/art/range.h"
#include "scenes/menu_layout.h"
#include "scenes/scene_managers.h"
#include "scenes/scenes.h"

namespace darts {

namespace {

using namespace course;
using Fall = FallBouncingAnimation;
using FallStep = FallBouncingAnimation::FallBouncingAnimationData;

// Clear colour of both the player's and the arrow's camera, so the sky does not change when the
// view passes from one to the other.
const Color kSky = Color::Hex(0x8CC4EC);

// The falling banner of a screen: from above the screen to y, a small bounce, a hold, and the
// named step on target.
Fall* DropIn(GameObject* o, float y, GameObject* target, const std::string& method, float hold) {
    // The start height is not set here: the banner falls from wherever the caller placed o, 560 or
    // 620 in this scene. The hold is a fourth step to the same y, and only that step carries
    // target and method, so the next stage begins after the hold and not on landing. With hold 1.3
    // that is 0.35 + 0.12 + 0.12 + 1.3 = 1.89 after the start.
    auto* f = o->AddComponent<Fall>();
    f->easeType = EaseType::EaseOutQuad;
    f->fallBouncingAnimationData = {{Vec3(0, y, 0), 0.35f, {}, ""},
                                    {Vec3(0, y + 26, 0), 0.12f, {}, ""},
                                    {Vec3(0, y, 0), 0.12f, {}, ""},
                                    {Vec3(0, y, 0), hold, target, method}};
    return f;
}

// Fades o's own sprite to alpha 0 and then names method on target. The sprite is looked up on o
// itself, so pass the object that carries it and not the holder group above it. Fades that run
// beside another one get a null target and an empty name, which leaves a single fade to carry the
// sequence on.
SpriteAlphaBouncingAnimation* FadeOut(GameObject* o, float time, GameObject* target,
                                      const std::string& method) {
    auto* a = o->AddComponent<SpriteAlphaBouncingAnimation>();
    a->sprite = o->GetComponent<Sprite>();
    a->lastAlpha = 0;
    a->scalingTime = time;
    a->targetObject = target;
    a->methodName = method;
    return a;
}

// Scales o up with an overshoot at the end of the easing. Without target and method the pop is the
// end of its own chain; the GO sign passes them so that its fade can follow.
ScaleBouncingAnimation* Pop(GameObject* o, float time, GameObject* target = nullptr,
                            const std::string& method = "") {
    auto* s = o->AddComponent<ScaleBouncingAnimation>();
    s->easeType = EaseType::EaseOutBack;
    s->scalingTime = time;
    s->targetObject = target;
    s->methodName = method;
    return s;
}

// A dark translucent plate behind HUD items.
GameObject* Plate(MenuLayout& l, GameObject* parent, const std::string& name, Vec3 pos, Vec2 size,
                  float alpha = 0.45f) {
    // The scale is the wanted size over 8, so a plate of 300 by 84 is scaled 37.5 by 10.5. Callers
    // give plates a larger z than the labels on them, which puts them behind; keep that when
    // adding items.
    GameObject* o = l.Add(parent, name, "px_white", pos);
    l.SpriteOf(o)->SetScale({size.x / 8, size.y / 8, 1});
    l.SpriteOf(o)->SetColor(Color(0.04f, 0.08f, 0.14f, alpha));
    return o;
}

// Makes a counter of count places, step apart, and leaves it showing 0. The alignment is set
// before that first number goes in, so the zero is already laid out the way later numbers will be.
NumberCounter* Digits(MenuLayout& l, GameObject* parent, const std::string& name,
                      const std::string& prefix, int count, float step, Vec3 pos,
                      NumberCounter::Type align = NumberCounter::Type::CenterAligned,
                      float scale = 1) {
    NumberCounter* c = l.Counter(parent, name, prefix, count, step, pos, scale);
    c->align = align;
    // Zero-aligned counters show every place, the leading zeros too, each in its own place
    // (the centring of the first number gathered the hidden ones in the middle).
    if (align == NumberCounter::Type::ZeroAligned) {
        // Places are spread evenly about the counter's origin: two places 34 apart stand at -17
        // and 17, four places 32 apart at -48, -16, 16 and 48. A place whose sprite is gone is
        // skipped.
        for (size_t i = 0; i < c->numbers.size(); ++i) {
            Sprite* d = c->numbers[i].Get();
            if (!d) continue;
            d->GetTransform().SetLocalPosition({(float(i) - float(count - 1) / 2) * step, 0, 0});
            SetSpriteVisible(d, true);
        }
    }
    c->SetNum(0);
    return c;
}

// Builds the playing screen and hands each moving part to main, which drives them by these
// pointers. The banners and the pad reach back to mainObj, so main's component must already be on
// it when they call.
void BuildMainGUI(MenuLayout& l, GameObject* root, MainGUI* main, GameObject* mainObj,
                  AnalogKey*& keyOut) {
    // The limit, top left.
    Plate(l, mainObj, "limit_plate", {-470, 300, 2}, {300, 84});
    // The time limit and the arrow limit are alternatives: both groups stand at the same spot over
    // one plate, and main keeps a pointer to each so that one can be shown without the other.
    GameObject* time = l.Group(mainObj, "timeLimitUI", {-470, 300, 0});
    l.Add(time, "label", "label_time_jp", {-80, 0, 0});
    main->minuteCounter = Digits(l, time, "minutes", "num_w_", 1, 34, {34, 0, 0});
    l.Add(time, "colon", "label_colon", {62, 2, 0});
    // Zero-aligned so that one minute and five seconds reads 1:05 and not 1:5; the minutes have a
    // single place, which limits the display to 9:59.
    main->secondCounter =
        Digits(l, time, "seconds", "num_w_", 2, 34, {106, 0, 0}, NumberCounter::Type::ZeroAligned);
    GameObject* arrows = l.Group(mainObj, "arrowLimitUI", {-470, 300, 0});
    l.Add(arrows, "label", "label_arrows_jp", {-50, 0, 0});
    main->arrowCounter = Digits(l, arrows, "arrows", "num_w_", 1, 34, {90, 0, 0});
    main->timeLimitUI = time;
    main->arrowLimitUI = arrows;

    // The post's score, top centre.
    Plate(l, mainObj, "score_plate", {0, 300, 2}, {300, 84});
    l.Add(mainObj, "score_label", "label_score_jp", {-70, 300, 0});
    main->postScoreCounter = Digits(l, mainObj, "postScore", "num_hud_pc_", 3, 44, {70, 300, 0});

    // Wind and distance, top right.
    GameObject* wind = l.Group(mainObj, "windDirectUI", {470, 300, 0});
    Plate(l, wind, "plate", {0, 0, 2}, {300, 84});
    l.Add(wind, "label", "label_wind_jp", {-70, 0, 0});
    main->windArrow = l.SpriteOf(l.Add(wind, "windArrow", "wind_arrow_0", {40, 0, 0}));
    l.SpriteOf(&main->windArrow->Object())->SetScale({0.7f, 0.7f, 1});
    main->windPowerCounter = Digits(l, wind, "windPower", "num_w_", 1, 34, {105, 0, 0});
    main->windDirectUI = wind;
    GameObject* dist = l.Group(mainObj, "distanceUI", {470, 210, 0});
    Plate(l, dist, "plate", {0, 0, 2}, {300, 84});
    l.Add(dist, "label", "label_distance_jp", {-60, 0, 0});
    main->distanceCounter = Digits(l, dist, "distance", "num_w_", 2, 26, {72, 0, 0});
    l.Add(dist, "unit", "label_meter", {120, 0, 0});
    main->distanceUI = dist;

    // The hit: the points in gold, the bull's-eye and the miss.
    GameObject* hit = l.Group(mainObj, "hitResult", {0, 110, -2});
    // Two places are enough for 99 points. The counter and the pop on the same object are stored
    // apart: hitResultPoint sets the number, hitResultNum plays the animation.
    NumberCounter* points = Digits(l, hit, "hitResultPoint", "num_gold_", 2, 60, {0, 0, 0});
    main->hitResultPoint = points;
    main->hitResultNum = Pop(&points->Object(), 0.25f);
    // The bull's-eye sign stands 90 above the points so that both can show for one arrow, while
    // the miss sign takes the points' own place because a shot gives one or the other.
    GameObject* bulls = l.Add(mainObj, "bullsEye", "course_bullseye", {0, 200, -2}, false);
    Pop(bulls, 0.3f);
    main->bullsEye = bulls;
    main->miss = l.Add(mainObj, "miss", "course_miss", {0, 110, -2}, false);

    // The aiming pad, bottom left, with its icon and the hint.
    GameObject* keyHolder = l.Group(mainObj, "AnalogKey", {-470, -200, 0});
    // The knob is a child of the pad, so its local position is its offset from the pad's centre.
    // The button sits on the knob with a touch area of 240 by 240, set by hand and not taken from
    // the picture.
    auto* key = keyHolder->AddComponent<AnalogKey>();
    GameObject* pad = l.Add(keyHolder, "analogPad", "pad_base", {0, 0, 1});
    GameObject* knob = l.Add(pad, "analogKey", "pad_knob", {0, 0, -1});
    auto* button = knob->AddComponent<Button>();
    button->hitSize = {240, 240};
    key->analogPad = l.SpriteOf(pad);
    key->analogKey = button;
    key->baundingSize = l.SpriteOf(knob);
    key->mainGUI = mainObj;
    // Here analogKey is the knob's object, whereas the field of the same name on the AnalogKey
    // component is the knob's Button. The hint and the arrow icon are handed over too, so main can
    // hide them.
    main->analogKey = knob;
    main->analogPad = pad;
    main->arrowIcon = l.SpriteOf(l.Add(pad, "arrowIcon", "icon_arrow_jp", {0, 160, 0}));
    GameObject* hint = l.Group(mainObj, "vanishStandRadyObj", {360, -300, 0});
    Plate(l, hint, "plate", {0, 0, 2}, {460, 60}, 0.4f);
    l.AddText(hint, "text", "course_hint_draw", 1, {0, 0, 0}, 28, 440);
    main->vanishStandRadyObj = hint;
    keyOut = key;

    // The end of the post: course clear, failure or time up falls in, holds and fades.
    const char* kSprite[] = {"course_clear_jp", "course_failure_jp", "time_up_jp"};
    // These three arrays and the tests on i below run in step: 0 is clear, 1 failure, 2 time up.
    // The entries are method names looked up on mainObj as text, so renaming a method in MainGUI
    // without changing them here breaks the chain and the compiler will not notice.
    const char* kAlpha[] = {"CourseClearStartAlpha", "CourseFailureStartAlpha", "TimeUpStartAlpha"};
    const char* kEnd[] = {"CourseClearEnd", "CourseFailureEnd", "TimeUpEnd"};
    // For i = 1 the holder falls from 620 to 60, holds for 1.3 and names CourseFailureStartAlpha;
    // the banner's fade takes 0.4 and names CourseFailureEnd. animeBG and moveAnimation are filled
    // in the same order, so one index picks the plate and the fall that belong together.
    for (int i = 0; i < 3; ++i) {
        GameObject* bg =
            Plate(l, mainObj, std::string("animeBG_") + kSprite[i], {0, 60, 1}, {1600, 260}, 0.5f);
        // The wide band starts hidden and has no animation of its own; main has to switch it on
        // and off around the banner.
        bg->SetActive(false);
        main->animeBG.push_back(bg);
        GameObject* holder =
            l.Group(mainObj, std::string("anime_") + kSprite[i], {0, 620, -3}, false);
        GameObject* banner = l.Add(holder, "sprite", kSprite[i], {0, 0, 0});
        main->moveAnimation.push_back(DropIn(holder, 60, mainObj, kAlpha[i], 1.3f));
        auto* fade = FadeOut(banner, 0.4f, mainObj, kEnd[i]);
        if (i == 0) main->CourseClearAlphaAnimation = fade;
        if (i == 1) main->CourseFailureAlphaAnimation = fade;
        if (i == 2) main->TimeUpAlphaAnimation = fade;
    }
    (void)root;
}

// Wires the opening as a chain of named steps on startObj: a drop ends in StartReadyVanish, the
// fade of READY in StartGoSpriteAnimation, the pop of GO in StartGoVanish, its fade in
// EndGoVanish, and the fade of the band in GameMainStart. Each animation knows only the name of
// the next step, so one wrong name stops the post from starting.
void BuildStartGUI(MenuLayout& l, GameStartGUI* start, GameObject* startObj) {
    GameObject* bg = Plate(l, startObj, "BG", {0, 40, 4}, {1600, 170}, 0.38f);
    start->BG = bg;
    GameObject* post = l.Group(startObj, "postSprite", {0, 560, -1}, false);
    GameObject* label = l.Add(post, "label", "post_label_jp", {-60, 0, 0});
    NumberCounter* no = Digits(l, post, "postNo", "num_gold_", 1, 60, {120, 0, 0});
    start->postNo = no;
    // The post number and READY both fall to y = 40 and name the same step when their hold is
    // over, so StartReadyVanish has to cope with either of them as the caller.
    start->postSprite = DropIn(post, 40, startObj, "StartReadyVanish", 0.6f);
    // Each moving holder carries its sprite as a child: a fade on the same object would also
    // hear the movement's completion (both answer by the same name).
    GameObject* readyHolder = l.Group(startObj, "readySprite", {0, 560, -1}, false);
    GameObject* ready = l.Add(readyHolder, "sprite", "ready", {0, 0, 0});
    start->readySprite = DropIn(readyHolder, 40, startObj, "StartReadyVanish", 0.6f);
    // The post label, its one digit and READY fade side by side over 0.25. Only READY's fade has a
    // target; if all three had one, the GO step would be called three times.
    start->startReadyVanish.push_back(FadeOut(label, 0.25f, nullptr, ""));
    for (auto& d : no->numbers)
        start->startReadyVanish.push_back(FadeOut(&d->Object(), 0.25f, nullptr, ""));
    start->startReadyVanish.push_back(FadeOut(ready, 0.25f, startObj, "StartGoSpriteAnimation"));
    // GO does not fall: its holder already stands at 40, where the two drops end, and it grows in
    // place.
    GameObject* goHolder = l.Group(startObj, "goSprite", {0, 40, -1}, false);
    GameObject* go = l.Add(goHolder, "sprite", "go", {0, 0, 0});
    start->goSprite = Pop(goHolder, 0.35f, startObj, "StartGoVanish");
    start->startGoVanish.push_back(FadeOut(go, 0.45f, startObj, "EndGoVanish"));
    // The dark band fades last, so it stays behind the post number, READY and GO alike, and play
    // begins only when it is gone.
    start->endGoVanish.push_back(FadeOut(bg, 0.2f, startObj, "GameMainStart"));

    // One help window per course kind, shown the first time in a run.
    struct Help {
        // One row per window: the object's name, the text key and the list in GameStartGUI that it
        // joins. Windows are appended in row order, so a second page for a course kind would be
        // another row with the same list, placed after the first.
        const char* name;
        const char* text;
        std::vector<Weak<GameObject>>* list;
    };
    for (const Help& h :
         {Help{"HelpStandard", "course_help_standard", &start->standerdHelpWindow},
          Help{"HelpScoreAttack", "course_help_scoreattack", &start->scoreAttackHelpWindow}}) {
        GameObject* w = l.Group(startObj, h.name, {0, 0, -4}, false);
        l.Add(w, "window", "window_navy_m", {0, 0, 1});
        l.AddText(w, "text", h.text, 1, {0, 50, 0}, 30, 680);
        l.AddButton(w, "HelpOK", "btn_ok_jp", {0, -170, 0}, startObj, "NextHelpWindow");
        h.list->push_back(w);
    }
}

// Builds the final page for one kind of course. Stars, record sign and OK button are common and go
// through the base pointer; the second number is accuracy for a score attack and bull's-eye hits
// for a standard course.
ResultScore* BuildCourseResult(MenuLayout& l, GameObject* parent, bool scoreAttack,
                               GameObject* resultObj) {
    GameObject* g =
        l.Group(parent, scoreAttack ? "ResultScoreAttack" : "ResultStandard", {0, 0, 0}, false);
    ResultScore* r = scoreAttack ? static_cast<ResultScore*>(g->AddComponent<ResultScoreAttack>())
                                 : static_cast<ResultScore*>(g->AddComponent<ResultStandard>());
    const Vec3 starAt[3] = {{-120, 140, 0}, {0, 160, 0}, {120, 140, 0}};
    // The dark stars lie one unit behind the lit ones at the same places, so a lit star covers its
    // dark one when it pops up and the unearned ones stay dark.
    for (const Vec3& p : starAt) l.Add(g, "star_off", "star_off", p + Vec3(0, 0, 1));
    for (int i = 0; i < 3; ++i) {
        GameObject* s = l.Add(g, "star_" + std::to_string(i), "star_on", starAt[i], false);
        r->resultSter.push_back(Pop(s, 0.3f));
    }
    l.Add(g, "total_label", "label_total_jp", {-150, 40, 0});
    NumberCounter* sum = Digits(l, g, "courseSumScore", "num_gold_", 3, 48, {90, 40, 0});
    l.Add(g, scoreAttack ? "accuracy_label" : "bullseye_label",
          scoreAttack ? "label_accuracy_jp" : "label_bullseye_jp", {-150, -50, 0});
    // Accuracy gets three places because it can reach 100 percent; the count of bull's-eyes gets
    // two.
    NumberCounter* second = Digits(l, g, scoreAttack ? "dexterity" : "hitCenterNum", "num_w_",
                                   scoreAttack ? 3 : 2, 36, {90, -50, 0});
    // The casts below are valid only because the same flag chose the component's type above. Keep
    // both choices on scoreAttack.
    if (scoreAttack) {
        l.Add(g, "percent", "label_percent", {160, -50, 0});
        auto* sa = static_cast<ResultScoreAttack*>(r);
        sa->courseSumScore = sum;
        sa->dexterity = second;
    } else {
        auto* st = static_cast<ResultStandard*>(r);
        st->courseSumScore = sum;
        st->hitCenterNum = second;
    }
    r->record = l.Add(g, "record", "result_record_jp", {330, 40, -1}, false);
    Button* ok = l.AddButton(g, "ResultOK", "btn_ok_jp", {0, -210, 0}, resultObj, "PushOK");
    // The button starts hidden and is kept in okButton, so the page can offer it once its stars
    // and numbers have been shown.
    ok->Object().SetActive(false);
    r->okButton = &ok->Object();
    return r;
}

// Builds three pages over one window: the post's result, the course result in its two kinds, and
// the notice that a course has opened. Their buttons all send PushOK to resultObj, so ResultGUI
// must know from its own state which page is being closed.
void BuildResultGUI(MenuLayout& l, ResultGUI* result, GameObject* resultObj) {
    l.Blocker(resultObj, "blocker", 0.35f);
    l.Add(resultObj, "window", "window_navy_l", {0, 0, 2});
    // The three name sprites share one place at the top of the window, so they must not be visible
    // together. The pictures given here are only starting ones.
    result->standardCourseNameSprite =
        l.SpriteOf(l.Add(resultObj, "standardName", "moji_course_std_0_jp", {0, 255, 0}));
    result->postCourseNameSprite =
        l.SpriteOf(l.Add(resultObj, "postName", "moji_course_std_0_jp", {0, 255, 0}));
    result->scoreAttackCourseNameSprite =
        l.SpriteOf(l.Add(resultObj, "scoreAttackName", "moji_course_sco_00_jp", {0, 255, 0}));
    result->spriteName = {"course_std_0", "course_std_1", "course_std_2"};
    // A stem and not a full name: "moji_course_sco_0" followed by "0_jp" is the picture used just
    // above. The names in spriteName, by contrast, carry neither the "moji_" prefix nor the
    // language ending.
    result->couseMojiSpriteName = "moji_course_sco_0";
    result->textName = {ResultScore::mTextName[0], ResultScore::mTextName[1],
                        ResultScore::mTextName[2]};
    // Score attack starts with a copy of the same three text keys, so a later change to one list
    // does not reach the other.
    result->textNameScoreAttack = result->textName;

    GameObject* post = l.Group(resultObj, "postResult", {0, 0, 0}, false);
    l.Add(post, "post_label", "post_label_jp", {-70, 160, 0});
    result->postNo = Digits(l, post, "postNo", "num_gold_", 1, 56, {100, 160, 0});
    // Three columns at x = -240, 0 and 240. The shot pictures count from 1 while throwScore counts
    // from 0, so throwScore[0] stands under "label_shot_1_jp".
    for (int i = 0; i < 3; ++i) {
        float x = -240 + 240 * float(i);
        l.Add(post, "shot_label", "label_shot_" + std::to_string(i + 1) + "_jp", {x, 70, 0});
        result->throwScore.push_back(
            Digits(l, post, "throwScore" + std::to_string(i), "num_w_", 2, 36, {x, 20, 0}));
    }
    l.Add(post, "total_label", "label_total_jp", {-130, -70, 0});
    result->postSumScore = Digits(l, post, "postSumScore", "num_gold_", 3, 48, {80, -70, 0});
    GameObject* limit = l.Group(post, "limit", {0, -150, 0});
    auto* limits = limit->AddComponent<GameLimitNumbers>();
    limits->titleSprite = l.SpriteOf(l.Add(limit, "title", "label_time_jp", {-120, 0, 0}));
    // Minutes and seconds share one counter of four places, two for each, so 1:05 shows as 01 and
    // 05. The places are fixed by the zero alignment; that is why the two halves can be pushed 9
    // apart to either side afterwards without the next number closing the gap.
    limits->timeNumbers = Digits(l, limit, "time", "num_w_", 4, 32, {60, 0, 0},
                                 NumberCounter::Type::ZeroAligned, 0.8f);
    // Room for the colon between the minutes and the seconds.
    for (size_t i = 0; i < limits->timeNumbers->numbers.size(); ++i)
        if (Sprite* d = limits->timeNumbers->numbers[i].Get())
            d->GetTransform().Translate({i < 2 ? -9.0f : 9.0f, 0, 0});
    // The arrow count is centred on the same point as the time, and the title sprite serves both,
    // so GameLimitNumbers has to show one set of digits and hide the other, the colon included.
    limits->strokeNumbers = Digits(l, limit, "strokes", "num_w_", 1, 32, {60, 0, 0});
    limits->timeComma = l.Add(limit, "comma", "label_colon", {60, 0, -1});
    limits->strokeTitleSpriteName = "label_arrows";
    result->limitNumbers = limits;
    result->postResult = post;
    result->nextButton =
        &l.AddButton(post, "ResultNext", "btn_next_jp", {0, -235, 0}, resultObj, "PushOK")
             ->Object();

    // The order is fixed: resultScore[0] is the standard page and resultScore[1] the score attack
    // page.
    result->resultScore.push_back(BuildCourseResult(l, resultObj, false, resultObj));
    result->resultScore.push_back(BuildCourseResult(l, resultObj, true, resultObj));

    // At z = -2 the notice lies in front of the result pages, whose parts go no nearer than -1, so
    // it can open over them.
    GameObject* open = l.Group(resultObj, "CourseOpenWindow", {0, 0, -2}, false);
    l.Add(open, "window", "window_navy_s", {0, 0, 1});
    result->text = l.AddText(open, "text", ResultScore::mTextName[0], 1, {0, 30, 0}, 30, 520);
    l.AddButton(open, "CourseOpenOK", "btn_ok_jp", {0, -110, 0}, resultObj, "PushOK");
}

// Both buttons call the manager's object and not this screen, so Retry and BackToCouseSelect must
// exist there, spelled exactly like this.
void BuildFailedGUI(MenuLayout& l, GameObject* failObj, GameObject* manager) {
    l.Blocker(failObj, "blocker", 0.4f);
    l.Add(failObj, "window", "window_navy_m", {0, 0, 2});
    l.Add(failObj, "title", "course_failure_jp", {0, 170, 0});
    l.AddText(failObj, "text", "course_failed", 1, {0, 20, 0}, 30, 640);
    l.AddButton(failObj, "FailRetry", "btn_retry_jp", {-170, -160, 0}, manager, "Retry");
    l.AddButton(failObj, "FailBack", "btn_back_jp", {170, -160, 0}, manager, "BackToCouseSelect");
}

// Builds one post from its table entry, from the world to the screens. Later parts need pointers
// from earlier ones: the arrow hangs on the archer's bow, the player's camera follows the archer,
// the arrow is given its camera, and the screens are given the archer.
void BuildCourseScene(Engine& e, const PostData& post) {
    AddSceneManagers(e);
    e.CreateObject("StageCameraManager")->AddComponent<StageCameraManager>();
    float far = 0;
    // The range is built to suit the farthest target: targets at z = 18, 30 and 50 give far = 50.
    // A post without targets leaves it at 0.
    for (const TargetData& t : post.targets) far = std::max(far, t.z);
    art::RangeParts range = art::BuildRange(e, far);
    range.root->AddComponent<WindFlag>()->cloth = range.flagCloth;

    // The archer on the line, facing down the range.
    GameObject* archer = e.CreateObject("Player");
    auto* player = archer->AddComponent<Player>();
    art::ArcherParts parts = art::BuildArcher(e, archer);
    player->lookSpeed = 4;
    player->arrowPower = 60;
    player->drawBowTime = 0.8f;
    player->drawBowMaxDistance = 0.42f;
    player->shotAddRotation = {-4, 2, 0};
    player->shotEndRotationCount = 0.3f;
    // The pad's reach covers the range's width and a little more than any post needs.
    player->leftMax = player->rightMax = 20;
    player->upMax = 12;
    player->downMax = 8;
    player->gen = parts.gen;
    player->genBone = parts.bone;
    player->bowString = parts.string;
    player->AimPointer = parts.aimPointer;
    // A child of the archer, 40 ahead and 1.5 up, so it swings round as the archer turns and the
    // camera looking at it turns too.
    GameObject* look = e.CreateObject("LookPoint", archer);
    look->GetTransform().SetLocalPosition({0.1f, 1.5f, 40});
    e.CreateObject("PlayerManager")->AddComponent<PlayerManager>()->playerObj = archer;

    // Hangs on the bow so that it follows the aim. The tip's collider is centred on this object's
    // origin, so the offset places the tip, and the shaft runs back from there towards the string.
    GameObject* arrowObj = e.CreateObject("Arrow", parts.bow);
    arrowObj->GetTransform().SetLocalPosition({0, 0, art::kArrowLength - 0.13f});
    auto* body = arrowObj->AddComponent<Rigidbody>();
    // Kinematic while it is on the bow: otherwise gravity would pull it away from its parent. It
    // has to be made dynamic, or moved by code, when it is shot.
    body->SetKinematic(true);
    body->SetMass(0.025f);
    auto* tipCollider = arrowObj->AddComponent<SphereCollider>(Vec3{}, 0.02f);
    // A trigger reports what the tip enters without a collision response, so the arrow is not
    // bounced off the target's face.
    tipCollider->SetTrigger(true);
    art::BuildArrowModel(e, arrowObj);
    auto* arrow = arrowObj->AddComponent<Arrow>();
    arrow->depressionLength = 0.12f;
    player->arrow = arrowObj;
    // The trail is an object of its own at the root, so its line does not swing with the bow or
    // the arrow. It runs from thin and clear to wider and half opaque, and stays hidden until the
    // player shows it.
    GameObject* trailObj = e.CreateObject("ArrowTrail");
    auto* trail = trailObj->AddComponent<LineRenderer>();
    trail->startWidth = 0.002f;
    trail->endWidth = 0.02f;
    trail->startColor = Color(1, 1, 1, 0);
    trail->endColor = Color(1, 1, 1, 0.55f);
    trail->visible = false;
    player->trail = trail;

    // The cameras: behind the right shoulder, and beside the target an arrow hit.
    GameObject* pcObj = e.CreateObject("PlayerCamera");
    // Only this camera is tagged as the main one; the arrow's camera is reached through the
    // pointer the arrow gets below.
    pcObj->SetTag("MainCamera");
    auto* pcam = pcObj->AddComponent<Camera>();
    pcam->clearColor = kSky;
    pcam->nearClip = 0.05f;
    pcam->farClip = 1500;
    pcam->fieldOfView = 40;
    auto* playerCamera = pcObj->AddComponent<course::PlayerCamera>();
    playerCamera->chaseTarget = archer;
    playerCamera->SetLookTarget(look);
    playerCamera->positionOffset = {0.85f, 2.1f, -3.1f};
    playerCamera->drowBowPositionOffset = {-0.55f, -0.38f, 2.3f};
    GameObject* acObj = e.CreateObject("ArrowCamera");
    auto* acam = acObj->AddComponent<Camera>();
    acam->clearColor = kSky;
    acam->nearClip = 0.05f;
    acam->farClip = 1500;
    // A narrower view than the player camera's 40 degrees, so the target fills more of the
    // picture.
    acam->fieldOfView = 32;
    auto* arrowCamera = acObj->AddComponent<ArrowCamera>();
    arrowCamera->positionOffset = {1.3f, -0.35f, -1.0f};
    arrowCamera->lookAtOffset = {0, 0, 0};
    arrow->arrowCamera = acObj;

    // The targets on their hinges.
    GameObject* mapObj = e.CreateObject("MapObject");
    auto* map = mapObj->AddComponent<MapObjectManager>();
    // The rule is compared letter by letter with the table's spelling, "Oder" included. Any other
    // word matches none of the three and leaves the manager's default type. The loop, random and
    // time settings are copied whatever the rule is.
    if (post.rule == "Oder") map->activeType = MapObjectManager::TargetActivType::Oder;
    if (post.rule == "Random") map->activeType = MapObjectManager::TargetActivType::Random;
    if (post.rule == "Time") map->activeType = MapObjectManager::TargetActivType::Time;
    map->oderLoopFlg = post.loop;
    map->ramdomNum = post.randomNum;
    map->timePunctuation = post.timePunctuation;
    for (const TargetData& entry : post.targets) {
        GameObject* hinge = e.CreateObject("hinge_" + entry.name, mapObj);
        hinge->GetTransform().SetLocalPosition({entry.x, 0, entry.z});
        // A zero moveTo marks a target that stands still and gets no mover. The mover goes on the
        // hinge and not on the target, so the stand travels with the face, there and back.
        if (entry.moveTo.SqrLength() > 0) {
            auto* move = hinge->AddComponent<MoveObj>();
            move->moveTo = entry.moveTo;
            move->moveTime = entry.moveTime;
            move->loopType = LoopType::PingPong;
            move->easeType = EaseType::EaseInOutSine;
        }
        GameObject* t = e.CreateObject(entry.name, hinge);
        t->SetTag("Target");
        t->GetTransform().SetLocalPosition({0, art::kTargetHeight, 0});
        t->AddComponent<BoxCollider>(Vec3{}, Vec3{art::kTargetFace, art::kTargetFace, 0.02f});
        auto* target = t->AddComponent<Target>();
        target->pointMagnification = entry.magnification;
        art::BuildTargetModel(e, t, hinge);
        // Every target joins targetOder in the order of the table, which is therefore the order of
        // play for an ordered post. Groups 0, 1 and 2 add it to the near, medium or distant list
        // as well; a target of group 1 is in targetOder and targetMedium, one of another group in
        // targetOder alone.
        map->targetOder.push_back(target);
        if (entry.group == 0) map->targetNear.push_back(target);
        if (entry.group == 1) map->targetMedium.push_back(target);
        if (entry.group == 2) map->targetDistant.push_back(target);
    }

    // Before the screens, so the post has faded in when the start screen looks.
    e.CreateObject("StageManager")->AddComponent<StageManager>();

    // The post's screens; the third one (the start) opens first.
    MenuLayout l = MenuLayout::Begin(e, "CourseGUI");
    // Made before the screens because the failure screen's buttons need it as their target; its
    // list of screens is filled at the end, once all four exist.
    GameObject* managerObj = e.CreateObject("InGameGUIManager");
    auto* gui = managerObj->AddComponent<InGameGUIManager>();
    gui->player = archer;
    GameObject* mainObj = l.Group(nullptr, "MainGUI", {0, 0, 0}, false);
    auto* main = mainObj->AddComponent<MainGUI>();
    main->GUI = mainObj;
    AnalogKey* key = nullptr;
    BuildMainGUI(l, l.root, main, mainObj, key);
    GameObject* resultObj = l.Group(nullptr, "ResultGUI", {0, 0, -10}, false);
    auto* result = resultObj->AddComponent<ResultGUI>();
    result->GUI = resultObj;
    BuildResultGUI(l, result, resultObj);
    GameObject* startObj = l.Group(nullptr, "GameStartGUI", {0, 0, -5}, false);
    auto* start = startObj->AddComponent<GameStartGUI>();
    start->GUI = startObj;
    BuildStartGUI(l, start, startObj);
    GameObject* failObj = l.Group(nullptr, "MissionFaldeGUI", {0, 0, -10}, false);
    auto* fail = failObj->AddComponent<MissionFaldeGUI>();
    fail->GUI = failObj;
    BuildFailedGUI(l, failObj, managerObj);
    // The position in this array matters: the start screen must stay at index 2 to be the one that
    // opens first, so add new screens at the end.
    gui->guiArray = {main, result, start, fail};
    gui->mainGUI = main;
}

}  // namespace

// Only registers builders; no post is built until its scene is loaded. Each builder holds its own
// copy of the post's data, so it does not depend on the loop variable or on the table staying
// unchanged.
void RegisterCourseScenes(Engine& engine) {
    RegisterCourseScript();
    const CourseTable& table = CourseTable::Shared();
    for (const CourseData& c : table.Courses())
        for (const PostData& p : c.posts)
            engine.RegisterScene(p.info.sceneName, [p](Engine& e) { BuildCourseScene(e, p); });
    // An empty table is logged and nothing more: the program goes on without course scenes. A
    // course that has no posts is not caught here, and simply adds no scene.
    if (table.Courses().empty())
        Log::Error("RegisterCourseScenes: the course table lists no course");
}

}  // namespace darts
