#include "animation/lightwave/oslwo2.h"

void OsLwo2::setLightWaveData(autoobject* object) { data.assignCounted(object); }
