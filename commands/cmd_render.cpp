#include "commands/cmd_render.h"

#include <unistd.h>

#include <cmath>

#include "commands/cmd_groups.h"
#include "commands/commandargs.h"
#include "commands/commandtable.h"
#include "commands/qualityreaders.h"
#include "commands/z2script.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "engine/scripthost.h"
#include "engine/script/keywordlists.h"
#include "engine/script/parserinterface.h"
#include "engine/script/scriptparser.h"
#include "engine/script/textscanner.h"
#include "engine/zinstance.h"
#include "gui/pxframe.h"
#include "raytrace/scene/objectholder.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"

bool breakCanReach(PGTextStream* log)
{
    if (!log) return false;
    if (dynamic_cast<PGStdioStream*>(log)) return isatty(STDIN_FILENO) == 1;
    if (auto* split = dynamic_cast<PGTextStreamSplitter*>(log)) {
        PGTextStream* source = split->inputStream() ? split->inputStream() : split->target(0);
        return source != log && breakCanReach(source);
    }
    return false;
}

int32_t cmdRender(ZorvScriptParser& p, int32_t)
{
    help(p, "Renders current scene\n"
            "example:\n"
            "texture grey, color, (0.7, 0.7, 0.7, 1);\n"
            "surface matte, diffuse, grey;\n"
            "blend solid, default;\n"
            "objectAdd sphere, (0, 0, 0), 1, matte, solid;\n"
            "lightAdd point, (-3, 5, -4), (0.9, 0.9, 0.85);\n"
            "camera perspective, (96, -64), 60, (0, 0, -5)@<>;\n"
            "sett outputTo, \"ball.png\";\n"
            "render;");
    if (!p.isExecuting()) return commandDone;
    const int32_t result = p.render(nullptr, 0, 0xFFFFFFFFu);
    // Only a break the user asked for is an interruption; a frame that failed
    // on its own said so in its lines.
    if (result < 0) p.reportErrorCode(parseInterrupted);
    // The picture was made but not saved (the frame's line says why).
    if (result == 2) p.reportError("Failed to save rendered image");
    return commandDone;
}

int32_t cmdPause(ZorvScriptParser& p, int32_t)
{
    help(p, "Waits the given number of seconds before the next statement\nexample:\npause 0.01;");
    double seconds = 0;
    if (p.hasMoreArgs()) {
        seconds = p.readNumber();
        p.describeArg(0, "seconds");
        p.describeArg(2, "0");
    }
    if (!p.isExecuting()) return commandDone;
    const double ms = seconds * 1000.0;
    // The wait is whole milliseconds of a signed 32-bit count; beyond it (or
    // not a number) there is no wait to make.
    if (!(ms > -2147483648.0 && ms < 2147483648.0)) {
        p.reportErrorCode(parseBadArgument);
        return commandDone;
    }
    const int32_t milliseconds = static_cast<int32_t>(ms);
    Scene* scene = sceneOf(p);
    RenderView* view = scene ? scene->currentView() : nullptr;
    PXFrame* window = view ? view->window() : nullptr;
    // Waiting for a break that cannot come would never end: only a window
    // on a display can be closed by the user.
    const bool closable = window && window->isOpen() && window->isAvailable();
    if (milliseconds == 0 && !closable && !breakCanReach(p.logStream())) return commandDone;
    // Without a render view there is no preview to wait on.
    if (!view) return commandDone;
    // The view's own preview: a second one on the same window would close it when done.
    const bool timedOut = view->preview()->pause(milliseconds);
    if (!timedOut && seconds != 0) p.reportError("Pause interrupted");
    return commandDone;
}

