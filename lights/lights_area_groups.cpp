// Light groups: the power-picked and the importance loops.
#include "lights/lights_area_groups.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Restores the weight when the scope ends, so each pass of a sampling loop scales the same
// starting weight instead of compounding the previous pass's factor.
struct WeightRestore {
    RayContext& rc;
    float saved;
    ~WeightRestore() { rc.weight = saved; }
};

// The storage comes from the pool or from malloc, so the object must never go to delete; null
// means the allocation failed.
template <class T>
T* createGroup(LightGroupPool* pool)
{
    void* mem = pool ? pool->allocate(sizeof(T), 16u) : std::malloc(sizeof(T));
    if (!mem) return nullptr;
    static const T prototype{};
    return new (mem) T(prototype);
}

}  // namespace

bool LightGroup::setMembers(Light* const* lights, int32_t n, const AdaptiveSampleSettings& s)
{
    // Drops the old table first, so every early return below leaves an empty group that
    // illuminates as black.
    release(nullptr);
    sampling = s;
    flags = LF_CAST_SHADOWS;
    std::vector<LightGroupMember> kept;
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        if (!lights[i]) continue;
        LightPowerRecord rec{nullptr, nullptr, 0.0f};
        lights[i]->power(rec);
        // Written as a negation so that a NaN power is dropped too.
        if (!(rec.power > 0.0f)) continue;
        kept.push_back(LightGroupMember{rec.power, 0.0f, lights[i]});
        sum += rec.power;
    }
    color = Vec3f{float(sum), float(sum), float(sum)};
    colorMean = float(sum);
    if (kept.empty()) return true;
    members = static_cast<LightGroupMember*>(std::malloc(kept.size() * sizeof(LightGroupMember)));
    if (!members) return false;
    double running = 0.0;
    for (size_t i = 0; i < kept.size(); ++i) {
        // In kept, the probability field still holds the raw power. Powers 1 and 3 become
        // probabilities 0.25 and 0.75, with running sums 0.25 and 1.
        running += kept[i].probability;
        members[i] = LightGroupMember{float(kept[i].probability / sum), float(running / sum), kept[i].light};
    }
    // Rounding can leave the last sum just under 1; raising it keeps a draw close to 1 inside the
    // table.
    members[kept.size() - 1].cumulative = 1.000001f;
    memberCount = int32_t(kept.size());
    return true;
}

void sampleGroupMember(RayContext& rc, WeightSampler& lobe, Light* m, float p, float jitterScale, Vec3f& out)
{
    WeightRestore restore{rc, rc.weight};
    // The factor falls as p grows: with jitterScale 0.01, p 0.5 gives 0.02, while p 0.005 is
    // capped at 1.
    rc.weight = restore.saved * std::min(1.0f, jitterScale / p);
    Vec3f c{0, 0, 0};
    m->illuminate(rc, lobe, c);
    // Dividing by p makes up for how seldom the member is picked, so p must be above 0.
    out = c / p;
}

void LightGroup::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    if (memberCount <= 0) return;
    RanmarGenerator& g = rc.traceState->generator;
    AdaptiveSampleStats stats;
    stats.init(sampling, rc.weight, g.next(), false);
    do {
        const float u = g.next();
        const LightGroupMember* m = members;
        const LightGroupMember* end = members + memberCount;
        // Finds the first member whose running sum reaches u: with sums 0.25 and 1.000001, u 0.25
        // takes the first and 0.3 the second.
        m = std::lower_bound(m, end, u, [](const LightGroupMember& e, float x) { return e.cumulative < x; });
        if (m == end) m = end - 1;
        Vec3f s;
        sampleGroupMember(rc, lobe, m->light, m->probability, stats.jitterScale, s);
        const float sv[3] = {s.x, s.y, s.z};
        stats.accumulate(sv);
    } while (stats.needsMore());
    float r[3];
    stats.mean(r);
    colour = Vec3f{r[0], r[1], r[2]};
}

// Zero power makes setMembers skip a group that is offered as a member of another.
void LightGroup::power(LightPowerRecord& rec) { rec.power = 0.0f; }

void LightGroup::release(void*)
{
    std::free(members);
    members = nullptr;
    memberCount = 0;
}

Vec3f importanceGroupLight(RayContext& rc, WeightSampler& lobe, const AdaptiveSampleSettings& sampling, size_t n,
                           const std::function<Light*(size_t)>& member)
{
    if (n == 0) return Vec3f{0, 0, 0};
    // The weights live for this call only.
    std::vector<float> weight(n), running(n);
    double total = 0.0;
    for (size_t i = 0; i < n; ++i) {
        Light* l = member(i);
        // With 0 as the first argument, std::max also turns a NaN estimate into 0.
        weight[i] = l ? std::max(0.0f, l->estimateIllumination(rc, lobe)) : 0.0f;
        total += weight[i];
        running[i] = float(total);
    }
    if (!(total > 0.0)) return Vec3f{0, 0, 0};
    // Lets a target that rounds above the total still find an index.
    running.back() = 3.4028235e38f;
    RanmarGenerator& g = rc.traceState->generator;
    AdaptiveSampleStats stats;
    stats.init(sampling, rc.weight, g.next(), false);
    do {
        const float target = float(double(g.next()) * total);
        // Estimates 0, 2 and 6 with a draw of 0.5 give target 4, index 2 and p 0.75; target 0
        // lands on index 0 and is moved on to 1.
        size_t i = size_t(std::lower_bound(running.begin(), running.end(), target) - running.begin());
        // A member of estimate 0 is never picked: its interval is empty.
        while (i + 1 < n && !(weight[i] > 0.0f)) ++i;
        const float p = float(double(weight[i]) / total);
        Vec3f s{0, 0, 0};
        // A last member of estimate 0 can still be reached; that sample counts as black instead of
        // dividing by 0.
        if (p > 0.0f) sampleGroupMember(rc, lobe, member(i), p, stats.jitterScale, s);
        const float sv[3] = {s.x, s.y, s.z};
        stats.accumulate(sv);
    } while (stats.needsMore());
    float r[3];
    stats.mean(r);
    return Vec3f{r[0], r[1], r[2]};
}

void LightGroupImportance::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    // Only the light pointers of the table are read here; the stored power probabilities play no
    // part.
    colour = importanceGroupLight(rc, lobe, sampling, size_t(std::max(0, memberCount)),
                                  [this](size_t i) { return members[i].light; });
}

LightGroup* newLightGroup(LightGroupPool* pool) { return createGroup<LightGroup>(pool); }
LightGroupImportance* newLightGroupImportance(LightGroupPool* pool) { return createGroup<LightGroupImportance>(pool); }
