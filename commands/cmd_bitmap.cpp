/*
 * Parses and runs the script commands that create bitmaps, operate on them and write lists of
 * pixels into them. Each command first reads its arguments through the parser, which also
 * describes them in describe mode, and touches pixels or files only when the parser is executing.
 * Creation passes through one local reference: a branch makes or loads the bitmap, registers it in
 * the scene's shared holder when there is one, and the closing lines attach it to the declared
 * symbol. The operations take an existing bitmap by reference and change, show, load or save it in
 * place. The instance behind the parser supplies the scene, search paths, settings and file
 * opening, and the helpers cope with its absence.
 */
#include "commands/cmd_bitmap.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "commands/commandargs.h"
#include "commands/cmd_bitmap_views.h"
#include "commands/cmd_files.h"
#include "commands/outputformat.h"
#include "commands/cmd_render.h"
#include "core/cextfs.h"
#include "core/stream.h"
#include "engine/farmjob.h"
#include "engine/rendersettings.h"
#include "engine/script/keywordlists.h"
#include "engine/scripthost.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/scripterrors.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "geometry/mesh/meshshading.h"
#include "image/bitmap.h"
#include "image/bitmap_bitplane.h"
#include "image/bitmap_templates.h"
#include "image/bitmapholder.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"

namespace {

// "bitmapOp": the operations of "bitmapOp".

const char* const kKindNames[] = {"",         "load",     "charGray",  "charRgba", "floatGray", "floatRgb", "floatRgba",
                                  "compress", "copy",     "alphaMap",  "bumpMap",  "copyView",  "bitPlane"};

// ---------------------------------------------------------------- instance services

zinstance* instanceOf(ZorvScriptParser& p) { return parserInstance(&p); }

// A buffer of the current render view's last render (channel id, 32 colour
// with alpha, 33 the preview window).
bool copyViewBuffer(ZorvScriptParser& p, int32_t channel, Bitmap& out)
{
    // Without an instance or a scene the result is false and out is left as the caller passed it.
    // Both copyView commands turn that false into an error.
    zinstance* z = instanceOf(p);
    SceneSeam* scene = z ? z->scene() : nullptr;
    return scene && scene->copyViewBuffer(channel, out);
}

PathList* searchPaths(ZorvScriptParser& p)
{
    // Null without an instance. The callers hand the result straight to loadBitmapOnPath, so a
    // null list is a possible argument there.
    zinstance* z = instanceOf(p);
    return z ? z->searchPaths() : nullptr;
}

// Opened directly with the mode (no search path), through the instance when
// there is one so that its file tracing sees it.
cext_stream* openStream(ZorvScriptParser& p, const char* name, const char* mode)
{
    if (zinstance* z = instanceOf(p)) return z->openFile(name, mode);
    return cextOpen(name, mode);
}

// ---------------------------------------------------------------- argument helpers

// Truncated toward zero and saturated; not-a-number lies outside every bitmap.
int32_t toInt(double v)
{
    // This test has to come first: every comparison with NaN is false, so NaN would pass both
    // range checks and reach a cast that is undefined for it. INT32_MIN is negative, so the x < 0
    // tests in plot, fill and bitmapData reject it.
    if (std::isnan(v)) return INT32_MIN;
    // Casting a double outside the int32_t range is undefined, so both ends are cut before the
    // cast. 3e9 gives INT32_MAX, -3e9 gives INT32_MIN, 7.9 gives 7 and -0.5 gives 0.
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// A pixel position, also used by blit for a width and height. It may lie outside the bitmap, since
// readPoint does no bounds check; the code that uses it must clip or test.
struct Point {
    int32_t x, y;
};

// Reads one (x, y) argument and labels it for describe mode. The fraction is dropped by toInt, so
// (3.9, 4.2) addresses pixel (3, 4).
Point readPoint(ZorvScriptParser& p, const char* name)
{
    float xy[2] = {0, 0};
    p.readXy(xy);
    p.describeArg(0, name);
    return Point{toInt(xy[0]), toInt(xy[1])};
}

rgba readColour(ZorvScriptParser& p, const char* name)
{
    // Starts as opaque black, so a component that readRgba does not write keeps a defined value.
    float c[4] = {0, 0, 0, 1};
    p.readRgba(c);
    p.describeArg(0, name);
    return rgba{c[0], c[1], c[2], c[3]};
}

// Describes the default only when the argument is present. defaultText is the printed form of
// byDefault and the two are passed separately, so they must be changed together.
int32_t readOptionalInt(ZorvScriptParser& p, const char* name, int32_t byDefault, const char* defaultText)
{
    int32_t v = byDefault;
    if (p.hasMoreArgs()) {
        p.readIntArg(v, name);
        p.describeArg(2, defaultText);
    }
    return v;
}

// The sentence of each render buffer "copyView" can copy.
const char* channelHelp(int32_t keyword)
{
    namespace c = kw::OutputChannels;
    // A keyword without a sentence yields null, and readChannel then adds no help for it. A
    // channel added to the keyword list needs a case here to be described.
    switch (keyword) {
    case c::Rgb: return "The main colour buffer (the default).";
    case c::Alph: return "The alpha (coverage) buffer, when the render kept it.";
    case c::Txtr: return "The texture colour buffer, when the render kept it.";
    case c::Zbuf: return "The depth buffer, when the render kept it.";
    case c::Dire: return "The direct light buffer, when the render kept it.";
    case c::Shdn: return "The shadow density buffer, when the render kept it.";
    case c::Indi: return "The indirect light buffer, when the render kept it.";
    case c::Posi: return "The hit position buffer, when the render kept it.";
    case c::Caus: return "The caustics buffer, when the render kept it.";
    case c::Refl: return "The reflection buffer, when the render kept it.";
    case c::Refr: return "The refraction buffer, when the render kept it.";
    case c::Lumi: return "The luminosity buffer, when the render kept it.";
    case c::Othr: return "The 'other' light buffer, when the render kept it.";
    case c::Sfid: return "The surface identification colour buffer, when the render kept it.";
    case c::Obid: return "The object identification colour buffer, when the render kept it.";
    case c::Norm: return "The normal buffer, when the render kept it.";
    case c::Rgba: return "The main colour buffer with the alpha buffer as its alpha.";
    case c::Preview: return "The pixels the preview window shows now (nothing without a window).";
    default: return nullptr;
    }
}

// The channel of a render buffer: the "outputChannels" keyword's position
// minus one, 0 (colour) without a keyword.
int32_t readChannel(ZorvScriptParser& p)
{
    if (!p.hasMoreArgs()) return 0;
    const int32_t id = p.readEnum(kwOutputChannels, nullptr);
    if (const char* sentence = channelHelp(id)) help(p, sentence);
    // Keyword values start at 1 for the first channel, so 1 becomes channel 0. A value of zero or
    // less falls back to the colour buffer, which keeps the result from being negative.
    return id > 0 ? id - 1 : 0;
}

// Returns a plain pointer and fills ref with the reference it came from. Callers keep ref as a
// local for as long as they use the pointer, and the alpha and bump views also take the source's
// name from it. The result can be null, so each use checks it when executing.
Bitmap* readBitmap(ZorvScriptParser& p, ObjectRef& ref, const char* name)
{
    Bitmap* b = static_cast<Bitmap*>(p.readBitmapArg(ref));
    p.describeArg(0, name);
    return b;
}

// The name a bitmap was registered under, without the "symbol:" prefix.
const char* registeredName(const ObjectRef& ref)
{
    // Only a reference that goes through the holder points at a slot. For an empty or direct one
    // the cast below would read something that is not a SharedHolderSlot, so the name is empty
    // instead.
    if (ref.empty() || ref.isDirect()) return "";
    const auto* slot = static_cast<const SharedHolderSlot*>(ref.ptr);
    // The description wins over the name when there is one. The returned pointer lies inside the
    // slot's own string, so it must be used while the slot still exists; cmdBitmap appends it to
    // its own text at once.
    const char* text = slot->description.isEmpty() ? slot->name.c_str() : slot->description.c_str();
    static const char prefix[] = "symbol:";
    // Compares the seven characters before the terminator. A text shorter than the prefix differs
    // at its own terminating zero, so the loop stops in time: "symbol:canvas" gives "canvas",
    // while "sym" comes back whole.
    for (size_t i = 0; i + 1 < sizeof prefix; ++i)
        if (text[i] != prefix[i]) return text;
    return text + sizeof prefix - 1;
}

// ---------------------------------------------------------------- "bitmap"

// A new bitmap of a pixel format; null when the kind has none.
Bitmap* newOfKind(int32_t kind)
{
    // Unknown_, the value used when the script names no format, shares the float RGBA case. Kinds
    // that derive from a file, a view or another bitmap are made elsewhere and get null here, as
    // does a failed allocation.
    switch (kind) {
    case kw::Bitmaps::CharGray: return new (std::nothrow) BitmapCharGray();
    case kw::Bitmaps::CharRgba: return new (std::nothrow) BitmapCharRGBA();
    case kw::Bitmaps::FloatGray: return new (std::nothrow) BitmapFloatGray();
    case kw::Bitmaps::FloatRgb: return new (std::nothrow) BitmapFloatRGB();
    case kw::Bitmaps::Unknown_:
    case kw::Bitmaps::FloatRgba: return new (std::nothrow) BitmapFloatRGBA();
    case kw::Bitmaps::BitPlane: return new (std::nothrow) BitmapBitplane();
    default: return nullptr;
    }
}

// Each size component at least 1, truncated.
int32_t sizeComponent(float v) { return v >= 1.0f ? toInt(v) : 1; }

// Registers a new bitmap in the scene's holder (a direct counted reference
// without one); the bitmap goes when that fails.
ObjectRef registerBitmap(ZorvScriptParser& p, Bitmap* bitmap, const char* text)
{
    // Takes over the bitmap: after the call the caller must use the returned reference and not
    // delete the pointer. An empty result means that nothing was registered.
    ObjectRef ref;
    // Null passes through as an empty reference, so cmdBitmap can hand over the result of clone or
    // convertOrClone unchecked and let its closing test report the failure.
    if (!bitmap) return ref;
    if (BitmapHolder* holder = sharedBitmaps(p))
        ref = holder->addSymbolBitmap(bitmap, text);
    else
        ref.assignCounted(bitmap);
    // The use count decides who frees the bitmap. If something took a reference before the
    // registration failed, that owner releases it, and deleting here would free it twice.
    if (ref.empty() && bitmap->useCount() == 0) delete bitmap;
    return ref;
}

// The bitmap of a file through the shared holder (loaded once, shared after).
ObjectRef loadShared(ZorvScriptParser& p, const char* file, const char* symbol, float time)
{
    if (BitmapHolder* holder = sharedBitmaps(p)) return getSharedBitmap(*holder, file, symbol, time);
    ObjectRef ref;
    // Without a holder the file is decoded for this call alone and symbol goes unused. The
    // reference then counts the bitmap directly, with no slot behind it.
    Bitmap* b = loadBitmapOnPath(file, searchPaths(p), BitmapConvertRequest{0, 0, 0, 0}, time);
    if (b) ref.assignCounted(b);
    return ref;
}

// The conversion used when "bitmap ..., compress" gives no numbers of its own. The four settings
// map in order to the fields of the request, the last being the number of halvings.
BitmapConvertRequest sceneCompression(ZorvScriptParser& p)
{
    zinstance* z = instanceOf(p);
    const RenderSettings* s = z ? z->settings() : nullptr;
    // Without settings the three pixel format fields are 1 and the size is not halved.
    if (!s) return BitmapConvertRequest{1, 1, 1, 0};
    const int32_t* c = s->bitmapPixelCompression;
    return BitmapConvertRequest{c[0], c[1], c[2], c[3]};
}

}  // namespace

// Null when there is no instance, no scene or no holder. registerBitmap and loadShared then fall
// back to a direct counted reference.
BitmapHolder* sharedBitmaps(ZorvScriptParser& p)
{
    zinstance* z = parserInstance(&p);
    SceneSeam* scene = z ? z->scene() : nullptr;
    return scene ? scene->bitmaps() : nullptr;
}

// Works in three stages: read all arguments of the kind, make the bitmap into made, then bind made
// to the symbol. Failures are reported through the parser, and the return value is commandDone in
// every case.
int32_t cmdBitmap(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates bitmap object.\n"
            "example:\n"
            "bitmap canvas, charRgba, (64, 64);");
    char name[256] = {0};
    p.readSymbolName(name);
    // With only a name, as in "bitmap canvas;", the kind stays Unknown_ and the size stays 1 x 1,
    // which makes a single float RGBA pixel.
    const int32_t kind = p.hasMoreArgs() ? p.readEnum(kwBitmaps, nullptr) : kw::Bitmaps::Unknown_;
    int32_t viewChannel = 0;

