// The group commands that place and link: "instanceAdd" and
// "instanceLinkAdd" (instance groups), "shapeSelection" and
// "shapeSelectionOp" (shape selections), and "portalAdd" (lights linked with
// portal selections). The other group commands are in cmd_groups.cpp.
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
#include "raytrace/octree/octree.h"
#include "raytrace/scene/holderscene.h"
#include "raytrace/scene/sceneholder.h"
#include "raytrace/scene/instances.h"
#include "lights/lights_area.h"
#include "lights/lights_instances.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/objects/objectsource.h"

using namespace groupcmd;

// ---------------------------------------------------------------------------
// "instanceAdd", "instanceLinkAdd"

namespace {

// Negative values pass, so a scale of -1, which mirrors the instance, is accepted, while 0, NaN
// and both infinities are refused.
bool finiteNonZero(float v) { return std::isfinite(v) && v != 0.0f; }

// The frame, then the attributes in list order, each at most once; "light"
// ends the list. When every check passes, the instance of the group's node
// is placed in the current group. The time shift is checked and not used:
// instances carry no time of their own.
void readInstanceTail(ZorvScriptParser& p, ObjectHolder* group, const char* groupName)
{
    // The nine values are three angles (0 to 2), three scale factors (3 to 5) and a position (6 to
    // 8). The starting values mean no rotation, scale 1 and the origin.
    FrameRecord frame{{0, 0, 0, 1, 1, 1, 0, 0, 0}};
    p.readCoordSysAnglesStore(frame);
    p.describeArg(0, "axes");
    float timeShift[2] = {0, 1};
    Texture* clip = nullptr;
    bool light = false;
    // These values stand for whatever the script leaves out after "light": 100 samples for both
    // limits and a threshold of 0.
    AdaptiveSampleSettings lightOptions{100, 100, 0.0f};
    // Holds the value of the last attribute accepted. The test below uses <=, so a repeated
    // attribute fails just as one that comes too early in the list does.
    int32_t last = 0;
    // Testing isOk on each pass stops the loop after a failed read, so the rest of a broken
    // statement is not taken for further attributes.
    while (p.isOk() && p.hasMoreArgs()) {
        const int32_t attribute = p.readEnum(kwInstanceAddAttribs, nullptr);
        if (attribute == kw::InstanceAddAttribs::Unknown_) break;   // "Unknown enum string" is recorded
        // Describing, an out-of-order path fails too and so gives no form.
        if (attribute <= last) {
            p.reportErrorCode(parseWrongAttributeOrder);
            break;
        }
        last = attribute;
        if (attribute == kw::InstanceAddAttribs::ClipMap) {
            help(p, "Places an instance of the named instance group at axes; clipMap cuts holes in it where clipTexture "
                    "is transparent.");
            clip = static_cast<Texture*>(p.readTextureArg("Texture required"));
            p.describeArg(0, "clipTexture");
        } else if (attribute == kw::InstanceAddAttribs::TimeShift) {
            help(p, "timeShift is read and checked but not used: instances carry no time of their own.");
            p.readXyStore(timeShift);
            p.describeArg(0, "timeShift");
        } else if (attribute == kw::InstanceAddAttribs::Light) {
            help(p, "light makes the lights of the instanced group shine from this instance too, each sample picking "
                    "one of them by power; minSamples, maxSamples and noiseThreshold set the sampling.");
            light = true;
            // The three light values are positional: maxSamples can only be given after
            // minSamples, and noiseThreshold after both.
            lightOptions.minimum = readOptionalInt(p, "minSamples", lightOptions.minimum);
            lightOptions.maximum = readOptionalInt(p, "maxSamples", lightOptions.maximum);
            if (p.hasMoreArgs()) {
                lightOptions.threshold = float(p.readNumber());
                p.describeArg(0, "noiseThreshold");
                p.describeArg(2, "0");
            }
            // This leaves the while loop, not just the if chain, so no attribute is read after the
            // light values.
            break;
        }
    }
    // The reading above also runs when the statement is only being described, so that each
    // argument gets its help. The checks and the placement below need a real scene and belong to
    // execution alone.
    if (!p.isExecuting()) return;
    if (!group) {
        // Name the group: a typo in it is the usual cause.
        std::string message = "Object group '" + std::string(groupName ? groupName : "") + "' not found";
        // An empty name ends here too, because cmdInstanceAdd does not look one up; the message
        // then shows empty quotes.
        p.reportError(message.c_str());
        return;
    }
    // The instance refers to the group's own octree, so a group without one has nothing to place.
    // The cast and the addInstance call further down rely on this test.
    if (!group->ownOctree) {
        p.reportError("Object group is not a node");
        return;
    }
    // Two groups are in play: `group` supplies the node to be repeated, `target` receives the
    // instance.
    ObjectHolder* target = p.currentObjectHolder();
    if (!target) {
        p.reportError("No object group");
        return;
    }
    // A node may place an instance of itself, directly or through the nodes
    // it places: rays walk such copies down to the nesting limit
    // ("sett instanceRecurse") and stop there.
    // A zero or non-finite scale or position would put NaN into the bounds.
    for (int i = 3; i < 9; ++i)
        if (!(i < 6 ? finiteNonZero(frame.v[i]) : std::isfinite(frame.v[i]))) {
            // Scale and position follow different rules: a scale of (2, 0, 1) is refused for its
            // zero, while a position of (2, 0, 0) is fine and only has to be finite.
            p.reportErrorCode(parseBadArgument);
            return;
        }
    // The rotation is built first and its rows are scaled afterwards. With uneven scale factors
    // the two steps cannot be swapped without changing the matrix.
    Mat3f matrix = Mat3f::fromAngles(frame.v[0], frame.v[1], frame.v[2]);
    matrix.scaleRows(Vec3f{frame.v[3], frame.v[4], frame.v[5]});
    const Vec3f position{frame.v[6], frame.v[7], frame.v[8]};
    if (light) {
        // Sample counts below 1 would leave the group's loop without a sample.
        lightOptions.minimum = std::max(1, lightOptions.minimum);
        // The minimum must be corrected first, since the maximum is raised to meet it. For example
        // 0 and -5 become 1 and 1, and 50 and 20 become 50 and 50.
        lightOptions.maximum = std::max(lightOptions.minimum, lightOptions.maximum);
        // A negative, NaN or infinite threshold does not fail the statement; it falls back to 0,
        // the same as leaving it out.
        if (!std::isfinite(lightOptions.threshold) || lightOptions.threshold < 0.0f) lightOptions.threshold = 0.0f;
    }
    // Marking waits until every check above has passed, so a refused statement does not cause a
    // rebuild of the group.
    markGroupChanged(target);
    auto* node = static_cast<NodeOctree*>(group->ownOctree);
    // The flag bit and the sampling options go together: either 0x1 with the options, or 0 with
    // null.
    if (!target->addInstance(node, position, matrix, clip, light ? 0x1u : 0u, light ? &lightOptions : nullptr))
        p.reportErrorCode(parseNoMemory);
}

}  // namespace

