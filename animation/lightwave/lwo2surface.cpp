// Surface records: the SURF sub-chunks of both file forms, the mesh tag
// settings, and the per-object surface information with its envelopes.
#include <cmath>
#include <cstring>
#include <string>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwo2loader.h"
#include "animation/lightwave/lwplugindata.h"
#include "core/textstream.h"
#include "geometry/mesh/vertexmap.h"
#include "raytrace/scene/instances.h"
#include "shading/objects/objectsource.h"

namespace {

// The value and the envelope number follow each other in the chunk, so the two reads must stay in
// this order. The number has a variable length, so nothing behind it sits at a fixed offset. A
// number of 0 means that the channel has no envelope, see evaluateScalar.
void readChannel(LwoCursor& c, Lwo2Channel& channel)
{
    channel.value = c.f4();
    channel.envelope = int32_t(c.vx());
}

}  // namespace

// Surfaces are ordered by name alone, so two surfaces of one name compare as equal whatever their
// settings are.
int lwo2_surface::compare(const lwo2_surface& other) const
{
    return compareStrings(name.c_str(), other.name.c_str());
}

// Looks up the plug-in blocks filed under the key made from this surface, so they have to be in
// the store before this call. The store keeps ownership: the pointers set here are borrowed and
// end with their block. A kind without a block leaves its pointer as it was, which is null after
// reset(). Where several light portals share the key, find() returns the one added first.
void lwo2_surface::attachPluginData(SurfaceExtHolder* store, uint64_t objectKey)
{
    if (!store) return;
    const uint64_t key = SurfaceExtHolder::keyOf(this);
    // The static casts have no run-time check. They rely on each kind's list holding blocks of one
    // class, as addShaderData files them.
    if (auto* b = store->find(key, SurfaceExtLinkable::kindSurfaceOptions))
        surfaceOptions = static_cast<const SurfaceOptionsData*>(b);
    if (auto* b = store->find(key, SurfaceExtLinkable::kindGIDesaturate))
        giDesaturate = static_cast<const GIDesaturateData*>(b);
    if (auto* b = store->find(key, SurfaceExtLinkable::kindLightPortal))
        lightPortal = static_cast<const SkyportalLightData*>(b);
    if (auto* b = store->find(key, SurfaceExtLinkable::kindSurfacePhotons))
        photonMultiplier = static_cast<const XSurfacePhotonMultiplier*>(b);
    // Object data is filed under the object's key, not the surface's. A key of 0 means that there
    // is no object to look up.
    if (objectKey)
        if (auto* b = store->find(objectKey, SurfaceExtLinkable::kindLightPhotons)) objectData = b;
}

// Brings the surface to the state the chunk readers start from. A sub-chunk that is absent from
// the file leaves its field untouched, so the values set here are what such a surface renders
// with.
void lwo2_surface::reset()
{
    name.clear();
    colorBlocks = {};
    // Clears value, envelope number and block list of the channels together. The non-zero defaults
    // below have to come after this loop, or it would wipe them.
    for (Lwo2Channel* c : {&diffuse, &luminosity, &specularity, &glossiness, &reflection, &transparency,
                           &refractionIndex, &translucency, &reflectionBlur, &transparencyBlur, &colorFilter,
                           &colorHighlight, &additiveTransparency, &bump})
        *c = {};
    diffuse.value = 1.0f;
    glossiness.value = 0.4f;
    refractionIndex.value = 1.0f;
    bump.value = 1.0f;
    for (Lwo2BlockList* l : {&hostBlocks1, &clipMapBlocks, &clipMapBlocks2, &hostBlocks2, &hostBlocks3, &hostBlocks4,
                             &hostBlocks5, &hostBlocks6, &nodeBlocks})
        *l = {};
    vertexColorOpacity = 0;
    vertexColorEnvelope = 0;
    vertexColorMap.clear();
    vertexColorType = 0;
    normalMapName.clear();
    normalMapType = 0;
    color = {0, 0, 0};
    colorEnvelope = 0;
    alphaMode = 2;
    alphaValue = 1.0f;
    smoothingAngle = 0;
    // A value of 1 is the single-sided state: applyToTag sets its flag for anything else.
    sidedness = 1;
    objectData = nullptr;
    photonMultiplier = nullptr;
    surfaceOptions = nullptr;
    giDesaturate = nullptr;
    lightPortal = nullptr;
    hostSurfaceId = hostItemId = 0;
}

