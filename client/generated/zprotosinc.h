/* What the generated command API headers build on.
 *
 * C++: Zorv::Symbol and its typed forms, Zorv::ProtoBase, the command buffer
 * with its list records, and the exported wrappers (zprotosdecl.h), which the
 * member forms of Zorv::Protos (zprotos.h) forward to.
 *
 * C (the view zprotosc.h uses): the proto handle, the value records and the
 * records the wrappers take by pointer. A wrapper parameter that C++ declares
 * as a reference is a pointer here; the two are passed alike.
 *
 * A C host makes a symbol record itself: ZorvSymbol has the layout of
 * Zorv::Symbol, whose first field is the table of its virtual operations.
 * Point `ops` at a ZorvSymbolOps whose onRegistered the wrappers call after
 * each registration, set the name (at most 127 bytes) and the command buffer
 * behind the proto handle (zorvProtoBuffer), and clear value and id. The
 * wrappers never destroy a symbol. */
#ifndef ZORV_PROTOS_INC_H
#define ZORV_PROTOS_INC_H

#include <stddef.h>
#include <stdint.h>

#include "zprotosexp.h"

#ifdef __cplusplus

#include "client/commandbuffer.h"
#include "client/symbol.h"

#include "zprotosdecl.h"

#else

#include <stdbool.h>
#include <uchar.h>

typedef struct ZorvSymbol ZorvSymbol;
typedef struct ZorvSymbolOps {
    void (*onRegistered)(ZorvSymbol* symbol);
} ZorvSymbolOps;
struct ZorvSymbol {
    const ZorvSymbolOps* ops;
    char name[128];
    void* commandBuffer;
    void* value;
    uintptr_t id;
};
typedef ZorvSymbol ZorvMeshSymbol;
typedef ZorvSymbol ZorvBitmapSymbol;
typedef ZorvSymbol ZorvVertexMapSymbol;

typedef struct ZorvVarLenDouble { size_t count; const double* items; } ZorvVarLenDouble;
typedef struct ZorvVarLenVector { size_t count; const ZorvVector* items; } ZorvVarLenVector;
typedef struct ZorvVarLenAxes { size_t count; const ZorvAxes* items; } ZorvVarLenAxes;
typedef struct ZorvVarLenCoordSys { size_t count; const ZorvCoordSys* items; } ZorvVarLenCoordSys;
typedef struct ZorvVarLenSymbol { size_t count; ZorvSymbol* const* items; } ZorvVarLenSymbol;

/* The command buffer behind a proto handle: the first field of the part of
 * the prototyper that the handle designates. */
static inline void* zorvProtoBuffer(ZorvProtoHandle proto) { return *(void* const*)proto; }

#endif

#endif
