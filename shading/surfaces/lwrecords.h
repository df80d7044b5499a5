// The records a running LightWave host's node, texture and shader plug-ins
// read and write. Their byte layout is the host's, so every field sits at a
// fixed offset, checked below, and pointers take 8-byte slots: the same
// layout holds in 32-bit builds.
#pragma once

#include <cstddef>
#include <cstdint>

// A pointer in an 8-byte slot.
template <class T>
union LwPtr {
    // In a 32-bit build p covers only four of the slot's eight bytes. The fills therefore write
    // slot = 0 first and p second; with p alone the other four bytes would keep stale data.
    T* p;
    uint64_t slot;
};
static_assert(sizeof(LwPtr<void>) == 8, "a pointer slot is 8 bytes");

struct LwFrame;
struct TraceState;

// Flags of the node and shader records.
enum : uint32_t {
    // The ray fill raises this where the shading normal points along the ray, and also where
    // exactly one of two side bits in the context's flags is set.
    LWF_BACK_SIDE = 4,
    // Raised when the context's weight is zero or negative.
    LWF_NO_WEIGHT = 8,
    LWF_REFUSES_LIGHT = 0x10,
    // Tells that the fill negated the geometric and working normals of a back-side hit; it is not
    // raised when the record already carries LWF_KEEP_NORMALS.
    LWF_BACK_FLIPPED = 0x20,
    LWF_KEEP_NORMALS = 0x40,
    // Raised instead of writing sourceItem, when bit 0 of the record's flags is clear and the
    // trace depth is at most 1.
    LWF_PRIMARY = 0x200,
};

// Filled for the host's node-graph textures.
struct LwNodeRecord {
    // Whole part of the image sample position; subPixelX and subPixelY take the fraction, so 10.25
    // splits into 10 and 0.25.
    int32_t pixelX, pixelY;
    // The hit in the space of the host object's placement; equal to worldPoint when the map names
    // no host object.
    double objectPoint[3];
    double worldPoint[3];
    double geometricNormal[3];
    double workingNormal[3];
    // Copied after any back-side flip, so it starts out equal to workingNormal.
    double workingNormalCopy[3];
    double rayOrigin[3];
    double distance;
    // Half the longer of the two ray differentials at the hit; without differentials the fill
    // leaves the earlier value.
    double spotSize;
    // Absolute value of the shading normal's dot product with the ray direction, so it does not
    // tell the side; the flags do.
    double cosine;
    double sideWeight;
    // Row by row, element (i, j) at 3 * i + j: the placement's rotation rows times the scale.
    // worldToObject is its inverse as long as no scale is zero.
    double objectToWorld[9];
    double worldToObject[9];
    // Holds the later fields in place: worldToObject ends at byte 328, and these 48 bytes bring
    // depth to 376.
    double hostReserved0[6];
    int32_t depth;
    int32_t pad0;
    uint64_t sourceItem;
    uint64_t hostValue;
    uint64_t hostReserved1;
    // Four corners for a triangle hit: the fourth repeats the first vertex and has weight 0, so a
    // weighted sum over all four still gives the triangle's value.
    uint64_t vertexIds[4];
    float weights[4];
    // Four corners of x, y, z each, the fourth a copy of the first; all zero when the hit has no
    // shape.
    float vertexPositions[12];
    uint64_t polygonId;
    uint64_t hostReserved2;
    int32_t sampleIndex;
    uint32_t flags;
    LwPtr<TraceState> traceState;
    double hostReserved3[3];
    double subPixelX, subPixelY;
    double direction[3];
    double hostReserved4[2];
    LwPtr<LwFrame> frame;
    double hostReserved5[4];
    uint64_t shapeValue;
    LwPtr<void> caller;
};

// Filled for procedural texture layers.
struct LwTextureRecord {
    // Many names match the node record but sit at other bytes, so the common fill must go field by
    // field and never copy one record onto another.
    double objectPoint[3];
    double worldPoint[3];
    double hostReserved0[3];
    double geometricNormal[3];
    double workingNormal[3];
    double direction[3];
    double sideWeight;
    double hostReserved1;
    double spotSize;
    double rayOrigin[3];
    double distance;
    double cosine;
    double objectToWorld[9];
    double worldToObject[9];
    uint64_t hostValue;
    uint64_t hostReserved2;
    uint64_t vertexIds[4];
    float weights[4];
    float vertexPositions[12];
    int32_t pad0;
    // Dominant axis of the geometric normal, here in the object's space and in worldAxis in the
    // world's; a rotated object can have two different ones.
    int32_t objectAxis;
    int32_t worldAxis;
    int32_t hostReserved3[9];
    LwPtr<LwFrame> frame;
    uint64_t polygonId;
};