// Gives the channels as a table so that callers can loop over them, as usesUvLayer does. The table
// is a member that is refilled on each call, so its pointers refer to this object even if the
// surface was copied from another. The order of the entries is fixed here, and their number must
// equal kChannelCount.
Lwo2Channel* const* lwo2_surface::channels() const
{
    auto* self = const_cast<lwo2_surface*>(this);
    Lwo2Channel* all[kChannelCount] = {&self->diffuse,        &self->luminosity,      &self->specularity,
                                       &self->glossiness,     &self->reflection,      &self->transparency,
                                       &self->refractionIndex, &self->translucency,   &self->reflectionBlur,
                                       &self->transparencyBlur, &self->colorFilter,   &self->colorHighlight,
                                       &self->additiveTransparency, &self->bump};
    std::memcpy(channelTable, all, sizeof all);
    return channelTable;
}

// Both readers add their texture blocks through here, because init() ties the new block to this
// surface. They use the returned reference only until the next block is added, so growth of the
// container does not matter to them.
lwo2_blokdata& lwo2_surface::newBlock()
{
    blocks.emplace_back();
    blocks.back().init(this);
    return blocks.back();
}

// Finds the first "zorv(" in the text and splits what stands before the next closing bracket at
// its first comma. "zorv(a,b)" gives a and b, "zorv(a,b,c)" gives a and "b,c", and "zorv(a)" sets
// the first string and leaves the second alone. With no marker or no closing bracket, or with null
// text, the result is false and both strings stay unchanged. Spaces are kept.
bool commentParameters(const char* text, OwnedString& first, OwnedString& second)
{
    const char* open = text ? std::strstr(text, "zorv(") : nullptr;
    if (!open) return false;
    // Five is the length of "zorv(", so this points just behind the bracket.
    const char* from = open + 5;
    const char* close = std::strchr(from, ')');
    if (!close) return false;
    // The search stops at the closing bracket, so a comma later in the comment is not taken for
    // the separator: "zorv(a) x,y" has one parameter.
    const void* comma = std::memchr(from, ',', size_t(close - from));
    if (comma) {
        first.assignRange(from, static_cast<const char*>(comma));
        second.assignRange(static_cast<const char*>(comma) + 1, close);
    } else {
        first.assignRange(from, close);
    }
    return true;
}

// The result is dropped on purpose of the format: a comment without the marker is an ordinary
// remark and leaves earlier parameters in place.
void lwo2_surface::setCommentParameters(const char* text) { commentParameters(text, commentParam1, commentParam2); }

