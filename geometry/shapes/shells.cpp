/*
 * Builds closed hulls out of triangle faces, runs rays and boxes against them, and maps uv
 * coordinates to points on a triangle. The builders pass each face through one helper that marks
 * unusable faces with an offset of RAY_FAR, and the crossing and overlap tests skip the faces so
 * marked. The uv part works in three steps that must share one record: the setup classifies the uv
 * triangle, the coordinates are computed from that record, and the point is then read back
 * according to the same kind.
 */
#include "geometry/shapes/shells.h"

#include <cmath>

// The offset is RAY_FAR before the check, and facePlane runs only for a face that passes it, so a
// rejected face keeps its mark and a zero normal.
static void usableFace(PrismFace& f, const Vec3f& a, const Vec3f& b, const Vec3f& c)
{
    f.c[0] = a;
    f.c[1] = b;
    f.c[2] = c;
    f.n = Vec3f{0, 0, 0};
    f.offset = RAY_FAR;
    if (faceIsUsable(f)) facePlane(f);
}

void buildPrismFaces(const Vec3f p[6], PrismFace out[8])
{
    const Vec3f* L = p;
    const Vec3f* U = p + 3;
    // The lower cap is listed backwards and the upper one forwards, so that the two caps are wound
    // in opposite senses, as a closed hull needs.
    usableFace(out[0], L[2], L[1], L[0]);
    usableFace(out[1], U[0], U[1], U[2]);
    for (int e = 0; e < 3; ++e) {
        const int a = e, b = e == 2 ? 0 : e + 1;
        usableFace(out[2 + 2 * e], L[b], U[a], L[a]);
        usableFace(out[3 + 2 * e], U[b], U[a], L[b]);
    }
}

void buildQuadShellFaces(const Vec3f L[4], const Vec3f U[4], PrismFace out[12])
{
    // The upper quad is split along corners 1 and 3, the lower one along corners 0 and 2.
    usableFace(out[0], U[0], U[1], U[3]);
    usableFace(out[1], U[1], U[2], U[3]);
    usableFace(out[2], L[3], L[2], L[0]);
    usableFace(out[3], L[2], L[1], L[0]);
    for (int k = 0; k < 4; ++k) {
        const int j = (k + 1) & 3;
        usableFace(out[4 + 2 * k], U[k], U[j], L[k]);
        usableFace(out[5 + 2 * k], U[j], L[j], L[k]);
    }
}

bool buildMotionPrism(const Box3f boxes[3], const Vec3f tri[3], const Vec3f& n, PrismFace out[8])
{
    // The negated comparison also turns away a normal that holds a NaN.
    if (!(lengthSquared(n) > 0.0f)) return false;
    Vec3f corners[24];
    for (int b = 0; b < 3; ++b) boxes[b].corners(corners + 8 * b);
    Plane3 planes[5];
    planes[0].n = -n;
    planes[1].n = n;
    // The edge crossed with n points out of the triangle when n follows its winding: for corners
    // (0,0,0), (1,0,0), (0,1,0) and n = (0,0,1), edge 0 gives (0,-1,0), away from the third
    // corner.
    for (int i = 0; i < 3; ++i) planes[2 + i].n = normalize(cross(tri[i == 2 ? 0 : i + 1] - tri[i], n));
    for (Plane3& pl : planes) {
        if (!(lengthSquared(pl.n) > 0.0f)) return false;
        pl.offset = -RAY_FAR;
        for (const Vec3f& c : corners) {
            const float d = dot(pl.n, c);
            if (d > pl.offset) pl.offset = d;
        }
    }
    Vec3f pts[6];
    for (int cap = 0; cap < 2; ++cap)
        for (int j = 0; j < 3; ++j) {
            // Sides j - 1 and j both run through triangle corner j, so together with a cap they
            // fix prism corner j. Cap 0 (-n) fills points 0 to 2 and cap 1 points 3 to 5, the
            // order buildPrismFaces expects.
            const int prev = j == 0 ? 2 : j - 1;
            if (!threePlaneIntersection(planes[cap], planes[2 + prev], planes[2 + j], pts[3 * cap + j])) return false;
        }
    buildPrismFaces(pts, out);
    return true;
}

float nearestFaceCrossing(const PrismFace* faces, int count, const Ray3& r, float tStart)
{
    float best = RAY_FAR;
    for (int i = 0; i < count; ++i) {
        if (faces[i].offset == RAY_FAR || dot(faces[i].n, r.d) == 0.0f) continue;
        const float t = prismFaceCrossing(faces[i], r, tStart);
        if (std::isfinite(t) && t < best) best = t;
    }
    return best;
}

bool shellOverlapsBox(const PrismFace* faces, int count, const Box3f& box)
{
    for (int i = 0; i < count; ++i)
        if (faces[i].offset != RAY_FAR && triangleOverlapsBox(faces[i], box)) return true;
    Ray3 r;
    box.center(r.o);
    r.d = Vec3f{1, 0, 0};
    float t = 0.0f;
    int32_t crossings = 0;
    // No face touches the box here, so it lies wholly inside or wholly outside and its centre
    // speaks for all of it. Each round searches on from the last crossing: crossings at 1 and 4
    // make two, an even count, hence outside.
    for (int32_t round = 0; round < 0x7fffffff; ++round) {
        t = nearestFaceCrossing(faces, count, r, t);
        if (t == RAY_FAR) break;
        ++crossings;
    }
    return (crossings & 1) != 0;
}

