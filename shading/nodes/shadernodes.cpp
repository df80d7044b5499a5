// The shader node classes.
#include "shading/nodes/shadernodes.h"
#include "shading/environment/backgrounds.h"
#include "shading/environment/environments.h"

#include <cfloat>
#include <vector>

#include "shading/environment/blends.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_layered.h"
#include "geometry/mesh/vertexmap.h"
#include "raytrace/scene/initableset.h"
#include "shading/objects/objectsource.h"
#include "shading/textures/mappings.h"
#include "shading/textures/texture.h"
#include "shading/textures/textures_bitmap.h"
#include "shading/textures/vertexmapping.h"

// ---------------------------------------------------------------------------
// Mixers

uint32_t MMixerBase::shadingFlags()
{
    // The union over the children that are set; an empty slot adds nothing, so a mixer without
    // children answers 0. sideFlags and requirementFlags gather their bits the same way.
    uint32_t f = 0;
    for (int32_t i = 0; i < childCount; ++i)
        if (children[i])
            f |= children[i]->shadingFlags();
    return f;
}

uint32_t MMixerBase::sideFlags()
{
    uint32_t f = 0;
    for (int32_t i = 0; i < childCount; ++i)
        if (children[i])
            f |= children[i]->sideFlags();
    return f;
}

int32_t MMixerBase::parameterCode()
{
    // Unlike the flag queries, this is not a union: child 0 alone decides, and an empty slot 0
    // gives 0 even when later slots are filled.
    return childCount > 0 && children[0] ? children[0]->parameterCode() : 0;
}

uint32_t MMixerBase::requirementFlags()
{
    uint32_t f = 0;
    for (int32_t i = 0; i < childCount; ++i)
        if (children[i])
            f |= children[i]->requirementFlags();
    return f;
}

// ---------------------------------------------------------------------------
// One-input filters

ToneMapper* MFilter::buildToneMapper(ShaderBuildContext& ctx)
{
    // The forwarding pattern of MFilter: with an input the call passes straight through, without
    // one the node's default answer stands in. A derived filter overrides just the builds it
    // changes.
    return inputs[0] ? inputs[0]->buildToneMapper(ctx) : MShaderNode::buildToneMapper(ctx);
}

Texture* MFilter::buildTexture(ShaderBuildContext& ctx)
{
    // Calls the input's buildTexture directly; MFilterColor and MExtractAlpha go through
    // ctx.compileTexture instead.
    return inputs[0] ? inputs[0]->buildTexture(ctx) : MShaderNode::buildTexture(ctx);
}

Surface* MFilter::buildSurface(ShaderBuildContext& ctx)
{
    // The missing-input case goes to fallbackSurface here, not to a base class build as in the
    // texture and blend versions.
    return inputs[0] ? inputs[0]->buildSurface(ctx) : fallbackSurface(ctx);
}

Blend* MFilter::buildBlend(ShaderBuildContext& ctx)
{
    return inputs[0] ? inputs[0]->buildBlend(ctx) : MShaderNode::buildBlend(ctx);
}

Surface* MFilter::buildBackground(ShaderBuildContext& ctx)
{
    return inputs[0] ? inputs[0]->buildBackground(ctx) : MShaderNode::buildBackground(ctx);
}

Environment* MFilter::buildEnvironment(ShaderBuildContext& ctx)
{
    return inputs[0] ? inputs[0]->buildEnvironment(ctx) : MShaderNode::buildEnvironment(ctx);
}

int32_t MFilter::processBitmap(Bitmap* bitmap, void* auxiliary)
{
    // Answers 0 without an input, which MChain::processBitmap takes as the signal to stop, so the
    // filters after it in a chain do not run.
    return inputs[0] ? inputs[0]->processBitmap(bitmap, auxiliary) : 0;
}

Surface* MDummy::buildBackground(ShaderBuildContext& ctx)
{
    // fallbackMaker is null until the shading hooks are installed; a background asked for before
    // that is null, not a crash.
    return fallbackMaker ? fallbackMaker->background(ctx) : nullptr;
}

Surface* MChain::buildBackground(ShaderBuildContext& ctx)
{
    return fallbackMaker ? fallbackMaker->background(ctx) : nullptr;
}

int32_t MChain::processBitmap(Bitmap* bitmap, void* auxiliary)
{
    // A filter whose file failed (-1) does not stop the others; the chain answers it.
    int32_t result = 1;
    // An empty slot counts as 1 and lets the loop go on. Answers 1, -1, 1 give -1 after the whole
    // loop; 1, 0, 1 stop at the second child and give 0; -1, 0 stop there too but give -1, since
    // an earlier failure outranks the stop.
    for (int32_t i = 0; i < childCount; ++i) {
        const int32_t r = children[i] ? children[i]->processBitmap(bitmap, auxiliary) : 1;
        if (r == 0) return result < 0 ? result : 0;
        if (r < 0) result = r;
    }
    return result;
}

