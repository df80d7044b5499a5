/*
 * Holds an image as a set of separate channel bitmaps and moves whole sample records in and out of
 * them, one pixel or one filter splat at a time. A channel mask is turned into a layout through
 * the id table, setLayout creates one bitmap per layout entry, and setSize then gives them their
 * pixels. The pixel methods walk the layout, whose slot numbers say which part of a record belongs
 * to which bitmap. Bitmaps created here are also kept in a list of their own, which decides what
 * is freed, so a caller can swap a channel without changing ownership. Saving asks the imageio
 * module for one file first and falls back to one file per channel.
 */
#include "image/multibuffers.h"

#include <cstring>
#include <new>

#include "core/module.h"
#include "image/bitmap_templates.h"
#include "image/filtersplatter.h"
#include "image/imageio.h"

namespace {

// One row of the id table. The row's position is the channel id, so moving a row changes the
// meaning of stored masks.
struct ChannelIdEntry {
    int8_t kind;  // ChannelKind
    uint8_t slot;
    const char* keyword;      // render-setting help, null when none
    const char* description;  // ditto
    const char* word;         // buffer word of file names
};

// Ids 0 ... 31; ids that name nothing have an empty word.
const ChannelIdEntry kChannelIds[32] = {
    {channelColour, 0, "RGB", "RGB", "rgb"},
    {channelScalar, 0, "ALPH", "Alpha", "alph"},
    {channelColour, 1, "TXTR", "Texture", "txtr"},
    {channelScalar, 1, "ZBUF", "Zbuffer", "zbuf"},
    {channelColour, 2, "DIRE", "Direct light", "dire"},
    {channelColour, 12, "SHDN", "Shadow density", "shdn"},
    {channelColour, 3, "INDI", "Indirect light", "indi"},
    {channelColour, 13, nullptr, nullptr, "posi"},
    {channelColour, 4, "CAUS", "Caustics", "caus"},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelColour, 5, "REFL", "Reflection", "refl"},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelColour, 6, "REFR", "Refraction", "refr"},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelColour, 7, "LUMI", "Luminosity", "lumi"},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelColour, 8, "OTHR", "Other", "othr"},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelColour, 9, "SFID", "Surface ID", "sfid"},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelColour, 10, "OBID", "Object ID", "obid"},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelColour, 11, "NORM", "Normal", "norm"},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelNone, 0, nullptr, nullptr, ""},
    {channelNone, 0, nullptr, nullptr, ""},
};

// Words for the indices 32 and 33, in the order of bufferWordRGBA and bufferWordPreview.
const char* const kExtraWords[2] = {"rgba", "preview"};

constexpr int32_t kNameSize = 4096;

// Caps the count at the number of colour slots in a record; setLayout and bytesPerPixel both use
// it, so they agree on how many channels a layout has.
int32_t colourCountOf(const ChannelLayout& l)
{
    return l.colourCount < sampleColourSlots ? l.colourCount : sampleColourSlots;
}

int32_t scalarCountOf(const ChannelLayout& l)
{
    return l.scalarCount < sampleScalarSlots ? l.scalarCount : sampleScalarSlots;
}

}  // namespace

// ---------------------------------------------------------------- construction

bmp_multibuffers::bmp_multibuffers() : layout(ChannelLayout::empty()) {}

// When setLayout fails, the size is not copied either and the new frame buffer stays without
// channels.
bmp_multibuffers::bmp_multibuffers(bmp_multibuffers& other) : layout(ChannelLayout::empty())
{
    if (setLayout(other.layout)) setSize(other.bmWidth, other.bmHeight);
}

bmp_multibuffers::~bmp_multibuffers() { clear(); }

// Begins with bitmaps of its own in the channels. Those a caller puts in later are not entered in
// the created list, so clear leaves them alone.
bmp_MultiExternalBuffers::bmp_MultiExternalBuffers(const ChannelLayout& l) { setLayout(l); }

// ---------------------------------------------------------------- Bitmap slots

void bmp_multibuffers::setSize(int32_t w, int32_t h)
{
    // Works on the bitmaps now in the channels, including ones a caller supplied. A created bitmap
    // that is swapped out at this moment keeps its old size.
    for (int32_t i = 0; i < layout.colourCount; ++i)
        if (colourChannels[i]) colourChannels[i]->setSize(w, h);
    for (int32_t i = 0; i < layout.scalarCount; ++i)
        if (scalarChannels[i]) scalarChannels[i]->setSize(w, h);
    bmWidth = w;
    bmHeight = h;
}

