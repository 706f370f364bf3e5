/*
 * Builds the visible parts of a match, from HUD to message windows, as game objects under one
 * root, and hands pointers to them to the HUD and the effects director, which drive them
 * afterwards. BuildMatchOverlay finds its two controllers, sets up the interface camera and root,
 * then runs the section builders in turn. They share one Builder, whose helpers make elements,
 * digit counters and the two kinds of bouncing animation. Animations report their end to the
 * director by method name, so those strings must match the names it answers to. The director also
 * receives the length of the motions, summed from the same time tables the animations use.
 */
#include "scenes/match_overlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/auto_scale.h"
#include "core/auto_text_setter.h"
#include "core/button_sound_event.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/production_manager.h"
#include "presentation/widgets/bouncing_animations.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/match_menus.h"
#include "scenes/screen_parts.h"

namespace darts {

namespace {

// Design picture: 1280 x 720, positions below are relative to its centre.
constexpr float kDesignW = 1280, kDesignH = 720;

// Depths: a smaller z is drawn in front.
// The round's label and number, one row at the top right of the middle: the middle itself
// is where the board's 20 goes when the camera closes in on a dart low on the board.
const Vec3 kRoundLabelPos{160, 308, 0}, kRoundCountPos{270, 308, 0};
constexpr float kRoundLabelScale = 0.8f;

// These are the z offsets of the layers under the root. Parts inside a layer use small negative
// offsets of their own, down to -3 in the HUD and the banners, so the gaps must stay wider than
// that. With the cover at -5, a bust mark at -3 is still behind it.
constexpr float kHudZ = 0, kCoverZ = -5, kEffectZ = -10, kBannerZ = -20, kWindowZ = -30,
                kPauseZ = -40, kResultZ = -50;

// What the build functions share. The scaler is handed on by Add, so it has to be set before the
// first element is made; minScale is needed by Text alone.
struct Builder {
    Engine& e;
    ScreenScaler* scaler = nullptr;
    float minScale = 1;

    // An element or a part of one: a sprite (possibly empty, for groups) that scales with
    // the screen; a part follows its element as one layout.
    GameObject* Add(GameObject* parent, const std::string& name, const std::string& sprite,
                    Vec3 pos, bool active = true) {
        return AddScreenElement(e, scaler, parent, name, sprite, pos, active);
    }
    // A plain group to show and hide parts together; its children place themselves on the
    // screen by both axes.
    GameObject* Group(GameObject* parent, const std::string& name, Vec3 pos, bool active = true) {
        return AddScreenGroup(e, parent, name, pos, active);
    }
    // Callers use the result without a null check, so pass objects that carry a Sprite, such as
    // those made by Add, even with an empty sprite name.
    Sprite* SpriteOf(GameObject* o) { return o->GetComponent<Sprite>(); }

    // A counter with count digits of prefix, spaced step apart and centred on its object.
    NumberCounter* Counter(GameObject* parent, const std::string& name, const std::string& prefix,
                           int count, float step, Vec3 pos, bool active = true,
                           NumberCounter::Type align = NumberCounter::Type::RightAligned) {
        // The counter's own object has no picture; it groups the digits, so that showing or hiding
        // it switches the whole number at once.
        GameObject* o = Add(parent, name, "", pos, active);
        auto* c = o->AddComponent<NumberCounter>();
        c->baseSpriteName = prefix;
        c->align = align;
        for (int i = 0; i < count; ++i) {
            // Centres the row on the object: 3 digits with step 54 stand at -54, 0 and 54, and 2
            // digits with step 40 at -20 and 20. Index 0 is the leftmost digit.
            float x = (float(i) - float(count - 1) / 2) * step;
            GameObject* d = Add(o, "num" + std::to_string(i), prefix + "0", {x, 0, 0});
            c->numbers.push_back(SpriteOf(d));
        }
        // Has to come after the loop, since the counter needs its digits before it can show a
        // number.
        c->SetNum(0);
        return c;
    }

    // The three widths of a total: one, two and three digits at the same place.
    std::array<NumberCounter*, 3> Total(GameObject* parent, const std::string& prefix, Vec3 pos,
                                        float step) {
        // The three counters overlap, so just the one-digit form starts active. Whoever shows a
        // total has to keep a single width active at a time.
        return {Counter(parent, "NumSingle", prefix, 1, step, pos),
                Counter(parent, "NumDouble", prefix, 2, step, pos, false),
                Counter(parent, "NumTriple", prefix, 3, step, pos, false)};
    }

