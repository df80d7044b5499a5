// Automatic filter sizing from the photon density, and the printed
// statistics of the maps and filters.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/textstream.h"
#include "gi/photoncontext.h"
#include "gi/photonmap.h"

// Replaces all earlier samples. The order by needed radius is what lets percentile and the median
// pick by position.
void PhotonDensityStats::set(const std::vector<PhotonDensitySample>& samples)
{
    sorted = samples;
    std::sort(sorted.begin(), sorted.end(),
              [](const PhotonDensitySample& a, const PhotonDensitySample& b) { return a.needed < b.needed; });
    mean = variance = 0;
    minimum = maximum = median = 0;
    const size_t n = sorted.size();
    if (n == 0) return;
    double s = 0, s2 = 0;
    for (const auto& x : sorted) {
        s += x.needed;
        s2 += double(x.needed) * x.needed;
    }
    mean = s / double(n);
    // Mean of the squares less the square of the mean: radii 1 and 3 give 10 / 2 - 2 x 2 = 1.
    variance = s2 / double(n) - mean * mean;
    minimum = sorted.front().needed;
    maximum = sorted.back().needed;
    // Truncation takes the upper of the two middle elements for an even count: index 2 of 4.
    median = sorted[size_t(0.5 * double(n))].needed;
}

float PhotonDensityStats::percentile(float p) const
{
    if (sorted.empty()) return 0;
    // In single precision, as the bounds are: 100 x 0.9 is element 90.
    float i = std::trunc(float(sorted.size()) * p);
    // The clamp keeps the index inside the list: p = 1 with 100 samples gives 100 and becomes 99.
    i = std::max(0.0f, std::min(i, float(sorted.size() - 1)));
    return sorted[size_t(i)].needed;
}

// Answers -1 for an empty map, 0 when there is no tree or the user stopped, and 1 when done; the
// callers treat only 0 as failure. Samples are appended, and after a break the ones taken so far
// stay in the vector.
int PhotonMap::sampleDensity(PhotonContext* context, std::vector<PhotonDensitySample>& samples, uint32_t count,
                             int32_t wanted)
{
    if (photonCount == 0) return -1;
    if (!kdTree(context)) return 0;
    // Every c-th photon is searched: 1050 photons with a count of 100 give a stride of 10 and 105
    // searches. A count of 0, or one above the number of photons, searches them all.
    uint64_t c = count ? photonCount / count : 0;
    if (c == 0) c = 1;
    PhotonProcessBoundingBox boxer;
    forEachPhoton(boxer);
    // The largest side of the photons' box bounds the search: once the radius reaches it, a sample
    // settles for what it has found.
    const float e = boxer.box.maxExtent();
    // The finest search radius: the precision of the photon's own position
    // (its largest coordinate x 2^-14), not of the map's farthest photon: a
    // single photon far out (one a glass sent across an endless floor) would
    // otherwise start every search beyond the whole caustic. Never 0, so
    // that a search always grows.
    const float d = std::max(e * (1.0f / 16777216.0f), std::numeric_limits<float>::min());
    // At least 1, because w is a divisor below and a target of 0 would give a needed radius of 0.
    const float w = float(std::max<int32_t>(wanted, 1));
    struct Sampler : PhotonProcessor {
        PhotonMap* map;
        PhotonContext* context;
        std::vector<PhotonDensitySample>* out;
        uint64_t c, i = 0, total;
        float d, e, w, start;
        bool stopped = false;
        void process(PhotonRecord& p) override
        {
            // The index counts skipped photons too, which keeps the stride even. After a break the
            // walk over the map goes on, but the remaining photons return here.
            const uint64_t index = i++;
            if (stopped || index % c) return;
            const Vec3f n{p.direction[0] / 127.0f, p.direction[1] / 127.0f, p.direction[2] / 127.0f};
            const float own = std::max(std::max(std::fabs(p.position.x), std::fabs(p.position.y)),
                                       std::fabs(p.position.z)) *
                              (1.0f / 16384.0f);
            float r = std::max(start, std::max(d, own)), g = 1.2f;
            int32_t k = 0;
            do {
                r *= g;
                k = map->countWithin(p.position, n, r);
                if (k > 1) {
                    // The growth rises with the share found: 50 of 100 gives q = 0.5 and g = 1.11,
                    // while a handful gives hardly more than 1.02. With one hit or none, g stays
                    // as it was.
                    const float q = std::min(1.0f, float(k) / w);
                    g = (1.0f - q) * 1.02f + q * 1.2f;
                }
            } while (float(k) < w && r < e);
            // A photon that finds nothing (not even itself) tells nothing of the density.
            if (k > 0) {
                // On a surface the count grows with the area, so the radius for w photons is r
                // times the root of w / k: with w = 100, 400 photons inside radius 2 put it at 1.
                // The same formula extrapolates when the search reached its limit with too few.
                out->push_back({std::sqrt(w / float(k)) * r, r, k});
                // The next search starts from the radius expected to hold one photon at this
                // density, 0.1 in that example.
                start = std::sqrt(1.0f / float(k)) * r;
            }
            if (context) {
                context->progress(double(index) / double(total));
                if (!context->checkBreak()) stopped = true;
            }
        }
    } sampler;
    sampler.map = this;
    sampler.context = context;
    sampler.out = &samples;
    sampler.c = c;
    sampler.total = photonCount;
    sampler.d = d;
    sampler.e = e;
    sampler.w = w;
    sampler.start = d;
    forEachPhoton(sampler);
    return sampler.stopped ? 0 : 1;
}

