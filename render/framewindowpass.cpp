// The frame window at a render's initialisation: per-frame files beside
// the view's output ("<output name of the frame>.fgi").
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

bool gWritesFrameFiles = false;

}  // namespace

namespace gipasses {

void setWritesFrameFiles(bool on) { gWritesFrameFiles = on; }
bool writesFrameFiles() { return gWritesFrameFiles; }

void frameEnd(Scene& scene, RenderView* view)
{
    GiFrameWindow* window = giFrameWindowOf(scene);
    if (!window || !window->configured()) return;
    zinstance* inst = scene.instance();
    auto create = [inst](const char* name) { return inst ? inst->openFile(name, "sb") : cextOpen(name, "sb"); };
    window->finishFrame(giPhotonMapsOf(scene), frameFileName(view, window->lastFrame), create, scene.log());
}

void frameWindow(Scene& scene, int32_t frame, RenderView* view)
{
    GiFrameWindow* window = giFrameWindowOf(scene);
    IllumTree* tree = giTreeOf(scene);
    if (!window || !tree) return;
    GiFrameFiles files;
    files.log = scene.log();
    files.name = [view](int32_t f) { return frameFileName(view, f); };
    zinstance* inst = scene.instance();
    files.open = [inst](const char* name) { return inst ? inst->openFile(name, nullptr) : cextOpen(name, "rb"); };
    window->update(frame, *tree, giPhotonMapsOf(scene), files);
}

}  // namespace gipasses
