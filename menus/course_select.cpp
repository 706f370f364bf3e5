/*
 * Turns a touched window into a stage number and a course list for the game state. CourseSelect
 * shifts its window indices by the page, and Touch either starts a ScoreAttack course or hides
 * this choice and opens PostSelect. PostSelect picks one of nine lists by the menu's current
 * course and the touched window. Both write their selection to StageSelectManager, whose current
 * class decides which way Touch goes, and both store the course list in Game before they open the
 * game-start window.
 */
#include "menus/course_select.h"

#include "core/game.h"
#include "core/language_manager.h"
#include "menus/course_info_window.h"
#include "menus/menu_screens.h"
#include "menus/stage_select_manager.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"

namespace darts {

void CourseSelect::Expose(Messages& m) {
    m.Add("ChangePage1", &CourseSelect::ChangePage1);
    m.Add("ChangePage2", &CourseSelect::ChangePage2);
    m.Add("TouchStraight", &CourseSelect::TouchStraight);
    m.Add("TouchUpDown", &CourseSelect::TouchUpDown);
    m.Add("TouchSpecial", &CourseSelect::TouchSpecial);
}

void CourseSelect::Open(ClassType type, int page) {
    if (StageSelectManager* menu = StageSelectManager::Instance()) menu->SetCurrentClass(type);
    // Stage 0 is unlocked before the page is filled, because ChangePageUpdate reads the lock state
    // and would otherwise draw its cover.
    if (Game* game = Game::Instance()) game->UnlockStage(ClassType::ScoreAttack, 0);
    mNowPage = page;
    ChangePageUpdate(page);
    ShowScreen(&Object(), true, "blackJackSelect");
}

void CourseSelect::Close() {
    ShowScreen(&Object(), false, "blackJackSelect");
}

bool CourseSelect::IsOpen() const {
    return ScreenShown(&Object());
}

void CourseSelect::ChangePage1() {
    mNowPage = 0;
    ChangePageUpdate(0);
}

void CourseSelect::ChangePage2() {
    mNowPage = 1;
    ChangePageUpdate(1);
}

// The stage numbers come from the argument but the page buttons from mNowPage, so callers set
// mNowPage to the same page first.
void CourseSelect::ChangePageUpdate(int page) {
    const int w = int(windows.size());
    const std::string lang = LanguageManager::SystemIsJapanese() ? "_jp" : "_en";
    for (int i = 0; i < w; ++i) {
        // With three windows, page 1 starts at stage 3, so window 2 shows stage 2 + 1 * 3 = 5.
        const int s = i + page * w;
        if (CourseInfoWindow* window = windows[i].Get())
            window->Reflection(ClassType::ScoreAttack, s);
        // The sprite lists may be shorter than the window list; windows past their end just keep
        // their pictures. Stage 4 gives "img_sco_04" and, in English, "moji_sco_04_en".
        if (size_t(i) < couseImgSprite.size())
            if (Sprite* img = couseImgSprite[i].Get())
                img->SetSprite(imgSpriteName + std::to_string(s));
        if (size_t(i) < couseMoziSprite.size())
            if (Sprite* title = couseMoziSprite[i].Get())
                title->SetSprite(moziSpriteName + std::to_string(s) + lang);
    }
    for (size_t j = 0; j < pageButton.size(); ++j) {
        // The button of the page on show is hidden, which leaves just the ones that lead
        // elsewhere.
        if (GameObject* b = pageButton[j].Get()) b->SetActive(int(j) != mNowPage);
    }
}

void CourseSelect::Touch(int k, CourseType course) {
    StageSelectManager* menu = StageSelectManager::Instance();
    // Touches are dropped while a scene change runs, so the selection cannot alter under the scene
    // being loaded.
    if (!menu || menu->IsChangingScene()) return;
    const int s = mNowPage * int(windows.size()) + k;
    // The stage and course are stored before the range check, so they stay changed even when the
    // touch is then refused.
    menu->stageNum = s;
    menu->SetCurrentCourse(course);
    if (menu->CurrentClass() == ClassType::ScoreAttack) {
        if (s < 0 || size_t(s) >= scoreAttackInfos.size()) {
            // The scene gives one course per window; a page past them has nothing to start.
            Log::Error("CourseSelect: no course for stage " + std::to_string(s));
            return;
        }
        // The class and stage number are stamped on a copy, which is written back to the list and
        // also handed to the game as a list of one.
        CourseInfo info = scoreAttackInfos[s];
        info.SetClassType(ClassType::ScoreAttack);
        info.SetStageNo(s);
        scoreAttackInfos[s] = info;
        if (Game* game = Game::Instance()) game->SetCourseInfo({info});
        menu->OpenGameStartWindow();
    } else if (menu->CurrentClass() == ClassType::Standard) {
        // This choice is hidden first, so the two are not on screen together.
        Close();
        if (PostSelect* post = postSelect.Get()) post->Open();
    }
}

void PostSelect::Expose(Messages& m) {
    m.Add("TouchWindow0", &PostSelect::TouchWindow0);
    m.Add("TouchWindow1", &PostSelect::TouchWindow1);
    m.Add("TouchWindow2", &PostSelect::TouchWindow2);
}

void PostSelect::Open() {
    ShowScreen(&Object(), true, "zeroOneSelect");
    // Each opening starts from the Straight course; TouchWindow reads the course back from the
    // menu to choose its list.
    if (StageSelectManager* menu = StageSelectManager::Instance())
        menu->SetCurrentCourse(CourseType::Straight);
    Game* game = Game::Instance();
    if (!game) return;
    // These unlocks come before the loop so that the windows filled below already show the new
    // lock state.
    for (int n : {0, 3, 4, 5}) game->UnlockStage(ClassType::Standard, n);
    for (size_t n = 0; n < windows.size(); ++n) {
        CourseInfoWindow* window = windows[n].Get();
        if (!window) continue;
        window->Reflection(ClassType::Standard, int(n));
        window->SetIsUnlock(game->IsUnlockStage(ClassType::Standard, int(n)));
    }
}

void PostSelect::Close() {
    ShowScreen(&Object(), false, "zeroOneSelect");
}

bool PostSelect::IsOpen() const {
    return ScreenShown(&Object());
}

// Returns a pointer to the component's own list, so changes made through it last. A course or
// stage outside 0 to 2 gives null.
std::vector<CourseInfo>* PostSelect::Infos(CourseType course, int n) {
    // Rows follow the numeric value of the course and columns the stage number: course value 1
    // with stage 2 gives upDownHardInfos.
    std::vector<CourseInfo>* lists[3][3] = {
        {&straightEasyInfos, &straightNormalInfos, &straightHardInfos},
        {&upDownEasyInfos, &upDownNormalInfos, &upDownHardInfos},
        {&specialEasyInfos, &specialNormalInfos, &specialHardInfos}};
    int c = int(course);
    if (c < 0 || c > 2 || n < 0 || n > 2) return nullptr;
    return lists[c][n];
}

void PostSelect::TouchWindow(int n) {
    StageSelectManager* menu = StageSelectManager::Instance();
    if (!menu || menu->IsChangingScene()) return;
    menu->stageNum = n;
    currentStageNo = n;
    if (std::vector<CourseInfo>* straight = Infos(CourseType::Straight, n)) {
        for (CourseInfo& info : *straight) {
            info.SetClassType(ClassType::Standard);
            info.SetStageNo(n);
        }
    }
    std::vector<CourseInfo>* chosen = Infos(menu->CurrentCourse(), n);
    // A null or empty list is logged and stops here, so the game-start window does not open
    // without a course.
    if (!chosen || chosen->empty()) {
        Log::Error("PostSelect: no course list for stage " + std::to_string(n));
        return;
    }
    if (Game* game = Game::Instance()) game->SetCourseInfo(*chosen);
    menu->OpenGameStartWindow();
}

}  // namespace darts
