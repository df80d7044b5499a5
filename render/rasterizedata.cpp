/*
 * Draws a first-hit preview of a pixel region in two passes that several workers run side by side.
 * First a worker projects shapes into its private cells; then the workers share out tiles, merge
 * the cell buffers by distance and shade the winner much as a traced ray would be. One lock guards
 * the shape cursor, the record of takes and the tile grid. The cells have no lock, so the first
 * pass must have ended on all workers before shading starts. Set the region before
 * allocateBuffers; restartShapes has to precede the first pass and startTiles the second.
 */
#include "render/rasterizedata.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "cameras/camera.h"
#include "core/samplechannels.h"
#include "geometry/shapeobject.h"
#include "geometry/shapes/shape.h"
#include "image/multibuffers.h"
#include "render/renderview.h"
#include "render/scene.h"

namespace {

// The view's camera as the shapes' scan conversion sees it.
class ViewFirstHitCamera final : public FirstHitCamera {
public:
    ViewFirstHitCamera(RenderView& view, const float lens[2]) : view(view), lens{lens[0], lens[1]} {}
    // A point that the camera gives no positive weight has no place in the image; the negated test
    // also turns away a NaN weight.
    bool project(const Vec3f& p, float& x, float& y, float& depth) const override
    {
        camera* c = view.cameraObject();
        if (!c) return false;
        ProjectionResult r{};
        c->projectPoint(p, r);
        if (!(r.weight > 0.0f)) return false;
        // Primary rays add the view's pixel offset to the image position.
        x = r.x - view.cameraSettings.pixelOffset[0];
        y = r.y - view.cameraSettings.pixelOffset[1];
        depth = r.distance;
        return true;
    }
    // shadeTile reads the same lensPosition, so a cell's distance belongs to the same ray that is
    // shaded later.
    bool primaryRay(float x, float y, RayContext& rc) const override
    {
        return view.primaryRay(CameraSample{x, y, lens[0], lens[1]}, rc) != 0;
    }

private:
    RenderView& view;
    float lens[2];
};

// Sets a cell to a miss: at RAY_FAR it loses to anything nearer, and the null hitShape is what
// shadeTile tests to tell an uncovered pixel.
void clearCell(RayHitPart& cell, ShapeObject* background)
{
    std::memset(static_cast<void*>(&cell), 0, sizeof cell);
    cell.t = RAY_FAR;
    cell.hitObject = background;
    cell.hitShape = nullptr;
}

}  // namespace

RasterizeData::RasterizeData(RenderView* v, int32_t threads)
    : view(v), threadCount(std::max(threads, 1)),
      cursor(v && v->scene() ? v->scene()->holder() : static_cast<const SceneHolder*>(nullptr))
{
    buffers.resize(size_t(threadCount));
}

RasterizeData::~RasterizeData() = default;

// Old buffers go first, so a failure leaves none at all. An empty region counts as success without
// buffers, and both passes then return at once. A region of 640 x 480 pixels takes 307200 cells
// per worker. The width kept here is the row stride in cell(), so changing the region calls for a
// new allocation.
bool RasterizeData::allocateBuffers()
{
    freeBuffers();
    width = std::max(x1 - x0, 0);
    const int64_t cells = int64_t(width) * int64_t(std::max(y1 - y0, 0));
    if (cells <= 0) return true;
    // 32-bit builds: the buffer's byte size must fit size_t.
    if (uint64_t(cells) > SIZE_MAX / sizeof(RayHitPart)) return false;
    for (auto& b : buffers) {
        b.reset(new (std::nothrow) RayHitPart[size_t(cells)]);
        if (!b) {
            freeBuffers();
            return false;
        }
    }
    return true;
}

void RasterizeData::freeBuffers()
{
    for (auto& b : buffers) b.reset();
}

bool RasterizeData::restartShapes()
{
    std::lock_guard<std::mutex> g(lock);
    takes.clear();
    cursorOn = cursor.first();
    return cursorOn;
}

bool RasterizeData::startTiles()
{
    std::lock_guard<std::mutex> g(lock);
    const int32_t w = std::max(x1 - x0, 0), h = std::max(y1 - y0, 0);
    // Rounds up so that a partial tile at the right or bottom edge is counted: 640 x 480 gives 5 x
    // 4 tiles, the last row 96 pixels high.
    tiles.setSize((w + tileSize - 1) / tileSize, (h + tileSize - 1) / tileSize);
    return true;
}

const RayHitPart* RasterizeData::cell(int32_t thread, int32_t x, int32_t y) const
{
    if (thread < 0 || thread >= threadCount || !buffers[size_t(thread)]) return nullptr;
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return nullptr;
    // Rows count from the region's origin: with x0 = 100, y0 = 50 and a width of 640, pixel (103,
    // 52) is cell 2 x 640 + 3 = 1283.
    return &buffers[size_t(thread)][size_t(y - y0) * size_t(width) + size_t(x - x0)];
}

