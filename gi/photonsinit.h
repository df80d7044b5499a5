// The photon step of a render's initialisation: which maps the scene's
// shaders need, building the missing ones in a fixed order, deriving their
// filters and removing the maps that were only needed to build others; and
// the operations that clear maps.
#pragma once

#include <cstddef>
#include <cstdint>

class PhotonContext;
class PhotonMaps;
class PhotonScene;
class ObjectHolder;
struct KdSamplerSettings;

// Need bits the shaders report.
enum : uint32_t {
    kNeedGlobal = 0x1, kNeedCaustics = 0x2, kNeedPrecomputed = 0x4, kNeedPrecomputedIndirect = 0x8,
    kNeedGlobalPhotons = 0x10, kNeedGlobalIndirectPhotons = 0x20, kNeedDepositMask = 0x40,
    kNeedPresampling = 0x400000
};

// The cell distance photon-guided sampling builds its level maps for: the
// smaller of the two precomputed maps' cell distances (the precached filter
// radii times the settings' ratio). A map that is not in use has no radius
// and does not count: its 0 would leave a single level.
float presampleRadius(const PhotonMaps& maps);

// The steps photonsInit takes. The defaults work on the holder and the
// photon scene; tests replace them.
class PhotonInitSteps {
public:
    PhotonInitSteps(PhotonMaps& maps, PhotonScene* scene, PhotonContext* context)
        : maps(maps), scene(scene), context(context)
    {
    }
    virtual ~PhotonInitSteps();
    // The scene's need mask (its shaders' collected flags).
    virtual uint32_t needMask() = 0;
    virtual int traceCaustics();
    virtual int traceGlobal();
    // Global photons from the camera (camera tracing mode).
    virtual int traceFromCamera(void* animation);
    virtual bool deriveCaustics();
    virtual bool deriveGlobal();
    // Drops the presampled light sampling of every object group.
    virtual void dropPresampling();
    // Builds "Precomputed" (or "Precomputed indirect") from its source map.
    virtual bool precompute(bool indirect);
    // The temporal blend of a precomputed map with the earlier frames'
    // (animations); false when the user stopped it.
    virtual bool blendPrecomputed(bool indirect)
    {
        (void)indirect;
        return true;
    }
    // The photon-guided sampling of the groups' lit surfaces (cells radius
    // apart at the finest level).
    virtual bool presample(float radius);
    // True to go on, false when the user asked to stop.
    virtual bool checkBreak();

    PhotonMaps& maps;
    PhotonScene* scene;
    PhotonContext* context;
    // The object groups the photon-guided sampling covers, and its sampler
    // settings (null: the render settings do not ask for it).
    ObjectHolder* const* groups = nullptr;
    size_t groupCount = 0;
    const KdSamplerSettings* sampling = nullptr;
};

// 1 success; 0 failure or a user break, and then every map is cleared.
int photonsInit(PhotonInitSteps& steps, void* animation, uint32_t flags);

void photonsClearAll(PhotonMaps& maps);
// At a render exit: without keep every map; with keep mask bit 0 the
// caustics, bit 1 the global family, bit 3 the volume map.
void photonsClearAtExit(PhotonMaps& maps, uint32_t mask, bool keep);
// The clearing command: 1 caustics, 2 global, 4 precached, 16 volume.
void photonsClearByMask(PhotonMaps& maps, uint32_t mask);
