// Shared fixtures of the parser and reader tests: a recording log stream, an
// instance stand-in and a tiny command set.
#pragma once

#include <string>
#include <vector>

#include "core/containers.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "engine/script/scriptparser.h"
#include "engine/script/symboltable.h"
#include "engine/script/textscanner.h"

// Collects every finished line that is not empty (a report first ends any
// unfinished line, which shows up as an empty one here).
class LineRecorder : public PGTextStreamBuffer {
public:
    LineRecorder() : PGTextStreamBuffer(nullptr) {}
    ~LineRecorder() override { flushPending(); }
    void newLineOut(const char* text) override
    {
        if (*text) lines.emplace_back(text);
    }
    // One request, as the console gives it: true at one poll only.
    bool testInterrupt() override { return interruptAfter >= 0 && ++polls == interruptAfter + 1; }

    std::string all() const
    {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }

    std::vector<std::string> lines;
    int interruptAfter = -1;  // answer true once, after this many polls
    int polls = 0;
};

class TestHost : public ScriptParserHost {
public:
    TestHost() : globals(SymbolBaseHolder::kindGlobal) { log.retain(); }
    PGTextStream* logStream() override { return &log; }
    SymbolHolder* globalTable() override { return &globals; }
    uint32_t debugFlags() override { return debug; }
    bool respawn(const char* commandLine, int32_t mode) override
    {
        respawned = commandLine;
        respawnMode = mode;
        return true;
    }

    LineRecorder log;
    SymbolHolder globals;
    uint32_t debug = 0;
    std::string respawned;
    int32_t respawnMode = -1;
};

// Commands: 1 "echo" string, 2 "num" number, 3 "vec" vector, 4 "end",
// 5 "restart" string, 6 "nested" (answers -3), 7 "rem" (rest is comment),
// 8 "parseMode" number (switches the reader, as the engine's command does).
class TestCommands : public ScriptCommandDispatcher {
public:
    TestCommands()
    {
        index.build(names, nullptr, "cmd", 1, true, false);
        oldIndex.build(oldNames, nullptr, "old", 1, true, false);
        list = {names, 8, &index};
        oldList = {oldNames, 1, &oldIndex};
    }
    const KeywordNames* commandNames() override { return &list; }
    const KeywordNames* deprecatedNames() override { return &oldList; }
    void printDeprecated(ZorvScriptParser&, int32_t id) override { deprecated.push_back(id); }

    int32_t runCommand(ZorvScriptParser& p, int32_t number) override
    {
        ParserInterface* r = p.currentReader();
        switch (number) {
        case 1: {
            OwnedString s;
            bool ok = r->readString(s);
            if (!ok) p.reportError("String required");
            if (p.isExecuting()) ran.push_back(std::string("echo ") + s.c_str());
            return 1;
        }
        case 2: {
            double d = 0;
            if (!r->readDouble(d)) p.reportError("Number required");
            if (p.isExecuting()) numbers.push_back(d);
            return 1;
        }
        case 3: {
            Zorv::Vector v{};
            if (!r->readVector(v, 3)) p.reportErrorCode(parseTypeMismatch);
            if (p.isExecuting()) vectors.push_back(v);
            return 1;
        }
        case 4:
            return -2;
        case 5: {
            OwnedString s;
            r->readString(s);
            if (p.isExecuting()) p.setRespawnRequest(s.c_str(), 3);
            return 1;
        }
        case 6:
            return -3;
        case 7:
            return 2;
        case 8: {
            double mode = 0;
            if (!r->readDouble(mode)) p.reportError("Number required");
            if (p.isExecuting()) p.switchReader(static_cast<int32_t>(mode));
            return 1;
        }
        }
        return -4;
    }

    const char* names[9] = {"echo", "num", "vec", "end", "restart", "nested", "rem", "parseMode", nullptr};
    const char* oldNames[2] = {"oldEcho", nullptr};
    NameIndex index, oldIndex;
    KeywordNames list{}, oldList{};
    std::vector<std::string> ran;
    std::vector<double> numbers;
    std::vector<Zorv::Vector> vectors;
    std::vector<int32_t> deprecated;
};
