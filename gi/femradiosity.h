// Finite-element radiosity: the energy surfaces' objects are cut into
// patches, coincident patches of one orientation merged, the exchange
// between every pair of patches found with shadow rays, and the linear
// system solved by Gauss-Seidel sweeps; the radiosity of every patch goes
// into its object's energy grid, where the energy surfaces shade from it.
//
// Runs on one thread with one trace state.
#pragma once

#include <cstdint>
#include <functional>

class PGTextStream;
class ObjectHolder;
class SceneHolder;
struct TraceState;

struct FemEnvironment {
    SceneHolder* holder = nullptr;
    ObjectHolder* group = nullptr;   // set: only this group's objects
    TraceState* state = nullptr;     // bound to the scene (its tree casts the shadows)
    PGTextStream* log = nullptr;
    int32_t iterations = 10;
    float epsilon = 0.0f;            // the doublet distance
    uint32_t debugFlags = 0;
    // Asked before every row and sweep; false stops the computation.
    std::function<bool()> mayContinue;
    // The fingerprint of what the energy grids were last solved from (0:
    // none). Set: a scene whose patches, their light and the objects that
    // shadow them are unchanged keeps its grids instead of being solved
    // again, and a solve records its fingerprint here.
    uint64_t* solved = nullptr;
    // The grids were just read from a GI file: they are taken as the solution
    // when every object that takes part has a grid of its own size;
    // otherwise one "**! " line says so and the scene is solved.
    bool gridsLoaded = false;
};

// 1 on success (also when nothing takes part), 0 on failure or a break.
int32_t computeFemRadiosity(const FemEnvironment& env);
