// Compute engines: the configured back ends that contribute ray-casting
// kernels to a ray batch (render/raytracetask.h). Each engine instance keeps
// an ordered, owning list of them under ids: the built-in CPU engine, the
// debug engine and one engine per configured OpenCL device.
//
// OpenCL is reached only through the loader's function table: a process-wide
// set of entry points that the run-time loader fills from the system's OpenCL
// library. Without a runtime the table stays empty and every enumeration is
// empty; tests install a table of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/strings.h"
#include "engine/sceneinterfaces.h"
#include "raytrace/scene/enginetrees.h"

class PGTextStream;
class RaytraceTask;
class raytrace_kernel;
class zinstance;

// ---------------------------------------------------------------- OpenCL table

using cl_int = int32_t;
using cl_uint = uint32_t;
using cl_ulong = uint64_t;
using cl_bitfield = uint64_t;
using cl_platform_id = struct ClPlatformOpaque*;
using cl_device_id = struct ClDeviceOpaque*;
using cl_context = struct ClContextOpaque*;
using cl_context_properties = intptr_t;
using cl_command_queue = struct ClQueueOpaque*;
using cl_mem = struct ClMemOpaque*;
using cl_program = struct ClProgramOpaque*;
using cl_kernel = struct ClKernelOpaque*;
using cl_event = struct ClEventOpaque*;

enum : int32_t {
    CL_SUCCESS_CODE = 0,
    CL_PLATFORM_PROFILE_Q = 0x0900, CL_PLATFORM_VERSION_Q = 0x0901, CL_PLATFORM_NAME_Q = 0x0902,
    CL_PLATFORM_VENDOR_Q = 0x0903, CL_PLATFORM_EXTENSIONS_Q = 0x0904,
    CL_CONTEXT_DEVICES_Q = 0x1081, CL_CONTEXT_PLATFORM_Q = 0x1084,
};
constexpr cl_bitfield kClDeviceTypeCpu = 2, kClDeviceTypeGpu = 4, kClDeviceTypeAccelerator = 8,
                      kClDeviceTypeAll = 0xFFFFFFFF;

// The entry points the engines call; the loader fills the rest of its 66.
struct ClFunctionTable {
    cl_int (*clGetPlatformIDs)(cl_uint, cl_platform_id*, cl_uint*);
    cl_int (*clGetPlatformInfo)(cl_platform_id, cl_uint, size_t, void*, size_t*);
    cl_int (*clGetDeviceInfo)(cl_device_id, cl_uint, size_t, void*, size_t*);
    cl_context (*clCreateContextFromType)(const cl_context_properties*, cl_bitfield, void*, void*, cl_int*);
    cl_int (*clReleaseContext)(cl_context);
    cl_int (*clGetContextInfo)(cl_context, cl_uint, size_t, void*, size_t*);
    cl_command_queue (*clCreateCommandQueue)(cl_context, cl_device_id, cl_bitfield, cl_int*);
    cl_int (*clReleaseCommandQueue)(cl_command_queue);
    cl_mem (*clCreateBuffer)(cl_context, cl_bitfield, size_t, void*, cl_int*);
    cl_int (*clReleaseMemObject)(cl_mem);
    cl_program (*clCreateProgramWithSource)(cl_context, cl_uint, const char**, const size_t*, cl_int*);
    cl_int (*clReleaseProgram)(cl_program);
    cl_int (*clBuildProgram)(cl_program, cl_uint, const cl_device_id*, const char*, void (*)(cl_program, void*),
                             void*);
    cl_int (*clGetProgramBuildInfo)(cl_program, cl_device_id, cl_uint, size_t, void*, size_t*);
    cl_kernel (*clCreateKernel)(cl_program, const char*, cl_int*);
    cl_int (*clReleaseKernel)(cl_kernel);
    cl_int (*clSetKernelArg)(cl_kernel, cl_uint, size_t, const void*);
    cl_int (*clEnqueueReadBuffer)(cl_command_queue, cl_mem, cl_uint, size_t, size_t, void*, cl_uint, const cl_event*,
                                  cl_event*);
    void* (*clEnqueueMapBuffer)(cl_command_queue, cl_mem, cl_uint, cl_bitfield, size_t, size_t, cl_uint,
                                const cl_event*, cl_event*, cl_int*);
    cl_int (*clEnqueueUnmapMemObject)(cl_command_queue, cl_mem, void*, cl_uint, const cl_event*, cl_event*);
    cl_int (*clEnqueueNDRangeKernel)(cl_command_queue, cl_kernel, cl_uint, const size_t*, const size_t*,
                                     const size_t*, cl_uint, const cl_event*, cl_event*);
};

// The process-wide table: null until a runtime was loaded (or a test set one).
const ClFunctionTable* clTable();
// Installs a table (tests) or, with null, forgets it.
void setClTable(const ClFunctionTable* table);
// Loads the system's OpenCL library (libOpenCL.so.1, from the system's
// library paths only) once per process: 0 loaded (or a table is already
// installed), -1 no library, -3 an entry point missing
// (the library is unloaded again). The name is the platform's library name;
// on Linux the loader always opens libOpenCL.so.1.
int32_t loadOpenCL(const char* libraryName);
// The same from a given shared object (tests load stub libraries by path).
int32_t loadOpenCLFrom(const char* soname);
// The soname loadOpenCL opens (null: libOpenCL.so.1). In-process only: tests
// use it to run as on a machine without OpenCL.
void setOpenClLibraryName(const char* soname);