void MFilter::emissionInfo(EmitterInfo& out)
{
    // out is written on both paths: without an input it is reset to defaults, so values the caller
    // left in it do not survive.
    if (inputs[0])
        inputs[0]->emissionInfo(out);
    else
        out = EmitterInfo{};
}

// A limit of zero or less is stored as FLT_MAX, which stands for no limit. buildSurface compares
// with exactly that value to find out whether the filter does anything.
MGIDesaturate::MGIDesaturate(MShaderNode* input, float d, float m, float l)
    : MFilter(input), desaturation(d), multiplier(m), limit(l > 0.0f ? l : FLT_MAX)
{
}

Surface* MGIDesaturate::buildSurface(ShaderBuildContext& ctx)
{
    Surface* s = MFilter::buildSurface(ctx);
    // With desaturation 0, multiplier 1 and no limit the input surface is returned unwrapped,
    // which saves a layer at render time. The comparisons are exact, so a multiplier of 0.999
    // still makes the filter.
    if (!s || (desaturation == 0.0f && multiplier == 1.0f && limit == FLT_MAX))
        return s;
    return ctx.make<SurfaceGiDesaturate>(s, desaturation, multiplier, limit);
}

Surface* MFilterColor::buildSurface(ShaderBuildContext& ctx)
{
    Surface* s = inputs[0] ? inputs[0]->buildSurface(ctx) : fallbackSurface(ctx);
    if (!s)
        return nullptr;
    return ctx.make<SurfaceColorFilter>(s, colour, ctx.colorFilterSetting(), colourMode != 0);
}

Texture* MFilterColor::buildTexture(ShaderBuildContext& ctx)
{
    // Compiled through the context, not by a direct buildTexture call, so an input shared by
    // several nodes can come from the compile cache.
    Texture* t = inputs[0] ? ctx.compileTexture(inputs[0]) : MShaderNode::buildTexture(ctx);
    return t ? ctx.make<TextureFilterColor>(t, colour) : nullptr;
}

// ---------------------------------------------------------------------------
// Two sides

namespace {

// Builds front and back once each (once in all when they are one node),
// the back with the back-side flag, the front with the front-side flag.
template <class T, class Build>
bool buildSides(ShaderBuildContext& ctx, MShaderNode* front, MShaderNode* back, T*& f, T*& b, Build build)
{
    // The return value tells the caller what f and b hold. False means the context was already
    // inside one side: just that side was built, it is in f, and b is untouched. The caller then
    // returns f without a two-sided object, so a two-sided node nested in the front of another
    // shrinks to its own front.
    if (ctx.flags & SBC_FRONT) {
        f = build(front);
        return false;
    }
    if (ctx.flags & SBC_BACK) {
        f = build(back);
        return false;
    }
    {
        // The inner scope must close before the back is built. SBC_FRONT is tested first above, so
        // if it were still set then, a two-sided node inside the back would build its front.
        ShaderBuildContext::FlagGuard g(ctx, SBC_FRONT);
        f = build(front);
    }
    // One node on both sides is built once, with the front flag alone, and the result is shared.
    // Two missing inputs are equal as well, so the fallback is also made once.
    if (back == front) {
        b = f;
    } else {
        ShaderBuildContext::FlagGuard g(ctx, SBC_BACK);
        b = build(back);
    }
    return true;
}

}  // namespace

Texture* MTwoSide::buildTexture(ShaderBuildContext& ctx)
{
    Texture *f = nullptr, *b = nullptr;
    // build runs inside buildSides while the flag guard is active, so it must read ctx by
    // reference; that is how the child sees its side flag.
    auto build = [&](MShaderNode* n) { return n ? ctx.compileTexture(n) : MShaderNode::buildTexture(ctx); };
    if (!buildSides(ctx, inputs[0], inputs[1], f, b, build))
        return f;
    // Both sides are needed here: if one failed, the whole texture is null instead of a one-sided
    // object. The surface and blend versions do the same.
    return f && b ? ctx.make<TextureDoubleSided>(f, b) : nullptr;
}

Surface* MTwoSide::buildSurface(ShaderBuildContext& ctx)
{
    Surface *f = nullptr, *b = nullptr;
    auto build = [&](MShaderNode* n) { return n ? n->buildSurface(ctx) : fallbackSurface(ctx); };
    if (!buildSides(ctx, inputs[0], inputs[1], f, b, build))
        return f;
    return f && b ? ctx.make<s_dside>(f, b) : nullptr;
}

Blend* MTwoSide::buildBlend(ShaderBuildContext& ctx)
{
    Blend *f = nullptr, *b = nullptr;
    auto build = [&](MShaderNode* n) { return n ? ctx.compileBlend(n) : MShaderNode::buildBlend(ctx); };
    if (!buildSides(ctx, inputs[0], inputs[1], f, b, build))
        return f;
    return f && b ? ctx.make<b_dside>(f, b) : nullptr;
}

// ---------------------------------------------------------------------------
// Chains and mixes

MChain::MChain(int32_t n)
{
    // A negative count becomes 0, so the loops over the children simply do not run. The trailing
    // () sets the slots to null, which the other methods read as "no child".
    childCount = n > 0 ? n : 0;
    children = childCount ? new MShaderNode*[size_t(childCount)]() : nullptr;
}

