// The asynchronous parse buffer as a host reaches it: the client library's
// exports (zorv3c_64.so loaded with dlopen) over the real engine library, and
// the instance operations' asyncControl entry for the control codes.
//
// Chunks are expression text. Until the engine has commands, a chunk shows
// that it ran through its error report: each adds a number to its mark, and
// the report quotes the line, so the reports in the instance's text show
// which chunks ran and in which order.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <mutex>
#include <string>
#include <vector>

#include "client/zorvclient.h"

namespace {

enum : int32_t { Destroy = 0, CreateOrResume = 1, Wait = -1, Drop = -2, Limit = -3, CreateHeldOrHold = -4 };

struct Api {
    decltype(&ZorvLibraryLoad) load;
    decltype(&ZorvLibraryUnload) unload;
    decltype(&ZorvLibraryCreateInstanceWithEventHandler) create;
    decltype(&ZorvLibraryReleaseInstance) release;
    decltype(&ZorvInstanceParse) parse;
};

// The instance's text, line by line; events arrive on engine threads.
struct Output {
    std::mutex lock;
    std::vector<std::string> lines;
    std::string pending;

    std::string all()
    {
        std::lock_guard<std::mutex> lk(lock);
        std::string s;
        for (const std::string& l : lines) s += l + "\n";
        return s + pending;
    }
};

void events(EngineEvent* e)
{
    Output* out = static_cast<Output*>(e->userData);
    switch (e->type) {
    case EngineEventOpenStream: e->a = 1; break;
    case EngineEventText: {
        std::lock_guard<std::mutex> lk(out->lock);
        out->pending += reinterpret_cast<const char*>(static_cast<intptr_t>(e->c));
        break;
    }
    case EngineEventEndLine: {
        std::lock_guard<std::mutex> lk(out->lock);
        out->lines.push_back(out->pending);
        out->pending.clear();
        break;
    }
    default: break;
    }
}

class AsyncThroughClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* bin = getenv("ZORV_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        lib = dlopen((std::string(bin) + "/zorv3c_" ZORV_WIDTH_TEXT ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        bind("ZorvLibraryLoad", &api.load);
        bind("ZorvLibraryUnload", &api.unload);
        bind("ZorvLibraryCreateInstanceWithEventHandler", &api.create);
        bind("ZorvLibraryReleaseInstance", &api.release);
        bind("ZorvInstanceParse", &api.parse);
        ASSERT_EQ(1, api.load(bin));
        instance = api.create(events, &out);
        ASSERT_NE(nullptr, instance);
    }
    void TearDown() override
    {
        if (api.unload) api.unload();
        if (lib) dlclose(lib);
    }
    template <class F>
    void bind(const char* name, F* out)
    {
        *out = reinterpret_cast<F>(dlsym(lib, name));
        ASSERT_NE(nullptr, *out) << name;
    }

    intptr_t control(int32_t code, intptr_t argument = 0)
    {
        return instance->host->instanceOps->asyncControl(instance->parser, code, argument);
    }
    // 0 queued, 4 refused (1 when parsed at once: the chunk always fails).
    int32_t mark(const std::string& m, const std::string& padding = "")
    {
        return api.parse(instance, ("1 + '" + m + "';\n" + padding).c_str(), "chunk");
    }
    // The marks of the reports so far, each followed by ",".
    std::string order()
    {
        const std::string text = out.all();
        const std::string quote = "!!! 1 + '";
        std::string marks;
        for (size_t at = text.find(quote); at != std::string::npos; at = text.find(quote, at + 1)) {
            size_t begin = at + quote.size();
            marks += text.substr(begin, text.find('\'', begin) - begin) + ",";
        }
        return marks;
    }

    void* lib = nullptr;
    Api api{};
    Output out;
    ZorvInstanceHandle instance = nullptr;
};

