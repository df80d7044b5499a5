// The k-d space distribution: sample store, grid sampling, finishing,
// picking and density look-ups, and the bitmap probe's builder.
#include "lights/kd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "image/bitmap.h"

// ---------------------------------------------------------------- store

KdByteBuffer::~KdByteBuffer() { std::free(data); }

// Grows along 1, 3, 7, 15, 31..., so a first record of 12 bytes gets a block of 15. False leaves
// data, length and capacity as they were.
bool KdByteBuffer::growTo(size_t n)
{
    if (n <= capacity) return true;
    size_t c = capacity;
    while (c < n) {
        // Doubling past this bound would wrap around size_t, and the loop would then never reach n
        // or would end with too small a block.
        if (c > (std::numeric_limits<size_t>::max() - 1) / 2) return false;
        c = 2 * c + 1;
    }
    // The new block is filled before the old one is freed, so a failed allocation loses no
    // records.
    uint8_t* p = static_cast<uint8_t*>(std::malloc(c));
    if (!p) return false;
    if (length) std::memcpy(p, data, length);
    std::free(data);
    data = p;
    capacity = c;
    return true;
}

namespace {
constexpr size_t kRecordBytes = 3 * sizeof(float);
}

// Keeps the allocated block: buildCell resets the store for each cell, and the next grid then
// reuses the memory.
void KdSampleStore::reset()
{
    records.length = 0;
    offsets.clear();
}

// Records are appended as value, x, y and stay in place; their order lives in offsets, which
// chooseSplit permutes. The length is raised last, so a failed growth leaves no half-entered
// record.
bool KdSampleStore::addRecord(float v, float x, float y)
{
    if (!records.growTo(records.length + kRecordBytes)) return false;
    const float r[3] = {v, x, y};
    std::memcpy(records.data + records.length, r, kRecordBytes);
    offsets.push_back(records.length);
    records.length += kRecordBytes;
    return true;
}

// The index i counts in the current order of offsets, not in the order of adding. The bytes are
// copied out because the buffer is untyped.
float KdSampleStore::value(size_t i) const
{
    float v;
    std::memcpy(&v, records.data + offsets[i], sizeof v);
    return v;
}

float KdSampleStore::coordinate(size_t i, int axis) const
{
    float v;
    // The value takes the record's first float, so x (axis 0) lies 4 bytes in and y (axis 1) 8
    // bytes in.
    std::memcpy(&v, records.data + offsets[i] + sizeof(float) * size_t(1 + axis), sizeof v);
    return v;
}

// Samples the centres of a cx by cy grid with x running fastest, an order chooseSplit's index
// arithmetic relies on. A cell from 0 to 2 with cx = 4 has step 0.5 and samples at 0.25, 0.75,
// 1.25 and 1.75. On false the samples already taken stay in the store.
bool KdSampleStore::sampleGrid(KdSamplee& f, const KdCell& cell, int32_t cx, int32_t cy)
{
    const float step[2] = {(cell.max[0] - cell.min[0]) / float(cx), (cell.max[1] - cell.min[1]) / float(cy)};
    for (int32_t j = 0; j < cy; ++j)
        for (int32_t i = 0; i < cx; ++i) {
            const float p[2] = {cell.min[0] + (float(i) + 0.5f) * step[0], cell.min[1] + (float(j) + 0.5f) * step[1]};
            if (!addRecord(f.value(p, step), p[0], p[1])) return false;
        }
    return true;
}

// Divides the cell into roughly square pieces of area / n and counts how many fit along each side,
// at least one. A thin cell can therefore get more than n samples: 100 x 0.01 with n = 100 gives
// pieces of side 0.1 and counts of 1000 and 1.
void KdSampleStore::gridCounts(const KdCell& cell, double n, int32_t counts[2])
{
    // In double: (2 x 1, 18 points) must give exactly (6, 3).
    const double c = std::sqrt(cell.area() / n);
    for (int a = 0; a < 2; ++a) {
        const double k = c > 0.0 ? double(cell.max[a] - cell.min[a]) / c : 1.0;
        // The cap comes before the cast, since converting a double beyond the int32_t range is
        // undefined.
        counts[a] = k >= 1.0 ? int32_t(std::min(k, 1e9)) : 1;
    }
}

