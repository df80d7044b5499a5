// Subsurface scattering by the dipole diffusion approximation, summed
// hierarchically over irradiance samples of the translucent shapes.
//
// Before a frame the scene's cache covers every translucent object with
// samples, puts them into an octree, merges close samples and shades each
// one for its irradiance. At shading time a lookup walks the tree: a sample,
// or far enough away a whole cluster of samples, adds the dipole profile
// times its irradiance. The tree can be written to and read from the "SSSR"
// hunk of the GI cache file.
//
// Conventions: lengths are scene units; colours are linear RGB. Lookups only
// read the tree, so any number of threads may look up at once; building,
// loading and releasing run on one thread while nobody looks up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/vecmath.h"

class cext_stream;
class PGTextStream;
class ObjectHolder;
class SceneHolder;
class Surface;
struct ShapeObject;
struct TraceState;

// The scattering parameters of one translucent medium, per RGB channel.
struct SssDipole {
    float sigmaTr[3];   // effective transport coefficient
    float zr[3];        // depth of the real source (the mean free path 1/σt')
    float zv[3];        // height of the virtual source
    float realCut = 1.0f, virtualCut = 1.0f;
    float maxSolidAngle = 0.1f;

    // From the reduced scattering and absorption coefficients (per unit
    // length), the relative refraction index and the clustering settings.
    void setup(const float sigmaSPrime[3], const float sigmaA[3], float eta, float maxAngle, float realCutoff,
               float virtualCutoff);
    // The profile of a source at p with normal n, per channel, added times e
    // to sum. Grey uses channel 0's parameters for all three channels.
    void addRgb(const Vec3f& x, const Vec3f& p, const Vec3f& n, const Vec3f& e, Vec3f& sum) const;
    void addGrey(const Vec3f& x, const Vec3f& p, const Vec3f& n, const Vec3f& e, Vec3f& sum) const;
};

// Diffuse Fresnel reflectance of a boundary of relative index eta, and the
// boundary factor A = (1 + Fdr) / (1 - Fdr).
float sssFdr(float eta);
float sssBoundaryA(float eta);

struct SssSample {
    Vec3f position, normal;
    Surface* shader = nullptr;   // shades the sample; null when loaded from a file
    ShapeObject* object = nullptr;  // the object it was made on (not stored)
    Vec3f irradiance{0, 0, 0};   // times area after the irradiance pass
    float area = 0.0f;           // 0: merged into another sample
    float spacing = 0.0f;
};

class SssCache;

// An element of the octree: a node with eight octants or a leaf with samples.
class sss_octel {
public:
    virtual ~sss_octel() = default;
    virtual bool write(cext_stream& s) const = 0;
    virtual uint64_t computeIrradiance(const std::function<void(SssSample&)>& shade) = 0;
    virtual void updateAggregates() = 0;
    virtual void extendBox(Box3f& box) const = 0;
    virtual void setBox(const Box3f& b) { box = b; }
    virtual void diffuseGrey(const Vec3f& x, const SssDipole& d, Vec3f& sum) const = 0;
    virtual void diffuseRgb(const Vec3f& x, const SssDipole& d, Vec3f& sum) const = 0;
    virtual bool removeEmpty() = 0;
    virtual void mergeSamples() = 0;
    virtual float collectMergeable(const SssSample& query, float radius) = 0;
    virtual bool isLeaf() const = 0;

    // Whether the element may stand for everything below it at x.
    bool servesAsCluster(const Vec3f& x, const SssDipole& d) const;

    sss_octel* parent = nullptr;
    Vec3f position{0, 0, 0};
    Vec3f normal{0, 0, 0};
    Vec3f irradiance{0, 0, 0};
    Box3f box{};
    float area = 0.0f;
};

class sss_octnode final : public sss_octel {
public:
    bool write(cext_stream& s) const override;
    uint64_t computeIrradiance(const std::function<void(SssSample&)>& shade) override;
    void updateAggregates() override;
    void extendBox(Box3f& box) const override;
    void setBox(const Box3f& b) override;
    void diffuseGrey(const Vec3f& x, const SssDipole& d, Vec3f& sum) const override;
    void diffuseRgb(const Vec3f& x, const SssDipole& d, Vec3f& sum) const override;
    bool removeEmpty() override;
    void mergeSamples() override;
    float collectMergeable(const SssSample& query, float radius) override;
    bool isLeaf() const override { return false; }

