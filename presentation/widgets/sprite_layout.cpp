/*
 * Lays out rows of sprites by writing their local positions, on a direct call or through the
 * message name registered in Expose. Both components walk a row in list order and pass over hidden
 * sprites without leaving a gap. Positions are computed only during the call, so showing, hiding
 * or resizing a sprite needs another SetAligned.
 */
#include "presentation/widgets/sprite_layout.h"

#include "core/app_info.h"
#include "platform/ui/sprite.h"
#include "presentation/widgets/number_counter.h"

namespace darts {

void StringSprite::Expose(Messages& m) {
    m.Add("SetAligned", &StringSprite::SetAligned);
}

void StringSprite::SetAligned() {
    for (const StringSpriteData& d : stringSpriteData) {
        Vec3 mark = d.descriptionLinePoint ? d.descriptionLinePoint->GetTransform().LocalPosition()
                                           : Vec3();
        SetCenterAligned(d.descriptionLine, mark);
    }
}

void StringSprite::SetCenterAligned(const std::vector<Weak<Sprite>>& sprites, Vec3 markPoint) {
    float total = 0;
    for (const Weak<Sprite>& w : sprites) {
        if (SpriteVisible(w.Get())) total += w->Bounds().size.x;
    }
    // x is the left edge of the next sprite: shown widths 10 and 30 around mark 0 start at -20 and
    // get their centres at -15 and 5.
    float x = markPoint.x - total / 2;
    for (const Weak<Sprite>& w : sprites) {
        Sprite* s = w.Get();
        if (!SpriteVisible(s)) continue;
        float width = s->Bounds().size.x;
        Vec3 p = s->GetTransform().LocalPosition();
        s->GetTransform().SetLocalPosition({x + width / 2, p.y, p.z});
        x += width;
    }
}

void LineUpSprite::OnCreate() {
    // Without the settings manager the steps stay as authored.
    Vec2 scale{1, 1};
    if (AppInfo* info = AppInfo::Instance()) scale = info->ResolutionScale();
    for (LineUpSpriteData& d : lineUpSprite) {
        // The steps are scaled in place, so a second run would scale them twice; z is set to 0
        // even when the scale is 1.
        d.movingDistance = {d.movingDistance.x * scale.x, d.movingDistance.y * scale.y, 0};
    }
}

void LineUpSprite::Expose(Messages& m) {
    m.Add("SetAligned", static_cast<void (LineUpSprite::*)()>(&LineUpSprite::SetAligned));
}

void LineUpSprite::SetAligned() {
    for (const LineUpSpriteData& d : lineUpSprite) SetAligned(d);
}

void LineUpSprite::SetAligned(const LineUpSpriteData& data) {
    Vec3 origin = data.originPoint ? data.originPoint->GetTransform().LocalPosition() : Vec3();
    const Vec3& step = data.movingDistance;
    int i = 0;
    for (const Weak<Sprite>& w : data.sprite) {
        Sprite* s = w.Get();
        if (!SpriteVisible(s)) continue;
        Vec3 own = s->GetTransform().LocalPosition();
        // An axis without a step keeps the sprite's own coordinate: step (20, 0, 0) from x = 100
        // gives 100, 120, 140 and leaves y alone.
        Vec3 p{step.x != 0 ? origin.x : own.x, step.y != 0 ? origin.y : own.y,
               step.z != 0 ? origin.z : own.z};
        s->GetTransform().SetLocalPosition(p + step * float(i));
        ++i;
    }
}

}  // namespace darts
