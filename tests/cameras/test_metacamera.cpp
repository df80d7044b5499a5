// A view's camera settings: defaults, resolution, cropping and clamping of the
// region, the counted references, and the camera factory's choices.
#include <gtest/gtest.h>

#include "tests/capturestream.h"

#include <climits>

#include <typeinfo>

#include "cameras/cameras_picture.h"
#include "cameras/cameras_reversible.h"
#include "cameras/cameras_special.h"
#include "cameras/lensfilters.h"
#include "cameras/metacamera.h"
#include "core/pool.h"
#include "core/samplechannels.h"
#include "geometry/raycontext.h"
#include "image/bitmap_templates.h"
#include "shading/nodes/shadernodes.h"

namespace {

using testutil::CaptureStream;

// The region is stored as x start, x end, y start, y end, and the arguments follow that order. The
// checks do not stop at the first mismatch, so one call reports each wrong bound.
void expectRegion(const MetaCamera& m, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    EXPECT_EQ(m.region[0], x0);
    EXPECT_EQ(m.region[1], x1);
    EXPECT_EQ(m.region[2], y0);
    EXPECT_EQ(m.region[3], y1);
}

// A counted object that says when it goes.
struct Tracked : autoobject {
    explicit Tracked(bool* gone) : gone(gone) {}
    ~Tracked() override { *gone = true; }
    // Not owned. The destructor writes through it, so the bool has to live at least as long as the
    // last reference to the object.
    bool* gone;
};

class Factory : public ::testing::Test {
protected:
    Factory() : pool(1 << 20, 1 << 12), context{&pool, &log} {}

    MultiAllocator<char> pool;
    CaptureStream log;
    // Holds the addresses of the two members above, so these must stay in place while a camera is
    // being built. Each TEST_F gets a new fixture, so settings changed in one test do not reach
    // the next.
    CameraBuildContext context;
    MetaCamera settings;
};

}  // namespace

TEST(MetaCamera, Defaults)
{
    MetaCamera m;
    EXPECT_EQ(m.focal, 200.0f);
    EXPECT_EQ(m.pixelAspect, 1.0f);
    EXPECT_EQ(m.focus, 0.0f);
    EXPECT_EQ(m.aperture, 0.0f);
    EXPECT_EQ(m.stereoSeparation, 0.0f);
    EXPECT_EQ(m.stereoCount, 1);
    EXPECT_EQ(m.cameraType, 0);
    EXPECT_EQ(m.rayFlags, 0x8000u);
    EXPECT_EQ(m.intersectionMode, 0);
    EXPECT_TRUE(m.axes.isIdentity());
    EXPECT_EQ(m.eye, (Vec3f{0, 0, 0}));
    EXPECT_EQ(m.pixelOffset[0], 0.0031415927f);
    EXPECT_EQ(m.pixelOffset[1], 0.00031415926f);
    EXPECT_EQ(m.currentWidth, 640);
    EXPECT_EQ(m.currentHeight, 400);
    EXPECT_EQ(m.fullWidth, 640);
    EXPECT_EQ(m.fullHeight, 400);
    EXPECT_EQ(m.mirrorX, 1);
    EXPECT_EQ(m.mirrorY, 1);
    expectRegion(m, 0, 640, 0, 400);
    EXPECT_TRUE(m.lensBitmap.empty());
    EXPECT_TRUE(m.uvMapName.isEmpty());

    // The switch touches only bit 0x8000. Clearing it from the default flags leaves 0, and setting
    // it on top of 0x10 gives 0x8010, so other flags survive.
    m.setRayDifferentials(false);
    EXPECT_EQ(m.rayFlags, 0u);
    m.rayFlags = 0x10;
    m.setRayDifferentials(true);
    EXPECT_EQ(m.rayFlags, 0x8010u);
}

