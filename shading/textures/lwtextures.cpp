/*
 * Passes ray hits to a LightWave host and turns its double results into colours, normals and blend
 * weights. For node graphs and procedural layers, a frame scope is opened on the hit, a zeroed
 * record is filled from that frame, and the host is called while the scope is alive. The scope's
 * frame can also sit on a per-thread stack, so it has to outlive the call. Failed evaluations are
 * replaced by fixed values before conversion.
 */
#include "shading/textures/lwtextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

LwFrameScope::LwFrameScope(const LwTextureBuilder& b, RayContext& rc)
    : stacks_(b.stacks), slot_(rc.traceState ? rc.traceState->threadIndex : 0)
{
    frame.hit = &rc;
    frame.slot = slot_;
    // A refused push clears the pointer, so the destructor does not pop a frame that was never
    // added.
    if (stacks_ && !stacks_->push(slot_, &frame)) stacks_ = nullptr;
}

LwFrameScope::~LwFrameScope()
{
    if (stacks_) stacks_->pop(slot_);
}

namespace {

// Host output to a colour: grey (value, alpha) or colour with opacity.
Rgba fromOutput(const double out[4], bool grey)
{
    if (grey) {
        const float v = float(out[0]);
        return Rgba{v, v, v, float(out[1])};
    }
    // The fourth value is turned over in colour form: 0 becomes alpha 1. Grey form takes its alpha
    // unchanged.
    return Rgba{float(out[0]), float(out[1]), float(out[2]), float(1.0 - out[3])};
}

bool runNodes(const LwTextureBuilder& b, void* nodes, RayContext& rc, int32_t flags, int32_t samples,
              const double* input, int32_t output, int32_t value, double out[4])
{
    if (!b.host) return false;
    LwFrameScope scope(b, rc);
    LwNodeRecord r;
    // Zeroed first so that no field holds stack garbage if the preparation does not set it.
    std::memset(&r, 0, sizeof r);
    prepareLwTextureHit(b.map, &scope.frame, nullptr, r);
    return b.host->evaluateNodes(nodes, r, flags, samples, input, output, value, out);
}

}  // namespace

bool t_lw_node_nodal::evaluateOutput(RayContext& rc, int32_t output, int32_t value, double out[4])
{
    const int32_t depth = rc.traceState ? rc.traceState->depth : 0;
    const float w = std::min(rc.weight, 1.0f);
    // The weight scales the samples but not the depth added afterwards: 8 samples at weight 0.3
    // and depth 2 give 2 + 2 = 4. The count never falls below 1.
    const int32_t n = std::max(1, int32_t(float(samples) * w) + depth);
    return runNodes(builder, nodes, rc, flags & 2, n, nullptr, output, value, out);
}

bool t_lw_node_nodal::evaluateMaterial(RayContext& rc, int32_t options, double out[13])
{
    if (!builder.host) return false;
    // Stochastic rounding: the mean sample count is samples x weight.
    const float u = rc.traceState ? rc.traceState->generator.next() : 0.0f;
    // With 4 samples at weight 0.3 the sum is 1.2 + u, so a uniform u gives 2 in a fifth of cases
    // and 1 otherwise. Without a trace state the count is simply truncated.
    const int32_t n = std::max(1, int32_t(float(samples) * std::min(1.0f, rc.weight) + u));
    RayContextD turned;
    RayContext* hit = &rc;
    if ((options & 4) && !(rc.flags & RC_BACKSIDE)) {
        // The frame is turned on a copy, leaving the caller's hit intact. Differentials are stored
        // outside the plain context and need their own copy. The copy is declared before the
        // scope, so it outlives the frame pointing at it.
        turned.rc = rc;
        if (rc.flags & RC_DIFFERENTIALS) turned.d = *rc.differentials();
        turned.rc.negateFrame();
        hit = &turned.rc;
    }
    LwFrameScope scope(builder, *hit);
    scope.frame.options = uint32_t(options);
    scope.frame.samples = n;
    LwNodeRecord r;
    std::memset(&r, 0, sizeof r);
    prepareLwTextureHit(builder.map, &scope.frame, nullptr, r);
    return builder.host->evaluateMaterial(nodes, r, options, n, out);
}

