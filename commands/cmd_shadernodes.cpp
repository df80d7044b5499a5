/*
 * Turns "shaderNode" and "postProcess" statements into shader-graph nodes. Arguments are read
 * while describing as well as while executing, so that help can name them, but new nodes are built
 * just while executing. cmdShaderNode reads a name and a kind, lets one case or reader produce a
 * node, and hands it to declareNodeSymbol, which binds it to the name. cmdPostProcess passes the
 * filter from readPostProcessor to the scene instead. A reader may answer a fresh node that nobody
 * holds or an existing shared one, as a plain pointer in both cases, so the caller must put it
 * under a counted reference at once.
 */
#include "commands/cmd_shadernodes.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "commands/commandargs.h"
#include "commands/cmd_mesh.h"
#include "commands/cmd_skies.h"
#include "commands/groupsymbols.h"
#include "commands/outputformat.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/mesh/mesh.h"
#include "commands/cmd_render.h"
#include "render/postprocessors.h"
#include "render/scene.h"
#include "shading/nodes/shadernodes.h"

namespace {

// {kind, first, second}: the first value is the settings' b, the second its a.
MShaderNode* newToneMapper(int32_t kind, double first, double second)
{
    // Both values are always filled, so a form with one argument leaves the other at the caller's
    // 1: "gamma, 2.2" gives b = 2.2 and a = 1, while "limitDr, 4" gives b = 1 and a = 4.
    ToneMapperSettings s;
    s.kind = kind;
    s.b = float(first);
    s.a = float(second);
    return new (std::nothrow) MToneMapperSingle(s);
}

// The sentence of the tone mapper forms whose case gives none.
const char* toneMapperFormHelp(int32_t kind)
{
    namespace t = kw::ToneMapper;
    // Desaturate, the reverse form and the two alpha forms end in the null of the default, because
    // readToneMap gives their help in its own cases. A new form needs its sentence in one of the
    // two places, not in both.
    switch (kind) {
    case t::Linear: return "Leaves colours as they are.";
    case t::Gamma:
        return "Every channel c (negative ones taken as 0) becomes (exposure x c)^(1 / parameter).";
    case t::Exponential: return "Every channel c (negative ones taken as 0) becomes (1 - e^(-parameter x c)) x exposure.";
    case t::VGamma:
        return "As gamma, applied to the mean of the channels: the colour is scaled so that its mean v becomes "
               "exposure x v^(1 / parameter), keeping its hue.";
    case t::VExponential:
        return "As exponential, applied to the mean of the channels: the colour is scaled so that its mean v "
               "becomes (1 - e^(-parameter x v)) x exposure, keeping its hue.";
    case t::LimitDr: return "Limits every channel to at most limit.";
    case t::VLimitDr: return "Scales a colour whose mean is above limit down so that its mean is limit, keeping its hue.";
    default: return nullptr;
    }
}

// Reads the form's keyword, then its arguments into the pair first and second, and builds one node
// from them at the end. All forms but the reverse one share that last step, so a case has just to
// choose which of the two values its argument fills.
MShaderNode* readToneMap(ZorvScriptParser& p)
{
    help(p, "Creates new tone mapper object");
    const int32_t kind = p.readEnum(kwToneMapper, nullptr);
    if (const char* sentence = toneMapperFormHelp(kind)) help(p, sentence);
    // The value 1 is what an argument left out stands for, and it must agree with the default text
    // "1" that is described for exposure below.
    double first = 1, second = 1;
    MShaderNode* reversed = nullptr;
    switch (kind) {
    case kw::ToneMapper::Linear: break;
    case kw::ToneMapper::Gamma:
    case kw::ToneMapper::Exponential:
    case kw::ToneMapper::VGamma:
    case kw::ToneMapper::VExponential:
        first = readNamedNumber(p, "parameter");
        // The exposure is optional and positional: it can follow the parameter but not replace it.
        // "gamma, 2.2, 0.5" reads first = 2.2 and second = 0.5.
        if (p.hasMoreArgs()) {
            second = readNamedNumber(p, "exposure");
            p.describeArg(2, "1");
        }
        break;
    // The limit goes to the second value, the settings' a, unlike the parameter of the forms
    // above, which goes to the first.
    case kw::ToneMapper::LimitDr:
    case kw::ToneMapper::VLimitDr: second = readNamedNumber(p, "limit"); break;
    case kw::ToneMapper::Desaturate:
        help(p, "Color saturation reduction tone mapper");
        first = readNamedNumber(p, "amount");
        break;
    case kw::ToneMapper::Reverse:
        help(p, "Creates reverse tone mapper to given one if possible");
        reversed = readShaderNodeArg(p, "Tonemapper required", "toneMapper");
        // A symbol may hold a shader node that is no tone mapper. asToneMapperNode tells the two
        // apart, and clearing the pointer keeps such a node from being wrapped below. The test
        // waits for execution, so describing reports no error.
        if (reversed && p.isExecuting() && !reversed->asToneMapperNode()) {
            p.reportError("Tonemapper required");
            reversed = nullptr;
        }
        break;
    // The two gammas share the pair that otherwise carries parameter and exposure: the colour
    // gamma travels as b and the alpha gamma as a. Both are required here.
    case kw::ToneMapper::GammaAlpha:
    case kw::ToneMapper::VGammaAlpha:
        help(p, kind == kw::ToneMapper::GammaAlpha
                    ? "As gamma with exposure 1, for colour and alpha apart: every colour channel c (negative ones "
                      "taken as 0) becomes c^(1 / RGB_gamma) and alpha becomes alpha^(1 / A_gamma)."
                    : "As vGamma with exposure 1, and alpha apart: the colour is scaled so that its mean v becomes "
                      "v^(1 / RGB_gamma), keeping its hue, and alpha becomes alpha^(1 / A_gamma).");
        first = readNamedNumber(p, "RGB_gamma");
        second = readNamedNumber(p, "A_gamma");
        break;
    // Without a known form there are no arguments to read and no settings to build from.
    default: return nullptr;
    }
    if (!p.isExecuting()) return nullptr;
    // The reverse form wraps an existing node and has its own class, so it must branch off before
    // newToneMapper, which knows just a kind and two numbers.
    if (kind == kw::ToneMapper::Reverse) return reversed ? new (std::nothrow) MToneMapperReverse(reversed) : nullptr;
    return newToneMapper(kind, first, second);
}

// Builds the help text from the flag table, one line per flag. The values are separate bits and
// can be added: 0x1 and 0x4 together, given as 5, hide an object from rays and from GI.
std::string visibilityHelp()
{
    static const struct {
        const char* name;
        uint32_t value;
    } kFlags[] = {{"UnseenByRays", 0x1}, {"UnseenByCamera", 0x2}, {"UnseenByGi", 0x4}, {"UnseenByPhotons", 0x8}};
    std::string text = "Filter that allows to hide/show object depending following flags:\n";
    for (const auto& f : kFlags) {
        char line[64];
        // The widths are minimums, so a name longer than ten characters is printed whole and just
        // pushes its column to the right. The longest line fits the 64 characters of the buffer,
        // and snprintf would cut a longer one instead of overrunning it.
        std::snprintf(line, sizeof line, "%-10s | 0x%-7X - \n", f.name, f.value);
        text += line;
    }
    return text;
}

// The node objects of the scratch object list, in order; "Type mismatch"
// (executing) for an element without one, whose input stays empty.
std::vector<MShaderNode*> listNodes(ZorvScriptParser& p)
{
    // The result has one entry per list element, null ones included, so that index i here is still
    // element i of the statement. readMix pairs weights with nodes by that index and the chain
    // takes its order from it, so a bad element must not be skipped.
    std::vector<MShaderNode*> nodes;
    for (ScriptSymbolCore* core : p.objects) {
        MShaderNode* node = nullptr;
        ObjectRef ref;
        // Two things can leave the node null: the symbol gives no node object, or the object it
        // gives is of a class other than MShaderNode.
        if (core && core->getNodeObject(ref, nullptr)) node = dynamic_cast<MShaderNode*>(ref.targetObject());
        if (!node && p.isExecuting()) p.reportErrorCode(parseTypeMismatch);
        nodes.push_back(node);
    }
    return nodes;
}

// Reads a list of shaders and an optional list of colour weights, pairs them by position, and
// gives the shaders past the end of the weights the remainder computed below.
MShaderNode* readMix(ZorvScriptParser& p)
{
    help(p, "Creates weighted mix (blend) of shaders");
    p.readObjectList(true, false);
    p.describeArg(0, "shaders");
    const std::vector<MShaderNode*> nodes = listNodes(p);
    std::vector<WeightRgba> weights;
    if (p.hasMoreArgs()) {
        p.readVectorList(true, false);
        p.describeArg(0, "weights");
        for (const Zorv::Vector& v : p.vectors) {
            float c[4] = {1, 1, 1, 1};
            p.toRgba(v, 1.0f, c);
            weights.push_back(WeightRgba{c[0], c[1], c[2], c[3]});
        }
    }
    if (!p.isExecuting()) return nullptr;
    // Fewer weights than shaders are completed from the remainder, but a surplus weight would have
    // no input to go to, so the statement is refused before anything is built.
    if (weights.size() > nodes.size()) {
        p.reportError("There is more weights than shaders");
        return nullptr;
    }
    // The nodes without a weight share what the given weights leave of 1.
    WeightRgba rest{1, 1, 1, 1};
    // The remainder is kept per channel. With three shaders and the grey weights 0.5 and 0.2, each
    // colour channel goes from 1 to 0.5 to 0.3, and the third shader gets 0.3. Alpha is not
    // reduced and stays 1.
    for (const WeightRgba& w : weights) {
        rest.r -= w.r;
        rest.g -= w.g;
        rest.b -= w.b;
    }
    // Weights that add up to more than 1 would leave a negative remainder, which would subtract a
    // shader's colour: 0.8 and 0.6 leave -0.4, which becomes 0. The given weights themselves are
    // not scaled down.
    rest.r = rest.r < 0 ? 0 : rest.r;
    rest.g = rest.g < 0 ? 0 : rest.g;
    rest.b = rest.b < 0 ? 0 : rest.b;
    // The number of inputs is fixed by the constructor, so both lists must have been read and
    // checked before this point.
    MMix* mix = new (std::nothrow) MMix(int32_t(nodes.size()));
    if (!mix) return nullptr;
    for (size_t i = 0; i < nodes.size(); ++i) mix->setInput(int32_t(i), nodes[i], i < weights.size() ? weights[i] : rest);
    return mix;
}

// ---------------------------------------------------------------- node readers of other subsystems
//
// The post-processing nodes are read and made here (`readPostProcessor`);
// the background and environment nodes are read by the sky commands'
// readers (cmd_skies.h).

double readOptionalNumber(ZorvScriptParser& p, const char* name, const char* byDefault)
{
    // The 0 returned for a missing argument is not the default, which is passed just as text for
    // help. A caller whose default is not 0 must test hasMoreArgs first and keep its own value, as
    // the blur does with 1 and 5.
    if (!p.hasMoreArgs()) return 0;
    const double v = readNamedNumber(p, name);
    p.describeArg(2, byDefault);
    return v;
}

}  // namespace

