// Names: s_ surface; energetic reads the energy table kept per object; the i variant interpolates between cells.
//
// Energy-table surfaces: the colour comes from a table of values kept per
// object with the hit object (its cache record's grid), built, streamed to
// the scene cache file and read back through operation 31.
//
// Table stream form (all big-endian): u32 presence (1), i32 width, i32
// height, then width x height cells of three f32, row by row.
#pragma once

#include <cstdint>

#include "shading/surfaces/surface.h"

class Texture;

// Table operations shared by the family.
namespace energytable {
// The table of an object, as cells and size; false when it has none.
bool has(const ShapeObject* o);
// Operation 31 for requests 1 (read), 2 (write) and 3 (present?).
int32_t stream(SurfaceStreamRecord& r);
// Allocates a width x height table for the object in its group's object
// cache; null when the object keeps no cache record or memory ran out.
float* allocate(SurfaceStreamRecord& r, int32_t width, int32_t height);
}  // namespace energytable

// Nearest cell of the table, as finite-element radiosity wrote it. The
// stored number is the patch spacing; texture A is the emitted light and
// texture B the reflectance of the patches.
class s_energetic_p : public Surface {
public:
    explicit s_energetic_p(float i, Texture* a = nullptr, Texture* b = nullptr) : intensity(i), emitted(a), reflected(b)
    {
    }
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    float storedIntensity() override { return intensity; }
    uint32_t capabilityFlags() override { return CAP_OBJECT_DATA; }
    int32_t streamData(SurfaceStreamRecord& r) override { return energytable::stream(r); }
    float radiositySpacing() override { return intensity; }
    void radiosityPatch(TraceState& state, ShapeObject* object, const TessPatch& patch, FemPatchEnergy& e) override;
    float intensity;
    Texture* emitted;
    Texture* reflected;
};

// The shaded kinds: the patches also emit what they reflect of the direct
// light (texture B x the shadowed direct light).
class s_energeticshadedshadowed_p : public s_energetic_p {
public:
    using s_energetic_p::s_energetic_p;
    void radiosityPatch(TraceState& state, ShapeObject* object, const TessPatch& patch, FemPatchEnergy& e) override;
};

// Interpolated lookup.
class s_energeticshadedshadowedi_p : public s_energeticshadedshadowed_p {
public:
    using s_energeticshadedshadowed_p::s_energeticshadedshadowed_p;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
};

// The interpolated lookup plus the direct diffuse light times the colour
// texture: the table keeps the indirect part (the direct light a patch
// reflects is emitted into the solution and subtracted again).
class SurfaceNrgShaded final : public s_energeticshadedshadowedi_p {
public:
    SurfaceNrgShaded(float i, Texture* t) : s_energeticshadedshadowedi_p(i), colour(t) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void radiosityPatch(TraceState& state, ShapeObject* object, const TessPatch& patch, FemPatchEnergy& e) override;
    Texture* colour;
};

// Diagnostic: builds a checker table of cells of a given size and shows it.
class SurfaceNrgTest final : public Surface {
public:
    SurfaceNrgTest(float size, int32_t pattern) : cellSize(size), patternCode(pattern) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    uint32_t capabilityFlags() override { return CAP_OBJECT_DATA; }
    int32_t streamData(SurfaceStreamRecord& r) override;
    float cellSize;
    int32_t patternCode;
};
