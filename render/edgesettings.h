// The edge detector's limits and the undersampling switches of a render
// scene: what the settings command writes and the image samplers read.
#pragma once

#include <cstdint>

// One set of edge limits; a limit of 0 means none (stored as the largest float).
struct LimitRecord {
    float absolutePixel, relativePixel, normal, zBuffer, maxPixelBrightness;
    uint8_t active;   // 1 when any limit is finite

    // Turns every zero limit into the largest float and recomputes `active`.
    void normalize();
    void clear();
};

struct EdgeDetectorSettings {
    static constexpr int32_t slotCount = 16;
    LimitRecord slots[slotCount];   // slot 0: the global edge detector
    int32_t enhancedAA;
    int32_t upsample;
    float undersampleThreshold;
    uint8_t undersampleEdge;

    EdgeDetectorSettings() { reset(); }
    // The construction values: every slot cleared and normalized, slot 0's
    // absolute pixel limit 0.1, enhancedAA 1, upsample 0, threshold 0, edge 1.
    void reset();
};
