/*
 * Turns a rendered image into a refinement map by comparing neighbouring pixels. When growthPasses
 * is positive, detect() runs detectEdges(), which clears the map, flags both pixels of a differing
 * pair and then calls upsample(); after that grow() widens the flagged areas. The limits come from
 * the slot that limitsAt() picks for a pixel and must have gone through normalize(), since a raw
 * zero would be compared as a real limit. In upsample() worker threads fill one sub-row at a time,
 * and a barrier runs the comparison between rows.
 */
#include "render/edgedetect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "cameras/camera.h"
#include "core/samplechannels.h"
#include "core/textstream.h"
#include "geometry/raycontext.h"
#include "image/bitmap_templates.h"
#include "image/multibuffers.h"
#include "render/antialiaser.h"
#include "render/maintenance.h"
#include "render/renderview.h"
#include "render/samplerops.h"
#include "render/scene.h"

namespace {
constexpr float kUnlimited = 3.4028235e38f;

// The inclusive rectangle of the view's render region, clipped to the image.
void regionOf(const RenderView& view, int32_t r[4])
{
    // The settings hold exclusive ends, so one is subtracted: a region ending at 640 in an image
    // 640 wide gives 639. An empty region gets an end below its start, and the loops over it do
    // nothing.
    const MetaCamera& c = view.cameraSettings;
    r[0] = std::max(0, c.region[0]);
    r[1] = std::min(c.currentWidth, c.region[1]) - 1;
    r[2] = std::max(0, c.region[2]);
    r[3] = std::min(c.currentHeight, c.region[3]) - 1;
}

void readNormal(const RenderBuffers* b, int32_t x, int32_t y, float n[3])
{
    const rgb c = b->normal->getPixelRGB(x, y);
    n[0] = c.r, n[1] = c.g, n[2] = c.b;
}
}  // namespace

void LimitRecord::normalize()
{
    // Must be read before the loop below, which turns zeros into a huge nonzero value and would
    // make this test true for every record.
    geometry = (normal != 0.0f || zBuffer != 0.0f) ? 1 : 0;
    for (float* v : {&absolutePixel, &relativePixel, &normal, &zBuffer, &maxPixelBrightness})
        if (*v == 0.0f) *v = kUnlimited;
    maxPixelBrightness = std::fabs(maxPixelBrightness);
}

void EdgeDetector::reset()
{
    for (LimitRecord& l : limits) {
        l = LimitRecord();
        l.normalize();
    }
    limits[0].absolutePixel = 0.1f;
    growthPasses = 1;
    upsampleCount = 0;
    underSampleThreshold = 0.0f;
    underSampleEdge = 1;
}

void EdgeDetector::setDefaultSlot(const float* v, int32_t n)
{
    LimitRecord& l = limits[0];
    l = LimitRecord();
    growthPasses = 1;
    if (n > 0) l.absolutePixel = v[0];
    if (n > 1) l.relativePixel = v[1];
    if (n > 2) l.normal = v[2];
    if (n > 3) l.zBuffer = v[3];
    if (n > 4) growthPasses = int32_t(v[4]);
    if (n > 5) l.maxPixelBrightness = v[5];
    if (n > 6) upsampleCount = int32_t(v[6]);
    l.normalize();
}

void EdgeDetector::setSlot(int32_t slot, const float* v, int32_t n)
{
    LimitRecord& l = limits[slot < 0 ? 0 : (slot > 15 ? 15 : slot)];
    l = LimitRecord();
    float* fields[5] = {&l.absolutePixel, &l.relativePixel, &l.normal, &l.zBuffer, &l.maxPixelBrightness};
    // Values that are not given stay zero and so become unlimited in normalize(); values past the
    // fifth are ignored.
    for (int32_t i = 0; i < n && i < 5; ++i) *fields[i] = v[i];
    l.normalize();
}

uint32_t EdgeDetector::bufferFlags() const
{
    uint32_t f = 0;
    for (const LimitRecord& l : limits) {
        if (l.zBuffer > 0.0f) f |= 1;
        if (l.normal > 0.0f) f |= 2;
    }
    return f;
}

// Hands out a reference into limits, not a copy, which lets detectEdges() tell by address whether
// two pixels share a slot.
const LimitRecord& EdgeDetector::limitsAt(const RenderBuffers* b, int32_t x, int32_t y) const
{
    if (!b || !b->surfaceFlags || x < 0 || y < 0 || x >= b->width || y >= b->height) return limits[0];
    const uint8_t slot = b->surfaceFlags[size_t(y) * size_t(b->width) + size_t(x)];
    return limits[slot > 15 ? 15 : slot];
}

