// The core file a test drives: ZORV_TEST_CORE names it (default the one every
// build tree has, zorv3fpu_64.so), in the output folder ZORV_BIN_DIR.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

namespace coretest {

struct CoreFile {
    const char* file;
    const char* tag;
};

// Every core the build can make, in the loader's order, with its build tag.
inline const CoreFile kCores[] = {{"zorv3avx2_64.so", "vAVX2"},
                                  {"zorv3avx_64.so", "vAVX"},
                                  {"zorv3sse4_64.so", "vSSE4"},
                                  {"zorv3fpu_64.so", "vFPU"},
                                  {"zorv3fpu_64d.so", "vFPUd"}};

inline std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

inline std::string binDir() { return env("ZORV_BIN_DIR") + "/"; }

inline const CoreFile& coreUnderTest() {
    const std::string name = env("ZORV_TEST_CORE");
    for (const CoreFile& c : kCores)
        if (name == c.file) return c;
    return kCores[3];
}

}  // namespace coretest
