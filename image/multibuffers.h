// The render frame buffer: one image size and a set of channels chosen by a
// 32-bit channel mask, each channel its own bitmap (`BitmapFloatRGB` for
// colour channels, `BitmapFloatGray` for the alpha and depth scalars),
// filled from `SampleChannels` records and saved as one multi-channel file
// through the imageio module or as one file per channel.
//
// Conventions:
// - Channel ids are the bit numbers of the mask; each names a kind (colour
//   or scalar) and a slot of `SampleChannels` (the table in
//   image/multibuffers.cpp is the one source of ids, keywords and buffer
//   words). Channels follow id order.
// - The colour channel of slot 0 is the main colour, the scalar channel of
//   slot 0 is alpha; operations that need one do nothing (writes) or give
//   black (reads) without it.
// - Channel bitmaps the frame buffer created are freed by it (at `clear`,
//   `setLayout` and destruction), also after a caller swapped them out of
//   their channel; bitmaps a caller put into a channel are never freed.
// - No locks: callers keep threads off each other's pixels.
#pragma once

#include <cstdint>

#include "core/samplechannels.h"
#include "core/vecmath.h"
#include "image/bitmap.h"

class BitmapFloatGray;
class BitmapFloatRGB;
class FilterSplatter;
struct ImageFormat;

enum ChannelKind : int32_t {
    channelNone = -1,
    channelColour = 0,
    channelScalar = 1
};

// Entries of the buffer-word table past the 32 channel ids.
enum : int32_t {
    bufferWordRGBA = 32,
    bufferWordPreview = 33,
    bufferWordCount = 34
};

// Builds the file name of one buffer for `bmp_multibuffers::save`: the
// render's output template, numbering and context live in the namer. The
// word is null for the main file. Answers false when no name can be made.
class MultiBufferNamer {
public:
    virtual bool buildName(char* out, int32_t size, const char* bufferWord, int32_t formatCode) = 0;

protected:
    ~MultiBufferNamer() = default;
};

class bmp_multibuffers : public Bitmap {
public:
    bmp_multibuffers();
    // The other's layout and size; pixels are not copied.
    explicit bmp_multibuffers(bmp_multibuffers& other);
    ~bmp_multibuffers() override;

    // --- Bitmap slots
    void setSize(int32_t width, int32_t height) override;
    void clear() override;
    rgb getPixelRGB(int32_t x, int32_t y) override;
    void setPixelRGB(int32_t x, int32_t y, const rgb& c) override;
    void setPixelRGBA(int32_t x, int32_t y, const rgba& c) override;
    bool hasPixels() override;
    bmp_multibuffers* asMultiBuffers() override;

    // --- channel ids
    // Kind of an id (channelNone for ids that name nothing) and its slot.
    static ChannelKind channelOfId(int32_t id, int32_t& slot);
    // First id 0 ... 31 of that slot and kind, -1 when none.
    static int32_t idOfChannel(int32_t slot, ChannelKind kind);
    // Lower-case buffer word of a table entry 0 ... 33 ("" for ids that name nothing).
    static const char* bufferWord(int32_t index);
    // The render-setting help keyword and description of an id; null when it has none.
    static const char* channelKeyword(int32_t id);
    static const char* channelDescription(int32_t id);
    static ChannelLayout layoutFromMask(uint32_t mask);

    // --- set-up
    // New empty channel bitmaps (0 x 0) for the layout; false without memory
    // (the frame buffer is then empty).
    bool setLayout(const ChannelLayout& layout);
    bool setChannelMask(uint32_t mask);
    // The bytes one pixel of the channels of a mask takes.
    static uint64_t bytesPerPixel(uint32_t mask);
    uint32_t channelMask() const;
    Bitmap* channelById(int32_t id) const;
    // The colour channel of that slot now holds the given bitmap; the
    // previous one is neither freed nor returned (callers that swap a
    // channel for a moment restore it). False when no channel has the slot.
    bool setColourChannel(int32_t slot, BitmapFloatRGB* bitmap);
    // Takes the other's layout, channels and size; the other is left empty.
    void takeFrom(bmp_multibuffers& other);

    // --- pixels
    void getPixel(int32_t x, int32_t y, SampleChannels& s);
    void setPixel(int32_t x, int32_t y, const SampleChannels& s);
    void addPixel(int32_t x, int32_t y, const SampleChannels& s);
    // Colour channels black, scalar channels 0.
    void clearAll();
    // Each channel through the splatter's filterer; nothing unless p.x > 0 and p.y > 0.
    void splatSample(const FilterSplatter& splatter, const Vec2f& p, const SampleChannels& s);
    // The whole record at once with the filter's table weights.
    void addSplat(const FilterSplatter& splatter, const Vec2f& p, const SampleChannels& s);

    // One multi-channel file through the imageio module when it can write
    // the format; otherwise one file per channel. 1 on success, 0 as soon as
    // a file cannot be written (files written before remain).
    int32_t save(MultiBufferNamer& namer, const ImageFormat& format, bool writeMain);
    // The per-channel save on its own.
    int32_t savePerChannel(MultiBufferNamer& namer, const ImageFormat& format, bool writeMain);

    BitmapFloatRGB* mainColour() const;
    BitmapFloatGray* alphaChannel() const;

    ChannelLayout layout;
    BitmapFloatRGB** colourChannels = nullptr;  // layout.colourCount entries
    BitmapFloatGray** scalarChannels = nullptr; // layout.scalarCount entries

private:
    // The bitmaps this frame buffer created, whatever channel holds them now.
    Bitmap** created = nullptr;
    int32_t createdCount = 0;
};

// A frame buffer whose channels a caller may supply; it never frees those.
class bmp_MultiExternalBuffers : public bmp_multibuffers {
public:
    explicit bmp_MultiExternalBuffers(const ChannelLayout& layout);
};
