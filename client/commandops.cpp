// The append operators of the generated command wrappers: each hands one
// value to the buffer's operation of its kind.
#include "client/generated/zprotosimp.h"

namespace Zorv {

// The C view's symbol record is this class as a C host lays it out.
static_assert(sizeof(Symbol) == sizeof(void*) + 128 + 2 * sizeof(void*) + sizeof(uintptr_t),
              "Zorv::Symbol is the table pointer, the name, the buffer, the object and the id");

CommandBuffer& operator+(CommandBuffer& b, const char* text) { b.addString(text); return b; }
CommandBuffer& operator+(CommandBuffer& b, const char16_t* text) { b.addString(text); return b; }
CommandBuffer& operator+(CommandBuffer& b, bool value) { b.addNumber(value ? 1.0 : 0.0); return b; }
CommandBuffer& operator+(CommandBuffer& b, int value) { b.addNumber(double(value)); return b; }
CommandBuffer& operator+(CommandBuffer& b, size_t value) { b.addNumber(double(value)); return b; }
CommandBuffer& operator+(CommandBuffer& b, double value) { b.addNumber(value); return b; }
CommandBuffer& operator+(CommandBuffer& b, const Vector& value) { b.addVector(value); return b; }
CommandBuffer& operator+(CommandBuffer& b, const Axes& value) { b.addAxes(value); return b; }
CommandBuffer& operator+(CommandBuffer& b, const CoordSys& value) { b.addCoordSys(value); return b; }
CommandBuffer& operator+(CommandBuffer& b, const Symbol& symbol) { b.addSymbol(symbol); return b; }
CommandBuffer& operator+(CommandBuffer& b, const VarLenDouble& list) { b.addNumberList(list); return b; }
CommandBuffer& operator+(CommandBuffer& b, const VarLenVector& list) { b.addVectorList(list); return b; }
CommandBuffer& operator+(CommandBuffer& b, const VarLenAxes& list) { b.addAxesList(list); return b; }
CommandBuffer& operator+(CommandBuffer& b, const VarLenCoordSys& list) { b.addCoordSysList(list); return b; }
CommandBuffer& operator+(CommandBuffer& b, const VarLenSymbol& list) { b.addSymbolList(list); return b; }

}  // namespace Zorv
