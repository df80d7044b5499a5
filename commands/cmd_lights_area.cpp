// The area lights of "lightAdd" and "light": rectangles and rectangle spots,
// lines, the previous version's adaptive rectangles, background and sky-sun
// lights, and shape lights. The simple models, wrappers and groups are in
// cmd_lights.cpp.
#include "commands/cmd_lights_models.h"
#include "core/vecmath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "commands/cmd_groups.h"
#include "commands/commandargs.h"
#include "commands/qualityreaders.h"
#include "core/samplechannels.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "lights/ies.h"
#include "lights/lights_area.h"
#include "lights/lights_area_groups.h"
#include "lights/lights_create.h"
#include "lights/lights_filters.h"
#include "lights/lights_simple.h"
#include "lights/skies_backgrounds.h"
#include "lights/skies_physky.h"
#include "raytrace/scene/objectholder.h"
#include "render/scene.h"
#include "shading/environment/backgrounds.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/textures/texture.h"

using namespace lightcmd;

namespace {

// Null when the parser has no instance or the instance has no render settings, so each caller
// needs its own fallback values. The pointer leads into the live settings: the readers here copy a
// quality group out of it before arguments are read over it, so a light's arguments stay its own.
LightsSettings* lightSettings(ZorvScriptParser& p)
{
    zinstance* instance = parserInstance(&p);
    return instance && instance->settings() ? &instance->settings()->lights : nullptr;
}

// Turns the scripted quality into the form the light classes take; the border test level becomes
// `levelLimit`. Rectangles, adaptive quads and the sun's square share it, while lines fill the
// structure themselves because their quality has no border level.
AdaptiveRectSampling rectSampling(const RectangleQuality& q)
{
    AdaptiveRectSampling s;
    s.minLevel = q.minRecursionLevel;
    s.maxLevel = q.maxRecursionLevel;
    s.errorTolerance = q.errorTolerance;
    s.levelLimit = q.borderTestRecursionLevel;
    return s;
}

// The rectangle's quality group, starting from the render settings.
RectangleQuality readRectQuality(ZorvScriptParser& p)
{
    LightsSettings* settings = lightSettings(p);
    // A copy, not a reference: the arguments read next overwrite it, and the settings must keep
    // their values for the lights that follow.
    RectangleQuality q = settings ? settings->rectangleQuality : RectangleQuality{0, 4, 0.01f, 3};
    readRectangleQuality(p, &q, true, true);
    return q;
}

// The matrix is flat and row by row, each row being one axis of the frame. Row 2, the emitting
// axis, is elements 6, 7 and 8.
Vec3f rowOf(const float m[9], int32_t r) { return Vec3f{m[3 * r], m[3 * r + 1], m[3 * r + 2]}; }

// Scales `v` to length 1. A zero vector, or one whose length is not a number, fails the comparison
// and gives `fallback`, which is returned as it stands; callers must pass one that is already of
// unit length.
Vec3f unitOr(const Vec3f& v, const Vec3f& fallback)
{
    const float l = length(v);
    return l > 0.0f ? v / l : fallback;
}

// The colour source of a rectangle spot: the texture inside the cone. A
// light without a texture wraps its colour, since a textured light takes its
// colour from the texture alone.
Texture* spotConeTexture(ZorvScriptParser& p, ObjectHolder* g, Texture* inner, const Vec3f& colour, double angle,
                         double softEnd)
{
    if (!inner) inner = poolNew<t_color>(p, g, Rgba{colour.x, colour.y, colour.z, 1.0f});
    if (!inner) return nullptr;
    // The cone is a texture around the inner one, so a spot's fading reaches the light through its
    // colour texture. A null result makes the callers give up the light, since without this
    // texture it would have no fade.
    return poolNew<TextureNormalSpotCone>(p, g, inner, float(angle), float(softEnd));
}

// The texture through which a surface emits light (through the wrappers
// that hold one inner surface); null when it does not emit.
Texture* surfaceLightTexture(Surface* s)
{
    // The walk goes inward one wrapper at a time. The depth limit of 64 ends it even if wrappers
    // were linked in a ring.
    for (int depth = 0; s && depth < 64; ++depth) {
        if (auto* e = dynamic_cast<SurfaceLightEmission*>(s)) return e->emission;
        auto* f = dynamic_cast<SurfaceFilter*>(s);
        // A surface that is neither an emitter nor a wrapper sets `s` to null, which ends the loop
        // and gives the "does not emit" answer.
        s = f ? f->inner : nullptr;
    }
    return nullptr;
}

}  // namespace