// Reads the newer form of a surface, in which channels carry envelopes and textures are nested
// BLOK chunks. Sub-chunks may come in any order, and a repeated one overwrites the earlier value,
// except BLOK, which adds a block each time. The blocks are not yet sorted to their channels here;
// sortBlocks does that.
void lwo2_surface::readLwo2Chunks(Lwo2Loader& loader, LwoCursor& data)
{
    PGTextStream* d = loader.dump();
    loader.forEachSubChunk(data, [&](uint32_t id, LwoCursor& c) {
        // The read comes before the test for a dump, so a run without a dump stream stores the
        // same values as one with it.
        auto channel = [&](Lwo2Channel& ch, const char* text, bool withEnvelope) {
            readChannel(c, ch);
            if (!d) return;
            d->print(text).printDouble(ch.value);
            if (withEnvelope) d->print(" envelope: ").printInt32(ch.envelope);
        };
        switch (id) {
        case lwoId("COLR"): {
            Vec3f v = c.vec12();
            colorEnvelope = int32_t(c.vx());
            // Negative components become 0, while values above 1 are kept: (-0.2, 0.5, 1.5) is
            // stored as (0, 0.5, 1.5). The dump below shows the unclamped numbers from the file.
            color = {v.x < 0 ? 0 : v.x, v.y < 0 ? 0 : v.y, v.z < 0 ? 0 : v.z};
            if (d)
                d->print("(").printDouble(v.x).print(",").printDouble(v.y).print(",").printDouble(v.z)
                    .print(")  envelope :").printInt32(colorEnvelope);
            break;
        }
        case lwoId("DIFF"): channel(diffuse, "Diffuse ", true); break;
        case lwoId("LUMI"): channel(luminosity, "Luminosity ", false); break;
        case lwoId("SPEC"): channel(specularity, "Specularity ", false); break;
        case lwoId("GLOS"): channel(glossiness, "Glossiness ", false); break;
        case lwoId("REFL"): channel(reflection, "Reflection ", false); break;
        case lwoId("TRAN"): channel(transparency, "Transparency ", false); break;
        case lwoId("RIND"): channel(refractionIndex, "Refraction index ", false); break;
        case lwoId("TRNL"): channel(translucency, "Translucency ", false); break;
        case lwoId("BUMP"): channel(bump, "Bump strength ", false); break;
        case lwoId("CLRF"): channel(colorFilter, "Color filter ", false); break;
        case lwoId("CLRH"): channel(colorHighlight, "Color highlight ", true); break;
        case lwoId("RBLR"): channel(reflectionBlur, "Reflection blur ", true); break;
        case lwoId("TBLR"): channel(transparencyBlur, "Transparent blur ", true); break;
        case lwoId("SMAN"):
            smoothingAngle = c.f4();
            if (d) d->print("Smoothing ").printDouble(smoothingAngle);
            break;
        case lwoId("SIDE"):
            sidedness = c.u2();
            if (d) d->print(sidedness == 3 ? "Double sided" : "Single sided");
            break;
        case lwoId("ALPH"):
            alphaMode = c.u2();
            alphaValue = c.f4();
            if (d) d->print("alpha ").printInt32(alphaMode).print(" ").printDouble(alphaValue);
            break;
        case lwoId("VCOL"):
            vertexColorOpacity = c.f4();
            vertexColorEnvelope = int32_t(c.vx());
            vertexColorType = c.u4();
            // The map name is last in the chunk, behind opacity, envelope number and type tag, so
            // the four reads cannot be swapped.
            c.s0(vertexColorMap);
            if (d) {
                d->print("Vertex colormap '").print(vertexColorMap.c_str()).print("' opacity ")
                    .printDouble(vertexColorOpacity).print(" envelope:").printInt32(vertexColorEnvelope)
                    .print(" type:").printTag(vertexColorType);
            }
            break;
        case lwoId("NORM"):
            c.s0(normalMapName);
            normalMapType = lwoId("NORM");
            if (d) d->print("Vertex normalmap '").print(normalMapName.c_str()).print("' type:NORM");
            break;
        case lwoId("CMNT"): {
            OwnedString text;
            c.s0(text);
            setCommentParameters(text.c_str());
            if (d) d->print("Comment: ").print(text.c_str());
            break;
        }
        case lwoId("CMAP"):
            if (d) d->print("Clip map");
            break;
        case lwoId("BLOK"):
            newBlock().readChunks(loader, c);
            break;
        default:
            if (d) d->print("Unrecognized surf subhunk");
            break;
        }
    });
}

