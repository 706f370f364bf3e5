#include "menus/course_info_window.h"

#include "core/game.h"
#include "platform/ui/sprite.h"
#include "presentation/widgets/number_counter.h"

namespace darts {

void CourseInfoWindow::Reflection(StageSelectTypes::ClassType type, int no) {
    Game* game = Game::Instance();
    if (!game) return;
    if (NumberCounter* counter = highScore.Get()) counter->SetNum(game->GetHighScore(type, no));
    const int rank = game->GetClearRank(type, no);
    for (size_t i = 0; i < resultStarts.size(); ++i) {
        GameObject* star = resultStarts[i].Get();
        if (!star) break;
        star->SetActive(int(i) < rank);
    }
    SetIsUnlock(game->IsUnlockStage(type, no));
}

void CourseInfoWindow::SetIsUnlock(bool unlock) {
    if (GameObject* cover = lockCover.Get()) cover->SetActive(!unlock);
    if (Sprite* s = slate.Get()) {
        // Grey and a little dark, so a locked slate reads as out of reach under its cover.
        s->SetColor(unlock ? Color(1, 1, 1, 1) : Color(0.42f, 0.42f, 0.42f, 1));
    }
}

}  // namespace darts
