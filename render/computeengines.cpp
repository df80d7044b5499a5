#include "render/computeengines.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <cstring>
#include <new>

#include "core/cpulevel.h"
#include "core/textstream.h"
#include "core/threads.h"
#include "engine/zinstance.h"
#include "render/clkernel.h"
#include "render/raytracetask.h"

// ---------------------------------------------------------------- OpenCL table

namespace {

std::atomic<const ClFunctionTable*> installedTable{nullptr};

const char* const kErrorNames0[] = {
    "CL_SUCCESS", "CL_DEVICE_NOT_FOUND", "CL_DEVICE_NOT_AVAILABLE", "CL_COMPILER_NOT_AVAILABLE",
    "CL_MEM_OBJECT_ALLOCATION_FAILURE", "CL_OUT_OF_RESOURCES", "CL_OUT_OF_HOST_MEMORY",
    "CL_PROFILING_INFO_NOT_AVAILABLE", "CL_MEM_COPY_OVERLAP", "CL_IMAGE_FORMAT_MISMATCH",
    "CL_IMAGE_FORMAT_NOT_SUPPORTED", "CL_BUILD_PROGRAM_FAILURE", "CL_MAP_FAILURE"};
const char* const kErrorNames30[] = {
    "CL_INVALID_VALUE", "CL_INVALID_DEVICE_TYPE", "CL_INVALID_PLATFORM", "CL_INVALID_DEVICE",
    "CL_INVALID_CONTEXT", "CL_INVALID_QUEUE_PROPERTIES", "CL_INVALID_COMMAND_QUEUE", "CL_INVALID_HOST_PTR",
    "CL_INVALID_MEM_OBJECT", "CL_INVALID_IMAGE_FORMAT_DESCRIPTOR", "CL_INVALID_IMAGE_SIZE", "CL_INVALID_SAMPLER",
    "CL_INVALID_BINARY", "CL_INVALID_BUILD_OPTIONS", "CL_INVALID_PROGRAM", "CL_INVALID_PROGRAM_EXECUTABLE",
    "CL_INVALID_KERNEL_NAME", "CL_INVALID_KERNEL_DEFINITION", "CL_INVALID_KERNEL", "CL_INVALID_ARG_INDEX",
    "CL_INVALID_ARG_VALUE", "CL_INVALID_ARG_SIZE", "CL_INVALID_KERNEL_ARGS", "CL_INVALID_WORK_DIMENSION",
    "CL_INVALID_WORK_GROUP_SIZE", "CL_INVALID_WORK_ITEM_SIZE", "CL_INVALID_GLOBAL_OFFSET",
    "CL_INVALID_EVENT_WAIT_LIST", "CL_INVALID_EVENT", "CL_INVALID_OPERATION", "CL_INVALID_GL_OBJECT",
    "CL_INVALID_BUFFER_SIZE", "CL_INVALID_MIP_LEVEL", "CL_INVALID_GLOBAL_WORK_SIZE"};

// Kinds of a report line's value.
enum class Value { Text, Type, U32, U64, YesNo, Cache };

struct ReportLine {
    uint32_t flag;
    cl_uint query;
    const char* text;
    Value kind;
};

const ReportLine kPlatformLines[] = {
    {0x1, CL_PLATFORM_NAME_Q, "CL_PLATFORM_NAME = ", Value::Text},
    {0x2, CL_PLATFORM_VENDOR_Q, "CL_PLATFORM_VENDOR = ", Value::Text},
    {0x4, CL_PLATFORM_VERSION_Q, "CL_PLATFORM_VERSION = ", Value::Text},
    {0x8, CL_PLATFORM_PROFILE_Q, "CL_PLATFORM_PROFILE = ", Value::Text},
    {0x10, CL_PLATFORM_EXTENSIONS_Q, "CL_PLATFORM_EXTENSIONS = ", Value::Text},
};

const ReportLine kDeviceLines[] = {
    {0x1, 0x102B, "CL_DEVICE_NAME = ", Value::Text},
    {0x2, 0x102C, "CL_DEVICE_VENDOR = ", Value::Text},
    {0x4, 0x102D, "CL_DRIVER_VERSION = ", Value::Text},
    {0x8, 0x1000, "CL_DEVICE_TYPE = ", Value::Type},
    {0x10, 0x100C, "CL_DEVICE_MAX_CLOCK_FREQUENCY = ", Value::U32},
    {0x20, 0x101F, "CL_DEVICE_GLOBAL_MEM_SIZE = ", Value::U64},
    {0x40, 0x1010, "CL_DEVICE_MAX_MEM_ALLOC_SIZE = ", Value::U64},
    {0x80, 0x100D, "CL_DEVICE_ADDRESS_BITS = ", Value::U32},
    {0x100, 0x1026, "CL_DEVICE_ENDIAN_LITTLE = ", Value::YesNo},
    {0x200, 0x1023, "CL_DEVICE_LOCAL_MEM_SIZE = ", Value::U64},
    {0x400, 0x1020, "CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE = ", Value::U64},
    {0x800, 0x101C, "CL_DEVICE_GLOBAL_MEM_CACHE_TYPE = ", Value::Cache},
    {0x1000, 0x101E, "CL_DEVICE_GLOBAL_MEM_CACHE_SIZE = ", Value::U64},
    {0x2000, 0x101D, "CL_DEVICE_GLOBAL_MEM_CACHELINE_SIZE = ", Value::U64},
    {0x4000, 0x1004, "CL_DEVICE_MAX_WORK_GROUP_SIZE = ", Value::U64},
    {0x8000, 0x1002, "CL_DEVICE_MAX_COMPUTE_UNITS = ", Value::U32},
    {0x10000, 0x1028, "CL_DEVICE_COMPILER_AVAILABLE = ", Value::YesNo},
    {0x20000, 0x1016, "CL_DEVICE_IMAGE_SUPPORT = ", Value::YesNo},
    {0x40000, 0x1006, "CL_DEVICE_PREFERRED_VECTOR_WIDTH_CHAR = ", Value::U64},
    {0x80000, 0x1007, "CL_DEVICE_PREFERRED_VECTOR_WIDTH_SHORT = ", Value::U64},
    {0x100000, 0x1008, "CL_DEVICE_PREFERRED_VECTOR_WIDTH_INT = ", Value::U64},
    {0x200000, 0x1009, "CL_DEVICE_PREFERRED_VECTOR_WIDTH_LONG = ", Value::U64},
    {0x400000, 0x100A, "CL_DEVICE_PREFERRED_VECTOR_WIDTH_FLOAT = ", Value::U64},
    {0x800000, 0x100B, "CL_DEVICE_PREFERRED_VECTOR_WIDTH_DOUBLE = ", Value::U64},
    {0x1000000, 0x1030, "CL_DEVICE_EXTENSIONS = ", Value::Text},
};

constexpr cl_uint kDeviceType = 0x1000, kDeviceName = 0x102B, kDeviceEndianLittle = 0x1026;

// One report line from a query into a cleared 1024-byte buffer; a failed query prints nothing.
template <class Query>
void reportLine(PGTextStream& out, const char* indent, const ReportLine& line, Query query)
{
    char buf[1025];
    std::memset(buf, 0, sizeof buf);
    if (query(line.query, buf) != CL_SUCCESS_CODE) return;
    uint32_t u32;
    uint64_t u64;
    std::memcpy(&u32, buf, sizeof u32);
    std::memcpy(&u64, buf, sizeof u64);
    out.print(indent).print(line.text);
    switch (line.kind) {
    case Value::Text: out.print(buf); break;
    case Value::Type: out.print(clDeviceTypeName(u64)); break;
    case Value::U32: out.printUInt32(u32); break;
    case Value::U64: out.printUInt64(u64); break;
    case Value::YesNo: out.print(u32 ? "Yes" : "No"); break;
    case Value::Cache: out.print(u32 == 0 ? "CL_NONE" : u32 == 1 ? "CL_READ_ONLY_CACHE" : "Read/Write"); break;
    }
    out.endl(1);
}

std::string trimmed(const char* s)
{
    std::string t = s;
    const size_t a = t.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return std::string();
    const size_t b = t.find_last_not_of(" \t\r\n");
    return t.substr(a, b - a + 1);
}

}  // namespace