bool EdgeDetector::colourEdge(const LimitRecord& l, const float c1[3], const float c2[3], ToneMapper* edgeMapper)
{
    float t1[3] = {c1[0], c1[1], c1[2]}, t2[3] = {c2[0], c2[1], c2[2]};
    if (edgeMapper) {
        edgeMapper->mapRgb(t1);
        edgeMapper->mapRgb(t2);
    }
    const float cap = l.maxPixelBrightness;
    // Both pixels must exceed the cap in all three channels to be skipped; one channel at or below
    // it keeps the pair in the test.
    if (t1[0] > cap && t1[1] > cap && t1[2] > cap && t2[0] > cap && t2[1] > cap && t2[2] > cap) return false;
    if (colorMaxDifference(c1, c2) > l.absolutePixel) return true;
    const float m = std::max((t1[0] + t1[1] + t1[2]) / 3.0f, (t2[0] + t2[1] + t2[2]) / 3.0f);
    return m > 0.0f && colorRelativeDifference(c1, c2) > l.relativePixel;
}

bool EdgeDetector::normalEdge(const LimitRecord& l, const float n1[3], const float n2[3])
{
    // A zero normal stands for no surface, as probe() writes it on a miss. Surface against none is
    // an edge whatever the limit, and none against none is not.
    const bool zero1 = n1[0] == 0.0f && n1[1] == 0.0f && n1[2] == 0.0f;
    const bool zero2 = n2[0] == 0.0f && n2[1] == 0.0f && n2[2] == 0.0f;
    if (zero1 != zero2) return true;
    if (zero1) return false;
    const float dot = n1[0] * n2[0] + n1[1] * n2[1] + n1[2] * n2[2];
    // For unit normals this runs from 0 for equal directions to 1 for opposite ones; 60 degrees
    // apart gives a dot of 0.5 and a value of 0.25.
    return 0.5f - 0.5f * dot > l.normal;
}

bool EdgeDetector::depthEdge(const LimitRecord& l, float d1, float d2)
{
    if (d1 < 0.0f || d2 < 0.0f) return false;
    const float s = d1 + d2;
    // Depths 9 and 11 give 2 / 20 = 0.1, so the result does not depend on the scene's scale; the
    // check on s avoids dividing zero by zero.
    return s > 0.0f && std::fabs(d1 - d2) / s > l.zBuffer;
}

int32_t EdgeDetector::detect(RenderView& view, std::atomic<bool>& stop)
{
    if (growthPasses > 0) {
        if (!detectEdges(view, stop)) return 0;
        // detectEdges() counts as the first pass, so a growthPasses of 3 grows twice and 1 not at
        // all.
        for (int32_t i = 1; i < growthPasses; ++i) grow(view);
        view.showRefinementBuffer();
        return 1;
    }
    int32_t r[4];
    regionOf(view, r);
    if (RenderBuffers* b = view.renderBuffers()) b->fillRefinementIn(r, 1);
    return 1;
}

int32_t EdgeDetector::detectEdges(RenderView& view, std::atomic<bool>& stop)
{
    bmp_multibuffers* frame = view.outputBuffers();
    RenderBuffers* b = view.renderBuffers();
    BitmapFloatRGB* colour = frame ? frame->mainColour() : nullptr;
    if (!colour || !colour->hasPixels() || !b || !b->refinement) return 1;
    b->fillRefinement(0);
    // The evaluator of the scene's edge tone mapper, for this pass only.
    MultiAllocator<char> mapperPool(0, 1024);
    ToneMapper* mapper = view.scene() ? view.scene()->buildEdgeToneMapper(mapperPool) : nullptr;
    if (PGTextStream* l = view.log()) l->print("*** Detecting edges").endl(1);
    int32_t r[4];
    regionOf(view, r);
    const bool upsampling = upsampleCount > 0;
    const int32_t w = b->width;
    auto test = [&](const LimitRecord& L, int32_t x, int32_t y, int32_t nx, int32_t ny) {
        const rgb c = colour->getPixelRGB(x, y), d = colour->getPixelRGB(nx, ny);
        const float c1[3] = {c.r, c.g, c.b}, c2[3] = {d.r, d.g, d.b};
        bool edge = colourEdge(L, c1, c2, mapper);
        // Geometry is left to upsample() when upsampling is on, since that pass runs the same
        // tests on the finer grid; otherwise it is tested only if colour found nothing.
        if (L.geometry && !upsampling && !edge) {
            if (b->normal) {
                float n1[3], n2[3];
                readNormal(b, x, y, n1);
                readNormal(b, nx, ny, n2);
                edge = normalEdge(L, n1, n2);
            }
            if (b->depth && !edge)
                edge = depthEdge(L, b->depth->getPixelRGB(x, y).r, b->depth->getPixelRGB(nx, ny).r);
        }
        // A negative depth in either pixel vetoes the pair, even when the colours differ.
        if (b->depth && (b->depth->getPixelRGB(x, y).r < 0.0f || b->depth->getPixelRGB(nx, ny).r < 0.0f))
            edge = false;
        return edge;
    };
    for (int32_t j = r[2]; j <= r[3]; ++j)
        for (int32_t k = r[0]; k <= r[1]; ++k) {
            const LimitRecord& L = limitsAt(b, k, j);
            for (int pair = 0; pair < 2; ++pair) {
                // Looking only left and up visits each neighbouring pair once; the first column
                // and row have no such partner inside the region.
                const int32_t nx = pair == 0 ? k - 1 : k, ny = pair == 0 ? j : j - 1;
                if ((pair == 0 && k <= r[0]) || (pair == 1 && j <= r[2])) continue;
                bool edge = test(L, k, j, nx, ny);
                const LimitRecord& M = limitsAt(b, nx, ny);
                // The pair is an edge if either pixel's slot says so, so a strict surface is not
                // missed beside a lenient one. A shared slot needs no second test.
                if (!edge && &M != &L) edge = test(M, k, j, nx, ny);
                if (edge) {
                    b->refinement[size_t(j) * size_t(w) + size_t(k)] = 1;
                    b->refinement[size_t(ny) * size_t(w) + size_t(nx)] = 1;
                }
            }
        }
    return upsample(view, stop) != 0 ? 1 : 0;
}

