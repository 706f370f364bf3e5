// The procedural board, room and dart: the scoring areas carry the right names, tags, colours
// and colliders, the aim helper agrees with the colliders, and misses always meet a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "darts/board_segments.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/renderers.h"
#include "scenes/art/art_mesh.h"
#include "scenes/art/dart_model.h"
#include "scenes/art/dartboard.h"
#include "scenes/art/room.h"

namespace darts {
namespace {

// Compares red, green and blue with a small tolerance per channel; alpha is not looked at.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f &&
           std::fabs(a.b - b.b) < 1e-3f;
}

class BoardTest : public ::testing::Test {
protected:
    Engine engine;
    BoardDims dims;
    GameObject* board = nullptr;
    void SetUp() override {
        GameObject* holder = engine.CreateObject("holder");
        // The holder stands away from the origin, so code that mixes up local and world
        // coordinates shows up in the position and ray tests.
        holder->GetTransform().SetPosition({0.1f, 2.6f, 2.3f});
        board = BuildDartboard(engine, holder, dims);
    }
    // A missing object or renderer yields magenta instead of a null dereference, so the caller's
    // colour comparison decides the result and the test can go on.
    Color ColorOf(const std::string& name) {
        GameObject* o = engine.Find(name);
        EXPECT_NE(o, nullptr) << name;
        auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
        return r ? r->material.color : Color(1, 0, 1);
    }
};

TEST_F(BoardTest, EveryScoringAreaExistsOnceWithItsTagAndName) {
    std::map<std::string, int> byTag;
    std::map<std::string, int> byName;
    for (const auto& o : engine.Objects()) {
        // Ring sector colliders mark the scoring areas and the number ring, so other objects in
        // the engine stay out of both counts.
        if (!o->GetComponent<RingSectorCollider>()) continue;
        ++byTag[o->Tag()];
        ++byName[o->Name()];
    }
    for (const std::string& tag : BoardSegments::ScoringTags()) {
        // rfind at position 0 is a prefix test, so "DoubleScore05" does not match. A plain single
        // such as "Score05" has two areas, inside and outside the triple ring; doubles, triples
        // and the bull have one.
        int expected = tag.rfind("Score", 0) == 0 && tag != "Score50" ? 2 : 1;
        EXPECT_EQ(byTag[tag], expected) << tag;
    }
    EXPECT_EQ(byTag["Wall"], 1) << "the number ring";
    // 20 singles, 20 doubles, 20 triples and Score50 make 61, and "Wall" is the 62nd. The lookups
    // above add a missing tag with a count of 0, but that tag has then already failed its own
    // check; a stray tag would raise the size.
    EXPECT_EQ(byTag.size(), 62u) << "61 scoring tags and the number ring";
    for (int n = 1; n <= 20; ++n) {
        char nn[4];
        // Tags and number objects use two digits while area names do not: the double of 5 is named
        // "score_5_d" and tagged "DoubleScore05".
        std::snprintf(nn, sizeof nn, "%02d", n);
        const std::string s = "score_" + std::to_string(n);
        for (auto [suffix, tag] :
             {std::pair{"_s_in", "Score"}, std::pair{"_s_out", "Score"},
              std::pair{"_d", "DoubleScore"}, std::pair{"_t", "TripleScore"}}) {
            EXPECT_EQ(byName[s + suffix], 1) << s + suffix;
            GameObject* o = engine.Find(s + suffix);
            ASSERT_NE(o, nullptr) << s + suffix;
            EXPECT_EQ(o->Tag(), std::string(tag) + nn);
            EXPECT_EQ(o->Parent(), board);
        }
        GameObject* num = engine.Find("BoardNum");
        ASSERT_NE(num, nullptr);
        EXPECT_NE(num->FindChild(std::string("num_") + nn), nullptr) << nn;
    }
    ASSERT_NE(engine.Find("score_50"), nullptr);
    EXPECT_EQ(engine.Find("score_50")->Tag(), "Score50");
}

TEST(SegmentAt, AnglesRingsAndTheBull) {
    BoardDims d;
    // The cases give radii in millimetres and this factor turns them into scene units, so the
    // table holds for any board size.
    const float s = d.Scale();
    // Angles are in degrees, counterclockwise from the right, with 20 at the top. A segment is 18
    // degrees wide, so 20 spans 81 to 99: 81.5 and 98.5 are inside, while 80.5 and 99.5 belong to
    // its neighbours. Angles outside 0 to 360 wrap, as 450 and -5 show. The radii sit in pairs
    // just either side of ring edges, such as 98.5 and 99.5 for the triple.
    struct Case {
        float angle, mm;
        const char* tag;
    } cases[] = {
        {90, 60, "Score20"},
        {81.5f, 60, "Score20"},
        {98.5f, 60, "Score20"},
        {80.5f, 60, "Score01"},
        {99.5f, 60, "Score05"},
        {72, 130, "Score01"},
        {0, 60, "Score06"},
        {359, 60, "Score06"},
        {-5, 60, "Score06"},
        {8.5f, 60, "Score06"},
        {9.5f, 60, "Score13"},
        {270, 60, "Score03"},
        {180, 60, "Score11"},
        {450, 60, "Score20"},
        {90, 103, "TripleScore20"},
        {90, 99.5f, "TripleScore20"},
        {90, 98.5f, "Score20"},
        {90, 106.5f, "TripleScore20"},
        {90, 107.5f, "Score20"},
        {90, 161.5f, "Score20"},
        {90, 162.5f, "DoubleScore20"},
        {90, 169.5f, "DoubleScore20"},
        {90, 170.5f, "Wall"},
        {90, 400, "Wall"},
        {90, 15.5f, "Score50"},
        {200, 16.3f, "Score08"},
        {0, 0, "Score50"},
        {252, 166, "DoubleScore19"},
        {306, 103, "TripleScore02"},
        {342, 60, "Score10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentAt(c.angle, c.mm * s, d), c.tag) << c.angle << " deg, " << c.mm << " mm";
    Log::SetQuiet(true);
    // NaN compares false with every number, so it fits no ring or segment and has to end as a
    // miss. The log is silenced for this one call.
    EXPECT_EQ(SegmentAt(NAN, 0.1f, d), "Wall");
    Log::SetQuiet(false);
}

TEST_F(BoardTest, RegulationColoursAlternateFromTheTwenty) {
    // The first six checks fix the colours of 20 and 1 by name, so the loop below cannot pass with
    // the whole pattern swapped.
    EXPECT_TRUE(Near(ColorOf("score_20_d"), kBoardRed));
    EXPECT_TRUE(Near(ColorOf("score_20_t"), kBoardRed));
    EXPECT_TRUE(Near(ColorOf("score_20_s_in"), kBoardBlack));
    EXPECT_TRUE(Near(ColorOf("score_1_d"), kBoardGreen));
    EXPECT_TRUE(Near(ColorOf("score_1_t"), kBoardGreen));
    EXPECT_TRUE(Near(ColorOf("score_1_s_out"), kBoardCream));
    for (size_t i = 0; i < kBoardOrder.size(); ++i) {
        const std::string s = "score_" + std::to_string(kBoardOrder[i]);
        // Even places in the board order are dark: place 0 is 20, with black singles and a red
        // double, and place 1 is 1, with cream and green.
        bool dark = i % 2 == 0;
        EXPECT_TRUE(Near(ColorOf(s + "_s_in"), dark ? kBoardBlack : kBoardCream)) << s;
        EXPECT_TRUE(Near(ColorOf(s + "_s_out"), dark ? kBoardBlack : kBoardCream)) << s;
        EXPECT_TRUE(Near(ColorOf(s + "_d"), dark ? kBoardRed : kBoardGreen)) << s;
    }
}

TEST_F(BoardTest, CollidersLieOnThePlayingSurfaceAndMatchTheAimHelper) {
    const Vec3 c = board->GetTransform().Position();
    for (const BoardArea& a : BoardAreas(dims)) {
        GameObject* o = engine.Find(a.name);
        ASSERT_NE(o, nullptr) << a.name;
        auto* col = o->GetComponent<RingSectorCollider>();
        ASSERT_NE(col, nullptr) << a.name;
        EXPECT_NEAR(o->GetTransform().Position().z, c.z, 1e-6f) << a.name;
        // With no offset of its own, the collider lies exactly where its object's transform says,
        // so the z check above holds for the collider as well.
        EXPECT_EQ(col->center, Vec3{}) << a.name;
        EXPECT_LE(col->thickness, 0.002f) << a.name;
        // A quaternion and its negative are the same rotation, hence the absolute value. A w above
        // 0.99999 allows a turn of about half a degree.
        EXPECT_TRUE(Quat::Identity() == o->GetTransform().Rotation() ||
                    std::fabs(o->GetTransform().Rotation().w) > 0.99999f);
        // The middle of every area is what the helper says it is.
        float mid = a.kind == BoardArea::Kind::Bull ? 0.5f * a.outerRadius
                                                    : 0.5f * (a.innerRadius + a.outerRadius);
        // The average is right only if start and end are not wrapped separately. The segment of 6
        // lies across angle 0: -9 and 9 average to 0, but 351 and 9 would give 180, which is 11.
        float ang = 0.5f * (a.startAngle + a.endAngle);
        EXPECT_EQ(SegmentAt(ang, mid, dims), a.tag) << a.name;
        EXPECT_TRUE(col->CoversAngle(ang)) << a.name;
    }
}

TEST_F(BoardTest, RaysIntoTheBoardHitTheAreaTheHelperNames) {
    auto& physics = engine.GetSystem<PhysicsWorld>();
    const Vec3 c = board->GetTransform().Position();
    // Near the middle and near both edges of every segment, across every ring.
    for (int i = 0; i < 60; ++i)
        for (float mm : {8.0f, 50.0f, 103.0f, 140.0f, 166.0f, 200.0f}) {
            // i / 3 is an integer division that picks the segment, clockwise from 20, and i % 3
            // shifts the ray by -8, 0 or 8 degrees. For i = 5 that is 90 - 18 + 8 = 80, one degree
            // inside the edge between 1 and 20.
            float ang = 90.0f - 18.0f * float(i / 3) + float((i % 3) * 8 - 8);
            float r = mm * dims.Scale();
            // The ray starts half a unit in front of the board and runs 1 unit along +z, so it
            // crosses the board plane halfway.
            Vec3 p{c.x + r * std::cos(ang * kDeg2Rad), c.y + r * std::sin(ang * kDeg2Rad),
                   c.z - 0.5f};
            RaycastHit hit;
            ASSERT_TRUE(physics.Raycast(p, Vec3::Forward(), 1.0f, hit)) << ang << " " << mm;
            // The helper gets the same angle and radius as the ray, so colliders and aiming cannot
            // drift apart unnoticed. The 200 mm radius lies beyond the double ring and must give
            // "Wall" from both.
            EXPECT_EQ(hit.collider->Tag(), SegmentAt(ang, r, dims))
                << ang << " deg " << mm << " mm";
            EXPECT_NEAR(hit.point.z, c.z, 0.001f);
        }
}

TEST(Room, NamedObjectsAndWallsCatchEveryMiss) {
    Engine engine;
    RoomOptions opt;
    DartsRoomParts parts = BuildDartsRoomParts(engine, opt);
    ASSERT_NE(engine.Find("DartsRoom"), nullptr);
    EXPECT_EQ(engine.Find("DartsRoom/room/center"), parts.center);
    EXPECT_EQ(engine.Find("DartsRoom/room/gara"), parts.gara);
    EXPECT_NE(parts.gara->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NEAR(Distance(parts.center->GetTransform().Position(), opt.boardCenter), 0, 1e-5f);
    EXPECT_EQ(engine.Find("DartsRoom")->GetTransform().Position(), opt.position);

    std::vector<GameObject*> walls;
    engine.FindAllWithTag("Wall", walls);
    bool back = false;
    for (GameObject* w : walls) {
        // The tag alone stops nothing: a wall needs a collider to be hit. The ring sector type is
        // allowed because the board's number ring is tagged "Wall" as well.
        EXPECT_TRUE(w->GetComponent<BoxCollider>() || w->GetComponent<RingSectorCollider>())
            << w->Name();
        back = back || w->Name() == "wall_back";
    }
    EXPECT_TRUE(back);

    // Every straight throw through the reachable window meets a collider before z = 2.4.
    auto& physics = engine.GetSystem<PhysicsWorld>();
    int board = 0;
    for (float x = -1.2f; x <= 1.2f; x += 0.05f)
        for (float y = 1.6f; y <= 3.6f; y += 0.05f) {
            RaycastHit hit;
            // The ray runs from z = 0.9 to 2.9, past the limit of 2.4, so a surface that lies too
            // deep is still hit and then reported by the depth check.
            ASSERT_TRUE(physics.Raycast({x, y, 0.9f}, Vec3::Forward(), 2.0f, hit)) << x << "," << y;
            EXPECT_LT(hit.point.z, 2.4f) << x << "," << y;
            // A tag that scores gives a positive value; whatever else a dart can meet here must be
            // a wall.
            int score = BoardSegments::ScoreOfTag(hit.collider->Tag());
            EXPECT_TRUE(score > 0 || hit.collider->Tag() == "Wall")
                << hit.collider->Object().Name() << " tagged " << hit.collider->Tag();
            board += score > 0;
        }
    // Walls alone would satisfy the checks in the loop, so this makes sure that some of the rays
    // reached a scoring area.
    EXPECT_GT(board, 0);
}

// A map that mirrors (the brass tubes lie along x that way) turns the triangles round with
// it, so a closed shape still faces outwards and keeps the right to lose its far side.
TEST(ArtMesh, MirroringMapKeepsTrianglesFacingOutwards) {
    Mesh m = MeshBuilder::Cylinder(0.1f, 1, 8, true);
    art::MapAxes(m, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0.5f, 1, 2});
    art::Append(m, MeshBuilder::Box({0.2f, 0.2f, 0.2f}));
    EXPECT_TRUE(m.closed);
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
             c = m.positions[m.indices[i + 2]];
        Vec3 n =
            m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        EXPECT_GT(Dot(-Cross(b - a, c - a), n), 0) << "triangle " << i / 3;  // the Mesh winding
    }
    art::Append(m, MeshBuilder::Quad(1, 1));
    EXPECT_FALSE(m.closed) << "an open part makes the whole open";
}

// What a ribbon paints at p, as the renderer draws it (later triangles win ties): the
// interpolated red channel, or -1 where nothing covers p.
float RibbonRedAt(const Mesh& m, Vec2 p) {
    float red = -1;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t ia = m.indices[i], ib = m.indices[i + 1], ic = m.indices[i + 2];
        Vec3 a = m.positions[ia], b = m.positions[ib], c = m.positions[ic];
        float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::fabs(det) < 1e-12f) continue;
        float u = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / det;
        float v = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / det;
        if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) continue;
        red = m.colors[ia].r * (1 - u - v) + m.colors[ib].r * u + m.colors[ic].r * v;
    }
    return red;
}

