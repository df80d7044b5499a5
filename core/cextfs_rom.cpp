// Resource-archive entries.  The archive reader and the stream filters that
// descramble and inflate its entries are not part of this build yet: an
// archive block is rejected, and an entry that needs filters does not open.
#include "core/cextfs.h"
#include "core/stream.h"

bool cextDir::addArchive(const void*, uint64_t) { return false; }

cext_stream* cextWrapRomFilters(cext_object* raw, uint32_t, uint32_t)
{
    cextDisposeStream(raw);
    return nullptr;
}
