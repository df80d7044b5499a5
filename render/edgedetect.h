// Edge detection: which pixels of a first-pass image the antialiasers
// sample again. Neighbouring pixels are compared by colour, shading normal
// and depth under limits chosen per surface through 16 edge slots; flagged
// areas can grow, and an upsampling pass probes the geometry on a finer grid
// to find thin features the first pass missed. The record also carries the
// controls of the progressive undersampler.
//
// Conventions:
// - Refinement bytes: 0 not flagged, 1 flagged, 3 grown (2 only during a
//   growth pass).
// - The render region is the view's camera region (right and bottom ends
//   exclusive).
#pragma once

#include <atomic>
#include <cstdint>

class ToneMapper;

class RenderView;
struct RenderBuffers;

struct LimitRecord {
    float absolutePixel = 0.0f;
    float relativePixel = 0.0f;
    float normal = 0.0f;       // against (1 - cos) / 2 of the normals' angle
    float zBuffer = 0.0f;      // against the relative depth difference
    float maxPixelBrightness = 0.0f;
    uint8_t geometry = 0;      // the normal and depth tests are active
    // Limits of 0 become "unlimited" (3.4028235e38); the geometry flag
    // follows whether a normal or depth limit was given.
    void normalize();
};

class EdgeDetector {
public:
    EdgeDetector() { reset(); }
    void reset();
    // Auxiliary-buffer flags the limits need: 1 depth, 2 normal.
    uint32_t bufferFlags() const;
    // The limits of the pixel's edge slot (slot 0 without surface flags);
    // flag bytes above 15 use slot 15.
    const LimitRecord& limitsAt(const RenderBuffers* buffers, int32_t x, int32_t y) const;

    // What the settings keywords store. "edgeDetector": slot 0 reset
    // (growth 1), then absolutePixel and optionally relativePixel, normal,
    // zBuffer, enhancedAA, maxPixelBrightness, upsample (count values given).
    void setDefaultSlot(const float* values, int32_t count);
    // "edgeDetectorSlot": the slot (clamped to 0..15), then absolutePixel,
    // relativePixel, normal, zBuffer, maxPixelBrightness.
    void setSlot(int32_t slot, const float* values, int32_t count);

    // Flags the pixels to antialias; 0 on a failure or a break (stop set by
    // the caller's watcher), 1 otherwise.
    int32_t detect(RenderView& view, std::atomic<bool>& stop);
    int32_t detectEdges(RenderView& view, std::atomic<bool>& stop);
    void grow(RenderView& view);
    int32_t upsample(RenderView& view, std::atomic<bool>& stop);

    // The colour test of a pair under the limits: the brightness cap and the
    // mean test see the colours through the edge tone mapper (null: as they
    // are), the differences compare the raw colours.
    static bool colourEdge(const LimitRecord& l, const float c1[3], const float c2[3],
                           ToneMapper* edgeMapper = nullptr);
    static bool normalEdge(const LimitRecord& l, const float n1[3], const float n2[3]);
    static bool depthEdge(const LimitRecord& l, float d1, float d2);

    LimitRecord limits[16];
    int32_t growthPasses = 1;   // "enhancedAA"
    int32_t upsampleCount = 0;  // "upsample"
    float underSampleThreshold = 0.0f;
    uint8_t underSampleEdge = 1;
};