float DistanceToStroke(const art::Stroke& s, Vec2 p) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        Vec2 d = s[i + 1] - s[i];
        float len2 = d.x * d.x + d.y * d.y;
        float t = len2 > 0
                      ? std::clamp(((p.x - s[i].x) * d.x + (p.y - s[i].y) * d.y) / len2, 0.0f, 1.0f)
                      : 0.0f;
        best = std::min(best, (p - (s[i] + d * t)).Length());
    }
    return best;
}

// The board's wire web shares its vertices along each stroke. Across it the colour falls
// from core to edge with the distance from the stroke's line, with no notch on the outside of
// a bend and no spill past the width at a mitre; where a stroke ends or turns sharply it is
// round, as the strip of separate segments with a dab at every point was.
TEST(ArtMesh, JoinedRibbonKeepsItsCrossSectionRoundItsBends) {
    const float width = 0.2f, h = width / 2;
    const Color edge(0, 0, 0), core(1, 1, 1);
    art::Stroke circle;
    for (int i = 0; i <= 24; ++i)
        circle.push_back({std::cos(2 * kPi * float(i) / 24), std::sin(2 * kPi * float(i) / 24)});
    struct Case {
        const char* name;
        art::Stroke stroke;
        std::vector<Vec2> round;  // the points that keep a dab (and, at a sharp turn, the
                                  // segments crossing each other round it, as before)
    } cases[] = {
        {"gentle bends",
         {{0, 0}, {1, 0}, {2, 0.18f}, {2.9f, 0.78f}, {3.5f, 1.6f}},
         {{0, 0}, {3.5f, 1.6f}}},
        {"closed circle (the seam mitred)", circle, {}},
        {"sharp turns and a doubled point",
         {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {2, 1.5f}},
         {{0, 0}, {1, 0}, {1, 1}, {2, 1.5f}}},
        {"one segment", {{0, 0}, {0.5f, 0.5f}}, {{0, 0}, {0.5f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh joined = art::Ribbon({c.stroke}, width, edge, core, art::RibbonJoins::Mitred);
        Mesh dabbed = art::Ribbon({c.stroke}, width, edge, core);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 p : c.stroke) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        for (float y = y0 - 2 * h; y <= y1 + 2 * h; y += h / 7)
            for (float x = x0 - 2 * h; x <= x1 + 2 * h; x += h / 7) {
                const Vec2 p{x, y};
                float dist = DistanceToStroke(c.stroke, p) / h;
                float got = RibbonRedAt(joined, p);
                bool nearRound = std::any_of(c.round.begin(), c.round.end(),
                                             [&](Vec2 q) { return (p - q).Length() < h * 1.5f; });
                if (dist < 0.95f) {
                    EXPECT_GT(got, -0.5f) << "a notch at " << x << ", " << y;
                    float want = nearRound ? RibbonRedAt(dabbed, p) : 1 - dist;
                    EXPECT_NEAR(got, want, 0.04f) << "at " << x << ", " << y;
                } else if (dist > 1.05f) {
                    EXPECT_LT(got, -0.5f) << "spill at " << x << ", " << y;
                }
                if (HasFailure()) return;  // one point tells; a flood does not
            }
    }
}

// The scoring areas are cut into as few pieces as the wire over their edges hides: each
// chord of an arc stays under the wire, and areas that share an arc meet vertex to vertex, so
// no crack opens between two rings.
TEST_F(BoardTest, RingSectorsMeetUnderTheWire) {
    const float wireHalf = dims.wireMm * dims.Scale() * 0.5f;
    auto arc = [&](const BoardArea& a, float radius) {
        auto* r = engine.Find(a.name)->GetComponent<MeshRenderer>();
        std::vector<Vec2> out;
        for (Vec3 p : r->mesh->positions)
            if (std::fabs(std::hypot(p.x, p.y) - radius) < 1e-5f) out.push_back({p.x, p.y});
        // In order from the area's start, which may lie either side of 180 degrees.
        auto from = [&](Vec2 p) {
            return std::fmod(std::atan2(p.y, p.x) * 180 / kPi - a.startAngle + 720, 360.0f);
        };
        std::sort(out.begin(), out.end(), [&](Vec2 p, Vec2 q) { return from(p) < from(q); });
        out.erase(std::unique(out.begin(), out.end(),
                              [](Vec2 a, Vec2 b) { return (a - b).Length() < 1e-6f; }),
                  out.end());
        return out;
    };
    auto areas = BoardAreas(dims);
    for (const BoardArea& a : areas) {
        if (a.kind == BoardArea::Kind::Bull) continue;
        SCOPED_TRACE(a.name);
        for (float radius : {a.innerRadius, a.outerRadius}) {
            std::vector<Vec2> points = arc(a, radius);
            ASSERT_GE(points.size(), 2u);
            for (size_t i = 0; i + 1 < points.size(); ++i)
                EXPECT_LT(radius - ((points[i] + points[i + 1]) * 0.5f).Length(), wireHalf * 0.5f);
        }
        for (const BoardArea& b : areas)
            if (b.kind != BoardArea::Kind::Bull && b.number == a.number &&
                std::fabs(b.innerRadius - a.outerRadius) < 1e-6f) {
                std::vector<Vec2> mine = arc(a, a.outerRadius), theirs = arc(b, b.innerRadius);
                ASSERT_EQ(mine.size(), theirs.size()) << "against " << b.name;
                for (size_t i = 0; i < mine.size(); ++i)
                    EXPECT_LT((mine[i] - theirs[i]).Length(), 1e-6f) << "against " << b.name;
            }
    }
}

// The backboard's front is not drawn where the board always hides it, and is whole, facing
// the player and uv'd as a plain box face everywhere the board does not cover.
TEST_F(BoardTest, BackboardFrontIsDrawnOnlyRoundTheBoard) {
    GameObject* o = engine.Find("backboard");
    ASSERT_NE(o, nullptr);
    auto* r = o->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r && r->mesh);
    const Mesh& m = *r->mesh;
    EXPECT_TRUE(m.closed);
    float hx = 0, front = 0;
    for (Vec3 p : m.positions) hx = std::max(hx, p.x), front = std::min(front, p.z);
    const float R = dims.radius;
    for (float y = -hx + 0.0071f; y < hx; y += 0.0127f)
        for (float x = -hx + 0.005f; x < hx; x += 0.0131f) {
            int covers = 0;
            Vec2 uv;
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                     c = m.positions[m.indices[i + 2]];
                if (std::fabs(a.z - front) + std::fabs(b.z - front) + std::fabs(c.z - front) >
                    1e-6f)
                    continue;
                float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                EXPECT_GT(det, 0) << "a front triangle facing away, " << i / 3;
                float u = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / det;
                float v = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
                if (u < 0 || v < 0 || u + v > 1) continue;
                ++covers;
                uv = m.uvs[m.indices[i]] * (1 - u - v) + m.uvs[m.indices[i + 1]] * u +
                     m.uvs[m.indices[i + 2]] * v;
            }
            float radius = std::hypot(x, y);
            if (radius > R) {
                ASSERT_EQ(covers, 1) << "at " << x << ", " << y;
                EXPECT_NEAR(uv.x, (x + hx) / (2 * hx), 1e-4f);
                EXPECT_NEAR(uv.y, (hx - y) / (2 * hx), 1e-4f);
            } else if (radius < 0.95f * R) {
                ASSERT_EQ(covers, 0) << "drawn behind the board at " << x << ", " << y;
            }
        }
}