    std::unique_ptr<sss_octel> child[8];
};

class sss_octleaf final : public sss_octel {
public:
    bool write(cext_stream& s) const override;
    uint64_t computeIrradiance(const std::function<void(SssSample&)>& shade) override;
    void updateAggregates() override;
    void extendBox(Box3f& box) const override;
    void diffuseGrey(const Vec3f& x, const SssDipole& d, Vec3f& sum) const override;
    void diffuseRgb(const Vec3f& x, const SssDipole& d, Vec3f& sum) const override;
    bool removeEmpty() override;
    void mergeSamples() override;
    float collectMergeable(const SssSample& query, float radius) override;
    bool isLeaf() const override { return true; }

    std::vector<SssSample> samples;
};

// Octant k of a box: bit 0 the upper half in x, bit 1 in y, bit 2 in z.
Box3f sssOctant(const Box3f& b, int k);

// What a precompute reads of the scene and the render.
struct SssPrecomputeEnv {
    SceneHolder* holder = nullptr;
    ObjectHolder* group = nullptr;   // set: only this group's objects
    TraceState* state = nullptr;   // bound to the scene; shades the samples
    PGTextStream* log = nullptr;
    int32_t samplesPerLeaf = 8;
    int32_t maxRecLevel = 20;
    float spacingMultiplier = 1.0f;
    int32_t countOffset = 0;       // subtracted from the count of the irradiance line
    // Progress of the irradiance pass (samples done, total); may be empty.
    std::function<void(uint64_t, uint64_t)> progress;
    // False: the user broke off; the pass stops and fails. May be empty.
    std::function<bool()> mayContinue;
};

class SssCache {
public:
    SssCache() = default;
    SssCache(const SssCache&) = delete;
    SssCache& operator=(const SssCache&) = delete;

    // 1 on success (also with nothing to do), 0 when a translucent shape
    // makes no samples or memory ran out.
    int32_t precompute(const SssPrecomputeEnv& env);
    // The steps of a precompute over given samples, for callers that make
    // their own: builds the tree (the samples are consumed), merges and
    // shades them with `shade` (null: irradiance stays as given).
    void build(std::vector<SssSample>& samples, int32_t samplesPerLeaf, int32_t maxRecLevel);
    void reduce();
    void computeIrradiance(const std::function<void(SssSample&)>& shade);

    // The diffuse subsurface light leaving x.
    void lookup(const Vec3f& x, const SssDipole& d, float out[3]) const;
    void release();
    bool hasData() const { return root_ != nullptr; }
    const sss_octel* root() const { return root_.get(); }
    const Box3f& bounds() const { return box_; }
    uint64_t sampleCount() const { return count_; }

    // The "SSSR" payload. Writing answers the stream's state. Reading takes
    // the payload's size and stays inside it: a malformed payload empties
    // the cache and answers false.
    bool writeHunk(cext_stream& s, bool save) const;
    bool readHunk(cext_stream& s, uint64_t size);

private:
    // While precompute builds: asked after every 64 Ki samples placed or
    // nodes made; true stops the build.
    const std::function<bool()>* stopBuild_ = nullptr;
    bool buildStopped_ = false;
    uint64_t buildWork_ = 0;
    bool buildShouldStop(uint64_t work);
    // Places each sample of `in` into its octant of `box`; false on a break.
    template <class Item, class PointerOf>
    bool placeInOctants(std::vector<Item>& in, const Box3f& box, std::vector<SssSample*> parts[8], PointerOf pointerOf);
    std::unique_ptr<sss_octel> splitNode(std::vector<SssSample*> parts[8], const Box3f& box, sss_octel* parent,
                                         int32_t perLeaf, int32_t maxLevel);
    std::unique_ptr<sss_octel> buildNode(std::vector<SssSample*>& samples, const Box3f& box, sss_octel* parent,
                                         int32_t perLeaf, int32_t maxLevel);

    std::unique_ptr<sss_octel> root_;
    Box3f box_{};
    uint64_t count_ = 0;
    int32_t depth_ = 0;
};

// The surface queries of subsurface scattering: the spacing at which a
// surface's objects are sampled (0: not translucent) and the surface that
// shades its samples.
float sssSampleSpacing(Surface* s);
Surface* sssSampleShader(Surface* s);
