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
    std::vector<PresampledTreeNode> tree;
    if (!flattenTree(d.root, tree)) return wrapped;
    auto* cells = poolArray<PresampledCell>(pool, d.rectangles.size());
    auto* nodes = poolArray<PresampledTreeNode>(pool, tree.size());
    if (!cells || !nodes) return wrapped = nullptr;
    for (size_t i = 0; i < d.rectangles.size(); ++i) {
        const KdRectangle& r = d.rectangles[i];
        cells[i] = PresampledCell{r.weight, r.origin[0], r.origin[1], r.extent[0], r.extent[1]};
    }
    std::copy(tree.begin(), tree.end(), nodes);
    wrapped = newPresampledTree(pool, shape, cells, int32_t(d.rectangles.size()), nodes, int32_t(tree.size()));
    return wrapped;
}
