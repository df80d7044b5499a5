// The previous-version commands that make shading: the standard surface's
// attributes ("material", "metasurface"), bitmaps, float maps and UV
// mappings, tone mappers with the scene's and the input's tone mapping, and
// the post-processors.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "commands/cmd_render.h"
#include "commands/z2script.h"
#include "commands/z2script_codes.h"
#include "core/textstream.h"
#include "engine/script/parserinterface.h"
#include "engine/script/scopestack.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "geometry/mesh/vertexmap.h"
#include "image/bitmapholder.h"
#include "raytrace/scene/objectholder.h"
#include "render/postprocessors.h"
#include "render/scene.h"
#include "shading/nodes/shadernodes.h"
#include "shading/nodes/standardsurface.h"
#include "shading/textures/vertexmapping.h"

using namespace z2;

// ---------------------------------------------------------------------------
// "material" and "metasurface": one attribute of a standard surface node

ScriptSymbolCore* Z2ScriptImporter::shaderNodeSymbol()
{
    // The word is looked up first, and a new shader node symbol is declared only when nothing
    // usable is found and the script is executing. While merely parsing, an unknown name gives
    // null with no error, so callers must accept a null result. An empty word declares nothing
    // and, when executing, is reported as a bad id.
    skipSeparator();
    readWord();
    ScriptSymbolCore* core = nullptr;
    if (word[0]) {
        SymbolScopeStack* scopes = parser.scopeStack();
        core = symbolCore(scopes ? scopes->find(word) : nullptr);
        // A name that belongs to another kind of symbol counts as not found, so the declaration
        // below gets to deal with it.
        if (core && !dynamic_cast<sl_shaderNode*>(core)) core = nullptr;
        if (!core && isExecuting()) core = symbolCore(parser.declareShaderNodeSymbol(word));
    }
    if (!core && isExecuting()) parser.reportError("Bad symbol id");
    return core;
}

