// The engine instance: one engine with its worker threads, random generator,
// global symbol table, render settings and scenes, and the
// text and preview factories it reports through.
//
// An instance is used by one thread at a time (the parsing thread); render
// work runs on its thread group. It can start child instances on the same
// thread or on a worker of its group; the child registry is the only
// structure a parent shares with the children it started, and destroying a
// parent waits for running children before anything they may use goes away.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

#include "core/containers.h"
#include "core/pathlist.h"
#include "engine/farmjob.h"
#include "engine/iopolicy.h"

struct LibraryHost;
struct ModuleSet;
struct RenderSettings;
class AnimSceneSeam;
class ComputeEngineSeam;
class EasyThreadsGroup;
class InstanceScriptHost;
class LightSemaphore;
class MultBase;
class PGTextStream;
class PTBase;
class PXBase;
class PXFrame;
class RanmarGenerator;
class SceneSeam;
class SymbolHolder;
class cext_stream;

// Thread count made usable: 0 means every logical processor; at most 512;
// below 1 (after the 0 rule) becomes 1.
int32_t clampThreadCount(int32_t requested, int32_t processors);

// Splits a command line into arguments with "zorv" as the first one; blanks
// separate, double quotes group (and are dropped).
void splitCommandLine(const char* text, dlister<char>& out);

// Opens a file or address with the desktop's default program (xdg-open, run
// with an argument vector, no shell). True when the program was started.
bool spawnOpenUrl(const char* text);

class LightWaveHostModule;

class zinstance : private PathListOwner {
public:
    // flagNoPlatformOpen: the instance serves a remote user, for whom nothing
    // may be opened on this desktop (openUrl refuses).
    enum : uint32_t { flagShareSettings = 1, flagRegistered = 2, flagNoPlatformOpen = 4 };
    enum : uint32_t { debugInput = 2, debugQuits = 4, debugLogFile = 8, debugFileOpen = 0x80 };
    // Respawn flag: the restarted instance writes to the engine's own console.
    enum : uint32_t { respawnOwnConsole = 0x100 };
    static constexpr int32_t maxThreadCount = 512;

    zinstance(MultBase* platform, PTBase* textFactory, PGTextStream* output, PXBase* windowFactory,
              PXFrame* frame, zinstance* parent);
    // A child on the parent's platform, writing to the parent's log, with the
    // parent's thread count; `flags` bit 0 shares the parent's settings.
    zinstance(zinstance* parent, uint32_t flags);
    virtual ~zinstance();
    zinstance(const zinstance&) = delete;
    zinstance& operator=(const zinstance&) = delete;

    virtual int32_t z_main(int32_t argc, char** argv);
    virtual ModuleSet* modules();
    virtual int32_t loadLightWaveScene(const char* text, const char* name);
    // The LightWave host module when a host filled the integration slot and
    // accepted the engine's record sizes; null otherwise.
    LightWaveHostModule* lightWavePortModule();
    virtual int32_t interactive();
    virtual int32_t executeText(const char* text, const char* name);
    virtual int32_t executeFile(const char* name);
    virtual int32_t executeStream(cext_stream* stream, const char* name);
    virtual int32_t executeFileBuffered(const char* name);
    // A script from the log stream's input view ("stdin"): 0 done, 1 failed.
    int32_t executeStandardInput();
    virtual void reset(int32_t threads);
    // Replaces the render and animation scenes by new empty ones.
    void resetScene();

    // Frame from the window factory and output from the text factory, where missing.
    void completeDefaults();
    // Opened through the search paths (no mode) or directly with the mode.
    cext_stream* openFile(const char* name, const char* mode);
    // A script file: a relative name is looked for beside the script file
    // that runs now first, then as `openFile` finds it. `folder` receives
    // the folder of the file opened, for the includes that file makes; on
    // failure, a device or FIFO beside the running script that the name
    // found (empty when none).
    cext_stream* openScript(const char* name, std::string& folder);
    uint32_t clockMs();
    // Where a relative name that a script reads is found: the first of the
    // scene file's folder, the current folder and the search path's folders
    // that holds a file the scripts may read (see core/pathlist.h); the name
    // as written when none does, or when it is absolute or has a scheme.
    std::string findInput(const char* name);
    // A numbered diagnostic: 143 shows a bitmap file (text 1) through a
    // debugging pass in the preview window (nothing without one), 1433
    // prints the number of set bits of number 1 as an unsigned 64-bit
    // integer; other codes do nothing.
    void debugExecute(int32_t code, const char* text1, double number1, const char* text2, double number2);
    void waitMs(uint32_t ms);
    bool openUrl(const char* text);
    void refusePlatformOpen() { instanceFlags |= flagNoPlatformOpen; }
    void setThreads(int32_t count);
    // Restarts this instance (mode low byte 0) or starts a child on this
    // thread (1) or on a new thread (2); bit 0x100 switches to the engine's
    // own console and windows.
    bool respawn(const char* commandLine, uint32_t mode);
    // True when the last command line run by z_main had a script, file or
    // "-c" text that failed.
    bool commandLineFailed() const { return lastCommandLineFailed; }
    // The exit status of the last command line run by z_main (0 done).
    int32_t commandLineStatus() const { return lastCommandLineStatus; }
    // The status of the child that respawn (mode 1) ran last, and the
    // number of threaded children (mode 2) that failed; each read once.
    int32_t takeChildStatus() { return std::exchange(childStatus, 0); }
    // Command lines running in this instance now (a script's "zorv ..., 3"
    // runs one inside another); processCommandLine counts them.
    int32_t commandLinesRunning = 0;
    int32_t takeFailedThreadedChildren() { return failedThreadedChildren.exchange(0); }
    // Waits until the threaded children this instance started are done.
    void waitForThreadedChildren();
    // True while the statement that runs comes from a scene file (a script
    // file, an included file, standard input with -s, a LightWave scene), or
    // this instance is a child that a scene file started. What a user passes
    // with -c, types at the console or sends through the client library is
    // not a scene file's.
    bool runningSceneFile() const { return sceneFileDepth > 0 || startedByScene; }
    // Whether the statement that runs may start a server: never a scene
    // file's, unless the user lifted the limits (--unrestricted-io).
    bool mayStartServers();
    // Counts a scene file running for the scope of the object.
    class SceneFileScope {
    public:
        explicit SceneFileScope(zinstance& i) : inst(i) { ++inst.sceneFileDepth; }
        ~SceneFileScope() { --inst.sceneFileDepth; }
        SceneFileScope(const SceneFileScope&) = delete;
        SceneFileScope& operator=(const SceneFileScope&) = delete;

