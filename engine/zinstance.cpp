#include "engine/zinstance.h"
#include "engine/lightwavehost.h"

#include <errno.h>   // program_invocation_short_name
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "abi/libraryhost.h"
#include "core/cextfs.h"
#include "core/module.h"
#include "core/ranmar.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "core/threads.h"
#include "engine/commandset.h"
#include "engine/nametemplates.h"
#include "engine/rendersettings.h"
#include "engine/script/includer.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zmain.h"
#include "gui/platform.h"
#include "image/bitmap.h"
#include "image/bitmapholder.h"
#include "gui/pxframe.h"

extern char** environ;

int32_t clampThreadCount(int32_t requested, int32_t processors) {
    int32_t n = requested == 0 ? processors : requested;
    if (n > zinstance::maxThreadCount) n = zinstance::maxThreadCount;
    if (n < 1) n = 1;
    return n;
}

void splitCommandLine(const char* text, dlister<char>& out) {
    out.append(strdup("zorv"));
    if (!text) return;
    const char* p = text;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (;;) {
        while (blank(*p)) ++p;
        if (!*p) break;
        char* arg = static_cast<char*>(std::malloc(std::strlen(p) + 1));
        if (!arg) return;
        size_t n = 0;
        bool quoted = false;
        for (; *p && (quoted || !blank(*p)); ++p) {
            if (*p == '"')
                quoted = !quoted;
            else
                arg[n++] = *p;
        }
        arg[n] = 0;
        out.append(arg);
    }
}

