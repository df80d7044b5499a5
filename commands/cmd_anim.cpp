/*
 * Carries out the script statements that build and play an animation: scene-wide steps such as
 * frame rate, frame setup and rendering, the linking of an animated object to a script symbol, and
 * the editing of one object found by name. The commands read and describe their arguments even
 * when the parser is not executing, and touch the animation scene only when it is. Failures are
 * told through the parser's error and log calls, while the commands themselves return commandDone.
 * Objects are looked up by name in the instance's AnimScene; their geometry comes from an actor
 * that setActorOn attaches, their motion from envelope keys, and the render scene is notified when
 * built geometry is replaced or removed.
 */
#include "commands/cmd_anim.h"

#include <cmath>
#include <new>
#include <string>

#include "animation/animscene.h"
#include "animation/transformers.h"
#include "commands/commandargs.h"
#include "commands/commandtable.h"
#include "commands/cmd_mesh.h"
#include "core/memorylimit.h"
#include "core/textstream.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/mesh/meshshading.h"
#include "render/scene.h"

namespace {

// Gives null when the parser has no instance or the instance's scene is not a Scene, so callers
// test the result before using it.
Scene* renderSceneOf(ZorvScriptParser& p)
{
    zinstance* z = parserInstance(&p);
    return z ? dynamic_cast<Scene*>(z->scene()) : nullptr;
}

// Does nothing without a render scene, so commands can call it unconditionally.
void notify(ZorvScriptParser& p, int32_t type)
{
    if (Scene* s = renderSceneOf(p)) s->notifyChange(type);
}

// The optional frame number (an integer; no name).
bool readFrame(ZorvScriptParser& p, int32_t& frame)
{
    // False means that no frame was given and leaves frame untouched; setupFrame then works at the
    // time the scene already has.
    if (!p.hasMoreArgs()) return false;
    const double v = p.readNumber();
    p.describeArg(1, "int");
    p.describeArg(0, "frame");
    // Converting a double outside the int32_t range is undefined in C++, so such values become 0:
    // 12.7 gives 12, 3e9 gives 0, and a NaN fails both comparisons and gives 0 too.
    frame = v > -2147483648.0 && v < 2147483648.0 ? int32_t(v) : 0;
    return true;
}

// Shared by the setupFrame and renderFrame operations. False means that the reason has already
// been reported or the interruption noted, so the caller only has to stop.
bool setupFrame(ZorvScriptParser& p, AnimScene& s, bool given, int32_t frame)
{
    notify(p, 21);
    // Written as a negated comparison so that a NaN rate is refused along with 0 and negative
    // ones.
    if (!(s.framesPerSecond > 0.0f)) {
        p.reportError("Animscene FPS==0");
        return false;
    }
    if (given) s.setFrame(frame, 0.0f);
    zinstance* z = parserInstance(&p);
    (void)memlimit::takeRefusal();
    // Any refusal left by earlier work was taken and dropped just before this call, so one found
    // after a failure belongs to this update.
    if (!s.updateFrame(z ? z->scene() : nullptr, 0)) {
        // Broken off by the user (Ctrl+C while the objects built): the script
        // ends as interrupted, not as a failed setup.
        if (Scene* scene = renderSceneOf(p); scene && scene->userBreak()) {
            p.noteInterrupted();
            return false;
        }
        // An object that could not have the memory it asked for is the reason.
        const std::string refusal = memlimit::takeRefusal();
        p.reportError(refusal.empty() ? "Scene setup failed" : refusal.c_str());
        return false;
    }
    // Reached only after a successful update, so a failed or interrupted setup starts no animation
    // frame in the render scene.
    if (Scene* scene = renderSceneOf(p)) scene->startAnimationFrame(scene->frameNumber());
    return true;
}

// The text in what must end with an opening quote, which this closes: "Cannot set key for '" and
// pivot give "Cannot set key for 'pivot'".
std::string keyError(const char* what, const char* name) { return std::string(what) + name + "'"; }

// The object's motion keys, or null after the error.
EnvelopePosHpbScl* keysOf(ZorvScriptParser& p, AnimScene& s, const char* name, const char* what)
{
    // A missing object and one without envelope keys end in the same error. The keys returned are
    // the object's own, so callers edit them in place.
    AnimObject* o = s.findObject(name);
    AnimEnvelopeObject* e = o ? o->asEnvelopeObject() : nullptr;
    if (!e) {
        p.reportError(keyError(what, name).c_str());
        return nullptr;
    }
    return e->motion;
}

// Gives the named object the actor, making the object anew when it cannot
// take one; the actor goes when no object can be made.
void setActorOn(ZorvScriptParser& p, AnimScene& s, const char* name, AnimActor* actor)
{
    // Callers pass the result of a non-throwing new straight in, so a null actor here means that
    // memory ran out. The check comes first, so the existing object stays as it was.
    if (!actor) {
        p.reportErrorCode(parseNoMemory);
        return;
    }
    AnimObject* o = s.findObject(name);
    AnimObjectWithActor* w = o ? o->asObjectWithActor() : nullptr;
    // An object of a kind that cannot carry an actor is detached before a new one is made under
    // the same name. The old pointer is not used after that; name has to stay valid on its own,
    // which it does in cmdAnimOb because it points into the string read from the script.
    if (!w) {
        if (o) o->detach(nullptr);
        w = s.createObject(name);
        if (!w) {
            delete actor;
            return;
        }
    }
    // The built state is read before the actor is exchanged, since it is the old geometry, if it
    // was built, that the render scene has to be told about.
    const bool built = w->isGeometryBuilt();
    w->setActor(actor);
    if (built) notify(p, 17);
}

// A vector divided by its length; false for a zero or non-finite vector.
bool unitVector(const float v[3], Vec3f& out)
{
    // For (0, 3, 4) the length is 5 and out becomes (0, 0.6, 0.8). On false, out is left unset, so
    // the caller must not use it.
    const Vec3f a{v[0], v[1], v[2]};
    const float l = length(a);
    if (!(l > 0.0f) || !std::isfinite(l)) return false;
    out = a / l;
    return true;
}

// Reads the transformer's keyword and arguments; while executing, builds it
// (null when the arguments ask for none, or after "Bad argument").
instance_transformer* readTransformer(ZorvScriptParser& p, AnimScene* s, const char* objectName)
{
    // The result belongs to the caller, which must append it to a list or delete it. Each case
    // reads its arguments before testing run, so the statement is consumed in full in either mode.
    // Null has several meanings: not executing, nothing to add, a bad argument already reported,
    // an unknown keyword or a failed allocation.
    const int32_t kind = p.readEnum(kwInstanceTransformer, nullptr);
    const bool run = p.isExecuting();
    switch (kind) {
    case kw::InstanceTransformer::RandomSeed: {
        help(p, "Adds seed to the instance counter that the transformers after this one draw their random values from.");
        int32_t seed = 0;
        p.readIntArg(seed, "seed");
        return run ? new (std::nothrow) it_reseed(seed) : nullptr;
    }
    case kw::InstanceTransformer::RandRotate: {
        help(p, "Turns each instance about the axis rotate_plane_vector by a random angle between rand_min and rand_max "
                "degrees (0 and 0 add nothing).");
        const double lo = readNamedNumber(p, "rand_min"), hi = readNamedNumber(p, "rand_max");
        float v[3] = {0, 0, 0};
        p.readXyz(v);
        p.describeArg(0, "rotate_plane_vector");
        // Tested before the axis, so a rotation of 0 to 0 is accepted as nothing to do even when
        // its axis is a zero vector.
        if (!run || (lo == 0.0 && hi == 0.0)) return nullptr;
        Vec3f axis;
        if (!unitVector(v, axis)) {
            p.reportErrorCode(parseBadArgument);
            return nullptr;
        }
        // The factor is pi/180: a rand_max of 180 degrees reaches the rotator as about 3.14159
        // radians.
        return new (std::nothrow) it_rotator(float(lo) * 0.017453292f, float(hi) * 0.017453292f, axis);
    }
    case kw::InstanceTransformer::RandScaleX:
    case kw::InstanceTransformer::RandScaleY:
    case kw::InstanceTransformer::RandScaleZ:
    case kw::InstanceTransformer::RandScale: {
        help(p, kind == kw::InstanceTransformer::RandScale ? "Scales each instance along all three axes by one random factor "
                                                             "between rand_min and rand_max (1 and 1 add nothing)."
                : kind == kw::InstanceTransformer::RandScaleX ? "Scales each instance along its x axis by a random factor "
                                                                "between rand_min and rand_max (1 and 1 add nothing)."
                : kind == kw::InstanceTransformer::RandScaleY ? "Scales each instance along its y axis by a random factor "
                                                                "between rand_min and rand_max (1 and 1 add nothing)."
                                                              : "Scales each instance along its z axis by a random factor "
                                                                "between rand_min and rand_max (1 and 1 add nothing).");
        const double lo = readNamedNumber(p, "rand_min"), hi = readNamedNumber(p, "rand_max");
        if (!run || (lo == 1.0 && hi == 1.0)) return nullptr;
        // The masks hold one bit per axis, x 1, y 2 and z 4, with 7 for all three. The index is
        // the distance from RandScaleX, so the enumerators must stay consecutive in the order X,
        // Y, Z, RandScale: RandScaleZ is 2 steps on and picks mask 4.
        static const uint32_t masks[4] = {1, 2, 4, 7};
        return new (std::nothrow) it_scaler(masks[kind - kw::InstanceTransformer::RandScaleX], float(lo), float(hi));
    }
    case kw::InstanceTransformer::CopyAxes:
    case kw::InstanceTransformer::CopyRevAxes: {
        help(p, kind == kw::InstanceTransformer::CopyAxes
                    ? "Applies to each instance the world frame of the animated object named source (nothing while it "
                      "is missing)."
                    : "Applies to each instance the inverse of the world frame of the animated object named source "
                      "(nothing while it is missing).");
        OwnedString source;
        p.readNamedString(source, "source");
        const bool reversed = kind == kw::InstanceTransformer::CopyRevAxes;
        // The last argument selects the inverse frame. The source is passed by name, so it need
        // not exist when the statement runs.
        return run ? new (std::nothrow) it_copyaxes(s, source.c_str(), reversed) : nullptr;
    }
    case kw::InstanceTransformer::LocalAxes:
    case kw::InstanceTransformer::WorldAxes: {
        help(p, kind == kw::InstanceTransformer::LocalAxes
                    ? "Applies to each instance the inverse of this object's own world frame."
                    : "Applies to each instance this object's own world frame.");
        const bool local = kind == kw::InstanceTransformer::LocalAxes;
        // Same transformer as copyAxes and copyRevAxes, aimed at the object's own name; localAxes
        // is the inverse form, worldAxes the direct one.
        return run ? new (std::nothrow) it_copyaxes(s, objectName, local) : nullptr;
    }
    case kw::InstanceTransformer::NormalRotate:
        help(p, "Turns each instance placed on a surface so that its second axis is the surface's inward normal.");
        return run ? new (std::nothrow) it_normalrot() : nullptr;
    case kw::InstanceTransformer::NormalRandomRotate:
        help(p, "As normalRotate, with a random first axis about the normal.");
        return run ? new (std::nothrow) it_normalrandrot() : nullptr;
    case kw::InstanceTransformer::PatternAxes:
        help(p, "Gives each instance the pattern axes of the source that placed it, when it has them.");
        return run ? new (std::nothrow) it_patternaxisgrab() : nullptr;
    case kw::InstanceTransformer::NormalFixedRotate: {
        help(p, "As normalRotate, with the first axis taken from the fixed direction.");
        float v[3] = {0, 0, 0};
        p.readXyz(v);
        p.describeArg(0, "direction");
        if (!run) return nullptr;
        Vec3f d;
        // Checked only while executing, as the direction is used for nothing else; a zero or
        // non-finite one is an error here, because no setting of this transformer means "nothing
        // to do".
        if (!unitVector(v, d)) {
            p.reportErrorCode(parseBadArgument);
            return nullptr;
        }
        return new (std::nothrow) it_normaldirrot(d);
    }
    default: return nullptr;
    }
}

// The key template of the key commands: TCB with every parameter 0.
EnvelopeKey keyTemplate(float time)
{
    // Carries only time and shape. The insert calls take the values as a separate argument, so one
    // template can serve several channels.
    EnvelopeKey k{};
    k.time = time;
    k.shape = EnvelopeKey::shapeTcb;
    return k;
}

float readTime(ZorvScriptParser& p) { return float(readNamedNumber(p, "time")); }

// The default is passed twice, as the number used when the argument is absent and as text for the
// argument's description; a null text leaves that part undescribed.
int32_t readOptionalFlags(ZorvScriptParser& p, int32_t byDefault, const char* defaultText)
{
    int32_t flags = byDefault;
    if (p.hasMoreArgs()) {
        p.readIntArg(flags, "flags");
        if (defaultText) p.describeArg(2, defaultText);
    }
    return flags;
}

}  // namespace

