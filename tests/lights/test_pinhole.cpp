// Lit images through a pinhole camera: every pixel against its analytic
// value, exact umbras; the light walk from a cursor; oriented lights' motion
// channels and placements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "cameras/cameras_picture.h"
#include "raytrace/scene/instances.h"
#include "tests/lights/lightscene.h"

using namespace lighttest;

namespace {

struct HeapFree {
    void operator()(Light* l) const { freeHeapLight(l); }
};

constexpr int kSize = 48;

// A pinhole at the origin looking down -z; the plane z = -10 fills the image.
c_picture pinhole()
{
    const Mat3f axes{{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    return c_picture(Vec3f{0, 0, 0}, axes, float(kSize), kSize, kSize, 1.0f);
}

struct Image {
    std::vector<Vec3f> colour;
    std::vector<Vec3f> point;
    std::vector<Shape*> shape;
};

Image render(TestScene& s, c_picture& cam)
{
    TraceState ts;
    s.bind(ts);
    Image img;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            RayContextD r;
            r.rc.initBare(&ts);
            EXPECT_GT(cam.generateRay(CameraSample{float(x) + 0.5f, float(y) + 0.5f, 0, 0}, r.rc), 0.0f);
            Vec3f c{-1, -1, -1};
            r.rc.traceColor(c);
            img.colour.push_back(c);
            img.point.push_back(r.rc.point);
            img.shape.push_back(r.rc.hitShape);
        }
    return img;
}

// Scene: a plane 10 units in front of the pinhole facing it, an inverse-square
// light one unit in front of the plane, a sphere off to the side and, when
// asked, a disc between the light and the plane.
struct PinholeScene {
    Matte matte;
    TestScene s;
    Shape* plane;
    Shape* sphere;
    Shape* disc = nullptr;
    std::unique_ptr<l_fadepoint, HeapFree> light{newFadePointLight(nullptr, nullptr)};

    PinholeScene(float albedo, bool withDisc) : matte(albedo)
    {
        plane = addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &matte.surface);
        sphere = addSphere(s, kSphereCentre, 0.8f, &matte.surface);
        if (withDisc) disc = addDisc(s, Vec3f{-1.5f, 0.5f, -9.5f}, Vec3f{0, 0, 1}, 0.2f, &matte.surface);
        s.build();
        light->initPoint(kLight, Vec3f{kFourPi, kFourPi, kFourPi});
        s.addLight(light.get());
    }

    static constexpr Vec3f kLight{0, 0, -9};
    static constexpr Vec3f kSphereCentre{2.5f, 2.5f, -7};
};

}  // namespace

// Plane pixels are albedo / d^3 (cos / d^2 with cos = 1 / d), sphere pixels
// albedo max(0, n.l) / d^2, white and grey alike.
TEST(PinholeImage, MatchesAnalyticValues)
{
    for (float albedo : {1.0f, 0.5f}) {
        PinholeScene sc(albedo, false);
        c_picture cam = pinhole();
        const Image img = render(sc.s, cam);
        int planePixels = 0, spherePixels = 0;
        for (size_t k = 0; k < img.colour.size(); ++k) {
            const Vec3f p = img.point[k];
            const Vec3f v = PinholeScene::kLight - p;
            const double d2 = double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z;
            double want;
            if (img.shape[k] == sc.plane) {
                ++planePixels;
                want = albedo / (d2 * std::sqrt(d2));
            } else {
                ASSERT_EQ(img.shape[k], sc.sphere) << k;
                ++spherePixels;
                const Vec3f n = normalize(p - PinholeScene::kSphereCentre);
                want = albedo * std::max(0.0, double(dot(n, v)) / std::sqrt(d2)) / d2;
            }
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(img.colour[k][c], want, 1e-5 * want + 1e-7) << k;
        }
        EXPECT_GT(planePixels, 1500);
        EXPECT_GT(spherePixels, 40);
    }
}

// A disc between light and plane: its umbra on the plane is exactly 0, every
// other plane pixel is bit for bit what it was without the disc.
TEST(PinholeImage, DiscUmbraExactRestUntouched)
{
    PinholeScene bare(1.0f, false), blocked(1.0f, true);
    c_picture cam = pinhole();
    const Image a = render(bare.s, cam);
    const Image b = render(blocked.s, cam);
    int umbra = 0, same = 0;
    for (size_t k = 0; k < b.colour.size(); ++k) {
        if (b.shape[k] != blocked.plane) continue;
        ASSERT_EQ(a.shape[k], bare.plane);
        const Vec3f p = b.point[k];
        const Vec3f l = PinholeScene::kLight;
        const float f = (-9.5f - p.z) / (l.z - p.z);
        const Vec3f q = p + f * (l - p);
        const float rq = std::hypot(q.x + 1.5f, q.y - 0.5f);
        if (rq < 0.195f) {
            ++umbra;
            EXPECT_EQ(b.colour[k], (Vec3f{0, 0, 0})) << k;
        } else if (rq > 0.205f) {
            ++same;
            EXPECT_EQ(std::memcmp(&a.colour[k], &b.colour[k], sizeof(Vec3f)), 0) << k;
        }
    }
    EXPECT_GT(umbra, 8);
    EXPECT_GT(same, 1500);
}

