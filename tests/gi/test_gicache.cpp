// The GI cache file: its exact size for an empty scene, the loader's
// answers and lines for cut, unknown and misaligned hunks, the photon maps'
// payload (sizes, tree structure, rebuilt trees, equal lookups), save ->
// load -> save round trips (also of maps above the balance limit), and a
// seeded fuzz of damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/chunks.h"
#include "core/stream.h"
#include "gi/gicache.h"
#include "gi/illumtree.h"
#include "gi/photonmap.h"
#include "gi/sss.h"
#include "raytrace/scene/sceneholder.h"
#include "tests/capturestream.h"
#include "tests/fakeholderscene.h"
#include "tests/gi/photonfixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Parts {
    FinalGatherSettings irr;
    IllumTree tree{&irr};
    PhotonMapRecord photonSettings;
    PhotonMaps maps;
    testutil::FakeHolderScene holderScene;
    SceneHolder holder{&holderScene};
    SssCache sss;
    Parts() { maps.settings = &photonSettings; }
    GiCacheParts parts()
    {
        GiCacheParts p;
        p.tree = &tree;
        p.maps = &maps;
        p.holder = &holder;
        p.sss = &sss;
        return p;
    }
};

Bytes save(Parts& p, uint8_t options = 0xFF)
{
    cext_ram out;
    EXPECT_TRUE(giCacheWrite(out, p.parts(), options));
    return Bytes(out.data(), out.data() + out.size());
}

struct Loaded {
    int32_t result;
    std::string log;
    uint32_t loaded;
};

Loaded load(Parts& p, Bytes bytes)
{
    cext_ram in(bytes.data(), bytes.size());
    testutil::CaptureStream log;
    Loaded r;
    GiCacheParts parts = p.parts();
    r.result = giCacheRead(in, parts, &log, "f.gis");
    r.loaded = parts.loaded;
    r.log = log.text();
    return r;
}

void putU32(Bytes& b, uint32_t v)
{
    for (int k = 3; k >= 0; --k) b.push_back(uint8_t(v >> (8 * k)));
}
void putU64(Bytes& b, uint64_t v)
{
    for (int k = 7; k >= 0; --k) b.push_back(uint8_t(v >> (8 * k)));
}

Bytes head()
{
    Bytes b;
    putU32(b, chunkTag("ZORV"));
    putU32(b, chunkTag("gisF"));
    return b;
}

// The hunks of a file as (tag, payload) in order.
std::vector<std::pair<uint32_t, Bytes>> hunks(const Bytes& f)
{
    std::vector<std::pair<uint32_t, Bytes>> out;
    size_t at = 8;
    while (at + 12 <= f.size()) {
        uint32_t tag = 0;
        uint64_t size = 0;
        for (int k = 0; k < 4; ++k) tag = (tag << 8) | f[at + size_t(k)];
        for (int k = 0; k < 8; ++k) size = (size << 8) | f[at + 4 + size_t(k)];
        out.push_back({tag, Bytes(f.begin() + long(at + 12), f.begin() + long(at + 12 + size))});
        at += 12 + size_t(size);
    }
    return out;
}

}  // namespace

TEST(GiCache, EmptySceneFileHasItsExactSize)
{
    Parts p;
    const Bytes f = save(p);
    ASSERT_EQ(f.size(), 248u);
    EXPECT_EQ(std::memcmp(f.data(), "ZORVgisF", 8), 0);
    const auto h = hunks(f);
    ASSERT_EQ(h.size(), 4u);
    const uint32_t tags[4] = {chunkTag("IRGR"), chunkTag("PHOT"), chunkTag("NRGY"), chunkTag("SSSR")};
    const size_t sizes[4] = {17, 166, 8, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(h[size_t(k)].first, tags[k]);
        EXPECT_EQ(h[size_t(k)].second.size(), sizes[k]);
    }
    Parts q;
    const Loaded l = load(q, f);
    EXPECT_EQ(l.result, 1);
    EXPECT_EQ(l.log, "*** Loading GI file 'f.gis' ...\n*** Loaded GI file 'f.gis'\n");
}