    // Turns two parallel lists into the steps of a fall, pairing steps[i] with times[i]. The times
    // must be at least as many as the steps, because the loop runs over the steps and does not
    // check the other list.
    FallBouncingAnimation* Fall(GameObject* o, std::vector<Vec2> steps, std::vector<float> times,
                                GameObject* target, const std::string& endMethod) {
        auto* f = o->AddComponent<FallBouncingAnimation>();
        f->easeType = EaseType::EaseOutQuad;
        for (size_t i = 0; i < steps.size(); ++i) {
            FallBouncingAnimation::FallBouncingAnimationData d;
            d.targetPositions = {steps[i].x, steps[i].y, 0};
            d.moveTimes = times[i];
            // The end call goes on the last step alone, so that it belongs to the whole motion and
            // not to one bounce. An empty endMethod is passed through as it is, as for the result
            // message.
            if (i + 1 == steps.size()) {
                d.targetObject = target;
                d.methodName = endMethod;
            }
            f->fallBouncingAnimationData.push_back(d);
        }
        return f;
    }

    // Prepares an element that grows from nothing to full size in the given seconds and then
    // reports to endMethod on target. The default ease overshoots a little before it settles.
    ScaleBouncingAnimation* Pop(GameObject* o, float seconds, GameObject* target,
                                const std::string& endMethod,
                                EaseType ease = EaseType::EaseOutBack) {
        // Starting at zero width and height keeps the element from flashing up at full size when
        // it is activated, before the animation has begun to grow it.
        o->GetTransform().SetLocalScale({0, 0, 1});
        auto* s = o->AddComponent<ScaleBouncingAnimation>();
        s->lastScale = {1, 1};
        s->scalingTime = seconds;
        s->easeType = ease;
        s->targetObject = target;
        s->methodName = endMethod;
        return s;
    }

