// The cores as deliverables: each beside the engine library and the archive
// in a scratch library directory, driven by a client-library host
// (zorv_corehost) and by the console launcher; and the files themselves
// (their exports and the libraries they need).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/cpulevel.h"
#include "core_under_test.h"
#include "engine/coreloader.h"
#include "tests/testutil.h"

namespace {

using coretest::binDir;
using coretest::CoreFile;
using coretest::env;
using coretest::kCores;

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    ASSERT_TRUE(in.good()) << from;
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

std::string shell(const std::string& cmd, int* status = nullptr) {
    const testutil::RunResult r = testutil::runShell(cmd + " 2>&1");
    if (status) *status = r.status;
    return r.out;
}

bool has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

// The cores this build tree made.
std::vector<CoreFile> builtCores() {
    std::vector<CoreFile> cores;
    for (const CoreFile& c : kCores)
        if (exists(binDir() + c.file)) cores.push_back(c);
    return cores;
}

// The tag the engine library starts with when `dir` holds these files: the
// first core file the loader tries for this processor, else the built-in one.
std::string expectedTag(const std::string& dir) {
    ProcessorInfo info;
    info.level = 0;
    cpuLevel(&info);
    for (const std::string& file : coreVariantFiles(info.level, dir.c_str()))
        if (exists(file))
            for (const CoreFile& c : kCores)
                if (file == dir + c.file) return c.tag;
    return "fSSE2";
}

class CoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        build = env("ZORV_TEST_BUILD");
        ASSERT_FALSE(build.empty());
        ASSERT_TRUE(scratch.make("cores"));
        dir = scratch.path() + "/";
        copyFile(binDir() + "zorv3_64.so", dir + "zorv3_64.so");
    }
    void TearDown() override { scratch.remove(); }

    void withArchive() { copyFile(binDir() + "zorv3_rsrc.za", dir + "zorv3_rsrc.za"); }
    void withCore(const CoreFile& c) { copyFile(binDir() + c.file, dir + c.file); }

    std::string host(bool utf8, int rounds = 1) {
        return shell("'" + build + "/tests/zorv_corehost' '" + dir + "' " + (utf8 ? "1 " : "0 ") +
                         std::to_string(rounds),
                     &status);
    }

    testutil::ScratchDir scratch;
    std::string build, dir;
    int status = 0;
};

// The banner line as the instance printed it.
std::string bannerOf(const std::string& out) {
    const size_t at = out.find("text=--- Zorv ");
    if (at == std::string::npos) return "";
    return out.substr(at + 5, out.find('\n', at) - at - 5);
}

TEST_F(CoreFolder, EachCoreNamesItsTagInTitleAndBanner) {
    withArchive();
    const std::vector<CoreFile> cores = builtCores();
    ASSERT_FALSE(cores.empty()) << "no core file in " << binDir();
    for (const CoreFile& c : cores) {
        withCore(c);
        const std::string tag = expectedTag(dir);
        for (bool utf8 : {true, false}) {
            const std::string out = host(utf8);
            EXPECT_EQ(status, 0) << out;
            EXPECT_TRUE(has(out, "round=0 load=1\n")) << out;
            EXPECT_TRUE(has(out, "info1=Zorv 3.0 OB7 64bit LE " + tag + " (")) << c.file << "\n" << out;
            EXPECT_TRUE(has(out, "info2=base core cextfs imageio pgui physky physky2 threads zlib\n")) << out;
            const std::string banner = bannerOf(out);
            EXPECT_EQ(banner.rfind("--- Zorv 3.0 OB7 Linux 64bit LE " + tag + " (", 0), 0u) << out;
            // " utf8" on a UTF-8 stream, nothing otherwise.
            const std::string tail = utf8 ? ") utf8" : ")";
            ASSERT_GE(banner.size(), tail.size());
            EXPECT_EQ(banner.substr(banner.size() - tail.size()), tail) << c.file << " " << banner;
        }
        unlink((dir + c.file).c_str());
    }
}