const ClFunctionTable* clTable() { return installedTable.load(); }
void setClTable(const ClFunctionTable* table) { installedTable.store(table); }

namespace {

// The 66 entry points, in the order they are looked up; an incomplete
// runtime is refused.
const char* const kClEntryNames[66] = {
    "clGetPlatformIDs", "clGetPlatformInfo", "clGetDeviceIDs", "clGetDeviceInfo", "clCreateContext",
    "clCreateContextFromType", "clRetainContext", "clReleaseContext", "clGetContextInfo", "clCreateCommandQueue",
    "clRetainCommandQueue", "clReleaseCommandQueue", "clGetCommandQueueInfo", "clSetCommandQueueProperty",
    "clCreateBuffer", "clCreateImage2D", "clCreateImage3D", "clRetainMemObject", "clReleaseMemObject",
    "clGetSupportedImageFormats", "clGetMemObjectInfo", "clGetImageInfo", "clCreateSampler", "clRetainSampler",
    "clReleaseSampler", "clGetSamplerInfo", "clCreateProgramWithSource", "clCreateProgramWithBinary",
    "clRetainProgram", "clReleaseProgram", "clBuildProgram", "clUnloadCompiler", "clGetProgramInfo",
    "clGetProgramBuildInfo", "clCreateKernel", "clCreateKernelsInProgram", "clRetainKernel", "clReleaseKernel",
    "clSetKernelArg", "clGetKernelInfo", "clGetKernelWorkGroupInfo", "clWaitForEvents", "clGetEventInfo",
    "clRetainEvent", "clReleaseEvent", "clGetEventProfilingInfo", "clFlush", "clFinish", "clEnqueueReadBuffer",
    "clEnqueueWriteBuffer", "clEnqueueCopyBuffer", "clEnqueueReadImage", "clEnqueueWriteImage",
    "clEnqueueCopyImage", "clEnqueueCopyImageToBuffer", "clEnqueueCopyBufferToImage", "clEnqueueMapBuffer",
    "clEnqueueMapImage", "clEnqueueUnmapMemObject", "clEnqueueNDRangeKernel", "clEnqueueTask",
    "clEnqueueNativeKernel", "clEnqueueMarker", "clEnqueueWaitForEvents", "clEnqueueBarrier",
    "clGetExtensionFunctionAddress"};

std::mutex loaderLock;
void* loadedLibrary = nullptr;
std::string loadedName;
std::string libraryName = "libOpenCL.so.1";
ClFunctionTable loadedTable;

template <class F>
void entry(F& slot, void* const* found, const char* name)
{
    for (int i = 0; i < 66; ++i)
        if (std::strcmp(kClEntryNames[i], name) == 0) {
            slot = reinterpret_cast<F>(found[i]);
            return;
        }
}

// At exit the table is forgotten; the library stays mapped, since the
// runtime's own threads may still run in it, and nothing is released.
void forgetOpenCl()
{
    if (clTable() == &loadedTable) setClTable(nullptr);
}

struct OpenClForgetter {
    ~OpenClForgetter() { forgetOpenCl(); }
};

}  // namespace

