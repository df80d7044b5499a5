// The seam for the built-in functions (opcodes 0 to 40): none is defined yet,
// so every name falls through to the symbol error.
#include "engine/script/exprevaluator.h"

int32_t findBuiltinFunction(const char*) { return -1; }

int32_t builtinArgumentCount(int32_t opcode)
{
    if (opcode <= 2) return 0;
    if (opcode <= 24) return 1;
    if (opcode <= 27) return 2;
    if (opcode == 28) return 3;
    if (opcode == 29) return 5;
    return -1;
}

bool applyBuiltinFunction(ExpressionEvaluator&, int32_t) { return false; }