// Reads the older form, where textures are not nested: a texture chunk opens a block and the T...
// chunks behind it fill that block. The meaning of those chunks therefore depends on their order,
// and current carries this state from one sub-chunk to the next.
void lwo2_surface::readLwobChunks(Lwo2Loader& loader, LwoCursor& data)
{
    PGTextStream* d = loader.dump();
    // Takes up texture settings that arrive before any texture was opened. It is not part of
    // blocks, so such settings vanish when the function returns, and current is never null.
    lwo2_blokdata scratch;
    scratch.init(this);
    lwo2_blokdata* current = &scratch;
    loader.forEachSubChunk(data, [&](uint32_t id, LwoCursor& c) {
        // Turns an integer level into a fraction by the given scale. With 1/255, a stored 128
        // becomes about 0.502 and 255 becomes 1.
        auto percent = [&](Lwo2Channel& ch, const char* text, float scale) {
            ch.value = float(c.u2()) * scale;
            if (d) d->print(text).printDouble(ch.value);
        };
        // The V... chunks hold the fraction as a float and write to the same channels as the
        // integer chunks. If a file has both forms, the one that comes later wins.
        auto plain = [&](Lwo2Channel& ch, const char* text) {
            ch.value = c.f4();
            if (d) d->print(text).printDouble(ch.value);
        };
        // Opens a new block for the given channel tag and makes it the target of the settings that
        // follow. After CTEX, for example, a TSIZ chunk sets the size of the block that sortBlocks
        // later files under COLR. The type name is consumed for the dump alone.
        auto texture = [&](uint32_t channel) {
            OwnedString type;
            c.s0(type);
            current = &newBlock();
            current->channel = channel;
            if (d) d->print("Texture type: ").print(type.c_str());
        };
        switch (id) {
        case lwoId("COLR"): {
            uint8_t r = c.u1(), g = c.u1(), b = c.u1();
            color = {r / 255.0f, g / 255.0f, b / 255.0f};
            if (d) d->print("(").printInt32(r).print(",").printInt32(g).print(",").printInt32(b).print(")");
            break;
        }
        case lwoId("FLAG"): {
            uint16_t flags = c.u2();
            // The bit can only switch to double sided. When it is clear, sidedness keeps the value
            // it had, which is 1 after reset().
            if (flags & 0x100) sidedness = 3;
            if (d) {
                if (flags & 0x100) d->print("Double sided ");
                d->print("Surface flags: ").printUInt32(flags);
            }
            break;
        }
        case lwoId("DIFF"): percent(diffuse, "Diffuse ", 1.0f / 256.0f); break;
        case lwoId("LUMI"): percent(luminosity, "Luminosity ", 1.0f / 255.0f); break;
        case lwoId("SPEC"): percent(specularity, "Specularity ", 1.0f / 255.0f); break;
        case lwoId("REFL"): percent(reflection, "Reflection ", 1.0f / 255.0f); break;
        case lwoId("TRAN"): percent(transparency, "Transparency ", 1.0f / 255.0f); break;
        case lwoId("GLOS"): percent(glossiness, "Glossiness ", 1.0f / 255.0f); break;
        case lwoId("ALPH"): {
            alphaMode = c.u2();
            uint16_t v = c.u2();
            alphaValue = v / 255.0f;
            if (d) d->print("alpha ").printInt32(alphaMode).print(" ").printInt32(v);
            break;
        }
        case lwoId("VDIF"): plain(diffuse, "Diffuse "); break;
        case lwoId("VLUM"): plain(luminosity, "Luminosity "); break;
        case lwoId("VSPC"): plain(specularity, "Specularity "); break;
        case lwoId("VRFL"): plain(reflection, "Reflection "); break;
        case lwoId("VTRN"): plain(transparency, "Transparency "); break;
        case lwoId("RIND"): plain(refractionIndex, "Refraction index "); break;
        case lwoId("SMAN"):
            smoothingAngle = c.f4();
            if (d) d->print("Smoothing ").printDouble(smoothingAngle);
            break;
        case lwoId("CTEX"): texture(lwoId("COLR")); break;
        case lwoId("DTEX"): texture(lwoId("DIFF")); break;
        case lwoId("STEX"): texture(lwoId("SPEC")); break;
        case lwoId("RTEX"): texture(lwoId("REFL")); break;
        case lwoId("TTEX"): texture(lwoId("TRAN")); break;
        case lwoId("BTEX"): texture(lwoId("BUMP")); break;
        case lwoId("TCTR"):
        case lwoId("TSIZ"): {
            Vec3f v = c.vec12();
            (id == lwoId("TCTR") ? current->center : current->size) = v;
            if (d) d->printDouble(v.x).print(",").printDouble(v.y).print(",").printDouble(v.z);
            break;
        }
        case lwoId("TFLG"): {
            uint16_t flags = c.u2();
            // The lowest set bit of the three picks the axis, and 0 stands in when none is set.
            // Flags of 12, which is 8 + 4, give axis 2 and coordinate system 1.
            current->axis = flags & 1 ? 0 : flags & 2 ? 1 : flags & 4 ? 2 : 0;
            current->coordinateSystem = (flags >> 3) & 1;
            current->lwobFlags = flags;
            if (d) d->print("Texture flags:").printUInt32(flags);
            break;
        }
        case lwoId("TIMG"): {
            OwnedString file;
            c.s0(file);
            current->imageIndex = loader.nextLwobImage(file.c_str());
            if (d) d->print("id:").printInt32(current->imageIndex).print(" name:").print(file.c_str());
            break;
        }
        case lwoId("TOPC"):
            current->opacityType = 0;
            current->opacity = c.f4();
            if (d) d->print("type ").printDouble(current->opacity);
            break;
        case lwoId("TAMP"): {
            float amp = c.f4();
            if (d) d->print("Amp:").printDouble(amp);
            break;
        }
        case lwoId("TVAL"):
            for (int k = 0; k < 4; ++k) {
                uint8_t b = c.u1();
                if (d) d->printInt32(b).print(" ");
            }
            break;
        default:
            if (d) d->print("Unrecognized surf subhunk");
            break;
        }
    });
}