int32_t loadOpenCLFrom(const char* soname)
{
    std::lock_guard<std::mutex> g(loaderLock);
    const ClFunctionTable* current = clTable();
    // A table installed from elsewhere (a test's) stands for the runtime.
    if (current && current != &loadedTable) return 0;
    if (loadedLibrary && loadedName == soname) {
        setClTable(&loadedTable);
        return 0;
    }
    // A library that fails to load leaves no runtime, whichever came before
    // (that one stays mapped: its threads may still run in it).
    if (current) setClTable(nullptr);
    void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return -1;
    // A static object's destructor, not an atexit handler: it is bound to
    // this library, so it runs when the host unloads the engine as well as
    // at exit. A plain handler outlived an engine the host had unloaded
    // (under ThreadSanitizer, whose atexit keeps no library, the process
    // then called into unmapped code as it ended).
    static const OpenClForgetter forgetter;
    (void)forgetter;
    void* found[66];
    for (int i = 0; i < 66; ++i) {
        found[i] = dlsym(lib, kClEntryNames[i]);
        if (!found[i]) {
            if (lib != loadedLibrary) dlclose(lib);
            return -3;
        }
    }
    ClFunctionTable& t = loadedTable;
#define ZORV_CL_ENTRY(name) entry(t.name, found, #name)
    ZORV_CL_ENTRY(clGetPlatformIDs);
    ZORV_CL_ENTRY(clGetPlatformInfo);
    ZORV_CL_ENTRY(clGetDeviceInfo);
    ZORV_CL_ENTRY(clCreateContextFromType);
    ZORV_CL_ENTRY(clReleaseContext);
    ZORV_CL_ENTRY(clGetContextInfo);
    ZORV_CL_ENTRY(clCreateCommandQueue);
    ZORV_CL_ENTRY(clReleaseCommandQueue);
    ZORV_CL_ENTRY(clCreateBuffer);
    ZORV_CL_ENTRY(clReleaseMemObject);
    ZORV_CL_ENTRY(clCreateProgramWithSource);
    ZORV_CL_ENTRY(clReleaseProgram);
    ZORV_CL_ENTRY(clBuildProgram);
    ZORV_CL_ENTRY(clGetProgramBuildInfo);
    ZORV_CL_ENTRY(clCreateKernel);
    ZORV_CL_ENTRY(clReleaseKernel);
    ZORV_CL_ENTRY(clSetKernelArg);
    ZORV_CL_ENTRY(clEnqueueReadBuffer);
    ZORV_CL_ENTRY(clEnqueueMapBuffer);
    ZORV_CL_ENTRY(clEnqueueUnmapMemObject);
    ZORV_CL_ENTRY(clEnqueueNDRangeKernel);
#undef ZORV_CL_ENTRY
    loadedLibrary = lib;
    loadedName = soname;
    setClTable(&loadedTable);
    return 0;
}