// Expects f to be filled from a settings record first: the flags, and the give-up radius unless
// withGiveUp is set, are left as they come.
void PhotonFilterSettings::fromSamples(PhotonFilterSettings& f, int32_t wanted, const PhotonDensityStats& s,
                                       const AutoPhotonSettings& a, bool withGiveUp)
{
    f.minPhotons = wanted;
    f.minFilterSize = s.percentile(a.minFilterBound);
    f.maxFilterSize = s.percentile(a.maxFilterBound);
    // The step count follows the relative spread: radii 1 and 4 with a relativeStep of 10 give
    // 0.75 x 10 = 7.5 steps and a growth of 4^(1 / 7.5), about 1.2. An upper bound of 0 gives 0
    // steps and avoids the division.
    const float steps = f.maxFilterSize > 0 ? (f.maxFilterSize - f.minFilterSize) / f.maxFilterSize * a.relativeStep : 0;
    if (steps > 2) {
        f.growth = std::pow(f.maxFilterSize / f.minFilterSize, 1.0f / steps);
        if (!(f.growth >= 1.0f)) f.growth = f.maxFilterSize = 0;
    } else {
        // The samples lie too close together for a growing search, so one fixed radius, the
        // median, serves instead.
        f.growth = 0;
        f.maxFilterSize = 0;
        f.minFilterSize = s.median;
        f.jitter = 1;
    }
    // Scaling both radii alike leaves their ratio, and so the growth found above, valid. The
    // give-up radius is not scaled.
    f.minFilterSize *= a.reSize;
    f.maxFilterSize *= a.reSize;
    // A setting of 0 becomes the largest float, a radius no finite search passes.
    if (withGiveUp)
        f.giveUpRadius = a.giveUpSearchIfZeroFound != 0 ? s.percentile(a.giveUpSearchIfZeroFound) : kPhotonFloatMax;
}

// Flag 2 marks the filter as out of date. It is cleared only at the end, so an empty map or an
// interrupted sampling leaves the filter to be derived by a later call.
bool PhotonMaps::analyseCaustics(PhotonContext* context)
{
    if (!(analysis.flags & 2)) return true;
    const PhotonMapRecord& s = photonSettings();
    PGTextStream* log = context ? context->log() : nullptr;
    if (s.autoCaustics.samples > 0) {
        if (caustics.photonCount == 0) return true;
        if (log) log->print("*** Analysing caustics photon map").endl(1);
        std::vector<PhotonDensitySample> samples;
        const int r = caustics.sampleDensity(context, samples, uint32_t(s.autoCaustics.samples), s.causticsSearch.minPhotons);
        if (r == 0) return false;
        PhotonDensityStats stats;
        stats.set(samples);
        analysis.caustics = PhotonFilterSettings::from(s.causticsSearch);
        PhotonFilterSettings::fromSamples(analysis.caustics, s.causticsSearch.minPhotons, stats, s.autoCaustics, true);
        // Needed after fromSamples, which sets the growth but no jitter to match it: a growth of
        // 1.2 gives 0.15.
        analysis.caustics.updateJitter();
    } else if (!(s.gScaleCaustics > 0)) {
        // With gScaleCaustics above 0 the filter is left alone here, because analyseGlobal takes
        // it from the global photons' density.
        analysis.caustics = PhotonFilterSettings::from(s.causticsSearch);
    }
    analysis.flags &= ~2u;
    return true;
}

