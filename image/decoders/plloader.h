// The imageio module's last-resort reader: the decoder framework over the
// virtual file system, its bitmap converted to an engine bitmap.
#pragma once

#include <cstdint>

class Bitmap;
class PLAnyBmp;

// Decodes the file into `bmp` in the decoder's own pixel format. Answers 0 on
// success, else the framework's error code (-1 for a failure that is not a
// decoder error, such as memory running out). Opens the file "rb" and closes
// it again on every path.
int32_t plDecodeFile(const char* path, PLAnyBmp& bmp);

// The engine bitmap of a decoded image: 8-bit gray for pure luminance
// formats, else 8-bit RGBA; null for a bitmap it cannot convert.
Bitmap* plConvertBitmap(PLAnyBmp& bmp);

// The file as a new engine bitmap, or null (nothing printed).
Bitmap* loadWithPaintLib(const char* path);