MShaderNode* readShaderNodeArg(ZorvScriptParser& p, const char* message, const char* name)
{
    // The reader answers an untyped pointer, and dynamic_cast cannot start from void, so the
    // pointer goes through autoobject first. The result takes no reference of its own: the node
    // still belongs to whatever held it before.
    void* o = p.readNodeObjectArg(message);
    p.describeArg(0, name);
    MShaderNode* node = o ? dynamic_cast<MShaderNode*>(static_cast<autoobject*>(o)) : nullptr;
    // This covers an object that was found but is not a shader node. When nothing was found, the
    // message was already given to readNodeObjectArg, and it is not reported a second time here.
    if (o && !node && p.isExecuting()) p.reportError(message);
    return node;
}

// Reads a filter keyword and its arguments and answers the filter. A new filter comes back without
// a reference, the one of "shader" is an existing node, and null means describing, an error or no
// keyword. The case bodies read their arguments unconditionally and test ready just before
// building.
MShaderNode* readPostProcessor(ZorvScriptParser& p, int32_t* kindRead)
{
    const int32_t kind = p.readEnum(kwPostProcessor, nullptr);
    if (kindRead) *kindRead = kind;
    // Shared targets for the integer and bool arguments of the cases. They start at 0, which is
    // also what an optional argument such as randomSeed stands for when it is left out.
    int32_t i = 0, j = 0;
    uint8_t b = 0;
    // What the filter is built from; it is built only when every argument
    // was read, so that a failed argument leaves nothing behind.
    std::unique_ptr<MShaderNode> made;
    // A lambda and not a stored flag, because the answer can change with each argument read: it
    // has to be asked again after the last one.
    const auto ready = [&p] { return p.isExecuting() && p.isOk(); };
    switch (kind) {
    case kw::PostProcessor::Filter: {
        help(p, "Convolution filter. Mask size depends on number of weights provided (1-1x1 4-2x2 9-3x3 16-4x4 25-5x5)");
        const int32_t count = p.readNumberList(true, false);
        p.describeArg(0, "mask");
        // When describing or after an error, the number list must not be looked at. Leaving the
        // switch ends in the null return below.
        if (!ready()) break;
        // The loop looks for the smallest side n, up to 5, whose square reaches the count. Nine
        // weights stop at 3 and fit; ten stop at 4, and 16 is not 10, so they are refused; thirty
        // stop at 5 and are refused as well. An empty list leaves n at 0, which is why 0 is tested
        // apart.
        int32_t n = 0;
        while (n < 5 && n * n < count) ++n;
        if (n * n != count || n == 0) {
            p.reportError("Bad filter mask size");
            break;
        }
        auto* f = new (std::nothrow) p_filter();
        made.reset(f);
        if (!f) break;
        // The n x n square, centred in the 5 x 5 kernel.
        const int32_t first = 2 - n / 2;
        // The weights are taken row by row. For n = 3 the offset is 1 and the mask fills rows and
        // columns 1 to 3. For n = 2 the offset is also 1, so it fills 1 and 2 and its last cell is
        // the kernel's centre. For n = 1 the single weight lands on index 12, the centre.
        for (int32_t r = 0; r < n; ++r)
            for (int32_t c = 0; c < n; ++c) f->kernel[(first + r) * 5 + first + c] = float(p.numbers[size_t(r * n + c)]);
        break;
    }
    case kw::PostProcessor::Shader:
        help(p, "Uses the given shader node as the filter.");
        // The node belongs to its symbol, so it must not pass through the owning pointer, which
        // would delete it on an early exit. It is returned directly and skips the checks at the
        // end.
        return readShaderNodeArg(p, "Postprocessor required", "shader");
    case kw::PostProcessor::Add: {
        help(p, "Adds color to every pixel.");
        double c[3] = {0, 0, 0};
        p.readRgb(c);
        p.describeArg(0, "color");
        if (ready()) made.reset(new (std::nothrow) p_add(Vec3f{float(c[0]), float(c[1]), float(c[2])}));
        break;
    }
    case kw::PostProcessor::Dof: {
        help(p, "Depth of field from the depth buffer, focused at distance: each lit pixel spreads its colour "
                "through irisImage over a half-size of (its depth - distance) x depth pixels, at most (maxsize - 2) "
                "/ 2; without a depth buffer it does nothing.");
        const double distance = readNamedNumber(p, "distance");
        const double depth = readNamedNumber(p, "depth");
        p.readIntArg(i, "maxsize");
        ObjectRef bitmap;
        void* o = p.readBitmapArg(bitmap);
        p.describeArg(0, "irisImage");
        // The local reference holds the bitmap while the filter is constructed. The untyped result
        // of the read serves just as the sign that a bitmap was found.
        if (ready() && o)
            made.reset(new (std::nothrow) p_dof(static_cast<Bitmap*>(bitmap.targetObject()), float(distance), float(depth), i));
        break;
    }
    case kw::PostProcessor::Glow: {
        help(p, "Glow: each lit pixel keeps strength of its colour and spreads the rest through the glow bitmap over "
                "a square of half-size size.");
        const double strength = readNamedNumber(p, "strength");
        const double size = readNamedNumber(p, "size");
        ObjectRef bitmap;
        void* o = p.readBitmapArg(bitmap);
        p.describeArg(0, "bitmap");
        if (ready() && o)
            made.reset(new (std::nothrow) p_glow(static_cast<Bitmap*>(bitmap.targetObject()), float(strength), float(size)));
        break;
    }
    case kw::PostProcessor::Erode:
        help(p, "Depth-guided erosion: up to strength steps, the nearer surface grows by a pixel over the farther "
                "one (needs the depth buffer).");
        p.readIntArg(i, "strength");
        if (ready()) made.reset(new (std::nothrow) p_erode(i));
        break;
    case kw::PostProcessor::GBlur: {
        help(p, "Gaussian blur of width size; blend is the share of the blurred image in the result, cutOff "
                "how fast the weights fall off.");
        const double size = readNamedNumber(p, "size");
        // These values are the real defaults; the texts "1" and "5" given to the reads below are
        // what help shows. Both have to be changed together.
        double blend = 1, cutOff = 5;
        if (p.hasMoreArgs()) {
            blend = readOptionalNumber(p, "blend", "1");
            // The cut-off is nested because arguments are positional: it can be given just after a
            // blend.
            if (p.hasMoreArgs()) cutOff = readOptionalNumber(p, "cutOff", "5");
        }
        // The constructor receives the complement of the argument: blend 1 passes 0, and blend
        // 0.25 passes 0.75.
        if (ready()) made.reset(new (std::nothrow) p_gblur(float(size), float(1 - blend), float(cutOff)));
        break;
    }
    case kw::PostProcessor::AutoExp: {
        help(p, "Auto exposure: divides every channel by blend x the image's mean + (1 - blend).");
        const double blend = readNamedNumber(p, "blend");
        if (ready()) made.reset(new (std::nothrow) p_autoexposure(float(blend)));
        break;
    }
    case kw::PostProcessor::Mult: {
        help(p, "Multiplies every pixel by filter.");
        // Starts at 1, which leaves a product unchanged, as the colour to add starts at 0, which
        // leaves a sum unchanged.
        float c[3] = {1, 1, 1};
        p.readRgbStore(c);
        p.describeArg(0, "filter");
        if (ready()) made.reset(new (std::nothrow) p_mult(Vec3f{c[0], c[1], c[2]}));
        break;
    }
    case kw::PostProcessor::Gamma: {
        help(p, "Raises every channel to the power value.");
        const double v = readNamedNumber(p, "value");
        if (ready()) made.reset(new (std::nothrow) p_gamma(float(v)));
        break;
    }
    case kw::PostProcessor::Desaturate: {
        help(p, "Moves every colour towards its grey by value (0 keeps it, 1 makes it grey).");
        const double v = readNamedNumber(p, "value");
        if (ready()) made.reset(new (std::nothrow) p_desaturate(float(v)));
        break;
    }
    case kw::PostProcessor::HistogramFix: {
        help(p, "Stretches the brightness between the low and the high share (0 to 1) of the pixels' histogram to "
                "the range 0 to 1.");
        const double low = readNamedNumber(p, "low");
        const double high = readNamedNumber(p, "high");
        if (ready()) made.reset(new (std::nothrow) p_histogramfix(float(low), float(high), 1000));
        break;
    }
    case kw::PostProcessor::SaveZ:
    case kw::PostProcessor::SaveNormal: {
        help(p, kind == kw::PostProcessor::SaveZ ? "Saves the depth buffer to the file as Radiance HDR."
                                                 : "Saves the normal buffer to the file as Radiance HDR.");
        OwnedString file;
        p.readNamedString(file, "filename");
        // One class serves both keywords. The flag chooses the normal buffer when it is true and
        // the depth buffer when it is false.
        if (ready())
            made.reset(new (std::nothrow) p_savebuffer(file.c_str(), kind == kw::PostProcessor::SaveNormal, p.logStream()));
        break;
    }
    case kw::PostProcessor::BitmapOverlay: {
        help(p, "Pastes the bitmap over the image at pixel (x, y), blended by its alpha.");
        p.readIntArg(i, "x");
        p.readIntArg(j, "y");
        ObjectRef bitmap;
        void* o = p.readBitmapArg(bitmap);
        p.describeArg(0, "bitmap");
        if (ready() && o) made.reset(new (std::nothrow) p_bitmapoverlay(static_cast<Bitmap*>(bitmap.targetObject()), i, j));
        break;
    }
    case kw::PostProcessor::Ca: {
        help(p, "Chromatic aberration blur");
        const double strength = readNamedNumber(p, "strength");
        const double aspect = readNamedNumber(p, "pixel_aspect");
        const double gamma = readNamedNumber(p, "aberationGamma");
        p.readIntArg(i, "samples");
        zinstance* z = parserInstance(&p);
        // This filter is given the engine's thread group and thread count, so unlike the others it
        // cannot be made without the instance behind the parser.
        if (ready() && z)
            made.reset(new (std::nothrow) p_channelshift(z->threadGroup(), z->threadCount(), 0.0f, 0.0f,
                                                         float(strength), float(aspect), float(gamma), i));
        break;
    }
    case kw::PostProcessor::SaveImage: {
        help(p, "Saves the image, unchanged, to the file, in the format named (else the one of the file name's "
                "extension).");
        OwnedString file;
        p.readNamedString(file, "filename");
        ImageFormat format;
        // The file name has to be read before this call, because its extension decides the format
        // when the statement names none.
        readOutputTarget(p, &format, file.c_str());
        if (ready()) made.reset(new (std::nothrow) p_saveimage(file.c_str(), format, p.logStream()));
        break;
    }
    case kw::PostProcessor::Stereogram: {
        help(p, "Turns the image into a single-image stereogram of the depth buffer, repeating the pattern bitmap "
                "from its strip at patternPositon; randomSeed is read and not used.");
        ObjectRef bitmap;
        void* o = p.readBitmapArg(bitmap);
        p.describeArg(0, "bitmap");
        p.readIntArg(i, "patternPositon");
        if (p.hasMoreArgs()) {
            p.readIntArg(j, "randomSeed");
            p.describeArg(2, "0");
        }
        if (ready() && o) made.reset(new (std::nothrow) p_stereogram(static_cast<Bitmap*>(bitmap.targetObject()), i, j));
        break;
    }
    case kw::PostProcessor::TrimAlpha:
        help(p, "Alpha trim, steps times: every alpha becomes the least of its 3 x 3 neighbourhood, so "
                "transparent borders grow by a pixel a step.");
        p.readIntArg(i, "steps");
        if (ready()) made.reset(new (std::nothrow) p_trimAlpha(i));
        break;
    case kw::PostProcessor::ErodeAlpha: {
        help(p, "Alpha erosion, steps times: a pixel whose colour's mean is at most level takes the least alpha of "
                "its 3 x 3 neighbourhood (dark fringes around cut-outs go transparent).");
        const double level = readNamedNumber(p, "level");
        p.readIntArg(i, "steps");
        if (ready()) made.reset(new (std::nothrow) p_erodeAlpha(float(level), i));
        break;
    }
    case kw::PostProcessor::SetDirectionsMapFormat: {
        help(p, "Changes directions (normal) map output format");
        p.readBoolArg(b, "compress");
        bool check = true;
        if (p.hasMoreArgs()) {
            // The flag is read as a plain number, any value but 0 being true, so its type, name
            // and default are described by hand here.
            check = p.readNumber() != 0;
            p.describeArg(1, "bool");
            p.describeArg(0, "checkFirst");
            p.describeArg(2, "1");
        }
        if (ready()) made.reset(new (std::nothrow) p_compressDirectionMap(b != 0, check));
        break;
    }
    default:
        // Tells the caller that no filter keyword was read, whatever number the keyword reader
        // answered.
        if (kindRead) *kindRead = 0;
        break;
    }
    // Past this line the statement executes and its arguments were read without an error, so a
    // filter that is still missing is put down to a failed allocation.
    if (!ready()) return nullptr;
    if (!made && kind > 0) p.reportErrorCode(parseNoMemory);
    return made.release();
}

