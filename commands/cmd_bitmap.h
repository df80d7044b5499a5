// The bitmap commands: "bitmap" creates, loads, copies, compresses or wraps a
// bitmap and binds it to a new symbol; "bitmapOp" runs one operation on an
// existing bitmap (drawing, copying, loading and saving image, script and raw
// files); "bitmapData" writes a run of pixels.
//
// Every bitmap "bitmap" creates is registered in the scene's shared-bitmap
// holder under "symbol:" + its registration name; the symbol holds a counted
// reference. Operations that need a render view or the preview window read
// their arguments and, executed, fail with a message: this build has neither.
#pragma once

#include <cstdint>

#include "core/strings.h"

class BitmapHolder;
class ZorvScriptParser;

int32_t cmdBitmap(ZorvScriptParser& parser, int32_t number);
int32_t cmdBitmapOp(ZorvScriptParser& parser, int32_t number);
int32_t cmdBitmapData(ZorvScriptParser& parser, int32_t number);

// The scene's shared bitmaps; null for a parser without an instance.
BitmapHolder* sharedBitmaps(ZorvScriptParser& parser);

// The flag table of the raw pixel format as the help of "saveRaw" lists it.
OwnedString rawFormatHelp();