    OwnedString file;
    double time = 0;
    float size[2] = {1, 1};
    ObjectRef sourceRef;
    Bitmap* source = nullptr;
    int32_t compression[4] = {0, 0, 0, 0};
    // Records that numbers were given, because four explicit zeros are a valid request and must
    // not be mistaken for "use the scene's settings".
    bool compressionGiven = false;
    double rangeStart = 0, rangeStop = 1;
    switch (kind) {
    case kw::Bitmaps::Unknown_: break;
    case kw::Bitmaps::Load:
        help(p, "Loads bitmap from file via bitmap cache.");
        p.readStringArg(file);
        p.describeArg(0, "filename");
        if (p.hasMoreArgs()) {
            time = p.readNumber();
            p.describeArg(0, "time");
            p.describeArg(2, "0");
        }
        break;
    case kw::Bitmaps::CharGray:
    case kw::Bitmaps::CharRgba:
    case kw::Bitmaps::FloatGray:
    case kw::Bitmaps::FloatRgb:
    case kw::Bitmaps::FloatRgba:
    case kw::Bitmaps::BitPlane:
        if (p.isDescribeMode()) {
            OwnedString text("Creates bitmap with '");
            // kKindNames is indexed by the keyword value itself, with an empty entry at 0. Its
            // order has to follow the bitmap keywords, or the help would name the wrong format.
            text.append(kKindNames[kind]);
            text.append("' pixel format");
            p.describeArg(5, text.c_str());
        }
        if (p.hasMoreArgs()) {
            float xy[2] = {1, 1};
            p.readXy(xy);
            p.describeArg(0, "bmpSize");
            size[0] = xy[0];
            size[1] = xy[1];
        }
        break;
    case kw::Bitmaps::Compress:
        help(p, "Compresses bitmap pixel format\nsee:\nsett bitmapPixelCompression");
        source = readBitmap(p, sourceRef, "bitmap");
        if (p.hasMoreArgs()) {
            // One number is enough to turn the scene's settings off; the four reads then follow
            // without further checks for more arguments.
            compressionGiven = true;
            p.readIntArg(compression[0], "hdr");
            p.readIntArg(compression[1], "color");
            p.readIntArg(compression[2], "alpha");
            p.readIntArg(compression[3], "halfSizeSteps");
        }
        break;
    case kw::Bitmaps::Copy:
        help(p, "Creates a copy of given bitmap with the same pixel format");
        source = readBitmap(p, sourceRef, "bitmap");
        break;
    case kw::Bitmaps::AlphaMap:
        help(p, "Creates view of given bitmap");
        source = readBitmap(p, sourceRef, "bitmap");
        if (p.hasMoreArgs()) {
            rangeStart = p.readNumber();
            p.describeArg(0, "alphaRangeStart");
            p.describeArg(2, "0");
            rangeStop = p.readNumber();
            p.describeArg(0, "alphaRangeStop");
            p.describeArg(2, "1");
        }
        break;
    case kw::Bitmaps::BumpMap:
        help(p, "Creates view of given bitmap");
        source = readBitmap(p, sourceRef, "bitmap");
        break;
    case kw::Bitmaps::CopyView:
        help(p, "Creates a copy of last rendered output in current view. Pixel format is adjusted automatically.");
        viewChannel = readChannel(p);
        break;
    default: break;
    }
    // Nothing above this line creates or changes a bitmap, so describing or checking a script
    // stops here with no effect, yet has still seen the arguments of the chosen kind.
    if (!p.isExecuting()) return commandDone;