int32_t cmdPostProcess(ZorvScriptParser& p, int32_t)
{
    help(p, "Sets render image postprocessing filter\n"
            "example:\n"
            "postProcess gamma, 2.2;");
    ObjectRef filter;
    // The reference is taken before the checks below, so an early return lets go of a new filter
    // instead of leaking it, while a filter from "shader" lives on with its other holders.
    if (MShaderNode* node = readPostProcessor(p)) filter.assignCounted(node);
    // After a failed statement the scene keeps the filter it had.
    if (!p.isExecuting() || !p.isOk()) return commandDone;
    if (Scene* scene = sceneOf(p)) scene->setPostProcessor(static_cast<MShaderNode*>(filter.targetObject()));
    return commandDone;
}

// Takes over a node that may not have a holder yet. When no symbol results, a new node is freed on
// return and a shared one survives, so callers can pass in whatever a reader answered, null
// included.
void declareNodeSymbol(ZorvScriptParser& p, const char* name, MShaderNode* node)
{
    // This reference spans the whole function. It keeps the node alive until the symbol has its
    // own, and its end frees a new node when describing or when the symbol could not be allocated.
    ObjectRef hold;
    if (node) hold.assignCounted(node);
    if (!p.isExecuting() || !node) return;
    sl_shaderNode* core = new (std::nothrow) sl_shaderNode();
    if (!core) {
        p.reportErrorCode(parseNoMemory);
        return;
    }
    // The symbol's own count must be taken before the local reference ends, or a new node would be
    // gone when the function returns.
    core->setCounted(node);
    p.declareSymbol(name, core);
}

