/* A C host that uses nothing but the client library's exports: it loads the
 * engine from the folder given as its argument, makes two instances that
 * collect their text through an event function, parses a good and a bad line
 * in each, releases everything and checks that no thread is left behind.
 * With a second argument "real" the engine is the real one and the bad line's
 * report is checked line by line.
 * Exit code 0 when every check held; each failed check is printed. */
#include <dirent.h>
#include <stdio.h>
#include <string.h>

#include "client/zorvclient.h"

typedef struct Collected {
    char text[4096];
    int lines;
} Collected;

static void collect(EngineEvent* event) {
    Collected* c = (Collected*)event->userData;
    if (event->type == EngineEventOpenStream) {
        event->a = 1; /* take the instance's text */
    } else if (event->type == EngineEventText) {
        const char* t = (const char*)(intptr_t)event->c;
        strncat(c->text, t, sizeof c->text - strlen(c->text) - 1);
    } else if (event->type == EngineEventEndLine) {
        strncat(c->text, "\n", sizeof c->text - strlen(c->text) - 1);
        c->lines++;
    }
}

static int threadCount(void) {
    int n = 0;
    DIR* d = opendir("/proc/self/task");
    if (!d) return -1;
    struct dirent* e;
    while ((e = readdir(d)))
        if (e->d_name[0] != '.') n++;
    closedir(d);
    return n;
}

static int failures = 0;
#define CHECK(cond)                                                   \
    do {                                                              \
        if (!(cond)) {                                                \
            printf("FAILED line %d: %s\n", __LINE__, #cond);          \
            failures++;                                               \
        }                                                             \
    } while (0)

int main(int argc, char** argv) {
    if (argc < 2) {
        printf("usage: %s engineDir [real]\n", argv[0]);
        return 2;
    }
    int real = argc > 2 && strcmp(argv[2], "real") == 0;
    int threadsBefore = threadCount();
    CHECK(ZorvGetHostVersion() == 3000);
    CHECK(ZorvGetLibApiVersion() == 0);
    CHECK(ZorvLibraryLoad(argv[1]) == 1);
    CHECK(ZorvGetLibApiVersion() == 3000);

    Collected a, b;
    memset(&a, 0, sizeof a);
    memset(&b, 0, sizeof b);
    ZorvInstanceHandle ia = ZorvLibraryCreateInstanceWithEventHandler(collect, &a);
    ZorvInstanceHandle ib = ZorvLibraryCreateInstanceWithEventHandler(collect, &b);
    CHECK(ia != NULL);
    CHECK(ib != NULL);
    CHECK(ia != ib);
    if (ia && ib) {
        CHECK(ZorvInstanceParse(ia, "1 + 2;", "good") == 0);
        CHECK(ZorvInstanceParse(ia, "  bad;", "bad") == 1);
        CHECK(ZorvInstanceParse(ib, "2 * 3;", NULL) == 0);
        CHECK(ZorvInstanceParse(ib, "bad 2 * 3;", NULL) == 1);
        if (real) {
            /* The good lines print nothing; each bad line prints the report
             * of its first error: place, source line, caret, message. */
            CHECK(strstr(a.text, "!!! Error in 'bad' line 1\n!!!   bad;\n!!!   ^\n!!! Unknown symbol 'bad'\n") != NULL);
            CHECK(strstr(b.text, "!!! Error in '<unnamed script>' line 1\n!!! bad 2 * 3;\n") != NULL);
            CHECK(strstr(a.text, "1 + 2") == NULL);
        } else {
            CHECK(a.lines >= 2);
            CHECK(b.lines >= 1);
        }
        /* Each instance's text reached its own listener only. */
        CHECK(strstr(a.text, "2 * 3") == NULL);
        CHECK(strstr(b.text, "bad;") == NULL);
        printf("instance a:\n%sinstance b:\n%s", a.text, b.text);
    }
    ZorvLibraryReleaseInstance(ia);
    ZorvLibraryReleaseInstance(NULL);
    /* Loaded explicitly: the engine stays after the last instance. */
    CHECK(ZorvGetLibApiVersion() == 3000);
    ZorvLibraryUnload();
    CHECK(ZorvGetLibApiVersion() == 0);
    CHECK(threadCount() == threadsBefore);
    (void)ib; /* released by the unload */
    if (!failures) printf("all checks passed\n");
    return failures ? 1 : 0;
}