void bmp_multibuffers::clear()
{
    // Frees through the created list, not through the channel arrays: these may hold a caller's
    // bitmaps, and a created bitmap may no longer be in any channel.
    for (int32_t i = 0; i < createdCount; ++i) delete created[i];
    delete[] created;
    created = nullptr;
    createdCount = 0;
    delete[] colourChannels;
    delete[] scalarChannels;
    colourChannels = nullptr;
    scalarChannels = nullptr;
    // The layout must be emptied along with the arrays, because the loops of the other methods run
    // to its counts and would index null arrays.
    layout = ChannelLayout::empty();
}

rgb bmp_multibuffers::getPixelRGB(int32_t x, int32_t y)
{
    BitmapFloatRGB* m = mainColour();
    return m ? m->getPixelRGB(x, y) : rgb{0, 0, 0};
}

void bmp_multibuffers::setPixelRGB(int32_t x, int32_t y, const rgb& c)
{
    if (BitmapFloatRGB* m = mainColour()) m->setPixelRGB(x, y, c);
}

// Splits the value: the colour goes to the main channel and c.a to the alpha channel. Either part
// is dropped when its channel is missing.
void bmp_multibuffers::setPixelRGBA(int32_t x, int32_t y, const rgba& c)
{
    if (BitmapFloatRGB* m = mainColour()) m->setPixelRGB(x, y, rgb{c.r, c.g, c.b});
    if (BitmapFloatGray* a = alphaChannel()) a->setPixelGray(x, y, c.a);
}

// One null channel or one bitmap without pixels is enough for false.
bool bmp_multibuffers::hasPixels()
{
    for (int32_t i = 0; i < layout.colourCount; ++i)
        if (!colourChannels[i] || !colourChannels[i]->hasPixels()) return false;
    for (int32_t i = 0; i < layout.scalarCount; ++i)
        if (!scalarChannels[i] || !scalarChannels[i]->hasPixels()) return false;
    return true;
}

bmp_multibuffers* bmp_multibuffers::asMultiBuffers() { return this; }

// ---------------------------------------------------------------- channel ids

ChannelKind bmp_multibuffers::channelOfId(int32_t id, int32_t& slot)
{
    // Set before the checks, so the caller gets a defined slot also when the answer is
    // channelNone.
    slot = 0;
    if (id < 0 || id >= 32 || kChannelIds[id].kind == channelNone) return channelNone;
    slot = kChannelIds[id].slot;
    return static_cast<ChannelKind>(kChannelIds[id].kind);
}

int32_t bmp_multibuffers::idOfChannel(int32_t slot, ChannelKind kind)
{
    // Unused rows have kind channelNone and slot 0, so without this test a search for them would
    // find id 9.
    if (kind == channelNone) return -1;
    // The reverse of channelOfId by linear search. For example, colour slot 12 gives id 5 and
    // scalar slot 0 gives id 1.
    for (int32_t id = 0; id < 32; ++id)
        if (kChannelIds[id].kind == kind && kChannelIds[id].slot == slot) return id;
    return -1;
}

const char* bmp_multibuffers::bufferWord(int32_t index)
{
    if (index >= 0 && index < 32) return kChannelIds[index].word;
    if (index >= 32 && index < bufferWordCount) return kExtraWords[index - 32];
    return "";
}

const char* bmp_multibuffers::channelKeyword(int32_t id)
{
    return id >= 0 && id < 32 ? kChannelIds[id].keyword : nullptr;
}

const char* bmp_multibuffers::channelDescription(int32_t id)
{
    return id >= 0 && id < 32 ? kChannelIds[id].description : nullptr;
}

// Appends slots in id order, which is not slot order: bits 4, 5 and 6 give the colour slots 2, 12,
// 3. Bits that name nothing are ignored. Mask 0x2B (bits 0, 1, 3, 5) gives colour slots 0, 12 and
// scalar slots 0, 1.
ChannelLayout bmp_multibuffers::layoutFromMask(uint32_t mask)
{
    ChannelLayout l = ChannelLayout::empty();
    for (int32_t id = 0; id < 32; ++id) {
        if (!(mask & (1u << id))) continue;
        int32_t slot = 0;
        switch (channelOfId(id, slot)) {
        case channelColour: l.colourSlot[l.colourCount++] = static_cast<uint8_t>(slot); break;
        case channelScalar: l.scalarSlot[l.scalarCount++] = static_cast<uint8_t>(slot); break;
        default: break;
        }
    }
    return l;
}

