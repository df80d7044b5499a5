/*
 * Handles the script statements that create, select, fill, link and remove object groups, and
 * those that tune or inspect their octrees. A handler reads its arguments first, whether or not
 * the script is executing, and touches the scene after an isExecuting test; failures are reported
 * through the parser while the handler still returns commandDone. The state shared between
 * statements is the parser's current group: selecting sets it, later operations act on it, and the
 * scene itself is reached through it. Symbols owned by a group leave the symbol table before the
 * group is cleared, removed or given a mesh, whereas attaching a function keeps them because its
 * surface and blend are among them.
 */
#include "commands/cmd_groups.h"
#include "commands/cmd_groups_args.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands/commandargs.h"
#include "commands/cmd_meshoptions.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "engine/script/expressioncontext.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scopelookup.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "geometry/shapes/tessbreak.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/holderscene.h"
#include "raytrace/scene/sceneholder.h"
#include "raytrace/scene/instances.h"
#include "lights/lights_area.h"
#include "lights/lights_instances.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/objects/objectsource.h"

namespace groupcmd {

// Returns byDefault when the statement has no further argument. The 16 bytes hold the longest
// 32-bit value, "-2147483648", with its terminator.
int32_t readOptionalInt(ZorvScriptParser& p, const char* name, int32_t byDefault)
{
    int32_t v = byDefault;
    if (p.hasMoreArgs()) {
        p.readIntArg(v, name);
        char text[16];
        std::snprintf(text, sizeof text, "%d", byDefault);
        p.describeArg(2, text);
    }
    return v;
}

// Turns the null c_str() of an unset string into "", so callers can test *textOf(name) without a
// null check.
const char* textOf(const OwnedString& s) { return s.c_str() ? s.c_str() : ""; }

// Reports only while the script executes, and returns whether it did, so reading a statement in
// another mode raises no error.
bool failWith(ZorvScriptParser& p, const char* message)
{
    if (!p.isExecuting()) return false;
    p.reportError(message);
    return true;
}

// A null result has already been reported when the script is executing, so callers just leave
// without adding an error of their own.
SceneHolder* requireScene(ZorvScriptParser& p)
{
    SceneHolder* sh = currentSceneHolder(p);
    if (!sh) failWith(p, "No object group");
    return sh;
}

}  // namespace groupcmd

using namespace groupcmd;

