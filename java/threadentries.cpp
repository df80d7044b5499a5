/*
 * Keeps a fixed table of thread bodies under one lock: registration appends, and a run finds its
 * entry by address.
 */
#include "java/threadentries.h"

#include <mutex>

namespace Zorv {

namespace {

const int kMaxEntries = 16;
std::mutex entriesLock;
ThreadEntry entries[kMaxEntries];
int entryCount = 0;

}  // namespace

bool registerThreadEntry(ThreadEntry entry) {
    std::lock_guard<std::mutex> lock(entriesLock);
    // Searched before the full check, so registering an entry again succeeds even with all 16
    // slots taken.
    for (int i = 0; i < entryCount; ++i)
        if (entries[i] == entry) return true;
    if (!entry || entryCount == kMaxEntries) return false;
    entries[entryCount++] = entry;
    return true;
}

int64_t runThreadEntry(int64_t function, int64_t argument) {
    ThreadEntry entry = nullptr;
    {
        std::lock_guard<std::mutex> lock(entriesLock);
        for (int i = 0; i < entryCount; ++i)
            if (int64_t(reinterpret_cast<intptr_t>(entries[i])) == function) entry = entries[i];
    }
    // Runs after the lock is released, so a long entry blocks neither registration nor other runs.
    return entry ? int64_t(entry(intptr_t(argument))) : 0;
}

}  // namespace Zorv
