/*
 * Decides from a script name's prefix whether the script may run, and counts nested includes for
 * each thread.
 */
#include "commands/scriptaccess.h"

#include <strings.h>

#include "core/cextfs.h"
#include "core/strings.h"
#include "engine/script/scriptparser.h"

bool isNetworkScriptName(const char* name)
{
    if (!name) return false;
    while (*name == ' ' || *name == '\t') ++name;
    return strncasecmp(name, "http:", 5) == 0 || strncasecmp(name, "ftp:", 4) == 0;
}

bool checkScriptSource(ZorvScriptParser& parser, const char* name, bool allowNetworkScripts)
{
    if (allowNetworkScripts || !isNetworkScriptName(name)) return true;
    if (parser.isExecuting()) {
        OwnedString message("Network script '");
        OwnedString shown;
        // The message shows the name as cextRedactName() gives it, not the raw one.
        cextRedactName(name, shown);
        message.append(shown.c_str());
        message.append("' not run: network scripts are not allowed");
        parser.reportError(message.c_str());
    }
    return false;
}

// Returned by reference, so an includer raises it before the nested run and lowers it afterwards.
int32_t& scriptIncludeDepth()
{
    static thread_local int32_t depth = 0;
    return depth;
}
