/* Preloaded into the launcher by the network tests: records every fsync and
 * fdatasync, the name of the file each one writes out, one line each, in
 * the file that ZORV_FSYNC_LOG names; then does the call. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static void note(int fd)
{
    const char* log = getenv("ZORV_FSYNC_LOG");
    if (!log) return;
    char link[64], path[4097];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0) n = 0;
    path[n] = '\n';
    const int out = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (out < 0) return;
    if (write(out, path, (size_t)n + 1) < 0) {
        /* nothing to do: the test finds the line missing */
    }
    close(out);
}

__attribute__((visibility("default"))) int fsync(int fd)
{
    note(fd);
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    return real ? real(fd) : 0;
}

__attribute__((visibility("default"))) int fdatasync(int fd)
{
    note(fd);
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    return real ? real(fd) : 0;
}
