/*
 * Keeps one process-wide sampler maker and gives the optional sampler and cache hooks defaults
 * that do nothing or report success.
 */
#include "render/imagesampler.h"

#include <atomic>

namespace {
std::atomic<ImageSampler::Factory> samplerFactory{nullptr};
}

ImageSampler::~ImageSampler() = default;
bool ImageSampler::prerenderPasses(float, int32_t, float, PrerenderCache*) { return true; }
PrerenderCache::~PrerenderCache() = default;
void PrerenderCache::beginPass(int32_t) {}
void PrerenderCache::beginSample(int32_t, uint64_t) {}
bool PrerenderCache::endPass() { return true; }
void ImageSampler::takePixelOrder(const void*) {}
void ImageSampler::setFactory(Factory factory) { samplerFactory.store(factory); }
ImageSampler* ImageSampler::create(RenderView& view)
{
    // Loaded once, so the pointer tested is the pointer called even if setFactory runs in between.
    Factory f = samplerFactory.load();
    return f ? f(view) : nullptr;
}