void Z2ScriptImporter::runMaterial()
{
    // Each statement sets one attribute. The surface is made the first time a symbol is used here,
    // or when the symbol holds some other kind of object, and later statements on the same symbol
    // find that surface again and add to it.
    auto* core = dynamic_cast<sl_shaderNode*>(shaderNodeSymbol());
    MStandardSurface* surface = core ? dynamic_cast<MStandardSurface*>(core->object()) : nullptr;
    if (isExecuting() && core && !surface) {
        surface = new (std::nothrow) MStandardSurface();
        if (!surface) {
            parser.reportError("no_mem");
            return;
        }
        core->setCounted(surface);
    }
    // The attribute: a name, or its number.
    skipSeparator();
    readWord();
    // List positions count from 1, which is why the tables below are indexed with attribute - 1.
    int32_t attribute = listPosition(k_z2SurfaceAttributes, word);
    if (attribute == SurfaceAttributes::Unknown_ && word[0]) {
        char* tail = nullptr;
        const double v = std::strtod(word, &tail);
        // The whole word has to be a number within the table's range, since the value becomes an
        // index. "3" selects the third attribute, "2.7" is cut to 2, and "3x" stays unknown
        // because tail stops at the x.
        if (tail && *tail == 0 && v >= 1 && v <= surfaceAttributeCount) attribute = int32_t(v);
    }
    // Parameter positions of the attributes that set one number; -1 for the
    // attributes handled apart (or that have no parameter).
    static const int32_t positions[surfaceAttributeCount] = {
        0, -1, 2, 3, 4, -1, 6, -1, 7, 8, -1, 9, -1, 11, 12, 14, -1, 15, 16, 17, 18, 19, -1, 21, 22, -1, 24,
        25, 26, -1, 27};
    // The list's empty entries can be given by number only, and mean nothing.
    if (attribute == SurfaceAttributes::Unknown_ || !*k_z2SurfaceAttributes[attribute - 1]) {
        if (isExecuting()) parser.reportError("unk_command");
        return;
    }
    // The cases read their arguments before they test store, so parsing and executing consume the
    // same input. While parsing, surface may be null, and then params is null too and must not be
    // touched.
    const bool store = isExecuting() && surface;
    double* params = surface ? surface->standardParameters() : nullptr;
    switch (attribute) {
    case SurfaceAttributes::AddSurface:
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Direct 'addsurface' not supported (yet)").endl(lineEndFinish);
        skipLine();
        return;
    case SurfaceAttributes::PassiveLem:
        readNumber();
        return;
    case SurfaceAttributes::NoCastShadow: {
        const double v = readNumber();
        if (!store) return;
        // Flags are kept in a double parameter. Going through int32_t both ways lets a word with
        // bit 31 set travel as a negative number; converting a negative double straight to
        // uint32_t would be undefined.
        uint32_t flags = uint32_t(int32_t(params[MStandardSurface::P_SURFACE_FLAGS]));
        flags = v != 0 ? (flags | 0x4000u) : (flags & ~0x4000u);
        params[MStandardSurface::P_SURFACE_FLAGS] = double(int32_t(flags));
        return;
    }
    case SurfaceAttributes::Color: {
        float rgb[3] = {0, 0, 0};
        readColor(rgb);
        if (!store) return;
        for (int i = 0; i < 3; ++i) params[MStandardSurface::P_COLOR + i] = rgb[i];
        return;
    }
    case SurfaceAttributes::BlurRays: {
        double v[3];
        for (double& d : v) d = readNumber();
        if (!store) return;
        for (int i = 0; i < 3; ++i) params[MStandardSurface::P_BLUR_MIN + i] = v[i];
        if (warnOnce.testAndClear(size_t(blurWarnBit)))
            if (PGTextStream* l = log())
                l->print("**! Blurring settings are changed in Z3, resulting better quality with lower values. "
                         "Using Z2 values gives too many samples and lower rendering performance.")
                    .endl(lineEndFinish);
        return;
    }
    case SurfaceAttributes::Flags: {
        const double v = readNumber();
        if (!store) return;
        // int64_t holds both a negative argument and one written as unsigned, such as 4294967295,
        // so the cut to 32 bits is well defined for either.
        const uint32_t f = uint32_t(int64_t(v));
        uint32_t flags = uint32_t(int32_t(params[MStandardSurface::P_SURFACE_FLAGS]));
        // Bit 0x4000 is taken from the argument alone, other old bits are kept and joined with the
        // new ones, and bits 0x3c are dropped because they are translated into the visibility mask
        // below. For f = 0x24 nothing is added to the flags, and the visibility becomes 4 + 8 =
        // 12.
        flags = ((flags & ~0x4000u) | f) & ~0x3cu;
        uint32_t visibility = 0;
        if (f & 0x10) {
            // Bit 0x10 overrides the three narrower bits and sets all six visibility bits.
            visibility = 63;
        } else {
            if (f & 0x20) visibility += 4;
            if (f & 0x4) visibility += 8;
            if (f & 0x8) visibility += 3;
        }
        params[MStandardSurface::P_SURFACE_FLAGS] = double(int32_t(flags));
        const uint32_t sides = uint32_t(int32_t(params[MStandardSurface::P_SIDES]));
        // Only the low six bits are replaced; whatever else the sides parameter carries must
        // survive.
        params[MStandardSurface::P_SIDES] = double(int32_t((sides & ~0x3fu) | visibility));
        return;
    }
    case SurfaceAttributes::Texture: {
        const int32_t channel = readListWord(k_z2TextureChannels);
        if (channel == TextureChannels::Unknown_) {
            if (isExecuting()) parser.reportError("unk_command");
            return;
        }
        // The source name is consumed before store is tested, so a parse-only pass also moves past
        // it.
        skipSeparator();
        readWord();
        if (!store) return;
        SymbolScopeStack* scopes = parser.scopeStack();
        ScriptSymbolCore* source = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
        // texture is a bare pointer into what node refers to, so node has to stay in scope until
        // setChild has been called.
        ObjectRef node;
        MShaderNode* texture = nullptr;
        if (source && source->getNodeObject(node, parser.currentObjectHolder()))
            texture = dynamic_cast<MShaderNode*>(node.targetObject());
        // An unknown name, a symbol without a node object and an object that is no shader node all
        // end here. The channel keeps its earlier child, and the problem is logged instead of
        // going through reportError.
        if (!texture) {
            if (PGTextStream* l = log()) l->print("**! Direct 'texture' not supported (yet)").endl(lineEndFinish);
            return;
        }
        // Channels count from 1 in the list and children from 0 in the surface.
        surface->setChild(channel - 1, texture);
        return;
    }
    default: {
        const double v = readNumber();
        // Attribute 3 reads positions[2], which is 2, and so writes params[2]. Where the table has
        // -1, as for attribute 2, the number is read and dropped.
        const int32_t at = positions[attribute - 1];
        if (store && at >= 0 && at < MStandardSurface::P_COUNT) params[at] = v;
        return;
    }
    }
}