// ---------------------------------------------------------------- set-up

bool bmp_multibuffers::setLayout(const ChannelLayout& l)
{
    // The old channels go first, so a failed call leaves the frame buffer empty and does not
    // restore the former layout.
    clear();
    const int32_t nc = colourCountOf(l), ns = scalarCountOf(l);
    // A slot past the record would let every pixel operation write beyond it.
    for (int32_t i = 0; i < nc; ++i)
        if (l.colourSlot[i] >= sampleColourSlots) return false;
    for (int32_t i = 0; i < ns; ++i)
        if (l.scalarSlot[i] >= sampleScalarSlots) return false;
    // The trailing parentheses set the new entries to null.
    colourChannels = new (std::nothrow) BitmapFloatRGB*[nc > 0 ? nc : 1]();
    scalarChannels = new (std::nothrow) BitmapFloatGray*[ns > 0 ? ns : 1]();
    created = new (std::nothrow) Bitmap*[nc + ns > 0 ? nc + ns : 1]();
    bool ok = colourChannels && scalarChannels && created;
    for (int32_t i = 0; ok && i < nc; ++i) {
        colourChannels[i] = new (std::nothrow) BitmapFloatRGB();
        // Each bitmap is listed as soon as it exists, so the clear after a later failure frees
        // exactly those made so far.
        if (colourChannels[i])
            created[createdCount++] = colourChannels[i];
        else
            ok = false;
    }
    for (int32_t i = 0; ok && i < ns; ++i) {
        scalarChannels[i] = new (std::nothrow) BitmapFloatGray();
        if (scalarChannels[i])
            created[createdCount++] = scalarChannels[i];
        else
            ok = false;
    }
    if (!ok) {
        clear();
        return false;
    }
    // Stored only once all bitmaps exist, with the capped counts in place of the caller's, so that
    // the counts match the array lengths.
    layout = l;
    layout.colourCount = static_cast<uint8_t>(nc);
    layout.scalarCount = static_cast<uint8_t>(ns);
    // The new bitmaps have no size yet; setSize must follow before pixels are used.
    bmWidth = bmHeight = 0;
    return true;
}

bool bmp_multibuffers::setChannelMask(uint32_t mask) { return setLayout(layoutFromMask(mask)); }

// Three floats per colour channel and one per scalar channel. Mask 0x3 (main colour and alpha)
// takes 12 + 4 = 16 bytes with 4-byte floats.
uint64_t bmp_multibuffers::bytesPerPixel(uint32_t mask)
{
    const ChannelLayout l = layoutFromMask(mask);
    return uint64_t(colourCountOf(l)) * 3 * sizeof(float) + uint64_t(scalarCountOf(l)) * sizeof(float);
}

// Built from the channels that hold a bitmap now, so a channel set to null loses its bit although
// it stays in the layout.
uint32_t bmp_multibuffers::channelMask() const
{
    uint32_t mask = 0;
    for (int32_t id = 0; id < 32; ++id)
        if (channelById(id)) mask |= 1u << id;
    return mask;
}

// Translates the id to kind and slot, then searches the layout for that slot. The position in the
// layout differs from both the id and the slot number. The bitmap stays the property of its owner.
Bitmap* bmp_multibuffers::channelById(int32_t id) const
{
    int32_t slot = 0;
    switch (channelOfId(id, slot)) {
    case channelColour:
        for (int32_t i = 0; i < layout.colourCount; ++i)
            if (layout.colourSlot[i] == slot) return colourChannels[i];
        return nullptr;
    case channelScalar:
        for (int32_t i = 0; i < layout.scalarCount; ++i)
            if (layout.scalarSlot[i] == slot) return scalarChannels[i];
        return nullptr;
    default: return nullptr;
    }
}

// The created list is not touched, so a replaced bitmap made by setLayout is still freed by clear,
// and the new one stays the caller's. Null is accepted; the pixel loops skip such a channel.
bool bmp_multibuffers::setColourChannel(int32_t slot, BitmapFloatRGB* bitmap)
{
    for (int32_t i = 0; i < layout.colourCount; ++i)
        if (layout.colourSlot[i] == slot) {
            colourChannels[i] = bitmap;
            return true;
        }
    return false;
}

