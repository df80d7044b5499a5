// What the keyword enums header (zcmds.h) builds on: the command buffer that
// its append operators write to.
#ifndef ZORV_CMDS_INC_H
#define ZORV_CMDS_INC_H

#include "client/commandbuffer.h"

#endif
