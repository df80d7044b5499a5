/*
 * Keeps a view's camera settings and builds a frame's camera from them in the pool the caller
 * supplies. createCamera picks the kind from cameraType, hands it the signed full size and passes
 * the result through withFilter, except for a node's camera, which is returned directly. Size,
 * region and pixel offset depend on each other: setResolution sets the size and resets the region,
 * the region may then be narrowed, and cropToRegion makes it the current image. A camera that
 * cannot be built comes back as null.
 */
#include "cameras/metacamera.h"

#include <climits>
#include <new>

#include "cameras/cameras_picture.h"
#include "cameras/cameras_reversible.h"
#include "cameras/cameras_special.h"
#include "cameras/lensfilters.h"
#include "core/pool.h"
#include "core/textstream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/raycontext.h"
#include "image/bitmap.h"
#include "shading/nodes/shaderbuild.h"

namespace {

int32_t magnitude(int32_t v)
{
    // Negating INT32_MIN would overflow, so it is cut to the largest value, one below its true
    // magnitude.
    if (v == INT32_MIN) return INT32_MAX;
    return v < 0 ? -v : v;
}

// Room for one T in the view's camera pool, or null.
template <class T>
void* roomFor(MultiAllocatorSmallBase* pool)
{
    // Types that need less still get 8-byte alignment. The room is raw memory, in which the caller
    // constructs the object with placement new.
    return pool->allocate(sizeof(T), alignof(T) < 8 ? 8u : static_cast<unsigned>(alignof(T)));
}

}  // namespace

namespace {

// A shader node's camera: the plain picture camera of the settings, in the
// build context's pool.
camera* pictureCameraOf(ShaderBuildContext& ctx, MetaCamera& m)
{
    // Focus, aperture and stereo settings play no part here.
    return ctx.make<c_picture>(m.eye, m.axes, m.focal, m.mirrorX * m.fullWidth, m.mirrorY * m.fullHeight,
                               m.pixelAspect);
}

}  // namespace

MetaCamera::MetaCamera()
    : axes(Mat3f::identity()),
      eye{0, 0, 0},
      region{0, 0, 0, 0},
      pixelAspect(1.0f),
      focal(200.0f),
      focus(0.0f),
      aperture(0.0f),
      stereoSeparation(0.0f),
      stereoCount(1),
      cameraType(0),
      pixelOffset{0, 0},
      currentWidth(0),
      currentHeight(0),
      fullWidth(0),
      fullHeight(0),
      rayFlags(0),
      mirrorX(1),
      mirrorY(1),
      intersectionMode(0)
{
    // Replaces the zero sizes and region set above. setResolution is virtual, but during
    // construction the call reaches this class's version, not an override.
    setDefaults();
}

MetaCamera::~MetaCamera() = default;

void installNodeCameras() { MShaderNode::cameraMaker.store(&pictureCameraOf, std::memory_order_release); }

void MetaCamera::setDefaults()
{
    focal = 200.0f;
    intersectionMode = 0;
    focus = 0.0f;
    aperture = 0.0f;
    stereoSeparation = 0.0f;
    stereoCount = 1;
    cameraType = CAMERA_PICTURE;
    pixelAspect = 1.0f;
    rayFlags = uint32_t(RC_DIFFERENTIALS);
    axes = Mat3f::identity();
    eye = Vec3f{0, 0, 0};
    setPixelOffset(0.0f, 0.0f);
    releaseReferences();
    // Also puts the mirrors back to 1 and the region to the whole image, which is why neither is
    // reset separately above.
    setResolution(640, 400);
}

void MetaCamera::releaseReferences()
{
    lensBitmap.release();
    positionMap.release();
    normalMap.release();
    meshObject.release();
    uvMapName.clear();
    cameraFilter.release();
}

void MetaCamera::setPixelOffset(float x, float y)
{
    // pi / 1000 and pi / 10000: keeps sample positions off exact pixel edges.
    pixelOffset[0] = x + 0.0031415927f;
    pixelOffset[1] = y + 0.00031415926f;
}

void MetaCamera::setResolution(int32_t width, int32_t height)
{
    // -640 x 400 is stored as 640 and 400 with mirrorX = -1, and createCamera multiplies them
    // together again. If either value is 0, sizes and mirrors stay as they were and only the
    // region is reset.
    if (width != 0 && height != 0) {
        mirrorX = width < 0 ? -1 : 1;
        mirrorY = height < 0 ? -1 : 1;
        currentWidth = fullWidth = magnitude(width);
        currentHeight = fullHeight = magnitude(height);
    }
    region[0] = 0;
    region[1] = currentWidth;
    region[2] = 0;
    region[3] = currentHeight;
}