TEST_F(AsyncThroughClient, HeldBufferWithALimitAnswersFourThenResumeRunsItInOrder)
{
    EXPECT_EQ(0, control(CreateHeldOrHold));
    EXPECT_EQ(0, control(Limit, 100000));
    const std::string padding = "/*" + std::string(10000, '.') + "*/";
    std::string expected;
    int n = 0;
    int32_t result;
    while ((result = mark(std::to_string(n), padding)) == 0) expected += std::to_string(n++) + ",";
    EXPECT_EQ(4, result);
    EXPECT_GE(n, 9);
    EXPECT_LE(n, 11);
    EXPECT_EQ(4, mark("refused"));

    EXPECT_EQ(0, control(CreateOrResume));
    EXPECT_EQ(0, control(Wait));
    EXPECT_EQ(expected, order());
    EXPECT_EQ(std::string::npos, out.all().find("refused"));
    // Running again, later chunks go in (waiting for room when needed).
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(0, mark("r" + std::to_string(i), padding));
        expected += "r" + std::to_string(i) + ",";
    }
    control(Wait);
    EXPECT_EQ(expected, order());
}

TEST_F(AsyncThroughClient, LargeChunkQueuedBehindSmallOnesRunsInItsPlace)
{
    control(CreateHeldOrHold);
    const std::string big = "/*" + std::string(100 * 1024, 'x') + "*/";
    std::string expected;
    for (int i = 0; i < 60; ++i) {
        // Small chunks before and after fill 64 KB pages around the big one.
        const bool large = i == 30;
        ASSERT_EQ(0, mark(large ? "big" : std::to_string(i), large ? big : std::string(1500, ' ')));
        expected += large ? "big," : std::to_string(i) + ",";
    }
    EXPECT_EQ("", order());
    control(CreateOrResume);
    control(Wait);
    EXPECT_EQ(expected, order());
}

TEST_F(AsyncThroughClient, DropDiscardsTheQueuedChunks)
{
    control(CreateHeldOrHold);
    for (const char* m : {"a", "b", "c"}) ASSERT_EQ(0, mark(m));
    EXPECT_EQ(0, control(Drop));
    control(CreateOrResume);
    ASSERT_EQ(0, mark("d"));
    control(Wait);
    EXPECT_EQ("d,", order());
}

TEST_F(AsyncThroughClient, WaitReturnsWhenTheQueueIsEmptyAndErrorsNameTheBuffer)
{
    control(CreateOrResume);
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(0, mark(std::to_string(i)));
        expected += std::to_string(i) + ",";
    }
    ASSERT_EQ(0, api.parse(instance, "1;\n2 + 'two lines';", "source"));
    ASSERT_EQ(0, mark("after"));
    EXPECT_EQ(0, control(Wait));
    const std::string text = out.all();
    EXPECT_NE(std::string::npos, text.find("!!! Error in 'AsyncParseBuffer' line 2\n!!! 2 + 'two lines';"))
        << text;
    EXPECT_EQ(std::string::npos, text.find("'source'"));
    EXPECT_EQ(expected + "after,", order());
    // Codes the buffer does not know change nothing; without a buffer parsing
    // is synchronous again (and answers the error at once).
    EXPECT_EQ(0, control(7));
    EXPECT_EQ(0, control(Destroy));
    EXPECT_EQ(0, control(Wait));
    EXPECT_EQ(1, mark("sync"));
    EXPECT_EQ(expected + "after,sync,", order());
}

TEST_F(AsyncThroughClient, DestroyingWithABusyQueueEndsCleanly)
{
    // Destroy code while chunks are queued and parsing: the running chunk
    // ends, the rest are discarded, and parsing is synchronous again.
    control(CreateOrResume);
    std::string all;
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(0, mark(std::to_string(i)));
        all += std::to_string(i) + ",";
    }
    EXPECT_EQ(0, control(Destroy));
    const std::string partial = order();
    EXPECT_EQ(all.substr(0, partial.size()), partial);  // a prefix, in order
    EXPECT_EQ(1, mark("sync"));
    EXPECT_EQ(partial + "sync,", order());

    // Releasing the instance (and unloading the engine) with a busy queue
    // and with a held one.
    for (int32_t code : {CreateOrResume, CreateHeldOrHold}) {
        ZorvInstanceHandle other = api.create(events, &out);
        ASSERT_NE(nullptr, other);
        ASSERT_EQ(0, other->host->instanceOps->asyncControl(other->parser, code, 0));
        for (int i = 0; i < 300; ++i) ASSERT_EQ(0, api.parse(other, "1;\n2 + 'busy';", "busy"));
        api.release(other);
    }
}

}  // namespace
