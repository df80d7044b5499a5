// The texture, mapping and blend commands: each declares a symbol in the
// current object group, builds one low-level object of the kind it reads in
// the group's pool and binds it to the symbol (owned by the group, valid only
// there). After an error the symbol stays declared without an object.
//
// Bitmaps that textures read and the vertex maps of uv mappings are
// registered with the group's render initialisation set, which keeps them
// alive while the group uses them. The kinds made from shader nodes compile
// the node at once.
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "shading/textures/mappings.h"  // initPlanarProjection

class MStandardTexture;
class ObjectRef;
class ZorvScriptParser;

int32_t cmdTexture(ZorvScriptParser& parser, int32_t number);
int32_t cmdMapping(ZorvScriptParser& parser, int32_t number);
int32_t cmdBlend(ZorvScriptParser& parser, int32_t number);
// "metaTexture" binds a new standard texture node to a shader-node symbol;
// "metaTextureSet" sets its colour, image, mapping, tone mapper and flags.
int32_t cmdMetaTexture(ZorvScriptParser& parser, int32_t number);
int32_t cmdMetaTextureSet(ZorvScriptParser& parser, int32_t number);
// What "metaTextureSet" stores for "bitmap" (the image object; no file name)
// and for "mapping uv" (the UV map of that name, no sub-node).
void setMetaTextureBitmap(MStandardTexture& texture, const ObjectRef& bitmap);
void setMetaTextureUvMap(MStandardTexture& texture, const char* uvName);