// Filled for shader plug-ins, changed by them, then shaded by the engine.
struct LwShaderRecord {
    // Starts as a copy of a surface template, or zeroed without one; then channel textures, the
    // hit fill and the plug-ins write into it in that order before it is shaded.
    int32_t pixelX, pixelY;
    double objectPoint[3];
    double worldPoint[3];
    double geometricNormal[3];
    double spotSize;
    double rayOrigin[3];
    double distance;
    double cosine;
    double objectToWorld[9];
    double worldToObject[9];
    uint64_t hostValue;
    uint64_t hostReserved0;
    double workingNormal[3];
    double colour[3];
    double luminosity;
    double diffuse;
    double specular;
    double mirror;
    double transparency;
    double refractionIndex;
    double glossiness;
    double hostReserved1[4];
    uint32_t flags;
    int32_t depth;
    uint64_t sourceItem;
    double workingNormalCopy[3];
    double bump;  // the common fill puts the side weight here
    double translucency;
    double colourHighlight;
    double colourFilter;
    double additiveTransparency;
    double hostReserved2;
    uint64_t vertexIds[4];
    float weights[4];
    float vertexPositions[12];
    uint64_t polygonId;
    // Share of replacementColour in the result. From 1 upwards the lights and rays are skipped
    // altogether; at 0 or below the replacement has no effect.
    double replacement;
    double replacementColour[3];
    // Above 0 the mirror part takes the blurred reflection instead of the sharp one;
    // refractionBlur does the same for the glass.
    double reflectionBlur;
    double refractionBlur;
    double hostReserved3[2];
    int32_t sampleIndex;
    int32_t pad0;
    // These four colours tint their parts only when the channel fill reports a texture for them,
    // so values that come from the template alone have no effect on the shading.
    double diffuseColour[3];
    double specularColour[3];
    double transparencyColour[3];
    double reflectionColour[3];
    double hostReserved4;
    LwPtr<TraceState> traceState;
    double hostReserved5[3];
    double subPixelX, subPixelY;
    double hostReserved6;
    double direction[3];
    double hostReserved7[2];
    LwPtr<LwFrame> frame;
    double hostReserved8[2];
    uint64_t shapeValue;
    LwPtr<void> caller;
    double hostReserved9[3];
};

// Stops the build when a field moves. The host reads by byte position, so a shifted field would
// otherwise compile and hand over wrong values.
#define LW_AT(R, f, o) static_assert(offsetof(R, f) == (o), #R "::" #f " sits at byte " #o)
LW_AT(LwNodeRecord, pixelY, 4);
LW_AT(LwNodeRecord, objectPoint, 8);
LW_AT(LwNodeRecord, worldPoint, 32);
LW_AT(LwNodeRecord, geometricNormal, 56);
LW_AT(LwNodeRecord, workingNormal, 80);
LW_AT(LwNodeRecord, workingNormalCopy, 104);
LW_AT(LwNodeRecord, rayOrigin, 128);
LW_AT(LwNodeRecord, distance, 152);
LW_AT(LwNodeRecord, spotSize, 160);
LW_AT(LwNodeRecord, cosine, 168);
LW_AT(LwNodeRecord, sideWeight, 176);
LW_AT(LwNodeRecord, objectToWorld, 184);
LW_AT(LwNodeRecord, worldToObject, 256);
LW_AT(LwNodeRecord, depth, 376);
LW_AT(LwNodeRecord, sourceItem, 384);
LW_AT(LwNodeRecord, hostValue, 392);
LW_AT(LwNodeRecord, vertexIds, 408);
LW_AT(LwNodeRecord, weights, 440);
LW_AT(LwNodeRecord, vertexPositions, 456);
LW_AT(LwNodeRecord, polygonId, 504);
LW_AT(LwNodeRecord, sampleIndex, 520);
LW_AT(LwNodeRecord, flags, 524);
LW_AT(LwNodeRecord, traceState, 528);
LW_AT(LwNodeRecord, subPixelX, 560);
LW_AT(LwNodeRecord, subPixelY, 568);
LW_AT(LwNodeRecord, direction, 576);
LW_AT(LwNodeRecord, frame, 616);
LW_AT(LwNodeRecord, shapeValue, 656);
LW_AT(LwNodeRecord, caller, 664);
// The last field, caller, starts at 664 and takes 8 bytes, which gives 672 with no padding at the
// end.
static_assert(sizeof(LwNodeRecord) == 672, "node record size");