TEST(GiCache, LoaderCases)
{
    struct Case {
        const char* what;
        Bytes file;
        int32_t result;
        const char* line;
    };
    std::vector<Case> cases;
    // The writer writes all four hunks: a file without them was cut.
    cases.push_back({"head only", head(), 0, "**! GI file truncated\n"});
    {
        Bytes b = head();
        b.push_back('I');
        b.push_back('R');
        cases.push_back({"hunk head cut after two bytes", b, 0, "**! GI file truncated\n"});
    }
    {
        Parts p;
        Bytes b = save(p);
        putU32(b, chunkTag("ABCD"));
        putU64(b, 0);
        cases.push_back({"ABCD/0", b, 1, "**! Unknown GI file hunk ABCD/0\n*** Loaded GI file 'f.gis'\n"});
        b.resize(b.size() - 5);
        cases.push_back({"a fifth hunk's head cut", b, 0, "**! GI file truncated\n"});
    }
    {
        Bytes b = head();
        putU32(b, chunkTag("ABCD"));
        putU64(b, 16);
        b.resize(b.size() + 16, 0);
        cases.push_back({"ABCD/16", b, 0, "**! Unknown GI file hunk ABCD/16\n**! Hunk ABCD/16 misaligned (-16)\n"});
    }
    {
        Bytes b = head();
        b[0] = 'B', b[1] = 'A', b[2] = 'D', b[3] = '_';
        cases.push_back({"unfinished", b, 0, "**! Bad file format (f.gis).\n"});
    }
    {
        Bytes b = head();
        b[4] = 'x';
        cases.push_back({"version", b, 0, "**! Bad file version (f.gis).\n"});
    }
    {
        Parts p;
        const Bytes f = save(p);
        Bytes b(f.begin(), f.begin() + 8);
        const Bytes irgr = hunks(f)[0].second;
        // Four bytes more than the reader takes, then four fewer.
        putU32(b, chunkTag("IRGR"));
        putU64(b, irgr.size() + 4);
        b.insert(b.end(), irgr.begin(), irgr.end());
        b.resize(b.size() + 4, 0);
        cases.push_back({"IRGR long", b, 0, "**! Hunk IRGR/21 misaligned (-4)\n"});
        Bytes c(f.begin(), f.begin() + 8);
        putU32(c, chunkTag("IRGR"));
        putU64(c, irgr.size() - 4);
        c.insert(c.end(), irgr.begin(), irgr.end() - 4);
        // The cache's reader refuses a payload below its fixed part unread.
        cases.push_back({"IRGR short", c, 0, "**! Hunk IRGR/13 misaligned (-13)\n"});
    }
    for (const Case& c : cases) {
        Parts p;
        const Loaded l = load(p, c.file);
        EXPECT_EQ(l.result, c.result) << c.what << "\n" << l.log;
        EXPECT_NE(l.log.find(c.line), std::string::npos) << c.what << "\n" << l.log;
    }
}

// A file cut anywhere (every length from its head to one byte short, as a
// full disk or an interrupted copy leaves it) fails its load with a "**! "
// line saying so: none of them is "Loaded".
TEST(GiCache, EveryCutOfAFileFailsItsLoad)
{
    Parts p;
    phtest::fill(p.maps.global, phtest::uniformCube(12, 5));
    std::vector<SssSample> s(3);
    for (size_t i = 0; i < s.size(); ++i) {
        s[i].position = Vec3f{float(i), 0, 0};
        s[i].normal = Vec3f{0, 0, 1};
        s[i].area = 1.0f;
    }
    p.sss.build(s, 2, 20);
    const Bytes whole = save(p);
    {
        Parts q;
        ASSERT_EQ(load(q, whole).result, 1);
    }
    for (size_t n = 0; n < whole.size(); ++n) {
        Parts q;
        const Loaded l = load(q, Bytes(whole.begin(), whole.begin() + long(n)));
        EXPECT_EQ(l.result, 0) << n << " bytes\n" << l.log;
        EXPECT_EQ(l.log.find("*** Loaded"), std::string::npos) << n << " bytes\n" << l.log;
        EXPECT_NE(l.log.find("**! "), std::string::npos) << n << " bytes\n" << l.log;
        if (n > 8) {
            EXPECT_NE(l.log.find("**! GI file truncated"), std::string::npos) << n << " bytes\n" << l.log;
        }
    }
}

