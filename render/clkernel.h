// The device kernels of the compute engines. `raytrace_c` (the debug engine's
// kernel) prepares the device tree, the complement tree for the objects the
// device leaves out and the compiled image, and traces nothing itself;
// `raytrace_opencl` adds the OpenCL program and traces tiles on a device,
// handing each tile on to the CPU's complement consumers when the device
// left objects out.
#pragma once

#include <cstdint>
#include <string>

#include "raytrace/scene/enginetrees.h"
#include "render/computeengines.h"
#include "render/raytracetask.h"

struct EngineSceneBinary;

class raytrace_c : public raytrace_kernel {
public:
    explicit raytrace_c(const EngineOctreeKey& settings) : settings(settings) {}
    int32_t setup(RaytraceTask& task) override;
    const char* processTile(uint64_t) override { return "Debug kernel not available"; }
    int32_t modeFlags() override { return complementOctree ? 5 : 1; }
    void describe(std::string& out) override { out = "Debug "; }

protected:
    // The complement tree and the image for the byte order: false when
    // either is missing.
    bool prepareTrees(uint8_t bigEndian);

    RaytraceTask* task = nullptr;
    EngineOctreeKey settings;
    Octree* gpuOctree = nullptr;
    Octree* complementOctree = nullptr;
    const EngineSceneBinary* sceneBinary = nullptr;
};

// Buffers, program and queue of one OpenCL context.
class kernel_caller {
public:
    virtual ~kernel_caller() = default;
    virtual cl_mem createBuffer(size_t size, int32_t kind, void* host) = 0;
    virtual void releaseBuffer(cl_mem handle) = 0;
    virtual bool readBuffer(cl_mem handle, size_t size, void* destination) = 0;
    virtual void* mapBuffer(cl_mem handle, bool write, size_t size) = 0;
    virtual void unmapBuffer(cl_mem handle, void* pointer) = 0;

    // The argument buffers of one tile run; every buffer made is released
    // with it, however the run ends.
    struct kernel_buffers {
        explicit kernel_buffers(kernel_caller& c) : caller(c) {}
        ~kernel_buffers();
        kernel_buffers(const kernel_buffers&) = delete;
        kernel_buffers& operator=(const kernel_buffers&) = delete;
        // Fills a slot (releasing what it held); false when the buffer cannot be made.
        bool set(int slot, size_t size, int32_t kind, void* host);

        kernel_caller& caller;
        struct Slot {
            cl_mem buffer = nullptr;
            size_t size = 0;
        } slots[16];
    };
};

class kernel_cl_caller : public kernel_caller {
public:
    class kernel_cl {
    public:
        kernel_cl() = default;
        virtual ~kernel_cl();
        kernel_cl(const kernel_cl&) = delete;
        kernel_cl& operator=(const kernel_cl&) = delete;
        virtual bool isCreated() const { return handle != nullptr; }
        cl_kernel handle = nullptr;
    };

    kernel_cl_caller() = default;
    ~kernel_cl_caller() override;
    kernel_cl_caller(const kernel_cl_caller&) = delete;
    kernel_cl_caller& operator=(const kernel_cl_caller&) = delete;

    cl_mem createBuffer(size_t size, int32_t kind, void* host) override;
    void releaseBuffer(cl_mem handle) override;
    bool readBuffer(cl_mem handle, size_t size, void* destination) override;
    void* mapBuffer(cl_mem handle, bool write, size_t size) override;
    void unmapBuffer(cl_mem handle, void* pointer) override;

    // Takes the context (an older one is released).
    void adoptContext(cl_context c);
    // Queue and program for the device: false when they cannot be made; a
    // compile error prints its name and the build log and answers false.
    bool buildProgram(const char* source, cl_device_id device, bool wantLog, int32_t mode);
    // Null on success, else the error's name.
    const char* runKernel(kernel_cl& kernel, kernel_buffers& buffers, uint64_t nx, uint64_t ny, uint64_t nz,
                          const int* order);

    PGTextStream* out = nullptr;
    cl_context context = nullptr;
    cl_command_queue queue = nullptr;
    cl_program program = nullptr;
};

class raytrace_opencl : public raytrace_c {
public:
    raytrace_opencl(const EngineOctreeKey& settings, int32_t platform, int32_t device, int32_t flags,
                    const std::string& name)
        : raytrace_c(settings), platformIndex(platform), deviceIndex(device), flags(flags), name(name)
    {
    }
    int32_t setup(RaytraceTask& task) override;
    const char* processTile(uint64_t tile) override;
    void describe(std::string& out) override;

    // Where the kernel's source is read from (tests point it at other files).
    static const char* sourceFile;
    // The assembled program text's prologue for the device octree's flags.
    static std::string prologue(uint8_t octreeFlags);
    uint8_t byteOrder() const { return bigEndian; }
    const EngineSceneBinary* image() const { return sceneBinary; }

private:
    kernel_cl_caller caller;
    kernel_cl_caller::kernel_cl kernel;
    int32_t platformIndex, deviceIndex, flags;
    std::string name;
    uint8_t bigEndian = 2;
};
