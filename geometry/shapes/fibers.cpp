#include "geometry/shapes/fibers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/shapes/shapepool.h"
#include "geometry/shapes/shapetypes.h"

namespace {

constexpr float kFar = 3.4028235e38f;

struct P2 {
    float u, v;
};

// The footprint of a fibre: both end squares and, when the hull has two
// long sides, the quad between them.
struct Footprint {
    P2 root[4], tip[4];
    P2 quad[4];
    bool hasQuad = false;
    P2 rootCentre;

    explicit Footprint(const FiberRecord& f)
    {
        const float s0 = f.w[11] * f.w[2], s1 = f.w[11] * f.w[6];
        square(root, f.w[0], f.w[1], s0);
        square(tip, f.w[4], f.w[5], s1);
        rootCentre = P2{f.w[0], f.w[1]};
        int negative = -1, positive = -1;
        for (int k = 0; k < 4; ++k) {
            const float du = tip[k].u - root[k].u, dv = tip[k].v - root[k].v;
            const float l = std::sqrt(du * du + dv * dv);
            if (!(l > 0.0f))
                continue;
            const P2 n{-dv / l, du / l};
            const float offset = n.u * root[k].u + n.v * root[k].v;
            bool allNegative = true, allNonNegative = true;
            for (int j = 0; j < 4; ++j)
                for (const P2* q : {&root[j], &tip[j]}) {
                    if (j == k)
                        continue;
                    const float side = n.u * q->u + n.v * q->v - offset;
                    allNegative = allNegative && side < 0.0f;
                    allNonNegative = allNonNegative && side >= 0.0f;
                }
            if (allNegative && negative < 0)
                negative = k;
            else if (allNonNegative && positive < 0)
                positive = k;
        }
        if (negative >= 0 && positive >= 0) {
            quad[0] = root[negative];
            quad[1] = tip[negative];
            quad[2] = tip[positive];
            quad[3] = root[positive];
            hasQuad = true;
        }
    }
    static void square(P2 out[4], float u, float v, float s)
    {
        out[0] = P2{u - s, v - s};
        out[1] = P2{u + s, v - s};
        out[2] = P2{u + s, v + s};
        out[3] = P2{u - s, v + s};
    }
};

// Crossing parity: the polygon contains the point.
bool contains(const P2* poly, int n, P2 p)
{
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const P2 a = poly[i], b = poly[j];
        if ((a.v > p.v) != (b.v > p.v) && p.u < (b.u - a.u) * (p.v - a.v) / (b.v - a.v) + a.u)
            in = !in;
    }
    return in;
}

float orient(P2 a, P2 b, P2 c) { return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u); }

