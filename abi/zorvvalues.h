/* Plain value records that cross between the engine and its hosts.
 *
 * Conventions (shared by every header under abi/):
 * - The records are plain C structs, usable from C and C++ alike; a C host
 *   includes them without any other engine header.
 * - Offsets are those of the 64-bit build; the static assertions are written
 *   in units of the pointer size so that they also hold in the 32-bit build
 *   (where pointers are 4 bytes and fields of a stated width keep it).
 * - Doubles are in the machine's byte order.
 */
#ifndef ZORV_ABI_ZORVVALUES_H
#define ZORV_ABI_ZORVVALUES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define ZORV_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define ZORV_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* 64-bit words keep an 8-byte alignment in the 32-bit build as well. */
#define ZORV_ALIGN8 __attribute__((aligned(8)))

#ifdef __cplusplus
extern "C" {
#endif

/* A vector of one to four doubles with its component count. */
typedef struct ZorvVector {
    double v[4];
    int32_t count;
    int32_t reserved;
} ZorvVector;

/* Three rows of three doubles; `rows` selects the form: 0 identity (no rows),
 * 2 heading-pitch-bank angles in radians followed by the scales, 3 a full
 * matrix (rows applied to row vectors). */
typedef struct ZorvAxes {
    double m[3][3];
    int32_t rows;
    int32_t reserved;
} ZorvAxes;

/* An origin followed by axes: a point p maps to p * axes + origin. */
typedef struct ZorvCoordSys {
    double origin[3];
    ZorvAxes axes;
} ZorvCoordSys;

/* Kinds of a value request. */
enum ZorvValueKind {
    ZorvValueOwnType = 0,   /* ask for the value's own type code */
    ZorvValueString = 1,
    ZorvValueNumber = 2,
    ZorvValueVector = 3,
    ZorvValueAxes = 4,
    ZorvValueCoordSys = 5,
    ZorvValueTextCopy = 6   /* copy the value's text into the caller's buffer */
};

/* The value-exchange record of InstanceOps getValue, putValue and evaluate;
 * supplied by the caller. */
typedef struct ZorvValueRequest {
    union {
        const char* text;               /* kind 1 */
        double number;                  /* kind 2 */
        ZorvVector vector;              /* kind 3 */
        ZorvAxes axes;                  /* kind 4 */
        ZorvCoordSys coordSys;          /* kind 5 */
        struct {                        /* kind 6 */
            char* data;
            uint64_t capacity ZORV_ALIGN8;
        } buffer;
        unsigned char bytes[104];
    } payload;
    int32_t kind;
    unsigned char unused[60];
} ZorvValueRequest;

ZORV_STATIC_ASSERT(sizeof(ZorvVector) == 40, "ZorvVector is 40 bytes");
ZORV_STATIC_ASSERT(offsetof(ZorvVector, count) == 32, "vector count at 32");
ZORV_STATIC_ASSERT(sizeof(ZorvAxes) == 80, "ZorvAxes is 80 bytes");
ZORV_STATIC_ASSERT(offsetof(ZorvAxes, rows) == 72, "axes form at 72");
ZORV_STATIC_ASSERT(sizeof(ZorvCoordSys) == 104, "ZorvCoordSys is 104 bytes");
ZORV_STATIC_ASSERT(offsetof(ZorvCoordSys, axes) == 24, "coordinate-system axes at 24");
ZORV_STATIC_ASSERT(sizeof(ZorvValueRequest) == 168, "ZorvValueRequest is 168 bytes");
ZORV_STATIC_ASSERT(offsetof(ZorvValueRequest, kind) == 104, "request kind at 104");
ZORV_STATIC_ASSERT(offsetof(ZorvValueRequest, payload.buffer.capacity) == 8, "buffer capacity at 8");
ZORV_STATIC_ASSERT(offsetof(ZorvValueRequest, payload.vector.count) == 32, "request vector count at 32");

#ifdef __cplusplus
}  /* extern "C" */

namespace Zorv {
typedef ::ZorvVector Vector;
typedef ::ZorvAxes Axes;
typedef ::ZorvCoordSys CoordSys;
}  // namespace Zorv
typedef ::ZorvValueRequest ValueRequest;
#endif

#endif
