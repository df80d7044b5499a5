/* The Blender add-on's helper: sends a mesh's polygons through the client
 * library's binary command wrapper for "meshAddPoly" in a C loop, so a large
 * mesh does not cost one script call per polygon. The add-on passes the
 * wrapper's address, so this library links nothing of the engine's. */
#include <float.h>
#include <stddef.h>
#include <stdint.h>
#include <math.h>
#include <stdlib.h>
#include <pthread.h>
#include <unistd.h>

typedef struct VarLenDouble { size_t count; const double* items; } VarLenDouble;
typedef void (*AddPolyFunction)(void* proto, const void* mesh, size_t tag, const VarLenDouble* polygon);

/* Adds count polygons: polygon i has loopTotal[i] corners, the point numbers
 * loopVerts[loopStart[i] ...], and the tag tags[i] (null: tag 0). Returns the
 * number of polygons sent, or -1 when a polygon's corners lie outside
 * loopVerts (loopCount, when given through reserved, bounds them). */
__attribute__((visibility("default"))) int64_t zorvbl_add_polygons(void* addPoly, void* proto, const void* mesh,
                                                                   int64_t count, const int32_t* loopStart,
                                                                   const int32_t* loopTotal,
                                                                   const int32_t* loopVerts, const int32_t* tags,
                                                                   void* reserved) {
    (void)reserved;
    AddPolyFunction add = (AddPolyFunction)addPoly;
    double corners[64];
    double* many = NULL;
    size_t manyCapacity = 0;
    int64_t sent = 0;
    for (int64_t i = 0; i < count; ++i) {
        int32_t n = loopTotal[i];
        if (n < 3) continue;
        double* out = corners;
        if ((size_t)n > sizeof corners / sizeof corners[0]) {
            if ((size_t)n > manyCapacity) {
                double* grown = (double*)realloc(many, (size_t)n * sizeof(double));
                if (!grown) {
                    free(many);
                    return -1;
                }
                many = grown;
                manyCapacity = (size_t)n;
            }
            out = many;
        }
        const int32_t* v = loopVerts + loopStart[i];
        for (int32_t k = 0; k < n; ++k) out[k] = (double)v[k];
        VarLenDouble polygon = {(size_t)n, out};
        add(proto, mesh, tags ? (size_t)(tags[i] < 0 ? 0 : tags[i]) : 0, &polygon);
        ++sent;
    }
    free(many);
    return sent;
}

#include "abi/libraryhost.h"

/* Adds count polygons straight into the engine's mesh (the engine's
 * addPolygon entry, which the mesh's own polygon allocation serves), without
 * a statement each: mesh is the engine object the client library's
 * ZorvInstanceGetObjectByName gives for the mesh (kind 6). Corners as in
 * zorvbl_add_polygons; the tag goes into the polygon's surface index. Returns
 * the number added, or -(1 + i) when the engine refused polygon i. */
__attribute__((visibility("default"))) int64_t zorvbl_add_polygons_direct(HostInstance* instance, void* mesh,
                                                                          int64_t count, const int32_t* loopStart,
                                                                          const int32_t* loopTotal,
                                                                          const int32_t* loopVerts,
                                                                          const int32_t* tags) {
    if (!instance || !instance->libraryOps || !instance->libraryOps->addPolygon || !mesh) return -1;
    int32_t (*addPolygon)(const PolygonRecord*) = instance->libraryOps->addPolygon;
    int64_t corners[64];
    int64_t* many = NULL;
    size_t manyCapacity = 0;
    int64_t added = 0;
    for (int64_t i = 0; i < count; ++i) {
        int32_t n = loopTotal[i];
        if (n < 3) continue;
        int64_t* out = corners;
        if ((size_t)n > sizeof corners / sizeof corners[0]) {
            if ((size_t)n > manyCapacity) {
                int64_t* grown = (int64_t*)realloc(many, (size_t)n * sizeof(int64_t));
                if (!grown) {
                    free(many);
                    return -(1 + i);
                }
                many = grown;
                manyCapacity = (size_t)n;
            }
            out = many;
        }
        const int32_t* v = loopVerts + loopStart[i];
        for (int32_t k = 0; k < n; ++k) out[k] = v[k];
        PolygonRecord record;
        record.mesh = mesh;
        record.indices = out;
        record.count = n;
        record.group = 0;
        record.surface = tags ? (uint32_t)(tags[i] < 0 ? 0 : tags[i]) : 0;
        if (addPolygon(&record) != 1) {
            free(many);
            return -(1 + i);
        }
        ++added;
    }
    free(many);
    return added;
}

typedef void (*VertexDataFunction)(void* proto, const void* vertexMap, size_t index, const VarLenDouble* data);

/* The ways a run of floats is converted to the doubles a "vertexData"
 * statement takes. */
enum { ROWS_PLAIN, ROWS_UV, ROWS_POINTS };