// Photon maps whose values make no sense (one flipped byte made the
// precached radius 1.1e-41, far below what positions near 2 can tell apart)
// fail the load with a line naming the value; the maps stay empty. The same
// file with sound values loads.
TEST(GiCache, PhotonValuesThatMakeNoSenseFailTheLoad)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(Parts&)> damage;
        const char* line;
    };
    const Case cases[] = {
        {"sound", [](Parts&) {}, nullptr},
        {"radius 1.1e-41", [](Parts& p) { p.maps.analysis.precached.radius = 1.1e-41f; },
         "**! GI file damaged: hunk PHOT precached radius 1.1e-41 is no length (below 1.18e-38)\n"},
        {"radius 1.1e-41 without photons",
         [](Parts& p) {
             p.maps.global.clear();
             p.maps.analysis.precached.radius = 1.1e-41f;
         },
         "**! GI file damaged: hunk PHOT precached radius 1.1e-41 is no length"},
        {"radius 1e-30", [](Parts& p) { p.maps.analysis.precachedIndirect.radius = 1e-30f; },
         "precached indirect radius 1e-30 is below the precision of photons 2 from the origin\n"},
        {"radius not a number", [nan](Parts& p) { p.maps.analysis.precachedSmooth.radius = nan; },
         "precached smoothing radius nan"},
        {"radius below 0", [](Parts& p) { p.maps.analysis.precachedIndirectSmooth.radius = -0.5f; },
         "precached indirect smoothing radius -0.5"},
        {"filter size infinite", [inf](Parts& p) { p.maps.analysis.global.maxFilterSize = inf; },
         "global filter holds inf"},
        {"filter growing for ever",
         [](Parts& p) {
             PhotonFilterSettings& f = p.maps.analysis.caustics;
             f.minFilterSize = 1e-3f, f.maxFilterSize = 1e3f, f.growth = 1.0000001f;
         },
         "caustics filter grows by"},
        {"deposit count", [](Parts& p) { p.maps.global.depositCount = uint64_t(1) << 60; },
         "deposit count 1152921504606846976"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parts p;
        phtest::fill(p.maps.global, {{-1, 0, -1}, {1, 2, 1}, {0.5f, 1, 0}, {-0.25f, 0.5f, 0.75f}});
        p.maps.analysis.precached.radius = 0.05f;
        c.damage(p);
        Parts q;
        const Loaded l = load(q, save(p));
        if (!c.line) {
            EXPECT_EQ(l.result, 1) << l.log;
            EXPECT_EQ(q.maps.global.photonCount, 4u);
            continue;
        }
        EXPECT_EQ(l.result, 0) << l.log;
        EXPECT_NE(l.log.find(c.line), std::string::npos) << l.log;
        EXPECT_EQ(l.log.find("*** Loaded"), std::string::npos) << l.log;
        EXPECT_EQ(q.maps.global.photonCount, 0u);
        EXPECT_EQ(l.loaded & GI_HUNK_PHOTONS, 0u);
    }
    // A photon whose position is not a number (its bytes patched in place).
    Parts p;
    phtest::fill(p.maps.global, {{-1, 0, -1}, {1, 2, 1}});
    const Bytes f = save(p);
    auto h = hunks(f);
    ASSERT_EQ(h[1].first, chunkTag("PHOT"));
    // The global map's first photon: after the filters (64 bytes), the counts
    // (16) and its power (12), its x.
    Bytes& phot = h[1].second;
    const size_t x = 64 + 16 + 12;
    phot[x] = 0x7F, phot[x + 1] = 0xC0, phot[x + 2] = 0, phot[x + 3] = 0;
    Bytes b = head();
    for (const auto& hunk : h) {
        putU32(b, hunk.first);
        putU64(b, hunk.second.size());
        b.insert(b.end(), hunk.second.begin(), hunk.second.end());
    }
    ASSERT_EQ(b.size(), f.size());
    Parts q;
    const Loaded l = load(q, b);
    EXPECT_EQ(l.result, 0) << l.log;
    EXPECT_NE(l.log.find("**! GI file damaged: hunk PHOT photon 0 of 2 is not finite"), std::string::npos) << l.log;
}

