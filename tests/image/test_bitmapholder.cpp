// The shared bitmap cache: one load per file and variant, counted entries,
// the loader chain along the search path, and listing. Image files are made
// at test time by ImageMagick from its built-in "rose:" image.
#include <gtest/gtest.h>

#include "tests/capturestream.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/pathlist.h"
#include "core/textstream.h"
#include "core/threads.h"
#include "image/bitmap_templates.h"
#include "image/bitmapholder.h"
#include "image/imageio.h"
#include "tests/toolcheck.h"
#include "tests/testutil.h"

namespace {

using testutil::CaptureStream;

size_t countOf(const std::string& text, const std::string& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

class Holder : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(scratch.make("holder"));
        dir = scratch.path();
        ASSERT_TRUE(toolcheck::have({"convert"}));
        const std::string cmd = "cd " + dir +
                                " && convert rose: -type truecolor BMP3:rose.bmp"
                                " && cp rose.bmp rose.tex"
                                " && convert rose: -resize 8x8! small.png && convert rose: -resize 6x4! small.hdr"
                                " && echo not an image > junk.bmp";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    static void TearDownTestSuite() { scratch.remove(); }

    void SetUp() override
    {
        ModuleSet* t = engineModuleSet();
        std::memset(t, 0, sizeof *t);
        registerImageioModule();
        ASSERT_TRUE(t->init(nullptr));
        holder.debug = &debug;
    }
    void TearDown() override { engineModuleSet()->release(); }

    static std::string path(const char* name) { return dir + "/" + name; }
    static Bitmap* bitmapOf(const ObjectRef& r) { return static_cast<Bitmap*>(r.targetObject()); }
    static int64_t usesOf(const ObjectRef& r) { return static_cast<SharedHolderSlot*>(r.ptr)->useCount; }

    static testutil::ScratchDir scratch;
    static std::string dir;
    CaptureStream debug;
    BitmapHolder holder;
};

testutil::ScratchDir Holder::scratch;
std::string Holder::dir;

}  // namespace

TEST(SharedBitmapKey, Texts)
{
    EXPECT_STREQ(sharedBitmapKey("a.png", nullptr).c_str(), "file:a.png");
    EXPECT_STREQ(sharedBitmapKey(nullptr, "tex").c_str(), "symbol:tex");
    EXPECT_STREQ(sharedBitmapKey("a.png", "tex").c_str(), "symbol:tex file:a.png");
    EXPECT_STREQ(sharedBitmapKey(nullptr, nullptr).c_str(), "");
}

TEST_F(Holder, SameFileLoadsOnceAndSharesOneEntry)
{
    const std::string file = path("rose.bmp");
    ObjectRef a = holder.getOrLoad(file.c_str(), nullptr, 0.0f, 0);
    ObjectRef b = getSharedBitmap(holder, file.c_str(), "sym", 0.0f);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.ptr, b.ptr);
    EXPECT_EQ(usesOf(a), 2);
    EXPECT_EQ(holder.entryCount(), 1u);
    EXPECT_EQ(countOf(debug.pending, "DBG Bitmap :"), 1u);
    EXPECT_EQ(debug.pending, "DBG Bitmap : " + file + " loaded.");
    Bitmap* bm = bitmapOf(a);
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(bm->width(), 70);
    EXPECT_EQ(bm->height(), 46);
    EXPECT_EQ(bm->pixelType(), pixelTypeCharRGBA);  // the own BMP reader, kept as read

    // Another variant is another entry, loaded again.
    ObjectRef v = holder.getOrLoad(file.c_str(), nullptr, 0.0f, 3);
    ASSERT_FALSE(v.empty());
    EXPECT_NE(v.ptr, a.ptr);
    EXPECT_EQ(countOf(debug.pending, "DBG Bitmap :"), 2u);
    EXPECT_FALSE(holder.find((file + "/f:3").c_str(), nullptr).empty());
    EXPECT_EQ(usesOf(v), 1);  // the find's reference is gone again

    // Giving back every use releases the entries and their bitmaps.
    a.release();
    EXPECT_EQ(holder.entryCount(), 2u);
    b.release();
    v.release();
    EXPECT_EQ(holder.entryCount(), 0u);
    ObjectRef again = holder.getOrLoad(file.c_str(), nullptr, 0.0f, 0);
    EXPECT_FALSE(again.empty());
    EXPECT_EQ(countOf(debug.pending, "DBG Bitmap :"), 3u);
}