int32_t loadOpenCL(const char*)
{
    // Only the system's loader, by its soname: never a name a scene or the
    // working folder could supply.
    std::string name;
    {
        std::lock_guard<std::mutex> g(loaderLock);
        name = libraryName;
    }
    return loadOpenCLFrom(name.c_str());
}

void setOpenClLibraryName(const char* soname)
{
    std::lock_guard<std::mutex> g(loaderLock);
    libraryName = soname ? soname : "libOpenCL.so.1";
}

const char* clErrorName(int32_t code)
{
    if (code <= 0 && code >= -12) return kErrorNames0[-code];
    if (code <= -30 && code >= -63) return kErrorNames30[-30 - code];
    return "unknown";
}

const char* clDeviceTypeName(uint64_t type)
{
    switch (type) {
    case kClDeviceTypeCpu: return "CL_DEVICE_TYPE_CPU";
    case kClDeviceTypeGpu: return "CL_DEVICE_TYPE_GPU";
    case kClDeviceTypeAccelerator: return "CL_DEVICE_TYPE_ACCELERATOR";
    default: return "unknown";
    }
}

void ClPlatformList::enumerate()
{
    ids.clear();
    const ClFunctionTable* t = clTable();
    if (!t || !t->clGetPlatformIDs) return;
    cl_uint n = 0;
    if (t->clGetPlatformIDs(0, nullptr, &n) != CL_SUCCESS_CODE || n == 0 || n > 4096) return;
    std::vector<cl_platform_id> v(n, nullptr);
    if (t->clGetPlatformIDs(n, v.data(), nullptr) != CL_SUCCESS_CODE) return;
    ids = std::move(v);
}

std::string ClPlatformList::name(size_t i) const
{
    const ClFunctionTable* t = clTable();
    char buf[1025];
    std::memset(buf, 0, sizeof buf);
    if (!t || i >= ids.size() || t->clGetPlatformInfo(ids[i], CL_PLATFORM_NAME_Q, 1024, buf, nullptr) != 0)
        return "unknown";
    return buf;
}

void ClPlatformList::reportOne(PGTextStream& out, size_t i, uint32_t flags, const char* indent) const
{
    const ClFunctionTable* t = clTable();
    if (!t || i >= ids.size()) return;
    for (const ReportLine& l : kPlatformLines)
        if (flags & l.flag)
            reportLine(out, indent, l, [&](cl_uint q, char* buf) { return t->clGetPlatformInfo(ids[i], q, 1024, buf, nullptr); });
}

void ClPlatformList::report(PGTextStream& out, uint32_t flags, const char* indent) const
{
    for (size_t i = 0; i < ids.size(); ++i) {
        out.print("    Platform id = ").printUInt64(i).endl(1);
        reportOne(out, i, flags, indent);
    }
}

void ClDeviceList::clear()
{
    const ClFunctionTable* t = clTable();
    if (context && t && t->clReleaseContext) t->clReleaseContext(context);
    context = nullptr;
    ids.clear();
}

