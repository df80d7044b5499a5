// The handler table: every command number with a command gets its handler
// here. Commands whose subsystem is not built yet run commandNotBuilt, which
// fails with a message instead of pretending to succeed.
#include "commands/cmd_bitmap.h"
#include "commands/cmd_files.h"
#include "commands/cmd_instance.h"
#include "commands/cmd_language.h"
#include "commands/commandtable.h"

void registerCommandHandlers(CommandHandler* table)
{
    for (int32_t n = 1; n <= commandNumberMax; ++n) table[n] = commandNotBuilt;
    // Language commands.
    table[1] = cmdRem;
    table[4] = table[17] = cmdEnd;
    table[5] = cmdEcho;
    table[8] = table[9] = table[18] = cmdDeclare;   // variable, double, var
    table[12] = table[13] = table[14] = table[16] = cmdDeclare;   // coordSys, color, vector, axes
    table[112] = cmdDeclare;   // string
    table[113] = cmdStringId;
    table[34] = cmdParseMode;
    table[41] = cmdParse;
    table[42] = cmdDelete;
    table[50] = cmdIf;
    table[52] = cmdClear;
    table[53] = cmdObjectInfo;
    table[60] = cmdReference;
    table[61] = cmdStop;
    table[71] = cmdSymbolsDelete;
    table[91] = cmdFor;
    table[92] = cmdInclude;
    table[95] = cmdWhile;
    table[154] = table[155] = table[158] = cmdFunction;   // function, class, method
    table[156] = cmdReturn;
    table[157] = cmdClassObject;
    // Engine instance commands.
    table[3] = cmdRender;
    table[31] = cmdZorv;
    table[40] = cmdAbout;
    table[51] = cmdInteractive;
    table[64] = cmdReset;
    table[76] = cmdHelp;
    table[77] = cmdCommandsProtos;
    table[94] = cmdPause;
    table[97] = cmdTds;
    // Bitmap commands.
    table[49] = cmdBitmapData;
    table[55] = cmdBitmapOp;
    table[58] = cmdBitmap;
    // File, network and information commands.
    table[20] = cmdFs;
    table[35] = cmdNet;
    table[83] = cmdShowInfo;
}
