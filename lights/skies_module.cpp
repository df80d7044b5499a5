// The sky modules of the module table: slot 5 "physky" (the Preetham model)
// and slot 6 "physky2" (the Hosek-Wilkie model). Both answer the solar position.
#include <cstdio>
#include <new>

#include "core/module.h"
#include "lights/skies_physky.h"

namespace {

// Holds the two strings by pointer, so they must outlive the object; the creators below pass
// literals. Instances come from new, and release deletes them, so one must not be used after
// release. The buffer given to info must hold moduleInfoBufferSize characters.
class SkyModule : public ZorvSkyModule {
public:
    SkyModule(const char* moduleName, const char* citation) : moduleName(moduleName), citation(citation) {}
    void release() override { delete this; }
    const char* name() override { return moduleName; }
    const char* info(char* buffer) override
    {
        std::snprintf(buffer, moduleInfoBufferSize, "%s %s", citation, moduleBuildStamp());
        return buffer;
    }
    // The leading :: in the body reaches the free function; without it the name would resolve to
    // this member.
    void sunPosition(float latitude, float longitude, int32_t day, float time, int32_t zone, float out[3]) override
    {
        ::sunPosition(latitude, longitude, day, time, zone, out);
    }

private:
    const char* moduleName;
    const char* citation;
};

// Returns null when memory runs out, as does the creator below.
module* createPreethamModule()
{
    return new (std::nothrow) SkyModule(
        "physky",
        "model='A. J. Preetham, P. Shirley, B. Smits: A Practical Analytic Model for Daylight, SIGGRAPH 1999'");
}

module* createHosekModule()
{
    return new (std::nothrow) SkyModule(
        "physky2",
        "model='L. Hosek, A. Wilkie: An Analytic Model for Full Spectral Sky-Dome Radiance, ACM TOG 31(4) 2012; "
        "Adding a Solar-Radiance Function to the Hosek-Wilkie Skylight Model, IEEE CG&A 33(3) 2013'");
}

}  // namespace

// Stores the creator functions only; no module object is made here.
void registerSkyModules()
{
    setModuleCreator(moduleSlotPhysky, createPreethamModule);
    setModuleCreator(moduleSlotPhysky2, createHosekModule);
}