MChain::~MChain()
{
    // The slots are emptied through setChild while the array still exists, so the array may be
    // freed only afterwards. The fields are then cleared, which leaves an empty mixer to the base
    // destructor.
    for (int32_t i = 0; i < childCount; ++i)
        setChild(i, nullptr);
    delete[] children;
    children = nullptr;
    childCount = 0;
}

bool MChain::isNeutralToneMapper()
{
    // Empty slots count as neutral, so a chain with no children is neutral too.
    for (int32_t i = 0; i < childCount; ++i)
        if (children[i] && !children[i]->isNeutralToneMapper())
            return false;
    return true;
}

ToneMapper* MChain::buildToneMapper(ShaderBuildContext& ctx)
{
    // Neutral children are left out, and the number that remains decides the result: none gives a
    // linear mapper, one is returned as it is, and two or more go into a table in child order.
    std::vector<ToneMapper*> used;
    for (int32_t i = 0; i < childCount; ++i)
        if (children[i] && !children[i]->isNeutralToneMapper())
            used.push_back(children[i]->buildToneMapper(ctx));
    if (used.empty())
        return ctx.make<tm_linear>();
    if (used.size() == 1)
        return used[0];
    if (!ctx.pool)
        return nullptr;
    // used is a local vector whose storage ends with this call, so the pointers are copied into an
    // array from the pool, where the table itself lives.
    auto* list = static_cast<ToneMapper**>(ctx.pool->allocate(used.size() * sizeof(ToneMapper*), 8));
    if (!list)
        return nullptr;
    for (size_t i = 0; i < used.size(); ++i)
        list[i] = used[i];
    return ctx.make<tm_table>(int32_t(used.size()), list);
}

// The base constructor has run by now, so childCount is already clamped: MMix(-2) gets no weights
// array. Children and weights share their index and must keep the same length.
MMix::MMix(int32_t n) : MChain(n), weights(childCount ? new WeightRgba[size_t(childCount)]() : nullptr) {}

MMix::~MMix() { delete[] weights; }

bool MMix::setInput(int32_t i, MShaderNode* node, const WeightRgba& w)
{
    // The weight is written only after setChild accepted the slot; a refused call leaves the old
    // weight as it was.
    if (!setChild(i, node))
        return false;
    weights[i] = w;
    return true;
}

bool MMix::active(int32_t i) const
{
    // An input counts when it has a node and the mean of its r, g and b is above 0. Weight (0.3,
    // 0, 0) has mean 0.1 and counts; (0, 0, 0, 1) does not, because alpha is not looked at. i must
    // be a valid slot.
    const WeightRgba& w = weights[i];
    return children[i] && (w.r + w.g + w.b) / 3.0f > 0.0f;
}

Surface* MMix::buildShading(ShaderBuildContext& ctx, bool asBackground)
{
    std::vector<int32_t> on;
    for (int32_t i = 0; i < childCount; ++i)
        if (active(i))
            on.push_back(i);
    // With nothing active the mix is black, not the fallback surface: weights of 0 are a
    // legitimate setting.
    if (on.empty())
        return ctx.sharedBlackSurface();
    // A single input passes as it is only at weight 1; taken so at any
    // weight, a mix of one red input at 0.5 rendered full red.
    if (on.size() == 1 && plainWeight(on[0]))
        return children[on[0]]->buildShading(ctx, asBackground);
    std::vector<SurfaceHybrid::Entry> entries;
    for (int32_t i : on) {
        const WeightRgba& w = weights[i];
        Surface* s = children[i]->buildShading(ctx, asBackground);
        if (!s)
            return nullptr;
        // A grey weight goes into the entry itself: (0.5, 0.5, 0.5) gives weight 0.5 on the bare
        // surface. An entry holds one number, so a coloured weight such as (1, 0.5, 0.25) becomes
        // a colour filter around the surface and the entry's weight stays 1. The weight's alpha
        // plays no part.
        SurfaceHybrid::Entry e{s, 1.0f, 0.0f, 0.0f};
        if (w.r == w.g && w.g == w.b)
            e.weight = w.r;
        else if (!(e.surface = ctx.make<SurfaceColorFilter>(s, Vec3f{w.r, w.g, w.b}, ctx.colorFilterSetting(), false)))
            return nullptr;
        entries.push_back(e);
    }
    Surface* h = ctx.pool ? SurfaceHybrid::create(*ctx.pool, entries.data(), uint16_t(entries.size())) : nullptr;
    // The hybrid is a surface, so a background needs the adapter below. The single-input path
    // above needs none, since that child was already built with asBackground.
    if (!h || !asBackground)
        return h;
    return ctx.make<BackgroundFromSurfaceFilter>(h);
}

bool MMix::plainWeight(int32_t i) const
{
    // Alpha is ignored here, unlike the plain test in buildToneMapper, which also wants alpha 0.
    const WeightRgba& w = weights[i];
    return w.r == 1.0f && w.g == 1.0f && w.b == 1.0f;
}

