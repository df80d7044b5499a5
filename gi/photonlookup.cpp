// Photon lookups: the distance metric and direction test every lookup
// shares, the growing-radius search and the estimators built on them.
#include <algorithm>
#include "core/vecmath.h"
#include <cmath>

#include "core/ranmar.h"
#include "geometry/raycontext.h"
#include "gi/photonmap.h"
#include "shading/textures/sampling.h"

namespace {

// A cosine of 0.3 at the direction bytes' scale of 127.
constexpr float kDirectionLimit = 38.1f;

// Squared distance with the part along n stretched, so a sphere of radius r becomes a flat disc on
// the surface. With k = 2, a photon 1 away in the plane gives 1, one 1 away along a unit n gives 1
// + 4 = 5. It never falls below the plain squared distance, which is why walk may prune with the
// unstretched radius.
float photonDistanceSq(const Vec3f& q, const Vec3f& n, float k, const Vec3f& p)
{
    const Vec3f d = q - p;
    const float along = k * dot(n, d);
    return dot(d, d) + along * along;
}

// The direction bytes are not scaled back to unit length, so results must be compared with
// kDirectionLimit, not with a cosine.
float directionDot(const PhotonRecord& p, const Vec3f& n)
{
    return float(p.direction[0]) * n.x + float(p.direction[1]) * n.y + float(p.direction[2]) * n.z;
}

// Visits every leaf the radius may reach; r is read afresh at each node, so
// visitors that shrink it prune the rest of the walk. A visitor answering
// false ends the walk. Both bounds include the split itself: a photon lying
// on the split plane exactly r away is inside the radius and must be seen
// (median splits leave photons equal to the split on either side).
template <class V>
bool walk(const PhotonKdNode* node, const Vec3f& q, const float& r, V& visit)
{
    while (!photonIsLeaf(node)) {
        const float x = q[node->axis];
        const float s = node->split;
        // With x = 5 and r = 1, a split at 5.5 visits both sides, one at 3 only the right and one
        // at 7 only the left. Only the left of two sides recurses; the loop carries on with the
        // other.
        if (s <= x + r) {
            if (s >= x - r && !walk(node->left, q, r, visit)) return false;
            node = node->right;
        } else if (s >= x - r) {
            node = node->left;
        } else {
            // Reached only with a negative radius or a NaN: this subtree is skipped, but the walk
            // as a whole goes on.
            return true;
        }
    }
    return visit(*photonLeaf(node));
}

// The leak test: is the photon visible from the query point?
struct LeakTest {
    RayContext rc;
    Vec3f normal;
    // While false, passes lets every photon through, so callers can use an unprepared test without
    // a check of their own.
    bool active = false;

