// The parser whose "include" statement is running a script file on this
// thread, null otherwise. The file's own parser takes over its current
// object group and that group's names, so that textures, surfaces, blends
// and the other scene names the file declares stay visible to the script
// that included it (as its global variables do).
#pragma once

class ScriptCommandContext;

ScriptCommandContext*& includingParser();

// Sets the including parser for the life of the guard.
class IncludingParserScope {
public:
    explicit IncludingParserScope(ScriptCommandContext* parser) : saved(includingParser())
    {
        includingParser() = parser;
    }
    ~IncludingParserScope() { includingParser() = saved; }
    IncludingParserScope(const IncludingParserScope&) = delete;
    IncludingParserScope& operator=(const IncludingParserScope&) = delete;

private:
    ScriptCommandContext* saved;
};
