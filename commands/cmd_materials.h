// The material commands: "material" and "metaSurface" (two names of one
// command) create a standard surface node, or take the standard surface of
// a mesh tag, and bind it to a new symbol; "materialSet" sets one
// parameter, flag word or texture slot of a standard surface node.
//
// Parameter i of the node belongs to attribute i + 1 of the attribute list;
// "color" fills parameters 10 to 13, "ambientOcclusionColor" 29 to 31 and
// "blurRays" 20 to 22. A node that is no standard surface is refused
// ("MetaSurface required") and left unchanged.
#pragma once

#include <cstdint>

class ZorvScriptParser;

int32_t cmdMaterial(ZorvScriptParser& parser, int32_t number);
int32_t cmdMaterialSet(ZorvScriptParser& parser, int32_t number);
