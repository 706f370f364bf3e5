/*
 * Draws an integer across a row of digit sprites, one decimal place per sprite, highest place
 * first. SetNum picks the sprite name prefix by rank, writes each digit, hides leading zeros
 * unless the alignment is ZeroAligned, then lets LeftAlign or CenterAlign arrange what is visible.
 * Since counters are set every frame, it records the finished state and returns early while the
 * number and the sprites still match it. SetActive and SetSpecial change the same sprites outside
 * that path.
 */
#include "presentation/widgets/number_counter.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_library.h"

namespace darts {

// Needs the whole parent chain active as well as the sprite enabled, so a digit under a hidden
// parent counts as invisible whatever its own flags say.
bool SpriteVisible(const Sprite* s) {
    return s && !s->IsDestroyed() && s->Object().ActiveInHierarchy() && s->Enabled();
}

void SetSpriteVisible(Sprite* s, bool visible) {
    if (!s) return;
    s->Object().SetActive(visible);
    s->SetEnabled(visible);
}

namespace {
// A digit's drawn width, as Sprite::Bounds works it out, without placing its corners in the
// world: the counters are set every frame, and that walked each digit's chain of parents.
float DigitWidth(const Sprite& s) {
    const SpriteRef* def = s.Definition();
    float full = def ? float(def->region->w) : 0;
    if (s.tiledSize.x > 0 && s.tiledSize.y > 0) full = s.tiledSize.x;
    // A mirrored digit has a negative x scale but still takes up positive width.
    return std::fabs(full * s.Scale().x);
}
}  // namespace

void NumberCounter::OnCreate() {
    ComputeDivisionBase();
}

// The divisor of the first digit: three sprites give 100. It depends on the size of numbers, so it
// has to be computed again if sprites are added or removed.
void NumberCounter::ComputeDivisionBase() {
    mDivisionBase = 1;
    for (size_t i = 1; i < numbers.size(); ++i) mDivisionBase *= 10;
}

void NumberCounter::ChooseSpriteName() {
    if (rankUpChangeFontName.empty()) {
        nowSpriteName = baseSpriteName;
        return;
    }
    nowSpriteName = rankUpChangeFontName.front().spriteName;
    // The last entry whose rankNum is reached wins, so the list must ascend. With ranks 0, 50 and
    // 100, the number 70 takes the second entry; a number below every rank keeps the first.
    for (const RankUpChangeFontName& r : rankUpChangeFontName) {
        if (r.rankNum <= nowNum) nowSpriteName = r.spriteName;
    }
}

void NumberCounter::SetNum(int num) {
    if (mDivisionBase == 0 || numbers.empty()) ComputeDivisionBase();
    // Ten digits hold any non-negative int, and mDivisionBase * 10 would overflow there, so the
    // size is tested first.
    const bool fits = !(num < 0 || (numbers.size() < 10 && num >= mDivisionBase * 10));
    if (!fits) {
        Log::Error("NumberCounter: " + std::to_string(num) + " does not fit " +
                   std::to_string(numbers.size()) + " digits");
    }
    mDispNum = nowNum = num;
    ChooseSpriteName();
    if (fits && LeftAsBefore(num)) return;
    int p = mDivisionBase;
    for (Weak<Sprite>& w : numbers) {
        Sprite* s = w.Get();
        // p drops to 0 when there are more sprites than the divisor covers; the test avoids
        // dividing by zero.
        int digit = p > 0 ? num / p : 0;
        if (p > 0) num %= p;
        if (s) {
            s->SetSprite(nowSpriteName + std::to_string(digit));
            if (align != Type::ZeroAligned) {
                // With 105 in four places the thousands digit is hidden, but the tens zero stays
                // because 105 >= 10. p < 10 keeps the units, so 0 still shows one digit.
                SetSpriteVisible(s, digit != 0 || p < 10 || mDispNum >= p);
            }
        }
        p /= 10;
    }
    if (align == Type::LeftAligned) LeftAlign();
    if (align == Type::CenterAligned) CenterAlign();
    if (fits)
        RememberDigits(mDispNum);  // num itself is used up by the digits
    else
        leftValid_ = false;
}

// Compares the sprites themselves as well as the inputs, so a change made elsewhere, such as by
// SetSpecial or a parent being hidden, forces a redraw.
bool NumberCounter::LeftAsBefore(int num) const {
    if (!leftValid_ || num != leftNum_ || mDivisionBase != leftBase_ || align != leftAlign_ ||
        nowSpriteName != leftPrefix_ || SpriteLibrary::Generation() != leftGeneration_ ||
        numbers.size() != left_.size())
        return false;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const Sprite* s = numbers[i].Get();
        const DigitState& d = left_[i];
        if (s != d.sprite) return false;
        if (!s) continue;
        if (s->SpriteName() != d.name || SpriteVisible(s) != d.visible ||
            s->Object().ActiveSelf() != d.active || s->Enabled() != d.enabled ||
            !(s->GetTransform().LocalPosition() == d.position) || !(s->Scale() == d.scale) ||
            !(s->tiledSize == d.tiled))
            return false;
    }
    return true;
}

