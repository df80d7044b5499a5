// Small argument helpers every command family uses.
#pragma once

#include <string>

#include "core/memorylimit.h"
#include "core/textstream.h"
#include "engine/script/scriptparser.h"

// The help line of a command or keyword path (describe mode only).
inline void help(ZorvScriptParser& p, const char* text) { p.describeArg(5, text); }

// A number argument, reported under `name` in describe mode (none: no name).
inline double readNamedNumber(ZorvScriptParser& p, const char* name)
{
    const double v = p.readNumber();
    if (name) p.describeArg(0, name);
    return v;
}

// While executing: "<what> not available in this build"; `what` ends with
// its verb ("Shadow maps are", "The water simulation is").
inline void notBuilt(ZorvScriptParser& p, const char* what)
{
    if (!p.isExecuting()) return;
    std::string m = what;
    m += " not available in this build";
    p.reportError(m.c_str());
}

// While executing: "<kind> '<name>' is not available in this build", the
// name led by `prefix` and a space when one is given; a missing name reads "?".
inline void notBuiltItem(ZorvScriptParser& p, const char* kind, const char* name, const char* prefix = nullptr)
{
    if (!p.isExecuting()) return;
    std::string m = kind;
    m += " '";
    if (prefix) {
        m += prefix;
        m += ' ';
    }
    m += name ? name : "?";
    m += "' is not available in this build";
    p.reportError(m.c_str());
}

// A store that could not be had: the memory limit's refusal (size asked for
// and limit) when one was made on this thread, else the parser's "no memory".
inline void reportNoMemory(ZorvScriptParser& p)
{
    const std::string refusal = memlimit::takeRefusal();
    if (refusal.empty()) p.reportErrorCode(parseNoMemory);
    else p.reportError(refusal.c_str());
}

// One line of up to three parts on the parser's log.
inline void logLine(ZorvScriptParser& p, const char* a, const char* b = nullptr, const char* c = nullptr)
{
    PGTextStream* log = p.logStream();
    if (!log) return;
    log->print(a);
    if (b) log->print(b);
    if (c) log->print(c);
    log->endl(1);
}
