// Texture layers: the BLOK sub-chunks, gradient keys and the channel lists.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "animation/lightwave/lwo2loader.h"
#include "animation/lightwave/lwplugindata.h"
#include "core/textstream.h"

namespace {

// The position in this list is the number stored in gradientInput, so the order is part of the
// result: "Bump" gives 1, "Weight Map" gives 14. Inserting a name in the middle renumbers those
// after it.
const char* const kGradientInputs[] = {
    "Previous Layer",          "Bump",                      "Slope",
    "Incidence Angle",         "Light Incidence",           "Distance to Camera",
    "Distance to Object",      "X Distance to Object",      "Y Distance to Object",
    "Z Distance to Object",    "Distance to Pivot Point",   "X Distance to Pivot Point",
    "Y Distance to Pivot Point", "Z Distance to Pivot Point", "Weight Map",
    "Surface Thickness",
};

// Shared layout of CNTR, SIZE and ROTA: three floats, then the envelope's index as a VX. In a
// chunk that is too short the missing parts come out as 0 and replace the defaults from init(),
// since the cursor's `ok` is not looked at here.
void readEnvelopedVector(LwoCursor& c, Vec3f& v, int32_t& envelope, PGTextStream* d)
{
    v = c.vec12();
    envelope = int32_t(c.vx());
    if (d) d->printDouble(v.x).print(",").printDouble(v.y).print(",").printDouble(v.z).print(" envelope ").printInt32(envelope);
}

// The text form's numbers: blanks, then one number; false when none.
bool textNumber(const char*& c, double& out)
{
    while (*c == ' ' || *c == '\t' || *c == ',') ++c;
    char* end = nullptr;
    // strtod leaves `end` at its start when it finds no number, which is how the end of the list
    // is told from a value of 0.
    out = std::strtod(c, &end);
    if (end == c) return false;
    c = end;
    return true;
}

// Peeks without moving the caller's pointer. Unlike textNumber it does not pass over commas, and a
// sign or a dot is not a digit, so a group has to begin with a digit for the text readers to go
// on.
bool digitFollows(const char* c)
{
    while (*c == ' ' || *c == '\t') ++c;
    // isdigit is undefined for negative values other than EOF, which a plain char above 127 can
    // be; hence the cast.
    return std::isdigit(static_cast<unsigned char>(*c)) != 0;
}

// Strict "less" as std::sort requires: equal ordinals answer false both ways, and their order
// after the sort is then unspecified.
bool ordinalLess(const lwo2_blokdata* a, const lwo2_blokdata* b)
{
    return compareStrings(a->ordinal.c_str(), b->ordinal.c_str()) < 0;
}

}  // namespace

// Sets the values that hold when a sub-chunk is absent, so it has to run before any of the read
// methods. Factors start at 1 and offsets at 0, the axes form the identity matrix, and `owner` is
// the surface whose key readShaderData uses later.
void lwo2_blokdata::init(lwo2_surface* surface)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) axes[i][j] = i == j ? 1.0f : 0.0f;
    direction = center = rotation = {0, 0, 0};
    size = {1, 1, 1};
    gradientKeys.release();
    itemName.clear();
    owner = surface;
    functionName.clear();
    ordinal.clear();
    vertexMapName.clear();
    referenceObject.clear();
    // -1 means no image. It cannot clash with a value read from IMAG, because a VX is never
    // negative: it holds at most 24 bits.
    imageIndex = -1;
    channel = 0;
    opacity = 1.0f;
    opacityEnvelope = 0;
    opacityType = 0;
    amplitude = 1.0f;
    amplitudeEnvelope = 0;
    widthWrapAmount = heightWrapAmount = 1.0f;
    widthWrapEnvelope = heightWrapEnvelope = 0;
    widthWrap = heightWrap = 0;
    enabled = 1;
    negative = 0;
    projection = 0;
    coordinateSystem = 0;
    lwobFlags = 0;
    centerEnvelope = sizeEnvelope = rotationEnvelope = 0;
    antialiasStrength = 1.0f;
    stickyTime = 0;
    axis = 0;
    layerKind = 0;
    antialiasFlags = 0;
    stickyOn = 0;
    gradientInput = -1;
    referenceIsPoint = 1;
}

// Exact, case-sensitive match against the table; a null or unknown name gives -1, the same value
// init() sets for no input.
int32_t gradientInputIndex(const char* name)
{
    if (!name) return -1;
    for (int32_t i = 0; i < int32_t(sizeof kGradientInputs / sizeof kGradientInputs[0]); ++i)
        if (std::strcmp(name, kGradientInputs[i]) == 0) return i;
    return -1;
}

