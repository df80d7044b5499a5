// Whether a picture file is whole: what a render manager asks before it
// takes a frame's file for a finished frame (a copy killed half-way, a full
// disk or a node that died while saving leave files cut short).
//
// Checked per format, from what each file says of its own length:
//   PNG   ends with its IEND chunk;
//   JPEG  ends with its end-of-image marker;
//   BMP   holds the size its header gives;
//   TGA   (uncompressed) holds the pixels its header promises;
//   TIFF  has its first directory, and every strip or tile the directory
//         lists lies inside the file;
//   EXR   every part's header and offset table are there, and every chunk
//         the table lists (the last one included) lies inside the file;
//   HDR   a complete header and every scanline (flat or run-length) of the
//         height and width it gives.
// An empty file, anything but a regular file, and a file of another format
// are not whole.
#pragma once

#include <string>

namespace imagefile {

// `fd` is an open, readable descriptor (its file position is not used or
// moved: reads are positioned). True when the file is a whole picture of a
// format zorv writes; false with the reason ("it is cut short: ...").
bool isWhole(int fd, std::string& why);

}  // namespace imagefile
