// Drawing throughput of the preview window: 1, 4 and 8 threads put 64x64
// pixel tiles into a 1920x1080 stand-alone preview frame (its synchronized
// buffer, flushed to the screen every 20 ms) and, for comparison, into an
// image behind the same filter chain with no window.
//
//     xvfb-run -s "-screen 0 1920x1080x24" build/bin/zorv_preview_bench [passes]
//
// Without a display the frame is drawn off-screen and the line says so.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "gui/frame.h"
#include "gui/image.h"
#include "gui/linux/platform_linux.h"
#include "gui/pxpgframe.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kTile = 64;

// Mpixel/s of `threads` threads drawing `passes` full frames into `raster`.
double draw(PGRaster* raster, int threads, int passes) {
    const int tilesX = (kWidth + kTile - 1) / kTile, tilesY = (kHeight + kTile - 1) / kTile;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([=] {
            std::vector<pgColor> tile(kTile * kTile, 0xFF000000u | uint32_t(0x304050 * (t + 1)));
            for (int pass = 0; pass < passes; ++pass)
                for (int i = t; i < tilesX * tilesY; i += threads) {
                    const pgRect r{(i % tilesX) * kTile, (i / tilesX) * kTile, kTile, kTile};
                    raster->putPixels(tile.data(), kTile, &r);
                }
        });
    for (auto& w : workers) w.join();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return double(kWidth) * kHeight * passes / s / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::atoi(argv[1]) : 50;
    MultLinux platform;
    PXPgFrame* frame = new PXPgFrame(platform.pxBase());
    frame->retain();
    frame->resize(kWidth, kHeight);
    frame->move(0, 0);
    if (!frame->open() || !frame->raster()) {
        std::fprintf(stderr, "!!! the preview frame could not be opened\n");
        return 1;
    }
    const bool onScreen = frame->isAvailable();

    PGFrameBase* plain = frame;  // any frame makes the same chain
    PGImageRGBA* image = new PGImageRGBA();
    const pgSize size{kWidth, kHeight};
    PGFrameBuffer* offWindow = plain->makeFrameBuffer(0xE, &size, image);
    offWindow->retain();

    for (int threads : {1, 4, 8}) {
        const double window = draw(frame->raster(), threads, passes);
        const double memory = draw(offWindow->raster, threads, passes);
        std::printf("threads %d  preview frame %8.1f Mpixel/s%s  image %8.1f Mpixel/s\n", threads, window,
                    onScreen ? "" : " (off-screen)", memory);
    }
    offWindow->release();
    frame->close();
    frame->release();
    return 0;
}
