// Requests to end the run that reach the console: SIGTERM and SIGHUP.
//
// While a console stream over standard input is registered (`PGStdioStream`),
// SIGTERM and SIGHUP set a lasting interrupt on every console stream, as
// Ctrl+\ does, so that the work in hand stops as on Ctrl+C (a save is
// finished or its temporary file removed) and the run ends; unlike Ctrl+C
// they also interrupt a wait for console input.
#pragma once

// True once SIGTERM or SIGHUP asked the run to end.
bool consoleTerminationRequested();
