#pragma once
// A number drawn with one digit sprite per place, most significant first; leading zeros are
// hidden unless the counter is zero-aligned, and the visible digits can be re-placed.
#include <string>
#include <vector>

#include "platform/component.h"

namespace darts {

class Sprite;

class NumberCounter : public Component {
public:
    // A digit prefix used from rankNum upwards (the list is authored in rising rankNum).
    struct RankUpChangeFontName {
        std::string spriteName;
        int rankNum = 0;
    };
    enum class Type { RightAligned = 0, LeftAligned = 1, CenterAligned = 2, ZeroAligned = 3, Num };

    std::string baseSpriteName;
    std::string nowSpriteName;
    int nowNum = 0;
    std::vector<RankUpChangeFontName> rankUpChangeFontName;
    std::vector<Weak<Sprite>> numbers;
    Type align = Type::RightAligned;

    const std::string& BaseSpriteName() const { return baseSpriteName; }
    void SetBaseSpriteName(std::string name) { baseSpriteName = std::move(name); }

    void OnCreate() override;

    void SetNum(int num);
    void SetActive(bool active);
    void SetInfinity();
    void SetSpecial(const std::string& str);

    int DisplayedNumber() const { return mDispNum; }
    int DivisionBase() const { return mDivisionBase; }

private:
    void ComputeDivisionBase();
    void ChooseSpriteName();
    void LeftAlign();
    void CenterAlign();

    int mDivisionBase = 0;
    int mDispNum = 0;

    // What the last SetNum left on each digit. The HUD sets its counters every frame; a call
    // that finds its digits as it would leave them again changes nothing and is skipped.
    struct DigitState {
        const Sprite* sprite;
        std::string name;
        bool visible, active, enabled;
        Vec3 position, scale;
        Vec2 tiled;
    };
    bool LeftAsBefore(int num) const;
    void RememberDigits(int num);
    std::vector<DigitState> left_;
    bool leftValid_ = false;
    int leftNum_ = 0;
    int leftBase_ = 0;
    Type leftAlign_ = Type::RightAligned;
    std::string leftPrefix_;
    uint64_t leftGeneration_ = 0;
};

// Visible for a digit: its object is active and its sprite enabled.
bool SpriteVisible(const Sprite* s);
void SetSpriteVisible(Sprite* s, bool visible);

}  // namespace darts
