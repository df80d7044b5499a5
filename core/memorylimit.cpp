/*
 * Decides whether a request for memory can be granted and words the refusal when it cannot.
 * Physical memory, the address-space limit and an environment cap are read afresh on each query,
 * and a source that sets no bound or cannot be read yields UINT64_MAX, so plain minimums combine
 * them. Sizes saturate instead of wrapping, which keeps an absurd request large enough to be
 * refused. The refusal text belongs to the calling thread, while the refusal count and the noted
 * bytes are atomics shared by all threads.
 */
#include "core/memorylimit.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<uint64_t> refusals{0};
std::atomic<int64_t> notedHeld{0};
}  // namespace

namespace memlimit {

namespace {

thread_local std::string lastRefusal;

uint64_t physicalBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 when a value is unknown; that counts as no bound rather than as no
    // memory.
    return pages > 0 && size > 0 ? bytesOf(uint64_t(pages), uint64_t(size)) : UINT64_MAX;
}

// What the process maps now (VmSize), 0 when it cannot be read.
uint64_t mappedBytes()
{
    uint64_t kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        unsigned long long v = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmSize: %llu kB", &v) == 1) {
                kb = v;
                break;
            }
        std::fclose(f);
    }
    return bytesOf(kb, 1024);
}

uint64_t addressSpaceLeft()
{
    struct rlimit r;
    if (getrlimit(RLIMIT_AS, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    const uint64_t cap = uint64_t(r.rlim_cur), used = mappedBytes();
    return cap > used ? cap - used : 0;
}

uint64_t environmentCap()
{
    const char* text = std::getenv("ZORV_MEMORY_LIMIT_MB");
    if (!text || !*text) return UINT64_MAX;
    errno = 0;
    char* end = nullptr;
    const unsigned long long mb = std::strtoull(text, &end, 10);
    // The whole text must be a positive number: "512MB" stops at the M and is ignored, as are 0
    // and a value that overflows.
    if (errno != 0 || end == text || *end != '\0' || mb == 0) return UINT64_MAX;
    return bytesOf(mb, uint64_t(1) << 20);
}

}  // namespace

uint64_t bytesOf(uint64_t count, uint64_t each)
{
    // Dividing avoids the overflow being tested for; the count check keeps the division from being
    // by zero.
    if (count != 0 && each > UINT64_MAX / count) return UINT64_MAX;
    return count * each;
}

uint64_t addBytes(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

uint64_t limitBytes()
{
    uint64_t limit = physicalBytes();
    const uint64_t left = addressSpaceLeft(), cap = environmentCap();
    if (left < limit) limit = left;
    if (cap < limit) limit = cap;
    return limit;
}

void noteHeld(int64_t delta) { notedHeld.fetch_add(delta); }

uint64_t heldBytes()
{
    // The counter is signed because deltas may be negative; a total below zero counts as nothing
    // held.
    const int64_t noted = notedHeld.load();
    uint64_t held = noted > 0 ? uint64_t(noted) : 0;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 heap = mallinfo2();
    // The larger figure is taken, not the sum, since noted arrays that came from this heap would
    // otherwise count twice.
    held = std::max<uint64_t>(held, addBytes(uint64_t(heap.uordblks), uint64_t(heap.hblkhd)));
#endif
    return held;
}

namespace {

// The machine's memory and the cap (the part that what is held counts
// against), and the address space left (which counts it already).
uint64_t totalLimit() { return std::min(physicalBytes(), environmentCap()); }

}  // namespace

uint64_t availableBytes()
{
    const uint64_t total = totalLimit(), held = heldBytes();
    // Held bytes come off the total only, because mapped memory is already out of the address
    // space left. With a 16 GiB total, 4 GiB held and 10 GiB of address space, the answer is 10
    // GiB, not 12.
    return std::min(total > held ? total - held : 0, addressSpaceLeft());
}

namespace {

std::string refusalText(uint64_t bytes, const std::string& what)
{
    const uint64_t limit = limitBytes();
    std::string m = "Not enough memory: " + what + " needs " + formatBytes(bytes) + ", the limit is " +
                    formatBytes(limit);
    // A request above the limit fails whatever is held, so the held part is named only when it
    // made the difference.
    if (bytes <= limit) m += ", of which " + formatBytes(heldBytes()) + " is held already";
    return m;
}

}  // namespace

std::string formatBytes(uint64_t bytes)
{
    char text[64];
    // UINT64_MAX is what the saturating sums and products give, so no exact figure can be shown.
    if (bytes == UINT64_MAX) return "more than 16 EiB";
    if (bytes < 1024) {
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    } else {
        static const char* const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
        double v = double(bytes) / 1024.0;
        int u = 0;
        while (v >= 1024.0 && u < 5) v /= 1024.0, ++u;
        std::snprintf(text, sizeof text, "%.2f %s", v, units[u]);
    }
    return text;
}

bool within(uint64_t bytes) { return bytes <= availableBytes(); }

bool fits(uint64_t bytes, const std::string& what, std::string* message)
{
    if (bytes <= availableBytes()) return true;
    std::string m = refusalText(bytes, what);
    // The caller's copy is taken before the text is moved into the thread's slot.
    if (message) *message = m;
    lastRefusal = std::move(m);
    refusals.fetch_add(1);
    return false;
}

bool refuse(uint64_t bytes, const std::string& what)
{
    lastRefusal = refusalText(bytes, what);
    refusals.fetch_add(1);
    return false;
}

bool fitsPixels(uint64_t width, uint64_t height, uint64_t bytesPerPixel, const char* kind, std::string* message)
{
    // For a nonzero pixel size, a saturated width times height stays saturated in the outer
    // product.
    return fits(bytesOf(bytesOf(width, height), bytesPerPixel),
                std::string(kind) + " of " + std::to_string(width) + " x " + std::to_string(height) + " pixels",
                message);
}

uint64_t refusalCount() { return refusals.load(); }

const std::string& pendingRefusal() { return lastRefusal; }

std::string takeRefusal()
{
    // Swapping with an empty string hands out the text and clears it in one step.
    std::string m;
    m.swap(lastRefusal);
    return m;
}

}  // namespace memlimit