    // Text in the opponent's window: a paged resource in the device's language.
    AutoTextSetter* Text(GameObject* parent, const std::string& file, int pages, Vec3 pos) {
        // The text object is made directly and not through Add, so it gets no Sprite and is not
        // handed the ScreenScaler.
        GameObject* o = e.CreateObject("Text", parent);
        o->GetTransform().SetLocalPosition(pos);
        o->AddComponent<AutoScaleSprite>();
        auto* mesh = o->AddComponent<TextMesh>();
        // Font size and wrap width are scaled here by minScale, fixed when the overlay is built.
        // On a 1920 x 1080 screen minScale is 1.5, which gives size 45 and a width of 885. Both
        // must use the same factor, or lines would break at other words on other screens.
        mesh->SetFontSize(30 * minScale);
        mesh->SetBold(true);
        mesh->SetAnchor(TextMesh::Anchor::MiddleLeft);
        mesh->SetAlignment(TextMesh::Alignment::Left);
        mesh->SetMaxWidth(590 * minScale);
        mesh->SetColor(Color::Hex(0xF2EEE3));
        auto* t = o->AddComponent<AutoTextSetter>();
        t->textFileName = file;
        t->pageNum = pages;
        return t;
    }
};

// A banner's fall: in from above the screen, a short bounce, a rest; one second in all, the
// time the match's turn timing counts on.
const std::vector<Vec2> kBannerSteps = {{0, 60}, {0, 84}, {0, 60}, {0, 60}};
// Also used with the step lists of the Black Jack window and the message windows, so each of those
// lists needs four entries too. A changed time alters all of these motions and the lengths
// reported in BuildBanners.
const std::vector<float> kBannerTimes = {0.45f, 0.15f, 0.15f, 0.25f};
// The stamps drop onto the place the director gave them.
const std::vector<Vec2> kStampSteps = {{0, 90}, {0, 0}, {0, 18}, {0, 0}, {0, 0}};
// The zero first time puts the stamp 90 above its place at once; it then drops in 0.18 s, hops 18
// up and back, and rests for 0.26 s. The sum is 0.6 s, which BuildEffects reports as
// effectMotionTime.
const std::vector<float> kStampTimes = {0.0f, 0.18f, 0.08f, 0.08f, 0.26f};

// Builds one group for each rule set, each inactive so that the HUD can show the one the match
// needs, then the touch cover and the pause screen. The zero-one and Black Jack groups have their
// own round counter and gauge, so the HUD holds separate references for each.
void BuildHud(Builder& b, GameObject* root, DartsInGameGUIManager& hud) {
    GameObject* main = b.Group(root, "HUD", {0, 0, kHudZ});
    hud.mainGUI = main;

    // --- Zero-one ---
    GameObject* zo = b.Group(main, "ZeroOneUI", {}, false);
    hud.dartsZeroOneUI = zo;
    b.Add(zo, "PlayerName", "hud_name_player_jp", {-456, 302, 0});
    GameObject* pPlate = b.Add(zo, "PlayerPlate", "hud_plate_pc", {-456, 190, 0});
    auto pTotal = b.Total(pPlate, "num_hud_pc_", {0, -4, -1}, 54);
    hud.DartsZeroOnePlayerNumSingle = pTotal[0];
    hud.DartsZeroOnePlayerNumDouble = pTotal[1];
    hud.DartsZeroOnePlayerNumTriple = pTotal[2];
    GameObject* eName = b.Add(zo, "EnemyName", "zeroone_score_name_1_jp", {456, 302, 0});
    // Slot 0 is the zero-one name plate; slot 1 is filled with the Black Jack one below. Both have
    // to be set for the opponent's name to be changed in either mode.
    hud.enemyNameSprites[0] = b.SpriteOf(eName);
    GameObject* ePlate = b.Add(zo, "EnemyPlate", "hud_plate_npc", {456, 190, 0});
    auto eTotal = b.Total(ePlate, "num_hud_npc_", {0, -4, -1}, 54);
    hud.DartsZeroOneEnemyNumSingle = eTotal[0];
    hud.DartsZeroOneEnemyNumDouble = eTotal[1];
    hud.DartsZeroOneEnemyNumTriple = eTotal[2];
    // The number beside its label, both above the lamps' arm.
    b.SpriteOf(b.Add(zo, "RoundLabel", "hud_label_round_jp", kRoundLabelPos))
        ->SetScale({kRoundLabelScale, kRoundLabelScale, 1});
    hud.zeroOneRoundCount = b.Counter(zo, "RoundCount", "num_w_", 2, 40, kRoundCountPos, true,
                                      NumberCounter::Type::CenterAligned);
    GameObject* tray = b.Add(zo, "DartsFrame", "darts_arrow_table_pc", {-516, -274, 0});
    hud.frameSprite[0] = b.SpriteOf(tray);
    for (int i = 0; i < 3; ++i) {
        GameObject* icon =
            b.Add(tray, "darts" + std::to_string(i), "darts_arrow_pc", {float(i - 1) * 56, 0, -1});
        // Both lists are filled in the same pass, left to right, so one index means the same dart
        // as an object and as a sprite.
        hud.dartsShotNum.push_back(icon);
        hud.zeroOneShotSprite.push_back(b.SpriteOf(icon));
    }
    GameObject* gauge = b.Add(zo, "TimeGauge", "hud_gauge_frame", {0, -316, 0});
    // The bar is an empty parent at the gauge's left end: -170 is half of the 340 that the fill
    // spans. The HUD gets this parent and not the fill, so whatever it does to the bar leaves the
    // fill's own stretch of 340 / 16 = 21.25 untouched.
    GameObject* bar = b.Add(gauge, "Bar", "", {-170, 0, -1});
    GameObject* fill = b.Add(bar, "Fill", "hud_gauge_fill", {0, 0, 0});
    b.SpriteOf(fill)->SetScale({340.0f / 16.0f, 1, 1});
    hud.ZeroOneTimeGauge = bar;
    hud.zeroOneClearUI = {tray, gauge};

    // --- Black Jack ---
    GameObject* bj = b.Group(main, "BlackJackUI", {}, false);
    hud.dartsBlackJackUI = bj;
    // One row for each side, so that both are built by the same loop. dir is 1 for the player and
    // -1 for the opponent; offsets multiplied by it are mirrored, and its sign also tells the
    // sides apart.
    struct Side {
        const char* tag;
        float x;  // the plate's centre; the other parts mirror around it
        float dir;
        const char* plate;
        const char* slot;
        const char* digits;
    } sides[] = {{"Player", -456, 1, "hud_plate_pc", "hud_slot_pc", "num_hud_pc_"},
                 {"Enemy", 456, -1, "hud_plate_npc", "hud_slot_npc", "num_hud_npc_"}};
    for (const Side& s : sides) {
        bool player = s.dir > 0;
        std::string tag = s.tag;
        GameObject* name =
            b.Add(bj, tag + "Name", player ? "hud_name_player_jp" : "zeroone_score_name_1_jp",
                  {s.x, 302, 0});
        if (!player) hud.enemyNameSprites[1] = b.SpriteOf(name);
        GameObject* plate = b.Add(bj, tag + "Plate", s.plate, {s.x, 190, 0});
        auto total = b.Total(plate, s.digits, {0, -4, -1}, 54);
        // The mark sits on the plate's lower edge, under the digits, so the total that
        // busted stays readable.
        GameObject* bust = b.Add(plate, "Bust", "hud_bust_jp", {0, -56, -3}, false);
        b.SpriteOf(bust)->SetScale({0.8f, 0.8f, 1});
        // Collected per slot and copied to the HUD at the end of the pass. single and dbl run from
        // the left slot to the right one, so the same index in both means the same slot.
        std::vector<Weak<GameObject>> single, dbl, hyphens;
        for (int i = 0; i < 3; ++i) {
            // Slots stand 84 apart around the plate's centre: for the player at -540, -456 and
            // -372. These offsets are not mirrored, so slot 0 is the left one on both sides.
            GameObject* slot = b.Add(bj, tag + "Slot" + std::to_string(i), s.slot,
                                     {s.x + float(i - 1) * 84, 72, 0});
            // The counters and the hyphen lie at the same place in the slot and start hidden, so
            // an untouched slot is empty. The lists hold the counters' objects, not the counters,
            // as it is the objects that are shown and hidden.
            single.push_back(
                &b.Counter(slot, "PreScoreSingle", "num_w_", 1, 36, {0, 0, -1}, false)->Object());
            // Two full-size digits are wider than the slot's face.
            NumberCounter* two =
                b.Counter(slot, "PreScoreDouble", "num_w_", 2, 27, {0, 0, -1}, false);
            // Scales the digits themselves to fit the tighter step of 27, leaving the counter's
            // object at its own scale.
            for (Weak<Sprite>& d : two->numbers) d->SetScale({0.78f, 0.78f, 1});
            dbl.push_back(&two->Object());
            // Inserting at the front reverses the order: hyphens[0] belongs to the right slot and
            // hyphens[2] to the left one, the opposite of single and dbl. Code that indexes these
            // lists together has to allow for it.
            hyphens.insert(hyphens.begin(), b.Add(slot, "Hyphen", "hud_hyphen", {0, 0, -1}, false));
        }
        // The game points stand in the outer column under the slots, the label over the
        // digits: the room's neon sign and rule board sit further in.
        const float gpX = s.x - 70 * s.dir;
        // gpX moves outward from the plate on both sides: -456 - 70 = -526 for the player and 456
        // + 70 = 526 for the opponent.
        GameObject* label = b.Add(bj, tag + "PointsLabel", "hud_label_points_jp", {gpX, 0, 0});
        b.SpriteOf(label)->SetScale({0.75f, 0.75f, 1});
        NumberCounter* gpSingle =
            b.Counter(bj, tag + "GamePointSingle", s.digits, 1, 46, {gpX, -70, 0});
        NumberCounter* gpDouble =
            b.Counter(bj, tag + "GamePointDouble", s.digits, 2, 46, {gpX, -70, 0}, false);
        GameObject* rowTray =
            b.Add(bj, tag + "DartsFrame", player ? "darts_arrow_table_pc" : "darts_arrow_table_npc",
                  {s.x - 60 * s.dir, -274, 0});
        // The icons hang under an extra empty row inside the tray. The HUD receives the row, so it
        // can switch the three icons together while the tray stays.
        GameObject* row = b.Add(rowTray, "Row", "", {0, 0, -1});
        std::vector<Weak<GameObject>> icons;
        for (int i = 0; i < 3; ++i) {
            icons.push_back(b.Add(row, "darts" + std::to_string(i),
                                  player ? "darts_arrow_pc" : "darts_arrow_npc",
                                  {float(i - 1) * 56, 0, 0}));
        }
        // Hands this side's parts to the matching HUD fields. The two branches mirror each other
        // except for frameSprite[1], which takes the player's tray; a part added to one side
        // usually needs its twin in the other.
        if (player) {
            hud.DartsBlackJackPlayerNumSingle = total[0];
            hud.DartsBlackJackPlayerNumDouble = total[1];
            hud.DartsBlackJackPlayerNumTriple = total[2];
            hud.blackJackBustPlayerUI = bust;
            hud.preScorePlayerSingle = single;
            hud.preScorePlayerDouble = dbl;
            hud.PlayerHyphen = hyphens;
            hud.PlayerGamePointNumSingle = gpSingle;
            hud.PlayerGamePointNumDouble = gpDouble;
            hud.frameSprite[1] = b.SpriteOf(rowTray);
            hud.dartsShotBlackJackPlayer = row;
            hud.dartsShotNumBlackJackPlayer = icons;
        } else {
            hud.DartsBlackJackEnemyNumSingle = total[0];
            hud.DartsBlackJackEnemyNumDouble = total[1];
            hud.DartsBlackJackEnemyNumTriple = total[2];
            hud.blackJackBustEnemyUI = bust;
            hud.preScoreEnemySingle = single;
            hud.preScoreEnemyDouble = dbl;
            hud.EnemyHyphen = hyphens;
            hud.EnemyGamePointNumSingle = gpSingle;
            hud.EnemyGamePointNumDouble = gpDouble;
            hud.dartsShotBlackJackEnemy = row;
            hud.dartsShotNumBlackJackEnemy = icons;
        }
    }
    b.SpriteOf(b.Add(bj, "RoundLabel", "hud_label_round_jp", kRoundLabelPos))
        ->SetScale({kRoundLabelScale, kRoundLabelScale, 1});
    hud.blackJackRoundCount = b.Counter(bj, "RoundCount", "num_w_", 2, 40, kRoundCountPos, true,
                                        NumberCounter::Type::CenterAligned);
    GameObject* bjGauge = b.Add(bj, "TimeGauge", "hud_gauge_frame", {0, -316, 0});
    GameObject* bjBar = b.Add(bjGauge, "Bar", "", {-170, 0, -1});
    b.SpriteOf(b.Add(bjBar, "Fill", "hud_gauge_fill", {0, 0, 0}))->SetScale({340.0f / 16, 1, 1});
    hud.bjTimeGauge = bjBar;

    // --- Tutorial ---
    GameObject* tu = b.Group(main, "TutorialUI", {}, false);
    hud.dartsTutorialUI = tu;
    GameObject* tuTray = b.Add(tu, "DartsFrame", "darts_arrow_table_pc", {-516, -274, 0});
    // Five darts share the same tray picture here, so they stand 36 apart, from -72 to 72, in
    // place of 56.
    for (int i = 0; i < 5; ++i) {
        hud.dartsShotNumTutorial.push_back(b.Add(tuTray, "darts" + std::to_string(i),
                                                 "darts_arrow_pc", {float(i - 2) * 36, 0, -1}));
    }

    // Touch cover: invisible, in front of the HUD, swallowing touches while shown.
    GameObject* cover = b.e.CreateObject("TouchCover", root);
    cover->GetTransform().SetLocalPosition({0, 0, kCoverZ});
    auto* coverSprite = cover->AddComponent<Sprite>("px_white");
    coverSprite->SetScale({kDesignW / 8, kDesignH / 8, 1});
    // Fully transparent yet still an active sprite with a Button, so it takes touches without
    // hiding the HUD. It starts inactive; left active, it would block the HUD from the first
    // frame.
    coverSprite->SetAlpha(0);
    cover->AddComponent<AutoScaleBG>();
    cover->AddComponent<Button>();
    cover->SetActive(false);
    hud.touchCover = cover;

    // Pause button and its menu, with the retry and retire confirmations.
    BuildPauseScreen(b.e, root, hud, kPauseZ);
}

// Builds the score pop-ups, the stamps and the awards, all hidden until the director plays them.
// It fills the director's references and finally effectMotionTime.
void BuildEffects(Builder& b, GameObject* root, ProductionManager& pm) {
    GameObject* target = &pm.Object();
    GameObject* fx = b.Group(root, "Effects", {0, 0, kEffectZ});

    GameObject* under = b.Add(fx, "UnderScore", "", {}, false);
    // The animation sits on the parent of the counters, so whichever width is active grows with
    // it.
    pm.UnderScoreAnimation = b.Pop(under, 0.25f, target, "EndUnderScoreAnimation");
    pm.UnderScoreNumSingle = b.Counter(under, "NumSingle", "num_e_pc_", 1, 78, {});
    pm.UnderScoreNumDouble = b.Counter(under, "NumDouble", "num_e_pc_", 2, 78, {}, false);
    pm.UnderScoreNumTriple = b.Counter(under, "NumTriple", "num_e_pc_", 3, 78, {}, false);

    GameObject* center = b.Add(fx, "CenterScore", "", {}, false);
    pm.CenterScoreAnimation = b.Pop(center, 0.25f, target, "EndCenterScoreAnimation");
    pm.CenterScoreNumSingle = b.Counter(center, "NumSingle", "num_e_pc_", 1, 78, {});
    pm.CenterScoreNumDouble = b.Counter(center, "NumDouble", "num_e_pc_", 2, 78, {}, false);

    // A stamp's row names the director's fields through pointers to members, which lets one loop
    // fill different fields. The name has a second use: "Bull" becomes the end method
    // "EndBullAnimation", so renaming a row also changes the call.
    struct StampDef {
        const char* name;
        const char* sprite;
        Weak<FallBouncingAnimation> ProductionManager::*anim;
        Weak<Sprite> ProductionManager::*spriteRef;
    } stamps[] = {
        {"Bull", "e_pc_bull_jp", &ProductionManager::BullAnimation, &ProductionManager::BullSprite},
        {"Double", "e_pc_double_jp", &ProductionManager::DoubleAnimation,
         &ProductionManager::DoubleSprite},
        {"Triple", "e_pc_triple_jp", &ProductionManager::TripleAnimation,
         &ProductionManager::TripleSprite},
        {"Miss", "e_pc_miss_jp", &ProductionManager::MissAnimation, &ProductionManager::MissSprite},
        {"Bust", "e_pc_bust_jp", &ProductionManager::BustAnimation, &ProductionManager::BustSprite},
    };
    for (const StampDef& s : stamps) {
        GameObject* o = b.Add(fx, s.name, s.sprite, {0, 150, -1}, false);
        FallBouncingAnimation* f =
            b.Fall(o, kStampSteps, kStampTimes, target, std::string("End") + s.name + "Animation");
        // Makes the steps offsets from where the stamp stands and not fixed positions. Without it
        // a stamp would land at the group's centre wherever the director had placed it.
        f->relativeSteps = true;
        pm.*s.anim = f;
        pm.*s.spriteRef = b.SpriteOf(o);
    }

    struct AwardDef {
        const char* name;
        const char* sprite;
        Weak<ScaleBouncingAnimation> ProductionManager::*anim;
        Vec3 pos;
    } awards[] = {
        {"LowTon", "e_lowton_jp", &ProductionManager::LowTonAnimation, {}},
        {"HighTon", "e_highton_jp", &ProductionManager::HighTonAnimation, {}},
        {"HatTrick", "e_hattrick_jp", &ProductionManager::HatTrickAnimation, {0, 40, -2}},
        {"Ton80", "e_ton80_jp", &ProductionManager::Ton80Animation, {0, 20, -2}},
    };
    for (const AwardDef& a : awards) {
        GameObject* o = b.Add(fx, a.name, a.sprite, a.pos, false);
        pm.*a.anim = b.Pop(o, 0.35f, target, std::string("End") + a.name + "Animation");
    }
    // Summed from the table so that the reported time follows any change to the stamps' motion.
    // The awards grow in 0.35 s, within the 0.6 s this gives.
    pm.effectMotionTime = 0;
    for (float t : kStampTimes) pm.effectMotionTime += t;
}

// Builds the falling round and turn banners, the final win, lose and draw banners and the Black
// Jack result window. They are inactive until played.
void BuildBanners(Builder& b, GameObject* root, ProductionManager& pm) {
    GameObject* target = &pm.Object();
    GameObject* banners = b.Group(root, "Banners", {0, 0, kBannerZ});
    // Each waits above the screen; the chain drops it onto its rest.
    Vec3 above{0, 520, 0};
    GameObject* round = b.Add(banners, "Round", "banner_round_jp", above, false);
    pm.RoundAnimation = b.Fall(round, kBannerSteps, kBannerTimes, target, "EndRoundAnimation");
    // The round's number sits on the plaque at the banner's right end.
    pm.RoundNum = b.Counter(round, "RoundNum", "num_gold_", 1, 60, {236, 4, -1});
    GameObject* pt = b.Add(banners, "PlayerTurn", "banner_turn_pc_jp", above, false);
    pm.PlayerTurnAnimation =
        b.Fall(pt, kBannerSteps, kBannerTimes, target, "EndPlayerTurnAnimation");
    GameObject* et = b.Add(banners, "EnemyTurn", "banner_turn_npc_jp", above, false);
    pm.EnemyTurnAnimation = b.Fall(et, kBannerSteps, kBannerTimes, target, "EndEnemyTurnAnimation");
    float chain = 0;
    for (float t : kBannerTimes) chain += t;
    // The sum is 0.45 + 0.15 + 0.15 + 0.25 = 1 s. One value serves all four fields because the two
    // kinds of window fall with kBannerTimes as well; giving one of them its own times would need
    // its own sum here.
    pm.roundMotionTime = pm.turnMotionTime = pm.blackJackWindowMotionTime =
        pm.messageWindowMotionTime = chain;

    struct FinalDef {
        const char* name;
        const char* sprite;
        Weak<ScaleBouncingAnimation> ProductionManager::*anim;
    } finals[] = {{"Win", "banner_win_jp", &ProductionManager::WinAnimation},
                  {"Lose", "banner_lose_jp", &ProductionManager::LoseAnimation},
                  {"Draw", "banner_draw_jp", &ProductionManager::DrawAnimation}};
    // The final banners do not fall: they grow in place over 0.5 s, a time that is not part of the
    // chain above.
    for (const FinalDef& f : finals) {
        GameObject* o = b.Add(banners, f.name, f.sprite, {0, 120, -1}, false);
        pm.*f.anim = b.Pop(o, 0.5f, target, std::string("End") + f.name + "Animation");
    }

    // The Black Jack round-result window: the window is its own moving element.
    GameObject* win = b.Add(banners, "BlackJackWindow", "window_bj_result", {0, 560, -2}, false);
    // The director gets the window's object as well as its animation, and below the counters and
    // sprites that change with the result. The result and point pictures set here are just the
    // starting ones.
    pm.blackJackWindow = win;
    pm.blackJackWindowAnimation =
        b.Fall(win, {{0, 0}, {0, 24}, {0, 0}, {0, 0}}, kBannerTimes, target, "EndBlackJackWindow");
    b.Add(win, "RoundLabel", "hud_label_round_jp", {-50, 122, -1});
    pm.blackJackRoundNumCounter = b.Counter(win, "RoundNum", "num_gold_", 1, 60, {90, 122, -1});
    pm.blackJackResult = b.SpriteOf(b.Add(win, "Result", "bj_result_draw_jp", {0, 30, -1}));
    // Each side is a number with its label 118 to the right: -215 and -97 for the player, 45 and
    // 163 for the opponent. Move them in pairs to keep that spacing.
    pm.blackJackGamePointNumPlayer =
        b.Counter(win, "PointPlayer", "num_hud_pc_", 1, 54, {-215, -92, -1});
    pm.blackJackPointPlayer =
        b.SpriteOf(b.Add(win, "LabelPlayer", "bj_result_point_jp", {-97, -92, -1}));
    pm.blackJackGamePointNumEnemy =
        b.Counter(win, "PointEnemy", "num_hud_npc_", 1, 54, {45, -92, -1});
    pm.blackJackPointEnemy =
        b.SpriteOf(b.Add(win, "LabelEnemy", "bj_result_point_jp", {163, -92, -1}));
}

// Builds the opponent's three speech windows from one table. They share frame, fall, portrait and
// text layout, and differ in text resource, page count and end method.
void BuildMessageWindows(Builder& b, GameObject* root, ProductionManager& pm) {
    GameObject* target = &pm.Object();
    GameObject* windows = b.Group(root, "MessageWindows", {0, 0, kWindowZ});
    struct WindowDef {
        const char* name;
        const char* text;
        int pages;
        const char* end;  // empty: the controller hides it
    } defs[] = {
        {"EnemyMessage", "EnemyMessage", 3, "EndEnemyMessageWindowAnimation"},
        {"BeginingMessage", "EnemyBeginingMessage", 1, "EndBeginingEnemyMessageWindowAnimation"},
        {"ResultMessage", "EnemyResultMessage", 1, ""}};
    for (const WindowDef& d : defs) {
        // Falls from above onto the lower middle of the screen, clear of the trays and gauge.
        GameObject* w = b.Add(windows, d.name, "window_message", {0, 560, 0}, false);
        b.SpriteOf(w)->SetScale({0.95f, 0.95f, 1});
        // From 560 the window drops to -155, rises to -135, drops back and rests. These four
        // positions pair with the four banner times.
        FallBouncingAnimation* fall =
            b.Fall(w, {{0, -155}, {0, -135}, {0, -155}, {0, -155}}, kBannerTimes, target, d.end);
        GameObject* portrait = b.Add(w, "Portrait", "npc_message_icon_0", {-296, 3, -1});
        b.SpriteOf(portrait)->SetScale({0.93f, 0.93f, 1});
        // The text is anchored at its left edge: from -190 with a wrap width of 590 it reaches 400
        // in design units, clear of the portrait at -296.
        AutoTextSetter* text = b.Text(w, d.text, d.pages, {-190, 3, -1});
        // Held as a std::string so that the comparisons below look at the characters; two const
        // char pointers would be compared by address.
        std::string name = d.name;
        if (name == "EnemyMessage") {
            pm.enemyMessageWindowAnimation = fall;
            pm.enemyMessageWindowText = text;
            pm.charaImage = b.SpriteOf(portrait);
        } else if (name == "BeginingMessage") {
            pm.enemyStartMessageAnimation = fall;
            pm.enemyStartMessage = text;
            pm.startMessageCharaImage = b.SpriteOf(portrait);
        } else {
            // Takes any name not matched above. A fourth row in the table without a branch of its
            // own would replace the result window's references.
            pm.resultMessageAnimation = fall;
            pm.resultMessageText = text;
            pm.resultCharaImage = b.SpriteOf(portrait);
        }
    }
}

}  // namespace

void BuildMatchOverlay(Engine& engine, GameObject* parent, DartsInGameGUIManager* hud,
                       ProductionManager* production) {
    // A null argument means a search of the scene, so both components must already exist by then.
    // BuildMatchScene creates them first and passes them in.
    if (!hud) hud = engine.FindComponent<DartsInGameGUIManager>();
    if (!production) production = engine.FindComponent<ProductionManager>();
    // Checked before anything is created, so a failed call logs the error and leaves the scene as
    // it was.
    if (!hud || !production) {
        Log::Error("BuildMatchOverlay: the scene needs the HUD and the effects director first");
        return;
    }
    UICamera* camera = nullptr;
    // Uses the camera that the scene has already made, as BuildMatchScene does, and creates one
    // only when no UICamera is found on that object.
    if (GameObject* cam = engine.Find("GUICamera")) camera = cam->GetComponent<UICamera>();
    if (!camera) camera = engine.CreateObject("GUICamera")->AddComponent<UICamera>();
    camera->scaleMode = UICamera::ScaleMode::PixelPerfect;

    const Input& input = engine.GetInput();
    Vec2 screen{float(input.ScreenWidth()), float(input.ScreenHeight())};
    // A screen without a usable size falls back to the design picture. A width of 0 would
    // otherwise make minScale 0, and with it the font size and wrap width of the messages.
    if (!(screen.x >= 1 && screen.y >= 1)) screen = {kDesignW, kDesignH};

    GameObject* root = engine.CreateObject("MatchOverlay", parent);
    // In pixel-perfect units the overlay's origin is the screen's centre.
    root->GetTransform().SetLocalPosition({screen.x / 2, screen.y / 2, 0});
    Builder b{engine};
    // Must be set before the build calls below, since each element is handed this scaler as it is
    // made.
    b.scaler = root->AddComponent<ScreenScaler>();
    root->AddComponent<ScreenCentre>();  // the elements follow a resize on their own
    // The smaller ratio keeps text inside its window on any shape of screen: 1024 x 768 gives 0.8
    // and about 1.07, so 0.8 is used and the font size becomes 24.
    b.minScale = std::min(screen.x / kDesignW, screen.y / kDesignH);

    BuildHud(b, root, *hud);
    BuildEffects(b, root, *production);
    BuildBanners(b, root, *production);
    BuildMessageWindows(b, root, *production);
    BuildResultScreen(engine, root, kResultZ);
    production->viewCamera = camera;
}

}  // namespace darts
