// zorv3l_64: starts the engine from a command line. It loads the engine
// library, makes one instance without a listener and sends the single "zorv"
// command with the program's arguments (each in double quotes) and mode
// 0x100, which restarts the instance on the engine's own console and window
// layer; the engine then runs its command line inside that one parse.
//
// "-l dir" names the folder of the engine library; without it (or when it
// holds none) the program's own folder and then the current directory are
// tried. The program's folder comes first so that a library planted in
// whatever directory the user happens to work in cannot take its place.
#include <limits.h>
#include <malloc.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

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

bool loadFromCurrentDirectory() {
    char dir[PATH_MAX];
    if (!getcwd(dir, sizeof dir)) return false;
    return Zorv::Host::loadEngine(dir);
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

}  // namespace

int runLauncher(int argc, char** argv) {
    std::string commandText;
    for (int i = 1; i < argc; ++i) {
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
    if (!Zorv::Host::isLoaded()) loadFromCurrentDirectory();

    HostInstance* instance = Zorv::Host::isLoaded() ? Zorv::Host::newHostInstance() : nullptr;
    if (instance) {
        Zorv::setListener(instance, nullptr);
        instance = Zorv::Host::linkNewInstance(instance);
    }
    if (!instance) {
        reportNoEngine();
        return 1;   // "any other failure" of the documented exit statuses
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
    return runLauncher(argc, argv);
}
