/*
 * Stamps objects from one shared atomic counter, whose first date is 1.
 */
#include "core/dirtmoddate.h"

#include <atomic>

namespace {
std::atomic<int64_t> dateCounter{0};
}

int64_t DirtModDate::nextDate()
{
    return dateCounter.fetch_add(1, std::memory_order_relaxed) + 1;
}

void DirtModDate::touch()
{
    date = nextDate();
}
