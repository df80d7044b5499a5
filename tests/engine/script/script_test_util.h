// Shared fixtures of the script tests: a text stream that records what is
// printed, and variables that stand in for script symbols.
#pragma once

#include <map>
#include <string>

#include "core/autoobject.h"
#include "core/textstream.h"
#include "engine/script/datatype.h"
#include "engine/script/exprevaluator.h"

// Records printed text; a finished line ends with "\n".
class CaptureStream : public PGTextStream {
public:
    CaptureStream() : PGTextStream(nullptr) {}
    void write(const char* text) override { out += text ? text : ""; }
    void endLine(int mode) override
    {
        if (mode == lineEndFinish || (mode == lineEndNewLine && !out.empty() && out.back() != '\n'))
            out += "\n";
    }
    std::string out;
};

// A value symbol: the counted core is also the value view; assignment is
// handled here, every other opcode goes to the held value.
class TestVariable : public autoobject, public datatype {
public:
    explicit TestVariable(datatype* value) : held(value) {}
    ~TestVariable() override { delete held; }

    autoobject* ownerSymbol() override { return this; }
    bool pushValue(ExpressionEvaluator& ev) override { return ev.pushSymbol(this, this); }
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override
    {
        if (opcode != opAssign) return held->operate(ev, opcode);
        if (!held->assignFrom(ev.peekValue(0))) return false;
        ev.pop(1);
        return ev.pushSymbol(this, this);
    }
    int32_t findMember(ExpressionEvaluator& ev, const char* name) override { return held->findMember(ev, name); }
    bool toString(OwnedString& out) override { return held->toString(out); }
    bool getCoordSys(Zorv::CoordSys& out) override { return held->getCoordSys(out); }
    bool getAxes(Zorv::Axes& out) override { return held->getAxes(out); }
    bool getVector(Zorv::Vector& out) override { return held->getVector(out); }
    bool getDouble(double& out) override { return held->getDouble(out); }
    int32_t typeCode() override { return held->typeCode(); }
    int32_t valueTypeCode() override { return dtSymbol; }
    int32_t heldTypeCode() override { return held->valueTypeCode(); }

    datatype* held;
};

class TestSymbols : public ScriptSymbolLookup {
public:
    ~TestSymbols() override
    {
        for (auto& kv : vars) kv.second->release();
    }
    TestVariable* add(const std::string& name, datatype* value)
    {
        TestVariable* v = new TestVariable(value);
        v->retain();
        auto it = vars.find(name);
        if (it != vars.end()) it->second->release();
        vars[name] = v;
        return v;
    }
    std::string text(const std::string& name)
    {
        OwnedString s;
        vars.at(name)->toString(s);
        return s.c_str();
    }
    bool findSymbol(const char* name, datatype*& view, autoobject*& core) override
    {
        auto it = vars.find(name);
        if (it == vars.end()) return false;
        view = it->second;
        core = it->second;
        return true;
    }
    std::map<std::string, TestVariable*> vars;
};
