/* A C host: loads the engine through the client library, sends a scene as
 * script text and renders it through the command wrapper render0 (the
 * statement "render;"). The first argument is the folder of the engine
 * library and the client library (build/bin/); the picture host.png lands in
 * the current folder. */
#include <stdio.h>

#include "client/generated/zprotosc.h"
#include "client/zorvclient.h"

int main(int argc, char** argv)
{
    const char* bin = argc > 1 ? argv[1] : "build/bin/";
    if (!ZorvLibraryLoad(bin)) {
        fprintf(stderr, "cannot load the engine from %s\n", bin);
        return 1;
    }
    ZorvInstanceHandle zorv = ZorvLibraryCreateInstance();
    const char* scene =
        "texture white, color, (0.8, 0.8, 0.8);\n"
        "surface whiteS, diffuse, white;\n"
        "blend solid, default;\n"
        "objectAdd sphere, (0, 1, 0), 1, whiteS, solid;\n"
        "objectAdd wall, (0, 0, 0), (0, 1, 0), whiteS, solid;\n"
        "lightAdd fadePoint, (2, 5, -3), (400, 400, 400);\n"
        "camera perspective, (64, -48), 80, (0, 1.5, -6)@<>;\n"
        "sett renderInfo, '';\n"
        "sett outputTo, 'host.png';\n";
    /* 0: parsed and run; 1: an error, reported on the engine's console. */
    int status = ZorvInstanceParse(zorv, scene, "host.c");
    if (status == 0) {
        ZorvProtoHandle commands = ZorvCreateDirectProto(zorv); /* one C function per command form */
        render0(commands);
        ZorvReleaseProto(commands);
    }
    ZorvLibraryReleaseInstance(zorv);
    ZorvLibraryUnload();
    return status;
}
