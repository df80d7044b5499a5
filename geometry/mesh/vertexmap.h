// Vertex maps: counted tables of numeric rows ("elements") with a fixed
// number of values per row (the dimension) and, optionally, several motion
// samples per row over the shutter interval.
//
// Conventions shared by every class here:
// - i is a row (element) index, s a sample index, t a shutter time in [0, 1].
// - Motion samples: a row of n samples covers the shutter with samples 1 to
//   n - 2 (t = 0 to t = 1); samples 0 and n - 1 only shape the tangents. Rows
//   of three or fewer samples are static (sample 0 at every time). Maps that
//   compute values from time answer sample s at t = (s - 1) / (n - 3).
//   Sample k belongs to that same time; times before the first sample's or
//   after the last sample's hold at that sample (no extrapolation).
// - Reading a row that does not exist gives zeros; writing it does nothing.
//   A sample index at or beyond the row's sample count reads the last sample.
// - Rows pass through buffers sized to the dimension, so any dimension works.
// - Reading operations change nothing and may run on several threads at once;
//   writes, resize and raytraceInit run on one thread before rendering.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/autoobject.h"
#include "core/dirtmoddate.h"
#include "core/pool.h"
#include "core/raytraceinitable.h"
#include "core/vecmath.h"

class cext_stream;
class VertexMap;
class VmapNDim;
class VertexVecMap;
class VertexIdMap;

// Per-triangle uv gradients: (g0x, g1x) is the change of the weights of
// corners 0 and 1 per unit of u, (g0y, g1y) per unit of v. All zero when the
// triangle's uvs are degenerate.
struct uvTriangleRecord {
    float g0x, g1x, g0y, g1y;
};
static_assert(sizeof(uvTriangleRecord) == 16, "uv-triangle record is 16 bytes");

// The gradients of three uv pairs; false (and a zeroed record) when the uvs
// do not span a triangle.
bool uvTriangleFromUvs(const float uv0[2], const float uv1[2], const float uv2[2], uvTriangleRecord& out);

// The clamped-tangent cubic through four keys, evaluated between b and c at f:
// a key that is a local extremum or lies on a flat stretch gets a zero
// tangent, so the curve never overshoots.
float motionCubic(float a, float b, float c, float d, float f);
double motionCubic(double a, double b, double c, double d, double f);
// The four sample indices and the fraction at time t of a row of n > 3
// samples: x = (n - 3) t + 1, keys trunc(x) - 1 .. trunc(x) + 2 clamped to
// the row. Times before sample 0's time or after sample n - 1's hold at
// that sample, so the curve is never extrapolated.
void motionKeys(int32_t n, double t, int32_t keys[4], double& f);
// The point of a sampled motion path at shutter position x in [0, 1]: n
// points of three floats, `stride` points apart. The path runs from point 1
// (x = 0) to point n - 2 (x = 1); points 0 and n - 1 only shape its ends.
// n <= 3 gives point 0 (nothing without points).
void motionPathPoint(float x, const float* points, int32_t n, float out[3], int32_t stride = 1);
inline void motionPathPoint(float x, const float* points, int32_t n, Vec3f& out, int32_t stride = 1)
{
    motionPathPoint(x, points, n, &out.x, stride);
}

// The value a float stands for when written as text: the float moved half
// a step away from zero, so that the engine's cut-off decimal form writes
// the decimal the float was read from. Written, read back and written
// again, a value then keeps its text.
double floatAsWritten(float v);

// The vertex map a reference holds, or null when it holds none or holds
// another kind of object.
VertexMap* vertexMapOf(const ObjectRef& ref);

// "a vertex map of N entries of D values": what a refused size asked for.
std::string vertexMapWhat(uint64_t entries, int32_t dimension);

class VertexMap : public autoobject, public RaytraceInitable, public RaytraceInitableFlags, public DirtModDate {
public:
    // Flag bits.
    enum : uint32_t {
        ModeMask = 0x3,
        ModePoint = 1,            // row = the polygon's vertex index
        ModeCorner = 2,           // row = the running corner number
        ModeTriangleCorner = 3,   // three rows per triangle of the triangulated mesh
        BackAppended = 0x4,       // back row = r + count
        BackInterleaved = 0x8,    // front 2r, back 2r + 1
        NoUvTable = 0x10,
        // Kept per point for a reader whose rows are per corner: every
        // corner at a point had the same row (see MeshExt::unshareCornerNormals).
        SharedCorners = 0x20,
    };
    // raytraceInit request bit: build the uv-triangle tables.
    static constexpr uint32_t InitUvTables = 0x200;

