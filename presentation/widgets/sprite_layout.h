#pragma once
// Two layout helpers for rows of sprites: StringSprite centres lines of word sprites on a
// mark, LineUpSprite steps a row from an origin. Both skip sprites that are not shown.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace darts {

class Sprite;

class StringSprite : public Component {
public:
    struct StringSpriteData {
        std::vector<Weak<Sprite>> descriptionLine;
        Weak<GameObject> descriptionLinePoint;
    };
    std::vector<StringSpriteData> stringSpriteData;

    void Expose(Messages& m) override;
    void SetAligned();
    // Lays the shown sprites edge to edge, centred horizontally on markPoint.
    void SetCenterAligned(const std::vector<Weak<Sprite>>& sprites, Vec3 markPoint);
};

class LineUpSprite : public Component {
public:
    struct LineUpSpriteData {
        std::vector<Weak<Sprite>> sprite;
        Weak<GameObject> originPoint;
        Vec3 movingDistance;
    };
    std::vector<LineUpSpriteData> lineUpSprite;

    // The steps are authored for the design resolution and follow the screen.
    void OnCreate() override;
    void Expose(Messages& m) override;
    void SetAligned();
    void SetAligned(const LineUpSpriteData& data);
};

}  // namespace darts