TEST_F(Holder, FailedLoadLeavesNoEntryAndTriesAgain)
{
    const std::string file = path("missing.png");
    EXPECT_TRUE(holder.getOrLoad(file.c_str(), nullptr, 0.0f, 0).empty());
    EXPECT_TRUE(holder.getOrLoad(file.c_str(), nullptr, 0.0f, 0).empty());
    const std::string once = "DBG Bitmap : " + file + " failed to load.";
    EXPECT_EQ(debug.pending, once + once);
    EXPECT_EQ(holder.entryCount(), 0u);
    EXPECT_TRUE(holder.getOrLoad(path("junk.bmp").c_str(), nullptr, 0.0f, 0).empty());
    EXPECT_TRUE(holder.getOrLoad(nullptr, nullptr, 0.0f, 0).empty());
    EXPECT_TRUE(holder.getOrLoad("", nullptr, 0.0f, 0).empty());
}

TEST_F(Holder, LoaderChainAlongTheSearchPath)
{
    PathList paths;
    paths.addUnique((dir + "/").c_str());
    holder.searchPaths = &paths;
    holder.request = BitmapConvertRequest{3, 0, 2, 1};  // float, no alpha, one halving
    // A BMP under another extension reaches the own BMP reader first.
    ObjectRef tex = holder.getOrLoad("rose.tex", nullptr, 0.0f, 0);
    ASSERT_FALSE(tex.empty());
    EXPECT_EQ(bitmapOf(tex)->width(), 35);
    EXPECT_EQ(bitmapOf(tex)->pixelType(), pixelTypeFloatRGB);
    // Radiance HDR through the own reader, PNG through the imageio module
    // when this build has its codec.
    ObjectRef hdr = holder.getOrLoad("small.hdr", nullptr, 0.0f, 0);
    ASSERT_FALSE(hdr.empty());
    EXPECT_EQ(bitmapOf(hdr)->width(), 3);
    EXPECT_EQ(bitmapOf(hdr)->height(), 2);
    const imageio* io = static_cast<imageio*>(imageioModule());
    ASSERT_NE(io, nullptr);
    ObjectRef png = holder.getOrLoad("small.png", nullptr, 0.0f, 0);
    if (io->codecs().loadWithCorona) {
        ASSERT_FALSE(png.empty());
        EXPECT_EQ(bitmapOf(png)->width(), 4);
    } else {
        EXPECT_TRUE(png.empty());
    }
    EXPECT_TRUE(holder.getOrLoad("nowhere.png", nullptr, 0.0f, 0).empty());

    BitmapCharGray direct;
    direct.loadFile(path("rose.tex").c_str(), 0.0f);
    EXPECT_EQ(direct.width(), 70);
    direct.loadFile(path("junk.bmp").c_str(), 0.0f);
    EXPECT_FALSE(direct.hasPixels());
}

