#include "commands/cmd_threads.h"

#include <cmath>
#include <string>

#include "commands/commandtable.h"
#include "core/textstream.h"
#include "engine/scripthost.h"
#include "engine/script/scriptparser.h"
#include "engine/script/symboltable.h"
#include "engine/zinstance.h"

int32_t cmdThreads(ZorvScriptParser& p, int32_t)
{
    p.describeArg(5, "Sets number of threads used for rendering.\n"
                     "If threads_count==0, Zorv will set number of threads equal to system CPUs count\n"
                     "WARNING !!! This command clears current scene\n"
                     "example:\n"
                     "threads 2;");
    const double requested = p.readNumber();
    p.describeArg(0, "threadsCount");
    if (!p.isExecuting()) return commandDone;
    zinstance* instance = parserInstance(&p);
    if (!instance) return commandDone;
    // Out-of-range numbers (and not-a-number) are held at the ends before
    // the instance's own clamp: 0 stays the processor count.
    int32_t n = 1;
    if (requested >= 2147483647.0) n = 2147483647;
    else if (requested > -2147483648.0) n = int32_t(requested);
    else if (!std::isnan(requested)) n = -1;
    // The launcher's --threads wins over the script's count (a farm gives
    // the job the processors it allocated); the scene still starts empty.
    if (instance->farmJob().threads >= 0) n = instance->farmJob().threads;
    instance->setThreads(n);
    // The scene's per-thread state follows the count: the scene starts empty.
    // Names declared before go with it: say which, or the next statement
    // that uses one fails far from its cause.
    std::string gone;
    uint64_t goneCount = 0;
    if (SymbolHolder* group = p.groupSymbolTable()) {
        goneCount = group->count();
        int32_t listed = 0;
        for (dlistel* c = group->entries().head; c && listed < 8; c = c->next, ++listed) {
            gone += gone.empty() ? "'" : ", '";
            gone += static_cast<SymbolBase*>(c->data)->name;
            gone += "'";
        }
        if (goneCount > 8) gone += ", ...";
    }
    if (ScriptParserHost* host = p.host()) host->resetScene();
    if (SymbolHolder* group = p.groupSymbolTable()) group->clear();
    if (goneCount > 0) {
        if (PGTextStream* l = p.logStream()) {
            l->print("**! threads cleared the scene and its ").printUInt64(goneCount).print(" declared name")
                .print(goneCount == 1 ? " (" : "s (").print(gone.c_str())
                .print("): put 'threads' before the scene's declarations").endl(1);
        }
    }
    if (PGTextStream* l = instance->log()) l->print("*** Threads : ").printInt32(instance->threadCount()).endl(1);
    return commandDone;
}