namespace lightcmd {

// Reads the arguments of the rectangle models in one fixed order, with three flags (textured,
// spot, two-sided) choosing what is read and which class is built. Describe mode runs through the
// same reads, so the argument list it shows cannot drift from the one executed; building starts
// only after the check for executing. A new rectangle keyword must be added to each flag it
// belongs to.
Light* rectangleModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    const bool textured = model == kw::Light::RectangleTextured || model == kw::Light::RectangleTexturedDS ||
                          model == kw::Light::RectangleSpotTextured || model == kw::Light::RectangleSpotTexturedDS;
    const bool spot = model == kw::Light::RectangleSpot || model == kw::Light::RectangleSpotTextured ||
                      model == kw::Light::RectangleSpotDS || model == kw::Light::RectangleSpotTexturedDS;
    const bool twoSided = model == kw::Light::RectangleDS || model == kw::Light::RectangleTexturedDS ||
                          model == kw::Light::RectangleSpotDS || model == kw::Light::RectangleSpotTexturedDS;
    std::string text = std::string(spot ? "Rectangular spot light" : "Rectangular area light") +
                       (twoSided ? " emitting from both faces" : "") +
                       ": a face of size (width, height) centred on the origin of axes, the width along their first "
                       "axis, the height along their second, emitting along their third";
    if (textured) text += "; its colour is the radiance of the face, taken from lightTexture over it";
    else text += "; color is the radiance of the face (docs/scenes.md, \"Light units\")";
    if (spot)
        text += ". Only directions within spotAngle (radians) of spotDirection (default: the third axis) emit, "
                "fading to nothing at spotAngleSoftEnd";
    text += ". A list of several axes is read as motion keys, and the light stands at the middle one. Shadows are "
            "sampled on a grid over the face, refined where the light seen differs: from 2^minRecursionLevel to at "
            "most 2^maxRecursionLevel cells a side, while neighbouring cells differ by more than errorTolerance; "
            "cells on a shadow's border are tested down to level borderTestRecursionLevel. The defaults are those "
            "of 'lopt rectangleQuality'";
    help(p, text.c_str());
    MotionFrame frame;
    p.readMotionFrame(frame);
    p.describeArg(0, "axes");
    float size[2] = {0, 0};
    p.readXy(size);
    p.describeArg(0, "size");
    // A rectangle without area emits nothing: the light would be lost silently.
    if (p.isExecuting() && (size[0] == 0.0f || size[1] == 0.0f))
        p.reportError("Rectangle light has no area (a size of 0): give it a width and a height");
    // Stays null for the untextured models, and that null later decides whether the light keeps
    // `colour` or takes a texture.
    Texture* texture = nullptr;
    const Vec3f colour = readColourOrTexture(p, textured, texture);
    double angle = 0, softEnd = 0;
    bool ownAxis = false;
    float spotDirection[3] = {0, 0, 1};
    if (spot) {
        angle = readNamedNumber(p, "spotAngle");
        // Without a soft end both angles are equal, so the fade has no width and the cone ends at
        // `spotAngle`.
        softEnd = angle;
        // The optional arguments are nested: a direction is looked for only after a soft end, so a
        // statement that names `spotDirection` must give `spotAngleSoftEnd` too.
        if (p.hasMoreArgs()) {
            softEnd = readNamedNumber(p, "spotAngleSoftEnd");
            if (p.hasMoreArgs()) {
                p.readXyz(spotDirection);
                p.describeArg(0, "spotDirection");
                // Records that a direction was really given. The initial (0, 0, 1) cannot serve as
                // the default, because the default axis is the third axis of the frame, which may
                // point elsewhere.
                ownAxis = true;
            }
        }
    }
    const RectangleQuality q = readRectQuality(p);
    // All arguments have been read and nothing has been built yet, so describe mode and failed
    // reads can leave here with nothing to undo.
    if (!p.isExecuting() || !g || !p.isOk()) return nullptr;
    // Key list 0 holds the positions as a flat run of x, y, z, hence the division by 3. No whole
    // triple means there is no place to put the light.
    const std::vector<float>& origins = frame.keys[0];
    const size_t count = origins.size() / 3;
    if (count == 0) {
        p.reportErrorCode(parseBadArgument);
        return nullptr;
    }
    // The middle motion key stands for the still light. With 5 keys the index is 2, the floats 6
    // to 8; with 4 keys it is also 2; with one key it is 0.
    const float* o = origins.data() + 3 * (count / 2);
    const Vec3f centre{o[0], o[1], o[2]};
    Mat3f m{};
    // Unpacks the flat matrix by rows: element 5 goes to row 1, column 2. Swapping the two indices
    // would transpose the frame and turn the light the opposite way.
    for (int i = 0; i < 9; ++i) m.m[i / 3][i % 3] = frame.matrix[i];
    const AdaptiveRectSampling s = rectSampling(q);
    if (!spot) {
        // The light is made in the group's pool and belongs to it, so no path below deletes it,
        // not even one that returns null after this point.
        l_adaptive* l = made(p, newRectangleLight(&g->shapeStore));
        if (!l) return nullptr;
        l->initRect(p.logStream(), centre, m, size[0], size[1], colour, s, twoSided);
        if (texture) l->setColorTexture(texture);
        return l;
    }
    // The cone form lies in the frame as the plain rectangle does: width
    // along the first axis, height along the second, emitting along the
    // third (corners taken in the order x, y would face it backwards).
    l_adaptive_cone* l = made(p, newRectangleConeLight(&g->shapeStore));
    if (!l) return nullptr;
    l->initRect(p.logStream(), centre, m, size[0], size[1], colour, s, twoSided);
    // The cutoff uses the outer angle, since directions between `spotAngle` and the soft end still
    // emit. A soft end of 1.0472 radians (60 degrees) gives a cosine of about 0.5; cutting at the
    // inner angle would lose the fading band.
    l->cosCutoff = std::cos(float(softEnd));
    // The cone axis: the frame's third axis unless the statement names one.
    const Vec3f third = unitOr(rowOf(frame.matrix, 2), Vec3f{0, 0, 1});
    // Two fallbacks in a row: a given direction of zero length falls back to the frame's third
    // axis, and a third axis of zero length has already fallen back to (0, 0, 1). The cone axis is
    // therefore not left at zero.
    l->coneAxis = ownAxis ? unitOr(Vec3f{spotDirection[0], spotDirection[1], spotDirection[2]}, third) : third;
    // Made for untextured spots as well: the helper then wraps `colour` in a constant texture,
    // because the cone needs something inside it.
    Texture* cone = spotConeTexture(p, g, texture, colour, angle, softEnd);
    if (!cone) return nullptr;
    l->setColorTexture(cone);
    return l;
}

