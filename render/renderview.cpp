/*
 * Carries one view of a scene from camera ray to displayed and saved picture. prepareRender
 * allocates the frame buffers and then the image sampler, and the camera is built on first need
 * and kept until the size or aspect changes. A sample then runs through renderPixelSample: ray,
 * trace, camera filter, tone mapping, and last the auxiliary planes for depth, normals and flags.
 * Display, statistics, info bar and saving all work on the same frame buffers, and an atomic flag
 * records whether these were handed out since their allocation. Settings, tone mapping and the log
 * are reached through the owning scene.
 */
#include "render/renderview.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "cameras/camera.h"
#include "core/memorylimit.h"
#include "core/samplechannels.h"
#include "core/textstream.h"
#include "engine/farmjob.h"
#include "engine/nametemplates.h"
#include "engine/rendersettings.h"
#include "engine/zinstance.h"
#include "geometry/raycontext.h"
#include "gui/image.h"
#include "gui/pxframe.h"
#include "render/preview.h"
#include "image/bitmap_draw.h"
#include "image/bitmap_templates.h"
#include "image/imageio.h"
#include "image/multibuffers.h"
#include "render/imagesampler.h"
#include "render/previewer.h"
#include "render/scene.h"

// ---------------------------------------------------------------- RenderBuffers

RenderBuffers::RenderBuffers(int32_t w, int32_t h, uint32_t flags) : width(w), height(h)
{
    // The sides are tested before the cast because a negative one would turn into a huge size_t.
    // An empty size allocates no plane at all.
    const size_t n = (w > 0 && h > 0) ? size_t(w) * size_t(h) : 0;
    if (!n) return;
    if (flags & wantDepth) {
        depth = new (std::nothrow) BitmapFloatGray();
        // A plane that can't get its pixels goes back to null, so later code has just the pointer
        // to test.
        if (depth && !depth->ensureSize(w, h)) delete depth, depth = nullptr;
        if (depth) {
            // viewCosine is allocated only beside a working depth plane. Its starting value 1.0
            // makes viewDepth return the distance unchanged for pixels that store has not reached.
            viewCosine = static_cast<float*>(std::malloc(n * sizeof(float)));
            if (viewCosine) std::fill(viewCosine, viewCosine + n, 1.0f);
        }
    }
    if (flags & wantNormal) {
        normal = new (std::nothrow) BitmapFloatRGB();
        if (normal && !normal->ensureSize(w, h)) delete normal, normal = nullptr;
    }
    // Zeroed memory matters here: 0 is also what store writes for a pixel without a hit object.
    if (flags & wantFlags) surfaceFlags = static_cast<uint8_t*>(std::calloc(n, 1));
    if (flags & wantRefinement) refinement = static_cast<uint8_t*>(std::calloc(n, 1));
}

RenderBuffers::~RenderBuffers()
{
    // The two bitmaps came from new and the three plain arrays from malloc or calloc, so each goes
    // back the matching way. Planes that were not asked for are null, which both delete and free
    // accept.
    delete depth;
    delete normal;
    std::free(surfaceFlags);
    std::free(refinement);
    std::free(viewCosine);
}

// Turns a distance along the ray into a depth along the view axis: distance 10 at a pixel with
// cosine 0.8 gives 8. Without cosines, or outside the planes, the distance comes back as it was.
float RenderBuffers::viewDepth(int32_t column, int32_t row, float d) const
{
    if (!viewCosine || column < 0 || row < 0 || column >= width || row >= height) return d;
    return d * viewCosine[size_t(row) * size_t(width) + size_t(column)];
}

// rect is x0, x1, y0, y1 with both ends included, so {0, 9, 0, 9} covers ten columns and ten rows.
// The answer -1 means no value here and can't be confused with a stored byte, which is 0 to 255.
int32_t RenderBuffers::refinementAt(const int32_t rect[4], int32_t x, int32_t y) const
{
    if (!refinement || x < rect[0] || x > rect[1] || y < rect[2] || y > rect[3]) return -1;
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return refinement[size_t(y) * size_t(width) + size_t(x)];
}

void RenderBuffers::fillRefinement(uint8_t value)
{
    if (refinement) std::memset(refinement, value, size_t(width) * size_t(height));
}

void RenderBuffers::fillRefinementIn(const int32_t rect[4], uint8_t value)
{
    if (!refinement) return;
    // Clipping to the plane lets a caller pass a rectangle that hangs over the edge: x from -5 to
    // 3 writes columns 0 to 3. A rectangle wholly outside leaves the loops empty.
    const int32_t x0 = std::max(rect[0], 0), x1 = std::min(rect[1], width - 1);
    for (int32_t y = std::max(rect[2], 0); y <= std::min(rect[3], height - 1); ++y)
        for (int32_t x = x0; x <= x1; ++x) refinement[size_t(y) * size_t(width) + size_t(x)] = value;
}

void RenderBuffers::store(int32_t column, int32_t row, const RayContext& hit, const SampleChannels& sample)
{
    if (column < 0 || row < 0 || column >= width || row >= height) return;
    // When called from renderPixelSample, this slot already holds what the tone mapper answered
    // for the sample.
    const float distance = sample.scalar[1];
    if (depth) depth->setPixelRGB(column, row, rgb{distance, distance, distance});
    if (viewCosine) {
        // The primary ray's direction against the view axis: a flat wall
        // facing the camera has one depth along the axis.
        const Vec3f& d = hit.direction;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float c = viewAxis.x * d.x + viewAxis.y * d.y + viewAxis.z * d.z;
        // viewAxis has unit length but the ray direction need not, hence the division: direction
        // (0, 3, 4) against axis (0, 0, 1) gives 4 / 5 = 0.8. A zero direction or one pointing
        // away from the axis stores the neutral 1.0.
        viewCosine[size_t(row) * size_t(width) + size_t(column)] = length > 0.0f && c > 0.0f ? c / length : 1.0f;
    }
    if (normal) {
        // A ray that reached nothing has no surface, so it stores a zero normal instead of
        // whatever the context still holds.
        const Vec3f n = distance < RAY_FAR ? hit.shadingNormal : Vec3f{0.0f, 0.0f, 0.0f};
        normal->setPixelRGB(column, row, rgb{n.x, n.y, n.z});
    }
    if (surfaceFlags) surfaceFlags[size_t(row) * size_t(width) + size_t(column)] = hit.hitObject ? hit.hitByte : 0;
}

