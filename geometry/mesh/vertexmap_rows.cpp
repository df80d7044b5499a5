// Vertex maps with per-row storage: the paged VmapUniversal and the block
// map VmapMb3Dim, with the four-key motion path they share with the filters.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/memorylimit.h"
#include "geometry/mesh/rowbuffer.h"
#include "geometry/mesh/vertexmap.h"

// ---------------------------------------------------------------------------
// VertexMbMapBase

template <class T>
bool VertexMbMapBase<T>::isElementMoving(uint64_t i) const
{
    // Compares each further sample with sample 0 and stops at the first difference. The test is
    // exact, and written so that a NaN counts as movement.
    int32_t n = this->samples(i);
    if (n <= 1)
        return false;
    RowBuffer<double> a(size_t(dim) + 1), b(size_t(dim) + 1);
    if (!a.ok() || !b.ok())
        return false;
    this->getValue(i, 0, a.data());
    for (int32_t s = 1; s < n; ++s) {
        this->getValue(i, s, b.data());
        for (int32_t k = 0; k < dim; ++k)
            if (!(a[size_t(k)] == b[size_t(k)]))
                return true;
    }
    return false;
}

template <class T>
void VertexMbMapBase<T>::getFloats(float t, uint64_t i, float* out) const
{
    // One buffer holds up to four samples, each width doubles apart. The row then takes one of
    // three ways: a constant row gives sample 0, two or three samples are joined by straight
    // lines, and four or more use the cubic.
    size_t width = size_t(dim) + 1;
    RowBuffer<double> key(4 * width);
    for (int32_t k = 0; k < dim; ++k)
        out[k] = 0.0f;
    if (!key.ok())
        return;
    int32_t n = this->samples(i);
    if (n <= 1 || !isElementMoving(i)) {
        this->getValue(i, 0, key.data());
        for (int32_t k = 0; k < dim; ++k)
            out[k] = float(key[size_t(k)]);
        return;
    }
    if (n <= 3) {
        // Too few samples for the cubic path: straight lines between them,
        // spread evenly over the shutter.
        const double at = std::min(std::max(double(t), 0.0), 1.0) * double(n - 1);
        // Limited to n - 2 so that sample s + 1 exists. With 3 samples, t = 1 gives at = 2, s = 1
        // and f = 1, which is exactly the last sample; t = 0.25 gives the middle between samples 0
        // and 1.
        const int32_t s = std::min(int32_t(at), n - 2);
        const double f = at - double(s);
        this->getValue(i, s, key.data());
        this->getValue(i, s + 1, key.data() + width);
        for (int32_t k = 0; k < dim; ++k)
            out[k] = float(key[size_t(k)] + (key[width + size_t(k)] - key[size_t(k)]) * f);
        return;
    }
    int32_t ks[4];
    double fd;
    motionKeys(n, double(t), ks, fd);
    const float f = float(fd);
    for (int q = 0; q < 4; ++q)
        this->getValue(i, ks[q], key.data() + size_t(q) * width);
    for (int32_t k = 0; k < dim; ++k)
        out[k] = motionCubic(float(key[size_t(k)]), float(key[width + size_t(k)]), float(key[2 * width + size_t(k)]),
                             float(key[3 * width + size_t(k)]), f);
}

template <class T>
void VertexMbMapBase<T>::getPoint(float t, uint64_t i, float out[3]) const
{
    VertexVecMap::getPoint(t, i, out);
}

// The template bodies are in this source file, so the classes that use them need an instantiation
// here. A further class as T needs its own line.
template class VertexMbMapBase<VmapMb3Dim>;
template class VertexMbMapBase<VmapFilter>;

// ---------------------------------------------------------------------------
// VmapUniversal

VmapUniversal::VmapUniversal(int32_t dimension)
{
    dim = dimension < 0 ? 0 : dimension;
}

VmapUniversal::~VmapUniversal()
{
    dropPages();
}

