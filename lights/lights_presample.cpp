// Presampling an emitting shape: the lazy one-slot sampler, and the
// distribution turned into the presampled wrapper's cells and node tree.
#include "lights/lights_presample.h"

#include <algorithm>
#include <new>
#include <vector>

#include "geometry/shapes/shape.h"
#include "lights/lights_area.h"
#include "lights/lights_create.h"
#include "raytrace/scene/instances.h"

namespace {

// The distribution's node tree, flattened in the order of a walk (root
// first); leaves keep their probability and rectangle index.
bool flattenTree(const KdNode* root, std::vector<PresampledTreeNode>& out)
{
    out.clear();
    if (!root) return false;
    struct Pending {
        const KdNode* node;
        int32_t index;
    };
    std::vector<Pending> todo{{root, 0}};
    out.push_back(PresampledTreeNode{0.0f, -1, -1, -1});
    while (!todo.empty()) {
        const Pending p = todo.back();
        todo.pop_back();
        PresampledTreeNode& t = out[size_t(p.index)];
        if (p.node->axis < 0) {
            t = PresampledTreeNode{p.node->value, -1, -1, int32_t(p.node->rectangle)};
            continue;
        }
        t.value = p.node->value;
        t.axis = p.node->axis;
        int32_t kids[2] = {-1, -1};
        const KdNode* nodes[2] = {p.node->lower, p.node->upper};
        for (int k = 0; k < 2; ++k) {
            if (!nodes[k]) continue;
            kids[k] = int32_t(out.size());
            out.push_back(PresampledTreeNode{0.0f, -1, -1, -1});
            todo.push_back(Pending{nodes[k], kids[k]});
        }
        // out may have grown: write through the index again.
        out[size_t(p.index)].left = kids[0];
        out[size_t(p.index)].right = kids[1];
    }
    return true;
}

template <class T>
T* poolArray(ShapePool& pool, size_t n)
{
    return static_cast<T*>(pool.allocate(&pool, n * sizeof(T), alignof(T)));
}

// The cell table of ShpPresampled<1>: a uniform grid over the sampling
// square whose buckets list the cells that overlap them, so that a lookup
// scans one bucket instead of walking a tree. Everything lives in the pool
// and is never destroyed one by one (the pool goes whole).
class PresampledGridTable final : public PresampledCellTable {
public:
    const PresampledCell* cells = nullptr;
    int32_t side = 0;                      // buckets per axis
    const int32_t* start = nullptr;        // side * side + 1 offsets into members
    const int32_t* members = nullptr;      // cell indices, bucket by bucket

    int32_t cellAt(float u, float v) const override
    {
        if (side <= 0) return -1;
        const int32_t b = bucketOf(v) * side + bucketOf(u);
        // The cell that holds the point; a point in a seam between cells
        // (rounding) takes the nearest of the bucket's cells.
        int32_t nearest = -1;
        float best = 0.0f;
        for (int32_t k = start[b]; k < start[b + 1]; ++k) {
            const PresampledCell& c = cells[members[k]];
            const float du = std::max({c.offsetU - u, u - (c.offsetU + c.sizeU), 0.0f});
            const float dv = std::max({c.offsetV - v, v - (c.offsetV + c.sizeV), 0.0f});
            const float d = du + dv;
            if (d == 0.0f) return members[k];
            if (nearest < 0 || d < best) nearest = members[k], best = d;
        }
        return nearest;
    }
    float cellArea(int32_t cell) const override { return cells[cell].sizeU * cells[cell].sizeV; }