    VertexMap() = default;
    ~VertexMap() override;

    int raytraceInit(uint32_t flags) override;

    // Resize to other's dimension and count, take its flags, copy every row.
    virtual bool copyFrom(const VertexMap& other);
    virtual bool hasData() const;
    virtual bool isElementMoving(uint64_t i) const;
    virtual bool isMoving() const;
    // A new empty map of a suitable class, or null.
    virtual VertexMap* newEmpty() const;
    // newEmpty, then the new map's copyFrom (this); null when none.
    virtual VertexMap* clone() const;
    virtual bool resize(int32_t dimension, uint64_t n);
    // Row i := row j of other, all samples.
    virtual void copyElement(uint64_t i, const VertexMap& other, uint64_t j);
    virtual int32_t samples(uint64_t i) const;
    // Row i (sample 0) as unsigned 64-bit values (dimension of them).
    virtual void getIds(uint64_t i, uint64_t* out) const;
    // dimension doubles of sample s of row i.
    virtual void getValue(uint64_t i, int32_t s, double* out) const;
    virtual void setSamples(uint64_t i, int32_t n);
    virtual void setIds(uint64_t i, const uint64_t* in);
    // Sample s of row i; a null input writes zeros.
    virtual void setValue(uint64_t i, int32_t s, const double* in);
    // n consecutive samples; one sample when all are equal.
    virtual void setSamplesData(uint64_t i, int32_t n, const double* in);
    virtual void scaleElement(uint64_t i, double factor);
    // dimension floats of row i at time t.
    virtual void getFloats(float t, uint64_t i, float* out) const;
    virtual VmapNDim* asNDim();
    virtual VertexVecMap* as3D();
    virtual VertexIdMap* asIdMap();
    // Drops what is computed from the rows (rebuilt on the next init).
    virtual void flushTemporary();

    // getValue (i, s) as three floats (missing values zero).
    void getFloat3(uint64_t i, int32_t s, float out[3]) const;
    // Extends box by the row's points at t0 and t1 and every stored sample
    // whose key lies between them.
    void timeBounds(uint64_t i, float t0, float t1, Box3f& box) const;
    // Order of two rows for welding: fewer samples first, then sample by
    // sample; with tolerance > 0 samples within that Euclidean distance are equal.
    int compareElements(uint64_t a, uint64_t b, double tolerance) const;
    // For every row the first row of its group of equal rows (malloc'ed, the
    // caller frees it); null when memory runs out or the map is empty.
    uint64_t* weldIndex(double tolerance) const;
    // The map as script text; false when a write fails.
    bool exportScript(cext_stream& stream, const char* name) const;

    uint32_t indexMode() const { return flags & ModeMask; }
    void setIndexMode(uint32_t mode) { flags = (flags & ~uint32_t(ModeMask)) | (mode & ModeMask); }
    int32_t dimension() const { return dim; }
    uint64_t elementCount() const { return count; }

    uint64_t count = 0;
    uint32_t flags = 0;
    int32_t dim = 0;

protected:
    // Shared by the maps whose values come from time: sample s at
    // t = (s - 1) / (samples - 3), t = 0.5 for three or fewer samples.
    void valueFromTime(uint64_t i, int32_t s, double* out) const;
};

// A map whose rows are points: adds the point at a time.
class VertexVecMap : public VertexMap {
public:
    virtual void getPoint(float t, uint64_t i, float out[3]) const;
};

// Dense float rows: count x samples x dimension, row-major by row, then sample.
class VmapNDim : public VertexVecMap {
public:
    VmapNDim() = default;
    ~VmapNDim() override;

    int raytraceInit(uint32_t flags) override;
    bool hasData() const override;
    bool isElementMoving(uint64_t i) const override;
    bool isMoving() const override;
    VertexMap* newEmpty() const override;
    bool resize(int32_t dimension, uint64_t n) override;
    int32_t samples(uint64_t i) const override;
    void getValue(uint64_t i, int32_t s, double* out) const override;
    void setSamples(uint64_t i, int32_t n) override;
    void setValue(uint64_t i, int32_t s, const double* in) override;
    void getFloats(float t, uint64_t i, float* out) const override;
    VmapNDim* asNDim() override;
    VertexVecMap* as3D() override;
    void getPoint(float t, uint64_t i, float out[3]) const override;
    void flushTemporary() override { dropUvTable(); }

