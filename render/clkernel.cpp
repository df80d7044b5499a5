/*
 * Traces tiles of rays on an OpenCL device, while the processor handles the objects the device
 * tree leaves out. Setup builds the device tree, compiles the kernel if there is none yet, and has
 * prepareTrees make the complement tree and the scene image. For each tile the image and the rays
 * are wrapped in buffers, the kernel is queued and a blocking read brings the hits back. Their
 * object indexes become pointers before the complement is added. The caller object owns the
 * context, queue and program that these steps share.
 */
#include "render/clkernel.h"

#include <cstring>
#include <new>
#include <vector>

#include "core/sourceholder.h"
#include "core/textstream.h"
#include "engine/zinstance.h"
#include "raytrace/scene/rebiner.h"
#include "raytrace/scene/sceneholder.h"
#include "render/scene.h"

namespace {

// Two separate sets of bits share this enum: kMem values go to clCreateBuffer and kMap values to
// clEnqueueMapBuffer, so 1 and 2 mean different things in each.
enum : uint64_t {
    kMemReadWrite = 1, kMemWriteOnly = 2, kMemReadOnly = 4, kMemUseHostPtr = 8, kMemCopyHostPtr = 32,
    kMapRead = 1, kMapWrite = 2,
};
constexpr cl_uint kBlocking = 1;
constexpr cl_uint kProgramBuildLog = 0x1183;

void line(PGTextStream* out, const std::string& text)
{
    if (out) out->print(text.c_str()).endl(1);
}

}  // namespace

// ---------------------------------------------------------------- debug kernel

int32_t raytrace_c::setup(RaytraceTask& t)
{
    task = &t;
    return prepareTrees(0) ? 1 : 0;
}

// Returns false when a tree or the image cannot be had. It reads gpuOctree, so a kernel with a
// device tree must set that before the call; without one the complement tree is built.
bool raytrace_c::prepareTrees(uint8_t bigEndian)
{
    Scene* scene = task ? task->scene() : nullptr;
    zinstance* zi = task ? task->instance() : nullptr;
    SceneHolder* holder = scene ? scene->holder() : nullptr;
    if (!holder || !zi) return false;
    EasyThreadsGroup* group = zi->threadGroup();
    const int32_t threads = std::max(zi->threadCount(), 1);
    // The objects the device tree leaves out are traced on the processor
    // against a complement tree.
    if (gpuOctree && gpuOctree->counts[0] >= 0 && gpuOctree->counts[2] == 0) {
        complementOctree = nullptr;
    } else {
        EngineOctreeKey complement{*scene->octreeSettings(), 0xFFFFFFFFu, 2};
        complementOctree = holder->engineOctree(complement, group, threads);
        if (!complementOctree) return false;
    }
    EngineOctreeKey imageKey = settings;
    imageKey.settings.flags &= ~int32_t(OCT_LAZY | OCT_RELOCATABLE | OCT_SINGLE | OCT_COPY);
    sceneBinary = holder->engineImage(imageKey, RebinerSettings::engines(bigEndian), gpuOctree, group, threads, zi->log());
    return sceneBinary != nullptr;
}

// ---------------------------------------------------------------- OpenCL caller

kernel_caller::kernel_buffers::~kernel_buffers()
{
    // Buffers are released through caller, which must therefore outlive this object.
    for (Slot& s : slots)
        if (s.buffer) caller.releaseBuffer(s.buffer);
}

// Releases what the slot held before filling it. After a failed creation the slot is empty with
// size 0, so neither the destructor nor runKernel meets a stale handle.
bool kernel_caller::kernel_buffers::set(int slot, size_t size, int32_t kind, void* host)
{
    if (slot < 0 || slot >= 16) return false;
    Slot& s = slots[slot];
    if (s.buffer) caller.releaseBuffer(s.buffer);
    s.buffer = caller.createBuffer(size, kind, host);
    s.size = s.buffer ? size : 0;
    return s.buffer != nullptr;
}

kernel_cl_caller::kernel_cl::~kernel_cl()
{
    const ClFunctionTable* t = clTable();
    if (handle && t && t->clReleaseKernel) t->clReleaseKernel(handle);
}

kernel_cl_caller::~kernel_cl_caller()
{
    const ClFunctionTable* t = clTable();
    if (!t) return;
    if (program && t->clReleaseProgram) t->clReleaseProgram(program);
    if (queue && t->clReleaseCommandQueue) t->clReleaseCommandQueue(queue);
    if (context && t->clReleaseContext) t->clReleaseContext(context);
}