namespace {

// An optional string argument; empty when absent.
OwnedString readOptionalString(ZorvScriptParser& p, const char* name)
{
    OwnedString s;
    if (p.hasMoreArgs()) p.readNamedString(s, name);
    return s;
}

// The node octree a group places its instance children under, or null.
NodeOctree* nodeOf(ObjectHolder* g) { return g ? static_cast<NodeOctree*>(g->ownOctree) : nullptr; }

// Finds or creates a group and makes it current. With no name the default
// group is selected. A parent name places a new group under that group's
// node (the parent is made an instance group when missing).
ObjectHolder* selectGroup(ZorvScriptParser& p, const char* name, bool instance, const char* parent)
{
    // Outside execution this returns null silently; the callers have read their arguments by then
    // and ignore the result.
    if (!p.isExecuting()) return nullptr;
    SceneHolder* sh = requireScene(p);
    if (!sh) return nullptr;
    // The default group stands when name is null or empty; in that case instance and parent are
    // not looked at.
    ObjectHolder* g = sh->firstGroup();
    if (name && *name) {
        NodeOctree* node = nullptr;
        // If the parent ends up without an octree of its own, node stays null and the group is
        // requested without a parent node.
        if (parent && *parent) node = nodeOf(sh->getOrCreateGroup(parent, nullptr, true));
        g = sh->getOrCreateGroup(name, node, instance);
    }
    if (!g) {
        p.reportErrorCode(parseNoMemory);
        return nullptr;
    }
    if (g != p.currentObjectHolder()) p.setCurrentObjectHolder(g);
    return g;
}

// Removes a group (its symbols first); an instance group that is still
// instanced, and the default group, are only cleared. The current group
// falls back to the default group when it went.
void removeOrClear(ZorvScriptParser& p, SceneHolder* sh, ObjectHolder* g)
{
    // Symbols are matched by their owner pointer, so this has to run while g still exists.
    dropGroupSymbols(p, g);
    // The test short-circuits: the default group is never handed to removeGroup. For other groups
    // a false result from removeGroup means the group stays, so it is emptied and flagged as
    // changed instead.
    if (g == sh->firstGroup() || !sh->removeGroup(sh->nodeOf(g))) {
        g->clear();
        markGroupChanged(g);
        return;
    }
    // After a successful removal g may be gone, so it is only compared as a pointer here. Without
    // this step the parser would keep a removed group as its current one.
    if (p.currentObjectHolder() == g) p.setCurrentObjectHolder(sh->firstGroup());
}

// The groups after the default group that `mode` selects for removal.
std::vector<ObjectHolder*> unusedGroups(SceneHolder* sh, uint32_t mode)
{
    // The matches are collected rather than removed on the spot, because removing a group changes
    // the list being walked.
    std::vector<ObjectHolder*> out;
    if (!sh->groups.head) return out;
    for (dlistel* c = sh->groups.head->next; c; c = c->next) {
        auto* g = static_cast<ObjectHolder*>(c->data);
        auto* own = static_cast<NodeOctree*>(g->ownOctree);
        // Bit 0 picks groups without lights and objects, bit 1 groups whose own octree has no
        // instances; either is enough. With mode 2 a group without an own octree stays, even when
        // empty. With mode 1 an empty group that is still instanced is listed too, and
        // removeOrClear then merely clears it.
        bool drop = ((mode & 1) && g->lightCount() == 0 && g->objectCount() == 0) ||
                    ((mode & 2) && own && own->instanceCount == 0);
        if (drop) out.push_back(g);
    }
    return out;
}

// One help line of a flag table: name padded, " | 0x", value padded, " - ", text.
void appendFlagLine(OwnedString& out, const char* name, int nameWidth, uint32_t value, const char* text)
{
    char line[512];
    char hex[16];
    // The number is formatted separately so that its digits can be padded as text: 0x1000 becomes
    // "0x1000" followed by three spaces, which keeps the next column aligned.
    std::snprintf(hex, sizeof hex, "%X", value);
    std::snprintf(line, sizeof line, "%-*s | 0x%-7s - %s\n", nameWidth, name, hex, text);
    out.append(line);
}

void describeAttachMesh(ZorvScriptParser& p)
{
    if (!p.isDescribeMode()) return;
    OwnedString text("Attaches mesh to current object group at given position and orientation. Flags meaning:\n");
    static const struct {
        const char* name;
        uint32_t value;
        const char* text;
    } flags[] = {
        {"RECTANGLE_LEMS", 0x1000, "Convert quad that are rectangles to rectangle shape instead of triangle pairs if possible"},
        {"USE_SURFACE_MAP", 0x2000, "Use surface/blend/clipmap dispatcher (slower rendering, faster material update)"},
        {"INSTANCE", 0x8000, "Set if your object will be instanced (adds world to instance filter to texture mappings)"},
        {"EXPAND_MB_STATIC", 0x10000, "Use faster but less mem friendly motion blur handling of meshes"},
        {"COMPRESS_NORMALS", 0x20000, "Use preprocessed, slower, but more memory friendly normals storage"},
        {"NO_MB", 0x40000, "Disable motion blur (even if there are moving polygons in mesh)"},
        {"FLIP_NORMALSIDE", 0x80000, "Change polygon facing to opposite"},
    };
    // Width 17 leaves one space after the longest names in the table, which have 16 characters. A
    // longer name would push its row out of line.
    for (const auto& f : flags) appendFlagLine(text, f.name, 17, f.value, f.text);
    help(p, text.c_str());
}

// Attaches a mesh source built from the mesh with the mesh options of the
// render settings; the group's content becomes the mesh's shapes.
void attachMesh(ZorvScriptParser& p, ObjectHolder& g, MeshExt& mesh, const float position[3], const float matrix[9],
                uint32_t flags)
{
    auto* source = new (std::nothrow) OsMesh();
    OsMeshConfig* config = meshConfigOf(p);
    // Either allocation may have failed alone, so both are deleted; delete on a null pointer does
    // nothing. The group has not been touched yet and keeps its content.
    if (!source || !config) {
        delete source;
        delete config;
        p.reportErrorCode(parseNoMemory);
        return;
    }
    source->config.assignCounted(config);
    MeshPlacement placement;
    placement.position = Vec3f{position[0], position[1], position[2]};
    // The matrix is stored row by row: axis 1, for example, takes elements 3, 4 and 5.
    for (int i = 0; i < 3; ++i) placement.axes[i] = Vec3f{matrix[i * 3], matrix[i * 3 + 1], matrix[i * 3 + 2]};
    placement.flags = flags;
    // The warning counts the lights and objects the group holds now, so it must come before the
    // attach replaces them.
    warnContentReplaced(p, g);
    dropGroupSymbols(p, &g);
    markGroupChanged(&g);
    // The group holds the source from here on; a source that fails leaves
    // the group empty again. Ctrl+C stops the build (the script then ends
    // as interrupted, without a failure of its own).
    bool broken = false;
    bool attached = false;
    {
        // The callback both answers the builder and records the answer in broken, which later
        // tells an interrupted build from a failed one. It refers to locals, and the enclosing
        // braces end its life as soon as attach returns.
        TessellationBreak stop([&p, &broken] { return broken = p.loopBreak(); });
        attached = source->attach(g, mesh, placement);
    }
    if (!attached) {
        g.setObjectSource(nullptr);
        if (!broken) p.reportError("Failed to add mesh to scene");
        return;
    }
    // Bad polygons do not fail the attach; they end in a log warning with their count, worded "1
    // polygon" or "2 polygons".
    if (const uint64_t n = source->nonFinitePolygons) {
        const std::string text = "Mesh of group '" + std::string(g.name()) + "': " + std::to_string(n) +
                                 (n == 1 ? " polygon" : " polygons") +
                                 " with a non-finite corner (infinite or NaN) skipped";
        warnLine(p, text.c_str());
    }
}

// A function plot made by script: it owns its expression, which sees the
// script's variables while the plot is built.
class ScriptFunctionPlot final : public OsFunctionPloter {
public:
    ScriptFunctionPlot(const char* text, SymbolScopeStack* scopes, int32_t dx, int32_t dy, float sx, float sy)
        : OsFunctionPloter(nullptr, dx, dy, sx, sy), lookup(scopes), context(text, &lookup)
    {
        // The base class receives null at first because context is a member and does not exist
        // until the base has been constructed.
        expression = &context;
    }
    // The script's scopes change after the statement; the plot never
    // evaluates again, so it lets go of them.
    void forgetScopes() { lookup.setStack(nullptr); }
    // attachFunction dereferences this text after a failed build; an empty text there means the
    // expression was not the cause.
    const char* errorText() const { return context.errorText(); }

private:
    // The order of these two members matters: context is constructed with the address of lookup,
    // and members are built in declaration order and destroyed in reverse, so lookup outlives
    // context.
    ScopeStackLookup lookup;
    ScriptExpressionContext context;
};

// Plots larger than this many grid points are refused before any memory is
// taken: a typo in dx or dy must not exhaust the machine.
constexpr uint64_t kMaxPlotPoints = uint64_t(1) << 26;

// The plot becomes the group's content. Its surface and blend are symbols of
// this same group, so the group keeps its pools (and its symbols) and only
// its objects, lights, selections and links go.
void attachFunction(ZorvScriptParser& p, ObjectHolder& g, const char* expression, const FrameRecord& frame,
                    float sx, float sy, int32_t dx, int32_t dy, Surface* surface, Blend* blend)
{
    // Elements 3 to 5 are the scales and 6 to 8 the position. All six must be finite, and a scale
    // of zero is refused because it would flatten the plot along that axis.
    for (int i = 3; i < 9; ++i)
        if (!std::isfinite(frame.v[i]) || (i < 6 && frame.v[i] == 0.0f)) {
            p.reportErrorCode(parseBadArgument);
            return;
        }
    // This also guards the size test below: a negative dx or dy cast to uint64_t would turn into a
    // huge number.
    if (dx < 1 || dy < 1 || !std::isfinite(sx) || !std::isfinite(sy)) {
        p.reportErrorCode(parseBadArgument);
        return;
    }
    // A grid of dx cells has dx + 1 points. 8191 by 8191 cells give 8192 * 8192 = 67108864 points,
    // exactly the limit, and pass; 8192 by 8191 are refused. The 64-bit product cannot overflow
    // for any positive 32-bit dx and dy.
    if ((uint64_t(dx) + 1) * (uint64_t(dy) + 1) > kMaxPlotPoints) {
        p.reportErrorCode(parseNoMemory);
        return;
    }
    auto* plot = new (std::nothrow) ScriptFunctionPlot(expression, p.scopeStack(), dx, dy, sx, sy);
    if (!plot) {
        p.reportErrorCode(parseNoMemory);
        return;
    }
    // This extra reference keeps the plot alive to the end of the function. On failure the group
    // lets go of its source, and the error text is read from the plot after that.
    ObjectRef held;
    held.assignCounted(plot);
    Mat3f matrix = Mat3f::fromAngles(frame.v[0], frame.v[1], frame.v[2]);
    // Scaling the rows stretches the plot's own axes, since row i becomes axis i below: a scale of
    // (2, 1, 1) doubles the length of axis 0 only.
    matrix.scaleRows(Vec3f{frame.v[3], frame.v[4], frame.v[5]});
    MeshPlacement placement;
    placement.position = Vec3f{frame.v[6], frame.v[7], frame.v[8]};
    for (int i = 0; i < 3; ++i) placement.axes[i] = matrix.row(i);
    warnContentReplaced(p, g);
    markGroupChanged(&g);
    const bool built = plot->build(g, surface, blend, placement);
    // Done before the result is looked at, so the plot drops the scopes on success and on failure
    // alike.
    plot->forgetScopes();
    if (built) return;
    // Nothing half-built stays: the group is left empty, its pools kept.
    g.setObjectSourceKeepingPools(nullptr);
    // A message from the expression takes precedence; a failed build without one is reported as
    // lack of memory.
    if (*plot->errorText()) p.reportError(plot->errorText());
    else p.reportErrorCode(parseNoMemory);
}

// "group attachSet": the object-set kinds "function" and "mesh".
void groupAttachSet(ZorvScriptParser& p)
{
    help(p, "Attaches object set to current group.");
    const int32_t kind = p.readEnum(kwObjectSet, nullptr);
    if (kind == kw::ObjectSet::Function) {
        help(p, "Makes the current group a height field z = expression of x and y over a grid of dx by dy cells, "
                "x and y running from -1 to 1 and scaled by sx and sy, placed by axes, with surface and blend.");
        OwnedString expression;
        p.readNamedString(expression, "expression");
        // The starting values mean no rotation, unit scale and the origin, in the element order
        // that attachFunction checks.
        FrameRecord frame{{0, 0, 0, 1, 1, 1, 0, 0, 0}};
        p.readCoordSysAnglesStore(frame);
        p.describeArg(0, "axes");
        const float sx = float(p.readNumber());
        p.describeArg(0, "sx");
        const float sy = float(p.readNumber());
        p.describeArg(0, "sy");
        int32_t dx = 0, dy = 0;
        p.readIntArg(dx, "dx");
        p.readIntArg(dy, "dy");
        auto* surface = static_cast<Surface*>(p.readSurfaceArg("Surface required"));
        p.describeArg(0, "surface");
        auto* blend = static_cast<Blend*>(p.readBlendArg("Blend required"));
        p.describeArg(0, "blend");
        // All arguments are read and described above this test, so the statement is consumed and
        // documented in full even when it is not executed.
        if (!p.isExecuting()) return;
        ObjectHolder* g = p.currentObjectHolder();
        // Refusing the default group here protects its content, as an attached set replaces
        // whatever a group holds.
        if (!g || g == defaultGroupOf(p)) {
            p.reportError(kMsgAttachToDefaultGroup);
            return;
        }
        attachFunction(p, *g, expression.c_str(), frame, sx, sy, dx, dy, surface, blend);
    } else if (kind == kw::ObjectSet::Mesh) {
        describeAttachMesh(p);
        void* object = p.readMeshArg("Mesh required");
        p.describeArg(0, "mesh");
        // Without an axes argument the mesh is placed at the origin with the identity matrix and
        // flags 0. Flags can be given only after axes.
        float position[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        int32_t flags = 0;
        if (p.hasMoreArgs()) {
            p.readCoordSysFrame(position, matrix);
            p.describeArg(0, "axes");
            flags = readOptionalInt(p, "flags", 0);
        }
        if (!p.isExecuting()) return;
        ObjectHolder* g = p.currentObjectHolder();
        if (!g || g == defaultGroupOf(p)) {
            p.reportError(kMsgAttachToDefaultGroup);
            return;
        }
        // The parser hands back an untyped pointer. It becomes an autoobject first so that
        // dynamic_cast can check the real class; null or an object of another class gives null and
        // ends in the error.
        MeshExt* mesh = dynamic_cast<MeshExt*>(static_cast<autoobject*>(object));
        if (!mesh) {
            p.reportError("Mesh required");
            return;
        }
        attachMesh(p, *g, *mesh, position, matrix, uint32_t(flags));
    }
    // kinds other than "function" and "mesh" do nothing
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers

void attachMeshToGroup(ZorvScriptParser& p, ObjectHolder& g, MeshExt& mesh, const float position[3],
                       const float matrix[9], uint32_t flags)
{
    // Opens the file-local attachMesh to other callers. Unlike "group attachSet", this path does
    // not test for the default group, so that choice is left to the caller.
    attachMesh(p, g, mesh, position, matrix, flags);
}

// The scene is known only through the current group: with no current group there is no scene
// either.
SceneHolder* currentSceneHolder(ZorvScriptParser& p)
{
    ObjectHolder* g = p.currentObjectHolder();
    return g ? g->sceneHolder() : nullptr;
}

// Null when there is no scene; comparing a valid group with the result is then simply false.
ObjectHolder* defaultGroupOf(ZorvScriptParser& p)
{
    SceneHolder* sh = currentSceneHolder(p);
    return sh ? sh->firstGroup() : nullptr;
}

// Sets one bit and leaves the other flags alone. Null is accepted, so callers may pass the current
// group unchecked.
void markGroupChanged(ObjectHolder* group)
{
    if (group) group->flags |= GROUP_CHANGED;
}

void dropGroupSymbols(ZorvScriptParser& p, ObjectHolder* group)
{
    if (!group) return;
    SymbolHolder* table = p.groupSymbolTable();
    if (!table) return;
    // Two passes are needed: removing a symbol while walking the table would take the list node
    // away from under the loop.
    std::vector<SymbolBase*> doomed;
    for (dlistel* c = table->entries().head; c; c = c->next) {
        // The list stores SymbolBase pointers as void, so the cast goes back to that type first
        // and then down to ScriptSymbol.
        auto* s = static_cast<ScriptSymbol*>(static_cast<SymbolBase*>(c->data));
        ScriptSymbolCore* core = symbolCore(s);
        // Symbols without a core, or owned by another group or by none, stay in the table.
        if (core && core->ownerGroup() == group) doomed.push_back(s);
    }
    for (SymbolBase* s : doomed) table->remove(s);
}

void warnLine(ZorvScriptParser& p, const char* text)
{
    // Goes to the log and not through reportError, so no script error is raised; without a log
    // stream the text is dropped.
    if (PGTextStream* log = p.logStream()) log->print("**! ").print(text).endl(1);
}

const char kMsgAttachToDefaultGroup[] =
    "Cannot attach object set to default holder: select a group of its own first: group select, \"name\"";
const char kMsgGroupHasObjectSet[] =
    "Group is attached to object set: add lights and objects in another group: group select, \"name\" "
    "(or group select; for the default group)";

void warnContentReplaced(ZorvScriptParser& p, const ObjectHolder& g)
{
    // A group that already has an object source is skipped: its content came from the earlier set,
    // so replacing it costs the script nothing it added by hand.
    if (!p.isExecuting() || g.objectSource()) return;
    const size_t lights = g.lightCount(), objects = g.objectCount();
    if (lights == 0 && objects == 0) return;
    // One light and three objects give "1 light and 3 objects dropped"; a kind with a count of
    // zero is left out, along with the "and".
    std::string text = std::string("group attachSet: the object set replaces what group '") + g.name() + "' held: ";
    if (lights) text += std::to_string(lights) + (lights == 1 ? " light" : " lights");
    if (lights && objects) text += " and ";
    if (objects) text += std::to_string(objects) + (objects == 1 ? " object" : " objects");
    text += " dropped; add them in another group after the attach (group select, \"name\")";
    warnLine(p, text.c_str());
}

// ---------------------------------------------------------------------------
// "group"

int32_t cmdGroup(ZorvScriptParser& p, int32_t)
{
    help(p, "Object group operations\n"
            "example:\ngroup selectInstance, \"ball\";\ntexture grey, color, (0.7, 0.7, 0.7, 1);\nsurface matte, diffuse, grey;\nblend solid, default;\nobjectAdd sphere, (0, 0, 0), 1, matte, solid;\n"
            "group select;\ninstanceAdd \"ball\", (2, 0, 0)@<0, 0, 0>;");
    const int32_t op = p.readEnum(kwGroupOps, nullptr);
    switch (op) {
    case kw::GroupOps::Clear: {
        help(p, "Makes current object group empty.");
        if (!p.isExecuting()) break;
        ObjectHolder* g = p.currentObjectHolder();
        if (!g) {
            failWith(p, "No object group");
            break;
        }
        dropGroupSymbols(p, g);
        g->clear();
        markGroupChanged(g);
        break;
    }
    case kw::GroupOps::Select: {
        help(p, "Selects given object group as current. If group does not exist, new root group is created.");
        OwnedString name = readOptionalString(p, "name");
        selectGroup(p, textOf(name), false, nullptr);
        break;
    }
    case kw::GroupOps::Remove: {
        help(p, "Removes object group from scene. If instance group has references (instanced objects), group will "
                "be only cleared, not removed.");
        OwnedString name = readOptionalString(p, "name");
        if (!p.isExecuting()) break;
        SceneHolder* sh = requireScene(p);
        if (!sh) break;
        // Without a name the current group is meant. An unknown name finds nothing, and the
        // statement then ends without an error.
        ObjectHolder* g = *textOf(name) ? sh->findGroup(textOf(name)) : p.currentObjectHolder();
        if (g) removeOrClear(p, sh, g);
        break;
    }
    case kw::GroupOps::SelectInstance: {
        help(p, "Selects given object group as current. If group does not exist, new instance group is created.");
        OwnedString name, parent;
        p.readNamedString(name, "name");
        parent = readOptionalString(p, "subGroupOfNode");
        selectGroup(p, textOf(name), true, textOf(parent));
        break;
    }
    case kw::GroupOps::AttachSet:
        groupAttachSet(p);
        break;
    case kw::GroupOps::Add: {
        help(p, "Created new unnamed root group and selects it.");
        if (!p.isExecuting()) break;
        // The name is generated as unused, so selectGroup creates a group here instead of finding
        // an existing one.
        if (SceneHolder* sh = requireScene(p)) selectGroup(p, sh->uniqueGroupName("group").c_str(), false, nullptr);
        break;
    }
    case kw::GroupOps::AddInstance: {
        help(p, "Created new unnamed instance group and selects it.");
        OwnedString parent = readOptionalString(p, "subGroupOfNode");
        if (!p.isExecuting()) break;
        if (SceneHolder* sh = requireScene(p))
            selectGroup(p, sh->uniqueGroupName("instance").c_str(), true, textOf(parent));
        break;
    }
    case kw::GroupOps::RemoveAll: {
        help(p, "Removes all groups from scene.");
        if (!p.isExecuting()) break;
        SceneHolder* sh = requireScene(p);
        if (!sh) break;
        std::vector<ObjectHolder*> all;
        // The list is copied first because the removals below change it.
        for (dlistel* c = sh->groups.head; c; c = c->next) all.push_back(static_cast<ObjectHolder*>(c->data));
        // The default group last: it stays (cleared) and becomes current.
        for (size_t i = all.size(); i-- > 0;) removeOrClear(p, sh, all[i]);
        // Needed even though removeOrClear falls back by itself: an instance group that is still
        // instanced is only cleared, and could otherwise remain current.
        p.setCurrentObjectHolder(sh->firstGroup());
        break;
    }
    case kw::GroupOps::UpdateMaterials: {
        help(p, "Updates material of selected group.");
        const int32_t flags = readOptionalInt(p, "flags", 0);
        if (!p.isExecuting()) break;
        if (ObjectHolder* g = p.currentObjectHolder()) {
            markGroupChanged(g);
            // Without bit 0 the materials compile with the settings as they are now.
            if (!(flags & 1))
                if (auto* mesh = dynamic_cast<OsMesh*>(g->objectSource()))
                    if (OsMeshConfig* config = meshConfigOf(p)) mesh->config.assignCounted(config);
            g->updateSource(uint32_t(flags));
        } else {
            failWith(p, "No object group");
        }
        break;
    }
    case kw::GroupOps::RemoveUnused: {
        if (p.isDescribeMode()) {
            OwnedString text("Removes unused groups from scene. Flag meaning:\n");
            appendFlagLine(text, "ModeEmptyGroups", 28, 0x1, "Remove all groups without any geometry");
            appendFlagLine(text, "ModeUnreferencedInstances", 28, 0x2,
                           "Remove instances with reference counter equal zero");
            help(p, text.c_str());
        }
        // The default of 3 sets both bits, so empty groups and uninstanced ones go; 0 selects
        // nothing.
        const int32_t flags = readOptionalInt(p, "flags", 3);
        if (!p.isExecuting()) break;
        SceneHolder* sh = requireScene(p);
        if (!sh) break;
        // The list is complete before the first removal, so a group is judged by its state at the
        // start of the statement.
        for (ObjectHolder* g : unusedGroups(sh, uint32_t(flags))) removeOrClear(p, sh, g);
        break;
    }
    default:
        break;
    }
    return commandDone;
}

// ---------------------------------------------------------------------------
// "groupLink"

int32_t cmdGroupLink(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates link to object group\n"
            "example:\ngroup selectInstance, \"tree\";\ngroup select;\ngroupLink tree, instance, \"tree\";\n"
            "instanceLinkAdd tree, (3, 0, 0)@<0, 0, 0>;");
    char symbolName[SymbolBase::nameSize] = {0};
    p.readSymbolName(symbolName);
    // With no link type in the statement, kind stays 0 and name stays empty, so the symbol is
    // linked to a new group named after it.
    int32_t kind = 0;
    OwnedString name, parent;
    if (p.hasMoreArgs()) {
        kind = p.readEnum(kwGroupLinkTypes, nullptr);
        help(p, kind == kw::GroupLinkTypes::Group
                    ? "Links the symbol to the root object group called name, made when missing; without a name a new "
                      "group named after the symbol."
                : kind == kw::GroupLinkTypes::Instance
                    ? "Links the symbol to the instance group called name, made when missing (inside the group "
                      "instanceGroupName when given); without a name a new group named after the symbol."
                : kind == kw::GroupLinkTypes::AttachGroup
                    ? "As group; the link is marked as attached, which changes nothing yet."
                    : "As instance; the link is marked as attached, which changes nothing yet.");
        // The range test relies on the four link types having consecutive values from Group to
        // AttachInstance.
        if (kind >= kw::GroupLinkTypes::Group && kind <= kw::GroupLinkTypes::AttachInstance)
            name = readOptionalString(p, "name");
        // The parent name can only follow a group name, so it is skipped when that is absent.
        // Describe mode reads it regardless, so that the argument is still listed.
        if ((kind == kw::GroupLinkTypes::Instance || kind == kw::GroupLinkTypes::AttachInstance) &&
            (p.isDescribeMode() || name.c_str()))
            parent = readOptionalString(p, "instanceGroupName");
    }
    if (!p.isExecuting()) return commandDone;
    SceneHolder* sh = requireScene(p);
    if (!sh) return commandDone;
    const bool instance = kind == kw::GroupLinkTypes::Instance || kind == kw::GroupLinkTypes::AttachInstance;
    const bool attach = kind == kw::GroupLinkTypes::AttachGroup || kind == kw::GroupLinkTypes::AttachInstance;
    std::string groupName = textOf(name);
    // With no name given, the symbol's name is made unique first, so an existing group of that
    // name is not linked by accident.
    if (groupName.empty()) groupName = sh->uniqueGroupName(symbolName);
    // Unlike in selectGroup, the parent is only looked up, not created. An unknown parent, or one
    // without an own octree, gives a null node.
    NodeOctree* node = *textOf(parent) ? nodeOf(sh->findGroup(textOf(parent))) : nullptr;
    ObjectHolder* g = sh->getOrCreateGroup(groupName.c_str(), node, instance);
    if (!g || !g->pointer) {
        p.reportError("Type mismatch");
        return commandDone;
    }
    auto* core = new (std::nothrow) sl_group();
    if (!core) {
        p.reportErrorCode(parseNoMemory);
        return commandDone;
    }
    // The symbol refers to the group through the group's counted pointer object, which is why a
    // group without one was rejected above.
    core->setCounted(g->pointer);
    core->clearOnRelease = attach ? 1 : 0;
    // Declared last, so a statement that failed earlier leaves no new symbol behind.
    p.declareSymbol(symbolName, core);
    return commandDone;
}

// ---------------------------------------------------------------------------
// "oct"

int32_t octreeOperation(ZorvScriptParser& p, OctreeSettings* settings, const OctreeSource& treeOf, const char* name)
{
    // The settings, the tree source and name may each be missing: the setting keywords then change
    // nothing, the tree keywords find no tree, and the label is empty.
    const int32_t op = p.readEnum(kwOctreeCmds, nullptr);
    // The keywords that look at the tree have it built first; "invalidate"
    // reaches only a tree that exists.
    Octree* tree = nullptr;
    if (p.isExecuting() && treeOf) {
        if (op == kw::OctreeCmds::Stats || op == kw::OctreeCmds::Show || op == kw::OctreeCmds::Explorer)
            tree = treeOf(true);
        else if (op == kw::OctreeCmds::Invalidate)
            tree = treeOf(false);
    }
    switch (op) {
    case kw::OctreeCmds::Limits: {
        help(p, "Sets the deepest level of the octrees (recurse_max, 0 to 255, default 40) and the weight of shapes "
                "below which a cell is not worth splitting (min_leaf_weight, default 16)");
        int32_t recurse = 0;
        p.readIntArg(recurse, "recurse_max");
        const double minLeaf = p.readNumber();
        p.describeArg(0, "min_leaf_weight");
        if (!p.isExecuting() || !settings) break;
        // Clamped instead of rejected: -5 becomes 0 and 300 becomes 255.
        settings->recurse_max = recurse < 0 ? 0 : recurse > 255 ? 255 : recurse;
        settings->min_leaf_weight = float(minLeaf);
        break;
    }
    case kw::OctreeCmds::Build: {
        help(p, "Sets how octree cells are split: an axis is not split where fewer than separation_threshold (a "
                "fraction, default 0.5) of a cell's shapes lie on one side of its middle; dontSplitRatios and "
                "forceSplitRatios (default 0.2,1,0.2 and 100 times that) scale a shape's extents into the cell size "
                "below which the shape counts as big in a cell and the cell size above which splitting pays for it");
        const double separation = p.readNumber();
        p.describeArg(0, "separation_threshold");
        float dont[3] = {0, 0, 0}, force[3] = {0, 0, 0};
        p.readXyz(dont);
        p.describeArg(0, "dontSplitRatios");
        p.readXyz(force);
        p.describeArg(0, "forceSplitRatios");
        if (!p.isExecuting() || !settings) break;
        // The values are held in locals until all three arguments have been read, and stored only
        // when executing, so describing the statement leaves the settings untouched.
        settings->separation_threshold = float(separation);
        std::memcpy(settings->dontSplitRatios, dont, sizeof dont);
        std::memcpy(settings->forceSplitRatios, force, sizeof force);
        break;
    }
    case kw::OctreeCmds::Stats: {
        help(p, "Displays octree statistics.");
        const int32_t flags = readOptionalInt(p, "flags", 1);
        if (!p.isExecuting() || !tree) break;
        // Bit 1 switches on the second argument of printStats; the default flags of 1 leave it
        // off.
        if (PGTextStream* log = p.logStream()) tree->printStats(*log, (flags & 2) != 0, name ? name : "");
        break;
    }
    case kw::OctreeCmds::Show: {
        help(p, "Draws octree on screen. Not available in this build: nothing is drawn");
        // The arguments are still read, though unused, so that scripts containing them parse.
        if (p.hasMoreArgs()) {
            readOptionalInt(p, "flags", 0);
            if (p.hasMoreArgs()) readOptionalInt(p, "color_level", 0);
        }
        // Drawing needs the preview window, which has no octree view here.
        break;
    }
    case kw::OctreeCmds::Explorer: {
        help(p, "Starts octree debug tool. (debug version) Not available in this build: no tool is started");
        if (p.hasMoreArgs()) {
            float at[3];
            p.readXyz(at);
            p.describeArg(0, "position");
        }
        break;
    }
    case kw::OctreeCmds::Flags: {
        help(p, "Sets octree flags.");
        int32_t flags = 0;
        p.readIntArg(flags, "flags");
        // Replaces the whole flag word; bits set by an earlier statement are not kept.
        if (p.isExecuting() && settings) settings->flags = flags;
        break;
    }
    case kw::OctreeCmds::Invalidate: {
        help(p, "Invalidates given volume of scene space (and forces octree rebuild there)");
        float from[4], to[4];
        p.readXyztStore(from);
        p.describeArg(0, "from");
        p.readColorAlpha(to, "xyzt", 1.0);
        p.describeArg(0, "to");
        if (!p.isExecuting() || !tree) break;
        // Reached only when a tree exists. The current group is marked as well as the tree being
        // invalidated.
        markGroupChanged(p.currentObjectHolder());
        // The tree has no partial rebuild: the whole tree is rebuilt, which
        // covers the given volume.
        tree->invalidate(nullptr);
        break;
    }
    default:
        break;
    }
    return commandDone;
}

// Gathers the current group's tree, settings and label, and leaves the keyword to octreeOperation.
// Outside execution all three stay empty, yet the call is still made so that the arguments get
// read and described.
int32_t cmdOct(ZorvScriptParser& p, int32_t)
{
    help(p, "Controls current object group octree.");
    Octree* tree = nullptr;
    OctreeSettings* settings = nullptr;
    std::string label;
    if (p.isExecuting()) {
        ObjectHolder* g = p.currentObjectHolder();
        SceneHolder* sh = g ? g->sceneHolder() : nullptr;
        if (g) {
            tree = g->octree;
            // A group can be using the scene's shared tree; the label then says so instead of
            // giving the group's name, because the statistics are not for a tree of its own.
            if (sh && tree == sh->groupOctree) label = "<global>";
            else label = *g->name() ? g->name() : "<unnamed object group>";
        }
        // The settings every octree of the scene is built with: the render
        // scene owns them and hands them to its trees read-only; this command
        // is where the script changes them.
        HolderScene* scene = g ? g->scene() : nullptr;
        settings = scene ? const_cast<OctreeSettings*>(scene->octreeSettings()) : nullptr;
    }
    // The tree source ignores its flag: it returns the tree the group has at this moment, possibly
    // null, and builds nothing.
    return octreeOperation(p, settings, [tree](bool) { return tree; }, label.c_str());
}
