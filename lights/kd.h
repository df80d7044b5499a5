// The k-d space distribution: a non-negative function over a rectangle (or
// over the triangle u + v <= 1 of the unit square) turned into rectangular
// cells with probabilities, for drawing points with a density roughly
// proportional to the function.
//
// The function is evaluated on grids of points held in a per-thread sample
// store; cells whose samples vary too much are split, the others become
// leaves whose weight is their estimated integral. The finished
// distribution keeps the leaf rectangles sorted by ascending weight with
// cumulative probabilities (the last one 1.000001) and the tree of splits
// for density look-ups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class Bitmap;

// The sampled function.
class KdSamplee {
public:
    // The value at p averaged over the footprint (the grid step per axis).
    virtual float value(const float p[2], const float footprint[2]) = 0;

protected:
    ~KdSamplee() = default;
};

struct KdSampleStats {
    float minimum = 0.0f;
    float maximum = 0.0f;
    double sum = 0.0;
    double sumSquares = 0.0;
    uint64_t count = 0;
};

// A cell of the domain: minimum and maximum corner.
struct KdCell {
    float min[2] = {0, 0};
    float reserved0 = 0.0f;
    float max[2] = {0, 0};
    float reserved1 = 0.0f;
    int32_t dimensions = 2;

    double area() const { return double(max[0] - min[0]) * double(max[1] - min[1]); }
};

// A growable byte block: the capacity grows to 2c + 1 until large enough.
struct KdByteBuffer {
    uint8_t* data = nullptr;
    size_t capacity = 0;
    size_t length = 0;

    KdByteBuffer() = default;
    ~KdByteBuffer();
    KdByteBuffer(const KdByteBuffer&) = delete;
    KdByteBuffer& operator=(const KdByteBuffer&) = delete;
    // False when the memory runs out (the buffer is then unchanged).
    bool growTo(size_t n);
};

// One builder thread's records {value, x, y}, in insertion order.
class KdSampleStore {
public:
    void reset();
    bool addRecord(float value, float x, float y);
    // Every grid point of the cell, i fastest: min + (index + 0.5) step.
    bool sampleGrid(KdSamplee& f, const KdCell& cell, int32_t cx, int32_t cy);
    // Counts per axis for about n points on the cell: extent / sqrt(area / n),
    // at least 1 each.
    static void gridCounts(const KdCell& cell, double n, int32_t counts[2]);
    KdSampleStats stats() const;

    size_t count() const { return offsets.size(); }
    float value(size_t i) const;
    float coordinate(size_t i, int axis) const;
    // The record order is carried by the offsets alone.
    std::vector<uint64_t> offsets;

private:
    KdByteBuffer records;
};

struct KdNode {
    float value = 0.0f;     // split coordinate, or the leaf's weight (then probability)
    int32_t axis = -1;      // 0, 1 for a split; -1 for a leaf
    KdNode* lower = nullptr;
    KdNode* upper = nullptr;
    int64_t rectangle = -1;  // a leaf's rectangle, -1 when its weight is not positive
};

struct KdRectangle {
    float weight;  // later the cumulative probability
    float origin[2];
    float extent[2];
};

// Nodes and unfinished rectangles of one build; shared by the builder's
// threads under the builder's lock.
class KdBuildPools {
public:
    KdNode* newNode();
    // A leaf, with a rectangle when the weight is positive.
    KdNode* newLeaf(const KdCell& cell, float weight);
    KdNode* newSplit(int32_t axis, float at);
    void clear();
    std::vector<KdRectangle> rectangles;

private:
    std::deque<KdNode> nodes;
};

// The triangle domain's cell rules.
namespace KdTriangle {
double cellMeasure(const KdCell& c);
// Moves the far bounds back inside u + v <= 1.
void clamp(KdCell& c);
// Twice the rectangle's area inside the triangle.
double rectangleDensityArea(const KdRectangle& r);
}  // namespace KdTriangle

class KdDistribution {
public:
    // Takes the pools' rectangles (the pool is emptied), sorts and cumulates
    // them; the leaves then carry their probability. Answers the total
    // weight, 0 when there is none (the distribution is then empty).
    double finish(KdNode* root, KdBuildPools& pools, bool triangle);
    // A point for u, v in [0, 1) (written to out); answers the density there.
    float pick(float u, float v, float out[2]) const;
    float density(const float p[2]) const;
    void clear();

    std::vector<KdRectangle> rectangles;
    KdNode* root = nullptr;
    bool triangle = false;

private:
    double rectangleArea(const KdRectangle& r) const;
};

// The bitmap probe: the distribution of a bitmap's brightness over
// [0, width] x [0, height].
class MSSBitmap : public KdSamplee {
public:
    explicit MSSBitmap(Bitmap* b);
    virtual ~MSSBitmap() = default;
    MSSBitmap(const MSSBitmap&) = delete;
    MSSBitmap& operator=(const MSSBitmap&) = delete;

    float value(const float p[2], const float footprint[2]) override;
    // Builds the distribution; answers the root contribution (0: none).
    double build(float variationThreshold, float contributionThreshold, int32_t depth);

    Bitmap* bitmap;
    KdDistribution distribution;
    int32_t filter[2] = {0, 30};
    double rootContribution = 0.0;
    int32_t width = 0, height = 0;
    int32_t depthBudget = 0;
    float contributionThreshold = 0.3f;
    float variationThreshold = 0.03f;
    int32_t gridSize = 7;

protected:
    // Debug hooks: a cell's trace line and its drawing; nothing here.
    virtual void traceCell(const KdCell& cell, const char* line, bool split);

private:
    KdNode* buildCell(KdCell& cell, bool root);
    // Picks the axis and coordinate of a split from the store's records.
    void chooseSplit(const KdCell& cell, int32_t cx, int32_t cy, int32_t& axis, float& at);
    KdSampleStore store;
    KdBuildPools pools;
};

// The number of set bits of a 64-bit mask (utility 1433 of the settings
// command prints it).
int32_t kdMaskBitCount(uint64_t mask);