// The walls, floor and ceiling are a few quads whose light is painted into lightmaps: the
// texels the quads' corners map to lie on the painted grid, the pools under the lamps are
// brighter than the far corner, and the wall is drawn once where it shows and not behind the
// cabinet or the rule board.
TEST(Room, WallsAreFewQuadsLitByPaintedLightmaps) {
    Engine engine;
    RoomOptions opt;
    BuildDartsRoomParts(engine, opt);
    for (const char* name :
         {"wall_back", "wainscot", "floor", "ceiling", "wall_left", "wall_right"}) {
        SCOPED_TRACE(name);
        GameObject* o = engine.Find(std::string("DartsRoom/room/") + name);
        ASSERT_NE(o, nullptr);
        auto* r = o->GetComponent<MeshRenderer>();
        ASSERT_TRUE(r && r->mesh);
        // The back wall in pieces round the cabinet and the rule board, the rest one quad.
        EXPECT_LE(r->mesh->indices.size(), std::string(name) == "wall_back" ? 9u * 6u : 8u * 3u);
        const TextureLibrary::Texture* lm = TextureLibrary::Find(r->material.lightmap);
        ASSERT_NE(lm, nullptr) << r->material.lightmap;
        ASSERT_EQ(lm->pixels.size(), size_t(lm->width) * lm->height * 4);
        for (Vec2 uv : r->mesh->uvs) {
            float u = uv.x * r->material.lightmapScale.x + r->material.lightmapOffset.x;
            float v = uv.y * r->material.lightmapScale.y + r->material.lightmapOffset.y;
            EXPECT_GE(u, 0.5f / lm->width - 1e-4f);
            EXPECT_LE(u, 1 - 0.5f / lm->width + 1e-4f);
            EXPECT_GE(v, 0.5f / lm->height - 1e-4f);
            EXPECT_LE(v, 1 - 0.5f / lm->height + 1e-4f);
        }
        if (std::string(name) != "wall_back") continue;
        // Texel (i, j) is the light at the wall's grid point i across from the left, j down
        // from the top: decoded as 8 * texel^2.
        auto light = [&](float x, float y) {
            int i = int(std::lround((x + 2.2f) / 4.4f * float(lm->width - 1)));
            int j = int(std::lround((4.0f - y) / 4.0f * float(lm->height - 1)));
            float t = lm->pixels[(size_t(j) * lm->width + i) * 4] / 255.0f;
            return 8 * t * t;
        };
        const Vec3 b = opt.boardCenter;
        EXPECT_GT(light(b.x - 0.24f, b.y + opt.board.radius + 0.05f), 2 * light(2.2f, 4.0f));
        const Mesh& m = *r->mesh;
        GameObject* gara = engine.Find("DartsRoom/room/gara");
        ASSERT_NE(gara, nullptr);
        const Vec3 g = gara->GetTransform().Position();
        // Behind the board and the rule board, and where the wall shows between them.
        const struct {
            Vec3 at;
            bool drawn;
        } spots[] = {{b, false},
                     {g, false},
                     {{g.x, g.y + 0.3f, g.z}, false},
                     {{(b.x + g.x) * 0.5f + 0.1f, g.y, g.z}, true},
                     {{g.x + 0.35f, g.y, g.z}, true}};
        for (const auto& spot : spots) {
            int covering = 0;
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                Vec3 p[3] = {m.positions[m.indices[i]], m.positions[m.indices[i + 1]],
                             m.positions[m.indices[i + 2]]};
                float side[3];
                for (int k = 0; k < 3; ++k) {
                    Vec3 a = p[k], c = p[(k + 1) % 3];
                    side[k] = (c.x - a.x) * (spot.at.y - a.y) - (c.y - a.y) * (spot.at.x - a.x);
                }
                if ((side[0] >= 0 && side[1] >= 0 && side[2] >= 0) ||
                    (side[0] <= 0 && side[1] <= 0 && side[2] <= 0))
                    ++covering;
            }
            EXPECT_EQ(covering, spot.drawn ? 1 : 0) << "at " << spot.at.x << ", " << spot.at.y;
        }
    }
}