void EdgeDetector::grow(RenderView& view)
{
    RenderBuffers* b = view.renderBuffers();
    if (!b || !b->refinement) return;
    int32_t r[4];
    regionOf(view, r);
    const int32_t w = b->width;
    for (int32_t y = r[2]; y <= r[3]; ++y)
        for (int32_t x = r[0]; x <= r[1]; ++x) {
            uint8_t& self = b->refinement[size_t(y) * size_t(w) + size_t(x)];
            if (self != 0) continue;
            for (int32_t dy = -1; dy <= 1 && self == 0; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t v = b->refinementAt(r, x + dx, y + dy);
                    // Only odd values spread: 1 and 3 do, the 2 written during this scan does not.
                    // So a pass widens an area by one pixel: from a flag at x = 5 it reaches 6,
                    // and 7 only in the next pass.
                    if ((dx || dy) && v > 0 && (v & 1)) {
                        self = 2;
                        break;
                    }
                }
        }
    for (int32_t y = r[2]; y <= r[3]; ++y)
        for (int32_t x = r[0]; x <= r[1]; ++x) {
            uint8_t& v = b->refinement[size_t(y) * size_t(w) + size_t(x)];
            // Made odd only once the scan is over, so that the next pass can spread from these
            // pixels.
            if (v == 2) v = 3;
        }
}

namespace {
// A geometry probe: the depth and shading normal of the camera sample.
void probe(const RenderView& view, TraceState& state, SampleChannels& s, float x, float y, float& depth, float n[3])
{
    RayContextD rcd;
    std::memset(static_cast<void*>(&rcd), 0, sizeof rcd);
    RayContext& rc = rcd.rc;
    rc.initBare(&state);
    view.renderSample(CameraSample{x, y, 0.0f, 0.0f}, s, rc, 1.0f);
    depth = s.scalar[1];
    // On a miss the normal is zeroed, which normalEdge() reports as an edge against a neighbour
    // that was hit.
    const bool hit = depth < RAY_FAR;
    n[0] = hit ? rc.shadingNormal.x : 0.0f;
    n[1] = hit ? rc.shadingNormal.y : 0.0f;
    n[2] = hit ? rc.shadingNormal.z : 0.0f;
}
}  // namespace

