// Scene scripts run through the console launcher in a scratch folder, with
// the image library's readers loaded to read back the files they write.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/module.h"
#include "image/bitmap.h"
#include "image/imageio.h"
#include "tests/testutil.h"

using LaunchResult = testutil::RunResult;

class LauncherScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.make("launch"));
        dir = scratch.path();
        // The PNG reader is a module of the image library.
        ModuleSet* t = engineModuleSet();
        std::memset(t, 0, sizeof *t);
        registerImageioModule();
        ASSERT_TRUE(t->init(nullptr));
    }
    void TearDown() override
    {
        engineModuleSet()->release();
        scratch.remove();
    }

    // Runs the launcher on the script file from the scratch folder.
    LaunchResult launch(const std::string& scriptPath) { return launchFiles({scriptPath}); }
    // The launcher on several files, run in order.
    LaunchResult launchFiles(std::initializer_list<std::string> paths)
    {
        EXPECT_FALSE(testutil::binDir().empty());
        std::string args;
        for (const std::string& path : paths) args += " '" + path + "'";
        return testutil::runLauncher(args, dir);
    }
    // Writes the text to scene.zs in the scratch folder and runs it.
    LaunchResult script(const std::string& text)
    {
        const std::string path = dir + "/scene.zs";
        std::ofstream(path) << text;
        return launch(path);
    }
    // An image the script wrote (null when it cannot be read).
    std::unique_ptr<Bitmap> image(const std::string& name)
    {
        return std::unique_ptr<Bitmap>(loadImage((dir + "/" + name).c_str(), nullptr));
    }

    // The noise of an image the script wrote, over the pixels x0 <= x < x1,
    // y0 <= y < y1 of its red channel: the mean difference between each
    // pixel and its right neighbour, and the mean value ((0, 0) when the
    // image cannot be read).
    std::pair<double, double> redNoise(const std::string& name, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
    {
        std::unique_ptr<Bitmap> b = image(name);
        EXPECT_TRUE(b) << name;
        if (!b) return {0.0, 0.0};
        double d = 0, level = 0;
        int32_t count = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                d += std::fabs(b->getPixelRGB(x + 1, y).r - b->getPixelRGB(x, y).r);
                level += b->getPixelRGB(x, y).r;
                ++count;
            }
        return count ? std::make_pair(d / count, level / count) : std::make_pair(0.0, 0.0);
    }

    testutil::ScratchDir scratch;
    std::string dir;
};

// Mean of the three components over a rectangle of pixels.
inline double regionMean(Bitmap& b, int32_t x0, int32_t y0, int32_t w, int32_t h)
{
    double sum = 0;
    for (int32_t y = y0; y < y0 + h; ++y)
        for (int32_t x = x0; x < x0 + w; ++x) {
            const rgb p = b.getPixelRGB(x, y);
            sum += double(p.r) + double(p.g) + double(p.b);
        }
    return sum / (3.0 * double(w) * double(h));
}
