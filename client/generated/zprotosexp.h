/* Export macro of the generated command wrappers (ZORVCEXPORT) and the
 * proto handle they take: both come from the client library's C interface. */
#ifndef ZORV_PROTOS_EXP_H
#define ZORV_PROTOS_EXP_H

#include "client/zorvclient.h"

#endif