// The name of an OpenCL error code ("CL_INVALID_VALUE"); "unknown" for others.
const char* clErrorName(int32_t code);
// "CL_DEVICE_TYPE_CPU", "CL_DEVICE_TYPE_GPU", "CL_DEVICE_TYPE_ACCELERATOR" or "unknown".
const char* clDeviceTypeName(uint64_t type);

class ClPlatformList {
public:
    // Every platform the runtime reports; empty on any error.
    void enumerate();
    size_t count() const { return ids.size(); }
    cl_platform_id id(size_t i) const { return ids[i]; }
    // CL_PLATFORM_NAME, "unknown" on error.
    std::string name(size_t i) const;
    // "    Platform id = i" and the platform lines the flags select.
    void report(PGTextStream& out, uint32_t flags, const char* indent = "     ") const;
    void reportOne(PGTextStream& out, size_t i, uint32_t flags, const char* indent) const;

    std::vector<cl_platform_id> ids;
};

class ClDeviceList {
public:
    ClDeviceList() = default;
    ~ClDeviceList() { clear(); }
    ClDeviceList(const ClDeviceList&) = delete;
    ClDeviceList& operator=(const ClDeviceList&) = delete;

    // The platform's devices through a context of every device type; empty on failure.
    void enumerate(cl_platform_id platform, int64_t typeWanted = -1);
    void clear();
    size_t count() const { return ids.size(); }
    cl_device_id id(size_t i) const { return ids[i]; }
    uint64_t type(size_t i) const;
    std::string name(size_t i) const;
    // 1 for a device that is not little-endian, 0 otherwise (also on error).
    uint8_t bigEndian(size_t i) const;
    // "     CL device id = j" and the lines the flags select, indented by "      ".
    void report(PGTextStream& out, uint32_t flags) const;
    void reportOne(PGTextStream& out, size_t j, uint32_t flags, const char* indent) const;
    // Hands the context over: the list no longer releases it.
    cl_context takeContext();

    cl_platform_id platform = nullptr;
    std::vector<cl_device_id> ids;
    cl_context context = nullptr;
};

// ---------------------------------------------------------------- engines

struct KernelRequest {
    RaytraceTask* task;
    int32_t workers;
    bool debugAdded;
};

class ComputeEngine {
public:
    virtual ~ComputeEngine();
    virtual void describe(std::string& out) = 0;
    virtual void addKernels(KernelRequest& request) = 0;
    virtual EngineOctreeKey* octreeSettings() { return nullptr; }
    virtual void printName(std::string& out) { out = "(unnamed)"; }

    OwnedString id;
};

class ComputeEngineInternal : public ComputeEngine {
public:
    ComputeEngineInternal(int32_t cpu, int32_t complementary) : cpuThreads(cpu), complementaryThreads(complementary) {}
    void describe(std::string& out) override { out = "Internal/CPU"; }
    void addKernels(KernelRequest& request) override;
    void printName(std::string& out) override { out = "Internal"; }

    int32_t cpuThreads;
    int32_t complementaryThreads;
};

// The debug engine: prepares the same trees and image as a device engine and
// traces nothing (its kernel fails every tile).
class ComputeEngineC : public ComputeEngine {
public:
    ComputeEngineC();
    void describe(std::string& out) override { out = "Debug"; }
    void addKernels(KernelRequest& request) override;
    EngineOctreeKey* octreeSettings() override { return &settings; }
    void printName(std::string& out) override { out = "Debug"; }

    EngineOctreeKey settings;
};

class raytrace_opencl;

class ComputeEngineOpenCL : public ComputeEngineC {
public:
    ComputeEngineOpenCL(int32_t platform, int32_t device, int32_t flags, const std::string& name)
        : platformIndex(platform), deviceIndex(device), flags(flags), deviceName(name)
    {
    }
    ~ComputeEngineOpenCL() override;
    void describe(std::string& out) override { printName(out); }
    void addKernels(KernelRequest& request) override;
    void printName(std::string& out) override { out = "OpenCL/" + deviceName; }

    int32_t platformIndex, deviceIndex, flags;
    std::string deviceName;
    raytrace_opencl* kernel = nullptr;   // counted; made on first use, kept with its program
};

// The engine list of an engine instance (its compute-engine slot).
class ComputeEngineList : public ComputeEngineSeam {
public:
    ComputeEngineList();
    ~ComputeEngineList() override;

    void addInternal(const char* id, int32_t cpuThreads, int32_t complementaryThreads);
    bool addOpenCL(const char* id, int32_t platformIndex, int32_t deviceIndex, int32_t flags);
    void addAllGpus();
    void resetDefault();
    void addKernelsAll(KernelRequest& request);
    ComputeEngine* find(const char* id) const;
    bool remove(const char* id);
    size_t count() const { return engines.size(); }
    ComputeEngine* at(size_t i) const { return engines[i].get(); }
    void clear() { engines.clear(); }
    void listConfigured(PGTextStream& out) const;
    void listAvailable(PGTextStream& out) const;

    // Appends an engine (owned) under the id, replacing none.
    void append(ComputeEngine* e, const char* id);

    bool openClLoaded = false;

private:
    std::vector<std::unique_ptr<ComputeEngine>> engines;
};

// The instance's engine list, made on first use; null without memory.
ComputeEngineList* computeEnginesOf(zinstance* instance);
