// The table that maps the small integer handles Java sees to HostInstance
// records. Handle 0 is taken when the table is made and its slot stays null,
// so 0 means "no instance" everywhere. A free handle is searched from the
// last one taken (the hint) to the end, then from the start; a full table
// doubles (1, 2, 4, 8, ...).
//
// The table takes no lock itself: the natives hold one lock around every
// use, since Java programs call them from several threads.
#ifndef ZORV_JAVA_HANDLETABLE_H
#define ZORV_JAVA_HANDLETABLE_H

#include <stdint.h>

#include "client/enginehost.h"

namespace Zorv {

class InstanceHandleTable {
public:
    InstanceHandleTable();
    ~InstanceHandleTable();
    InstanceHandleTable(const InstanceHandleTable&) = delete;
    InstanceHandleTable& operator=(const InstanceHandleTable&) = delete;

    // A handle for the record; 0 when the table cannot grow.
    int32_t take(HostInstance* instance);
    // The record of a taken handle; null for 0, a handle outside the table or
    // a free one.
    HostInstance* get(int32_t handle) const;
    // Frees the handle; its record, or null when the handle held none.
    HostInstance* release(int32_t handle);
    uint32_t capacity() const { return capacity_; }

private:
    bool taken(uint32_t handle) const { return (used_[handle / 32] >> (handle % 32)) & 1u; }
    // The lowest free handle in [from, to), or -1.
    int64_t findFree(uint32_t from, uint32_t to) const;
    bool grow();

    HostInstance** slots_ = nullptr;
    uint32_t* used_ = nullptr;
    uint32_t capacity_ = 0;
    int32_t hint_ = 0;
};

}  // namespace Zorv

#endif
