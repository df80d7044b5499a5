/*
 * Enters an object into the scene holder of its kind, or counts it directly when there is no
 * scene.
 */
#include "commands/sharedobjects.h"

#include "core/sharedholder.h"
#include "engine/scripthost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"

ObjectRef shareWithScene(ZorvScriptParser& parser, SharedKind kind, autoobject* object, const char* name)
{
    ObjectRef ref;
    if (!object) return ref;
    zinstance* instance = parserInstance(&parser);
    SceneSeam* scene = instance ? instance->scene() : nullptr;
    if (!scene) {
        ref.assignCounted(object);
        return ref;
    }
    SharedObjectHolder* holder = kind == SharedKind::vertexMap ? scene->vertexMaps() : scene->sharedObjects();
    if (holder) ref = holder->add(object, name);
    // An empty reference here means a missing holder or a failed add; both end the same way.
    if (ref.empty() && object->useCount() == 0) delete object;
    return ref;
}
