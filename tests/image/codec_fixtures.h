// Fixtures for the codec tests: files made at test time by the installed
// tools (ImageMagick, netpbm, libjpeg-turbo-progs, giflib-tools,
// libtiff-tools, openexr), and their pixels as those tools decode them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/module.h"
#include "tests/toolcheck.h"
#include "tests/testutil.h"

namespace fixtures {

// A module table with the file system, for the lifetime of a test program,
// and the outside programs (and ImageMagick coders) its fixtures need: when
// one is missing the program fails at once, naming the package.
class CodecEnvironment : public ::testing::Environment {
public:
    CodecEnvironment(std::vector<const char*> programs, std::vector<const char*> magickCoders = {})
        : programs(std::move(programs)), coders(std::move(magickCoders))
    {
    }
    void SetUp() override
    {
        for (const char* p : programs)
            ASSERT_TRUE(toolcheck::have({p}));
        for (const char* c : coders)
            ASSERT_TRUE(toolcheck::magickWrites(c));
        ASSERT_TRUE(table.init(nullptr));
    }
    void TearDown() override { table.release(); }
    ModuleSet table{};

private:
    std::vector<const char*> programs, coders;
};

// One scratch folder for the program, deleted at its exit.
inline std::string tempDir()
{
    static testutil::ScratchDir dir("codecs");
    return dir.path().empty() ? std::string("/tmp") : dir.path();
}

inline std::string path(const std::string& name)
{
    return tempDir() + "/" + name;
}

// Runs a shell command (fixed texts of the tests only); true on exit 0.
inline bool run(const std::string& command)
{
    return std::system(("(" + command + ") >/dev/null 2>&1").c_str()) == 0;
}

// The standard output of a shell command (fixed texts of the tests only).
inline std::string capture(const std::string& command)
{
    return testutil::runShell(command).out;
}

inline std::vector<uint8_t> readBytes(const std::string& file)
{
    std::vector<uint8_t> out;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.insert(out.end(), buf, buf + n);
        std::fclose(f);
    }
    return out;
}

inline bool writeBytes(const std::string& file, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// ImageMagick's decoding of a file as RGBA samples of `depth` bits (16-bit
// samples most significant byte first), normalised to 0..1.
// `options` go before the output (ImageMagick converts linear files such as
// OpenEXR to sRGB for raw output unless told the values are sRGB already).
inline std::vector<float> magickRGBA(const std::string& file, int depth = 8, const std::string& options = "")
{
    const std::string raw = file + ".ref.raw";
    std::vector<float> out;
    if (!run("convert '" + file + "[0]' " + options + " -depth " + std::to_string(depth) + " -endian MSB rgba:'" +
             raw + "'"))
        return out;
    const std::vector<uint8_t> b = readBytes(raw);
    if (depth == 16) {
        for (size_t i = 0; i + 1 < b.size(); i += 2)
            out.push_back(float((b[i] << 8) | b[i + 1]) / 65535.0f);
    } else {
        for (uint8_t v : b)
            out.push_back(float(v) / 255.0f);
    }
    return out;
}

// Largest difference between two float RGBA arrays (1e9 when sizes differ).
inline float maxDiff(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size() || a.empty())
        return 1e9f;
    float m = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const float d = a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
        if (d > m)
            m = d;
    }
    return m;
}

// Truncated copies at several lengths and copies with bytes overwritten
// from `from` on; every one must load or fail without a fault.
inline std::vector<std::string> damagedCopies(const std::string& file, size_t from)
{
    std::vector<std::string> names;
    const std::vector<uint8_t> b = readBytes(file);
    if (b.empty())
        return names;
    int k = 0;
    for (size_t len : {size_t(0), size_t(1), size_t(8), size_t(20), b.size() / 4, b.size() / 2, b.size() - 1}) {
        if (len >= b.size())
            continue;
        const std::string n = file + ".cut" + std::to_string(k++);
        writeBytes(n, std::vector<uint8_t>(b.begin(), b.begin() + long(len)));
        names.push_back(n);
    }
    uint32_t seed = 12345;
    for (int c = 0; c < 12; ++c) {
        std::vector<uint8_t> d = b;
        for (int j = 0; j < 6; ++j) {
            seed = seed * 1664525u + 1013904223u;
            const size_t at = from + (seed >> 8) % (d.size() > from ? d.size() - from : 1);
            if (at < d.size())
                d[at] = uint8_t(seed >> 24 ^ 0xA5);
        }
        const std::string n = file + ".bad" + std::to_string(c);
        writeBytes(n, d);
        names.push_back(n);
    }
    return names;
}

}  // namespace fixtures
