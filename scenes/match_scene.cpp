#include "scenes/match_scene.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/language_manager.h"
#include "darts/darts.h"
#include "darts/darts_camera.h"
#include "darts/darts_controller.h"
#include "darts/darts_room_move.h"
#include "darts/throw_script.h"
#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/renderers.h"
#include "platform/resources.h"
#include "platform/ui/ui_camera.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/production_manager.h"
#include "scenes/art/dart_model.h"
#include "scenes/art/dartboard.h"
#include "scenes/art/room.h"
#include "scenes/art/rule_boards.h"
#include "scenes/match_overlay.h"
#include "scenes/scene_managers.h"
#include "scenes/tutorial_scene.h"

namespace darts {

namespace {

using Rules = StageFlowBase::Rules;
using ClassType = StageFlowBase::ClassType;

// The engine's physics step, which the flight's small drop depends on.
constexpr float kFixedStep = 0.02f;
// Darts touch the board and the walls but never each other, so a dart thrown at the spot
// of a stuck one still lands on the board.
constexpr int kDartsLayer = 8;
// Where a new player dart appears before the controller brings it into throwing position:
// below the view, so it slides up into place.
const Vec3 kControllerPos(0, 2.3f, 0.9f);

std::optional<Rules> ParseRules(std::string_view s) {
    if (s == "ZeroOne") return Rules::ZeroOne;
    if (s == "BlackJack") return Rules::BlackJack;
    if (s == "Tutorial") return Rules::Tutorial;
    return std::nullopt;
}

std::optional<ClassType> ParseClass(std::string_view s) {
    if (s == "Standard") return ClassType::Standard;
    if (s == "ScoreAttack") return ClassType::ScoreAttack;
    if (s == "-") return ClassType::Standard;
    return std::nullopt;
}

// The board area an aim-point name stands for, or null for a miss name.
const BoardArea* AreaOf(const std::array<BoardArea, 81>& areas, const std::string& name) {
    size_t us = name.find('_');
    std::string num = name.substr(0, us);
    std::string suffix = us == std::string::npos ? "" : name.substr(us);
    int value = std::atoi(num.c_str());
    BoardArea::Kind kind = BoardArea::Kind::SingleOuter;
    int number = value;
    if (value == 50 && suffix.empty()) {
        kind = BoardArea::Kind::Bull;
    } else if (suffix == "_in") {
        kind = BoardArea::Kind::SingleInner;
    } else if (suffix == "_double") {
        kind = BoardArea::Kind::Double;
        number = value / 2;
    } else if (suffix == "_Triple") {
        kind = BoardArea::Kind::Triple;
        number = value / 3;
    } else if (!suffix.empty()) {
        return nullptr;
    }
    for (const BoardArea& a : areas) {
        if (a.kind == kind && (kind == BoardArea::Kind::Bull || a.number == number)) return &a;
    }
    return nullptr;
}

// The dart every throw is made from. "darts" carries the dart and its aiming input, the
// body and the small ball at the point that touches the board, and the guide line. The dart
// turns itself half round about up when it starts, so the models are held the other way.
void BuildDartsTemplate(Engine& e, GameObject& root, const MatchLayout& layout) {
    GameObject* d = e.CreateObject("darts", &root);
    d->SetLayer(kDartsLayer);
    auto* body = d->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetKinematic(true);
    d->AddComponent<SphereCollider>(Vec3(0, 0, -kDartTipZ), layout.tipRadius);
    for (int skin : {kDartSkinPlayer, kDartSkinOpponent}) {
        GameObject* model =
            e.CreateObject(skin == kDartSkinPlayer ? "model_player" : "model_enemy", d);
        model->GetTransform().SetLocalRotation(Quat::AngleAxis(180, Vec3::Up()));
        BuildDartModel(e, *model, skin);
        if (skin != kDartSkinPlayer) model->SetActive(false);
    }
    auto* line = d->AddComponent<LineRenderer>();
    line->startWidth = 0.004f;
    line->endWidth = 0.002f;
    line->startColor = Color(1, 1, 1, 0.7f);
    line->endColor = Color(1, 0.9f, 0.6f, 0.35f);
    line->visible = false;
    d->AddComponent<Darts>();
    d->AddComponent<DartsController>();
}

void RegisterDartsTemplate(Engine& engine, const MatchLayout& layout) {
    if (engine.HasTemplate("darts_arrow")) return;
    engine.RegisterTemplate("darts_arrow", [layout](Engine& e, GameObject& root) {
        BuildDartsTemplate(e, root, layout);
    });
}

// The aiming cursor: a bright ring a little in front of the board's face.
void BuildCursor(Engine& e, GameObject* camera, const MatchLayout& layout) {
    GameObject* cursor = e.CreateObject("TargetPoint", camera);
    cursor->GetTransform().SetLocalPosition(layout.CursorLocal());
    Material mat;
    mat.color = Color(1, 0.95f, 0.3f, 0.9f);
    mat.transparent = true;
    GameObject* ring = e.CreateObject("cursor_ring", cursor);
    ring->GetTransform().SetLocalPosition({0, 0, -0.01f});
    auto* r = ring->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Share(MeshBuilder::RingSector(0.009f, 0.013f, 0, 360, 32));
    r->material = mat;
    GameObject* dot = e.CreateObject("cursor_dot", cursor);
    dot->GetTransform().SetLocalPosition({0, 0, -0.01f});
    auto* dr = dot->AddComponent<MeshRenderer>();
    dr->mesh = MeshBuilder::Share(MeshBuilder::Disc(0.0025f, 16));
    dr->material = mat;
}

}  // namespace

EnemySettings::Variant StageRecord::Variant() const {
    if (rules != Rules::BlackJack) return EnemySettings::Variant::ZeroOne;
    bool to51 = scene.size() >= 2 && scene.substr(scene.size() - 2) == "51";
    return to51 ? EnemySettings::Variant::BlackJack51 : EnemySettings::Variant::BlackJack21;
}

StageTable StageTable::Parse(std::string_view text) {
    StageTable table;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        StageRecord r;
        std::string rules, enemy, starter, unlockClass;
        bool ok = bool(words >> r.scene >> rules >> enemy >> r.initializeCount >> starter >>
                       r.limitTime >> r.leaderboardID >> r.leaderboardIDAndroid >> unlockClass >>
                       r.reward.unlockStageNo);
        auto ru = ok ? ParseRules(rules) : std::nullopt;
        auto en = ok ? EnemySettings::ParseEnemyType(enemy) : std::nullopt;
        auto cl = ok ? ParseClass(unlockClass) : std::nullopt;
        ok = ok && ru && en && cl && (starter == "player" || starter == "enemy") &&
             r.limitTime > 0 && r.scene.size() >= 2;
        if (!ok) {
            Log::Error("StageTable: line " + std::to_string(lineNo) +
                       " is not a stage row: " + line);
            continue;
        }
        r.rules = *ru;
        r.enemy = *en;
        r.starterPlayer = starter == "player";
        r.reward.unlockClass = *cl;
        if (unlockClass == "-") r.reward.unlockStageNo = -1;
        if (table.Find(r.scene)) {
            Log::Error("StageTable: scene " + r.scene + " is listed twice; the first row counts");
            continue;
        }
        table.rows.push_back(std::move(r));
    }
    return table;
}

