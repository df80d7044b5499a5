/*
 * Builds the built-in bitmap font, measures text and paints it into rasters. A glyph table gives
 * each character its place in a strip image, its ink width and its advance, and both measuring and
 * drawing move by that advance, so a clip as wide as textWidth fits the drawn text exactly.
 * Character codes are folded to seven bits, which requires a table of 128 entries.
 */
#include "gui/font.h"

#include <algorithm>
#include <climits>
#include <new>

PGFont::~PGFont() {
    PGObject* old = extra;
    extra = nullptr;
    if (old) old->release();
}

PGFont* newBuiltinFont() {
    PGFont* font = new (std::nothrow) PGFont(builtinFontGlyphs);
    if (!font) return nullptr;
    const pgSize size{builtinFontStripWidth, int32_t(builtinFontStripSize / builtinFontStripWidth)};
    BitmapFontConstHolder<BitmapFontGrayHolder> gray(builtinFontStrip, &size, builtinFontGlyphs, 13);
    // The grey holder lives only during this call, so the font takes its own copy of the strip.
    font->strip.copyFrom(gray.glyphImage());
    return font;
}

int32_t textWidth(const pgGlyph* glyphs, const char* text) {
    if (!glyphs || !text) return 0;
    // The sum is kept in 64 bits and capped at the end, so a very long text gives INT32_MAX and
    // not a negative width.
    int64_t width = 0;
    for (const char* c = text; *c; ++c) width += glyphs[uint8_t(*c) & 0x7F].advance;
    return int32_t(std::min<int64_t>(width, INT32_MAX));
}

void drawTextAt(PGRaster* raster, const char* text, const pgPoint* position, pgColor color, PGFont* font) {
    if (!raster || !font) return;
    const pgRect clip{position->x, position->y, textWidth(static_cast<BitmapFontHolder<PGImageRGBA>*>(font), text), font->lineHeight()};
    raster->drawText(text, position, &clip, color, font);
}

// The text rule of every raster: each character's cell is painted opaque,
// the ink tinted from the strip and the rest of the advance in the font's
// background colour.
void PGRaster::drawText(const char* text, const pgPoint* position, const pgRect* clip, pgColor color,
                        PGFont* font) {
    if (!text || !position || !font) return;
    PGImage* strip = font->glyphImage();
    const int64_t H = font->lineHeight();
    const int64_t penY = position->y;
    int64_t cx = 0, cy = 0, cr = 0, cb = 0;
    if (clip) {
        cx = clip->x;
        cy = clip->y;
        cr = cx + clip->width;
        cb = cy + clip->height;
        if (position->x >= cr || penY >= cb || penY + H <= cy) return;
    }
    int64_t top = penY, bottom = penY + H;
    if (clip) {
        top = std::max(top, cy);
        bottom = std::min(bottom, cb);
    }
    const int64_t rows = bottom - top;
    if (rows <= 0) return;
    int64_t penX = position->x;
    for (const char* c = text; *c; ++c) {
        const pgGlyph& g = font->glyphs[uint8_t(*c) & 0x7F];
        const int64_t end = penX + g.advance;
        // A character wholly left of the clip paints nothing, but the pen must still pass over it.
        if (!clip || end > cx) {
            int64_t inkLeft = penX, inkRight = penX + g.ink;
            if (clip) {
                inkLeft = std::max(inkLeft, cx);
                inkRight = std::min(inkRight, cr);
            }
            if (inkRight > inkLeft) {
                const pgRect dest{int32_t(inkLeft), int32_t(top), int32_t(inkRight - inkLeft), int32_t(rows)};
                // The source moves by as much as the clip cuts off. With g.x = 40, the pen at 10
                // and the clip starting at 13, copying begins at strip column 43.
                const pgPoint from{int32_t(g.x + inkLeft - penX), int32_t(top - penY)};
                copyPixelsTinted(&dest, strip, &from, color);
            }
            int64_t gapLeft = penX + g.ink, gapRight = end;
            if (clip) {
                gapLeft = std::max(gapLeft, cx);
                gapRight = std::min(gapRight, cr);
            }
            if (gapRight > gapLeft) {
                const pgRect gap{int32_t(gapLeft), int32_t(top), int32_t(gapRight - gapLeft), int32_t(rows)};
                fillRect(&gap, font->background);
            }
        }
        // The pen only moves right, so nothing after this character can be visible.
        if (clip && end >= cr) break;
        penX = end;
    }
}
