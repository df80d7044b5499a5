// A script parser of a headless engine instance (one worker) with the real
// command set; the instance's log lines are recorded for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "commands/commandtable.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "tests/engine/script/script_test_support.h"
#include "tests/testutil.h"

class InstanceScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startInstance()); }
    void TearDown() override { stopInstance(); }

    void startInstance()
    {
        log.retain();
        zi = new zinstance(nullptr, nullptr, &log, nullptr, nullptr, nullptr);
        zi->reset(1);
        parser = newInstanceParser(zi);
        ASSERT_NE(parser, nullptr);
        installCommandSet(*parser);
    }
    void stopInstance()
    {
        delete parser;
        parser = nullptr;
        delete zi;
        zi = nullptr;
    }

    // 0 when the script ran without error.
    int32_t run(const std::string& text) { return parser->parse(text.c_str(), "test", parseModeExprText); }
    std::string logText() const { return log.all(); }
    bool logHas(const std::string& part) const { return log.all().find(part) != std::string::npos; }

    LineRecorder log;
    zinstance* zi = nullptr;
    ZorvScriptParser* parser = nullptr;
};

// The same with a scratch folder for the files a test writes, removed after it.
class InstanceScriptFilesTest : public InstanceScriptTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startInstance());
        ASSERT_TRUE(scratch.make("scripts"));
        dir = scratch.path();
    }
    void TearDown() override
    {
        stopInstance();
        scratch.remove();
    }

    testutil::ScratchDir scratch;
    std::string dir;
};