StageTable StageTable::Load(std::string_view resource) {
    auto text = Resources::LoadText(resource);
    if (!text) {
        Log::Error("StageTable: no stage table " + std::string(resource) + "; no match scenes");
        return {};
    }
    return Parse(*text);
}

const StageRecord* StageTable::Find(std::string_view scene) const {
    for (const StageRecord& r : rows) {
        if (r.scene == scene) return &r;
    }
    return nullptr;
}

float MatchLayout::AimZ() const {
    return boardCenter.z - kBoardColliderThickness * 0.5f - kDartTipZ - tipRadius;
}

Vec3 MatchLayout::CursorLocal() const {
    return {cursorOffset.x, cursorOffset.y, AimZ() - cameraHome.z};
}

std::vector<AimPoint> MatchAimPoints(const MatchLayout& layout) {
    BoardDims dims;
    auto areas = BoardAreas(dims);
    const float aimZ = layout.AimZ();
    // The flight updates its speed before each step's move, so after t seconds it is about
    // t x step below the exact curve; the opponent's dart starts at enemyDartZ.
    const float flight = (aimZ - layout.enemyDartZ) * 0.5f;
    const float drop = flight * kFixedStep;
    std::vector<AimPoint> out;
    int miss = 0;
    for (const std::string& name : EnemyManager::TargetName()) {
        AimPoint p;
        p.name = name;
        float angle = 0, radius = 0;
        if (name.rfind("miss", 0) == 0) {
            // On the number ring, between the double and the board's edge: a wall.
            angle = 9.0f + 36.0f * float(miss++);
            radius = (dims.DoubleOuter() + dims.radius) * 0.5f;
            p.tag = "Wall";
        } else if (const BoardArea* a = AreaOf(areas, name)) {
            angle = (a->startAngle + a->endAngle) * 0.5f;
            radius =
                a->kind == BoardArea::Kind::Bull ? 0 : (a->innerRadius + a->outerRadius) * 0.5f;
            p.tag = a->tag;
        } else {
            Log::Error("MatchAimPoints: no board area for aim point " + name);
            continue;
        }
        float rad = angle * 3.14159265f / 180.0f;
        p.boardPoint = layout.boardCenter + Vec3(radius * std::cos(rad), radius * std::sin(rad), 0);
        p.position = Vec3(p.boardPoint.x, p.boardPoint.y + drop, aimZ);
        out.push_back(std::move(p));
    }
    return out;
}

