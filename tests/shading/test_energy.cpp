// Energy tables: built by the test surface, written to the GI cache hunk and
// read back; records with wrong counts, cut short or corrupt fail cleanly and
// leave no half-read tables. Bitmaps run through a group's init set.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/stream.h"
#include "geometry/shapes/triangles.h"
#include "image/bitmap.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_energy.h"
#include "tests/fakeholderscene.h"

namespace {

using testutil::FakeHolderScene;

struct EnergyScene {
    FakeHolderScene fake;
    SceneHolder holder{&fake};
    SurfaceNrgTest checker{0.25f, 0};
    SurfaceNrgTest stripes{0.5f, 100};
    s_default plain;
    ObjectHolder* group = nullptr;

    // Objects 0 and 2 keep tables, 1 and 3 do not; extra adds more without.
    explicit EnergyScene(int extra = 0)
    {
        holder.createGroup("other", nullptr, false);  // objects without tables: not written
        ObjectHolder* o = holder.findGroup("other");
        add(o, &plain, 0);
        group = holder.createGroup("e", nullptr, false);
        add(group, &checker, 0);
        add(group, &plain, 1);
        add(group, &stripes, 2);
        add(group, &plain, 3);
        for (int i = 0; i < extra; ++i) add(group, &plain, 4 + i);
    }
    void add(ObjectHolder* g, Surface* s, int i)
    {
        sh_triangle* t = newTriangle(false, g->shapePool());
        t->setPoints({float(i), 0, 0}, {float(i) + 1, 0, 0}, {float(i), 1, 0});
        ASSERT_NE(g->addObject(t, s, nullptr), nullptr);
    }
    ShapeObject* object(int i)
    {
        ShapeObject* found = nullptr;
        int k = 0;
        group->forEachObject([&](ShapeObject* o) {
            if (k++ == i) found = o;
        });
        return found;
    }
    std::vector<float> table(int i)
    {
        ShapeObject* o = object(i);
        if (!energytable::has(o)) return {};
        const ShapeObjectCache* c = o->extras->cache;
        const float* v = static_cast<const float*>(c->cells);
        return std::vector<float>(v, v + size_t(c->width) * size_t(c->height) * 3);
    }
    std::vector<uint8_t> save()
    {
        cext_ram out;
        EXPECT_TRUE(holder.saveEnergy(out));
        return std::vector<uint8_t>(out.data(), out.data() + out.size());
    }
    bool load(const std::vector<uint8_t>& bytes)
    {
        std::vector<uint8_t> copy(bytes);
        cext_ram in(copy.empty() ? nullptr : copy.data(), copy.size());
        return holder.loadEnergy(in);
    }
};

void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k) b[at + k] = uint8_t(v >> (24 - 8 * k));
}
void putU64(std::vector<uint8_t>& b, size_t at, uint64_t v)
{
    for (int k = 0; k < 8; ++k) b[at + k] = uint8_t(v >> (56 - 8 * k));
}

TEST(EnergyTables, TestSurfaceBuildsCheckerTables)
{
    EnergyScene s;
    // A triangle of extent sqrt 2 in cells of 0.25: 6 x 6 cells.
    std::vector<float> t = s.table(0);
    ASSERT_EQ(t.size(), 6u * 6u * 3u);
    EXPECT_EQ(t[0], 1.0f);
    EXPECT_EQ(t[3], 0.3f);       // (1, 0)
    EXPECT_EQ(t[6 * 3 + 3], 1.0f);  // (1, 1)
    std::vector<float> st = s.table(2);
    ASSERT_EQ(st.size(), 3u * 3u * 3u);
    EXPECT_EQ(st[0], 1.0f);
    EXPECT_EQ(st[3], 0.4f);
    EXPECT_EQ(st[3 * 3], 0.4f);
    EXPECT_TRUE(s.table(1).empty());
    // A cell size of 0 has nothing to build: the object is refused.
    SurfaceNrgTest none(0.0f, 0);
    sh_triangle* tri = newTriangle(false, s.group->shapePool());
    tri->setPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(s.group->addObject(tri, &none, nullptr), nullptr);
}

TEST(EnergyTables, RoundTripThroughTheHunk)
{
    EnergyScene s;
    std::vector<float> t0 = s.table(0), t2 = s.table(2);
    std::vector<uint8_t> bytes = s.save();
    // One record (group "e"), then the closing 0.
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[8])), "e");
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 8, bytes.end()), std::vector<uint8_t>(8, 0));

    s.group->dropObjectCaches();
    EXPECT_TRUE(s.table(0).empty());
    ASSERT_TRUE(s.load(bytes));
    EXPECT_EQ(s.table(0), t0);
    EXPECT_EQ(s.table(2), t2);
    EXPECT_TRUE(s.table(1).empty());
    EXPECT_EQ(s.save(), bytes);

    // Into another scene of the same layout.
    EnergyScene other;
    other.group->dropObjectCaches();
    ASSERT_TRUE(other.load(bytes));
    EXPECT_EQ(other.table(2), t2);
}