// Null when the parser has no instance or the instance has no AnimScene. cmdAnim and cmdAnimOb
// report that as animation not being built, while cmdAnimObLink still declares its symbol.
AnimScene* parserAnimScene(ZorvScriptParser& p)
{
    zinstance* z = parserInstance(&p);
    return z ? dynamic_cast<AnimScene*>(z->animScene()) : nullptr;
}

// ---------------------------------------------------------------- "anim"

int32_t cmdAnim(ZorvScriptParser& p, int32_t)
{
    help(p, "Animation subsystem commands\n"
            "example:\n"
            "animOb \"pivot\", typeNull;\n"
            "animOb \"pivot\", addPositionKey, 1, (0, 2, 0);\n"
            "anim setFps, 25;\n"
            "anim setupFrame, 12;");
    const int32_t op = p.readEnum(kwAnimOperations, nullptr);
    int32_t frame = 0;
    bool given = false;
    double fps = 0;
    // The work is split over two switches: this one reads arguments and sets help in either mode,
    // the second acts on the scene only while executing. The values cross between them in frame,
    // given and fps.
    switch (op) {
    case kw::AnimOperations::SetupFrame:
        help(p, "Sets up scene for given animation frame");
        given = readFrame(p, frame);
        break;
    case kw::AnimOperations::SetFps:
        help(p, "Sets the frames per second that turn frame numbers into animation time; 0, a negative rate or no "
                "number stops frames.");
        fps = readNamedNumber(p, "fps");
        break;
    case kw::AnimOperations::Reset: help(p, "Removes all animated objects from scene"); break;
    case kw::AnimOperations::RenderFrame:
        help(p, "Sets up animation frame and renders it");
        given = readFrame(p, frame);
        break;
    default: break;
    }
    if (!p.isExecuting()) return commandDone;
    AnimScene* s = parserAnimScene(p);
    if (!s) {
        notBuilt(p, "Animation is");
        return commandDone;
    }
    switch (op) {
    case kw::AnimOperations::SetupFrame: setupFrame(p, *s, given, frame); break;
    // The 0 stored for an unusable rate is what makes a later setupFrame stop with "Animscene
    // FPS==0"; for example -5 is stored as 0, while 25 is kept.
    case kw::AnimOperations::SetFps:
        // A rate that is no number or below zero stops frames, as 0 does.
        s->framesPerSecond = std::isfinite(fps) && fps > 0.0 ? float(fps) : 0.0f;
        break;
    case kw::AnimOperations::Reset:
        notify(p, 21);
        s->reset();
        // Comes after the reset, so that change flags raised while the objects were being removed
        // are dropped as well.
        s->clearChangeFlags();
        break;
    case kw::AnimOperations::RenderFrame:
        // No else branch is needed: setupFrame has already told the script why it failed, and
        // nothing is rendered.
        if (setupFrame(p, *s, given, frame)) {
            // A negative result means that the render was broken off, and 2 that the image was
            // made but could not be saved; other results pass without a message.
            const int32_t result = p.render(nullptr, 0, 0xFFFFFFFFu);
            if (result < 0) p.reportErrorCode(parseInterrupted);
            // A frame made but not saved fails the statement, as "render" does.
            if (result == 2) p.reportError("Failed to save rendered image");
        }
        break;
    default: break;
    }
    return commandDone;
}

