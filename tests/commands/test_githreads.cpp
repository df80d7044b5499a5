// Two engine instances render two different global-illumination scenes at
// the same time, each on a thread of its own (as the Java binding and the
// command server run them): a Cornell box through the irradiance cache and
// a square lit through the global photon map. Each picture must equal the
// one its scene renders alone; the ThreadSanitizer tree runs this as well.
// A command that empties the irradiance cache while a render on a previewer
// thread reads it waits for that render to stop first.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "commands/commandtable.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "gi/illumtree.h"
#include "image/bitmap_templates.h"
#include "render/gipasses.h"
#include "render/previewer.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "tests/engine/script/script_test_support.h"

namespace {

// The box of the Cornell tests, its walls on model 41100. The prerender
// passes fill the cache and the frame only reads it (gradientsFlags 5), so
// the picture does not depend on the order the threads take the pixels in.
const char* const kCornell =
    "threads 2;\n"
    "meshesOptions diffuseModel, 41100;\n"
    "fg rays, 64;\n"
    "fg gradientsFlags, 5;\n"
    "fg prerender, 0.25, 2, 0;\n"
    "texture white, color, (0.75, 0.75, 0.75);\n"
    "texture red, color, (0.75, 0.12, 0.1);\n"
    "texture green, color, (0.12, 0.6, 0.15);\n"
    "surface whiteWall, diffuse, white;\n"
    "surface redWall, diffuse, red;\n"
    "surface greenWall, diffuse, green;\n"
    "blend solid, default;\n"
    "objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;\n"
    "objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), whiteWall, solid;\n"
    "objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;\n"
    "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), redWall, solid;\n"
    "objectAdd rectangle, (1, 0, -1), (0, 2, 0), (0, 0, 2), greenWall, solid;\n"
    "objectAdd sphere, (-0.45, 0.4, 0.35), 0.4, whiteWall, solid;\n"
    "lightAdd point, (0, 1.8, 0), (0.6, 0.6, 0.6);\n"
    "camera perspective, (40, -40), 47, (0, 1, -3.5)@<>;\n"
    "sett imageSampler, rotUniform, 1;\n"
    "sett renderInfo, \"\";\n";

// A square under a fading point light, shaded by its global photon map
// (model 10000) through a fixed search radius. One thread traces the
// photons, so the map is the same on every run.
const char* const kPhotons =
    "threads 1;\n"
    "texture tex, color, (0.5, 0.5, 0.5);\n"
    "surface s, diffuse, tex, 10000;\n"
    "blend b, default;\n"
    "objectAdd rectangle, (-2, -2, 0), (4, 0, 0), (0, 4, 0), s, b;\n"
    "lightAdd fadePoint, (0, 0, -1), (2, 2, 2);\n"
    "pm globalBuild, 20000;\n"
    "pm globalSearch, 50, 0.2, 0.2, 1;\n"
    "camera perspective, (40, -40), 33, (0, 0, -3)@<>;\n"
    "sett imageSampler, rotUniform, 1;\n"
    "sett renderInfo, \"\";\n";

// An engine instance with the command set, recording its log.
struct Instance {
    Instance()
    {
        log.retain();
        zi = new zinstance(nullptr, nullptr, &log, nullptr, nullptr, nullptr);
        zi->reset(1);
        parser = newInstanceParser(zi);
        if (parser) installCommandSet(*parser);
    }
    ~Instance()
    {
        delete parser;
        delete zi;
    }
    int32_t run(const std::string& text) { return parser->parse(text.c_str(), "test", parseModeExprText); }

    LineRecorder log;
    zinstance* zi = nullptr;
    ZorvScriptParser* parser = nullptr;
};

// Lets both threads pass only once both have arrived.
class StartLine {
public:
    void arriveAndWait()
    {
        std::unique_lock<std::mutex> lock(m_);
        if (++arrived_ == 2) {
            ready_.notify_all();
            return;
        }
        ready_.wait(lock, [this] { return arrived_ == 2; });
    }

private:
    std::mutex m_;
    std::condition_variable ready_;
    int arrived_ = 0;
};

// A rendered frame: the display buffer's pixels, row by row.
struct Frame {
    int32_t width = 0, height = 0;
    std::vector<float> rgb;
    bool operator==(const Frame& o) const { return width == o.width && height == o.height && rgb == o.rgb; }
    // The mean of the three components over the middle quarter.
    double middleMean() const
    {
        double sum = 0;
        for (int32_t y = height / 4; y < height * 3 / 4; ++y)
            for (int32_t x = width / 4; x < width * 3 / 4; ++x)
                for (int c = 0; c < 3; ++c) sum += rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(c)];
        return sum / (3.0 * (width / 2) * (height / 2));
    }
};

