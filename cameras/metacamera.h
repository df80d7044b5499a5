// A render view's camera settings and the factory that turns them into the
// camera of a frame.
//
// Conventions:
// - The region is (x0, x1, y0, y1): left, right (exclusive), top, bottom
//   (exclusive), in pixels of the current image.
// - The current size is the rendered (possibly cropped) image; the full size
//   is the image the camera projects onto. mirror x, y keep the sign of the
//   last resolution given; the cameras get the signed full size.
// - References are counted; the record holds one count of each.
// - A built camera copies what it needs: changed settings are seen only by
//   the next camera the factory builds.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/strings.h"
#include "core/vecmath.h"

template <class T>
class MultiAllocator;
class PGTextStream;
class camera;
class lens_filter;

// Camera type codes of the factory.
enum : int32_t {
    CAMERA_PICTURE = 0,
    CAMERA_ENVMAP = 1,
    CAMERA_MESH = 3,
    CAMERA_LIGHTMAP = 4,
    CAMERA_NODE = 5,
    CAMERA_PARALLEL = 7,
    CAMERA_CASTMAPS = 10,
};

// What the factory builds with: the view's camera pool (every camera, lens,
// filter and the filter's texture is copied into its memory and never
// destroyed), and where a build that cannot be made says so (may be null).
struct CameraBuildContext {
    MultiAllocator<char>* allocator;
    PGTextStream* log;
};

class MetaCamera {
public:
    MetaCamera();
    virtual ~MetaCamera();
    MetaCamera(const MetaCamera&) = delete;
    MetaCamera& operator=(const MetaCamera&) = delete;

    // Both non-zero: new current and full size with their signs as mirrors.
    // In every case the region becomes the whole current image.
    virtual void setResolution(int32_t width, int32_t height);
    // The region becomes the image: the offset moves it into place, the full
    // size stays.
    virtual void cropToRegion();

    void setDefaults();
    // Drops the lens bitmap, the position and normal maps, the mesh object,
    // the UV map name and the camera filter.
    void releaseReferences();
    void setPixelOffset(float x, float y);
    // A non-empty region inside the current image.
    void clampRenderRegion();
    void setRayDifferentials(bool on);
    // Copies every field; references are counted again.
    void assign(const MetaCamera& other);

    // The camera of these settings in the context's pool, or null. Types 1, 4
    // and 7 are the sphere, angular-map and parallel cameras; type 3 without
    // a mesh is the sphere camera; type 5 is what the camera node builds;
    // any other type the picture family. A camera filter (a texture node)
    // wraps the camera in a CamTextureFilter.
    camera* createCamera(const CameraBuildContext& context);
    // The lens of a depth-of-field or stereo camera, or null.
    lens_filter* createLens(const CameraBuildContext& context);

private:
    camera* createPictureCamera(const CameraBuildContext& context, int32_t width, int32_t height);
    camera* withFilter(const CameraBuildContext& context, camera* built);

public:

    Mat3f axes;               // rows: image x axis, image y axis, viewing axis
    Vec3f eye;
    ObjectRef lensBitmap;     // aperture shape (Bitmap)
    ObjectRef cameraFilter;   // texture node multiplying every primary sample
    ObjectRef normalMap;      // cast-map camera: ray directions
    ObjectRef positionMap;    // cast-map camera: ray origins
    ObjectRef weightMap;      // cast-map camera: pixel weights
    ObjectRef meshObject;     // mesh camera: its surface
    OwnedString uvMapName;    // mesh camera: its vertex map
    ObjectRef cameraNode;     // plug-in camera node
    int32_t region[4];        // x0, x1, y0, y1
    float pixelAspect;
    float focal;
    float focus;
    float aperture;
    float stereoSeparation;
    int32_t stereoCount;
    int32_t cameraType;
    float pixelOffset[2];
    int32_t currentWidth, currentHeight;
    int32_t fullWidth, fullHeight;
    uint32_t rayFlags;        // ORed into every primary ray context
    int8_t mirrorX, mirrorY;
    uint8_t intersectionMode;
    // Set by what gives a view its camera (the camera commands, a scene
    // file); a render without one says once that it uses the default.
    bool given = false;
    bool defaultReported = false;
};

// Installs the picture camera of a camera node's settings
// (MShaderNode::cameraMaker). Once, before any build.
void installNodeCameras();