// The pages hold the rows, while the values they point to belong to the pool. Both have to go
// together, or rows would point to released memory.
void VmapUniversal::dropPages()
{
    for (uint64_t p = 0; p < pageCount; ++p)
        std::free(pages[p]);
    std::free(pages);
    pages = nullptr;
    pageCount = 0;
    pool.clear();
}

VertexMap* VmapUniversal::newEmpty() const
{
    return new (std::nothrow) VmapNDim();
}

// Discards all rows and allocates nothing. A row reads as zeros until setSamples and setValue fill
// it.
bool VmapUniversal::resize(int32_t dimension, uint64_t n)
{
    dropPages();
    dim = dimension < 0 ? 0 : dimension;
    count = n;
    touch();
    return true;
}

// The upper bits of the row number select the page, the lower pageShift bits the slot. With a
// pageShift of 4, row 35 would be slot 3 of page 2. Null means that the page was never created.
const VmapUniversal::Row* VmapUniversal::row(uint64_t i) const
{
    uint64_t p = i >> pageShift;
    if (p >= pageCount || !pages[p])
        return nullptr;
    return &pages[p][i & ((uint64_t(1) << pageShift) - 1)];
}

// Creates the page when needed. Only the table of page pointers can move when it grows; the pages
// stay where they are, so Row pointers obtained earlier remain valid.
VmapUniversal::Row* VmapUniversal::rowForWrite(uint64_t i)
{
    uint64_t p = i >> pageShift;
    if (p >= pageCount) {
        // Doubling keeps the number of reallocations low. An empty table that needs page 9 goes
        // from 4 to 8 to 16 entries.
        uint64_t n = pageCount ? pageCount * 2 : 4;
        while (n <= p)
            n *= 2;
        if (n > SIZE_MAX / sizeof(Row*))
            return nullptr;
        Row** grown = static_cast<Row**>(std::realloc(pages, size_t(n) * sizeof(Row*)));
        if (!grown)
            return nullptr;
        // A null entry marks a page not yet created, so the added entries must be cleared.
        std::memset(grown + pageCount, 0, size_t(n - pageCount) * sizeof(Row*));
        pages = grown;
        pageCount = n;
    }
    if (!pages[p]) {
        // Zeroed memory gives each new row no values, no samples and no capacity, the state the
        // readers test for.
        pages[p] = static_cast<Row*>(std::calloc(size_t(1) << pageShift, sizeof(Row)));
        if (!pages[p])
            return nullptr;
    }
    return &pages[p][i & ((uint64_t(1) << pageShift) - 1)];
}

int32_t VmapUniversal::samples(uint64_t) const
{
    // The counts stored in the rows are not reported here. getValue and getFloats take them from
    // the row itself.
    return 1;
}

void VmapUniversal::getValue(uint64_t i, int32_t s, double* out) const
{
    const Row* r = row(i);
    if (!r || !r->values || r->samples < 1 || dim == 0) {
        for (int32_t k = 0; k < dim; ++k)
            out[k] = 0.0;
        return;
    }
    if (s >= r->samples)
        s = r->samples - 1;
    if (s < 0)
        s = 0;
    const double* v = r->values + size_t(s) * size_t(dim);
    for (int32_t k = 0; k < dim; ++k)
        out[k] = v[k];
}

// Changes the length of a row and creates it if necessary. A shorter count keeps the block, so
// going from 4 samples to 2 and back to 4 shows the old values again.
void VmapUniversal::setSamples(uint64_t i, int32_t n)
{
    if (n < 0)
        n = 0;
    Row* r = rowForWrite(i);
    if (!r)
        return;
    if (n > r->capacity) {
        if (dim > 0) {
            // The pool does not resize blocks, so a longer row moves to a new one and its current
            // samples are copied. The old block stays in the pool until dropPages.
            double* block = pool.alloc(size_t(n) * size_t(dim));
            if (!block)
                return;
            if (r->values && r->samples > 0)
                std::memcpy(block, r->values, size_t(r->samples) * size_t(dim) * sizeof(double));
            r->values = block;
        }
        r->capacity = n;
    }
    r->samples = n;
    // Writing past the end extends the map: row 10 in an empty map makes count 11.
    if (count < i + 1)
        count = i + 1;
    touch();
}

