// The frame window of an animation: the irradiance trees and precomputed
// photon maps of earlier frames, kept in per-frame files (".fgi", one a
// frame beside the frame's output), with which new irradiance records and
// the photons of the precomputed maps are blended over time.
//
// Slot i holds frame f - (i + 1) x step of the current frame f. The tree
// window blends records with trees A and B of its slots, the photon window
// blends photons with the raw and final precomputed maps of its slots; each
// has its own weight and a pair of weights per slot.
//
// File form (big-endian): "ZORV" "fgiA" "gisF" ("BAD_" for "ZORV" until
// written whole), then a presence byte and, when present, each of tree A,
// tree B (their tree part), the raw and final "Precomputed" maps and the raw
// and final "Precomputed indirect" maps (each a map section of the photon
// payload).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gi/illumtree.h"
#include "gi/photonmap.h"

class cext_object;
class cext_stream;
class PGTextStream;

// Two trees of one frame; either may be missing.
struct GiFrameTrees {
    std::unique_ptr<IllumTree> a, b;
};

// The precomputed maps of one frame: raw (before the temporal blend) and
// final, of "Precomputed" and of "Precomputed indirect".
struct GiFrameMaps {
    std::unique_ptr<PhotonMap> rawDirect, finalDirect, rawIndirect, finalIndirect;
    PhotonMap* raw(int which) const { return which ? rawIndirect.get() : rawDirect.get(); }
    PhotonMap* final(int which) const { return which ? finalIndirect.get() : finalDirect.get(); }
};

struct GiWindowWeights {
    float own = 1.0f;
    std::vector<float> first, second;   // one each per slot
    uint32_t flags = 0;                 // 1: some first weight, 2: some second weight
    int32_t slots() const { return int32_t(first.size()); }
};

// Where the window's files come from: the file name of a frame (the view's
// output name for it with the extension ".fgi"), and the opening of a file
// (null when it cannot be opened; the window disposes of it).
struct GiFrameFiles {
    std::function<std::string(int32_t frame)> name;
    std::function<cext_stream*(const char* name)> open;
    PGTextStream* log = nullptr;
    // False: no file is read, the empty slots stay empty (a frame whose GI
    // alone is computed, apart from the frames before it).
    bool read = true;
};

class GiFrameWindow {
public:
    GiFrameWindow() = default;
    GiFrameWindow(const GiFrameWindow&) = delete;
    GiFrameWindow& operator=(const GiFrameWindow&) = delete;

    // A window's weights: the own weight and (first, second) per slot;
    // replaces the window's slots (the window needs configure() again).
    void setTreeWeights(float own, const std::vector<float>& pairs);
    void setPhotonWeights(float own, const std::vector<float>& pairs);
    const GiWindowWeights& treeWeights() const { return trees_; }
    const GiWindowWeights& photonWeights() const { return photons_; }

    // Makes the window usable with frame step `step` (at least 1): flags
    // from the weights, one empty entry per slot. False for a step below 1.
    bool configure(int32_t step);
    bool configured() const { return step_ >= 1; }
    int32_t step() const { return step_; }
    int32_t slotCount() const { return std::max(trees_.slots(), photons_.slots()); }

    // Render initialisation of frame f: moves or clears the window after the
    // last frame, makes the current trees the flags ask for, points the tree
    // at the window (and at its second tree when the offline blur wants one)
    // and loads the empty slots from their files. Does nothing unconfigured.
    void update(int32_t frame, IllumTree& tree, PhotonMaps* maps, const GiFrameFiles& files);

    // The temporal blend of a new record at the query (thread: the reader
    // slot). A total weight of 0 leaves the record as it was.
    void blendRecord(const ioctree_search_base& query, int thread, illumdata& record) const;
    // The temporal blend of the photons of a precomputed map (which 0
    // "Precomputed", 1 "Precomputed indirect") with the smoothing radius of
    // its kind. `mayContinue` is asked after every block of photons with the
    // share done; false stops the blend (the map keeps its powers) and the
    // answer is false.
    bool blendPhotonMap(int which, PhotonMap& map, float smoothRadius, PGTextStream* log,
                        const std::function<bool(float)>& mayContinue);

    // Every slot one older; the oldest slot's data goes. Slot 0 becomes
    // empty (discard) or takes the current trees and maps.
    void shift(bool discard);
    void clear();

    // The current frame's file (the current trees and maps); false when a
    // write failed (the file keeps "BAD_").
    bool writeFrame(cext_object& s);
    // The end of a frame in the builds that write frame files: nothing
    // without slots. With final photon copies wanted, the holder's
    // precomputed maps move into the current final maps (the holder's are
    // emptied); the current frame's file `name` is made through `create`
    // and written (none without a name); then the window shifts by one frame. False when the file
    // could not be made or written (the window still shifts).
    bool finishFrame(PhotonMaps* maps, const std::string& name,
                     const std::function<cext_stream*(const char* name)>& create, PGTextStream* log);
    // Reads a frame file into trees made like `model` and maps of `holder`;
    // false on a bad head or damaged data (what was read is dropped).
    static bool readFrame(cext_object& s, const IllumTree& model, PhotonMaps* holder, GiFrameTrees& trees,
                          GiFrameMaps* maps);

    // The slots, for the blends and the tests: null entries are empty (not
    // loaded yet); loaded entries may hold no trees or maps.
    const std::vector<std::unique_ptr<GiFrameTrees>>& treeSlots() const { return treeSlots_; }
    const std::vector<std::unique_ptr<GiFrameMaps>>& photonSlots() const { return photonSlots_; }
    GiFrameTrees current;
    GiFrameMaps currentMaps;
    int32_t lastFrame = 0;
    // Files of earlier frames the last update could not read.
    int32_t missingFiles = 0;

private:
    void loadSlots(int32_t frame, const IllumTree& tree, PhotonMaps* maps, const GiFrameFiles& files);

    GiWindowWeights trees_, photons_;
    std::vector<std::unique_ptr<GiFrameTrees>> treeSlots_;
    std::vector<std::unique_ptr<GiFrameMaps>> photonSlots_;
    int32_t step_ = 0;
};