// ---------------------------------------------------------------------------
// Bitmaps, float maps, mappings

void Z2ScriptImporter::runBitmap()
{
    skipSeparator();
    readWord();
    // The name is copied because word is a buffer shared by the reading helpers, and it is still
    // needed after the file string has been read into scratch.
    const std::string name = word;
    readString();
    if (!isExecuting()) return;
    zinstance* instance = parserInstance(&parser);
    SceneSeam* scene = instance ? instance->scene() : nullptr;
    BitmapHolder* holder = scene ? scene->bitmaps() : nullptr;
    ObjectRef bitmap;
    // With no instance, scene or bitmap holder the reference simply stays empty, so those cases
    // take the same error path as a file that gives no bitmap.
    if (holder) bitmap = getSharedBitmap(*holder, scratch.c_str(), name.c_str(), 0.0f);
    if (bitmap.empty()) {
        if (PGTextStream* l = log()) l->print("!!! File ").print(scratch.c_str()).print(" not found").endl(lineEndFinish);
        parser.reportError("Unable to create bitmap");
        return;
    }
    // The symbol is declared only once the bitmap exists, so a failed load does not leave a new,
    // empty symbol behind.
    ScriptSymbolCore* core = name.empty() ? nullptr : symbolCore(parser.declareBitmapSymbol(name.c_str()));
    if (!core) {
        parser.reportError("Bad symbol id");
        return;
    }
    core->setShared(bitmap);
}

void Z2ScriptImporter::runFloatMap()
{
    skipSeparator();
    readWord();
    if (isExecuting()) parser.reportError("Unable to create bitmap");
}

void Z2ScriptImporter::runMapping()
{
    skipSeparator();
    // The declaration runs while parsing too, and before the type is known, so the name is
    // consumed in both passes.
    ScriptSymbol* symbol = parser.declareMappingSymbol();
    const int32_t type = readListWord(k_z2MappingTypes);
    if (type != MappingTypes::Uv) {
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Mapping type unsupported").endl(lineEndFinish);
        skipLine();
        return;
    }
    skipSeparator();
    ObjectRef map;
    // These casts are unchecked: they rely on readVertexMapArg returning a vertex map or null. The
    // reference in map is what is later handed to the group.
    auto* vm = static_cast<VertexMap*>(static_cast<autoobject*>(parser.readVertexMapArg(map, 0)));
    if (!isExecuting()) return;
    ObjectHolder* group = parser.currentObjectHolder();
    ScriptSymbolCore* core = symbolCore(symbol);
    if (!core || !group) {
        parser.reportError("Bad symbol id");
        return;
    }
    // Only two-component and six-component maps are accepted, because the choice between m_uv2 and
    // m_uv6 below treats everything that is not 2 as 6.
    if (!vm || !vm->hasData() || vm->elementCount() == 0 || (vm->dimension() != 2 && vm->dimension() != 6)) {
        parser.reportError("Static vertex map required");
        return;
    }
    // The group holds the map as long as the mapping lives in its pool.
    if (!group->addInitable(map, 0)) {
        parser.reportError("no_mem");
        return;
    }
    // m_uv6 derives from m_uv2, so one block sized and aligned for m_uv6 fits whichever of the two
    // is built in it. The alignment asked for is at least 8.
    void* mem = group->shapeStore.allocate(sizeof(m_uv6), unsigned(alignof(m_uv6) < 8 ? 8 : alignof(m_uv6)));
    if (!mem) {
        parser.reportError("no_mem");
        return;
    }
    m_uv2* mapping = vm->dimension() == 2 ? new (mem) m_uv2(vm) : new (mem) m_uv6(vm);
    // Pool objects are never destroyed, so the mapping's own use of the map
    // would never be given back: the group's stands for it.
    vm->release();
    core->setObject(mapping);
    core->setOwnerGroup(group);
}

// ---------------------------------------------------------------------------
// Tone mappers

