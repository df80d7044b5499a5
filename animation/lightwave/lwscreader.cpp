// The LightWave scene-file reader: the header and version, the line
// keywords, envelope blocks, plug-in blocks, image references, clip maps and
// the engine's script entries.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwo2records.h"
#include "animation/lightwave/lwplugindata.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "engine/script/textscanner.h"
#include "engine/zinstance.h"

namespace {

namespace ts = TextScanner;

// The position in this list plus one is the number keyword() returns, so "FirstFrame" gives 1 and
// "LastFrame" 2. A new word has to go into the Line enum at the same place, or the words behind it
// run the wrong action. The null entry ends the search.
const char* const kLineKeywords[] = {
    "FirstFrame", "LastFrame", "FramesPerSecond", "FrameSize", "AmbientColor", "AmbientIntensity",
    "LoadObjectLayer", "NumChannels", "Channel", "AddLight", "AddCamera", "GroundSqueezeAmount", "ZoomFactor",
    "CurrentCamera", "LightColor", "LightIntensity", "LightType", "AddNullObject", "PixelAspect", "ParentItem",
    "PivotPosition", "LightFalloffType", "CurrentFrame", "FrameStep", "BoneFalloffType", "AddBone",
    "PivotRotation", "BoneRestPosition", "BoneRestDirection", "BoneRestLength", "BoneStrength",
    "ScaleBoneStrength", "BoneWeightMapName", "BoneWeightMapOnly", "BoneNormalization", "BoneActive",
    "LightConeAngle", "LightEdgeAngle", "LightProjImage", "LightRange", "Plugin", "DepthOfField",
    "FocalDistance", "LensFStop", "RayRecursionLimit", "SolidBackdrop", "SkySqueezeAmount", "ShadowOptions",
    "ShadowType", "RayTraceEffects", "UnseenByRays", "UnseenByCamera", "LimitedRegion", "RegionLimits",
    "LightName", "CameraName", "BoneName", "MatteObject", "MatteColor", "ClipMaps", "ItemActive", "MotionBlur",
    "BlurLength", "UnseenByRadiosity", "RenderRangeArbitrary", "RenderRangeType", "ObjectDissolve",
    "ObjectAlphaMode", "BackdropColor", "ZenithColor", "SkyColor", "GroundColor", "NadirColor", nullptr};

// Values follow kLineKeywords one for one and start at 1, because 0 means that no keyword matched.
// The five colour entries from kBackdropColor to kNadirColor must stay adjacent and in this order:
// action() subtracts kBackdropColor to get the colour's index.
enum Line {
    kFirstFrame = 1, kLastFrame, kFramesPerSecond, kFrameSize, kAmbientColor, kAmbientIntensity, kLoadObjectLayer,
    kNumChannels, kChannel, kAddLight, kAddCamera, kGroundSqueezeAmount, kZoomFactor, kCurrentCamera, kLightColor,
    kLightIntensity, kLightType, kAddNullObject, kPixelAspect, kParentItem, kPivotPosition, kLightFalloffType,
    kCurrentFrame, kFrameStep, kBoneFalloffType, kAddBone, kPivotRotation, kBoneRestPosition, kBoneRestDirection,
    kBoneRestLength, kBoneStrength, kScaleBoneStrength, kBoneWeightMapName, kBoneWeightMapOnly, kBoneNormalization,
    kBoneActive, kLightConeAngle, kLightEdgeAngle, kLightProjImage, kLightRange, kPlugin, kDepthOfField,
    kFocalDistance, kLensFStop, kRayRecursionLimit, kSolidBackdrop, kSkySqueezeAmount, kShadowOptions, kShadowType,
    kRayTraceEffects, kUnseenByRays, kUnseenByCamera, kLimitedRegion, kRegionLimits, kLightName, kCameraName,
    kBoneName, kMatteObject, kMatteColor, kClipMaps, kItemActive, kMotionBlur, kBlurLength, kUnseenByRadiosity,
    kRenderRangeArbitrary, kRenderRangeType, kObjectDissolve, kObjectAlphaMode, kBackdropColor, kZenithColor,
    kSkyColor, kGroundColor, kNadirColor,
};

const char* const kEnvelopeKeywords[] = {"Key", "Behaviors", nullptr};
// readPlugin tells the classes apart by position: 1 to 3 may carry an item plug-in's data block, 4
// is a light server that changes the light's type.
const char* const kPluginClasses[] = {"EnvironmentHandler", "MasterHandler", "ItemMotionHandler", "LightHandler",
                                      nullptr};
const char* const kItemPlugins[] = {"Zorv3LightPhotonN", nullptr};
// The position is added to 100 to form the light type, so "NGonLight" becomes 102. Reordering the
// list changes the types the scene receives.
const char* const kLightPlugins[] = {"SphericalLight", "NGonLight", "PhotometricLight", nullptr};
const char* const kStandardLightServers[] = {"DistantLight", "PointLight", "SpotLight", "LinearLight", "AreaLight",
                                              nullptr};

// `name` points into the scene text and is not terminated at `n`, so the lengths are compared
// first. Without that test a longer word such as "SpotLightX" cut to nine characters, or a short
// prefix such as "Spot", could be confused with a listed name.
bool isStandardLightServer(const char* name, size_t n)
{
    for (const char* const* k = kStandardLightServers; *k; ++k)
        if (std::strlen(*k) == n && std::strncmp(*k, name, n) == 0) return true;
    return false;
}

// The readers below use the numbers directly: 1 and 2 are the nested words of a variant parameter,
// 3 to 6 the light's own properties.
const char* const kLightParameters[] = {"VariantParameter", "ParameterValue", "Size", "Angle", "Sides", "File",
                                        nullptr};
// The two braces hold positions 1 and 2, which is why the cases in readClipReference start at 3;
// that method handles braces itself before it looks for a word.
const char* const kImageWords[] = {"{", "}", "Clip", "Still", "Animation", "Reference", "Sequence", nullptr};
const char* const kTextureWords[] = {
    "TextureBlock", "", "Texture", "ImageMap", "TextureMap", "Gradient", "Opacity", "Enable", "Negative",
    "Channel", "Center", "Size", "Rotation", "Coordinates", "Projection", "Axis", "Image", "WrapOptions",
    "WidthWrap", "HeightWrap", "VertexMap", "AntiAliasing", "StickyProjection", "ParamName", "ItemName",
    "KeyFloats", "KeyInts", "Procedural", "Func", nullptr};
// One value per entry of kTextureWords, in the same order and starting at 1, since
// readTextureLayer switches on the position keyword() reports.
enum Texture {
    tTextureBlock = 1, tEmpty, tTexture, tImageMap, tTextureMap, tGradient, tOpacity, tEnable, tNegative, tChannel,
    tCenter, tSize, tRotation, tCoordinates, tProjection, tAxis, tImage, tWrapOptions, tWidthWrap, tHeightWrap,
    tVertexMap, tAntiAliasing, tStickyProjection, tParamName, tItemName, tKeyFloats, tKeyInts, tProcedural, tFunc,
};

// Pi / 180, for the light angles that a scene line gives in degrees.
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr uint32_t kClipStill = 0x5354494c, kClipAnimation = 0x414e494d, kClipSequence = 0x49534551,
                   kClipReference = 0x4c524546;

// Backslashes of scene-file paths become '/'.
std::string slashed(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The end of the brace block at `at` (after its closing brace), counting
// braces only; null when the text ends first.
const char* blockEnd(const char* at)
{
    // A closing brace ahead of the first opening one is ignored. For "{a{b}}x" the depth runs 1,
    // 2, 1, 0 and the result points at the x.
    size_t depth = 0;
    for (const char* p = at; *p; ++p) {
        if (*p == '{') ++depth;
        else if (*p == '}' && depth > 0 && --depth == 0) return p + 1;
    }
    return nullptr;
}

}  // namespace

// True when a brace block opened in the text is still open at its end
// (braces inside quoted names do not count): the file was cut short.
static bool endsInsideBlock(const std::string& text)
{
    size_t depth = 0;
    bool quoted = false;
    for (const char ch : text) {
        // A line break closes the quoted state, so a single unmatched quote hides braces on its
        // own line but not in the rest of the file.
        if (ch == '\n' || ch == '\r')
            quoted = false;
        else if (ch == '"')
            quoted = !quoted;
        else if (!quoted && ch == '{')
            ++depth;
        else if (!quoted && ch == '}' && depth > 0)
            --depth;
    }
    return depth > 0;
}

// Gives the format version, 3 to 5, or 0 for null text, another header or another version. "LWSC"
// followed by a line with 5 gives 5. load() uses it as a gate before any script or line is
// handled.
int32_t isLwscFile(const char* text)
{
    if (!text || std::strncmp(text, "LWSC", 4) != 0) return 0;
    const char* c = text + 4;
    while (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') ++c;
    // strtol would also accept a sign or return 0 for a word, so a digit is demanded first.
    if (!std::isdigit(static_cast<unsigned char>(*c))) return 0;
    const long v = std::strtol(c, nullptr, 10);
    return v >= 3 && v <= 5 ? int32_t(v) : 0;
}

// Walks a private copy of the scene text with the cursor `c`. parseLwscScene finds a line keyword
// and action() reads that line's values, calling the block readers for envelopes, plug-ins, clips
// and textures. Values that belong to an item go to scene.currentItem, so the order of lines in
// the file decides which item they reach. The methods share the cursor and `err`; the loops test
// ok() and end once an error is set.
class LwscReader {
public:
    // `text` is declared before `c`, so the copy exists when the cursor is pointed at it. Null
    // text becomes an empty copy, which parseLwscScene rejects with 0 for lack of a header.
    LwscReader(AnimSceneLW& scene, PGTextStream* log, bool debug, const char* text)
        : scene(scene), log(log), debug(debug), text(text ? text : ""), c(this->text.c_str())
    {
    }

    int32_t parseLwscScene();

private:
    bool ok() const { return err.ok(); }
    // Dereferences without a test, so scene.currentItem must be set even before the first item
    // line. readPlugin compares it with scene.defaultItem to tell a real item from the stand-by
    // one.
    AnimObjectLwBase& item() { return *scene.currentItem; }
    void blanks() { ts::skipBlanks(&err, c); }
    int32_t integer() { return ts::readInt(&err, c); }
    // Ids written in the file are read as 32 bits and widened to the scene's 64-bit ids by the
    // callers.
    uint32_t hexId() { return ts::readHex(&err, c); }
    double number() { return ts::readNumber(&err, c); }
    // Separate statements fix the reading order x, y, z; as arguments of one call the three reads
    // could run in another order.
    Vec3f vector()
    {
        Vec3f v;
        v.x = float(number());
        v.y = float(number());
        v.z = float(number());
        return v;
    }
    // Returns the one-based position in `list`, 0 for no match. A comma directly behind a matched
    // word is stepped over, so the value that follows can be read at once.
    int32_t keyword(const char* const* list)
    {
        int32_t k = ts::readKeyword(&err, c, list);
        if (k && *c == ',') ++c;
        return k;
    }
    // To the start of the next line; the text's end is the end-of-text error.
    void skipLine()
    {
        while (*c && *c != '\n' && *c != '\r') ++c;
        // The error is set when the text ends before a line break is found; a break as the last
        // character of the file is enough to avoid it.
        if (!*c) {
            ts::setError(&err, parseUnexpectedEndOfFile, nullptr, c);
            return;
        }
        while (*c == '\n' || *c == '\r') ++c;
    }
    // A quoted string, or the text up to the line end (line text) or the
    // next blank (token).
    std::string textValue(bool token)
    {
        while (*c == ' ' || *c == '\t') ++c;
        std::string out;
        // The closing quote is searched to the end of the text, across line breaks, and there are
        // no escapes. Inner blanks survive, and the cursor ends behind the closing quote.
        if (*c == '"') {
            const char* end = std::strchr(c + 1, '"');
            if (!end) {
                ts::setError(&err, parseUnexpectedEndOfFile, nullptr, c);
                // Moving to the end makes the loops that test the character stop as well as those
                // that test ok(). The caller receives an empty string.
                c += std::strlen(c);
                return out;
            }
            out.assign(c + 1, end);
            c = end + 1;
            return out;
        }
        // For the text "Left Arm" plus trailing blanks, line text gives "Left Arm" and a token
        // gives "Left". The line break itself stays unread.
        const char* s = c;
        while (*c && *c != '\n' && *c != '\r' && !(token && (*c == ' ' || *c == '\t'))) ++c;
        out.assign(s, c);
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
        return out;
    }
    bool toBrace()
    {
        if (!ts::scanTo(&err, c, "{", false, true)) return false;
        return true;
    }

    void readEnvelopeBlock(EnvelopeCore* channel);
    Envelope* readScalarEnvelope(double scale);
    Envelope3* readColorEnvelope();
    Envelope* readParameterEnvelope();
    int32_t readBlockKeyword(const char* const* list, const char** end);
    void addItem(uint32_t type, uint32_t flags, const char* name);
    void loadObjectLayer();
    void readPlugin();
    void readLightPluginBlock(const char* end, int32_t plugin);
    Envelope* readVariantParameter();
    lwo2_clip* readClipReference();
    Lwo2TextureData* readClipMaps();
    void readTextureLayer(lwo2_blokdata& layer, const char* end, int depth = 0);
    void action(int32_t keyword);

    // Envelopes are handed to setters with the reader's count, given back after.
    template <class E, class F>
    void give(E* e, F setter)
    {
        // A null envelope does not reach the setter, so code that wants to clear a property calls
        // the setter itself with null, as readLightPluginBlock does.
        if (!e) return;
        // This count keeps the envelope alive while the setter runs and swaps it for an earlier
        // one; whether it lives on afterwards depends on the setter having taken a count of its
        // own.
        e->retain();
        setter(e);
        releaseCounted(e);
    }

    AnimSceneLW& scene;
    PGTextStream* log;
    bool debug;
    std::string text;
    // Position of the next unread character in `text`. Block ends returned by blockEnd point into
    // the same buffer and can be compared with it.
    const char* c;
    // One error state for all scanning calls. After the line loop parseLwscScene looks at its code
    // to tell a file that was cut short.
    ts::Err err;
    int32_t version = 0;
    // The first three count items by type and supply the index part of version 3 ids.
    // boneFalloffType holds the latest "BoneFalloffType" line and is given to the bones added
    // after it.
    int32_t objectCount = 0, lightCount = 0, cameraCount = 0, boneCounter = 0, boneFalloffType = 0;
    // The mesh of the latest "LoadObjectLayer" line, to which "AddBone" attaches its bones. Null
    // until an object has been created.
    AnimMeshLw* lastObject = nullptr;
};

// Reads the word that opens an element, either a braced block or a plain line. `end` tells the two
// apart: it is null for a plain line, otherwise a position past the block where the caller can
// resume whatever the element's own reader left unread.
int32_t LwscReader::readBlockKeyword(const char* const* list, const char** end)
{
    *end = nullptr;
    blanks();
    if (*c != '{') return keyword(list);
    const char* close = blockEnd(c);
    ++c;
    blanks();
    // When the text ends before the block closes, `end` stays null although the brace has been
    // consumed, and the caller handles the element like a plain line.
    if (close) {
        *end = close;
        // A second closing brace directly behind is taken in as well: for "{ Size }}" the end lies
        // past both. Callers that resume there have to keep their own block's end in mind.
        if (*close == '}') *end = close + 1;
    }
    return keyword(list);
}

// Appends the block's keys to `channel` and leaves the cursor behind the closing brace. A null
// channel is allowed: the keys are still read, so the cursor ends at the same place, but they are
// dropped.
void LwscReader::readEnvelopeBlock(EnvelopeCore* channel)
{
    // Accepts a cursor that still stands on the opening brace as well as one already behind it.
    if (*c == '{') ++c;
    while (ok()) {
        blanks();
        if (!*c) break;
        if (*c == '}') {
            ++c;
            break;
        }
        switch (keyword(kEnvelopeKeywords)) {
        case 1: {
            double v[9];
            // A key has nine numbers: value, time, an integer shape and six more. Eight are
            // stored; the ninth is read to bring the cursor past it.
            for (int k = 0; k < 9; ++k) v[k] = k == 2 ? double(integer()) : number();
            // Tested before appendKey, so a key whose numbers break off adds nothing to the
            // channel.
            if (!ok()) return;
            if (EnvelopeKey* key = channel ? channel->appendKey() : nullptr)
                key->set(float(v[0]), float(v[1]), int32_t(v[2]), float(v[3]), float(v[4]), float(v[5]), float(v[6]),
                         float(v[7]));
            break;
        }
        case 2: {
            // The pair goes through the current item's setter, not to `channel`. Two declarators
            // in one statement are read in order, first pre and then post.
            const int32_t pre = integer(), post = integer();
            item().setBehaviors(pre, post);
            break;
        }
        // Other lines, such as the block's name and its key count, are passed over whole; the keys
        // are counted by appending them.
        default:
            skipLine();
            break;
        }
    }
}

// Returns a new envelope, not null, in both forms. A "(" announces a key block; otherwise the line
// holds one number, which becomes a single key at time 0.
Envelope* LwscReader::readScalarEnvelope(double scale)
{
    auto* e = new Envelope();
    blanks();
    if (*c == '(') {
        if (toBrace()) readEnvelopeBlock(e);
    } else {
        const double v = number();
        // `scale` applies to the plain number alone, keys from a block are stored as read. With
        // the degree factor, 45 becomes about 0.785.
        if (EnvelopeKey* k = e->appendKey()) k->set(float(v * scale), 0, EnvelopeKey::shapeTcb);
    }
    return e;
}

Envelope3* LwscReader::readColorEnvelope()
{
    auto* e = new Envelope3();
    blanks();
    if (*c != '(') {
        // A braced list evaluates its elements from left to right, so the three reads keep the
        // file's order.
        const double v[3] = {number(), number(), number()};
        e->setConstant(v);
        return e;
    }
    // Each of the three channels has its own brace block. An error ends the loop and leaves the
    // remaining channels without keys.
    for (int i = 0; i < 3 && ok(); ++i)
        if (toBrace()) readEnvelopeBlock(&e->inlineChannels[i]);
    return e;
}

// The line holds a constant and then a flag. With flag 1 the keys of the block that follows are
// used and the constant is dropped; with another flag the constant becomes the one key at time 0.
Envelope* LwscReader::readParameterEnvelope()
{
    const double v = number();
    auto* e = new Envelope();
    if (ts::readInt(&err, c) == 1) {
        if (toBrace()) readEnvelopeBlock(e);
    } else if (EnvelopeKey* k = e->appendKey()) {
        k->set(float(v), 0, EnvelopeKey::shapeTcb);
    }
    return e;
}

// Works out the item's id, counts the item and creates it. Version 3 files carry no ids, so the id
// is the type in the top four bits plus a zero-based index: the third light, with lightCount at 2,
// gets 0x20000002.
void LwscReader::addItem(uint32_t type, uint32_t flags, const char* name)
{
    uint64_t id;
    if (version == 3) {
        switch (type) {
        case lwItemObject: id = 0x10000000u + uint32_t(objectCount); break;
        case lwItemLight: id = 0x20000000u + uint32_t(lightCount); break;
        case lwItemCamera: id = 0x30000000u + uint32_t(cameraCount); break;
        // With three objects counted and two bones already added, the sum is 2 + 2 x 0x10000,
        // giving the id 0x40020002.
        default:
            // The bones of the object counted last; a bone before any object
            // belongs to index 0, and the index never reaches the type bits.
            id = 0x40000000u +
                 ((uint32_t(std::max(objectCount - 1, 0)) + uint32_t(boneCounter) * 0x10000u) & 0x0FFFFFFFu);
            break;
        }
    } else {
        id = hexId();
    }
    // Counted after the id is built, so indices start at 0, and before the item is created, so a
    // failed creation does not shift the ids of later items.
    switch (type) {
    case lwItemObject: ++objectCount; break;
    case lwItemLight: ++lightCount; break;
    case lwItemCamera: ++cameraCount; break;
    default: break;
    }
    AnimObjectLwBase* created = scene.createItem(id, flags);
    if (!created) return;
    if (name) created->setSourceName(name);
}

// Reads layer, id (versions 4 and 5) and path in that order. The source name is the file name
// without directories and extension: "Objects\Car\Body.lwo" is kept as path "Objects/Car/Body.lwo"
// with the name "Body".
void LwscReader::loadObjectLayer()
{
    const int32_t layer = integer();
    uint64_t id;
    if (version == 3) {
        // Null objects use the same counter and type bits, so both kinds of line have to count in
        // file order for version 3 ids to match.
        id = 0x10000000u + uint32_t(objectCount);
    } else {
        id = hexId();
    }
    ++objectCount;
    std::string path = slashed(textValue(false));
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched after the directories are gone, so a dot in a folder name does no harm. The last
    // dot counts: "a.b.lwo" becomes "a.b".
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    AnimObjectLwBase* created = scene.createItem(id, 0);
    if (!created) return;
    // The file counts layers from 1, the item from 0.
    created->setLayerIndex(layer - 1);
    created->setSourceName(name.c_str());
    created->setObjectPath(path.c_str());
    lastObject = created->asMesh();
}

// Expects a VariantParameter block holding two integers and then a ParameterValue block with the
// envelope. Null means that either word was missing. The cursor may stop inside the block, and the
// caller moves it to the element's end.
Envelope* LwscReader::readVariantParameter()
{
    const char* end = nullptr;
    if (readBlockKeyword(kLightParameters, &end) != 1) return nullptr;
    integer();
    integer();
    if (readBlockKeyword(kLightParameters, &end) != 2) return nullptr;
    return readParameterEnvelope();
}

// Handles the parameters of a light plug-in up to `end`: Size and Angle are nested blocks, Sides
// and File plain lines. The loop is bounded by position rather than brace depth, so closing braces
// met on the way are just stepped over.
void LwscReader::readLightPluginBlock(const char* end, int32_t)
{
    while (ok() && c < end) {
        blanks();
        if (c >= end || !*c) break;
        if (*c == '}') {
            ++c;
            continue;
        }
        const char* elementEnd = nullptr;
        const int32_t k = readBlockKeyword(kLightParameters, &elementEnd);
        if (elementEnd) {
            if (k == 3 || k == 4) {
                Envelope* e = readVariantParameter();
                // When no envelope could be read, the property is cleared by passing null straight
                // to the setter.
                if (e) give(e, [&](Envelope* x) { k == 3 ? item().setLightSize(x) : item().setLightAngle(x); });
                else k == 3 ? item().setLightSize(nullptr) : item().setLightAngle(nullptr);
            }
            // The element's end can lie past this block's own, hence the min; the max keeps the
            // cursor from moving back over text already read.
            c = std::max(c, std::min(elementEnd, end));
        } else {
            if (k == 5) item().setLightSides(integer());
            else if (k == 6) item().setLightFile(textValue(true).c_str());
            if (ok() && c < end) skipLine();
        }
    }
}

// Handles one "Plugin" line and everything up to its "EndPlugin". Item classes may file a photon
// block for the current item, light servers set the light's type and parameters, and other classes
// are skipped. The loop at the end runs in all cases, so the branches need not consume all their
// data.
void LwscReader::readPlugin()
{
    const int32_t cls = keyword(kPluginClasses);
    integer();
    if (cls >= 1 && cls <= 3) {
        // The server's name is read first, whatever the other tests say. A block is made for a
        // real item when the scene has a store and the item has no block of this kind yet, so the
        // first one in the file stays.
        if (keyword(kItemPlugins) == 1 && scene.currentItem != scene.defaultItem && scene.pluginData &&
            !scene.pluginData->find(item().itemId, SurfaceExtLinkable::kindLightPhotons)) {
            auto* block = new XPhotonMultiplier(scene.pluginData);
            // The store owns the block from here on. It is filed first and then filled through the
            // pointer, which stays valid because the kind is within the store's range.
            scene.pluginData->add(item().itemId, block, SurfaceExtLinkable::kindLightPhotons);
            cext_text_string stream(c);
            block->read(stream);
            stream.close();
        }
    } else if (cls == 4) {
        while (*c == ' ' || *c == '\t') ++c;
        // Kept because the distance the cursor moves gives the length of a name that is not in the
        // list.
        const char* server = c;
        const int32_t plugin = keyword(kLightPlugins);
        if (plugin >= 1) item().setLightType(100 + plugin);
        // Any other light server is a plug-in its host evaluates; the
        // standard light types keep what their "LightType" line says.
        else if (c > server && !isStandardLightServer(server, size_t(c - server)))
            item().setLightType(kLwPluginLightType);
        // A known light plug-in may be followed by a brace block that repeats its name and holds
        // its parameters. If no block is found, the cursor returns here so that the search for
        // "EndPlugin" misses no line.
        const char* save = c;
        const char* end = nullptr;
        if (plugin >= 1 && readBlockKeyword(kLightPlugins, &end) == plugin && end) readLightPluginBlock(end, plugin);
        else if (!end) c = save;
    }
    // Everything up to the line that starts with "EndPlugin".
    while (ok()) {
        const char* line = c;
        while (*line == ' ' || *line == '\t') ++line;
        if (std::strncmp(line, "EndPlugin", 9) == 0) {
            // The cursor stays on "EndPlugin". The main loop does not know that word and skips the
            // line.
            c = line;
            return;
        }
        skipLine();
    }
}

// Registers each image named in the reference as a clip of the scene and returns the last one, or
// null when there was none. The scene owns the clips; the caller gets a plain pointer for its
// number or for a setter.
lwo2_clip* LwscReader::readClipReference()
{
    lwo2_clip* last = nullptr;
    int depth = 0;
    auto add = [&](uint32_t kind, const std::string& name) {
        auto clip = std::make_unique<lwo2_clip>();
        clip->clipKind = kind;
        clip->name.assign(slashed(name).c_str());
        // Numbers run on from the base by position in scene.clips: with a base of 100 and three
        // clips present, the next is 103. It must be computed before the push_back.
        clip->clipNumber = scene.clipIndexBase + int32_t(scene.clips.size());
        // Taken before the move. The clip itself does not move when the vector grows, since the
        // vector holds pointers.
        last = clip.get();
        scene.clips.push_back(std::move(clip));
    };
    while (ok()) {
        blanks();
        if (!*c) break;
        if (*c == '{') {
            ++depth;
            ++c;
            continue;
        }
        if (*c == '}') {
            ++c;
            // The brace that closes the outermost level ends the reference and has already been
            // consumed.
            if (depth <= 1) break;
            --depth;
            continue;
        }
        switch (keyword(kImageWords)) {
        case 3: break;
        case 4: add(kClipStill, textValue(true)); break;
        case 5: add(kClipAnimation, textValue(true)); break;
        case 6: {
            integer();
            std::string name;
            // Four texts follow the integer; each overwrites the one before, so the fourth is the
            // name that is kept.
            for (int k = 0; k < 4; ++k) name = textValue(true);
            add(kClipReference, name);
            break;
        }
        case 7:
            // Six integers stand ahead of the file name and are read just to reach it.
            for (int k = 0; k < 6; ++k) integer();
            add(kClipSequence, textValue(true));
            break;
        default: skipLine(); break;
        }
        if (depth == 0) break;  // a reference without braces is one line
    }
    return last;
}

// Fills one layer from the elements up to `end`. Header and TextureMap blocks are read by a nested
// call into the same layer, so their elements land beside the outer ones. The elements set
// different fields and may come in varying order.
void LwscReader::readTextureLayer(lwo2_blokdata& layer, const char* end, int depth)
{
    // Headers and texture maps nest one level in a real file; deeper
    // nesting is skipped as a whole rather than followed.
    if (depth > 4) {
        c = std::max(c, end);
        return;
    }
    while (ok() && c < end) {
        blanks();
        if (c >= end || !*c) break;
        if (*c == '}') {
            ++c;
            continue;
        }
        // The number readers step over the line break after a value: only
        // what is left of the element's own line is skipped after it.
        const char* lineEnd = c;
        while (*lineEnd && *lineEnd != '\n' && *lineEnd != '\r') ++lineEnd;
        const char* elementEnd = nullptr;
        const int32_t k = readBlockKeyword(kTextureWords, &elementEnd);
        switch (k) {
        case tImageMap:
        case tGradient:
        case tProcedural:
            // The kind is stored as 0 for an image map, 1 for a gradient and 2 for a procedural.
            layer.layerKind = k == tImageMap ? 0 : k == tGradient ? 1 : 2;
            if (elementEnd) {
                readTextureLayer(layer, elementEnd, depth + 1);  // the header's own elements
                c = std::max(c, elementEnd);
                continue;
            }
            break;
        case tTextureMap:
            if (elementEnd) {
                readTextureLayer(layer, elementEnd, depth + 1);
                c = std::max(c, elementEnd);
                continue;
            }
            break;
        case tOpacity:
            layer.opacityType = uint16_t(integer());
            layer.opacity = float(number());
            layer.opacityEnvelope = integer();
            break;
        case tEnable: layer.enabled = uint16_t(integer()); break;
        case tNegative: layer.negative = uint16_t(integer()); break;
        case tChannel: layer.channel = uint32_t(integer()); break;
        // The comma operator fixes the order: first the three numbers, then the envelope's index
        // behind them.
        case tCenter: layer.center = vector(), layer.centerEnvelope = integer(); break;
        case tSize: layer.size = vector(), layer.sizeEnvelope = integer(); break;
        case tRotation: layer.rotation = vector(), layer.rotationEnvelope = integer(); break;
        case tCoordinates: layer.coordinateSystem = uint16_t(integer()); break;
        case tImage: {
            lwo2_clip* clip = readClipReference();
            // -1 marks a layer whose image entry named no clip.
            layer.imageIndex = clip ? clip->clipNumber : -1;
            break;
        }
        case tWidthWrap: layer.widthWrapAmount = float(number()), layer.widthWrapEnvelope = integer(); break;
        case tHeightWrap: layer.heightWrapAmount = float(number()), layer.heightWrapEnvelope = integer(); break;
        case tFunc: layer.functionName.assign(textValue(true).c_str()); break;
        case tProjection: layer.projection = uint16_t(integer()); break;
        case tAxis: layer.axis = uint8_t(integer()); break;
        case tWrapOptions: layer.widthWrap = uint16_t(integer()), layer.heightWrap = uint16_t(integer()); break;
        case tVertexMap: layer.vertexMapName.assign(textValue(true).c_str()); break;
        case tAntiAliasing: layer.antialiasFlags = uint8_t(integer()), layer.antialiasStrength = float(number()); break;
        case tStickyProjection: layer.stickyOn = uint8_t(integer()), layer.stickyTime = float(number()); break;
        case tParamName: layer.gradientInput = int8_t(gradientInputIndex(textValue(true).c_str())); break;
        case tItemName: layer.itemName.assign(textValue(true).c_str()); break;
        // The key readers receive the address of the cursor, so they can take a list of any length
        // from the text and leave the cursor behind it.
        case tKeyFloats: layer.readGradientKeys(0, nullptr, &c); break;
        case tKeyInts: layer.readGradientShapes(0, nullptr, &c); break;
        default: break;
        }
        if (elementEnd) {
            c = std::max(c, std::min(elementEnd, end));
        } else if (ok() && c < end && c <= lineEnd && *c != '}') {
            // After "Enable 1" the integer reader may already stand on the next line, past
            // lineEnd; skipping then would lose that line's element. A closing brace is left for
            // the loop.
            skipLine();
        }
    }
}

// Returns the texture layers of one TextureBlock, or null when the text does not start with such a
// braced block. The caller takes the reference count.
Lwo2TextureData* LwscReader::readClipMaps()
{
    const char* end = nullptr;
    if (readBlockKeyword(kTextureWords, &end) != tTextureBlock || !end) return nullptr;
    auto* data = new Lwo2TextureData();
    while (ok() && c < end) {
        blanks();
        if (c >= end || !*c) break;
        if (*c == '}') {
            ++c;
            continue;
        }
        const char* elementEnd = nullptr;
        const int32_t k = readBlockKeyword(kTextureWords, &elementEnd);
        if (k == tTexture && elementEnd) {
            data->blocks.emplace_back();
            // Runs before the text is read, so it cannot overwrite what the file sets. The
            // reference from back() is finished with before the next layer is appended, which may
            // move the layers.
            data->blocks.back().init(nullptr);
            readTextureLayer(data->blocks.back(), elementEnd);
        }
        if (elementEnd) c = std::max(c, std::min(elementEnd, end));
        else if (ok() && c < end) skipLine();
    }
    // Needs all layers to be in the list, so it comes after the loop.
    data->sortBlocks();
    c = std::max(c, end);
    return data;
}

// Starts with the cursor right behind the keyword and reads that line's values. Values for a
// particular item type are read even when the current item is of another type, so the cursor moves
// on the same way. Changes to the ambient light or the backdrop are followed by markGlobalsDirty.
void LwscReader::action(int32_t k)
{
    AnimSceneLW& s = scene;
    switch (k) {
    case kFirstFrame: s.frames.first = integer(); break;
    case kLastFrame: s.frames.last = integer(); break;
    case kFramesPerSecond: s.framesPerSecond = float(number()); break;
    case kFrameSize: {
        // Read into locals first, because the order in which call arguments are evaluated is not
        // fixed.
        const int32_t w = integer(), h = integer();
        item().setFrameSize(w, h);
        break;
    }
    case kAmbientColor: {
        Envelope3* e = readColorEnvelope();
        e->retain();
        s.ambient->setColorEnvelope(e);
        releaseCounted(e);
        // An intensity set by an earlier "AmbientIntensity" line stays; a negative one is replaced
        // by 1 so that the colour has an effect.
        if (s.ambient->intensity < 0) s.ambient->intensity = 1;
        s.markGlobalsDirty();
        break;
    }
    case kAmbientIntensity: s.ambient->intensity = float(number()), s.markGlobalsDirty(); break;
    case kLoadObjectLayer: loadObjectLayer(); break;
    case kNumChannels: item().setChannelCount(integer()); break;
    case kChannel: {
        // The channel has to be selected first, since currentChannelEnvelope refers to the
        // selection. If it gives null, the block is still read and its keys are dropped.
        item().selectChannel(integer());
        if (toBrace()) readEnvelopeBlock(item().currentChannelEnvelope());
        break;
    }
    case kAddLight: boneCounter = 0, addItem(lwItemLight, 0, nullptr); break;
    case kAddCamera:
        boneCounter = 0;
        addItem(lwItemCamera, 0, nullptr);
        // Each added camera becomes the current one, so without a "CurrentCamera" line the last
        // camera in the file is used.
        if (ae_camera* cam = item().asCamera()) s.currentCamera = cam;
        break;
    case kGroundSqueezeAmount: s.backdrop->groundSqueeze = float(number()), s.markGlobalsDirty(); break;
    case kZoomFactor: give(readScalarEnvelope(1), [&](Envelope* e) { item().setZoomFactor(e); }); break;
    case kCurrentCamera: {
        // The line gives an index among the cameras, not an id. An index that finds no camera
        // leaves the current one as it is.
        AnimObjectLwBase* cam = s.itemByTypeIndex(uint32_t(integer()), 2);
        if (ae_camera* camera = cam ? cam->asCamera() : nullptr) s.currentCamera = camera;
        break;
    }
    case kLightColor: give(readColorEnvelope(), [&](Envelope3* e) { item().setLightColor(e); }); break;
    case kLightIntensity: give(readScalarEnvelope(1), [&](Envelope* e) { item().setLightIntensity(e); }); break;
    case kLightType: item().setLightType(integer()); break;
    case kAddNullObject: {
        boneCounter = 0;
        uint64_t id = version == 3 ? 0x10000000u + uint32_t(objectCount) : hexId();
        ++objectCount;
        std::string name = textValue(false);
        if (AnimObjectLwBase* created = s.createItem(id, 1)) created->setSourceName(name.c_str());
        break;
    }
    case kPixelAspect: item().setPixelAspect(float(number())); break;
    // Stored as an id and not looked up here.
    case kParentItem: item().setParentId(hexId()); break;
    case kPivotPosition: item().setPivotPosition(vector()); break;
    case kLightFalloffType: item().setFalloffType(integer()); break;
    case kCurrentFrame: s.currentFrame = integer(); break;
    case kFrameStep: s.frames.step = integer(); break;
    case kBoneFalloffType: boneFalloffType = integer(); break;
    case kAddBone:
        addItem(lwItemBone, 0, nullptr);
        // Raised after addItem, so the first bone gets index 0 in its version 3 id.
        ++boneCounter;
        if (AnimBoneLw* bone = item().asBone()) {
            bone->setFalloffType(boneFalloffType);
            if (lastObject) lastObject->addBone(bone);
        }
        break;
    case kPivotRotation: item().setPivotRotation(vector()); break;
    case kBoneRestPosition: item().setBoneRestPosition(vector()); break;
    case kBoneRestDirection: item().setBoneRestDirection(vector()); break;
    case kBoneRestLength: item().setBoneRestLength(float(number())); break;
    case kBoneStrength: item().setBoneStrength(float(number())); break;
    case kScaleBoneStrength: item().setScaleBoneStrength(float(number())); break;
    case kBoneWeightMapName: item().setBoneWeightMapName(textValue(true).c_str()); break;
    // Read as a decimal number and cut to an integer, so "1.0" is taken as 1.
    case kBoneWeightMapOnly: item().setBoneWeightMapOnly(int32_t(number())); break;
    case kBoneNormalization: item().setBoneNormalization(int32_t(number())); break;
    case kBoneActive: item().setBoneActive(int32_t(number())); break;
    case kLightConeAngle:
        give(readScalarEnvelope(kDegreesToRadians), [&](Envelope* e) { item().setLightConeAngle(e); });
        break;
    case kLightEdgeAngle:
        give(readScalarEnvelope(kDegreesToRadians), [&](Envelope* e) { item().setLightEdgeAngle(e); });
        break;
    case kLightProjImage: item().setLightProjImage(readClipReference()); break;
    case kLightRange: give(readScalarEnvelope(1), [&](Envelope* e) { item().setLightRange(e); }); break;
    case kPlugin: readPlugin(); break;
    case kDepthOfField: item().setDepthOfField(integer()); break;
    case kFocalDistance: give(readScalarEnvelope(1), [&](Envelope* e) { item().setFocalDistance(e); }); break;
    case kLensFStop: give(readScalarEnvelope(1), [&](Envelope* e) { item().setLensFStop(e); }); break;
    case kRayRecursionLimit: s.rayRecursionLimit = integer(); break;
    case kSolidBackdrop: s.backdrop->solidBackdrop = integer() != 0, s.markGlobalsDirty(); break;
    case kSkySqueezeAmount: s.backdrop->skySqueeze = float(number()), s.markGlobalsDirty(); break;
    case kShadowOptions: {
        // Read before the type test; otherwise the number would stay in the text when the item is
        // not a mesh.
        const int32_t v = integer();
        if (AnimMeshLw* m = item().asMesh()) m->setShadowOptions(v);
        break;
    }
    case kShadowType: item().setShadowType(integer()); break;
    case kRayTraceEffects: s.rayTraceEffects = integer(); break;
    case kUnseenByRays: {
        const int32_t v = integer();
        if (AnimMeshLw* m = item().asMesh()) m->setUnseenByRays(v != 0);
        break;
    }
    case kUnseenByCamera: {
        const int32_t v = integer();
        if (AnimMeshLw* m = item().asMesh()) m->setUnseenByCamera(v != 0);
        break;
    }
    case kLimitedRegion: {
        const int32_t v = integer();
        // 0 clears both flags, 1 sets the region flag alone, and 2 sets the region flag and the
        // mode flag.
        s.lwFlags = v ? s.lwFlags | AnimSceneLW::lwLimitedRegion : s.lwFlags & ~uint32_t(AnimSceneLW::lwLimitedRegion);
        s.lwFlags = v == 2 ? s.lwFlags | AnimSceneLW::lwRegionMode2 : s.lwFlags & ~uint32_t(AnimSceneLW::lwRegionMode2);
        break;
    }
    case kRegionLimits: {
        const double left = number(), right = number(), top = number(), bottom = number();
        // The file's order is left, right, top, bottom, the stored order left, top, right, bottom:
        // "0.1 0.9 0.2 0.8" is stored as 0.1, 0.2, 0.9, 0.8.
        s.region[0] = left, s.region[1] = top, s.region[2] = right, s.region[3] = bottom;
        break;
    }
    case kLightName:
    case kCameraName:
    case kBoneName: item().setSourceName(textValue(false).c_str()); break;
    case kMatteObject: item().setMatteObject(integer()); break;
    case kMatteColor: item().setMatteColor(vector()); break;
    case kClipMaps: {
        Lwo2TextureData* data = readClipMaps();
        if (data) data->retain();
        // Called with null as well, so a "ClipMaps" line without a readable block clears the
        // item's texture data.
        item().setObjectData(data);
        if (data) releaseCounted(data);
        break;
    }
    case kItemActive: item().setEnabled(integer() != 0); break;
    case kMotionBlur:
        s.lwFlags = integer() ? s.lwFlags | AnimSceneLW::lwMotionBlur : s.lwFlags & ~uint32_t(AnimSceneLW::lwMotionBlur);
        break;
    case kBlurLength: s.blurLength = float(number()); break;
    case kUnseenByRadiosity: item().setUnseenByRadiosity(integer() != 0); break;
    case kRenderRangeArbitrary: s.frames.setArbitraryRanges(textValue(false).c_str()); break;
    case kRenderRangeType:
        // Subranges left from before this line are dropped along with the old range type.
        s.frames.subranges.clear();
        s.frames.rangeType = integer();
        break;
    case kObjectDissolve: give(readScalarEnvelope(1), [&](Envelope* e) { item().setObjectDissolve(e); }); break;
    case kObjectAlphaMode: item().setObjectAlphaMode(integer()); break;
    case kBackdropColor:
    case kZenithColor:
    case kSkyColor:
    case kGroundColor:
    // The distance from kBackdropColor is the index: the backdrop is 0, the zenith 1 and the nadir
    // 4.
    case kNadirColor: s.backdrop->colors[k - kBackdropColor] = vector(), s.markGlobalsDirty(); break;
    default: break;
    }
}

// Returns 1 when the scene was read, 0 when the header is missing or a cut file holds no item, and
// -3 for a version outside 3 to 5.
int32_t LwscReader::parseLwscScene()
{
    if (std::strncmp(c, "LWSC", 4) != 0) return 0;
    c += 4;
    version = integer();
    if (version < 3 || version > 5) return -3;
    if (debug && log) log->print("DBG animobs = ").printUInt64(scene.objectCount()).endl(1);
    // Has to come before the lines, whose actions write through the scene's ambient and backdrop
    // pointers without a null test.
    scene.attachGlobals(7);
    while (ok() && *c) {
        blanks();
        while (ok() && *c == '{') {
            // A block that no action consumed is jumped over whole, so that words inside it are
            // not taken for line keywords.
            const char* end = blockEnd(c);
            if (!end) {
                ts::setError(&err, parseUnexpectedEndOfFile, nullptr, c);
                break;
            }
            c = end;
            blanks();
        }
        if (!ok() || !*c) break;
        const char* start = c;
        const int32_t k = keyword(kLineKeywords);
        if (!k) {
            skipLine();
            continue;
        }
        if (debug && log) {
            const char* e = start;
            while (*e && *e != '\n' && *e != '\r') ++e;
            log->print("DBG lws=").print(std::string(start, e).c_str()).endl(1);
        }
        // The rest of the line is not skipped afterwards. Words an action left over are looked up
        // as keywords in the next round, and an unknown one drops the remainder of its line.
        action(k);
    }
    // A file that ends inside a brace block or a quoted name was cut short:
    // what it holds is kept and said, with the line where it ends; a cut
    // file without a single item has nothing to render.
    if ((!ok() && err.code == parseUnexpectedEndOfFile) || endsInsideBlock(text)) {
        const std::string& t = text;
        size_t last = t.size();
        while (last > 0 && (t[last - 1] == '\n' || t[last - 1] == '\r' || t[last - 1] == ' ' || t[last - 1] == '\t'))
            --last;
        const size_t line = size_t(1) + size_t(std::count(t.begin(), t.begin() + long(last), '\n'));
        size_t items = 0;
        // Items whose id is 0 do not count as content of the file.
        scene.forEachItem([&](AnimObjectLwBase& i) { items += i.itemId != 0; });
        const std::string where = scene.fileName.isEmpty() ? std::string() : " '" + std::string(scene.fileName.c_str()) + "'";
        if (items == 0) {
            if (log)
                log->print(("!!! LightWave scene" + where + " is truncated at line " + std::to_string(line) +
                            " and holds no item: nothing is loaded").c_str()).endl(1);
            return 0;
        }
        if (log)
            log->print(("**! LightWave scene" + where + " is truncated at line " + std::to_string(line) +
                        ": only what it holds is read").c_str()).endl(1);
    }
    // Both naming steps come after the line loop, when all items and clips are present and later
    // name lines have been applied.
    scene.uniqueSourceNames();
    scene.nameClips();
    return 1;
}

// ---------------------------------------------------------------- the scene's entries

int32_t AnimSceneLW::parseLwsc(const char* text)
{
    zinstance* z = instance();
    // Works without an instance too: there is then no log and no debug output.
    LwscReader reader(*this, z ? z->log() : nullptr, z && (z->debugFlags() & 2), text);
    return reader.parseLwscScene();
}

namespace {

// A script inside the scene text. `text` points into that text and is not terminated at `length`,
// so the scene text must outlive the entry. A negative `order` runs before the scene is read, the
// others after it.
struct ScriptEntry {
    const char* text;
    size_t length;
    int32_t order;
};

// A line that starts (after blanks) with `marker`, from `from` on.
const char* findMarkerLine(const char* from, const char* marker)
{
    for (const char* p = from; p && *p;) {
        const char* line = p;
        while (*line == ' ' || *line == '\t') ++line;
        // Compares just the marker's length, so more text may follow on the line. The result
        // points at the marker itself, behind any leading blanks.
        if (std::strncmp(line, marker, std::strlen(marker)) == 0) return line;
        p = std::strpbrk(p, "\r\n");
        while (p && (*p == '\r' || *p == '\n')) ++p;
    }
    return nullptr;
}

// Collects the scripts between the opening and closing marker lines, sorted by the number behind
// the opening marker. The first entry with no number or no closing marker ends the search; entries
// found before it are kept.
std::vector<ScriptEntry> collectScriptEntries(const char* text)
{
    static const char open[] = "// Zorv3ScriptLWSInlined";
    static const char close[] = "// Zorv3ScriptLWSEnd";
    std::vector<ScriptEntry> entries;
    for (const char* at = text; at && *at;) {
        const char* line = findMarkerLine(at, open);
        if (!line) break;
        const char* c = line + std::strlen(open);
        while (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') ++c;
        // Steps over one sign, so that "-10" passes the digit test while a lone "-" does not.
        const char* digits = c + (*c == '-' || *c == '+');
        if (!std::isdigit(static_cast<unsigned char>(*digits))) break;
        // strtol moves the cursor behind the number through its second argument. The rest of the
        // marker line and the blanks ahead of the script are then dropped.
        const int32_t order = int32_t(std::strtol(c, const_cast<char**>(&c), 10));
        while (*c && *c != '\r' && *c != '\n') ++c;
        while (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') ++c;
        const char* end = findMarkerLine(c, close);
        if (!end) break;
        if (end > c) entries.push_back({c, size_t(end - c), order});
        at = end + std::strlen(close);
    }
    // Orders 5, -10, 0, -1 become -10, -1, 0, 5. The stable sort keeps scripts with equal numbers
    // in file order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ScriptEntry& a, const ScriptEntry& b) { return a.order < b.order; });
    return entries;
}


}  // namespace

// Runs in a fixed sequence: header check, scripts collected and their permission tested, scripts
// with negative order, the scene itself, then the other scripts. Any failure on the way returns
// false, and null text already fails the header check.
bool AnimSceneLW::load(const char* text, const char* name)
{
    zinstance* z = instance();
    PGTextStream* log = z ? z->log() : nullptr;
    if (!isLwscFile(text)) {
        if (log) log->print("!!! File is not").print(" LWSC file.").print(" Cannot load.").endl(1);
        return false;
    }
    addSceneDirectories(name);
    // A scene file is code only when the user says so: its scripts run under
    // the instance's I/O policy when allowed, and are skipped with one line
    // otherwise.
    std::vector<ScriptEntry> entries = collectScriptEntries(text);
    const std::string scene = name ? name : "";
    // Without an instance there is no policy to ask, and the scripts count as not allowed.
    if (!entries.empty() && !(z && z->ioPolicy().sceneScriptsAllowed())) {
        if (log)
            log->print("**! Scene '").print(scene.c_str()).print("' carries ").printInt32(int32_t(entries.size()))
                .print(entries.size() == 1 ? " script" : " scripts")
                .print("; not run (allow with --lws-scripts or ZORV_LWSC_SCRIPTS=1)").endl(1);
        // With the list empty both script loops do nothing, and the scene loads as if it had no
        // scripts.
        entries.clear();
    }
    auto run = [&](const ScriptEntry& e, const char* stage) {
        // For a scene "car.lws" and order -10 the name becomes "car.lws/pre:-10", which shows the
        // stage and the number in the log.
        const std::string scriptName = scene + stage + std::to_string(e.order);
        if (log) log->print("*** Running scene script '").print(scriptName.c_str()).print("'").endl(1);
        // The entry has no terminator of its own, so the script is copied before it is passed on
        // as a C string.
        const std::string body(e.text, e.length);
        return z ? z->executeText(body.c_str(), scriptName.c_str()) == 0 : false;
    };
    // A failing script ends the load before any line of the scene has been read.
    for (const ScriptEntry& e : entries)
        if (e.order < 0 && !run(e, "/pre:")) return false;
    if (parseLwsc(text) == 0) return false;
    lwFlags |= lwScripts;
    // These scripts find the items in place. If one fails, the result is false although the scene
    // has been read by then.
    for (const ScriptEntry& e : entries)
        if (e.order >= 0 && !run(e, "/post:")) return false;
    return true;
}
