// A script parser of a headless engine instance whose current object group
// is the default group of a scene holder of its own (over a bare scene), so
// that commands building scene objects can be run and their groups read.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "raytrace/scene/bareholderscene.h"
#include "raytrace/scene/sceneholder.h"
#include "tests/commands/instancescript.h"

class Shape;
class Surface;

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

    // A symbol of the group symbol table, and the surface or shape it holds
    // (null when there is none).
    ScriptSymbolCore* symbol(const char* name)
    {
        SymbolHolder* table = parser->groupSymbolTable();
        return table ? symbolCore(table->find(name)) : nullptr;
    }
    Surface* surface(const char* name)
    {
        void* out = nullptr;
        ScriptSymbolCore* c = symbol(name);
        return c && c->getSurface(out, nullptr) ? static_cast<Surface*>(out) : nullptr;
    }
    Shape* shape(const char* name)
    {
        void* out = nullptr;
        ScriptSymbolCore* c = symbol(name);
        return c && c->getShape(out, nullptr) ? static_cast<Shape*>(out) : nullptr;
    }

    BareHolderScene scene;
    std::unique_ptr<SceneHolder> holder;
};