// kind decides how host memory takes part: 0 uses it in place, so it must stay valid until the
// buffer is released; 1 copies it at creation; 2 and 3 take none. Null means failure.
cl_mem kernel_cl_caller::createBuffer(size_t size, int32_t kind, void* host)
{
    const ClFunctionTable* t = clTable();
    if (!t || !t->clCreateBuffer || !context || size == 0) return nullptr;
    uint64_t flags;
    switch (kind) {
    case 0: flags = kMemReadOnly | kMemUseHostPtr; break;
    case 1: flags = kMemReadOnly | kMemCopyHostPtr; break;
    // OpenCL rejects a host pointer that comes without a use or copy flag, so it is dropped for
    // these kinds.
    case 2: flags = kMemWriteOnly; host = nullptr; break;
    case 3: flags = kMemReadWrite; host = nullptr; break;
    default: return nullptr;
    }
    cl_int err = 0;
    cl_mem m = t->clCreateBuffer(context, flags, size, host, &err);
    if (err != CL_SUCCESS_CODE && m) {
        t->clReleaseMemObject(m);
        return nullptr;
    }
    return m;
}

void kernel_cl_caller::releaseBuffer(cl_mem handle)
{
    const ClFunctionTable* t = clTable();
    if (handle && t && t->clReleaseMemObject) t->clReleaseMemObject(handle);
}

// The read blocks and the queue runs in order, so this also waits for a kernel queued earlier, and
// destination is complete on success.
bool kernel_cl_caller::readBuffer(cl_mem handle, size_t size, void* destination)
{
    const ClFunctionTable* t = clTable();
    return t && t->clEnqueueReadBuffer && queue &&
           t->clEnqueueReadBuffer(queue, handle, kBlocking, 0, size, destination, 0, nullptr, nullptr) ==
               CL_SUCCESS_CODE;
}

void* kernel_cl_caller::mapBuffer(cl_mem handle, bool write, size_t size)
{
    const ClFunctionTable* t = clTable();
    if (!t || !t->clEnqueueMapBuffer || !queue) return nullptr;
    cl_int err = 0;
    void* p = t->clEnqueueMapBuffer(queue, handle, kBlocking, write ? kMapWrite : kMapRead, 0, size, 0, nullptr,
                                    nullptr, &err);
    return err == CL_SUCCESS_CODE ? p : nullptr;
}

void kernel_cl_caller::unmapBuffer(cl_mem handle, void* pointer)
{
    const ClFunctionTable* t = clTable();
    if (t && t->clEnqueueUnmapMemObject && queue) t->clEnqueueUnmapMemObject(queue, handle, pointer, 0, nullptr, nullptr);
}

// Takes ownership of c. Passing the context already held keeps it; passing null gives up the
// present one, after which buildProgram fails.
void kernel_cl_caller::adoptContext(cl_context c)
{
    const ClFunctionTable* t = clTable();
    if (context && context != c && t && t->clReleaseContext) t->clReleaseContext(context);
    context = c;
}

bool kernel_cl_caller::buildProgram(const char* source, cl_device_id device, bool wantLog, int32_t mode)
{
    const ClFunctionTable* t = clTable();
    if (!source) line(out, "!!! Unable to load OpenCL kernel code.");
    if (!context || !t) return false;
    cl_int err = 0;
    // Made at the first build and then kept. No properties are set, so commands run in order,
    // which readBuffer relies on to follow the kernel.
    if (!queue) {
        queue = t->clCreateCommandQueue(context, device, 0, &err);
        if (!queue || err != CL_SUCCESS_CODE) {
            queue = nullptr;
            line(out, "!!! CL command queue failed to create.");
            return false;
        }
    }
    if (program) t->clReleaseProgram(program);
    program = source ? t->clCreateProgramWithSource(context, 1, &source, nullptr, &err) : nullptr;
    if (!program || err != CL_SUCCESS_CODE) {
        program = nullptr;
        line(out, "!!! CL program failed to create.");
        return false;
    }
    // Mode 0 trades exactness for speed and lets the compiler assume that NaN and infinity do not
    // occur, so kernel code cannot rely on them. Mode -1 turns optimization off; other values keep
    // the defaults.
    const char* options = mode == 0    ? "-cl-denorms-are-zero -cl-fast-relaxed-math -cl-finite-math-only "
                                         "-cl-unsafe-math-optimizations "
                          : mode == -1 ? "-cl-opt-disable "
                                       : "";
    err = t->clBuildProgram(program, 0, nullptr, options, nullptr, nullptr);
    if (err != CL_SUCCESS_CODE) line(out, std::string("!!! CL program compile error (") + clErrorName(err) + ")");
    else if (!wantLog) return true;
    // The first query gets the length, the second the text. The buffer is zeroed and one byte
    // longer, so the log is terminated whatever the driver writes.
    size_t size = 0;
    cl_int r = t->clGetProgramBuildInfo(program, device, kProgramBuildLog, 0, nullptr, &size);
    std::vector<char> log;
    if (r == CL_SUCCESS_CODE) {
        try {
            log.assign(size + 1, 0);
        } catch (...) {
            return false;
        }
        r = t->clGetProgramBuildInfo(program, device, kProgramBuildLog, size, log.data(), nullptr);
    }
    if (r < 0) {
        line(out, std::string("!!! Error retriving build log (") + clErrorName(r) + ")");
    } else {
        line(out, "*** Kernel build log :");
        line(out, log.data());
    }
    // A program that did not compile is no program.
    return err == CL_SUCCESS_CODE;
}

