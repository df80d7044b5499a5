/*
 * Maps a regular file into memory with mmap and holds descriptor, address and length until they
 * are released together. Opening first drops the mapping already held, then works in locals and
 * fills the members only once mmap has succeeded, so a failure on the way leaves the object
 * closed. The mapping is shared, so writes through a writable one reach the file.
 */
#include "core/mappedfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <limits>

bool MappedFile::open(const char* path, bool wantWritable, uint64_t size)
{
    close();
    if (!path || !*path)
        return false;
    int flags = wantWritable ? O_RDWR : O_RDONLY;
    if (wantWritable && size != 0)
        flags |= O_CREAT | O_TRUNC;
    int f = ::open(path, flags | O_CLOEXEC, 0666);
    if (f < 0)
        return false;
    struct stat st;
    if (fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(f);
        return false;
    }
    uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    if (wantWritable && size != 0) {
        // off_t is signed, so a larger size would not survive the cast. ftruncate gives the new
        // file its length, which mmap does not do.
        if (size > static_cast<uint64_t>(std::numeric_limits<off_t>::max()) || ftruncate(f, static_cast<off_t>(size)) != 0) {
            ::close(f);
            return false;
        }
    }
    else if (size == 0) {
        size = fileSize;
    }
    else if (size > fileSize) {
        // Pages past the end of the file would fault when read.
        ::close(f);
        return false;
    }
    // An empty mapping cannot be made, and a size beyond the address space
    // cannot be mapped whole.
    if (size == 0 || size > static_cast<uint64_t>(SIZE_MAX)) {
        ::close(f);
        return false;
    }
    int prot = wantWritable ? (PROT_READ | PROT_WRITE) : PROT_READ;
    void* p = mmap(nullptr, static_cast<size_t>(size), prot, MAP_SHARED, f, 0);
    if (p == MAP_FAILED) {
        ::close(f);
        return false;
    }
    fd = f;
    ptr = p;
    length = size;
    writable = wantWritable;
    return true;
}

void MappedFile::close()
{
    if (ptr) {
        munmap(ptr, static_cast<size_t>(length));
        ptr = nullptr;
    }
    // Descriptor 0 is valid, so -1 stands for none; with both members reset, closing twice does
    // nothing more.
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    length = 0;
    writable = false;
}