Texture* MMix::buildTexture(ShaderBuildContext& ctx)
{
    // The sum grows as a nested chain: inputs a and b give (a * wa), then ((a * wa) * 1 + b * wb).
    // The first step has no partner, so it passes null with weight 0. Each active input adds one
    // level to the lookup.
    Texture* sum = nullptr;
    int32_t used = 0;
    for (int32_t i = 0; i < childCount; ++i) {
        if (!active(i))
            continue;
        Texture* t = ctx.compileTexture(children[i]);
        // One input that cannot be compiled fails the whole mix; it is not dropped, since that
        // would silently change the result.
        if (!t)
            return nullptr;
        const WeightRgba& w = weights[i];
        const Rgba weight{w.r, w.g, w.b, w.a};
        sum = used == 0 ? ctx.make<TextureWeightedSum>(t, weight, nullptr, Rgba{0, 0, 0, 0})
                        : ctx.make<TextureWeightedSum>(sum, Rgba{1, 1, 1, 1}, t, weight);
        if (!sum)
            return nullptr;
        ++used;
    }
    // No active input gives constant black, in line with the black surface of buildShading.
    return used ? sum : ctx.greyTexture(0.0f);
}

bool MMix::isNeutralToneMapper()
{
    for (int32_t i = 0; i < childCount; ++i)
        if (active(i) && !children[i]->isNeutralToneMapper())
            return false;
    return true;
}

ToneMapper* MMix::buildToneMapper(ShaderBuildContext& ctx)
{
    // Plain here means r, g and b of 1 with alpha 0. The loop below tests empty slots too, so an
    // unused slot whose weight is not plain is enough to send the mix past the simple chain to
    // tm_mix.
    auto plain = [](const WeightRgba& w) { return w.r == 1.0f && w.g == 1.0f && w.b == 1.0f && w.a == 0.0f; };
    bool allPlain = true;
    for (int32_t i = 0; i < childCount; ++i)
        allPlain = allPlain && plain(weights[i]);
    if (allPlain)
        return MChain::buildToneMapper(ctx);
    std::vector<tone_mapper_ptr_weight> entries;
    ToneMapper* linear = nullptr;
    for (int32_t i = 0; i < childCount; ++i) {
        if (!active(i))
            continue;
        bool neutral = children[i]->isNeutralToneMapper();
        if (neutral && plain(weights[i]))
            continue;
        tone_mapper_ptr_weight e;
        e.weight[0] = weights[i].r;
        e.weight[1] = weights[i].g;
        e.weight[2] = weights[i].b;
        if (neutral) {
            // The linear mapper is made on first need and then shared by the neutral children that
            // follow.
            if (!linear)
                linear = ctx.make<tm_linear>();
            e.mapper = linear;
        } else {
            e.mapper = children[i]->buildToneMapper(ctx);
        }
        entries.push_back(e);
    }
    if (entries.empty())
        return ctx.make<tm_linear>();
    if (!ctx.pool)
        return nullptr;
    // As in MChain, the entries move from the local vector to the pool, because the vector ends
    // with this call.
    auto* list = static_cast<tone_mapper_ptr_weight*>(
        ctx.pool->allocate(entries.size() * sizeof(tone_mapper_ptr_weight), 8));
    if (!list)
        return nullptr;
    for (size_t i = 0; i < entries.size(); ++i)
        list[i] = entries[i];
    return ctx.make<tm_mix>(int32_t(entries.size()), list);
}

// ---------------------------------------------------------------------------
// Tone-mapper nodes

std::atomic<ToneMapFrameProcess> toneMapFrameProcess{nullptr};

namespace {
int32_t toneMapFrame(MShaderNode* node, Bitmap* bitmap, void* auxiliary)
{
    // The pointer is loaded once, so the test and the call use the same value even if another
    // thread swaps it in between. Acquire order makes visible what the installing thread wrote
    // before a release store. With no process installed the answer is 0, which stops a chain.
    ToneMapFrameProcess process = toneMapFrameProcess.load(std::memory_order_acquire);
    return process ? process(node, bitmap, auxiliary) : 0;
}
}  // namespace

ToneMapper* MToneMapperSingle::buildToneMapper(ShaderBuildContext& ctx)
{
    // The leading :: is needed: without it the name would find this member instead of the free
    // function that builds from the settings.
    return ctx.pool ? ::buildToneMapper(settings, *ctx.pool) : nullptr;
}

int32_t MToneMapperSingle::processBitmap(Bitmap* bitmap, void* auxiliary)
{
    return toneMapFrame(this, bitmap, auxiliary);
}

int32_t MToneMapperReverse::processBitmap(Bitmap* bitmap, void* auxiliary)
{
    return toneMapFrame(this, bitmap, auxiliary);
}

