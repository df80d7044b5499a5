// The shader-node command: "shaderNode" creates one node of the shader
// graph (filters, two-sided pairs, chains, weighted mixes, tone mappers,
// wire and dummy nodes, links to low-level objects) or shares the node of a
// mesh tag, and binds it to a new symbol that holds one counted reference.
//
// Nodes are made only while executing without an error; a node made before
// a later error goes with its last reference. The background and
// environment kinds are read as the "background" and "environment" commands
// read them; the post-processing kinds need their subsystem: executed, they
// fail as not available in this build.
#pragma once

#include <cstdint>

class MShaderNode;
class ZorvScriptParser;

int32_t cmdShaderNode(ZorvScriptParser& parser, int32_t number);
// "postProcess": the filter every finished frame of the scene passes.
int32_t cmdPostProcess(ZorvScriptParser& parser, int32_t number);

// A node-object argument reported under `name`; null (after `message`,
// while executing) when the symbol holds none.
MShaderNode* readShaderNodeArg(ZorvScriptParser& parser, const char* message, const char* name);
// The post-processing filter reader every command shares: a keyword of
// "postProcessor" and its arguments. Answers the existing filter of "shader";
// the other filters are not built, so null. `kind` (optional) receives the
// keyword's number, 0 for none.
MShaderNode* readPostProcessor(ZorvScriptParser& parser, int32_t* kind = nullptr);
// Declares `name` with a shader-node symbol holding a counted reference to
// the node (executing only; a node nobody holds goes when this fails).
void declareNodeSymbol(ZorvScriptParser& parser, const char* name, MShaderNode* node);