/* Sends count floats, rows of width values, as "vertexData" statements of
 * at most rowsPerStatement rows each (the last one shorter), each from its
 * first row's index, through the binary command wrapper whose address is
 * given. A statement's doubles are copied twice on their way (the wrapper's
 * stream, the engine's list), so one statement for a whole large map held
 * several times the map's size at once (a per-corner UV map of 10 million
 * corners: half a gigabyte of stream); statements of a bounded size keep
 * those copies small, and the rows arrive the same. kind ROWS_UV turns each
 * second value over (1 - v), ROWS_POINTS sends each point p (width 3) as
 * m p. Returns 0, or -1 when count is not whole rows or the doubles cannot
 * be allocated. */
static int32_t send_rows(void* vertexData, void* proto, const void* vertexMap, const float* values, int64_t count,
                         int64_t width, int64_t rowsPerStatement, int kind, const double* m) {
    if (count <= 0) return 0;
    if (width <= 0 || count % width || (kind == ROWS_POINTS && width != 3)) return -1;
    const int64_t rows = count / width;
    const int64_t step = rowsPerStatement > 0 && rowsPerStatement < rows ? rowsPerStatement : rows;
    double* d = (double*)malloc((size_t)(step * width) * sizeof(double));
    if (!d) return -1;
    for (int64_t row = 0; row < rows; row += step) {
        const int64_t n = (rows - row < step ? rows - row : step) * width;
        const float* v = values + row * width;
        if (kind == ROWS_POINTS) {
            for (int64_t i = 0; i < n; i += 3) {
                const double x = v[i], y = v[i + 1], z = v[i + 2];
                d[i] = m[0] * x + m[1] * y + m[2] * z + m[3];
                d[i + 1] = m[4] * x + m[5] * y + m[6] * z + m[7];
                d[i + 2] = m[8] * x + m[9] * y + m[10] * z + m[11];
            }
        } else if (kind == ROWS_UV) {
            /* Rows of even width: v is each odd value of the map. */
            for (int64_t i = 0; i < n; ++i) d[i] = (i & 1) ? 1.0 - (double)v[i] : (double)v[i];
        } else {
            for (int64_t i = 0; i < n; ++i) d[i] = v[i];
        }
        VarLenDouble data = {(size_t)n, d};
        ((VertexDataFunction)vertexData)(proto, vertexMap, (size_t)row, &data);
    }
    free(d);
    return 0;
}

/* Sends count floats (Blender's arrays are single precision), rows of width
 * values, from row 0 (send_rows). */
__attribute__((visibility("default"))) int32_t zorvbl_vertex_data(void* vertexData, void* proto, const void* vertexMap,
                                                                 const float* values, int64_t count, int64_t width,
                                                                 int64_t rowsPerStatement) {
    return send_rows(vertexData, proto, vertexMap, values, count, width, rowsPerStatement, ROWS_PLAIN, NULL);
}

/* As zorvbl_vertex_data for a UV map (u, v pairs: width 2), each v turned
 * over (1 - v): the engine's pictures run down from the top row, Blender's
 * up from the bottom one. */
__attribute__((visibility("default"))) int32_t zorvbl_vertex_data_uv(void* vertexData, void* proto, const void* vertexMap,
                                                                    const float* values, int64_t count, int64_t width,
                                                                    int64_t rowsPerStatement) {
    if (width % 2) return -1;
    return send_rows(vertexData, proto, vertexMap, values, count, width, rowsPerStatement, ROWS_UV, NULL);
}

/* Whether each of the count floats lies strictly between -FLT_MAX and
 * FLT_MAX (Blender keeps a point set to infinity as the largest float; NaN
 * fails too): 1 when all do, else 0. */
__attribute__((visibility("default"))) int32_t zorvbl_all_finite(const float* values, int64_t count) {
    for (int64_t i = 0; i < count; ++i)
        if (!(values[i] > -FLT_MAX && values[i] < FLT_MAX)) return 0;
    return 1;
}

/* Which of the tags 0 .. slotCount - 1 the count polygon tags use (used[t]
 * set to 1, the others left as they are); returns how many tags lie outside
 * that range. */
__attribute__((visibility("default"))) int64_t zorvbl_tag_census(const int32_t* tags, int64_t count, int32_t slotCount,
                                                                uint8_t* used) {
    int64_t outside = 0;
    for (int64_t i = 0; i < count; ++i) {
        const int32_t t = tags[i];
        if (t < 0 || t >= slotCount)
            ++outside;
        else
            used[t] = 1;
    }
    return outside;
}

/* A UV map given per polygon corner (nloops u, v pairs of floats, corner i
 * on point loopVerts[i]) as a map per point, when it is one: every corner
 * of a point carries the same u and v (a map without seams), within a
 * millionth (Blender's own grids differ by the last bit of a float between
 * the corners of one point; a millionth is far below a texel). Fills out
 * (2 npoints floats; points no corner uses get 0, 0) and returns 1, or
 * returns 0 as soon as two corners of one point differ, or -1 when a corner
 * names a point outside 0 .. npoints - 1. */
static int near(float a, float b) {
    const float d = a > b ? a - b : b - a;
    const float m = (a < 0 ? -a : a) > 1.0f ? (a < 0 ? -a : a) : 1.0f;
    return d <= 1e-6f * m;
}