bool spawnOpenUrl(const char* text) {
    if (!text || !*text) return false;
    // An argument vector, never a shell: the text reaches xdg-open as one
    // argument whatever characters it holds.
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(text), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// ---------------------------------------------------------------- child registry

struct zinstance::ChildRegistry {
    std::mutex lock;
    dlister<zinstance> children;
    LightSemaphore done;   // released by a child's thread once the child is gone
    int32_t running = 0;   // child threads started and not yet waited for
};

// "-p" arguments (from the second on) go to the platform without their two
// characters before a command line is processed; the processing skips them.
static void applyPlatformOptions(MultBase* platform, const dlister<char>& args) {
    if (!platform) return;
    bool first = true;
    for (const char* a : args) {
        if (!first && a && a[0] == '-' && a[1] == 'p') platform->setOption(a + 2);
        first = false;
    }
}

namespace {

// The child instances running now (see zinstance::kMaxChildInstances).
std::atomic<uint32_t> runningChildren{0};
thread_local bool childLimitRefused = false;

bool takeChildSlot() {
    uint32_t now = runningChildren.load();
    do {
        if (now >= zinstance::kMaxChildInstances) {
            childLimitRefused = true;
            return false;
        }
    } while (!runningChildren.compare_exchange_weak(now, now + 1));
    return true;
}

void releaseChildSlot() { runningChildren.fetch_sub(1); }

}  // namespace

bool zinstance::takeChildLimitRefusal() {
    const bool refused = childLimitRefused;
    childLimitRefused = false;
    return refused;
}

// Runs a child instance: on this thread (mode 1) or on a worker (mode 2).
// It holds one of the child slots (takeChildSlot) until it ends.
class zorv_respawner : public ez_runable {
public:
    zinstance* parent = nullptr;
    OwnedString commandLine;
    uint32_t mode = 0;
    LightSemaphore* registered = nullptr;   // the parent's, mode 2
    PGTextStream* output = nullptr;          // counted
    PXFrame* frame = nullptr;                // counted
    bool selfOwned = false;                  // a threaded job deletes itself

    void run(int) override {
        dlister<char> args;
        splitCommandLine(commandLine.c_str(), args);
        applyPlatformOptions(parent->platform(), args);
        const bool threaded = (mode & 0xFF) == 2;
        {
            zinstance child(parent->platform(), parent->textFactory(), threaded ? output : nullptr,
                            parent->windowFactory(), frame, parent);
            child.completeDefaults();
            child.reset(0);
            // A child that a scene file started runs the scene's command line.
            child.startedByScene = parent->runningSceneFile();
            if (threaded) parent->registerChild(&child);
            if (registered) registered->signal();
            registered = nullptr;
            const size_t argc = args.count();
            char** argv = reinterpret_cast<char**>(args.toArray());
            // The parent's failures noted so far stay its own: the child's
            // run takes only what it notes itself.
            const uint32_t parentNotes = threaded ? 0 : farm::takeFailures();
            if (argv) child.z_main(static_cast<int32_t>(argc), argv);
            std::free(argv);
            if (!threaded) farm::noteFailure(parentNotes);
            // A child's failure is its parent's: the statement that started
            // it (mode 1) or the parent's run (mode 2) fails.
            if (const int32_t status = child.commandLineStatus()) {
                if (threaded) ++parent->failedThreadedChildren;
                else parent->childStatus = status;
            }
            if (threaded) parent->unregisterChild(&child);
        }
        for (char* a : args) std::free(a);
        if (output) output->release();
        if (frame) frame->release();
        output = nullptr;
        frame = nullptr;
        releaseChildSlot();
        // A threaded job is its own owner; the group releases the parent's
        // semaphore once this returns.
        if (selfOwned) delete this;
    }
};

// ---------------------------------------------------------------- construction

zinstance::zinstance(MultBase* platform, PTBase* textFactory, PGTextStream* output, PXBase* windowFactory,
                     PXFrame* frame, zinstance* parent) {
    construct(platform, textFactory, output, windowFactory, frame, parent);
}

zinstance::zinstance(zinstance* parent, uint32_t flags) {
    construct(parent ? parent->platformObject : nullptr, parent ? parent->texts : nullptr,
              parent ? parent->logStream : nullptr, parent ? parent->windows : nullptr, nullptr, parent);
    instanceFlags = (flags & flagShareSettings) | (instanceFlags & flagNoPlatformOpen);
    completeDefaults();
    reset(parent ? parent->threads : 0);
}

void zinstance::construct(MultBase* platform, PTBase* textFactory, PGTextStream* output,
                          PXBase* windowFactory, PXFrame* frame, zinstance* parent) {
    parentInstance = parent;
    libraryHostSlot = nullptr;
    registry = nullptr;
    platformObject = platform;
    windows = nullptr;
    texts = nullptr;
    ownConsole = nullptr;
    previewFrame = nullptr;
    outputStream = nullptr;
    logStream = nullptr;
    renderSettings = nullptr;
    renderScene = nullptr;
    animationScene = nullptr;
    paths = nullptr;
    globalSymbols = nullptr;
    scriptHost = new (std::nothrow) InstanceScriptHost(this);
    generator = nullptr;
    uniqueCounter = 1;
    threads = 1;
    // A child of a remote user's instance is the remote user's too.
    instanceFlags = parent ? parent->instanceFlags & flagNoPlatformOpen : 0;
    debug = 0;
    debugTest = 0.0f;
    lastCommandLineFailed = false;
    // A child may do what its parent may; a new instance what the host's
    // environment allows.
    if (parent) io.copyFrom(parent->io);
    else io.readEnvironment();
    // The group the threads module (slot 7) would make (its newGroup is
    // newThreadGroup). A host's integration module (slot 9) is not asked for
    // threads of its own: nothing takes them.
    workers = newThreadGroup();
    setOutput(output);
    setFrame(frame);
    windows = windowFactory;
    texts = textFactory;
}

void zinstance::waitForThreadedChildren() {
    if (registry) {
        bool told = false;
        for (;;) {
            int32_t running;
            {
                std::lock_guard<std::mutex> lk(registry->lock);
                running = registry->running;
            }
            if (running <= 0) break;
            if (!told && logStream) {
                logStream->print("*** Waiting for child threads to finish...").endl(1);
                told = true;
            }
            registry->done.wait();
            std::lock_guard<std::mutex> lk(registry->lock);
            --registry->running;
        }
    }
}

zinstance::~zinstance() {
    // Children may share the settings and write to streams of this instance:
    // they must be gone before any of it is freed.
    waitForThreadedChildren();
    if (renderScene) renderScene->finish(0, 0);
    freeScenes();
    delete engineList;
    engineList = nullptr;
    delete globalSymbols;
    globalSymbols = nullptr;
    delete scriptHost;
    scriptHost = nullptr;
    delete paths;
    paths = nullptr;
    delete generator;
    generator = nullptr;
    if (!(instanceFlags & flagShareSettings)) delete renderSettings;
    renderSettings = nullptr;
    if (logStream != outputStream) {
        if (outputStream) outputStream->retain();
        if (logStream) logStream->release();
        logStream = outputStream;
    }
    setFrame(nullptr);
    if ((instanceFlags & flagRegistered) && parentInstance) parentInstance->unregisterChild(this);
    setOutput(nullptr);
    delete workers;
    delete registry;
    // Last: the streams it made hold no count on it.
    if (ownConsole) ownConsole->release();
}

void zinstance::setComputeEngines(ComputeEngineSeam* list) {
    if (list == engineList) return;
    delete engineList;
    engineList = list;
}

void zinstance::freeScenes() {
    // Background renders may read the animated scene: they end first.
    if (renderScene) renderScene->stopBackgroundWork();
    delete animationScene;
    animationScene = nullptr;
    delete renderScene;
    renderScene = nullptr;
}

void zinstance::setOutput(PGTextStream* stream) {
    if (stream) {
        stream->retain();
        stream->retain();
    }
    PGTextStream* oldOut = outputStream;
    PGTextStream* oldLog = logStream;
    outputStream = stream;
    logStream = stream;
    if (oldOut) oldOut->release();
    if (oldLog) oldLog->release();
}

void zinstance::setLogStream(PGTextStream* stream) {
    if (stream) stream->retain();
    PGTextStream* old = logStream;
    logStream = stream;
    if (old) old->release();
}

void zinstance::setFrame(PXFrame* frame) {
    if (frame) frame->retain();
    PXFrame* old = previewFrame;
    previewFrame = frame;
    if (old) old->release();
}

void zinstance::setFactories(PTBase* textFactory, PXBase* windowFactory) {
    texts = textFactory;
    windows = windowFactory;
}

void zinstance::completeDefaults() {
    if (!previewFrame && windows) setFrame(windows->newFrame());
    if (!outputStream && texts) setOutput(texts->createStandardStream());
}

const char* zinstance::libraryDirectory() const {
    if (!libraryHostSlot || !*libraryHostSlot) return nullptr;
    return (*libraryHostSlot)->libraryDir;
}

ModuleSet* zinstance::modules() { return engineModuleSet(); }

void zinstance::reset(int32_t count) {
    completeDefaults();
    freeScenes();
    threads = clampThreadCount(count, processorCount());
    debug = 0;
    debugTest = 0.0f;
    uniqueCounter = 1;
    delete generator;
    generator = new (std::nothrow) RanmarGenerator();
    if (ModuleSet* table = modules())
        for (module* m : table->slots)
            if (m) m->hook();
    delete paths;
    paths = new (std::nothrow) PathList(this);
    // Emptied in place: a parser of this instance (the library instance's, or
    // the one whose command restarted it) keeps the table across the reset.
    if (globalSymbols) globalSymbols->clear();
    else globalSymbols = new (std::nothrow) SymbolHolder(SymbolBaseHolder::kindGlobal);
    if ((instanceFlags & flagShareSettings) && parentInstance) {
        renderSettings = parentInstance->renderSettings;
    } else {
        delete renderSettings;
        renderSettings = new (std::nothrow) RenderSettings();
    }
    renderScene = SceneSeam::create(this);
    animationScene = AnimSceneSeam::create(this);
}

void zinstance::resetScene() {
    freeScenes();
    renderScene = SceneSeam::create(this);
    animationScene = AnimSceneSeam::create(this);
}

void zinstance::setThreads(int32_t count) {
    if (renderScene) renderScene->threadsChanging(true);
    threads = clampThreadCount(count, processorCount());
    if (renderScene) renderScene->threadsChanging(false);
}

// ---------------------------------------------------------------- running scripts

int32_t zinstance::z_main(int32_t argc, char** argv) {
    const bool launcher = job.lines;
    farm::takeScriptExit();
    int32_t status = processCommandLine(*this, argc, argv);
    // "exit N;" is the run's status unless the run failed on its own.
    const int32_t asked = farm::takeScriptExit();
    if (status == farm::exitOk && asked > 0) status = asked;
    lastCommandLineFailed = status != 0;
    lastCommandLineStatus = status;
    if (launcher) farm::setLastExitStatus(status);
    if ((debug & debugQuits) && logStream) logStream->print("DBG z_main() quits").endl(1);
    return 0;
}

int32_t zinstance::loadLightWaveScene(const char* text, const char* name) {
    return animationScene ? animationScene->loadScene(text, name) : 0;
}

LightWaveHostModule* zinstance::lightWavePortModule() {
    ModuleSet* table = modules();
    auto* host = table ? dynamic_cast<LightWaveHostModule*>(table->slots[moduleSlotIntegration]) : nullptr;
    if (!host) return nullptr;
    // The records the engine hands a host, by size: motion.
    const uint32_t sizes[] = {uint32_t(sizeof(LwHostMotion))};
    if (host->link(sizes, 1) > 0) return host;
    if ((debug & 2) && logStream) logStream->print("DBG LightWave host module refused the link").endl(1);
    return nullptr;
}

int32_t zinstance::interactive() {
    ZorvScriptParser parser(scriptHost);
    attachEngineCommandSet(parser);
    // The prompt names the parser's current group and the render view; an
    // instance gets a view of its own only from the render pipeline.
    auto prompt = [](ZorvScriptParser& p, OwnedString& out) {
        TemplateContext context;
        context.hasGroup = p.currentObjectHolder() != nullptr;
        promptText(out, context);
    };
    int32_t statements = 0, lines = 0;
    parser.interactiveLoop(prompt, &statements, &lines);
    // Input that delivered lines was available even when they ran nothing.
    return lines > 0 && statements < 1 ? 1 : statements;
}

int32_t zinstance::executeText(const char* text, const char* name) {
    ZorvScriptParser parser(scriptHost);
    attachEngineCommandSet(parser);
    return parser.parse(text, name, parseModeExprText);
}

namespace {

// The folder part of a script's path, ending in '/': "./" for a bare name,
// and nothing for a network name (an include there never fetches beside it).
std::string scriptFolderOf(const char* path) {
    if (!path || std::strstr(path, "://")) return std::string();
    const char* slash = std::strrchr(path, '/');
    return slash ? std::string(path, slash + 1) : std::string("./");
}

// Runs a script with its folder as the instance's script folder.
class ScriptFolderScope {
public:
    ScriptFolderScope(std::string& current, std::string folder) : current(current), saved(std::move(current)) {
        current = std::move(folder);
    }
    ~ScriptFolderScope() { current = std::move(saved); }
    ScriptFolderScope(const ScriptFolderScope&) = delete;
    ScriptFolderScope& operator=(const ScriptFolderScope&) = delete;

private:
    std::string& current;
    std::string saved;
};

}  // namespace

ScriptCommandContext*& includingParser() {
    static thread_local ScriptCommandContext* parser = nullptr;
    return parser;
}

namespace {

// Why a script file did not open: the system's reason for the name itself.
std::string scriptOpenFailure(const char* name) {
    struct stat st;
    if (!name || !*name) return "no file name";
    if (::stat(name, &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (::access(name, R_OK) != 0) return std::strerror(errno);
    return "it cannot be read";
}

// A device, a FIFO or a folder is never read as a script: /dev/zero would be
// read for ever, a FIFO blocks the open.
bool openableScript(const char* name) {
    const std::string problem = cextLocalFileProblem(name);
    return problem != "it is not a regular file" && problem != "it is a folder";
}

void reportScriptOpenFailure(PGTextStream* log, const char* name) {
    // An included file is the scene's to name: of a name outside the folders
    // it may read, whether it is a file, a folder or nothing is not told. The
    // scene the launcher was given keeps the system's reason.
    std::string why = includingParser() ? cextLocalFileProblem(name) : std::string();
    if (why != kOutsideReadFolders) why = scriptOpenFailure(name);
    // A script or an included file that is not there is a missing input.
    if (farm::isMissingFileReason(why)) farm::noteFailure(farm::missingInput);
    if (log) log->print("!!! Cannot open '").print(name ? name : "").print("': ").print(why.c_str()).endl(1);
}

}  // namespace

cext_stream* zinstance::openScript(const char* name, std::string& folder) {
    if (!name) return nullptr;
    const bool relative = *name && name[0] != '/' && !std::strstr(name, "://");
    if (relative && !scriptFolder.empty()) {
        const std::string beside = scriptFolder + name;
        cext_stream* s = openableScript(beside.c_str()) ? cextOpen(beside.c_str(), "rb") : nullptr;
        if ((debug & debugFileOpen) && logStream)
            logStream->print("DBG File '").print(beside.c_str()).print("' ").print(s ? "opened" : "failed to open").endl(1);
        if (s) {
            folder = scriptFolderOf(beside.c_str());
            return s;
        }
        // A FIFO or a device beside the script is what the name meant: its
        // failure says so (see reportScriptOpenFailure).
        if (cextLocalFileProblem(beside.c_str()) == "it is not a regular file") folder = beside;
    }
    OwnedString opened;
    cext_stream* s = paths ? paths->open(name, &opened) : openableScript(name) ? cextOpen(name, "rb") : nullptr;
    if ((debug & debugFileOpen) && logStream)
        logStream->print("DBG File '").print(name).print("' ").print(s ? "opened" : "failed to open").endl(1);
    if (s) folder = scriptFolderOf(opened.isEmpty() ? name : opened.c_str());
    return s;
}

int32_t zinstance::executeFile(const char* name) {
    std::string folder;
    cext_stream* s = openScript(name, folder);
    if (!s) {
        reportScriptOpenFailure(logStream, folder.empty() ? name : folder.c_str());
        return 1;
    }
    int32_t r;
    {
        ScriptFolderScope running(scriptFolder, std::move(folder));
        SceneFileScope scene(*this);
        ZorvScriptParser parser(scriptHost);
        attachEngineCommandSet(parser);
        // An included file works in its includer's group and names.
        if (ScriptCommandContext* includer = includingParser()) {
            includingParser() = nullptr;   // not for the files it includes in turn
            parser.adoptContext(*includer);
        }
        r = parser.parseStream(s, name, parseModeExprText);
        // A "stop" ends the file without a message of its own, and the
        // including script with it.
        ParserInterface* reader = parser.currentReader();
        if (r == 0 && reader && reader->error().code == parseSilentError) r = 1;
    }
    cextClose(s);
    return r;
}

int32_t zinstance::executeStream(cext_stream* stream, const char* name) {
    if (!stream) return 0;
    char magic[4];
    const size_t got = stream->read(magic, 4);
    const bool rewound = cextSeek(stream, 0, CEXT_SEEK_SET) == 0;
    if (got == 4 && std::memcmp(magic, "LWSC", 4) == 0) {
        // The whole scene as one text; a stream that cannot go back keeps
        // the four bytes already read.
        size_t size = 0, capacity = 65536;
        char* text = static_cast<char*>(std::malloc(capacity + 1));
        if (!text) return 0;
        if (!rewound) {
            std::memcpy(text, magic, 4);
            size = 4;
        }
        for (;;) {
            if (size == capacity) {
                char* grown = static_cast<char*>(std::realloc(text, capacity * 2 + 1));
                if (!grown) {
                    std::free(text);
                    return 0;
                }
                text = grown;
                capacity *= 2;
            }
            const size_t n = stream->read(text + size, capacity - size);
            if (n == 0) break;
            size += n;
        }
        text[size] = 0;
        const int32_t loaded = loadLightWaveScene(text, name);
        std::free(text);
        return loaded ? 2 : 0;
    }
    if (!rewound && got > 0) {
        if (logStream) logStream->print("!!! Cannot rewind '").print(name ? name : "").print("'").endl(1);
        return 0;
    }
    ZorvScriptParser parser(scriptHost);
    attachEngineCommandSet(parser);
    return parser.parseStream(stream, name, parseModeExprText) == 0 ? 1 : 0;
}

int32_t zinstance::executeStandardInput() {
    if (!logStream) return 1;
    cext_stream* input = nullptr;
    logStream->openCextStream(input, true);
    if (!input) return 1;
    int32_t r;
    {
        SceneFileScope scene(*this);
        ZorvScriptParser parser(scriptHost);
        attachEngineCommandSet(parser);
        r = parser.parseStream(input, "stdin", parseModeExprText);
    }
    logStream->closeCextStream(input);
    return r;
}

int32_t zinstance::executeFileBuffered(const char* name) {
    std::string folder;
    cext_stream* s = openScript(name, folder);
    if (!s) {
        reportScriptOpenFailure(logStream, folder.empty() ? name : folder.c_str());
        return 0;
    }
    if (cextfsm* fs = static_cast<cextfsm*>(cextfsModule())) {
        cext_stream* buffered = fs->createBufferedStream(s, 65536);
        if (buffered && buffered != s) {
            cextClose(s);
            s = buffered;
        }
    }
    int32_t r;
    {
        ScriptFolderScope running(scriptFolder, std::move(folder));
        SceneFileScope scene(*this);
        r = executeStream(s, name);
    }
    cextClose(s);
    return r;
}

std::string zinstance::findInput(const char* name) {
    if (!name || !*name || !paths) return name ? name : "";
    IoPolicy& policy = ioPolicy();
    PathList::Cursor cursor;
    PathList::startSearch(cursor, paths, name);
    // A device, FIFO or socket is refused wherever it is: when no place
    // holds a file, the first one met is the name taken, so that its open
    // says why nothing was read.
    std::string special;
    while (const char* candidate = PathList::next(cursor)) {
        if (std::strchr(candidate, ':')) break;   // a scheme or a drive: taken as written
        struct stat st;
        // Asked quietly: a candidate outside the folders the scripts may read
        // is passed over without a refusal, and nothing is learnt of it.
        if (policy.mayRead(candidate) && ::stat(candidate, &st) == 0 && S_ISREG(st.st_mode)) return candidate;
        if (special.empty() && ::stat(candidate, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            special = candidate;
    }
    return special.empty() ? std::string(name) : special;
}

cext_stream* zinstance::openFile(const char* name, const char* mode) {
    if (!name) return nullptr;
    cext_stream* s = mode ? cextOpen(name, mode) : (paths ? paths->open(name) : cextOpen(name, "rb"));
    if ((debug & debugFileOpen) && logStream)
        logStream->print("DBG File '").print(name).print("' ").print(s ? "opened" : "failed to open").endl(1);
    return s;
}

void zinstance::debugExecute(int32_t code, const char* text1, double number1, const char*, double)
{
    if (code == 1433) {
        // Negative numbers are taken in two's complement; others out of range as 0.
        uint64_t bits = 0;
        if (number1 >= 0.0 && number1 < 18446744073709551616.0) bits = uint64_t(number1);
        else if (number1 < 0.0 && number1 >= -9223372036854775808.0) bits = uint64_t(int64_t(number1));
        if (PGTextStream* l = log()) l->printInt32(__builtin_popcountll(bits)).endl(1);
    }
    if (code == 143 && previewFrame && renderScene) {
        // A drawing check: the picture, halved until it fits 1200 x 600,
        // drawn into the preview window 28 times over.
        Bitmap* picture = loadBitmapOnPath(text1, paths, BitmapConvertRequest{0, 0, 0, 0}, 0.0f);
        if (!picture) {
            if (PGTextStream* l = log())
                l->print("**! Cannot load '").print(text1 ? text1 : "").print("'").endl(1);
            return;
        }
        int32_t w = 0, h = 0;
        picture->getSize(w, h);
        while (w > 1200 || h > 600) {
            const int32_t before = w, high = h;
            picture->downsampleInPlace();
            picture->getSize(w, h);
            if (w >= before && h >= high) break;   // it could not shrink
        }
        renderScene->showInWindow(*picture, 28);
        delete picture;
    }
    // Without a preview window 143 has nothing to show.
}

uint32_t zinstance::clockMs() { return texts ? texts->clock() : PTBase(nullptr).clock(); }

void zinstance::waitMs(uint32_t ms) {
    if (texts)
        texts->sleep(static_cast<int32_t>(ms));
    else
        usleep(ms * 1000u);
}

IoPolicy& zinstance::ioPolicy() {
    if (!ioLibraryFolderSet) {
        if (const char* folder = libraryDirectory()) {
            io.setLibraryFolder(folder);
            ioLibraryFolderSet = true;
        }
    }
    return io;
}

bool zinstance::mayStartServers() {
    return ioPolicy().unrestricted() || !runningSceneFile();
}

bool zinstance::openUrl(const char* text) {
    if (instanceFlags & flagNoPlatformOpen) return false;
    if (!ioPolicy().mayStartPrograms()) {
        io.noteRefusal(std::string("Starting a program to open '") + (text ? text : "") +
                       "' is refused: this scene may not start programs (see --unrestricted-io)");
        return false;
    }
    return spawnOpenUrl(text);
}

// ---------------------------------------------------------------- children

bool zinstance::registerChild(zinstance* child) {
    if (!child) return false;
    if (!registry) registry = new (std::nothrow) ChildRegistry;
    if (!registry) return false;
    std::lock_guard<std::mutex> lk(registry->lock);
    if (!registry->children.append(child)) return false;
    child->instanceFlags |= flagRegistered;
    return true;
}

void zinstance::unregisterChild(zinstance* child) {
    if (!registry || !child) return;
    std::lock_guard<std::mutex> lk(registry->lock);
    if (dlistel* c = registry->children.find(child)) registry->children.remove(c);
    child->instanceFlags &= ~flagRegistered;
}

bool zinstance::hasChildren() {
    if (!registry) return false;
    std::lock_guard<std::mutex> lk(registry->lock);
    return registry->children.head != nullptr || registry->running > 0;
}

void zinstance::childStarting() {
    if (!registry) {
        registry = new (std::nothrow) ChildRegistry;
        if (!registry) return;
    }
    if (!registry->done.valid()) registry->done.init(0, 1 << 20);
    std::lock_guard<std::mutex> lk(registry->lock);
    ++registry->running;
}

LightSemaphore* zinstance::childDoneSemaphore() { return registry ? &registry->done : nullptr; }

PTBase* zinstance::consoleFactory() {
    // The platform makes the console factory: a terminal gets its own stream.
    if (!ownConsole) {
        ownConsole = platformObject ? platformObject->newPTBase() : new (std::nothrow) PTBase(platformObject);
        if (ownConsole) ownConsole->retain();
    }
    return ownConsole;
}

bool zinstance::respawn(const char* commandLine, uint32_t mode) {
    const uint32_t kind = mode & 0xFF;
    if (kind == 0) {
        setFrame(nullptr);
        setOutput(nullptr);
        dlister<char> args;
        splitCommandLine(commandLine, args);
        // Before the console is chosen, so that "-pstdio" and "-punicode0"
        // decide it.
        applyPlatformOptions(platformObject, args);
        if (mode & respawnOwnConsole) {
            // From here on text goes to standard output and Ctrl+C reaches
            // the scripts, and views open the toolkit's own windows (X11,
            // or off-screen frames without a display).
            if (PTBase* console = consoleFactory()) {
                texts = console;
                setOutput(console->currentStream());
            }
            if (PXBase* toolkit = platformObject ? platformObject->pxBase() : nullptr) windows = toolkit;
        }
        completeDefaults();
        reset(0);
        const size_t argc = args.count();
        char** argv = reinterpret_cast<char**>(args.toArray());
        // On the program's own console the usage names the program that
        // runs (the launcher), not the command that restarted the instance.
        if (argv && argc > 0 && (mode & respawnOwnConsole) && *program_invocation_short_name)
            argv[0] = program_invocation_short_name;
        // The launcher's command line reports its frames in lines of their own.
        job.lines = (mode & respawnOwnConsole) != 0;
        if (argv) z_main(static_cast<int32_t>(argc), argv);
        std::free(argv);
        for (char* a : args) std::free(a);
        return true;
    }
    if (kind != 1 && kind != 2) return false;
    if (!windows) return false;
    if (!takeChildSlot()) return false;
    PXFrame* frame = windows->newFrame();
    if (!frame) {
        releaseChildSlot();
        return false;
    }
    frame->retain();
    if (kind == 1) {
        zorv_respawner* job = new (std::nothrow) zorv_respawner;
        if (!job) {
            releaseChildSlot();
            frame->release();
            return false;
        }
        job->parent = this;
        job->commandLine.assign(commandLine);
        job->mode = mode;
        job->frame = frame;
        job->run(0);
        delete job;
        return true;
    }
    PGTextStream* out = texts ? texts->createStandardStream() : nullptr;
    if (!out || !workers) {
        releaseChildSlot();
        frame->release();
        return false;
    }
    out->retain();
    zorv_respawner* job = new (std::nothrow) zorv_respawner;
    LightSemaphore registered;
    if (!job || !registered.init(0, 1)) {
        releaseChildSlot();
        delete job;
        out->release();
        frame->release();
        return false;
    }
    job->parent = this;
    job->commandLine.assign(commandLine);
    job->mode = mode;
    job->output = out;
    job->frame = frame;
    job->registered = &registered;
    job->selfOwned = true;
    childStarting();
    if (!registry || !workers->startDetached(job, &registry->done, 1, 1)) {
        if (registry) {
            std::lock_guard<std::mutex> lk(registry->lock);
            --registry->running;
        }
        releaseChildSlot();
        delete job;
        out->release();
        frame->release();
        return false;
    }
    registered.wait();
    return true;
}
