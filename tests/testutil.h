// Small file helpers shared by the tests: whole-file reads and writes, a
// scratch folder of a test's own, and shell commands with their output.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <ftw.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace testutil {

inline bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline std::vector<uint8_t> readFile(const std::string& path)
{
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    uint8_t buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + got);
    std::fclose(f);
    return out;
}

// A folder of the test's own, zorv_<name>_XXXXXX in $TMPDIR (or /tmp), deleted with all it
// holds when the object goes or remove() is called. A test that entered it
// (enter) is back in the folder it came from before it is deleted.
class ScratchDir {
public:
    ScratchDir() = default;
    explicit ScratchDir(const std::string& name) { make(name); }
    ~ScratchDir() { remove(); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Makes a new folder (deleting one made before); false when it cannot.
    bool make(const std::string& name)
    {
        remove();
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/zorv_" + name + "_XXXXXX";
        if (!mkdtemp(&pattern[0])) return false;
        path_ = pattern;
        return true;
    }
    // Makes the folder the working directory until remove().
    bool enter()
    {
        char cwd[4096];
        if (path_.empty() || !getcwd(cwd, sizeof cwd)) return false;
        oldCwd_ = cwd;
        return chdir(path_.c_str()) == 0;
    }
    // Leaves the folder and deletes it with its contents; true when all went.
    bool remove()
    {
        bool ok = true;
        if (!oldCwd_.empty()) {
            ok = chdir(oldCwd_.c_str()) == 0;
            oldCwd_.clear();
        }
        if (path_.empty()) return ok;
        const auto unlinkOne = [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p) == 0 ? 0 : 1; };
        ok = nftw(path_.c_str(), unlinkOne, 16, FTW_DEPTH | FTW_PHYS) == 0 && ok;
        path_.clear();
        return ok;
    }

    const std::string& path() const { return path_; }
    // The path of `name` in the folder.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::string oldCwd_;
};

// What a command printed and its wait status.
struct RunResult {
    std::string out;
    int status = -1;
};

// Runs a shell command (fixed texts of the tests) and collects its standard
// output; the command redirects standard error itself where it wants it.
inline RunResult runShell(const std::string& command)
{
    RunResult r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    r.status = pclose(p);
    return r;
}

// A program's exit code from its wait status; -1 when a signal ended it.
inline int exitCode(int waitStatus)
{
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

// The folder of the build's deliverables, with a trailing '/' ("" when the
// test runs outside ctest).
inline std::string binDir()
{
    const char* bin = std::getenv("ZORV_BIN_DIR");
    return bin ? std::string(bin) + "/" : std::string();
}

// Runs the build's console launcher on its own engine library: `args` are
// shell words after "-l <bin>/", run from `cwd` (the caller's when empty),
// standard input from /dev/null and standard error with the output unless
// `redirects` says otherwise; `env` goes before the program ("DISPLAY=:5",
// "env -u DISPLAY").
inline RunResult runLauncher(const std::string& args, const std::string& cwd = "",
                             const std::string& redirects = "2>&1 </dev/null", const std::string& env = "")
{
    const std::string bin = binDir();
    if (bin.empty()) return RunResult{"ZORV_BIN_DIR is not set", -1};
    std::string cmd = cwd.empty() ? std::string() : "cd '" + cwd + "' && ";
    if (!env.empty()) cmd += env + " ";
    cmd += "'" + bin + ZORV_LAUNCHER_NAME "' -l '" + bin + "' " + args + " " + redirects;
    return runShell(cmd);
}


// Starts the launcher with `args` after "-l libDir" (a script, or options),
// its standard input from the descriptor `input` (-1: /dev/null), its
// standard output and error into a pipe whose reading end comes back in
// `output`. False when it could not be started.
inline bool spawnLauncher(const std::string& program, const std::string& libDir, const std::vector<std::string>& args,
                          int input, int& output, pid_t& pid)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("-l"),
                               const_cast<char*>(libDir.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    output = out[0];
    return true;
}

// Runs the launcher with `args` after "-l libDir" (a script, or options)
// with standard input from /dev/null, sends it `signal` (SIGINT unless told)
// once `marker` has appeared in its output, and collects the rest. `status`
// is the wait status; false when the launcher could not be started, the
// marker never came (the output is in `text` then) or the wait failed.
inline bool interruptLauncherAfter(const std::string& program, const std::string& libDir,
                                   const std::vector<std::string>& args, const std::string& marker, std::string& text,
                                   int& status, int signal = SIGINT)
{
    int output = -1;
    pid_t pid = 0;
    if (!spawnLauncher(program, libDir, args, -1, output, pid)) return false;
    FILE* from = fdopen(output, "r");
    if (!from) return false;
    char buf[512];
    while (text.find(marker) == std::string::npos && fgets(buf, sizeof buf, from)) text += buf;
    const bool seen = text.find(marker) != std::string::npos;
    kill(pid, signal);
    while (fgets(buf, sizeof buf, from)) text += buf;
    fclose(from);
    return waitpid(pid, &status, 0) == pid && seen;
}

// The same for a launcher run on one script.
inline bool interruptLauncherAfter(const std::string& program, const std::string& libDir, const std::string& script,
                                   const std::string& marker, std::string& text, int& status, int signal = SIGINT)
{
    return interruptLauncherAfter(program, libDir, std::vector<std::string>{script}, marker, text, status, signal);
}

// Scene text of the Cornell box at scenes/cornell.zs's size: its materials,
// the floor, the back wall and the red left wall, and with `closed` the
// ceiling and the green right wall too (no light, no camera).
inline std::string cornellWalls(bool closed)
{
    std::string t = "texture white, color, (0.75, 0.75, 0.75);\ntexture red, color, (0.75, 0.12, 0.1);\n";
    if (closed) t += "texture green, color, (0.12, 0.6, 0.15);\n";
    t += "surface whiteWall, diffuse, white;\nsurface redWall, diffuse, red;\n";
    if (closed) t += "surface greenWall, diffuse, green;\n";
    t += "blend solid, default;\nobjectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;\n";
    if (closed) t += "objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), whiteWall, solid;\n";
    t += "objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;\n"
         "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), redWall, solid;\n";
    if (closed) t += "objectAdd rectangle, (1, 0, -1), (0, 2, 0), (0, 0, 2), greenWall, solid;\n";
    return t;
}

// The Cornell box's short block: its five white faces.
inline std::string cornellShortBlock()
{
    return "objectAdd rectangle, (0.15, 0.6, -0.6), (0.55, 0, 0), (0, 0, 0.55), whiteWall, solid;\n"
           "objectAdd rectangle, (0.15, 0, -0.6), (0.55, 0, 0), (0, 0.6, 0), whiteWall, solid;\n"
           "objectAdd rectangle, (0.15, 0, -0.05), (0, 0.6, 0), (0.55, 0, 0), whiteWall, solid;\n"
           "objectAdd rectangle, (0.15, 0, -0.6), (0, 0.6, 0), (0, 0, 0.55), whiteWall, solid;\n"
           "objectAdd rectangle, (0.7, 0, -0.6), (0, 0, 0.55), (0, 0.6, 0), whiteWall, solid;\n";
}

}  // namespace testutil
