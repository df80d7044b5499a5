// An object group's view of the script symbols declared in it.
#include "commands/groupsymbols.h"

#include <cstring>
#include <mutex>
#include <new>

#include "core/textstream.h"
#include "engine/script/grouptablelink.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"

// The counted use keeps the link itself alive as long as the view, so the pointer stays valid even
// after the link's table is gone. The destructor gives the use back.
GroupSymbolView::GroupSymbolView(ObjectHolder* group, GroupTableLink* link) : owner(group), tableLink(link)
{
    if (tableLink) tableLink->retain();
}

GroupSymbolView::~GroupSymbolView()
{
    if (tableLink) tableLink->release();
}

namespace {

// A name found in the table counts only if its symbol is tagged with this very group; the same
// name declared in another group gives null. A null table, null name or empty name also gives
// null.
ScriptSymbolCore* groupCore(SymbolHolder* table, const char* name, ObjectHolder* owner)
{
    ScriptSymbol* s = table && name && *name ? table->find(name) : nullptr;
    ScriptSymbolCore* core = s ? symbolCore(s) : nullptr;
    return core && core->ownerGroup() == owner ? core : nullptr;
}

}  // namespace

void* GroupSymbolView::find(const char* name)
{
    if (!tableLink) return nullptr;
    // The table pointer is read under the lock, not before it, so the lookup works on the value
    // that is current while the lock is held.
    std::lock_guard<std::mutex> lock(tableLink->lookups);
    return groupCore(tableLink->table, name, owner);
}

void* GroupSymbolView::findLowLevel(const char* name, LowLevelKind kind)
{
    if (!tableLink) return nullptr;
    std::lock_guard<std::mutex> lock(tableLink->lookups);
    ScriptSymbolCore* core = groupCore(tableLink->table, name, owner);
    if (!core) return nullptr;
    void* object = nullptr;
    bool ok = false;
    // Each getter reports success separately from the object it writes. A failed getter, or a kind
    // without a case, leaves ok false and the answer null.
    switch (kind) {
    case LowSurface: ok = core->getSurface(object, owner); break;
    case LowTexture: ok = core->getTexture(object, owner); break;
    case LowBlend: ok = core->getBlend(object, owner); break;
    case LowMapping: ok = core->getMapping(object, owner); break;
    }
    return ok ? object : nullptr;
}

void GroupSymbolView::list(PGTextStream& out, int32_t indent)
{
    if (!tableLink || !tableLink->table) return;
    for (const SymbolBase* member : tableLink->table->entries()) {
        const auto* s = static_cast<const ScriptSymbol*>(member);
        ScriptSymbolCore* core = symbolCore(s);
        if (!core || core->ownerGroup() != owner) continue;
        for (int32_t i = 0; i < indent; ++i) out.printChar(' ');
        out.print(s->name);
        // Pads the name to 32 columns so the types line up: a name of 10 characters gets 22
        // spaces, one of 32 or more gets none.
        for (size_t n = std::strlen(s->name); n < 32; ++n) out.printChar(' ');
        out.print(" : ").print(s->coreTypeName()).endl(1);
    }
}

bool attachGroupSymbols(ZorvScriptParser& parser, ObjectHolder* group)
{
    if (!group) return false;
    GroupTableLink* link = parser.groupTableLink();
    if (!link) return false;
    auto* view = dynamic_cast<GroupSymbolView*>(group->symbolTable());
    // A view of the same link is kept, so repeated calls are cheap. A view of another parser's
    // link, or a table of another class, is replaced.
    if (view && view->link() == link) return true;
    view = new (std::nothrow) GroupSymbolView(group, link);
    if (!view) return false;
    group->setSymbolTable(view);
    return true;
}