void VmapUniversal::setValue(uint64_t i, int32_t s, const double* in)
{
    const Row* cr = row(i);
    // The row must have got its block from setSamples, otherwise the write is dropped. The limit
    // is the capacity, not the current sample count.
    if (!cr || !cr->values || s < 0 || s >= cr->capacity)
        return;
    double* v = cr->values + size_t(s) * size_t(dim);
    for (int32_t k = 0; k < dim; ++k)
        v[k] = in ? in[k] : 0.0;
}

void VmapUniversal::getFloats(float t, uint64_t i, float* out) const
{
    const Row* r = row(i);
    if (!r || !r->values || r->samples < 1) {
        for (int32_t k = 0; k < dim; ++k)
            out[k] = 0.0f;
        return;
    }
    int32_t n = r->samples;
    const size_t stride = size_t(dim);
    // Up to three samples give the first one whatever the time, as in VmapMbNDim.
    // VertexMbMapBase::getFloats draws lines between them instead.
    if (n <= 3) {
        for (int32_t k = 0; k < dim; ++k)
            out[k] = float(r->values[k]);
        return;
    }
    int32_t ks[4];
    double f;
    motionKeys(n, double(t), ks, f);
    const double* a = r->values + size_t(ks[0]) * stride;
    const double* b = r->values + size_t(ks[1]) * stride;
    const double* c = r->values + size_t(ks[2]) * stride;
    const double* d = r->values + size_t(ks[3]) * stride;
    for (int32_t k = 0; k < dim; ++k)
        out[k] = float(motionCubic(a[k], b[k], c[k], d[k], f));
}

VertexVecMap* VmapUniversal::as3D()
{
    return this;
}

void VmapUniversal::getPoint(float t, uint64_t i, float out[3]) const
{
    VertexVecMap::getPoint(t, i, out);
}

// ---------------------------------------------------------------------------
// VmapMb3Dim

namespace {
// A row block: the sample count (32-bit), then that many points of three
// floats.
size_t blockBytes(int32_t n)
{
    // Two points take 4 + 2 * 12 = 28 bytes.
    return sizeof(int32_t) + size_t(n) * 3 * sizeof(float);
}
int32_t blockSamples(const char* b)
{
    int32_t n;
    // memcpy reads the count from raw bytes without assuming an int object or its alignment there.
    std::memcpy(&n, b, sizeof n);
    return n;
}
float* blockPoints(char* b)
{
    return reinterpret_cast<float*>(b + sizeof(int32_t));
}
}  // namespace

VmapMb3Dim::VmapMb3Dim(uint64_t n)
{
    dim = 3;
    count = n;
    // At least one slot, so that the table exists for an empty map too. If the allocation fails
    // the capacity stays 0, and growBlocks tries again on the first setSamples.
    uint64_t cap = n < 1 ? 1 : n;
    if (cap <= SIZE_MAX / sizeof(char*)) {
        blocks = static_cast<char**>(std::calloc(size_t(cap), sizeof(char*)));
        if (blocks)
            blockCapacity = cap;
    }
}

VmapMb3Dim::~VmapMb3Dim()
{
    // Only the table is freed here. The blocks come from blockPool and must not be freed one by
    // one.
    std::free(blocks);
}

bool VmapMb3Dim::hasData() const
{
    return dim > 0;
}

// Looks at the rows one after the other up to the first moving one, so a still map costs a full
// pass.
bool VmapMb3Dim::isMoving() const
{
    for (uint64_t i = 0; i < count; ++i)
        if (isElementMoving(i))
            return true;
    return false;
}

VertexMap* VmapMb3Dim::newEmpty() const
{
    return new (std::nothrow) VmapMb3Dim(0);
}