void t_lw_node_nodal::evaluateAtHit(Rgba& out, RayContext& rc)
{
    double v[4] = {0, 0, 0, 0};
    // The host may have written some values before failing, so they are cleared again.
    if (!evaluateOutput(rc, 0, 0, v)) std::memset(v, 0, sizeof v);
    out = fromOutput(v, flags & 1);
    out.a = 1.0f;
}

void t_lw_node_texture::evaluateAtHit(Rgba& out, RayContext& rc)
{
    // The fourth input is the luminance; its weights add up to 1, so white gives 1.
    const double input[4] = {inputColour.x, inputColour.y, inputColour.z,
                             0.3011 * inputColour.x + 0.592 * inputColour.y + 0.1069 * inputColour.z};
    double v[4] = {0, 0, 0, 1};
    if (!runNodes(builder, nodes, rc, flags & 2, 1, input, 0, 0, v)) {
        v[0] = v[1] = v[2] = 0;
        v[3] = 1;
    }
    out = fromOutput(v, flags & 1);
}

void t_lw_texture_layer_proc::evaluateAtHit(Rgba& out, RayContext& rc)
{
    double v[4] = {0, 0, 0, 1};
    bool ok = false;
    if (builder.host) {
        // The inner block ends the scope, and with it any pushed frame, as soon as the host has
        // answered.
        LwFrameScope scope(builder, rc);
        LwTextureRecord r;
        std::memset(&r, 0, sizeof r);
        prepareLwTextureHitAxes(builder.map, &scope.frame, r, rc);
        ok = builder.host->evaluateLayer(layer, r, v);
    }
    if (!ok) {
        v[0] = v[1] = v[2] = 0;
        v[3] = 1;
    }
    out = fromOutput(v, greyFlag != 0);
}

float t_lw_bump_normal::evaluateGradient(float out[4], RayContext& rc)
{
    Vec3f g{0, 0, 0};
    float in[4];
    if (first) {
        first->evaluateGradient(in, rc);
        // Strength applies to the first input only, and the inputs' returned coverages are not
        // used.
        g += Vec3f{in[0], in[1], in[2]} * strength;
    }
    if (second) {
        second->evaluateGradient(in, rc);
        g += Vec3f{in[0], in[1], in[2]};
    }
    if (third) {
        third->evaluateGradient(in, rc);
        const Vec3f t{in[0], in[1], in[2]};
        // A negative dot product means that the ray meets the front side.
        if (dot(rc.geometricNormal, rc.direction) < 0.0f)
            g += t;
        else
            g -= t;
    }
    out[0] = g.x;
    out[1] = g.y;
    out[2] = g.z;
    out[3] = 0.0f;
    return 1.0f;
}

void t_lw_bump_normal::evaluateAtHit(Rgba& out, RayContext& rc)
{
    float g[4];
    evaluateGradient(g, rc);
    // The components are stored as they are, from -1 to 1, not remapped to a colour range.
    const Vec3f n = normalize(rc.shadingNormal + Vec3f{g[0], g[1], g[2]});
    out = Rgba{n.x, n.y, n.z, 1.0f};
}

bool b_lw_material::factor(BlendQuery& q, float)
{
    RayContext& rc = q.context;
    // Hits from behind leave the weight untouched, so a ray through a closed body is filtered on
    // entering and not again on leaving.
    if (dot(rc.geometricNormal, rc.direction) >= 0.0f) return true;
    double v[4] = {0, 0, 0, 0};
    if (!nodes || !nodes->evaluateOutput(rc, 13, output, v)) v[0] = v[1] = v[2] = 0;
    q.weight.x *= float(v[0]);
    q.weight.y *= float(v[1]);
    q.weight.z *= float(v[2]);
    // False means that no component is left; a missing graph or a failed evaluation ends here too.
    return q.weight.x != 0.0f || q.weight.y != 0.0f || q.weight.z != 0.0f;
}

bool b_lw_shadermeister::factor(BlendQuery& q, float)
{
    float a = 0.0f;
    if (access) {
        LwFrame frame;
        frame.hit = &q.context;
        LwShaderRecord r;
        // A negative result counts as failure and leaves a at 0, which blocks the ray just as a
        // missing access does.
        if (access->evaluate(frame, nullptr, r) >= 0) a = float(r.transparency);
    }
    q.weight = Vec3f{a, a, a};
    return a != 0.0f;
}
