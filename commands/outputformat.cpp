#include "commands/outputformat.h"

#include <cmath>
#include <cstdint>

#include "engine/script/keywordlists.h"
#include "engine/script/scriptparser.h"

namespace {

// The help line shared by the formats that can embed an alpha channel.
const char* const kAlphaFlagHelp = "Flags: +1  embed alpha channel";

// Reads the optional "flags" integer and keeps only the bits the format knows.
void readFormatFlags(ZorvScriptParser& parser, ImageFormat& format, uint32_t known)
{
    if (!parser.hasMoreArgs()) return;
    int32_t flags = 0;
    parser.readIntArg(flags, "flags");
    parser.describeArg(2, "0");
    if (parser.isExecuting()) format.flags |= static_cast<uint32_t>(flags) & known;
}

// The quality percent of a 0..1 number: computed in single precision and
// truncated toward zero, so 0.8 gives 80. Numbers beyond the integer range
// (or not a number) saturate instead of being undefined.
int32_t qualityPercent(double q)
{
    const float percent = static_cast<float>(q) * 100.0f;
    if (std::isnan(percent)) return 0;
    if (percent >= 2147483647.0f) return INT32_MAX;
    if (percent <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(percent);
}

}  // namespace

void readImageFormat(ZorvScriptParser& parser, ImageFormat* target)
{
    ImageFormat scratch;
    ImageFormat& format = target && parser.isExecuting() ? *target : scratch;
    format = ImageFormat();
    const int32_t keyword = parser.readEnum(kwOutputFormats, nullptr);
    // A word that is not in the list is reported by readEnum; the record
    // keeps its start value.
    if (keyword > 0) format.setFromKeyword(keyword - 1);
    const bool describing = parser.isDescribeMode();
    switch (format.code) {
    case imageFormatBmp:
    case imageFormatTga:
        if (describing) parser.describeArg(5, kAlphaFlagHelp);
        readFormatFlags(parser, format, imageFlagAlpha);
        break;
    case imageFormatPng:
    case imageFormatTif:
        if (describing) {
            parser.describeArg(5, kAlphaFlagHelp);
            parser.describeArg(5, "       +2  16 bit channels");
        }
        readFormatFlags(parser, format, imageFlagAlpha | imageFlag16Bit);
        break;
    case imageFormatJpg: {
        if (describing) parser.describeArg(5, "JPEG, 8 bits a channel, without alpha; quality from 0 to 1");
        double quality = 0.95;
        if (parser.hasMoreArgs()) {
            quality = parser.readNumber();
            parser.describeArg(0, "quality");
            parser.describeArg(2, "0.95");
        }
        if (parser.isExecuting()) format.quality = qualityPercent(quality);
        break;
    }
    case imageFormatExr:
        if (describing) parser.describeArg(5, "OpenEXR, 32-bit float channels, ZIP compressed");
        break;
    case imageFormatHdr:
        if (describing) parser.describeArg(5, "Radiance HDR (RGBE): colours above 1 kept, no alpha");
        break;
    default:
        break;
    }
    if (parser.isExecuting()) format.validate(parser.logStream());
}

void formatFromFileName(ZorvScriptParser& parser, const char* fileName, ImageFormat* target)
{
    if (!target || !parser.isExecuting()) return;
    target->setFromFileName(fileName, parser.logStream());
}

void readOutputTarget(ZorvScriptParser& parser, ImageFormat* target, const char* fileName)
{
    if (parser.hasMoreArgs())
        readImageFormat(parser, target);
    else
        formatFromFileName(parser, fileName, target);
}
