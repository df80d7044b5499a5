/*
 * Turns a script command number into a call of its handler, and answers lookups about commands.
 * Handlers, block flags and help lines come from the rows of abi/commandrows.inc, while names and
 * numbers come from the shared keyword registry, so a command gets a handler at construction only
 * when it has both a row and a keyword. A call passes from runCommand through dispatchCommandGroup
 * and the group's method to runInGroup, which checks the number and calls the handler. The handler
 * table belongs to the command set: the constructor fills it and setHandler alone changes it
 * later.
 */
#include "commands/commandtable.h"

#include <new>

#include "commands/cmd_anim.h"
#include "commands/cmd_bitmap.h"
#include "commands/cmd_camera.h"
#include "commands/cmd_files.h"
#include "commands/cmd_gi.h"
#include "commands/cmd_groups.h"
#include "commands/cmd_instance.h"
#include "commands/cmd_language.h"
#include "commands/cmd_lights.h"
#include "commands/cmd_materials.h"
#include "commands/cmd_mesh.h"
#include "commands/cmd_meshoptions.h"
#include "commands/cmd_platform.h"
#include "commands/cmd_raycast.h"
#include "commands/cmd_lightwave.h"
#include "commands/cmd_render.h"
#include "commands/cmd_settings.h"
#include "commands/cmd_shadernodes.h"
#include "commands/cmd_shapes.h"
#include "commands/cmd_skies.h"
#include "commands/cmd_surface.h"
#include "commands/cmd_textures.h"
#include "commands/cmd_threads.h"
#include "commands/cmd_vertexmaps.h"
#include "commands/commandargs.h"
#include "core/textstream.h"
#include "engine/script/keywordlists.h"
#include "engine/script/textscanner.h"

namespace {

// One row per command, in number order (abi/commandrows.inc).
struct CommandRow {
    int32_t number;
    CommandHandler handler;
    bool takesBlock;
    const char* help;  // first help line; null when none at the command level
};

const CommandRow kCommandRows[] = {
#define ZORV_COMMAND(number, keyword, handler, takesBlock, help) {number, handler, (takesBlock) != 0, help},
#include "abi/commandrows.inc"
};

// Searches by number instead of indexing, because free numbers have no row and a row's position is
// therefore not its number.
const CommandRow* commandRow(int32_t number)
{
    for (const CommandRow& row : kCommandRows)
        if (row.number == number) return &row;
    return nullptr;
}

// Replacement texts of the deprecated statement names, by id (1-based).
const char* const kReplacements[] = {
#define ZORV_DEPRECATED(id, name, replacement) replacement,
#include "abi/commandrows.inc"
};
// deprecatedReplacement checks an id against deprecatedNameCount alone, so a table of another
// length would let it read past the end or hide rows.
static_assert(sizeof kReplacements / sizeof kReplacements[0] == deprecatedNameCount,
              "one row per deprecated name");

const KeywordNames* commandList() { return sharedKeywordRegistry().list(kwCommands); }

}  // namespace

// Deliberately not constexpr: reaching it while a constant is evaluated stops compilation. Called
// at run time it gives 0, which runs no command.
int32_t commandKeywordWithoutRow(const char*) { return 0; }

// Number 95 is in group 2 (95 / 32) and 96 starts group 3. Number 0 gives -1 although 0 / 32 is 0,
// so the "no such command" answer of commandNumber never matches a group.
int32_t commandGroup(int32_t number)
{
    return number >= 1 && number < commandSlotCount ? number / 32 : -1;
}

const char* commandName(int32_t number)
{
    return sharedKeywordRegistry().keyword(kwCommands, number);
}

int32_t commandNumber(const char* name)
{
    return static_cast<int32_t>(sharedKeywordRegistry().idOf(kwCommands, name));
}

const char* commandHelpLine(int32_t number)
{
    const CommandRow* row = commandRow(number);
    return row ? row->help : nullptr;
}

bool commandTakesCodeBlock(int32_t number)
{
    const CommandRow* row = commandRow(number);
    return row && row->takesBlock;
}

// Ids start at 1 and the array at 0: id 1 reads element 0 and id 152 reads element 151, while 0
// and 153 give null.
const char* deprecatedReplacement(int32_t id)
{
    return id >= 1 && id <= deprecatedNameCount ? kReplacements[id - 1] : nullptr;
}

// Writes only the slots that have a row and leaves the others as they were, so the caller clears
// the table first. Row numbers index the table unchecked and must stay below commandSlotCount.
void registerCommandHandlers(CommandHandler* table)
{
    for (const CommandRow& row : kCommandRows) table[row.number] = row.handler;
}