__attribute__((visibility("default"))) int32_t zorvbl_uv_per_point(const int32_t* loopVerts, const float* uv,
                                                                  int64_t nloops, int64_t npoints, float* out) {
    uint8_t* seen = (uint8_t*)calloc(npoints > 0 ? (size_t)npoints : 1, 1);
    if (!seen) return 0;
    int32_t result = 1;
    for (int64_t i = 0; i < nloops; ++i) {
        const int32_t p = loopVerts[i];
        if (p < 0 || (int64_t)p >= npoints) {
            result = -1;
            break;
        }
        const float u = uv[2 * i], v = uv[2 * i + 1];
        if (!seen[p]) {
            seen[p] = 1;
            out[2 * (int64_t)p] = u;
            out[2 * (int64_t)p + 1] = v;
        } else if (!near(out[2 * (int64_t)p], u) || !near(out[2 * (int64_t)p + 1], v)) {
            result = 0;
            break;
        }
    }
    if (result == 1)
        for (int64_t p = 0; p < npoints; ++p)
            if (!seen[p]) out[2 * p] = out[2 * p + 1] = 0.0f;
    free(seen);
    return result;
}

/* As zorvbl_vertex_data for count floats of points (x, y, z each: width 3),
 * each point p sent as m p: m holds 12 doubles, the rows of a 3 x 4 matrix
 * (turn, scale and place of an object's world matrix). */
__attribute__((visibility("default"))) int32_t zorvbl_vertex_data_points(void* vertexData, void* proto,
                                                                        const void* vertexMap, const float* values,
                                                                        int64_t count, const double* m,
                                                                        int64_t rowsPerStatement) {
    return send_rows(vertexData, proto, vertexMap, values, count, 3, rowsPerStatement, ROWS_POINTS, m);
}

/* A colour channel decoded by table (256 values, or null): the value
 * nearest v * 255 is looked up. */
static float decoded(float v, const float* table) {
    if (!table) return v;
    int i = (int)(v * 255.0f + 0.5f);
    return table[i < 0 ? 0 : (i > 255 ? 255 : i)];
}

/* A float as an IEEE half (round to nearest even; negatives and NaN as 0,
 * beyond the largest half as the largest). */
static uint16_t half_of(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 65504.0f) return 0x7bff;
    union { float f; uint32_t u; } b;
    b.f = v;
    uint32_t u = b.u;
    int32_t e = (int32_t)((u >> 23) & 0xff) - 127 + 15;
    uint32_t m = u & 0x7fffff;
    if (e <= 0) {
        /* A subnormal half: the mantissa with its hidden bit, shifted. */
        if (e < -10) return 0;
        m |= 0x800000;
        uint32_t shift = (uint32_t)(14 - e);
        uint32_t h = m >> shift, rest = m & ((1u << shift) - 1), mid = 1u << (shift - 1);
        if (rest > mid || (rest == mid && (h & 1))) ++h;
        return (uint16_t)h;
    }
    uint32_t h = ((uint32_t)e << 10) | (m >> 13), rest = m & 0x1fff;
    if (rest > 0x1000 || (rest == 0x1000 && (h & 1))) ++h;    /* a carry into the exponent is right */
    return (uint16_t)(h > 0x7bff ? 0x7bff : h);
}

/* The picture rgba (RGBA floats, w x h, rows bottom up) enlarged k times,
 * pixel by pixel, into out ((k w) x (k h) RGBA floats): out's pixel (X, Y)
 * is the picture's (floor((X + 1) / k), floor((Y + 1) / k)), wrapped. Read
 * between its four nearest pixels at (u, v), as the engine reads, it gives
 * the picture's pixel (floor(u w), floor(v h)), as Blender's Closest
 * interpolation does, also on a pixel's edge, except within 1.5 / k of a
 * pixel below its next edge. Returns 0, or -1 for a size it does not take. */
__attribute__((visibility("default"))) int32_t zorvbl_enlarge(const float* rgba, int64_t w, int64_t h, int64_t k,
                                                              float* out) {
    if (w <= 0 || h <= 0 || k <= 0 || w > (INT64_MAX / 4) / k / k / h) return -1;
    const int64_t W = k * w, H = k * h;
    for (int64_t y = 0; y < H; ++y) {
        const float* row = rgba + 4 * w * (((y + 1) / k) % h);
        float* o = out + 4 * W * y;
        for (int64_t x = 0; x < W; ++x) {
            const float* p = row + 4 * (((x + 1) / k) % w);
            o[4 * x] = p[0];
            o[4 * x + 1] = p[1];
            o[4 * x + 2] = p[2];
            o[4 * x + 3] = p[3];
        }
    }
    return 0;
}

/* The lines from y0 up to y1 of zorvbl_exr_rows (one worker's share). */
typedef struct ExrLines {
    const float* rgba;
    int64_t w, h, y0, y1;
    int32_t kind, invert;
    const float* table;
    uint8_t* out;
} ExrLines;