// Creates the four-channel envelope on first use and returns the same one afterwards, so several
// key lists add to one gradient. Null when the allocation fails or when the holder has an object
// of another type; callers must test for it.
Envelope4* lwo2_blokdata::keyedGradient()
{
    if (!gradientKeys.targetObject()) {
        Envelope4* e = new (std::nothrow) Envelope4();
        if (!e) return nullptr;
        gradientKeys.assignCounted(e);
    }
    return dynamic_cast<Envelope4*>(gradientKeys.targetObject());
}

// Reads keys of five numbers, a position and four values, from either the binary cursor or the
// text; one of the two must be given. The binary form reads `count` keys. In the text form a count
// of 0 or less means no limit, and the list ends where no further digit follows. Keys are appended
// to the four channels in step, which readGradientShapes relies on.
void lwo2_blokdata::readGradientKeys(int32_t count, LwoCursor* cursor, const char** text)
{
    Envelope4* keys = keyedGradient();
    if (!keys) return;
    // Depends on `channel`, so the layer's header with its CHAN has to be read before the keys.
    const bool colour = channel == lwoId("COLR");
    for (int32_t i = 0; text || i < count; ++i) {
        if (text && count > 0 && i >= count) break;
        float v[5];
        if (cursor) {
            for (float& x : v) x = cursor->f4();
            // A key that is cut off by the chunk's end is dropped whole; the keys before it stay.
            if (!cursor->ok) break;
        } else {
            const char* c = *text;
            double x[5];
            bool ok = true;
            // The && stops parsing at the first number that fails. The work is done on the copy
            // `c`, so *text moves only past complete groups of five.
            for (double& n : x) ok = ok && textNumber(c, n);
            if (!ok) break;
            *text = c;
            for (int k = 0; k < 5; ++k) v[k] = float(x[k]);
        }
        // v[0] is the position and v[4] the fourth channel. For 0.5, 0.2, 0.4, 0.6, 1 a COLR layer
        // gets 0.2, 0.4, 0.6, 1 at 0.5; another channel repeats its single value and gets 0.2,
        // 0.2, 0.2, 1.
        const float values[4] = {v[1], colour ? v[2] : v[1], colour ? v[3] : v[1], v[4]};
        for (int ch = 0; ch < 4; ++ch) {
            EnvelopeKey* key = keys->inlineChannels[ch].appendKey();
            if (key) key->set(values[ch], v[0], EnvelopeKey::shapeTcb);
        }
        if (text && !digitFollows(*text)) break;
    }
}

// Gives existing keys their shapes, one number per key and the same shape in the four channels. It
// creates nothing: without an envelope from readGradientKeys it returns at once, so the keys must
// come first. Reading starts over at the first key on each call.
void lwo2_blokdata::readGradientShapes(int32_t count, LwoCursor* cursor, const char** text)
{
    Envelope4* keys = dynamic_cast<Envelope4*>(gradientKeys.targetObject());
    if (!keys) return;
    EnvelopeKey* at[4];
    for (int ch = 0; ch < 4; ++ch) at[ch] = keys->inlineChannels[ch].first;
    for (int32_t i = 0; text || i < count; ++i) {
        if (text && count > 0 && i >= count) break;
        int32_t value;
        if (cursor) {
            value = cursor->u2();
            if (!cursor->ok) break;
        } else {
            double x;
            if (!textNumber(*text, x)) break;
            value = int32_t(x);
        }
        // More shapes than keys: the surplus is ignored. Keys without a shape number keep the TCB
        // shape they were made with.
        if (!at[0] || !at[1] || !at[2] || !at[3]) break;
        // 0 becomes linear, 2 stepped, and any other number, 1 included, TCB.
        const int32_t shape = value == 0 ? EnvelopeKey::shapeLinear : value == 2 ? EnvelopeKey::shapeStepped
                                                                                 : EnvelopeKey::shapeTcb;
        // By reference, so that the step to k->next is stored back in `at` and the four channels
        // advance together.
        for (EnvelopeKey*& k : at) {
            k->shape = shape;
            k = k->next;
        }
        if (text && !digitFollows(*text)) break;
    }
}

