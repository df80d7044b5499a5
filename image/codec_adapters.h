// The codec adapters (namespace imageadapter) between bitmaps and the image-file libraries: each
// loader makes a new bitmap or answers null, each saver answers 1 or 0.
// The imageio module's dispatch calls these; a save's format record is
// passed as its flags and quality.
#pragma once

#include <cstdint>

class Bitmap;

namespace imageadapter {

// PNG, JPEG, PCX, BMP, TGA or GIF, as float RGBA (capability bits 13).
Bitmap* loadWithCorona(const char* path);
// Codes 2 (PNG) and 5 (TGA); any other code answers 0. Up to `threads`
// threads convert and compress the pixels.
int32_t saveWithCorona(const char* path, Bitmap& bitmap, uint32_t flags, int32_t code, int32_t threads = 1);

int32_t saveJpeg(const char* path, Bitmap& bitmap, uint32_t flags, int32_t quality);

// 8-bit RGBA (capability bits 9).
Bitmap* loadTiff(const char* path);
int32_t saveTiff(const char* path, Bitmap& bitmap, uint32_t flags);

// Only files with the OpenEXR magic number; float RGBA when the file has a
// channel "A" (bits 13), else float RGB (bits 12).
Bitmap* loadExr(const char* path);
// With `place` (x, y, whole width, whole height): the data window of a larger picture.
int32_t saveExr(const char* path, Bitmap& bitmap, const int32_t* place = nullptr);

}  // namespace imageadapter

struct ImageCodecTable;
// Sets the table entries of the codecs above (the multi-channel OpenEXR
// writer waits for the frame buffer class).
void registerLibraryCodecs(ImageCodecTable& table);
