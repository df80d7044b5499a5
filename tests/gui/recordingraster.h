// A raster that records what reaches it: every plotList batch and every
// operation the filters pass on, so tests can check exactly what a primitive
// or a chain produced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/image.h"
#include "gui/raster.h"

struct RecordedCall {
    std::string op;
    pgRect rect{0, 0, 0, 0};
    pgPoint a{0, 0}, b{0, 0};
    const pgColor* data = nullptr;
    int32_t stride = 0;
    pgColor colors[4] = {0, 0, 0, 0};
};

class RecordingRaster : public PGRaster {
public:
    std::vector<std::vector<pgPlot>> batches;
    std::vector<RecordedCall> calls;

    void plotList(pgPlot* plots, uint64_t count) override {
        batches.emplace_back(plots, plots + count);
        RecordedCall c;
        c.op = "plotList";
        calls.push_back(c);
    }
    void line(const pgPoint* from, const pgPoint* to, pgColor) override {
        RecordedCall c;
        c.op = "line";
        c.a = *from;
        c.b = *to;
        calls.push_back(c);
    }
    void fillRect(const pgRect* r, pgColor color) override {
        RecordedCall c;
        c.op = "fillRect";
        c.rect = *r;
        c.colors[0] = color;
        calls.push_back(c);
    }
    void fillRectGradient(const pgRect* r, const pgColor* colors) override {
        RecordedCall c;
        c.op = "fillRectGradient";
        c.rect = *r;
        for (int i = 0; i < 4; ++i) c.colors[i] = colors[i];
        calls.push_back(c);
    }
    void putPixels(const pgColor* data, int32_t stride, const pgRect* r) override {
        RecordedCall c;
        c.op = "putPixels";
        c.rect = *r;
        c.data = data;
        c.stride = stride;
        calls.push_back(c);
    }
    void drawText(const char*, const pgPoint* p, const pgRect* clip, pgColor, PGFont*) override {
        RecordedCall c;
        c.op = "drawText";
        c.a = *p;
        if (clip) c.rect = *clip;
        calls.push_back(c);
    }

    // Every plotted point in order, over all batches.
    std::vector<pgPlot> points() const {
        std::vector<pgPlot> all;
        for (const auto& b : batches) all.insert(all.end(), b.begin(), b.end());
        return all;
    }
};

// A raster whose only surface is plotList: every base primitive ends there.
class PlotOnlyRaster : public PGRaster {
public:
    std::vector<std::vector<pgPlot>> batches;
    void plotList(pgPlot* plots, uint64_t count) override { batches.emplace_back(plots, plots + count); }
    std::vector<pgPlot> points() const {
        std::vector<pgPlot> all;
        for (const auto& b : batches) all.insert(all.end(), b.begin(), b.end());
        return all;
    }
};