LW_AT(LwTextureRecord, objectPoint, 0);
LW_AT(LwTextureRecord, worldPoint, 24);
LW_AT(LwTextureRecord, geometricNormal, 72);
LW_AT(LwTextureRecord, workingNormal, 96);
LW_AT(LwTextureRecord, direction, 120);
LW_AT(LwTextureRecord, sideWeight, 144);
LW_AT(LwTextureRecord, spotSize, 160);
LW_AT(LwTextureRecord, rayOrigin, 168);
LW_AT(LwTextureRecord, distance, 192);
LW_AT(LwTextureRecord, cosine, 200);
LW_AT(LwTextureRecord, objectToWorld, 208);
LW_AT(LwTextureRecord, worldToObject, 280);
LW_AT(LwTextureRecord, hostValue, 352);
LW_AT(LwTextureRecord, vertexIds, 368);
LW_AT(LwTextureRecord, weights, 400);
LW_AT(LwTextureRecord, vertexPositions, 416);
LW_AT(LwTextureRecord, objectAxis, 468);
LW_AT(LwTextureRecord, worldAxis, 472);
LW_AT(LwTextureRecord, frame, 512);
LW_AT(LwTextureRecord, polygonId, 520);
static_assert(sizeof(LwTextureRecord) == 528, "texture record size");

LW_AT(LwShaderRecord, pixelY, 4);
LW_AT(LwShaderRecord, objectPoint, 8);
LW_AT(LwShaderRecord, worldPoint, 32);
LW_AT(LwShaderRecord, geometricNormal, 56);
LW_AT(LwShaderRecord, spotSize, 80);
LW_AT(LwShaderRecord, rayOrigin, 88);
LW_AT(LwShaderRecord, distance, 112);
LW_AT(LwShaderRecord, cosine, 120);
LW_AT(LwShaderRecord, objectToWorld, 128);
LW_AT(LwShaderRecord, worldToObject, 200);
LW_AT(LwShaderRecord, hostValue, 272);
LW_AT(LwShaderRecord, workingNormal, 288);
LW_AT(LwShaderRecord, colour, 312);
LW_AT(LwShaderRecord, luminosity, 336);
LW_AT(LwShaderRecord, diffuse, 344);
LW_AT(LwShaderRecord, specular, 352);
LW_AT(LwShaderRecord, mirror, 360);
LW_AT(LwShaderRecord, transparency, 368);
LW_AT(LwShaderRecord, refractionIndex, 376);
LW_AT(LwShaderRecord, glossiness, 384);
LW_AT(LwShaderRecord, flags, 424);
LW_AT(LwShaderRecord, depth, 428);
LW_AT(LwShaderRecord, sourceItem, 432);
LW_AT(LwShaderRecord, workingNormalCopy, 440);
LW_AT(LwShaderRecord, bump, 464);
LW_AT(LwShaderRecord, translucency, 472);
LW_AT(LwShaderRecord, colourHighlight, 480);
LW_AT(LwShaderRecord, colourFilter, 488);
LW_AT(LwShaderRecord, additiveTransparency, 496);
LW_AT(LwShaderRecord, vertexIds, 512);
LW_AT(LwShaderRecord, weights, 544);
LW_AT(LwShaderRecord, vertexPositions, 560);
LW_AT(LwShaderRecord, polygonId, 608);
LW_AT(LwShaderRecord, replacement, 616);
LW_AT(LwShaderRecord, replacementColour, 624);
LW_AT(LwShaderRecord, reflectionBlur, 648);
LW_AT(LwShaderRecord, refractionBlur, 656);
LW_AT(LwShaderRecord, sampleIndex, 680);
LW_AT(LwShaderRecord, diffuseColour, 688);
LW_AT(LwShaderRecord, specularColour, 712);
LW_AT(LwShaderRecord, transparencyColour, 736);
LW_AT(LwShaderRecord, reflectionColour, 760);
LW_AT(LwShaderRecord, traceState, 792);
LW_AT(LwShaderRecord, subPixelX, 824);
LW_AT(LwShaderRecord, subPixelY, 832);
LW_AT(LwShaderRecord, direction, 848);
LW_AT(LwShaderRecord, frame, 888);
LW_AT(LwShaderRecord, shapeValue, 912);
LW_AT(LwShaderRecord, caller, 920);
// caller ends at 928, and the three reserved doubles after it bring the size to 952.
static_assert(sizeof(LwShaderRecord) == 952, "a surface template fills the whole shader record");
#undef LW_AT
