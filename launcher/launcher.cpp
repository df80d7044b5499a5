// zorv3l_64: starts the engine from a command line. It loads the engine
// library, makes one instance without a listener and sends the single "zorv"
// command with the program's arguments (each in double quotes) and mode
// 0x100, which restarts the instance on the engine's own console and window
// layer; the engine then runs its command line inside that one parse.
//
// "-l dir" names the folder of the engine library; without it (or when it
// holds none) the program's own folder is tried, and nothing else: never
// the current folder, where a library planted in whatever directory the
// user happens to work in would run its code on load ("-l ." asks for the
// current folder on purpose).
//
// What the scripts may touch is the launcher's to widen, never a script's:
// the options --allow-read DIR, --allow-write DIR, --allow-net[=HOSTS],
// --unrestricted-io, --lws-scripts and --max-output SIZE are taken here (ZorvInstanceAllowIo)
// and not passed on, and
// so are the folders the command line names: a scene file's folder may be
// read, the folder of --output and --gi-cache written.
#include <limits.h>
#include <malloc.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "client/commandbuffer.h"
#include "client/enginehost.h"
#include "client/events.h"

namespace {

const int32_t kZorvCommand = 31;
// Mode 0 with the flag that gives the restarted instance the engine's own
// console and windows.
const double kZorvModeOwnConsole = 256;

void reportNoEngine() {
    fputs("!!! Unable to load Zorv library (use -l zorvLibDir/ option)\n", stdout);
    // Waiting only makes sense for a person at a terminal: a pipe, a file
    // or a scheduler's log gets neither the prompt nor the wait.
    if (isatty(fileno(stdin)) && isatty(fileno(stdout))) {
        fputs("    Press enter to continue\n", stdout);
        fflush(stdout);
        char line[4];
        if (!fgets(line, sizeof line, stdin)) return;
    }
    fflush(stdout);
}

bool loadFromProgramFolder() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = 0;
    char* slash = strrchr(path, '/');
    if (!slash) return false;
    slash[1] = 0;
    return Zorv::Host::loadEngine(path);
}

// The folder part of a file name ("." for a bare name): a scene file's own
// folder, whatever its name holds ("~/#pack/scene.zs" gives "~/#pack").
std::string folderOf(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

// The folder of an output pattern (--output, --gi-cache): the folder above
// its first frame-number run (out/shot_####/x.exr gives out). Only these
// names are patterns; a scene file's '#' is part of its name.
std::string patternFolderOf(const std::string& pattern) { return folderOf(pattern.substr(0, pattern.find('#'))); }

// The missing folders above an output folder the command line names
// (--output /tmp/a/b/x.png names b: a and the folders before it), made as
// the user's own, so that the engine, which makes the folder itself and
// writes only below it, finds a place for it. A name beginning with '.' is
// not made (the engine then says why it writes nothing there).
void makeFoldersAbove(const std::string& folder) {
    for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1)) {
        const std::string above = folder.substr(0, at);
        const size_t slash = above.find_last_of('/');
        const std::string last = above.substr(slash == std::string::npos ? 0 : slash + 1);
        if (last.empty() || last == "." || last == "..") continue;
        struct stat info;
        if (stat(above.c_str(), &info) == 0) continue;
        if (last[0] == '.' || mkdir(above.c_str(), 0777) != 0) return;
    }
}

struct IoGrant {
    int mode;
    std::string path;
    const char* option;   // the user's option, null for a folder the command line names
};

// Options of the engine's command line that take a value.
bool takesValue(const char* arg) {
    static const char* const withValue[] = {"-c", "-l", "--frames", "--frame", "--threads", "--output",
                                            "--region", "--gi-cache"};
    for (const char* o : withValue)
        if (!strcmp(arg, o)) return true;
    return false;
}

// Signals that end a run, caught while the engine's console does not watch
// for them: before it has started (loading the engine) and after it has
// ended (unloading it). Without this, the default action would end the
// process with 128 + N and no line that says why.
volatile sig_atomic_t gSignal = 0;