// Both line syntaxes are brought to one form, a centre and a half vector, from which the segment
// runs to centre - half and centre + half. Everything after the reads is common to them.
Light* lineModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    Vec3f centre{0, 0, 0}, half{0, 0, 1};
    Texture* texture = nullptr;
    Vec3f colour{1, 1, 1};
    LineQuality q{1, 6, 0.01f};
    // The render settings replace the built-in quality when they exist. The old `Linear` syntax
    // has no quality arguments, so for it these values are final.
    if (LightsSettings* settings = lightSettings(p)) q = settings->lineQuality;
    if (model == kw::Light::Linear) {
        help(p, "Line light. Interface compatible with Zorv V2, deprecated, use 'line' instead");
        float a[3] = {0, 0, 0}, d[3] = {0, 0, 0};
        p.readXyz(a);
        p.describeArg(0, "position");
        p.readXyz(d);
        p.describeArg(0, "direction");
        // The old syntax takes a texture argument and no colour, so `colour` keeps its initial
        // white.
        texture = readLightTexture(p);
        // The end-point form: the segment from position to position + direction.
        half = Vec3f{d[0], d[1], d[2]} * 0.5f;
        // With position (0, 0, 0) and direction (4, 0, 0), `half` is (2, 0, 0) and the centre (2,
        // 0, 0), giving ends at x = 0 and x = 4. `half` must be computed first, as the centre is
        // built from it.
        centre = Vec3f{a[0], a[1], a[2]} + half;
    } else {
        help(p, "Line light - line (segment) that emits light");
        LightMotionSource motion;
        readMotionVector(p, "position", motion.channels[0], centre);
        // Here the direction is read straight into `half` and the position is the centre, so the
        // same direction gives a segment twice as long as in the old syntax.
        readMotionVector(p, "direction", motion.channels[2], half);
        colour = readColourOrTexture(p, model == kw::Light::LineTextured, texture);
        readLineQuality(p, &q, true);
    }
    if (!p.isExecuting() || !g || !p.isOk()) return nullptr;
    l_linadaptive* l = made(p, newLineLight(&g->shapeStore));
    if (!l) return nullptr;
    // `levelLimit` is left at the structure's own default, since a line's quality has no border
    // test level to put there.
    AdaptiveRectSampling s;
    s.minLevel = q.minRecursionLevel;
    s.maxLevel = q.maxRecursionLevel;
    s.errorTolerance = q.errorTolerance;
    l->initLine(centre, half, colour, s);
    if (texture) l->setColorTexture(texture);
    return l;
}

