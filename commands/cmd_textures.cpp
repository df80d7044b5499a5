/*
 * Runs the script commands that build textures, mappings and blends, and those that create and
 * edit metaTexture nodes. The first three share one path: declare the symbol, read the form's
 * keyword, find the current group, read the arguments, construct the object in the group's pool
 * and bind it to the symbol. Arguments are read whether or not the script is executing, so parsing
 * stays in step and the help texts come out; objects are built or changed only while executing. A
 * mapping must exist before the bitmap texture that names it, and a texture before the blend or
 * tone-mapped texture that does. metaTexture nodes need no current group: they are allocated on
 * their own and changed in place, one attribute per command.
 */
#include "commands/cmd_textures.h"
#include "commands/cmd_meshoptions.h"
#include "commands/groupsymbols.h"

#include <new>

#include "commands/cmd_groups.h"
#include "commands/commandargs.h"
#include "commands/cmd_shadernodes.h"

#include "core/strings.h"
#include "engine/rendersettings.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/mesh/meshshading.h"
#include "geometry/mesh/vertexmap.h"
#include "image/bitmap.h"
#include "raytrace/scene/objectholder.h"
#include "shading/environment/blends.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"
#include "shading/textures/mappings.h"
#include "shading/textures/texture.h"
#include "shading/textures/textures_bitmap.h"
#include "shading/textures/vertexmapping.h"

namespace {

// Render-initialisation flag of the bitmaps of level-of-detail textures.
constexpr uint32_t kLodInitFlag = 0x100;

// The group the object is built in; while executing, a missing group is an error.
ObjectHolder* targetGroup(ZorvScriptParser& p)
{
    // Null without an error when the script is only being parsed. Callers go on reading their
    // arguments with a null group and test it just before they build.
    ObjectHolder* g = p.isExecuting() ? p.currentObjectHolder() : nullptr;
    if (!g && p.isExecuting()) p.reportError("No current object group");
    return g;
}

// A shader node argument; anything else is the message.
MShaderNode* readNode(ZorvScriptParser& p, const char* message, const char* name)
{
    void* o = p.readNodeObjectArg(message);
    p.describeArg(0, name);
    // dynamic_cast cannot start from a void pointer, so the object is first taken as an
    // autoobject; the checked cast then gives null for an object of another class.
    MShaderNode* node = o ? dynamic_cast<MShaderNode*>(static_cast<autoobject*>(o)) : nullptr;
    // Raised only when an object was read but is no shader node. A null object adds no second
    // message here, and callers build nothing in either case.
    if (o && !node && p.isExecuting()) p.reportError(message);
    return node;
}

// Binds the object to the symbol and ties the symbol to the group, which
// can then find it by name while it builds ("lowLevel" shader nodes).
void bind(ZorvScriptParser& p, ScriptSymbol* symbol, void* object, ObjectHolder* g)
{
    ScriptSymbolCore* core = symbol ? symbolCore(symbol) : nullptr;
    // A form that built nothing arrives with a null object; the symbol is then left as the
    // declaration made it, with neither object nor owner set here.
    if (!core || !object) return;
    core->setObject(object);
    core->setOwnerGroup(g);
    attachGroupSymbols(p, g);
}

// Reads a colour into a local that starts as opaque black, so the result is defined even when the
// read stores nothing. The name is attached after the read, because it describes the argument just
// taken.
Rgba readRgbaNamed(ZorvScriptParser& p, const char* name)
{
    float c[4] = {0, 0, 0, 1};
    p.readRgba(c);
    p.describeArg(0, name);
    return Rgba{c[0], c[1], c[2], c[3]};
}

// The three-number counterpart of readRgbaNamed, starting from (0, 0, 0).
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
    // The nine numbers are three angles, three scales and three position coordinates, in that
    // order. The start values mean no rotation, unit scale and the origin, so a failed read does
    // not collapse the frame to zero rows.
    FrameRecord f{{0, 0, 0, 1, 1, 1, 0, 0, 0}};
    p.readCoordSysAngles(f);
    p.describeArg(0, name);
    frame = Mat3f::fromAngles(f.v[0], f.v[1], f.v[2]);
    // The scales go onto the finished rotation, so they change the lengths of the rows and not
    // their directions: scales 1, 1, 2 double the third row alone.
    frame.scaleRows(Vec3f{f.v[3], f.v[4], f.v[5]});
    position = Vec3f{f.v[6], f.v[7], f.v[8]};
}