void bmp_multibuffers::takeFrom(bmp_multibuffers& other)
{
    // Without this, clear would destroy the very channels about to be taken.
    if (&other == this) return;
    clear();
    layout = other.layout;
    colourChannels = other.colourChannels;
    scalarChannels = other.scalarChannels;
    // The ownership list moves with the channels, so bitmaps the other created are from now on
    // freed here.
    created = other.created;
    createdCount = other.createdCount;
    bmWidth = other.bmWidth;
    bmHeight = other.bmHeight;
    // The other must let go of its pointers and counts, or both destructors would delete the same
    // bitmaps.
    other.layout = ChannelLayout::empty();
    other.colourChannels = nullptr;
    other.scalarChannels = nullptr;
    other.created = nullptr;
    other.createdCount = 0;
}

BitmapFloatRGB* bmp_multibuffers::mainColour() const
{
    for (int32_t i = 0; i < layout.colourCount; ++i)
        if (layout.colourSlot[i] == slotRGB) return colourChannels[i];
    return nullptr;
}

BitmapFloatGray* bmp_multibuffers::alphaChannel() const
{
    for (int32_t i = 0; i < layout.scalarCount; ++i)
        if (layout.scalarSlot[i] == 0) return scalarChannels[i];
    return nullptr;
}

// ---------------------------------------------------------------- pixels

void bmp_multibuffers::getPixel(int32_t x, int32_t y, SampleChannels& s)
{
    // Slots without a channel in this layout thus hold cleared values, not leftovers from the
    // caller's previous pixel.
    s.clear();
    for (int32_t i = 0; i < layout.colourCount; ++i)
        if (colourChannels[i]) {
            const rgb c = colourChannels[i]->getPixelRGB(x, y);
            float* t = s.slot(layout.colourSlot[i]);
            t[0] = c.r;
            t[1] = c.g;
            t[2] = c.b;
        }
    for (int32_t i = 0; i < layout.scalarCount; ++i)
        if (scalarChannels[i]) s.scalar[layout.scalarSlot[i]] = scalarChannels[i]->getPixelGray(x, y);
}

void bmp_multibuffers::setPixel(int32_t x, int32_t y, const SampleChannels& s)
{
    for (int32_t i = 0; i < layout.colourCount; ++i)
        if (colourChannels[i]) {
            const float* t = s.slot(layout.colourSlot[i]);
            colourChannels[i]->setPixelRGB(x, y, rgb{t[0], t[1], t[2]});
        }
    for (int32_t i = 0; i < layout.scalarCount; ++i)
        if (scalarChannels[i]) scalarChannels[i]->setPixelGray(x, y, s.scalar[layout.scalarSlot[i]]);
}

// Adds to the stored values in place through pixelAt, where setPixel replaces them. A null from
// pixelAt skips that channel for this pixel.
void bmp_multibuffers::addPixel(int32_t x, int32_t y, const SampleChannels& s)
{
    for (int32_t i = 0; i < layout.colourCount; ++i)
        if (colourChannels[i])
            if (rgb* p = colourChannels[i]->pixelAt(x, y)) {
                const float* t = s.slot(layout.colourSlot[i]);
                p->r += t[0];
                p->g += t[1];
                p->b += t[2];
            }
    for (int32_t i = 0; i < layout.scalarCount; ++i)
        if (scalarChannels[i])
            if (FloatGray* p = scalarChannels[i]->pixelAt(x, y)) p->v += s.scalar[layout.scalarSlot[i]];
}

void bmp_multibuffers::clearAll()
{
    const rgba black{0, 0, 0, 1};
    for (int32_t i = 0; i < layout.colourCount; ++i)
        if (colourChannels[i]) colourChannels[i]->fill(black);
    for (int32_t i = 0; i < layout.scalarCount; ++i)
        if (scalarChannels[i]) scalarChannels[i]->fill(black);
}

void bmp_multibuffers::splatSample(const FilterSplatter& splatter, const Vec2f& p, const SampleChannels& s)
{
    // Written as a negated test so that not-a-number coordinates are rejected too.
    if (!(p.x > 0.0f && p.y > 0.0f)) return;
    for (int32_t i = 0; i < layout.colourCount; ++i)
        if (colourChannels[i]) {
            const float* t = s.slot(layout.colourSlot[i]);
            // The channels share one footprint and position and differ only in the filterer for
            // their pixel type.
            splatter.rgbFilterer->splat(*colourChannels[i], *splatter.footprint, p, rgb{t[0], t[1], t[2]});
        }
    for (int32_t i = 0; i < layout.scalarCount; ++i)
        if (scalarChannels[i])
            splatter.grayFilterer->splat(*scalarChannels[i], *splatter.footprint, p, s.scalar[layout.scalarSlot[i]]);
}