// Derives in a fixed order: the two global filters, the caustics filter if it depends on their
// samples, the precached radii, then the smoothed copies. False means the sampling failed or was
// stopped, and flag 1 then stays set so that a later call starts over.
bool PhotonMaps::analyseGlobal(PhotonContext* context)
{
    const PhotonMapRecord& s = photonSettings();
    PGTextStream* log = context ? context->log() : nullptr;
    PhotonDensityStats globalStats, indirectStats;
    const PhotonDensityStats* reference = nullptr;
    bool sampledGlobal = false, sampledIndirect = false;
    // Filters derived once stay until the family is cleared: a second call
    // (the initialisation's own step after the trace's) must not replace the
    // radii the samples gave with the settings' copies.
    if (analysis.flags & 1) {
        if (s.autoGlobal.samples > 0) {
            if (global.photonCount || globalIndirect.photonCount) {
                if (log) log->print("*** Analysing global photon map").endl(1);
                std::vector<PhotonDensitySample> g, gi;
                // An empty map answers -1, which passes: one of the two may have no photons, and
                // its sample count of 0 then leaves its filter alone.
                const int a = global.sampleDensity(context, g, uint32_t(s.autoGlobal.samples), s.globalSearch.minPhotons);
                if (a == 0) return false;
                const int b =
                    globalIndirect.sampleDensity(context, gi, uint32_t(s.autoGlobal.samples), s.globalSearch.minPhotons);
                if (b == 0) return false;
                globalStats.set(g);
                indirectStats.set(gi);
                sampledGlobal = globalStats.count() > 0;
                sampledIndirect = indirectStats.count() > 0;
                if (sampledGlobal) {
                    analysis.global = PhotonFilterSettings::from(s.globalSearch);
                    PhotonFilterSettings::fromSamples(analysis.global, s.globalSearch.minPhotons, globalStats,
                                                      s.autoGlobal, false);
                }
                if (sampledIndirect) {
                    analysis.globalIndirect = PhotonFilterSettings::from(s.globalSearch);
                    PhotonFilterSettings::fromSamples(analysis.globalIndirect, s.globalSearch.minPhotons,
                                                      indirectStats, s.autoGlobal, false);
                }
                reference = sampledGlobal ? &globalStats : (sampledIndirect ? &indirectStats : nullptr);
            }
        } else {
            analysis.global = PhotonFilterSettings::from(s.globalSearch);
            analysis.globalIndirect = PhotonFilterSettings::from(s.globalSearch);
        }
        analysis.flags &= ~1u;
    } else {
        debugFilters(context);
        return true;
    }
    if (s.gScaleCaustics > 0 && s.autoCaustics.samples <= 0) {
        if (reference) {
            PhotonFilterSettings& c = analysis.caustics;
            // A fixed radius, as the zero maximum says: a percentile radius of 0.5 with a scale of
            // 0.2 gives 0.1.
            c.minFilterSize = reference->percentile(s.gScaleCaustics) * s.causticsFromAutoGlobalScale;
            c.maxFilterSize = 0;
            c.giveUpRadius = 0;
            c.jitter = 0;
            c.minPhotons = 0;
        } else if (log && caustics.photonCount > 0) {
            // Only a caustics map that is there reads the filter left as it was.
            log->print("**! ").print("Caustics").print(" autophotons not updated (no global map autos)").endl(1);
            log->print("**! Give the global map autophotons ('pm auto, global, 100') or the caustics map its own "
                       "('pm auto, caustics, 100'), or set 'pm auto, gScaleCaustics, 0'").endl(1);
        }
    }
    analysis.precached = PhotonRadiusFilter{s.precachedSearch.minFilterSize, s.precachedSearch.flags};
    analysis.precachedIndirect = PhotonRadiusFilter{s.precachedSearch.minFilterSize, s.precachedSearch.flags};
    if (s.gScalePrecached > 0) {
        if (reference) {
            // One percentile sizes both maps, but only a map that was sampled takes it; the other
            // keeps the settings' radius.
            const float a = reference->percentile(s.gScalePrecached);
            if (sampledGlobal) analysis.precached.radius = a * s.precachedFromAutoGlobalScale;
            if (sampledIndirect) analysis.precachedIndirect.radius = a * s.precachedFromAutoGlobalScale;
        } else if (log && (global.photonCount > 0 || globalIndirect.photonCount > 0)) {
            // Without global photons there is no precached map to size:
            // nothing is wrong, and nothing is said.
            log->print("**! ").print("Precached").print(" autophotons not updated (no global map autos)").endl(1);
            log->print("**! Give the global map autophotons ('pm auto, global, 100'), or set "
                       "'pm auto, gScalePrecached, 0' to keep the precached search radius").endl(1);
        }
    }
    // A radius still 0 is taken from the matching global filter: 2 for a range of 1 to 3, or the
    // minimum when the maximum is not above it.
    auto fallback = [](PhotonRadiusFilter& p, const PhotonFilterSettings& f) {
        if (p.radius != 0) return;
        p.radius = f.maxFilterSize > f.minFilterSize ? (f.minFilterSize + f.maxFilterSize) * 0.5f : f.minFilterSize;
    };
    fallback(analysis.precached, analysis.global);
    fallback(analysis.precachedIndirect, analysis.globalIndirect);
    // Copied after the fallback, so that the smoothed radii scale the final ones.
    analysis.precachedSmooth = analysis.precached;
    analysis.precachedSmooth.radius *= s.smoothPrecacheScale;
    analysis.precachedIndirectSmooth = analysis.precachedIndirect;
    analysis.precachedIndirectSmooth.radius *= s.smoothPrecacheScale;
    debugFilters(context);
    return true;
}

