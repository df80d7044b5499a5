#include "commands/cmd_textures.h"

#include <new>

#include "core/strings.h"
#include "engine/rendersettings.h"
#include "engine/scripthost.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/zinstance.h"
#include "geometry/mesh/meshshading.h"
#include "geometry/mesh/vertexmap.h"
#include "image/bitmap.h"
#include "raytrace/scene/objectholder.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/textures/blends.h"
#include "shading/textures/mappings.h"
#include "shading/textures/texture.h"
#include "shading/textures/textures_bitmap.h"
#include "shading/textures/vertexmapping.h"

namespace {

// Fixed indexes of the keyword lists these commands read.
constexpr int32_t kwTexture = 15;
constexpr int32_t kwMapping = 16;
constexpr int32_t kwBlend = 20;

// Render-initialisation flag of the bitmaps of level-of-detail textures.
constexpr uint32_t kLodInitFlag = 0x100;

// The group the object is built in; while executing, a missing group is an error.
ObjectHolder* targetGroup(ZorvScriptParser& p)
{
    ObjectHolder* g = p.isExecuting() ? p.currentObjectHolder() : nullptr;
    if (!g && p.isExecuting()) p.reportError("No current object group");
    return g;
}

// Constructs a T in place in the group's pool; null (with "No memory"
// recorded) when the pool is exhausted.
template <class T, class... Args>
T* poolNew(ZorvScriptParser& p, ObjectHolder* g, Args&&... args)
{
    void* mem = g->shapeStore.allocate(sizeof(T), unsigned(alignof(T) < 8 ? 8 : alignof(T)));
    if (!mem) {
        p.reportErrorCode(parseNoMemory);
        return nullptr;
    }
    return new (mem) T(static_cast<Args&&>(args)...);
}

// A shader node argument; anything else is the message.
MShaderNode* readNode(ZorvScriptParser& p, const char* message, const char* name)
{
    void* o = p.readNodeObjectArg(message);
    p.describeArg(0, name);
    MShaderNode* node = o ? dynamic_cast<MShaderNode*>(static_cast<autoobject*>(o)) : nullptr;
    if (o && !node && p.isExecuting()) p.reportError(message);
    return node;
}

// Binds the object to the symbol and ties the symbol to the group.
void bind(ScriptSymbol* symbol, void* object, ObjectHolder* g)
{
    ScriptSymbolCore* core = symbol ? symbolCore(symbol) : nullptr;
    if (!core || !object) return;
    core->setObject(object);
    core->setOwnerGroup(g);
}

Rgba readRgbaNamed(ZorvScriptParser& p, const char* name)
{
    float c[4] = {0, 0, 0, 1};
    p.readRgba(c);
    p.describeArg(0, name);
    return Rgba{c[0], c[1], c[2], c[3]};
}

Vec3f readXyzNamed(ZorvScriptParser& p, const char* name)
{
    float v[3] = {0, 0, 0};
    p.readXyz(v);
    p.describeArg(0, name);
    return Vec3f{v[0], v[1], v[2]};
}

// A coordinate system: its position, and its rotation with each row scaled
// by the matching scale.
void readScaledFrame(ZorvScriptParser& p, const char* name, Vec3f& position, Mat3f& frame)
{
    FrameRecord f{{0, 0, 0, 1, 1, 1, 0, 0, 0}};
    p.readCoordSysAngles(f);
    p.describeArg(0, name);
    frame = Mat3f::fromAngles(f.v[0], f.v[1], f.v[2]);
    frame.scaleRows(Vec3f{f.v[3], f.v[4], f.v[5]});
    position = Vec3f{f.v[6], f.v[7], f.v[8]};
}

int32_t readOptionalFlags(ZorvScriptParser& p)
{
    int32_t flags = 0;
    if (p.hasMoreArgs()) {
        p.readIntArg(flags, "surfaceUsesMapsFlags");
        p.describeArg(2, "0");
    }
    return flags;
}

// The bitmap of an image texture, registered with the group's render
// initialisation set; null when it could not be read or registered.
Bitmap* readTextureBitmap(ZorvScriptParser& p, ObjectHolder* g, uint32_t initFlags)
{
    ObjectRef ref;
    auto* b = static_cast<Bitmap*>(p.readBitmapArg(ref));
    p.describeArg(0, "bitmap");
    if (!p.isExecuting() || !g || !b) return nullptr;
    if (!g->addInitable(ref, initFlags)) {
        p.reportError("Out of memory");
        return nullptr;
    }
    return b;
}

}  // namespace

