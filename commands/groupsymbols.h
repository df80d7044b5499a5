// An object group's view of the script symbols declared in it.
//
// The parser keeps one table of the scene objects its script declares, each
// symbol tagged with the group it belongs to. A group that must find its own
// objects by name while the scene builds (a "lowLevel" shader node, a script
// surface standing in for an imported one) gets this view: it answers only
// for the symbols of that group, and reaches the parser's table through a
// counted link, so it finds nothing once the parser is gone.
#pragma once

#include "raytrace/scene/objectholder.h"

class GroupTableLink;
class ZorvScriptParser;

class GroupSymbolView final : public GroupSymbolTable {
public:
    // Takes a use of the link; group is the group that will own the view.
    GroupSymbolView(ObjectHolder* group, GroupTableLink* link);
    ~GroupSymbolView() override;
    GroupSymbolView(const GroupSymbolView&) = delete;
    GroupSymbolView& operator=(const GroupSymbolView&) = delete;

    // The core of the group's symbol of that name (a ScriptSymbolCore), or null.
    void* find(const char* name) override;
    void* findLowLevel(const char* name, LowLevelKind kind) override;
    void list(PGTextStream& out, int32_t indent) override;
    GroupTableLink* link() const { return tableLink; }

private:
    ObjectHolder* owner;
    GroupTableLink* tableLink;
};

// Gives the group a view of the parser's group symbols, unless it has one
// of the same table already. False when there is no group, no table or no memory.
bool attachGroupSymbols(ZorvScriptParser& parser, ObjectHolder* group);