void ClDeviceList::enumerate(cl_platform_id p, int64_t typeWanted)
{
    clear();
    platform = p;
    const ClFunctionTable* t = clTable();
    if (!t || !t->clCreateContextFromType || !t->clGetContextInfo) return;
    const cl_context_properties props[3] = {CL_CONTEXT_PLATFORM_Q, cl_context_properties(p), 0};
    cl_int err = 0;
    cl_context c = t->clCreateContextFromType(props, kClDeviceTypeAll, nullptr, nullptr, &err);
    if (!c || err != CL_SUCCESS_CODE) {
        if (c && t->clReleaseContext) t->clReleaseContext(c);
        return;
    }
    context = c;
    size_t bytes = 0;
    if (t->clGetContextInfo(c, CL_CONTEXT_DEVICES_Q, 0, nullptr, &bytes) != CL_SUCCESS_CODE || bytes == 0 ||
        bytes > 4096 * sizeof(cl_device_id))
        return clear();
    std::vector<cl_device_id> v(bytes / sizeof(cl_device_id), nullptr);
    if (t->clGetContextInfo(c, CL_CONTEXT_DEVICES_Q, v.size() * sizeof(cl_device_id), v.data(), nullptr) != 0)
        return clear();
    ids = std::move(v);
    if (typeWanted >= 0) {
        std::vector<cl_device_id> kept;
        for (size_t j = 0; j < ids.size(); ++j)
            if (type(j) & uint64_t(typeWanted)) kept.push_back(ids[j]);
        ids = std::move(kept);
    }
}

uint64_t ClDeviceList::type(size_t j) const
{
    const ClFunctionTable* t = clTable();
    uint64_t v = 0;
    if (!t || j >= ids.size() || t->clGetDeviceInfo(ids[j], kDeviceType, sizeof v, &v, nullptr) != 0) return 0;
    return v;
}

std::string ClDeviceList::name(size_t j) const
{
    const ClFunctionTable* t = clTable();
    char buf[1025];
    std::memset(buf, 0, sizeof buf);
    if (!t || j >= ids.size() || t->clGetDeviceInfo(ids[j], kDeviceName, 1024, buf, nullptr) != 0) return "unknown";
    return buf;
}

uint8_t ClDeviceList::bigEndian(size_t j) const
{
    const ClFunctionTable* t = clTable();
    cl_uint little = 1;
    if (!t || j >= ids.size() || t->clGetDeviceInfo(ids[j], kDeviceEndianLittle, sizeof little, &little, nullptr) != 0)
        return 0;
    return little ? 0 : 1;
}

void ClDeviceList::reportOne(PGTextStream& out, size_t j, uint32_t flags, const char* indent) const
{
    const ClFunctionTable* t = clTable();
    if (!t || j >= ids.size()) return;
    for (const ReportLine& l : kDeviceLines)
        if (flags & l.flag)
            reportLine(out, indent, l, [&](cl_uint q, char* buf) { return t->clGetDeviceInfo(ids[j], q, 1024, buf, nullptr); });
}

void ClDeviceList::report(PGTextStream& out, uint32_t flags) const
{
    for (size_t j = 0; j < ids.size(); ++j) {
        out.print("     CL device id = ").printUInt64(j).endl(1);
        reportOne(out, j, flags, "      ");
    }
}

cl_context ClDeviceList::takeContext()
{
    cl_context c = context;
    context = nullptr;
    return c;
}

// ---------------------------------------------------------------- engines

ComputeEngine::~ComputeEngine() = default;

void ComputeEngineInternal::addKernels(KernelRequest& r)
{
    r.task->cpuk += cpuThreads < 0 ? r.workers : cpuThreads;
    r.task->cpucmpl += complementaryThreads < 0 ? r.workers : complementaryThreads;
}

ComputeEngineC::ComputeEngineC()
{
    octreeSettingsDefaults(settings.settings);
    settings.include = 2;
    settings.exclude = 0;
}

// At most one debug kernel per batch.
void ComputeEngineC::addKernels(KernelRequest& r)
{
    if (r.debugAdded) return;
    if (raytrace_c* k = new (std::nothrow) raytrace_c(settings)) r.task->addKernel(k);
    r.debugAdded = true;
}

ComputeEngineOpenCL::~ComputeEngineOpenCL()
{
    if (kernel) kernel->release();
}

// The kernel is made on the first batch and keeps its program for the next.
void ComputeEngineOpenCL::addKernels(KernelRequest& r)
{
    if (!kernel) {
        kernel = new (std::nothrow) raytrace_opencl(settings, platformIndex, deviceIndex, flags, deviceName);
        if (!kernel) return;
        kernel->retain();
    }
    r.task->addKernel(kernel);
}

ComputeEngineList::ComputeEngineList() { openClLoaded = loadOpenCL("libOpenCL.so.1") == 0; }
ComputeEngineList::~ComputeEngineList() = default;