TEST(MetaCamera, ResolutionKeepsItsSignsAsMirrors)
{
    MetaCamera m;
    // The magnitude goes to both the current and the full size and the sign to the mirror factor:
    // -800 becomes width 800 with mirrorX -1.
    m.setResolution(-800, 600);
    EXPECT_EQ(m.currentWidth, 800);
    EXPECT_EQ(m.currentHeight, 600);
    EXPECT_EQ(m.fullWidth, 800);
    EXPECT_EQ(m.fullHeight, 600);
    EXPECT_EQ(m.mirrorX, -1);
    EXPECT_EQ(m.mirrorY, 1);
    expectRegion(m, 0, 800, 0, 600);

    // A zero size changes nothing but the region.
    m.region[0] = 5;
    m.region[3] = 7;
    // One zero rejects the whole pair: the 300 is not taken either. The region still returns to
    // the full image, which discards the 5 and 7 written above.
    m.setResolution(0, 300);
    EXPECT_EQ(m.currentWidth, 800);
    EXPECT_EQ(m.currentHeight, 600);
    EXPECT_EQ(m.mirrorX, -1);
    expectRegion(m, 0, 800, 0, 600);

    // The magnitude of INT_MIN does not fit in an int32_t, so it has to be limited to INT_MAX
    // instead of being negated.
    m.setResolution(INT_MIN, -2);
    EXPECT_EQ(m.fullWidth, INT_MAX);
    EXPECT_EQ(m.fullHeight, 2);
    EXPECT_EQ(m.mirrorY, -1);
}

TEST(MetaCamera, CropMakesTheRegionTheImage)
{
    MetaCamera m;
    // The x range is reversed (100 to 50) and must still yield one pixel, while y from 20 to 40
    // gives the ordinary height of 20.
    m.region[0] = 100;
    m.region[1] = 50;
    m.region[2] = 20;
    m.region[3] = 40;
    m.cropToRegion();
    EXPECT_EQ(m.currentWidth, 1);
    EXPECT_EQ(m.currentHeight, 20);
    // The old region start moves into the pixel offset, on top of the default offset, because the
    // region itself restarts at 0. Without it the cropped image would lose its place in the full
    // one, whose size stays 640 by 400.
    EXPECT_EQ(m.pixelOffset[0], 100.0f + 0.0031415927f);
    EXPECT_EQ(m.pixelOffset[1], 20.0f + 0.00031415926f);
    expectRegion(m, 0, 1, 0, 20);
    EXPECT_EQ(m.fullWidth, 640);
    EXPECT_EQ(m.fullHeight, 400);

    // A region at the end of the integer range keeps its one pixel.
    m.region[0] = INT_MAX;
    m.region[1] = INT_MAX;
    // Start plus one would overflow here, so the minimum width of 1 cannot be reached through that
    // sum.
    m.cropToRegion();
    EXPECT_EQ(m.currentWidth, 1);
}

TEST(MetaCamera, ClampRenderRegion)
{
    struct Case {
        int32_t in[4];
        int32_t out[4];
    } cases[] = {
        {{-5, 9999, -5, 9999}, {0, 640, 0, 400}},
        {{10, 10, 30, 20}, {10, 11, 30, 31}},
        {{100, 200, 50, 60}, {100, 200, 50, 60}},
        {{-9, -20, 399, 399}, {0, -8, 399, 400}},
    };
    for (const Case& c : cases) {
        MetaCamera m;
        for (int k = 0; k < 4; ++k) m.region[k] = c.in[k];
        // An end at or before its start becomes start + 1, as 30, 20 becomes 30, 31. This uses the
        // start before it is limited to 0: -9, -20 gives the end -8 and then the start 0, so a
        // region wholly left of the image stays empty.
        m.clampRenderRegion();
        expectRegion(m, c.out[0], c.out[1], c.out[2], c.out[3]);
    }
}

