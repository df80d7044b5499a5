/*
 * Reads the arguments of the "camera", "view" and "pv" commands and applies them to the scene's
 * current view and its previewer. Arguments are read in script order whether or not the parser is
 * executing; changes to the scene wait for execution. "camera" fills a separate record and copies
 * it to the view at the end, while "view" edits the view in each case. "pv" reads in one switch
 * and acts in a second, and shares the scene's preview flags and the view's mode record with its
 * helpers.
 */
#include "commands/cmd_render.h"
#include "commands/cmd_camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "cameras/metacamera.h"
#include "commands/cmd_shadernodes.h"
#include "commands/commandargs.h"
#include "commands/outputformat.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "image/bitmap.h"
#include "image/multibuffers.h"
#include "render/previewer.h"
#include "render/pvmodes.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/nodes/shadernodes.h"

namespace {

// The view commands edit: the scene's current view, else its default view.
RenderView* currentView(ZorvScriptParser& p)
{
    // Without a scene the result is null and nothing is reported here; a scene that has neither
    // view is reported only while executing. Callers must test the result.
    Scene* scene = renderScene(p);
    if (!scene) return nullptr;
    RenderView* v = scene->currentView() ? scene->currentView() : scene->defaultView();
    if (!v && p.isExecuting()) p.reportError("Failed to create new render view");
    return v;
}

// Truncated toward zero and saturated; NaN gives 0.
int32_t toInt(double v)
{
    // NaN is tested first because it fails both range comparisons and would reach the cast, which
    // is undefined for it. So -3.7 gives -3 and 5e9 gives INT32_MAX.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// An image has pixels: a zero width or height would leave the view at its
// old size and render that instead.
constexpr const char* kZeroImageSize = "An image size needs a non-zero width and height";

// The longest side an image may have (a negative side mirrors): sizes past
// it would overflow the pixel arithmetic of the views and the previewer.
constexpr double kMaxImageSide = 1000000.0;

// Refuses a side of zero or past the limit: true when the size may be used.
bool imageSizeFits(ZorvScriptParser& p, const float xy[2])
{
    // Outside execution the pair may still hold its initial zeros, so it passes without a message.
    if (!p.isExecuting()) return true;
    // The test is written as a negated "within limits" so that NaN, which fails every such
    // comparison, is refused too.
    if (!(std::fabs(xy[0]) <= kMaxImageSide && std::fabs(xy[1]) <= kMaxImageSide)) {
        char line[200];
        std::snprintf(line, sizeof line, "Image size %g x %g is larger than an image can be (at most %.0f pixels a side)",
                      double(xy[0]), double(xy[1]), kMaxImageSide);
        p.reportError(line);
        return false;
    }
    // The check looks at the truncated values: a side of 0.5 becomes 0 and is refused, although it
    // is not zero as a float.
    if (toInt(xy[0]) == 0 || toInt(xy[1]) == 0) {
        p.reportError(kZeroImageSize);
        return false;
    }
    return true;
}

void readImageSize(ZorvScriptParser& p, int32_t size[2])
{
    // A refused size comes back as 0 x 0 and the caller goes on reading its remaining arguments;
    // the message has been reported by then.
    float xy[2] = {0, 0};
    p.readXy(xy);
    p.describeArg(0, "imageSize");
    size[0] = toInt(xy[0]);
    size[1] = toInt(xy[1]);
    if (!imageSizeFits(p, xy)) size[0] = size[1] = 0;
}

// A coordinate system: the origin and the rotation with its rows scaled.
void readCameraFrame(ZorvScriptParser& p, MetaCamera& camera, const char* name)
{
    float position[3], matrix[9];
    p.readCoordSysFrame(position, matrix);
    p.describeArg(0, name);
    // The two arrays have no initial values, so they are used only while executing, and otherwise
    // the camera keeps its own frame.
    if (!p.isExecuting()) return;
    camera.eye = Vec3f{position[0], position[1], position[2]};
    // The nine values are stored row by row: element 5 goes to row 1, column 2.
    for (int i = 0; i < 9; ++i) camera.axes.m[i / 3][i % 3] = matrix[i];
}

void readBitmapArgNamed(ZorvScriptParser& p, ObjectRef& ref, const char* name)
{
    p.readBitmapArg(ref);
    p.describeArg(0, name);
}

// ---------------------------------------------------------------- views

// Selects the named view (created when new; none: the default view) for editing.
RenderView* selectView(ZorvScriptParser& p, Scene* scene, const char* name, bool named)
{
    if (!p.isExecuting() || !scene) return nullptr;
    // Whether a name was given decides, not its text: without one a null pointer is passed, even
    // though the caller's string is a valid empty one.
    RenderView* v = scene->findOrCreateView(named ? name : nullptr, true);
    if (!v) {
        p.reportError("Failed to create new render view");
        return nullptr;
    }
    scene->setCurrentView(v);
    return v;
}

bool readViewName(ZorvScriptParser& p, OwnedString& name)
{
    // The result tells an omitted name from a given one. When it is false, name is left untouched
    // and the caller chooses its own default view.
    if (!p.hasMoreArgs()) return false;
    p.readStringable(name);
    p.describeArg(0, "name");
    return true;
}

}  // namespace

// ---------------------------------------------------------------- "camera"

int32_t cmdCamera(ZorvScriptParser& p, int32_t)
{
    // The keyword picks the form, its case reads the arguments into the local record, and the
    // lines after the switch hand that record to the view. An early return from a case therefore
    // leaves the view as it was.
    help(p, "Controls current view camera\nexample:\ncamera perspective, (96, -64), 80, (0, 1, -5)@<>;");
    const int32_t form = p.readEnum(kwCamera, nullptr);
    // Every form starts from the defaults but the three that move the view's
    // own camera; the record is only filled while executing.
    MetaCamera camera;
    // The view is looked up only for execution; elsewhere it is null, which also keeps the copy
    // below and the final assignment from running.
    RenderView* view = p.isExecuting() ? currentView(p) : nullptr;
    const bool keepsView = form == kw::Camera::Move || form == kw::Camera::Rotate || form == kw::Camera::Shift;
    // Copying the view's settings first means that these three forms replace only the position,
    // the rotation or both, and everything else, such as focal and cameraType, carries over.
    if (keepsView && view) camera.assign(view->cameraSettings);
    // The size stays outside the camera record until setSize at the end; the forms that keep the
    // view fill it from the copied settings there.
    int32_t size[2] = {0, 0};
    switch (form) {
    case kw::Camera::Perspective:
    case kw::Camera::Picture:
        help(p, form == kw::Camera::Picture ? "The old name of 'perspective' (a warning asks to rename it)"
                                            : "Perspective camera");
        // The order of these reads is the argument order of the command, so moving one changes
        // what scripts have to write.
        readImageSize(p, size);
        camera.focal = float(readNamedNumber(p, "focalDistance"));
        readCameraFrame(p, camera, "coordSys");
        camera.cameraType = CAMERA_PICTURE;
        // Both keywords build the same camera; the older one only adds a line to the log.
        if (form == kw::Camera::Picture && p.isExecuting())
            logLine(p, "**! Please rename 'picture' camera to 'perspective'");
        break;
    case kw::Camera::Lens1:
    case kw::Camera::Lens2:
        // By the formula in this help text, a lens radius of 0.1, a focalDistance of 1000 and
        // focus at 5 blur a point at depth 10 into 2 x 0.1 x 1000 x |0.2 - 0.1| = 20 pixels.
        help(p, "Perspective camera with depth of field: dofDistance is the distance of the plane in focus along "
                "the view direction and dofStrength the radius of the lens, both in scene units; a point at depth z "
                "blurs into a disc of 2 x dofStrength x focalDistance x |1/dofDistance - 1/z| pixels. The total "
                "image samplers (e.g. 'sett imageSampler, totalRandom, 16') sample the lens");
        readImageSize(p, size);
        camera.focal = float(readNamedNumber(p, "focalDistance"));
        camera.focus = float(readNamedNumber(p, "dofDistance"));
        camera.aperture = float(readNamedNumber(p, "dofStrength"));
        readCameraFrame(p, camera, "coordSys");
        // The second lens form takes the same arguments as the first plus one bitmap at the end,
        // so the shared reads must stay in front of this one.
        if (form == kw::Camera::Lens2) {
            ObjectRef bokeh;
            readBitmapArgNamed(p, bokeh, "bokehImage");
            if (p.isExecuting()) camera.lensBitmap = bokeh;
        }
        camera.cameraType = CAMERA_PICTURE;
        break;
    case kw::Camera::Stereo: {
        readImageSize(p, size);
        camera.focal = float(readNamedNumber(p, "focalDistance"));
        readCameraFrame(p, camera, "coordSys");
        camera.stereoSeparation = float(readNamedNumber(p, "eyeSeparation"));
        int32_t stripes = 1;
        p.readIntArg(stripes, "stripes");
        // A count below 1 is raised to 1, so 0 and -4 both give a single stripe.
        camera.stereoCount = stripes < 1 ? 1 : stripes;
        camera.cameraType = CAMERA_PICTURE;
        break;
    }
    case kw::Camera::Move:
        help(p, "Changes camera position and rotation without camera mode change.");
        // The frame overwrites both eye and axes in the copied settings; cameraType is not set,
        // which is what keeps the mode.
        readCameraFrame(p, camera, "coordSys");
        break;
    case kw::Camera::Rotate: {
        help(p, "Rotates camera without camera mode change.");
        float m[9];
        p.readAxesMatrix(m);
        p.describeArg(0, "ori");
        // m has no initial values, so it may be copied only while executing. The eye stays that of
        // the view.
        if (p.isExecuting())
            for (int i = 0; i < 9; ++i) camera.axes.m[i / 3][i % 3] = m[i];
        break;
    }
    case kw::Camera::Shift: {
        help(p, "Changes camera position without camera mode change.");
        float pos[3] = {0, 0, 0};
        p.readXyz(pos);
        p.describeArg(0, "pos");
        // Only the eye changes here; the axes remain those copied from the view.
        if (p.isExecuting()) camera.eye = Vec3f{pos[0], pos[1], pos[2]};
        break;
    }
    // The other camera kinds: their records only (the render refuses the
    // kinds it cannot build).
    case kw::Camera::Sphere:
    case kw::Camera::FishEye:
        help(p, form == kw::Camera::Sphere
                    ? "Spherical camera at the origin of coordSys: the image of imageSize pixels holds every direction, "
                      "its x the longitude (one turn over the width), its y the angle from the pole."
                    : "Fish-eye camera at the origin of coordSys: the whole sphere of directions in the disc inscribed "
                      "in the image of imageSize pixels, the angle from the first axis of coordSys growing with the "
                      "distance from the centre (the rim looks backwards).");
        // Neither of these two forms reads a focal distance, so focal keeps the default of the
        // fresh record.
        readImageSize(p, size);
        readCameraFrame(p, camera, "coordSys");
        camera.cameraType = form == kw::Camera::Sphere ? CAMERA_ENVMAP : CAMERA_LIGHTMAP;
        break;
    case kw::Camera::Parallel:
        help(p, "Parallel (orthographic) camera: every ray has the view direction of coordSys and starts on a rectangle "
                "around its origin that is focalDistance scene units high; the image is imageSize pixels.");
        readImageSize(p, size);
        // For this camera focal holds a height in scene units, not a distance in pixels: 2 units
        // over an image 400 pixels high make each row 0.005 units.
        camera.focal = float(readNamedNumber(p, "focalDistance"));
        readCameraFrame(p, camera, "coordSys");
        camera.cameraType = CAMERA_PARALLEL;
        break;
    case kw::Camera::Mesh: {
        help(p, "Texture baking camera: the image of imageSize pixels is the layout of the UV map bakerUvName of mesh, "
                "and each pixel's ray looks at the surface point of its UV position from just outside; without the mesh "
                "or the map the spherical camera stands in.");
        // The mesh and its map name come before the size in the argument order, unlike in the
        // other forms that read a size.
        void* mesh = p.readMeshArg("Mesh required");
        p.describeArg(0, "mesh");
        OwnedString uv;
        p.readNamedString(uv, "bakerUvName");
        readImageSize(p, size);
        readCameraFrame(p, camera, "coordSys");
        // Without a mesh neither field is filled, so a map name never stands in the record without
        // the mesh it belongs to; the camera type is set all the same.
        if (p.isExecuting() && mesh) {
            // The pointer arrives as void*, so the cast relies on readMeshArg returning the
            // address of an autoobject. The record takes a counted reference to it.
            camera.meshObject.assignCounted(static_cast<autoobject*>(mesh));
            camera.uvMapName = uv;
        }
        camera.cameraType = CAMERA_MESH;
        break;
    }
    case kw::Camera::ParallelExt: {
        help(p, "Parallel camera given by its parts: centre pos, the axes axisX, axisY and axisZ (the view direction) "
                "as given, and planeSize, the height of the image rectangle in scene units; the image is imageSize "
                "pixels.");
        readImageSize(p, size);
        // The plane height shares the focal field with the "parallel" form, and both end up with
        // the same camera type.
        camera.focal = float(readNamedNumber(p, "planeSize"));
        const char* names[] = {"pos", "axisX", "axisY", "axisZ"};
        float v[4][3] = {};
        // Row 0 of v receives the position and rows 1 to 3 the axes, in the order of the names
        // above.
        for (int i = 0; i < 4; ++i) {
            p.readXyz(v[i]);
            p.describeArg(0, names[i]);
        }
        // The position and the axes as given, not normalised.
        camera.eye = Vec3f{v[0][0], v[0][1], v[0][2]};
        // The row offset skips the position: axisY was read into v[2] and lands in row 1 of the
        // axes.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) camera.axes.m[r][c] = v[r + 1][c];
        camera.cameraType = CAMERA_PARALLEL;
        break;
    }
    case kw::Camera::CastMaps: {
        help(p, "Camera that reads each pixel's ray from bitmaps of one size, which is the image size: the direction "
                "from directionsMap, turned by coordSys (unit vectors as they are, such as (0, 0, 1), when every "
                "pixel that is not black is one; otherwise colours decoded as (c - 0.5) x 2, so (0.5, 0.5, 1) is "
                "(0, 0, 1)), the start from positionsMap plus the origin of coordSys. weightsMap masks the rays: a "
                "pixel whose red is 0 or less casts none (it stays empty); any positive value casts it, at full "
                "weight.");
        readCameraFrame(p, camera, "coordSys");
        ObjectRef maps[3];
        readBitmapArgNamed(p, maps[0], "directionsMap");
        // The two later maps are optional but positional: a weights map can be given only after a
        // positions map.
        if (p.hasMoreArgs()) {
            readBitmapArgNamed(p, maps[1], "positionsMap");
            if (p.hasMoreArgs()) readBitmapArgNamed(p, maps[2], "weightsMap");
        }
        camera.cameraType = CAMERA_CASTMAPS;
        // The bitmaps are looked at only while executing and with no error so far, because the
        // references may otherwise be empty.
        if (!p.isExecuting() || !p.isOk()) break;
        auto* directions = static_cast<Bitmap*>(maps[0].targetObject());
        if (!directions) break;
        size[0] = directions->width();
        size[1] = directions->height();
        // An omitted map has a null target and passes. With directions of 640 x 480, a positions
        // map of 640 x 360 is an error, and the return leaves the view's camera unchanged.
        for (int i = 1; i < 3; ++i) {
            auto* b = static_cast<Bitmap*>(maps[i].targetObject());
            if (b && (b->width() != size[0] || b->height() != size[1])) {
                p.reportError("Position,direction and weight maps size must match");
                return commandDone;
            }
        }
        // The references enter the record only after the sizes have been compared, so the maps
        // stored together have one size.
        camera.normalMap = maps[0];
        camera.positionMap = maps[1];
        camera.weightMap = maps[2];
        break;
    }
    default: return commandDone;  // the reader holds "Unknown enum string"
    }
    if (!p.isExecuting() || !view) return commandDone;
    // The stored width and height are combined with the mirror signs because setSize takes signed
    // sides: a width of 800 with mirrorX -1 is passed as -800.
    if (keepsView) {
        // The view keeps its image size, mirrors included.
        size[0] = camera.currentWidth * camera.mirrorX;
        size[1] = camera.currentHeight * camera.mirrorY;
    }
    camera.given = true;
    // The record is copied before the size is set, because the size just read is held in the local
    // array and not in the record.
    view->cameraSettings.assign(camera);
    view->setSize(size[0], size[1]);
    return commandDone;
}

// ---------------------------------------------------------------- "view"

int32_t cmdView(ZorvScriptParser& p, int32_t)
{
    help(p, "Render view controls\n"
            "example:\n"
            "view camAspect, 1;");
    const int32_t form = p.readEnum(kwView, nullptr);
    Scene* scene = p.isExecuting() ? renderScene(p) : nullptr;
    RenderView* view = scene ? currentView(p) : nullptr;
    // This is taken before the form's arguments are read, which is why the cases with arguments
    // ask isExecuting() again before they change anything.
    const bool acting = p.isExecuting() && view;
    switch (form) {
    case kw::View::Select: {
        help(p, "Changes currently selected view for editing. Creates new view if view name was not used before.");
        OwnedString name;
        const bool named = readViewName(p, name);
        // No test of acting is needed here: selectView returns at once when the parser is not
        // executing or the scene is null.
        selectView(p, scene, name.c_str(), named);
        break;
    }
    case kw::View::Remove: {
        help(p, "Removes view from scene.");
        OwnedString name;
        const bool named = readViewName(p, name);
        if (!acting) break;
        // The false argument asks for a lookup without creation, so removing an unknown name gives
        // the log line below instead of a new view. Without a name the current view is meant.
        RenderView* target = named ? scene->findOrCreateView(name.c_str(), false) : view;
        if (!target) {
            logLine(p, "**! There is no '", name.c_str(), "' view");
            break;
        }
        // The default view belongs to the scene and stays: say so rather
        // than answer as if it had gone.
        if (target == scene->defaultView()) {
            logLine(p, "**! The default view cannot be removed");
            break;
        }
        // The scene makes its default view current when the current one goes.
        OwnedString own(target->name.c_str());
        // The name is passed from a local copy, because the target's own string may be destroyed
        // together with the view during the call.
        scene->removeView(own.c_str());
        break;
    }
    case kw::View::Close:
        help(p, "Closes current preview window.");
        if (acting) view->closePreview();
        break;
    case kw::View::CamSingleSide: {
        help(p, "Sets camera rays intersection mode");
        bool on = false;
        p.readBool(on);
        p.describeArg(0, "value");
        if (acting && p.isExecuting()) {
            view->cameraSettings.intersectionMode = on ? 1 : 0;
            // The cases that write into cameraSettings directly follow the write with dropCamera;
            // aspect and size go through the view's setters instead.
            view->dropCamera();
        }
        break;
    }
    case kw::View::CamAspect: {
        help(p, "Sets camera pixel aspect ratio for current view.");
        const double aspect = readNamedNumber(p, "aspect");
        if (acting && p.isExecuting()) view->setAspect(float(aspect));
        break;
    }
    case kw::View::Size: {
        help(p, "Sets up rendered image size");
        float xy[2] = {0, 0};
        p.readXy(xy);
        p.describeArg(0, "size");
        if (!acting || !p.isExecuting()) break;
        if (!imageSizeFits(p, xy)) break;
        const int32_t w = toInt(xy[0]), h = toInt(xy[1]);
        MetaCamera& c = view->cameraSettings;
        // The focal length scales with the width, which keeps the horizontal field of view: focal
        // 500 at width 800 becomes 250 at width 400, and also at -400, since the sign only
        // mirrors. It must run before setSize, while currentWidth is still the old width, and is
        // skipped at 0 to avoid dividing by it.
        if (c.currentWidth > 0) c.focal = c.focal / float(c.currentWidth) * std::fabs(float(w));
        view->setSize(w, h);
        break;
    }
    case kw::View::Save: {
        help(p, "Saves last rendered image from current view to a file");
        OwnedString file;
        p.readStringArg(file);
        p.describeArg(0, "filename");
        ImageFormat format;
        // The output arguments are read even when nothing will be saved, so that the parser gets
        // past them in either case.
        readOutputTarget(p, &format, file.c_str());
        if (acting && p.isExecuting() &&
            !view->saveImage(file.c_str(), format, (format.flags & imageFlagAlpha) != 0))
            p.reportError("Failed to save rendered image");
        break;
    }
    case kw::View::Flags: {
        // Bit 0 is what the renderer reads: it opens the view's preview window.
        help(p, "Sets view flags. Flags bits:\npreview | 0x1      - Opens preview window of the view\n");
        int32_t flags = 0;
        p.readIntArg(flags, "flags");
        // Only the low eight bits are kept: 257 is stored as 1 and 256 as 0.
        if (acting && p.isExecuting()) view->viewFlags = uint8_t(flags);
        break;
    }
    case kw::View::FreeRenderedImage:
        help(p, "Frees rendered image buffer");
        if (acting) view->freeRenderState();
        break;
    case kw::View::Window: {
        help(p, "Sets up rendering window (rectangular region of interest in rendered image)");
        // Without arguments the rectangle runs from the origin to a corner far beyond
        // kMaxImageSide that still fits an int32_t, and clampRenderRegion is left to bring it
        // within the image.
        float a[2] = {0, 0}, b[2] = {2130706432.0f, 2130706432.0f};
        if (p.hasMoreArgs()) {
            p.readXy(a);
            p.describeArg(0, "leftUp");
            p.readXy(b);
            p.describeArg(0, "rightBottom");
        }
        if (!acting || !p.isExecuting()) break;
        MetaCamera& c = view->cameraSettings;
        // The region is ordered by axis, not by corner: (10, 20) and (110, 70) are stored as 10,
        // 110, 20, 70.
        c.region[0] = toInt(a[0]);
        c.region[1] = toInt(b[0]);
        c.region[2] = toInt(a[1]);
        c.region[3] = toInt(b[1]);
        c.clampRenderRegion();
        view->dropCamera();
        break;
    }
    case kw::View::Offset: {
        help(p, "Sets upper left corner pixel offset");
        float o[2] = {0, 0};
        // With no argument the offset goes back to (0, 0), so the bare command works as a reset.
        if (p.hasMoreArgs()) {
            p.readXy(o);
            p.describeArg(0, "offset");
            p.describeArg(2, "(0,0)");
        }
        if (acting && p.isExecuting()) {
            view->cameraSettings.setPixelOffset(o[0], o[1]);
            view->dropCamera();
        }
        break;
    }
    case kw::View::RayDiff: {
        help(p, "Enables or disables ray differentials tracking (which are used for texture filtering)");
        bool on = true;
        p.readBool(on);
        p.describeArg(0, "rdf");
        if (acting && p.isExecuting()) {
            view->cameraSettings.setRayDifferentials(on);
            view->dropCamera();
        }
        break;
    }
    // Of the results of p.render only 2 is turned into an error here; any other value passes
    // without a message from this case.
    case kw::View::Render:
        help(p, "Renders scene in currently selected view. Opposite to 'render' command which renders scene active "
                "view.");
        // A picture made but not saved fails the statement (the frame's line says why).
        if (acting && p.render(view->name.c_str(), 0, 0xFFFFFFFFu) == 2)
            p.reportError("Failed to save rendered image");
        break;
    case kw::View::PostProcess: {
        help(p, "Applies postprocessing filter to image renderd in current view");
        // The counted reference holds the filter node until the case ends, so it stays alive while
        // processBitmap runs.
        ObjectRef filter;
        if (MShaderNode* node = readPostProcessor(p)) filter.assignCounted(node);
        auto* node = static_cast<MShaderNode*>(filter.targetObject());
        // The node is tested last, after its argument has been read; without one the rendered
        // frame stays as it is.
        if (!acting || !p.isExecuting() || !node) break;
        // The frame the view rendered last; without one there is nothing to change.
        if (Bitmap* frame = view->outputBuffers())
            if (node->processBitmap(frame, view->renderBuffers()) < 0) p.reportErrorCode(parseIoError);
        break;
    }
    case kw::View::ToneMapping: {
        help(p, "Sets preview tone mapper");
        MShaderNode* toneMapper = nullptr;
        if (p.hasMoreArgs()) {
            void* o = p.readNodeObjectArg("Tonemapper required");
            p.describeArg(0, "toneMapper");
            toneMapper = o ? dynamic_cast<MShaderNode*>(static_cast<autoobject*>(o)) : nullptr;
            // An error needs an object of the wrong kind. A null object is no error and goes on
            // with toneMapper null, which takes the clearing branch below.
            if (o && (!toneMapper || !toneMapper->asToneMapperNode()) && p.isExecuting()) {
                p.reportError("Tonemapper required");
                break;
            }
        }
        if (!acting || !p.isExecuting()) break;
        // No argument clears it.
        if (toneMapper) view->previewToneMapper.assignCounted(toneMapper);
        else view->previewToneMapper.release();
        // The render state is freed after the mapper is set or cleared, in both cases.
        view->freeRenderState();
        break;
    }
    case kw::View::CamFilter: {
        help(p, "Sets camera filter");
        MStandardTexture* filter = nullptr;
        if (p.hasMoreArgs()) {
            void* o = p.readMetaTextureArg("MetaTexture required");
            p.describeArg(0, "filter");
            // The object arrives untyped, so the cast checks that it really is a standard texture;
            // a failed cast becomes an error before the view's filter is touched.
            filter = o ? dynamic_cast<MStandardTexture*>(static_cast<autoobject*>(o)) : nullptr;
            if (o && !filter && p.isExecuting()) {
                p.reportError("MetaTexture required");
                break;
            }
        }
        if (!acting || !p.isExecuting()) break;
        if (filter) view->cameraSettings.cameraFilter.assignCounted(filter);
        else view->cameraSettings.cameraFilter.release();
        // The filter is part of the camera settings, so the camera is dropped here as well as the
        // render state; the tone mapper belongs to the view and needs only the latter.
        view->dropCamera();
        view->freeRenderState();
        break;
    }
    case kw::View::RemoveAll:
        help(p, "Removes all views except default view.");
        if (acting) scene->removeAllViews();
        break;
    case kw::View::SetActive: {
        help(p, "Sets view as active for rendering. Note that selected view may be different from active view. "
                "Selected view ('view select' command) is used for scene editing, while scene active view ('view "
                "setActive' command) is an active view for rendering ('render' command) \nsee:\nview select\nview "
                "render\nview selectActive\nrender");
        OwnedString name;
        const bool named = readViewName(p, name);
        if (!acting) break;
        // Unlike "remove", this form lets the scene create a view for an unknown name. Without a
        // name the current view becomes the active one, and the selection itself does not change.
        RenderView* target = named ? scene->findOrCreateView(name.c_str(), true) : view;
        if (!target) {
            p.reportError("Failed to create new render view");
            break;
        }
        scene->setActiveView(target);
        break;
    }
    case kw::View::SelectActive: {
        help(p, "Selects scene active view for editing. Optional parameter can be used for selecting and activating "
                "view in single command.");
        OwnedString name;
        const bool named = readViewName(p, name);
        if (!acting) break;
        if (named) {
            // With a name both roles move to the same view; the active view is changed only if the
            // selection succeeded.
            if (RenderView* v = selectView(p, scene, name.c_str(), true)) scene->setActiveView(v);
        } else {
            // Without a name only the selection moves, to the active view or, if there is none, to
            // the default view.
            scene->setCurrentView(scene->activeView() ? scene->activeView() : scene->defaultView());
        }
        break;
    }
    default: break;  // the reader holds "Unknown enum string"
    }
    return commandDone;
}

// ---------------------------------------------------------------- "pv"

namespace {

// These bits have the same meaning in the scene's previewFlags and in the flags of the previewer;
// setPreviewFlag writes them to both.
constexpr uint32_t previewAutoRestart = 0x1;
constexpr uint32_t previewAnimMode = 0x8;

int32_t previewList()
{
    return kwPreviewCmds;
}

// The default is passed twice, as the value and as the text shown for it, so a caller must change
// both together, as with 1 and "1" for raycast.
int32_t readOptionalInt(ZorvScriptParser& p, const char* name, int32_t byDefault, const char* defaultText)
{
    int32_t v = byDefault;
    if (!p.hasMoreArgs()) return v;
    p.readIntArg(v, name);
    p.describeArg(2, defaultText);
    return v;
}

void setPreviewFlag(Scene* scene, uint32_t bit, bool on)
{
    // The scene's copy is written even when there is no previewer. Clearing touches the one bit
    // only: 0x9 without 0x8 leaves 0x1.
    if (on) scene->previewFlags |= bit;
    else scene->previewFlags &= ~bit;
    if (Previewer* pv = scene->previewer()) {
        // The previewer's flags are changed by atomic operations, so a change to another bit at
        // the same moment is not lost.
        if (on) pv->flags.fetch_or(bit);
        else pv->flags.fetch_and(~bit);
    }
}

void previewerNotStarted(ZorvScriptParser& p) { logLine(p, "**! Failed to create previewer thread"); }

const char* previewKindName(int32_t kind)
{
    static const char* const names[] = {"none", "raytrace", "rasterize", "raycast"};
    // The index is the mode kind used by setPreviewMode, so the order of the names must follow the
    // kinds 0 to 3.
    return kind >= 0 && kind < 4 ? names[kind] : "none";
}

// The view's mode record and its mode; the previewer stops first, and with
// `startAfter` starts again with the new mode.
void setPreviewMode(ZorvScriptParser& p, Previewer& pv, RenderView* view, int32_t kind, int32_t flags,
                    int32_t maxPixelSize, bool startAfter)
{
    pv.notifyChange(0, 1);
    // The record is written before the mode is made and stays even if making it fails, so
    // previewMode.kind can be non-zero while the view has no mode object.
    view->previewMode.kind = kind;
    view->previewMode.flags = flags;
    view->previewMode.maxPixelSize = maxPixelSize;
    PvMode* mode = kind != 0 ? makePreviewMode(kind, flags, maxPixelSize) : nullptr;
    // A new mode takes over the weight recorded in the view, so a weight set earlier survives a
    // change of mode.
    if (mode) mode->weight = view->previewMode.weight;
    view->setPvMode(mode);
    // A null mode is expected for kind 0, which turns the preview off; for another kind it means
    // that the mode could not be made.
    if (kind != 0 && !mode) {
        logLine(p, "**! Preview mode '", previewKindName(kind), "' is not available in this build");
        return;
    }
    if (startAfter && mode && !pv.start()) previewerNotStarted(p);
}

// Waits until the view's mode reaches the level (at most 5) or, with a time
// limit, the limit passes; iteratively, the preview runs on this thread.
void waitLevel(ZorvScriptParser& p, Previewer& pv, RenderView* view, int32_t level, double seconds, bool onWorkers)
{
    // A view without a preview mode has no level to wait for, so the command returns at once.
    PvMode* mode = view->pvMode;
    if (!mode) return;
    const double ms = seconds * 1000.0;
    // A limit of 0 means no limit, and anything under one millisecond counts as that: 0.0005
    // seconds gives 0, while 1.5 gives 1500. Very large values saturate, and NaN fails the first
    // comparison and gives 0.
    const uint32_t limit = ms >= 1.0 ? (ms < 4294967295.0 ? uint32_t(ms) : UINT32_MAX) : 0u;
    const int32_t wanted = std::min(level, 5);
    // A request for level 9 is cut to 5; if the mode ends at 3 and no time limit is set, the wait
    // is refused. With a limit it goes ahead, since the time will end it.
    if (limit == 0 && wanted > mode->maxLevel()) {
        // Nothing would end the wait.
        const std::string n = std::to_string(wanted);
        logLine(p, "**! Preview mode '", mode->name(), ("' never reaches level " + n).c_str());
        return;
    }
    // The condition keeps the raw mode pointer and a reference to pv, so the mode must not be
    // replaced while the wait lasts.
    Previewer::InterruptLevelTimeCondition until(mode, wanted, limit, [&pv] { return pv.clockMs(); });
    // The first branch waits for a previewer that runs on its own threads; the other drives the
    // preview on the calling thread and reports if it cannot start.
    if (onWorkers) pv.notifyChange(0, 0, &until);
    else if (!pv.runSynchronously(&until)) previewerNotStarted(p);
}

}  // namespace

void pausePreviewForCommand(ZorvScriptParser& p, int32_t number)
{
    // These must equal the numbers under which the three commands are registered; a mismatch would
    // pause the previewer for the wrong command.
    constexpr int32_t pvCommand = 28, cameraCommand = 29, viewCommand = 33;
    // "pv" is left out because its own cases decide how the previewer is paused, stopped or
    // started.
    if (number == pvCommand || !p.isExecuting()) return;
    Scene* scene = sceneOf(p);   // quietly: not every instance renders
    Previewer* pv = scene ? scene->previewer() : nullptr;
    // While an asynchronous run is in progress the previewer is left alone, so a command does not
    // interrupt it.
    if (!pv || pv->asyncRunning()) return;
    // Commands that change the camera or the view also ask for a rebuild and a restart; others
    // mark only settings and sampler as dirty.
    const uint32_t bits = number == cameraCommand || number == viewCommand
                              ? PvMode::dirtySettings | PvMode::dirtyRebuild | PvMode::dirtyRestart | PvMode::dirtySampler
                              : PvMode::dirtySettings | PvMode::dirtySampler;
    pv->notifyChange(bits, 0);
}

int32_t cmdPv(ZorvScriptParser& p, int32_t)
{
    // The first switch reads arguments into the locals below and the second acts on them, so a new
    // form with an action needs a case in both; in the first one a missing case returns early.
    help(p, "Controls previewer behaviour");
    const int32_t form = p.readEnum(previewList(), nullptr);
    bool state = false;
    int32_t flags = 0, size = 0, level = 0;
    double value = 0, sensitivity = 0;
    switch (form) {
    case kw::PreviewCmds::Start:
        help(p, "(Re)starts previewer that was stopped or paused (what happens automatically when scene is "
                "modified).\nBefore previewer can start, its type must be determined.");
        break;
    case kw::PreviewCmds::Stop: help(p, "Stops (turns off) previewer thread(s)"); break;
    case kw::PreviewCmds::SetAutoRestart:
    case kw::PreviewCmds::SetAnimMode:
        help(p, form == kw::PreviewCmds::SetAutoRestart
                    ? "Controls autorestart flag (if previewer should be restarted when main thread is idle)"
                    : "Sets anim mode on/off. In anim mode, previewer updates anim scene on each restart");
        p.readBool(state);
        p.describeArg(0, "state");
        break;
    case kw::PreviewCmds::Pause:
        help(p, "Sends pause signal and waits until all previewer threads are paused.\nsee:\npv pauseSignal");
        break;
    case kw::PreviewCmds::WaitLevel:
    case kw::PreviewCmds::IterativeWaitLevel:
        help(p, form == kw::PreviewCmds::WaitLevel
                    ? "Waits until previewer reaches given level of preview accuracy or given time limit"
                    : "Starts previewer on main thread and waits until it reaches given accuracy or time "
                      "limit\nWaits until previewer reaches given level of preview accuracy or given time limit");
        p.readIntArg(level, "level");
        if (p.hasMoreArgs()) {
            // The limit is optional and stays 0 when omitted, which waitLevel takes as waiting
            // without a time limit.
            value = readNamedNumber(p, "seconds");
            p.describeArg(2, "0");
        }
        break;
    case kw::PreviewCmds::SetDelay:
        help(p, "Sets preview refresh delay in seconds.");
        value = readNamedNumber(p, "delay");
        break;
    case kw::PreviewCmds::None: help(p, "Turns off previewer for current view"); break;
    case kw::PreviewCmds::Raytrace:
        help(p, "Sets previewer type for current view to 'raytrace' and starts previewer");
        // Both or neither.
        if (p.hasMoreArgs()) {
            p.readIntArg(flags, "flags");
            p.describeArg(2, "0");
            p.readIntArg(size, "maxPixelSize");
            p.describeArg(2, "0");
        }
        break;
    case kw::PreviewCmds::Rasterize:
        help(p, "Sets previewer type for current view to 'rasterize' and starts previewer");
        flags = readOptionalInt(p, "flags", 0, "0");
        break;
    case kw::PreviewCmds::Raycast:
        help(p, "Sets previewer type for current view to 'raycast' and starts previewer");
        // Raycast is the one mode whose flags default to 1 and not 0.
        flags = readOptionalInt(p, "flags", 1, "1");
        break;
    case kw::PreviewCmds::SetWeight:
        help(p, "Sets current view previewer weight. Heavy views takes more CPU power and renders faster then low "
                "weight view.\nDefault weight is 1");
        value = readNamedNumber(p, "weight");
        break;
    case kw::PreviewCmds::Render: help(p, "Starts rendering on previewer thread."); break;
    case kw::PreviewCmds::Restart:
        help(p, "(Re)starts previewer if auto restart flag is set. This action is taken by default after each "
                "command call in interactive mode.");
        break;
    case kw::PreviewCmds::Flayer:
        help(p, "Starts scene fly mode in current view.");
        flags = readOptionalInt(p, "flags", 0, "0");
        // The three arguments are positional: a speed can be given only after the flags, and a
        // sensitivity only after a speed.
        if (p.hasMoreArgs()) {
            value = readNamedNumber(p, "flySpeed");
            p.describeArg(2, "0");
            if (p.hasMoreArgs()) {
                sensitivity = readNamedNumber(p, "mouseSensitivity");
                p.describeArg(2, "0");
            }
        }
        break;
    case kw::PreviewCmds::On:
        help(p, "Sets default preview mode for current view, starts previewer and turns on autorestart");
        break;
    case kw::PreviewCmds::PauseSignal:
        help(p, "Sends 'pause' signal to previewing threads, but does not wait until they are paused. If your code "
                "has something sensible to do between signaling previewer pause and modifying scene, use this "
                "command to improve previewing responsiveness and saving computing power.");
        break;
    default: return commandDone;  // the reader holds "Unknown enum string"
    }
    // Past this point the arguments have been consumed, so stopping here leaves the parser in the
    // right place.
    if (!p.isExecuting()) return commandDone;
    Scene* scene = renderScene(p);
    RenderView* view = scene ? currentView(p) : nullptr;
    if (!view) return commandDone;
    // The previewer is required for every form below, even for those that only change a flag or a
    // weight.
    Previewer* pv = scene->previewer();
    if (!pv) {
        previewerNotStarted(p);
        return commandDone;
    }
    switch (form) {
    case kw::PreviewCmds::Start:
        if (!pv->start()) previewerNotStarted(p);
        break;
    // The second argument selects how far the previewer is halted: "pause" passes 0, a change of
    // mode 1 and "stop" 2.
    case kw::PreviewCmds::Stop: pv->notifyChange(0, 2); break;
    case kw::PreviewCmds::SetAutoRestart: setPreviewFlag(scene, previewAutoRestart, state); break;
    case kw::PreviewCmds::SetAnimMode: setPreviewFlag(scene, previewAnimMode, state); break;
    case kw::PreviewCmds::Pause: pv->notifyChange(0, 0); break;
    case kw::PreviewCmds::WaitLevel:
    case kw::PreviewCmds::IterativeWaitLevel: waitLevel(p, *pv, view, level, value, form == kw::PreviewCmds::WaitLevel); break;
    case kw::PreviewCmds::SetDelay: {
        const double ms = value * 1000.0;
        // A delay of 0.25 seconds is stored as 250. Negative values and NaN give 0, and values
        // past the range give UINT32_MAX.
        scene->previewDelayMs = ms >= 0 && ms < 4294967295.0 ? uint32_t(ms) : (ms > 0 ? UINT32_MAX : 0u);
        pv->notifyChange(PvMode::dirtySampler, 0);
        // The previewer's copy is signed, so the value is capped once more: 3000000 seconds are
        // 3000000000 ms in the scene but 2147483647 here.
        pv->refreshDelay.store(int32_t(std::min<uint32_t>(scene->previewDelayMs, INT32_MAX)));
        break;
    }
    case kw::PreviewCmds::None: setPreviewMode(p, *pv, view, 0, 0, 0, false); break;
    case kw::PreviewCmds::Raytrace: setPreviewMode(p, *pv, view, 1, flags, size, true); break;
    case kw::PreviewCmds::Rasterize: setPreviewMode(p, *pv, view, 2, flags, 0, true); break;
    case kw::PreviewCmds::Raycast: setPreviewMode(p, *pv, view, 3, flags, 0, true); break;
    case kw::PreviewCmds::SetWeight:
        // The weight is recorded only when a mode has been chosen, for later modes to take over;
        // the live mode, if there is one, is updated separately.
        if (view->previewMode.kind != 0) view->previewMode.weight = float(value);
        if (view->pvMode) view->pvMode->weight = float(value);
        break;
    case kw::PreviewCmds::Render:
        // The preview is halted with its settings and sampler marked dirty before the asynchronous
        // render begins, so the order of these two calls matters.
        pv->notifyChange(PvMode::dirtySettings | PvMode::dirtySampler, 1);
        if (!view->renderAsync(nullptr)) previewerNotStarted(p);
        break;
    case kw::PreviewCmds::Restart: pv->autoRestart(); break;
    case kw::PreviewCmds::Flayer:
        if (!view->flyMode(flags, float(value), float(sensitivity))) logLine(p, "**! Flayer failed to start");
        break;
    case kw::PreviewCmds::On:
        setPreviewFlag(scene, previewAutoRestart, true);
        // A mode that was chosen before is kept; only kind 0 is replaced, by raytrace with zero
        // flags. It is not started from there because the next line starts the previewer in both
        // cases.
        if (view->previewMode.kind == 0) setPreviewMode(p, *pv, view, 1, 0, 0, false);
        if (!pv->start()) previewerNotStarted(p);
        break;
    case kw::PreviewCmds::PauseSignal: pv->pauseSignal(); break;
    default: break;
    }
    return commandDone;
}