// Reads a rectangle as one corner and two edge vectors, with the quality as plain arguments.
// `AdaptiveSpot` adds a cone, and with it the question of which side the one-sided quad faces; the
// plain form takes the side its corners give.
Light* adaptiveModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    help(p, "Rectangular light. Rectangle corners are "
            "(position,position+positionDx,position+positionDx+positionDy,position+positionDy).\nThis syntax is "
            "compatible with Zorv V2 syntax and is deprecated (it does not allow light motion blur movement). "
            "Use 'rectangle' light instead.");
    float a[3] = {0, 0, 0}, dx[3] = {0, 0, 0}, dy[3] = {0, 0, 0};
    p.readXyz(a);
    p.describeArg(0, "position");
    p.readXyz(dx);
    p.describeArg(0, "positionDx");
    p.readXyz(dy);
    p.describeArg(0, "positionDy");
    if (p.isExecuting()) {
        // The cross product of the edges is zero when either edge is zero or the two are parallel:
        // (2, 0, 0) and (4, 0, 0) give (0, 0, 0). The comparison is exact, so a very thin quad
        // still passes.
        const Vec3f n = cross(Vec3f{dx[0], dx[1], dx[2]}, Vec3f{dy[0], dy[1], dy[2]});
        if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f)
            p.reportError("Rectangle light has no area (its two edges are 0 or parallel): give it two edges across");
    }
    Texture* texture = readLightTexture(p);
    LightsSettings* settings = lightSettings(p);
    // This syntax has arguments for the tolerance and the two recursion levels, which overwrite
    // the values set here. It has none for the border test level, so that one comes from the
    // render settings or the fallback.
    RectangleQuality q = settings ? settings->rectangleQuality : RectangleQuality{0, 4, 0.01f, 3};
    q.errorTolerance = float(readNamedNumber(p, "errorTolerance"));
    p.readIntArg(q.minRecursionLevel, "sampleRecursionMin");
    p.readIntArg(q.maxRecursionLevel, "sampleRecursionMax");
    double angle = 0, softEnd = 0;
    float axis[3] = {0, 0, 1};
    // The axis comes last and the soft end is read whenever an argument follows the angle, so the
    // soft end has to be written before an axis.
    if (model == kw::Light::AdaptiveSpot) {
        angle = readNamedNumber(p, "spotAngle");
        softEnd = angle;
        if (p.hasMoreArgs()) softEnd = readNamedNumber(p, "spotAngleSoftEnd");
        // The final cone axis is required; describe mode lists it too.
        p.readXyz(axis);
        p.describeArg(0, "coneAxis");
    }
    if (!p.isExecuting() || !g || !p.isOk()) return nullptr;
    const Vec3f c0{a[0], a[1], a[2]}, ex{dx[0], dx[1], dx[2]}, ey{dy[0], dy[1], dy[2]};
    const AdaptiveRectSampling s = rectSampling(q);
    if (model == kw::Light::Adaptive) {
        l_adaptive* l = made(p, newRectangleLight(&g->shapeStore));
        if (!l) return nullptr;
        // The corners go in as the start, the two edge ends and the far corner, which is not the
        // order round the outline. The colour is white because this syntax has no colour argument;
        // a texture, if given, replaces it.
        l->initQuad(p.logStream(), c0, c0 + ex, c0 + ey, c0 + ex + ey, Vec3f{1, 1, 1}, s, false);
        if (texture) l->setColorTexture(texture);
        return l;
    }
    l_adaptive_cone* l = made(p, newRectangleConeLight(&g->shapeStore));
    if (!l) return nullptr;
    // One-sided, the quad faces its cone: the side its corners give unless
    // that turns away from the cone axis (it would light nothing).
    const Vec3f coneAxis = unitOr(Vec3f{axis[0], axis[1], axis[2]}, unitOr(cross(ey, ex), Vec3f{0, 0, 1}));
    // For edges (1, 0, 0) and (0, 1, 0) the corners give the side (0, 0, -1). With a cone axis of
    // (0, 0, 1) the dot product is -1, so the second branch exchanges the two middle corners,
    // which turns the face over without moving the quad. A dot product of 0 keeps the order given.
    if (dot(cross(ey, ex), coneAxis) >= 0)
        l->initQuadCone(p.logStream(), c0, c0 + ex, c0 + ey, c0 + ex + ey, Vec3f{1, 1, 1}, s, false, float(softEnd));
    else
        l->initQuadCone(p.logStream(), c0, c0 + ey, c0 + ex, c0 + ex + ey, Vec3f{1, 1, 1}, s, false, float(softEnd));
    l->coneAxis = coneAxis;
    Texture* cone = spotConeTexture(p, g, texture, Vec3f{1, 1, 1}, angle, softEnd);
    if (!cone) return nullptr;
    l->setColorTexture(cone);
    return l;
}

// The light an emitting background node casts. The sampling group starts
// from the render settings' final-gather rays and, given in full, the
// presampling group follows.
Light* backgroundModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    help(p, model == kw::Light::Background
                ? "Background light: the light the node casts from every direction, sampled by importance where it "
                  "varies; any node casts what it shows by direction (an image wrapped round the scene with "
                  "'background sphereMap' lights the scene), and the node becomes the scene's background"
                : "Infinite distant sphere light: as 'background', without changing the scene's background");
    void* o = p.readNodeObjectArg("ShaderNode required");
    p.describeArg(0, "shaderNode");
    zinstance* instance = parserInstance(&p);
    RenderSettings* settings = instance ? instance->settings() : nullptr;
    // Copies again, so arguments read over them do not reach the render settings. The built-in
    // numbers serve when there is no instance or no settings.
    SampleCountSettings sampling = settings ? settings->finalGather.rays : SampleCountSettings{100, 100, 0.0f};
    PresampleSettings presample = settings ? settings->lights.presample : PresampleSettings{0, 0.0f, 0.3f, 7};
    if (readAdaptiveSamples(p, &sampling, true, settings ? &sampling : nullptr))
        readPresample(p, &presample, true, &presample);
    if (!p.isExecuting() || !g || !o) return nullptr;
    // The parser hands the object over as `void*`, from which `dynamic_cast` cannot start; it must
    // first go back to `autoobject`, the type the pointer stands for. The check above has already
    // excluded null.
    auto* node = dynamic_cast<MBackground*>(static_cast<autoobject*>(o));
    // Any other node (an image wrapped round the scene, a texture) emits its
    // texture by direction, as the background shows it.
    ObjectRef wrapper;
    if (!node)
        if (auto* other = dynamic_cast<MShaderNode*>(static_cast<autoobject*>(o))) {
            node = new (std::nothrow) MBackgroundNode(other);
            // The local reference holds the new wrapper for the rest of this function, so the
            // build and the background call below can use it and no exit has to free it by hand.
            if (node) wrapper.assignCounted(node);
        }
    // Stays null in three cases: the object is neither a background nor a shader node, there was
    // no memory for the wrapper, or the build gave no light. All three end in the same message.
    Light* light = nullptr;
    if (node) {
        // The node's own sampling record is put back after the build.
        const BackgroundLightSettings kept = node->lightSettings;
        // The sampling read from the statement reaches the build through the node's own record.
        // Nothing may return between this line and the restoring one, or the node would keep this
        // light's counts for its later uses.
        node->lightSettings.sampling = toSampling(sampling);
        ShaderBuildContext ctx(0, &g->shapeStore, ShaderBuildSettings{});
        light = MBackground::createLight(&g->shapeStore, node, ctx, true, nullptr, 1, nullptr);
        node->lightSettings = kept;
    }
    if (!light) {
        p.reportError("This background does not emit light");
        return nullptr;
    }
    // The one difference between the two models. When the instance has no scene of this type the
    // background is left alone, and the light is still returned.
    if (model == kw::Light::Background)
        if (Scene* scene = instance ? dynamic_cast<Scene*>(instance->scene()) : nullptr)
            scene->setBackground(node, light);
    return light;
}