    void prepare(const RayContext& hit, const Vec3f& q, const Vec3f& ng)
    {
        rc = RayContext();
        // The origin is lifted off the surface so that the ray does not hit the surface it starts
        // on.
        rc.origin = q + ng * rayEpsilon(q);
        rc.traceState = hit.traceState;
        RayContext::initSecondary(rc, hit);
        rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
        rc.weight = hit.weight;
        normal = ng;
        active = true;
    }
    bool passes(const PhotonRecord& p)
    {
        if (!active) return true;
        // The photon's end is lifted along the query's normal, as the record holds no normal of
        // its own surface.
        const Vec3f target = p.position + normal * rayEpsilon(p.position);
        Vec3f d = target - rc.origin;
        const float dist = length(d);
        // Coinciding points have no direction; dividing by dist would give NaN.
        if (dist == 0) return true;
        rc.direction = d / dist;
        // One ray context serves every photon, so the distance and the last hit are reset before
        // each trace.
        rc.t = dist;
        rc.hitShape = nullptr;
        return !(rc.traceDistance(dist) < dist);
    }
};

// The caller sets q, n and k; r comes from photonSearch or from the caller. The colour, count and
// side fields are reset and filled by coneDensity.
struct Gather {
    Vec3f q;
    const PhotonMap* map;
    float r;
    LeakTest* leak = nullptr;
    Vec3f n;
    float k;
    Vec3f colour{0, 0, 0};
    int32_t count = 0;
    float sideMinD2 = 0;
    int32_t sideCount = 0;
};

// Counts photons that face the normal within r. The leak test is not applied, so a search may
// settle on a radius whose photons coneDensity then partly rejects.
int32_t countPass(const PhotonKdNode* tree, const Gather& g, float r)
{
    int32_t count = 0;
    const float r2 = r * r;
    auto visit = [&](const PhotonRecord& p) {
        if (photonDistanceSq(g.q, g.n, g.k, p.position) <= r2 && directionDot(p, g.n) > kDirectionLimit) ++count;
        return true;
    };
    walk(tree, g.q, r, visit);
    return count;
}

// The growing-radius search: the radius that holds the wanted photons.
bool photonSearch(const PhotonKdNode* tree, const PhotonFilterSettings& f, Gather& g, RanmarGenerator* gen)
{
    float r = f.minFilterSize;
    // A filter that cannot grow is a fixed radius.
    if (f.maxFilterSize <= 0 || !(f.growth > 1.0f) || !(r > 0)) {
        // Nothing is counted here: success with a fixed radius does not promise that any photon
        // lies within it.
        g.r = r;
        return true;
    }
    if (f.jitter > 0 && gen) r = r * (1.0f + gen->next() * f.jitter);
    int32_t count = 0;
    bool counted = false;
    while (r < f.maxFilterSize) {
        count = countPass(tree, g, r);
        counted = true;
        // Empty space ends the search early, without growing to the maximum; g.r is left unset.
        if (count == 0 && r >= f.giveUpRadius) return false;
        if (count >= f.minPhotons) break;
        r = r * f.growth;
    }
    // Growth can overshoot: from 1 by a factor of 2 towards 10, the loop leaves with 16, which is
    // cut to 10. The count stays the one taken at 8.
    r = std::min(r, f.maxFilterSize);
    // A start radius already at the maximum is counted there once.
    if (!counted) count = countPass(tree, g, r);
    g.r = r;
    return count > 0;
}

// The cone-filtered density with its correction for a nearby edge.
Vec3f coneDensity(const PhotonKdNode* tree, Gather& g)
{
    const float r = g.r;
    if (!(r > 0)) return {0, 0, 0};
    const float r2 = r * r;
    g.colour = {0, 0, 0};
    g.count = 0;
    g.sideCount = 0;
    g.sideMinD2 = r2;
    auto visit = [&](const PhotonRecord& p) {
        const float d2 = photonDistanceSq(g.q, g.n, g.k, p.position);
        if (d2 > r2) return true;
        const float dd = directionDot(p, g.n);
        // A facing photon that fails the leak test enters neither sum, since the other branch
        // takes only directions within 0.3 of perpendicular to the normal. Those side photons hint
        // at an adjoining surface, and the closest one gives the distance to the edge.
        if (dd > kDirectionLimit && (!g.leak || g.leak->passes(p))) {
            g.colour += p.power * (1.0f - std::sqrt(d2) / r);
            ++g.count;
        } else if (dd > -kDirectionLimit && dd <= kDirectionLimit) {
            ++g.sideCount;
            g.sideMinD2 = std::min(g.sideMinD2, d2);
        }
        return true;
    };
    walk(tree, g.q, r, visit);
    // Without side photons a = r, so x is 1, f is 0 and the plain cone estimate remains.
    const float a = g.sideCount ? std::sqrt(g.sideMinD2) : r;
    const float x = a / r;
    // The share of the disc beyond a chord at distance a: a pure number, so
    // the estimate does not depend on the scene's units.
    const float ac = x >= 1.0f ? 0.0f : (x <= -1.0f ? kPi : std::acos(x));
    // Area of the circle segment over the disc's area: x = 0, an edge right at the query point,
    // gives 1/2, and x = 1 gives 0.
    float f = (ac - x * std::sqrt(std::max(0.0f, 1.0f - x * x))) / kPi;
    const float e = float(g.sideCount) * g.k;
    // Too few side photons do not count as an edge. With k = 1, 1 side and 11 front photons allow
    // 3 * 1 / 12 = 0.25, so a share of 0.5 is dropped; 2 and 10 allow 0.5 and keep it.
    if (f > 3.0f * e / (float(g.count) + e)) f = 0;
    // A cone of height 1 over the disc has volume pi r² / 3, hence the factor 3. The edge term
    // lies between 0.5 and 1, so it at most doubles the estimate and never divides by zero.
    return g.colour * (3.0f / (kPi * r2 * (1.0f - (1.0f - x) * f)));
}

// Lookups never build the tree; that must have happened before. The count is tested too because an
// empty map's tree is the sentinel leaf, which a walk would visit like a photon.
const PhotonKdNode* builtTree(const PhotonMap& m)
{
    if (m.photonCount == 0 || !m.tree) return nullptr;
    return m.tree;
}

}  // namespace

// The radius is written only on success.
bool PhotonMap::search(const PhotonFilterSettings& filter, const Vec3f& position, const Vec3f& normal,
                       RanmarGenerator* gen, float& radius) const
{
    const PhotonKdNode* t = builtTree(*this);
    if (!t) return false;
    Gather g;
    g.q = position;
    g.map = this;
    g.n = normal;
    g.k = normalDist();
    if (!photonSearch(t, filter, g, gen)) return false;
    radius = g.r;
    return true;
}

