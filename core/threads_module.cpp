// The "threads" module of the module table.
#include <cstdio>
#include <new>

#include "core/threads.h"

// Ties thread groups into the module table: the factory heap-allocates the module, or gives null
// when memory runs out, release deletes it, and groups it hands out come back through their base
// class's virtual destructor.
void EasyThreadsModule::release() { delete this; }

const char* EasyThreadsModule::name() { return "threads"; }

const char* EasyThreadsModule::info(char* buffer)
{
    ProcessorGroupTable groups;
    groups.build();
    int used = std::snprintf(buffer, moduleInfoBufferSize, "API='Posix' semaphore mutex atomics groups(");
    uint32_t before = 0;
    // Stopping 16 bytes early leaves room for a comma, ten digits, the bracket and the terminator.
    // Running totals 8 and 12 print as "8,4".
    for (int g = 0; g < groups.groupCount && used < int(moduleInfoBufferSize) - 16; ++g) {
        const uint32_t upTo = groups.cumulative[size_t(g)];
        used += std::snprintf(buffer + used, moduleInfoBufferSize - size_t(used), g ? ",%u" : "%u", upTo - before);
        before = upTo;
    }
    std::snprintf(buffer + used, moduleInfoBufferSize - size_t(used), ")");
    return buffer;
}

EasyThreadsGroup* EasyThreadsModule::newGroup() { return newThreadGroup(); }

void EasyThreadsModule::deleteGroup(ez_object* group) { delete group; }

int32_t EasyThreadsModule::acceptNamedPointer(const char*, void*) { return 0; }

module* createThreadsModule() { return new (std::nothrow) EasyThreadsModule; }