ToneMapper* MToneMapperReverse::buildToneMapper(ShaderBuildContext& ctx)
{
    if (!inputs[0])
        return MShaderNode::buildToneMapper(ctx);
    // The inner mapper is built first because tm_reverse wraps it; if it fails, the null is passed
    // on and no wrapper is made.
    ToneMapper* inner = inputs[0]->buildToneMapper(ctx);
    return inner ? ctx.make<tm_reverse>(inner) : nullptr;
}

ToneMapper* MFilterToneMap::buildToneMapper(ShaderBuildContext& ctx)
{
    return inputs[0] ? inputs[0]->buildToneMapper(ctx) : MShaderNode::buildToneMapper(ctx);
}

Surface* MFilterToneMap::buildBackground(ShaderBuildContext& ctx)
{
    // Input 0 is the background and input 1 the tone mapper applied to it. A missing input gives
    // the fallback background, while an input that is present but fails to build gives null.
    if (!inputs[0] || !inputs[1])
        return fallbackMaker ? fallbackMaker->background(ctx) : nullptr;
    Surface* b = inputs[0]->buildBackground(ctx);
    ToneMapper* t = inputs[1]->buildToneMapper(ctx);
    if (!b || !t)
        return nullptr;
    return ctx.make<BackgroundToneMap>(b, t);
}

// ---------------------------------------------------------------------------
// Wire

namespace {

// The wire surface's view of a UV line texture: the texture's alpha is the
// line's coverage.
class UvWireFunction final : public WireFunction {
public:
    // Keeps a plain pointer. MWire::buildSurface makes the texture and this function in the same
    // pool, so they end together.
    explicit UvWireFunction(t_uv_wire* t) : texture(t) {}
    void wireAt(RayContext& rc, Vec3f& colour, float& w) override
    {
        Rgba c;
        texture->evaluateAtHit(c, rc);
        colour = c.rgb();
        w = c.a;
    }
    t_uv_wire* texture;
};

}  // namespace

MWire::MWire() = default;

Surface* MWire::buildSurface(ShaderBuildContext& ctx)
{
    // One colour has alpha 1 and the other alpha 0, so the alpha that wireAt hands on as coverage
    // tells the lines from the ground. Each object below wraps the one before, and a null at one
    // step ends the build as null.
    t_uv_wire* t = ctx.make<t_uv_wire>(Rgba{0, 0, 0, 1}, Rgba{0, 0, 0, 0}, 1.0f, 1.0f);
    UvWireFunction* f = t ? ctx.make<UvWireFunction>(t) : nullptr;
    return f ? ctx.make<SurfaceWireFrame>(f) : nullptr;
}

// ---------------------------------------------------------------------------
// Alpha, visibility, low-level objects, standard textures

Texture* MExtractAlpha::buildTexture(ShaderBuildContext& ctx)
{
    if (!inputs[0])
        return MShaderNode::buildTexture(ctx);
    Texture* t = ctx.compileTexture(inputs[0]);
    if (!t)
        return nullptr;
    // The texture itself says whether it carries alpha, so it has to be compiled first even when
    // the answer turns out to be a constant.
    if (t->textureFlags() & TF_ALPHA) {
        // With equal ends the range has no width and the result cannot depend on the alpha, so a
        // constant does: start and stop of 0.3 give grey 0.3 without a lookup.
        if (rangeStart != rangeStop)
            return ctx.make<TextureFilterAlpha>(t, rangeStart, rangeStop);
        return ctx.greyTexture(rangeStart);
    }
    return ctx.greyTexture(alphaDefault);
}

Surface* MExtractAlpha::buildBackground(ShaderBuildContext& ctx)
{
    Texture* t = buildTexture(ctx);
    return t ? ctx.make<BackgroundTexture>(t) : nullptr;
}

Surface* MVisibilityFlags::buildBackground(ShaderBuildContext& ctx)
{
    // Goes through this node's own buildSurface, so the visibility filter is inside the background
    // as well.
    Surface* s = buildSurface(ctx);
    return s ? ctx.make<BackgroundFromSurfaceFilter>(s) : nullptr;
}

Surface* MVisibilityFlags::buildSurface(ShaderBuildContext& ctx)
{
    Surface* s = MFilter::buildSurface(ctx);
    if (!s)
        return nullptr;
    // The four bits are handed over in the order 4, 2, 8, 1, not by value: visibility 5 gives
    // true, false, false, true. Keep the order in step with the surface's constructor.
    return ctx.make<SurfaceVisibilityFlags>(s, 0xc000u, (visibility & 4) != 0, (visibility & 2) != 0,
                                            (visibility & 8) != 0, (visibility & 1) != 0);
}

// A null name is stored as an empty string, since building a std::string from null is undefined;
// lookupTarget then finds nothing. The use taken on the group below is given back in the
// destructor, so the owner stays valid as long as the node.
MBypassLowLevel::MBypassLowLevel(const char* objectName, autoobject* group) : owner(group), name(objectName ? objectName : "")
{
    if (owner)
        owner->retain();
}

MBypassLowLevel::~MBypassLowLevel()
{
    if (owner)
        releaseCounted(owner);
}

