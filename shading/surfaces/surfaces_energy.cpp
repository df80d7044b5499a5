/*
 * Keeps a grid of RGB energy values in an object's cache and shades hits by looking the grid up.
 * The table functions create, save and load that grid, and a table counts as present only when its
 * cells and both sizes are set. The radiosityPatch methods work the other way round: they build a
 * hit at a patch and report what it emits and reflects. The test surface fills the grid with a
 * known pattern, then displays it in several ways.
 */
#include "shading/surfaces/surfaces_energy.h"

#include <cmath>
#include <cstring>

#include "core/stream.h"
#include "geometry/raycontext.h"
#include "raytrace/scene/objectholder.h"
#include "shading/textures/texture.h"

namespace {

// Tables beyond this many cells are refused: no object needs more, and a
// corrupt record must not ask for unbounded memory.
constexpr int64_t kMaxCells = int64_t(1) << 26;

// Null when the object, its extras or their cache is missing, so callers need a single test.
ShapeObjectCache* cacheOf(const ShapeObject* o) { return o && o->extras ? o->extras->cache : nullptr; }

}  // namespace

namespace energytable {

bool has(const ShapeObject* o)
{
    const ShapeObjectCache* c = cacheOf(o);
    return c && c->cells && c->width > 0 && c->height > 0;
}

// Gives the object a zeroed table of three floats per cell, or null on bad sizes or failed
// allocation. The memory comes from the group's objectCache and nothing here frees it.
float* allocate(SurfaceStreamRecord& r, int32_t width, int32_t height)
{
    if (!r.group || !r.object || width <= 0 || height <= 0 || int64_t(width) * height > kMaxCells) return nullptr;
    // Attaching the extras is what brings the cache into being, hence the second lookup after it.
    if (!cacheOf(r.object) && !r.group->attachExtras(r.object, CAP_OBJECT_DATA, nullptr)) return nullptr;
    ShapeObjectCache* c = cacheOf(r.object);
    if (!c) return nullptr;
    // The cell limit bounds this product: 2^26 cells of 12 bytes are 805306368 bytes, which fits
    // even a 32-bit size.
    size_t bytes = size_t(width) * size_t(height) * 3 * sizeof(float);
    auto* cells = static_cast<float*>(r.group->objectCache.allocate(bytes, 8));
    if (!cells) return nullptr;
    std::memset(cells, 0, bytes);
    c->width = width;
    c->height = height;
    c->cells = cells;
    return cells;
}

// Mode 3 asks whether a table exists, 2 writes it and 1 reads it; the result is 1 for success or
// presence and 0 otherwise.
int32_t stream(SurfaceStreamRecord& r)
{
    switch (r.mode) {
    case 3: return has(r.object) ? 1 : 0;
    case 2: {
        if (!r.stream || !has(r.object)) return 0;
        const ShapeObjectCache* c = cacheOf(r.object);
        cext_stream& s = *r.stream;
        // The record is the word 1, width, height, then the floats in cell order. Case 1 must read
        // the same layout; the first failed write stops the rest.
        bool ok = s.writeU32(1) && s.writeU32(uint32_t(c->width)) && s.writeU32(uint32_t(c->height));
        const float* v = static_cast<const float*>(c->cells);
        for (int64_t i = 0, n = int64_t(c->width) * c->height * 3; ok && i < n; ++i) ok = s.writeFloat(v[i]);
        return ok ? 1 : 0;
    }
    case 1: {
        if (!r.stream) return 0;
        cext_stream& s = *r.stream;
        uint32_t presence = 0, w = 0, h = 0;
        if (!s.readU32(presence) || presence != 1 || !s.readU32(w) || !s.readU32(h)) return 0;
        // Checked before the sizes are narrowed to int32_t, and multiplied in 64 bits so that the
        // product cannot wrap.
        if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu || int64_t(w) * int64_t(h) > kMaxCells) return 0;
        // Three 4-byte floats per cell: a 16 x 16 table needs 3072 bytes.
        uint64_t bytes = uint64_t(w) * h * 12;
        // A positioned stream tells what is left; the table must fit in it.
        if (auto* o = dynamic_cast<cext_object*>(&s))
            if (o->length() < o->tell() || o->length() - o->tell() < bytes) return 0;
        float* cells = allocate(r, int32_t(w), int32_t(h));
        if (!cells) return 0;
        for (uint64_t i = 0; i < uint64_t(w) * h * 3; ++i)
            if (!s.readFloat(cells[i])) {
                // Nothing half-read stays visible.
                cacheOf(r.object)->cells = nullptr;
                return 0;
            }
        return 1;
    }
    default: return 0;
    }
}

}  // namespace energytable

void s_energetic_p::shadeColor(RayContext& rc, Vec3f& colour, void*)
{
    float v[3];
    ShapeGridMap::lookupNearest(rc.hitObject, rc.point, v);
    colour = Vec3f{v[0], v[1], v[2]};
}

void s_energeticshadedshadowedi_p::shadeColor(RayContext& rc, Vec3f& colour, void*)
{
    float v[3];
    ShapeGridMap::lookupBilinear(rc.hitObject, rc.point, v);
    colour = Vec3f{v[0], v[1], v[2]};
}