TEST(GiCache, OptionsChooseTreeStructureAndSubsurfaceCache)
{
    Parts p;
    phtest::fill(p.maps.global, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}});
    std::vector<SssSample> s(1);
    s[0].normal = Vec3f{0, 0, 1};
    s[0].area = 1.0f;
    p.sss.build(s, 8, 20);
    // Without options: no tree structure, no subsurface cache.
    const auto none = hunks(save(p, 0));
    EXPECT_EQ(none[3].second, Bytes{0});
    EXPECT_EQ(none[1].second.size(), 166u + 3 * 27);
    // The default options write both: two 5-byte nodes for three photons.
    const auto all = hunks(save(p));
    EXPECT_GT(all[3].second.size(), 1u);
    EXPECT_EQ(all[1].second.size(), 166u + 3 * 27 + 2 * 5);
}

TEST(PhotonHunk, SectionSizesAndRebuiltTrees)
{
    struct Case {
        size_t photons;
        bool tree;
        size_t globalSection;
    };
    // N = 0: 17 bytes; one photon: 16 + 27 + 1; three: two 5-byte nodes.
    for (const Case c : {Case{0, true, 17}, Case{1, true, 16 + 27 + 1}, Case{3, true, 16 + 81 + 1 + 10},
                         Case{3, false, 16 + 81 + 1}}) {
        PhotonMaps maps;
        PhotonMapRecord settings;
        maps.settings = &settings;
        std::vector<Vec3f> pts;
        for (size_t i = 0; i < c.photons; ++i) pts.push_back(Vec3f{float(i), float(i * i), 1});
        phtest::fill(maps.global, pts);
        cext_ram out;
        ASSERT_TRUE(maps.writeHunk(out, c.tree, nullptr));
        EXPECT_EQ(out.size(), 64 + c.globalSection + 5 * 17) << c.photons;
        out.setPosition(0);
        PhotonMaps back;
        back.settings = &settings;
        testutil::CaptureStream log;
        ASSERT_TRUE(back.readHunk(out, nullptr, &log));
        EXPECT_EQ(out.tell(), out.size());
        EXPECT_EQ(back.global.photonCount, c.photons);
        const bool rebuilt = log.text().find("*** Rebuilding KD (3 photons)\n") != std::string::npos;
        EXPECT_EQ(rebuilt, c.photons == 3 && !c.tree) << log.text();
    }
}

TEST(PhotonHunk, LoadedMapsAnswerLikeTheSavedOnes)
{
    Parts p;
    phtest::fill(p.maps.global, phtest::uniformCube(2000, 5), {0.5f, 0.25f, 1});
    phtest::fill(p.maps.caustics, phtest::clustered(300, 9), {2, 2, 2}, {0, 1, 0});
    p.maps.analysis.global.minFilterSize = 0.75f;
    const Bytes first = save(p);
    Parts q;
    ASSERT_EQ(load(q, first).result, 1);
    EXPECT_EQ(save(q), first);
    EXPECT_EQ(q.maps.analysis.global.minFilterSize, 0.75f);
    EXPECT_EQ(q.maps.analysis.flags, 0u);
    for (const Vec3f x : phtest::uniformCube(20, 77)) {
        PhotonNeighbour a[8], b[8];
        const int na = p.maps.global.nearestK(x, 8, a, 3.0f), nb = q.maps.global.nearestK(x, 8, b, 3.0f);
        ASSERT_EQ(na, nb);
        for (int k = 0; k < na; ++k) {
            EXPECT_EQ(a[k].distanceSq, b[k].distanceSq);
            EXPECT_EQ(a[k].photon->power, b[k].photon->power);
        }
    }
}

// Photons on the five walls of a box (many share a coordinate exactly, as
// photons on axis-aligned walls do) and a few in the air: above the balance
// limit the large ranges split at the mean, the smaller ones at the median
// with ties on both sides of the split.
std::vector<Vec3f> wallPhotons(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<Vec3f> v(n);
    for (size_t i = 0; i < n; ++i) {
        const float a = u(rng), b = u(rng) + 1.0f, c = u(rng);
        switch (rng() % 6) {
        case 0: v[i] = {a, 0.0f, c}; break;   // floor
        case 1: v[i] = {a, 2.0f, c}; break;   // ceiling
        case 2: v[i] = {a, b, 1.0f}; break;   // back
        case 3: v[i] = {-1.0f, b, c}; break;  // left
        case 4: v[i] = {1.0f, b, c}; break;   // right
        default: v[i] = {a, b, c}; break;
        }
    }
    return v;
}

