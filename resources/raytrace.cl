// The device side of the ray batches: the closest hit of every ray of a tile
// against the compiled octree image.
//
// Buffers: 0 the image (self-relative references, the layout both compute
// engines write: references of 8 bytes aligned to 8, vectors of four floats
// aligned to 16), 1 the tile's rays (three 64-bit counts, then 40-byte ray
// records), 2 the results (16-byte hit records: the object's index in the
// image's object table, the distance; 3.4028235e38 for a miss).
//
// The walk needs no stack: it goes down through child references and back up
// through each node's parent reference and its index in the parent.

#define MISS_T 3.4028235e38f
#define REF_BIAS 0x8000000000000000UL

// Image offsets of the engines' layout.
#define NODE_PARENT 32
#define NODE_KIND 40
#define NODE_CHILD_INDEX 42
#define NODE_LIST 43
#define NODE_SLOTS 48
#define KIND_LEAF 16
#define HEADER_UNBOUNDED 32
#define HEADER_ROOT 40
#define SHAPE_OBJECT 8
#define SHAPE_C0 16
#define SHAPE_C1 32
#define SHAPE_C2 48
#define SHAPE_N 64
#define SHAPE_D 80

typedef __global const uchar* ImagePtr;

// The target of the reference at p, or 0 for none.
ImagePtr target(ImagePtr base, ImagePtr p)
{
    const ulong v = *(__global const ulong*)p;
    if (v == 0) return 0;
    return base + ((ulong)(p - base) + v - REF_BIAS);
}

float3 vec(ImagePtr p) { return vload3(0, (__global const float*)p); }

int slotCount(uchar kind) { return (kind & 8) ? 16 : (kind & 4) ? 8 : (kind & 2) ? 4 : 2; }

typedef struct {
    float3 o, d;
    float tMin, nearDistance;
    char startSide;
} Ray;

typedef struct {
    float t;
    ulong object;
} Hit;

float edgeValue(float3 p, float3 q, float3 o, float3 d)
{
    const float3 s = (p + q) + (-2.0f * o);
    return dot(s, cross(p - q, d));
}

void triangle(ImagePtr rec, const Ray* r, Hit* h)
{
    const uint type = (uint)(*(__global const ushort*)rec) | ((uint)(*(__global const ushort*)(rec + 2)) << 16);
    const float3 c0 = vec(rec + SHAPE_C0), c1 = vec(rec + SHAPE_C1), c2 = vec(rec + SHAPE_C2);
    const float3 n = vec(rec + SHAPE_N);
    const float pd = *(__global const float*)(rec + SHAPE_D);
    const float denom = dot(n, r->d);
    const float dist = -((dot(n, r->o) - pd) / denom);
    if (!(r->tMin < dist) || !(dist < h->t)) return;
    // Types 4, 6 and 8 are two-sided; 5, 7 and 9 are seen from the front only.
    const bool frontOnly = (type & 1) != 0;
    const float s = frontOnly ? -1.0f : denom;
    if (frontOnly && denom > 0.0f) return;
    if (edgeValue(c0, c1, r->o, r->d) * s > 0.0f) return;
    if (edgeValue(c1, c2, r->o, r->d) * s > 0.0f) return;
    if (edgeValue(c2, c0, r->o, r->d) * s > 0.0f) return;
    if (frontOnly) {
        if (r->startSide < 0 && dist < r->nearDistance) return;
    } else if (dist < r->nearDistance && (float)r->startSide * denom > 0.0f) {
        return;
    }
    h->t = dist;
    h->object = *(__global const ulong*)(rec + SHAPE_OBJECT);
}

// Tests every shape of a null-terminated reference list.
void list(ImagePtr base, ImagePtr p, const Ray* r, Hit* h)
{
    for (;; p += 8) {
        ImagePtr s = target(base, p);
        if (!s) return;
        triangle(s, r, h);
    }
}

// Whether the ray meets the node's box between tMin and the nearest hit so far.
bool boxHit(ImagePtr node, const Ray* r, float3 inv, float best)
{
    const float3 lo = vec(node), hi = vec(node + 16);
    const float3 a = (lo - r->o) * inv, b = (hi - r->o) * inv;
    const float3 mn = fmin(a, b), mx = fmax(a, b);
    const float t0 = fmax(fmax(mn.x, mn.y), fmax(mn.z, r->tMin));
    const float t1 = fmin(fmin(mx.x, mx.y), fmin(mx.z, best));
    return t0 <= t1;
}

__kernel void zorvClRaytrace(__global const uchar* image, __global const uchar* rays, __global uchar* hits)
{
    const ulong nx = ((__global const ulong*)rays)[0], ny = ((__global const ulong*)rays)[1];
    const ulong nz = ((__global const ulong*)rays)[2];
    const ulong x = get_global_id(0), y = get_global_id(1), z = get_global_id(2);
    if (x >= nx || y >= ny || z >= nz) return;
    const ulong cell = (z * ny + y) * nx + x;
    __global const float* in = (__global const float*)(rays + 24 + 40 * cell);
    Ray r;
    r.o = (float3)(in[0], in[1], in[2]);
    r.d = (float3)(in[3], in[4], in[5]);
    r.tMin = in[6];
    r.nearDistance = in[8];
    r.startSide = ((__global const char*)in)[36];
    Hit h;
    h.t = MISS_T;
    h.object = 0;

    ImagePtr base = image;
    ImagePtr header = target(base, base);
    if (header) {
        ImagePtr unbounded = target(base, header + HEADER_UNBOUNDED);
        if (unbounded) list(base, unbounded, &r, &h);
        ImagePtr root = target(base, header + HEADER_ROOT);
        const float3 inv = (float3)(1.0f, 1.0f, 1.0f) / r.d;
        ImagePtr n = root;
        bool enter = true;
        while (n) {
            if (enter && boxHit(n, &r, inv, h.t)) {
                const uchar listAt = n[NODE_LIST];
                if (listAt) list(base, n + listAt, &r, &h);
                const uchar kind = n[NODE_KIND];
                if (kind < KIND_LEAF) {
                    ImagePtr c = 0;
                    const int count = slotCount(kind);
                    for (int i = 0; i < count && !c; ++i) c = target(base, n + NODE_SLOTS + 8 * i);
                    if (c) {
                        n = c;
                        continue;
                    }
                }
            }
            // The next sibling, climbing until one is found or the root is left.
            enter = true;
            for (;;) {
                if (n == root) {
                    n = 0;
                    break;
                }
                ImagePtr parent = target(base, n + NODE_PARENT);
                const int count = slotCount(parent[NODE_KIND]);
                ImagePtr next = 0;
                for (int i = n[NODE_CHILD_INDEX] + 1; i < count && !next; ++i)
                    next = target(base, parent + NODE_SLOTS + 8 * i);
                if (next) {
                    n = next;
                    break;
                }
                n = parent;
            }
        }
    }
    __global ulong* out = (__global ulong*)(hits + 16 * cell);
    out[0] = h.t < MISS_T ? h.object : 0;
    ((__global float*)(out + 1))[0] = h.t;
    ((__global uint*)(out + 1))[1] = 0;
}
