// The client library as a host sees it: loaded with dlopen from a folder that
// also holds the engine, driven only through its exports.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <string>

#include "client/zorvclient.h"
#include "tests/testutil.h"

namespace {

// Copies the client library into a scratch folder, resolves its exports by name into a table of
// function pointers, and calls them as a C host would. The fixture starts each of its tests with
// no engine beside the library, so a test that needs one calls addEngine before its first load or
// create. SetUp fills the table, the tests call through it, and TearDown closes the library before
// removing the folder. One test stands outside the fixture: it compiles the C example from the
// docs, runs it and checks the picture it writes.
bool copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return in.good() && out.good();
}

// The decltype operands are never evaluated, so the pointers take their types from the header
// without this test linking against the exports. A changed signature there changes the type here
// too.
struct Api {
    decltype(&ZorvLibraryLoad) load;
    decltype(&ZorvLibraryUnload) unload;
    decltype(&ZorvLibraryCreateInstance) create;
    decltype(&ZorvLibraryCreateInstanceWithEventHandler) createWithHandler;
    decltype(&ZorvLibraryReleaseInstance) release;
    decltype(&ZorvInstanceParse) parse;
    decltype(&ZorvInstanceSendBackEvent) sendBack;
    decltype(&ZorvInstanceGetObjectByName) objectByName;
    decltype(&ZorvInstanceGetStringSymbolValue) stringValue;
    decltype(&ZorvGetHostVersion) hostVersion;
    decltype(&ZorvGetLibApiVersion) apiVersion;
    decltype(&ZorvGetInfoInt) infoInt;
    decltype(&ZorvGetInfoString) infoString;
    decltype(&ZorvCreateDirectProto) createProto;
    decltype(&ZorvReleaseProto) releaseProto;
};

// F is deduced from the address of the table field, which gives the cast its type. The assertion
// leaves only this helper, so SetUp goes on to bind the next name, but the recorded fatal failure
// keeps the test body from running.
template <class F>
void bindSymbol(void* lib, const char* name, F* out) {
    *out = reinterpret_cast<F>(dlsym(lib, name));
    ASSERT_NE(*out, nullptr) << name;
}

class ExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.make("exports"));
        dir = scratch.path();
        // ZORV_BIN_DIR has to be set, because a std::string cannot be built from null. Working on
        // a copy gives the library a folder of its own, where the test decides whether an engine
        // exists.
        ASSERT_TRUE(copyFile(std::string(getenv("ZORV_BIN_DIR")) + "/zorv3c_" ZORV_WIDTH_TEXT ".so", dir + "/zorv3c_" ZORV_WIDTH_TEXT ".so"));
        // RTLD_NOW makes an unresolved function fail here rather than at its first call, and
        // RTLD_LOCAL keeps the library's symbols out of later global lookups.
        lib = dlopen((dir + "/zorv3c_" ZORV_WIDTH_TEXT ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        bindSymbol(lib, "ZorvLibraryLoad", &api.load);
        bindSymbol(lib, "ZorvLibraryUnload", &api.unload);
        bindSymbol(lib, "ZorvLibraryCreateInstance", &api.create);
        bindSymbol(lib, "ZorvLibraryCreateInstanceWithEventHandler", &api.createWithHandler);
        bindSymbol(lib, "ZorvLibraryReleaseInstance", &api.release);
        bindSymbol(lib, "ZorvInstanceParse", &api.parse);
        bindSymbol(lib, "ZorvInstanceSendBackEvent", &api.sendBack);
        bindSymbol(lib, "ZorvInstanceGetObjectByName", &api.objectByName);
        bindSymbol(lib, "ZorvInstanceGetStringSymbolValue", &api.stringValue);
        bindSymbol(lib, "ZorvGetHostVersion", &api.hostVersion);
        bindSymbol(lib, "ZorvGetLibApiVersion", &api.apiVersion);
        bindSymbol(lib, "ZorvGetInfoInt", &api.infoInt);
        bindSymbol(lib, "ZorvGetInfoString", &api.infoString);
        bindSymbol(lib, "ZorvCreateDirectProto", &api.createProto);
        bindSymbol(lib, "ZorvReleaseProto", &api.releaseProto);
    }
    void TearDown() override {
        // Still null when SetUp stopped before or at dlopen.
        if (lib) dlclose(lib);
        ASSERT_TRUE(scratch.remove());
    }
    void addEngine() { ASSERT_TRUE(copyFile(ZORV_FAKE_ENGINE_DIR "/zorv3_" ZORV_WIDTH_TEXT ".so", dir + "/zorv3_" ZORV_WIDTH_TEXT ".so")); }

    testutil::ScratchDir scratch;
    std::string dir;
    void* lib = nullptr;
    Api api{};
};

TEST_F(ExportsTest, AnswersBeforeAnyLoad) {
    // The host version is answered without an engine, while 0 as the API version means none is
    // loaded.
    EXPECT_EQ(api.hostVersion(), 3000);
    EXPECT_EQ(api.apiVersion(), 0);
    EXPECT_EQ(api.infoInt(0), 0);
    EXPECT_EQ(api.infoString(0), nullptr);
    EXPECT_EQ(api.createProto(nullptr), nullptr);
    // Nothing is checked afterwards: the call passes by returning.
    api.release(nullptr);
    // No engine beside the library: nothing loads, nothing is created.
    EXPECT_EQ(api.load(nullptr), 0);
    EXPECT_EQ(api.create(), nullptr);
}

