// Start-up shared by the benchmarks that render through the console
// launcher: the image modules (to read the renders back), the folder that
// holds the launcher and the engine library, a scratch folder, and one
// render with its wall time, CPU time and peak memory.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>

#include "core/module.h"
#include "image/imageio.h"

namespace benchrun {

// Registers the image codecs; false when the modules do not start.
inline bool startImageModules()
{
    ModuleSet* t = engineModuleSet();
    std::memset(t, 0, sizeof *t);
    registerImageioModule();
    return t->init(nullptr);
}

// The folder of this program (where the launcher and the engine library
// are built); empty when it cannot be read.
inline std::string programFolder()
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return std::string();
    self[n] = 0;
    const std::string path = self;
    return path.substr(0, path.rfind('/'));
}

// A new folder under /tmp named from the prefix; empty on failure.
inline std::string scratchFolder(const std::string& prefix)
{
    std::string templ = "/tmp/" + prefix + "XXXXXX";
    return mkdtemp(&templ[0]) ? templ : std::string();
}

struct Run {
    bool ok = false;
    double wall = 0, cpu = 0, peakMb = 0;
};

// Runs the launcher in `bin` on the script with its output in `log`, with
// the options given before the script.
inline Run render(const std::string& bin, const std::string& script, const std::string& log,
                  const std::vector<std::string>& options = {})
{
    const std::string launcher = bin + "/zorv3l_64", lib = bin + "/";
    Run r;
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<char*> args{const_cast<char*>(launcher.c_str()), const_cast<char*>("-l"),
                            const_cast<char*>(lib.c_str())};
    for (const std::string& o : options) args.push_back(const_cast<char*>(o.c_str()));
    args.push_back(const_cast<char*>(script.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        if (fd >= 0) dup2(fd, 1), dup2(fd, 2);
        if (in >= 0) dup2(in, 0);
        execv(launcher.c_str(), args.data());
        _exit(127);
    }
    int status = 0;
    struct rusage use;
    std::memset(&use, 0, sizeof use);
    if (wait4(pid, &status, 0, &use) != pid) return r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.cpu = double(use.ru_utime.tv_sec) + double(use.ru_stime.tv_sec) +
            1e-6 * double(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
    r.peakMb = double(use.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

}  // namespace benchrun