// ---------------------------------------------------------------- "animObLink"

int32_t cmdAnimObLink(ZorvScriptParser& p, int32_t)
{
    help(p,
         "Creates animation subsystem object and links it with script symbol.\nWhen 'animObName' is specified, "
         "existing anim object can be attached to new script handle\n"
         "example:\n"
         "animObLink pivot;\n"
         "animOb \"pivot\", typeNull;");
    char symbol[SymbolBase::nameSize] = {0};
    p.readSymbolName(symbol);
    OwnedString wanted;
    if (p.hasMoreArgs()) p.readNamedString(wanted, "animObName");
    if (!p.isExecuting()) return commandDone;
    AnimScene* s = parserAnimScene(p);
    AnimObject* o = nullptr;
    // A given name that exists links to that object instead of making a second one; a given name
    // that is missing is used exactly as written, without a suffix.
    if (s && !wanted.isEmpty()) o = s->findObject(wanted.c_str());
    if (s && !o) {
        std::string name = wanted.isEmpty() ? std::string(symbol) : std::string(wanted.c_str());
        // Only a name derived from the symbol is made unique. With "pivot" and "pivot_0" taken,
        // the loop tries pivot_0, then pivot_1, and creates the object under the latter.
        if (wanted.isEmpty() && s->findObject(name.c_str())) {
            // The symbol's name with the first free "_<n>" behind it.
            for (uint32_t i = 0;; ++i) {
                const std::string candidate = std::string(symbol) + "_" + std::to_string(i);
                if (!s->findObject(candidate.c_str())) {
                    name = candidate;
                    break;
                }
            }
        }
        o = s->createObject(name.c_str());
        if (!o) p.reportError("Failed to create AnimObject");
    }
    sl_animob* core = nullptr;
    if (o) {
        core = new (std::nothrow) sl_animob();
        if (core) core->setCounted(o);
    }
    // The symbol is declared even when core is null, be it for want of a scene, an object or
    // memory, so the name exists for the statements that follow.
    p.declareSymbol(symbol, core);
    return commandDone;
}

