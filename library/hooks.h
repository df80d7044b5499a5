// The one place that installs the function-pointer seams: a lower library
// declares a hook, a higher one implements it, and installHooks() plugs every
// implementation in, lowest layer first. The engine library's zorv3_init and
// zorv3_module_init, each CPU-tuned core's start and the test mains call it;
// no handler, constructor or render step installs anything. The README's
// "Seams" table lists the hooks.
#pragma once

// The seams of the command set and the libraries below it (the cores hold
// these too). Idempotent and safe to call from several threads.
void installHooks();

// installHooks() and the seams only the engine library holds: its modules
// (image files, the toolkit) and the remote servers.
void installLibraryHooks();