// Reads the part common to the four layer kinds: the ordinal string, then the sub-chunks.
// `channel` goes back to 0 first, so a header without CHAN does not match a channel tag in
// collectChannelBlocks.
void lwo2_blokdata::readHeader(Lwo2Loader& loader, LwoCursor& data)
{
    PGTextStream* d = loader.dump();
    channel = 0;
    data.s0(ordinal);
    // The ordinal's bytes need not be printable, so the dump shows them as numbers.
    if (d)
        for (const char* c = ordinal.c_str(); *c; ++c) d->printUInt32(uint8_t(*c)).print(" ");
    loader.forEachSubChunk(data, [&](uint32_t id, LwoCursor& c) {
        switch (id) {
        case lwoId("CHAN"):
            channel = c.u4();
            if (d) d->printTag(channel);
            break;
        case lwoId("ENAB"):
            enabled = c.u2();
            if (d) d->printUInt32(enabled);
            break;
        case lwoId("NEGA"):
            negative = c.u2();
            if (d) d->printUInt32(negative);
            break;
        case lwoId("OPAC"):
            opacityType = c.u2();
            opacity = c.f4();
            opacityEnvelope = int32_t(c.vx());
            if (d) d->print("type ").printUInt32(opacityType).print(" ").printDouble(opacity).print(" envelope:").printInt32(opacityEnvelope);
            break;
        default:
            if (d) d->print("Unrecognized imap subhunk");
            break;
        }
    });
}

void lwo2_blokdata::readMapping(Lwo2Loader& loader, LwoCursor& data)
{
    PGTextStream* d = loader.dump();
    loader.forEachSubChunk(data, [&](uint32_t id, LwoCursor& c) {
        switch (id) {
        case lwoId("CNTR"): readEnvelopedVector(c, center, centerEnvelope, d); break;
        case lwoId("SIZE"): readEnvelopedVector(c, size, sizeEnvelope, d); break;
        case lwoId("ROTA"): readEnvelopedVector(c, rotation, rotationEnvelope, d); break;
        case lwoId("OREF"):
            c.s0(referenceObject);
            if (d) d->print(referenceObject.c_str());
            break;
        case lwoId("CSYS"):
            coordinateSystem = c.u2();
            if (d) d->printUInt32(coordinateSystem);
            break;
        default:
            if (d) d->print("Unrecognized tmap subhunk");
            break;
        }
    });
}

void lwo2_blokdata::readShaderData(Lwo2Loader& loader, LwoCursor& data)
{
    // The panel data after the name goes to the scene's plug-in store;
    // without one (or with a running host, which keeps its own) it is left.
    if (!loader.pluginData || loader.hostLink) {
        if (loader.dump()) loader.dump()->print(" disabled");
        return;
    }
    // A negative kind marks a name that is not a known shader; its data is not stored.
    if (SurfaceExtHolder::shaderKind(functionName.c_str()) < 0) {
        if (loader.dump()) loader.dump()->print(" unrecognized shader");
        return;
    }
    // The cursor must stand just past the name, as it does when readChunks calls this after
    // reading FUNC. What is left of the chunk is the panel data, stored under the owning surface's
    // key and the shader's name.
    loader.pluginData->addShaderData(SurfaceExtHolder::keyOf(owner), functionName.c_str(), data.p, data.left());
}