/* One line of zorvbl_exr_rows at o: y, its byte count, then the blue,
 * green and red halves of row (w RGBA floats as Blender gives them). */
static void exr_line(const float* row, int64_t w, int64_t y, int32_t kind, int32_t invert, const float* table,
                     uint8_t* o) {
    uint32_t yy = (uint32_t)y, n = (uint32_t)(6 * w);
    for (int k = 0; k < 4; ++k) o[k] = (uint8_t)(yy >> (8 * k)), o[4 + k] = (uint8_t)(n >> (8 * k));
    uint8_t* bp = o + 8;
    uint8_t* gp = bp + 2 * w;
    uint8_t* rp = gp + 2 * w;
    for (int64_t x = 0; x < w; ++x) {
        const float* p = row + 4 * x;
        float r = decoded(p[0], table), g = decoded(p[1], table), b = decoded(p[2], table);
        if (kind == 1 || kind == 2) {
            float v = kind == 1 ? p[3] : 0.2126f * r + 0.7152f * g + 0.0722f * b;
            if (invert) v = 1.0f - v;
            r = g = b = v;
        } else if (kind == 3) {
            g = 1.0f - g;
        }
        uint16_t hb = half_of(b), hg = half_of(g), hr = half_of(r);
        bp[2 * x] = (uint8_t)hb, bp[2 * x + 1] = (uint8_t)(hb >> 8);
        gp[2 * x] = (uint8_t)hg, gp[2 * x + 1] = (uint8_t)(hg >> 8);
        rp[2 * x] = (uint8_t)hr, rp[2 * x + 1] = (uint8_t)(hr >> 8);
    }
}

static void* exr_lines(void* arg) {
    const ExrLines* a = (const ExrLines*)arg;
    const int64_t w = a->w, h = a->h;
    const uint64_t line = 8 + 6 * (uint64_t)w;
    for (int64_t y = a->y0; y < a->y1; ++y)
        exr_line(a->rgba + 4 * w * (h - 1 - y), w, y, a->kind, a->invert, a->table, a->out + 8 * h + line * (uint64_t)y);
    return NULL;
}

/* The line offsets of zorvbl_exr_rows (8 h bytes at out). */
static void exr_offsets(int64_t w, int64_t h, int64_t header_length, uint8_t* out) {
    const uint64_t line = 8 + 6 * (uint64_t)w;
    for (int64_t y = 0; y < h; ++y) {
        uint64_t at = (uint64_t)header_length + 8 * (uint64_t)h + line * (uint64_t)y;
        for (int k = 0; k < 8; ++k) out[8 * y + k] = (uint8_t)(at >> (8 * k));
    }
}

/* At most this many threads share a picture's lines. */
#define EXR_WORKERS 8

/* The body of an uncompressed scanline OpenEXR file of half B, G, R
 * channels after its header of header_length bytes: the line offsets, then
 * each line (y, its byte count, the blue, green and red halves), top row
 * first. kind: 0 the colour, 1 the alpha, 2 the luminance, 3 a normal map's
 * colour with green turned over (1 - g); table (256 floats, or null) decodes
 * 8-bit colour channels; invert: one less the number (kinds 1 and 2).
 * out: 8 h + h (8 + 6 w) bytes. A large picture's lines are shared by up to
 * EXR_WORKERS threads (one per processor); the bytes are the same however
 * many there are. */
__attribute__((visibility("default"))) int32_t zorvbl_exr_rows(const float* rgba, int64_t w, int64_t h,
                                                               int32_t kind, const float* table, int32_t invert,
                                                               int64_t header_length, uint8_t* out) {
    if (w <= 0 || h <= 0 || w > 0x7fffffff / 6 || h > 0x7fffffff || header_length < 0) return -1;
    exr_offsets(w, h, header_length, out);
    long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    int64_t workers = cpus < 1 ? 1 : (cpus > EXR_WORKERS ? EXR_WORKERS : cpus);
    /* Small pictures: not worth a thread. */
    if (w * h < 65536) workers = 1;
    if (workers > h) workers = h;
    ExrLines share[EXR_WORKERS];
    pthread_t thread[EXR_WORKERS];
    int started[EXR_WORKERS] = {0};
    for (int64_t i = 0; i < workers; ++i) {
        share[i] = (ExrLines){rgba, w, h, h * i / workers, h * (i + 1) / workers, kind, invert, table, out};
        /* The first share is the caller's; a thread that cannot start leaves its share to the caller too. */
        if (i > 0) started[i] = pthread_create(&thread[i], NULL, exr_lines, &share[i]) == 0;
    }
    exr_lines(&share[0]);
    for (int64_t i = 1; i < workers; ++i) {
        if (started[i])
            pthread_join(thread[i], NULL);
        else
            exr_lines(&share[i]);
    }
    return 0;
}

/* The pixels as Radiance RGBE, top row first, times scale, decoded by table
 * (or null), mirrored left to right when mirror is set. out: 4 w h bytes. */