int32_t EdgeDetector::upsample(RenderView& view, std::atomic<bool>& stop)
{
    RenderBuffers* b = view.renderBuffers();
    if (upsampleCount <= 0 || !b || (!b->normal && !b->depth) || !b->refinement) return 1;
    Scene* scene = view.scene();
    int32_t r[4];
    regionOf(view, r);
    const int32_t x0 = r[0], y0 = r[2], x1 = r[1] + 1, y1 = r[3] + 1;
    if (x1 <= x0 || y1 <= y0) return 1;
    // Each pixel is split into a by a cells; an upsampleCount of 1 gives 3 by 3, so a region 640
    // wide has sub-rows of 1920 cells.
    const int32_t a = 2 * upsampleCount + 1;
    const int32_t sub = a * (x1 - x0);
    std::vector<float> depths[2], normals[2];
    try {
        for (int k = 0; k < 2; ++k) depths[k].assign(size_t(sub), 0.0f), normals[k].assign(size_t(sub) * 3, 0.0f);
    } catch (...) {
        return 0;
    }
    std::vector<float>* prevD = &depths[0];
    std::vector<float>* curD = &depths[1];
    std::vector<float>* prevN = &normals[0];
    std::vector<float>* curN = &normals[1];
    std::atomic<int32_t> nextColumn{x0};
    int32_t pixelRow = y0, subRow = 0;
    // Above 0 the workers go on, -1 means all rows are done, 0 means stopped.
    std::atomic<int32_t> running{1};
    std::atomic<int32_t> rowsShown{0};   // for the watcher's progress
    std::unique_ptr<ThreadBarrier> barrier;
    const int32_t w = b->width;
    auto flag = [&](int32_t k, int32_t e) {
        // Integer division maps a cell back to its pixel: with a = 3 and x0 = 10, cell 7 belongs
        // to column 12.
        b->refinement[size_t(e / a + y0) * size_t(w) + size_t(k / a + x0)] = 1;
    };
    auto differs = [&](const LimitRecord& L, const float* n1, const float* n2, float d1, float d2) {
        if (b->normal && normalEdge(L, n1, n2)) return true;
        return b->depth && d1 >= 0.0f && d2 >= 0.0f && depthEdge(L, d1, d2);
    };
    // The serial step: compare the finished sub-row with its left
    // neighbours and with the sub-row above, then move on.
    auto serial = [&]() -> int32_t {
        // Runs while the workers wait at the barrier, so it may use the row buffers and the row
        // counters without locks.
        const int32_t e = a * (pixelRow - y0) + subRow;
        for (int32_t i = x0; i < x1; ++i) {
            const LimitRecord& L = limitsAt(b, i, pixelRow);
            for (int32_t j = 0; j < a; ++j) {
                const int32_t k = j + (i - x0) * a;
                const float* n = &(*curN)[size_t(k) * 3];
                const float d = (*curD)[size_t(k)];
                if (k > 0 && differs(L, n, &(*curN)[size_t(k - 1) * 3], d, (*curD)[size_t(k - 1)]))
                    flag(k, e), flag(k - 1, e);
                if (e > 0 && differs(L, n, &(*prevN)[size_t(k) * 3], d, (*prevD)[size_t(k)]))
                    flag(k, e), flag(k, e - 1);
            }
        }
        std::swap(prevD, curD);
        std::swap(prevN, curN);
        if (++subRow == a) {
            subRow = 0;
            if (++pixelRow >= y1) running.store(-1);
            rowsShown.store(pixelRow - y0);
        }
        // Comes after the end check so that a stop on the last row still counts as a break.
        if (stop.load()) running.store(0);
        // The workers have run the counter past the last column, so it must be rewound before they
        // are released.
        nextColumn.store(x0);
        return 0;
    };
    auto work = [&](int32_t t, int32_t) {
        TraceState state;
        initTraceStateForScene(state, *scene, t);
        state.stop = &stop;
        SampleChannels s;
        std::memset(static_cast<void*>(&s), 0, sizeof s);
        s.layout = view.outputBuffers() ? view.outputBuffers()->layout : ChannelLayout::empty();
        while (running.load() > 0) {
            for (int32_t c; (c = nextColumn.fetch_add(1)) < x1;) {
                for (int32_t i = 0; i < a; ++i) {
                    const size_t k = size_t(i + a * (c - x0));
                    float* n = &(*curN)[k * 3];
                    // The middle cell reuses the first pass's values instead of tracing a probe.
                    if (i == upsampleCount && subRow == upsampleCount) {
                        (*curD)[k] = b->depth ? b->depth->getPixelRGB(c, pixelRow).r : 0.0f;
                        if (b->normal) readNormal(b, c, pixelRow, n);
                        else n[0] = n[1] = n[2] = 0.0f;
                        continue;
                    }
                    probe(view, state, s, float(c) + float(i) / float(a), float(pixelRow) + float(subRow) / float(a),
                          (*curD)[k], n);
                }
            }
            barrier->arrive(serial);
        }
    };
    const bool ok = PassWorkers::run(
        view, scene->threadCount(), stop,
        [&](int32_t started) {
            // The barrier has to expect the number of threads really started, or arrive() would
            // wait for ones that never come.
            barrier.reset(new (std::nothrow) ThreadBarrier(started));
            return barrier != nullptr;
        },
        work, [&] { return float(rowsShown.load()) / float(y1 - y0); });
    return ok && running.load() == -1 ? 1 : 0;
}