AimPoint TimeUpMissAimPoint(const MatchLayout& layout) {
    BoardDims dims;
    const float aimZ = layout.AimZ();
    const float drop = (aimZ - layout.enemyDartZ) * 0.5f * kFixedStep;
    // Half way between the board's edge and the cabinet's frame, on the diagonal.
    const float off = (dims.radius + 0.07f * 0.5f) * 0.7071f + 0.07f;
    AimPoint p;
    p.name = Darts::TIME_UP_MISS_POINT;
    p.tag = "Wall";
    p.boardPoint = layout.boardCenter + Vec3(-off, -off, 0);
    p.position = Vec3(p.boardPoint.x, p.boardPoint.y + drop, aimZ);
    return p;
}

void BuildMatchScene(Engine& e, const StageRecord& stage, const MatchLayout& layout) {
    AddSceneManagers(e);
    RegisterDartsTemplate(e, layout);
    e.GetSystem<PhysicsWorld>().SetLayerCollision(kDartsLayer, kDartsLayer, false);
    e.CreateObject("GUICamera")->AddComponent<UICamera>();

    RoomOptions options;
    options.boardCenter = layout.boardCenter;
    DartsRoomParts parts = BuildDartsRoomParts(e, options);
    // The tutorial reaches every area as a child of "room"; the printed numbers under the
    // board stay the one "BoardNum", so a used Black Jack number blinks out on the board.
    if (parts.board && parts.room) {
        for (const BoardArea& a : BoardAreas(options.board)) {
            if (GameObject* area = parts.board->FindChild(a.name)) area->SetParent(parts.room);
        }
    }
    GameObject* sway = e.CreateObject("DartsRoomMove");
    sway->AddComponent<DartsRoomMove>()->dartsRoom = parts.dartsRoom;

    GameObject* targets = e.CreateObject("TargetList");
    for (const AimPoint& p : MatchAimPoints(layout)) {
        e.CreateObject(p.name, targets)->GetTransform().SetPosition(p.position);
    }
    e.CreateObject(Darts::TIME_UP_MISS_POINT, targets)
        ->GetTransform()
        .SetPosition(TimeUpMissAimPoint(layout).position);

    GameObject* cam = e.CreateObject("PlayerCamera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition(layout.cameraHome);
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = layout.fieldOfView;
    camera->nearClip = 0.05f;
    camera->farClip = 50;
    cam->AddComponent<DartsCamera>();
    BuildCursor(e, cam, layout);

    auto* hud = e.CreateObject("DartsGUI")->AddComponent<DartsInGameGUIManager>();
    auto* production = e.CreateObject("Production")->AddComponent<ProductionManager>();
    BuildMatchOverlay(e, nullptr, hud, production);
    auto* enemy = e.CreateObject("Enemy")->AddComponent<EnemyManager>();
    EnemySettingsTable::Load().Find(stage.enemy, stage.Variant()).ApplyTo(*enemy);

    GameObject* f = e.CreateObject("StageFlow");
    f->GetTransform().SetPosition(kControllerPos);
    auto* flow = f->AddComponent<StageFlowBase>();
    flow->dartsRules = stage.rules;
    flow->enemyName = stage.enemy;
    flow->InitializeCount = stage.initializeCount;
    flow->isStarterPlayer = stage.starterPlayer;
    flow->limitTime = stage.limitTime;
    flow->leaderboadID = stage.leaderboardID;
    flow->leaderboardID_Android = stage.leaderboardIDAndroid;
    flow->clearReward = stage.reward;
    // The slate shows this match's own board: its language, and a zero-one match's start.
    const bool jp = LanguageManager::SystemIsJapanese();
    using art::RuleBoard;
    if (stage.rules == Rules::ZeroOne) {
        flow->texRuleZeroOne = art::RuleBoardTexture(RuleBoard::ZeroOne, jp, stage.initializeCount);
    } else if (stage.rules == Rules::BlackJack) {
        const bool to51 = stage.Variant() == EnemySettings::Variant::BlackJack51;
        (to51 ? flow->texRuleBlackJack51 : flow->texRuleBlackJack21) =
            art::RuleBoardTexture(to51 ? RuleBoard::BlackJack51 : RuleBoard::BlackJack21, jp);
    } else {
        flow->texTutorial = art::RuleBoardTexture(RuleBoard::Tutorial, jp);
    }
    BuildRulePages(e);
}

void RegisterMatchScenes(Engine& engine) {
    MatchLayout layout;
    RegisterDartsTemplate(engine, layout);
    // Called from here: a registration left to a static initialiser would be dropped with
    // the rest of an unreferenced object file of the static library.
    RegisterThrowScript();
    StageTable table = StageTable::Load();
    for (const StageRecord& stage : table.Rows()) {
        engine.RegisterScene(stage.scene,
                             [stage, layout](Engine& e) { BuildMatchScene(e, stage, layout); });
    }
    if (table.Rows().empty()) Log::Error("RegisterMatchScenes: the stage table lists no stage");
}

}  // namespace darts
