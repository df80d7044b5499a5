// The bound on memory that one request from a setting may take.
//
// Counts that come from scripts and files (gather rays, samples, photons,
// image and map sizes) size memory; a request the machine cannot back must
// fail with a reason before anything is allocated, not end in an allocation
// failure or the system's out-of-memory killer. The limit is the smallest of:
// - the machine's physical memory;
// - what the process's address-space limit (ulimit -v, RLIMIT_AS) leaves
//   beside what the process already maps;
// - ZORV_MEMORY_LIMIT_MB from the environment, when set to a positive number.
// What the process holds already (its heap in use, and at least the pixel
// arrays noted with noteHeld) counts against the machine's memory and the
// environment's cap: a request fits what is left of them.
#pragma once

#include <cstdint>
#include <string>

namespace memlimit {

// The limit itself (what is held not taken off).
uint64_t limitBytes();
// What is held now: the larger of the heap in use and the bytes noted held.
uint64_t heldBytes();
// The bytes one request may take now: the limit less what is held (and
// never more than the address space leaves).
uint64_t availableBytes();
// Notes `delta` bytes more (or, negative, fewer) held by large arrays (a
// bitmap's pixels): counted where the heap cannot be asked (a sanitizer's
// allocator).
void noteHeld(int64_t delta);

// count x each, saturating at UINT64_MAX; sums likewise.
uint64_t bytesOf(uint64_t count, uint64_t each);
uint64_t addBytes(uint64_t a, uint64_t b);

// "447.03 GiB", "512.00 MiB", "800 bytes".
std::string formatBytes(uint64_t bytes);

// True when `bytes` fits what is available. Otherwise the refusal, e.g.
// "Not enough memory: an image of 200000 x 200000 pixels needs 447.03 GiB,
// the limit is 23.42 GiB" (with ", of which 2.00 GiB is held already" when
// the request alone would fit), is kept for this thread (takeRefusal) and, when
// `message` is not null, stored there too.
bool fits(uint64_t bytes, const std::string& what, std::string* message = nullptr);

// The same for a picture: "<kind> of W x H pixels" at bytesPerPixel each.
bool fitsPixels(uint64_t width, uint64_t height, uint64_t bytesPerPixel, const char* kind,
                std::string* message = nullptr);

// Records the refusal of a request that could not be allocated although it
// was asked for (the machine had not the memory the limit allowed), in the
// words `fits` uses, and returns false: a failed allocation fails its
// statement with the size asked for and the limit, never in silence.
bool refuse(uint64_t bytes, const std::string& what);

// True when `bytes` fits what is available; nothing is recorded.
bool within(uint64_t bytes);

// The last refusal made on this thread, and forgets it ("" when none).
std::string takeRefusal();
// The same, kept for a later takeRefusal.
const std::string& pendingRefusal();
// How many requests were refused since the process started (any thread).
uint64_t refusalCount();

}  // namespace memlimit
