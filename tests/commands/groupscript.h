// A script parser of a headless engine instance whose current object group
// is the default group of a scene holder of its own (over a bare scene), so
// that commands building scene objects can be run and their groups read.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "raytrace/scene/bareholderscene.h"
#include "raytrace/scene/sceneholder.h"
#include "tests/commands/instancescript.h"

class GroupScriptTest : public InstanceScriptTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startInstance());
        holder.reset(new SceneHolder(&scene));
        parser->setCurrentObjectHolder(holder->firstGroup());
    }
    void TearDown() override
    {
        // The parser goes before the groups it may point into.
        delete parser;
        parser = nullptr;
        holder.reset();
        stopInstance();
    }

    BareHolderScene scene;
    std::unique_ptr<SceneHolder> holder;
};
