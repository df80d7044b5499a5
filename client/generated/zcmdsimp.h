// What the keyword string tables and operators (zcmds.cpp) build on.
#ifndef ZORV_CMDS_IMP_H
#define ZORV_CMDS_IMP_H

#include "zcmds.h"

#endif
