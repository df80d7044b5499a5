#include "commands/cmd_surface.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "commands/cmd_groups.h"
#include "commands/cmd_meshoptions.h"
#include "engine/rendersettings.h"
#include "core/autoobject.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "raytrace/scene/objectholder.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_energy.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_glass.h"
#include "shading/surfaces/surfaces_layered.h"

namespace {

enum SurfaceKind : int32_t {
    kindDiffuse = 1,
    kindMetalic = 2,
    kindShaded = 3,
    kindDefault = 4,
    kindFromShader = 5,
    kindBump = 7,
    kindNrgTest = 8,
    kindEnergetic = 10,
    kindShSdEnergetic = 16,
    kindShSdSmoothEnergetic = 17,
    kindHybrid = 18,
    kindReflect = 21,
    kindBlack = 22,
    kindHybridRgb = 23,
    kindTransparent = 24,
    kindGlassTransparent2 = 25,
    kindGlass2 = 27,
    kindSTransparent = 28,
    kindFilterMetalic = 29
};

Texture* readTexture(ZorvScriptParser& p) { return static_cast<Texture*>(p.readTextureArg("Texture required")); }
Surface* readSurface(ZorvScriptParser& p) { return static_cast<Surface*>(p.readSurfaceArg("Surface required")); }

// A refraction index the glass surfaces can divide by.
bool usableIndex(ZorvScriptParser& p, double ior)
{
    if (ior > 0 && std::isfinite(ior)) return true;
    p.reportErrorCode(parseBadArgument);
    return false;
}

Surface* createDiffuse(ZorvScriptParser& p, ObjectHolder& g, Texture* colour, int32_t model)
{
    DiffuseSettings ds;
    if (RenderSettings* rs = parserRenderSettings(p)) {
        const MeshOptionsRecord mo = meshOptionsOf(*rs);
        ds.occlusionColour = Vec3f{mo.occlusionColour[0], mo.occlusionColour[1], mo.occlusionColour[2]};
        ds.occlusionDistance = mo.occlusionDistance;
        ds.model = mo.diffuseModel;
    }
    if (model >= 0) ds.model = model;
    DiffuseCreator creator(g.shapeStore, SF_DEFAULT);
    std::string error;
    Surface* s = creator.createDiffuse(colour, ds, &error);
    if (!s && !error.empty()) {
        const char* text = error.c_str();
        if (std::strncmp(text, "!!! ", 4) == 0) text += 4;
        p.reportError(text);
    }
    return s;
}

// "hybrid": a list of surfaces and a list of weights of the same length.
Surface* createHybrid(ZorvScriptParser& p, ObjectHolder* g)
{
    const int32_t n = p.readObjectList(true, false);
    std::vector<ScriptSymbolCore*> symbols(p.objects.begin(), p.objects.end());
    std::vector<SurfaceHybridPercentEntry> entries;
    if (p.isExecuting()) {
        for (ScriptSymbolCore* core : symbols) {
            void* surface = nullptr;
            if (!core || !core->getSurface(surface, g) || !surface) {
                p.reportError("Type mismatch");
                continue;
            }
            if (core->ownerGroup() && core->ownerGroup() != g) {
                p.reportError("Cross group reference");
                continue;
            }
            entries.push_back(SurfaceHybridPercentEntry{static_cast<Surface*>(surface), 0.0f, 0.0f, 0.0f});
        }
    }
    const int32_t m = p.readNumberList(true, false);
    if (!p.isExecuting() || !g) return nullptr;
    if (m != n) {
        p.reportError("Surface list length does not match weights list length");
        return nullptr;
    }
    // The entry count is a 16-bit field; an empty hybrid has nothing to shade.
    if (n <= 0 || n > 0xFFFF) {
        p.reportErrorCode(parseBadArgument);
        return nullptr;
    }
    for (int32_t i = 0; i < n; ++i) entries[size_t(i)].weight = float(p.numbers[size_t(i)]);
    return SurfaceHybrid::create(g->shapeStore, entries.data(), uint16_t(n));
}

// The optional sampling arguments of the final-gathering and statistical
// kinds: minSamples, maxSamples, stdDeviation.
void readSampling(ZorvScriptParser& p)
{
    if (!p.hasMoreArgs()) return;
    int32_t v = 0;
    p.readIntArg(v, "minSamples");
    if (!p.hasMoreArgs()) return;
    p.readIntArg(v, "maxSamples");
    if (!p.hasMoreArgs()) return;
    p.readNumber();
    p.describeArg(0, "stdDeviation");
}

void readNamedNumber(ZorvScriptParser& p, const char* name)
{
    p.readNumber();
    if (name) p.describeArg(0, name);
}

void readNamedRgb(ZorvScriptParser& p, const char* name)
{
    double c[3];
    p.readRgb(c);
    p.describeArg(0, name);
}

void readBitmap(ZorvScriptParser& p)
{
    ObjectRef bitmap;
    p.readBitmapArg(bitmap);
}

// Reads the arguments of a kind of groups 1 to 3 (their creators arrive
// later); false for a number without a kind.
bool readLaterKindArguments(ZorvScriptParser& p, int32_t kind)
{
    switch (kind) {
    case 35:   // shadeMap
    case 36:   // reflectMap
        readTexture(p);
        readBitmap(p);
        return true;
    case 37: {   // envMap
        float m[9];
        p.readAxesMatrix(m);
        p.describeArg(0, "ori");
        readBitmap(p);
        return true;
    }
    case 38: case 42: case 48: case 50:   // statd, stat, qStat, qStatD
    case 52: case 59: case 85: case 86: case 96: case 97:   // the photon-map family
    case 60: case 65:   // gStat, pmLight
        readTexture(p);
        readSampling(p);
        return true;
    case 39: {   // blur2
        readSurface(p);
        p.readNumber();
        uint8_t accurate = 0;
        p.readBoolArg(accurate, "accurateReflection");
        readSampling(p);
        return true;
    }
    case 40: {   // filter
        readSurface(p);
        readTexture(p);
        uint8_t flag = 0;
        if (p.hasMoreArgs()) {
            p.readBoolArg(flag, "alpha");
            p.describeArg(2, "0");
            if (p.hasMoreArgs()) {
                p.readBoolArg(flag, "pmMode");
                p.describeArg(2, "0");
            }
        }
        return true;
    }
    case 41:   // dSide
    case 81:   // noCC
        readSurface(p);
        return true;
    case 43: case 47: case 54: case 55: case 83: case 95:   // color, cosColor, pmPrecached, cShaded, pmDirect, pmBaked
        readTexture(p);
        return true;
    case 44: case 49: case 51:   // the reflection family
        readNamedNumber(p, "exponent");
        readSampling(p);
        return true;
    case 45:   // dispGlass2
        p.readNumber();
        p.readNumber();
        p.readNumber();
        p.describeArg(1, "int");
        return true;
    case 46:   // dReflect
        readNamedNumber(p, "exponent");
        return true;
    case 61:   // nrgShaded
        readTexture(p);
        readNamedNumber(p, "divisionSize");
        return true;
    case 63: {   // light
        readTexture(p);
        if (p.hasMoreArgs()) {
            uint8_t doubleSided = 0;
            p.readBoolArg(doubleSided, "doubleSided");
            p.describeArg(2, "0");
        }
        return true;
    }
    case 64:   // pmUnfiltered
        readTexture(p);
        if (p.hasMoreArgs()) {
            readNamedNumber(p, "scale");
            p.describeArg(2, "1");
        }
        return true;
    case 66:   // fresnel
        readSurface(p);
        readNamedNumber(p, "dc");
        readNamedNumber(p, "amp");
        readNamedNumber(p, "pow");
        return true;
    case 67: case 82: case 79: case 100: case 101: case 102:   // dist2, dist, zeroTransparent2, normal, wireNormal, uvColors
        return true;
    case 68:   // dist3
        p.readNumber();
        p.readNumber();
        return true;
    case 71:   // cell
        readNamedRgb(p, "upc");
        readNamedNumber(p, "upt");
        readNamedRgb(p, "midc");
        readNamedNumber(p, "lowt");
        readNamedRgb(p, "lowc");
        readNamedRgb(p, "shadc");
        readNamedNumber(p, "shadt");
        readNamedRgb(p, "bordc");
        readNamedNumber(p, "bordt");
        readNamedNumber(p, "hight");
        return true;
    case 72:   // sss
        readNamedRgb(p, "s");
        readNamedRgb(p, "a");
        readNamedNumber(p, "n");
        readTexture(p);
        readSurface(p);
        return true;
    case 73: case 74: {   // gisst, sst
        readNamedRgb(p, "s");
        readNamedRgb(p, "a");
        readNamedNumber(p, "n");
        int32_t v = 0;
        p.readIntArg(v, "smp");
        p.readIntArg(v, "pht");
        readNamedNumber(p, "pmr");
        readTexture(p);
        return true;
    }
    case 75:   // fHybrid
        readNamedNumber(p, "ior");
        p.readObjectList(true, false);
        p.readNumberList(true, false);
        return true;
    case 87:   // glassTransparentText2
        readNamedNumber(p, "n");
        readNamedNumber(p, "f");
        readTexture(p);
        readNamedNumber(p, "spd");
        return true;
    case 88: {   // ids
        readSurface(p);
        readNamedRgb(p, "surface_id");
        readNamedRgb(p, "object_id");
        int32_t v = 0;
        p.readIntArg(v, "buffers_flags");
        p.readIntArg(v, "edge_flags");
        p.readIntArg(v, "alpha_mode");
        readNamedNumber(p, "alpha_value");
        return true;
    }
    case 89:   // occlusionMap
        readNamedNumber(p, "maxDistance");
        readSampling(p);
        return true;
    case 90:   // ambientOcclusion
        readTexture(p);
        readNamedRgb(p, "occlusionColor");
        readNamedNumber(p, "maxDistance");
        readSampling(p);
        return true;
    case 98: {   // mltHybrid
        const double count = p.readNumber();
        p.describeArg(1, "int");
        // Three arguments per entry; a count beyond what a statement can
        // hold reads until the first missing argument stops it.
        const int32_t n = p.isExecuting() && count > 0 ? (count < 1e6 ? int32_t(count) : 1000000) : 0;
        for (int32_t i = 0; i < n && p.isOk(); ++i) {
            readSurface(p);
            readNamedNumber(p, "probability");
            readNamedNumber(p, "brdf");
        }
        return true;
    }
    case 99:   // btHybrid
        readTexture(p);
        readSurface(p);
        readSurface(p);
        return true;
    default:
        return false;
    }
}

}  // namespace