// ---------------------------------------------------------------- RenderView

RenderView::RenderView(Scene* s, PXFrame* window, const char* viewName)
    : ViewSeam(s ? s->instance() : nullptr), owner(s), frame(window), cameraPool(0, 4096)
{
    // The view takes a reference of its own, which the destructor gives back.
    if (frame) frame->retain();
    name.assign(viewName ? viewName : "");
    // width and height mirror the camera settings; setSize has to refresh both pairs together.
    width = cameraSettings.currentWidth;
    height = cameraSettings.currentHeight;
    // The preview is given the name, so the name is assigned first. It lives as long as the view,
    // which is why other methods use previewLink without testing it.
    previewLink = new Preview(this, frame, name.c_str());
    if (s) previewLink->setMaximumSize(s->previewMaxSize[0], s->previewMaxSize[1]);
}

RenderView::~RenderView()
{
    // The mode goes first, while the owner's previewer can still be told to forget it. The camera
    // goes before the settings it was built from release their references, and the preview before
    // the window it was given.
    setPvMode(nullptr);
    freeRenderState();
    dropCamera();
    cameraSettings.releaseReferences();
    delete previewLink;
    previewLink = nullptr;
    // The window is shared (the default view's is the instance's own): the
    // view only gives up its reference.
    if (frame) frame->release();
}

void RenderView::setPvMode(PvMode* mode)
{
    // The view owns its mode. Setting the current one again must stop here, or the code below
    // would delete it and then keep the dangling pointer.
    if (mode == pvMode) return;
    Previewer* p = owner ? owner->previewer() : nullptr;
    if (pvMode) {
        // The previewer has to drop its pointer before the mode is deleted, since it may have been
        // attached to this one.
        if (p) p->forgetMode(pvMode);
        delete pvMode;
    }
    pvMode = mode;
    if (mode) mode->attach(this, p);
}

PGTextStream* RenderView::log() const { return owner ? owner->log() : nullptr; }

void RenderView::refreshPreview()
{
    // A view without a scene has nobody to disable its preview and goes on.
    if (owner && owner->previewDisabled()) return;
    const int32_t* r = cameraSettings.region;
    previewLink->fitImage(r[0], r[1], r[2], r[3]);
    // Only a view asked to show its window opens one.
    if (frame && (viewFlags & 1)) previewLink->show(true);
}

void RenderView::closePreview() { previewLink->close(); }

Preview* RenderView::preview() { return previewLink; }
bmp_multibuffers* RenderView::outputBuffers()
{
    // Whoever receives the buffers may write to them, so handing them out ends the untouched
    // state.
    forgetUntouchedFrame();
    return frameBuffers;
}

bool RenderView::takeUntouchedFrame()
{
    // freeRenderState doesn't reset the flag, so the buffers are tested as well. The flag is read
    // before it is cleared: the first caller after an allocation gets true, the next one false.
    const bool untouched = frameUntouched.load(std::memory_order_relaxed) && frameBuffers;
    forgetUntouchedFrame();
    return untouched;
}

int32_t RenderView::render(void* extra)
{
    const int32_t begun = owner->beginRender(this);
    // A negative start is a failure, -1. A start of 0 gives 0, unless the window has a pending
    // close request, which also turns the answer into -1. The request is taken only in that second
    // case.
    if (begun <= 0) return begun < 0 || (frame && frame->takeCloseRequest()) ? -1 : 0;
    return owner->renderFrame(this, instance() ? instance()->animScene() : nullptr, extra);
}

bool RenderView::renderAsync(void* extra)
{
    Previewer* p = owner ? owner->previewer() : nullptr;
    // Without a previewer no renderer is allocated and the answer is false.
    return p && p->attachAsyncRenderer(new (std::nothrow) SceneAsynchronousRenderer(this, extra));
}

bool RenderView::asyncStopRequested() const
{
    Previewer* p = owner ? owner->previewer() : nullptr;
    // The command counts only while an asynchronous render runs, so a stop left over from earlier
    // doesn't affect a synchronous one.
    return p && p->asyncRunning() && p->command() == Previewer::cmdStop;
}

int32_t RenderView::renderInit(uint32_t flags) { return owner->renderInit(this, flags); }

uint32_t RenderView::frameBufferMask(const RenderSettings* s)
{
    if (!s) return 0;
    // An output picture with alpha ("sett outputTo, name, png, 1") needs the
    // alpha channel rendered: without it the picture was written as RGB.
    return s->buffersMask | ((s->outputFormat.flags & imageFlagAlpha) ? 0x2u : 0u);
}

bool RenderView::imageFitsMemory()
{
    // The frame buffers are the least a render of this size takes; the
    // refusal (size and limit) is the render's failure.
    const RenderSettings* s = owner ? owner->settings() : nullptr;
    // A size of zero or less passes here, because prepareRender refuses it with its own message.
    // Testing it first also keeps negative sides away from the unsigned casts.
    return cameraSettings.currentWidth <= 0 || cameraSettings.currentHeight <= 0 ||
           memlimit::fitsPixels(uint64_t(cameraSettings.currentWidth), uint64_t(cameraSettings.currentHeight),
                                bmp_multibuffers::bytesPerPixel(frameBufferMask(s)), "an image");
}

int32_t RenderView::prepareRender()
{
    // A view without an image size (a camera setting that gave none) has
    // nothing to render: say so rather than end without a word.
    if (cameraSettings.currentWidth <= 0 || cameraSettings.currentHeight <= 0) {
        if (PGTextStream* l = log()) l->print("!!! The view has no image size").endl(1);
        return 0;
    }
    RenderSettings* s = owner->settings();
    // The buffers come before the sampler, which is created from this view, and a failure here
    // ends the preparation before anything else is made.
    createOutputBuffers(frameBufferMask(s));
    if (!frameBuffers) return 0;
    // Renewing is forced, so a sampler from an earlier preparation is not carried over to new
    // buffers.
    createImageSampler(true);
    // Zero is enough as an argument: createRenderBuffers adds the post-processor's flags by
    // itself.
    if (owner->postProcessBuffers() != 0) createRenderBuffers(0);
    if (!imageSampler) {
        if (PGTextStream* l = log()) l->print("!!! No image sampler available").endl(1);
        return 0;
    }
    imageSampler->takePixelOrder(nullptr);
    return 1;
}

