// The outside programs the tests run, each with the Debian package that
// brings it (tools/deps.sh installs them all with --no-install-recommends).
// A test asserts the programs it needs before it uses them, so a missing one
// fails the test with the package's name instead of a skip or an assertion
// deep inside:
//     ASSERT_TRUE(toolcheck::have({"convert", "pamtotga"}));
//     ASSERT_TRUE(toolcheck::magickWrites("EXR"));
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

namespace toolcheck {

struct Tool {
    const char* program;
    const char* package;
};

// One table for every program a test calls.
inline const Tool kTools[] = {
    {"convert", "imagemagick"},
    {"identify", "imagemagick"},
    {"compare", "imagemagick"},
    {"pamtotga", "netpbm"},
    {"tgatoppm", "netpbm"},
    {"ppmtotga", "netpbm"},
    {"pamtopnm", "netpbm"},
    {"pamdepth", "netpbm"},
    {"ppmtopict", "netpbm"},
    {"ppmtoilbm", "netpbm"},
    {"ilbmtoppm", "netpbm"},
    {"pnmquant", "netpbm"},
    {"pnmtosgi", "netpbm"},
    {"ppmtopcx", "netpbm"},
    {"ppmtopgm", "netpbm"},
    {"pgmramp", "netpbm"},
    {"pnmtopng", "netpbm"},
    {"pnmtoplainpnm", "netpbm"},
    {"tiffinfo", "libtiff-tools"},
    {"povray", "povray"},
    {"exrheader", "openexr"},
    {"exrmaketiled", "openexr"},
    {"cjpeg", "libjpeg-turbo-progs"},
    {"djpeg", "libjpeg-turbo-progs"},
    {"giftext", "giflib-tools"},
    {"xmllint", "libxml2-utils"},
    {"clinfo", "clinfo"},
    {"md5sum", "coreutils"},
    {"/usr/bin/python3", "python3"},
    {"Xvfb", "xvfb"},
    {"xdotool", "xdotool"},
    {"pcf2bdf", "pcf2bdf"},
    {"python3", "python3"},
    {"assimp", "assimp-utils"},
    {"import", "imagemagick"},
};

inline const char* packageOf(const std::string& program)
{
    for (const Tool& t : kTools)
        if (program == t.program) return t.package;
    return "(not in tests/toolcheck.h)";
}

// Exit status of a fixed shell command of the tests, output discarded.
inline bool quietly(const std::string& command)
{
    return std::system(("(" + command + ") >/dev/null 2>&1").c_str()) == 0;
}

inline bool found(const std::string& program)
{
    static std::map<std::string, bool> known;
    auto it = known.find(program);
    if (it != known.end()) return it->second;
    const bool ok = quietly("command -v '" + program + "'");
    known[program] = ok;
    return ok;
}

inline ::testing::AssertionResult have(std::initializer_list<const char*> programs)
{
    for (const char* p : programs)
        if (!found(p))
            return ::testing::AssertionFailure() << "missing package " << packageOf(p) << ": the test runs '" << p
                                                 << "' (tools/deps.sh installs it)";
    return ::testing::AssertionSuccess();
}

// ImageMagick can write (and read) the format `coder` ("EXR", "SGI", ...).
inline ::testing::AssertionResult magickWrites(const char* coder)
{
    ::testing::AssertionResult tool = have({"convert"});
    if (!tool) return tool;
    static std::map<std::string, bool> known;
    auto it = known.find(coder);
    if (it == known.end()) {
        // Rows read "      EXR  EXR       rw-   High Dynamic-range ...":
        // the format (a '*' marks native blob support), its module, its mode.
        bool ok = false;
        if (FILE* p = popen("convert -list format 2>/dev/null", "r")) {
            char line[512];
            while (std::fgets(line, sizeof line, p)) {
                std::istringstream words(line);
                std::string format, module, mode;
                words >> format >> module >> mode;
                if (!format.empty() && format.back() == '*') format.pop_back();
                if (format == coder && mode.size() >= 2 && mode[0] == 'r' && mode[1] == 'w') ok = true;
            }
            pclose(p);
        }
        it = known.emplace(coder, ok).first;
    }
    if (it->second) return ::testing::AssertionSuccess();
    const char* package = std::strcmp(coder, "EXR") == 0 ? "libmagickcore-6.q16-6-extra" : "libmagickcore-6.q16-6";
    return ::testing::AssertionFailure() << "missing package " << package << ": ImageMagick cannot write " << coder
                                         << " files (tools/deps.sh installs it)";
}

// The Debian python3 imports `module` (a module of a python3-* package).
inline ::testing::AssertionResult pythonImports(const char* module, const char* package)
{
    ::testing::AssertionResult tool = have({"/usr/bin/python3"});
    if (!tool) return tool;
    if (quietly(std::string("/usr/bin/python3 -c 'import ") + module + "'")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing package " << package << ": /usr/bin/python3 cannot import "
                                         << module << " (tools/deps.sh installs it)";
}

}  // namespace toolcheck