// Reads the trailing flags of a blend, which a script may omit; they then count as 0. It must be
// the last read of its form, since it decides by whether arguments remain.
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
    // The argument has been consumed by now, so leaving here keeps the parser in step. Without a
    // group there is nothing to register the bitmap with, and the texture is not built.
    if (!p.isExecuting() || !g || !b) return nullptr;
    // The local reference ends with this function while the caller gets a bare pointer. The
    // group's registration is what keeps the bitmap alive for the texture, so a bitmap that could
    // not be registered must not be returned.
    if (!g->addInitable(ref, initFlags)) {
        p.reportError("Out of memory");
        return nullptr;
    }
    return b;
}


// The sentences of the forms of "texture", "mapping" and "blend".
const char* textureFormHelp(int32_t kind)
{
    namespace t = kw::Texture;
    switch (kind) {
    case t::Color: return "A constant colour.";
    case t::Bitmap: return "The bitmap, read at the coordinates the mapping gives for the hit.";
    case t::LodBitmap:
        return "As bitmap, with a filtered lookup sized by the coordinates' derivatives (mip-mapping, by the "
               "render settings' level shift and most samples).";
    case t::Wire:
        return "Draws the triangle edges of the hit in the wire colour up to wireThickness pixels from each edge, "
               "fading into the inside colour over the next alpha pixels.";
    case t::ToneMap:
        return "The texture's colour taken back to linear through the inverse of the tone mapper node.";
    case t::FromShader: return "The texture the shader node compiles to.";
    default: return nullptr;
    }
}

// Null for a keyword without a sentence; cmdMapping then shows its general help alone.
const char* mappingFormHelp(int32_t kind)
{
    namespace m = kw::Mapping;
    switch (kind) {
    case m::Rect: return "Planar mapping: u = dx . (p - pos) and v = dy . (p - pos) for the hit point p.";
    case m::Sphere:
        return "Spherical mapping: longitude and latitude of the hit point about the centre of axes, its second "
               "axis the pole.";
    case m::Tube: return "Cylindrical mapping about the third axis of axes: u is the angle around it, v the hit point's height along it divided by len, less the height of the centre of axes.";
    case m::TriangleUvMap:
        return "(u, v) of each triangle corner from a static vertex map: a 2-value map holds three rows per "
               "triangle, a 6-value map one row per triangle.";
    default: return nullptr;
    }
}

