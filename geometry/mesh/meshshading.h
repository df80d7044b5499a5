// What a mesh's surface tags ask of the shading objects they point at.
//
// Surfaces, blends and textures are only held (plain pointers, owned by the
// scene's pool). Shader nodes are counted; the mesh asks a node three
// things: its emitter answer, its capability word and whether it changed
// since a date. The node graph derives its classes from MShaderNode.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/dirtmoddate.h"

class Surface;
class Blend;
class Texture;

// Strength and identifier of a light-emitting tag; strength 0 means none.
struct EmitterInfo {
    float strength = 0.0f;
    int32_t id = 0;
};

class MShaderNode : public autoobject, public DirtModDateCachedVirtual {
public:
    ~MShaderNode() override;
    // Flag bit of sideFlags: the node shades both sides, so the polygons of
    // its tags are built double-sided.
    static constexpr uint32_t SideTwoSided = 0x20000;

    virtual uint32_t shadingFlags();
    virtual uint32_t sideFlags();
    virtual void emissionInfo(EmitterInfo& out);
    // Default: leaves the query as it is (a node without inputs of its own).
    void check(ChangeQuery& query) override;
};