    // The symbol exists even when the bitmap cannot be made.
    ScriptSymbol* symbol = p.declareBitmapSymbol(name);
    ObjectRef made;
    switch (kind) {
    case kw::Bitmaps::Load:
        made = loadShared(p, file.c_str(), name, static_cast<float>(time));
        // Tested before made.empty(), so that a load stopped by the user is reported as an
        // interruption and not as a file that could not be loaded.
        if (cextStepStopped()) {
            // Ctrl+C during the decode ends the script as a break does.
            p.reportErrorCode(parseInterrupted);
            break;
        }
        if (made.empty()) {
            const std::string why = lastImageLoadFailure();
            OwnedString shown;
            // The error shows the redacted form of the name, while the load itself used the full
            // one.
            cextRedactName(file.c_str(), shown);
            const std::string m = "Unable to load bitmap '" + std::string(shown.c_str()) + "'" + (why.empty() ? "" : ": " + why);
            // Only a reason recognised as a missing file is noted as missing input for the farm
            // job; other load failures are reported to the script alone.
            if (farm::isMissingFileReason(why)) farm::noteFailure(farm::missingInput);
            p.reportError(m.c_str());
        } else if (Bitmap* loaded = dynamic_cast<Bitmap*>(made.targetObject())) {
            if (loaded->flags & bitmapReadIncomplete) {
                // Said once: a cached load of the same file does not repeat it.
                loaded->flags &= ~bitmapReadIncomplete;
                if (PGTextStream* log = p.logStream())
                    log->print("**! Image file '").print(file.c_str()).print(
                        "' is truncated or damaged: the part that could not be read is black").endl(lineEndFinish);
            }
        }
        break;
    case kw::Bitmaps::Unknown_:
    case kw::Bitmaps::CharGray:
    case kw::Bitmaps::CharRgba:
    case kw::Bitmaps::FloatGray:
    case kw::Bitmaps::FloatRgb:
    case kw::Bitmaps::FloatRgba:
    case kw::Bitmaps::BitPlane: {
        // A size given has pixels: a zero or negative side is refused, not
        // made 1 x 1.
        if (!(size[0] >= 1.0f && size[1] >= 1.0f)) {
            // The negated test also catches NaN, which fails both comparisons, and fractions below
            // 1: (0.5, 64) is refused, while (1.9, 64) passes and becomes 1 x 64.
            char line[160];
            std::snprintf(line, sizeof line, "A bitmap needs a width and height of at least 1 pixel, not %g x %g",
                          double(size[0]), double(size[1]));
            p.reportError(line);
            break;
        }
        Bitmap* b = newOfKind(kind);
        memlimit::takeRefusal();
        if (b) b->setSize(sizeComponent(size[0]), sizeComponent(size[1]));
        // setSize gives no result that is checked here, so a failed pixel allocation shows as a
        // bitmap without pixels. The delete also covers the case where the object itself could not
        // be allocated, as deleting null does nothing.
        if (!b || !b->hasPixels()) {
            delete b;
            reportNoMemory(p);
            break;
        }
        made = registerBitmap(p, b, name);
        break;
    }
    case kw::Bitmaps::Compress:
        if (source) {
            // Numbers written in the command replace the scene's compression as a whole; the two
            // are not merged field by field.
            BitmapConvertRequest request = compressionGiven
                ? BitmapConvertRequest{compression[0], compression[1], compression[2], compression[3]}
                : sceneCompression(p);
            // Past 31 halvings every bitmap is 1 x 1 already; a larger count
            // would only spin.
            if (request.halvings > 31) request.halvings = 31;
            // A conversion that yields null ends up as an empty reference and is reported by the
            // common test after the switch.
            made = registerBitmap(p, source->convertOrClone(request), name);
        }
        break;
    case kw::Bitmaps::Copy:
        if (source) made = registerBitmap(p, source->clone(), name);
        break;
    case kw::Bitmaps::AlphaMap:
    case kw::Bitmaps::BumpMap:
        if (source) {
            Bitmap* view = nullptr;
            OwnedString text(name);
            if (kind == kw::Bitmaps::AlphaMap) {
                // The view takes the width of the range first and its start second. A range of
                // 0.25 to 0.75 is passed as 0.5 and 0.25, and the defaults 0 and 1 as 1 and 0.
                view = new (std::nothrow) BitmapViewAlpha(source, static_cast<float>(rangeStop - rangeStart),
                                                         static_cast<float>(rangeStart));
                text.append(" alpha(");
            } else {
                view = new (std::nothrow) BitmapViewBump(source, 0.5f, 0.5f);
                text.append(" bump(");
            }
            // The view is registered under a name that also tells its source: an alpha view "mask"
            // of "canvas" becomes "mask alpha(canvas)". A source held by direct reference leaves
            // the brackets empty.
            text.append(registeredName(sourceRef));
            text.append(")");
            if (!view) {
                p.reportErrorCode(parseNoMemory);
                break;
            }
            made = registerBitmap(p, view, text.c_str());
        }
        break;
    case kw::Bitmaps::CopyView: {
        BitmapFloatRGBA* copy = new (std::nothrow) BitmapFloatRGBA();
        if (!copy) {
            p.reportErrorCode(parseNoMemory);
            break;
        }
        if (!copyViewBuffer(p, viewChannel, *copy)) {
            // The copy is not registered yet, so no reference owns it and it must be freed here.
            delete copy;
            p.reportError("Failed to copy render buffer");
            break;
        }
        made = registerBitmap(p, copy, name);
        break;
    }
    default: break;
    }
    // The common exit of every branch that made nothing. Execution is asked about again because
    // the branches above may already have reported an error through the parser, and this general
    // message is given only while it is still executing.
    if (made.empty()) {
        if (p.isExecuting()) p.reportError("Unable to create bitmap");
        return commandDone;
    }
    // The symbol was declared before the bitmap was made, so this is the step that gives it a
    // value. After a failure the function has already returned and the symbol is left without one.
    if (ScriptSymbolCore* core = symbolCore(symbol)) core->setShared(made);
    return commandDone;
}