int32_t cmdShaderNode(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates new shader node object.\n"
            "example:\n"
            "shaderNode sky, background, color, (0.2, 0.3, 0.5, 1);\n"
            "background shader, sky;");
    // The name is just read here and is declared after the node exists, so a statement that makes
    // no node declares no symbol.
    char name[256] = {0};
    p.readSymbolName(name);
    const int32_t kind = p.readEnum(kwShaderNodes, nullptr);
    MShaderNode* node = nullptr;
    switch (kind) {
    case kw::ShaderNodes::FromMeshTag:
    case kw::ShaderNodes::FromMeshTagName: {
        help(p, kind == kw::ShaderNodes::FromMeshTag
                    ? "Names the shader node of the mesh's polygon tag number polygonTag (from 0); nothing is "
                      "named when the tag has no shader."
                    : "Names the shader node of the mesh's polygon tag polygonTagName (a tag name, else a tag "
                      "number); nothing is named when the tag has no shader.");
        MeshExt* mesh = readMeshArgument(p, "m");
        double index = 0;
        OwnedString tagName;
        if (kind == kw::ShaderNodes::FromMeshTag) {
            index = p.readNumber();
            p.describeArg(1, "uint");
            p.describeArg(0, "polygonTag");
            // A negative tag number is taken as the first tag.
            if (index < 0) index = 0;
        } else {
            p.readNamedString(tagName, "polygonTagName");
        }
        if (!p.isExecuting() || !mesh) break;
        // The name becomes a number here, after the check above, because the lookup needs a mesh
        // to search.
        if (kind == kw::ShaderNodes::FromMeshTagName) index = meshTagIndexByName(p, *mesh, tagName.c_str());
        // The node is the one the mesh tag already has. Null is a valid answer for a tag without a
        // shader, so this kind is left out of the memory check at the end.
        node = meshTagNode(p, *mesh, index, false);
        break;
    }
    case kw::ShaderNodes::TwoSided: {
        help(p, "Shades the front side of a surface with front and the back side with back.");
        MShaderNode* front = readShaderNodeArg(p, "ShaderNode required", "front");
        MShaderNode* back = readShaderNodeArg(p, "ShaderNode required", "back");
        if (p.isExecuting()) node = new (std::nothrow) MTwoSide(front, back);
        break;
    }
    case kw::ShaderNodes::ToneMapFilter: {
        help(p, "Tone maps given shader node");
        MShaderNode* input = readShaderNodeArg(p, "ShaderNode required", "node");
        MShaderNode* filter = readShaderNodeArg(p, "Tonemapper required", "filter");
        if (p.isExecuting()) node = new (std::nothrow) MFilterToneMap(input, filter);
        break;
    }
    case kw::ShaderNodes::Background: node = readBackgroundNode(p); break;
    case kw::ShaderNodes::Environment: node = readEnvironmentNode(p); break;
    case kw::ShaderNodes::PostProcess: {
        help(p, "Creates image post processing shader node");
        node = readPostProcessor(p);
        break;
    }
    case kw::ShaderNodes::ExtractAlpha: {
        help(p,
             "Filter that uses texture alpha channel as texture value (useful for reflection/transparency maps) with "
             "optional alpha range change");
        MShaderNode* input = readShaderNodeArg(p, "ShaderNode required", "node");
        // The two ends of the range come as a pair: once rangeStart is given, rangeStop is
        // required. Without arguments the range is 0 to 1.
        double start = 0, stop = 1, alphaDefault = 1;
        if (p.hasMoreArgs()) {
            start = readNamedNumber(p, "rangeStart");
            p.describeArg(2, "0");
            stop = readNamedNumber(p, "rangeStop");
            p.describeArg(2, "1");
            // Without its own argument the alpha default follows the end of the range: "0.2, 0.8"
            // gives 0.8. The "1" that help shows is its value when rangeStop keeps its default
            // too.
            alphaDefault = stop;
            if (p.hasMoreArgs()) {
                alphaDefault = readNamedNumber(p, "alphaDefault");
                p.describeArg(2, "1");
            }
        }
        if (p.isExecuting())
            node = new (std::nothrow) MExtractAlpha(input, float(start), float(stop), float(alphaDefault));
        break;
    }
    case kw::ShaderNodes::Chain: {
        help(p, "Chain of shaders applied one after another");
        p.readObjectList(true, false);
        p.describeArg(0, "shaders");
        const std::vector<MShaderNode*> nodes = listNodes(p);
        if (!p.isExecuting()) break;
        // The list order is the order of the inputs. Their number is set here, so the list must be
        // complete first.
        MChain* chain = new (std::nothrow) MChain(int32_t(nodes.size()));
        if (chain)
            for (size_t i = 0; i < nodes.size(); ++i) chain->setInput(int32_t(i), nodes[i]);
        node = chain;
        break;
    }
    case kw::ShaderNodes::Dummy:
        help(p, "Dummy shader node. It does nothing");
        if (p.isExecuting()) node = new (std::nothrow) MDummy();
        break;
    case kw::ShaderNodes::ToneMap: node = readToneMap(p); break;
    case kw::ShaderNodes::Mix: node = readMix(p); break;
    case kw::ShaderNodes::Wire:
        help(p, "Wireframe shader");
        if (p.isExecuting()) node = new (std::nothrow) MWire();
        break;
    case kw::ShaderNodes::LowLevel: {
        help(p, "Creates link to low level shading object");
        char object[256] = {0};
        p.readSymbolName(object);
        p.describeArg(0, "objectName");
        if (p.isExecuting()) {
            // The node finds its object among the current group's symbols,
            // which the group sees through its view of the parser's table.
            ObjectHolder* group = p.currentObjectHolder();
            // This has to come before the node is made, since the node is handed the group's
            // pointer and looks its object up by name through it. Without a group the node gets a
            // null pointer.
            attachGroupSymbols(p, group);
            node = new (std::nothrow) MBypassLowLevel(object, group ? group->pointer : nullptr);
        }
        break;
    }
    case kw::ShaderNodes::VisibilityFlags: {
        // The text is assembled from a table at run time, so it is built just when help is asked
        // for.
        if (p.isDescribeMode()) p.describeArg(5, visibilityHelp().c_str());
        MShaderNode* input = readShaderNodeArg(p, "ShaderNode required", "node");
        int32_t flags = 0;
        p.readIntArg(flags, "flags");
        // The bits of the signed number are kept as they are, so -1 sets all 32 of them.
        if (p.isExecuting()) node = new (std::nothrow) MVisibilityFlags(input, uint32_t(flags));
        break;
    }
    case kw::ShaderNodes::ColorFilter: {
        help(p, "Color filter node");
        MShaderNode* input = readShaderNodeArg(p, "ShaderNode required", "node");
        double c[3] = {1, 1, 1};
        p.readRgb(c);
        p.describeArg(0, "color");
        if (p.isExecuting())
            node = new (std::nothrow) MFilterColor(input, Vec3f{float(c[0]), float(c[1]), float(c[2])}, 0);
        break;
    }
    case kw::ShaderNodes::GiDesaturate: {
        help(p, "Color bleeding limiter");
        MShaderNode* input = readShaderNodeArg(p, "ShaderNode required", "node");
        const double desaturate = readNamedNumber(p, "desaturate");
        // Both values are optional and positional: a dynamicRangeLimit can be given just after a
        // multiplier. They must agree with the default texts "1" and "0" below.
        double multiplier = 1, limit = 0;
        if (p.hasMoreArgs()) {
            multiplier = readNamedNumber(p, "multiplier");
            p.describeArg(2, "1");
            if (p.hasMoreArgs()) {
                limit = readNamedNumber(p, "dynamicRangeLimit");
                p.describeArg(2, "0");
            }
        }
        if (p.isExecuting())
            node = new (std::nothrow) MGIDesaturate(input, float(desaturate), float(multiplier), float(limit));
        break;
    }
    default: break;
    }
    // Every kind that builds its own node and has none left ran out of memory.
    namespace sn = kw::ShaderNodes;
    // These kinds answer a node made or found by another reader, which may be null for a reason
    // other than memory or may have been reported there already. A new kind whose null is a legal
    // answer belongs in this list.
    const bool passesOn = kind == sn::FromMeshTag || kind == sn::FromMeshTagName || kind == sn::Background ||
                          kind == sn::Environment || kind == sn::PostProcess;
    // The bounds leave out a statement without a known kind, which must not be reported as a lack
    // of memory.
    if (p.isExecuting() && !node && kind > 0 && kind < sn::End_ && !passesOn)
        p.reportErrorCode(parseNoMemory);
    // Called in every mode and with null too; the function itself decides whether there is
    // something to declare or to let go.
    declareNodeSymbol(p, name, node);
    return commandDone;
}