void* MBypassLowLevel::lookupTarget(ShaderBuildContext& ctx, GroupSymbolTable::LowLevelKind kind) const
{
    // The owner is stored as a general counted object. If it is null or of another type, the cast
    // gives null and the chain of tests below ends in "no target".
    auto* pointer = dynamic_cast<ObjectHolderPointer*>(owner);
    ObjectHolder* group = pointer ? pointer->group : nullptr;
    GroupSymbolTable* symbols = group ? group->symbolTable() : nullptr;
    if (!symbols || name.empty()) return nullptr;
    // The object lives in its group's pool: a mesh of another group must not
    // keep it.
    if (ctx.meshHolder && ctx.meshHolder->group && ctx.meshHolder->group != group) return nullptr;
    return symbols->findLowLevel(name.c_str(), kind);
}

Texture* MBypassLowLevel::buildTexture(ShaderBuildContext& ctx)
{
    // The symbol table answers void*, so the static_cast is right only because the kind asked for
    // matches the type cast to. Change the two together, here and in the surface, blend and
    // mapping versions.
    if (void* t = lookupTarget(ctx, GroupSymbolTable::LowTexture)) return static_cast<Texture*>(t);
    return MShaderNode::buildTexture(ctx);
}

Surface* MBypassLowLevel::buildSurface(ShaderBuildContext& ctx)
{
    if (void* s = lookupTarget(ctx, GroupSymbolTable::LowSurface)) return static_cast<Surface*>(s);
    return fallbackSurface(ctx);
}

Blend* MBypassLowLevel::buildBlend(ShaderBuildContext& ctx)
{
    if (void* b = lookupTarget(ctx, GroupSymbolTable::LowBlend)) return static_cast<Blend*>(b);
    return MShaderNode::buildBlend(ctx);
}

namespace {

Vec3f frameRow(const MStandardTextureMapping& m, int i) { return Vec3f{m.frame[i][0], m.frame[i][1], m.frame[i][2]}; }

Mat3f frameOf(const MStandardTextureMapping& m)
{
    Mat3f f;
    for (int i = 0; i < 3; ++i) f.setRow(i, frameRow(m, i));
    return f;
}

// The vertex map of the name in the mesh source that compiles, when it has
// `dims` components (either of two) and data.
VertexMap* meshMap(ShaderBuildContext& ctx, const std::string& name, int32_t dimA, int32_t dimB, ObjectRef& hold)
{
    // The result is a plain pointer whose use is carried by hold; it is good only while hold lives
    // or another use has been taken. A map that is empty or has the wrong number of components is
    // treated like a missing one.
    if (name.empty() || !ctx.meshHolder) return nullptr;
    hold = ctx.meshHolder->findVertexMap(name.c_str());
    auto* m = dynamic_cast<VertexMap*>(hold.targetObject());
    if (!m || m->count == 0 || (m->dimension() != dimA && m->dimension() != dimB)) return nullptr;
    return m;
}

// An object made in the pool is never destroyed: the use it took of the map
// goes back at once, and the mesh source's table (which keeps its maps for
// its life) stands for it.
template <class T>
T* poolCounted(T* made, autoobject* map)
{
    // Null means nothing was constructed and no use was taken, so there is nothing to give back.
    // The caller must still hold a use of its own here, or this release could be the last one.
    if (made) map->release();
    return made;
}

bool registerInitable(ShaderBuildContext& ctx, autoobject* o, uint32_t flags)
{
    // Having no set counts as success: the caller keeps none and there is nothing to do. False
    // means that the set refused the object, and the builders then give up with null.
    if (!ctx.initables) return true;
    ObjectRef ref;
    ref.assignCounted(o);
    return ctx.initables->add(ref, flags) != nullptr;
}

}  // namespace

Mapping* MBypassLowLevel::buildMapping(ShaderBuildContext& ctx)
{
    // A missing target stays null through both casts and is returned as null; no fallback mapping
    // is made.
    auto* m = static_cast<Mapping*>(lookupTarget(ctx, GroupSymbolTable::LowMapping));
    // The UV map of a vertex-map mapping is prepared with the mesh that
    // compiles it, with its triangle table (0x200) when a bump reads it, as
    // the UV maps of the standard texture's own mappings are.
    if (auto* uv = dynamic_cast<m_uv2*>(m))
        if (autoobject* map = uv->vertexMap(); map && !registerInitable(ctx, map, (ctx.flags & 0x40) ? 0x200 : 0))
            return nullptr;
    return m;
}

namespace {

template <class Base, class... A>
Texture* standardImage(ShaderBuildContext& ctx, const MStandardTexture& n, bool normalMap, A&&... args)
{
    // Wrap value 1 on both axes uses the bare image class. If just one axis differs, both go
    // through the wrapped class, which takes a transparent black border and the two modes before
    // the other arguments. The normal map variant is put around whichever of the two applies.
    if (n.wrapU == 1 && n.wrapV == 1) {
        if (normalMap) return ctx.make<TextureBitmapNormalMap<Base, 0>>(std::forward<A>(args)...);
        return ctx.make<Base>(std::forward<A>(args)...);
    }
    const Rgba border{0, 0, 0, 0};
    if (normalMap)
        return ctx.make<TextureBitmapNormalMap<TextureBitmapWrapped<Base>, 0>>(border, n.wrapU, n.wrapV,
                                                                              std::forward<A>(args)...);
    return ctx.make<TextureBitmapWrapped<Base>>(border, n.wrapU, n.wrapV, std::forward<A>(args)...);
}

}  // namespace

