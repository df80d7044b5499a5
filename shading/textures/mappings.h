// Names: m_ mapping; rect planar (_cent centred), front perspective, tube cylinder, ...Directions map a direction.
//
// Texture-coordinate mappings: a hit, a world point or a direction to (u, v),
// with the derivatives of u and v along the image-plane directions x and y
// when the ray carries differentials, the surface tangents along u and v, and
// for the spherical mappings the direction of a (u, v).
//
// Mappings are plain records, immutable once built and shared by all render
// threads. A matrix acts through its rows: M v = (M0 . v, M1 . v, M2 . v).
// The derivatives are those of the mapping's own mapPoint along the ray's
// position (or, for direction mappings, direction) differentials.
#pragma once

#include <cstdint>

#include "core/vecmath.h"

struct RayContext;

class Mapping {
public:
    // u, v, du/dx, dv/dx, du/dy, dv/dy; derivatives 0 without differentials.
    virtual void map(float out[6], RayContext& rc) = 0;                          // 0
    virtual void mapPoint(float out[2], const Vec3f& p) = 0;                     // 1
    virtual void tangents(RayContext& rc, Vec3f& tu, Vec3f& tv);                 // 2
    virtual void tangentsAt(const Vec3f& p, Vec3f& tu, Vec3f& tv);               // 3
    virtual void directionFromUv(const float uv[2], RayContext& rc);             // 4
    virtual uint32_t textureFlags() = 0;                                         // 5

protected:
    ~Mapping() = default;
};

// Planar projection along U and V.
class m_rect : public Mapping {
public:
    m_rect(float ou, float ov, const Vec3f& tu, const Vec3f& tv, const Vec3f& u, const Vec3f& v)
        : offsetU(ou), offsetV(ov), Tu(tu), Tv(tv), U(u), V(v)
    {
    }
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& p) override;
    void tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) override;
    void tangentsAt(const Vec3f& p, Vec3f& tu, Vec3f& tv) override;
    uint32_t textureFlags() override { return 64; }
    float offsetU, offsetV;
    Vec3f Tu, Tv, U, V;
};

// The same, centred: both offsets lowered by 0.5.
class m_rect_cent final : public m_rect {
public:
    m_rect_cent(float ou, float ov, const Vec3f& tu, const Vec3f& tv, const Vec3f& u, const Vec3f& v)
        : m_rect(ou - 0.5f, ov - 0.5f, tu, tv, u, v)
    {
    }
};

// Sets a planar record up along U and V through the centre: u = U . p minus
// U . centre, v likewise; the tangents are the unit directions of U and V (a
// zero axis has none).
void initPlanarProjection(m_rect& record, const Vec3f& U, const Vec3f& V, const Vec3f& centre);

// Perspective projection from O along M, focal f.
class m_front final : public Mapping {
public:
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& p) override;
    void tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) override;
    void tangentsAt(const Vec3f& p, Vec3f& tu, Vec3f& tv) override;
    uint32_t textureFlags() override { return 64; }
    Mat3f M;
    Vec3f O;
    float su, sv, f;
};

// Projection of the ray direction through M.
class m_projectionDirections : public Mapping {
public:
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& p) override;
    void tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) override;
    uint32_t textureFlags() override { return 128; }
    Mat3f M;
    float su, sv;

protected:
    // m: the point or direction already in M's frame; the two changes of
    // the point or direction are taken through M here.
    void project(float out[6], const Vec3f& m, const Vec3f* dwdx, const Vec3f* dwdy) const;
};

// Projection of the point relative to O through M.
class m_projection final : public m_projectionDirections {
public:
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& p) override;
    uint32_t textureFlags() override { return 64; }
    Vec3f O;
};

// Latitude and longitude of a direction about the pole A1; k scales the longitude.
class m_sphereDirections : public Mapping {
public:
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& d) override;
    void tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) override;
    void tangentsAt(const Vec3f& d, Vec3f& tu, Vec3f& tv) override;
    void directionFromUv(const float uv[2], RayContext& rc) override;
    uint32_t textureFlags() override { return 128; }
    Vec3f A0, A1, A2;
    float k;
};

// The same about the centre O, for points.
class m_sphere : public m_sphereDirections {
public:
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& p) override;
    void tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) override;
    uint32_t textureFlags() override { return 64; }
    Vec3f O;
};

// m_sphere with u scaled by su and v by sv.
class m_sphere3 final : public m_sphere {
public:
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& p) override;
    float su, sv;
};

// Cylinder about A2: u the angle, v the height W . p - c.
class m_tube : public Mapping {
public:
    // O, the axes A (three rows) and the length along A2.
    void setFrame(const Vec3f& origin, const Mat3f& axes, float size);
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& p) override;
    void tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) override;
    void tangentsAt(const Vec3f& p, Vec3f& tu, Vec3f& tv) override;
    uint32_t textureFlags() override { return 64; }
    Vec3f O, A0, A1, A2, W;
    float c;

protected:
    // du along dP for the class's own u.
    virtual float uDerivative(float x, float y, const Vec3f& dP) const;
};

// Tube with the seam on -A0 and u scaled by s into (-0.5 s, 0.5 s].
class m_tube2 final : public m_tube {
public:
    void mapPoint(float out[2], const Vec3f& p) override;
    float s;

protected:
    float uDerivative(float x, float y, const Vec3f& dP) const override;
};

// Equidistant fish-eye about R0.
class m_fishEyeDirections final : public Mapping {
public:
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& d) override;
    uint32_t textureFlags() override { return 128; }
    Mat3f R;
};

// Box projection, the face picked by the normal at a hit and by the position at a point.
class m_cubic final : public Mapping {
public:
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& p) override;
    void tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) override;
    void tangentsAt(const Vec3f& p, Vec3f& tu, Vec3f& tv) override;
    uint32_t textureFlags() override { return 4; }
    Mat3f R, Rn;
    Vec3f O;
    static int faceOfNormal(const Vec3f& n);
    static int faceOfPoint(const Vec3f& q);
};

// Polar coordinates in the plane of A0, A1: u the angle x s, v the radius / r.
class m_circle final : public Mapping {
public:
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& p) override;
    uint32_t textureFlags() override { return 64; }
    float r, s;
    Vec3f A0, A1, O;
};

// Angle about O (of n columns over the angle range) and height along B.
class m_inttri final : public Mapping {
public:
    void map(float out[6], RayContext& rc) override;
    void mapPoint(float out[2], const Vec3f& p) override;
    uint32_t textureFlags() override { return 64; }
    Vec3f O, B, A;
    float angleRange;
    int32_t n;
};
