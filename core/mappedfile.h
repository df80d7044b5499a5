// Read-only or writable memory-mapped files (open/mmap).
#pragma once

#include <cstdint>

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile() { close(); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Read-only: the file must exist; size 0 maps the whole file, another
    // size maps that many bytes (failing when the file is shorter).
    // Writable: size 0 opens an existing file and maps all of it; another
    // size creates the file anew (replacing an old one) with that size.
    // Sizes are 64-bit and mapped whole. On failure data() is null and
    // nothing stays open.
    bool open(const char* path, bool writable, uint64_t size = 0);
    void close();

    void* data() const { return ptr; }
    uint64_t size() const { return length; }
    bool isWritable() const { return writable; }

private:
    int fd = -1;
    void* ptr = nullptr;
    uint64_t length = 0;
    bool writable = false;
};
