// The handler table: every command number with a command gets its handler
// here. Commands whose subsystem is not built yet run commandNotBuilt, which
// fails with a message instead of pretending to succeed.
#include "commands/cmd_bitmap.h"
#include "commands/commandtable.h"

void registerCommandHandlers(CommandHandler* table)
{
    for (int32_t n = 1; n <= commandNumberMax; ++n) table[n] = commandNotBuilt;
    // Language and instance commands register here as they are built, e.g.
    //     table[1] = cmdRem;
    //     table[4] = table[17] = cmdEnd;
    table[49] = cmdBitmapData;
    table[55] = cmdBitmapOp;
    table[58] = cmdBitmap;
}
