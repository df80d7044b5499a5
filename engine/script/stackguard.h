// A guard against running out of machine stack. Scripts nest in several
// independent ways (expressions, blocks, function calls, included files,
// "parse" sections), each with a limit of its own; their product can still
// exceed any thread's stack, so the recursive paths also ask how much stack
// is left and fail the script cleanly when it runs short.
#pragma once

// True when the calling thread has too little machine stack left for another
// level of script nesting.
bool scriptStackLow();