// Finds the group by name on each call and leaves the rest to readInstanceTail. A group that was
// not found is passed on as null instead of returning here, so the remaining arguments are still
// read and the error is reported in one place.
int32_t cmdInstanceAdd(ZorvScriptParser& p, int32_t)
{
    help(p, "Adds object instance to current object group.\n"
            "example:\ngroup selectInstance, \"ball\";\ntexture grey, color, (0.7, 0.7, 0.7, 1);\nsurface matte, diffuse, grey;\nblend solid, default;\nobjectAdd sphere, (0, 0, 0), 1, matte, solid;\n"
            "group select;\ninstanceAdd \"ball\", (2, 0, 0)@<0, 0, 0>;\ninstanceAdd \"ball\", (-2, 0, 0)@<45, 0, 0>;");
    OwnedString name;
    p.readNamedString(name, "name");
    ObjectHolder* g = nullptr;
    // The look-up is skipped when describing, so help for this command needs neither a scene nor
    // an existing group.
    if (p.isExecuting()) {
        SceneHolder* sh = requireScene(p);
        g = sh && *textOf(name) ? sh->findGroup(textOf(name)) : nullptr;
    }
    readInstanceTail(p, g, textOf(name));
    return commandDone;
}

// Takes the group from a symbol bound by "groupLink", which saves the search by name that
// cmdInstanceAdd makes for each instance. The remaining arguments are the same and go through the
// same reader.
int32_t cmdInstanceLinkAdd(ZorvScriptParser& p, int32_t)
{
    help(p, "Adds object instance specified by group link to current object group.\nThis is faster version than "
            "'instanceAdd'. Preferred when lots of instances are added\nsee:\ninstanceAdd\n"
            "example:\ngroup selectInstance, \"ball\";\ntexture grey, color, (0.7, 0.7, 0.7, 1);\nsurface matte, diffuse, grey;\nblend solid, default;\nobjectAdd sphere, (0, 0, 0), 1, matte, solid;\n"
            "group select;\ngroupLink ball, instance, \"ball\";\n"
            "instanceLinkAdd ball, (2, 0, 0)@<0, 0, 0>;\ninstanceLinkAdd ball, (-2, 0, 0)@<90, 0, 0>;");
    ObjectRef ref;
    ScriptSymbolCore* core = p.currentArgSymbol();
    p.describeArg(0, "groupLink");
    ObjectHolder* g = nullptr;
    // The order of the tests matters: getGroup fills `ref`, so its target may only be asked for
    // after that call has succeeded.
    const bool isLink = core && core->getGroup(ref, p.currentObjectHolder()) && ref.targetObject();
    if (p.isExecuting()) {
        if (!isLink) {
            p.reportError("Type mismatch");
            return commandDone;
        }
        // The target is known to be non-null here because isLink included it. The cast itself is
        // unchecked and relies on getGroup accepting only group links.
        g = static_cast<ObjectHolderPointer*>(ref.targetObject())->group;
    }
    // There is no group name at hand, so null is passed; readInstanceTail turns it into an empty
    // string for its message.
    readInstanceTail(p, g, nullptr);
    return commandDone;
}

