// The records a LightWave object file fills besides its geometry: clips,
// texture layers, surfaces and the per-object surface information with its
// envelopes.
//
// Conventions:
// - An envelope reference is 0 for none or the index n of an ENVL chunk; a
//   vector reference n stands for the envelopes n, n + 1 and n + 2. A
//   reference to an index no ENVL chunk gave leaves its value as it is.
// - Texture layers and surfaces live in pools of their owners and are never
//   deleted alone.
// - Nothing here locks: records belong to the thread that loads and updates
//   the object.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation/envelope.h"
#include "core/autoobject.h"
#include "core/strings.h"
#include "core/vecmath.h"
#include "geometry/mesh/mesh.h"

class AnimSceneLW;
class Lwo2Loader;
class OsBase;
class SurfaceExtHolder;
class SurfaceOptionsData;
class GIDesaturateData;
class SkyportalLightData;
class XSurfacePhotonMultiplier;
struct LwoCursor;
struct Placement;

// One image reference of an object file.
class lwo2_clip {
public:
    OwnedString name;
    OwnedString displayName;  // what lists and pickers show (AnimSceneLW::nameClips)
    // Filled by the clip resolution of the object loading.
    uint64_t resolved[2] = {0, 0};
    ObjectRef image;
    int32_t clipNumber = 0;
    uint32_t clipKind = 0;
    int32_t referencedClip = 0;
    int32_t clipFlags = 0;
    int32_t sequence = 0;  // an image sequence's value shown in its display name
};

class lwo2_surface;

// A channel's texture layers, enabled and in ordinal order.
struct Lwo2BlockList {
    std::vector<class lwo2_blokdata*> blocks;
    // -1 and -2 are host markers that count as UV layers.
    int32_t count = 0;
};

struct Lwo2Channel {
    Lwo2BlockList list;
    int32_t envelope = 0;
    float value = 0;
};

// One texture layer.
class lwo2_blokdata {
public:
    enum : uint8_t { kindImage = 0, kindGradient = 1, kindProcedural = 2, kindShader = 3 };

    lwo2_blokdata() = default;
    lwo2_blokdata(const lwo2_blokdata&) = delete;
    lwo2_blokdata& operator=(const lwo2_blokdata&) = delete;

    // The defaults of a new layer of `owner`.
    void init(lwo2_surface* owner);
    // The BLOK sub-chunks (the header sub-chunk and the rest).
    void readChunks(Lwo2Loader& loader, LwoCursor& data);
    // FKEY: `count` keys of five values, from the cursor (file form) or,
    // with `text`, as numbers of a scene file (at most `count` keys when it
    // is positive; keys go on while a digit follows a key). The text cursor
    // is left after the last number read.
    void readGradientKeys(int32_t count, LwoCursor* cursor, const char** text);
    // IKEY: shape values in the same two forms.
    void readGradientShapes(int32_t count, LwoCursor* cursor, const char** text);
    // The gradient keys, made on first use; null without memory.
    Envelope4* keyedGradient();

    float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3f direction{0, 0, 0};
    Vec3f center{0, 0, 0};
    Vec3f size{1, 1, 1};
    Vec3f rotation{0, 0, 0};
    ObjectRef gradientKeys;  // Envelope4
    OwnedString itemName;
    lwo2_surface* owner = nullptr;
    OwnedString functionName;
    OwnedString ordinal;
    OwnedString vertexMapName;
    OwnedString referenceObject;
    int32_t imageIndex = -1;
    uint32_t channel = 0;
    float opacity = 1.0f;
    int32_t opacityEnvelope = 0;
    uint16_t opacityType = 0;
    float amplitude = 1.0f;
    int32_t amplitudeEnvelope = 0;
    float widthWrapAmount = 1.0f, heightWrapAmount = 1.0f;
    int32_t widthWrapEnvelope = 0, heightWrapEnvelope = 0;
    uint16_t widthWrap = 0, heightWrap = 0;
    uint16_t enabled = 1;
    uint16_t negative = 0;
    uint16_t projection = 0;
    uint16_t coordinateSystem = 0;
    int32_t lwobFlags = 0;
    int32_t centerEnvelope = 0, sizeEnvelope = 0, rotationEnvelope = 0;
    float antialiasStrength = 1.0f;
    float stickyTime = 0;
    uint8_t axis = 0;
    uint8_t layerKind = 0;
    uint8_t antialiasFlags = 0;
    uint8_t stickyOn = 0;
    int8_t gradientInput = -1;
    uint8_t referenceIsPoint = 1;

private:
    void readHeader(Lwo2Loader& loader, LwoCursor& data);
    void readMapping(Lwo2Loader& loader, LwoCursor& data);
    void readShaderData(Lwo2Loader& loader, LwoCursor& data);
};

// The index of a gradient input name, -1 for any other.
int32_t gradientInputIndex(const char* name);
// The enabled layers of `surface` on `channel`, sorted by ordinal (in file
// order when any of them has none).
void collectChannelBlocks(Lwo2BlockList& list, lwo2_surface& surface, uint32_t channel);

// The texture layers a scene file gives outside any object.
class Lwo2TextureData : public autoobject {
public:
    std::deque<lwo2_blokdata> blocks;
    std::vector<lwo2_blokdata*> sorted;
    int32_t sortedCount = 0;

    // The enabled layers in list order, sorted by ordinal when each has one.
    void sortBlocks();
};

