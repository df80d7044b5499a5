// The compiled octree image, read back by an independent decoder that walks
// the header, the nodes, their shape lists and references, for both image
// settings and both byte orders, and compares everything with the octree it
// was made from; the engine octree cache.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "geometry/shapes/quadrics.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/enginetrees.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/rebiner.h"
#include "tests/capturestream.h"

namespace {

// group owns the holder and its shape pool, while list() hands out the address of the separate
// holder pointer. That pointer must be set before list() is called, and the Soup must outlive any
// list made from it.
struct Soup {
    std::unique_ptr<ObjectHolder> group{new ObjectHolder};
    // A fixed seed gives the same triangles on each run with one library. ASSERT leaves only this
    // function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void triangles(int n, uint32_t seed)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(-4.0f, 4.0f);
        for (int i = 0; i < n; ++i) {
            const Vec3f a{u(rng), u(rng), u(rng)};
            const Vec3f b = a + Vec3f{0.3f, 0.1f * u(rng), 0.05f};
            const Vec3f c = a + Vec3f{0.02f, 0.3f, 0.1f * u(rng)};
            sh_triangle* t = newTriangle(false, group->shapePool());
            ASSERT_NE(t, nullptr);
            t->setPoints(a, b, c);
            ASSERT_NE(group->addObject(t, nullptr, nullptr, 0), nullptr);
        }
    }
    ObjectHolderList list() { return ObjectHolderList{&holder, 1}; }
    ObjectHolder* holder = nullptr;
};

// Reads an image as its settings describe it.
class Decoder {
public:
    // The image is held by reference and must outlive the decoder; the settings are copied.
    Decoder(const EngineSceneBinary& b) : bin(b), s(b.settings) {}