int32_t cmdTds(ZorvScriptParser& p, int32_t)
{
    help(p, "3d studio object import. Imports nothing: 3DS files are imported with 'mesh name,import,filename'");
    const int32_t op = p.readEnum(kwTreeds, nullptr);
    OwnedString fileName;
    if (op == 2) {
        help(p, "Imports nothing: it prints a line that names filename and points to the mesh import.");
        p.readNamedString(fileName, "filename");
    }
    // 3DS files come in through the mesh import; this command imports
    // nothing, and says so rather than pretend it did.
    if (op == 2 && p.isExecuting())
        if (PGTextStream* log = p.logStream())
            log->print("**! tds sceneLoad imports nothing: use the mesh import for '").print(fileName.c_str())
                .print("'").endl(lineEndFinish);
    return commandDone;
}

int32_t cmdLopt(ZorvScriptParser& p, int32_t)
{
    help(p, "Light quality options\n"
            "example:\n"
            "lopt lineQuality, 1, 4, 0.02;");
    const int32_t which = p.readEnum(kwLightOptions, nullptr);
    zinstance* instance = parserInstance(&p);
    RenderSettings scratch;
    LightsSettings& l = instance && instance->settings() ? instance->settings()->lights : scratch.lights;
    // Each record starts from its defaults, not from what was set before.
    switch (which) {
    case kw::LightOptions::RectangleQuality: readRectangleQuality(p, &l.rectangleQuality, true, false); break;
    case kw::LightOptions::LemQuality:
        help(p, "Sets the light sampling record of the mesh builds: least and most samples and the standard deviation "
                "that ends sampling (without arguments 100, 100, 0). A change makes the animated objects build again; "
                "no light reads it yet.");
        readLemQuality(p, &l.lemQuality, true, true); break;
    case kw::LightOptions::LineQuality:
        help(p, "Sets the default sampling of the line lights made after it: the segment is divided from level "
                "minRecursionLevel to at most maxRecursionLevel while neighbouring parts differ by more than "
                "errorTolerance.");
        readLineQuality(p, &l.lineQuality, false); break;
    case kw::LightOptions::Presample:
        help(p, "Sets the light presample record of the mesh builds: powerMax, dynamicMax and minGridSize. A change "
                "makes the animated objects build again; no light reads it yet.");
        readPresample(p, &l.presample, true, nullptr); break;
    default: break;
    }
    return commandDone;
}

int32_t cmdZ2(ZorvScriptParser& p, int32_t)
{
    help(p, "Executes Zorv 2.x script block");
    ObjectHolder* group = p.currentObjectHolder();
    if (p.isExecuting() && group && group->objectSource()) {
        p.reportError(kMsgGroupHasObjectSet);
        return commandDone;
    }
    ParserInterface* reader = p.currentReader();
    // Text input: the block is found with the previous version's own rules,
    // whose comment lines may hold a lone quote. Binary input and describe
    // mode take the block as the language reads it.
    if (p.isDescribeMode() || !reader || p.currentReaderIndex() == parseModeBinary) {
        p.readCodeBlock();
        return commandConsumedBlock;
    }
    const char*& cursor = reader->cursor();
    TextScanner::skipBlanks(&reader->error(), cursor);
    const char* end = Z2ScriptImporter::findBlockEnd(cursor);
    if (!p.isOk()) return commandConsumedBlock;
    if (!end) {
        if (*cursor == '{') {
            reader->setError(nullptr, parseUnexpectedEndOfFile, cursor);
            return commandConsumedBlock;
        }
        p.readCodeBlock();   // reports what stands in place of the block
        return commandConsumedBlock;
    }
    const char* after = end + 1;
    if (p.isExecuting()) {
        reader->setCursor(cursor + 1);
        Z2ScriptImporter::of(p)->run(end);
        if (!p.isOk()) return commandConsumedBlock;
    }
    reader->setCursor(after);
    return commandConsumedBlock;
}

Scene* sceneOf(ZorvScriptParser& p)
{
    zinstance* instance = parserInstance(&p);
    return instance ? dynamic_cast<Scene*>(instance->scene()) : nullptr;
}

Scene* renderScene(ZorvScriptParser& p)
{
    Scene* scene = sceneOf(p);
    if (!scene && p.isExecuting()) p.reportError("No render scene");
    return scene;
}