KdSampleStats KdSampleStore::stats() const
{
    KdSampleStats s;
    s.count = count();
    if (!s.count) return s;
    // Both bounds start from a real sample; starting from 0 would give a false minimum for a grid
    // of positive values.
    s.minimum = s.maximum = value(0);
    for (size_t i = 0; i < s.count; ++i) {
        const float v = value(i);
        s.minimum = std::min(s.minimum, v);
        s.maximum = std::max(s.maximum, v);
        s.sum += v;
        s.sumSquares += double(v) * v;
    }
    return s;
}

// ---------------------------------------------------------------- pools

KdNode* KdBuildPools::newNode()
{
    nodes.emplace_back();
    // buildCell keeps this pointer while its children add more nodes, so the container must not
    // move its elements when it grows.
    return &nodes.back();
}

// A leaf of zero weight gets no rectangle, so it can never be picked and density reports 0 there.
// The stored index is the position in the pools' list until finish renumbers it.
KdNode* KdBuildPools::newLeaf(const KdCell& cell, float weight)
{
    KdNode* n = newNode();
    n->value = weight;
    n->axis = -1;
    if (weight > 0.0f) {
        n->rectangle = int64_t(rectangles.size());
        rectangles.push_back(KdRectangle{weight,
                                         {cell.min[0], cell.min[1]},
                                         {cell.max[0] - cell.min[0], cell.max[1] - cell.min[1]}});
    }
    return n;
}

// In a split, value is the coordinate of the cut; in a leaf, marked by axis -1, the same field
// holds the weight.
KdNode* KdBuildPools::newSplit(int32_t axis, float at)
{
    KdNode* n = newNode();
    n->axis = axis;
    n->value = at;
    return n;
}

void KdBuildPools::clear()
{
    nodes.clear();
    rectangles.clear();
}

// ---------------------------------------------------------------- triangle domain

double KdTriangle::cellMeasure(const KdCell& c)
{
    const double box = c.area();
    const double d = double(c.max[0]) + double(c.max[1]) - 1.0;
    return d <= 0.0 ? box : box - d * d / 2.0;
}

// Pulls the far sides in to where the diagonal meets the cell's near edges. The cell x 0.5..1, y
// 0.25..1 becomes x 0.5..0.75, y 0.25..0.5. The near corner must lie inside the triangle, or a
// maximum would fall below its minimum.
void KdTriangle::clamp(KdCell& c)
{
    if (c.max[0] + c.min[1] > 1.0f) c.max[0] = 1.0f - c.min[1];
    if (c.min[0] + c.max[1] > 1.0f) c.max[1] = 1.0f - c.min[0];
}

// Twice the clipped area, so that the whole unit triangle measures 1 and a uniform distribution
// has density 1. The sum takes the strip of width d under the diagonal, of mean height ey - d / 2,
// and the full-height rest, the same two parts pick samples.
double KdTriangle::rectangleDensityArea(const KdRectangle& r)
{
    const double ex = r.extent[0], ey = r.extent[1];
    const double d = (double(r.origin[0]) + ex) + (double(r.origin[1]) + ey) - 1.0;
    if (d <= 0.0) return 2.0 * ex * ey;
    return 2.0 * ((ey - d / 2.0) * d + (ex - d) * ey);
}

// ---------------------------------------------------------------- distribution

double KdDistribution::rectangleArea(const KdRectangle& r) const
{
    return triangle ? KdTriangle::rectangleDensityArea(r) : double(r.extent[0]) * double(r.extent[1]);
}

