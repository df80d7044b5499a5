// The built-in format decoders of the last-resort framework. Each one's
// `open` reads and checks its header from the data source's start and sets
// the image info; `getImage` decodes the pixels.
#pragma once

#include "image/decoders/plframework.h"

// IFF-85 pictures: ILBM (bit planes, hold-and-modify, 24/32-bit deep) and PBM
// (chunky bytes). "I8" with the CMAP palette, "X8R8G8B8" for deep and
// hold-and-modify pictures, "A8R8G8B8" with a transparent colour.
class PLIFF85Decoder : public PLPicDecoder {
public:
    void open(PLDataSource* source) override;
    void getImage(PLBmp& bmp) override;

private:
    bool m_ilbm = false;
    int32_t m_planes = 0;
    int32_t m_masking = 0;
    int32_t m_compression = 0;
    uint32_t m_transparent = 0;
    bool m_ham = false;
    std::vector<uint8_t> m_cmap;  // r, g, b triples
    int64_t m_bodyStart = 0;
    int64_t m_bodyLength = 0;
};

// SGI images of 1, 3 or 4 channels, verbatim or run-length, 8 or 16 bits
// per sample (16-bit samples are scaled to bytes).
class PLSGIDecoder : public PLPicDecoder {
public:
    void open(PLDataSource* source) override;
    void getImage(PLBmp& bmp) override;

private:
    int32_t m_storage = 0;
    int32_t m_bytesPerSample = 1;
    int32_t m_channels = 0;
};

// Photoshop files: the merged image in grayscale, indexed or RGB mode, raw or
// run-length, 8 or 16 bits per channel (16-bit channels are scaled to bytes).
class PLPSDDecoder : public PLPicDecoder {
public:
    void open(PLDataSource* source) override;
    void getImage(PLBmp& bmp) override;

private:
    int32_t usedChannels() const;

    int32_t m_channels = 0;
    int32_t m_depth = 8;
    int32_t m_mode = 0;
    int32_t m_compression = 0;
    std::vector<uint8_t> m_palette;  // 256 r, then 256 g, then 256 b
};

// The shared reader of the netpbm formats: header numbers, then ASCII or
// binary samples with a maximum up to 65535 (above 255 binary samples take
// two bytes, most significant first).
class PLPNMDecoder : public PLPicDecoder {
public:
    void getImage(PLBmp& bmp) override;

protected:
    // Reads the header after a checked magic; `channels` 1 or 3.
    void readHeader(int32_t channels, const PLChannelFormat& format);

    bool m_ascii = false;
    int32_t m_channels = 1;
    uint32_t m_maximum = 255;
};

// "P2" and "P5": "L8" with a gray palette.
class PLPGMDecoder : public PLPNMDecoder {
public:
    void open(PLDataSource* source) override;
};

// "P3" and "P6": "X8R8G8B8".
class PLPPMDecoder : public PLPNMDecoder {
public:
    void open(PLDataSource* source) override;
};

// PCX: 1-bit images of up to 4 planes, packed 2, 4 or 8-bit images, 24-bit
// images of three 8-bit planes; always "X8R8G8B8".
class PLPCXDecoder : public PLPicDecoder {
public:
    void open(PLDataSource* source) override;
    void getImage(PLBmp& bmp) override;

private:
    int32_t m_bitsPerPixel = 0;
    int32_t m_planes = 0;
    int32_t m_bytesPerLine = 0;
    uint8_t m_headerPalette[48] = {};
};

// Macintosh PICT (versions 1 and 2): the first bitmap or pixel map of the
// picture. "I8" for indexed pixel maps and 1-bit bit maps, "X8R8G8B8" or
// "A8R8G8B8" for direct pixels.
class PLPictDecoder : public PLPicDecoder {
public:
    void open(PLDataSource* source) override;
    void getImage(PLBmp& bmp) override;

    // The description of the first bitmap found (public for the helpers).
    struct PixMapInfo {
        int32_t rowBytes = 0;
        bool isPixMap = false;
        int32_t top = 0, left = 0, bottom = 0, right = 0;
        int32_t packType = 0;
        int32_t pixelSize = 1;
        int32_t cmpCount = 1;
        int32_t cmpSize = 1;
    };

private:
    void readOpcodes();
    void readPixMap(PixMapInfo& pm, bool withBaseAddress);
    void readColourTable(std::vector<uint8_t>* rgb);
    void readPixPattern();
    void skipRegion();
    void skipPixelData(const PixMapInfo& pm);

    int32_t m_version = 0;
    PixMapInfo m_map;
    std::vector<uint8_t> m_colours;  // r, g, b triples
};
