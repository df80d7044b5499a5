// The script command set: command numbers, groups, help lines, deprecated
// statement names and the dispatcher that the parser's statement loop calls.
//
// Conventions:
// - A command is its number, 1 to 158: its keyword's position in the "cmd"
//   keyword list plus one. The numbers are written into binary command
//   buffers by clients, so they never change; numbers without a command stay
//   free and run nothing (commandUnknown).
// - The group of a command is number / 32; each group has one handler that
//   selects the command by its full number.
// - Every command is one row of abi/commandrows.inc: number,
//   keyword, handler, block-taking flag and first help line; every deprecated
//   statement name one row with its replacement text. Handlers are plain
//   functions. One handler body serves execute mode and describe
//   mode: it reads every argument through the parser, acts only while the
//   parser is executing, and in describe mode reports its help texts and
//   argument names. A handler answers a CommandResult.
// - Commands whose subsystem is not built yet are registered with
//   commandNotBuilt: executing one fails with a clear message, describing one
//   answers "unavailable".
#pragma once

#include <cstdint>

#include "engine/script/scriptparser.h"

struct KeywordNames;

// A command handler; `number` lets one body serve several commands.
typedef int32_t (*CommandHandler)(ZorvScriptParser& parser, int32_t number);

enum : int32_t {
    commandNumberMax = 158,       // the highest command number
    commandSlotCount = 160,       // slots 0..159 (groups 0 to 4)
    commandGroupCount = 5,
    deprecatedNameCount = 152,
    deprecatedReplacementCount = 126
};

// number / 32 for a command number; -1 outside 1..159.
int32_t commandGroup(int32_t number);
// The command's keyword as the "cmd" list spells it; null for a free number.
const char* commandName(int32_t number);
// The command number of a keyword (case ignored), 0 when none.
int32_t commandNumber(const char* name);
// The number of the command row spelled exactly `keyword`, for case labels
// that select among the commands one handler serves. A keyword without a row
// is not a constant expression, so such a label does not compile.
int32_t commandKeywordWithoutRow(const char* keyword);
constexpr int32_t commandRowNumber(const char* keyword)
{
    struct Row {
        int32_t number;
        const char* keyword;
    };
    constexpr Row rows[] = {
#define ZORV_COMMAND(number, keyword, handler, takesBlock, help) {number, keyword},
#include "abi/commandrows.inc"
    };
    for (const Row& row : rows) {
        int32_t i = 0;
        while (row.keyword[i] && row.keyword[i] == keyword[i]) ++i;
        if (row.keyword[i] == keyword[i]) return row.number;
    }
    return commandKeywordWithoutRow(keyword);
}
// The first line of the command's help text; null when the command reports
// none at the command level (or the number is free).
const char* commandHelpLine(int32_t number);
// True when the command takes a code block and so has no client wrapper.
bool commandTakesCodeBlock(int32_t number);
// The replacement text of a deprecated statement name (ids 1..126), else null.
const char* deprecatedReplacement(int32_t id);

// Fills the handler table (index = command number) from the command rows.
void registerCommandHandlers(CommandHandler* table);

// The handler of a command whose subsystem is not built yet.
int32_t commandNotBuilt(ZorvScriptParser& parser, int32_t number);

class ZorvCommandSet : public ScriptCommandDispatcher {
public:
    ZorvCommandSet();
    ~ZorvCommandSet() override;

    const KeywordNames* commandNames() override;
    const KeywordNames* deprecatedNames() override;
    int32_t runCommand(ZorvScriptParser& parser, int32_t number) override;
    void printDeprecated(ZorvScriptParser& parser, int32_t id) override;

    // Group dispatch: group 0 to 4 selects runCommandGroup0..4, any other -4.
    int32_t dispatchCommandGroup(ZorvScriptParser& parser, int32_t group, int32_t number);
    int32_t runCommandGroup0(ZorvScriptParser& parser, int32_t number);
    int32_t runCommandGroup1(ZorvScriptParser& parser, int32_t number);
    int32_t runCommandGroup2(ZorvScriptParser& parser, int32_t number);
    int32_t runCommandGroup3(ZorvScriptParser& parser, int32_t number);
    int32_t runCommandGroup4(ZorvScriptParser& parser, int32_t number);

    // Replaces one handler of this set (tests, embedding); false for a free
    // number or one out of range.
    bool setHandler(int32_t number, CommandHandler handler);
    CommandHandler handler(int32_t number) const;

private:
    int32_t runInGroup(ZorvScriptParser& parser, int32_t group, int32_t number);
    CommandHandler handlers[commandSlotCount];
};

// The process-wide command set every instance parser uses.
ZorvCommandSet& defaultCommandSet();
// Links a parser to the default command set.
void installCommandSet(ZorvScriptParser& parser);