Bitmap* MStandardTexture::imageBitmap() const
{
    // Looks only at the bitmap the node already has and does not load a named file; resolveImage
    // does that.
    return hasImage ? dynamic_cast<Bitmap*>(image.targetObject()) : nullptr;
}

Mapping* MStandardTexture::buildMapping(ShaderBuildContext& ctx)
{
    const MStandardTextureMapping& m = mapping;
    const Vec3f origin{m.origin[0], m.origin[1], m.origin[2]};
    // Kinds without a case, 0 and 1 among them, give null. buildTexture then moves on to the
    // vertex colours, the constant or the error texture.
    switch (m.kind) {
    case 2: {
        // A mesh source names the rows of its maps per triangle corner; the
        // coordinates themselves come from its value copies.
        ObjectRef hold = ctx.meshHolder && !m.vertexMap.empty() ? ctx.meshHolder->findCornerValues(m.vertexMap.c_str())
                                                                : ObjectRef{};
        VertexMap* uv = dynamic_cast<VertexMap*>(hold.targetObject());
        // The second choice, when the corner values are missing, empty or not two-dimensional.
        // meshMap replaces hold, which must stay in scope until the return because poolCounted
        // gives back a use of the map.
        if (!uv || uv->count == 0 || uv->dimension() != 2) uv = meshMap(ctx, m.vertexMap, 2, 2, hold);
        if (!uv || !registerInitable(ctx, uv, (ctx.flags & 0x40) ? 0x200 : 0)) return nullptr;
        return poolCounted(ctx.make<m_uv2>(uv), uv);
    }
    case 3: {
        // The zeros are placeholders; initPlanarProjection fills the projection from the first two
        // frame rows and the origin. The third row is not used.
        m_rect* r = ctx.make<m_rect>(0.0f, 0.0f, Vec3f{0, 0, 0}, Vec3f{0, 0, 0}, Vec3f{0, 0, 0}, Vec3f{0, 0, 0});
        if (r) initPlanarProjection(*r, frameRow(m, 0), frameRow(m, 1), origin);
        return r;
    }
    case 4:
    case 5: {
        // Both kinds share the frame fields through the directions class; kind 4 alone also has an
        // origin, so the downcast below is valid for that kind only.
        m_sphereDirections* d = m.kind == 4 ? ctx.make<m_sphere>() : ctx.make<m_sphereDirections>();
        if (!d) return nullptr;
        d->A0 = frameRow(m, 0);
        d->A1 = frameRow(m, 1);
        d->A2 = frameRow(m, 2);
        d->k = -0.15915494f;
        if (m.kind == 4) static_cast<m_sphere*>(d)->O = origin;
        return d;
    }
    case 6: {
        m_tube* t = ctx.make<m_tube>();
        if (!t) return nullptr;
        Mat3f f = frameOf(m);
        const float l = length(f.row(2));
        // The axis is stored at unit length and its length passed apart: row (0, 0, 4) becomes (0,
        // 0, 1) with l = 4. A zero row is left as it is, which avoids a division by zero.
        if (l > 0.0f) f.setRow(2, f.row(2) / l);
        t->setFrame(origin, f, l);
        return t;
    }
    case 7:
    case 8: {
        m_projectionDirections* p = m.kind == 7 ? ctx.make<m_projection>() : ctx.make<m_projectionDirections>();
        if (!p) return nullptr;
        p->M = frameOf(m);
        p->su = m.projection[0];
        p->sv = m.projection[1];
        if (m.kind == 7) static_cast<m_projection*>(p)->O = origin;
        return p;
    }
    case 9: {
        // The mapping comes from another node, built in this same context, so the bump flags and
        // the mesh source apply to it too.
        MShaderNode* named = m.subNode ? m.subNode->query() : nullptr;
        return named ? named->buildMapping(ctx) : nullptr;
    }
    case 11: {
        m_fishEyeDirections* f = ctx.make<m_fishEyeDirections>();
        if (f) f->R = frameOf(m);
        return f;
    }
    default: return nullptr;
    }
}

ObjectRef MStandardTexture::resolveImage(ShaderBuildContext& ctx)
{
    if (!hasImage) return ObjectRef{};
    return ctx.resolveImage(image, imageFile);
}

