// A script parser of a headless engine instance whose current object group
// is the default group of a scene holder of its own (over a bare scene), so
// that commands building scene objects can be run and their groups read.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commands/commandtable.h"
#include "engine/script/scriptparser.h"
#include "engine/zinstance.h"
#include "raytrace/scene/bareholderscene.h"
#include "raytrace/scene/sceneholder.h"
#include "tests/engine/script/script_test_support.h"

class GroupScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log.retain();
        zi = new zinstance(nullptr, nullptr, &log, nullptr, nullptr, nullptr);
        zi->reset(1);
        parser = newInstanceParser(zi);
        ASSERT_NE(parser, nullptr);
        installCommandSet(*parser);
        holder.reset(new SceneHolder(&scene));
        parser->setCurrentObjectHolder(holder->firstGroup());
    }
    void TearDown() override
    {
        delete parser;
        holder.reset();
        delete zi;
    }

    // 0 when the script ran without error.
    int32_t run(const std::string& text) { return parser->parse(text.c_str(), "test", parseModeExprText); }
    std::string logText() const { return log.all(); }

    LineRecorder log;
    zinstance* zi = nullptr;
    ZorvScriptParser* parser = nullptr;
    BareHolderScene scene;
    std::unique_ptr<SceneHolder> holder;
};