// ---------------------------------------------------------------------------
// Shape selections

int32_t cmdShapeSelection(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates new shape selection object\nexample:\nshape window, rectangle, (0, 0, 2), (1, 0, 0), (0, 1, 0);\n"
            "shapeSelection windows;\nshapeSelectionOp windows, add, window;");
    // The symbol is declared in every mode, but the selection object behind it is created only on
    // execution.
    ScriptSymbol* symbol = p.declareShapeSelectionSymbol();
    p.describeArg(0, "name");
    if (!p.isExecuting() || !symbol) return commandDone;
    ObjectHolder* g = p.currentObjectHolder();
    SkyportalGeometry* selection = g ? g->newShapeSelection() : nullptr;
    if (!selection) {
        // A null selection has two causes, and `g` tells them apart: with a group the allocation
        // failed, without one there was nowhere to allocate.
        failWith(p, g ? "No memory" : "No object group");
        return commandDone;
    }
    ScriptSymbolCore* core = symbolCore(symbol);
    core->setObject(selection);
    // The owner recorded here is what dropGroupSymbols goes by. Without it the symbol would
    // outlive the group's content and point into freed pool memory.
    core->setOwnerGroup(g);
    return commandDone;
}

// Extends a selection made earlier by "shapeSelection". Both the selection and the shape are given
// as symbols, and the shape stays where it is.
int32_t cmdShapeSelectionOp(ZorvScriptParser& p, int32_t)
{
    help(p, "Shape selection operations\nexample:\nshape window, rectangle, (0, 0, 2), (1, 0, 0), (0, 1, 0);\n"
            "shapeSelection windows;\nshapeSelectionOp windows, add, window;");
    auto* selection = static_cast<SkyportalGeometry*>(p.readShapeSelectionArg("Shape selection required"));
    p.describeArg(0, "shapeSelection");
    const int32_t op = p.readEnum(kwShapeSelectionOps, nullptr);
    if (op == kw::ShapeSelectionOps::Add) {
        help(p, "Adds shape to shape selection");
        auto* shape = static_cast<Shape*>(p.readShapeArg("Shape required"));
        p.describeArg(0, "shape");
        if (!p.isExecuting() || !selection) return commandDone;
        markGroupChanged(p.currentObjectHolder());
        // A slot is requested only once there is a shape to put in it, so a failed statement
        // leaves no empty entry in the selection.
        SkyportalEntry* slot = shape ? selection->addSlot() : nullptr;
        if (!slot) {
            p.reportError("Type mismatch");
            return commandDone;
        }
        // Only the pointer is stored, so the shape has to live as long as the selection that lists
        // it.
        slot->shape = shape;
    }
    return commandDone;
}

// ---------------------------------------------------------------------------
// "portalAdd"

namespace {

// Everything except the caustics keyword maps to the global kind.
int32_t portalKind(int32_t type)
{
    return type == kw::PortalTypes::Caustics ? LINK_CAUSTICS_PORTAL : LINK_GLOBAL_PORTAL;
}

void describeShapeSelectionId(ZorvScriptParser& p)
{
    help(p, "Adds portal id which can be linked with light added with the same id. Allows cross group light/portal "
            "linking.");
}

}  // namespace