// The sun of a sky model as a point, parallel or rectangle light. A sun that
// gives no light (no colour, no size, no exposure) builds nothing and says
// nothing.
Light* sunModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    help(p, "Physky sun light");
    // Keeps the sky object referenced while the light is built; the textured square later passes
    // this same reference to the group.
    ObjectRef skyRef;
    void* o = p.readSharedObjectArg(skyRef);
    p.describeArg(0, "phySkyObject");
    // The short form, with the sky object alone, builds the square light (kind 3) with exposure 1
    // and a distance that is filled in further down.
    int32_t kind = 3;
    double distance = 0, exposure = 1;
    RectangleQuality q{0, 4, 0.01f, 3};
    if (p.hasMoreArgs()) {
        kind = p.readEnum(kwPhySkyLights, nullptr);
        help(p, kind == 1   ? "The sun of the sky object as a point light at distance in the sun's direction, "
                              "with inverse square falloff; exposure scales its light."
                : kind == 2 ? "The sun of the sky object as a parallel light from the sun's direction; exposure scales "
                              "its light."
                : kind == 3 ? "The sun of the sky object as a square light of the sun disc's area at distance, "
                              "facing the scene, sampled as a rectangle light; exposure scales its light."
                            : "As rectangle, with the sun disc's colours as a texture over the square.");
        // A parallel light has no distance, so for kind 2 the next argument after the keyword is
        // already the exposure.
        if (kind != 2 && p.hasMoreArgs()) distance = readOptionalNumber(p, "distance", 1.496e11, "1.496e11");
        if (p.hasMoreArgs()) exposure = readOptionalNumber(p, "exposure", 1, "1");
        if (kind == 3 || kind == 4) q = readRectQuality(p);
    } else if (p.isExecuting()) {
        // The short form reads no quality group, so the render settings are taken directly here;
        // without them the values set at the declaration stay.
        if (LightsSettings* settings = lightSettings(p)) q = settings->rectangleQuality;
    }
    if (!p.isExecuting() || !g) return nullptr;
    auto* sky = o ? dynamic_cast<PhySky*>(static_cast<autoobject*>(o)) : nullptr;
    if (!sky) {
        p.reportErrorCode(parseTypeMismatch);
        return nullptr;
    }
    // Both sun keywords build the same light; the old one just adds this line to the log.
    if (model == kw::Light::PhySky) logLine(p, "**! Please rename 'physky' light to 'physun'");
    // Written as "not greater than 0" so that it catches zero, negative values and a value that is
    // not a number. It also supplies the distance of the short form, where the variable is still
    // 0.
    if (!(distance > 0)) distance = 1.496e11;
    const Vec3f S = unitOr(Vec3f{sky->sunDirection[0], sky->sunDirection[1], sky->sunDirection[2]}, Vec3f{0, 1, 0});
    // The sun's irradiance as a light colour: radiance over its solid angle.
    const Vec3f sunColour = Vec3f{sky->sunRadiance[0], sky->sunRadiance[1], sky->sunRadiance[2]} *
                            float(sky->sunSolidAngle * exposure / kPiD);
    LightPool* pool = &g->shapeStore;
    // The mean of the three channels decides, again in a form that refuses a value that is not a
    // number. This comes before any light is made, so a dark sun leaves nothing in the pool.
    if (!((sunColour.x + sunColour.y + sunColour.z) / 3.0f > 0)) {
        // A Y-up scene that keeps the sky's own (Y-down) frame puts the sun
        // it means to be high under the horizon: say so.
        if (!(sky->sunElevationSine() > 0)) logLine(p, "**! The sun is below its sky's horizon and gives no light");
        return nullptr;
    }
    if (kind == 1 || kind == 2) {
        LightMotionSource motion;
        if (kind == 2) {
            l_parallel* l = made(p, newParallelLight(pool, &motion));
            if (l) l->initParallel(S, sunColour);
            return l;
        }
        const float d = float(distance);
        l_fadepoint* l = made(p, newFadePointLight(pool, &motion));
        // The light stands at `distance` along the sun's direction, and its colour grows with the
        // square of that distance to make up for the inverse square falloff on the way to the
        // origin. At distance 10 the factor is 400 pi, about 1257. The product is formed in double
        // and narrowed once; at the default distance it is about 2.8e23, still within float range.
        if (l) l->initPoint(S * d, sunColour * float(distance * distance * 4 * kPiD));
        return l;
    }
    const float d = float(distance);
    // This is half the side of the square: the corners below lie at plus and minus this length
    // along both edge directions.
    const float h0 = sky->sunSize(d, false);
    if (!(exposure > 0) || !(h0 > 0)) return nullptr;
    // The sun as a square of the disc's area, facing the scene.
    const Vec3f A{sky->orientation[2][0], sky->orientation[2][1], sky->orientation[2][2]};
    // A direction across the line to the sun, needed as the first edge of the square. It vanishes
    // when the sun stands exactly along the sky's third axis; the sky's first axis is then used in
    // its place.
    Vec3f axis = cross(A, S);
    if (!(length(axis) > 0)) axis = cross(Vec3f{sky->orientation[0][0], sky->orientation[0][1], sky->orientation[0][2]}, S);
    Vec3f U1 = unitOr(axis, Vec3f{1, 0, 0});
    // `U1` and `S` are unit vectors at right angles, so the product is a unit vector too, and the
    // square lies across the line to the sun.
    Vec3f U2 = cross(U1, S);
    const Vec3f C = S * d;
    Texture* texture = nullptr;
    float h = h0;
    Vec3f colour{1, 1, 1};
    // May give null, and kind 4 then continues as the plain square with one colour, like kind 3.
    if (kind == 4) texture = sky->makeSunTexture(d, float(exposure), pool);
    if (texture) {
        // The textured square has its own size, so the one computed for the plain square is
        // replaced before the edges are scaled.
        h = sky->sunSize(d, true);
        // The texture refers to the sky: the group keeps it.
        if (!g->addInitable(skyRef, 0)) {
            p.reportErrorCode(parseNoMemory);
            return nullptr;
        }
    } else {
        float rgb[3];
        sky->sunSquareColour(d, float(exposure), rgb);
        colour = Vec3f{rgb[0], rgb[1], rgb[2]};
    }
    U1 = U1 * h;
    U2 = U2 * h;
    l_adaptive* l = made(p, newRectangleLight(pool));
    if (!l) return nullptr;
    // The corner order decides the facing. The first edge runs along -U1 and the second along +U2;
    // by the rule the adaptive quads use, the face looks along U1 x U2, which is -S: from the sun
    // back to the scene. Exchanging the middle two corners would turn the light away from it.
    l->initQuad(p.logStream(), C + U1 - U2, C - U1 - U2, C + U1 + U2, C - U1 + U2, colour, rectSampling(q), false);
    if (texture) l->setColorTexture(texture);
    return l;
}