// Binds the buffers and queues the kernel. Null means success, but only that the work was queued;
// waiting for it is left to readBuffer. Otherwise the result is an error text.
const char* kernel_cl_caller::runKernel(kernel_cl& k, kernel_buffers& buffers, uint64_t nx, uint64_t ny, uint64_t nz,
                                        const int* order)
{
    const ClFunctionTable* t = clTable();
    if (!k.isCreated() || !t) return "Kernel not inited";
    // Every cell of the tile gets a work item: three dimensions whenever the
    // tile is more than one layer deep.
    const cl_uint dimension = nz > 1 ? 3 : ny > 1 ? 2 : 1;
    // A tile of 8 x 1 x 4 runs in three dimensions with a middle size of 1; going by ny alone
    // would leave out three layers.
    const size_t global[3] = {size_t(nx), size_t(ny), size_t(nz)};
    cl_uint arg = 0;
    // The list holds slot numbers in argument order, up to a negative end mark: {2, 0, -1} passes
    // slot 2 as argument 0 and slot 0 as argument 1.
    if (order) {
        for (; order[arg] >= 0; ++arg) {
            if (order[arg] >= 16) return clErrorName(-49);
            const cl_int e = t->clSetKernelArg(k.handle, arg, sizeof(cl_mem), &buffers.slots[order[arg]].buffer);
            if (e != CL_SUCCESS_CODE) return clErrorName(e);
        }
    } else {
        // Without a list, filled slots are bound in slot order and gaps close up: slots 0 and 3
        // become arguments 0 and 1.
        for (auto& s : buffers.slots) {
            if (!s.buffer) continue;
            const cl_int e = t->clSetKernelArg(k.handle, arg++, sizeof(cl_mem), &s.buffer);
            if (e != CL_SUCCESS_CODE) return clErrorName(e);
        }
    }
    const cl_int e = t->clEnqueueNDRangeKernel(queue, k.handle, dimension, nullptr, global, nullptr, 0, nullptr, nullptr);
    return e == CL_SUCCESS_CODE ? nullptr : clErrorName(e);
}

// ---------------------------------------------------------------- OpenCL kernel

const char* raytrace_opencl::sourceFile = "cextfs:zRomDisk/raytrace.cl";

// The kernel source is compiled at run time, so facts about the host and the tree reach it as
// macros placed in front. Only the lowest bit of octreeFlags counts: 4 gives 0 and 5 gives 1.
std::string raytrace_opencl::prologue(uint8_t octreeFlags)
{
    std::string p = "#define ZORV_CL_KERNEL\n";
#if UINTPTR_MAX > 0xffffffffu
    p += "#define CL_HOST_BIT64\n";
#else
    p += "#define CL_HOST_BIT32\n";
#endif
    p += "#define CL_HOST_LITTLE_ENDIAN\n";
    p += "#define ZORV_CL_OCT_NCACHE " + std::to_string(octreeFlags & 1) + "\n";
    return p;
}