TEST_F(Holder, SymbolEntriesListingAndInvalidation)
{
    BitmapFloatGray* sym = new BitmapFloatGray;
    sym->setSize(4, 2);
    ObjectRef s = holder.addSymbolBitmap(sym, "water");
    ObjectRef f = holder.getOrLoad(path("rose.bmp").c_str(), nullptr, 0.0f, 0);
    EXPECT_TRUE(holder.addObject(nullptr, "x", "y:").empty());
    // Symbol entries have no lookup name.
    EXPECT_TRUE(holder.find("water", "symbol:").empty());
    EXPECT_FALSE(holder.find("rose.bmp", (dir + "/").c_str()).empty());

    CaptureStream list;
    holder.listBitmaps(list, 0);
    ASSERT_EQ(list.lines.size(), 4u);
    EXPECT_EQ(list.lines[0], "     file:" + path("rose.bmp") + " uc:1");
    EXPECT_EQ(list.lines[2], "     symbol:water uc:1");
    EXPECT_EQ(list.lines[3].rfind("      x:4 y:2 pf:1", 0), 0u) << list.lines[3];

    sym->analyze();
    bitmapOf(f)->analyze();
    holder.invalidateAll();
    EXPECT_TRUE(sym->flags & bitmapChanged);
    EXPECT_TRUE(bitmapOf(f)->flags & bitmapChanged);
    EXPECT_FALSE(holder.find("rose.bmp", (dir + "/").c_str()).empty());  // index rebuilt

    s.release();  // the holder's count was the only one: the bitmap goes
    EXPECT_EQ(holder.entryCount(), 1u);
}

TEST_F(Holder, ReferencesMayOutliveTheHolder)
{
    ObjectRef kept;
    {
        BitmapHolder h;
        kept = h.getOrLoad(path("rose.bmp").c_str(), nullptr, 0.0f, 0);
        ObjectRef copy = kept;
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(bitmapOf(kept)->width(), 70);
    kept.release();  // released without the holder; ASan reports a leak or a stale access
}

namespace {

class HostIntegration : public module {
public:
    void release() override { delete this; }
};

int hostLoads = 0;
float hostParameter = 0.0f;

Bitmap* hostLoader(module*, const char* path, int32_t flag, float parameter, int32_t mode)
{
    ++hostLoads;
    hostParameter = parameter;
    if (flag != 0 || mode != 1 || std::strstr(path, "host:") != path) return nullptr;
    BitmapFloatRGB* b = new BitmapFloatRGB;
    b->setSize(2, 2);
    return b;
}

}  // namespace

TEST_F(Holder, HostIntegrationModuleIsTheLastReader)
{
    setIntegrationImageLoader(hostLoader);
    // Without the module in slot 9 the registered loader is not asked.
    EXPECT_TRUE(holder.getOrLoad("host:a", nullptr, 2.5f, 0).empty());
    EXPECT_EQ(hostLoads, 0);
    engineModuleSet()->slots[moduleSlotIntegration] = new HostIntegration;
    ObjectRef r = holder.getOrLoad("host:a", nullptr, 2.5f, 0);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(bitmapOf(r)->width(), 2);
    EXPECT_EQ(hostParameter, 2.5f);
    // Files the own readers take never reach it.
    hostLoads = 0;
    EXPECT_FALSE(holder.getOrLoad(path("rose.bmp").c_str(), nullptr, 0.0f, 0).empty());
    EXPECT_EQ(hostLoads, 0);
    setIntegrationImageLoader(nullptr);
}

// A load that fails says why: the system's reason for a name that is no
// readable file, "the file is empty", or the reader's words for a file cut
// short (libpng's, OpenEXR's); a good load leaves no reason behind.
TEST_F(Holder, FailedLoadsSayWhy)
{
    const std::string cmd = "cd " + dir +
                            " && mkdir -p folder.png && : > empty.png"
                            " && convert rose: whole.png && head -c 300 whole.png > cut.png"
                            " && convert rose: whole.exr && head -c 1200 whole.exr > cut.exr";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    struct Case {
        const char* name;
        const char* why;
    };
    std::vector<Case> cases = {
        {"none.png", "No such file or directory"},
        {"folder.png", "it is a folder"},
        {"empty.png", "the file is empty"},
        {"cut.png", "PNG: "},
    };
    // A 32-bit build reads no EXR file.
    if (sizeof(void*) == 8) cases.push_back({"cut.exr", "EXR: "});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadImage(path(c.name).c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f), nullptr);
        EXPECT_EQ(lastImageLoadFailure().rfind(c.why, 0), 0u) << lastImageLoadFailure();
        // The shared holder's failures tell the same.
        EXPECT_TRUE(holder.getOrLoad(path(c.name).c_str(), nullptr, 0.0f, 0).empty());
        EXPECT_EQ(lastImageLoadFailure().rfind(c.why, 0), 0u) << lastImageLoadFailure();
    }
    Bitmap* good = loadImage(path("whole.png").c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f);
    EXPECT_NE(good, nullptr);
    delete good;
    EXPECT_EQ(lastImageLoadFailure(), "");
}