// The nodes are not freed here: root points into the pools the tree was built from.
void KdDistribution::clear()
{
    rectangles.clear();
    root = nullptr;
}

namespace {
void renumberLeaves(KdNode* n, const std::vector<int64_t>& newIndex, const std::vector<KdRectangle>& sorted)
{
    // Iterative: trees of deep budgets must not exhaust the stack.
    std::vector<KdNode*> todo{n};
    while (!todo.empty()) {
        KdNode* k = todo.back();
        todo.pop_back();
        if (!k) continue;
        if (k->axis < 0) {
            if (k->rectangle >= 0) {
                k->rectangle = newIndex[size_t(k->rectangle)];
                k->value = sorted[size_t(k->rectangle)].weight;
            }
            continue;
        }
        todo.push_back(k->lower);
        todo.push_back(k->upper);
    }
}
void scaleLeaves(KdNode* n, double total)
{
    std::vector<KdNode*> todo{n};
    while (!todo.empty()) {
        KdNode* k = todo.back();
        todo.pop_back();
        if (!k) continue;
        if (k->axis < 0) {
            k->value = float(double(k->value) / total);
            continue;
        }
        todo.push_back(k->lower);
        todo.push_back(k->upper);
    }
}
}  // namespace

// Turns the finished tree into a sampling table and returns the sum of the raw weights, or 0 with
// nothing to pick. Weights 1, 1 and 2 become running ends 0.25, 0.5 and just over 1, while the
// leaves hold their own shares 0.25, 0.25 and 0.5. The tree's nodes stay in pools, which must live
// as long as density is used.
double KdDistribution::finish(KdNode* r, KdBuildPools& pools, bool tri)
{
    triangle = tri;
    rectangles.clear();
    root = nullptr;
    if (pools.rectangles.empty()) return 0.0;
    std::vector<KdRectangle> src;
    // The swap leaves the pools without rectangles, so a tree can be finished once per build.
    src.swap(pools.rectangles);
    std::vector<int64_t> order(src.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int64_t(i);
    // Ties in weight go by position, so that a build on many threads (whose
    // leaves arrive in any order) gives the same distribution as one thread.
    std::sort(order.begin(), order.end(), [&](int64_t a, int64_t b) {
        const KdRectangle& x = src[size_t(a)];
        const KdRectangle& y = src[size_t(b)];
        if (x.weight != y.weight) return x.weight < y.weight;
        if (x.origin[1] != y.origin[1]) return x.origin[1] < y.origin[1];
        return x.origin[0] < y.origin[0];
    });
    std::vector<int64_t> newIndex(src.size());
    rectangles.resize(src.size());
    for (size_t k = 0; k < order.size(); ++k) {
        rectangles[k] = src[size_t(order[k])];
        newIndex[size_t(order[k])] = int64_t(k);
    }
    root = r;
    // Must run before the weights are summed up below, because it copies each rectangle's own
    // weight into its leaf.
    renumberLeaves(root, newIndex, rectangles);
    double total = 0.0;
    for (const KdRectangle& x : rectangles) total += x.weight;
    double running = 0.0;
    for (KdRectangle& x : rectangles) {
        running += x.weight;
        x.weight = float(running / total);
    }
    // The last end lies slightly above 1 so that u = 1 still falls inside the last rectangle,
    // whatever the rounding of the sum.
    rectangles.back().weight = 1.000001f;
    scaleLeaves(root, total);
    return total;
}

// Finds the first rectangle whose running end reaches u, then stretches the rest of u over that
// rectangle for x and uses v for y. With ends 0.25, 0.5 and 1.000001, u = 0.375 picks the second
// rectangle with uu = 0.5. Returns the density at the point, in the measure density uses; v must
// be below 1.
float KdDistribution::pick(float u, float v, float out[2]) const
{
    out[0] = out[1] = 0.0f;
    if (rectangles.empty()) return 0.0f;
    size_t lo = 0, hi = rectangles.size() - 1;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (rectangles[mid].weight >= u) hi = mid;
        else lo = mid + 1;
    }
    const KdRectangle& r = rectangles[lo];
    const float prev = lo > 0 ? rectangles[lo - 1].weight : 0.0f;
    const float p = r.weight - prev;
    const float uu = p > 0.0f ? std::min(1.0f, std::max(0.0f, (u - prev) / p)) : 0.0f;
    const float ox = r.origin[0], oy = r.origin[1], ex = r.extent[0], ey = r.extent[1];
    const float d = triangle ? (ox + ex) + (oy + ey) - 1.0f : 0.0f;
    if (d <= 0.0f) {
        out[0] = ox + uu * ex;
        out[1] = oy + v * ey;
    } else {
        // The diagonal cuts the far corner, so the rectangle is split into a strip of width d and
        // the full-height columns before it. v chooses between them by area, f being the strip's
        // share, and is then stretched back to 0..1.
        const float strip = (ey - d / 2.0f) * d;
        const float clipped = strip + (ex - d) * ey;
        const float f = clipped > 0.0f ? strip / clipped : 1.0f;
        if (v < f) {
            const float vv = v / f;
            float x = ox + (ex - d) + d * uu;
            float y = oy + vv * (ey - d / 2.0f);
            if (x + y > 1.0f) {
                // Points past the diagonal are turned half round about its midpoint within the
                // strip, which fills the missing part evenly. In the unit triangle (0.8, 0.4)
                // becomes (0.2, 0.6).
                x = 2.0f * (ox + ex - d / 2.0f) - x;
                y = 2.0f * (oy + ey - d / 2.0f) - y;
            }
            out[0] = x;
            out[1] = y;
        } else {
            const float vv = (v - f) / (1.0f - f);
            out[0] = ox + (ex - d) * uu;
            out[1] = oy + ey * vv;
        }
        // Rounding may leave a point a step beyond the diagonal.
        if (out[0] + out[1] > 1.0f) out[1] = std::nextafter(1.0f - out[0], 0.0f);
    }
    const double area = rectangleArea(r);
    return area > 0.0 ? float(double(p) / area) : 0.0f;
}