// Files the blocks under the channel each one names. The lists hold pointers to the blocks, so
// this belongs after reading has finished. usesUvLayer and applyToTag look at these lists and
// would miss the textures before that.
void lwo2_surface::sortBlocks()
{
    collectChannelBlocks(colorBlocks, *this, lwoId("COLR"));
    collectChannelBlocks(diffuse.list, *this, lwoId("DIFF"));
    collectChannelBlocks(luminosity.list, *this, lwoId("LUMI"));
    collectChannelBlocks(specularity.list, *this, lwoId("SPEC"));
    collectChannelBlocks(reflection.list, *this, lwoId("REFL"));
    collectChannelBlocks(transparency.list, *this, lwoId("TRAN"));
    collectChannelBlocks(glossiness.list, *this, lwoId("GLOS"));
    collectChannelBlocks(refractionIndex.list, *this, lwoId("RIND"));
    collectChannelBlocks(translucency.list, *this, lwoId("TRNL"));
    collectChannelBlocks(bump.list, *this, lwoId("BUMP"));
    collectChannelBlocks(clipMapBlocks, *this, lwoId("CMAP"));
}

namespace {

// Projection 5 is what counts as UV mapped. The two negative counts are special marks that also
// count as UV use, without a look at the blocks.
bool listUsesUv(const Lwo2BlockList& list)
{
    if (list.count == -1 || list.count == -2) return true;
    for (const lwo2_blokdata* b : list.blocks)
        if (b && b->projection == 5) return true;
    return false;
}

}  // namespace

// Answers with one flag bit or 0 and stops at the first list that needs UVs. The colour list and
// the host lists are checked apart from the channels, as they are not in the table of channels().
uint32_t lwo2_surface::usesUvLayer() const
{
    if (listUsesUv(colorBlocks)) return 0x20000;
    Lwo2Channel* const* all = channels();
    for (int k = 0; k < kChannelCount; ++k)
        if (listUsesUv(all[k]->list)) return 0x20000;
    for (const Lwo2BlockList* l : {&hostBlocks1, &clipMapBlocks, &clipMapBlocks2, &hostBlocks2, &hostBlocks3,
                                   &hostBlocks4, &hostBlocks5, &hostBlocks6, &nodeBlocks})
        if (listUsesUv(*l)) return 0x20000;
    return 0;
}

// Uses the same bit as usesUvLayer, but looks at the blocks of one texture data object directly
// instead of going through sorted lists. Null data gives 0.
uint32_t lwoSurfacesClipMapFlag(const Lwo2TextureData* textureData)
{
    if (!textureData) return 0;
    for (const lwo2_blokdata& b : textureData->blocks)
        if (b.projection == 5) return 0x20000;
    return 0;
}

