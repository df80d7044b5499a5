// The function plot: a height field z = f(u, v) over a grid, as smooth
// triangles, closed down to z = 0 when it has a surface.
#include <cmath>
#include <vector>

#include "geometry/shapes/triangles.h"
#include "raytrace/scene/objectholder.h"
#include "shading/objects/objectsource.h"

OsFunctionPloter::OsFunctionPloter(ExpressionContext* e, int32_t x, int32_t y, float scaleX, float scaleY)
    : expression(e), dx(x), dy(y), sx(scaleX), sy(scaleY)
{
}

bool OsFunctionPloter::build(ObjectHolder& g, Surface* surface, Blend* blend, const MeshPlacement& where)
{
    // A grid needs at least one cell each way; fewer would divide by zero.
    if (dx < 1 || dy < 1 || !expression) return false;
    // The plot's surface and blend are the group's own symbols: its pools stay.
    g.setObjectSourceKeepingPools(this);
    const size_t cols = size_t(dx) + 1, rows = size_t(dy) + 1;
    std::vector<Vec3f> pts, nrm;
    try {
        pts.resize(cols * rows);
        nrm.assign(cols * rows, Vec3f{0, 0, 0});
    } catch (...) {
        return false;
    }
    for (size_t i = 0; i < rows; ++i)
        for (size_t j = 0; j < cols; ++j) {
            double u = double(j) / dx * 2.0 - 1.0, v = double(i) / dy * 2.0 - 1.0, z = 0.0;
            if (!expression->evaluate(u, v, z)) return false;
            pts[i * cols + j] = where.apply(Vec3f{float(u) * sx, float(v) * sy, float(z)});
        }
    // Both triangles of a cell wind alike, so their normals add up.
    auto cellTriangles = [&](size_t k, size_t out[2][3]) {
        out[0][0] = k, out[0][1] = k + 1, out[0][2] = k + cols;
        out[1][0] = k + cols + 1, out[1][1] = k + cols, out[1][2] = k + 1;
    };
    for (size_t i = 0; i < size_t(dy); ++i)
        for (size_t j = 0; j < size_t(dx); ++j) {
            size_t tri[2][3];
            cellTriangles(i * cols + j, tri);
            for (auto& t : tri) {
                Vec3f n = cross(pts[t[0]] - pts[t[2]], pts[t[1]] - pts[t[2]]);
                float len = length(n);
                if (len > 0.0f) n = n * (1.0f / len);
                for (size_t c : t) nrm[c] = nrm[c] + n;
            }
        }
    for (Vec3f& n : nrm) {
        float len = length(n);
        if (len > 0.0f) n = n * (1.0f / len);
    }
    ShapePool& pool = g.shapePool();
    for (size_t i = 0; i < size_t(dy); ++i)
        for (size_t j = 0; j < size_t(dx); ++j) {
            size_t tri[2][3];
            cellTriangles(i * cols + j, tri);
            for (auto& t : tri) {
                sh_inttriangle* s = newIntTriangle(false, pool);
                if (!s) return false;
                // The set-up starts the corner normals at the face normal.
                s->setup(pts[t[0]], pts[t[1]], pts[t[2]], 0);
                s->vn0 = nrm[t[0]];
                s->vn1 = nrm[t[1]];
                s->vn2 = nrm[t[2]];
                if (!g.addObject(s, surface, blend, -1)) return false;
            }
        }
    if (!surface) return true;
    // Walls down to z = 0 and the base.
    auto base = [&](size_t i, size_t j) {
        double u = double(j) / dx * 2.0 - 1.0, v = double(i) / dy * 2.0 - 1.0;
        return where.apply(Vec3f{float(u) * sx, float(v) * sy, 0.0f});
    };
    auto flat = [&](const Vec3f& a, const Vec3f& b, const Vec3f& c) {
        sh_triangle* s = newTriangle(false, pool);
        if (!s) return false;
        s->setPoints(a, b, c);
        return g.addObject(s, surface, blend, -1) != nullptr;
    };
    auto wall = [&](size_t i0, size_t j0, size_t i1, size_t j1) {
        Vec3f a = pts[i0 * cols + j0], b = pts[i1 * cols + j1];
        Vec3f a0 = base(i0, j0), b0 = base(i1, j1);
        return flat(a, b, a0) && flat(b, b0, a0);
    };
    for (size_t j = 0; j < size_t(dx); ++j)
        if (!wall(0, j, 0, j + 1) || !wall(rows - 1, j + 1, rows - 1, j)) return false;
    for (size_t i = 0; i < size_t(dy); ++i)
        if (!wall(i + 1, 0, i, 0) || !wall(i, cols - 1, i + 1, cols - 1)) return false;
    Vec3f c00 = base(0, 0), c01 = base(0, cols - 1), c11 = base(rows - 1, cols - 1), c10 = base(rows - 1, 0);
    return flat(c00, c11, c01) && flat(c00, c10, c11);
}