// A shape light. Every count is checked against the shapes: one shape
// makes a `LightShape`, several a `LightShapeGroup` whose members take the
// colours, textures or surfaces in turn (entry i mod count).
Light* shapeModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    help(p, model == kw::Light::Shape
                ? "The listed shapes emit light, each of the colour at its place in colors (one colour serves all); the "
                  "samples follow minSamples, maxSamples and stdDeviation."
            : model == kw::Light::ShapeTextured
                ? "The listed shapes emit light, each with the colours of the texture at its place in textures (one "
                  "texture serves all); the samples follow minSamples, maxSamples and stdDeviation."
                : "The listed shapes are added to the scene as objects with the surfaces and blends at their places "
                  "(one serves all) and emit the light of their surfaces; the samples follow minSamples, maxSamples and "
                  "stdDeviation.");
    const int32_t n = p.readObjectList(true, false);
    p.describeArg(0, "shapes");
    // Copied out at once because `p.objects` is filled anew by each list that is read, and the
    // textures, surfaces and blends follow.
    std::vector<ScriptSymbolCore*> shapes(p.objects.begin(), p.objects.end());
    std::vector<Vec3f> colours;
    std::vector<ScriptSymbolCore*> textures, surfaces, blends;
    // The first complaint is kept here instead of being reported on the spot, so that the
    // remaining arguments are still read in order. It is reported after the last read, before
    // anything is built.
    const char* mismatch = nullptr;
    if (model == kw::Light::Shape) {
        const int32_t c = p.readVectorList(true, false);
        p.describeArg(0, "colors");
        // Three shapes accept one colour or three; two are refused, since taking them in turn
        // would hide a miscounted list.
        if (c != 1 && c != n) mismatch = "Colors count must match shapes count";
        for (const auto& v : p.vectors) {
            float rgba[4] = {1, 1, 1, 1};
            p.toRgba(v, 1.0f, rgba);
            colours.push_back(Vec3f{rgba[0], rgba[1], rgba[2]});
        }
    } else if (model == kw::Light::ShapeTextured) {
        const int32_t t = p.readObjectList(true, false);
        p.describeArg(0, "textures");
        if (t != 1 && t != n) mismatch = "Textures count must match shapes count";
        textures.assign(p.objects.begin(), p.objects.end());
    } else {
        // The surfaced model adds objects to the group, which a group fed by an object set does
        // not take. The other two models add none and skip this check.
        if (p.isExecuting() && g && g->objectSource()) mismatch = kMsgGroupHasObjectSet;
        const int32_t s = p.readObjectList(true, false);
        p.describeArg(0, "surfaces");
        surfaces.assign(p.objects.begin(), p.objects.end());
        const int32_t b = p.readObjectList(true, false);
        p.describeArg(0, "blends");
        blends.assign(p.objects.begin(), p.objects.end());
        // The empty branch keeps an earlier complaint from being overwritten by a count message.
        if (mismatch) {
        } else if (s != 1 && s != n) mismatch = "Surfaces count must match shapes count";
        else if (b != 1 && b != n) mismatch = "Blends count must match shapes count";
    }
    SampleCountSettings sampling{100, 100, 0.0f};
    readAdaptiveSamples(p, &sampling, true, nullptr);
    if (!p.isExecuting() || !g || !p.isOk()) return nullptr;
    if (mismatch) {
        p.reportError(mismatch);
        return nullptr;
    }
    // Refuses an empty shape list. With at least one shape, a count accepted above is 1 or n and
    // not 0, which the remainders used as indices below depend on.
    if (n <= 0 || shapes.size() != size_t(n)) {
        p.reportErrorCode(parseBadArgument);
        return nullptr;
    }
    std::vector<Shape*> shape(size_t(n), nullptr);
    // One entry for each shape. An entry left null means the light uses a colour, which happens
    // for a single shape of the `Shape` model.
    std::vector<Texture*> texture(size_t(n), nullptr);
    for (size_t i = 0; i < shape.size(); ++i) {
        void* out = nullptr;
        if (!shapes[i] || !shapes[i]->getShape(out, g) || !out) {
            p.reportErrorCode(parseTypeMismatch);
            return nullptr;
        }
        shape[i] = static_cast<Shape*>(out);
    }
    // Members of a shape group carry a texture and no colour, so each colour is wrapped in a
    // constant texture. A single shape gets its colour directly when it is bound.
    if (model == kw::Light::Shape && n > 1) {
        for (size_t i = 0; i < shape.size(); ++i) {
            // With one colour the index is 0 for every shape; with n colours it is the shape's own
            // number.
            const Vec3f& c = colours[i % colours.size()];
            texture[i] = poolNew<t_color>(p, g, Rgba{c.x, c.y, c.z, 1.0f});
            if (!texture[i]) return nullptr;
        }
    } else if (model == kw::Light::ShapeTextured) {
        for (size_t i = 0; i < shape.size(); ++i) {
            ScriptSymbolCore* core = textures[i % textures.size()];
            void* out = nullptr;
            if (!core || !core->getTexture(out, g) || !out) {
                p.reportErrorCode(parseTypeMismatch);
                return nullptr;
            }
            texture[i] = static_cast<Texture*>(out);
        }
    } else if (model == kw::Light::ShapeSurfaced) {
        // From here on the group gets new objects, so it is marked as changed before the first one
        // is added.
        markGroupChanged(g);
        for (size_t i = 0; i < shape.size(); ++i) {
            ScriptSymbolCore* sc = surfaces[i % surfaces.size()];
            ScriptSymbolCore* bc = blends[i % blends.size()];
            void* surface = nullptr;
            void* blend = nullptr;
            if (!sc || !sc->getSurface(surface, g) || !surface || !bc || !bc->getBlend(blend, g) || !blend) {
                p.reportErrorCode(parseTypeMismatch);
                return nullptr;
            }
            // The light takes its emission from the surface's own texture, so the visible object
            // and the light it casts agree. A surface that does not emit, even inside its
            // wrappers, is refused before its shape is added.
            texture[i] = surfaceLightTexture(static_cast<Surface*>(surface));
            if (!texture[i]) {
                p.reportError("Surface has no light texture");
                return nullptr;
            }
            if (!g->addObject(shape[i], static_cast<Surface*>(surface), blend, -1)) {
                p.reportError("Failed to add object to scene");
                return nullptr;
            }
        }
    }
    Light* light = nullptr;
    if (n == 1) {
        LightShapeBase* l = made(p, newShapeLight(&g->shapeStore));
        if (!l) return nullptr;
        // The list is empty for the textured and surfaced models, whose emission comes from the
        // texture set after binding; white stands in as the colour.
        const Vec3f colour = colours.empty() ? Vec3f{1, 1, 1} : colours[0];
        if (!l->bindShape(shape[0], colour, toSampling(sampling))) {
            p.reportErrorCode(parseBadArgument);
            return nullptr;
        }
        if (texture[0]) l->setColorTexture(texture[0]);
        light = l;
    } else {
        LightShapeGroup* l = made(p, newShapeGroupLight(&g->shapeStore));
        if (!l) return nullptr;
        // The member array must exist before it is filled, the weights need filled members, and
        // `finish` comes last. Keep these four steps in this order.
        if (!l->allocMembers(n, &g->shapeStore)) {
            p.reportErrorCode(parseNoMemory);
            return nullptr;
        }
        for (int32_t i = 0; i < n; ++i) l->members[i] = LightShapeMember{-1.0f, 0.0f, shape[size_t(i)], texture[size_t(i)]};
        l->initMemberWeights(n);
        if (!l->finish(n, toSampling(sampling), false, false)) {
            p.reportErrorCode(parseBadArgument);
            return nullptr;
        }
        light = l;
    }
    // Surfaced emitters are also hit by rays: their light samples are
    // weighed against the lobe's own, and the rays that meet them against
    // the light's samples (their objects' emitter records).
    if (model == kw::Light::ShapeSurfaced) {
        light->flags |= LF_LOBE_WEIGHTED;
        // Needs both the finished light and the shapes already added to the group as objects,
        // which is why it stands at the very end.
        if (!attachSurfacedRecords(*g, light, shape)) {
            p.reportErrorCode(parseNoMemory);
            return nullptr;
        }
    }
    return light;
}