// Visits the pixels under the footprint once and writes all channels at each, where splatSample
// runs the filter separately for every channel.
void bmp_multibuffers::addSplat(const FilterSplatter& splatter, const Vec2f& p, const SampleChannels& s)
{
    SampleChannels scaled;
    forEachTablePixel(*splatter.footprint, p, bmWidth, bmHeight, [&](int32_t x, int32_t y, float w) {
        // Copied anew for each pixel because scaleActive changes the record itself. Otherwise
        // weights would multiply up: 0.5 followed by 0.25 would add the second pixel at 0.125.
        scaled.copyActive(s);
        scaled.scaleActive(w);
        addPixel(x, y, scaled);
    });
}

// ---------------------------------------------------------------- saving

// No dynamic type check on the module: it may be another library's object,
// and the check would link this library's codecs into every user (imageio.cpp).
__attribute__((no_sanitize("vptr")))
int32_t bmp_multibuffers::save(MultiBufferNamer& namer, const ImageFormat& format, bool writeMain)
{
    if (imageioModule()) {
        char name[kNameSize];
        // A null word asks for the main file's name. Failure here ends the save; the per-channel
        // way is not tried.
        if (!namer.buildName(name, kNameSize, nullptr, format.code)) return 0;
        imageio* io = static_cast<imageio*>(imageioModule());
        const int32_t r = io->saveBuffers(name, this, format);
        // Zero or more is the module's final answer, also when the write failed. Only a negative
        // value, for a format it does not write as one file, leads on to the per-channel save.
        if (r >= 0) return r;
    }
    return savePerChannel(namer, format, writeMain);
}

// Writes the main image, then alpha, the other colours and the other scalars, and stops at the
// first failure. With mask 0x2B, writeMain and no alpha flag the words are null, "alph", "shdn",
// "zbuf"; with the alpha flag, alpha goes into the main file and "alph" is not written.
int32_t bmp_multibuffers::savePerChannel(MultiBufferNamer& namer, const ImageFormat& format, bool writeMain)
{
    BitmapFloatRGB* main = mainColour();
    BitmapFloatGray* alpha = alphaChannel();
    ImageFormat plain = format;
    // Files that carry a single channel are saved without the alpha flag, whatever the caller
    // asked for.
    plain.flags &= ~imageFlagAlpha;
    char name[kNameSize];
    // Fails when either the name or the file cannot be made. The name buffer is shared by all
    // calls, so a name lasts only until the next one.
    auto write = [&](Bitmap& b, const char* word, const ImageFormat& f) {
        return namer.buildName(name, kNameSize, word, f.code) && b.save(name, f);
    };

    bool alphaWritten = false;
    // Colour and alpha are merged in a temporary bitmap, which leaves the channels themselves
    // unchanged.
    if (alpha && (format.flags & imageFlagAlpha) && main && writeMain) {
        BitmapCharRGBA* copy = new (std::nothrow) BitmapCharRGBA();
        if (!copy) return 0;
        copy->copyFrom(*main);
        copy->alphaFromGray(*alpha);
        const bool ok = write(*copy, nullptr, format);
        delete copy;
        if (!ok) return 0;
        alphaWritten = true;
    } else if (main && writeMain) {
        if (!write(*main, nullptr, plain)) return 0;
    }
    // Alpha gets a file of its own when it was not merged, which includes saves with writeMain
    // off.
    if (alpha && !alphaWritten && !write(*alpha, bufferWord(idOfChannel(0, channelScalar)), plain)) return 0;

    for (int32_t i = 0; i < layout.colourCount; ++i) {
        // The main colour is skipped even when writeMain is false, so it never appears under its
        // own buffer word.
        if (layout.colourSlot[i] == slotRGB || !colourChannels[i]) continue;
        const int32_t id = idOfChannel(layout.colourSlot[i], channelColour);
        if (!write(*colourChannels[i], bufferWord(id), plain)) return 0;
    }
    for (int32_t i = 0; i < layout.scalarCount; ++i) {
        // Slot 0 is alpha, which has been dealt with above.
        if (layout.scalarSlot[i] == 0 || !scalarChannels[i]) continue;
        const int32_t id = idOfChannel(layout.scalarSlot[i], channelScalar);
        if (!write(*scalarChannels[i], bufferWord(id), plain)) return 0;
    }
    return 1;
}