void RenderView::prepareShaderNode()
{
    // An existing camera is kept as it is, so a change to the camera settings shows in the rays
    // only after dropCamera, as setSize and setAspect do it.
    if (cameraObj) return;
    CameraBuildContext context{&cameraPool, log()};
    cameraObj = cameraSettings.createCamera(context);
}

int32_t RenderView::prepareObjects(uint32_t flags)
{
    // The mask combines 0x100 and 0x200, so either flag alone is enough to build the camera. Later
    // ray code tests cameraObj itself, whatever the answer here.
    if (flags & 0x300) prepareShaderNode();
    return 1;
}

void RenderView::createImageSampler(bool renew)
{
    // Without renew an existing sampler stays; with it, or when there is none, a new one is made
    // for the view's present state.
    if (imageSampler && !renew) return;
    delete imageSampler;
    imageSampler = ImageSampler::create(*this);
}

void RenderView::createOutputBuffers(uint32_t mask)
{
    delete frameBuffers;
    // Cleared before the allocation, so that a failure below leaves no claim about a fresh frame.
    frameUntouched.store(false, std::memory_order_relaxed);
    frameBuffers = new (std::nothrow) bmp_multibuffers();
    if (frameBuffers && frameBuffers->setChannelMask(mask)) {
        frameBuffers->setSize(cameraSettings.currentWidth, cameraSettings.currentHeight);
        // A mask that names no channel gives no frame buffers.
        if (frameBuffers->channelMask() != 0 && frameBuffers->hasPixels()) {
            // Set only once the pixels exist. Each other way out falls through to the cleanup
            // below and leaves frameBuffers null, which is how callers learn of the failure.
            frameUntouched.store(true, std::memory_order_relaxed);
            return;
        }
    }
    delete frameBuffers;
    frameBuffers = nullptr;
}

RenderBuffers* RenderView::createRenderBuffers(uint32_t flags)
{
    // The view keeps ownership: the returned pointer holds until the next call or until
    // freeRenderState.
    delete auxBuffers;
    // The post-processor's depth and normals come from the same buffers.
    if (owner) flags |= owner->postProcessBuffers();
    auxBuffers = new (std::nothrow) RenderBuffers(cameraSettings.currentWidth, cameraSettings.currentHeight, flags);
    if (auxBuffers) {
        // The third axis is scaled to unit length because store divides by the ray's length alone:
        // (0, 0, 2) becomes (0, 0, 1). A zero or non-finite axis leaves the buffers' own default
        // in place.
        const Vec3f a = cameraSettings.axes.row(2);
        const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        if (length > 0.0f && std::isfinite(length)) auxBuffers->viewAxis = Vec3f{a.x / length, a.y / length, a.z / length};
    }
    return auxBuffers;
}

void RenderView::freeRenderState()
{
    // Each pointer is nulled after its delete since this runs repeatedly, from setSize, setAspect
    // and the destructor. The sampler was made for this view and goes before the buffers.
    delete imageSampler;
    imageSampler = nullptr;
    delete frameBuffers;
    frameBuffers = nullptr;
    delete auxBuffers;
    auxBuffers = nullptr;
}

void RenderView::dropCamera()
{
    // The camera is built with cameraPool as its memory source, so it must be released before the
    // pool is cleared; the other order could call into memory already given back.
    if (cameraObj) cameraObj->release();
    cameraObj = nullptr;
    cameraPool.clear();
}

void RenderView::setSize(int32_t w, int32_t h)
{
    cameraSettings.setResolution(w, h);
    // Read back from the settings and not from w and h, as setResolution has the last word on the
    // size. Camera, sampler and buffers all depend on it and are dropped, so the view must be
    // prepared again before it renders.
    width = cameraSettings.currentWidth;
    height = cameraSettings.currentHeight;
    dropCamera();
    freeRenderState();
}

void RenderView::setAspect(float aspect)
{
    cameraSettings.pixelAspect = aspect;
    // The camera has the old pixel shape built in; dropping it makes prepareShaderNode build
    // another.
    dropCamera();
    freeRenderState();
}

void RenderView::setupRay(RayContext& rc) const
{
    rc.tMin = 0.0f;
    // The bit is cleared before rayFlags are added, so a view whose rayFlags contain it still gets
    // it.
    if (cameraSettings.intersectionMode) rc.flags &= ~uint32_t(RC_CONTINUATION);
    rc.flags |= cameraSettings.rayFlags;
}

int32_t RenderView::primaryRay(const CameraSample& position, RayContext& rc) const
{
    // The offset is applied to a copy, leaving the caller's position unshifted for further use.
    CameraSample s = position;
    s.x += cameraSettings.pixelOffset[0];
    s.y += cameraSettings.pixelOffset[1];
    setupRay(rc);
    if (cameraObj && cameraObj->generateRay(s, rc) > 0.0f) {
        if (TraceState* state = rc.traceState) {
            // The pixel's angle, from the camera's own differentials.
            state->pathEye = rc.origin;
            // Reset first, so a camera ray without differentials doesn't inherit the spread of the
            // ray before it.
            state->pixelSpread = 0.0f;
            const float len = length(rc.direction);
            if ((rc.flags & RC_DIFFERENTIALS) && len > 0.0f) {
                const RayDifferentials& d = *rc.differentials();
                // The larger differential divided by the direction's length approximates an angle
                // in radians: differentials of length 0.002 and 0.004 on a direction of length 2
                // give 0.002. A non-finite result leaves the spread at 0.
                const float spread = std::max(length(d.dDdx), length(d.dDdy)) / len;
                if (std::isfinite(spread)) state->pixelSpread = spread;
            }
        }
        return 1;
    }
    // With no camera, or an answer of 0 or less from it, the negative distance keeps an older hit
    // from passing for this sample's.
    rc.t = -1.0f;
    return 0;
}

