// The mesh source of one LightWave object layer: what the object item
// builds into its group, holding the loader's surface data for its
// surfaces.
#pragma once

#include "core/autoobject.h"
#include "shading/objects/objectsource.h"

class OsLwo2 final : public OsLwob {
public:
    // Holds the object counted, releasing the previous one; the same object changes nothing.
    void setLightWaveData(autoobject* object);
    autoobject* lightWaveData() const { return data.targetObject(); }

private:
    ObjectRef data;
};