    // Rounds up to a multiple of a, which need not be a power of two: alignUp(13, 8) is 20 / 8 * 8
    // = 16. An alignment of 0 or 1 leaves v unchanged.
    static uint64_t alignUp(uint64_t v, int32_t a) { return a > 1 ? (v + uint64_t(a) - 1) / uint64_t(a) * uint64_t(a) : v; }
    // Builds the value with shifts, so the byte order of the machine running the test plays no
    // part. Bytes 12 34 (hex) give 0x1234 when big-endian and 0x3412 otherwise.
    uint64_t raw(uint64_t at, int bytes) const
    {
        EXPECT_LE(at + uint64_t(bytes), bin.image.size());
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            const uint64_t byte = bin.image[size_t(at) + size_t(i)];
            v |= byte << (s.bigEndian ? 8 * (bytes - 1 - i) : 8 * i);
        }
        return v;
    }
    float f32(uint64_t& at) const
    {
        at = alignUp(at, s.floatAlign);
        const uint32_t bits = uint32_t(raw(at, 4));
        at += 4;
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    // The target of the reference at `at` (advanced past it); ~0 for null.
    uint64_t ref(uint64_t& at) const
    {
        at = alignUp(at, s.refAlign);
        const uint64_t v = raw(at, 8);
        // Offsets are relative to the aligned position of the reference itself, so it is kept
        // before at moves on by refSize.
        const uint64_t field = at;
        at += uint64_t(s.refSize);
        if (v == 0) return ~uint64_t(0);
        // The stored value is 2^63 plus the signed distance from field to target, which keeps zero
        // free for null. With field 16 and target 80 it is 2^63 + 64, decoding to 80; a backward
        // reference stores less than 2^63 and unsigned wraparound still gives the right target.
        return v - (uint64_t(1) << 63) + field;
    }
    Vec3f vec(uint64_t& at) const
    {
        at = alignUp(at, s.vectorAlign);
        float f[4] = {0, 0, 0, 0};
        for (int i = 0; i < s.vectorWidth; ++i) f[i] = f32(at);
        if (s.vectorWidth == 4) {
            EXPECT_EQ(std::memcmp(&f[3], &f[2], 4), 0) << "x, y, z, z";
        }
        return Vec3f{f[0], f[1], f[2]};
    }

    // Walks a node and its subtree against the host node.
    void node(uint64_t at, OctreeNode* host, uint64_t parentAt)
    {
        ++nodes;
        // Children must name this position as their parent, and the shape list offset counts from
        // it, so it is saved before any alignment.
        const uint64_t start = at;
        at = alignUp(at, s.nodeBoxAlign);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f32(at), host->box.lo[i]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f32(at), host->box.hi[i]);
        EXPECT_EQ(ref(at), parentAt);
        // Kind, level, child index and list offset are single bytes, so byte order does not affect
        // them.
        const uint8_t kind = uint8_t(raw(at, 1)), level = uint8_t(raw(at + 1, 1)), child = uint8_t(raw(at + 2, 1));
        const uint8_t list = uint8_t(raw(at + 3, 1));
        at += 4;
        EXPECT_EQ(kind, host->kind);
        EXPECT_EQ(level, host->level);
        EXPECT_EQ(child, host->childIndex);
        at = alignUp(at, std::max(s.nodeBoxAlign, s.refAlign));
        if (kind < NODE_LEAF) {
            for (int i = 0; i < host->slotCount(); ++i) {
                const uint64_t c = ref(at);
                OctreeNode* h = host->slots()[i];
                // Null slots must agree on both sides before descending. A failed ASSERT returns
                // from this call only; the recorded failure is picked up by the check around
                // walk().
                ASSERT_EQ(c == ~uint64_t(0), h == nullptr);
                if (h) node(c, h, start);
            }
        } else if (kind == NODE_LINKED) {
            // The link targets are not compared, but reading them checks that they lie inside the
            // image. The list is located from start, so the position reached here is not needed.
            for (int i = 0; i < 6; ++i) ref(at);
        }
        ShapeListView shapes = host->list();
        ASSERT_EQ(list != 0, shapes != nullptr);
        if (!shapes) return;
        // The offset is one byte, so a list begins at most 255 bytes after its node; zero means
        // there is no list.
        uint64_t l = start + list;
        // Both lists are walked in step and the null check below proves they end together. The
        // cast relies on the key admitting only triangles.
        for (ShapeListView p = shapes; *p; ++p) shape(ref(l), static_cast<sh_triangle*>(*p));
        EXPECT_EQ(ref(l), ~uint64_t(0));
    }

    void shape(uint64_t at, sh_triangle* t)
    {
        // Counts references, not distinct shapes: a triangle listed in several leaves counts each
        // time, as in countNodes().
        ++shapes;
        at = alignUp(at, s.floatAlign);
        at = alignUp(at, s.u16Align);
        const uint32_t first = uint32_t(raw(at, 2)), second = uint32_t(raw(at + 2, 2));
        at += 4;
        // The type is read as two 16-bit halves, with the high half first only when big-endian.
        // For 0x00020001 the halves are 2, 1 in big-endian order and 1, 2 in little-endian order.
        const uint32_t type = s.bigEndian ? (first << 16 | second) : (second << 16 | first);
        EXPECT_EQ(int32_t(type), t->typeId());
        at = alignUp(at, s.pointerAlign);
        // The image stores an index into bin.objects in place of an owner pointer, so it is
        // range-checked before use.
        const uint64_t index = raw(at, 8);
        at += 8;
        ASSERT_LT(index, bin.objects.size());
        EXPECT_EQ(bin.objects[size_t(index)], t->owner);
        // Declarators in one declaration are initialised left to right, so the three reads advance
        // at in order. Function arguments would give no such guarantee.
        const Vec3f c0 = vec(at), c1 = vec(at), c2 = vec(at);
        EXPECT_EQ(std::memcmp(&c0, &t->c0, sizeof c0), 0);
        EXPECT_EQ(std::memcmp(&c1, &t->c1, sizeof c1), 0);
        EXPECT_EQ(std::memcmp(&c2, &t->c2, sizeof c2), 0);
    }

    void walk(Octree& o)
    {
        // Offset 0 holds a reference to the header, from which everything else is reached.
        uint64_t at = 0;
        const uint64_t header = ref(at);
        ASSERT_NE(header, ~uint64_t(0));
        at = alignUp(header, s.vectorAlign);
        EXPECT_EQ(at, header);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f32(at), o.bounds.lo[i]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f32(at), o.bounds.hi[i]);
        uint64_t unbounded = ref(at);
        const uint64_t root = ref(at);
        ASSERT_NE(unbounded, ~uint64_t(0));
        EXPECT_EQ(ref(unbounded), ~uint64_t(0));   // no unbounded shapes
        ASSERT_NE(root, ~uint64_t(0));
        // The root's parent is the placeholder: kind 0 with null children.
        uint64_t p = root;
        // The box is eight floats, 32 bytes, and the parent reference follows it. It is read ahead
        // because node() needs the expected parent when it visits the root.
        p = alignUp(p, s.nodeBoxAlign) + 32;
        placeholder = ref(p);
        ASSERT_NE(placeholder, ~uint64_t(0));
        node(root, o.rootNode(), placeholder);
    }

    const EngineSceneBinary& bin;
    RebinerSettings s;
    int nodes = 0, shapes = 0;
    uint64_t placeholder = 0;
};

