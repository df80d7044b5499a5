// Vertex-map mappings and the vertex-map texture.
#include "shading/textures/vertexmapping.h"

#include "geometry/mesh/vertexmap.h"
#include "geometry/raycontext.h"
#include "geometry/shapes/shape.h"

#include <vector>

namespace {

// The cast is unchecked. It holds because the constructors that fill a vmap accept only a
// VertexMap or copy another vmap.
VertexMap* mapOf(const ObjectRef& r) { return static_cast<VertexMap*>(r.targetObject()); }

}  // namespace

m_uv2::m_uv2(VertexMap* map) { vmap.assignCounted(map); }
m_uv2::m_uv2(const m_uv2& other) : Mapping(other), vmap(other.vmap) {}
m_uv2::~m_uv2() = default;

bool m_uv2::triangleUvs(uint64_t i, float t[6]) const
{
    const VertexMap* m = mapOf(vmap);
    // The test is on the triangle's last row: six rows serve triangles 0 and 1, while triangle 2
    // would need row 8 and is refused.
    if (!m || m->dimension() < 2 || 3 * i + 2 >= m->count) return false;
    for (uint64_t k = 0; k < 3; ++k) {
        float row[2] = {0, 0};
        m->getFloats(0.5f, 3 * i + k, row);
        t[2 * k] = row[0];
        t[2 * k + 1] = row[1];
    }
    return true;
}

// The base class's map and tangents get here through the virtual call, so only the lookup differs:
// one row already holds all three pairs. With 10 rows, triangle 12 reads row 2.
bool m_uv6::triangleUvs(uint64_t i, float t[6]) const
{
    const VertexMap* m = mapOf(vmap);
    if (!m || m->dimension() < 6 || m->count == 0) return false;
    m->getFloats(0.5f, i % m->count, t);
    return true;
}

void m_uv2::map(float out[6], RayContext& rc)
{
    float t[6];
    for (int k = 0; k < 6; ++k) out[k] = 0.0f;
    if (!triangleUvs(rc.hitAttribute, t)) return;
    // Rows 0 and 1 take the weights u and v, and row 2 takes the remainder; evaluateAtHit pairs
    // them the same way.
    const float b1 = rc.u, b2 = rc.v, b0 = 1.0f - b1 - b2;
    out[0] = b0 * t[4] + b1 * t[0] + b2 * t[2];
    out[1] = b0 * t[5] + b1 * t[1] + b2 * t[3];
    if (!(rc.flags & RC_DIFFERENTIALS) || !rc.hitShape) return;
    Vec3f g[2];
    rc.hitShape->surfaceGradients(rc, g);
    const RayDifferentials* d = rc.differentials();
    const Vec3f* dP[2] = {&d->dPdx, &d->dPdy};
    for (int a = 0; a < 2; ++a) {
        float s1 = dot(g[0], *dP[a]), s2 = dot(g[1], *dP[a]);
        // The third weight is 1 - u - v, so it changes by -(s1 + s2). With s1 = 0.1, s2 = 0.2 and
        // corner values 1, 0, 0.5 this gives 0.1 + 0 - 0.15 = -0.05.
        out[2 + 2 * a] = s1 * t[0] + s2 * t[2] - (s1 + s2) * t[4];
        out[3 + 2 * a] = s1 * t[1] + s2 * t[3] - (s1 + s2) * t[5];
    }
}

void m_uv2::mapPoint(float out[2], const Vec3f&)
{
    out[0] = out[1] = 0.0f;
}

void m_uv2::tangents(RayContext& rc, Vec3f& tu, Vec3f& tv)
{
    float t[6], c[9];
    // On an early return tu and tv keep the caller's values.
    if (!rc.hitShape || !triangleUvs(rc.hitAttribute, t)) return;
    if (rc.hitShape->hitTriangleCorners(rc, c) <= 0) return;
    uvTriangleRecord r;
    uvTriangleFromUvs(t, t + 2, t + 4, r);
    Vec3f v0{c[0], c[1], c[2]}, v1{c[3], c[4], c[5]}, v2{c[6], c[7], c[8]};
    Vec3f a = v0 - v2, b = v1 - v2;
    tu = normalize(a * r.g0x + b * r.g1x);
    tv = normalize(a * r.g0y + b * r.g1y);
}

t_vertex_map::t_vertex_map(VertexMap* map) { vmap.assignCounted(map); }
t_vertex_map::t_vertex_map(const t_vertex_map& other) : Texture(other), vmap(other.vmap) {}
t_vertex_map::~t_vertex_map() = default;

void t_vertex_map::evaluateAtHit(Rgba& out, RayContext& rc)
{
    out = Rgba{0, 0, 0, 1};
    const VertexMap* m = mapOf(vmap);
    if (!m || m->count == 0 || m->dimension() < 1) return;
    const float w[3] = {rc.u, rc.v, 1.0f - rc.u - rc.v};
    const int32_t dim = m->dimension();
    float sum[4] = {0, 0, 0, 0};
    std::vector<float> row(size_t(dim > 4 ? dim : 4));
    for (uint64_t k = 0; k < 3; ++k) {
        for (float& f : row) f = 0.0f;
        if (dim != 4) row[3] = 1.0f;
        m->getFloats(0.5f, (3 * rc.hitAttribute + k) % m->count, row.data());
        // Set again after the read, since a map wider than four floats has its own fourth value
        // here; only a four-float map supplies alpha.
        if (dim != 4) row[3] = 1.0f;
        for (int c = 0; c < 4; ++c) sum[c] += w[k] * row[size_t(c)];
    }
    out = Rgba{sum[0], sum[1], sum[2], sum[3]};
}

void t_vertex_map::evaluate(Rgba& out, const Vec3f&)
{
    out = Rgba{0, 0, 0, 1};
}
