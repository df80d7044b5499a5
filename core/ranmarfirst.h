// The first value of a RANMAR stream without its table.
#pragma once

#include <cstdint>

// The value RanmarGenerator(v).next() gives, from the two table entries it
// reads (reached by fixed jumps) instead of the whole table.
float ranmarFirstValue(uint32_t v);