namespace {

// The built texture reads its image through a plain pointer: a counted use
// must outlive it. The build's initables set (which lives as long as the
// pool the texture is in) takes one; without a set, the node keeps one.
bool holdImage(ShaderBuildContext& ctx, MStandardTexture& node, const ObjectRef& image, uint32_t flags)
{
    if (ctx.initables) return registerInitable(ctx, image.targetObject(), flags);
    // Building the same node again with the same image must not add a second use, or the list
    // would grow with every build.
    for (const ObjectRef& held : node.heldImages)
        if (held.targetObject() == image.targetObject()) return true;
    // The list may fail to grow; the exception becomes false, so that the caller answers null as
    // it does when a pool is full.
    try {
        node.heldImages.push_back(image);
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

Texture* MStandardTexture::buildTexture(ShaderBuildContext& ctx)
{
    Texture* t = nullptr;
    // The constant and the no-mapping kinds read no image: none is loaded.
    const ObjectRef imageRef = mapping.kind != 0 && mapping.kind != 1 ? resolveImage(ctx) : ObjectRef{};
    // b is a plain pointer kept alive by imageRef until holdImage takes a lasting use. Without a
    // bitmap no mapping is built, so a non-null map below also means a non-null b.
    Bitmap* b = dynamic_cast<Bitmap*>(imageRef.targetObject());
    Mapping* map = b ? buildMapping(ctx) : nullptr;
    if (map) {
        // Of the two bump flags only SBC_BUMP2 (0x140) contains 0x100, so it alone picks the
        // normal map class. SBC_BUMP1 (0xc0) contains 0x80, which changes the flags the image is
        // registered with below.
        const bool normalMap = (ctx.flags & 0x100) != 0;
        if (filtered) {
            // The image is held before the texture is made, so no texture can exist whose image
            // nobody keeps.
            if (!holdImage(ctx, *this, imageRef, (ctx.flags & 0x80) ? 0x700 : 0x100)) return nullptr;
            if (!(ctx.flags & 0x200)) b->buildMipLevels();
            const MipSampleParams lod{ctx.settings.textureFilterBias, ctx.settings.textureFilterMode};
            t = standardImage<TextureBitmapLod>(ctx, *this, normalMap, map, b, lod);
        } else {
            if (!holdImage(ctx, *this, imageRef, (ctx.flags & 0x80) ? 0x200 : 0)) return nullptr;
            t = standardImage<TextureBitmap>(ctx, *this, normalMap, map, b);
        }
        if (!t) return nullptr;
    }
    if (!t) {
        ObjectRef hold;
        // The vertex colours come before the constant: a kind 1 node that names a usable map of 3
        // or 4 components gets the map, and its colour is not used.
        if (VertexMap* colours = meshMap(ctx, vertexColorMap, 3, 4, hold)) {
            if (!registerInitable(ctx, colours, 0)) return nullptr;
            t = poolCounted(ctx.make<t_vertex_map>(colours), colours);
            if (!t) return nullptr;
        }
    }
    if (!t && mapping.kind == 1) t = ctx.make<t_color>(colour);
    // The last resort when neither an image, vertex colours nor a constant applied. A null after
    // this means that the pool could not give the object.
    if (!t) t = ctx.make<TextureError>();
    if (!t) return nullptr;
    // Every texture here is this build's own: a constant converts in place.
    // The node's own tone mapper first, then the mesh source's.
    t = ctx.toneMapTexture(t, toneMapper, true);
    MShaderNode* sourceTone = ctx.meshHolder ? ctx.meshHolder->textureToneMapper() : nullptr;
    return sourceTone ? ctx.toneMapTexture(t, sourceTone, true) : t;
}

bool MStandardTexture::hasAlpha(ShaderBuildContext& ctx)
{
    // Answers without building a texture, with the same split by kind as buildTexture: kind 0 has
    // no image, and kind 1 depends on the constant's alpha, so 1 gives false and 0.5 gives true.
    if (mapping.kind == 0) return false;
    if (mapping.kind == 1) return colour.a != 1.0f;
    const ObjectRef imageRef = resolveImage(ctx);
    Bitmap* b = dynamic_cast<Bitmap*>(imageRef.targetObject());
    // An image that is absent or could not be loaded counts as having no alpha.
    return b && b->hasAlphaCached();
}

Environment* MChain::buildEnvironment(ShaderBuildContext& ctx)
{
    // The children are counted first because the table is made with a fixed number of entries.
    int32_t n = 0;
    for (int32_t i = 0; i < childCount; ++i)
        if (children[i]) ++n;
    if (n == 0) {
        // The fallback flag is set on the context itself; FlagGuard keeps it when it restores the
        // old flags, so an outer build still learns that a fallback was used.
        ctx.flags |= SBC_FALLBACK;
        return ctx.make<EnvironmentEmpty>();
    }
    // A single child is returned directly, without a table of one entry around it.
    if (n == 1)
        for (int32_t i = 0; i < childCount; ++i)
            if (children[i]) return children[i]->buildEnvironment(ctx);
    ev_table* t = ev_table::make(ctx, n);
    if (!t) return nullptr;
    // k runs apart from i so that the entries have no gaps: children A, null, B fill entries 0 and
    // 1. It ends at n because the same test was used for counting.
    int32_t k = 0;
    for (int32_t i = 0; i < childCount; ++i)
        if (children[i]) t->entries[k++] = children[i]->buildEnvironment(ctx);
    return t;
}