class lwo2_surfacename {
public:
    virtual ~lwo2_surfacename() = default;
    OwnedString name;
};

class lwo2_surface : public lwo2_surfacename {
public:
    lwo2_surface() = default;
    lwo2_surface(const lwo2_surface&) = delete;
    lwo2_surface& operator=(const lwo2_surface&) = delete;

    virtual int compare(const lwo2_surface& other) const;
    virtual bool less(const lwo2_surface& other) const { return compare(other) < 0; }
    virtual bool equal(const lwo2_surface& other) const { return compare(other) == 0; }
    // Takes the plug-in data blocks the store files under this surface (and
    // the object's block under `objectKey`, 0 for none); fields without a
    // block stay.
    virtual void attachPluginData(SurfaceExtHolder* store, uint64_t objectKey);
    virtual void reset();

    // The SURF sub-chunks after the name and source (LWO2), or after the
    // name (LWOB).
    void readLwo2Chunks(Lwo2Loader& loader, LwoCursor& data);
    void readLwobChunks(Lwo2Loader& loader, LwoCursor& data);
    // The surface's mesh-level settings into its tag. `needAirPolys` is the
    // object's "airPolys" option (transparent surfaces then stay one-sided).
    void applyToTag(Mesh::TagInfo& tag, OsBase* objectSource, bool needAirPolys = false) const;
    // 0x20000 when any layer of any list uses the UV projection, else 0.
    uint32_t usesUvLayer() const;
    // The block lists and channels in a fixed order, for the walks over all.
    void sortBlocks();
    // Stores the parameters of a "zorv(a,b)" comment.
    void setCommentParameters(const char* text);

    int64_t tagIndex = -1;
    OwnedString commentParam1, commentParam2;
    Lwo2BlockList colorBlocks;
    Lwo2Channel diffuse, luminosity, specularity, glossiness, reflection, transparency, refractionIndex,
        translucency, reflectionBlur, transparencyBlur, colorFilter, colorHighlight, additiveTransparency, bump;
    Lwo2BlockList hostBlocks1, clipMapBlocks, clipMapBlocks2, hostBlocks2, hostBlocks3, hostBlocks4, hostBlocks5,
        hostBlocks6, nodeBlocks;
    float vertexColorOpacity = 0;
    int32_t vertexColorEnvelope = 0;
    OwnedString vertexColorMap;
    uint32_t vertexColorType = 0;
    OwnedString normalMapName;
    uint32_t normalMapType = 0;
    Vec3f color{0, 0, 0};
    int32_t colorEnvelope = 0;
    int32_t alphaMode = 2;
    float alphaValue = 1.0f;
    float smoothingAngle = 0;
    uint16_t sidedness = 1;
    const class SurfaceExtLinkable* objectData = nullptr;
    const XSurfacePhotonMultiplier* photonMultiplier = nullptr;
    const SurfaceOptionsData* surfaceOptions = nullptr;
    const GIDesaturateData* giDesaturate = nullptr;
    const SkyportalLightData* lightPortal = nullptr;
    std::deque<lwo2_blokdata> blocks;
    uint64_t hostSurfaceId = 0, hostItemId = 0;

    // The fourteen channels, in record order.
    Lwo2Channel* const* channels() const;
    static constexpr int kChannelCount = 14;

private:
    lwo2_blokdata& newBlock();
    mutable Lwo2Channel* channelTable[kChannelCount] = {};
};

// Comment parameters: the text after "zorv(" up to the next ")", split at
// its first comma; nothing without the closing parenthesis.
bool commentParameters(const char* text, OwnedString& first, OwnedString& second);
// 0x20000 when any layer of the scene's texture data uses the UV projection.
uint32_t lwoSurfacesClipMapFlag(const Lwo2TextureData* textureData);

// The surfaces and envelopes of one object.
class Lwo2SurfaceInfo : public autoobject {
public:
    ~Lwo2SurfaceInfo() override;

    // Every animated surface and layer value at `time` (seconds). The
    // placement gives the pivot-point gradients their frame; the scene finds
    // the items that gradients name (none without one).
    void evaluateAt(float time, const Placement* placement, AnimSceneLW* scene);
    // The envelope of index n, or null.
    const Envelope* envelope(int32_t n);

    size_t surfaceCount() const { return surfacePool.size(); }

    std::deque<lwo2_surface> surfacePool;
    std::vector<Envelope*> envelopePool;
    std::vector<lwo2_surface*> surfaces;
    // The images of the object's still clips by clip number (Bitmap).
    std::map<int32_t, ObjectRef> clipImages;
    // The object's clips with their display names and images, found by
    // name as the scene's own clips are.
    std::vector<std::unique_ptr<lwo2_clip>> clips;
    // The values of a map (`values`, per point or per corner) in three rows
    // per triangle through the source's corner indices (`corners`), kept
    // here under the map's name; null when either is missing.
    VertexMap* cornerMap(const std::string& name, const ObjectRef& corners, const ObjectRef& values) const;

private:
    void evaluateScalar(int32_t ref, float time, float& value);
    void evaluateVector(int32_t ref, float time, Vec3f& value);

    // Envelope index to envelope, built on first need; a map keeps it
    // sparse whatever indices the file names.
    std::map<int32_t, Envelope*> lookup;
    bool lookupBuilt = false;
    mutable std::map<std::string, ObjectRef> cornerMaps;
};