namespace {

bool keepsShadowDensity(const SampleChannels& sample)
{
    // Filling the density takes two more direct light evaluations, so traceSample offers the
    // sample to the trace only if its layout has this slot.
    for (int32_t i = 0; i < sample.layout.colourCount; ++i)
        if (sample.layout.colourSlot[i] == slotShadowDensity) return true;
    return false;
}

// The shadow density of a camera sample's visible hit (the trace calls it
// there), per channel: the share of the direct light that does not reach it,
// 1 - (the light with shadows) / (the light without), 0 where no light falls
// even unshadowed. A surface that fills the channel itself (the extra-buffers
// wrapper) keeps its value.
void fillShadowDensity(RayContext& rc, SampleChannels& sample)
{
    float* density = sample.slot(slotShadowDensity);
    // One non-zero channel is enough to count as already filled. A ray without a hit keeps its
    // zeros.
    if (!(rc.t < RAY_FAR) || density[0] != 0.0f || density[1] != 0.0f || density[2] != 0.0f) return;
    const uint32_t saved = rc.flags;
    Vec3f shadowed{0, 0, 0}, open{0, 0, 0};
    // The same hit is lit twice: with RC_INITIAL2 set for the light with shadows, then with it
    // cleared for the light without.
    rc.flags = saved | RC_INITIAL2;
    rc.directDiffuse(shadowed);
    rc.flags = saved & ~uint32_t(RC_INITIAL2);
    rc.directDiffuse(open);
    // The trace goes on with this context afterwards, so it must find its flags as they were.
    rc.flags = saved;
    for (int k = 0; k < 3; ++k) {
        // Light 0.3 with shadows out of 1.2 without gives 1 - 0.25 = 0.75. The two evaluations can
        // differ slightly, so 1.1 against 1.0 would give -0.1, which the clamp turns into 0.
        const float d = open[k] > 0.0f ? 1.0f - shadowed[k] / open[k] : 0.0f;
        density[k] = std::clamp(d, 0.0f, 1.0f);
    }
}

}  // namespace

int32_t RenderView::traceSample(const CameraSample& position, SampleChannels& sample, RayContext& rc,
                                float weight) const
{
    if (!primaryRay(position, rc)) {
        // Without a ray the sample is emptied, so the caller doesn't go on with values from the
        // sample before.
        sample.clear();
        return 0;
    }
    rc.leaf = nullptr;
    rc.weight = weight;
    // From here on rc.traceState must exist, although primaryRay also works without one. The
    // pointer lends the caller's sample to the trace for the duration of the call below.
    rc.traceState->shadowDensitySample = keepsShadowDensity(sample) ? &sample : nullptr;
    rc.traceState->fillShadowDensity = fillShadowDensity;
    rc.traceSample(sample);
    // The sample belongs to the caller and may be gone before the context is used again, so the
    // loan ends here.
    rc.traceState->shadowDensitySample = nullptr;
    // cameraObj needs no test: primaryRay succeeds only with a camera.
    cameraObj->filterSample(sample, rc);
    return 1;
}

void RenderView::renderSample(const CameraSample& position, SampleChannels& sample, RayContext& rc,
                              float weight) const
{
    // The answer is ignored on purpose of the flow: a sample without a ray was cleared and is tone
    // mapped like the others. Tone mapping comes after the camera's filter, which sees the
    // untouched colour.
    traceSample(position, sample, rc, weight);
    sample.scalar[1] = owner->toneMapSample(sample.colour, sample.scalar[1]);
}

float RenderView::renderPixelSample(const CameraSample& position, SampleChannels& sample, RayContext& rc,
                                    int32_t column, int32_t row, RenderBuffers* buffers) const
{
    renderSample(position, sample, rc, 1.0f);
    // The planes are filled last because store needs both the hit left in rc and the finished
    // sample. Callers without auxiliary planes pass null.
    if (buffers) buffers->store(column, row, rc, sample);
    return sample.scalar[1];
}

float RenderView::projectCenter(int32_t x, int32_t y, const float lens[2], RayContext& rc) const
{
    if (!cameraObj) return 0.0f;
    // Half a pixel is added to aim at the centre: pixel (3, 7) with no offset becomes (3.5, 7.5).
    // Unlike primaryRay this skips setupRay, so the ray flags stay those of the caller.
    const CameraSample s{float(x) + 0.5f + cameraSettings.pixelOffset[0],
                         float(y) + 0.5f + cameraSettings.pixelOffset[1], lens[0], lens[1]};
    return cameraObj->generateRay(s, rc);
}

BitmapFloatRGB* RenderView::displayBuffer() const
{
    // The returned bitmap is writable even though the method is const, so asking for it already
    // counts as touching the frame.
    forgetUntouchedFrame();
    BitmapFloatRGB* b = frameBuffers ? frameBuffers->mainColour() : nullptr;
    return b && b->hasPixels() ? b : nullptr;
}

BitmapFloatGray* RenderView::alphaBuffer() const
{
    forgetUntouchedFrame();
    BitmapFloatGray* b = frameBuffers ? frameBuffers->alphaChannel() : nullptr;
    return b && b->hasPixels() ? b : nullptr;
}