TEST(EnergyTables, NothingCachedWritesOnlyTheEnd)
{
    EnergyScene s;
    s.group->dropObjectCaches();
    EXPECT_EQ(s.save(), std::vector<uint8_t>(8, 0));
    EXPECT_TRUE(s.load(std::vector<uint8_t>(8, 0)));
}

TEST(EnergyTables, RecordsOfMissingGroupsAreSkipped)
{
    EnergyScene s;
    std::vector<uint8_t> bytes = s.save();
    FakeHolderScene fake;
    SceneHolder empty(&fake);
    cext_ram in(bytes.data(), bytes.size());
    EXPECT_TRUE(empty.loadEnergy(in));
}

TEST(EnergyTables, WrongObjectCountFails)
{
    EnergyScene s;
    std::vector<uint8_t> bytes = s.save();
    EnergyScene bigger(1);
    EXPECT_FALSE(bigger.load(bytes));
    EXPECT_TRUE(bigger.table(0).empty());
}

TEST(EnergyTables, TruncatedHunksFail)
{
    EnergyScene s;
    std::vector<uint8_t> bytes = s.save();
    // Every cut but the one that drops only the closing 0 ends with an
    // error, and no table of the cut record appears.
    s.group->dropObjectCaches();
    for (size_t n = 0; n + 8 < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(s.load(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n))));
        EXPECT_TRUE(s.table(0).empty());
        EXPECT_TRUE(s.table(2).empty());
    }
}

TEST(EnergyTables, CorruptRecordsFail)
{
    EnergyScene s;
    const std::vector<uint8_t> good = s.save();
    // Offsets: size 0, name 8 ("e\0"), count 10, first index 18, then the
    // first table: presence 26, width 30, height 34, cells from 38.
    const size_t table0 = 12 + 6 * 6 * 12;  // presence, two sizes and the cells
    const size_t index2 = 26 + table0;
    struct Case {
        const char* what;
        void (*edit)(std::vector<uint8_t>&, size_t index2);
    };
    const Case cases[] = {
        {"presence flag not 1", [](std::vector<uint8_t>& b, size_t) { putU32(b, 26, 2); }},
        {"table larger than the record", [](std::vector<uint8_t>& b, size_t) { putU32(b, 30, 7); }},
        {"huge table", [](std::vector<uint8_t>& b, size_t) { putU32(b, 30, 0x7fffffff); }},
        {"zero width", [](std::vector<uint8_t>& b, size_t) { putU32(b, 30, 0); }},
        {"index not growing", [](std::vector<uint8_t>& b, size_t i2) { putU64(b, i2, 0); }},
        {"index beyond the count", [](std::vector<uint8_t>& b, size_t i2) { putU64(b, i2, 9); }},
        {"object without a table", [](std::vector<uint8_t>& b, size_t i2) { putU64(b, i2, 1); }},
        {"record size beyond the stream", [](std::vector<uint8_t>& b, size_t) { putU64(b, 0, ~uint64_t(0) >> 1); }},
        {"name without its end", [](std::vector<uint8_t>& b, size_t) {
             // The record claims only the name's first byte.
             std::vector<uint8_t> r(b.begin(), b.begin() + 9);
             putU64(r, 0, 1);
             r.insert(r.end(), 8, 0);
             b = r;
         }},
        {"bytes after the terminator", [](std::vector<uint8_t>& b, size_t) {
             uint64_t size = 0;
             for (int k = 0; k < 8; ++k) size = size << 8 | b[size_t(k)];
             putU64(b, 0, size + 4);
             b.insert(b.begin() + long(8 + size), 4, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        c.edit(bad, index2);
        EXPECT_FALSE(s.load(bad));
        EXPECT_TRUE(s.table(0).empty());
    }
    EXPECT_TRUE(s.load(good));
    EXPECT_FALSE(s.table(0).empty());
}

// ---- bitmaps in an init set ----

class CountingBitmap : public Bitmap {
public:
    int32_t raytraceInit(int32_t f) override
    {
        ++inits;
        flags = uint32_t(f);
        return Bitmap::raytraceInit(f);
    }
    using Bitmap::raytraceInit;
    int inits = 0;
    uint32_t flags = 0;
};

TEST(InitableSet, BitmapsArePreparedOncePerPass)
{
    CountingBitmap* a = new CountingBitmap;
    a->retain();
    {
        ObjectHolder g;
        ObjectRef r;
        r.assignCounted(a);
        g.addInitable(r, bitmapInitMipLevels);
        g.addInitable(r, bitmapInitMipLevels);
        EXPECT_EQ(g.initables.count(), 1u);
        EXPECT_EQ(g.raytraceInit(GROUP_INIT_OTHERS), 1);
        EXPECT_EQ(a->inits, 1);
        EXPECT_EQ(a->flags, uint32_t(bitmapInitMipLevels));
        // The base bitmap cannot build a bump companion: the group fails.
        g.addInitable(r, bitmapInitBump);
        EXPECT_EQ(g.raytraceInit(GROUP_INIT_OTHERS), 0);
    }
    EXPECT_EQ(a->useCount(), 1);
    a->release();
}

}  // namespace