    private:
        zinstance& inst;
    };
    // The render manager's requests of the command line (engine/farmjob.h).
    farm::Job& farmJob() { return job; }
    // The engine's own console: a text factory over standard input and
    // output, made on first use and kept until the instance goes.
    PTBase* consoleFactory();

    void setLibraryHostSlot(LibraryHost** slot) { libraryHostSlot = slot; }
    const char* libraryDirectory() const;

    // Child registry: the started count is raised before a child thread
    // starts; the child's thread releases the registry once it is done.
    bool registerChild(zinstance* child);
    void unregisterChild(zinstance* child);
    bool hasChildren();
    LightSemaphore* childDoneSemaphore();
    void childStarting();
    // The child instances `zorv` (modes 1 and 2) may have running at once in
    // the process: a self-calling scene grows no further.
    static constexpr uint32_t kMaxChildInstances = 64;
    // Whether the calling thread's last respawn was refused for that bound
    // (and forgets it).
    static bool takeChildLimitRefusal();

    PGTextStream* log() const { return logStream; }
    PGTextStream* output() const { return outputStream; }
    void setOutput(PGTextStream* stream);
    // The log alone (a log file's splitter); counted.
    void setLogStream(PGTextStream* stream);
    void setFrame(PXFrame* frame);
    PXFrame* frame() const { return previewFrame; }
    PTBase* textFactory() const { return texts; }
    PXBase* windowFactory() const { return windows; }
    void setFactories(PTBase* textFactory, PXBase* windowFactory);
    MultBase* platform() const { return platformObject; }
    zinstance* parent() const { return parentInstance; }
    EasyThreadsGroup* threadGroup() const { return workers; }
    int32_t threadCount() const { return threads; }
    RenderSettings* settings() const { return renderSettings; }
    SceneSeam* scene() const { return renderScene; }
    AnimSceneSeam* animScene() const { return animationScene; }
    // The compute-engine list (owned; set once by its maker, kept across resets).
    ComputeEngineSeam* computeEngines() const { return engineList; }
    void setComputeEngines(ComputeEngineSeam* list);
    PathList* searchPaths() const { return paths; }
    SymbolHolder* symbols() const { return globalSymbols; }
    // What this instance's script parsers see of it; null when memory ran out.
    InstanceScriptHost* parserHost() const { return scriptHost; }
    RanmarGenerator* random() const { return generator; }
    uint64_t nextUniqueValue() { return uniqueCounter++; }
    uint32_t flags() const { return instanceFlags; }
    uint32_t debugFlags() const { return debug; }
    void setDebugFlags(uint32_t f) { debug = f; }
    float debugTestValue() const { return debugTest; }
    void setDebugTestValue(float v) { debugTest = v; }
    // What its scripts may read, write and start (engine/iopolicy.h); the
    // library folder is added on first use.
    IoPolicy& ioPolicy();
    // Scripts named by "http:" or "ftp:" addresses run only when allowed.
    bool allowNetworkScripts = false;

private:
    friend class zorv_respawner;   // a child reports its status to its parent
    struct ChildRegistry;

    void construct(MultBase* platform, PTBase* textFactory, PGTextStream* output, PXBase* windowFactory,
                   PXFrame* frame, zinstance* parent);
    void freeScenes();
    uint32_t pathListDebugFlags() const override { return debug; }
    PGTextStream* pathListLog() override { return logStream; }
    std::string pathListSceneFolder() override { return scriptFolder; }

    zinstance* parentInstance;
    LibraryHost** libraryHostSlot;
    ChildRegistry* registry;
    MultBase* platformObject;
    PXBase* windows;
    PTBase* texts;
    PTBase* ownConsole;              // counted; the engine's console, made by consoleFactory
    PXFrame* previewFrame;           // counted
    PGTextStream* outputStream;      // counted
    PGTextStream* logStream;         // counted
    EasyThreadsGroup* workers;
    RenderSettings* renderSettings;  // owned unless shared with the parent
    SceneSeam* renderScene;
    AnimSceneSeam* animationScene;
    ComputeEngineSeam* engineList = nullptr;
    PathList* paths;
    SymbolHolder* globalSymbols;     // kept across resets: parsers hold it
    InstanceScriptHost* scriptHost;
    RanmarGenerator* generator;
    uint64_t uniqueCounter;
    int32_t threads;
    uint32_t instanceFlags;
    uint32_t debug;
    float debugTest;
    bool lastCommandLineFailed;
    int32_t lastCommandLineStatus = 0;
    int32_t childStatus = 0;
    std::atomic<int32_t> failedThreadedChildren{0};
    int32_t sceneFileDepth = 0;
    bool startedByScene = false;
    farm::Job job;
    IoPolicy io;
    bool ioLibraryFolderSet = false;
    // The folder of the script file running now, ending in '/' ("" when
    // none runs, or it came over the network).
    std::string scriptFolder;
};
