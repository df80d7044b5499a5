// What a reader leaves on a bitmap it made from a file that ended early or
// was damaged: the part it could not read is black. The loader that runs for
// a script says so once, so a broken file never passes for a whole picture.
#pragma once

#include <string>

// The bitmap carries the note as `bitmapReadIncomplete` in `Bitmap::flags`.

namespace imagecodec {

// The codecs note an incomplete read on the reading thread; the adapter that
// makes the bitmap takes the note (and clears it).
void noteIncompleteRead();
bool takeIncompleteRead();

// Why the last read on this thread failed, in the reader's words ("PNG:
// Read error"); the loader chain takes it (and clears it) for its message.
void noteReadFailure(const char* why);
std::string takeReadFailure();

}  // namespace imagecodec
