// The "threads" command through an engine instance: 0 means the processor
// count, counts are held to 1 .. 512, the line names the count, and the
// scene starts empty.
#include <gtest/gtest.h>

#include <string>

#include "commands/commandtable.h"
#include "core/threads.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "tests/engine/script/script_test_support.h"

namespace {

TEST(ThreadsCommand, CountsAndLine)
{
    LineRecorder log;
    log.retain();
    zinstance* zi = new zinstance(nullptr, nullptr, &log, nullptr, nullptr, nullptr);
    zi->reset(1);
    ZorvScriptParser* parser = newInstanceParser(zi);
    ASSERT_NE(parser, nullptr);
    installCommandSet(*parser);
    const struct {
        const char* text;
        int32_t expect;
    } cases[] = {{"threads 0;", processorCount() < 512 ? processorCount() : 512},
                 {"threads 1000;", 512},
                 {"threads -3;", 1},
                 {"threads 3;", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log.lines.clear();
        ASSERT_EQ(parser->parse(c.text, "test", parseModeExprText), 0) << log.all();
        EXPECT_EQ(zi->threadCount(), c.expect);
        ASSERT_FALSE(log.lines.empty());
        EXPECT_EQ(log.lines.back(), "*** Threads : " + std::to_string(c.expect));
        EXPECT_NE(zi->scene(), nullptr);
    }
    delete parser;
    delete zi;
}

}  // namespace
