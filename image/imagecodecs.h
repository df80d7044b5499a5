// The engine's own image codecs: BMP and Radiance HDR, read and written
// without the imageio module.
//
// Readers fill the bitmap they are given and report success only through it:
// the bitmap has pixels afterwards exactly when the whole file was read. A
// file of another format, a damaged or a truncated one leaves it without
// pixels. Writers answer 1 on success and 0 on failure. Nothing here prints;
// callers report. Files are opened through the virtual file system with the
// description "ImageIO".
#pragma once

#include <cstdint>

class Bitmap;
class BitmapCharRGBA;
class BitmapFloatRGB;

// Uncompressed BMP of 1, 4, 8, 24 or 32 bits per pixel, bottom-up rows.
void readBmp(BitmapCharRGBA& bitmap, const char* path);
// 24 bits per pixel, or 32 (B, G, R, A) with `alpha`.
int32_t writeBmp(Bitmap& bitmap, const char* path, bool alpha);

// "-Y height +X width" images, flat or with run-length rows.
void readRadianceHdr(BitmapFloatRGB& bitmap, const char* path);
// Flat RGBE rows, top row first.
int32_t writeRadianceHdr(Bitmap& bitmap, const char* path);

// The RGBE pixel conversions are rgbeEncode and rgbeDecodeChecked (core/samplechannels.h).