extern "C" void onLauncherSignal(int signal) {
    // A second request to end the run ends the process at once, as in the engine.
    if ((signal == SIGTERM || signal == SIGHUP) && gSignal == signal) {
        ::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    if (!gSignal) gSignal = signal;
}

void watchSignals() {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onLauncherSignal;
    sigemptyset(&action.sa_mask);
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
        sigaddset(&set, signal);
        // Ctrl+C, Ctrl+\ and the hang-up ignored on entry stay ignored for
        // the whole run (and the engine's console leaves them so): a shell
        // starts a background job that way, and nohup a run that is to
        // outlive its terminal. A request to end (SIGTERM) always ends it.
        struct sigaction entry;
        if (signal != SIGTERM && sigaction(signal, nullptr, &entry) == 0 && !(entry.sa_flags & SA_SIGINFO) &&
            entry.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
    // A launcher started with them blocked (a job starter's mask is
    // inherited) would otherwise never see a Ctrl+C or a request to end.
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// The engine's line for a signal that broke the run off, and its status.
int endBySignal(int signal) {
    if (signal == SIGINT)
        printf("!!! Script parsing interrupted by user.\n");
    else
        printf("!!! Script parsing ended by %s (signal %d).\n",
               signal == SIGTERM ? "SIGTERM" : signal == SIGHUP ? "SIGHUP" : "SIGQUIT", signal);
    fflush(stdout);
    return 128 + signal;
}

}  // namespace

int runLauncher(int argc, char** argv) {
    std::string commandText;
    std::vector<IoGrant> grants;
    for (int i = 1; i < argc; ++i) {
        const bool widening = !strcmp(argv[i], "--allow-read") || !strcmp(argv[i], "--allow-write");
        if (widening) {
            if (i + 1 >= argc || !*argv[i + 1]) {
                printf("!!! Option %s needs a folder (try -h)\n", argv[i]);
                fflush(stdout);
                return 2;
            }
            grants.push_back({argv[i][8] == 'r' ? 0 : 1, argv[i + 1], argv[i]});
            ++i;
            continue;
        }
        // "--allow-net" lets the scripts reach every host, "--allow-net=A,B"
        // only those (a separate value would be taken for the scene's name).
        if (!strcmp(argv[i], "--allow-net") || !strncmp(argv[i], "--allow-net=", 12)) {
            const char* hosts = argv[i][11] == '=' ? argv[i] + 12 : "";
            if (argv[i][11] == '=' && !strpbrk(hosts, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
                printf("!!! Option --allow-net= needs host names, as in --allow-net=example.org,10.0.0.5 (try -h)\n");
                fflush(stdout);
                return 2;
            }
            grants.push_back({4, hosts, "--allow-net"});
            continue;
        }
        // What the scripts may write in all (ZorvInstanceAllowIo mode 6).
        if (!strcmp(argv[i], "--max-output")) {
            if (i + 1 >= argc || !*argv[i + 1]) {
                printf("!!! Option --max-output needs a size, as in --max-output 500M or --max-output unlimited "
                       "(try -h)\n");
                fflush(stdout);
                return 2;
            }
            grants.push_back({6, argv[i + 1], argv[i]});
            ++i;
            continue;
        }
        if (!strcmp(argv[i], "--unrestricted-io") || !strcmp(argv[i], "--lws-scripts")) {
            grants.push_back({argv[i][2] == 'u' ? 2 : 3, std::string(), argv[i]});
            continue;
        }
        // The folders the command line names itself.
        // (The output folders are written as the current folder is: new
        // files, and the scene's own kinds of output replaced.)
        if ((!strcmp(argv[i], "--output") || !strcmp(argv[i], "--gi-cache")) && i + 1 < argc)
            grants.push_back({5, patternFolderOf(argv[i + 1]), nullptr});
        else if (argv[i][0] != '-' && (i == 1 || !takesValue(argv[i - 1])))
            grants.push_back({0, folderOf(argv[i]), nullptr});
        if (!strcmp(argv[i], "-l")) {
            // The next argument is the library folder; the first that loads wins.
            if (i + 1 < argc) {
                if (!Zorv::Host::isLoaded()) Zorv::Host::loadEngine(argv[i + 1]);
            }
            ++i;
            continue;
        }
        // Quotes are the engine's argument delimiters and there is no escape
        // for them, so such an argument cannot be passed on intact.
        if (strchr(argv[i], '"')) {
            printf("!!! Argument cannot be passed on (it contains a double quote): %s\n", argv[i]);
            printf("!!! Write strings in single quotes, as in -c \"echo 'hi';\" (see -h)\n");
            fflush(stdout);
            Zorv::Host::unloadEngine();
            return 2;
        }
        commandText += " \"";
        commandText += argv[i];
        commandText += '"';
    }
    if (!Zorv::Host::isLoaded()) loadFromProgramFolder();

    HostInstance* instance = Zorv::Host::isLoaded() ? Zorv::Host::newHostInstance() : nullptr;
    if (instance) {
        Zorv::setListener(instance, nullptr);
        instance = Zorv::Host::linkNewInstance(instance);
    }
    if (!instance) {
        reportNoEngine();
        if (gSignal) return endBySignal(gSignal);   // Ctrl+C at its prompt
        return 1;   // "any other failure" of the documented exit statuses
    }
    // An engine library without I/O limits takes none of this: nothing to
    // widen there, but the user who asked is told.
    // A listing of existing frames writes nothing: it makes no folder.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (!strcmp(argv[i], "--list-existing")) listing = true;
    for (const IoGrant& g : grants) {
        if (g.mode == 5 && !gSignal && !listing) makeFoldersAbove(g.path);
        if (!Zorv::Host::allowIo(instance, g.mode, g.path.empty() ? nullptr : g.path.c_str()) && g.option) {
            if (g.mode == 6) {
                // A size it cannot read is the user's mistake, not a limit lifted.
                printf("!!! Option --max-output takes a size such as 500M, 4G or unlimited, not '%s' (try -h)\n",
                       g.path.c_str());
                fflush(stdout);
                Zorv::Host::releaseInstance(instance);
                return 2;
            }
            printf("**! The engine library does not take %s\n", g.option);
            fflush(stdout);
        }
    }
    if (gSignal) {
        // Broken off before the run began: it does not begin.
        Zorv::Host::releaseInstance(instance);
        return endBySignal(gSignal);
    }
    int32_t error;
    {
        Zorv::CommandBinaryBuffer buffer(instance);
        buffer.addEnum(kZorvCommand, "zorv");
        buffer.addString(commandText.c_str());
        buffer.addNumber(kZorvModeOwnConsole);
        buffer.parse();
        error = buffer.error();
    }
    // The engine's own account of the run (a failed save, a missing input,
    // a break by a signal, ...): an engine that keeps none answers 0.
    const LibraryOps* ops = Zorv::libraryHost()->libraryOps;
    const int32_t status = ops && ops->getInfoInt ? ops->getInfoInt(ZORV_INFO_EXIT_STATUS) : 0;
    // The only instance, and the engine was loaded implicitly: this also
    // shuts the engine down and unloads it.
    Zorv::Host::releaseInstance(instance);
    // A signal the engine did not see (it came after its console had
    // closed) still ends the run with its line and status.
    if (gSignal && !(status > 128 && status < 256)) return endBySignal(gSignal);
    if (status > 0 && status < 256) return status;
    return error ? 1 : 0;
}

int main(int argc, char** argv) {
    // Blocks of a megabyte and more get mappings of their own, given back to
    // the system when freed. By default the C library raises that bound after
    // the first such block is freed (up to 32 MB), and the big scratch arrays
    // a render makes and frees (a scene import's, the octree builds') then
    // stay in its heap for the rest of the run: on a large mesh that was some
    // 65 MB of the peak. Small blocks are not affected.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    watchSignals();
    return runLauncher(argc, argv);
}
