/*
 * Forwards sizing, clearing, copying and pixel reads to inner without consulting clip. setSize
 * also resets clip to the whole new area, and copying the image onto itself does nothing.
 */
#include "gui/image_clip.h"

void PGImageRGBAWithClipping::setSize(const pgSize* size) {
    clip = pgRect{0, 0, size->width, size->height};
    inner.setSize(size);
}

void PGImageRGBAWithClipping::clear(pgColor color) { inner.clear(color); }

pgColor PGImageRGBAWithClipping::getPixel(pgColor* out, const pgPoint* point) {
    return inner.getPixel(out, point);
}

void PGImageRGBAWithClipping::copyFrom(PGImage* source) {
    if (source == this) return;
    inner.copyFrom(source);
}

bool PGImageRGBAWithClipping::hasPixels() { return true; }

const pgColor* PGImageRGBAWithClipping::pixelArray() { return inner.pixelArray(); }
