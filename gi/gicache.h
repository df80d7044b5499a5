// The GI cache file: an eight-byte head ("ZORV" "gisF", "BAD_" in place of
// "ZORV" until the file is finished) and the hunks "IRGR" (irradiance
// cache), "PHOT" (photon maps), "NRGY" (radiosity energy of the object
// groups) and "SSSR" (subsurface cache), each a tag, a u64 size and the
// payload. Every payload reader reads through a view that ends with its
// hunk, so a damaged payload cannot reach into the next one.
#pragma once

#include <cstdint>

class cext_object;
class IllumTree;
class PGTextStream;
class PhotonContext;
class PhotonMaps;
class SceneHolder;
class SssCache;

struct GiCacheParts {
    IllumTree* tree = nullptr;
    PhotonMaps* maps = nullptr;
    SceneHolder* holder = nullptr;
    SssCache* sss = nullptr;
    PhotonContext* context = nullptr;
    // Set by a read: one bit per hunk read whole (GI_HUNK_*).
    uint32_t loaded = 0;
};

enum : uint32_t { GI_HUNK_IRRADIANCE = 1, GI_HUNK_PHOTONS = 2, GI_HUNK_ENERGY = 4, GI_HUNK_SUBSURFACE = 8 };

// Writes the head and the four hunks (options bit 0: the photon maps' tree
// structure; bit 1: the subsurface cache) and finally "ZORV" over "BAD_".
// False when a write failed: the file then keeps "BAD_".
bool giCacheWrite(cext_object& s, const GiCacheParts& parts, uint8_t options);

// Reads a file written so: 1 when all of it was read, 0 otherwise, with the
// loader's lines on log (a "**! " line says why). A file that ends before its
// four hunks, or inside a hunk's head, is cut short and fails; so does a
// payload whose values make no sense. Hunks read before a failure stay loaded.
int32_t giCacheRead(cext_object& s, GiCacheParts& parts, PGTextStream* log, const char* name);
