#pragma once
// The match scenes: one builder makes every stage's scene from its row of the stage table
// (rule set, opponent, starting score, starter, time limit, leaderboards, clear reward), so
// every stage has the same room, board, aim points, cameras and dart template.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/stage_flow_base.h"
#include "opponents/enemy_settings.h"
#include "platform/math.h"

namespace darts {

class Engine;

// One stage as the stage table describes it.
struct StageRecord {
    std::string scene;
    StageFlowBase::Rules rules = StageFlowBase::Rules::ZeroOne;
    StageFlowBase::EnemyType enemy = StageFlowBase::EnemyType::Charlie;
    int initializeCount = 301;
    bool starterPlayer = true;
    float limitTime = 15;
    std::string leaderboardID;
    std::string leaderboardIDAndroid;
    StageFlowBase::ClearReward reward;

    // The opponent's settings row this stage takes: zero-one, or Black Jack to 21 or 51 by
    // the scene name's last two characters.
    EnemySettings::Variant Variant() const;
};

// The stage table asset "stages.txt".
class StageTable {
public:
    static constexpr const char* DEFAULT_RESOURCE = "stages.txt";

    // Bad lines are logged and skipped.
    static StageTable Parse(std::string_view text);
    // A missing asset is logged and gives an empty table.
    static StageTable Load(std::string_view resource = DEFAULT_RESOURCE);

    const StageRecord* Find(std::string_view scene) const;
    const std::vector<StageRecord>& Rows() const { return rows; }

private:
    std::vector<StageRecord> rows;
};

// Where the match's camera, cursor and darts stand, the values the follow constants of the
// throw camera are fitted to.
struct MatchLayout {
    Vec3 cameraHome{0, 2.65f, 0.7f};
    // The cursor's offset from the camera: it keeps the board's middle in the middle of the
    // range the aiming windows let the camera cover.
    Vec3 cursorOffset{0, -0.07f, 0};  // z is filled in from AimZ()
    float fieldOfView = 60;
    Vec3 boardCenter{0, 2.6f, 2.3f};
    // The opponent's dart starts its flight from here (the controller creates it there).
    float enemyDartZ = 1.0f;
    // Radius of the small ball at the dart's point that touches the board.
    float tipRadius = 0.003f;

    // The depth at which the dart's middle stands when its point meets the board's face; the
    // cursor and the aim points lie in that plane so a flight to them ends on the face.
    float AimZ() const;
    Vec3 CursorLocal() const;
};

// One aim point under "TargetList": its name, where it stands (world) and the tag a dart
// flown at it lands on.
struct AimPoint {
    std::string name;
    Vec3 position;
    std::string tag;
    Vec3 boardPoint;  // the point of the board face it stands for
};

// The 91 aim points, in the opponent's name order. Each stands in front of the middle of its
// area, raised by the small drop the stepped flight of the opponent's dart adds on the way.
std::vector<AimPoint> MatchAimPoints(const MatchLayout& layout = {});
// Where a dart forced out at a zero-one time-up flies: the cabinet's backboard below and left
// of the board, clear of the number ring, so the dart that scores 0 is seen to miss.
AimPoint TimeUpMissAimPoint(const MatchLayout& layout = {});

// Builds a match scene for the stage (used by the registered scenes and by tests).
void BuildMatchScene(Engine& engine, const StageRecord& stage, const MatchLayout& layout = {});

// Registers the match scenes named by the stage table, the dart template "darts_arrow" and
// the throwing script commands.
void RegisterMatchScenes(Engine& engine);

}  // namespace darts