// Must run after alignment, which still changes pictures, visibility and positions.
void NumberCounter::RememberDigits(int num) {
    left_.resize(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        const Sprite* s = numbers[i].Get();
        DigitState& d = left_[i];
        d.sprite = s;
        if (!s) continue;
        d.name = s->SpriteName();
        d.visible = SpriteVisible(s);
        d.active = s->Object().ActiveSelf();
        d.enabled = s->Enabled();
        d.position = s->GetTransform().LocalPosition();
        d.scale = s->Scale();
        d.tiled = s->tiledSize;
    }
    leftValid_ = true;
    leftNum_ = num;
    leftBase_ = mDivisionBase;
    leftAlign_ = align;
    leftPrefix_ = nowSpriteName;
    leftGeneration_ = SpriteLibrary::Generation();
}

void NumberCounter::LeftAlign() {
    int k = -1;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (SpriteVisible(numbers[i].Get())) {
            k = int(i);
            break;
        }
    }
    // Nothing is visible, or the first digit already stands at the front.
    if (k <= 0) return;
    for (size_t j = 0; j < numbers.size(); ++j) {
        Sprite* s = numbers[j].Get();
        if (!s) continue;
        // The source always lies ahead of the target, so no picture is overwritten before it is
        // copied. For 42 in four places k is 2: places 0 and 1 take 4 and 2, and the last two are
        // hidden.
        size_t from = j + size_t(k);
        if (from < numbers.size() && numbers[from]) {
            SetSpriteVisible(s, true);
            s->SetSprite(numbers[from]->SpriteName());
        } else {
            SetSpriteVisible(s, false);
        }
    }
}

void NumberCounter::CenterAlign() {
    int n = 0;
    float w = 0;
    Vec3 mean;
    int count = 0;
    for (Weak<Sprite>& ws : numbers) {
        Sprite* s = ws.Get();
        if (!s) continue;
        mean = mean + s->GetTransform().LocalPosition();
        ++count;
        if (SpriteVisible(s)) {
            ++n;
            w = std::max(w, DigitWidth(*s));
        }
    }
    if (count == 0) return;
    // The new positions average to this same mean, hidden digits included, so repeated calls don't
    // make the row drift.
    mean = mean * (1.0f / float(count));
    int e = 0;
    for (Weak<Sprite>& ws : numbers) {
        Sprite* s = ws.Get();
        if (!s) continue;
        Vec3 p = mean;
        if (SpriteVisible(s)) {
            // Two visible digits 40 wide land at -20 and +20 from the mean, three at -40, 0 and
            // +40.
            p.x = mean.x + w / 2 - (w / 2) * float(n) + w * float(e);
            ++e;
        }
        s->GetTransform().SetLocalPosition(p);
    }
}

void NumberCounter::SetActive(bool active) {
    if (mDivisionBase == 0) ComputeDivisionBase();
    for (Weak<Sprite>& w : numbers) {
        // Activating turns on the leading or trailing places too, so the code below hides the
        // unused ones again.
        if (w) w->Object().SetActive(active);
    }
    if (!active || align == Type::ZeroAligned) return;
    if (align == Type::LeftAligned) {
        // Left-aligned digits sit at the front, so it is the trailing places that stay off.
        int digits = 1;
        for (int v = mDispNum; v >= 10; v /= 10) ++digits;
        for (size_t i = size_t(std::min<int>(digits, int(numbers.size()))); i < numbers.size();
             ++i) {
            SetSpriteVisible(numbers[i].Get(), false);
        }
        return;
    }
    int p = mDivisionBase;
    for (Weak<Sprite>& w : numbers) {
        if (w && p > 9 && p > mDispNum) SetSpriteVisible(w.Get(), false);
        p /= 10;
    }
}

void NumberCounter::SetInfinity() {
    SetSpecial(baseSpriteName + "mugen");
}

// Shows str, a full sprite name, on the first digit alone; the stored number stays as it was.
void NumberCounter::SetSpecial(const std::string& str) {
    ChooseSpriteName();
    for (Weak<Sprite>& w : numbers) SetSpriteVisible(w.Get(), false);
    if (!numbers.empty() && numbers.front()) {
        SetSpriteVisible(numbers.front().Get(), true);
        numbers.front()->SetSprite(str);
    }
}

}  // namespace darts