TEST(MetaCamera, DefaultsDropReferencesButTheWeightMapAndNode)
{
    // Declared outside the block because the objects write these flags when the last MetaCamera
    // holding them is destroyed.
    bool lensGone = false, weightGone = false, nodeGone = false, filterGone = false;
    {
        MetaCamera m;
        m.lensBitmap.assignCounted(new Tracked(&lensGone));
        m.weightMap.assignCounted(new Tracked(&weightGone));
        m.cameraNode.assignCounted(new Tracked(&nodeGone));
        m.cameraFilter.assignCounted(new Tracked(&filterGone));
        m.uvMapName.assign("uv");
        m.focal = 50.0f;

        MetaCamera copy;
        copy.assign(m);
        EXPECT_EQ(copy.focal, 50.0f);
        EXPECT_STREQ(copy.uvMapName.c_str(), "uv");
        // assign shares the referenced objects and does not clone them: one count belongs to m and
        // one to the copy.
        EXPECT_EQ(copy.lensBitmap.targetObject()->useCount(), 2);

        m.setDefaults();
        EXPECT_TRUE(m.lensBitmap.empty());
        EXPECT_TRUE(m.cameraFilter.empty());
        EXPECT_TRUE(m.uvMapName.isEmpty());
        EXPECT_FALSE(m.weightMap.empty());
        EXPECT_FALSE(m.cameraNode.empty());
        EXPECT_EQ(m.focal, 200.0f);
        EXPECT_FALSE(lensGone);  // the copy still holds it
        // The copy is now the last holder of the lens bitmap and the filter, so both go here. The
        // weight map stays, since setDefaults left it in both MetaCameras.
        copy.setDefaults();
        EXPECT_TRUE(lensGone);
        EXPECT_TRUE(filterGone);
        EXPECT_FALSE(weightGone);
    }
    EXPECT_TRUE(weightGone);
    EXPECT_TRUE(nodeGone);
}

TEST_F(Factory, PinholeByDefaultWithTheSignedFullSize)
{
    settings.setResolution(-800, 600);
    settings.region[0] = 10;
    settings.region[1] = 20;
    // Cropping changes the current size and the region only. The camera below is still built from
    // the full size times the mirror factor, 800 * -1 = -800.
    settings.cropToRegion();
    settings.focal = 321.0f;
    settings.pixelAspect = 1.25f;
    settings.eye = Vec3f{1, 2, 3};
    camera* cam = settings.createCamera(context);
    c_picture* pic = dynamic_cast<c_picture*>(cam);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(dynamic_cast<c_picture_dof*>(cam), nullptr);
    EXPECT_EQ(pic->width, -800);
    EXPECT_EQ(pic->height, 600);
    EXPECT_EQ(pic->focal, 321.0f);
    EXPECT_EQ(pic->aspect, 1.25f);
    EXPECT_EQ(*pic->eyePosition(), (Vec3f{1, 2, 3}));
    // Compared by address: a camera without depth of field uses the very object that pinholeLens()
    // returns.
    EXPECT_EQ(cam->lens(), pinholeLens());
    EXPECT_TRUE(cam->prepare());
    EXPECT_EQ(log.text(), "");
}

TEST_F(Factory, PictureFamilyByFocusApertureAndStereoCount)
{
    struct Case {
        int32_t stereo;
        float focus, aperture;
        const char* built;
        float builtFocus, builtAperture;
    } cases[] = {
        {1, 2.0f, 0.0f, "picture", 0, 0},       // no aperture: no depth of field
        {1, 0.0f, 0.5f, "picture", 0, 0},       // no focus
        {1, 2.0f, 0.5f, "dof", 2.0f, 0.5f},
        {2, 0.0f, 0.5f, "stereo", 1.0f, 0.0f},  // unusable focus: in focus at 1, pinhole eyes
        {2, 3.0f, -1.0f, "stereo", 1.0f, 0.0f},
        {3, 3.0f, 0.25f, "stereo", 3.0f, 0.25f},
    };
    // The settings are shared by all rows, so each pass sets every field that the choice depends
    // on.
    for (const Case& c : cases) {
        settings.stereoCount = c.stereo;
        settings.focus = c.focus;
        settings.aperture = c.aperture;
        settings.stereoSeparation = 0.5f;
        camera* cam = settings.createCamera(context);
        ASSERT_NE(cam, nullptr);
        c_stereo* st = dynamic_cast<c_stereo*>(cam);
        c_picture_dof* dof = dynamic_cast<c_picture_dof*>(cam);
        // Stereo is asked first, so a camera that passes both casts counts as stereo.
        const std::string built = st ? "stereo" : dof ? "dof" : "picture";
        EXPECT_EQ(built, c.built) << c.stereo << " " << c.focus << " " << c.aperture;
        if (dof) {
            EXPECT_EQ(dof->focus, c.builtFocus);
            EXPECT_EQ(dof->aperture, c.builtAperture);
            // 200 is the default focal length, which this test leaves alone: focus 2 gives a scale
            // of 0.01.
            EXPECT_EQ(dof->planeScale, c.builtFocus / 200.0f);
            EXPECT_NE(dynamic_cast<const lens_circle*>(dof->lens()), nullptr);
        }
        if (st) {
            EXPECT_EQ(st->count, c.stereo);
            // The eyes are centred on the camera: with separation 0.5, two eyes start at -0.25 and
            // three at -0.5.
            EXPECT_EQ(st->firstOffset, -(c.stereo - 1) * 0.5f * 0.5f);
        }
    }
}

