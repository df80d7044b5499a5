/*
 * Default hooks: preparation reports success and cleanup does nothing.
 */
#include "core/raytraceinitable.h"

int RaytraceInitable::raytraceInit(uint32_t)
{
    return 1;
}

void RaytraceInitable::raytraceExit(uint32_t) {}
