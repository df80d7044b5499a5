// Where the photon deposits of a hit go. The photon maps live a layer above
// the ray core; a trace state that takes part in a photon build points at
// their router (TraceState::photonDeposits), every other state at nothing,
// and then the deposit calls of RayContext store nothing.
#pragma once

#include <cstdint>

#include "core/vecmath.h"

struct RayContext;

class PhotonDepositTarget {
public:
    // A photon at a front-facing hit, routed by the context's flags and the
    // surface's deposit mask.
    virtual void depositHit(RayContext& rc, const Vec3f& colour, const Vec3f& normal, uint32_t mask) = 0;
    // Straight into the "Global" map (indirect false) or "Global indirect".
    virtual void depositInto(bool indirect, RayContext& rc, const Vec3f& colour) = 0;

protected:
    ~PhotonDepositTarget() = default;
};