bool RenderView::getBuffer(char letter, Bitmap& out)
{
    // A letter selects the source: '!' the window, a space the colour with its alpha, anything
    // else a channel by number. The window case comes first because it needs no frame buffers.
    if (letter == '!') {
        // The window's current pixels; nothing without a raster.
        PGImage* shown = previewLink->currentRaster();
        // Without a raster the answer is still true and out keeps its former content.
        if (!shown || !out.ensureSize(shown->width, shown->height)) return true;
        for (int32_t y = 0; y < shown->height; ++y)
            for (int32_t x = 0; x < shown->width; ++x) {
                // Starts at 0, so a pixel that getPixel doesn't write comes out as transparent
                // black.
                pgColor c = 0;
                const pgPoint at{x, y};
                shown->getPixel(&c, &at);
                // The colour is packed as alpha, red, green, blue from the top byte down:
                // 0x80FF0000 gives red 1, green and blue 0, and alpha 128 / 255, about 0.5.
                out.setPixelRGBA(x, y, rgba{float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
                                            float(c & 0xFF) / 255.0f, float(c >> 24) / 255.0f});
            }
        return true;
    }
    if (!frameBuffers) return false;
    if (letter == ' ') {
        BitmapFloatRGB* colour = displayBuffer();
        BitmapFloatGray* alpha = alphaBuffer();
        if (colour) {
            out.copyFrom(*colour);
            if (alpha) out.alphaFromGray(*alpha);
            return true;
        }
        // With alpha as the sole plane the picture is black with that alpha; with neither plane
        // there is nothing to answer.
        if (!alpha) return false;
        if (!out.ensureSize(alpha->width(), alpha->height())) return false;
        out.fill(rgba{0.0f, 0.0f, 0.0f, 1.0f});
        out.alphaFromGray(*alpha);
        return true;
    }
    // Any other letter is a channel id of the frame buffers.
    const int32_t id = static_cast<unsigned char>(letter);
    // The number is the character's code, so printable letters, which start at 32, are refused:
    // 'a' is 97. The unsigned cast above keeps codes over 127 from becoming negative and passing
    // this test.
    Bitmap* channel = id < 32 ? frameBuffers->channelById(id) : nullptr;
    if (!channel || !channel->hasPixels()) return false;
    out.copyFrom(*channel);
    return true;
}

void RenderView::showResult()
{
    // Headless views have no window to draw into.
    BitmapFloatRGB* colour = displayBuffer();
    if (!colour || !previewLink->isOpen()) return;
    previewLink->drawBitmap(*colour, 1.0f, nullptr, alphaBuffer());
}

void RenderView::showRefinementBuffer()
{
    // The mask exists only if the auxiliary buffers were created with the refinement flag.
    if (!auxBuffers || !auxBuffers->refinement) return;
    previewLink->drawMask(auxBuffers->refinement, auxBuffers->width, auxBuffers->height);
}

namespace {
std::string fixed(double v, int decimals)
{
    char b[64];
    // snprintf cuts a longer number at 63 characters, so huge values can't overrun the buffer.
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}
}  // namespace

// Prints up to three lines: name and size, camera placement, and statistics of the picture, the
// last only while frame buffers exist. Parts of the placement that have their neutral value are
// left out.
void RenderView::printStatus(PGTextStream& out, const char* alias)
{
    std::string line = "     ";
    line += alias && *alias ? alias : (!name.isEmpty() ? name.c_str() : "<unnamed>");
    line += " " + std::to_string(cameraSettings.currentWidth) + "x" + std::to_string(cameraSettings.currentHeight);
    if (owner && owner->currentView() == this) line += " active";
    out.print(line.c_str()).endl(1);

    line = "      mode:" + std::to_string(cameraSettings.cameraType) + " pos:";
    const Vec3f& e = cameraSettings.eye;
    if (e.x != 0.0f || e.y != 0.0f || e.z != 0.0f)
        line += "(" + fixed(e.x, 3) + "," + fixed(e.y, 3) + "," + fixed(e.z, 3) + ")";
    line += "@";
    // The rotation as angles about x, y and z (applied z, then y, then x),
    // in degrees, and the scale as the lengths of the axes.
    const Mat3f& m = cameraSettings.axes;
    // Each row of the matrix is one axis, so its length is the scale along it; doubles keep the
    // later comparisons with 1 meaningful.
    const double sx = std::sqrt(double(m.m[0][0]) * m.m[0][0] + double(m.m[0][1]) * m.m[0][1] + double(m.m[0][2]) * m.m[0][2]);
    const double sy = std::sqrt(double(m.m[1][0]) * m.m[1][0] + double(m.m[1][1]) * m.m[1][1] + double(m.m[1][2]) * m.m[1][2]);
    const double sz = std::sqrt(double(m.m[2][0]) * m.m[2][0] + double(m.m[2][1]) * m.m[2][1] + double(m.m[2][2]) * m.m[2][2]);
    const double toDeg = 180.0 / 3.14159265358979323846;
    double ax = 0, ay = 0, az = 0;
    // An axis of length zero has no direction and would divide by zero below, so the angles then
    // stay 0.
    if (sx > 0 && sy > 0 && sz > 0) {
        ax = std::atan2(m.m[1][2] / sy, m.m[2][2] / sz) * toDeg;
        // Rounding can push the ratio just past 1, where asin gives no number; the clamp prevents
        // that. Rows (0, 1, 0), (-1, 0, 0), (0, 0, 1) have unit scale and give angles 0 and 0 here
        // and above, and 90 below.
        ay = std::asin(std::max(-1.0, std::min(1.0, -m.m[0][2] / sx))) * toDeg;
        az = std::atan2(m.m[0][1] / sx, m.m[0][0] / sx) * toDeg;
    }
    auto one = [](double v) { return std::fabs(v - 1.0) < 1e-6; };
    auto zero = [](double v) { return std::fabs(v) < 1e-6; };
    const bool unscaled = one(sx) && one(sy) && one(sz);
    if (!(zero(ax) && zero(ay) && zero(az) && unscaled)) {
        // Empty brackets hold the rotation's place when only the scale differs: a plain doubling
        // prints "<>*(2.000)".
        if (zero(ax) && zero(ay) && zero(az)) line += "<>";
        else line += "<" + fixed(ax, 3) + "," + fixed(ay, 3) + "," + fixed(az, 3) + ">";
        if (!unscaled) {
            if (std::fabs(sx - sy) < 1e-6 && std::fabs(sx - sz) < 1e-6) line += "*(" + fixed(sx, 3) + ")";
            else line += "*(" + fixed(sx, 3) + "," + fixed(sy, 3) + "," + fixed(sz, 3) + ")";
        }
    }
    out.print(line.c_str()).endl(1);

    if (!frameBuffers) return;
    char mask[16];
    std::snprintf(mask, sizeof mask, "%x", frameBuffers->channelMask());
    double sum = 0, squares = 0, maxSum[3] = {0, 0, 0};
    bool anyMax = false;
    const int32_t w = frameBuffers->width(), h = frameBuffers->height();
    if (BitmapFloatRGB* c = displayBuffer()) {
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const rgb p = c->getPixelRGB(x, y);
                sum += double(p.r) + p.g + p.b;
                squares += (double(p.r) * p.r + double(p.g) * p.g + double(p.b) * p.b) / 3.0;
                // Values at or beyond RAY_FAR are left out of the maximum, but they have already
                // entered the sums for average and deviation.
                if (std::max(p.r, std::max(p.g, p.b)) >= RAY_FAR) continue;
                // The first accepted pixel seeds the maximum, so a picture with only negative
                // values reports its own maximum and not 0.
                if (!anyMax) maxSum[0] = p.r, maxSum[1] = p.g, maxSum[2] = p.b, anyMax = true;
                maxSum[0] = std::max(maxSum[0], double(p.r));
                maxSum[1] = std::max(maxSum[1], double(p.g));
                maxSum[2] = std::max(maxSum[2], double(p.b));
            }
    }
    const double n = double(w) * double(h);
    // sum runs over three channels and squares over their mean, hence the extra division by 3
    // here. A black and a white pixel give average 3 / 3 / 2 = 0.5, variance 1 / 2 - 0.25 = 0.25
    // and deviation 0.5.
    const double avg = n > 0 ? sum / 3.0 / n : 0.0;
    // Rounding can make the variance slightly negative for a flat image.
    const double variance = n > 0 ? std::max(0.0, squares / n - avg * avg) : 0.0;
    // The printed maximum is the mean of the three channel maxima, which need not come from one
    // pixel: 1, 0.5 and 0 print as 0.500.
    line = std::string("      mask:") + mask + " avg:" + fixed(avg, 3) +
           " max:" + fixed((maxSum[0] + maxSum[1] + maxSum[2]) / 3.0, 3) + " sDev:" + fixed(std::sqrt(variance), 5);
    out.print(line.c_str()).endl(1);
}

