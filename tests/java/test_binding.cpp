// A real Java program (tests/java/java/BindingCheck.java, compiled by javac in
// the test build) against the client library's natives and the real engine
// library, one JVM per scenario. The JVM runs with -Xcheck:jni, which must
// print no warning; in the sanitizer tree the sanitizer runtime is preloaded,
// so a memory error in the natives fails the run. The engine's own console
// writes to the JVM's standard output, where the fallback cases are checked.
#include <errno.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct JvmRun {
    int status = -1;
    std::string out, err;
};

std::string env(const char* name) {
    const char* v = getenv(name);
    return v ? v : "";
}

// The client library of this build's width.
const char* const kClientLibrary = sizeof(void*) == 8 ? "zorv3c_64.so" : "zorv3c_32.so";

// Runs the program for one scenario and waits for it however long it takes
// (a JVM that never ends is reported by the test's own time-out in CTest).
JvmRun runScenario(const std::string& scenario) {
    JvmRun run;
    std::string java = env("ZORV_JAVA"), classpath = env("ZORV_JAVA_CLASSPATH"), bin = env("ZORV_BIN_DIR");
    if (java.empty() || access(java.c_str(), X_OK) != 0) {
        ADD_FAILURE() << "no JVM at '" << java << "': install openjdk-17-jdk-headless (tools/deps.sh)";
        return run;
    }
    if (bin.empty() || bin.back() != '/') bin += "/";
    // A crashing VM writes its report to /tmp, not into the source tree.
    std::vector<std::string> args = {java, "-Xcheck:jni", "-XX:ErrorFile=/tmp/zorv_java_error_%p.log", "-cp",
                                     classpath, "BindingCheck", scenario,
                                     bin + kClientLibrary, bin};
    // Where the kernel does not run the build's programs, the virtual machine
    // (of the build's width) runs through the same emulator as this test.
    std::string emulator = env("ZORV_JAVA_EMULATOR");
    if (!emulator.empty()) args.insert(args.begin(), emulator);
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "LD_PRELOAD=", 11) != 0 && strncmp(*e, "ASAN_OPTIONS=", 13) != 0) envs.push_back(*e);
    std::string preload = env("ZORV_JAVA_PRELOAD");
    if (!preload.empty()) envs.push_back("LD_PRELOAD=" + preload);
    // The JVM uses SIGSEGV itself; leak checks would report the JVM's own
    // allocations at exit.
    envs.push_back("ASAN_OPTIONS=handle_segv=0:detect_leaks=0");
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (std::string& e : envs) envp.push_back(&e[0]);
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        ADD_FAILURE() << "pipe failed";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    pid_t pid;
    int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (rc != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        ADD_FAILURE() << "could not start " << args[0] << ": " << strerror(rc);
        return run;
    }
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int openCount = 2;
    while (openCount > 0) {
        if (poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, size_t(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --openCount;
            }
        }
    }
    while (waitpid(pid, &run.status, 0) < 0 && errno == EINTR) {
    }
    return run;
}

struct Scenario {
    const char* name;
    std::vector<const char*> stdoutHas;  // besides "all checks passed"
    std::vector<const char*> stderrHas;
};

class JavaProgram : public ::testing::TestWithParam<Scenario> {};

TEST_P(JavaProgram, RunsClean) {
    const Scenario& s = GetParam();
    JvmRun run = runScenario(s.name);
    std::string both = run.out + run.err;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << both;
    EXPECT_NE(run.out.find("all checks passed"), std::string::npos) << both;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << both;
    // -Xcheck:jni reports misuse of JNI as warnings (or a fatal error).
    EXPECT_EQ(both.find("WARNING"), std::string::npos) << both;
    EXPECT_EQ(both.find("FATAL ERROR"), std::string::npos) << both;
    EXPECT_EQ(both.find("Sanitizer"), std::string::npos) << both;
    EXPECT_EQ(both.find("runtime error"), std::string::npos) << both;
    for (const char* text : s.stdoutHas) EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << both;
    for (const char* text : s.stderrHas) EXPECT_NE(run.err.find(text), std::string::npos) << text << "\n" << both;
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, JavaProgram,
    ::testing::Values(
        Scenario{"handles", {}, {}},
        Scenario{"text", {}, {}},
        Scenario{"interactive", {}, {}},
        // Java gives no usable text listener: the engine prints on its console.
        Scenario{"nulltext", {"console: null text listener"}, {}},
        Scenario{"flagless", {"console: flagless text listener"}, {}},
        // Exceptions from listener methods are printed, and the engine goes on.
        Scenario{"exceptions",
                 {"console: refused"},
                 {"IllegalStateException: textLine refuses", "IllegalStateException: getTextLine refuses",
                  "IllegalStateException: createTextListener refuses"}},
        Scenario{"unload", {}, {}},
        Scenario{"threads", {}, {}},
        Scenario{"spawner", {}, {}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// The natives are exports of the client library beside its C functions; the
// binding's own classes stay hidden.
TEST(ClientLibrary, ExportsTheNativesAndNothingOfTheBinding) {
    std::string bin = env("ZORV_BIN_DIR");
    std::string command = "nm -D --defined-only '" + bin + "/" + kClientLibrary + "'";
    FILE* nm = popen(command.c_str(), "r");
    ASSERT_NE(nm, nullptr) << "nm is part of binutils (build-essential)";
    std::set<std::string> natives, mangled;
    char line[1024];
    while (fgets(line, sizeof line, nm)) {
        std::string name = line;
        name = name.substr(name.rfind(' ') + 1);
        if (!name.empty() && name.back() == '\n') name.pop_back();
        if (name.compare(0, 5, "Java_") == 0) natives.insert(name);
        if (name.compare(0, 2, "_Z") == 0) mangled.insert(name);
    }
    ASSERT_EQ(pclose(nm), 0) << command;
    const std::set<std::string> want = {"Java_com_velbrook_jni_ThreadSpawner_threadFunction",
                                        "Java_com_velbrook_zorv_Library_ZorvInstanceParse",
                                        "Java_com_velbrook_zorv_Library_ZorvLibraryCreateInstance",
                                        "Java_com_velbrook_zorv_Library_ZorvLibraryCreateInstanceWithListener",
                                        "Java_com_velbrook_zorv_Library_ZorvLibraryLoad",
                                        "Java_com_velbrook_zorv_Library_ZorvLibraryReleaseInstance"};
    EXPECT_EQ(natives, want);
    EXPECT_TRUE(mangled.empty()) << *mangled.begin();
}

}  // namespace