TEST_F(CoreFolder, WithoutCoreTheBuiltInCoreStarts) {
    withArchive();
    const std::string out = host(true);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "info1=Zorv 3.0 OB7 64bit LE fSSE2 (")) << out;
    EXPECT_EQ(bannerOf(out).substr(bannerOf(out).size() - 6), ") UTF8") << out;
}

TEST_F(CoreFolder, WithEveryCoreTheLoadersFirstChoiceStarts) {
    withArchive();
    for (const CoreFile& c : builtCores()) withCore(c);
    const std::string out = host(false);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "info1=Zorv 3.0 OB7 64bit LE " + expectedTag(dir) + " (")) << out;
}

// No archive: the core answers -10 and gives the engine library its modules
// back; the built-in core fails the same way and the load answers 0.
TEST_F(CoreFolder, MissingArchiveLoadAnswersZeroCleanly) {
    for (const CoreFile& c : builtCores()) withCore(c);
    const std::string out = host(false);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "round=0 load=0\n")) << out;
}

// Load, unload, load again: the core stays loaded and adopts the modules of
// the engine library's new start.
TEST_F(CoreFolder, LoadUnloadLoadAgain) {
    withArchive();
    const std::vector<CoreFile> cores = builtCores();
    ASSERT_FALSE(cores.empty());
    withCore(cores.back());
    const std::string tag = expectedTag(dir);
    const std::string out = host(true, 3);
    EXPECT_EQ(status, 0) << out;
    for (int round = 0; round < 3; ++round)
        EXPECT_TRUE(has(out, "round=" + std::to_string(round) + " load=1\n")) << out;
    size_t banners = 0;
    for (size_t at = out.find("64bit LE " + tag + " ("); at != std::string::npos;
         at = out.find("64bit LE " + tag + " (", at + 1))
        ++banners;
    EXPECT_EQ(banners, 6u) << out;   // title and banner, three times
}

// One script through the built-in core and every core: the same files, byte
// for byte. It reads an archive entry (descrambled and inflated through the
// engine library's file system), loads an ImageMagick PNG, draws, resizes up
// and down, and saves PNG, HDR and raw doubles.
TEST_F(CoreFolder, EveryCoreWritesTheSameFiles) {
    withArchive();
    int rc = 0;
    shell("command -v convert", &rc);
    ASSERT_EQ(rc, 0) << "the test needs ImageMagick's convert: install imagemagick (tools/deps.sh)";
    const std::string png = dir + "in.png";
    ASSERT_EQ(std::system(("convert -size 16x12 gradient:red-blue -fill '#30c060' -draw 'rectangle 3,2 9,7' "
                           "PNG24:'" + png + "'").c_str()),
              0);
    const char* outputs[] = {"p.png", "p.hdr", "p.raw", "r.raw"};
    auto runScript = [&](const std::string& name) {
        const std::string out = dir + name + "/";
        mkdir(out.c_str(), 0755);
        std::ofstream script(dir + name + ".zs");
        script << "bitmap r, floatGray, (220, 240);\n"
                  "bitmapOp r, loadRaw, 'cextfs:zRomDisk/ArHosekSpectrum.dat', 0x20042;\n"
                  "bitmap p, load, '" << png << "';\n"
                  "bitmapOp p, line, (0, 0), (15, 11), (1, 0.5, 0.25);\n"
                  "bitmapOp p, circle, (8, 6), 4, (0, 0, 1);\n"
                  "bitmapOp p, resize, (40, 30);\n"
                  "bitmapOp p, resize, (10, 7);\n"
                  "bitmapOp p, save, '" << out << "p.png';\n"
                  "bitmapOp p, save, '" << out << "p.hdr';\n"
                  "bitmapOp p, saveRaw, '" << out << "p.raw', 0x2;\n"
                  "bitmapOp r, saveRaw, '" << out << "r.raw', 0x2;\n"
                  "about;\n";
        script.close();
        int status = 0;
        const std::string log = shell("'" + binDir() + "zorv3l_64' -l '" + dir + "' '" + dir + name + ".zs'", &status);
        EXPECT_EQ(status, 0) << name << "\n" << log;
        return log;
    };
    const std::string builtIn = runScript("builtin");
    EXPECT_TRUE(has(builtIn, " fSSE2 (")) << builtIn;
    for (const char* f : outputs) EXPECT_GT(readFile(dir + "builtin/" + f).size(), 0u) << f;
    for (const CoreFile& c : builtCores()) {
        withCore(c);
        const std::string tag = expectedTag(dir);
        const std::string name = std::string("out_") + c.tag;
        const std::string log = runScript(name);
        EXPECT_TRUE(has(log, " " + tag + " (")) << log;
        for (const char* f : outputs)
            EXPECT_TRUE(readFile(dir + "builtin/" + f) == readFile(dir + name + "/" + f)) << c.file << " " << f;
        unlink((dir + c.file).c_str());
    }
}

