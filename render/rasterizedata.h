// The rasterising preview's buffers: every worker first rasterises a share
// of the scene's shapes into its own buffer of first-hit cells, then the
// image is shaded tile by tile, each pixel taking the nearest cell of all
// the workers' buffers.
//
// Conventions:
// - Shapes are handed out 256 at a time and tiles (128 x 128 pixels, placed
//   from the region's origin) one at a time, under one lock.
// - A cell no shape covered shades as a miss: the background, as a traced
//   ray that hits nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "geometry/raycontext.h"
#include "raytrace/scene/shapeiterator.h"
#include "render/pixelservers.h"

class RenderView;

class RasterizeData {
public:
    static constexpr int32_t tileSize = 128;
    static constexpr int32_t shapesPerTake = 256;

    RasterizeData(RenderView* view, int32_t threads);
    ~RasterizeData();
    RasterizeData(const RasterizeData&) = delete;
    RasterizeData& operator=(const RasterizeData&) = delete;

    // Every worker's buffer for the region; false (no buffers) without memory.
    bool allocateBuffers();
    void freeBuffers();
    // The shape cursor on the scene's first shape; false when there is none.
    bool restartShapes();
    // The tile grid over the region, restarted.
    bool startTiles();

    // Pass 0 for one worker: clears its buffer, then rasterises shapes
    // taken from the shared cursor.
    void rasterizeShapes(int32_t thread, TraceState& state);
    // Pass 1 for one worker: shades tiles taken from the shared grid. Option
    // bit 0 keeps the initial-ray flag 0x10000 of the shading rays; bit 1
    // keeps the trace state's depth (else no secondary rays are traced);
    // without either, no ray but the rasterised ones meets the scene (flat
    // shading, no shadows).
    void shadeTiles(int32_t thread, TraceState& state, int32_t options);
    // The pixels x0 .. x1 - 1, y0 .. y1 - 1.
    void shadeTile(TraceState& state, int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint32_t flagsOff);

    int32_t threads() const { return threadCount; }
    // The cell of (x, y) in a worker's buffer (null without one).
    const RayHitPart* cell(int32_t thread, int32_t x, int32_t y) const;
    int32_t tilesAcross() const { return tiles.width; }
    int32_t tilesDown() const { return tiles.height; }
    // How many shapes each take of pass 0 handed out, in order.
    std::vector<int32_t> takes;

    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    float pixelCentre[2] = {0.5f, 0.5f};
    float lensPosition[2] = {0.0f, 0.0f};
    std::atomic<int32_t> active{1};

private:
    RenderView* view;
    int32_t threadCount;
    int32_t width = 0;
    std::vector<std::unique_ptr<RayHitPart[]>> buffers;
    std::mutex lock;
    SceneShapeIterator cursor;
    bool cursorOn = false;
    pxs_scanline tiles{1, 1};
};
