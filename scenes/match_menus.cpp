#include "scenes/match_menus.h"

#include <memory>
#include <string>
#include <vector>

#include "core/auto_scale.h"
#include "core/button_sound_event.h"
#include "menus/pause_menu.h"
#include "menus/result_gui_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/match_scene.h"
#include "scenes/screen_parts.h"
#include "scenes/stats_screens.h"
#include "services/social_manager.h"

namespace darts {

namespace {

constexpr float kDesignW = 1280, kDesignH = 720;

struct MenuBuilder {
    Engine& e;
    ScreenScaler* scaler = nullptr;

    // An element or a part of one: a sprite in the system's language that scales with the
    // screen; a part follows its element as one layout.
    GameObject* Add(GameObject* parent, const std::string& name, const std::string& sprite,
                    Vec3 pos, bool active = true) {
        return AddScreenElement(e, scaler, parent, name, sprite, pos, active);
    }
    GameObject* Group(GameObject* parent, const std::string& name, Vec3 pos, bool active = true) {
        return AddScreenGroup(e, parent, name, pos, active);
    }
    // A pill button: "name_jp" with its "name_pressed_jp", the button sounds, and by-name
    // delivery of its click.
    Button* AddButton(GameObject* parent, const std::string& name, const std::string& sprite,
                      Vec3 pos, GameObject* target, const std::string& method) {
        GameObject* o = Add(parent, name, sprite, pos);
        auto* button = o->AddComponent<Button>();
        button->target = target;
        button->clickMethod = method;
        std::string pressed = sprite;
        pressed.insert(sprite.size() - 3, "_pressed");
        button->pressedSprite = InSystemLanguage(pressed);
        Sounds(o, button);
        return button;
    }
    // The press and release sounds; listening from the start, since a window's button may be
    // pressed in the frame it is first shown.
    static void Sounds(GameObject* o, Button* button) {
        auto* sound = o->AddComponent<ButtonSoundEvent>();
        sound->buttonDownSoundName = "ButtonDown";
        sound->buttonUpSoundName = "ButtonUp";
        sound->parent = button;
        sound->Listen();
    }
    // A dim veil over the whole screen that takes every touch the window in front leaves.
    GameObject* Veil(GameObject* parent, float z) {
        GameObject* veil = e.CreateObject("Veil", parent);
        veil->GetTransform().SetLocalPosition({0, 0, z});
        auto* sprite = veil->AddComponent<Sprite>("px_white");
        sprite->SetScale({kDesignW / 8, kDesignH / 8, 1});
        sprite->SetColor(Color(0.02f, 0.03f, 0.06f, 0.55f));
        veil->AddComponent<AutoScaleBG>();
        veil->AddComponent<Button>();
        return veil;
    }
    NumberCounter* Counter(GameObject* parent, const std::string& name, const std::string& prefix,
                           int count, float step, Vec3 pos, float scale = 1) {
        GameObject* o = Add(parent, name, "", pos);
        auto* c = o->AddComponent<NumberCounter>();
        c->baseSpriteName = prefix;
        for (int i = 0; i < count; ++i) {
            float x = (float(i) - float(count - 1) / 2) * step;
            GameObject* d = Add(o, "num" + std::to_string(i), prefix + "0", {x, 0, 0});
            d->GetComponent<Sprite>()->SetScale({scale, scale, 1});
            c->numbers.push_back(d->GetComponent<Sprite>());
        }
        c->SetNum(0);
        return c;
    }
};

// A confirmation over the pause menu: veil, panel, question, note, Yes and No.
GameObject* Confirmation(MenuBuilder& b, GameObject* parent, const std::string& name,
                         const std::string& what, GameObject* target, const std::string& yes,
                         const std::string& no, std::vector<Weak<Button>>& buttons) {
    GameObject* group = b.Group(parent, name, {0, 0, 0}, false);
    b.Veil(group, 2);
    GameObject* panel = b.Add(group, "Panel", "window_confirm", {0, 0, 0});
    b.Add(panel, "Question", "confirm_" + what + "_jp", {0, 80, -1});
    b.Add(panel, "Note", "confirm_" + what + "_note_jp", {0, 18, -1});
    std::string tag = what == "retry" ? "Retry" : "Retire";
    buttons.push_back(
        b.AddButton(panel, tag + "Yes", "btn_confirm_yes_jp", {-150, -100, -1}, target, yes));
    buttons.push_back(
        b.AddButton(panel, tag + "No", "btn_confirm_no_jp", {150, -100, -1}, target, no));
    return group;
}

}  // namespace

void BuildPauseScreen(Engine& engine, GameObject* root, DartsInGameGUIManager& hud, float z) {
    MenuBuilder b{engine};
    GameObject* windows = b.Group(root, "PauseWindows", {0, 0, z - 4});
    b.scaler = windows->AddComponent<ScreenScaler>();
    auto* pauseMenu = windows->AddComponent<PauseMenu>();
    GameObject* control = windows;

    // Between the player's name and the middle, clear of the lamps and the board's 20.
    // Just behind the menu's veil, so it dims with the rest of the HUD while paused.
    GameObject* pause = b.Add(root, "PauseButton", "btn_pause", {-238, 280, z + 2}, false);
    auto* pauseButton = pause->AddComponent<Button>();
    pauseButton->target = control;
    pauseButton->clickMethod = "OpenPauseMenu";
    pauseButton->pressedSprite = "btn_pause_pressed";
    b.Sounds(pause, pauseButton);
    hud.pauseButton = pause;

    // Resume stands first, in green; the two that end the match sit in the lower row.
    GameObject* menu = b.Add(root, "PauseMenu", "window_pause", {0, 0, z}, false);
    // Behind the menu, over the HUD and the board: the room stays out of reach while paused.
    // Part of the menu's layout, so it is drawn oversize to cover any screen shape.
    GameObject* veil = b.e.CreateObject("Veil", menu);
    veil->GetTransform().SetLocalPosition({0, 0, 1});
    auto* veilSprite = veil->AddComponent<Sprite>("px_white");
    veilSprite->SetScale({2 * kDesignW / 8, 2 * kDesignH / 8, 1});
    veilSprite->SetColor(Color(0.02f, 0.03f, 0.06f, 0.45f));
    veil->AddComponent<Button>();
    b.Add(menu, "Header", "header_pause_menu_jp", {0, 235, -1});
    struct Entry {
        const char* name;
        const char* sprite;
        GameObject* target;
        const char* method;
        Vec2 at;
    } entries[] = {{"Resume", "btn_resume_jp", control, "ClosePauseMenu", {-200, 50}},
                   {"Help", "btn_help_jp", &hud.Object(), "ShowHelp", {200, 50}},
                   {"Retry", "btn_retry_match_jp", control, "OpenRetryWindow", {-200, -110}},
                   {"Retire", "btn_retire_jp", control, "OpenRetireWindow", {200, -110}}};
    for (const Entry& en : entries) {
        Button* button =
            b.AddButton(menu, en.name, en.sprite, {en.at.x, en.at.y, -1}, en.target, en.method);
        if (std::string(en.name) != "Resume")
            hud.HelpAndRetireButton.push_back(&button->Object());
        else
            pauseMenu->resumeButton = &button->Object();
    }
    hud.pauseGUI = menu;

    pauseMenu->retryWindow = Confirmation(b, windows, "RetryWindow", "retry", control, "RetryOK",
                                          "CloseRetryWindow", pauseMenu->retryButton);
    pauseMenu->retireWindow =
        Confirmation(b, windows, "RetireWindow", "retire", control, "RetireOK", "CloseRetireWindow",
                     pauseMenu->retireButton);
}

// The way from a result window to the figures of the match just played.
void FiguresButton(MenuBuilder& b, GameObject* panel, Vec3 at) {
    Engine* engine = &b.e;
    Button* button = b.AddButton(panel, "ResultFigures", "btn_figures_jp", at, nullptr, "");
    // Scaled to fit inside the window's edge; still 88 pixels high to the touch.
    button->Object().GetComponent<Sprite>()->SetScale({0.92f, 0.92f, 1});
    button->OnClick([engine] {
        SocialManager* social = SocialManager::Instance();
        if (!social || SocialManager::IsShowingUI()) return;
        BuildStatisticsScreen(*engine, social->Stats().LastMatchId());
    });
}

void BuildResultScreen(Engine& engine, GameObject* root, float z) {
    MenuBuilder b{engine};
    GameObject* screen = b.Group(root, "ResultScreen", {0, 0, z});
    b.scaler = screen->AddComponent<ScreenScaler>();
    auto* result = screen->AddComponent<ResultGUIManager>();

    // The win: who was beaten, the value the leaderboard ranks, the score and a new best.
    GameObject* win = b.Group(screen, "ResultWin", {}, false);
    b.Veil(win, 2);
    GameObject* panel = b.Add(win, "Panel", "window_result", {0, 0, 0});
    b.Add(panel, "Header", "header_result_match_jp", {0, 270, -1});
    b.Add(panel, "Title", "result_title_win_jp", {0, 180, -1});
    GameObject* portrait = b.Add(panel, "Portrait", "npc_message_icon_0", {-250, 82, -1});
    portrait->GetComponent<Sprite>()->SetScale({0.6f, 0.6f, 1});
    result->portrait = portrait->GetComponent<Sprite>();
    b.Add(panel, "VS", "result_vs", {-130, 82, -1});
    result->enemyName =
        b.Add(panel, "EnemyName", "zeroone_score_name_1_jp", {80, 82, -1})->GetComponent<Sprite>();
    result->valueLabel = b.Add(panel, "ValueLabel", "result_label_darts_jp", {-170, -18, -1})
                             ->GetComponent<Sprite>();
    result->valueCounter = b.Counter(panel, "Value", "num_gold_", 4, 44, {80, -18, -1}, 0.7f);
    b.Add(panel, "ScoreLabel", "result_label_score_jp", {-170, -95, -1});
    result->scoreCounter = b.Counter(panel, "Score", "num_gold_", 4, 44, {80, -95, -1}, 0.7f);
    GameObject* best = b.Add(panel, "NewBest", "result_new_best_jp", {280, -95, -2}, false);
    best->GetComponent<Sprite>()->SetScale({0.85f, 0.85f, 1});
    result->newBest = best;
    result->okButton.push_back(
        b.AddButton(panel, "ResultOK", "btn_result_ok_jp", {0, -185, -1}, screen, "PressedOK"));
    FiguresButton(b, panel, {282, 180, -1});
    result->resultWindow = win;

    // The stage a win opens, with the way straight into it.
    GameObject* unlock = b.Group(screen, "UnlockWindow", {0, 0, -4}, false);
    b.Veil(unlock, 2);
    GameObject* uPanel = b.Add(unlock, "Panel", "window_result", {0, 0, 0});
    b.Add(uPanel, "Notice", "result_unlock_jp", {0, 150, -1});
    GameObject* stageTitle = b.Add(uPanel, "StageTitle", "moji_std_01_jp", {0, 45, -1});
    stageTitle->GetComponent<Sprite>()->SetScale({1.3f, 1.3f, 1});
    result->unlockStageTitle = stageTitle->GetComponent<Sprite>();
    GameObject* uPortrait = b.Add(uPanel, "Portrait", "npc_message_icon_0", {-170, -60, -1});
    uPortrait->GetComponent<Sprite>()->SetScale({0.6f, 0.6f, 1});
    result->unlockPortrait = uPortrait->GetComponent<Sprite>();
    b.Add(uPanel, "VS", "result_vs", {-60, -60, -1});
    result->unlockEnemyName = b.Add(uPanel, "EnemyName", "zeroone_score_name_1_jp", {130, -60, -1})
                                  ->GetComponent<Sprite>();
    Button* next = b.AddButton(uPanel, "UnlockNext", "btn_result_next_jp", {-180, -185, -1}, screen,
                               "PlayUnlockedStage");
    result->nextStageButton = next;
    result->unlockButton.push_back(next);
    result->unlockButton.push_back(b.AddButton(uPanel, "UnlockMenu", "btn_result_menu_jp",
                                               {180, -185, -1}, screen, "CloseUnlock"));
    result->unlockWindow = unlock;

    // A loss or a draw: both sides' final numbers, retry or back to the menu.
    GameObject* lose = b.Group(screen, "ResultLose", {}, false);
    b.Veil(lose, 2);
    GameObject* lPanel = b.Add(lose, "Panel", "window_result", {0, 0, 0});
    b.Add(lPanel, "Header", "header_result_match_jp", {0, 270, -1});
    result->loseTitle =
        b.Add(lPanel, "Title", "result_title_lose_jp", {0, 175, -1})->GetComponent<Sprite>();
    b.Add(lPanel, "PlayerName", "hud_name_player_jp", {-200, 85, -1});
    result->loseEnemyName = b.Add(lPanel, "EnemyName", "zeroone_score_name_1_jp", {200, 85, -1})
                                ->GetComponent<Sprite>();
    result->losePlayerCounter = b.Counter(lPanel, "PlayerNum", "num_hud_pc_", 3, 54, {-200, 5, -1});
    result->loseEnemyCounter = b.Counter(lPanel, "EnemyNum", "num_hud_npc_", 3, 54, {200, 5, -1});
    result->loseLabel =
        b.Add(lPanel, "Label", "result_label_left_jp", {0, 5, -1})->GetComponent<Sprite>();
    result->loseButton.push_back(b.AddButton(lPanel, "LoseRetry", "btn_result_retry_jp",
                                             {-180, -185, -1}, screen, "LoseTouchOk"));
    result->loseButton.push_back(b.AddButton(lPanel, "LoseBack", "btn_result_menu_jp",
                                             {180, -185, -1}, screen, "LoseTouchNo"));
    FiguresButton(b, lPanel, {282, 175, -1});
    result->LoseResult = lose;

    // Stage n of a side is the n-th row of its rule set in the stage table.
    auto table = std::make_shared<StageTable>(StageTable::Load());
    auto row = [table](StageSelectTypes::ClassType type, int stageNo) -> const StageRecord* {
        auto rules = type == StageSelectTypes::ClassType::ScoreAttack
                         ? StageFlowBase::Rules::BlackJack
                         : StageFlowBase::Rules::ZeroOne;
        int n = 0;
        for (const StageRecord& r : table->Rows()) {
            if (r.rules != rules) continue;
            if (n++ == stageNo) return &r;
        }
        return nullptr;
    };
    result->stageSceneName = [row](StageSelectTypes::ClassType type, int stageNo) {
        const StageRecord* r = row(type, stageNo);
        return r ? r->scene : std::string();
    };
    result->stageOpponent = [row](StageSelectTypes::ClassType type, int stageNo) {
        const StageRecord* r = row(type, stageNo);
        return r ? int(r->enemy) : -1;
    };
}

}  // namespace darts
