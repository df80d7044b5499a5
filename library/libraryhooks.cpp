// The seams only the engine library holds. A file of its own: the CPU-tuned
// cores link hooks.cpp but neither the image files, the toolkit nor the servers.
#include "animation/lightwave/lwcoretools.h"
#include "engine/enginemodules.h"
#include "library/hooks.h"
#include "net/netservices.h"

void installLibraryHooks()
{
    installHooks();
    // engine: its modules (base, core, image files, toolkit) and the
    // built-in functions' services; net: the command and FTP servers;
    // the LightWave host services of the core module.
    registerEngineModules();
    registerNetServices();
    registerLightWaveTools();
}
