// Scene scripts run through the console launcher in a scratch folder, with
// the image library's readers loaded to read back the files they write.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/module.h"
#include "image/bitmap.h"
#include "image/imageio.h"

struct LaunchResult {
    std::string out;
    int status = -1;
};

class LauncherScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/zorv_launchXXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        // The PNG reader is a module of the image library.
        ModuleSet* t = engineModuleSet();
        std::memset(t, 0, sizeof *t);
        registerImageioModule();
        ASSERT_TRUE(t->init(nullptr));
    }
    void TearDown() override
    {
        engineModuleSet()->release();
        (void)!std::system(("rm -rf '" + dir + "'").c_str());
    }

    // Runs the launcher on the script file from the scratch folder.
    LaunchResult launch(const std::string& scriptPath) { return launchFiles({scriptPath}); }
    // The launcher on several files, run in order.
    LaunchResult launchFiles(std::initializer_list<std::string> paths)
    {
        const char* bin = std::getenv("ZORV_BIN_DIR");
        EXPECT_NE(bin, nullptr);
        LaunchResult r;
        if (!bin) return r;
        std::string cmd = "cd '" + dir + "' && '" + std::string(bin) + "/" ZORV_LAUNCHER_NAME "' -l '" + bin + "/'";
        for (const std::string& path : paths) cmd += " '" + path + "'";
        cmd += " 2>&1 </dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        r.status = pclose(p);
        return r;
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

    std::string dir;
};