// Follows the cuts to the leaf holding pt; a point exactly on a cut goes to the upper side, as
// does one whose lower child is missing. The domain's bounds are not tested, so a point outside
// gets the density of whichever leaf the cuts lead to.
float KdDistribution::density(const float pt[2]) const
{
    const KdNode* n = root;
    while (n && n->axis >= 0) {
        const KdNode* next = (n->value > pt[n->axis] && n->lower) ? n->lower : n->upper;
        n = next;
    }
    if (!n || n->rectangle < 0 || size_t(n->rectangle) >= rectangles.size()) return 0.0f;
    const double area = rectangleArea(rectangles[size_t(n->rectangle)]);
    return area > 0.0 ? float(double(n->value) / area) : 0.0f;
}

// ---------------------------------------------------------------- bitmap probe

MSSBitmap::MSSBitmap(Bitmap* b) : bitmap(b)
{
    if (bitmap) bitmap->getSize(width, height);
}

float MSSBitmap::value(const float p[2], const float footprint[2])
{
    if (!bitmap || width <= 0 || height <= 0) return 0.0f;
    // Cells are measured in pixels and the bitmap is looked up in 0..1, with half the grid step as
    // derivatives. At width 200, x = 50 becomes 0.25 and a step of 4 becomes 0.01.
    const TexCoordDeriv c{p[0] / float(width), p[1] / float(height), footprint[0] / float(width) * 0.5f, 0.0f, 0.0f,
                          footprint[1] / float(height) * 0.5f};
    const rgb s = bitmap->sampleRGBFiltered(c, MipSampleParams{float(filter[0]), filter[1]});
    return (s.r + s.g + s.b) / 3.0f;
}