void RenderView::printTotalTime()
{
    PGTextStream* l = log();
    if (!l) return;
    OwnedString text;
    // The "ptime" keyword: hours, minutes, seconds and tenths of the render.
    expandTemplate(text, "%ptime%", renderTimeContext(this));
    l->print("*** Total time ").print(text.c_str()).endl(1);
}

namespace {
// The pattern's name for a frame, with an upper-case buffer word before the
// extension for a buffer's own file.
std::string patternName(const std::string& pattern, int32_t frame, const char* bufferWord)
{
    std::string name = farm::expandFramePattern(pattern, frame);
    if (bufferWord && *bufferWord) {
        const size_t slash = name.find_last_of('/'), dot = name.find_last_of('.');
        // A dot counts as the extension's only after the last slash. With the word "z",
        // "out/frame.png" becomes "out/frameZ.png", while "out.v2/frame" has no extension and gets
        // the word at its end.
        const size_t at = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : name.size();
        std::string word(bufferWord);
        // toupper is undefined for negative values, which plain char can hold for non-ASCII bytes.
        for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
        name.insert(at, word);
    }
    return name;
}
}  // namespace

void RenderView::expandOutputName(OwnedString& out, int32_t frameNumber, const char* bufferName) const
{
    // A pattern set on the view overrides the settings' template. With neither a pattern nor
    // settings, out is left as it was.
    if (!outputPattern.empty()) {
        out.assign(patternName(outputPattern, frameNumber, bufferName).c_str());
        return;
    }
    RenderSettings* s = owner ? owner->settings() : nullptr;
    if (!s) return;
    TemplateContext c = outputNameContext(this, s, frameNumber);
    c.bufferName = bufferName;
    buildOutputFileName(out, s->outputTo.c_str(), c, nullptr);
}

namespace {
// Names the files of one save from the output template.
class ViewNamer : public MultiBufferNamer {
public:
    ViewNamer(const RenderView& v, const char* t, int32_t f) : view(v), text(t), frameNumber(f) {}
    bool buildName(char* out, int32_t size, const char* bufferWord, int32_t) override
    {
        OwnedString name;
        if (!view.outputPattern.empty()) {
            name.assign(patternName(view.outputPattern, frameNumber, bufferWord).c_str());
        } else {
            RenderSettings* s = view.scene()->settings();
            TemplateContext c = outputNameContext(&view, s, frameNumber);
            c.bufferName = bufferWord;
            buildOutputFileName(name, text, c, nullptr);
        }
        // size includes the closing zero, so a name of 10 characters needs a size of at least 11.
        // A name that doesn't fit is refused and not cut, since a cut name would be another file.
        if (name.isEmpty() || int32_t(name.length()) >= size) return false;
        std::memcpy(out, name.c_str(), name.length() + 1);
        // Several buffers can share one file, so a name is listed once. The list holds names asked
        // for, and saveImage takes it over only after a successful save.
        if (std::find(names.begin(), names.end(), name.c_str()) == names.end()) names.push_back(name.c_str());
        return true;
    }
    std::vector<std::string> names;

private:
    // View and template text are borrowed, so a namer must not outlive the save it is made for.
    const RenderView& view;
    const char* text;
    int32_t frameNumber;
};
}  // namespace