TEST(DartModel, PointsAlongZWithinItsLengthInBothSkins) {
    Engine engine;
    // 7 stands for a number without a skin of its own: it is expected to get the same main colour
    // as skin 0, and the log is silenced while it is built.
    for (int skin : {0, 1, 7}) {
        Log::SetQuiet(skin == 7);
        GameObject* root = engine.CreateObject("dart");
        BuildDartModel(engine, *root, skin);
        Log::SetQuiet(false);
        // The limits start reversed, so the first vertex replaces both as long as the model stays
        // between -1 and 1.
        float minZ = 1, maxZ = -1;
        int parts = 0;
        bool skinColour = false;
        const Color main = skin == 1 ? Color::Hex(0xE8553A) : Color::Hex(0x2FA7E0);
        for (GameObject* c : root->Children()) {
            auto* r = c->GetComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr) << c->Name();
            EXPECT_EQ(c->GetComponent<Collider>(), nullptr);
            ++parts;
            // The vertices are read straight from the mesh without the part's transform, so each
            // part must be modelled in the dart's own space for the length check to hold.
            for (Vec3 p : r->mesh->positions) {
                minZ = std::min(minZ, p.z);
                maxZ = std::max(maxZ, p.z);
            }
            // The colour sits in the vertices, not in the material, and a single vertex with the
            // skin's main colour is enough.
            for (Color col : r->mesh->colors) skinColour = skinColour || Near(col, main);
        }
        EXPECT_EQ(parts, 4);
        // The tip is the largest z, so an unrotated dart points along +z, the direction in which
        // the rays above run.
        EXPECT_NEAR(maxZ, kDartTipZ, 1e-3f);
        EXPECT_NEAR(minZ, kDartTailZ, 1e-3f);
        EXPECT_TRUE(skinColour) << skin;
    }
}

}  // namespace
}  // namespace darts