void MSSBitmap::traceCell(const KdCell&, const char*, bool) {}

// Looks for a cut that separates a large, even part of the cell from the rest, trying the slice
// boundaries of both axes. The store must hold exactly the cx by cy samples of sampleGrid in their
// original order.
void MSSBitmap::chooseSplit(const KdCell&, int32_t cx, int32_t cy, int32_t& axis, float& at)
{
    const size_t N = store.count();
    std::vector<float> prefLo(N), prefHi(N), sufLo(N), sufHi(N);
    float g = 0.0f;
    for (size_t i = 0; i < N; ++i) g = std::max(g, store.value(i));
    struct Best {
        double score = -1.0;
        size_t e = 0;
        int dir = 0;
        bool found = false;
    };
    // Rates each slice boundary of the current order by how flat the part on either side is,
    // relative to the brightest sample, times that part's share of the samples. Both ranges
    // include sample e, the first above the cut. For values 0, 0, 0, 8 in four slices, e = 3
    // scores 0 because the 8 counts in its lower range, e = 2 scores 0.667 and e = 1 scores 0.333,
    // so e = 2 wins with dir = 1.
    auto evaluate = [&](int32_t slices) {
        Best b;
        for (size_t i = 0; i < N; ++i) {
            const float v = store.value(i);
            prefLo[i] = i ? std::min(prefLo[i - 1], v) : v;
            prefHi[i] = i ? std::max(prefHi[i - 1], v) : v;
        }
        for (size_t i = N; i-- > 0;) {
            const float v = store.value(i);
            sufLo[i] = i + 1 < N ? std::min(sufLo[i + 1], v) : v;
            sufHi[i] = i + 1 < N ? std::max(sufHi[i + 1], v) : v;
        }
        const size_t s = slices > 0 ? N / size_t(slices) : N;
        if (s == 0 || N < 2) return b;
        for (size_t k = 1; k * s < N; ++k) {
            const size_t e = N - k * s;
            const double f = double(e) / double(N - 1);
            const double pr = prefHi[e] - prefLo[e], sr = sufHi[e] - sufLo[e];
            const double lower = g > 0.0f ? (1.0 - pr / g) * f : 0.0;
            const double upper = g > 0.0f ? (1.0 - sr / g) * (1.0 - f) : 0.0;
            const double score = std::max(lower, upper);
            if (!b.found || score > b.score) {
                b.score = score;
                b.e = e;
                b.dir = lower > upper ? 1 : -1;
                b.found = true;
            }
        }
        return b;
    };
    // y varies slowest in the grid's own order.
    const std::vector<uint64_t> yOrder = store.offsets;
    const Best by = evaluate(cy);
    // Reorder so that x varies slowest: index i * cy + j.
    std::vector<uint64_t> xOrder(N);
    for (int32_t j = 0; j < cy; ++j)
        for (int32_t i = 0; i < cx; ++i) xOrder[size_t(i) * size_t(cy) + size_t(j)] = yOrder[size_t(j) * size_t(cx) + size_t(i)];
    // Only the offsets are exchanged; with x slowest, the same evaluate now cuts between columns.
    store.offsets = xOrder;
    const Best bx = evaluate(cx);
    Best best = by;
    axis = 1;
    if (bx.found && (!by.found || bx.score * double(cx) > by.score)) {
        best = bx;
        axis = 0;
    } else {
        // The chosen e is an index into the y order, so that order must be back before the
        // coordinates are read.
        store.offsets = yOrder;
    }
    size_t e = best.found ? best.e : N / 2;
    if (e == 0) e = 1;
    // Moves the cut towards the even side, leaving more of the gap to the uneven one. Between
    // samples at 1.5 and 2.5 it falls at 1.8 when the lower part is even, at 2.2 when the upper
    // one is, and at 2.0 without a candidate.
    const float t = best.found ? 0.5f + 0.2f * float(best.dir) : 0.5f;
    at = (1.0f - t) * store.coordinate(e, axis) + t * store.coordinate(e - 1, axis);
}

