// A count of the work strings do, for tests that a text is built in work
// linear in its length.
#pragma once

#include <cstdint>

// Characters of the text arrays made so far on the calling thread (every
// copy, append and assignment of an OwnedString makes one).
uint64_t textCharsAllocatedOnThisThread();