// Uses the given radius as it is, with no search, jitter or leak test; a radius of 0 or less gives
// black.
Vec3f PhotonMap::coneDensityAt(const Vec3f& position, const Vec3f& normal, float radius) const
{
    const PhotonKdNode* t = builtTree(*this);
    if (!t) return {0, 0, 0};
    Gather g;
    g.q = position;
    g.map = this;
    g.n = normal;
    g.k = normalDist();
    g.r = radius;
    return coneDensity(t, g);
}

int32_t PhotonMap::countWithin(const Vec3f& position, const Vec3f& normal, float radius) const
{
    const PhotonKdNode* t = builtTree(*this);
    if (!t) return 0;
    Gather g;
    g.q = position;
    g.n = normal;
    g.k = normalDist();
    return countPass(t, g, radius);
}

// Adds to colour, unlike lookup, which overwrites it; with no tree or a failed search the colour
// stays as it was.
void PhotonMap::irradianceAt(Vec3f& colour, RayContext& rc, const PhotonFilterSettings& filter) const
{
    const PhotonKdNode* t = builtTree(*this);
    if (!t) return;
    Gather g;
    g.q = rc.point;
    g.map = this;
    g.n = rc.geometricNormal;
    g.k = normalDist();
    LeakTest leak;
    if (filter.flags & kPhotonFilterRaytraced) {
        leak.prepare(rc, g.q, g.n);
        g.leak = &leak;
    }
    RanmarGenerator* gen = rc.traceState ? &rc.traceState->generator : nullptr;
    const float w = rc.weight;
    if (w > 0.5f) {
        if (photonSearch(t, filter, g, gen)) colour += coneDensity(t, g);
        return;
    }
    // The factor is 1 at weight 0.5, so it joins the full estimate without a step, and about 0.5
    // at weight 0.05.
    const float c = std::pow(2.0f * w, 0.3f);
    PhotonFilterSettings reduced;
    filter.scaled(c, reduced);
    // This does not switch off the leak test of the estimate: g.leak was set from the caller's
    // filter above.
    reduced.flags = 0;
    // A weight of 0 makes c 0, which the shift below would divide by.
    if (!photonSearch(t, reduced, g, gen) || !(g.r > 0) || !(c > 0)) return;
    // The coarser estimate is hidden by a random shift of the query point in
    // the surface's plane.
    Vec3f u{0, 0, 1};
    if (gen) sphereDirection(*gen, u);
    // The shift grows as c falls: none at c = 1, up to one search radius at c = 0.25.
    Vec3f off = u * ((1.0f / std::sqrt(c) - 1.0f) * g.r);
    off -= g.n * dot(off, g.n);
    // Only the gathering centre moves; leak rays still start at the unshifted point prepared
    // above.
    g.q += off;
    colour += coneDensity(t, g);
}

void PhotonMap::lookup(Vec3f& colour, RayContext& rc, const PhotonFilterSettings& filter) const
{
    colour = {0, 0, 0};
    const PhotonKdNode* t = builtTree(*this);
    if (!t) return;
    Gather g;
    g.q = rc.point;
    g.map = this;
    g.n = rc.geometricNormal;
    g.k = normalDist();
    LeakTest leak;
    if (filter.flags & kPhotonFilterRaytraced) {
        leak.prepare(rc, g.q, g.n);
        g.leak = &leak;
    }
    RanmarGenerator* gen = rc.traceState ? &rc.traceState->generator : nullptr;
    if (!photonSearch(t, filter, g, gen)) return;
    // In a precomputed map the powers are averaged, not summed and divided by an area, so the
    // result does not grow with the number of photons found.
    if (!(flags & kPhotonMapPrecomputed)) {
        colour = coneDensity(t, g);
        return;
    }
    const float r = g.r;
    if (!(r > 0)) return;
    const float r2 = r * r;
    Vec3f sum{0, 0, 0};
    float weights = 0;
    auto visit = [&](const PhotonRecord& p) {
        const float d2 = photonDistanceSq(g.q, g.n, g.k, p.position);
        if (d2 <= r2 && directionDot(p, g.n) > kDirectionLimit && (!g.leak || g.leak->passes(p))) {
            const float wt = 1.0f - std::sqrt(d2) / r;
            sum += p.power * wt;
            weights += wt;
        }
        return true;
    };
    walk(t, g.q, r, visit);
    // Photons exactly at the radius weigh 0; if there are no others, the colour stays black
    // instead of 0 / 0.
    if (weights > 0) colour = sum / weights;
}