// The light walk starts at the cursor's index, overwrites the output and
// leaves the cursor at the list's end; an empty list gives 0.
TEST(LightCursorSum, StartsAtIndexAndOverwrites)
{
    Matte m(1.0f);
    TestScene s;
    addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
    s.build();
    std::unique_ptr<l_point, HeapFree> a(newPointLight(nullptr, nullptr)), b(newPointLight(nullptr, nullptr));
    a->initPoint(Vec3f{0, 0, -9}, Vec3f{1, 1, 1});
    b->initPoint(Vec3f{0, 0, -9}, Vec3f{0.25f, 0.5f, 0.75f});
    s.addLight(a.get());
    s.addLight(b.get());
    TraceState ts;
    s.bind(ts);
    RayContextD r;
    hitAt(r, ts, Vec3f{0, 0, -10}, Vec3f{0, 0, 1});
    l_w_diffuse lobe;

    Vec3f out{9, 9, 9};
    LightCursor all{ts.lights, 0};
    r.rc.sumLightsWithLobe(all, out, lobe);
    EXPECT_EQ(out, (Vec3f{1.25f, 1.5f, 1.75f}));
    EXPECT_EQ(all.index, 2);

    LightCursor tail{ts.lights, 1};
    r.rc.sumLightsWithLobe(tail, out, lobe);
    EXPECT_EQ(out, (Vec3f{0.25f, 0.5f, 0.75f}));

    LightCursor none{nullptr, 0};
    r.rc.sumLightsWithLobe(none, out, lobe);
    EXPECT_EQ(out, (Vec3f{0, 0, 0}));
}

namespace {

// An oriented light with a hand-made motion block behind it.
class OrientedProbe final : public LightPosOri {
public:
    void illuminate(RayContext&, WeightSampler&, Vec3f& colour) override { colour = Vec3f{0, 0, 0}; }
};

// Block of channel 1 and channel 2 keys (either may be empty).
struct MotionBuffer {
    alignas(8) unsigned char bytes[256];

    MotionBuffer(const std::vector<Vec3f>& rot, const std::vector<Vec3f>& scale)
    {
        std::memset(bytes, 0, sizeof bytes);
        int32_t header[4];
        int32_t at = 16;
        header[0] = at;  // channel 0: no keys
        header[1] = at;
        at = put(at, rot);
        header[2] = at;
        at = put(at, scale);
        header[3] = at;
        std::memcpy(bytes, header, sizeof header);
    }
    int32_t put(int32_t at, const std::vector<Vec3f>& keys)
    {
        if (keys.empty()) return at;
        const int32_t n = int32_t(keys.size());
        std::memcpy(bytes + at, &n, sizeof n);
        std::memcpy(bytes + at + 4, keys.data(), keys.size() * sizeof(Vec3f));
        return at + 4 + n * int32_t(sizeof(Vec3f));
    }
    LightMotionBlock* block() { return reinterpret_cast<LightMotionBlock*>(bytes); }
};

void expectMatNear(const Mat3f& a, const Mat3f& b)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-6f) << i << "," << j;
}

}  // namespace

// Rotation keys give fromAngles with the static scale; scale keys alone scale
// the static rotation; no keys (or a static light) give the static matrix.
TEST(OrientedLight, ChannelsAndStaticFallback)
{
    Mat3f base = Mat3f::fromAngles(0.3f, 0.0f, 0.0f);
    base.scaleRows(Vec3f{2, 1, 1});
    OrientedProbe l;
    l.orientation = base;
    Mat3f out;
    ASSERT_TRUE(l.orientationAt(out, 0.5f));
    expectMatNear(out, base);

    const std::vector<Vec3f> rot(5, Vec3f{0.1f, 0.2f, 0.3f});
    MotionBuffer rotOnly(rot, {});
    l.motion = rotOnly.block();
    l.flags |= LF_ANIMATED;
    l.orientationAt(out, 0.5f);
    Mat3f want = Mat3f::fromAngles(0.1f, 0.2f, 0.3f);
    want.scaleRows(Vec3f{2, 1, 1});
    expectMatNear(out, want);

    MotionBuffer scaleOnly({}, std::vector<Vec3f>(5, Vec3f{3, 4, 5}));
    l.motion = scaleOnly.block();
    l.orientationAt(out, 0.5f);
    want = Mat3f::fromAngles(0.3f, 0.0f, 0.0f);
    want.scaleRows(Vec3f{3, 4, 5});
    expectMatNear(out, want);

    MotionBuffer neither({}, {});
    l.motion = neither.block();
    l.orientationAt(out, 0.5f);
    expectMatNear(out, base);
}

// A placement scales, rotates, then moves a point.
TEST(OrientedLight, TransformPoint)
{
    Placement pl;
    pl.position = Vec3f{1, 2, 3};
    pl.scale = Vec3f{2, 3, 4};
    pl.rotation[0] = Vec3f{0, 1, 0};
    pl.rotation[1] = Vec3f{-1, 0, 0};
    pl.rotation[2] = Vec3f{0, 0, 1};
    Vec3f p{1, 1, 1};
    transformPoint(pl, p);
    EXPECT_EQ(p, (Vec3f{1 - 3, 2 + 2, 3 + 4}));
}
