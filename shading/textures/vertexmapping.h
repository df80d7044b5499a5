// Names: m_ mapping to (u, v), uv2/uv6 rows of two or six floats per triangle; t_ texture.
//
// Texture coordinates and colours read per triangle from vertex maps: the
// shape id of a mesh triangle (the hit's primitive index) selects its rows.
#pragma once

#include "core/autoobject.h"
#include "shading/textures/mappings.h"
#include "shading/textures/texture.h"

class VertexMap;

// Three (u, v) rows per triangle: rows 3i, 3i + 1, 3i + 2 of a two-float map.
class m_uv2 : public Mapping {
public:
    explicit m_uv2(VertexMap* map);
    m_uv2(const m_uv2& other);
    virtual ~m_uv2();
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& p) override;
    void tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) override;
    uint32_t textureFlags() override { return 40; }
    // The UV map it reads (its users register it for preparation).
    autoobject* vertexMap() const { return vmap.targetObject(); }

protected:
    // The triangle's six floats (three pairs); false beyond the map's data.
    virtual bool triangleUvs(uint64_t i, float t[6]) const;
    ObjectRef vmap;
};

// One six-float row per triangle; the primitive index wraps at the row count.
class m_uv6 final : public m_uv2 {
public:
    using m_uv2::m_uv2;

protected:
    bool triangleUvs(uint64_t i, float t[6]) const override;
};

// The hit triangle's three rows (3i, 3i + 1, 3i + 2, wrapping at the row
// count), weighted by the hit's barycentric coordinates, as RGBA.
class t_vertex_map final : public Texture {
public:
    explicit t_vertex_map(VertexMap* map);
    t_vertex_map(const t_vertex_map& other);
    ~t_vertex_map();
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& point) override;

private:
    ObjectRef vmap;
};