    void fill(float value);
    // Record i of the uv-triangle table, computed on the fly when the table
    // is absent; all zero beyond the count.
    void uvTriangle(uint64_t i, uvTriangleRecord& out) const;
    // The count (when asked) and one line per row of getFloats (t, i).
    bool printValues(cext_stream& stream, float t, bool withCount) const;

    // Direct access for readers that fill the storage themselves.
    float* rowData(uint64_t i, int32_t s = 0);
    const float* rowData(uint64_t i, int32_t s = 0) const;

    uint64_t rows = 0;
    float* values = nullptr;
    int32_t samplesPerRow = 1;
    uvTriangleRecord* uvTable = nullptr;
    uint64_t uvCount = 0;

protected:
    bool computeUv(uint64_t i, uvTriangleRecord& out) const;
    void dropUvTable();
};

// Dense three-dimensional points.
class VertexMap3Dim : public VmapNDim {
public:
    VertexMap3Dim() { dim = 3; }
    VertexMap* newEmpty() const override;

    void setPoint(uint64_t i, int32_t s, const float p[3]);
    // One sample when all n points equal the first, else n samples.
    void setPointSamples(uint64_t i, int32_t n, const float* p);
};

// Dense rows with a fixed number of motion samples per row.
class VmapMbNDim : public VmapNDim {
public:
    explicit VmapMbNDim(int32_t samplesPerRow);
    VertexMap* newEmpty() const override;
    void getFloats(float t, uint64_t i, float* out) const override;
};

// Paged rows of doubles, each with its own sample count.
class VmapUniversal : public VertexVecMap {
public:
    struct Row {
        double* values;
        int32_t samples;
        int32_t capacity;  // in samples
    };

    explicit VmapUniversal(int32_t dimension);
    ~VmapUniversal() override;

    VertexMap* newEmpty() const override;
    bool resize(int32_t dimension, uint64_t n) override;
    int32_t samples(uint64_t i) const override;
    void getValue(uint64_t i, int32_t s, double* out) const override;
    void setSamples(uint64_t i, int32_t n) override;
    void setValue(uint64_t i, int32_t s, const double* in) override;
    void getFloats(float t, uint64_t i, float* out) const override;
    VertexVecMap* as3D() override;
    void getPoint(float t, uint64_t i, float out[3]) const override;

    const Row* row(uint64_t i) const;

private:
    Row* rowForWrite(uint64_t i);
    void dropPages();

    unsigned pageShift = 8;
    Row** pages = nullptr;
    uint64_t pageCount = 0;
    MultiAllocator<double> pool{1024, 4};
};

// The per-row motion-sample base of the block maps and the filters: the
// four-key path and the moving test over getValue.
template <class T>
class VertexMbMapBase : public VertexVecMap {
public:
    bool isElementMoving(uint64_t i) const override;
    void getFloats(float t, uint64_t i, float* out) const override;
    void getPoint(float t, uint64_t i, float out[3]) const override;
    VertexVecMap* as3D() override { return this; }
};

class VmapMb3Dim;
class VmapFilter;
extern template class VertexMbMapBase<VmapMb3Dim>;
extern template class VertexMbMapBase<VmapFilter>;

// One block per row: a sample count and that many points of three floats.
class VmapMb3Dim : public VertexMbMapBase<VmapMb3Dim> {
public:
    explicit VmapMb3Dim(uint64_t n = 0);
    ~VmapMb3Dim() override;

    bool hasData() const override;
    bool isMoving() const override;
    VertexMap* newEmpty() const override;
    bool resize(int32_t dimension, uint64_t n) override;
    int32_t samples(uint64_t i) const override;
    void getValue(uint64_t i, int32_t s, double* out) const override;
    void setSamples(uint64_t i, int32_t n) override;
    void setValue(uint64_t i, int32_t s, const double* in) override;

    // The row's points (null for a row never set) and their count.
    const float* rowPoints(uint64_t i, int32_t* n) const;

private:
    bool growBlocks(uint64_t i);

    MultiAllocator<char> blockPool{32768, 64};
    char** blocks = nullptr;
    uint64_t blockCapacity = 0;
};

// Unsigned 64-bit rows (tag maps, index maps). Values round-trip exactly.
class VertexIdMap : public VertexMap {
public:
    VertexIdMap() = default;
    ~VertexIdMap() override;