namespace {

Vec3f colourAt(Texture* t, RayContext& rc)
{
    // No texture means black: a surface without an emitted texture emits nothing of its own.
    if (!t) return Vec3f{0, 0, 0};
    Rgba c{0, 0, 0, 1};
    t->evaluateAtHit(c, rc);
    return Vec3f{c.r, c.g, c.b};
}

inline Vec3f mul(const Vec3f& a, const Vec3f& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Vec3f directAt(RayContext& rc)
{
    Vec3f d{0, 0, 0};
    rc.directDiffuse(d);
    return d;
}

}  // namespace

void s_energetic_p::radiosityPatch(TraceState& state, ShapeObject* object, const TessPatch& patch, FemPatchEnergy& e)
{
    RayContextD r;
    hitAtPoint(r, &state, object, patch.position, patch.normal);
    e.emission = colourAt(emitted, r.rc);
    e.reflectance = colourAt(reflected, r.rc);
    e.subtracted = Vec3f{0, 0, 0};
}

void s_energeticshadedshadowed_p::radiosityPatch(TraceState& state, ShapeObject* object, const TessPatch& patch,
                                                 FemPatchEnergy& e)
{
    RayContextD r;
    hitAtPoint(r, &state, object, patch.position, patch.normal);
    e.reflectance = colourAt(reflected, r.rc);
    // Direct light that the patch reflects is treated as its own emission, so reflectance has to
    // be set first. Emitted 0.1, reflectance 0.5 and direct 0.8 give 0.5.
    e.emission = colourAt(emitted, r.rc) + mul(e.reflectance, directAt(r.rc));
    e.subtracted = Vec3f{0, 0, 0};
}

void SurfaceNrgShaded::radiosityPatch(TraceState& state, ShapeObject* object, const TessPatch& patch, FemPatchEnergy& e)
{
    RayContextD r;
    hitAtPoint(r, &state, object, patch.position, patch.normal);
    // A missing colour is white here, as in shadeColor, whereas colourAt alone would return black.
    e.reflectance = colour ? colourAt(colour, r.rc) : Vec3f{1, 1, 1};
    e.emission = mul(e.reflectance, directAt(r.rc));
    // The direct part is also reported as subtracted because shadeColor adds direct light afresh
    // at each hit; left in the table as well, it would be counted twice.
    e.subtracted = e.emission;
}

void SurfaceNrgShaded::shadeColor(RayContext& rc, Vec3f& out, void* extra)
{
    // Must come first: it overwrites the output, and the direct light is then added on top.
    s_energeticshadedshadowedi_p::shadeColor(rc, out, extra);
    Vec3f direct{0, 0, 0};
    rc.directDiffuse(direct);
    Rgba c{1, 1, 1, 1};
    if (colour) colour->evaluateAtHit(c, rc);
    out += Vec3f{direct.x * c.r, direct.y * c.g, direct.z * c.b};
}

// Mode 0 generates the test pattern; other modes go to the shared table code. A cell size that is
// not positive returns -1.
int32_t SurfaceNrgTest::streamData(SurfaceStreamRecord& r)
{
    if (r.mode != 0) return energytable::stream(r);
    if (!(cellSize > 0.0f)) return -1;
    if (!r.object || !r.object->shape) return 0;
    float ext[3] = {0, 0, 0};
    r.object->shape->boundExtents(ext);
    float cells = std::ceil(ext[0] / cellSize);
    // The range is tested before the conversion to integer, and the count is held to 1..1024: an
    // extent of 5 with cells of 2 gives 3. Only the first extent is used, so the table is square.
    int32_t n = cells >= 1.0f && cells <= 1024.0f ? int32_t(cells) : (cells > 1024.0f ? 1024 : 1);
    float* t = energytable::allocate(r, n, n);
    if (!t) return 0;
    // The hundreds of patternCode choose the pattern and the last two digits the display in
    // shadeColor: 103 is this pattern shown by case 3.
    bool stripes = patternCode / 100 == 1;
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            // The first pattern is bright only where x and y are both even, one cell in each 2 x 2
            // block; the second is a checkerboard.
            float v = stripes ? (((x | y) & 1) ? 0.4f : 1.0f) : (((x + y) & 1) ? 0.3f : 1.0f);
            float* c = t + (size_t(y) * size_t(n) + size_t(x)) * 3;
            c[0] = c[1] = c[2] = v;
        }
    return 1;
}

void SurfaceNrgTest::shadeColor(RayContext& rc, Vec3f& colour, void*)
{
    float v[3];
    ShapeGridMap::lookupNearest(rc.hitObject, rc.point, v);
    Vec3f s{v[0], v[1], v[2]};
    switch (patternCode % 100) {
    // Lifts the value into the upper half of the range: 0.3 shows as 0.65.
    case 2: colour = s * 0.5f + Vec3f{0.5f, 0.5f, 0.5f}; return;
    case 3: {
        float a = cellSize * cellSize;
        Vec3f q = s / a;
        // Energy per cell area, black once its mean passes 1: with cells of 0.5, a value of 0.3
        // becomes 1.2 and shows black.
        colour = mean3(q) > 1.0f ? Vec3f{0, 0, 0} : q;
        return;
    }
    case 4:
    case 5: {
        // The spot sits on the centre of the cell the hit falls in.
        float spot = 0.0f;
        const ShapeObject* o = rc.hitObject;
        // This test also guarantees that the extras and cache read next exist.
        if (energytable::has(o)) {
            const ShapeObjectCache* c = o->extras->cache;
            GridPosition g;
            std::memset(&g, 0, sizeof g);
            ShapeGrid grid{c->width, c->height, uint64_t(c->descriptor)};
            o->shape->gridCoordinates(rc.point, grid, g);
            float du = g.u - (std::floor(g.u) + 0.5f), dv = g.v - (std::floor(g.v) + 0.5f);
            float d2 = (du * du + dv * dv) * cellSize * cellSize;
            float b = 1.0f - d2 / (cellSize * cellSize);
            // The high power makes a tight spot: 1 at the centre, but 0.99^200, about 0.13, a
            // tenth of a cell away.
            spot = b > 0.0f ? std::pow(b, 200.0f) : 0.0f;
        }
        colour = s * 0.25f + Vec3f{spot, spot, spot};
        return;
    }
    default: colour = s; return;
    }
}