// Adds to shapes without resetting it, so the caller starts it at zero. The node itself counts as
// one and null slots are skipped.
int countNodes(OctreeNode* n, int& shapes)
{
    int c = 1;
    if (ShapeListView l = n->list())
        for (; *l; ++l) ++shapes;
    if (n->kind < NODE_LEAF)
        for (int i = 0; i < n->slotCount(); ++i)
            if (n->slots()[i]) c += countNodes(n->slots()[i], shapes);
    return c;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        soup.holder = soup.group.get();
        ASSERT_NO_FATAL_FAILURE(soup.triangles(400, 7));
        octreeSettingsDefaults(key.settings);
        // Set after the defaults are filled in, so that they cannot overwrite it.
        key.settings.flags = OCT_LINKS;
        key.include = 2;
        key.exclude = 0;
    }
    Soup soup;
    EngineOctreeKey key;
    EngineTrees trees;
};

TEST_F(ImageTest, DecoderFindsTheWholeTreeInEveryLayout)
{
    Octree* o = trees.octreeFor(key, soup.list(), nullptr, 1, nullptr);
    ASSERT_NE(o, nullptr);
    int hostShapes = 0;
    const int hostNodes = countNodes(o->rootNode(), hostShapes);
    // Makes sure the tree has really split; a lone leaf would leave the child references untested.
    ASSERT_GT(hostNodes, 8);
    for (const RebinerSettings& set : {RebinerSettings(), RebinerSettings::engines(0), RebinerSettings::engines(1)}) {
        auto* log = new testutil::CaptureStream();
        // The test holds its own reference so that the text can still be read after the call.
        log->retain();
        const EngineSceneBinary* b = trees.sceneBinaryFor(key, set, nullptr, soup.list(), nullptr, 1, log);
        ASSERT_NE(b, nullptr);
        // rfind with position 0 matches only at the start, making this a prefix test.
        EXPECT_EQ(log->text().rfind("*** Relocating objects=400/", 0), 0u) << log->text();
        log->release();
        // A new decoder for each layout starts the node and shape counters at zero.
        Decoder d(*b);
        ASSERT_NO_FATAL_FAILURE(d.walk(*o));
        EXPECT_EQ(d.nodes, hostNodes);
        EXPECT_EQ(d.shapes, hostShapes);
        EXPECT_EQ(b->objects.size(), 400u);
        // The placeholder's two child references are null: all-zero bytes.
        uint64_t at = Decoder::alignUp(d.placeholder, set.nodeBoxAlign) + 32;
        EXPECT_EQ(d.ref(at), ~uint64_t(0));
        // Skips the four single-byte fields after the parent reference, then aligns: from 40, 44
        // rounds up to 48. The 16 bytes there are two 8-byte references.
        at = Decoder::alignUp(at + 4, 8);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(b->image[size_t(at) + size_t(i)], 0);
    }
    // Equal key and settings answer the cached image.
    EXPECT_EQ(trees.sceneBinaryFor(key, RebinerSettings(), nullptr, soup.list(), nullptr, 1, nullptr),
              trees.sceneBinaryFor(key, RebinerSettings(), nullptr, soup.list(), nullptr, 1, nullptr));
    // One image for each of the three settings; the repeated requests above add none.
    EXPECT_EQ(trees.imageCount(), 3u);
}