bool RenderView::saveImage(const char* nameTemplate, const ImageFormat& format, bool alpha)
{
    if (!frameBuffers || !nameTemplate) return false;
    // Cleared before the work starts, so a save that fails from here on leaves no files listed
    // from an earlier one.
    writtenFiles.clear();
    ViewNamer namer(*this, nameTemplate, owner->frameNumber());
    ImageFormat f = format;
    // The argument decides in both directions, whatever the format asked for, and changes just the
    // local copy.
    if (alpha) f.flags |= imageFlagAlpha;
    else f.flags &= ~imageFlagAlpha;
    // The render's threads are idle now: the writer may use them.
    f.threads = owner ? std::max(owner->threadCount(), int32_t(1)) : 1;
    // A render region smaller than the picture: only its pixels are written.
    const int32_t* r = cameraSettings.region;   // x0, x1, y0, y1
    const int32_t W = frameBuffers->width(), H = frameBuffers->height();
    // The region's ends are exclusive here: 0, 100 means columns 0 to 99. It is clipped to the
    // picture first.
    const int32_t x0 = std::max(0, r[0]), x1 = std::min(W, r[1]), y0 = std::max(0, r[2]), y1 = std::min(H, r[3]);
    bmp_multibuffers* target = frameBuffers;
    std::unique_ptr<bmp_multibuffers> part;
    // An empty region, or one that covers the whole picture, saves the frame buffers directly
    // without a copy.
    if (x0 < x1 && y0 < y1 && (x0 > 0 || y0 > 0 || x1 < W || y1 < H)) {
        part.reset(new (std::nothrow) bmp_multibuffers(*frameBuffers));
        if (!part) return false;
        part->setSize(x1 - x0, y1 - y0);
        SampleChannels pixel;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                frameBuffers->getPixel(x, y, pixel);
                part->setPixel(x - x0, y - y0, pixel);
            }
        // place records the part's corner and the full size. Region 50, 150, 0, 100 of a 200 x 100
        // picture writes 100 x 100 pixels with place 50, 0, 200, 100.
        f.place[0] = x0, f.place[1] = y0, f.place[2] = W, f.place[3] = H;
        target = part.get();
    }
    const bool ok = target->save(namer, f, true) != 0;
    if (ok) writtenFiles = namer.names;
    return ok;
}

namespace {
// The glyph table of the font sheet "font" (8 x 13 cells, characters 32..126).
const int16_t kFontGlyphs[glyphTableLength] = {
#include "render/fontglyphs.inc"
};

// Bilinear sample of a gray plane, edges clamped.
float sampleGray(const std::vector<float>& g, int32_t w, int32_t h, float x, float y)
{
    // Needs at least one column and one row. The clamp together with the limit on x1 and y1 keeps
    // all four reads inside: at the last column both neighbours are that column and fx is 0. In
    // between, x = 2.25 mixes 0.75 of column 2 with 0.25 of column 3.
    x = std::min(std::max(x, 0.0f), float(w - 1));
    y = std::min(std::max(y, 0.0f), float(h - 1));
    const int32_t x0 = int32_t(x), y0 = int32_t(y);
    const int32_t x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    const float a = g[size_t(y0) * size_t(w) + size_t(x0)] * (1 - fx) + g[size_t(y0) * size_t(w) + size_t(x1)] * fx;
    const float b = g[size_t(y1) * size_t(w) + size_t(x0)] * (1 - fx) + g[size_t(y1) * size_t(w) + size_t(x1)] * fx;
    return a * (1 - fy) + b * fy;
}

// The text in the font at 0.66 of its size: the drawn line sits in the top
// half of a canvas twice its height, the canvas is resampled with a
// footprint of 0.8 source pixels, and the top half of the result is the
// text. Answers the gray bytes (0..1) and the new size; empty without glyphs.
// Only the first `maxWidth` columns of the result are made, and only the part
// of the line they sample is drawn: a text far wider than the picture costs
// no more than one as wide (the columns made are those of the whole text).
std::vector<float> shrunkText(const char* text, Bitmap& font, double scale, int32_t maxWidth, int32_t& tw,
                              int32_t& th)
{
    // The whole line's width, from the glyphs' advances.
    int64_t whole = 0;
    // The table has two leading entries and then three per character, of which the last is the
    // advance: 'A', code 65, reads entry 2 + 195 + 2 = 199. Masking with 0x7F folds codes above
    // 127 back into the table.
    for (const char* p = text; *p; ++p) whole += kFontGlyphs[2 + 3 * (static_cast<unsigned char>(*p) & 0x7F) + 2];
    if (whole <= 0 || whole > INT32_MAX) return {};
    const int32_t fullWidth = std::max(1, int32_t(std::lround(scale * double(whole))));
    std::string kept(text);
    if (fullWidth > maxWidth) {
        // Canvas columns up to a few past the last one sampled.
        const double step = double(whole) / double(fullWidth);
        // With 1000 characters of advance 8, scale 0.66 and maxWidth 640, fullWidth is 5280 and
        // step about 1.515. need is then 971 + 3 = 974, which the loop reaches after 122
        // characters.
        const int64_t need = std::min<int64_t>(whole, int64_t(std::ceil((double(maxWidth) + 0.5) * step)) + 3);
        int64_t pen = 0;
        size_t n = 0;
        while (text[n] && pen < need) pen += kFontGlyphs[2 + 3 * (static_cast<unsigned char>(text[n++]) & 0x7F) + 2];
        kept.resize(n);
    }
    BitmapCharGray line;
    line.drawText(kept.c_str(), font, kFontGlyphs);
    tw = line.width(), th = line.height();
    if (!line.hasPixels() || tw <= 0 || th <= 0) return {};
    // cw stays the width of the whole text even if less was drawn, so the columns made fall
    // exactly where they would without the shortcut.
    const int32_t drawn = tw, cw = int32_t(whole), ch = 2 * th;
    std::vector<float> canvas(size_t(drawn) * size_t(ch), 0.0f);
    for (int32_t y = 0; y < th; ++y)
        for (int32_t x = 0; x < drawn; ++x) canvas[size_t(y) * size_t(drawn) + size_t(x)] = line.getPixelRGB(x, y).r;
    const int32_t w2 = std::max(1, int32_t(std::lround(scale * cw)));
    const int32_t h2 = std::max(2, int32_t(std::lround(scale * ch)));
    // The true ratios after rounding, not 1 / scale: 26 / 17 is about 1.53 canvas rows per result
    // row.
    const float sx = float(cw) / float(w2), sy = float(ch) / float(h2);
    const int32_t made = std::min(w2, std::max(maxWidth, 1));
    std::vector<float> out(size_t(made) * size_t(h2 / 2), 0.0f);
    for (int32_t y = 0; y < h2 / 2; ++y)
        for (int32_t x = 0; x < made; ++x) {
            // A 2 x 2 tent of taps 0.8 source pixels apart around the centre.
            const float cx = (float(x) + 0.5f) * sx - 0.5f, cy = (float(y) + 0.5f) * sy - 0.5f;
            float sum = 0.0f;
            for (float dy : {-0.4f, 0.4f})
                for (float dx : {-0.4f, 0.4f}) sum += sampleGray(canvas, drawn, ch, cx + dx, cy + dy);
            // Dividing by the four taps gives their average; the limit guards the 0..1 range that
            // drawInfoBar blends with.
            out[size_t(y) * size_t(made) + size_t(x)] = std::min(1.0f, sum * 0.25f);
        }
    tw = made, th = h2 / 2;
    return out;
}
}  // namespace