bool Z2ScriptImporter::readToneMapper(ObjectRef& out)
{
    // True is returned only when executing and with out holding a shader node, so callers can cast
    // it without a check. A parse-only pass consumes the arguments and returns false.
    int32_t kind = readListWord(k_z2ToneMappers);
    bool reverse = false;
    // The prefix is not a list entry, so the first read gives Unknown_ but leaves the text in
    // word. The actual kind is then read as the next word, and the made node is wrapped at the
    // end.
    if (kind == ToneMappers::Unknown_ && std::strcmp(word, "reverse") == 0) {
        reverse = true;
        kind = readListWord(k_z2ToneMappers);
    }
    ToneMapperSettings settings;
    settings.kind = kind;
    MShaderNode* made = nullptr;
    switch (kind) {
    case ToneMappers::Linear:
        break;
    case ToneMappers::GammaExposure:
    case ToneMappers::ExpExposure:
    case ToneMappers::VGammaExposure:
    case ToneMappers::VExpExposure:
        settings.a = float(readNumber());
        settings.b = float(readNumber());
        break;
    case ToneMappers::LimitDr:
    case ToneMappers::VLimitDr:
        settings.a = float(readNumber());
        break;
    case ToneMappers::Desaturate:
        // Desaturation passes its amount in b, whereas the single-number limit kinds use a.
        settings.b = float(readNumber());
        break;
    case ToneMappers::Name: {  // a shader node of the script
        skipSeparator();
        readWord();
        if (!isExecuting()) return false;
        SymbolScopeStack* scopes = parser.scopeStack();
        ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
        ObjectRef node;
        if (core) core->getNodeObject(node, parser.currentObjectHolder());
        made = dynamic_cast<MShaderNode*>(node.targetObject());
        if (!made) {
            parser.reportError("ShaderNode required");
            return false;
        }
        break;
    }
    case ToneMappers::Blend: {  // w of the first, 1 - w of the second
        const double w = readNumber();
        MShaderNode* nodes[2] = {nullptr, nullptr};
        // These references keep both nodes alive until the mix has been given them as inputs.
        ObjectRef holds[2];
        for (int i = 0; i < 2; ++i) {
            skipSeparator();
            readWord();
            // Going on instead of returning lets a parse-only pass consume the second name as
            // well.
            if (!isExecuting()) continue;
            SymbolScopeStack* scopes = parser.scopeStack();
            ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
            if (core) core->getNodeObject(holds[i], parser.currentObjectHolder());
            nodes[i] = dynamic_cast<MShaderNode*>(holds[i].targetObject());
            if (!nodes[i]) {
                parser.reportError("ShaderNode required");
                return false;
            }
        }
        if (!isExecuting()) return false;
        auto* mix = new (std::nothrow) MMix(2);
        if (!mix) {
            parser.reportError("no_mem");
            return false;
        }
        // The weights add up to 1: w = 0.25 gives the first node 0.25 and the second 0.75, the
        // same in all four channels. w is not clamped, so 1.5 gives 1.5 and -0.5.
        const float a = float(w), b = float(1.0 - w);
        mix->setInput(0, nodes[0], WeightRgba{a, a, a, a});
        mix->setInput(1, nodes[1], WeightRgba{b, b, b, b});
        made = mix;
        break;
    }
    default:
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Tonemapper not supported").endl(lineEndFinish);
        skipLine();
        return false;
    }
    if (!isExecuting()) return false;
    // The kinds described by settings alone arrive here with made still null; a named node or a
    // blend is used as it is.
    if (!made) made = new (std::nothrow) MToneMapperSingle(settings);
    if (made && reverse) {
        // inner holds a use of the wrapped node during the allocation. If that fails, made becomes
        // null, inner gives the node back, and the no_mem branch below reports it.
        ObjectRef inner;
        inner.assignCounted(made);
        made = new (std::nothrow) MToneMapperReverse(made);
    }
    if (!made) {
        parser.reportError("no_mem");
        return false;
    }
    out.assignCounted(made);
    return true;
}

void Z2ScriptImporter::attachChain(MShaderNode*& slot, MShaderNode* node)
{
    // What was in slot becomes input 0 and the new node input 1. The chain is stored in slot
    // without a use being taken, so the caller must count it or pass it to something that does. If
    // memory runs out, slot keeps its old value.
    if (!node) return;
    auto* chain = new (std::nothrow) MChain(2);
    if (!chain) {
        parser.reportError("no_mem");
        return;
    }
    chain->setInput(0, slot);
    chain->setInput(1, node);
    slot = chain;
}

void Z2ScriptImporter::attachNode(MShaderNode*& slot, MShaderNode* node)
{
    // An identity node changes nothing and is not kept.
    if (!node || node->isNeutralToneMapper()) return;
    // An empty or neutral slot is replaced instead of chained, so no chain is built around a node
    // that does nothing. Afterwards slot is unchanged, equal to node, or a new chain, and callers
    // compare it to tell which.
    if (!slot || slot->isNeutralToneMapper()) {
        slot = node;
        return;
    }
    attachChain(slot, node);
}