void capCrossingRange(const PrismFace faces[2], float tMin, const Ray3& r, float range[2])
{
    for (int i = 0; i < 2; ++i) {
        if (faces[i].offset == RAY_FAR) continue;
        const float t = prismFaceCrossing(faces[i], r, tMin);
        if (t == RAY_FAR || !std::isfinite(t)) continue;
        if (t < range[0]) range[0] = t;
        if (t > range[1]) range[1] = t;
    }
}

float planarQuadCrossing(const Vec3f c[4], const Ray3& r)
{
    Plane3 pl;
    if (!planeFromPoints(c[0], c[1], c[2], pl)) return RAY_FAR;
    PlaneCrossing pc{pl.n, pl.offset, 0.0f, RAY_FAR};
    planeCrossingTwoSided(pc, r);
    if (pc.s == 0.0f) return RAY_FAR;
    if (!quadContainsCrossing(c, pc.s, r)) return RAY_FAR;
    return pc.t;
}

void uvBarycentricSetup(const float uv[3][2], UvBarycentric& out)
{
    const float e[3][2] = {{uv[2][0] - uv[1][0], uv[2][1] - uv[1][1]},
                           {uv[0][0] - uv[2][0], uv[0][1] - uv[2][1]},
                           {uv[1][0] - uv[0][0], uv[1][1] - uv[0][1]}};
    bool regular = true;
    float g[2][2];
    for (int k = 0; k < 2 && regular; ++k) {
        const float l2 = e[k][0] * e[k][0] + e[k][1] * e[k][1];
        if (!(l2 > 0.0f)) {
            regular = false;
            break;
        }
        const float l = std::sqrt(l2);
        // Weight k is zero along e[k], so its gradient is perpendicular to that edge; dividing by
        // q makes the weight 1 at corner k. For uvs (0,0), (1,0), (0,1) the first gradient becomes
        // (-1,-1), which from uv2 gives 1 - u - v.
        g[k][0] = -e[k][1] / l;
        g[k][1] = e[k][0] / l;
        const float q = g[k][0] * e[k + 1][0] + g[k][1] * e[k + 1][1];
        if (q == 0.0f) {
            regular = false;
            break;
        }
        g[k][0] /= q;
        g[k][1] /= q;
    }
    out.offset = 0.0f;
    out.edge = 0;
    if (regular) {
        out.kind = 2;
        out.a[0] = g[0][0];
        out.a[1] = g[0][1];
        out.b[0] = g[1][0];
        out.b[1] = g[1][1];
        out.ref[0] = uv[2][0];
        out.ref[1] = uv[2][1];
        return;
    }
    // Longest of uv1 - uv0, uv2 - uv1, uv0 - uv2 (ties keep the earlier).
    int best = 0;
    float bestL = -1.0f;
    for (int a = 0; a < 3; ++a) {
        const int b = a == 2 ? 0 : a + 1;
        const float dx = uv[b][0] - uv[a][0], dy = uv[b][1] - uv[a][1];
        const float l2 = dx * dx + dy * dy;
        if (l2 > bestL) {
            bestL = l2;
            best = a;
        }
    }
    if (bestL > 0.0f) {
        const int b = best == 2 ? 0 : best + 1;
        const float dx = uv[b][0] - uv[best][0], dy = uv[b][1] - uv[best][1];
        const float l = std::sqrt(bestL);
        out.kind = 1;
        out.edge = uint8_t(best);
        // Dividing by the squared length makes the first coordinate run from 0 to 1 along the
        // edge, while b has unit length and measures the distance from its line. For an edge from
        // (0,0) to (2,0), uv (1,3) gives 0.5 and 3.
        out.a[0] = dx / bestL;
        out.a[1] = dy / bestL;
        out.b[0] = -dy / l;
        out.b[1] = dx / l;
        out.offset = out.b[0] * uv[best][0] + out.b[1] * uv[best][1];
        out.ref[0] = uv[best][0];
        out.ref[1] = uv[best][1];
        return;
    }
    out.kind = 0;
    out.a[0] = out.a[1] = out.b[0] = out.b[1] = 0.0f;
    out.ref[0] = uv[1][0];
    out.ref[1] = uv[1][1];
}

void uvBarycentricCoordinates(const UvBarycentric& rec, const float uv[2], float out[2])
{
    const float du = uv[0] - rec.ref[0], dv = uv[1] - rec.ref[1];
    if (rec.kind == 0) {
        out[0] = du;
        out[1] = dv;
        return;
    }
    out[0] = rec.a[0] * du + rec.a[1] * dv;
    out[1] = rec.b[0] * du + rec.b[1] * dv;
}

static float signOf(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

Vec3f barycentricPoint(const UvBarycentric& rec, const float s[2], const Vec3f& p0, const Vec3f& p1, const Vec3f& p2)
{
    if (rec.kind == 2) return s[0] * p0 + s[1] * p1 + (1.0f - s[0] - s[1]) * p2;
    const Vec3f n = crossOfDifferences(p0, p1, p2);
    if (rec.kind == 1) {
        const Vec3f* P[3] = {&p0, &p1, &p2};
        const Vec3f& a = *P[rec.edge];
        const Vec3f E = *P[rec.edge == 2 ? 0 : rec.edge + 1] - a;
        return a + s[0] * E + ((signOf(s[1]) + rec.offset) * 429496729600.0f) * normalize(cross(E, n));
    }
    const Vec3f q = cross(p2 - p1, n);
    const Vec3f B1 = normalize(q), B2 = normalize(cross(q, n));
    return p1 + ((signOf(-s[1]) + rec.ref[0]) * 42949672.0f) * B2 - ((signOf(s[0]) + rec.ref[1]) * 42949672.0f) * B1;
}
