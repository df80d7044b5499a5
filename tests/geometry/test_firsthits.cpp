// Shapes casting the primary rays of the pixels they cover into first-hit
// cells: the triangles' scan conversion against each pixel's own ray test,
// back faces of one-sided triangles, corners behind the eye, nearer cells
// kept, and the bounds-driven scan of other shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/shapes/quadrics.h"
#include "geometry/shapes/triangles.h"
#include "tests/geometry/shapefixture.h"

namespace {

// A pinhole at the origin looking along +z: image position (x, y) of a
// 64 x 48 image with focal length 40 (pixels).
class Pinhole final : public FirstHitCamera {
public:
    bool project(const Vec3f& p, float& x, float& y, float& depth) const override
    {
        if (!(p.z > 0.0f)) return false;
        x = 32.0f + 40.0f * p.x / p.z;
        y = 24.0f + 40.0f * p.y / p.z;
        depth = length(p);
        return true;
    }
    bool primaryRay(float x, float y, RayContext& rc) const override
    {
        rc.origin = Vec3f{0, 0, 0};
        rc.direction = normalize(Vec3f{(x - 32.0f) / 40.0f, (y - 24.0f) / 40.0f, 1.0f});
        return true;
    }
};

struct FirstHits : testutil::ShapeFixture {
    Pinhole camera;
    std::vector<RayHitPart> cells = std::vector<RayHitPart>(64 * 48);
    RayContext rc;
    FirstHitContext context()
    {
        for (RayHitPart& c : cells) {
            c = RayHitPart{};
            c.t = RAY_FAR;
        }
        rc.initBare(&ts);
        return FirstHitContext{&rc, &camera, 0, 64, 0, 48, {0.5f, 0.5f}, cells.data()};
    }
    // The shape's own answer for the ray of pixel (x, y): its distance, or RAY_FAR.
    float traced(Shape* s, int32_t x, int32_t y)
    {
        RayContext r;
        r.initBare(&ts);
        camera.primaryRay(float(x) + 0.5f, float(y) + 0.5f, r);
        s->intersect(r);
        return r.hitShape ? r.t : RAY_FAR;
    }
};

TEST(FirstHitCells, TrianglesTakeExactlyThePixelsTheirRaysHit)
{
    const struct {
        const char* name;
        Vec3f a, b, c;
        bool oneSided;
        int32_t expectCovered;   // at least; -1: none
    } cases[] = {
        {"facing, tilted", {-1, -1, 5}, {1.5f, -0.8f, 8}, {-0.5f, 1.2f, 6}, false, 100},
        {"one-sided, facing the eye", {-1, -1, 5}, {-0.5f, 1.2f, 6}, {1.5f, -0.8f, 8}, true, 100},
        {"one-sided, facing away", {-1, -1, 5}, {1.5f, -0.8f, 8}, {-0.5f, 1.2f, 6}, true, -1},
        {"a corner behind the eye", {-1, -1, 5}, {1, -1, 5}, {0, 1, -3}, false, 100},
        {"all behind", {-1, -1, -5}, {1, -1, -5}, {0, 1, -5}, false, -1},
        {"smaller than a pixel", {0.001f, 0.001f, 5}, {0.002f, 0.001f, 5}, {0.001f, 0.002f, 5}, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FirstHits f;
        sh_triangle* t = c.oneSided ? f.keep<sh_triangle>(newTriangleSs(false, f.group.shapePool()))
                                    : f.keep(newTriangle(false, f.group.shapePool()));
        t->setPoints(c.a, c.b, c.c);
        FirstHitContext fc = f.context();
        t->fillFirstHits(fc);
        int32_t covered = 0, missed = 0;
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                const RayHitPart& cell = fc.cell(x, y);
                const float want = f.traced(t, x, y);
                if (cell.hitShape) {
                    ++covered;
                    EXPECT_EQ(cell.hitShape, t);
                    EXPECT_EQ(cell.hitObject, t->owner);
                    ASSERT_LT(want, RAY_FAR) << x << "," << y;   // no pixel beside the triangle
                    EXPECT_NEAR(cell.t, want, 1e-5f * want) << x << "," << y;
                } else {
                    EXPECT_EQ(cell.t, RAY_FAR);
                    if (want < RAY_FAR) ++missed;
                }
            }
        if (c.expectCovered < 0) EXPECT_EQ(covered, 0);
        else EXPECT_GE(covered, c.expectCovered);
        EXPECT_EQ(missed, 0);
    }
}

TEST(FirstHitCells, NearerCellsStayAndSharedEdgesAreTakenOnce)
{
    FirstHits f;
    sh_triangle* left = f.keep(newTriangle(false, f.group.shapePool()));
    sh_triangle* right = f.keep(newTriangle(false, f.group.shapePool()));
    left->setPoints({-1, -1, 5}, {1, 1, 5}, {-1, 1, 5});
    right->setPoints({-1, -1, 5}, {1, -1, 5}, {1, 1, 5});
    FirstHitContext fc = f.context();
    left->fillFirstHits(fc);
    const std::vector<RayHitPart> afterLeft = f.cells;
    right->fillFirstHits(fc);
    int32_t both = 0, square = 0;
    for (size_t i = 0; i < f.cells.size(); ++i) {
        if (afterLeft[i].hitShape && f.cells[i].hitShape == right) ++both;
        if (f.cells[i].hitShape) ++square;
    }
    EXPECT_EQ(both, 0);          // equal distances: the first taker keeps the pixel
    EXPECT_EQ(square, 16 * 16);  // a 2 x 2 square at 5 covers 16 x 16 pixel centres

    // A farther triangle takes nothing from them.
    sh_triangle* far = f.keep(newTriangle(false, f.group.shapePool()));
    far->setPoints({-3, -3, 9}, {3, -3, 9}, {0, 3, 9});
    const std::vector<RayHitPart> before = f.cells;
    far->fillFirstHits(fc);
    for (size_t i = 0; i < f.cells.size(); ++i)
        if (before[i].hitShape) {
            EXPECT_EQ(f.cells[i].hitShape, before[i].hitShape);
        }
}

TEST(FirstHitCells, OtherShapesScanTheirProjectedBounds)
{
    FirstHits f;
    sh_sphere* s = f.keep(newSphere(f.group.shapePool()));
    s->set(Vec3f{0.5f, 0, 6}, 1.0f);
    FirstHitContext fc = f.context();
    s->fillFirstHits(fc);
    int32_t covered = 0;
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const RayHitPart& cell = fc.cell(x, y);
            const float want = f.traced(s, x, y);
            if (want < RAY_FAR) {
                ++covered;
                EXPECT_EQ(cell.hitShape, s) << x << "," << y;
                EXPECT_FLOAT_EQ(cell.t, want);
            } else {
                EXPECT_EQ(cell.hitShape, nullptr) << x << "," << y;
            }
        }
    EXPECT_GT(covered, 100);
}

}  // namespace