void initPlanarProjection(m_rect& r, const Vec3f& U, const Vec3f& V, const Vec3f& centre)
{
    r.U = U;
    r.V = V;
    r.offsetU = dot(U, centre);
    r.offsetV = dot(V, centre);
    const float lu = length(U), lv = length(V);
    r.Tu = lu > 0.0f ? U / lu : Vec3f{0, 0, 0};
    r.Tv = lv > 0.0f ? V / lv : Vec3f{0, 0, 0};
}

// ---------------------------------------------------------------- "texture"

int32_t cmdTexture(ZorvScriptParser& p, int32_t)
{
    ScriptSymbol* symbol = p.declareTextureSymbol();
    p.describeArg(0, "name");
    const int32_t kind = p.readEnum(kwTexture, nullptr);
    ObjectHolder* g = targetGroup(p);
    Texture* texture = nullptr;
    switch (kind) {
    case 1: {
        const Rgba c = readRgbaNamed(p, "color");
        if (p.isExecuting() && g) texture = poolNew<t_color>(p, g, c);
        break;
    }
    case 2:
    case 4: {
        auto* m = static_cast<Mapping*>(p.readMappingArg("Mapping required"));
        p.describeArg(0, "mapping");
        Bitmap* b = readTextureBitmap(p, g, kind == 4 ? kLodInitFlag : 0);
        if (!p.isExecuting() || !g || !m || !b) break;
        if (kind == 2) {
            texture = poolNew<TextureBitmap>(p, g, m, b);
        } else {
            const RenderSettings* s = parserInstance(&p) ? parserInstance(&p)->settings() : nullptr;
            const MipSampleParams lod{s ? s->mipMapLevelShift : 0.0f, s ? s->mipMapMaxSamples : 30};
            texture = poolNew<TextureBitmapLod>(p, g, m, b, lod);
        }
        break;
    }
    case 3: {
        const double thickness = p.readNumber();
        p.describeArg(0, "wireThickness");
        const Rgba wire = readRgbaNamed(p, "wire");
        const double alpha = p.readNumber();
        p.describeArg(0, "alpha");
        const Rgba inside = readRgbaNamed(p, "inside");
        if (p.isExecuting() && g) texture = poolNew<t_uv_wire>(p, g, wire, inside, float(thickness), float(alpha));
        break;
    }
    case 5: {
        auto* source = static_cast<Texture*>(p.readTextureArg("Texture required"));
        p.describeArg(0, "texture");
        MShaderNode* node = readNode(p, "Tonemaper required", "toneMapper");
        if (!p.isExecuting() || !g || !source || !node) break;
        // The tone mapper is compiled now; the texture keeps it, not the node.
        ShaderBuildContext ctx(0, &g->shapeStore, ShaderBuildSettings{});
        ToneMapper* toneMapper = node->buildToneMapper(ctx);
        if (!toneMapper) {
            p.reportErrorCode(parseNoMemory);
            break;
        }
        texture = poolNew<TextureInputToneMapper>(p, g, source, toneMapper);
        break;
    }
    case 6: {
        MShaderNode* node = readNode(p, "ShaderNode required", "shaderNode");
        if (!p.isExecuting() || !g || !node) break;
        ShaderBuildContext ctx(0, &g->shapeStore, ShaderBuildSettings{});
        texture = node->buildTexture(ctx);
        break;
    }
    default: break;
    }
    if (p.isExecuting()) bind(symbol, texture, g);
    return commandDone;
}

// ---------------------------------------------------------------- "mapping"