__attribute__((visibility("default"))) int32_t zorvbl_rgbe_rows(const float* rgba, int64_t w, int64_t h,
                                                                const float* table, double scale, int32_t mirror,
                                                                uint8_t* out) {
    if (w <= 0 || h <= 0) return -1;
    for (int64_t y = 0; y < h; ++y) {
        const float* row = rgba + 4 * w * (h - 1 - y);
        uint8_t* o = out + 4 * w * y;
        for (int64_t x = 0; x < w; ++x, o += 4) {
            const float* p = row + 4 * (mirror ? w - 1 - x : x);
            double c[3];
            for (int k = 0; k < 3; ++k) {
                double v = decoded(p[k], table) * scale;
                c[k] = v > 0.0 ? v : 0.0;
            }
            double m = c[0] > c[1] ? c[0] : c[1];
            if (c[2] > m) m = c[2];
            if (!(m > 1e-32) || m > 1e38) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            int e;
            double mant = frexp(m, &e);
            double s = mant * 256.0 / m;
            for (int k = 0; k < 3; ++k) {
                double v = c[k] * s + 0.5;
                o[k] = (uint8_t)(v > 255.0 ? 255.0 : v);
            }
            o[3] = (uint8_t)(e + 128);
        }
    }
    return 0;
}

/* Blender's Depth pass from the engine's EXR file. An EXR ZIP block after
 * inflating: the byte predictor (each byte the previous one plus the
 * difference, less 128) undone, then the two halves (even, odd bytes)
 * interleaved again, into out (n bytes). */
__attribute__((visibility("default"))) int32_t zorvbl_exr_unpredict(const uint8_t* in, int64_t n, uint8_t* out) {
    if (n < 0 || !in || !out) return -1;
    if (n == 0) return 0;
    uint8_t* t = (uint8_t*)malloc((size_t)n);
    if (!t) return -1;
    t[0] = in[0];
    for (int64_t i = 1; i < n; ++i) t[i] = (uint8_t)(t[i - 1] + in[i] - 128);
    const int64_t half = (n + 1) / 2;
    for (int64_t i = 0; i < half; ++i) out[2 * i] = t[i];
    for (int64_t i = half; i < n; ++i) out[2 * (i - half) + 1] = t[i];
    free(t);
    return 0;
}

/* The engine's depth is the distance along each pixel's ray; Blender's
 * (Cycles') the distance along the view axis. Scales each pixel of a
 * w x h picture (rows from the bottom, its first pixel's centre at
 * (cx, cy) from the view axis, in pixels) by focal / |(dx, dy, focal)|, or
 * not at all when focal <= 0 (an orthographic camera). A pixel whose depth
 * is not a positive finite number below 1e30 (the world, or the world
 * mixed into the pixel's samples) gets `background`. */
__attribute__((visibility("default"))) int32_t zorvbl_view_depth(float* depth, int64_t w, int64_t h, double cx, double cy, double focal,
                          float background) {
    if (w <= 0 || h <= 0 || !depth) return -1;
    for (int64_t y = 0; y < h; ++y) {
        const double dy = cy + (double)y;
        for (int64_t x = 0; x < w; ++x) {
            float* p = depth + y * w + x;
            if (!(*p > 0.0f && *p < 1e30f)) {
                *p = background;
                continue;
            }
            if (focal > 0.0) {
                const double dx = cx + (double)x;
                *p = (float)(*p * focal / sqrt(focal * focal + dx * dx + dy * dy));
            }
        }
    }
    return 0;
}

#include <png.h>
#include <setjmp.h>
#include <stdio.h>

/* The largest side of a picture read straight from a PNG file: larger ones
 * are left to Blender. */
#define PNG_SIDE_LIMIT 65536

/* Where the decoder hands the picture's rows: row y (top down) of w RGBA
 * pixels of 8 bits (bytes) or 16 (native uint16), at most once each, in
 * order. Returns 0, or -1 to stop the decoding as failed. */
typedef int (*PngRowSink)(void* ctx, int64_t y, const unsigned char* row);

/* A row of png_decode as the floats Blender's image.pixels give for it:
 * 8-bit channels as b * (1 / 255), 16-bit ones as s / 65535. */
static void png_row_floats(const unsigned char* r, int64_t w, int deep, float* o) {
    if (deep) {
        const uint16_t* s = (const uint16_t*)r;
        for (size_t i = 0; i < 4 * (size_t)w; ++i) o[i] = (float)s[i] / 65535.0f;
    } else {
        const float byteScale = 1.0f / 255.0f;
        for (size_t i = 0; i < 4 * (size_t)w; ++i) o[i] = (float)r[i] * byteScale;
    }
}

/* Decodes an 8- or 16-bit PNG file (any colour type: palette, grey, grey
 * and alpha, RGB, RGBA) to RGBA rows of the file's depth, straight alpha.
 * With sink null, only the size (*w, *h) and the depth (*deep: 1 for a
 * 16-bit file) are read. With a sink, the picture must be *w x *h of that
 * depth; a picture stored row by row is decoded a row at a time (no
 * whole-picture buffer), an interlaced one whole first. Returns 0, or -1
 * when the file cannot be read as such a PNG (not a PNG, damaged, too
 * large, not the size given) or the sink stopped. */