// A picture whose bitmap does not fit the memory limit is refused before it
// is decoded, with the refusal the bitmaps give (its size, what it needs and
// the limit): a 2500 x 2500 grey PNG under a limit of 64 MiB, and a BMP of
// 1 KB whose run-length data ends at once but whose header claims
// 4,194,328 x 16 pixels. The PNG's rows go straight into the bitmap (float
// RGBA, 16 bytes a pixel); the BMP is decoded whole first, so its decoded
// pixels (one byte) count too. A picture that fits still loads.
TEST_F(Holder, PicturesBeyondTheMemoryLimitAreRefusedBeforeDecoding)
{
    ASSERT_TRUE(toolcheck::have({"pgmramp", "pnmtopng"}));
    const std::string cmd = "cd " + dir +
                            " && pgmramp -lr 2500 2500 | pnmtopng > big.png"
                            " && pgmramp -lr 1000 1000 | pnmtopng > fits.png";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // BMP, BITMAPINFOHEADER, 8 bits, RLE8 (1), 256 palette entries, then
    // the end-of-bitmap mark.
    std::vector<uint8_t> bmp(14 + 40 + 1024 + 2, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) bmp[at + size_t(k)] = uint8_t(v >> (8 * k));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, uint32_t(bmp.size()));
    put32(10, 14 + 40 + 1024);
    put32(14, 40);
    put32(18, 4194328);
    put32(22, 16);
    bmp[26] = 1;
    bmp[28] = 8;
    put32(30, 1);
    put32(34, 2);
    bmp[bmp.size() - 1] = 1;
    {
        FILE* f = std::fopen(path("claims.bmp").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bmp.data(), 1, bmp.size(), f), bmp.size());
        std::fclose(f);
    }
    ASSERT_EQ(setenv("ZORV_MEMORY_LIMIT_MB", "64", 1), 0);
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"big.png", "Not enough memory: a bitmap of 2500 x 2500 pixels needs 95.37 MiB, the limit is 64.00 MiB"},
        {"claims.bmp", "Not enough memory: a bitmap of 4194328 x 16 pixels needs 1.06 GiB, the limit is 64.00 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadImage(path(c.name).c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f), nullptr);
        EXPECT_EQ(lastImageLoadFailure(), c.why);
    }
    Bitmap* fits = loadImage(path("fits.png").c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f);
    unsetenv("ZORV_MEMORY_LIMIT_MB");
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->width(), 1000);
    const rgba c = fits->getPixelRGBA(500, 700);
    EXPECT_NEAR(c.r, 0.5f, 1.0f / 255);
    EXPECT_EQ(c.a, 1.0f);
    delete fits;
}

namespace {

// A step break that counts its asks and answers yes from the yesAt-th on.
struct CountingBreak final : cextStepBreak {
    int asked = 0;
    int yesAt;
    explicit CountingBreak(int at) : yesAt(at) {}
    bool wantsStop() override { return ++asked >= yesAt; }
};

}  // namespace

