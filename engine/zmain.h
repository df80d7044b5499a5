// The engine's command line and its log file.
//
// An engine instance runs like a console program: z_main hands its argument
// vector to processCommandLine, which takes the arguments strictly left to
// right (a file runs when it is reached, so "-c" texts before it run first).
// Options: -c text (run a statement), -h (usage), -i (toggle ignoreErrors),
// -w (toggle waitBeforeClose), -s (script from standard input), -l path
// (ignored: the engine is linked statically), -p... (platform options, taken
// before processing). Only the letter after "-" counts ("-help" is "-h").
//
// The log file: startLog puts a splitter in front of the instance's log that
// writes to the old log and to the file; stopLog ends the file and returns to
// the output.
#pragma once

#include <cstdint>

class PGTextStream;
class zinstance;

// The default log file, in the current directory.
extern const char* const defaultLogFileName;

// Processes the arguments from the second on; answers the exit status of
// engine/farmjob.h: 0, 3 when a "-c" text, the "-s" script or a file failed
// (or could not be opened), 2 for a bad render manager option (nothing
// runs), and the statuses of failed saves, missing inputs, memory refusals,
// asked frames never rendered and signals.
int32_t processCommandLine(zinstance& instance, int32_t argc, char** argv);

// The usage lines for a program name (null or empty: "zorv"; cut after the
// last "/" or "\").
void printUsage(PGTextStream& out, const char* programName);
// The about lines (also the "about" command's).
void printAbout(zinstance& instance, PGTextStream& out);

// Flag bit 0: time stamps; bit 1: append (else the file is truncated).
// False when a log is already active or no stream could be made.
bool startLog(zinstance& instance, const char* fileName, uint32_t flags);
// False when the file lost lines (a full disk): the reason is then printed on
// the instance's output.
bool stopLog(zinstance& instance);