bool segmentsCross(P2 a, P2 b, P2 c, P2 d)
{
    const float d1 = orient(c, d, a), d2 = orient(c, d, b), d3 = orient(a, b, c), d4 = orient(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool crossesPolygon(P2 a, P2 b, const P2* poly, int n)
{
    for (int i = 0, j = n - 1; i < n; j = i++)
        if (segmentsCross(a, b, poly[j], poly[i]))
            return true;
    return false;
}

// A face of the fibre hull as a plane crossing (near rule applied) with its
// corners.
struct HullFace {
    Vec3f c[4];
    PlaneCrossing pc;
    float out;  // 1 or -1: the outward sign of the plane's normal
};

void faceCrossing(HullFace& f, const RayContext& rc)
{
    Plane3 plane;
    if (!planeFromPoints(f.c[0], f.c[1], f.c[2], plane)) {
        f.pc.s = 0.0f;
        return;
    }
    f.pc.n = plane.n;
    f.pc.offset = plane.offset;
    planeCrossingNear(f.pc, rc);
}

struct Frame {
    Vec3f O, X, Y, Z;
    float scale, r0, r1, z0, z1, k;

    Vec3f local(const Vec3f& p) const
    {
        const Vec3f q = p - O;
        return Vec3f{dot(X, q), dot(Y, q) / scale, dot(Z, q)};
    }
    Vec3f localDir(const Vec3f& d) const { return Vec3f{dot(X, d), dot(Y, d) / scale, dot(Z, d)}; }
    Vec3f world(const Vec3f& l) const { return O + X * l.x + Y * (l.y * scale) + Z * l.z; }
    Vec3f worldDir(const Vec3f& n) const { return X * n.x + Y * n.y + Z * n.z; }
    float radiusAt(float z) const { return r0 + k * (z - z0); }
    // Whether a local point lies deeper than `margin` inside the body (the
    // cone between the cap centres and the two end caps, each the half of
    // its sphere beyond its cap centre). The whole spheres would be too much:
    // where the cone narrows away from an end, its sphere bulges out of the
    // cone beside the cap centre, and a point on the cone's surface there
    // would count as deep inside.
    bool deepInside(const Vec3f& l, float margin) const
    {
        const auto inBall = [&](float cz, float r) {
            const Vec3f q = l - Vec3f{0, 0, cz};
            return r > margin && dot(q, q) < (r - margin) * (r - margin);
        };
        if ((l.z <= z0 && inBall(z0, r0)) || (l.z >= z1 && inBall(z1, r1)))
            return true;
        const float r = radiusAt(l.z);
        return z0 < l.z && l.z < z1 && r > margin && l.x * l.x + l.y * l.y < (r - margin) * (r - margin);
    }
};

// The two roots of a t^2 + b t + c, ascending, without cancellation; false
// for a non-positive discriminant or a = 0.
bool stableRoots(double a, double b, double c, float out[2])
{
    const double disc = b * b - 4.0 * a * c;
    if (a == 0.0 || !(disc > 0.0))
        return false;
    const double q = -0.5 * (b + (b >= 0.0 ? std::sqrt(disc) : -std::sqrt(disc)));
    double t0 = q / a, t1 = q != 0.0 ? c / q : -t0;
    if (t0 > t1)
        std::swap(t0, t1);
    out[0] = float(t0);
    out[1] = float(t1);
    return true;
}

struct Candidate {
    float t = kFar;
    Vec3f n{0, 0, 0};
};

}  // namespace

// ---- the pack ----

void* FiberPack::take(size_t bytes)
{
    void* p = pool.alloc(bytes);
    if (p)
        std::memset(p, 0, bytes);
    return p;
}

FiberRecord* FiberPack::newFibre() { return static_cast<FiberRecord*>(take(sizeof(FiberRecord))); }

float fiberFootprintSize(const FiberRecord& f)
{
    const float s0 = f.w[11] * f.w[2], s1 = f.w[11] * f.w[6];
    const float du = f.w[4] - f.w[0], dv = f.w[5] - f.w[1];
    const float big = std::max(s0, s1);
    return std::max(std::sqrt(du * du + dv * dv) + std::min(s0, s1), big) + big;
}

bool fiberOverlapsCell(const FiberRecord& f, const float rect[4])
{
    const P2 cell[4] = {{rect[0], rect[1]}, {rect[2], rect[1]}, {rect[2], rect[3]}, {rect[0], rect[3]}};
    const Footprint fp(f);
    if (contains(cell, 4, fp.rootCentre))
        return true;
    const P2* polys[3] = {fp.root, fp.tip, fp.hasQuad ? fp.quad : nullptr};
    for (const P2* poly : polys)
        if (poly && contains(poly, 4, cell[0]))
            return true;
    for (int i = 0, j = 3; i < 4; j = i++)
        for (const P2* poly : polys)
            if (poly && (contains(poly, 4, cell[j]) || crossesPolygon(cell[j], cell[i], poly, 4)))
                return true;
    return false;
}

bool FiberPack::insertFibre(FiberRecord* fibre)
{
    if (!fibre)
        return false;
    resolution = 1;
    depth = 0;
    const bool ok = insertAt(0, 0, root, fibre, fiberFootprintSize(*fibre));
    ++count;
    return ok;
}

bool FiberPack::insertAt(int32_t x, int32_t y, FiberNode*& slot, FiberRecord* fibre, float size)
{
    ++depth;
    const float a = float(resolution);
    const float rect[4] = {float(x) / a, float(y) / a, float(x + 1) / a, float(y + 1) / a};
    bool ok = true;
    if (fiberOverlapsCell(*fibre, rect)) {
        if (!slot)
            slot = static_cast<FiberNode*>(take(sizeof(FiberNode)));
        if (!slot) {
            --depth;
            return false;
        }
        maxDepth = std::max(maxDepth, depth);
        // Thin fibres go down to the level whose cell they reach at one
        // tenth; those that never do stop at the depth cap.
        if (size >= 0.1f / a || depth >= kMaxDepth) {
            FiberRef* ref = static_cast<FiberRef*>(take(sizeof(FiberRef)));
            if (!ref) {
                --depth;
                return false;
            }
            ref->fibre = fibre;
            ref->next = slot->list;
            slot->list = ref;
        }
        else {
            resolution *= 2;
            static const int cx[4] = {0, 1, 1, 0}, cy[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4 && ok; ++k) ok = insertAt(2 * x + cx[k], 2 * y + cy[k], slot->child[k], fibre, size);
            for (FiberNode* c : slot->child) slot->hasChildren |= c != nullptr;
            resolution /= 2;
        }
    }
    --depth;
    return ok;
}

// ---- the shape ----

void sh_fibers::setup(FiberPack* p, const Vec3f points[8])
{
    pack = p;
    shell.x = shell.y = 0;
    for (int k = 0; k < 4; ++k) {
        shell.lower[k] = points[k];
        shell.upper[k] = points[4 + k];
    }
    shell.key = 0.0f;
    rootNode = p ? p->root : nullptr;
    planeFromPoints(points[0], points[1], points[2], lowerPlane);
    planeFromPoints(points[4], points[5], points[6], upperPlane);
    // The inner side of each plane is the one the other shell lies on, so
    // either winding of the corners clips to the space between the shells.
    const Vec3f lowMid = (points[0] + points[1] + points[2] + points[3]) * 0.25f;
    const Vec3f upMid = (points[4] + points[5] + points[6] + points[7]) * 0.25f;
    lowerInside = dot(lowerPlane.n, upMid) - lowerPlane.offset >= 0.0f ? 1.0f : -1.0f;
    upperInside = dot(upperPlane.n, lowMid) - upperPlane.offset >= 0.0f ? 1.0f : -1.0f;
}

bool sh_fibers::testFibre(RayContext& rc, const FiberRecord& f) const
{
    // Corners of both ends on their shells.
    Vec3f R[4], T[4];
    const float ends[2][3] = {{f.w[0], f.w[1], f.w[11] * f.w[2]}, {f.w[4], f.w[5], f.w[11] * f.w[6]}};
    for (int e = 0; e < 2; ++e) {
        const float u = ends[e][0], v = ends[e][1], s = ends[e][2], d = float(e);
        Vec3f* out = e == 0 ? R : T;
        out[0] = shell.pointAt(u + s, v - s, d);
        out[1] = shell.pointAt(u + s, v + s, d);
        out[2] = shell.pointAt(u - s, v + s, d);
        out[3] = shell.pointAt(u - s, v - s, d);
    }
    Frame fr;
    fr.O = (R[0] + R[1] + R[2] + R[3]) * 0.25f;
    const Vec3f tipMid = (T[0] + T[1] + T[2] + T[3]) * 0.25f;
    const float L = length(tipMid - fr.O);
    if (!(L > 0.0f))
        return false;
    fr.Z = (tipMid - fr.O) / L;
    const Vec3f A = (R[0] + R[1]) - (R[2] + R[3]);
    const Vec3f y = cross(fr.Z, A);
    if (!(lengthSquared(y) > 0.0f))
        return false;
    fr.Y = normalize(y);
    fr.X = cross(fr.Y, fr.Z);
    fr.z0 = L * f.w[3];
    fr.z1 = L * f.w[7];
    fr.scale = f.w[10] != 0.0f ? f.w[10] : 1.0f;
    fr.r0 = f.w[2];
    fr.r1 = f.w[6];
    fr.k = fr.z1 != fr.z0 ? (fr.r1 - fr.r0) / (fr.z1 - fr.z0) : 0.0f;

    const Vec3f o = fr.local(rc.origin), d = fr.localDir(rc.direction);
    const Ray3 ray{rc.origin, rc.direction};

    // Hull crossing.
    HullFace faces[6] = {{{R[0], R[1], R[2], R[3]}, {}, 1.0f}, {{T[3], T[2], T[1], T[0]}, {}, 1.0f},
                         {{T[0], T[1], R[1], R[0]}, {}, 1.0f}, {{T[1], T[2], R[2], R[1]}, {}, 1.0f},
                         {{T[2], T[3], R[3], R[2]}, {}, 1.0f}, {{T[3], T[0], R[0], R[3]}, {}, 1.0f}};
    Candidate H;
    float hs = 0.0f;
    const Vec3f centroid = (fr.O + tipMid) * 0.5f;
    for (int i = 0; i < 6; ++i) {
        HullFace& face = faces[i];
        faceCrossing(face, rc);
        if (face.pc.s == 0.0f)
            continue;
        // Normals turn outwards whatever the winding of the shell, so that a
        // crossing into the hull faces the ray.
        face.out = dot(face.pc.n, centroid) - face.pc.offset > 0.0f ? -1.0f : 1.0f;
        if (i < 2) {
            const Vec3f l = fr.local(rc.origin + rc.direction * face.pc.t);
            const float cz = i == 0 ? fr.z0 : fr.z1, r = i == 0 ? fr.r0 : fr.r1;
            const Vec3f q = l - Vec3f{0, 0, cz};
            if (dot(q, q) < r * r) {
                face.pc.s = 0.0f;
                continue;
            }
        }
        if (!(face.pc.t >= rc.tMin && face.pc.t < kFar) || !pointInConvexPolygon(ray, face.pc.s, face.c, 4))
            continue;
        if (face.pc.t < H.t) {
            H.t = face.pc.t;
            H.n = face.pc.n * face.out;
            hs = face.pc.s * face.out;
        }
    }
    if (H.t == kFar)
        return false;

    // Body crossing in the fibre's frame.
    Candidate B;
    auto accept = [&](const Vec3f& l, float t, const Vec3f& ln) {
        if (t < rc.nearDistance && float(rc.startSide) * dot(ln, d) > 0.0f)
            return false;
        const Vec3f p = fr.world(l);
        return (dot(lowerPlane.n, p) - lowerPlane.offset) * lowerInside >= 0.0f &&
               (dot(upperPlane.n, p) - upperPlane.offset) * upperInside > 0.0f;
    };
    auto take = [&](float t, const Vec3f& worldNormal) {
        B.t = t;
        B.n = worldNormal;
    };
    // The cone between the cap centres.
    {
        const double q = fr.r0 + double(fr.k) * (double(o.z) - fr.z0), pz = double(fr.k) * d.z;
        const double a = double(d.x) * d.x + double(d.y) * d.y - pz * pz,
                     b = 2.0 * (double(o.x) * d.x + double(o.y) * d.y - q * pz),
                     c = double(o.x) * o.x + double(o.y) * o.y - q * q;
        float roots[2];
        if (stableRoots(a, b, c, roots)) {
            for (float t : roots) {
                if (!(rc.tMin < t && t < B.t))
                    continue;
                const Vec3f l = o + d * t;
                if (!(fr.z0 < l.z && l.z < fr.z1))
                    continue;
                const Vec3f ln{l.x, l.y, -std::sqrt(l.x * l.x + l.y * l.y) * fr.k};
                if (accept(l, t, ln))
                    take(t, fr.worldDir(Vec3f{l.x, l.y / fr.scale, ln.z}));
            }
        }
    }
    // The end spheres.
    for (int e = 0; e < 2; ++e) {
        const float cz = e == 0 ? fr.z0 : fr.z1, r = e == 0 ? fr.r0 : fr.r1;
        const double wx = o.x, wy = o.y, wz = double(o.z) - cz;
        const double a = double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z,
                     b = 2.0 * (wx * d.x + wy * d.y + wz * d.z), c = wx * wx + wy * wy + wz * wz - double(r) * r;
        float roots[2];
        if (!stableRoots(a, b, c, roots))
            continue;
        for (float t : roots) {
            if (!(rc.tMin < t && t < B.t))
                continue;
            const Vec3f l = o + d * t;
            if (e == 0 ? !(l.z <= cz) : !(l.z >= cz))
                continue;
            const Vec3f ln = l - Vec3f{0, 0, cz};
            if (accept(l, t, ln))
                take(t, fr.worldDir(Vec3f{ln.x, ln.y / fr.scale, ln.z}));
        }
    }
    // The end discs on the root and tip faces.
    for (int i = 0; i < 2; ++i) {
        const PlaneCrossing& pc = faces[i].pc;
        if (pc.s == 0.0f || !(rc.tMin < pc.t && pc.t < B.t))
            continue;
        const Vec3f l = fr.local(rc.origin + rc.direction * pc.t);
        const float r = fr.radiusAt(l.z);
        if (fr.z0 <= l.z && l.z <= fr.z1 && r * r > l.x * l.x + l.y * l.y)
            take(pc.t, pc.n * faces[i].out);
    }

    // The choice between the hull and the body.
    float bt = B.t, bs = 0.0f;
    if (B.t == kFar) {
        // A ray that leaves the hull without meeting the body started in the
        // hull. Only from inside the body is that leaving a hit (the body's
        // exit was lost); a ray from the body's surface or from the space
        // around it (a shadow ray from this very fibre) passes.
        if (hs > 0.0f && !fr.deepInside(o, std::max(rc.nearDistance, 0.0f)))
            return false;
        // A ray into the hull that misses the body passes: the fibre is its
        // round body, not the box around it.
        if (hs < 0.0f)
            return false;
        bs = 1.0f;
    }
    else {
        bs = dot(B.n, rc.direction);
    }
    bool body = bt <= H.t;
    if (hs < 0.0f && bs < 0.0f)
        body = bt >= H.t;
    const float t = body ? bt : H.t;
    if (!(rc.tMin < t && t < rc.t))
        return false;
    rc.t = t;
    rc.hitShape = const_cast<sh_fibers*>(this);
    rc.auxVector = body && B.t != kFar ? B.n : H.n;
    return true;
}

namespace {

struct FiberTraversal {
    RayContext& rc;
    const sh_fibers& shape;
    int32_t size;

    void visit(const FiberNode* node, const DisplacePatch& cell, int32_t step)
    {
        if (!cell.rayEntersHull(rc))
            return;
        for (const FiberRef* r = node->list; r; r = r->next) shape.testFibre(rc, *r->fibre);
        if (!node->hasChildren || step < 2)
            return;
        const float inv = 1.0f / float(size);
        const float rect[4] = {float(cell.x * step) * inv, float(cell.y * step) * inv,
                               float((cell.x + 1) * step) * inv, float((cell.y + 1) * step) * inv};
        DisplacePatch child[4];
        shape.shell.splitChildren(rect, child);
        static const int cx[4] = {0, 1, 1, 0}, cy[4] = {0, 0, 1, 1};
        int order[4] = {0, 1, 2, 3};
        for (int k = 0; k < 4; ++k) {
            child[k].x = 2 * cell.x + cx[k];
            child[k].y = 2 * cell.y + cy[k];
            child[k].key = node->child[k] ? dot(rc.direction, child[k].lower[0] + child[k].upper[2]) : kFar;
        }
        for (int i = 1; i < 4; ++i)
            for (int j = i; j > 0 && child[order[j]].key < child[order[j - 1]].key; --j) std::swap(order[j], order[j - 1]);
        for (int k = 0; k < 4 && node->child[order[k]]; ++k) visit(node->child[order[k]], child[order[k]], step / 2);
    }
};

void testAll(RayContext& rc, const sh_fibers& s, const FiberNode* node)
{
    if (!node)
        return;
    for (const FiberRef* r = node->list; r; r = r->next) s.testFibre(rc, *r->fibre);
    for (const FiberNode* c : node->child) testAll(rc, s, c);
}

}  // namespace

void sh_fibers::intersect(RayContext& rc)
{
    if (!rootNode || !pack)
        return;
    const int32_t size = int32_t(1) << std::min(pack->maxDepth, 30);
    FiberTraversal tr{rc, *this, size};
    DisplacePatch cell = shell;
    cell.x = cell.y = 0;
    tr.visit(rootNode, cell, size);
}

void sh_fibers::intersectAll(RayContext& rc) { testAll(rc, *this, rootNode); }

void sh_fibers::fillHit(RayContext& rc)
{
    rc.hitObject = owner;
    const float l = length(rc.auxVector);
    const Vec3f n = l > 0.0f ? rc.auxVector / l : Vec3f{0, 0, 1};
    rc.geometricNormal = n;
    rc.shadingNormal = n;
    rc.flags &= ~uint32_t(RC_FLAT_NORMAL);
    finishHitDifferentials(this, rc);
}

int32_t sh_fibers::typeId() { return TYPE_FIBERS; }
int32_t sh_fibers::addBoundPoints(BoundRequest&) { return -1; }

void sh_fibers::copyHitState(uint32_t* dst, const uint32_t* src)
{
    // The normal lives in auxVector, at the same offset from the scratch in
    // a hit record and a saved hit.
    const size_t at = (offsetof(SavedHit, auxVector) - offsetof(SavedHit, scratch)) / sizeof(uint32_t);
    std::memcpy(dst + at, src + at, sizeof(Vec3f));
}

sh_fibers* newFibers(ShapePool& pool) { return newShapeInPool<sh_fibers>(pool); }
