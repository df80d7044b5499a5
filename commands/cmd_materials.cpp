/*
 * Binds script names to standard surface nodes and changes the parameters and texture children of
 * those nodes. Arguments are read in one pass that also yields the help text, and a node is
 * created, looked up or written after the isExecuting test. For a set, each attribute is reduced
 * to a start index, a count and up to four numbers, or to a child slot and a node, and one store
 * at the end writes them. Mesh tag lookups go to meshTagIndexByName and meshTagNode, which report
 * their own errors and signal failure by NaN or null. The tables and help functions at the top
 * supply text and do not affect what is stored.
 */
#include "commands/cmd_materials.h"

#include <cstdio>
#include <new>
#include <string>

#include "commands/commandargs.h"
#include "commands/cmd_mesh.h"
#include "commands/cmd_shadernodes.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "geometry/mesh/mesh.h"
#include "shading/nodes/standardsurface.h"

namespace {

// One line of a flag listing. The value is printed in the help and is not compared with any flag
// word here, so editing a row changes the description and not the shading.
struct FlagRow {
    const char* name;
    uint32_t value;
    const char* description;
};

// Each value is a single bit, so flags combine by addition: needUv with noCastShadow is 0x20000 +
// 0x4000 = 0x24000. materialSet stores the number as read, without consulting these rows.
const FlagRow kMaterialFlags[] = {
    {"needUv", 0x20000, ""},           {"usesSurfaceIds", 0x80, ""},     {"notCausesCaustics", 0x100, ""},
    {"unseenByCam", 0x200, ""},        {"unseenByRays", 0x400, ""},      {"unseenByGi", 0x800, ""},
    {"noFgReflections", 0x1000, ""},   {"noFgRefractions", 0x2000, ""},  {"noCastShadow", 0x4000, ""},
    {"noSideCheckShadow", 0x8000, ""}, {"unseenByPhotons", 0x40000, ""}, {"diffuseNoColor", 0x80000, ""},
    {"translucencyNoColor", 0x100000, ""}, {"lemNoColor", 0x200000, ""},
    {"holdout", 0x400000, "Coverage 0: the alpha channel has a hole where the camera sees the surface"},
};

// The bits pick the layers that give way to transparency. With 0x5 and a transparency of 0.3,
// diffuse and specularity are scaled by 0.7 while translucency and reflection stay additive.
const FlagRow kTransparencyFlags[] = {
    {"diffuse", 0x1, ""}, {"translucency", 0x2, ""}, {"specularity", 0x4, ""}, {"reflection", 0x8, ""}};

// The low six bits govern shading from behind, the two high ones the sidedness of the geometry. A
// diffuse back lit by the lights on its own side needs two of them, 0x1 + 0x20 = 0x21.
const FlagRow kBackSideFlags[] = {
    {"doubleSidedDiffuse", 0x1,
     "On double-sided geometry the diffuse layer shows from behind too (else black there), as the front is lit: by "
     "lights on the front side, passing through as a thin sheet; add doubleSidedFlipNormal to light the back by "
     "lights on its own side."},
    {"doubleSidedTranslucency", 0x2, ""},
    {"doubleSidedSpecularity", 0x4, ""},
    {"doubleSidedReflection", 0x8, ""},
    {"doubleSidedLight", 0x10, ""},
    {"doubleSidedFlipNormal", 0x20,
     "Flip back side normals, so shading is symmetrical on front and back side of material."},
    {"singleSidedGeometry", 0x10000, "Force single sided geometry"},
    {"doubleSidedGeometry", 0x20000,
     "Force double sided geometry. If no 'single' nor 'double' sided flag is set. Sidedness is chosen "
     "automatically. This flags can be overridden by polygon flags.\n"},
};

// The row count N is deduced from the array reference, so a table can gain or lose rows without a
// separate count to keep in step. A plain pointer would not match this parameter.
template <size_t N>
std::string flagTable(const char* head, const FlagRow (&rows)[N])
{
    std::string text = head;
    for (const FlagRow& f : rows) {
        // The buffer holds the fixed columns alone: 26 for the name, 7 for the hex digits and 8
        // for the separators and "0x" make 41 characters. A longer name widens its column and
        // snprintf cuts the line at 63. The description is appended to the string afterwards
        // because it can be longer than the buffer.
        char line[64];
        std::snprintf(line, sizeof line, "%-26s | 0x%-7X - ", f.name, f.value);
        text += line;
        text += f.description;
        text += "\n";
    }
    return text;
}


// The sentence of each "materialSet" attribute whose case gives none.
const char* materialAttributeHelp(int32_t attribute)
{
    namespace a = kw::MaterialAttrib;
    // Attributes such as Diffuse, DiffuseModel and the three flag words fall to the default and
    // return null, since their cases in cmdMaterialSet supply the text. Texture returns null
    // because materialTextureHelp describes the chosen slot instead. The caller has to test for
    // null before passing the result on.
    switch (attribute) {
    case a::Light: return "Luminosity: above 0 the material emits its colour times value as light.";
    case a::Fresnel:
        return "The share (0 to 1) of each layer's weight that follows the Fresnel reflectance of the refraction "
               "index ior instead of staying constant.";
    case a::Translucency:
        return "Amount of diffuse light let through (translucency): a face shows this share of the light that "
               "falls on its other side. Above 0 makes the material two-sided, its layers one-sided: seen from its "
               "back the translucency is dark unless backSideFlags has doubleSidedTranslucency (with "
               "doubleSidedFlipNormal too, the back is shaded as the front).";
    case a::DiffuseRoughness:
        // F tends to 0.5 and not to 1 as the value nears 0, so the formula does not fade into the
        // plain diffuse, and 0 is a case of its own. With value 1 and light and view in the same
        // direction F is 0.5 + 1 x 2 = 2.5, which gives the brightening at grazing views.
        return "Above 0 (up to 1), the diffuse part is a rough matte surface's: each light counts by "
               "(1 + (F - 1)(1 - cos L)^5)(1 + (F - 1)(1 - cos V)^5) besides the cosine, F = 0.5 + value x "
               "(1 + cos LV), brightening towards grazing views lit from behind the viewer; 0 (the default) keeps "
               "the plain diffuse. Light gathered from other surfaces keeps the plain rule.";
    case a::Ior: return "Refraction index of the transparent part and of the Fresnel share; 1 (the default) does not refract.";
    case a::BumpDepth: return "Strength of the bump and normal textures (1 by default; 0 turns them off).";
    case a::ForceColor:
        return "Above 0, the color texture input is built as a colour texture.";
    case a::LightGroup: return "The id given with the material's emitted light (its light group).";
    case a::Color:
        return "Base colour, multiplying the color texture; an alpha below 1 makes the material partly "
               "transparent when it has no color texture.";
    case a::Transparency: return "Amount of transparency, 0 to 1 (0 by default).";
    case a::EdgeDetectSlot: return "Index of the extra render buffer the material writes its identification into (0: none).";
    case a::Reflection: return "Weight of the mirror reflection layer (0 by default: none).";
    case a::ReflectionBlur:
        return "Blur of the reflection: the cone of the sampled glossy reflection; 0 (the default) gives a sharp "
               "mirror.";
    case a::RefractionBlur: return "Blur of the refraction through the transparent part; 0 (the default) keeps it sharp.";
    case a::BlurRays:
        return "The least and the most rays per hit for blurred reflection and refraction and the noise tolerance "
               "that stops them early; without it (blurMaxRays 0) the final-gather settings apply.";
    case a::BlurMaxRays: return "The most rays per hit for blurred reflection and refraction (see blurRays).";
    case a::BlurTolerance: return "The noise tolerance that stops blurred reflection and refraction rays early (see blurRays).";
    case a::Specularity: return "Weight of the specular highlights of the lights (0 by default: none).";
    case a::Glossiness:
        // At the default 0.4 the exponent is 2^4 = 16, the peak (16 + 1) / 2 = 8.5, and half
        // height lies at 1 - R.L = pi / 51, about 0.06. At 1 the exponent is 1024 and the peak
        // 512.5.
        return "Sharpness of the specular highlights, 0 to 1: the highlight exponent n is 2^(10 x value) (0.4 by "
               "default). The highlight keeps its energy as it sharpens: its peak is (n + 1) / 2 times the light "
               "(a white matte surface facing the light shows 1), and it falls to half at 1 - R.L = pi / (3 (n + 1)) "
               "(R the mirror direction, L the light's).";
    case a::ReflectionBlurLights:
        return "Non-zero: a blurred reflection also takes the lights' highlights directly. A background light "
               "counts there only with its lobeWeighting on (lightOp): otherwise the reflected rays that meet the "
               "background carry it.";
    case a::AmbientOcclusionColor: return "Ambient occlusion colour of the material's diffuse shading (black: the global one).";
    case a::AmbientOcclusionDistance:
        return "Ambient occlusion distance of the material's diffuse shading (0: the global one).";
    case a::ReflectionFilter:
        return "Above 0, a blur (as reflectionBlur's value) for rays that come from a gathering ray or from a "
               "blurred reflection at least this blurred: the reflection sums the lights (with reflectionBlurLights) "
               "over a lobe at least this wide and weighs its own rays against them by that lobe's density, so a "
               "sharp reflection's image of a small, bright light reaches what gathers or reflects it through the "
               "lights' samples, not as specks of the rays that meet it by chance. Camera rays and rays from sharp "
               "reflections see the reflection as it is; 0 (the default) widens nothing.";
    case a::Texture: return nullptr;
    default: return nullptr;
    }
}

// The sentence of each texture slot of "materialSet ..., texture".
const char* materialTextureHelp(int32_t slot)
{
    namespace t = kw::MaterialTexture;
    // The switch is on the enum value, which is one above the child index used by the store in
    // cmdMaterialSet. An unknown slot gives null and so no help sentence.
    switch (slot) {
    case t::Color: return "The node whose colour multiplies the base colour; without node the slot is emptied.";
    case t::Diffuse: return "The node that scales the diffuse amount over the surface; without node the slot is emptied.";
    case t::Translucency:
        return "Sets the node of the translucency slot (without node it is emptied); the material's shading does not "
               "read this slot yet.";
    case t::Transparency: return "The node that scales the transparency over the surface (a coloured node tints what passes through, also under a reflection); without node the slot is emptied.";
    case t::Light: return "The node that scales the emitted light over the surface; without node the slot is emptied.";
    case t::Reflection: return "The node that filters the reflection over the surface; without node the slot is emptied.";
    case t::Specularity: return "The node that filters the specular highlights over the surface; without node the slot is emptied.";
    case t::Bump: return "The bump texture, tilting the normal by bumpDepth; without node the slot is emptied.";
    case t::Normal:
        return "A second bump input (a normal map), mixed with bump when both are given; without node the slot is "
               "emptied.";
    default: return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------- "material", "metaSurface"

int32_t cmdMaterial(ZorvScriptParser& p, int32_t)
{
    // The unnamed second parameter is ignored, so both command names take the same path. The reads
    // below follow the script's order: the symbol name, then the optional initializer, then the
    // mesh and tag that the initializer calls for.
    help(p, "Creates new material object\n"
            "example:\n"
            "material paint;\n"
            "materialSet paint, color, (0.8, 0.1, 0.1, 1);\n"
            "metaSurface varnish;\n"
            "materialSet varnish, diffuse, 0.9;");
    char name[256] = {0};
    p.readSymbolName(name);
    int32_t init = 0;
    MeshExt* mesh = nullptr;
    // The tag number stays a double so that meshTagNode can refuse 1.5, a negative number or the
    // NaN of a failed name lookup. Converting it to an integer here would hide those cases.
    double index = 0;
    OwnedString tagName;
    if (p.hasMoreArgs()) {
        init = p.readEnum(kwMaterialInitializers, nullptr);
        if (init == kw::MaterialInitializers::FromMeshTag || init == kw::MaterialInitializers::FromMeshTagName) {
            help(p, init == kw::MaterialInitializers::FromMeshTag
                        ? "Names the material of the mesh's polygon tag number polygonTag (from 0) instead of making "
                          "a new one; the tag's shader must be a material."
                        : "Names the material of the mesh's polygon tag polygonTagName (a tag name, else a tag "
                          "number) instead of making a new one; the tag's shader must be a material.");
            mesh = readMeshArgument(p, "mesh");
            if (init == kw::MaterialInitializers::FromMeshTag) {
                index = p.readNumber();
                // These calls describe the argument just read and must follow its read: in these
                // commands code 1 carries a type, 0 a name and 2 a default. Code 5 carries a
                // longer text and is given ahead of the read.
                p.describeArg(1, "uint");
                p.describeArg(0, "polygonTag");
            } else {
                p.readNamedString(tagName, "polygonTagName");
            }
        }
    }
    // From here on a node is made or a tag is looked up, which must not happen while the command
    // is merely being described.
    if (!p.isExecuting()) return commandDone;
    MShaderNode* node = nullptr;
    // init keeps its starting 0 when the script gives a name and nothing more; that is the case
    // that makes a fresh node.
    if (init == 0) {
        node = new (std::nothrow) MStandardSurface();
        if (!node) {
            p.reportErrorCode(parseNoMemory);
            return commandDone;
        }
    } else if (mesh) {
        // A name can be resolved to a number only now, against the mesh's current tags. If that
        // fails the error is already reported and index is NaN, so meshTagNode returns null and
        // the symbol stays undeclared.
        if (init == kw::MaterialInitializers::FromMeshTagName) index = meshTagIndexByName(p, *mesh, tagName.c_str());
        MShaderNode* tagNode = meshTagNode(p, *mesh, index, true);
        if (!tagNode) return commandDone;
        // The cast is the type check. No copy is made here: the new name is bound to the node that
        // the tag itself uses.
        node = dynamic_cast<MStandardSurface*>(tagNode);
        // The tag's node is some other kind: there is no material to name.
        if (!node) {
            p.reportError("MetaSurface required");
            return commandDone;
        }
    }
    declareNodeSymbol(p, name, node);
    return commandDone;
}

// ---------------------------------------------------------------- "materialSet"

int32_t cmdMaterialSet(ZorvScriptParser& p, int32_t)
{
    help(p, "Sets an attribute of a material made with 'material' or 'metaSurface'\n"
            "example:\n"
            "material paint;\n"
            "materialSet paint, color, (0.8, 0.1, 0.1, 1);\n"
            "materialSet paint, diffuse, 0.9;");
    MShaderNode* node = readShaderNodeArg(p, "MetaSurface required", "metaSurface");
    MStandardSurface* surface = dynamic_cast<MStandardSurface*>(node);
    // The type error waits for execution, and reading continues after it so that the remaining
    // arguments are still taken. A null node draws no second message here. With surface null, the
    // store at the end is skipped.
    if (node && !surface && p.isExecuting()) p.reportError("MetaSurface required");
    const int32_t attribute = p.readEnum(kwMaterialAttrib, nullptr);
    if (const char* sentence = materialAttributeHelp(attribute)) help(p, sentence);
    double values[4] = {0, 0, 0, 0};
    // By default an attribute writes one number to the parameter one below its own value, so
    // attribute 1 goes to params[0]. Cases that fill several parameters override both variables.
    int first = attribute - 1, count = 1;
    int32_t slot = -1;
    MShaderNode* texture = nullptr;
    switch (attribute) {
    case kw::MaterialAttrib::Diffuse:
        help(p, "Amount of diffuse reflection. By default set to 0.8 (80%)");
        values[0] = p.readNumber();
        p.describeArg(0, "value");
        break;
    case kw::MaterialAttrib::Color: {
        // The start value is opaque white, so a channel that the read leaves alone counts as 1 and
        // does not turn the material black or transparent.
        float c[4] = {1, 1, 1, 1};
        p.readRgba(c);
        p.describeArg(0, "t");
        for (int k = 0; k < 4; ++k) values[k] = c[k];
        first = MStandardSurface::P_COLOR;
        count = 4;
        break;
    }
    case kw::MaterialAttrib::DiffuseModel:
        help(p,
             "Diffuse shading model (also global illumination model). Overrides global setting and allows to change "
             "diffuse model per material.\nsee:\nmeshesOptions diffuseModel");
        values[0] = p.readNumber();
        p.describeArg(0, "value");
        break;
    case kw::MaterialAttrib::BlurRays: {
        int32_t minRays = 0, maxRays = 0;
        p.readIntArg(minRays, "minRays");
        p.readIntArg(maxRays, "maxRays");
        // The three values go to neighbouring parameters: minRays 4, maxRays 64 and noiseTolerance
        // 0.05 end up at P_BLUR_MIN, P_BLUR_MIN + 1 and P_BLUR_MIN + 2, in that order.
        values[0] = minRays;
        values[1] = maxRays;
        values[2] = p.readNumber();
        p.describeArg(0, "noiseTolerance");
        first = MStandardSurface::P_BLUR_MIN;
        count = 3;
        break;
    }
    case kw::MaterialAttrib::Flags:
        // The table is put together in describe mode alone, which spares an ordinary run the
        // string work.
        if (p.isDescribeMode())
            p.describeArg(5, flagTable("Material flags. Meaning of flags:\n", kMaterialFlags).c_str());
        values[0] = p.readNumber();
        p.describeArg(0, "value");
        break;
    case kw::MaterialAttrib::TransparencyAffects:
        if (p.isDescribeMode())
            p.describeArg(5, flagTable("Transparency mode flags. When flag is cleared transparency is additive and "
                                       "does not affect diffuse,translucency,specularity and reflection. When flag "
                                       "is set, affected property is scaled down by (1-transparency), so total "
                                       "light reflected from material will not exceed 1 (100%). Flags are:\n",
                                       kTransparencyFlags)
                                 .c_str());
        values[0] = p.readNumber();
        p.describeArg(0, "value");
        break;
    case kw::MaterialAttrib::BackSideFlags:
        if (p.isDescribeMode())
            p.describeArg(
                5, (flagTable("Polygon back side material behaviour flags, Flags meaning:\n", kBackSideFlags) + "\n")
                       .c_str());
        values[0] = p.readNumber();
        p.describeArg(0, "value");
        break;
    case kw::MaterialAttrib::AmbientOcclusionColor: {
        double c[3] = {0, 0, 0};
        p.readRgb(c);
        p.describeArg(0, "t");
        for (int k = 0; k < 3; ++k) values[k] = c[k];
        first = MStandardSurface::P_GI_COLOR;
        count = 3;
        break;
    }
    case kw::MaterialAttrib::Texture: {
        const int32_t which = p.readEnum(kwMaterialTexture, nullptr);
        if (const char* sentence = materialTextureHelp(which)) help(p, sentence);
        // Child slots count from 0 and the enum from 1, so an enum value of 0 becomes -1 and fails
        // the range test below. When no node follows, texture stays null, and storing that null is
        // what empties the slot.
        slot = which - 1;
        if (p.hasMoreArgs()) texture = readShaderNodeArg(p, "ShaderNode required", "node");
        break;
    }
    default:
        // A single-number attribute such as ior needs no case of its own because first and count
        // already fit it. Adding another one relies on its enum value being one above its
        // parameter index.
        values[0] = p.readNumber();
        p.describeArg(0, "value");
        break;
    }
    if (!p.isExecuting() || !surface) return commandDone;
    if (attribute == kw::MaterialAttrib::Texture) {
        // Setting the node that is already in the slot is skipped. This branch has to return
        // before the numeric store, where first would otherwise select the parameter one below the
        // Texture attribute and overwrite it with 0.
        if (slot >= 0 && slot < MStandardSurface::C_COUNT && surface->child(slot) != texture)
            surface->setChild(slot, texture);
        return commandDone;
    }
    // The whole run has to fit, not just its start: with count 4, first may be at most P_COUNT -
    // 4. An attribute of 0 gives first = -1 and is turned away here too.
    if (first < 0 || first + count > MStandardSurface::P_COUNT) return commandDone;
    for (int k = 0; k < count; ++k) surface->params[first + k] = values[k];
    return commandDone;
}