// ---------------------------------------------------------------- "bitmapOp"

namespace {

// The flag table of the raw pixel format, one line per flag.
struct RawFlag {
    // One row of the "saveRaw" help: the flag's name, its bits and their meaning. The table feeds
    // composeRawHelp only; the transfer itself passes the script's number on.
    const char* name;
    uint32_t value;
    const char* meaning;
};

// The precisions from 0x0 to 0x70 are values of one three-bit field, not separate switches:
// FloatPrecision plus IntPrecision is 0x30, which reads as ShortPrecision. With no precision given
// the value is 0, double precision. Bit 0x1 is not listed because transferRaw sets it from the
// direction.
const RawFlag kRawFlags[] = {
    {"Binary", 0x2, "File is in binary format (text format if this bit is not set)"},
    {"LowByteFirst", 0x4, "File byte ordering is little endian (big endian if not set)"},
    {"DoublePrecision", 0x0, "RGBA values are stored as double precision floating point numbers"},
    {"FloatPrecision", 0x10, "RGBA values are stored as single precision floating point numbers"},
    {"HalfPrecision", 0x80, "RGBA values are stored as half precision floating point numbers"},
    {"IntPrecision", 0x20, "RGBA values are stored as 32 bit integers (4 bytes)"},
    {"ShortPrecision", 0x30, "RGBA values are stored as 16 bit integers (2 bytes)"},
    {"CharPrecision", 0x40, "RGBA values are stored as 8 bit integers (1 byte)"},
    {"NibblePrecision", 0x50, "RGBA values are stored as 4 bit nibbles (2 per byte)"},
    {"TouplePrecision", 0x60, "RGBA values are stored as 2 bit tuples (4 per byte)"},
    {"BitPrecision", 0x70, "RGBA values are stored as 1 bit plane (8 per byte)"},
    {"BGR", 0x10000, "RGB values are in reverse order (BGR)"},
    {"Gray", 0x20000, "Bitmap is monochromatic (single value for all RGB channels)"},
    {"HasAlpha", 0x40000, "RGB data is followed by alpha channel information"},
    {"AlphaFirst", 0x80000, "Alpha channel information is before RGB data"},
};

void padTo(OwnedString& s, size_t from, size_t width)
{
    // Pads the text written since position from, which must not lie beyond the end, as the
    // subtraction is unsigned. "Binary" has 6 characters and gets 10 spaces for a width of 16; a
    // text already as wide gets none.
    for (size_t n = s.length() - from; n < width; ++n) s.append(" ");
}

OwnedString composeRawHelp()
{
    OwnedString text("Saves bitmap as raw image in given format. Flags meaning:\n");
    for (const RawFlag& f : kRawFlags) {
        size_t start = text.length();
        text.append(f.name);
        padTo(text, start, 16);
        text.append(" | 0x");
        // Measured again after the "0x", so that the second column's width counts the hexadecimal
        // digits alone.
        start = text.length();
        text.appendHex(f.value);
        padTo(text, start, 7);
        text.append(" - ");
        text.append(f.meaning);
        text.append("\n");
    }
    return text;
}

// A fill that only changes what differs: with the fill colour within the
// tolerance of the colour at the point, the connected pixels within the
// tolerance take the fill colour (nothing changes when it is the same colour).
// A fill colour outside the tolerance is the drawing library's flood fill.
void fillAt(Bitmap& b, Point at, const rgba& c, float tolerance)
{
    const int32_t w = b.width(), h = b.height();
    // A start outside the bitmap fills nothing and is not an error. Coordinates that toInt
    // saturated or took from NaN end here too, before a pixel is read.
    if (at.x < 0 || at.y < 0 || at.x >= w || at.y >= h) return;
    // Kept by value, because the start pixel itself gets repainted. Later pixels are compared with
    // this colour and not with their neighbour, so the fill cannot creep along a gradient step by
    // step.
    const rgba s = b.getPixelRGBA(at.x, at.y);
    // The squared distance over all four channels, so a difference in alpha alone can stop the
    // fill. It is compared with the squared tolerance, which avoids a square root per pixel.
    auto distance2 = [](const rgba& p, const rgba& q) {
        const float dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b, da = p.a - q.a;
        return dr * dr + dg * dg + db * db + da * da;
    };
    const float t2 = tolerance * tolerance;
    // Here a painted pixel no longer matches the start colour, so the colour alone tells painted
    // from unpainted. Below, a painted pixel still matches it, which is why that path keeps its
    // own record of visited pixels.
    if (distance2(c, s) > t2) {
        b.floodFill(at.x, at.y, c, tolerance);
        return;
    }
    // With no tolerance the connected matching pixels already have the fill colour. With a
    // tolerance there can still be work: filling grey 0.5 with the same 0.5 also turns a neighbour
    // of 0.52 into 0.5.
    if (distance2(c, s) == 0.0f && tolerance <= 0.0f) return;
    std::vector<uint8_t> seen(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // Widened before the multiplication, since a 50000 x 50000 bitmap has 2.5e9 pixels, more than
    // an int32_t can hold.
    auto index = [w](int32_t x, int32_t y) { return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x); };
    // An explicit stack in place of recursion, so a large area uses heap memory and not call
    // depth.
    std::vector<Point> pending{at};
    // Pixels are marked when first met, not when painted. Each one therefore enters the stack at
    // most once and the loop must end.
    seen[index(at.x, at.y)] = 1;
    bool changed = false;
    while (!pending.empty()) {
        const Point q = pending.back();
        pending.pop_back();
        const rgba now = b.getPixelRGBA(q.x, q.y);
        if (distance2(now, c) != 0.0f) {
            // Called once, before the first write. A fill that finds its pixels already in the
            // fill colour leaves the bitmap's derived data alone.
            if (!changed) b.invalidate();
            changed = true;
            b.setPixelRGBA(q.x, q.y, c);
        }
        const Point next[4] = {{q.x - 1, q.y}, {q.x + 1, q.y}, {q.x, q.y - 1}, {q.x, q.y + 1}};
        for (const Point& n : next) {
            // The bounds tests must stand before the lookup: for x = -1 the index would fall on
            // another pixel or outside the vector.
            if (n.x < 0 || n.y < 0 || n.x >= w || n.y >= h || seen[index(n.x, n.y)]) continue;
            seen[index(n.x, n.y)] = 1;
            // This neighbour has not been visited, so its original colour is still there to
            // compare. It was marked just above even if it fails, which saves testing it again
            // from another side.
            if (distance2(b.getPixelRGBA(n.x, n.y), s) <= t2) pending.push_back(n);
        }
    }
}

// Raw pixels to or from a file; false when it cannot be opened or the
// transfer fails.
bool transferRaw(ZorvScriptParser& p, Bitmap& b, const char* file, int32_t flags, bool write)
{
    // Successful calls do not reset errno, so a value left by earlier work would otherwise still
    // be there when a failure is reported.
    errno = 0;
    cext_stream* s = openStream(p, file, write ? "sb" : "rb");
    if (!s) return false;
    // Bit 0 tells serialisePixels the direction and is forced to match write, whatever the script
    // passed: 0x42 becomes 0x43 for saving, and 0x43 becomes 0x42 for loading.
    const uint32_t f = write ? (static_cast<uint32_t>(flags) | 1u) : (static_cast<uint32_t>(flags) & ~1u);
    bool ok = b.serialisePixels(s, static_cast<int32_t>(f));
    // Bits of the last byte of the packed precisions wait in the stream.
    if (write) {
        // The order matters: the waiting bits must become a byte in the stream before the stream
        // itself is flushed, or the last pixels of a packed format would be missing.
        s->flushBits();
        s->flush();
    }
    // Asked after the flush, so that a write error which shows only when the buffer is emptied
    // still counts as a failure.
    ok = ok && s->isGood();
    // The outcome is passed on even when it is false, and the stream is not used or closed here
    // afterwards. Only the reading path closes it with cextClose.
    if (write) return cextEndWrite(s, ok);
    cextClose(s);
    return ok;
}

// The current view's preview, which the show operations draw into (it
// draws nothing when the view has no window).
Preview* currentPreview(ZorvScriptParser& p)
{
    // The default view stands in when no view is current. Null at any step gives null, and the
    // show operations then draw nothing and report no error.
    Scene* scene = renderScene(p);
    RenderView* view = scene ? (scene->currentView() ? scene->currentView() : scene->defaultView()) : nullptr;
    return view ? view->preview() : nullptr;
}

}  // namespace

