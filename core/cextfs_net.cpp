// "ftp:" and "http:" names.  The network client streams are not part of this
// build yet, so such names do not open: the caller gets the same null result
// as for an unreachable server.
#include "core/cextfs.h"

cext_stream* cextOpenFtp(const char*, uint32_t) { return nullptr; }

cext_stream* cextOpenHttp(const char*, uint32_t) { return nullptr; }