// Holds the first worker that searches the irradiance cache inside its
// search, with the root it walks taken, until the test lets it go or the
// previewer is asked to stop. Relaxed atomics only: the hold orders nothing
// between the worker and the command, so a free that does not wait for the
// worker is a use after free (AddressSanitizer) and a race (ThreadSanitizer).
struct HeldSearch {
    enum : int { armed = 0, holding = 1, released = 2 };
    static inline std::atomic<int> state{armed};
    static inline std::atomic<Previewer*> previewer{nullptr};
    static void hold(IllumTree&)
    {
        int expected = armed;
        if (!state.compare_exchange_strong(expected, holding, std::memory_order_relaxed)) return;
        Previewer* pv = previewer.load(std::memory_order_relaxed);
        while (state.load(std::memory_order_relaxed) != released && pv->command() != Previewer::cmdStop)
            std::this_thread::yield();
    }
};

class GiThreads : public ::testing::Test {
protected:
    void SetUp() override { Scene::install(); }

    // The frame the scene renders; empty when a step failed (the failure
    // is reported). With a start line, the scene is parsed before it and
    // rendered after it.
    static Frame render(Instance& in, const char* scene, StartLine* start)
    {
        Frame f;
        const bool parsed = in.parser && in.run(scene) == 0;
        if (start) start->arriveAndWait();
        if (!parsed || in.run("render;") != 0 || in.log.all().find("!!!") != std::string::npos) {
            ADD_FAILURE() << in.log.all();
            return f;
        }
        Scene* s = dynamic_cast<Scene*>(in.zi->scene());
        BitmapFloatRGB* b = s && s->defaultView() ? s->defaultView()->displayBuffer() : nullptr;
        if (!b) {
            ADD_FAILURE() << "no display buffer";
            return f;
        }
        f.width = b->width();
        f.height = b->height();
        for (int32_t y = 0; y < f.height; ++y)
            for (int32_t x = 0; x < f.width; ++x) {
                const rgb p = b->getPixelRGB(x, y);
                f.rgb.insert(f.rgb.end(), {p.r, p.g, p.b});
            }
        return f;
    }
};

}  // namespace

TEST_F(GiThreads, TwoScenesRenderingAtOnceEachMatchTheirRenderAlone)
{
    Frame cornellAlone, photonsAlone;
    {
        Instance a, b;
        cornellAlone = render(a, kCornell, nullptr);
        photonsAlone = render(b, kPhotons, nullptr);
    }
    ASSERT_EQ(cornellAlone.rgb.size(), 40u * 40u * 3u);
    ASSERT_EQ(photonsAlone.rgb.size(), 40u * 40u * 3u);
    // Neither is a black frame: the cache and the photon map gave light.
    EXPECT_GT(cornellAlone.middleMean(), 0.05);
    EXPECT_GT(photonsAlone.middleMean(), 0.02);

    // Both instances parse their scene, then render together.
    Frame cornell, photons;
    StartLine start;
    {
        Instance a, b;
        std::thread first([&] { cornell = render(a, kCornell, &start); });
        std::thread second([&] { photons = render(b, kPhotons, &start); });
        first.join();
        second.join();
    }
    EXPECT_TRUE(cornell == cornellAlone) << "the Cornell box differs from its render alone";
    EXPECT_TRUE(photons == photonsAlone) << "the photon-lit square differs from its render alone";
}

TEST_F(GiThreads, EmptyingTheCacheDuringABackgroundRenderWaitsForItsWorkers)
{
    Instance in;
    ASSERT_TRUE(in.parser && in.run(kCornell) == 0) << in.log.all();
    Scene* s = dynamic_cast<Scene*>(in.zi->scene());
    ASSERT_TRUE(s && s->previewer());
    IllumTree* tree = giTreeOf(*s);
    ASSERT_NE(tree, nullptr);
    HeldSearch::state.store(HeldSearch::armed);
    HeldSearch::previewer.store(s->previewer());
    tree->afterSearchStart = &HeldSearch::hold;

    // The render runs on a previewer thread while the interpreter goes on;
    // once one of its workers is inside a search, "fg reset" empties the
    // cache. It must stop the render and wait for it before it frees.
    ASSERT_EQ(in.run("pv render;"), 0) << in.log.all();
    while (HeldSearch::state.load(std::memory_order_relaxed) != HeldSearch::holding &&
           s->previewer()->state() != Previewer::stateStopped)
        std::this_thread::yield();
    ASSERT_EQ(HeldSearch::state.load(std::memory_order_relaxed), int(HeldSearch::holding))
        << "the render ended without a search of the cache\n" << in.log.all();
    EXPECT_EQ(in.run("fg reset;"), 0) << in.log.all();
    HeldSearch::state.store(HeldSearch::released, std::memory_order_relaxed);
    EXPECT_EQ(in.run("pv stop;"), 0) << in.log.all();
    EXPECT_EQ(s->previewer()->state(), int(Previewer::stateStopped));
    tree->afterSearchStart = nullptr;
    EXPECT_EQ(tree->recordCount(), 0u);
    EXPECT_NE(in.log.all().find("**! Rendering interrupted."), std::string::npos) << in.log.all();

    // The scene renders on afterwards, the cache filled again.
    in.log.lines.clear();
    Frame f = render(in, "", nullptr);
    ASSERT_EQ(f.rgb.size(), 40u * 40u * 3u);
    EXPECT_GT(f.middleMean(), 0.05);
    EXPECT_GT(tree->recordCount(), 0u);
}