// Answers the power of the closest facing photon as stored, without any density scaling, or black
// if none is in reach.
void PhotonMap::nearestPhoton(Vec3f& colour, RayContext& rc, const PhotonFilterSettings& filter) const
{
    colour = {0, 0, 0};
    const PhotonKdNode* t = builtTree(*this);
    if (!t) return;
    const Vec3f q = rc.point, n = rc.geometricNormal;
    const float k = normalDist();
    LeakTest leak;
    if (filter.flags & kPhotonFilterRaytraced) leak.prepare(rc, q, n);
    float r = filter.minFilterSize;
    const PhotonRecord* best = nullptr;
    auto visit = [&](const PhotonRecord& p) {
        const float d2 = photonDistanceSq(q, n, k, p.position);
        // The leak test comes last because it traces a ray.
        if (d2 <= r * r && directionDot(p, n) > kDirectionLimit && leak.passes(p)) {
            best = &p;
            // walk holds r by reference, so each find narrows the rest of the walk.
            r = std::sqrt(d2);
        }
        return true;
    };
    walk(t, q, r, visit);
    if (best) colour = best->power;
}

namespace {

float weightedMeanWalk(const PhotonKdNode* t, Vec3f& colour, const Vec3f& q, const Vec3f& n, float k, float r,
                       LeakTest& leak)
{
    colour = {0, 0, 0};
    if (!t) return 0;
    const float r2 = r * r;
    Vec3f sum{0, 0, 0};
    float W = 0;
    auto visit = [&](const PhotonRecord& p) {
        // The weight falls with the squared distance: at r = 2, a photon at distance 0 weighs 4
        // and one at distance 1 weighs 3.
        const float w = r2 - photonDistanceSq(q, n, k, p.position);
        if (w > 0 && directionDot(p, n) > kDirectionLimit && leak.passes(p)) {
            sum += p.power * w;
            W += w;
        }
        return true;
    };
    walk(t, q, r, visit);
    colour = sum / (W > 0 ? W : 1.0f);
    // The weight sum lets callers tell an empty neighbourhood (0) from a black one.
    return W;
}

}  // namespace

float PhotonMap::weightedMean(Vec3f& colour, RayContext& rc, float radius, uint32_t filterFlags) const
{
    LeakTest leak;
    if (filterFlags & kPhotonFilterRaytraced) leak.prepare(rc, rc.point, rc.geometricNormal);
    return weightedMeanWalk(builtTree(*this), colour, rc.point, rc.geometricNormal, normalDist(), radius, leak);
}

float PhotonMap::weightedMean(Vec3f& colour, const Vec3f& position, const Vec3f& normal, float radius) const
{
    LeakTest leak;
    return weightedMeanWalk(builtTree(*this), colour, position, normal, normalDist(), radius, leak);
}

bool PhotonMap::anyPhotonWithin(const Vec3f& position, const Vec3f& normal, float radius) const
{
    const PhotonKdNode* t = builtTree(*this);
    if (!t) return false;
    const float k = normalDist(), r2 = radius * radius;
    bool found = false;
    auto visit = [&](const PhotonRecord& p) {
        if (photonDistanceSq(position, normal, k, p.position) <= r2 && directionDot(p, normal) > kDirectionLimit) {
            found = true;
            // One match is enough: false ends the whole walk, and found carries the answer.
            return false;
        }
        return true;
    };
    walk(t, position, radius, visit);
    return found;
}

namespace {

// The first held entries of out are sorted by distance, nearest first. The radius stays the
// caller's until k photons are held, then follows the farthest of them.
struct NearestK {
    PhotonNeighbour* out;
    int k;
    int held = 0;
    float R2;
    float r;
};

void nearestWalk(const PhotonKdNode* node, const Vec3f& q, NearestK& s)
{
    while (!photonIsLeaf(node)) {
        const float x = q[node->axis];
        const float sp = node->split;
        // The side that holds the query first: it shrinks the radius soonest.
        const PhotonKdNode* nearSide = x < sp ? node->left : node->right;
        const PhotonKdNode* farSide = x < sp ? node->right : node->left;
        nearestWalk(nearSide, q, s);
        // Tested after the near side is done, so the radius it shrank can rule out the far side.
        const bool reach = x < sp ? sp < x + s.r : sp > x - s.r;
        if (!reach) return;
        node = farSide;
    }
    const PhotonRecord& p = *photonLeaf(node);
    // Plain distance: neither the normal nor the photon's direction plays a part here.
    const Vec3f d = q - p.position;
    const float d2 = dot(d, d);
    if (d2 > s.R2) return;
    int lo = 0, hi = s.held;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        // Equal distances go after those already held, so a photon that only ties with the last of
        // a full list is not taken.
        if (s.out[mid].distanceSq <= d2) lo = mid + 1;
        else hi = mid;
    }
    if (lo >= s.k) return;
    // With k = 3, all held and a new photon for place 1, the old entry 1 moves to 2 and the old
    // entry 2 drops out.
    const int last = std::min(s.held, s.k - 1);
    for (int i = last; i > lo; --i) s.out[i] = s.out[i - 1];
    s.out[lo] = {d2, &p};
    if (s.held < s.k) ++s.held;
    if (s.held == s.k) {
        s.R2 = s.out[s.k - 1].distanceSq;
        // The slight excess keeps rounding in the root from pruning photons at the limit.
        s.r = std::sqrt(s.R2) * 1.00001f;
    }
}

}  // namespace

