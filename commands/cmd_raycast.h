// The compute-device and ray-cast commands: "gpGpu" edits the instance's
// compute engines and inspects an engine's octree, "openCl" lists the OpenCL
// platforms and devices, "rayCast" renders camera, depth and hit maps of the
// current render view into bitmaps without the render pipeline.
//
// Handlers have the CommandHandler signature (commands/commandtable.h).
#pragma once

#include <cstdint>

class ZorvScriptParser;

int32_t cmdGpGpu(ZorvScriptParser& parser, int32_t number);
int32_t cmdOpenCl(ZorvScriptParser& parser, int32_t number);
int32_t cmdRayCast(ZorvScriptParser& parser, int32_t number);