// A writable static, read at each info bar that has text to draw, so a new path takes effect from
// the next bar on.
const char* RenderView::fontSheet = "cextfs:zRomDisk/font";

BitmapCharGray* loadBitmapCharGray(const char* path)
{
    BitmapCharGray* b = new (std::nothrow) BitmapCharGray();
    if (!b) return nullptr;
    b->loadFile(path, 0.0f);
    // Success is judged by the pixels, since the bitmap exists even when nothing was loaded. A
    // non-null result belongs to the caller, who deletes it.
    if (!b->hasPixels()) {
        delete b;
        return nullptr;
    }
    return b;
}
// Draws into the frame buffers themselves, so the bar is part of any picture saved or shown
// afterwards. The text is a template, expanded with the same context as the output names.
void RenderView::drawInfoBar(const char* text, const char* outputName)
{
    if (!frameBuffers) return;
    const bool debug = owner && (owner->debugFlags() & 0x4);
    PGTextStream* l = log();
    if (debug && l) l->print("DBG render info").endl(1);
    RenderSettings* s = owner->settings();
    TemplateContext c = outputNameContext(this, s, owner->frameNumber());
    c.fileName = outputName;
    c.flags |= TemplateContext::forInfoBar;
    OwnedString expanded;
    expandTemplate(expanded, text ? text : "Time: %time", c);
    BitmapFloatRGB* target = displayBuffer();
    // The text's scale and the bar's height ("sett renderInfoSize"); a scale
    // outside (0, 4] keeps the default so the text bitmap stays bounded.
    double scale = s ? double(s->renderInfoPercent) : 0.66;
    // Written as a negated range so that a value which is not a number also falls back to 0.66.
    if (!(scale > 0.0 && scale <= 4.0)) scale = 0.66;
    const int32_t bar = s ? std::max(s->renderInfoBorder, int32_t(0)) : 22;
    if (!expanded.isEmpty() && target) {
        const int32_t W = target->width(), H = target->height();
        // A bar higher than the picture is skipped, as its first row would be negative; the text
        // below is still drawn.
        if (H >= bar && bar > 0) {
            // The bar: non-negative, blurred, then no brighter than 0.25.
            for (int32_t y = H - bar; y < H; ++y)
                for (int32_t x = 0; x < W; ++x) {
                    rgb p = target->getPixelRGB(x, y);
                    // Negative values are removed before the blur, where they would pull down
                    // their neighbours.
                    p = rgb{std::max(p.r, 0.0f), std::max(p.g, 0.0f), std::max(p.b, 0.0f)};
                    target->setPixelRGB(x, y, p);
                }
            float kernel[25];
            // The 25 weights of 0.01 add up to 0.25, not to 1.
            std::fill(kernel, kernel + 25, 0.01f);
            // The rectangle's ends are exclusive: the whole width and every bar row.
            target->filter5x5(kernel, 0, H - bar, W, H);
            for (int32_t y = H - bar; y < H; ++y)
                for (int32_t x = 0; x < W; ++x) {
                    rgb p = target->getPixelRGB(x, y);
                    p = rgb{std::min(p.r, 0.25f), std::min(p.g, 0.25f), std::min(p.b, 0.25f)};
                    target->setPixelRGB(x, y, p);
                }
        }
        // A missing font sheet leaves the text without glyphs.
        int32_t tw = 0, th = 0;
        std::vector<float> glyphs;
        if (BitmapCharGray* font = loadBitmapCharGray(fontSheet)) {
            // The spaces keep the text clear of the picture's left edge and of its own cut at the
            // right.
            const std::string padded = std::string(" ") + expanded.c_str() + " ";
            glyphs = shrunkText(padded.c_str(), *font, scale, W, tw, th);
            // The sheet can go at once, because shrunkText returns pixels of its own.
            delete font;
        }
        // Centres the text in the bar: height 480, bar 22 and text 8 give 480 - 8 - 7 = 465,
        // leaving seven rows above and seven below. The loop starts at row 0 at the earliest, and
        // k - row0 then skips the text rows cut off at the top.
        const int32_t row0 = H - th - (bar - th) / 2;
        for (int32_t k = std::max(row0, 0); !glyphs.empty() && k < row0 + th && k < H; ++k)
            for (int32_t l = 0; l < tw && l < W; ++l) {
                const float g = glyphs[size_t(k - row0) * size_t(tw) + size_t(l)];
                rgb p = target->getPixelRGB(l, k);
                auto clamp01 = [](float v) { return std::min(std::max(v, 0.0f), 1.0f); };
                // The view's shader node and the default tone mapper leave
                // the gray as it is; then the power 0.7.
                float colour[3] = {g, g, g};
                owner->toneMapSample(colour, 0.0f);
                // The gray acts as coverage: it fades the background and adds the brightened text.
                // Background 0.2 under gray 0.5 gives 0.1 + 0.616, about 0.72, if the tone mapper
                // left the gray alone.
                p.r = clamp01(p.r) * (1 - g) + std::pow(colour[0], 0.7f);
                p.g = clamp01(p.g) * (1 - g) + std::pow(colour[1], 0.7f);
                p.b = clamp01(p.b) * (1 - g) + std::pow(colour[2], 0.7f);
                target->setPixelRGB(l, k, p);
            }
    }
    if (debug && l) l->print("DBG render info exits").endl(1);
}