// Makes the help text available outside this file's unnamed namespace; "saveRaw" uses it too.
OwnedString rawFormatHelp() { return composeRawHelp(); }

// Each operation reads its arguments before it asks whether the script is executing. A new
// operation has to keep that order, or its arguments would go undescribed and unread when the
// parser is only describing.
int32_t cmdBitmapOp(ZorvScriptParser& p, int32_t)
{
    help(p, "Various operations on bitmaps\n"
            "example:\n"
            "bitmap canvas, charRgba, (64, 64);\n"
            "bitmapOp canvas, clear, (0, 0, 0, 1);\n"
            "bitmapOp canvas, circle, (32, 32), 20, (1, 0.8, 0.2, 1);\n"
            "bitmapOp canvas, save, \"canvas.png\";");
    ObjectRef ref;
    Bitmap* b = readBitmap(p, ref, "bitmap");
    const int32_t op = p.readEnum(kwBitmapOp, nullptr);
    switch (op) {
    case kw::BitmapOp::Plot: {
        help(p, "Sets pixel on bitmap");
        const Point at = readPoint(p, "point");
        const rgba c = readColour(p, "color");
        if (!p.isExecuting() || !b) break;
        // A point outside the bitmap is skipped without an error, and invalidate is then not
        // called either, since no pixel changes.
        if (at.x >= 0 && at.y >= 0 && at.x < b->width() && at.y < b->height()) {
            b->invalidate();
            b->setPixelRGBA(at.x, at.y, c);
        }
        break;
    }
    case kw::BitmapOp::Copy: {
        help(p, "Creates a copy of a bitmap");
        ObjectRef sourceRef;
        Bitmap* source = readBitmap(p, sourceRef, "source");
        // Copying a bitmap onto itself would resize it away first.
        if (p.isExecuting() && b && source && source != b) b->copyFrom(*source);
        break;
    }
    case kw::BitmapOp::Show:
        help(p, "Displays bitmap in current view window");
        if (!p.isExecuting() || !b) break;
        // The preview is looked up only when executing, as it depends on the scene's current view.
        if (Preview* pv = currentPreview(p)) pv->displayBitmap(*b);
        break;
    case kw::BitmapOp::ShowZ:
        help(p, "Displays Z buffer bitmap in current view preview window. Command be used to display any bitmap in "
                "logarithmic scale");
        if (!p.isExecuting() || !b) break;
        if (Preview* pv = currentPreview(p)) {
            float range[2];
            pv->depthRange(*b, range);
            // The near and far values printed below come from the preview's depthRange, the
            // average from this separate analysis of the same bitmap.
            const BitmapAnalysis a = b->analyze();
            if (PGTextStream* log = pv->log())
                log->print("--- Z preview near=").printDouble(range[0]).print(" avg=").printDouble(a.average)
                    .print(" far=").printDouble(range[1]).endl(1);
        }
        break;
    case kw::BitmapOp::ShowAlpha:
        help(p, "Displays bitmap in current view window with given alpha channel presentation mode.");
        // The mode is read in the initialiser of the if, so it is consumed and described even when
        // the condition then fails.
        if (const int32_t mode = readOptionalInt(p, "mode", 1, "1"); p.isExecuting() && b)
            if (Preview* pv = currentPreview(p)) pv->displayAlpha(*b, mode);
        break;
    case kw::BitmapOp::ShowDirections:
        help(p, "Displays directions map (normal map, camera directions) in current view window");
        if (!p.isExecuting() || !b) break;
        if (Preview* pv = currentPreview(p)) {
            // Packed maps hold directions around 0.5; unpacked ones unit vectors.
            const NormalMapDetection d = b->detectNormalMap();
            // centred is tested first, so a map that is both centred and unit counts as packed.
            const char* format = d.centred ? "packed" : d.unit ? "unpacked" : "unknown";
            // Only a map found to be unit and not centred is drawn as directions. Packed and
            // unknown maps are shown as plain colours.
            if (d.centred || !d.unit)
                pv->displayBitmap(*b);
            else
                pv->displayDirections(*b, 1);
            if (PGTextStream* log = pv->log()) log->print("  * Directions map format = ").print(format).endl(1);
        }
        break;
    case kw::BitmapOp::ShowHit:
        help(p, "Displays hit map (map of ray object intersection positions)");
        if (const int32_t mode = readOptionalInt(p, "mode", 0, "0"); p.isExecuting() && b)
            if (Preview* pv = currentPreview(p)) pv->displayDirections(*b, mode);
        break;
    case kw::BitmapOp::CopyView:
        help(p, "Copies last rendered output in current view to bitmap.");
        if (const int32_t channel = readChannel(p); p.isExecuting()) {
            // Unlike most operations here, a null target is reported and not passed over. The
            // channel number was already read above, so it is consumed either way.
            if (!b || !copyViewBuffer(p, channel, *b)) p.reportError("Failed to copy render buffer");
        }
        break;
    case kw::BitmapOp::Load: {
        help(p, "Loads image directly (not via bitmap cache) to bitmap. Bitmap will be resized, but pixel format "
                "will remain unchanged.");
        OwnedString file;
        p.readStringArg(file);
        p.describeArg(0, "name");
        if (!p.isExecuting() || !b) break;
        // Goes past the shared holder, so this code owns the loaded bitmap and deletes it once its
        // pixels are copied into the target.
        Bitmap* loaded = loadBitmapOnPath(file.c_str(), searchPaths(p), BitmapConvertRequest{0, 0, 0, 0}, 0.0f);
        if (!loaded) {
            // An interruption by the user also leaves loaded null, so it has to be told apart from
            // a real read error here.
            p.reportErrorCode(cextStepStopped() ? parseInterrupted : parseIoError);
            break;
        }
        b->copyFrom(*loaded);
        delete loaded;
        break;
    }
    case kw::BitmapOp::Save: {
        help(p, "Saves bitmap to a file.");
        OwnedString file;
        p.readStringArg(file);
        p.describeArg(0, "filename");
        ImageFormat format;
        // Called before the executing check because it takes the parser and so belongs to the
        // argument reading. The format it fills in is used by the save below.
        readOutputTarget(p, &format, file.c_str());
        if (!p.isExecuting() || !b) break;
        errno = 0;
        if (!b->save(file.c_str(), format)) reportWriteError(p, "Failed to save image");
        break;
    }
    case kw::BitmapOp::Process: {
        help(p, "Applies postprocessing filter to a bitmap.");
        void* o = p.readNodeObjectArg("Postprocessor required");
        p.describeArg(0, "postprocessor");
        // The argument arrives as an untyped pointer. It is first taken back to autoobject, and
        // the dynamic_cast then gives null for an object that is not a shader node.
        auto* node = o ? dynamic_cast<MShaderNode*>(static_cast<autoobject*>(o)) : nullptr;
        if (!p.isExecuting() || !b) break;
        // A node without requirement flags is refused with the same message as an argument that is
        // no node at all.
        if (!node || !node->requirementFlags()) {
            p.reportError("Postprocessor required");
            break;
        }
        if (node->processBitmap(b, nullptr) < 0) p.reportErrorCode(parseIoError);
        break;
    }
    case kw::BitmapOp::Resize: {
        help(p, "Changes dimensions of given bitmap");
        float xy[2] = {1, 1};
        p.readXy(xy);
        p.describeArg(0, "newSize");
        // Sides below 1 become 1 here, whereas the "bitmap" command refuses them: a new size of
        // (0, 40.9) gives 1 x 40.
        if (p.isExecuting() && b) b->resizeKeep(sizeComponent(xy[0]), sizeComponent(xy[1]));
        break;
    }
    case kw::BitmapOp::Line: {
        help(p, "Draws a line from p1 up to p2, leaving p2 itself out, so that lines drawn end to start meet without "
                "drawing their common point twice: (0, 0) to (63, 63) sets 63 pixels; draw to one past the end, or plot "
                "it, to include it.");
        const Point a = readPoint(p, "p1");
        const Point e = readPoint(p, "p2");
        const rgba c = readColour(p, "color");
        if (p.isExecuting() && b) b->drawLine(a.x, a.y, e.x, e.y, c);
        break;
    }
    case kw::BitmapOp::Circle: {
        help(p, "Draws a circle");
        const Point centre = readPoint(p, "center");
        const double r = p.readNumber();
        p.describeArg(0, "radius");
        const rgba c = readColour(p, "color");
        // The radius loses its fraction, so 20.9 draws the same circle as 20.
        if (p.isExecuting() && b) b->drawCircle(centre.x, centre.y, toInt(r), c);
        break;
    }
    case kw::BitmapOp::Fill: {
        help(p, "Fills area on bitmap");
        const Point at = readPoint(p, "p");
        const rgba c = readColour(p, "color");
        double tolerance = 0;
        if (p.hasMoreArgs()) {
            tolerance = p.readNumber();
            p.describeArg(0, "tolerance");
            p.describeArg(2, "0");
        }
        if (p.isExecuting() && b) fillAt(*b, at, c, static_cast<float>(tolerance));
        break;
    }
    case kw::BitmapOp::Clear: {
        help(p, "Clears bitmap");
        // Opaque black unless the script gives a colour.
        rgba c{0, 0, 0, 1};
        if (p.hasMoreArgs()) c = readColour(p, "c");
        if (p.isExecuting() && b) b->fill(c);
        break;
    }
    case kw::BitmapOp::Flush:
        help(p, "Removes temporary buffers attached to bitmap");
        if (p.isExecuting() && b) {
            // The flags name what is released: the mip levels, the bump data and the bump mip
            // levels.
            b->raytraceExit(bitmapInitMipLevels | bitmapInitBump | bitmapInitBumpMipLevels);
            b->invalidate();
        }
        break;
    case kw::BitmapOp::SaveScript: {
        help(p, "Saves bitmap in Zorv script file.");
        OwnedString file, variable("bmp");
        p.readStringArg(file);
        p.describeArg(0, "filename");
        if (p.hasMoreArgs()) {
            p.readNamedString(variable, "bmpVariableName");
            p.describeArg(2, "bmp");
        }
        if (!p.isExecuting() || !b) break;
        cext_stream* s = openScriptSave(p, file.c_str());
        // The script is written and the stream's state read before cextEndWrite runs, which
        // receives their joint result. When the file could not be opened, the first test stops the
        // chain and neither call sees a null stream.
        if (!s || !cextEndWrite(s, Bitmap::writeScript(*b, s, variable.c_str()) && s->isGood()))
            reportWriteError(p, "Failed to save bitmap");
        break;
    }
    case kw::BitmapOp::SaveRaw:
    case kw::BitmapOp::LoadRaw: {
        // The flag table is put together only in describe mode, so running the command does not
        // build a text that nobody reads.
        if (p.isDescribeMode()) {
            // Held in a local because describeArg is given a pointer into it, which must stay
            // valid during the call.
            const OwnedString rawHelp = op == kw::BitmapOp::SaveRaw ? rawFormatHelp() : OwnedString();
            p.describeArg(5, op == kw::BitmapOp::SaveRaw ? rawHelp.c_str()
                                             : "Loads bitmap as raw image in given format. Flag meaning is the same "
                                               "as for 'saveRaw'.");
        }
        OwnedString file;
        p.readStringArg(file);
        p.describeArg(0, "filename");
        int32_t flags = 0;
        p.readIntArg(flags, "flags");
        if (!p.isExecuting() || !b) break;
        if (!transferRaw(p, *b, file.c_str(), flags, op == kw::BitmapOp::SaveRaw)) {
            // A failed save goes through reportWriteError, a failed load through a plain error,
            // though both come from the same transferRaw result.
            if (op == kw::BitmapOp::SaveRaw) reportWriteError(p, "Failed to save bitmap");
            else p.reportError("Failed to load bitmap");
        }
        break;
    }
    case kw::BitmapOp::Blit: {
        help(p, "Copies part of bitmap to another bitmap");
        ObjectRef sourceRef;
        Bitmap* source = readBitmap(p, sourceRef, "source");
        // The largest size stands for "as much as there is" and relies on the clipping below: from
        // a 64 x 64 source starting at (16, 0), at most 48 x 64 pixels can be copied.
        Point location{0, 0}, from{0, 0}, size{INT32_MAX, INT32_MAX};
        if (p.hasMoreArgs()) {
            location = readPoint(p, "location");
            // The optional arguments are nested because they are positional: a size can only
            // follow a source location, and that only a location.
            if (p.hasMoreArgs()) {
                from = readPoint(p, "sourceLocation");
                if (p.hasMoreArgs()) size = readPoint(p, "size");
            }
        }
        // The copy clips to both bitmaps whatever the positions: a negative
        // location cuts the rectangle instead of reaching outside.
        if (p.isExecuting() && b && source)
            b->copyRect(*source, location.x, location.y, from.x, from.y, size.x, size.y, true);
        break;
    }
    default: break;
    }
    return commandDone;
}