// The dimension is ignored and no row is kept. The pool is cleared only after the table that
// points into it is gone. count is set before the memory checks, so after a refusal it is n,
// without blocks, and the rows read as zeros.
bool VmapMb3Dim::resize(int32_t, uint64_t n)
{
    std::free(blocks);
    blocks = nullptr;
    blockCapacity = 0;
    blockPool.clear();
    dim = 3;
    count = n;
    touch();
    uint64_t cap = n < 1 ? 1 : n;
    const uint64_t bytes = memlimit::bytesOf(cap, sizeof(char*));
    const std::string what = vertexMapWhat(n, 3);
    if (!memlimit::fits(bytes, what))
        return false;
    if (cap > SIZE_MAX / sizeof(char*))
        return memlimit::refuse(bytes, what);
    blocks = static_cast<char**>(std::calloc(size_t(cap), sizeof(char*)));
    if (!blocks)
        return memlimit::refuse(bytes, what);
    blockCapacity = cap;
    return true;
}

bool VmapMb3Dim::growBlocks(uint64_t i)
{
    if (i < blockCapacity)
        return true;
    uint64_t cap = blockCapacity ? blockCapacity : 1;
    // Doubles until row i fits: a capacity of 3 becomes 6 and then 12 for row 10. The test before
    // each doubling stops it from wrapping to a small number.
    while (cap <= i) {
        if (cap > UINT64_MAX / 2)
            return false;
        cap *= 2;
    }
    if (cap > SIZE_MAX / sizeof(char*))
        return false;
    char** grown = static_cast<char**>(std::realloc(blocks, size_t(cap) * sizeof(char*)));
    if (!grown)
        return false;
    // Null marks a row without samples, so the added slots must be cleared before they are read.
    std::memset(grown + blockCapacity, 0, size_t(cap - blockCapacity) * sizeof(char*));
    blocks = grown;
    blockCapacity = cap;
    return true;
}

// Sets *n in either case, to 0 when the row has no block.
const float* VmapMb3Dim::rowPoints(uint64_t i, int32_t* n) const
{
    if (i >= blockCapacity || !blocks || !blocks[i]) {
        *n = 0;
        return nullptr;
    }
    *n = blockSamples(blocks[i]);
    return blockPoints(blocks[i]);
}

int32_t VmapMb3Dim::samples(uint64_t i) const
{
    int32_t n;
    rowPoints(i, &n);
    // A row without a block counts as one sample, which getValue returns as zeros.
    return n < 1 ? 1 : n;
}

void VmapMb3Dim::getValue(uint64_t i, int32_t s, double* out) const
{
    int32_t n;
    const float* p = rowPoints(i, &n);
    if (!p || n < 1) {
        out[0] = out[1] = out[2] = 0.0;
        return;
    }
    if (s >= n)
        s = n - 1;
    if (s < 0)
        s = 0;
    for (int k = 0; k < 3; ++k)
        out[k] = double(p[3 * s + k]);
}

// Takes a new block each time and does not carry the old samples over, unlike
// VmapUniversal::setSamples. Values must therefore be written after the last call for the row. The
// previous block stays in the pool until it is cleared.
void VmapMb3Dim::setSamples(uint64_t i, int32_t n)
{
    if (n < 1)
        n = 1;
    if (!growBlocks(i))
        return;
    char* b = blockPool.alloc(blockBytes(n) + 8);
    if (!b)
        return;
    // Pool blocks start zeroed, but a block may be reused after clear: zero it.
    std::memset(b, 0, blockBytes(n));
    std::memcpy(b, &n, sizeof n);
    blocks[i] = b;
    if (count < i + 1)
        count = i + 1;
    touch();
}

void VmapMb3Dim::setValue(uint64_t i, int32_t s, const double* in)
{
    if (i >= blockCapacity || !blocks || !blocks[i])
        return;
    // The count in the block is its real size, so this keeps the write inside it. Samples are not
    // added here; setSamples has to come first.
    if (s < 0 || s >= blockSamples(blocks[i]))
        return;
    float* p = blockPoints(blocks[i]);
    for (int k = 0; k < 3; ++k)
        p[3 * s + k] = in ? float(in[k]) : 0.0f;
}