    int32_t bucketOf(float x) const
    {
        const float f = x * float(side);
        return f <= 0.0f ? 0 : f >= float(side - 1) ? side - 1 : int32_t(f);
    }
};

// The grid table over the cells, in the pool; null when the pool ran out.
const PresampledCellTable* newGridTable(ShapePool& pool, const PresampledCell* cells, int32_t count)
{
    int32_t side = 1;
    while (side < 64 && side * side < count) ++side;
    const size_t buckets = size_t(side) * size_t(side);
    std::vector<int32_t> counts(buckets + 1, 0);
    auto range = [side](float offset, float size, int32_t& lo, int32_t& hi) {
        const float a = offset * float(side), b = (offset + size) * float(side);
        lo = a <= 0.0f ? 0 : a >= float(side - 1) ? side - 1 : int32_t(a);
        hi = b <= 0.0f ? 0 : b >= float(side - 1) ? side - 1 : int32_t(b);
    };
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int32_t> fill(counts.begin(), counts.end() - 1);
        int32_t* members = nullptr;
        if (pass == 1) {
            members = poolArray<int32_t>(pool, size_t(counts[buckets]));
            if (!members) return nullptr;
        }
        for (int32_t i = 0; i < count; ++i) {
            int32_t u0, u1, v0, v1;
            range(cells[i].offsetU, cells[i].sizeU, u0, u1);
            range(cells[i].offsetV, cells[i].sizeV, v0, v1);
            for (int32_t y = v0; y <= v1; ++y)
                for (int32_t x = u0; x <= u1; ++x) {
                    const size_t b = size_t(y) * size_t(side) + size_t(x);
                    if (pass == 0) ++counts[b + 1];
                    else members[fill[b]++] = i;
                }
        }
        if (pass == 0) {
            for (size_t b = 0; b < buckets; ++b) counts[b + 1] += counts[b];
            continue;
        }
        int32_t* start = poolArray<int32_t>(pool, buckets + 1);
        void* room = pool.allocate(&pool, sizeof(PresampledGridTable), alignof(PresampledGridTable));
        if (!start || !room) return nullptr;
        std::copy(counts.begin(), counts.end(), start);
        auto* t = new (room) PresampledGridTable();
        t->cells = cells;
        t->side = side;
        t->start = start;
        t->members = members;
        return t;
    }
    return nullptr;
}

}  // namespace

EmitterPresampling::EmitterPresampling(Shape* s, Texture* texture, const Vec3f& colour) : shape(s)
{
    samplee = newShapeLight(nullptr);
    if (!samplee) return;
    if (!samplee->bindShape(s, colour, AdaptiveSampleSettings{1, 1, 0.0f})) {
        freeHeapLight(samplee);
        samplee = nullptr;
        return;
    }
    if (texture) samplee->setColorTextureWithMean(texture, 1.0f);
}

EmitterPresampling::EmitterPresampling(Shape* s, LightShapeBase* light) : shape(s), samplee(light), ownsSamplee(false)
{
}

EmitterPresampling::~EmitterPresampling()
{
    sampler.reset();
    if (samplee && ownsSamplee) freeHeapLight(samplee);
}

Shape* EmitterPresampling::sampleShape(ShapePool& pool)
{
    if (built) return wrapped;
    built = true;
    wrapped = shape;
    if (!shape || !samplee) return wrapped;
    sampler.reset(new (std::nothrow) KdSamplerLightWithRoot());
    if (!sampler) return wrapped;
    // A unit of the sample domain is the whole shape.
    const float area = shape->area();
    sampler->setup(samplee, settings, area > 0.0f ? area : 1.0f, 1.0f, 0);
    KdSamplerLightThread* root = sampler->runBuild();
    const bool varies = root && sampler->sampleCell(root, 1.0);
    mean = sampler->rootMean();
    if (!varies) return wrapped;
    KdDistribution d;
    if (!sampler->build(d, true) || d.rectangles.empty()) return wrapped;
    const int32_t count = int32_t(d.rectangles.size());
    auto* cells = poolArray<PresampledCell>(pool, d.rectangles.size());
    if (!cells) return wrapped = nullptr;
    for (size_t i = 0; i < d.rectangles.size(); ++i) {
        const KdRectangle& r = d.rectangles[i];
        cells[i] = PresampledCell{r.weight, r.origin[0], r.origin[1], r.extent[0], r.extent[1]};
    }
    if (cellTableForComplexShapes && shape->typeId() > 10) {
        const PresampledCellTable* table = newGridTable(pool, cells, count);
        return wrapped = table ? newPresampledCells(pool, shape, cells, count, table) : nullptr;
    }
    std::vector<PresampledTreeNode> tree;
    if (!flattenTree(d.root, tree)) return wrapped;
    auto* nodes = poolArray<PresampledTreeNode>(pool, tree.size());
    if (!nodes) return wrapped = nullptr;
    std::copy(tree.begin(), tree.end(), nodes);
    return wrapped = newPresampledTree(pool, shape, cells, count, nodes, int32_t(tree.size()));
}
