// What the generated wrapper bodies (zprotos.cpp) build on: the class they
// reach through the handle, the keyword enums, ZorvCmd and the operators that
// append values to a command buffer (defined in client/commandops.cpp, so the
// 2,150 bodies compile to plain calls).
#ifndef ZORV_PROTOS_IMP_H
#define ZORV_PROTOS_IMP_H

#include <stddef.h>

#include "zcmds.h"
#include "zprotos.h"
#include "zprotosinc.h"

// The command keyword of a statement: the enumerator of the "cmd" list.
#define ZorvCmd(name) Zorv::Enums::cmd_##name

namespace Zorv {

CommandBuffer& operator+(CommandBuffer& b, const char* text);
CommandBuffer& operator+(CommandBuffer& b, const char16_t* text);
// A bool is sent as 1.0 or 0.0, a size_t as the nearest double.
CommandBuffer& operator+(CommandBuffer& b, bool value);
CommandBuffer& operator+(CommandBuffer& b, int value);
CommandBuffer& operator+(CommandBuffer& b, size_t value);
CommandBuffer& operator+(CommandBuffer& b, double value);
CommandBuffer& operator+(CommandBuffer& b, const Vector& value);
CommandBuffer& operator+(CommandBuffer& b, const Axes& value);
CommandBuffer& operator+(CommandBuffer& b, const CoordSys& value);
CommandBuffer& operator+(CommandBuffer& b, const Symbol& symbol);
CommandBuffer& operator+(CommandBuffer& b, const VarLenDouble& list);
CommandBuffer& operator+(CommandBuffer& b, const VarLenVector& list);
CommandBuffer& operator+(CommandBuffer& b, const VarLenAxes& list);
CommandBuffer& operator+(CommandBuffer& b, const VarLenCoordSys& list);
CommandBuffer& operator+(CommandBuffer& b, const VarLenSymbol& list);

}  // namespace Zorv

#endif