void RasterizeData::rasterizeShapes(int32_t thread, TraceState& state)
{
    if (thread < 0 || thread >= threadCount || !buffers[size_t(thread)] || !view) return;
    RayHitPart* cells = buffers[size_t(thread)].get();
    const size_t n = size_t(width) * size_t(std::max(y1 - y0, 0));
    // Clearing comes before the first look at active, so a pass stopped early still leaves valid
    // misses for the merge.
    for (size_t i = 0; i < n; ++i) clearCell(cells[i], &state.backgroundObject);
    RayContextD rcd;
    std::memset(static_cast<void*>(&rcd), 0, sizeof rcd);
    rcd.rc.initBare(&state);
    ViewFirstHitCamera cam(*view, lensPosition);
    FirstHitContext fc{&rcd.rc, &cam, x0, x1, y0, y1, {pixelCentre[0], pixelCentre[1]}, cells};
    while (active.load(std::memory_order_relaxed)) {
        SceneShapeIterator mine(static_cast<const SceneHolder*>(nullptr));
        {
            std::lock_guard<std::mutex> g(lock);
            if (!cursorOn || !cursor.current()) return;
            // The copy marks where this take starts; the shared cursor is then moved past it, so
            // the scan conversion below runs outside the lock. With 600 shapes the takes are 256,
            // 256 and 88.
            mine = cursor;
            int32_t taken = 0;
            while (taken < shapesPerTake && cursor.current()) {
                cursor.next();
                ++taken;
            }
            takes.push_back(taken);
        }
        for (int32_t k = 0; k < shapesPerTake && mine.current(); ++k, mine.next())
            if (Shape* s = mine.current()->shape) s->fillFirstHits(fc);
    }
}

void RasterizeData::shadeTiles(int32_t thread, TraceState& state, int32_t options)
{
    if (thread < 0 || thread >= threadCount || !buffers[size_t(thread)]) return;
    // Both fields may be overwritten for the length of this pass and are put back at the end,
    // since the caller's state outlives it.
    const int16_t depth = state.depth;
    Octree* const tree = state.octree;
    // Without option bit 1 no ray goes past the first hit; without either
    // bit the scene's trees were not prepared for this preview, and rays
    // other than the rasterised ones (shadow rays) see nothing rather than
    // trees that may be out of date.
    if (!(options & 2)) state.depth = 0x7fff;
    if (!(options & 3)) state.octree = nullptr;
    const uint32_t flagsOff = options & 1 ? 0u : uint32_t(RC_INITIAL2);
    while (active.load(std::memory_order_relaxed)) {
        int32_t tx, ty;
        {
            std::lock_guard<std::mutex> g(lock);
            if (!tiles.hasWork()) break;
            tiles.nextPixel(tx, ty);
        }
        // Tile indices count from the region's origin. In a region from x = 100 to 740, tile 4
        // starts at 612 and ends at 740; the min clips tiles that would stick out.
        const int32_t left = x0 + tx * tileSize, top = y0 + ty * tileSize;
        shadeTile(state, left, std::min(x1, left + tileSize), top, std::min(y1, top + tileSize), flagsOff);
    }
    state.depth = depth;
    state.octree = tree;
}

void RasterizeData::shadeTile(TraceState& state, int32_t tx0, int32_t tx1, int32_t ty0, int32_t ty1,
                              uint32_t flagsOff)
{
    Scene* scene = view ? view->scene() : nullptr;
    bmp_multibuffers* frame = view ? view->outputBuffers() : nullptr;
    camera* cam = view ? view->cameraObject() : nullptr;
    if (!scene || !frame || !cam) return;
    ShapeObject* background = &state.backgroundObject;
    SampleChannels sample;
    std::memset(static_cast<void*>(&sample), 0, sizeof sample);
    sample.layout = frame->layout;
    RayContextD rcd;
    for (int32_t y = ty0; y < ty1; ++y)
        for (int32_t x = tx0; x < tx1; ++x) {
            const RayHitPart* best = nullptr;
            for (int32_t t = 0; t < threadCount; ++t) {
                const RayHitPart* c = cell(t, x, y);
                // The strict comparison keeps the lower-numbered worker's cell when two are
                // equally far.
                if (c && (!best || c->t < best->t)) best = c;
            }
            std::memset(static_cast<void*>(&rcd), 0, sizeof rcd);
            RayContext& rc = rcd.rc;
            rc.initBare(&state);
            const CameraSample position{float(x) + pixelCentre[0], float(y) + pixelCentre[1], lensPosition[0],
                                        lensPosition[1]};
            if (!view->primaryRay(position, rc)) {
                sample.clear();
            } else {
                rc.flags &= ~flagsOff;
                rc.leaf = nullptr;
                if (best && best->hitShape && best->hitObject && best->hitObject != background) {
                    // Just the hit part is overwritten, so the ray set up by primaryRay stays as
                    // it was; hence the copy has to come after that call.
                    static_cast<RayHitPart&>(rc) = *best;
                    rc.finishHit();
                }
                // As a traced primary ray, the hit is shaded one level deep
                // (unless no secondary ray may be traced at all).
                const bool counted = state.depth < 0x7fff;
                if (counted) ++state.depth;
                if (rc.hitObject == background || !rc.hitShape) {
                    // Nothing covered the pixel (or the hit lets rays through):
                    // the ray goes where a traced one would.
                    if (best && best->hitShape) {
                        rc.tMin = 0.0f;
                        if (counted) --state.depth;   // the trace counts its own level
                        rc.traceSample(sample);
                        if (counted) ++state.depth;
                    } else {
                        rc.hitShape = nullptr;
                        rc.hitObject = background;
                        rc.t = RAY_FAR;
                        rc.shadeSampleHit(sample);
                    }
                } else {
                    rc.shadeSampleHit(sample);
                }
                if (counted) --state.depth;
                cam->filterSample(sample, rc);
            }
            // Runs for pixels without a ray too, with the sample cleared above, so no pixel of the
            // tile keeps its old content.
            sample.scalar[1] = scene->toneMapSample(sample.colour, sample.scalar[1]);
            if (RenderBuffers* b = view->renderBuffers()) b->store(x, y, rc, sample);
            frame->setPixel(x, y, sample);
        }
}