void MetaCamera::cropToRegion()
{
    // In 64 bits: a region ending at the largest int still gets its one pixel.
    const int64_t x0 = region[0], y0 = region[2];
    int64_t x1 = region[1], y1 = region[3];
    if (x1 <= x0) x1 = x0 + 1;
    if (y1 <= y0) y1 = y0 + 1;
    // A region of (100, 300, 50, 150) gives an offset of about (100, 50) and a 200 x 100 image,
    // while the full size, and with it the projection, stays the same. The offset is replaced, not
    // added to: a second call would find the region starting at 0 and move the image back to the
    // corner, so crop once per chosen region.
    setPixelOffset(static_cast<float>(x0), static_cast<float>(y0));
    const int64_t w = x1 - x0, h = y1 - y0;
    // A region from INT32_MIN to INT32_MAX is 2^32 - 1 wide, too much for int32_t.
    currentWidth = static_cast<int32_t>(w > INT32_MAX ? INT32_MAX : w);
    currentHeight = static_cast<int32_t>(h > INT32_MAX ? INT32_MAX : h);
    region[0] = 0;
    region[1] = currentWidth;
    region[2] = 0;
    region[3] = currentHeight;
}

void MetaCamera::clampRenderRegion()
{
    const int32_t w = currentWidth, h = currentHeight;
    // 10 to 10 becomes 10 to 11; at INT32_MAX the addition would overflow, so the value is kept.
    if (region[0] >= region[1]) region[1] = region[0] == INT32_MAX ? INT32_MAX : region[0] + 1;
    if (region[2] >= region[3]) region[3] = region[2] == INT32_MAX ? INT32_MAX : region[2] + 1;
    if (region[0] < 0) region[0] = 0;
    if (region[2] < 0) region[2] = 0;
    if (region[1] > w) region[1] = w;
    if (region[3] > h) region[3] = h;
}

void MetaCamera::setRayDifferentials(bool on)
{
    if (on)
        rayFlags |= uint32_t(RC_DIFFERENTIALS);
    else
        rayFlags &= ~uint32_t(RC_DIFFERENTIALS);
}

// The class has no copy operations, so a new field must be added to this list or the target keeps
// its old value. Sizes, region and offset are copied directly, not through the setters, so a
// cropped view stays cropped.
void MetaCamera::assign(const MetaCamera& o)
{
    if (this == &o) return;
    axes = o.axes;
    eye = o.eye;
    lensBitmap = o.lensBitmap;
    cameraFilter = o.cameraFilter;
    normalMap = o.normalMap;
    positionMap = o.positionMap;
    weightMap = o.weightMap;
    meshObject = o.meshObject;
    uvMapName = o.uvMapName;
    cameraNode = o.cameraNode;
    for (int k = 0; k < 4; ++k) region[k] = o.region[k];
    pixelAspect = o.pixelAspect;
    focal = o.focal;
    focus = o.focus;
    aperture = o.aperture;
    stereoSeparation = o.stereoSeparation;
    stereoCount = o.stereoCount;
    cameraType = o.cameraType;
    pixelOffset[0] = o.pixelOffset[0];
    pixelOffset[1] = o.pixelOffset[1];
    currentWidth = o.currentWidth;
    currentHeight = o.currentHeight;
    fullWidth = o.fullWidth;
    fullHeight = o.fullHeight;
    rayFlags = o.rayFlags;
    mirrorX = o.mirrorX;
    mirrorY = o.mirrorY;
    intersectionMode = o.intersectionMode;
    given = o.given;
    defaultReported = o.defaultReported;
}

lens_filter* MetaCamera::createLens(const CameraBuildContext& context)
{
    if (!context.allocator) return nullptr;
    // The cast is unchecked, so the reference must hold a Bitmap. The lens keeps the bare pointer
    // without counting it: the bitmap has to outlive the camera, even if this record drops its
    // reference.
    Bitmap* bitmap = static_cast<Bitmap*>(lensBitmap.targetObject());
    if (bitmap) {
        void* p = roomFor<lens_bitmap>(context.allocator);
        return p ? new (p) lens_bitmap(bitmap) : nullptr;
    }
    void* p = roomFor<lens_circle>(context.allocator);
    return p ? new (p) lens_circle() : nullptr;
}

