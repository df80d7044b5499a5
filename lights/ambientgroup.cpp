/*
 * Keeps the ambient light as the sole content of a named group, so setting a new colour replaces
 * the old light instead of adding to it.
 */
#include "lights/ambientgroup.h"

#include "lights/lights_create.h"
#include "lights/lights_simple.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"

bool setAmbientLightGroup(SceneHolder& holder, const Vec3f& colour, const char* groupName)
{
    // NaN fails the test as well: such a colour lights nothing.
    if (!((colour.x + colour.y + colour.z) / 3.0f > 0.0f)) {
        holder.clearGroup(groupName);
        holder.lightsChanged();
        return true;
    }
    ObjectHolder* g = holder.getOrCreateGroup(groupName, nullptr, false);
    if (!g) return false;
    g->clear();
    LightAmbient* l = newAmbientLight(&g->shapeStore);
    bool ok = l != nullptr;
    if (ok) {
        l->color = colour;
        l->flags = LF_CAST_SHADOWS;
        ok = g->addLight(l) != nullptr;
    }
    // Runs even when the light failed, because the old content is already gone by then.
    holder.lightsChanged();
    return ok;
}