TEST_F(ImageTest, ByteOrderOfFloatsAndReferences)
{
    Octree* o = trees.octreeFor(key, soup.list(), nullptr, 1, nullptr);
    ASSERT_NE(o, nullptr);
    const EngineSceneBinary* le = trees.sceneBinaryFor(key, RebinerSettings::engines(0), o, soup.list(), nullptr, 1, nullptr);
    const EngineSceneBinary* be = trees.sceneBinaryFor(key, RebinerSettings::engines(1), o, soup.list(), nullptr, 1, nullptr);
    ASSERT_TRUE(le && be);
    ASSERT_EQ(le->image.size(), be->image.size());
    // The root slot: the same reference, bytes reversed.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(le->image[size_t(i)], be->image[size_t(7 - i)]);
    // The header's first float (bounds min x): the 32-bit pattern, most
    // significant byte first when big-endian.
    Decoder d(*le);
    uint64_t at = 0;
    // The offset decoded from the little-endian image serves both, since the loop above showed
    // their root slots hold the same reference.
    const uint64_t header = d.ref(at);
    uint32_t bits;
    std::memcpy(&bits, &o->bounds.lo[0], 4);
    for (int i = 0; i < 4; ++i) {
        // Shifting the bit pattern keeps the check independent of the host. For 1.0f, 0x3F800000,
        // the little-endian bytes are 00 00 80 3F and the big-endian ones 3F 80 00 00.
        EXPECT_EQ(le->image[size_t(header) + size_t(i)], uint8_t(bits >> (8 * i)));
        EXPECT_EQ(be->image[size_t(header) + size_t(i)], uint8_t(bits >> (8 * (3 - i))));
    }
}

TEST_F(ImageTest, ShapesWithoutACompiledFormMakeNoImage)
{
    sh_sphere* s = newSphere(soup.group->shapePool());
    ASSERT_NE(s, nullptr);
    s->set(Vec3f{0, 0, 0}, 1.0f);
    ASSERT_NE(soup.group->addObject(s, nullptr, nullptr, 0), nullptr);
    // With every bit set the sphere is included too, and one such shape is enough to refuse the
    // whole image.
    key.include = 0xFFFFFFFFu;
    EXPECT_EQ(trees.sceneBinaryFor(key, RebinerSettings(), nullptr, soup.list(), nullptr, 1, nullptr), nullptr);
    // A refused image leaves no entry in the cache.
    EXPECT_EQ(trees.imageCount(), 0u);
    // Only the shapes with a compiled form: the sphere is left to the complement.
    key.include = 2;
    EXPECT_NE(trees.sceneBinaryFor(key, RebinerSettings(), nullptr, soup.list(), nullptr, 1, nullptr), nullptr);
}

TEST_F(ImageTest, EnginesShareOctreesByKey)
{
    Octree* a = trees.octreeFor(key, soup.list(), nullptr, 1, nullptr);
    EXPECT_EQ(trees.octreeFor(key, soup.list(), nullptr, 1, nullptr), a);
    EngineOctreeKey k8 = key;
    // Changing one setting is enough to make a different key, and so a second octree.
    k8.settings.min_leaf_weight = 8.0f;
    Octree* b = trees.octreeFor(k8, soup.list(), nullptr, 1, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->name, "GPGPU octree 8/40");
    EXPECT_EQ(trees.octreeCount(), 2u);
    Octree* list[2] = {nullptr, nullptr};
    EXPECT_EQ(trees.octrees(list), 2u);
    // The second octree requested comes second in the output.
    EXPECT_EQ(list[1], b);
    // Kept last, since a and b are not to be used once the cache is emptied.
    trees.clear();
    EXPECT_EQ(trees.octreeCount(), 0u);
}

}  // namespace