    bool hasData() const override;
    bool isElementMoving(uint64_t i) const override;
    bool isMoving() const override;
    VertexMap* newEmpty() const override;
    bool resize(int32_t dimension, uint64_t n) override;
    void copyElement(uint64_t i, const VertexMap& other, uint64_t j) override;
    int32_t samples(uint64_t i) const override;
    void getIds(uint64_t i, uint64_t* out) const override;
    void getValue(uint64_t i, int32_t s, double* out) const override;
    void setIds(uint64_t i, const uint64_t* in) override;
    void setValue(uint64_t i, int32_t s, const double* in) override;
    void getFloats(float t, uint64_t i, float* out) const override;
    VertexIdMap* asIdMap() override;

    uint64_t* row(uint64_t i) { return i < count && ids ? ids + i * uint64_t(dim) : nullptr; }
    const uint64_t* row(uint64_t i) const { return i < count && ids ? ids + i * uint64_t(dim) : nullptr; }

    uint64_t* ids = nullptr;
    uint64_t idCount = 0;
};

class LwHostObject;

// Rows that name a row of a source map and read the source at a time. A
// running LightWave host fills the rows for the polygon corners of a mesh:
// each entry is three words, the source row, the host's polygon and the
// host's vertex. The host value names the object to the host, and the host
// object gives its placement and record access.
class VertexLwSpecialMap : public VertexMap {
public:
    explicit VertexLwSpecialMap(const ObjectRef& source);
    ~VertexLwSpecialMap() override;

    bool hasData() const override;
    VertexMap* newEmpty() const override;
    bool resize(int32_t dimension, uint64_t n) override;
    void copyElement(uint64_t i, const VertexMap& other, uint64_t j) override;
    void getValue(uint64_t i, int32_t s, double* out) const override;
    void setValue(uint64_t i, int32_t s, const double* in) override;
    void getFloats(float t, uint64_t i, float* out) const override;

    void setRecord(uint64_t i, uint64_t sourceRow, uint64_t polygon = 0, uint64_t vertex = 0);
    // Word k (0 source row, 1 polygon, 2 vertex) of entry i; 0 past the end.
    uint64_t word(uint64_t i, int32_t k) const;
    const VertexMap* sourceMap() const;

    ObjectRef source;
    uint64_t* records = nullptr;  // three words per entry
    uint64_t hostValue = 0;
    LwHostObject* hostObject = nullptr;
};

// A map that reads another; writes reach the source unchanged.
class VmapFilter : public VertexMbMapBase<VmapFilter> {
public:
    explicit VmapFilter(const ObjectRef& source);
    ~VmapFilter() override;

    bool hasData() const override;
    VertexMap* newEmpty() const override;
    bool resize(int32_t dimension, uint64_t n) override;
    int32_t samples(uint64_t i) const override;
    void getValue(uint64_t i, int32_t s, double* out) const override;
    void setSamples(uint64_t i, int32_t n) override;
    void setValue(uint64_t i, int32_t s, const double* in) override;

    VertexMap* sourceMap() const { return srcMap; }

    ObjectRef source;

private:
    VertexMap* srcMap = nullptr;  // the source's map, looked up once
};

// Source value v gives v M + T.
class VertexMapTransform : public VmapFilter {
public:
    VertexMapTransform(const ObjectRef& source, const Vec3f& translation, const Mat3f& matrix);
    void getValue(uint64_t i, int32_t s, double* out) const override;

    Vec3f translation;
    Mat3f matrix;
};

// Source value v gives (v - T) M^-1. Made through create, which refuses a
// singular matrix.
class VertexMapRevTransform : public VertexMapTransform {
public:
    static VertexMapRevTransform* create(const ObjectRef& source, const Vec3f& translation, const Mat3f& matrix);

private:
    VertexMapRevTransform(const ObjectRef& source, const Vec3f& translation, const Mat3f& inverse);
};

// Source value v gives unit (v M): normals under a placement.
class vmapf_norm_transform : public VmapFilter {
public:
    vmapf_norm_transform(const ObjectRef& source, const Mat3f& matrix);
    void getValue(uint64_t i, int32_t s, double* out) const override;

    Mat3f matrix;
};

// The values of three rows at mid shutter (t = 0.5), as consecutive
// triples: the corners of a triangle of moving points.
void cornerValuesAtMidShutter(const VertexMap& map, const uint64_t rows[3], float out[9]);