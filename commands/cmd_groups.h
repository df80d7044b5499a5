// The object-group commands: "group" chooses, creates, clears and removes the
// groups of the render scene; "groupLink" binds a group to a symbol;
// "instanceAdd" and "instanceLinkAdd" place instance groups; "shapeSelection"
// and "shapeSelectionOp" build shape selections; "portalAdd" adds lights
// linked with portal selections; "oct" controls the octree settings and the
// current group's octree.
//
// Conventions:
// - Commands build into the parser's current object group. The scene holder
//   is the one that owns that group; its first group is the default group.
//   Without a current group (no render scene) a command that must act fails
//   with "No object group".
// - Scene objects (surfaces, shapes, selections, links) live in their
//   group's pools and go only with the group's content. Clearing or removing
//   a group therefore also drops the group-bound symbols that name its
//   objects, so that no symbol is left pointing into freed pool memory.
// - Every record placed in a group pool is constructed there in place
//   (`groupPoolNew`), never copied bytewise.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "core/pool.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "raytrace/scene/objectholder.h"

class Octree;
class SceneHolder;
struct OctreeSettings;

// A T constructed in place in the group's object pool (never destroyed one by
// one; the pool goes with the group's content). Null when the pool is full.
template <class T, class... A>
T* groupPoolNew(ObjectHolder& group, A&&... args)
{
    return poolConstruct<T>(group.shapeStore, std::forward<A>(args)...);
}

// The same, with "No memory" recorded when the pool is full.
template <class T, class... A>
T* poolNew(ZorvScriptParser& parser, ObjectHolder* group, A&&... args)
{
    T* t = groupPoolNew<T>(*group, std::forward<A>(args)...);
    if (!t) parser.reportErrorCode(parseNoMemory);
    return t;
}

// The scene holder of the parser's current group, or null.
SceneHolder* currentSceneHolder(ZorvScriptParser& parser);
// The scene's default group (its first), or null without a scene.
ObjectHolder* defaultGroupOf(ZorvScriptParser& parser);
// Marks the current group's objects as changed (it rebuilds before a render).
void markGroupChanged(ObjectHolder* group);
// Attaches a mesh source built from the mesh with the mesh options of the
// render settings; the group's content becomes the mesh's shapes ("Failed to
// add mesh to scene" when the source cannot build it).
class MeshExt;
void attachMeshToGroup(ZorvScriptParser& parser, ObjectHolder& group, MeshExt& mesh, const float position[3],
                       const float matrix[9], uint32_t flags);
// Removes from the parser's group symbol table every symbol whose object is
// owned by `group` (its content is about to go).
void dropGroupSymbols(ZorvScriptParser& parser, ObjectHolder* group);
// Writes a warning line "**! " + text to the parser's log.
void warnLine(ZorvScriptParser& parser, const char* text);

// The object-set rules' errors, each saying what to do instead: an object set
// needs a group of its own, and a group with one takes no hand-added lights
// or objects.
extern const char kMsgAttachToDefaultGroup[];
extern const char kMsgGroupHasObjectSet[];
// Before an object set replaces a group's content: one warning line naming
// the lights and objects that go with it. A group whose content already came
// from an object set loses nothing a script added.
void warnContentReplaced(ZorvScriptParser& parser, const ObjectHolder& group);

// The octree operation handler shared by "oct" and the compute-engine
// octree command: reads the operation keyword of "octreeCmds" and its
// arguments. `settings` receives "limits", "build" and "flags" (null: they
// are read and dropped). `treeOf` answers the octree "stats", "show" and
// "explorer" act on, built when `build` is true ("invalidate" asks with false:
// only a tree that exists); null or a null answer: nothing to act on. `name`
// labels it.
using OctreeSource = std::function<Octree*(bool build)>;
int32_t octreeOperation(ZorvScriptParser& parser, OctreeSettings* settings, const OctreeSource& treeOf,
                        const char* name);

int32_t cmdGroup(ZorvScriptParser& parser, int32_t number);
int32_t cmdGroupLink(ZorvScriptParser& parser, int32_t number);
int32_t cmdInstanceAdd(ZorvScriptParser& parser, int32_t number);
int32_t cmdInstanceLinkAdd(ZorvScriptParser& parser, int32_t number);
int32_t cmdShapeSelection(ZorvScriptParser& parser, int32_t number);
int32_t cmdShapeSelectionOp(ZorvScriptParser& parser, int32_t number);
int32_t cmdPortalAdd(ZorvScriptParser& parser, int32_t number);
int32_t cmdOct(ZorvScriptParser& parser, int32_t number);