static int32_t png_decode(const char* path, int64_t* w, int64_t* h, int32_t* deep, PngRowSink sink, void* ctx) {
    if (!path || !w || !h || !deep) return -1;
    FILE* f = fopen(path, "rb");
    if (!f) return -1;
    unsigned char signature[8];
    if (fread(signature, 1, 8, f) != 8 || png_sig_cmp(signature, 0, 8)) {
        fclose(f);
        return -1;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    if (!info) {
        if (png) png_destroy_read_struct(&png, NULL, NULL);
        fclose(f);
        return -1;
    }
    /* Freed on a libpng error (longjmp) as on success. */
    unsigned char* volatile buffer = NULL;
    png_bytep* volatile rows = NULL;
    if (setjmp(png_jmpbuf(png))) {
        free(buffer);
        free(rows);
        png_destroy_read_struct(&png, &info, NULL);
        fclose(f);
        return -1;
    }
    png_set_user_limits(png, PNG_SIDE_LIMIT, PNG_SIDE_LIMIT);
    png_init_io(png, f);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 pw = png_get_image_width(png, info), ph = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    const int is16 = depth == 16;
    if (!sink) {
        *w = pw, *h = ph, *deep = is16;
        png_destroy_read_struct(&png, &info, NULL);
        fclose(f);
        return 0;
    }
    if ((int64_t)pw != *w || (int64_t)ph != *h || is16 != *deep) longjmp(png_jmpbuf(png), 1);
    /* Everything to RGBA of the file's depth: palettes and low grey depths
     * expanded, a transparent colour (tRNS) as alpha, grey as RGB, opaque
     * alpha added where the file has none. */
    png_set_expand(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (is16) png_set_swap(png); /* native (little-endian) 16-bit samples */
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, is16 ? 0xffff : 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    const size_t bytes = is16 ? 8 : 4;
    if (png_get_channels(png, info) != 4 || rowBytes != (size_t)pw * bytes) longjmp(png_jmpbuf(png), 1);
    if (passes <= 1) {
        buffer = (unsigned char*)malloc(rowBytes);
        if (!buffer) longjmp(png_jmpbuf(png), 1);
        for (png_uint_32 y = 0; y < ph; ++y) {
            png_read_row(png, buffer, NULL);
            if (sink(ctx, y, buffer) != 0) longjmp(png_jmpbuf(png), 1);
        }
    } else {
        buffer = (unsigned char*)malloc(rowBytes * ph);
        rows = (png_bytep*)malloc(sizeof(png_bytep) * ph);
        if (!buffer || !rows) longjmp(png_jmpbuf(png), 1);
        for (png_uint_32 y = 0; y < ph; ++y) rows[y] = buffer + rowBytes * y;
        png_read_image(png, rows);
        for (png_uint_32 y = 0; y < ph; ++y)
            if (sink(ctx, y, rows[y]) != 0) longjmp(png_jmpbuf(png), 1);
    }
    png_read_end(png, NULL);
    free(buffer);
    free(rows);
    png_destroy_read_struct(&png, &info, NULL);
    fclose(f);
    return 0;
}

typedef struct PngFloats {
    float* out;
    int64_t w, h;
    int deep;
} PngFloats;

static int png_floats_row(void* ctx, int64_t y, const unsigned char* row) {
    const PngFloats* a = (const PngFloats*)ctx;
    /* Blender's rows run from the bottom. */
    png_row_floats(row, a->w, a->deep, a->out + 4 * (size_t)a->w * (size_t)(a->h - 1 - y));
    return 0;
}

/* Reads an 8- or 16-bit PNG file as the floats Blender's image.pixels give
 * for it: RGBA, rows from the bottom, straight alpha; 8-bit channels as
 * b * (1 / 255), 16-bit ones as s / 65535 (their colour space left to the
 * caller). With out null, only the size (*w, *h) and the depth (*deep: 1 for
 * a 16-bit file) are read. With out, the picture must be *w x *h, and out
 * holds 4 w h floats. Returns 0, or -1 when the file cannot be read as such
 * a PNG (not a PNG, damaged, too large, or not the size given). */
__attribute__((visibility("default"))) int32_t zorvbl_png_pixels(const char* path, float* out, int64_t* w,
                                                                int64_t* h, int32_t* deep) {
    if (!out) return png_decode(path, w, h, deep, NULL, NULL);
    if (!w || !h || !deep) return -1;
    PngFloats a = {out, *w, *h, *deep};
    return png_decode(path, w, h, deep, png_floats_row, &a);
}

/* Lines of the EXR file that zorvbl_png_exr writes, gathered this many at
 * a time before they are written. */
#define PNG_EXR_BATCH 64

typedef struct PngExr {
    FILE* file;
    int64_t w, h;
    int deep;
    int32_t kind, invert;
    const float* table;
    float* floats;   /* one row */
    uint8_t* lines;  /* PNG_EXR_BATCH lines */
    int64_t held;    /* lines in `lines` */
    /* 8-bit files of kinds 0, 1 and 3: each byte's half for the red, green
     * and blue channel of a line, from the byte of channel `source` (the
     * same halves exr_line makes from png_row_floats's floats). */
    int bytewise;
    int source[3];
    uint16_t halves[3][256];
} PngExr;

/* Sets up the byte tables of a PngExr whose file is 8-bit, for the kinds
 * that take each channel from one byte. */
static void png_exr_tables(PngExr* a) {
    a->bytewise = !a->deep && (a->kind == 0 || a->kind == 1 || a->kind == 3);
    if (!a->bytewise) return;
    for (int c = 0; c < 3; ++c) {
        a->source[c] = a->kind == 1 ? 3 : c;
        for (int b = 0; b < 256; ++b) {
            const unsigned char one[4] = {(unsigned char)b, (unsigned char)b, (unsigned char)b, (unsigned char)b};
            float f[4];
            png_row_floats(one, 1, 0, f);
            uint8_t o[8 + 6];
            exr_line(f, 1, 0, a->kind, a->invert, a->table, o);
            /* o: y, count, then the blue, green and red half. */
            const int at = 8 + 2 * (2 - c);
            a->halves[c][b] = (uint16_t)(o[at] | (o[at + 1] << 8));
        }
    }
}

static int png_exr_flush(PngExr* a) {
    const size_t n = (size_t)a->held * (8 + 6 * (size_t)a->w);
    a->held = 0;
    return n && fwrite(a->lines, 1, n, a->file) != n ? -1 : 0;
}

static int png_exr_row(void* ctx, int64_t y, const unsigned char* row) {
    PngExr* a = (PngExr*)ctx;
    uint8_t* o = a->lines + (size_t)a->held * (8 + 6 * (size_t)a->w);
    if (a->bytewise) {
        const int64_t w = a->w;
        uint32_t yy = (uint32_t)y, n = (uint32_t)(6 * w);
        for (int k = 0; k < 4; ++k) o[k] = (uint8_t)(yy >> (8 * k)), o[4 + k] = (uint8_t)(n >> (8 * k));
        /* Blue, green, red: channel c's halves at o + 8 + 2 w (2 - c). */
        for (int c = 0; c < 3; ++c) {
            uint8_t* q = o + 8 + 2 * w * (2 - c);
            const uint16_t* t = a->halves[c];
            const unsigned char* r = row + a->source[c];
            for (int64_t x = 0; x < w; ++x) {
                const uint16_t v = t[r[4 * x]];
                q[2 * x] = (uint8_t)v, q[2 * x + 1] = (uint8_t)(v >> 8);
            }
        }
    } else {
        png_row_floats(row, a->w, a->deep, a->floats);
        exr_line(a->floats, a->w, y, a->kind, a->invert, a->table, o);
    }
    return ++a->held == PNG_EXR_BATCH ? png_exr_flush(a) : 0;
}

/* The EXR file of zorvbl_exr_rows (after the header's header_length bytes)
 * made straight from a PNG file of zorvbl_png_pixels's size (w x h, deep):
 * the same bytes as zorvbl_exr_rows gives for the pixels zorvbl_png_pixels
 * reads, made a row at a time as the file is decoded, without the whole
 * picture in memory. Writes out_path (created or emptied). Returns 0, or
 * -1 when the PNG file cannot be read or out_path written (out_path may
 * then hold part of the file). */
__attribute__((visibility("default"))) int32_t zorvbl_png_exr(const char* path, int64_t w, int64_t h, int32_t deep,
                                                             int32_t kind, const float* table, int32_t invert,
                                                             const uint8_t* header, int64_t header_length,
                                                             const char* out_path) {
    if (!path || !out_path || w <= 0 || h <= 0 || w > PNG_SIDE_LIMIT || h > PNG_SIDE_LIMIT || header_length < 0 ||
        (header_length && !header))
        return -1;
    PngExr a = {NULL, w, h, deep ? 1 : 0, kind, invert, table, NULL, NULL, 0, 0, {0, 0, 0}, {{0}}};
    png_exr_tables(&a);
    uint8_t* offsets = (uint8_t*)malloc(8 * (size_t)h);
    a.floats = (float*)malloc(4 * sizeof(float) * (size_t)w);
    a.lines = (uint8_t*)malloc(PNG_EXR_BATCH * (8 + 6 * (size_t)w));
    a.file = fopen(out_path, "wb");
    int32_t result = -1;
    if (offsets && a.floats && a.lines && a.file) {
        exr_offsets(w, h, header_length, offsets);
        int64_t pw = w, ph = h;
        int32_t pd = a.deep;
        if (fwrite(header, 1, (size_t)header_length, a.file) == (size_t)header_length &&
            fwrite(offsets, 1, 8 * (size_t)h, a.file) == 8 * (size_t)h &&
            png_decode(path, &pw, &ph, &pd, png_exr_row, &a) == 0 && png_exr_flush(&a) == 0)
            result = 0;
    }
    if (a.file && fclose(a.file) != 0) result = -1;
    free(offsets);
    free(a.floats);
    free(a.lines);
    return result;
}

/* ---------------------------------------------------------------- hair tubes */

static void tube_unit(double v[3]) {
    const double n = sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 0.0) v[0] /= n, v[1] /= n, v[2] /= n;
}

static void tube_cross(const double a[3], const double b[3], double o[3]) {
    o[0] = a[1] * b[2] - a[2] * b[1];
    o[1] = a[2] * b[0] - a[0] * b[2];
    o[2] = a[0] * b[1] - a[1] * b[0];
}

/* Any direction across t (of length 1). */
static void tube_across_of(const double t[3], double a[3]) {
    const double h[3] = {fabs(t[0]) < 0.9 ? 1.0 : 0.0, fabs(t[0]) < 0.9 ? 0.0 : 1.0, 0.0};
    tube_cross(t, h, a);
    tube_unit(a);
}

/* Strands as thin tubes of `sides` sides. Strand s has the keys
 * offsets[s] .. offsets[s + 1] - 1 (two or more) of keys, four floats a key:
 * x, y, z and the radius (finite, no key on the one before it). Around each
 * key a ring of `sides` points across the strand (perpendicular to the mean
 * of the two segments' directions there), at the radius times `scale`,
 * turned from key to key by parallel transport so the tube does not twist.
 * Fills points and normals (3 floats a point, keys x sides points, ring
 * after ring) and quads (4 point numbers a quad, (keys - strands) x sides
 * quads, facing outward). Returns the quads made, or -1 when the offsets do
 * not run from 0 to nkeys in steps of two or more. */
__attribute__((visibility("default"))) int64_t zorvbl_tubes(const float* keys, int64_t nkeys, const int32_t* offsets,
                                                            int64_t strands, int32_t sides, double scale,
                                                            float* points, float* normals, int32_t* quads) {
    if (sides < 3 || strands < 1 || offsets[0] != 0 || offsets[strands] != nkeys || nkeys > INT32_MAX / sides)
        return -1;
    for (int64_t s = 0; s < strands; ++s)
        if (offsets[s + 1] - offsets[s] < 2) return -1;
    double* ring = (double*)malloc(2 * (size_t)sides * sizeof(double));
    if (!ring) return -1;
    for (int32_t j = 0; j < sides; ++j) {
        ring[2 * j] = cos(6.283185307179586 * j / sides);
        ring[2 * j + 1] = sin(6.283185307179586 * j / sides);
    }
    int64_t nq = 0;
    for (int64_t s = 0; s < strands; ++s) {
        const int64_t first = offsets[s], count = offsets[s + 1] - first;
        double across[3] = {0, 0, 0};
        for (int64_t k = 0; k < count; ++k) {
            const float* key = keys + 4 * (first + k);
            double t[3] = {0, 0, 0}, in[3] = {0, 0, 0}, out[3] = {0, 0, 0};
            if (k > 0) {
                for (int c = 0; c < 3; ++c) in[c] = (double)key[c] - (double)key[c - 4];
                tube_unit(in);
            }
            if (k + 1 < count) {
                for (int c = 0; c < 3; ++c) out[c] = (double)key[c + 4] - (double)key[c];
                tube_unit(out);
            }
            for (int c = 0; c < 3; ++c) t[c] = in[c] + out[c];
            /* A strand that turns back on itself at this key: its next
             * segment's direction. */
            if (t[0] * t[0] + t[1] * t[1] + t[2] * t[2] < 0.25)
                for (int c = 0; c < 3; ++c) t[c] = k + 1 < count ? out[c] : in[c];
            tube_unit(t);
            if (k == 0) {
                tube_across_of(t, across);
            } else {
                const double d = across[0] * t[0] + across[1] * t[1] + across[2] * t[2];
                for (int c = 0; c < 3; ++c) across[c] -= d * t[c];
                if (across[0] * across[0] + across[1] * across[1] + across[2] * across[2] < 1e-12)
                    tube_across_of(t, across);
                else
                    tube_unit(across);
            }
            double second[3];
            tube_cross(t, across, second);
            const double r = scale * (double)key[3];
            for (int32_t j = 0; j < sides; ++j) {
                const int64_t i = 3 * ((first + k) * sides + j);
                for (int c = 0; c < 3; ++c) {
                    const double n = ring[2 * j] * across[c] + ring[2 * j + 1] * second[c];
                    normals[i + c] = (float)n;
                    points[i + c] = (float)((double)key[c] + r * n);
                }
            }
            if (k + 1 < count) {
                const int32_t base = (int32_t)((first + k) * sides);
                for (int32_t j = 0; j < sides; ++j) {
                    int32_t* q = quads + 4 * nq++;
                    q[0] = base + j;
                    q[1] = base + (j + 1) % sides;
                    q[2] = q[1] + sides;
                    q[3] = q[0] + sides;
                }
            }
        }
    }
    free(ring);
    return nq;
}