// Carries the surface settings over to a mesh tag. Flags are only added, so bits already set in
// the tag survive, and the normals stay as they are unless the surface names a normal map and
// there is an object source to search. Needs the block lists from sortBlocks.
void lwo2_surface::applyToTag(Mesh::TagInfo& tag, OsBase* objectSource, bool needAirPolys) const
{
    // The angle is in radians, as std::cos takes it: 1.0472, or 60 degrees, gives about 0.5. An
    // angle of 0 or less gives 1, the cosine of no bend at all.
    tag.smoothingCos = smoothingAngle > 0 ? std::cos(smoothingAngle) : 1.0f;
    if (sidedness != 1) tag.tagFlags |= 0x20;
    // A texture on the channel or a node block counts as transparent even when the plain value is
    // 0, because either may change the result at render time.
    const bool transparent = !transparency.list.blocks.empty() || transparency.value != 0 || !nodeBlocks.blocks.empty();
    // A transparent surface gets the same flag as a double-sided one, unless the caller asks for
    // air polygons.
    if (transparent && !needAirPolys) tag.tagFlags |= 0x20;
    if (surfaceOptions && !surfaceOptions->visible()) tag.tagFlags |= 0x10;
    if (usesUvLayer()) tag.tagFlags |= 0x02;
    if (!normalMapName.isEmpty() && objectSource) {
        // Vertex maps are looked up by type and name together, so a map called "soft" is searched
        // as "NORM:soft".
        std::string entry = std::string("NORM:") + normalMapName.c_str();
        tag.tagNormals = objectSource->findVertexMap(entry.c_str());
    }
}

// The pool holds one reference to each envelope. The pointers in lookup are borrowed from it and
// must not be released as well.
Lwo2SurfaceInfo::~Lwo2SurfaceInfo()
{
    for (Envelope* e : envelopePool) e->release();
}

// Builds a map with one element per corner from a map that is addressed through corner indices,
// and keeps it for later calls. The cache goes by name alone, so a name must stand for the same
// corners and values throughout the life of this object. The returned pointer is borrowed from the
// cache. A failed attempt is not stored, so the next call tries again.
VertexMap* Lwo2SurfaceInfo::cornerMap(const std::string& name, const ObjectRef& corners,
                                      const ObjectRef& values) const
{
    auto it = cornerMaps.find(name);
    if (it != cornerMaps.end()) return static_cast<VertexMap*>(it->second.targetObject());
    auto* ids = dynamic_cast<VertexIdMap*>(corners.targetObject());
    auto* from = dynamic_cast<VertexMap*>(values.targetObject());
    if (!ids || !from || from->dimension() < 2) return nullptr;
    VertexMap* out = from->newEmpty();
    if (!out) return nullptr;
    // Takes charge of the new map before the resize, so the early return there needs no clean-up
    // of its own.
    ObjectRef hold;
    hold.assignCounted(out);
    if (!out->resize(from->dimension(), ids->count)) return nullptr;
    // The first entry of a row is the index of the source element: if row 3 starts with 17,
    // element 3 becomes a copy of source element 17. Rows that are missing or point past the
    // source are left as resize made them.
    for (uint64_t k = 0; k < ids->count; ++k) {
        const uint64_t* row = ids->row(k);
        if (row && *row < from->count) out->copyElement(k, *from, *row);
    }
    cornerMaps[name] = hold;
    return out;
}

// Builds the index on the first call, so the pool has to be complete by then; envelopes added
// later are not found. Indices of 0 and below are left out, which fits 0 meaning no envelope.
// Returns null for an unknown number.
const Envelope* Lwo2SurfaceInfo::envelope(int32_t n)
{
    if (!lookupBuilt) {
        for (Envelope* e : envelopePool)
            if (e->index > 0) lookup[e->index] = e;  // a later one of an index wins
        lookupBuilt = true;
    }
    auto it = lookup.find(n);
    return it == lookup.end() ? nullptr : it->second;
}

// Overwrites the value in place. With number 0 or an unknown envelope it keeps what was loaded
// from the file.
void Lwo2SurfaceInfo::evaluateScalar(int32_t ref, float time, float& value)
{
    if (ref == 0) return;
    if (const Envelope* e = envelope(ref)) value = e->evaluate(time, 0);
}

// A vector uses three envelopes with consecutive numbers: 5 means 5 for x, 6 for y and 7 for z.
void Lwo2SurfaceInfo::evaluateVector(int32_t ref, float time, Vec3f& value)
{
    if (ref == 0) return;
    // Each component keeps its value when its own envelope is missing.
    evaluateScalar(ref, time, value.x);
    // The limits keep ref + 1 and ref + 2 from overflowing a signed integer.
    if (ref < INT32_MAX) evaluateScalar(ref + 1, time, value.y);
    if (ref < INT32_MAX - 1) evaluateScalar(ref + 2, time, value.z);
}

