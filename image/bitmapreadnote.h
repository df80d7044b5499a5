// What a reader leaves on a bitmap it made from a file that ended early or
// was damaged: the part it could not read is black. The loader that runs for
// a script says so once, so a broken file never passes for a whole picture.
#pragma once

#include <cstdint>

// A bit of `Bitmap::flags` beside those of image/bitmap.h: the file the
// bitmap was read from was incomplete.
constexpr uint32_t bitmapReadIncomplete = 0x10u;

namespace imagecodec {

// The codecs note an incomplete read on the reading thread; the adapter that
// makes the bitmap takes the note (and clears it).
void noteIncompleteRead();
bool takeIncompleteRead();

}  // namespace imagecodec