Surface* createSurfaceGroup0(ZorvScriptParser& p, int32_t kind, ObjectHolder* g)
{
    auto acting = [&] { return p.isExecuting() && g != nullptr; };
    switch (kind) {
    case kindDiffuse: {
        Texture* colour = readTexture(p);
        int32_t model = -1;
        if (p.hasMoreArgs()) {
            const double v = p.readNumber();
            p.describeArg(1, "int");
            model = int32_t(v);
        }
        return acting() ? createDiffuse(p, *g, colour, model) : nullptr;
    }
    case kindMetalic:
        return acting() ? groupPoolNew<SurfaceMirror>(*g, SF_DEFAULT) : nullptr;
    case kindShaded: {
        Texture* colour = readTexture(p);
        return acting() ? groupPoolNew<SurfaceDiffuseShaded>(*g, colour) : nullptr;
    }
    case kindDefault:
        return acting() ? groupPoolNew<s_default>(*g, SF_DEFAULT) : nullptr;
    case kindFromShader:
        p.readNodeObjectArg("ShaderNode required");
        if (p.isExecuting()) p.reportError("Surface 'fromShader' is not available in this build");
        return nullptr;
    case kindBump: {
        Surface* inner = readSurface(p);
        Texture* bump = readTexture(p);
        const double strength = p.readNumber();
        return acting() ? groupPoolNew<SurfaceBumpMap>(*g, inner, bump, float(strength)) : nullptr;
    }
    case kindNrgTest: {
        const double size = p.readNumber();
        p.describeArg(0, "size");
        int32_t flags = 0;
        if (p.hasMoreArgs()) {
            p.readIntArg(flags, "flags");
            p.describeArg(2, "0");
            if (p.hasMoreArgs()) {
                p.readNumber();   // the value has no field in the test surface
                p.describeArg(0, "value");
                p.describeArg(2, "0");
            }
        }
        return acting() ? groupPoolNew<SurfaceNrgTest>(*g, float(size), flags) : nullptr;
    }
    case kindEnergetic:
    case kindShSdEnergetic:
    case kindShSdSmoothEnergetic: {
        // The energy surfaces shade from their object's energy table; the
        // two textures are checked like every texture argument.
        readTexture(p);
        readTexture(p);
        const float intensity = float(p.readNumber());
        if (!acting()) return nullptr;
        if (kind == kindEnergetic) return groupPoolNew<s_energetic_p>(*g, intensity);
        if (kind == kindShSdEnergetic) return groupPoolNew<s_energeticshadedshadowed_p>(*g, intensity);
        return groupPoolNew<s_energeticshadedshadowedi_p>(*g, intensity);
    }
    case kindHybrid:
        return createHybrid(p, g);
    case kindReflect: {
        const double v = p.readNumber();
        return acting() ? groupPoolNew<s_reflect>(*g, float(v)) : nullptr;
    }
    case kindBlack:
        return acting() ? groupPoolNew<s_black>(*g) : nullptr;
    case kindHybridRgb: {
        Surface* a = readSurface(p);
        Surface* b = readSurface(p);
        Surface* c = readSurface(p);
        Texture* mask = readTexture(p);
        return acting() ? groupPoolNew<s_hybrid_rgb>(*g, a, b, c, mask) : nullptr;
    }
    case kindTransparent: {
        float rgba[4] = {0, 0, 0, 1};
        p.readRgba(rgba);
        return acting() ? groupPoolNew<s_transparent>(*g, Vec3f{rgba[0], rgba[1], rgba[2]}) : nullptr;
    }
    case kindGlassTransparent2: {
        const double ior = p.readNumber();
        float rgba[4] = {0, 0, 0, 1};
        p.readRgba(rgba);
        if (!acting() || !usableIndex(p, ior)) return nullptr;
        return groupPoolNew<s_glasstransparent2>(*g, SF_DEFAULT, Vec3f{rgba[0], rgba[1], rgba[2]}, float(1.0 / ior),
                                                 float(ior));
    }
    case kindGlass2: {
        const double ior = p.readNumber();
        if (!acting() || !usableIndex(p, ior)) return nullptr;
        return groupPoolNew<s_glass2>(*g, SF_DEFAULT, nullptr, float(ior));
    }
    case kindSTransparent: {
        Texture* filter = readTexture(p);
        return acting() ? groupPoolNew<s_stransparent>(*g, filter) : nullptr;
    }
    case kindFilterMetalic: {
        Texture* colour = readTexture(p);
        return acting() ? groupPoolNew<s_smetalic>(*g, SF_DEFAULT, colour) : nullptr;
    }
    default:
        // A number without a kind, possible only from a binary command buffer.
        if (p.isExecuting()) p.reportErrorCode(parseUnknownSymbol);
        return nullptr;
    }
}