// A null directory means the folder of the client library itself.
TEST_F(ExportsTest, ImplicitLoadFromItsOwnFolder) {
    addEngine();
    // There was no load call before this, so create has to bring the engine in itself.
    ZorvInstanceHandle a = api.create();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(api.apiVersion(), 3000);
    EXPECT_STREQ(api.infoString(0), "3.0 OB7");
    EXPECT_EQ(api.parse(a, "x = 1;", nullptr), 0);
    // Parse answers 0 for accepted text and 1 for an error; the source name may be null, as in the
    // line before.
    EXPECT_EQ(api.parse(a, "bad", "src"), 1);
    EXPECT_EQ(api.objectByName(a, "nothing", ObjectKindValueAndSymbol), nullptr);
    void* known = api.objectByName(a, "known", ObjectKindValueAndSymbol);
    ASSERT_NE(known, nullptr);
    EXPECT_STREQ(api.stringValue(a, known), "known-value");

    // A proto handle writes binary statements for that instance.
    ZorvProtoHandle proto = api.createProto(a);
    ASSERT_NE(proto, nullptr);
    api.releaseProto(proto);

    api.release(a);
    EXPECT_EQ(api.apiVersion(), 0);  // the last instance took the engine with it
}

struct Events {
    int texts = 0;
    int sentBack = 0;
    // The handler is a plain function that cannot reach the fixture's table, so the export travels
    // with the user data.
    decltype(&ZorvInstanceSendBackEvent) sendBack = nullptr;
};

void hostEvents(EngineEvent* e) {
    Events* ev = static_cast<Events*>(e->userData);
    if (e->type == EngineEventText) {
        ++ev->texts;
        ev->sendBack(e);
        // Counted after the call returns, so 1 in sentBack also shows that sending back came to an
        // end.
        ++ev->sentBack;
    }
}

TEST_F(ExportsTest, ExplicitLoadAndEventHandler) {
    addEngine();
    ASSERT_EQ(api.load(""), 1);
    Events ev;
    // Set before the instance exists, so no event can find the pointer null. The struct lives on
    // the stack and must outlast instance a.
    ev.sendBack = api.sendBack;
    ZorvInstanceHandle a = api.createWithHandler(hostEvents, &ev);
    ZorvInstanceHandle b = api.create();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(api.parse(a, "hello", nullptr), 0);
    EXPECT_EQ(ev.texts, 1);
    EXPECT_EQ(ev.sentBack, 1);
    api.release(a);
    api.release(b);
    EXPECT_EQ(api.apiVersion(), 3000);  // loaded explicitly: stays
    api.unload();
    EXPECT_EQ(api.apiVersion(), 0);
}

// A file that cannot be opened reads as an empty string, so callers check the content instead of a
// status.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// docs/host.md: the C host example, quoted whole on the page, builds with the
// compile and link line the page gives (plus the tree's sanitizer flags) and
// renders its picture through the client library and the real engine.
TEST(HostExample, BuildsAsThePageSaysAndRenders) {
    if (sizeof(void*) != 8) GTEST_SKIP() << "the page builds a 64-bit host";
    const char* root = getenv("ZORV_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const std::string page = readText(std::string(root) + "/docs/host.md");
    const std::string example = readText(std::string(root) + "/docs/examples/host.c");
    ASSERT_FALSE(example.empty());
    // The closing fence must follow the example directly, so host.c has to end with a newline and
    // match the page byte for byte.
    EXPECT_NE(page.find("```c\n" + example + "```\n"), std::string::npos) << "docs/host.md does not quote host.c";
    const std::string line =
        "cc -std=c99 -Wall docs/examples/host.c -I. build/bin/zorv3c_64.so -Wl,-rpath,$PWD/build/bin -o host";
    ASSERT_NE(page.find("    " + line + "\n"), std::string::npos) << "docs/host.md changed its compile line";
    const std::string bin = testutil::binDir();
    ASSERT_FALSE(bin.empty());
    testutil::ScratchDir scratch("hostexample");
    ASSERT_FALSE(scratch.path().empty());
    // The page's line with this tree's folders for "." and build/bin.
    const std::string build = "cd '" + scratch.path() + "' && cc -std=c99 -Wall -Werror " ZORV_HOST_EXAMPLE_FLAGS " '" +
                              root + "/docs/examples/host.c' -I'" + root + "' '" + bin + "zorv3c_64.so' -Wl,-rpath,'" +
                              bin + "' -o host 2>&1";
    // The compiler's messages are merged into the output so a failure shows them, and -Werror
    // turns a mere warning into a failure.
    const testutil::RunResult built = testutil::runShell(build);
    ASSERT_EQ(testutil::exitCode(built.status), 0) << build << "\n" << built.out;
    // Runs inside the scratch folder, where host.png is then looked for; input from /dev/null
    // keeps the program from waiting on a terminal.
    const testutil::RunResult ran = testutil::runShell("cd '" + scratch.path() +
                                                       "' && ASAN_OPTIONS=intercept_tls_get_addr=0 ./host '" + bin +
                                                       "' 2>&1 </dev/null");
    EXPECT_EQ(testutil::exitCode(ran.status), 0) << ran.out;
    // The engine starts its error lines with these marks, so a script error is caught even when
    // the exit code is 0.
    EXPECT_EQ(ran.out.find("!!!"), std::string::npos) << ran.out;
    const std::string picture = readText(scratch.path() + "/host.png");
    // A PNG signature alone is 8 bytes long, so the file must hold more than that.
    ASSERT_GT(picture.size(), 8u) << ran.out;
    EXPECT_EQ(picture.compare(0, 4, "\x89PNG"), 0);
}

}  // namespace
