// The clipping image: a `PGImage` that clips every operation to its own
// rectangle (the rules of the clipping filter) before its embedded
// `PGImageRGBA` draws. Its own width and height stay 0; `image` answers the
// embedded image, which holds the pixels.
#pragma once

#include "gui/image.h"
#include "gui/rasterfilter.h"

class PGImageRGBAWithClipping : public _PGRasterClip<PGImageRGBA, PGImage> {
public:
    // The clip becomes (0, 0, w, h), then the embedded image is sized.
    void setSize(const pgSize* size) override;
    void clear(pgColor color) override;
    pgColor getPixel(pgColor* out, const pgPoint* point) override;
    void copyFrom(PGImage* source) override;
    bool hasPixels() override;
    const pgColor* pixelArray() override;
};