// Offers two ways to join a light with a portal. "lightId" and the shape selection id form each
// add one half, to be matched later by a shared id, so the halves may sit in different groups. The
// third form links both directly inside the current group.
int32_t cmdPortalAdd(ZorvScriptParser& p, int32_t)
{
    help(p, "Adds light portal to the scene\nexample:\nlight lamp, fadePoint, (2, 4, -3), (40, 40, 40);\n"
            "portalAdd lightId, lamp, \"window\";");
    const int32_t op = p.readEnum(kwPortalOps, nullptr);
    ObjectHolder* g = p.currentObjectHolder();
    switch (op) {
    case kw::PortalOps::LightId: {
        help(p, "Adds light with given id which can be matched with shapeSelection id. Allows cross group "
                "light/portal linking.");
        auto* light = static_cast<Light*>(p.readLightArg("Light required"));
        p.describeArg(0, "light");
        OwnedString id;
        p.readStringable(id);
        p.describeArg(0, "id");
        if (!p.isExecuting() || !light) break;
        if (!g) {
            p.reportError("No object group");
            break;
        }
        markGroupChanged(g);
        GroupLight* item = g->addLight(light);
        // The id is attached to the group's record of the light, not to the light itself, so it is
        // tried only when addLight returned a record. Failure of either step gives the same
        // message.
        if (!item || !g->addLinkId(item, textOf(id))) p.reportError("Type mismatch");
        if (SceneHolder* sh = g->sceneHolder()) sh->lightsChanged();
        break;
    }
    case kw::PortalOps::ShapeSelectionId: {
        describeShapeSelectionId(p);
        auto* selection = static_cast<SkyportalGeometry*>(p.readShapeSelectionArg("Shape selection required"));
        p.describeArg(0, "shapeSelection");
        OwnedString id;
        p.readStringable(id);
        p.describeArg(0, "id");
        const int32_t type = p.readEnum(kwPortalTypes, nullptr);
        // The help text is chosen after the type has been read, so it describes the kind of portal
        // actually asked for.
        help(p, type == kw::PortalTypes::Caustics
                    ? "Offers the shapes of shapeSelection as the caustics photon portal of id to the lights added with "
                      "'lightId' and the same id, with the given weight."
                    : "Offers the shapes of shapeSelection as the global photon portal of id to the lights added with "
                      "'lightId' and the same id, with the given weight.");
        const double weight = p.readNumber();
        p.describeArg(0, "weight");
        if (!p.isExecuting() || !selection || !g) break;
        // The selection offers itself as the portal of the id; a light added
        // with "lightId" and the same id is paired with it by the scene's
        // cross linker.
        markGroupChanged(g);
        CrossLink* link = g->addPortalLink(selection, textOf(id), portalKind(type));
        if (!link) {
            p.reportError("Type mismatch");
            break;
        }
        // The weight is set on the finished link because addPortalLink does not take one.
        link->weight = float(weight);
        break;
    }
    case kw::PortalOps::SShapeSelectionLight: {
        help(p, "Adds light linked with portal to scene (light and portal must belong to the same group).");
        auto* selection = static_cast<SkyportalGeometry*>(p.readShapeSelectionArg("Shape selection required"));
        p.describeArg(0, "shapeSelection");
        auto* light = static_cast<Light*>(p.readLightArg("Light required"));
        p.describeArg(0, "light");
        const int32_t type = p.readEnum(kwPortalTypes, nullptr);
        help(p, type == kw::PortalTypes::Caustics
                    ? "Adds light to the current group with the shapes of shapeSelection as its portal for caustics "
                      "photons, with the given weight."
                    : "Adds light to the current group with the shapes of shapeSelection as its portal for global "
                      "photons, with the given weight.");
        const double weight = p.readNumber();
        p.describeArg(0, "weight");
        if (!p.isExecuting() || !light || !selection) break;
        if (!g) {
            p.reportError("No object group");
            break;
        }
        markGroupChanged(g);
        GroupLight* item = g->addLight(light);
        // The null stands where an id would go: light record and selection are both known here, so
        // nothing has to be matched by name.
        CrossLink* link = item ? g->addCrossLink(item, selection, nullptr, portalKind(type)) : nullptr;
        if (!link) {
            p.reportError("Type mismatch");
            break;
        }
        link->weight = float(weight);
        // The scene is told last, when the link is complete with its weight.
        if (SceneHolder* sh = g->sceneHolder()) sh->lightsChanged();
        break;
    }
    // Without a known operation no further arguments are read and the scene stays as it is.
    default:
        break;
    }
    return commandDone;
}