// Follows the same rule as mappingFormHelp: null means that no sentence is added.
const char* blendFormHelp(int32_t kind)
{
    namespace b = kw::Blend;
    switch (kind) {
    case b::Default: return "As total.";
    case b::Total: return "Nothing passes through the surface.";
    case b::None: return "Everything passes through the surface unchanged.";
    case b::Partial:
        return "Light passing through is absorbed over the distance it travels, color giving the absorption length "
               "of each channel; surfaceUsesMapsFlags tell what the layer does (0x400 refracts, 0x800 reflects, "
               "0x1000 plainly transparent).";
    case b::Superficial:
        return "Light passing through is multiplied by the texture at the hit; surfaceUsesMapsFlags as for "
               "partial.";
    case b::FromShader: return "The blend the shader node compiles to.";
    default: return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------- "texture"

int32_t cmdTexture(ZorvScriptParser& p, int32_t)
{
    help(p, "Declares a texture: a colour that varies over a surface (a constant colour, a bitmap, a pattern)\n"
            "example:\ntexture white, color, (1, 1, 1, 1);");
    // The symbol is declared before the form is known and gets its object only through bind at the
    // end, so a form that fails midway leaves it without a new object.
    ScriptSymbol* symbol = p.declareTextureSymbol();
    p.describeArg(0, "name");
    const int32_t kind = p.readEnum(kwTexture, nullptr);
    if (const char* sentence = textureFormHelp(kind)) help(p, sentence);
    ObjectHolder* g = targetGroup(p);
    Texture* texture = nullptr;
    switch (kind) {
    case kw::Texture::Color: {
        const Rgba c = readRgbaNamed(p, "color");
        if (p.isExecuting() && g) texture = poolNew<t_color>(p, g, c);
        break;
    }
    case kw::Texture::Bitmap:
    case kw::Texture::LodBitmap: {
        auto* m = static_cast<Mapping*>(p.readMappingArg("Mapping required"));
        p.describeArg(0, "mapping");
        // Only the level-of-detail form asks for the extra initialisation flag; the plain bitmap
        // form registers with 0. Both forms read the same arguments, mapping first and bitmap
        // second.
        Bitmap* b = readTextureBitmap(p, g, kind == kw::Texture::LodBitmap ? kLodInitFlag : 0);
        // Both the mapping and the bitmap are needed. Either one missing ends the form with a null
        // texture, which bind ignores.
        if (!p.isExecuting() || !g || !m || !b) break;
        if (kind == kw::Texture::Bitmap) {
            texture = poolNew<TextureBitmap>(p, g, m, b);
        } else {
            // The mip-mapping parameters are copied out of the render settings now, so settings
            // changed by a later command do not reach this texture. Without an instance or
            // settings, the level shift is 0 and the sample limit 30.
            const RenderSettings* s = parserInstance(&p) ? parserInstance(&p)->settings() : nullptr;
            const MipSampleParams lod{s ? s->mipMapLevelShift : 0.0f, s ? s->mipMapMaxSamples : 30};
            texture = poolNew<TextureBitmapLod>(p, g, m, b, lod);
        }
        break;
    }
    case kw::Texture::Wire: {
        const double thickness = p.readNumber();
        p.describeArg(0, "wireThickness");
        const Rgba wire = readRgbaNamed(p, "wire");
        const double alpha = p.readNumber();
        p.describeArg(0, "alpha");
        const Rgba inside = readRgbaNamed(p, "inside");
        // The script gives thickness, wire, alpha, inside, while the constructor takes both
        // colours before both widths. With thickness 2 and alpha 1, the wire colour holds up to 2
        // pixels from an edge and has faded fully into the inside colour at 3.
        if (p.isExecuting() && g) texture = poolNew<t_uv_wire>(p, g, wire, inside, float(thickness), float(alpha));
        break;
    }
    case kw::Texture::ToneMap: {
        auto* source = static_cast<Texture*>(p.readTextureArg("Texture required"));
        p.describeArg(0, "texture");
        MShaderNode* node = readNode(p, "Tonemapper required", "toneMapper");
        if (!p.isExecuting() || !g || !source || !node) break;
        // The tone mapper is compiled now; the texture keeps it, not the node.
        ShaderBuildContext ctx(0, &g->shapeStore, ShaderBuildSettings{});
        // This context carries default build settings and no initables, unlike the fromShader form
        // below, which uses the parser's settings and the group's initables.
        ToneMapper* toneMapper = node->buildToneMapper(ctx);
        // A null tone mapper is reported as lack of memory, and no texture is made without one.
        if (!toneMapper) {
            p.reportErrorCode(parseNoMemory);
            break;
        }
        texture = poolNew<TextureInputToneMapper>(p, g, source, toneMapper);
        break;
    }
    case kw::Texture::FromShader: {
        MShaderNode* node = readNode(p, "ShaderNode required", "shaderNode");
        if (!p.isExecuting() || !g || !node) break;
        // Built into the group's pool: the group's initables keep what the
        // texture reads (its images) as long as the pool holds it.
        ShaderBuildContext ctx(0, &g->shapeStore, shaderBuildSettingsOf(p));
        ctx.initables = &g->initables;
        texture = node->buildTexture(ctx);
        break;
    }
    default: break;
    }
    if (p.isExecuting()) bind(p, symbol, texture, g);
    return commandDone;
}

// ---------------------------------------------------------------- "mapping"

int32_t cmdMapping(ZorvScriptParser& p, int32_t)
{
    help(p, "Declares a mapping: how a point of a surface becomes the coordinates at which a texture is read\n"
            "example:\nmapping onFloor, rect, (1, 0, 0), (0, 0, 1), (0, 0, 0);");
    ScriptSymbol* symbol = p.declareMappingSymbol();
    p.describeArg(0, "name");
    const int32_t kind = p.readEnum(kwMapping, nullptr);
    if (const char* sentence = mappingFormHelp(kind)) help(p, sentence);
    ObjectHolder* g = targetGroup(p);
    Mapping* mapping = nullptr;
    switch (kind) {
    case kw::Mapping::Rect: {
        const Vec3f dx = readXyzNamed(p, "dx");
        const Vec3f dy = readXyzNamed(p, "dy");
        const Vec3f pos = readXyzNamed(p, "pos");
        if (!p.isExecuting() || !g) break;
        const Vec3f zero{0, 0, 0};
        // The mapping is constructed with zeroed values and gets its real ones from
        // initPlanarProjection straight after. It is handed to bind only when the pool could
        // supply it.
        if (m_rect* m = poolNew<m_rect>(p, g, 0.0f, 0.0f, zero, zero, zero, zero)) {
            // By the form's formula, dx (1, 0, 0) and pos (2, 0, 0) give a hit point at x = 5 the
            // coordinate u = 5 - 2 = 3. A longer dx repeats the texture more often: dx (2, 0, 0)
            // gives 6.
            initPlanarProjection(*m, dx, dy, pos);
            mapping = m;
        }
        break;
    }
    case kw::Mapping::Sphere: {
        Vec3f position;
        Mat3f frame;
        readScaledFrame(p, "axes", position, frame);
        if (!p.isExecuting() || !g) break;
        if (m_sphere* m = poolNew<m_sphere>(p, g)) {
            m->A0 = frame.row(0);
            m->A1 = frame.row(1);
            m->A2 = frame.row(2);
            // The value is -1 / (2 pi), the factor that turns radians into whole turns with the
            // sign reversed: an angle of pi gives -0.5.
            m->k = -0.15915494f;
            m->O = position;
            mapping = m;
        }
        break;
    }
    case kw::Mapping::Tube: {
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
    case kw::Mapping::TriangleUvMap: {
        ObjectRef map;
        auto* vm = static_cast<VertexMap*>(static_cast<autoobject*>(p.readVertexMapArg(map, 0)));
        p.describeArg(0, "vertexMap");
        if (!p.isExecuting() || !g || !vm) break;
        // The map must hold its values when the command runs; one without data or elements is
        // refused before its dimension is looked at.
        if (!vm->hasData() || vm->elementCount() == 0) {
            p.reportError("Static vertex map required");
            break;
        }
        // The two layouts hold the same amount of data: for 10 triangles, a 2-value map has 30
        // rows and a 6-value map 10 rows, 60 numbers each. A map of another dimension has no
        // mapping class here.
        if (vm->dimension() != 2 && vm->dimension() != 6) {
            p.reportError("Vertex map dim==2 or dim==6 required");
            break;
        }
        // The group holds the map as long as the mapping lives in its pool.
        if (!g->addInitable(map, 0)) {
            // The map is registered before the mapping is constructed, so a failure here cannot
            // leave a mapping in the pool whose map nobody holds.
            p.reportError("Out of memory");
            break;
        }
        // Both classes are handled through the same m_uv2 pointer, so the reference handling below
        // serves either layout.
        m_uv2* m = vm->dimension() == 2 ? poolNew<m_uv2>(p, g, vm) : poolNew<m_uv6>(p, g, vm);
        // Pool objects are never destroyed, so the mapping's own reference
        // would never be given back: the group's stands for it.
        if (m) vm->release();
        mapping = m;
        break;
    }
    default: break;
    }
    if (p.isExecuting()) bind(p, symbol, mapping, g);
    return commandDone;
}

// ---------------------------------------------------------------- "blend"

int32_t cmdBlend(ZorvScriptParser& p, int32_t)
{
    help(p, "Declares a blend: how much of a surface shows where several surfaces of an object are layered\n"
            "example:\nblend full, total;");
    ScriptSymbol* symbol = p.declareBlendSymbol();
    p.describeArg(0, "name");
    const int32_t kind = p.readEnum(kwBlend, nullptr);
    if (const char* sentence = blendFormHelp(kind)) help(p, sentence);
    ObjectHolder* g = targetGroup(p);
    Blend* blend = nullptr;
    switch (kind) {
    // The two keywords share one body, so "default" and "total" build the same class.
    case kw::Blend::Total:
    case kw::Blend::Default:
        if (p.isExecuting() && g) blend = poolNew<b_total>(p, g);
        break;
    case kw::Blend::Partial: {
        // The colour is read in double precision and narrowed to float for the blend. It starts at
        // zero in all three channels.
        double c[3] = {0, 0, 0};
        p.readRgb(c);
        p.describeArg(0, "color");
        const int32_t flags = readOptionalFlags(p);
        if (p.isExecuting() && g)
            blend = poolNew<b_partial>(p, g, uint32_t(flags), Vec3f{float(c[0]), float(c[1]), float(c[2])});
        break;
    }
    case kw::Blend::None:
        // The base class itself serves as the blend that lets everything pass; no derived class is
        // needed.
        if (p.isExecuting() && g) blend = poolNew<Blend>(p, g);
        break;
    case kw::Blend::Superficial: {
        auto* t = static_cast<Texture*>(p.readTextureArg("Texture required"));
        p.describeArg(0, "texture");
        const int32_t flags = readOptionalFlags(p);
        // The flags are read before the texture is tested, so the argument list is consumed in
        // full even when the texture is missing and no blend is built.
        if (p.isExecuting() && g && t) blend = poolNew<b_superficial>(p, g, uint32_t(flags), t, int8_t(1));
        break;
    }
    case kw::Blend::FromShader: {
        MShaderNode* node = readNode(p, "ShaderNode required", "shaderNode");
        if (!p.isExecuting() || !g || !node) break;
        ShaderBuildContext ctx(0, &g->shapeStore, shaderBuildSettingsOf(p));
        // Must be set before buildBlend runs: the blend goes into the group's pool, and what it
        // reads has to be held by the group for as long.
        ctx.initables = &g->initables;
        blend = node->buildBlend(ctx);
        break;
    }
    default: break;
    }
    if (p.isExecuting()) bind(p, symbol, blend, g);
    return commandDone;
}

// ---------------------------------------------------------------- "metaTexture"

namespace {

// Codes of the standard texture's mapping kinds.
enum : int32_t {
    // These codes are written to the kind of the texture's mapping. They start at 1 because 0 in
    // MetaMapping means that no mapping form was read.
    mapSolid = 1,
    mapUv = 2,
    mapPlanar = 3,
    mapSphere = 4,
    mapSphereDirection = 5,
    mapTube = 6,
    mapProjection = 7,
    mapProjectionDirection = 8,
    mapExternal = 9,
    mapFishEye = 10,
    mapFishEyeDirection = 11
};

// Everything one "mapping" attribute reads; applied only when executing
// without an error.
struct MetaMapping {
    // Stays 0 when the keyword is not one of the known forms; applyMetaMapping then leaves the
    // texture as it was.
    int32_t code = 0;
    MShaderNode* external = nullptr;
    OwnedString uvName;
    Mat3f frame{};
    Vec3f position{0, 0, 0};
    // Cleared by the spherical and fisheye direction forms, which read no position; the origin
    // already in the texture then survives the change of mapping.
    bool setsPosition = true;
    float scale[2] = {0, 0};
    // Set only by the two projection forms. With the others, the texture keeps the projection
    // scale of an earlier mapping.
    bool setsScale = false;
};

// Lays the three vectors out as rows, not columns, matching how applyMetaMapping takes the frame
// apart again row by row.
Mat3f rowsOf(const Vec3f& a, const Vec3f& b, const Vec3f& c)
{
    Mat3f m{};
    const Vec3f rows[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        m.m[i][0] = rows[i].x;
        m.m[i][1] = rows[i].y;
        m.m[i][2] = rows[i].z;
    }
    return m;
}

// An axes value: its three angles as a rotation whose rows carry the three scales.
Mat3f readScaledAxes(ZorvScriptParser& p, const char* name)
{
    // Three angles followed by three scales. This is the layout of readScaledFrame without the
    // position, for mappings that depend on a direction only.
    float a[6] = {0, 0, 0, 1, 1, 1};
    p.readAxesAngles(a);
    p.describeArg(0, name);
    Mat3f m = Mat3f::fromAngles(a[0], a[1], a[2]);
    m.scaleRows(Vec3f{a[3], a[4], a[5]});
    return m;
}

// The projection image size over the focal length; a focal length of 0 counts as 1.
void readProjectionScale(ZorvScriptParser& p, MetaMapping& m)
{
    float size[2] = {0, 0};
    p.readXy(size);
    p.describeArg(0, "imageSize");
    double focal = p.readNumber();
    p.describeArg(0, "focalLength");
    // Keeps the divisions below finite; the image size is then taken as the scale itself.
    if (focal == 0) focal = 1;
    // An image size of (36, 24) with a focal length of 50 gives the scales 0.72 and 0.48; with a
    // focal length of 0 it gives 36 and 24.
    m.scale[0] = float(size[0] / focal);
    m.scale[1] = float(size[1] / focal);
    m.setsScale = true;
}

// Collects one mapping form into m and leaves the texture alone, so an error in a late argument
// cannot leave a half-changed mapping behind. Each known form sets the code along with the values
// that applyMetaMapping will copy for it.
void readMetaMapping(ZorvScriptParser& p, MetaMapping& m)
{
    const int32_t kind = p.readEnum(kwMetaTextureMapping, nullptr);
    switch (kind) {
    case kw::MetaTextureMapping::External:
        help(p, "External shaderNode mapping");
        m.external = readShaderNodeArg(p, "ShaderNode required", "shaderNode");
        m.code = mapExternal;
        break;
    case kw::MetaTextureMapping::Uv:
        help(p, "UV given by name");
        p.readStringable(m.uvName);
        p.describeArg(0, "uvName");
        m.code = mapUv;
        break;
    case kw::MetaTextureMapping::Rect: {
        help(p, "Planar mapping of the ray hit position: u = dx . (p - pos) and v = dy . (p - pos).");
        const Vec3f dx = readXyzNamed(p, "dx");
        const Vec3f dy = readXyzNamed(p, "dy");
        m.position = readXyzNamed(p, "pos");
        // A plane needs two axes only, so the third row is zero. The frame is copied whole later,
        // which also wipes the third row of an earlier mapping.
        m.frame = rowsOf(dx, dy, Vec3f{0, 0, 0});
        m.code = mapPlanar;
        break;
    }
    case kw::MetaTextureMapping::Sphere:
        help(p, "Spherical ray hit position mapping");
        readScaledFrame(p, "axes", m.position, m.frame);
        m.code = mapSphere;
        break;
    case kw::MetaTextureMapping::Tube: {
        help(p, "Cylindrical mapping about the third axis of axes: u is the angle around it, v the hit point's height along it divided by len, less the height of the centre of axes.");
        readScaledFrame(p, "axes", m.position, m.frame);
        const double len = p.readNumber();
        p.describeArg(0, "len");
        m.frame.scaleRows(Vec3f{1, 1, float(len)});
        m.code = mapTube;
        break;
    }
    case kw::MetaTextureMapping::SphereDirection:
        help(p, "Spherical ray direction mapping");
        m.frame = readScaledAxes(p, "axes");
        m.setsPosition = false;
        m.code = mapSphereDirection;
        break;
    case kw::MetaTextureMapping::Projection:
        help(p, "Projection mapping of ray hit position");
        readScaledFrame(p, "ori", m.position, m.frame);
        readProjectionScale(p, m);
        m.code = mapProjection;
        break;
    case kw::MetaTextureMapping::ProjectionDirection: {
        help(p, "Projection mapping of ray direction");
        float r[9];
        p.readAxesMatrix(r);
        p.describeArg(0, "ori");
        // The orientation arrives here as nine matrix numbers, three to a row, and not as angles
        // and scales. The position flag stays set, so applying this form writes the origin (0, 0,
        // 0).
        m.frame = rowsOf(Vec3f{r[0], r[1], r[2]}, Vec3f{r[3], r[4], r[5]}, Vec3f{r[6], r[7], r[8]});
        readProjectionScale(p, m);
        m.code = mapProjectionDirection;
        break;
    }
    case kw::MetaTextureMapping::FishEye:
        help(p, "Fisheye (also called 'lightmap' or 'probe') mapping of ray hit position.");
        readScaledFrame(p, "axes", m.position, m.frame);
        m.code = mapFishEye;
        break;
    case kw::MetaTextureMapping::FishEyeDirection:
        help(p, "Fisheye (also called 'lightmap' or 'probe') mapping of ray direction.");
        m.frame = readScaledAxes(p, "axes");
        m.setsPosition = false;
        m.code = mapFishEyeDirection;
        break;
    default: break;
    }
}

// Copies a mapping that was read in full into the texture. The sub-node is settled first, then the
// kind, then only the values that belong to the form; the mapping's flag word is not touched, so
// the worldCoords setting survives.
void applyMetaMapping(MStandardTexture& t, const MetaMapping& m)
{
    if (m.code == 0) return;
    MStandardTextureMapping& r = t.mapping;
    if (m.code == mapExternal) {
        t.setSubNode(m.external);
    } else {
        // Drops the node of an earlier external mapping, which would otherwise stay attached
        // beside the new kind.
        t.setSubNode(nullptr);
    }
    r.kind = m.code;
    // An external mapping takes its coordinates from the node, so the frame, origin and scale
    // stored earlier stay as they are.
    if (m.code == mapExternal) return;
    if (m.code == mapUv) {
        setMetaTextureUvMap(t, m.uvName.c_str());
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const Vec3f row = m.frame.row(i);
        r.frame[i][0] = row.x;
        r.frame[i][1] = row.y;
        r.frame[i][2] = row.z;
    }
    if (m.setsPosition) {
        r.origin[0] = m.position.x;
        r.origin[1] = m.position.y;
        r.origin[2] = m.position.z;
    }
    if (m.setsScale) {
        r.projection[0] = m.scale[0];
        r.projection[1] = m.scale[1];
    }
}

// Changes bit 0 and keeps the other seven: 6 becomes 7 when switched on, and 7 becomes 6 when
// switched off. Any non-zero value of on counts as on.
void setBit0(uint8_t& word, uint8_t on) { word = uint8_t(on ? (word | 1u) : (word & ~1u)); }

}  // namespace

// Gives the texture a loaded image or, with an empty reference, takes its image away. The command
// "metaTextureSet" with the bitmap attribute and no further argument uses the second path.
void setMetaTextureBitmap(MStandardTexture& t, const ObjectRef& bitmap)
{
    // At most one of the object and the file name is set.
    t.image = bitmap;
    t.hasImage = !bitmap.empty();
    t.imageFile.clear();
}

// Selects a vertex map by name as the source of the coordinates. It also drops the sub-node, so it
// is complete in itself when called without applyMetaMapping. A null name is stored as an empty
// one.
void setMetaTextureUvMap(MStandardTexture& t, const char* uvName)
{
    t.setSubNode(nullptr);
    t.mapping.kind = mapUv;
    t.mapping.vertexMap = uvName ? uvName : "";
}

// Creates an empty standard texture node under a name; its properties come later through
// "metaTextureSet". Outside execution only the name is read and nothing is declared.
int32_t cmdMetaTexture(ZorvScriptParser& p, int32_t)
{
    help(p, "Declares new metaTexture object.\n"
            "example:\n"
            "metaTexture paint;\n"
            "metaTextureSet paint, color, (0.8, 0.2, 0.1, 1);");
    char name[256] = {0};
    p.readSymbolName(name);
    p.describeArg(0, "name");
    if (!p.isExecuting()) return commandDone;
    // The non-throwing form returns null when memory runs out, which is reported as a script error
    // instead of leaving the command by an exception.
    MShaderNode* node = new (std::nothrow) MStandardTexture();
    if (!node) {
        p.reportErrorCode(parseNoMemory);
        return commandDone;
    }
    // The new symbol replaces an older one of the name, which lets its node go.
    declareNodeSymbol(p, name, node);
    return commandDone;
}

// Works in two passes over the same attribute. The first switch reads the arguments into locals in
// both parsing and execution; the second writes them to the texture, and only when executing with
// a valid texture and no error.
int32_t cmdMetaTextureSet(ZorvScriptParser& p, int32_t)
{
    help(p, "Sets properties of metaTexture object.\n"
            "example:\n"
            "metaTexture paint;\n"
            "metaTextureSet paint, color, (0.8, 0.2, 0.1, 1);");
    void* o = p.readMetaTextureArg("MetaTexture required");
    p.describeArg(0, "metaTexture");
    MStandardTexture* texture = o ? dynamic_cast<MStandardTexture*>(static_cast<autoobject*>(o)) : nullptr;
    if (o && !texture && p.isExecuting()) p.reportError("MetaTexture required");
    const int32_t attribute = p.readEnum(kwMetaTextureAttrib, nullptr);
    MetaMapping mapping;
    // The start values double as the meaning of an omitted argument: inputTone without a node
    // passes null to setToneMapper, and bitmap without an argument passes an empty reference.
    MShaderNode* tone = nullptr;
    ObjectRef bitmap;
    OwnedString text;
    float colour[4] = {0, 0, 0, 1};
    uint8_t flag = 0;
    int32_t wrap[2] = {0, 0};
    switch (attribute) {
    case kw::MetaTextureAttrib::Mapping:
        help(p, "Sets bitmap mapping type (requires also bitmap image to be defined)");
        readMetaMapping(p, mapping);
        break;
    case kw::MetaTextureAttrib::Lod:
        help(p, "Level of detail flag");
        p.readBoolArg(flag, "onOff");
        break;
    case kw::MetaTextureAttrib::InputTone:
        help(p, "Texture input tone mapping");
        if (p.hasMoreArgs()) {
            tone = readShaderNodeArg(p, "Tonemapper required", "toneMapper");
            // A shader node of another sort passes the read above, so its role is checked
            // separately, and only while executing. Clearing the pointer keeps such a node away
            // from the texture.
            if (tone && p.isExecuting() && !tone->asToneMapperNode()) {
                p.reportError("Tonemapper required");
                tone = nullptr;
            }
        }
        break;
    case kw::MetaTextureAttrib::Wraping:
        help(p, "Sets texture image wrapping mode");
        p.readIntArg(wrap[0], "wrapWidth");
        p.readIntArg(wrap[1], "wrapHeight");
        break;
    case kw::MetaTextureAttrib::Bitmap:
        help(p, "Sets bitmap used for texture (requires also mapping to be defined)");
        if (p.hasMoreArgs()) {
            // The bitmap is taken through the reference, not the returned pointer, because the
            // texture stores a reference of its own.
            p.readBitmapArg(bitmap);
            p.describeArg(0, "bitmap");
        }
        break;
    case kw::MetaTextureAttrib::WorldCoords:
        help(p, "World or local (objectSet space) coordinates flag");
        p.readBoolArg(flag, "onOff");
        break;
    case kw::MetaTextureAttrib::ColorVmap:
        help(p, "Sets vertex color map as a texture");
        p.readStringArg(text);
        p.describeArg(0, "colorVmap");
        break;
    case kw::MetaTextureAttrib::Color:
        help(p, "Sets solid color texture");
        p.readRgba(colour);
        p.describeArg(0, "rgba");
        break;
    case kw::MetaTextureAttrib::BitmapFilename:
        help(p, "Sets bitmap used for texture (requires also mapping to be defined)");
        p.readNamedString(text, "fileName");
        break;
    default: break;
    }
    // The single gate before any change: an error raised while reading leaves the texture exactly
    // as the previous command left it.
    if (!p.isExecuting() || !texture || !p.isOk()) return commandDone;
    switch (attribute) {
    case kw::MetaTextureAttrib::Mapping: applyMetaMapping(*texture, mapping); break;
    case kw::MetaTextureAttrib::Lod: setBit0(texture->filtered, flag); break;
    case kw::MetaTextureAttrib::InputTone: texture->setToneMapper(tone); break;
    case kw::MetaTextureAttrib::Wraping:
        // Only the low 8 bits are kept, so 257 is stored as 1, 256 as 0 and -1 as 255.
        texture->wrapU = uint8_t(wrap[0] & 0xff);
        texture->wrapV = uint8_t(wrap[1] & 0xff);
        break;
    case kw::MetaTextureAttrib::Bitmap: setMetaTextureBitmap(*texture, bitmap); break;
    case kw::MetaTextureAttrib::WorldCoords: setBit0(texture->mapping.flags, flag); break;
    case kw::MetaTextureAttrib::ColorVmap: texture->vertexColorMap = text.c_str(); break;
    case kw::MetaTextureAttrib::Color:
        // A solid colour replaces the mapping kind and drops an external node, but the stored
        // image, frame and origin remain in the texture.
        texture->mapping.kind = mapSolid;
        texture->setSubNode(nullptr);
        texture->colour = Rgba{colour[0], colour[1], colour[2], colour[3]};
        break;
    case kw::MetaTextureAttrib::BitmapFilename:
        // The loaded image is let go before the file name is stored, which keeps the rule that at
        // most one of the two is set. hasImage is false in between, while the texture has neither.
        texture->image.release();
        texture->hasImage = false;
        texture->imageFile = text.c_str();
        texture->hasImage = true;
        break;
    default: break;
    }
    return commandDone;
}
