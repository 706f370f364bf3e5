#pragma once
// One dart, the player's or the opponent's: registers with the match when it starts, is
// thrown, and on its first contact turns the touched tag into a score, books it under the
// match's rules, picks the announcement and stops. Aiming and the flight curve are added by
// the throwing work; this side owns the landing.
#include <array>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"

namespace darts {

class LineRenderer;
class Rigidbody;

class Darts : public Component {
public:
    static constexpr int TON80_NUM = 180;
    static constexpr int HAT_TRICK_NUM = 3;
    static constexpr int HIGH_TON_NUM = 150;
    static constexpr int LOW_TON_MIN_NUM = 100;
    static constexpr int LOW_TON_MAX_NUM = 149;
    static constexpr int BULL_NUM = 50;
    static constexpr int BEGIN_TAG_NAME = 0;
    static constexpr int END_TAG_NAME = 6;
    // The flight: vertical acceleration, forward speed, the guide line's sampling.
    static constexpr float GRAVITY_VELOCITY = -2.0f;
    static constexpr float DARTS_VELOCITY = 2.0f;
    static constexpr float ADD_TIME = 0.04f;
    static constexpr int MAX_VERTEX = 16;
    // A flight that reaches this depth untouched gives up there.
    static constexpr float STOP_Z = 2.4f;
    // The scene's aim point off the board, under "TargetList", that a dart forced out at a
    // zero-one time-up flies to: it scores 0, so it must not be seen to hit the board.
    static constexpr const char* TIME_UP_MISS_POINT = "TimeUpMiss";

    void OnCreate() override;
    void OnStart() override;
    // Every contact of the dart's collider reaches the hit handler.
    void OnContact(const Contact& contact) override;
    // The scripted flight, one physics step at a time.
    void OnFixedUpdate() override;
    // The guide line from the dart to the cursor, after every per-frame update.
    void OnLateUpdate() override;

    // Shows or hides the guide line and the cursor together.
    void SetVisibleLocus(bool visible);
    // Recomputes the guide line from dartsPos to Target (the throw's curve without a nudge).
    void SetLocus(Vec3 dartsPos);

    // Throws the dart; addTargetVec is the flick's nudge (x sideways, y height).
    void Shot(Vec3 addTargetVec);
    // The hit handler: every contact comes here; only the first one scores.
    void Hit(GameObject& touched);
    // Sets score from the touched object's tag and counts bulls.
    void CollisionDartsBoard(GameObject& touched);
    int GetScore() const { return score; }
    // Hides the board number of the tag with a short blink; it stays hidden until reset.
    void HiddenNo(std::string_view tag);

    bool IsHit() const { return isHit; }
    void SetIsHit(bool v) { isHit = v; }
    bool IsFirstHit() const { return isFirstHit; }
    void SetIsFirstHit(bool v) { isFirstHit = v; }
    bool IsShot() const { return isShot; }
    void SetIsShot(bool v) { isShot = v; }
    bool IsMove() const { return isMove; }
    void SetIsMove(bool v) { isMove = v; }
    bool IsCursorSetFirstFrame() const { return isCursorSetFirstFrame; }
    void SetIsCursorSetFirstFrame(bool v) { isCursorSetFirstFrame = v; }
    bool IsBust() const { return isBust; }
    bool IsVisible() const { return isVisible; }
    // Shows or hides every renderer of the dart's object tree.
    void SetVisible(bool v);
    Vec3 GetEnemyAimPoint() const { return EnemyAimPoint; }
    // True when the dart was thrown for the player.
    bool IsPlayerDart() const { return isPlayerDart; }

    int score = 0;
    Rigidbody* rigidBodyComponent = nullptr;  // the dart's body, on it or on its root
    bool isHit = false;
    bool isBust = false;
    bool isFirstHit = false;
    bool isCenter = true;
    bool isShot = false;
    bool isMove = false;
    bool isDartsMove = false;
    bool isCursorSetFirstFrame = true;
    Vec3 EnemyAimPoint;
    std::string hitTag;  // the tag of the first contact

    // --- Flight and aiming ---
    Vec3 Target;
    Vec3 TargetVec;
    float distance = 0;
    float time = 0;
    float initialVelocity = 0;
    float TargetVelocityX = 0;
    bool isDartsStop = false;
    Weak<GameObject> TargetCursor;
    LineRenderer* lineRenderer = nullptr;
    std::array<Vec3, MAX_VERTEX> secondsDist{};
    std::array<float, MAX_VERTEX> IntervalTime{};
    float addTime = 0.02f;
    // For the statistics: the cursor at the throw and the first contact, both on the board
    // face in millimetres from its centre (the board as it stood at that moment).
    bool hasAimMm = false;
    Vec3 aimMm, landMm;

private:
    // A world point on the board face in millimetres from the board's centre; false when the
    // scene has no board.
    bool BoardMm(Vec3 world, Vec3& mm);
    bool hasContactPoint = false;
    Vec3 contactPoint;
    // The object that flies: the root made from the template.
    GameObject& Body();
    // Start-up: the half turn, the cursor, the skin of the side and the guide's samples.
    void FlightStartUp(bool player);
    // Start-up's last step: the roll about the dart's own axis.
    void FlightRoll();
    // The throw's launch speeds towards the cursor, moved by the nudge.
    void AimAtCursor(Vec3 addTargetVec);
    void AimAt(Vec3 target, Vec3 addTargetVec);
    // Puts a dart that has just met a collider where its point touched it.
    void SettleAt(const Contact& contact);

    Sequence CameraReset();
    Sequence TimerReset();
    Sequence HiddenNoBlink(Weak<GameObject> number);
    void PlaySE(std::string_view name);

    bool isVisible = true;
    bool isPlayerDart = true;
};

}  // namespace darts
