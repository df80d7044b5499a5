/* A library planted under the engine's file name: loading it at all runs its
   constructor, which leaves a canary file in the current folder. It exports
   no entry, so no host could use it; the harm is done by the load. */
#include <stdio.h>

__attribute__((constructor)) static void planted(void)
{
    FILE* f = fopen("planted-library-ran.txt", "w");
    if (f) {
        fputs("the planted library's constructor ran\n", f);
        fclose(f);
    }
}