// Returns commandDone after reporting the error: the command was recognised, and the failure
// travels through the parser's error state and not through the result.
int32_t commandNotBuilt(ZorvScriptParser& parser, int32_t number)
{
    // Describing it would invent a syntax: the prototypers list it as unavailable.
    if (parser.isDescribeMode()) return commandUnknown;
    notBuiltItem(parser, "Command", commandName(number));
    return commandDone;
}

// ---------------------------------------------------------------------------
// The command set

ZorvCommandSet::ZorvCommandSet()
{
    // Clearing comes first because registration skips numbers without a row, and runInGroup relies
    // on null to recognise them.
    for (auto& h : handlers) h = nullptr;
    registerCommandHandlers(handlers);
    // Free numbers never run anything, whatever a registration says.
    for (int32_t n = 0; n < commandSlotCount; ++n)
        if (!commandName(n)) handlers[n] = nullptr;
}

ZorvCommandSet::~ZorvCommandSet() = default;

const KeywordNames* ZorvCommandSet::commandNames() { return commandList(); }

const KeywordNames* ZorvCommandSet::deprecatedNames()
{
    return sharedKeywordRegistry().list(kwDeprecatedCommands);
}

int32_t ZorvCommandSet::runCommand(ZorvScriptParser& parser, int32_t number)
{
    // Division truncates toward zero, so -5 / 32 would select group 0. Refusing negatives here
    // also keeps them from pausing the preview.
    if (number < 0) return commandUnknown;
    pausePreviewForCommand(parser, number);
    return dispatchCommandGroup(parser, number / 32, number);
}

// Groups 0 to 4 cover the 160 slots. Number 160 gives group 5 and ends in the default case, before
// any table access.
int32_t ZorvCommandSet::dispatchCommandGroup(ZorvScriptParser& parser, int32_t group, int32_t number)
{
    switch (group) {
    case 0: return runCommandGroup0(parser, number);
    case 1: return runCommandGroup1(parser, number);
    case 2: return runCommandGroup2(parser, number);
    case 3: return runCommandGroup3(parser, number);
    case 4: return runCommandGroup4(parser, number);
    default: return commandUnknown;
    }
}

// The group check also serves as the bounds check for the table: commandGroup gives -1 outside 1
// to 159, which equals none of the groups passed in. It also stops a direct call of one group's
// method with another group's number.
int32_t ZorvCommandSet::runInGroup(ZorvScriptParser& parser, int32_t group, int32_t number)
{
    if (commandGroup(number) != group) return commandUnknown;
    CommandHandler h = handlers[number];
    if (!h) return commandUnknown;
    // A statement whose memory runs out fails with the no-memory error, as a
    // refused size does: the script stops there and the process goes on.
    try {
        return h(parser, number);
    } catch (const std::bad_alloc&) {
        parser.reportErrorCode(parseNoMemory);
        return commandDone;
    }
}

int32_t ZorvCommandSet::runCommandGroup0(ZorvScriptParser& parser, int32_t number) { return runInGroup(parser, 0, number); }
int32_t ZorvCommandSet::runCommandGroup1(ZorvScriptParser& parser, int32_t number) { return runInGroup(parser, 1, number); }
int32_t ZorvCommandSet::runCommandGroup2(ZorvScriptParser& parser, int32_t number) { return runInGroup(parser, 2, number); }
int32_t ZorvCommandSet::runCommandGroup3(ZorvScriptParser& parser, int32_t number) { return runInGroup(parser, 3, number); }
int32_t ZorvCommandSet::runCommandGroup4(ZorvScriptParser& parser, int32_t number) { return runInGroup(parser, 4, number); }

// Passing a null handler for a named command is accepted and makes that command answer
// commandUnknown.
bool ZorvCommandSet::setHandler(int32_t number, CommandHandler h)
{
    if (number < 1 || number >= commandSlotCount || !commandName(number)) return false;
    handlers[number] = h;
    return true;
}

CommandHandler ZorvCommandSet::handler(int32_t number) const
{
    return number >= 0 && number < commandSlotCount ? handlers[number] : nullptr;
}

// An id without a keyword still prints the line, with an empty name. The second line appears only
// when the id has a replacement text.
void ZorvCommandSet::printDeprecated(ZorvScriptParser& parser, int32_t id)
{
    PGTextStream* log = parser.logStream();
    if (!log) return;
    const char* name = sharedKeywordRegistry().keyword(kwDeprecatedCommands, id);
    log->print("**! Deprecated command '").print(name ? name : "").print("' ignored.").endl(1);
    if (const char* replacement = deprecatedReplacement(id))
        log->print("     Replace with : '").print(replacement).print("'").endl(1);
}

// Built on the first call, so static initialisers in other files can use it whatever order they
// run in. A handler changed here changes for every parser linked to this set.
ZorvCommandSet& defaultCommandSet()
{
    static ZorvCommandSet set;
    return set;
}

void installCommandSet(ZorvScriptParser& parser) { parser.setDispatcher(&defaultCommandSet()); }
