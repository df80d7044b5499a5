/* A C host of the generated command API: it loads the real engine from the
 * folder given as its argument, sends commands through wrappers of the C view
 * (a narrow string, a UTF-16 string and a declaration with a symbol record
 * made in C) and checks the instance's text output and the registration.
 * Exit code 0 when every check held; each failed check is printed. */
#include <stdio.h>
#include <string.h>

#include "client/generated/zprotosc.h"

typedef struct Collected {
    char text[8192];
} Collected;

static void collect(EngineEvent* event) {
    Collected* c = (Collected*)event->userData;
    if (event->type == EngineEventOpenStream) {
        event->a = 1;
    } else if (event->type == EngineEventText) {
        strncat(c->text, (const char*)(intptr_t)event->c, sizeof c->text - strlen(c->text) - 1);
    } else if (event->type == EngineEventEndLine) {
        strncat(c->text, "\n", sizeof c->text - strlen(c->text) - 1);
    }
}

static int failures = 0;
#define CHECK(cond)                                                   \
    do {                                                              \
        if (!(cond)) {                                                \
            printf("FAILED line %d: %s\n", __LINE__, #cond);          \
            failures++;                                               \
        }                                                             \
    } while (0)

static int registrations = 0;
static ZorvSymbol* registered = NULL;
static void onRegistered(ZorvSymbol* symbol) {
    registrations++;
    registered = symbol;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        printf("usage: %s engineDir\n", argv[0]);
        return 2;
    }
    static Collected out;
    CHECK(ZorvLibraryLoad(argv[1]) == 1);
    ZorvInstanceHandle instance = ZorvLibraryCreateInstanceWithEventHandler(collect, &out);
    CHECK(instance != NULL);
    ZorvProtoHandle proto = ZorvCreateDirectProto(instance);
    CHECK(proto != NULL);
    if (!instance || !proto) return 1;

    about1(proto, "nosuchmodule");
    CHECK(strstr(out.text, "nosuchmodule") != NULL);

    /* "é" and U+1F600 as UTF-16: the engine echoes their UTF-8 form. */
    static const char16_t wide[] = {'w', 0xE9, 0xD83D, 0xDE00, '!', 0};
    echo1u(proto, wide);
    CHECK(strstr(out.text, "w\xC3\xA9\xF0\x9F\x98\x80!\n") != NULL);

    static const ZorvSymbolOps ops = {onRegistered};
    ZorvSymbol v;
    memset(&v, 0, sizeof v);
    v.ops = &ops;
    strcpy(v.name, "fromC");
    v.commandBuffer = zorvProtoBuffer(proto);
    ZorvVector value;
    memset(&value, 0, sizeof value);
    value.count = 3;
    value.v[0] = 1.5;
    value.v[1] = -2;
    value.v[2] = 4;
    vector2(proto, &v, &value);
    CHECK(registrations == 1 && registered == &v);
    CHECK(v.id != 0);
    CHECK(v.value != NULL);
    CHECK(ZorvInstanceParse(instance, "echo fromC;", "c host") == 0);
    CHECK(strstr(out.text, "1.5") != NULL);

    ZorvReleaseProto(proto);
    ZorvLibraryUnload();
    if (failures) printf("%s\n", out.text);
    return failures ? 1 : 0;
}