void ComputeEngineList::append(ComputeEngine* e, const char* id)
{
    if (!e) return;
    e->id.assign(id ? id : "");
    try {
        engines.emplace_back(e);
    } catch (...) {
        delete e;
    }
}

void ComputeEngineList::addInternal(const char* id, int32_t cpu, int32_t complementary)
{
    remove(id);
    append(new (std::nothrow) ComputeEngineInternal(cpu, complementary), id);
}

bool ComputeEngineList::addOpenCL(const char* id, int32_t platformIndex, int32_t deviceIndex, int32_t flags)
{
    remove(id);
    ClPlatformList platforms;
    platforms.enumerate();
    if (platformIndex < 0 || size_t(platformIndex) >= platforms.count()) return false;
    ClDeviceList devices;
    devices.enumerate(platforms.id(size_t(platformIndex)));
    if (deviceIndex < 0 || size_t(deviceIndex) >= devices.count()) return false;
    const std::string name =
        trimmed(platforms.name(size_t(platformIndex)).c_str()) + "/" + trimmed(devices.name(size_t(deviceIndex)).c_str());
    append(new (std::nothrow) ComputeEngineOpenCL(platformIndex, deviceIndex, flags, name), id);
    return true;
}

void ComputeEngineList::addAllGpus()
{
    if (!openClLoaded) return;
    ClPlatformList platforms;
    platforms.enumerate();
    int32_t number = 0;
    for (size_t i = 0; i < platforms.count(); ++i) {
        ClDeviceList devices;
        devices.enumerate(platforms.id(i));
        for (size_t j = 0; j < devices.count(); ++j) {
            if (devices.type(j) == kClDeviceTypeCpu) continue;
            const std::string id = "GPU" + std::to_string(number++);
            addOpenCL(id.c_str(), int32_t(i), int32_t(j), 0);
        }
    }
}

void ComputeEngineList::resetDefault()
{
    engines.clear();
    addAllGpus();
    if (engines.empty()) addInternal("CPU", -1, -1);
}

void ComputeEngineList::addKernelsAll(KernelRequest& request)
{
    if (engines.empty()) resetDefault();
    for (auto& e : engines) e->addKernels(request);
}

ComputeEngine* ComputeEngineList::find(const char* id) const
{
    for (const auto& e : engines)
        if (std::strcmp(e->id.c_str(), id ? id : "") == 0) return e.get();
    return nullptr;
}

bool ComputeEngineList::remove(const char* id)
{
    for (auto it = engines.begin(); it != engines.end(); ++it)
        if (std::strcmp((*it)->id.c_str(), id ? id : "") == 0) {
            engines.erase(it);
            return true;
        }
    return false;
}

void ComputeEngineList::listConfigured(PGTextStream& out) const
{
    if (engines.empty()) {
        out.print("     <engines not configured>").endl(1);
        return;
    }
    for (const auto& e : engines) {
        std::string d;
        e->describe(d);
        out.print("     engine id=").print(e->id.c_str()).print(" desc=").print(d.c_str()).endl(1);
    }
}

void ComputeEngineList::listAvailable(PGTextStream& out) const
{
    ProcessorInfo info;
    std::memset(&info, 0, sizeof info);
    cpuLevel(&info);
    std::string brand = trimmed(info.name);
    if (brand.empty()) brand = "CPU";
    out.print("     Internal CPU").endl(1);
    out.print("      ").print(brand.c_str()).print(" simd=").printDouble(double(info.level) / 1000.0);
    out.print(" logicCores=").printInt32(processorCount()).endl(1);
    out.print("     OpenCL").endl(1);
    if (!openClLoaded) {
        out.print("      not loaded").endl(1);
        return;
    }
    ClPlatformList platforms;
    platforms.enumerate();
    for (size_t i = 0; i < platforms.count(); ++i) {
        out.print("      ").printUInt64(i).print(". ").print(platforms.name(i).c_str()).endl(1);
        ClDeviceList devices;
        devices.enumerate(platforms.id(i));
        for (size_t j = 0; j < devices.count(); ++j)
            out.print("       ").printUInt64(j).print(". ").print(devices.name(j).c_str()).print(" type=")
                .print(clDeviceTypeName(devices.type(j))).endl(1);
    }
}

ComputeEngineList* computeEnginesOf(zinstance* instance)
{
    if (!instance) return nullptr;
    if (!instance->computeEngines()) instance->setComputeEngines(new (std::nothrow) ComputeEngineList());
    return static_cast<ComputeEngineList*>(instance->computeEngines());
}