void Z2ScriptImporter::sceneToneMapper(int32_t, MShaderNode* node)
{
    // The scene's tone-mapping slot is its ray tone mapper, the one
    // "sett toneMapping, ray" sets.
    if (!isExecuting() || !node) return;
    Scene* scene = sceneOf(parser);
    if (!scene) return;
    MShaderNode* slot = scene->rayToneMapper();
    MShaderNode* const before = slot;
    attachNode(slot, node);
    // An unchanged slot means the node was neutral or the chain could not be allocated, so there
    // is nothing to set.
    if (slot == before) return;
    // A new chain is held only by the scene; the setter takes its own use.
    ObjectRef hold;
    // node itself needs no extra hold here, since the callers keep it in their own reference.
    if (slot != node) hold.assignCounted(slot);
    scene->setRayToneMapper(slot);
}

void Z2ScriptImporter::runToneMapper()
{
    ObjectRef node;
    if (readToneMapper(node)) sceneToneMapper(Commands::ToneMapper, static_cast<MShaderNode*>(node.targetObject()));
}

void Z2ScriptImporter::runLimitDr()
{
    // The sign is dropped, so -2 and 2 set the same limit.
    const double v = readNumber();
    ToneMapperSettings settings;
    settings.a = float(std::fabs(v));
    settings.kind = 6;
    ObjectRef node;
    // While parsing, or when the allocation fails, node stays empty and sceneToneMapper returns at
    // once on the null pointer.
    if (isExecuting()) node.assignCounted(new (std::nothrow) MToneMapperSingle(settings));
    sceneToneMapper(Commands::LimitDr, static_cast<MShaderNode*>(node.targetObject()));
}

void Z2ScriptImporter::runInputToneMapper()
{
    ObjectRef node;
    if (readToneMapper(node) && isExecuting()) {
        // Repeated commands build up: the first non-neutral mapper is stored itself, and later
        // ones are chained after it by attachNode.
        MShaderNode* slot = dynamic_cast<MShaderNode*>(inputToneMapper);
        attachNode(slot, static_cast<MShaderNode*>(node.targetObject()));
        if (slot != inputToneMapper) {
            // This member is counted by hand. The new use is taken before the old one is given
            // back, because a new chain has the old mapper as its first input.
            if (slot) slot->retain();
            if (inputToneMapper) inputToneMapper->release();
            inputToneMapper = slot;
        }
    }
}

void Z2ScriptImporter::runToneMapDefine()
{
    // The symbol comes first in the input, so it must be read before the tone mapper. A null
    // symbol still lets the rest of the statement be consumed.
    auto* core = dynamic_cast<sl_shaderNode*>(shaderNodeSymbol());
    ObjectRef node;
    if (readToneMapper(node) && isExecuting() && core) {
        MShaderNode* slot = dynamic_cast<MShaderNode*>(core->object());
        // A second definition under the same name is chained after the first. A neutral mapper
        // leaves slot alone, so a newly declared symbol then stays without an object.
        attachNode(slot, static_cast<MShaderNode*>(node.targetObject()));
        if (slot != core->object()) core->setCounted(slot);
    }
}

// ---------------------------------------------------------------------------
// Post-processors

void Z2ScriptImporter::runPostProcess()
{
    // Desaturation joins the scene's post-processing after what is there;
    // the other Z2 filters have no counterpart.
    const int32_t which = readListWord(k_z2PostProcessors);
    if (which != PostProcessors::Desaturate) {
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Z2 postprocessor not supported").endl(lineEndFinish);
        skipLine();
        return;
    }
    // The amount is read ahead of the execution test so that a parse-only pass moves past it too.
    const double amount = readNumber();
    Scene* scene = sceneOf(parser);
    if (!isExecuting() || !scene) return;
    auto* filter = new (std::nothrow) p_desaturate(float(amount));
    if (!filter) {
        parser.reportError("no_mem");
        return;
    }
    // The reference keeps the filter alive while it is linked in. If attachChain runs out of
    // memory, slot still holds the old processor, which is set again, and the filter goes away
    // with hold.
    ObjectRef hold;
    hold.assignCounted(filter);
    MShaderNode* slot = scene->postProcessor();
    // A processor without requirement flags is treated like an empty slot and replaced; anything
    // else stays first in a chain.
    if (!slot || !slot->requirementFlags()) slot = filter;
    else attachChain(slot, filter);
    scene->setPostProcessor(slot);
}