camera* MetaCamera::createCamera(const CameraBuildContext& context)
{
    if (!context.allocator) return nullptr;
    // The full size, not the current one, so that cropping does not change the projection.
    // magnitude stops at INT32_MAX, so putting the sign back cannot overflow.
    const int32_t width = mirrorX * fullWidth;
    const int32_t height = mirrorY * fullHeight;
    MultiAllocatorSmallBase* pool = context.allocator;
    camera* built = nullptr;
    switch (cameraType) {
    case CAMERA_NODE: {
        // The node's answer as it is: no filter around it.
        auto* node = dynamic_cast<MShaderNode*>(cameraNode.targetObject());
        if (!node) {
            if (context.log) context.log->print("!!! Camera type 5 needs a camera node").endl(1);
            return nullptr;
        }
        const ShaderBuildSettings settings;
        ShaderBuildContext ctx(0, context.allocator, settings);
        // ctx ends with this call, so whatever the returned camera points to has to live in the
        // pool and not in ctx.
        return node->buildCamera(ctx, *this);
    }
    case CAMERA_MESH:
        if (auto* mesh = dynamic_cast<Mesh*>(meshObject.targetObject())) {
            if (void* p = roomFor<c_mesh>(pool)) {
                auto* baker = new (p) c_mesh(eye, axes, width, height);
                if (baker->build(*mesh, uvMapName.c_str())) {
                    built = baker;
                    break;
                }
                // Pool objects are not destroyed later, so a baker whose build failed is released
                // and destroyed by hand before the sphere camera takes its place.
                baker->release();
                baker->~c_mesh();
            }
        }
        // Without a mesh, or without its UV map, the sphere camera stands in.
        [[fallthrough]];
    case CAMERA_ENVMAP:
        if (void* p = roomFor<c_envmap>(pool)) built = new (p) c_envmap(width, height, eye, axes);
        break;
    case CAMERA_LIGHTMAP:
        if (void* p = roomFor<c_lightmap>(pool)) built = new (p) c_lightmap(width, height, eye, axes);
        break;
    case CAMERA_PARALLEL:
        // Here focal serves as the height of the image in world units: the default of 200 shows
        // 200 units from top to bottom.
        if (void* p = roomFor<c_parallel>(pool)) built = new (p) c_parallel(eye, axes, width, height, focal, pixelAspect);
        break;
    case CAMERA_CASTMAPS:
        if (void* p = roomFor<c_CastMaps>(pool)) {
            auto* cast = new (p) c_CastMaps(eye, axes, width, height, static_cast<Bitmap*>(normalMap.targetObject()),
                                            static_cast<Bitmap*>(positionMap.targetObject()),
                                            static_cast<Bitmap*>(weightMap.targetObject()));
            // Projections need the ray pyramid; without it the camera still renders.
            cast->prepare();
            built = cast;
        }
        break;
    default:
        built = createPictureCamera(context, width, height);
        break;
    }
    return built ? withFilter(context, built) : nullptr;
}

camera* MetaCamera::createPictureCamera(const CameraBuildContext& context, int32_t width, int32_t height)
{
    MultiAllocatorSmallBase* pool = context.allocator;
    if (stereoCount >= 2) {
        float f = focus, a = aperture;
        // The negated test catches NaN as well. An unusable focus or a negative aperture replaces
        // both values, giving focus 1 with aperture 0; a zero aperture with a valid focus is kept
        // as it is.
        if (!(f > 0.0f) || a < 0.0f) {
            f = 1.0f;
            a = 0.0f;
        }
        const lens_filter* lens = createLens(context);
        void* p = lens ? roomFor<c_stereo>(pool) : nullptr;
        if (!p) return nullptr;
        return new (p) c_stereo(eye, axes, focal, width, height, pixelAspect, f, a, lens, stereoSeparation,
                                stereoCount, 0.0f);
    }
    if (focus > 0.0f && aperture > 0.0f) {
        // If the camera then finds no room, the lens simply stays unused in the pool; it has no
        // destructor that would need to run.
        const lens_filter* lens = createLens(context);
        void* p = lens ? roomFor<c_picture_dof>(pool) : nullptr;
        if (!p) return nullptr;
        return new (p) c_picture_dof(eye, axes, focal, width, height, pixelAspect, aperture, focus, lens);
    }
    void* p = roomFor<c_picture>(pool);
    return p ? new (p) c_picture(eye, axes, focal, width, height, pixelAspect) : nullptr;
}

camera* MetaCamera::withFilter(const CameraBuildContext& context, camera* built)
{
    // An unset filter, or an object that is not a shader node, leaves the camera unwrapped and is
    // not reported.
    auto* node = dynamic_cast<MShaderNode*>(cameraFilter.targetObject());
    if (!node) return built;
    const ShaderBuildSettings settings;
    ShaderBuildContext ctx(0, context.allocator, settings);
    Texture* texture = ctx.compileTexture(node);
    void* p = texture ? roomFor<CamTextureFilter>(context.allocator) : nullptr;
    if (!p) {
        if (context.log) context.log->print("!!! The camera filter's texture could not be built").endl(1);
        // The caller gets null and never sees the built camera, so this is the last place that can
        // release it.
        built->release();
        return nullptr;
    }
    return new (p) CamTextureFilter(built, texture);
}
