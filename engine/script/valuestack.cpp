/*
 * Keeps values on a stack whose entries hold either an integer or the address of an object built
 * in a list of memory blocks. Pushing an object takes two steps: reserve() hands out raw bytes,
 * then commitValue() records the object built there. Popping drops the entries but leaves the
 * bytes, and normally the destructors, to releasePopped(), so a reference from peekValue() can
 * outlive the pop. That later call also rewinds the blocks so their memory is used again.
 */
#include <cstdlib>
#include <cstring>

#include "engine/script/exprevaluator.h"

namespace {

const size_t kBlockSize = 16384;

// What peekValue answers beyond the depth: every operation fails.
datatype& emptyValue()
{
    static datatype empty;
    return empty;
}

// Rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16. The sum would wrap for sizes close
// to SIZE_MAX, so reserve() refuses huge sizes before it rounds.
size_t align8(size_t n) { return (n + 7) & ~static_cast<size_t>(7); }

}  // namespace

ValueStack::ValueStack() = default;

ValueStack::~ValueStack()
{
    // The objects lie inside the blocks, so their destructors have to run before the blocks are
    // freed.
    popAll();
    releasePopped();
    for (size_t i = 0; i < blockCount; ++i) std::free(blocks[i].data);
    std::free(blocks);
    std::free(entries);
    std::free(popped);
}

bool ValueStack::growEntries()
{
    // Keeps the byte count of the enlarged array from wrapping. Capacities run 0, 1, 3, 7 and so
    // on.
    if (entryCapacity > (SIZE_MAX / sizeof(Entry) - 1) / 2) return false;
    size_t c = 2 * entryCapacity + 1;
    void* p = std::realloc(entries, c * sizeof(Entry));
    if (!p) return false;
    entries = static_cast<Entry*>(p);
    entryCapacity = c;
    return true;
}

void* ValueStack::reserve(size_t size)
{
    if (count == entryCapacity && !growEntries()) return nullptr;
    if (size > SIZE_MAX / 2) return nullptr;
    if (blockCount > 0) {
        Block& b = blocks[current];
        size_t at = align8(b.used);
        // With 13 bytes used and 8 wanted, the object starts at 16 and used becomes 24. Testing
        // `at` first keeps the subtraction from wrapping.
        if (at <= b.size && size <= b.size - at) {
            b.used = at + size;
            return b.data + at;
        }
    }
    // Blocks after the current one hold nothing: move on, replacing a block
    // that is too small.
    size_t next = blockCount == 0 ? 0 : current + 1;
    size_t want = size > kBlockSize ? align8(size) : kBlockSize;
    if (next < blockCount) {
        if (blocks[next].size < size) {
            // The new memory is obtained before the old block is freed, so a failure leaves the
            // block list as it was.
            char* d = static_cast<char*>(std::malloc(want));
            if (!d) return nullptr;
            std::free(blocks[next].data);
            blocks[next].data = d;
            blocks[next].size = want;
        }
    } else {
        if (blockCount == blockCapacity) {
            size_t c = 2 * blockCapacity + 1;
            void* p = std::realloc(blocks, c * sizeof(Block));
            if (!p) return nullptr;
            blocks = static_cast<Block*>(p);
            blockCapacity = c;
        }
        char* d = static_cast<char*>(std::malloc(want));
        if (!d) return nullptr;
        blocks[blockCount++] = Block{d, want, 0};
    }
    current = next;
    blocks[current].used = size;
    return blocks[current].data;
}

// Must directly follow its reserve(): another push in between would take the entry slot or change
// the block end recorded here. Kind 1 needs its destructor run, kind 2 does not, and kind 0 is an
// integer; `owning` counts the kind 1 entries still on the stack.
void ValueStack::commitValue(datatype* value, bool plain)
{
    // reserve() made room for the entry.
    entries[count++] = Entry{reinterpret_cast<uintptr_t>(value), plain ? 2 : 1, static_cast<int32_t>(current),
                             blocks[current].used};
    if (!plain) ++owning;
}

bool ValueStack::pushInt(int64_t n)
{
    if (count == entryCapacity && !growEntries()) return false;
    entries[count++] = Entry{static_cast<uint64_t>(n), 0, 0, 0};
    return true;
}

void ValueStack::pop(size_t n)
{
    if (n > count) n = count;
    if (owning == 0) {   // nothing below needs its destructor: drop the entries at once
        count -= n;
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries[--count];
        if (e.kind != 1) continue;
        --owning;
        if (poppedCount == poppedCapacity) {
            size_t c = 2 * poppedCapacity + 1;
            void* p = std::realloc(popped, c * sizeof(datatype*));
            if (!p) {
                // No room to defer: release now rather than leak.
                reinterpret_cast<datatype*>(static_cast<uintptr_t>(e.word))->~datatype();
                ++destroyed;
                continue;
            }
            popped = static_cast<datatype**>(p);
            poppedCapacity = c;
        }
        popped[poppedCount++] = reinterpret_cast<datatype*>(static_cast<uintptr_t>(e.word));
    }
}

void ValueStack::releasePopped()
{
    // The last one popped goes first: after pop(2) with B above A, the list is B, A, and A is
    // destroyed before B.
    for (size_t i = poppedCount; i > 0; --i) popped[i - 1]->~datatype();
    destroyed += poppedCount;
    poppedCount = 0;
    if (blockCount == 0) return;
    // The arena ends just after the highest live value.
    size_t b = 0, end = 0;
    for (size_t i = count; i > 0; --i) {
        // Integers carry block 0 and end 0, so stopping at one would rewind over live objects
        // below it.
        if (entries[i - 1].kind != 0) {
            b = static_cast<size_t>(entries[i - 1].block);
            end = entries[i - 1].end;
            break;
        }
    }
    for (size_t i = b + 1; i < blockCount; ++i) blocks[i].used = 0;
    blocks[b].used = end;
    current = b;
}

datatype& ValueStack::peekValue(size_t i)
{
    if (i >= count) return emptyValue();
    const Entry& e = entries[count - 1 - i];
    if (e.kind == 0) return emptyValue();
    return *reinterpret_cast<datatype*>(static_cast<uintptr_t>(e.word));
}

int64_t ValueStack::peekInt(size_t i) const
{
    // Index 0 is the top. The kind is not checked, so the caller must know that the entry is an
    // integer.
    if (i >= count) return 0;
    return static_cast<int64_t>(entries[count - 1 - i].word);
}
