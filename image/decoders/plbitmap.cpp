// Named pixel formats and the framework's bitmap.
#include <cstring>

#include "image/decoders/plframework.h"

PLObject::~PLObject() = default;

namespace {

// The position of a name here is the channel number that parse uses as its index into m_masks.
const char* const kChannelNames[PLChannelCount] = {"R", "G", "B", "A", "I", "L", "Cbr",
                                                   "Cb", "Cr", "C", "M", "Y", "K", "X"};

// One source of truth for the registry: the names, in PLFormatId order.
const char* const kFormatNames[PLFormatCount] = {
    "",         "A1R5G5B5", "A8B8G8R8", "A8R8G8B8", "B16G16R16", "B5G5R5A1", "B5G5R5X1", "B5G6R5",
    "B8G8R8",   "B8G8R8A8", "B8G8R8X8", "I8",       "L16",       "L1",       "L8",       "L8Cb8Cr8",
    "L8Cbr8",   "R16G16B16", "R5G6B5",  "R8G8B8",   "X1R5G5B5",  "X8B8G8R8", "X8R8G8B8"};

// Parses the names once, so that formats[id] is the format of that id. The empty name parses to a
// format of zero bits.
struct FormatRegistry {
    PLChannelFormat formats[PLFormatCount];
    FormatRegistry()
    {
        for (int i = 0; i < PLFormatCount; ++i) formats[i].parse(kFormatNames[i]);
    }
};

// Built on first use and then kept, so that each named format has a single address.
// PLPicDecoder::makeBmp compares formats by that address.
const FormatRegistry& registry()
{
    static const FormatRegistry instance;
    return instance;
}

}  // namespace

// An id out of range gives the PLFmtDontCare entry instead of reading past the array.
const PLChannelFormat& PLChannelFormat::get(PLFormatId id)
{
    return registry().formats[id >= 0 && id < PLFormatCount ? id : PLFmtDontCare];
}

// Needs an exact match, including case, and returns null for a null or unknown name. The result
// points into the registry and must not be freed.
const PLChannelFormat* PLChannelFormat::byName(const char* name)
{
    if (!name) return nullptr;
    for (const PLChannelFormat& f : registry().formats)
        if (f.m_name == name) return &f;
    return nullptr;
}

// Reads groups of letters and a bit count, such as "R5G6B5". Members are set only after the whole
// name has passed, so a false return leaves the format unchanged.
bool PLChannelFormat::parse(const char* name)
{
    struct Group {
        int channel;
        int bits;
    };
    std::vector<Group> groups;
    const char* p = name ? name : "";
    while (*p) {
        const char* start = p;
        while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) ++p;
        const size_t letters = static_cast<size_t>(p - start);
        int bits = 0;
        const char* digits = p;
        while (*p >= '0' && *p <= '9' && bits <= 64) bits = bits * 10 + (*p++ - '0');
        // The digit loop stops as soon as the count passes 64, so long digit strings cannot
        // overflow: "L999" stops at 99 and is refused.
        if (letters == 0 || p == digits || bits > 64) return false;
        int channel = -1;
        for (int c = 0; c < PLChannelCount; ++c)
            if (std::strlen(kChannelNames[c]) == letters && std::strncmp(kChannelNames[c], start, letters) == 0)
                channel = c;
        if (channel < 0) return false;
        groups.push_back(Group{channel, bits});
    }
    int total = 0;
    for (const Group& g : groups) total += g.bits;
    if (total > 64) return false;
    m_name = name ? name : "";
    m_bits = total;
    std::memset(m_masks, 0, sizeof m_masks);
    // The first group takes the highest bits. For "A1R5G5B5" the total is 16 and the shifts are
    // 15, 10, 5 and 0, giving masks 0x8000, 0x7C00, 0x03E0 and 0x001F.
    int shift = total;
    for (const Group& g : groups) {
        shift -= g.bits;
        // Shifting a 64-bit value by 64 is undefined in C++, so a full-width group gets its mask
        // directly.
        const uint64_t ones = g.bits == 64 ? ~uint64_t(0) : (uint64_t(1) << g.bits) - 1;
        m_masks[g.channel] |= ones << shift;
    }
    return true;
}

// ---------------------------------------------------------------------------

void PLBmpInfo::setInfo(int32_t width, int32_t height, const PLChannelFormat& format, int32_t xRes, int32_t yRes)
{
    m_width = width;
    m_height = height;
    // Keeps a pointer, not a copy, so the format must outlive this object. Registry entries from
    // PLChannelFormat::get do.
    m_format = &format;
    m_xRes = xRes;
    m_yRes = yRes;
}

void PLBmpInfo::setResolution(int32_t xRes, int32_t yRes)
{
    m_xRes = xRes;
    m_yRes = yRes;
}

void PLBmpBase::setPaletteEntry(int32_t index, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // An index outside the palette is ignored, which also covers formats with no palette.
    if (index < 0 || index >= paletteEntries()) return;
    uint8_t* e = &m_palette[static_cast<size_t>(index) * 4];
    e[0] = b;
    e[1] = g;
    e[2] = r;
    e[3] = a;
}

PLAnyBmp::PLAnyBmp()
{
    PLBmpInfo info;
    info.setInfo(16, 16, PLChannelFormat::get(PLFmtI8));
    create(info);
}

// The checks come before the first change, so a refused size leaves the bitmap as it was.
void PLAnyBmp::create(const PLBmpInfo& info)
{
    const int32_t w = info.width(), h = info.height();
    const int32_t bits = info.pixelFormat().bitsPerPixel();
    if (w <= 0 || h <= 0 || bits <= 0) plRaise(PLErrFormatUnknown, "Image has no pixels.");
    if (static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > PLMaxPixels)
        plRaise(PLErrInternal, "Image too large.");
    copyInfo(info);
    // One-bit rows round up to whole bytes: 10 pixels take 2. The next line does the same for 2 to
    // 7 bits, so 5 pixels of 4 bits take 3 bytes.
    m_rowBytes = bits == 1 ? (static_cast<size_t>(w) + 7) / 8 : static_cast<size_t>(w) * static_cast<size_t>(bits) / 8;
    if (bits > 1 && bits < 8) m_rowBytes = (static_cast<size_t>(w) * static_cast<size_t>(bits) + 7) / 8;
    m_pixels.assign(m_rowBytes * static_cast<size_t>(h), 0);
    m_lines.resize(static_cast<size_t>(h));
    // The line pointers lead into m_pixels, whose storage may have moved in assign, so they are
    // rebuilt each time. Rows run from the top with no padding between them.
    for (int32_t y = 0; y < h; ++y) m_lines[static_cast<size_t>(y)] = m_pixels.data() + m_rowBytes * static_cast<size_t>(y);
    const int32_t entries = info.pixelFormat().paletteEntries();
    m_palette.assign(static_cast<size_t>(entries) * 4, 0);
    if (entries > 1) {
        // The default palette is a gray ramp: 256 entries step by 1, 2 entries step by 255 to give
        // black and white. The test above avoids dividing by zero for a single entry.
        const int32_t step = 255 / (entries - 1);
        for (int32_t i = 0; i < entries; ++i) {
            const uint8_t v = static_cast<uint8_t>(i * step);
            setPaletteEntry(i, v, v, v, 255);
        }
    }
}