// Returns 1 only when kernel and trees are both ready. The device tree comes first, because the
// prologue reads its flags and prepareTrees its counts.
int32_t raytrace_opencl::setup(RaytraceTask& t)
{
    task = &t;
    zinstance* zi = t.instance();
    Scene* scene = t.scene();
    SceneHolder* holder = scene ? scene->holder() : nullptr;
    if (!zi || !holder) return 0;
    caller.out = zi->log();
    EngineOctreeKey deviceKey = settings;
    deviceKey.settings.flags &= ~int32_t(OCT_LAZY);
    gpuOctree = holder->engineOctree(deviceKey, zi->threadGroup(), std::max(zi->threadCount(), 1));
    if (!gpuOctree) return 0;
    ClPlatformList platforms;
    platforms.enumerate();
    ClDeviceList devices;
    // An index out of range leaves the device list empty, so deviceValid is false and no kernel is
    // built.
    if (platformIndex >= 0 && size_t(platformIndex) < platforms.count())
        devices.enumerate(platforms.id(size_t(platformIndex)));
    const bool deviceValid = deviceIndex >= 0 && size_t(deviceIndex) < devices.count();
    // 2 marks the byte order as still unknown; it is settled here because prepareTrees needs it
    // for the image.
    if (bigEndian == 2) bigEndian = deviceValid ? devices.bigEndian(size_t(deviceIndex)) : 0;
    if (!kernel.isCreated()) {
        line(caller.out, "*** Compiling OpenCL kernel (" + name + ")");
        SourceHolder source;
        source.addString(prologue(gpuOctree->flags).c_str());
        source.addFile(sourceFile);
        // The caller owns the context from here on, so clearing the device list below does not end
        // it.
        caller.adoptContext(devices.takeContext());
        const char* text = source.assemble();
        if (!text) {
            line(caller.out, std::string("!!! ") + source.errorText());
        } else if (deviceValid && caller.buildProgram(text, devices.id(size_t(deviceIndex)),
                                                      (zi->debugFlags() & 0x200) != 0, 0)) {
            const ClFunctionTable* table = clTable();
            cl_int err = 0;
            kernel.handle = table ? table->clCreateKernel(caller.program, "zorvClRaytrace", &err) : nullptr;
            if (err != CL_SUCCESS_CODE && kernel.handle) {
                table->clReleaseKernel(kernel.handle);
                kernel.handle = nullptr;
            }
        }
    }
    devices.clear();
    const bool trees = prepareTrees(bigEndian);
    return kernel.isCreated() && trees ? 1 : 0;
}

// Returns null when the tile's hits are complete, otherwise an error text, after which the hits
// may be only partly converted and must not be used.
const char* raytrace_opencl::processTile(uint64_t t)
{
    RaytraceTask& k = *task;
    RayHit* hits = k.outputHits(t);
    const uint64_t n = k.cellsOf(t);
    if (gpuOctree && gpuOctree->counts[0] >= 0 && gpuOctree->counts[0] + gpuOctree->counts[1] == 0) {
        // Nothing on the device: every ray is the complement's.
        for (uint64_t i = 0; i < n; ++i) hits[i] = missHit();
        if (complementOctree) k.addComplement(complementOctree, t);
        return nullptr;
    }
    if (!sceneBinary) return "GPU scene not inited";
    const TileDescriptor& in = k.inputTile(t);
    kernel_caller::kernel_buffers buffers(caller);
    // Slots 0, 1 and 2 become the kernel's arguments in this order. The image and the rays are
    // used in place, so they must not move while the kernel runs; the device only reads them,
    // which is why the const_cast does no harm.
    if (!buffers.set(0, sceneBinary->image.size(), 0, const_cast<unsigned char*>(sceneBinary->image.data())) ||
        !buffers.set(1, size_t(in.bytes), 0, in.block) || !buffers.set(2, size_t(n * sizeof(RayHit)), 2, nullptr))
        return "Buffer allocation failed";
    // The work range comes from the tile's counts and the result buffer's size from cellsOf, so
    // the two have to agree.
    if (const char* e = caller.runKernel(kernel, buffers, in.counts[0], in.counts[1], in.counts[2], nullptr)) return e;
    if (!caller.readBuffer(buffers.slots[2].buffer, size_t(n * sizeof(RayHit)), hits)) return "Result buffer copy failed";
    // The device wrote indexes into the image's object table; each is
    // checked before it becomes an object again.
    const std::vector<const ShapeObject*>& objects = sceneBinary->objects;
    for (uint64_t i = 0; i < n; ++i) {
        // The negated test makes a NaN distance count as a miss too.
        if (!(hits[i].t < RAY_FAR)) {
            hits[i].word = 0;
            continue;
        }
        const uint64_t index = hits[i].word;
        // With 10 objects the last valid index is 9.
        if (index >= objects.size()) return "Object index out of range";
        hits[i].word = 0;
        hits[i].object = const_cast<ShapeObject*>(objects[size_t(index)]);
    }
    // Added last, once the device's hits hold object pointers instead of indexes.
    if (complementOctree) k.addComplement(complementOctree, t);
    return nullptr;
}

void raytrace_opencl::describe(std::string& out)
{
    out = "OpenCL/" + name + " (platform=" + std::to_string(platformIndex) + " device=" + std::to_string(deviceIndex) +
          ") ";
    if (gpuOctree) out += "Global";
    if (complementOctree) out += gpuOctree ? "+Complement" : "Complement";
}
