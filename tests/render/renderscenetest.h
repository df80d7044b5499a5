// An engine instance without a host whose render scene a test drives; the
// instance logs into a capture stream of the test's kind.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/zinstance.h"
#include "render/imagesampler.h"
#include "render/scene.h"
#include "tests/capturestream.h"

template <class Log = testutil::CaptureStream>
class RenderSceneTest : public ::testing::Test {
protected:
    // The instance with `threads` workers. `sampler`, when given, makes the
    // views' image samplers instead of the standard one (which installing the
    // scene sets). Call it through ASSERT_NO_FATAL_FAILURE.
    void startInstance(int32_t threads = 2, ImageSampler::Factory sampler = nullptr)
    {
        Scene::install();
        if (sampler) ImageSampler::setFactory(sampler);
        log = new Log();
        log->retain();
        zi = new zinstance(nullptr, nullptr, log, nullptr, nullptr, nullptr);
        zi->reset(threads);
        scene = static_cast<Scene*>(zi->scene());
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override
    {
        delete zi;
        zi = nullptr;
        if (log) log->release();
        log = nullptr;
    }

    Log* log = nullptr;
    zinstance* zi = nullptr;
    Scene* scene = nullptr;
};