// The caller provides room for k entries; they point at the map's own records, not at copies.
int PhotonMap::nearestK(const Vec3f& position, int k, PhotonNeighbour* out, float radius) const
{
    const PhotonKdNode* t = builtTree(*this);
    if (!t || k <= 0 || !out) return 0;
    NearestK s{out, k, 0, radius * radius, radius};
    nearestWalk(t, position, s);
    return s.held;
}

namespace {

// Does the segment o + t d, t in [0, 1], meet the box?
bool segmentMeets(const Vec3f& o, const Vec3f& d, const float lo[3], const float hi[3])
{
    float t0 = 0, t1 = 1;
    for (int a = 0; a < 3; ++a) {
        // A segment parallel to this pair of planes is inside or outside for its whole length;
        // dividing by 0 could give NaN.
        if (d[a] == 0) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

struct Beam {
    Vec3f o, v, seg;
    float L, r;
    Vec3f sigma;
    Vec3f sum{0, 0, 0};
};

// Narrows lo and hi in place and restores them before returning, so one pair of arrays serves the
// whole recursion.
void beamWalk(const PhotonKdNode* node, Beam& b, float lo[3], float hi[3])
{
    if (photonIsLeaf(node)) {
        const PhotonRecord& p = *photonLeaf(node);
        // The position along the beam, a length only if the direction is a unit vector. Photons
        // before the origin or past the end are ignored.
        const float t = dot(b.v, p.position) - dot(b.v, b.o);
        if (!(t > 0 && t < b.L)) return;
        const Vec3f off = p.position - (b.o + b.v * t);
        const float d2 = dot(off, off);
        if (!(d2 < b.r * b.r)) return;
        const float dist = std::sqrt(d2);
        const float travelled = length(b.o - p.position);
        const float fall = 1.0f - dist / b.r;
        // Each channel fades exponentially over the straight line from the origin to the photon,
        // and linearly to 0 at the beam's radius.
        for (int c = 0; c < 3; ++c) b.sum[c] += p.power[c] * std::exp(-b.sigma[c] * travelled) * fall;
        return;
    }
    const int a = node->axis;
    const float s = node->split;
    const float keepHi = hi[a];
    // Each side's box reaches one radius past the split, since the beam can pass on the other side
    // and still be near enough. A split at 5 with radius 1 lets the left box end at 6 and the
    // right one start at 4.
    hi[a] = std::min(keepHi, s + b.r);
    if (segmentMeets(b.o, b.seg, lo, hi)) beamWalk(node->left, b, lo, hi);
    hi[a] = keepHi;
    const float keepLo = lo[a];
    lo[a] = std::max(keepLo, s - b.r);
    if (segmentMeets(b.o, b.seg, lo, hi)) beamWalk(node->right, b, lo, hi);
    lo[a] = keepLo;
}

}  // namespace

void PhotonMap::beamEstimate(const Vec3f& origin, const Vec3f& direction, float length, float radius, Vec3f& colour,
                             const Vec3f& extinction) const
{
    colour = {0, 0, 0};
    const PhotonKdNode* t = builtTree(*this);
    if (!t || !(radius > 0)) return;
    Beam b;
    b.o = origin;
    b.v = direction;
    b.seg = direction * length;
    b.L = length;
    b.r = radius;
    b.sigma = extinction;
    const float inf = INFINITY;
    // The root box is unbounded; the splits on the way down bound it.
    float lo[3] = {-inf, -inf, -inf}, hi[3] = {inf, inf, inf};
    beamWalk(t, b, lo, hi);
    // The same cone normalisation as in coneDensity, here over the beam's cross-section.
    colour = b.sum / (kPi * radius * radius / 3.0f);
}