// Each core shows only zorv3_init and needs none of the image-file codec,
// toolkit or compression libraries: it reaches image files, windows and
// compressed streams through the engine library's modules.
TEST(CoreFiles, ExportOnlyTheEntryAndNeedNoCodec) {
    const std::vector<CoreFile> cores = builtCores();
    ASSERT_FALSE(cores.empty());
    for (const CoreFile& c : cores) {
        int rc = 0;
        const std::string file = binDir() + c.file;
        const std::string syms = shell("nm -D --defined-only '" + file + "'", &rc);
        ASSERT_EQ(rc, 0) << "nm (binutils): " << syms;
        std::istringstream lines(syms);
        std::string line;
        std::vector<std::string> names;
        while (std::getline(lines, line))
            if (!line.empty()) names.push_back(line.substr(line.rfind(' ') + 1));
        EXPECT_EQ(names, std::vector<std::string>{"zorv3_init"}) << c.file << "\n" << syms;
        const std::string dyn = shell("readelf -d '" + file + "'", &rc);
        ASSERT_EQ(rc, 0) << dyn;
        for (const char* lib : {"libpng", "libjpeg", "libgif", "libtiff", "OpenEXR", "libIex", "libImath",
                                "libX11", "libXi", "libXext", "libz.so"})
            EXPECT_FALSE(has(dyn, lib)) << c.file << " needs " << lib;
    }
}

// A core holds no file system, stream kinds, image files, codecs, toolkit,
// compression or servers of its own: a function of each, which the engine
// library defines, is not among a core's symbols.
TEST(CoreFiles, HoldNoneOfTheAdoptedModulesCode) {
    const std::vector<CoreFile> cores = builtCores();
    ASSERT_FALSE(cores.empty());
    const char* probes[] = {
        "cextfsm::open(",                // the file system
        "cextDir::addArchive(",          // the resource archive's volume
        "cextStdioFile::cextStdioFile(", // a stream kind
        "imageio::load(",                // the image files
        "writeBmp(",                     // the engine's own codecs
        "zlibm::",                       // compression
        "PGModule::attach(",             // the toolkit
        "PGRaster::line(",
        "telnetNextLine(",               // the servers
    };
    auto symbols = [](const std::string& file) {
        int rc = 0;
        const std::string out = shell("nm -C --defined-only '" + file + "'", &rc);
        EXPECT_EQ(rc, 0) << "nm (binutils): " << out;
        return out;
    };
    const std::string engine = symbols(binDir() + "zorv3_64.so");
    for (const char* probe : probes) ASSERT_TRUE(has(engine, std::string(" ") + probe)) << probe;
    for (const CoreFile& c : cores) {
        const std::string core = symbols(binDir() + c.file);
        for (const char* probe : probes)
            EXPECT_FALSE(has(core, std::string(" ") + probe)) << c.file << " holds " << probe;
    }
}

}  // namespace