// A photometric light over the data set of "shOb ..., ies": its emitter
// placed by the axes (the middle key when they move).
Light* iesModel(ZorvScriptParser& p, ObjectHolder* g)
{
    if (p.isDescribeMode()) {
        OwnedString text(
            "Photometric IES light. The luminaire's vertical angle 0 (straight down in the file) points along the +Y "
            "axis of axes, the system's own down (the identity camera's picture rows, the sky's zenith at -Y): in a "
            "scene written with +Y up turn it over with <0, 180, 0>. Horizontal angle 0 lies along the +Z axis of "
            "axes, 90 along +X. Meaning of flags:\n");
        // The values are hexadecimal bits that can be combined: flags 6 is 2 + 4, a forced line
        // with looped horizontal samples. The two lowest bits form one number from 0 to 3 and are
        // not separate switches.
        const struct {
            const char* name;
            const char* value;
            const char* meaning;
        } flags[] = {{"ClipDimMask", "3",
                      "Force light model dimension. (0 - inactive, 1 - 2d area, 2 - 1d line, 3 - 0d point)"},
                     {"LoopH", "4", "Loop horizontal samples"},
                     {"LoopV", "8", "Loop vertical samples"}};
        for (const auto& f : flags) {
            text.append(f.name);
            // Pads the name to 15 columns so the table lines up: "LoopH" has 5 letters and gets 10
            // spaces. The value below is padded to 7 in the same way.
            for (size_t i = std::strlen(f.name); i < 15; ++i) text.append(" ");
            text.append(" | 0x");
            text.append(f.value);
            for (size_t i = std::strlen(f.value); i < 7; ++i) text.append(" ");
            text.append(" - ");
            text.append(f.meaning);
            text.append("\n");
        }
        help(p, text.c_str());
    }
    // Holds the data set during the build; the same reference is handed to the group at the end.
    ObjectRef dataRef;
    void* o = p.readSharedObjectArg(dataRef);
    p.describeArg(0, "iesObject");
    MotionFrame frame;
    p.readMotionFrame(frame);
    p.describeArg(0, "axes");
    Vec3f filter{1, 1, 1};
    int32_t flags = 0;
    // The flags are looked for only after a colour filter, so a statement that sets flags must
    // write the filter, (1, 1, 1) for no change.
    if (p.hasMoreArgs()) {
        filter = readColour(p, "colorFilter");
        p.describeArg(2, "(1,1,1)");
        if (p.hasMoreArgs()) {
            p.readIntArg(flags, "flags");
            p.describeArg(2, "0");
        }
    }
    if (!p.isExecuting() || !g || !p.isOk()) return nullptr;
    auto* data = o ? dynamic_cast<IESLightData*>(static_cast<autoobject*>(o)) : nullptr;
    if (!data) {
        p.reportErrorCode(parseTypeMismatch);
        return nullptr;
    }
    const std::vector<float>& origins = frame.keys[0];
    const size_t count = origins.size() / 3;
    if (count == 0) {
        p.reportErrorCode(parseBadArgument);
        return nullptr;
    }
    IesPlacement placement;
    const float* at = origins.data() + 3 * (count / 2);
    placement.position = Vec3f{at[0], at[1], at[2]};
    for (int i = 0; i < 9; ++i) placement.axes.m[i / 3][i % 3] = frame.matrix[i];
    // Carries both rectangle and line quality because the data and the flags may make the emitter
    // an area, a line or a point. Without render settings the structure keeps its own defaults.
    IesSampling sampling;
    if (LightsSettings* settings = lightSettings(p)) {
        const RectangleQuality& r = settings->rectangleQuality;
        sampling.rectMinLevel = r.minRecursionLevel;
        sampling.rectMaxLevel = r.maxRecursionLevel;
        sampling.rectErrorTolerance = r.errorTolerance;
        sampling.rectLevelLimit = r.borderTestRecursionLevel;
        const LineQuality& l = settings->lineQuality;
        sampling.lineMinLevel = l.minRecursionLevel;
        sampling.lineMaxLevel = l.maxRecursionLevel;
        sampling.lineErrorTolerance = l.errorTolerance;
    }
    // Keyed axes move the luminaire: their positions, angles and scales.
    LightMotionSource motion;
    // The count in the condition skips the whole loop for still axes, leaving the channels empty.
    // Each channel is sized by its own list, so positions, angles and scales may have different
    // numbers of keys.
    for (int k = 0; k < 3 && count > 1; ++k) {
        const std::vector<float>& keys = frame.keys[k];
        if (!allocateKeys(motion.channels[k], int32_t(keys.size() / 3))) {
            p.reportErrorCode(parseNoMemory);
            return nullptr;
        }
        // Copies whole triples, matching the count allocated above: a list of 7 floats gives 2
        // keys, and 6 floats are copied. Using the full length would write past the end of the
        // channel.
        std::copy(keys.begin(), keys.begin() + 3 * (keys.size() / 3), motion.channels[k].keys);
    }
    std::string error;
    // The motion is passed only when there are several keys; null tells the builder that the
    // luminaire stands still.
    Light* light = iesBuildLight(*data, g->shapeStore, placement, filter, sampling, uint32_t(flags), p.logStream(),
                                 &error, count > 1 ? &motion : nullptr);
    if (!light) {
        // The exact text of the message picks the error code, so rewording it in the builder would
        // turn a memory failure into an ordinary error here.
        if (error == "No memory") p.reportErrorCode(parseNoMemory);
        else p.reportError(error.c_str());
        return nullptr;
    }
    // The group keeps the data set alive while its light reads the table.
    if (!g->addInitable(dataRef, 0)) {
        p.reportErrorCode(parseNoMemory);
        return nullptr;
    }
    return light;
}

}  // namespace lightcmd