// Ctrl+C during a picture's decode: while a step break is set on the thread
// (the script parser sets one for each statement), the PNG, JPEG and GIF
// decoders ask it once a row, OpenEXR once a band of rows and TIFF once a
// strip read. Once it answers yes the decode stops there: the load fails
// as "interrupted", and no other reader asks again or decodes the file. A
// break that never answers yes changes nothing (the control).
TEST_F(Holder, ABreakStopsAPictureDecodeAtARow)
{
    ASSERT_TRUE(toolcheck::have({"convert"}));
    const std::string cmd = "cd " + dir +
                            " && for e in png jpg gif tif exr; do convert -size 48x40 gradient:red-blue tall.$e"
                            " || exit 1; done";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const struct {
        const char* name;
        int rowsAsked;   // asks of a whole decode: one a row, or fewer
        int yesAt;
    } cases[] = {{"tall.png", 40, 7}, {"tall.jpg", 40, 7}, {"tall.gif", 40, 7}, {"tall.tif", 2, 2}, {"tall.exr", 1, 1}};
    for (const auto& c : cases) {
        if (sizeof(void*) != 8 && std::strcmp(c.name, "tall.exr") == 0) continue;   // no EXR in 32 bits
        SCOPED_TRACE(c.name);
        {
            CountingBreak never(1 << 30);
            cextStepBreakScope scope(&never);
            Bitmap* whole = loadImage(path(c.name).c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f);
            ASSERT_NE(whole, nullptr) << lastImageLoadFailure();
            EXPECT_EQ(whole->height(), 40);
            delete whole;
            EXPECT_GE(never.asked, c.rowsAsked);
            EXPECT_FALSE(never.stopped());
        }
        CountingBreak stop(c.yesAt);
        cextStepBreakScope scope(&stop);
        EXPECT_EQ(loadImage(path(c.name).c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f), nullptr);
        EXPECT_EQ(lastImageLoadFailure(), "interrupted");
        EXPECT_TRUE(stop.stopped());
        EXPECT_EQ(stop.asked, c.yesAt);
        EXPECT_TRUE(cextStepStopped());
    }
    EXPECT_FALSE(cextStepStopped());   // the scopes are gone
}

// Before its rows are decoded, a float picture of over 32 MiB has its pages
// faulted in by several threads: that first touch asks the break too (it took
// seconds for 8000 x 8000 pixels on a loaded machine, before any row's ask).
// A 1700 x 1700 RGB picture (34.7 MB as floats) is decoded in 3 bands of
// rows; a whole load asks at least twice more, and a break at the first ask
// stops it there.
TEST_F(Holder, ABreakStopsTheFirstTouchOfALargeFloatPicture)
{
    if (sizeof(void*) != 8 || processorCount() < 2) GTEST_SKIP() << "no EXR in 32 bits, no touch on one CPU";
    ASSERT_TRUE(toolcheck::have({"convert"}));
    const std::string cmd = "cd " + dir + " && convert -size 1700x1700 gradient:red-blue -compress zip large.exr";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    {
        CountingBreak never(1 << 30);
        cextStepBreakScope scope(&never);
        Bitmap* whole = loadImage(path("large.exr").c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f);
        ASSERT_NE(whole, nullptr) << lastImageLoadFailure();
        EXPECT_EQ(whole->width(), 1700);
        delete whole;
        EXPECT_GE(never.asked, 3 + 2);
    }
    CountingBreak stop(1);
    cextStepBreakScope scope(&stop);
    EXPECT_EQ(loadImage(path("large.exr").c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f), nullptr);
    EXPECT_EQ(lastImageLoadFailure(), "interrupted");
    EXPECT_EQ(stop.asked, 1);
}

// A FIFO named as an image is refused before any open (an open for reading
// waits for a writer for ever). The load runs in a child process; the parent
// answers any open of the FIFO by opening and closing its write end, so a
// reader that opens it anyway is seen and released instead of hanging.
TEST_F(Holder, FifoIsRefusedUnopened)
{
    const std::string fifo = path("fifo.png");
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Bitmap* b = loadImage(fifo.c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f);
        _exit(b == nullptr && lastImageLoadFailure() == "it is not a regular file" ? 0 : 1);
    }
    int opensSeen = 0, status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        ASSERT_EQ(done, 0);
        // Succeeds only while a reader holds the FIFO open.
        const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ++opensSeen;
            close(fd);
        }
        sched_yield();
    }
    EXPECT_EQ(opensSeen, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    unlink(fifo.c_str());
}