void PhotonMaps::debugFilters(PhotonContext* context)
{
    PGTextStream* log = context ? context->log() : nullptr;
    if (log && (context->debugFlags() & kPhotonDebugAutophotons)) {
        log->print("DBG Autophotons").endl(1);
        printFilters(*log);
    }
}

namespace {

void filterLines(PGTextStream& out, const PhotonFilterSettings& f)
{
    if (f.maxFilterSize > f.minFilterSize) {
        out.print("      N         : ").printInt32(f.minPhotons).endl(1);
        out.print("      Min radius: ").printDouble(f.minFilterSize).endl(1);
        out.print("      Max radius: ").printDouble(f.maxFilterSize).endl(1);
        // Inverts the growth formula: radii 1 and 4 with a growth of 2 are log 4 / log 2 = 2
        // steps.
        if (f.maxFilterSize / f.minFilterSize > 0)
            out.print("      Steps     : ")
                .printDouble(std::log(f.maxFilterSize / f.minFilterSize) / std::log(f.growth))
                .endl(1);
    } else {
        out.print("      Radius    : ").printDouble(f.minFilterSize).endl(1);
    }
}

void filterHead(PGTextStream& out, const char* name, bool automatic)
{
    out.print(name);
    if (automatic) out.print("(auto)");
    out.endl(1);
}

}  // namespace

// A filter whose radius is 0 is left out. The auto mark follows the sample settings.
void PhotonMaps::printFilters(PGTextStream& out)
{
    const PhotonMapRecord& s = photonSettings();
    if (analysis.global.minFilterSize > 0) {
        filterHead(out, "     Global filter", s.autoGlobal.samples > 0);
        filterLines(out, analysis.global);
    }
    if (analysis.precached.radius > 0) {
        out.print("     Precached filter").endl(1);
        out.print("      Radius    : ").printDouble(analysis.precached.radius).endl(1);
    }
    if (analysis.caustics.minFilterSize > 0) {
        filterHead(out, "     Caustics filter", s.autoCaustics.samples > 0);
        filterLines(out, analysis.caustics);
    }
    if (analysis.globalIndirect.minFilterSize > 0) {
        filterHead(out, "     Global indirect filter", s.autoGlobal.samples > 0);
        filterLines(out, analysis.globalIndirect);
    }
    if (analysis.precachedIndirect.radius > 0) {
        out.print("     Precached indirect filter").endl(1);
        out.print("      Radius    : ").printDouble(analysis.precachedIndirect.radius).endl(1);
    }
}

void PhotonMap::printStats(PGTextStream& out, const char* name)
{
    if (photonCount == 0) return;
    out.print("      ").print(name).print(" photons").endl(1);
    PhotonProcessorStats st;
    forEachPhoton(st);
    const double n = double(photonCount);
    // The mean of the three channels' own minima, which need not belong to one photon; the maximum
    // is built alike.
    const double minMean = (double(st.minimum[0]) + st.minimum[1] + st.minimum[2]) / 3.0;
    const double maxMean = (double(st.maximum[0]) + st.maximum[1] + st.maximum[2]) / 3.0;
    const double sumMean = (double(st.sum[0]) + st.sum[1] + st.sum[2]) / 3.0;
    const double avgMean = sumMean / n;
    out.print("       Photons           : ").printUInt64(photonCount).endl(1);
    // Deposits added to a photon already stored are counted apart from photonCount, so the sum
    // covers both.
    out.print("       Samples           : ").printUInt64(photonCount + depositCount).endl(1);
    out.print("       Min Avg Max       : ").printDouble(minMean).print(" ").printDouble(avgMean).print(" ")
        .printDouble(maxMean).endl(1);
    out.print("       Min/Max Avg/Max   : ").printDouble(minMean / maxMean).print(" ")
        .printDouble(std::min(1.0, avgMean / maxMean)).endl(1);
    out.print("       Total             : ").printDouble(sumMean).endl(1);
    if (st.nonFinite) out.print("  !    ").print("Has NaN           : ").printUInt64(st.nonFinite).endl(1);
}

void PhotonMaps::printStats(PGTextStream& out)
{
    global.printStats(out, "Global");
    globalIndirect.printStats(out, "Global indirect");
    precomputed.printStats(out, "Precomputed");
    precomputedIndirect.printStats(out, "Precomputed indirect");
    caustics.printStats(out, "Caustics");
    volume.printStats(out, "Volume");
    printFilters(out);
}