// ---------------------------------------------------------------- "bitmapData"

int32_t cmdBitmapData(ZorvScriptParser& p, int32_t)
{
    help(p, "Sets multiple pixels (in line-by-line order) on bitmap.\n"
            "example:\n"
            "bitmap dots, charRgba, (2, 1);\n"
            "bitmapData dots, (0, 0), {(1, 0, 0, 1), (0, 0, 1, 1)};");
    ObjectRef ref;
    Bitmap* b = readBitmap(p, ref, "bitmap");
    float start[2] = {0, 0};
    p.readXyStore(start);
    p.describeArg(0, "startPoint");
    p.readVectorList(false, false);
    p.describeArg(0, "colors");
    // The whole colour list has been read into the parser by now, so the loop below works on
    // stored vectors.
    if (!p.isExecuting() || !b) return commandDone;
    const int32_t w = b->width(), h = b->height();
    int32_t x = toInt(start[0]), y = toInt(start[1]);
    // A start outside the bitmap is refused before a pixel changes, even if the list is empty.
    if (x < 0 || y < 0 || x >= w || y >= h) {
        p.reportError("Pixels does not fit on bitmap");
        return commandDone;
    }
    b->invalidate();
    for (const Zorv::Vector& v : p.vectors) {
        // Checked when a further colour arrives, not when the row advances. On a 2 x 1 bitmap two
        // colours leave y at 1 and end without an error; a third one reports it. The pixels
        // already set stay.
        if (y >= h) {
            p.reportError("Pixels does not fit on bitmap");
            break;
        }
        float c[4];
        // A vector that is not a colour ends the command here, with the pixels before it kept.
        if (!p.toRgba(v, 1.0f, c)) break;
        b->setPixelRGBA(x, y, rgba{c[0], c[1], c[2], c[3]});
        // The next row starts at column 0, not at the start column. On a bitmap 4 wide, a start of
        // (2, 0) fills (2, 0), (3, 0) and then (0, 1).
        if (++x >= w) {
            x = 0;
            ++y;
        }
    }
    return commandDone;
}