// Takes the layer's sub-chunks in whatever order the file has them, except that the gradient keys
// need the header before them and the shapes need the keys. Fields whose sub-chunk is missing keep
// what init() gave them.
void lwo2_blokdata::readChunks(Lwo2Loader& loader, LwoCursor& data)
{
    PGTextStream* d = loader.dump();
    loader.forEachSubChunk(data, [&](uint32_t id, LwoCursor& c) {
        switch (id) {
        case lwoId("IMAP"):
        case lwoId("GRAD"):
        case lwoId("PROC"):
        case lwoId("SHDR"):
            // The four header chunks have the same layout, so their id is what tells the layer's
            // kind.
            layerKind = id == lwoId("IMAP") ? kindImage : id == lwoId("GRAD") ? kindGradient
                                                : id == lwoId("PROC")   ? kindProcedural
                                                                        : kindShader;
            readHeader(loader, c);
            break;
        case lwoId("TMAP"): readMapping(loader, c); break;
        case lwoId("PROJ"):
            projection = c.u2();
            if (d) d->print("Projection mode :").printUInt32(projection);
            break;
        case lwoId("AXIS"):
            axis = uint8_t(c.u2());
            if (d) d->print("Axis :").printUInt32(axis);
            break;
        case lwoId("IMAG"):
            imageIndex = int32_t(c.vx());
            if (d) d->print("Image index :").printInt32(imageIndex);
            break;
        case lwoId("WRAP"):
            widthWrap = c.u2();
            heightWrap = c.u2();
            if (d) d->print("Wrap :").printUInt32(heightWrap).print(" ").printUInt32(widthWrap);
            break;
        case lwoId("WRPW"):
            widthWrapAmount = c.f4();
            widthWrapEnvelope = int32_t(c.vx());
            if (d) d->print("Wrpw :").printDouble(widthWrapAmount).print(" envelope:").printInt32(widthWrapEnvelope);
            break;
        case lwoId("WRPH"):
            heightWrapAmount = c.f4();
            heightWrapEnvelope = int32_t(c.vx());
            if (d) d->print("Wrph :").printDouble(heightWrapAmount).print(" envelope:").printInt32(heightWrapEnvelope);
            break;
        case lwoId("VMAP"):
            c.s0(vertexMapName);
            if (d) d->print(vertexMapName.c_str());
            break;
        case lwoId("AAST"):
            antialiasFlags = uint8_t(c.u2());
            antialiasStrength = c.f4();
            if (d) d->print("Texture AA :").printUInt32(antialiasFlags).print(" ").printDouble(antialiasStrength);
            break;
        case lwoId("STCK"):
            stickyOn = uint8_t(c.u2());
            stickyTime = c.f4();
            if (d) d->print("Front projection stick :").printUInt32(stickyOn).print(" ").printDouble(stickyTime);
            break;
        case lwoId("TAMP"):
            amplitude = c.f4();
            amplitudeEnvelope = int32_t(c.vx());
            if (d) d->print("Amp :").printDouble(amplitude).print(" envelope:").printInt32(amplitudeEnvelope);
            break;
        case lwoId("FUNC"):
            c.s0(functionName);
            if (d) d->print("Function : '").print(functionName.c_str()).print("'");
            readShaderData(loader, c);
            break;
        case lwoId("INAM"):
            c.s0(itemName);
            if (d) d->print("INAM : ").print(itemName.c_str());
            break;
        case lwoId("PNAM"): {
            OwnedString input;
            c.s0(input);
            // Fits the int8_t: the table's indices run from 0 to 15, and -1 stands for an unknown
            // name.
            gradientInput = int8_t(gradientInputIndex(input.c_str()));
            if (d) d->print("PNAM : ").print(input.c_str()).print(" ").printInt32(gradientInput);
            break;
        }
        // A key takes 5 floats of 4 bytes. With 47 bytes left the count is 2, and the last 7 bytes
        // are not read.
        case lwoId("FKEY"): readGradientKeys(int32_t(c.left() / 4 / 5), &c, nullptr); break;
        case lwoId("IKEY"): readGradientShapes(int32_t(c.left() / 2), &c, nullptr); break;
        default:
            if (d) d->print("Unrecognized blok subhunk");
            break;
        }
    });
    // Done after the loop because WRAP may stand before or after PROJ; set any earlier, a later
    // WRAP would overwrite it. Mode 1 fixes the width wrap, mode 2 both, whatever the file says.
    if (projection == 1) widthWrap = 1;
    if (projection == 2) widthWrap = heightWrap = 1;
}

// Gathers the enabled layers of one channel. The list holds pointers into surface.blocks, so it is
// good only while those elements stay where they are.
void collectChannelBlocks(Lwo2BlockList& list, lwo2_surface& surface, uint32_t channel)
{
    list.blocks.clear();
    bool allOrdered = true;
    for (lwo2_blokdata& b : surface.blocks)
        if (b.enabled && b.channel == channel) {
            list.blocks.push_back(&b);
            allOrdered = allOrdered && !b.ordinal.isEmpty();
        }
    list.count = int32_t(list.blocks.size());
    // One layer without an ordinal leaves the whole list in file order, as an empty string would
    // say nothing about its place.
    if (allOrdered) std::sort(list.blocks.begin(), list.blocks.end(), ordinalLess);
}

// The same ordering rule as collectChannelBlocks, over the enabled layers of all channels
// together. A single missing ordinal in any channel thus keeps file order for all. Disabled layers
// stay in `blocks` but not in `sorted`, which points into `blocks`.
void Lwo2TextureData::sortBlocks()
{
    sorted.clear();
    bool allOrdered = true;
    for (lwo2_blokdata& b : blocks)
        if (b.enabled) {
            sorted.push_back(&b);
            allOrdered = allOrdered && !b.ordinal.isEmpty();
        }
    sortedCount = int32_t(sorted.size());
    if (allOrdered) std::sort(sorted.begin(), sorted.end(), ordinalLess);
}