// Samples the cell, then makes it a leaf or cuts it and recurses. The cell is changed in place for
// each child and restored afterwards, so the caller gets it back unchanged.
KdNode* MSSBitmap::buildCell(KdCell& cell, bool root)
{
    if (depthBudget == 0) return nullptr;
    --depthBudget;
    // Gives the level back on every return, so the budget limits the depth of a path and not the
    // number of nodes. A depth of 1 yields a single leaf.
    struct Restore {
        int32_t& b;
        ~Restore() { ++b; }
    } restore{depthBudget};
    const double a = cell.area() / (double(width) * double(height));
    const int32_t G = gridSize;
    const int32_t n = std::max(int32_t(std::pow(a, 0.4) * G), G);
    int32_t counts[2];
    KdSampleStore::gridCounts(cell, double(n) * double(n), counts);
    store.reset();
    store.sampleGrid(*this, cell, counts[0], counts[1]);
    const KdSampleStats st = store.stats();
    const double mean = st.count ? st.sum / double(st.count) : 0.0;
    const double c = cell.area() * mean;
    // The root's estimated integral is the reference for the contribution of all cells below it,
    // so it has to be set before the first comparison.
    if (root) rootContribution = c;
    const double contr = rootContribution > 0.0 ? c / rootContribution : 0.0;
    const double dl = mean > 0.0 ? double(st.maximum) / mean : 0.0;
    // Cuts where the peak stands out from the mean and the cell matters to the whole: mean 2 and
    // maximum 10 give dl = 5. Testing the budget here keeps the children from coming back null.
    if (dl > variationThreshold && contr > contributionThreshold && depthBudget != 0) {
        int32_t axis = 0;
        float at = 0.0f;
        // The children overwrite the shared sample store, so the cut must be settled before either
        // is built.
        chooseSplit(cell, counts[0], counts[1], axis, at);
        KdNode* node = pools.newSplit(axis, at);
        traceCell(cell, "split", true);
        const float saved = cell.max[axis];
        cell.max[axis] = at;
        node->lower = buildCell(cell, false);
        cell.max[axis] = saved;
        const float savedMin = cell.min[axis];
        cell.min[axis] = at;
        node->upper = buildCell(cell, false);
        cell.min[axis] = savedMin;
        return node;
    }
    traceCell(cell, "leaf", false);
    // The weight uses the midpoint of mean and maximum, giving cells with a narrow peak more
    // samples than their mean would. Area 100, mean 2 and maximum 10 give 600 instead of 200.
    return pools.newLeaf(cell, float(cell.area() * (mean + double(st.maximum)) / 2.0));
}

// Returns the sum of the leaf weights; 0 means nothing can be picked, as with a black bitmap, no
// size or a depth of 0.
double MSSBitmap::build(float variation, float contribution, int32_t depth)
{
    variationThreshold = variation;
    contributionThreshold = contribution;
    depthBudget = depth;
    // The distribution goes first, as its root points into the pools' nodes.
    distribution.clear();
    pools.clear();
    rootContribution = 0.0;
    if (width <= 0 || height <= 0) return 0.0;
    KdCell cell;
    cell.max[0] = float(width);
    cell.max[1] = float(height);
    KdNode* root = buildCell(cell, true);
    // From here on the field holds the sum of the leaf weights instead of the root's area times
    // mean that buildCell compared against.
    rootContribution = distribution.finish(root, pools, false);
    return rootContribution;
}

int32_t kdMaskBitCount(uint64_t mask)
{
    int32_t n = 0;
    // Each step clears the lowest set bit, so the loop runs once per set bit: 12 becomes 8, then
    // 0, giving 2.
    for (; mask; mask &= mask - 1) ++n;
    return n;
}
