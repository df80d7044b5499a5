#include "engine/script/stackguard.h"

#include "core/threads.h"

// Room for one more level and for the error report that follows.
bool scriptStackLow() { return stackNearlyFull(512 * 1024); }
