/*
 * Edits the compute-engine table, lists OpenCL platforms and devices, and casts rays into bitmaps.
 * Each handler reads an operation keyword and then that operation's arguments, but touches
 * engines, devices and bitmaps only while the parser is executing, so describe mode walks the same
 * reads without effects. Camera depth and hit casts share rayCastCamera, which uses the scene's
 * current view and shows the result in its preview when no bitmap was named. Depth from explicit
 * maps goes through the same ClKernelRunner call, with bitmaps in place of the view. Engines and
 * octrees are reached through the scene's instance and holder, so those operations need a render
 * scene.
 */
#include "commands/cmd_raycast.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "commands/cmd_bitmap.h"
#include "commands/cmd_groups.h"
#include "commands/cmd_render.h"
#include "commands/commandargs.h"
#include "core/textstream.h"
#include "engine/script/keywordlists.h"
#include "engine/zinstance.h"
#include "image/bitmap_templates.h"
#include "raytrace/scene/sceneholder.h"
#include "render/computeengines.h"
#include "render/raycast.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"

namespace {

// Keeps byDefault when no argument is left. The default is described after the read, once there is
// an argument for it to belong to. Sixteen characters are enough: the longest int32_t,
// -2147483648, takes 11 plus the terminator.
int32_t optionalInt(ZorvScriptParser& p, const char* name, int32_t byDefault)
{
    int32_t v = byDefault;
    if (p.hasMoreArgs()) {
        p.readIntArg(v, name);
        char text[16];
        std::snprintf(text, sizeof text, "%d", byDefault);
        p.describeArg(2, text);
    }
    return v;
}

// Returns a copy, so the text outlives the OwnedString it was read into. A null c_str() becomes an
// empty string, because building a std::string from a null pointer is undefined.
std::string readText(ZorvScriptParser& p, const char* name)
{
    OwnedString s;
    p.readStringable(s);
    p.describeArg(0, name);
    return s.c_str() ? s.c_str() : "";
}

// The reference belongs to the caller and should stay in scope while the returned pointer is used,
// which is why each map in cmdRayCast has an ObjectRef of its own.
Bitmap* bitmapArg(ZorvScriptParser& p, ObjectRef& ref, const char* name)
{
    Bitmap* b = static_cast<Bitmap*>(p.readBitmapArg(ref));
    p.describeArg(0, name);
    return b;
}

zinstance* instanceOf(ZorvScriptParser& p)
{
    Scene* s = sceneOf(p);
    return s ? s->instance() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- gpGpu

int32_t cmdGpGpu(ZorvScriptParser& p, int32_t)
{
    help(p, "General Purpose computing GPU configuration: the table of compute devices a render uses");
    namespace K = kw::GpGpuCmds;
    const int32_t op = p.readEnum(kwGpGpuCmds, nullptr);
    // The list is null whenever the parser is not executing, and the check below ends an executing
    // run that has none. Every use of it further down must therefore stay behind isExecuting(),
    // while the argument reads stay outside so that describe mode reaches them.
    ComputeEngineList* list = p.isExecuting() ? computeEnginesOf(instanceOf(p)) : nullptr;
    if (p.isExecuting() && !list) {
        p.reportError("No render scene");
        return 0;
    }
    PGTextStream* log = p.logStream();
    switch (op) {
    case K::ListAvailable:
        help(p, "Displays list of available general purpose computing devices\nsee:\nopencl");
        if (p.isExecuting() && log) {
            log->print("*** Available compute engines:").endl(1);
            list->listAvailable(*log);
        }
        break;
    case K::ListUsed:
        help(p, "Lists used devices for GPGPU computing");
        if (p.isExecuting() && log) {
            log->print("*** GPGPU setup:").endl(1);
            list->listConfigured(*log);
        }
        break;
    case K::Clear:
        help(p, "Clears compute devices table");
        if (p.isExecuting()) list->clear();
        break;
    case K::UseGpus:
        help(p, "Configures compute devices table to use all found GPUs in system");
        if (p.isExecuting()) list->resetDefault();
        break;
    case K::Remove: {
        help(p, "Removes the device engineId from the compute devices table");
        const std::string id = readText(p, "engineId");
        if (p.isExecuting()) list->remove(id.c_str());
        break;
    }
    case K::AddOpenCl: {
        help(p, "Adds OpenCL device to table of devices used by Zorv");
        const std::string id = readText(p, "engineId");
        int32_t platform = 0;
        p.readIntArg(platform, "openClPlatformIndex");
        // With the last two arguments left out this is device 0 with flags 0, so an id and a
        // platform index are enough. A device that cannot be added gives a warning line, not an
        // error.
        const int32_t device = optionalInt(p, "openClDeviceIndex", 0);
        const int32_t flags = optionalInt(p, "flags", 0);
        if (p.isExecuting() && !list->addOpenCL(id.c_str(), platform, device, flags))
            warnLine(p, "Failed to add OpenCL engine");
        break;
    }
    case K::AddInternal: {
        help(p, "Adds internal CPU to compute devices table");
        const std::string id = readText(p, "engineId");
        const int32_t cpu = optionalInt(p, "cpuThreads", -1);
        const int32_t complementary = optionalInt(p, "complementaryThreads", -1);
        if (p.isExecuting()) list->addInternal(id.c_str(), cpu, complementary);
        break;
    }
    case K::AddDebug:
        help(p, "Does nothing but warn: the debug engine is not configurable");
        readText(p, "engineId");
        if (p.isExecuting()) warnLine(p, "gpGpu addDebug does nothing: the debug engine is not configurable");
        break;
    case K::Oct: {
        help(p, "Controls octree for given compute engine");
        const std::string id = readText(p, "engineId");
        EngineOctreeKey* key = nullptr;
        std::string description;
        if (p.isExecuting()) {
            ComputeEngine* e = list->find(id.c_str());
            if (!e) {
                p.reportError("Engine id not found");
            } else {
                key = e->octreeSettings();
                e->describe(description);
            }
        }
        // The scene is fetched only when key is set, so treeOf may dereference key once it has
        // checked s. When not executing, or when the id was not found, both are null and treeOf
        // returns null.
        Scene* s = p.isExecuting() && key ? sceneOf(p) : nullptr;
        const OctreeSource treeOf = [s, key](bool build) -> Octree* {
            zinstance* zi = s ? s->instance() : nullptr;
            if (!s || !s->holder() || !zi) return nullptr;
            return build ? s->holder()->engineOctree(*key, zi->threadGroup(), zi->threadCount())
                         : s->holder()->cachedEngineOctree(*key);
        };
        // Describe mode comes here too, with null settings, since the parser is handed on for the
        // octree operation's own keyword and arguments.
        if (p.isOk()) octreeOperation(p, key ? &key->settings : nullptr, treeOf, description.c_str());
        break;
    }
    case K::UseInternal:
        help(p, "Configures compute devices table to use internal CPU only");
        if (p.isExecuting()) {
            // The table is emptied first so that the CPU entry ends up alone in it. The two -1
            // values are the same ones addInternal uses when its thread counts are left out.
            list->clear();
            list->addInternal("CPU", -1, -1);
        }
        break;
    default: break;
    }
    return 0;
}

// ---------------------------------------------------------------- openCl

int32_t cmdOpenCl(ZorvScriptParser& p, int32_t)
{
    help(p, "Lists the OpenCL platforms and devices of this machine and tests them");
    namespace K = kw::OpenClCmds;
    const int32_t op = p.readEnum(kwOpenClCmds, nullptr);
    ClPlatformList platforms;
    if (p.isExecuting()) {
        // The runtime may not be loaded yet (only a compute-engine table
        // loads it): the first OpenCL command of a run must see it too.
        loadOpenCL("libOpenCL.so.1");
        // Outside execution the list stays empty; each operation below leaves before using it in
        // that case.
        platforms.enumerate();
    }
    PGTextStream* log = p.logStream();
    switch (op) {
    case K::Platforms:
        help(p, "Lists the OpenCL platforms of this machine (or says that OpenCL is not found)");
        if (!p.isExecuting() || !log) break;
        if (platforms.count() == 0) {
            log->print("**! OpenCL not found").endl(1);
            break;
        }
        log->print("*** OpenCL platforms:").endl(1);
        platforms.report(*log, 7);
        break;
    case K::Devices: {
        help(p, "Lists the devices of every platform, or of platform platformIndex only (from 0); reportMask "
                "selects the properties shown (default 32779) and deviceTypes the OpenCL device types listed (default "
                "all)");
        // A negative platformIndex means every platform, so -1 stands for no choice, and -1 as
        // deviceTypes has all bits set. The nested reads make the arguments positional:
        // deviceTypes can be given only after reportMask, and that only after platformIndex.
        int32_t index = -1, mask = 32779, types = -1;
        if (p.hasMoreArgs()) {
            p.readIntArg(index, "platformIndex");
            if (p.hasMoreArgs()) {
                p.readIntArg(mask, "reportMask");
                if (p.hasMoreArgs()) p.readIntArg(types, "deviceTypes");
            }
        }
        if (!p.isExecuting() || !log) break;
        // With two platforms, 0 and 1 pass and 2 is refused. The sign is tested first because a
        // negative index turned into size_t would be huge and would refuse the request for every
        // platform.
        if (index >= 0 && size_t(index) >= platforms.count()) {
            log->print("**! Invalid platform id ").printInt32(index).endl(1);
            break;
        }
        for (size_t i = 0; i < platforms.count(); ++i) {
            if (index >= 0 && size_t(index) != i) continue;
            ClDeviceList devices;
            devices.enumerate(platforms.id(i), types);
            // A platform without a device of the wanted types is passed over before its heading is
            // printed.
            if (devices.count() == 0) continue;
            log->print("   ").print(" Devices of OpenCL plaform id=").printUInt64(i).print(" name=")
                .print(platforms.name(i).c_str()).endl(1);
            devices.report(*log, uint32_t(mask));
        }
        break;
    }
    case K::PlatformInfo: {
        help(p, "Shows every property of platform platformindex (from 0)");
        int32_t index = 0;
        p.readIntArg(index, "platformindex");
        if (!p.isExecuting() || !log) break;
        // One platform is needed here, so a negative index is refused instead of meaning all of
        // them as in the devices operation.
        if (index < 0 || size_t(index) >= platforms.count()) {
            log->print("**! Invalid plaform id").endl(1);
            break;
        }
        log->print("*** OpenCL platform id=").printInt32(index).endl(1);
        platforms.reportOne(*log, size_t(index), 255, "     ");
        break;
    }
    case K::DeviceInfo: {
        help(p, "Shows every property of device deviceindex (from 0) of platform platformindex (from 0)");
        int32_t index = 0, device = 0;
        p.readIntArg(index, "platformindex");
        p.readIntArg(device, "deviceindex");
        if (!p.isExecuting() || !log) break;
        if (index < 0 || size_t(index) >= platforms.count()) {
            log->print("**! Invalid platform id").endl(1);
            break;
        }
        ClDeviceList devices;
        devices.enumerate(platforms.id(size_t(index)));
        // The device index counts within the chosen platform, so it can be checked only after that
        // platform's devices have been enumerated.
        if (device < 0 || size_t(device) >= devices.count()) {
            log->print("**! Invalid device id").endl(1);
            break;
        }
        log->print("*** OpenCL platform id=").printInt32(index).print(" device=").printInt32(device).endl(1);
        devices.reportOne(*log, size_t(device), 0xFFFFFFFFu, "     ");
        break;
    }
    default: break;
    }
    return 0;
}

// ---------------------------------------------------------------- rayCast

namespace {

void rayCastCamera(ZorvScriptParser& p, RenderView* view, bool hits)
{
    ObjectRef resultRef;
    Bitmap* result = nullptr;
    float offset[2] = {0, 0};
    if (p.hasMoreArgs()) {
        result = bitmapArg(p, resultRef, "zBufferResult");
        if (p.hasMoreArgs()) {
            p.readXy(offset);
            p.describeArg(0, "lensOffset");
        }
    }
    if (!p.isExecuting()) return;
    Scene* scene = renderScene(p);
    if (!scene) return;
    if (!view) view = scene->currentView();
    std::unique_ptr<Bitmap> temp;
    // The unique_ptr frees the bitmap made here and, further down, also marks that the script
    // named none. A hit position needs three floats per pixel, a distance one. The nothrow form
    // leaves a failed allocation as null, which ends in the same error as a failed cast.
    if (!result) {
        if (hits) temp.reset(new (std::nothrow) BitmapFloatRGB());
        else temp.reset(new (std::nothrow) BitmapFloatGray());
        result = temp.get();
    }
    bool ok = result && view;
    if (ok) {
        if (hits) {
            ok = rayCastRgb(*scene, view, *result, offset);
        } else {
            // The rays come from the view here, so both map arguments are null; the z operation
            // does the reverse and passes maps with a null view.
            ClKernelRunner runner(scene->instance());
            ok = runner.runGray(*result, offset, nullptr, nullptr, view);
        }
    }
    if (!ok) {
        p.reportError("Raycasting failed");
        return;
    }
    // Without a bitmap the result goes to the view's window: distances as
    // depth, hit positions through the hit display.
    if (temp) {
        float range[2];
        if (hits)
            view->preview()->displayDirections(*temp, 0);
        else
            view->preview()->depthRange(*temp, range);
    }
}

}  // namespace

int32_t cmdRayCast(ZorvScriptParser& p, int32_t)
{
    help(p, "Low level raytracing: casts the rays of the camera or of given maps into bitmaps");
    namespace K = kw::RayCast;
    const int32_t op = p.readEnum(kwRayCast, nullptr);
    switch (op) {
    case K::Camera: {
        help(p, "Renders camera directions, positions and pixel weights to given bitmaps");
        float lens[2] = {0, 0};
        p.readXy(lens);
        p.describeArg(0, "dofPosition");
        ObjectRef dRef, pRef, wRef;
        Bitmap* d = bitmapArg(p, dRef, "directionMap");
        // The position and weight maps are optional and stay null when left out, but a weight map
        // can be given only after a position map.
        Bitmap* pos = p.hasMoreArgs() ? bitmapArg(p, pRef, "positionMap") : nullptr;
        Bitmap* w = p.hasMoreArgs() ? bitmapArg(p, wRef, "weightMap") : nullptr;
        if (!p.isExecuting()) break;
        Scene* scene = renderScene(p);
        if (!scene) break;
        RenderView* view = scene->currentView();
        if (!view || !grabCameraMaps(*view, lens, d, pos, w)) p.reportError("Camera maps could not be rendered");
        break;
    }
    case K::Z: {
        help(p, "Renders distance to pixels for given directions and positions maps (z buffer)");
        ObjectRef rRef, dRef, pRef;
        Bitmap* r = bitmapArg(p, rRef, "zBufferResult");
        Bitmap* d = bitmapArg(p, dRef, "directionMap");
        Bitmap* pos = bitmapArg(p, pRef, "positionMap");
        // All three bitmaps are needed; if one is null the operation ends here without adding a
        // message.
        if (!p.isExecuting() || !r || !d || !pos) break;
        // Each ray takes its direction from one map and its start from the other, so a 640 x 480
        // map cannot be paired with a 320 x 240 one.
        if (d->width() != pos->width() || d->height() != pos->height()) {
            p.reportError("Direction and position maps size does not match");
            break;
        }
        Scene* scene = renderScene(p);
        if (!scene) break;
        const float offset[2] = {0, 0};
        ClKernelRunner runner(scene->instance());
        if (!runner.runGray(*r, offset, d, pos, nullptr)) p.reportError("Raycasting failed");
        break;
    }
    case K::CameraZ:
        help(p, "Renders distance to pixels from camera (z buffer)");
        rayCastCamera(p, nullptr, false);
        break;
    case K::ZToHit: {
        help(p, "Computes ray-object intersection (hit) positions from Z buffer, camera position and direction maps");
        ObjectRef rRef, zRef, dRef, pRef;
        Bitmap* r = bitmapArg(p, rRef, "hitMapResult");
        Bitmap* z = bitmapArg(p, zRef, "zBuffer");
        Bitmap* d = bitmapArg(p, dRef, "directionMap");
        Bitmap* pos = bitmapArg(p, pRef, "positionMap");
        if (!p.isExecuting() || !r || !z || !d || !pos) break;
        // The hit positions follow from the depth, direction and position maps alone, so no scene
        // or view is looked up.
        if (!computeHitsFromDepth(*r, *z, *d, *pos)) p.reportError("Raycasting failed");
        break;
    }
    case K::HitToNormalQuick: {
        help(p,
             "Computes normal map aproximation (based only on object hit positions). Not available in this build: "
             "the bitmaps are read and left unchanged");
        ObjectRef nRef, hRef;
        bitmapArg(p, nRef, "normalMapResult");
        bitmapArg(p, hRef, "hitMap");
        if (p.isExecuting()) warnLine(p, "rayCast hitToNormalQuick computes nothing");
        break;
    }
    case K::CameraHit:
        help(p, "Renders camera object hit positions (hit buffer)");
        rayCastCamera(p, nullptr, true);
        break;
    case K::Init:
        help(p, "Initializes ray cache for scene. This in done automatically when needed, but command can be useful "
                "for performance testing to separate preprocessing time from rendering time.");
        // A negative result ends the command without a report, where the render command turns it
        // into parseInterrupted. The return value is 0 either way, so it does not tell the two
        // apart.
        if (p.isExecuting() && p.render(nullptr, 1, 0) < 0) return 0;
        break;
    default: break;
    }
    return 0;
}