// Save -> load -> save gives the same bytes: the loaded tree is the one that
// was saved (its axes, splits and photon order), not one built again.
TEST(PhotonHunk, ReloadedLargeMapsSaveTheSameBytes)
{
    struct Case {
        const char* name;
        int64_t balanceLimit;  // -1: median splits only
        uint8_t storageMode;
    };
    for (const Case c : {Case{"mean and median splits", 100000, 1}, Case{"median splits only", -1, 1},
                         Case{"copy storage", 100000, 2}, Case{"pointer storage", 100000, 0}}) {
        Parts p;
        p.photonSettings.kdBalanceMaxPhotons = c.balanceLimit;
        p.photonSettings.kdStorageMode = c.storageMode;
        phtest::fill(p.maps.global, wallPhotons(150000, 11), {0.5f, 0.25f, 1});
        phtest::fill(p.maps.caustics, wallPhotons(5000, 12), {2, 2, 2}, {0, 1, 0});
        const Bytes first = save(p);
        Parts q;
        q.photonSettings = p.photonSettings;
        const Loaded l = load(q, first);
        ASSERT_EQ(l.result, 1) << c.name << "\n" << l.log;
        EXPECT_EQ(l.log.find("Rebuilding"), std::string::npos) << c.name;
        EXPECT_EQ(q.maps.global.photonCount, 150000u);
        const Bytes second = save(q);
        ASSERT_EQ(second.size(), first.size()) << c.name;
        EXPECT_TRUE(second == first) << c.name;
        // The reloaded tree answers as the saved one.
        for (const Vec3f x : wallPhotons(50, 13)) {
            PhotonNeighbour a[16], b[16];
            const int na = p.maps.global.nearestK(x, 16, a, 0.2f), nb = q.maps.global.nearestK(x, 16, b, 0.2f);
            ASSERT_EQ(na, nb) << c.name;
            for (int k = 0; k < na; ++k) EXPECT_EQ(a[k].distanceSq, b[k].distanceSq) << c.name;
        }
    }
}

// A stored tree that does not fit its photons (a split no photon order
// agrees with) fails the load and leaves the maps empty.
TEST(PhotonHunk, ATreeThatDoesNotFitItsPhotonsFailsTheLoad)
{
    PhotonMaps maps;
    PhotonMapRecord settings;
    maps.settings = &settings;
    phtest::fill(maps.global, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    cext_ram out;
    ASSERT_TRUE(maps.writeHunk(out, true, nullptr));
    Bytes b(out.data(), out.data() + out.size());
    // The root splits x at 2; along y, where every photon lies at 0, no
    // order of these photons has a left half below 2 and a right half above.
    const size_t root = 64 + 16 + 4 * 27 + 1;
    ASSERT_EQ(b[root], 0u);
    b[root] = 1;
    cext_ram in(b.data(), b.size());
    PhotonMaps back;
    back.settings = &settings;
    EXPECT_FALSE(back.readHunk(in, nullptr, nullptr));
    EXPECT_EQ(back.global.photonCount, 0u);
}

TEST(GiCache, DamagedFilesNeverCrash)
{
    Parts p;
    phtest::fill(p.maps.global, phtest::uniformCube(40, 3));
    std::vector<SssSample> s;
    for (int i = 0; i < 20; ++i) {
        SssSample x;
        x.position = Vec3f{float(i), 0, 0};
        x.normal = Vec3f{0, 0, 1};
        x.area = 1.0f;
        s.push_back(x);
    }
    p.sss.build(s, 2, 20);
    p.sss.computeIrradiance(nullptr);
    const Bytes good = save(p);
    std::mt19937 rng(2024);
    for (int round = 0; round < 300; ++round) {
        Bytes b = good;
        const int edits = 1 + int(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            const size_t at = 8 + rng() % (b.size() - 8);
            switch (rng() % 3) {
            case 0: b[at] = uint8_t(rng()); break;
            case 1: b[at] = 0xFF; break;
            default: b.resize(at); break;
            }
            if (b.size() <= 8) break;
        }
        Parts q;
        const Loaded l = load(q, b);
        EXPECT_TRUE(l.result == 0 || l.result == 1);
    }
}
