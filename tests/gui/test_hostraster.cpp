// The drawing surface of a host window: batches of points and pixel blocks
// travel to the host as events 0 and 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/entrytable.h"
#include "engine/libraryinstance.h"
#include "abi/libraryhost.h"
#include "core/module.h"
#include "gui/pgmodule.h"
#include "gui/pxpgframe.h"
#include "gui/rasterfilter.h"

namespace {

struct Seen {
    std::vector<std::vector<EnginePixel>> lists;
    std::vector<EnginePixelBlock> blocks;
    std::vector<int64_t> windows;
};
Seen* gSeen = nullptr;

void onEvent(EngineEvent* ev) {
    if (!gSeen) return;
    if (ev->type == EngineEventPixelList) {
        auto* l = reinterpret_cast<EnginePixelList*>(static_cast<intptr_t>(ev->b));
        gSeen->lists.emplace_back(l->pixels, l->pixels + l->count);
        gSeen->windows.push_back(ev->a);
    } else if (ev->type == EngineEventPixelBlock) {
        gSeen->blocks.push_back(*reinterpret_cast<EnginePixelBlock*>(static_cast<intptr_t>(ev->b)));
        gSeen->windows.push_back(ev->a);
    } else if (ev->type == EngineEventOpenStream || ev->type == EngineEventOpenWindow) {
        ev->a = 77;
    }
}

}  // namespace

TEST(HostRaster, BatchesAndBlocksBecomeEvents) {
    LibraryHost host{};
    HostInstance hi{};
    hi.host = &host;
    hi.eventFunction = onEvent;
    ZorvLibraryInstance* li = ZorvLibraryInstance::create(&hi, &engineEntryTable());
    ASSERT_NE(li, nullptr);
    Seen seen;
    gSeen = &seen;
    {
        PGRasterDLL raster(li, 5);
        raster.retain();
        const pgPoint start{0, 7};
        raster.hlineGradient(&start, 2999, 0xFF000000, 0xFFFFFFFF);
        ASSERT_EQ(seen.lists.size(), 3u);
        EXPECT_EQ(seen.lists[0].size(), 1024u);
        EXPECT_EQ(seen.lists[1].size(), 1024u);
        EXPECT_EQ(seen.lists[2].size(), 952u);
        EXPECT_EQ(seen.lists[2].back().x, 2999);
        EXPECT_EQ(seen.lists[2].back().y, 7);

        // Through a clip: the block that reaches the host is the visible part.
        PGRasterClip<PGRasterFilter> clip;
        clip.inner.setTarget(&raster);
        *clip.clipRect() = pgRect{0, 0, 10, 10};
        pgColor pixels[25] = {};
        const pgRect r{-2, -3, 5, 5};
        clip.putPixels(pixels, 5, &r);
        ASSERT_EQ(seen.blocks.size(), 1u);
        EXPECT_EQ(seen.blocks[0].data, pixels + 17);
        EXPECT_EQ(seen.blocks[0].pitch, 5);
        EXPECT_EQ(seen.blocks[0].x0, 0);
        EXPECT_EQ(seen.blocks[0].y0, 0);
        EXPECT_EQ(seen.blocks[0].x1, 3);
        EXPECT_EQ(seen.blocks[0].y1, 2);
        for (int64_t w : seen.windows) EXPECT_EQ(w, 5);
    }
    gSeen = nullptr;
    delete li;
}

// A window the host hands back is a stand-alone preview frame; without a
// display it opens off-screen, and closing the window releases it.
TEST(HostWindows, HandedBackWindowsArePreviewFrames) {
    const char* display = getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    // The engine's module table with the toolkit in its slot, as the library
    // sets it up.
    registerPguiModule();
    ModuleSet* table = engineModuleSet();
    module* pgui = moduleCreator(moduleSlotPgui)();
    ASSERT_NE(pgui, nullptr);
    table->slots[moduleSlotPgui] = pgui;
    pgui->attach(table);
    LibraryHost host{};
    HostInstance hi{};
    hi.host = &host;
    ZorvLibraryInstance* li = ZorvLibraryInstance::create(&hi, &engineEntryTable());
    ASSERT_NE(li, nullptr);
    EngineEvent open{};
    open.type = EngineEventOpenWindow;
    li->handleEvent(open);
    auto* frame = dynamic_cast<PXPgFrame*>(reinterpret_cast<PXFrame*>(static_cast<intptr_t>(open.a)));
    ASSERT_NE(frame, nullptr);

    EngineShowRecord show{10, 10, 64, 48, 0};
    EngineEvent e{};
    e.type = EngineEventShowWindow;
    e.a = open.a;
    e.b = static_cast<int64_t>(reinterpret_cast<intptr_t>(&show));
    li->handleEvent(e);
    EXPECT_NE(e.a, 0);
    EXPECT_TRUE(frame->isOpen());
    EXPECT_FALSE(frame->isAvailable());
    EXPECT_NE(frame->raster(), nullptr);
    frame->close();
    e.a = open.a;
    li->handleEvent(e);  // shown again: the no-display line is not repeated
    EXPECT_TRUE(frame->isOpen());

    EngineEvent close{};
    close.type = EngineEventCloseWindow;
    close.a = open.a;
    li->handleEvent(close);
    delete li;
    table->slots[moduleSlotPgui] = nullptr;
    pgui->release();
    if (display) setenv("DISPLAY", saved.c_str(), 1);
}
