// Sky, sun, background and environment commands: "shOb" makes the physical
// sky models (shared objects bound to a new symbol), "shObOp" operates on
// shared objects, "background" and "environment" install the scene's
// background and environment nodes. The node readers also serve the
// background and environment kinds of "shaderNode". "shOb" also makes the
// water simulation and the IES data sets; the bitmap-mapped backgrounds
// (`sphereMap`, `fishEyeMap`) map an image through a standard texture.
#pragma once

#include <cstdint>

class MShaderNode;
class ZorvScriptParser;

int32_t cmdShOb(ZorvScriptParser& parser, int32_t number);
int32_t cmdShObOp(ZorvScriptParser& parser, int32_t number);
int32_t cmdBackground(ZorvScriptParser& parser, int32_t number);
int32_t cmdEnvironment(ZorvScriptParser& parser, int32_t number);

// A keyword of the list "background" and its arguments: the new node (no
// reference taken; null when the form builds none or on an error, and
// while not executing), or for `shader` the given node itself.
MShaderNode* readBackgroundNode(ZorvScriptParser& parser);
// A keyword of the list "environment" and its arguments, likewise; the
// colour fade builds no node (with a warning, executed).
MShaderNode* readEnvironmentNode(ZorvScriptParser& parser);