namespace {

// The position and frame of a scene item at a time, through its parents.
bool itemMotion(AnimObjectLwBase* item, float time, Vec3f& position, Mat3f& frame)
{
    // A null item or one of another class fails the cast, and the two outputs are then not
    // written. Callers may use them only after a true result.
    auto* moving = dynamic_cast<AnimObjectLw*>(item);
    if (!moving) return false;
    moving->worldMotionAt(time, position, frame);
    return true;
}

}  // namespace

// Sets the surfaces to their state at one time. Results are written over the stored values and do
// not build on them, so calls for different times can come in any order. Scene and placement may
// be null; the gradient inputs that need them then get no reference.
void Lwo2SurfaceInfo::evaluateAt(float time, const Placement* placement, AnimSceneLW* scene)
{
    for (lwo2_surface* s : surfaces) {
        if (!s) continue;
        evaluateVector(s->colorEnvelope, time, s->color);
        evaluateScalar(s->vertexColorEnvelope, time, s->vertexColorOpacity);
        for (Lwo2Channel* c : {&s->diffuse, &s->glossiness, &s->luminosity, &s->reflection, &s->refractionIndex,
                               &s->specularity, &s->translucency, &s->transparency, &s->reflectionBlur,
                               &s->transparencyBlur, &s->colorFilter, &s->colorHighlight, &s->bump})
            evaluateScalar(c->envelope, time, c->value);
        for (lwo2_blokdata& b : s->blocks) {
            evaluateVector(b.centerEnvelope, time, b.center);
            evaluateScalar(b.opacityEnvelope, time, b.opacity);
            evaluateVector(b.rotationEnvelope, time, b.rotation);
            evaluateVector(b.sizeEnvelope, time, b.size);
            evaluateScalar(b.amplitudeEnvelope, time, b.amplitude);
            evaluateScalar(b.heightWrapEnvelope, time, b.heightWrapAmount);
            evaluateScalar(b.widthWrapEnvelope, time, b.widthWrapAmount);
            // Cleared for each evaluation, so a block whose item is not found does not keep the
            // direction from an earlier time.
            b.direction = {0, 0, 0};
            Vec3f position;
            Mat3f frame;
            // The name is looked up just for the inputs that refer to a named item: 4 and 6 to 9.
            // Input 5 uses the scene's current camera instead.
            AnimObjectLwBase* named =
                scene && b.gradientInput >= 4 && b.gradientInput <= 9 && b.gradientInput != 5
                    ? scene->findBySourceName(b.itemName.c_str())
                    : nullptr;
            if (b.gradientInput == 4) {
                // A light's direction (distant lights) or position; nothing
                // for an item that is no light.
                AnimLwLight* light = named ? named->asLight() : nullptr;
                if (light && itemMotion(light, time, position, frame)) {
                    if (light->lightType == 0) {
                        Vec3f d = frame.row(2);
                        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                        // Normalised so that the length does not enter the gradient. A zero vector
                        // is passed on as it is, to avoid a division by zero.
                        b.direction = length > 0 ? d * (1.0f / length) : d;
                        b.referenceIsPoint = 0;
                    } else {
                        b.direction = position;
                    }
                }
            } else if (b.gradientInput == 5) {
                if (scene && scene->currentCamera && itemMotion(scene->currentCamera, time, position, frame))
                    b.direction = position;
            } else if (b.gradientInput >= 6 && b.gradientInput <= 9) {
                if (named && itemMotion(named, time, position, frame)) b.direction = position;
            } else if (b.gradientInput >= 10 && b.gradientInput <= 13 && placement) {
                // Inputs 10 to 13 refer to the object itself: the reference point is its local
                // origin in world space.
                b.direction = placement->toWorld(Vec3f{0, 0, 0});
                const float scale[3] = {placement->scale.x, placement->scale.y, placement->scale.z};
                for (int i = 0; i < 3; ++i) {
                    // Each axis is a row of the rotation times the scale of that axis. A row of
                    // (0, 1, 0) with a scale of 2 gives (0, 2, 0).
                    const Vec3f& r = placement->rotation[i];
                    b.axes[i][0] = scale[i] * r.x;
                    b.axes[i][1] = scale[i] * r.y;
                    b.axes[i][2] = scale[i] * r.z;
                }
            }
        }
    }
}
