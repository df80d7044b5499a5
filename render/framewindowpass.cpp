// The frame window at a render's initialisation: per-frame files beside
// the view's output ("<output name of the frame>.fgi").
#include <algorithm>
#include <string>

#include "core/cextfs.h"
#include "core/strings.h"
#include "engine/zinstance.h"
#include "gi/framewindow.h"
#include "render/gipasses.h"
#include "render/photonscene.h"
#include "render/renderview.h"
#include "render/scene.h"

namespace {

// The output name of the frame with its extension replaced by ".fgi".
std::string frameFileName(const RenderView* view, int32_t frame)
{
    if (!view) return std::string();
    OwnedString out;
    view->expandOutputName(out, frame, nullptr);
    std::string name = out.c_str() ? out.c_str() : "";
    if (name.empty()) return name;
    const size_t slash = name.find_last_of('/'), dot = name.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
    return name + ".fgi";
}

}  // namespace

namespace gipasses {

bool frameEnd(Scene& scene, RenderView* view)
{
    GiFrameWindow* window = giFrameWindowOf(scene);
    if (!window || !window->configured()) return true;
    zinstance* inst = scene.instance();
    auto create = [inst](const char* name) { return inst ? inst->openFile(name, "sb") : cextOpen(name, "sb"); };
    return window->finishFrame(giPhotonMapsOf(scene), frameFileName(view, window->lastFrame), create, scene.log());
}

void frameWindow(Scene& scene, int32_t frame, RenderView* view)
{
    GiFrameWindow* window = giFrameWindowOf(scene);
    IllumTree* tree = giTreeOf(scene);
    if (!window || !tree) return;
    // The window's slots are the frames the animation renders: a step of
    // its own empties them (they held frames of the old step).
    zinstance* inst = scene.instance();
    AnimSceneSeam* anim = inst ? inst->animScene() : nullptr;
    const int32_t step = anim ? std::max(1, anim->frameStep()) : 1;
    if (window->configured() && window->step() != step) window->configure(step);
    GiFrameFiles files;
    files.log = scene.log();
    files.read = !scene.giOnlyRender;
    files.name = [view](int32_t f) { return frameFileName(view, f); };
    files.open = [inst](const char* name) { return inst ? inst->openFile(name, nullptr) : cextOpen(name, "rb"); };
    window->update(frame, *tree, giPhotonMapsOf(scene), files);
}

}  // namespace gipasses