// ---------------------------------------------------------------- "animOb"

int32_t cmdAnimOb(ZorvScriptParser& p, int32_t)
{
    help(p, "Modifies attributes of animated object\n"
            "example:\n"
            "animOb \"pivot\", typeNull;\n"
            "animOb \"pivot\", addPositionKey, 0, (0, 0, 0);\n"
            "animOb \"pivot\", addPositionKey, 1, (0, 2, 0);");
    OwnedString name;
    p.readStringable(name);
    p.describeArg(0, "object");
    const int32_t attribute = p.readEnum(kwAnimObjectAttributesSet, nullptr);
    // Outside execution s stays null, and with it o and run; the cases below must therefore test
    // run before they dereference s.
    AnimScene* s = p.isExecuting() ? parserAnimScene(p) : nullptr;
    if (p.isExecuting() && !s) {
        notBuilt(p, "Animation is");
        return commandDone;
    }
    const char* n = name.c_str();
    // A missing object is no error at this point: the type attributes create it, the key editing
    // ones report it through keysOf, and others such as rename or remove quietly do nothing.
    AnimObject* o = s ? s->findObject(n) : nullptr;
    const bool run = p.isExecuting() && s;
    switch (attribute) {
    case kw::AnimObjectAttributesSet::SetParent: {
        help(p, "Makes the animated object named parent the parent of this object, so it moves with it; without a name "
                "the object has no parent.");
        OwnedString parent;
        if (p.hasMoreArgs()) p.readNamedString(parent, "parent");
        // An empty string counts as no name, so setParent with "" detaches the object from its
        // parent just as leaving the argument out does.
        if (run && o) o->setParentName(parent.isEmpty() ? nullptr : parent.c_str());
        break;
    }
    case kw::AnimObjectAttributesSet::TypeCopy:
    case kw::AnimObjectAttributesSet::TypeCopyTree: {
        help(p, attribute == kw::AnimObjectAttributesSet::TypeCopy
                    ? "Makes the object a copy of the geometry of the animated object named source, placed by this "
                      "object's own frame; the object is made when it does not exist."
                    : "Makes the object a copy of the animated object named source together with its children; the "
                      "object is made when it does not exist.");
        OwnedString source;
        p.readNamedString(source, "source");
        if (run)
            setActorOn(p, *s, n,
                       attribute == kw::AnimObjectAttributesSet::TypeCopy
                               ? new (std::nothrow) AnimActorCopy(source.c_str())
                               : new (std::nothrow) AnimActorCopyTree(source.c_str()));
        break;
    }
    case kw::AnimObjectAttributesSet::Rename: {
        help(p, "Gives the object a new name.");
        OwnedString newName;
        p.readNamedString(newName, "name");
        if (run && o) o->setName(newName.c_str());
        break;
    }
    case kw::AnimObjectAttributesSet::SetStatic:
    case kw::AnimObjectAttributesSet::AddKey: {
        help(p, attribute == kw::AnimObjectAttributesSet::AddKey
                    ? "Adds keys for position, rotation and scale at time (seconds) from the coordinate system axes."
                    : "Clears every key of the object and gives it the fixed position, rotation and scale of axes.");
        float time = 0.0f;
        if (attribute == kw::AnimObjectAttributesSet::AddKey) time = readTime(p);
        // The nine values are heading, pitch, bank, then three scales, then the position from
        // index 6. The initial values describe no rotation, unit scale and the origin.
        FrameRecord f{{0, 0, 0, 1, 1, 1, 0, 0, 0}};
        p.readCoordSysAngles(f);
        p.describeArg(0, "axes");
        if (!run) break;
        EnvelopePosHpbScl* keys = keysOf(p, *s, n, "Cannot set key for '");
        if (!keys) break;
        // Clearing waits until the keys were found and the arguments read. Without it, older keys
        // would go on moving an object meant to stand still; setStatic has no time argument, so
        // its new keys sit at time 0.
        if (attribute == kw::AnimObjectAttributesSet::SetStatic) keys->clearAllKeys();
        const EnvelopeKey k = keyTemplate(time);
        keys->insertRotationScaleKeysLike(k, f.v);
        keys->insertPositionKeysLike(k, f.v + 6);
        break;
    }
    case kw::AnimObjectAttributesSet::ShowKeys:
        help(p, "Prints the motion keys of the object.");
        if (!run) break;
        if (AnimEnvelopeObject* e = o ? o->asEnvelopeObject() : nullptr) {
            if (PGTextStream* log = p.logStream()) {
                log->print("--- Animation keys of '").print(e->objectName()).print("'").endl(1);
                e->printKeys(*log);
            }
        } else {
            // Also reached when the object does not exist. This is a log line rather than an
            // error, so unlike the key editing attributes it does not fail the statement.
            logLine(p, "**! Object '", n, "' does not use envelope keys.");
        }
        break;
    case kw::AnimObjectAttributesSet::ClearKeys:
        help(p, "Removes every motion key of the object.");
        if (!run) break;
        if (EnvelopePosHpbScl* keys = keysOf(p, *s, n, "Cannot clear keys for '")) keys->clearAllKeys();
        break;
    case kw::AnimObjectAttributesSet::AddPositionKey: {
        help(p, "Adds position keys at time (seconds) for the given position.");
        const float time = readTime(p);
        float v[3] = {0, 0, 0};
        p.readXyz(v);
        p.describeArg(0, "position");
        if (!run) break;
        if (EnvelopePosHpbScl* keys = keysOf(p, *s, n, "Cannot set key for '"))
            keys->insertPositionKeysLike(keyTemplate(time), v);
        break;
    }
    case kw::AnimObjectAttributesSet::AddAxesKey: {
        help(p, "Adds rotation and scale keys at time (seconds) from axes (heading, pitch, bank and scale).");
        const float time = readTime(p);
        // Same order as the first six values of the record used by addKey: three angles, then
        // three scales that start at 1.
        float v[6] = {0, 0, 0, 1, 1, 1};
        p.readAxesAngles(v);
        p.describeArg(0, "axes");
        if (!run) break;
        if (EnvelopePosHpbScl* keys = keysOf(p, *s, n, "Cannot set key for '"))
            keys->insertRotationScaleKeysLike(keyTemplate(time), v);
        break;
    }
    case kw::AnimObjectAttributesSet::AddChannelKey: {
        help(p, "Adds a key of value at time (seconds) to one motion channel: 0-2 position x, y, z, 3-5 heading, "
                "pitch, bank (radians), 6-8 scale x, y, z; another channel adds nothing.");
        const float time = readTime(p);
        int32_t channel = 0;
        p.readIntArg(channel, "channel");
        // Channel numbers follow another order than the coordinate system record of addKey:
        // channel 1 is position y, whereas index 1 of that record is the pitch.
        const double value = readNamedNumber(p, "value");
        if (!run) break;
        // A channel outside the nine adds nothing, silently.
        if (EnvelopePosHpbScl* keys = keysOf(p, *s, n, "Cannot set key for '"))
            keys->insertKeyLike(keyTemplate(time), channel, float(value));
        break;
    }
    case kw::AnimObjectAttributesSet::TypeMesh:
    case kw::AnimObjectAttributesSet::TypeMeshInstance: {
        help(p, attribute == kw::AnimObjectAttributesSet::TypeMesh
                    ? "Makes the object show mesh, built with the given mesh flags (0 by default, as for 'group "
                      "attachSet, mesh'); the object is made when it does not exist."
                    : "Makes the object show mesh as an instance of it (the mesh keeps one octree of its own), with the "
                      "given mesh flags (32768, INSTANCE, by default); the object is made when it does not exist.");
        MeshExt* mesh = readMeshArgument(p, "mesh");
        const bool instance = attribute == kw::AnimObjectAttributesSet::TypeMeshInstance;
        const int32_t flags = readOptionalFlags(p, instance ? 32768 : 0, instance ? "32768" : nullptr);
        // Without a mesh the object is left exactly as it was and is not created either.
        if (!run || !mesh) break;
        // The two actor classes are different types, so one branch is cast to their common base to
        // give the conditional expression a single type.
        setActorOn(p, *s, n,
                   instance ? static_cast<AnimActor*>(new (std::nothrow)
                                                          AnimActorMeshInstance(mesh, uint32_t(flags), true, nullptr))
                            : new (std::nothrow) AnimActorMesh(mesh, uint32_t(flags)));
        break;
    }
    case kw::AnimObjectAttributesSet::TypeNull:
        help(p, "Makes the object a null: it has a frame, keys and children but no geometry.");
        if (run) setActorOn(p, *s, n, new (std::nothrow) AnimActorNull());
        break;
    case kw::AnimObjectAttributesSet::TypeInstance: {
        help(p, "Makes the object an instance of the object group named objectNodeName.");
        OwnedString node;
        p.readNamedString(node, "objectNodeName");
        // Uses the same actor class as typeMeshInstance, but with no mesh and the group's name in
        // its place.
        if (run) setActorOn(p, *s, n, new (std::nothrow) AnimActorMeshInstance(nullptr, 0, false, node.c_str()));
        break;
    }
    case kw::AnimObjectAttributesSet::Remove:
        help(p, "Removes anim object from anim scene");
        if (run && o) {
            // The built state is asked for and the notice sent before detach, since the object
            // must not be touched afterwards.
            if (o->isGeometryBuilt()) notify(p, 17);
            o->detach(nullptr);
        }
        break;
    case kw::AnimObjectAttributesSet::SetActive:
    case kw::AnimObjectAttributesSet::SetMeshHandnessAutoFlip: {
        help(p, attribute == kw::AnimObjectAttributesSet::SetActive
                    ? "Turns the object on (1) or off (0): an object that is off is left out of the scene."
                    : "1 turns the normals of the object's mesh round when its frame is mirrored (left-handed); 0 "
                      "leaves them.");
        uint8_t state = 0;
        p.readBoolArg(state, "state");
        if (!run || !o) break;
        if (attribute == kw::AnimObjectAttributesSet::SetActive) o->setEnabled(state != 0);
        else o->setState(AnimObject::stateMirrorCheck, state != 0);
        break;
    }
    case kw::AnimObjectAttributesSet::AddInstanceTransformer: {
        help(p, "Appends a transformer to the object's list that changes the frame of each of its instances.");
        instance_transformer* t = readTransformer(p, s, n);
        // Outside execution t is null and deleting it does nothing. While executing, a null t
        // means that there is nothing to add or that the error was already reported, so the case
        // ends without a message.
        if (!run || !t) {
            delete t;
            break;
        }
        // An appended transformer passes to the list; when the object is missing or has no such
        // list, it is still owned here and is deleted.
        InstanceTransformerList* list = o ? o->instanceTransformers() : nullptr;
        if (list) {
            list->append(t);
            break;
        }
        delete t;
        if (o) logLine(p, "**! AnimOb does not have instance transformation list");
        else logLine(p, "**! AnimOb '", n, "' not found");
        break;
    }
    case kw::AnimObjectAttributesSet::ClearInstanceTransformers:
        help(p, "Removes every instance transformer of the object.");
        if (run && o)
            if (InstanceTransformerList* list = o->instanceTransformers()) list->clear();
        break;
    case kw::AnimObjectAttributesSet::ShowInfo:
        help(p, "Prints a line on the object: + when it is on or - when off, its name and what it shows.");
        if (run && o)
            if (PGTextStream* log = p.logStream()) o->printInfo(*log);
        break;
    case kw::AnimObjectAttributesSet::InvalidateGeometry:
        help(p, "Marks the object's geometry as changed, so the next frame builds it again.");
        if (run && o) o->setGeometryDirty(true);
        break;
    case kw::AnimObjectAttributesSet::InvalidateSurfaces:
        help(p, "Marks the object's surfaces as changed, so the next frame makes them again.");
        if (run && o) o->setSurfaceDirty(true);
        break;
    case kw::AnimObjectAttributesSet::TypeBackground: {
        help(p, "Replaces the object with a fixed background given by the shader node; flags +1 lets the background "
                "light the scene, +2 makes it the environment as well (0 by default).");
        void* node = p.readNodeObjectArg("ShaderNode required");
        p.describeArg(0, "shaderNode");
        const int32_t flags = readOptionalFlags(p, 0, "0");
        // The argument arrives as an untyped pointer, so it is first taken as an autoobject and
        // then checked to be a shader node. Any other node gives null, and the existing object
        // stays in place.
        auto* shader = node ? dynamic_cast<MShaderNode*>(static_cast<autoobject*>(node)) : nullptr;
        if (!run || !shader) break;
        // The object about to be replaced may hold the last reference to this same shader; the
        // extra one keeps the node alive until the new background has been made from it.
        shader->retain();  // held while the old object goes
        // A background is an object class of its own and not an actor, so the old object is
        // removed whatever its kind instead of being reused as in setActorOn.
        if (o) {
            if (o->isGeometryBuilt()) notify(p, 17);
            o->detach(nullptr);
        }
        auto* bg = new (std::nothrow) AnimStaticBackgroundObject(s, shader, uint8_t(flags));
        if (bg) {
            bg->state = AnimObject::stateEnabled | AnimObject::stateMirrorCheck;
            bg->setName(n);
            // An object that the scene did not accept still belongs to this code and is deleted
            // here.
            if (!s->addObject(bg)) delete bg;
        }
        // Balances the retain above on each path, including those where the background could not
        // be allocated or added.
        releaseCounted(shader);
        break;
    }
    default: break;
    }
    return commandDone;
}
