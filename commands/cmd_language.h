// The language commands: comments, output, value declarations, control flow,
// functions and classes, and the nesting of scripts.
//
// Every handler has the CommandHandler signature (commands/commandtable.h):
// it reads all its arguments through the parser, acts only while the parser
// is executing, reports its help texts and argument names in describe mode
// and answers a CommandResult. `number` is the command number, so one body
// serves commands that share it ("end"/"exit", "var"/"variable"/"double",
// "color"/"vector").
//
// A command that ends the running script ("end", "exit", "return", the
// restart form of "zorv") sets the parser's `returnedValue` flag; the block
// commands ("if", "while", "for") pass such an end outwards, so that it
// leaves every enclosing block of the script (or function body) instead of
// only the innermost one.
#pragma once

#include <cstdint>

class ZorvScriptParser;

int32_t cmdRem(ZorvScriptParser& parser, int32_t number);
int32_t cmdEnd(ZorvScriptParser& parser, int32_t number);
int32_t cmdStop(ZorvScriptParser& parser, int32_t number);
int32_t cmdEcho(ZorvScriptParser& parser, int32_t number);
// "variable", "double", "var", "coordSys", "color", "vector", "axes", "string".
int32_t cmdDeclare(ZorvScriptParser& parser, int32_t number);
int32_t cmdStringId(ZorvScriptParser& parser, int32_t number);
int32_t cmdReference(ZorvScriptParser& parser, int32_t number);
int32_t cmdDelete(ZorvScriptParser& parser, int32_t number);
int32_t cmdClear(ZorvScriptParser& parser, int32_t number);
int32_t cmdObjectInfo(ZorvScriptParser& parser, int32_t number);
int32_t cmdSymbolsDelete(ZorvScriptParser& parser, int32_t number);
int32_t cmdIf(ZorvScriptParser& parser, int32_t number);
int32_t cmdWhile(ZorvScriptParser& parser, int32_t number);
int32_t cmdFor(ZorvScriptParser& parser, int32_t number);
// "function", "class", "method".
int32_t cmdFunction(ZorvScriptParser& parser, int32_t number);
int32_t cmdClassObject(ZorvScriptParser& parser, int32_t number);
int32_t cmdReturn(ZorvScriptParser& parser, int32_t number);
int32_t cmdInclude(ZorvScriptParser& parser, int32_t number);
int32_t cmdParse(ZorvScriptParser& parser, int32_t number);
int32_t cmdParseMode(ZorvScriptParser& parser, int32_t number);

// The value "stringId" gives for a counter value: base 62, digits "0"-"9",
// "A"-"Z", "a"-"z", no leading zeros ("0" for 0).
void formatBase62(uint64_t value, char out[16]);

