/*
 * Checks cameras, generated meshes, line strips and the texture store against values worked out by
 * hand. The camera tests share a fixture with a 1280 by 720 screen, on which pixels count from the
 * bottom left with y upwards and z holds the distance ahead of the camera. The mesh tests tie
 * triangle winding to normals, then confirm through a real camera that flat shapes face a viewer
 * looking along +z. The texture store, the log's quiet switch and the asset root are static state
 * that outlives a test, so the tests that change them clear or restore them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/raw_image.h"
#include "platform/render/renderers.h"
#include "platform/resources.h"

using namespace darts;

namespace {

// Compares each component on its own, so eps is a limit per axis and not on the distance. The
// checks are non-fatal, so one call can report all three axes.
void ExpectNear(Vec3 a, Vec3 b, float eps, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Screen pixel of a world point through the matrices the renderer uploads.
Vec3 ThroughMatrices(const Camera& cam, Vec3 p) {
    // The product applies the view first, then the projection. Its x and y are read as running
    // from -1 to 1 across the viewport.
    Vec3 ndc = (cam.ProjectionMatrix() * cam.ViewMatrix()).MultiplyPoint(p);
    // With a 1280 wide viewport starting at 0, an x of 0 lands on (0 + 1) * 0.5 * 1280 = 640. The
    // returned z stays a clip-space depth, unlike the distance that WorldToScreenPoint gives.
    PixelRect r = cam.PixelViewport();
    return {r.x + (ndc.x + 1) * 0.5f * r.width, r.y + (ndc.y + 1) * 0.5f * r.height, ndc.z};
}

// GoogleTest builds a new fixture for each test, so a test may move or reconfigure the camera
// without affecting the next one.
struct CameraFixture : ::testing::Test {
    Engine engine;
    Camera* cam = nullptr;
    void SetUp() override {
        // The pixel values expected in the camera tests are worked out from this size; changing it
        // means reworking them.
        engine.GetInput().SetScreenSize(1280, 720);
        cam = engine.CreateObject("Cam")->AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraFixture, PerspectiveLandsAxisAtCentreAndFieldOfViewEdgesAtScreenEdges) {
    const float aspect = 1280.0f / 720.0f;
    // Half the height seen at distance 1, about 0.577. At distance 10 the view reaches 5.77 up,
    // which must land on row 720. The edge checks use distances 10, 4 and 7 to show that the
    // result depends on the ratio and not on the distance.
    const float half = std::tan(30 * kDeg2Rad);  // default 60 degrees vertical
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, 1e-3f, "axis");
    ExpectNear(cam->WorldToScreenPoint({0, half * 10, 10}), {640, 720, 10}, 1e-2f, "top");
    ExpectNear(cam->WorldToScreenPoint({0, -half * 4, 4}), {640, 0, 4}, 1e-2f, "bottom");
    ExpectNear(cam->WorldToScreenPoint({half * aspect * 7, 0, 7}), {1280, 360, 7}, 1e-2f, "right");
    ExpectNear(cam->WorldToScreenPoint({0, 0, -3}), {640, 360, -3}, 1e-3f, "behind: z < 0");

    // The same camera turned to look along +x from (1, 2, 3).
    cam->GetTransform().SetPosition({1, 2, 3});
    // The target (6, 2, 3) is then 5 units straight ahead of (1, 2, 3), so it shows at the screen
    // centre with z = 5.
    cam->GetTransform().SetRotation(Quat::LookRotation({1, 0, 0}));
    ExpectNear(cam->WorldToScreenPoint({6, 2, 3}), {640, 360, 5}, 1e-3f, "turned");
    // Looking along +x with +y up, -z is to the right on screen.
    EXPECT_GT(cam->WorldToScreenPoint({6, 2, 2}).x, 640);
}

TEST_F(CameraFixture, WorldScreenRoundTripAndMatricesAgreeForBothProjections) {
    cam->GetTransform().SetPosition({0.3f, 1.6f, -2.4f});
    cam->GetTransform().SetEulerAngles({12, -25, 4});
    const Vec3 points[] = {{0, 1.7f, 2.37f}, {-0.4f, 1.2f, 3}, {1, 2.5f, 0.5f}, {0.2f, 0.1f, 8}};
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        cam->orthographicSize = 2.5f;
        for (Vec3 p : points) {
            Vec3 s = cam->WorldToScreenPoint(p);
            // The way back needs the z that came with the pixel, since a pixel alone only fixes a
            // line through the world.
            ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-4f, ortho ? "ortho" : "persp");
            // WorldToScreenPoint and the uploaded matrices are two routes to the same pixel. If
            // they drifted apart, picking would no longer match what is drawn.
            Vec3 m = ThroughMatrices(*cam, p);
            EXPECT_NEAR(m.x, s.x, 0.05f);
            EXPECT_NEAR(m.y, s.y, 0.05f);
            // Points in front of the camera are inside the clip volume's depth range.
            EXPECT_GT(m.z, -1);
            EXPECT_LT(m.z, 1);
        }
    }
}

TEST_F(CameraFixture, RaysStartOnTheNearPlaneAndPassThroughThePixel) {
    cam->GetTransform().SetPosition({0, 1, -5});
    Ray centre = cam->ScreenPointToRay({640, 360});
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f);
    // The near plane lies 0.3 ahead by default, so the origin is at z = -4.7 and not at the camera
    // itself.
    ExpectNear(centre.origin, {0, 1, -5 + 0.3f}, 1e-5f);

    Ray corner = cam->ScreenPointToRay({100, 650});
    EXPECT_NEAR(corner.direction.Length(), 1, 1e-5f);
    // The distance 20 is arbitrary: whichever point of the ray is taken, it must project back to
    // pixel (100, 650).
    Vec3 far = corner.GetPoint(20);
    Vec3 s = cam->WorldToScreenPoint(far);
    EXPECT_NEAR(s.x, 100, 0.05f);
    EXPECT_NEAR(s.y, 650, 0.05f);

    // Orthographic rays are parallel, so the pixel moves the origin and not the direction. The top
    // right pixel is half a view away from the camera: the half height is 5, the half width 5 *
    // 1280 / 720 = 8.89, giving an origin of (8.89, 6, -4.7).
    cam->orthographic = true;
    Ray o = cam->ScreenPointToRay({1280, 720});
    ExpectNear(o.direction, {0, 0, 1}, 1e-6f);
    ExpectNear(o.origin, {5 * 1280.0f / 720.0f, 1 + 5, -5 + 0.3f}, 1e-4f);
}

TEST_F(CameraFixture, ViewportAndMainCamera) {
    // The viewport is 640 pixels wide and starts at 640, so its centre is at 640 + 320 = 960.
    cam->rect = {0.5f, 0, 0.5f, 1};  // the right half
    EXPECT_NEAR(cam->Aspect(), 640.0f / 720.0f, 1e-6f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {960, 360, 10}, 1e-3f);

    EXPECT_EQ(Camera::Main(), cam);  // the first active one when none is tagged
    GameObject* other = engine.CreateObject("Other");
    auto* tagged = other->AddComponent<Camera>();
    other->SetTag("MainCamera");
    // The tag wins over creation order, but only while its object is active; switching that object
    // off hands the role back to the untagged camera.
    EXPECT_EQ(Camera::Main(), tagged);
    other->SetActive(false);
    EXPECT_EQ(Camera::Main(), cam);
}

namespace {

struct MeshCase {
    const char* name;
    Mesh mesh;
    size_t indices;  // expected index count, 0 = only checked for consistency
};

// Signed area on screen of a triangle: positive when counter-clockwise.
float ScreenArea(const Camera& cam, Vec3 a, Vec3 b, Vec3 c) {
    // The cross product is twice the triangle's area, which is enough because only its sign is
    // tested. Corners at (0, 0), (1, 0) and (0, 1) give +1.
    Vec3 A = cam.WorldToScreenPoint(a), B = cam.WorldToScreenPoint(b),
         C = cam.WorldToScreenPoint(c);
    return (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
}

}  // namespace

TEST(MeshBuilder, ShapesAreConsistentWithUnitNormalsAndOutwardFaces) {
    // Expected counts are three indices per triangle. A box has 6 faces of 2 triangles, so 36. A
    // ring segment is 2 triangles. The cylinder has 2 triangles per side segment plus two caps of
    // 12 triangles, 144 in all, and the cone 12 side and 12 base triangles, 72 in all.
    const MeshCase cases[] = {
        {"box", MeshBuilder::Box({1, 2, 3}), 36},
        {"quad", MeshBuilder::Quad(2, 1), 6},
        {"disc", MeshBuilder::Disc(1, 32), 32 * 3},
        {"ring", MeshBuilder::RingSector(0.5f, 0.8f, 81, 99, 6), 6 * 6},
        {"cylinder", MeshBuilder::Cylinder(0.1f, 2, 12), 12 * 6 + 2 * 12 * 3},
        {"cone", MeshBuilder::Cone(0.1f, 2, 12), 12 * 3 + 12 * 3},
        {"sphere", MeshBuilder::Sphere(1.5f, 16, 8), 0},
    };
    for (const MeshCase& c : cases) {
        const Mesh& m = c.mesh;
        SCOPED_TRACE(c.name);
        // Fatal, because the centroid further down divides by the number of positions.
        ASSERT_FALSE(m.positions.empty());
        EXPECT_EQ(m.normals.size(), m.positions.size());
        EXPECT_EQ(m.uvs.size(), m.positions.size());
        EXPECT_EQ(m.indices.size() % 3, 0u);
        if (c.indices) {
            EXPECT_EQ(m.indices.size(), c.indices);
        }
        for (Vec3 n : m.normals) EXPECT_NEAR(n.Length(), 1, 1e-4f);
        // Only shapes without an opening may have their far sides left out.
        const std::string name = c.name;
        EXPECT_EQ(m.closed,
                  name == "box" || name == "cylinder" || name == "cone" || name == "sphere");
        for (Vec2 uv : m.uvs) {
            EXPECT_GE(uv.x, -1e-5f);
            EXPECT_LE(uv.x, 1 + 1e-5f);
            EXPECT_GE(uv.y, -1e-5f);
            EXPECT_LE(uv.y, 1 + 1e-5f);
        }
        // Every triangle's face points the way of its normals, outwards for closed shapes.
        Vec3 centroid;
        for (Vec3 p : m.positions) centroid += p;
        centroid = centroid / float(m.positions.size());
        // Writing the bound as i + 2 < size avoids the unsigned wrap that size - 2 would have on a
        // short list, and skips an incomplete last triangle.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            uint32_t a = m.indices[i], b = m.indices[i + 1], k = m.indices[i + 2];
            // Has to stop the test before the indices are used, as an index past the end would
            // read outside the arrays.
            ASSERT_LT(std::max({a, b, k}), m.positions.size());
            Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[k];
            // Corners (0, 0, 0), (1, 0, 0), (0, 1, 0) have the cross product (0, 0, 1). Negated it
            // is (0, 0, -1), towards a viewer on the -z side who sees them counter-clockwise.
            Vec3 facing = -Cross(pb - pa, pc - pa);  // see the winding note on Mesh
            Vec3 n = m.normals[a] + m.normals[b] + m.normals[k];
            EXPECT_GT(Dot(facing, n), 0) << "triangle " << i / 3;
            // Narrower than m.closed: only the box and the sphere are also compared with the
            // centroid, while the other shapes rely on the check against their normals.
            bool closed = std::string(c.name) == "box" || std::string(c.name) == "sphere";
            if (closed) {
                EXPECT_GT(Dot(facing, (pa + pb + pc) / 3 - centroid), 0);
            }
        }
    }

    // The sector spans 18 degrees around +y. Vertices may sit only on the inner or outer rim, and
    // the angles stay well away from the jump of atan2 at 180 degrees.
    const Mesh ring = MeshBuilder::RingSector(0.5f, 0.8f, 81, 99, 6);
    for (Vec3 p : ring.positions) {
        float r = std::sqrt(p.x * p.x + p.y * p.y);
        float a = std::atan2(p.y, p.x) * kRad2Deg;
        EXPECT_TRUE(std::fabs(r - 0.5f) < 1e-5f || std::fabs(r - 0.8f) < 1e-5f) << r;
        EXPECT_GE(a, 81 - 1e-3f);
        EXPECT_LE(a, 99 + 1e-3f);
        EXPECT_EQ(p.z, 0);
    }
    for (Vec3 p : MeshBuilder::Sphere(1.5f, 16, 8).positions) EXPECT_NEAR(p.Length(), 1.5f, 1e-4f);
    // Bad sizes still give a usable mesh.
    EXPECT_EQ(MeshBuilder::Disc(1, 0).indices.size(), 9u);
}

TEST(MeshBuilder, FlatShapesAreFrontFacingForACameraLookingAlongZ) {
    Engine engine;
    auto* cam = engine.CreateObject("Cam")->AddComponent<Camera>();
    cam->GetTransform().SetPosition({0, 0, -5});
    // A triangle wound the wrong way would give a negative area here and so count as a back face.
    for (const Mesh& m : {MeshBuilder::Quad(1, 1), MeshBuilder::Disc(1, 8),
                          MeshBuilder::RingSector(0.2f, 0.4f, 0, 90, 3)})
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
            EXPECT_GT(ScreenArea(*cam, m.positions[m.indices[i]], m.positions[m.indices[i + 1]],
                                 m.positions[m.indices[i + 2]]),
                      0)
                << m.name;
    // The quad's top edge maps to the top of the picture (v = 0).
    Mesh q = MeshBuilder::Quad(1, 1);
    for (size_t i = 0; i < q.positions.size(); ++i)
        EXPECT_EQ(q.uvs[i].y, q.positions[i].y > 0 ? 0.0f : 1.0f);
}

TEST(LineRenderer, StripFollowsPointsWithBlendedWidthAndColour) {
    Engine engine;
    // The bad calls below are deliberate, so the log is silenced around them. Only non-fatal
    // checks stand in between, since a fatal one would return before the log is switched back on.
    Log::SetQuiet(true);
    GameObject* obj = engine.CreateObject("Guide");
    obj->GetTransform().SetPosition({0, 0, 1});
    auto* line = obj->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    line->SetPosition(2, {3, 0, 0});
    line->SetPosition(3, {9, 9, 9});  // out of range: ignored
    line->SetPositionCount(-1);       // bad: becomes 0 ... then back to three points
    EXPECT_EQ(line->PositionCount(), 0);
    // The rejected count emptied the list, so the points are stored afresh. They are local to the
    // object at z = 1, which is why the last one is at (3, 0, 1) in the world.
    line->positions = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    Log::SetQuiet(false);
    line->startWidth = 0.2f;
    line->endWidth = 0.0f;
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 0);
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPosition(2), Vec3(3, 0, 1));

    Mesh strip;
    line->BuildStrip({0, 0, -10}, strip);
    // Each point gives two vertices, one on either side of the line, so point i owns vertices 2i
    // and 2i + 1.
    ASSERT_EQ(strip.positions.size(), 6u);
    ASSERT_EQ(strip.colors.size(), 6u);
    EXPECT_NEAR(Distance(strip.positions[0], strip.positions[1]), 0.2f, 1e-5f);
    // A third of the way along, the width and colour are a third of the way blended.
    EXPECT_NEAR(Distance(strip.positions[2], strip.positions[3]), 0.2f * 2 / 3, 1e-5f);
    // Blending follows length and not point number: the middle point is 1 along a line of 3. Red
    // falls from 1 to 2/3 there, where blending by number would give 1/2.
    EXPECT_NEAR(strip.colors[2].r, 2.0f / 3, 1e-5f);
    EXPECT_NEAR(strip.colors[5].a, 0, 1e-6f);
    for (Vec3 p : strip.positions) EXPECT_NEAR(p.z, 1, 1e-5f);  // spread across, facing us
}

TEST(TextureLibrary, StoresOnlyMatchingPixelsAndCountsRevisions) {
    Engine engine;
    TextureLibrary::Clear();
    // Pixels take four bytes each, so 2 by 1 needs exactly 8 bytes.
    EXPECT_TRUE(TextureLibrary::Set("wood", 2, 1, std::vector<uint8_t>(8, 200)));
    const auto* t = TextureLibrary::Find("wood");
    ASSERT_NE(t, nullptr);
    // Copied out before the name is stored again, because the entry is then replaced and has to be
    // looked up anew.
    uint64_t first = t->revision;
    EXPECT_TRUE(TextureLibrary::Set("wood", 1, 1, {1, 2, 3, 4}));
    t = TextureLibrary::Find("wood");
    EXPECT_EQ(t->width, 1);
    EXPECT_GT(t->revision, first);
    Log::SetQuiet(true);
    // A 2 by 2 picture needs 16 bytes and gets 3. A refused call must leave no entry behind, which
    // the Find and Names checks confirm.
    EXPECT_FALSE(TextureLibrary::Set("bad", 2, 2, {1, 2, 3}));
    EXPECT_FALSE(TextureLibrary::Set("", 1, 1, {1, 2, 3, 4}));
    Log::SetQuiet(false);
    EXPECT_EQ(TextureLibrary::Find("bad"), nullptr);
    EXPECT_EQ(TextureLibrary::Names(), std::vector<std::string>{"wood"});
    EXPECT_TRUE(TextureLibrary::Remove("wood"));
    EXPECT_FALSE(TextureLibrary::Remove("wood"));
}

// Painting ahead only moves the painting to another thread: Find gives the same pixels, a
// texture stored again meanwhile gives the new ones, and only textures newer than the mark
// and without pixels are started.
TEST(TextureLibrary, PaintingAheadGivesWhatFindWouldHavePainted) {
    TextureLibrary::Clear();
    // Atomic because painters may run on another thread while the test reads the count.
    std::atomic<int> painted{0};
    auto painter = [&painted](uint8_t v) {
        return [&painted, v] {
            ++painted;
            return std::vector<uint8_t>(16, v);
        };
    };
    ASSERT_TRUE(TextureLibrary::SetPainter("old", 2, 2, painter(1)));
    // Taken between the textures on purpose: "old" is not newer than the mark, while "slate" and
    // "wall" are.
    const uint64_t mark = TextureLibrary::LatestRevision();
    ASSERT_TRUE(TextureLibrary::SetPainter("slate", 2, 2, painter(7)));
    ASSERT_TRUE(TextureLibrary::SetPainter("wall", 2, 2, painter(9)));
    TextureLibrary::PaintAhead({"old", "slate", "wall", "unknown"}, mark);
    ASSERT_TRUE(TextureLibrary::SetPainter("wall", 2, 2, painter(5)));  // while it paints
    const auto* slate = TextureLibrary::Find("slate");
    ASSERT_NE(slate, nullptr);
    EXPECT_EQ(slate->pixels, std::vector<uint8_t>(16, 7));
    EXPECT_EQ(TextureLibrary::Find("wall")->pixels, std::vector<uint8_t>(16, 5));
    // The three are "slate", the first "wall" and the second "wall". The first "wall" painting
    // still counts although its pixels were replaced.
    EXPECT_EQ(painted.load(), 3) << "the old one waits for Find";
    EXPECT_EQ(TextureLibrary::Find("old")->pixels, std::vector<uint8_t>(16, 1));
    TextureLibrary::ReleasePixels("slate");
    // Nothing newer than what was looked at: a let-go texture is painted again by Find only.
    TextureLibrary::PaintAhead({"slate"}, TextureLibrary::LatestRevision());
    EXPECT_EQ(painted.load(), 4);
    EXPECT_EQ(TextureLibrary::Find("slate")->pixels, std::vector<uint8_t>(16, 7));
    EXPECT_EQ(painted.load(), 5);
    TextureLibrary::Clear();
}

// A build's painted copy of the right size is read in place of painting, by Find and ahead
// alike; one of another size, a broken one or none leaves the painter to it.
TEST(TextureLibrary, ReadyCopyOfTheRightSizeStandsInForThePainter) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("darts_ready_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Painted");
    // Kept so that the root can be put back at the end; the ready names in the cases are relative
    // to the temporary one.
    const std::string oldRoot = Resources::AssetRoot();
    Resources::SetAssetRoot(dir.string());
    std::string error;
    ASSERT_TRUE(
        raw::Write((dir / "Painted/a.rgba").string(), 2, 2, std::vector<uint8_t>(16, 3), error))
        << error;
    ASSERT_TRUE(
        raw::Write((dir / "Painted/wide.rgba").string(), 4, 2, std::vector<uint8_t>(32, 3), error));
    ASSERT_TRUE(
        raw::Write((dir / "Painted/tall.rgba").string(), 2, 4, std::vector<uint8_t>(32, 3), error));
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything looks for it.
    std::ofstream(dir / "Painted/junk.rgba") << "not a picture";
    TextureLibrary::Clear();
    std::atomic<int> painted{0};
    auto painter = [&painted] {
        ++painted;
        return std::vector<uint8_t>(16, 8);
    };
    // The fill value shows where the pixels came from: 3 is the file and 8 the painter. The wide
    // and tall files hold the same number of bytes, so width and height each have to be compared.
    struct Case {
        const char* ready;
        bool ahead;
        uint8_t expect;
    } cases[] = {
        {"Painted/a.rgba", false, 3},
        {"Painted/a.rgba", true, 3},
        {"Painted/wide.rgba", false, 8},
        {"Painted/tall.rgba", true, 8},
        {"Painted/junk.rgba", true, 8},
        {"Painted/none.rgba", false, 8},
        {"", false, 8},
    };
    for (const Case& c : cases) {
        const int before = painted.load();
        // Storing "t" again drops the pixels of the previous case, so each round starts unpainted.
        ASSERT_TRUE(TextureLibrary::SetPainter("t", 2, 2, painter, c.ready));
        // One below the latest revision makes the texture just stored count as newer, so it is
        // started ahead.
        if (c.ahead) TextureLibrary::PaintAhead({"t"}, TextureLibrary::LatestRevision() - 1);
        const auto* t = TextureLibrary::Find("t");
        ASSERT_NE(t, nullptr) << c.ready;
        EXPECT_EQ(t->pixels, std::vector<uint8_t>(16, c.expect)) << c.ready;
        // The count runs on across cases, so the difference is checked: one painting when the copy
        // is unusable, none when it is read.
        EXPECT_EQ(painted.load() - before, c.expect == 8 ? 1 : 0) << c.ready;
    }
    // Cleared before the root goes back, so no entry is left that names a file in the folder about
    // to be deleted.
    TextureLibrary::Clear();
    Resources::SetAssetRoot(oldRoot);
    fs::remove_all(dir);
}