TEST_F(Factory, LensBitmapMakesABitmapLens)
{
    BitmapFloatRGB* aperture = new BitmapFloatRGB;
    aperture->setSize(2, 2);
    aperture->fill(rgba{0.5f, 0.5f, 0.5f, 1});
    settings.lensBitmap.assignCounted(aperture);
    settings.focus = 5.0f;
    settings.aperture = 0.1f;
    camera* cam = settings.createCamera(context);
    ASSERT_NE(cam, nullptr);
    const lens_bitmap* lens = dynamic_cast<const lens_bitmap*>(cam->lens());
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(lens->bitmap, aperture);
    EXPECT_EQ(lens->brightest, 0.5f);
    // The settings hold the only reference, so they must keep the bitmap for as long as the lens
    // is used.
    EXPECT_EQ(aperture->useCount(), 1);  // the lens does not count it
}

TEST_F(Factory, CameraByType)
{
    installNodeCameras();
    bool meshGone = false;
    // Only one row may use this node. The row after it releases the settings' reference, which is
    // the last one, so another row with a node would need its own object.
    MShaderNode* node = new MDummy;
    const struct {
        int32_t type;
        bool mesh, node;
        const std::type_info* built;  // null: none, with the line
        const char* line;
    } cases[] = {
        {0, false, false, &typeid(c_picture), ""},
        {1, false, false, &typeid(c_envmap), ""},
        {2, false, false, &typeid(c_picture), ""},  // any other number is the picture family
        {3, false, false, &typeid(c_envmap), ""},   // a mesh camera without a mesh
        {3, true, false, &typeid(c_envmap), ""},  // an object that is no mesh: the fallback too
        {4, false, false, &typeid(c_lightmap), ""},
        {5, false, true, &typeid(c_picture), ""},   // what the node builds
        {5, false, false, nullptr, "!!! Camera type 5 needs a camera node"},
        {7, false, false, &typeid(c_parallel), ""},
        {10, false, false, &typeid(c_CastMaps), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The log gathers lines across calls, and each row compares the whole text.
        log.lines.clear();
        settings.cameraType = c.type;
        if (c.mesh) settings.meshObject.assignCounted(new Tracked(&meshGone));
        else settings.meshObject.release();
        if (c.node) settings.cameraNode.assignCounted(node);
        else settings.cameraNode.release();
        camera* cam = settings.createCamera(context);
        if (c.built) {
            ASSERT_NE(cam, nullptr);
            // typeid demands the exact class, where a dynamic_cast would also accept a derived
            // one.
            EXPECT_EQ(typeid(*cam), *c.built);
            ASSERT_NE(cam->eyePosition(), nullptr);
            EXPECT_EQ(*cam->eyePosition(), settings.eye);
            cam->release();
        } else {
            EXPECT_EQ(cam, nullptr);
        }
        EXPECT_EQ(log.text(), *c.line ? std::string(c.line) + "\n" : std::string());
    }
    // The row after the one with the mesh released the object, so neither the settings nor the
    // fallback camera kept a reference.
    EXPECT_TRUE(meshGone);
}

// A texture node as the camera filter wraps whichever camera is built; the
// texture multiplies each sample's colour.
TEST_F(Factory, FilterWrapsTheCamera)
{
    auto* filter = new MStandardTexture;
    filter->colour = Rgba{0.5f, 1.0f, 0.25f, 1.0f};
    filter->mapping.kind = 1;  // a solid colour
    settings.cameraFilter.assignCounted(filter);
    // By the table in the test above, these types build the picture, sphere, angular-map and
    // parallel cameras.
    for (int32_t type : {0, 1, 4, 7}) {
        settings.cameraType = type;
        camera* cam = settings.createCamera(context);
        auto* wrapped = dynamic_cast<CamTextureFilter*>(cam);
        ASSERT_NE(wrapped, nullptr) << type;
        // The same pointer, not just an equal position: the wrapper hands on the inner camera's
        // answer.
        EXPECT_EQ(wrapped->eyePosition(), wrapped->inner->eyePosition());
        SampleChannels s;
        s.clear();
        s.colour[0] = s.colour[1] = s.colour[2] = 0.8f;
        RayContextD r;
        TraceState ts;
        r.rc.initBare(&ts);
        cam->filterSample(s, r.rc);
        // Each channel starts at 0.8 and is multiplied by its own factor: 0.8 * 0.5 = 0.4, 0.8 * 1
        // = 0.8 and 0.8 * 0.25 = 0.2.
        EXPECT_FLOAT_EQ(s.colour[0], 0.4f);
        EXPECT_FLOAT_EQ(s.colour[1], 0.8f);
        EXPECT_FLOAT_EQ(s.colour[2], 0.2f);
    }
    // Something that is not a node filters nothing.
    bool gone = false;
    settings.cameraFilter.assignCounted(new Tracked(&gone));
    settings.cameraType = 0;
    // The exact type shows that no wrapper was put around the camera.
    EXPECT_EQ(typeid(*settings.createCamera(context)), typeid(c_picture));
    EXPECT_EQ(log.text(), "");
}

TEST_F(Factory, NoPoolNoCamera)
{
    CameraBuildContext none{nullptr, &log};
    EXPECT_EQ(settings.createCamera(none), nullptr);
    EXPECT_EQ(settings.createLens(none), nullptr);
}

// A shader node's camera is the plain picture camera of the settings, in the
// build context's pool; without a pool there is none.
TEST(MetaCamera, NodeCameraIsPlainPicture)
{
    installNodeCameras();
    MetaCamera m;
    m.eye = Vec3f{1, 2, 3};
    m.focal = 100.0f;
    m.setResolution(64, 32);
    // With this focus and aperture createCamera would choose the depth-of-field camera, which is
    // what gives the cast check below its meaning.
    m.focus = 5.0f;
    m.aperture = 0.5f;  // a node's camera ignores the lens
    MultiAllocator<char> pool(65536, 256);
    ShaderBuildSettings settings;
    ShaderBuildContext ctx(0, &pool, settings, nullptr);
    MShaderNode* node = new MDummy;
    // No settings object holds this node, so the test takes a reference itself and gives it back
    // with releaseCounted at the end.
    node->retain();
    camera* c = node->buildCamera(ctx, m);
    ASSERT_NE(c, nullptr);
    auto* p = dynamic_cast<c_picture*>(c);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(dynamic_cast<c_picture_dof*>(c), nullptr);
    EXPECT_EQ(p->eye, (Vec3f{1, 2, 3}));
    EXPECT_EQ(p->focal, 100.0f);
    EXPECT_EQ(p->width, 64);
    EXPECT_EQ(p->height, 32);
    // Building the plain camera must not mark the context as having fallen back.
    EXPECT_EQ(ctx.flags & SBC_FALLBACK, 0u);
    ShaderBuildContext none(0, nullptr, settings, nullptr);
    EXPECT_EQ(node->buildCamera(none, m), nullptr);
    releaseCounted(node);
}
