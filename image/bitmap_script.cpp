// A bitmap written as script text: the "bitmap" declaration and one
// "bitmapData" statement per row, so a script can rebuild it.
#include <cmath>

#include "core/stream.h"
#include "image/bitmap.h"

namespace {

const char* typeWord(int32_t pixelType)
{
    switch (pixelType) {
    case pixelTypeFloatGray: return "floatGray";
    case pixelTypeFloatRGB:
    case pixelTypeFloatRGBInRGBA: return "floatRgb";
    case pixelTypeCharGray: return "charGray";
    case pixelTypeCharRGBA: return "charRgba";
    case pixelTypeBitplane: return "bitPlane";
    default: return "floatRgba";
    }
}

// Byte pixels are stored as trunc(v * 255), and the stream cuts numbers to five
// decimals: the cut text of b / 255 lands one byte low for most b. Writing the
// value raised to the next five-decimal step (plus a little, so the cut keeps
// that step) gives back exactly byte b; float pixels are written as they are.
float scriptValue(float v, bool bytes)
{
    if (!bytes || !(v > 0.0f) || v >= 1.0f) return v;
    return static_cast<float>(std::ceil(double(v) * 1e5 - 1e-3) / 1e5 + 2e-6);
}

}  // namespace

bool Bitmap::writeScript(Bitmap& bitmap, cext_stream* out, const char* name)
{
    if (!out) return true;
    if (!name) name = "";
    const int32_t w = bitmap.width(), h = bitmap.height();
    const bool bytes = bitmap.pixelType() == pixelTypeCharGray || bitmap.pixelType() == pixelTypeCharRGBA;
    out->writeText("bitmap ");
    out->writeText(name);
    out->writeText(",");
    out->writeText(typeWord(bitmap.pixelType()));
    out->writeText(",(");
    out->printI32(w);
    out->writeText(",");
    out->printI32(h);
    out->writeText(");");
    out->writeLineEnd();
    for (int32_t y = 0; y < h; ++y) {
        out->writeText("bitmapData ");
        out->writeText(name);
        out->writeText(",(0,");
        out->printI32(y);
        out->writeText("),{");
        for (int32_t x = 0; x < w; ++x) {
            if (x) out->writeText(",");
            rgba c = bitmap.getPixelRGBA(x, y);
            c = rgba{scriptValue(c.r, bytes), scriptValue(c.g, bytes), scriptValue(c.b, bytes), scriptValue(c.a, bytes)};
            if (c.a != 1.0f) {
                out->writeText("(");
                out->printFloat(c.r, false, 5);
                out->writeText(",");
                out->printFloat(c.g, false, 5);
                out->writeText(",");
                out->printFloat(c.b, false, 5);
                out->writeText(",");
                out->printFloat(c.a, false, 5);
                out->writeText(")");
            } else if (c.r != c.g || c.r != c.b) {
                out->writeText("(");
                out->printFloat(c.r, false, 5);
                out->writeText(",");
                out->printFloat(c.g, false, 5);
                out->writeText(",");
                out->printFloat(c.b, false, 5);
                out->writeText(")");
            } else {
                out->printFloat((c.r + c.g + c.b) / 3.0f, false, 5);
            }
        }
        out->writeText("};");
        out->writeLineEnd();
    }
    return true;
}