int32_t cmdMapping(ZorvScriptParser& p, int32_t)
{
    ScriptSymbol* symbol = p.declareMappingSymbol();
    p.describeArg(0, "name");
    const int32_t kind = p.readEnum(kwMapping, nullptr);
    ObjectHolder* g = targetGroup(p);
    Mapping* mapping = nullptr;
    switch (kind) {
    case 1: {
        const Vec3f dx = readXyzNamed(p, "dx");
        const Vec3f dy = readXyzNamed(p, "dy");
        const Vec3f pos = readXyzNamed(p, "pos");
        if (!p.isExecuting() || !g) break;
        const Vec3f zero{0, 0, 0};
        if (m_rect* m = poolNew<m_rect>(p, g, 0.0f, 0.0f, zero, zero, zero, zero)) {
            initPlanarProjection(*m, dx, dy, pos);
            mapping = m;
        }
        break;
    }
    case 2: {
        Vec3f position;
        Mat3f frame;
        readScaledFrame(p, "axes", position, frame);
        if (!p.isExecuting() || !g) break;
        if (m_sphere* m = poolNew<m_sphere>(p, g)) {
            m->A0 = frame.row(0);
            m->A1 = frame.row(1);
            m->A2 = frame.row(2);
            m->k = -0.15915494f;
            m->O = position;
            mapping = m;
        }
        break;
    }
    case 3: {
        Vec3f position;
        Mat3f frame;
        readScaledFrame(p, "axes", position, frame);
        const double len = p.readNumber();
        p.describeArg(0, "len");
        if (!p.isExecuting() || !g) break;
        if (m_tube* m = poolNew<m_tube>(p, g)) {
            m->setFrame(position, frame, float(len));
            mapping = m;
        }
        break;
    }
    case 4: {
        ObjectRef map;
        auto* vm = static_cast<VertexMap*>(static_cast<autoobject*>(p.readVertexMapArg(map, 0)));
        p.describeArg(0, "vertexMap");
        if (!p.isExecuting() || !g || !vm) break;
        if (!vm->hasData() || vm->elementCount() == 0) {
            p.reportError("Static vertex map required");
            break;
        }
        if (vm->dimension() != 2 && vm->dimension() != 6) {
            p.reportError("Vertex map dim==2 or dim==6 required");
            break;
        }
        // The group holds the map as long as the mapping lives in its pool.
        if (!g->addInitable(map, 0)) {
            p.reportError("Out of memory");
            break;
        }
        m_uv2* m = vm->dimension() == 2 ? poolNew<m_uv2>(p, g, vm) : poolNew<m_uv6>(p, g, vm);
        // Pool objects are never destroyed, so the mapping's own reference
        // would never be given back: the group's stands for it.
        if (m) vm->release();
        mapping = m;
        break;
    }
    default: break;
    }
    if (p.isExecuting()) bind(symbol, mapping, g);
    return commandDone;
}

// ---------------------------------------------------------------- "blend"

int32_t cmdBlend(ZorvScriptParser& p, int32_t)
{
    ScriptSymbol* symbol = p.declareBlendSymbol();
    p.describeArg(0, "name");
    const int32_t kind = p.readEnum(kwBlend, nullptr);
    ObjectHolder* g = targetGroup(p);
    Blend* blend = nullptr;
    switch (kind) {
    case 1:
    case 7:
        if (p.isExecuting() && g) blend = poolNew<b_total>(p, g);
        break;
    case 2: {
        double c[3] = {0, 0, 0};
        p.readRgb(c);
        p.describeArg(0, "color");
        const int32_t flags = readOptionalFlags(p);
        if (p.isExecuting() && g)
            blend = poolNew<b_partial>(p, g, uint32_t(flags), Vec3f{float(c[0]), float(c[1]), float(c[2])});
        break;
    }
    case 3:
        if (p.isExecuting() && g) blend = poolNew<Blend>(p, g);
        break;
    case 4: {
        auto* t = static_cast<Texture*>(p.readTextureArg("Texture required"));
        p.describeArg(0, "texture");
        const int32_t flags = readOptionalFlags(p);
        if (p.isExecuting() && g && t) blend = poolNew<b_superficial>(p, g, uint32_t(flags), t, int8_t(1));
        break;
    }
    case 5: {
        MShaderNode* node = readNode(p, "ShaderNode required", "shaderNode");
        if (!p.isExecuting() || !g || !node) break;
        ShaderBuildContext ctx(0, &g->shapeStore, ShaderBuildSettings{});
        blend = node->buildBlend(ctx);
        break;
    }
    default: break;
    }
    if (p.isExecuting()) bind(symbol, blend, g);
    return commandDone;
}