int32_t cmdSurface(ZorvScriptParser& p, int32_t)
{
    ScriptSymbol* symbol = p.declareSurfaceSymbol();
    p.describeArg(0, "name");
    const int32_t kind = p.readEnum(kwSurfaceKinds, nullptr);
    if (kind <= 0) return commandDone;   // "Unknown enum string" is recorded
    ObjectHolder* g = p.isExecuting() ? p.currentObjectHolder() : nullptr;
    if (p.isExecuting() && !g) {
        p.reportError("No object group");
        return commandDone;
    }
    Surface* surface = nullptr;
    switch (kind / 32) {
    case 0:
        surface = createSurfaceGroup0(p, kind, g);
        break;
    case 1:
    case 2:
    case 3:
        if (!readLaterKindArguments(p, kind)) {
            if (p.isExecuting()) p.reportErrorCode(parseUnknownSymbol);
        } else if (p.isExecuting()) {
            const char* word = p.keywordRegistry()->keyword(kwSurfaceKinds, kind);
            std::string message = "Surface '";
            message += word ? word : "?";
            message += "' is not available in this build";
            p.reportError(message.c_str());
        }
        break;
    default:
        break;   // no creator
    }
    if (!p.isExecuting()) return commandDone;
    if (!surface) {
        p.reportError("Type mismatch");
        return commandDone;
    }
    if (ScriptSymbolCore* core = symbolCore(symbol)) {
        core->setObject(surface);
        core->setOwnerGroup(g);
    }
    return commandDone;
}

int32_t cmdSurfaceOp(ZorvScriptParser& p, int32_t)
{
    p.describeArg(5, "Surface operations");
    markGroupChanged(p.isExecuting() ? p.currentObjectHolder() : nullptr);
    Surface* surface = readSurface(p);
    p.describeArg(0, "surface");
    const int32_t op = p.readEnum(kwShaderNodes, nullptr);
    if (op == 1 || op == 2) {
        int32_t flag = 0;
        p.readIntArg(flag, "flag");
        // "fromMeshTag" sets the bits, "twoSided" clears them.
        if (p.isExecuting() && surface) surface->setFlags(uint32_t(flag), op == 1 ? 1 : 0);
    }
    return commandDone;
}
