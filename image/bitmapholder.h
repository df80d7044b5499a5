// The shared bitmap cache and the image-file loader chain.
//
// Textures, backgrounds, lens shapes and other users name image files, often
// the same one. `BitmapHolder` loads each file once per variant and hands out
// counted references (`ObjectRef` in slot mode) to its entry, so every user of
// one file shares one bitmap with its mip levels. Bitmaps that a script
// defines by a symbol are registered in the same holder without a lookup name.
//
// Conventions:
// - An entry holds one count of its bitmap. Each reference handed out is one
//   use of the entry; when the last use is given back the holder releases the
//   entry (and with it the bitmap, unless someone else counts it). A failed
//   load leaves no entry, so a later request tries again.
// - Lookup name of a file: the file name; with variant v != 0 the file name,
//   "/f:" and v, so that each variant is its own entry.
// - Loading tries the search-path candidates in order and, for each, the
//   engine's own BMP and Radiance HDR readers, the imageio module and last a
//   host's integration module; the first bitmap wins and is converted by the
//   holder's request.
// - No lock: one thread uses a holder at a time. References that outlive the
//   holder stay valid; their entries are released with their last use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/autoobject.h"
#include "core/containers.h"
#include "image/bitmap.h"

class PathList;
class PGTextStream;
class module;

class BitmapHolder : public SharedHolderBase {
public:
    BitmapHolder();
    ~BitmapHolder() override;
    BitmapHolder(const BitmapHolder&) = delete;
    BitmapHolder& operator=(const BitmapHolder&) = delete;

    // The entry of the file (and variant), loaded now when it is not held yet;
    // the empty reference when nothing could load it.
    ObjectRef getOrLoad(const char* file, const char* symbol, float parameter, int32_t variant);
    // An entry without lookup name described as "symbol:" + the symbol name.
    ObjectRef addSymbolBitmap(Bitmap* bitmap, const char* symbol);
    // An entry without lookup name described as prefix + text; the empty
    // reference for a null object.
    ObjectRef addObject(Bitmap* object, const char* text, const char* prefix);
    // The entry whose lookup name is prefix + text, or the empty reference.
    ObjectRef find(const char* text, const char* prefix);
    // An entry that find() answers under prefix + text (a bitmap that a host
    // supplied by its own key); the empty reference for a null object.
    ObjectRef addNamed(Bitmap* object, const char* text, const char* prefix);
    // Drops the name index (rebuilt at the next lookup) and flags every
    // bitmap as changed, so derived data is rebuilt before the next render.
    void invalidateAll();
    // Every entry's `printInfo`: entries with a lookup name first, then the
    // others, each group in the order added.
    void listBitmaps(PGTextStream& out, int32_t flags);

    // Files that a build asked for and that nothing could load, each noted
    // once until taken: the render reports them where it reports its other
    // troubles (a build has no log of its own).
    // `why` is the load's reason (lastImageLoadFailure when null).
    void noteMissing(const char* file, const char* why = nullptr);
    std::vector<std::string> takeMissing();
    // The same with each file's reason.
    std::vector<std::pair<std::string, std::string>> takeMissingWithReasons();

    void releaseSlot(SharedHolderSlot* slot) override;
    size_t entryCount() const { return entries.size(); }

    PathList* searchPaths = nullptr;  // not owned; null tries the name itself
    BitmapConvertRequest request{0, 0, 0, 0};
    PGTextStream* debug = nullptr;    // not owned
    ObjectRef emptyRef;
    // Handed out (one more use) for a file that fails to load; empty: a
    // failed load gives the empty reference.
    ObjectRef failBitmap;

private:
    ObjectRef addEntry(Bitmap* bitmap, const char* name, const char* description);
    bool buildIndex();

    std::vector<SharedHolderSlot*> entries;  // in the order added
    StringHashMap index;
    bool indexBuilt = false;
    std::vector<std::string> missing;
    std::vector<std::string> missingWhy;  // beside `missing`, its reasons
};

// The description of a shared bitmap: "symbol:" + symbol, a blank when a file
// follows, then "file:" + file; either part only when given.
OwnedString sharedBitmapKey(const char* file, const char* symbol);

// `BitmapHolder::getOrLoad` with variant 0; the entry point of script
// commands and scene loaders.
ObjectRef getSharedBitmap(BitmapHolder& holder, const char* file, const char* symbol, float parameter);

// The first bitmap that the loader chain reads from a candidate of the search
// path, converted by the request; null when none.
Bitmap* loadBitmapOnPath(const char* file, const PathList* list, const BitmapConvertRequest& request,
                         float parameter);

// The loader chain on one path (own codecs, imageio, then the integration
// module), the result converted by the request; null when nothing reads it.
Bitmap* loadImage(const char* path, const BitmapConvertRequest& request, float parameter);

// Why the last failed load of loadImage or loadBitmapOnPath on this thread
// failed: the system's reason for a file that cannot be opened ("No such
// file or directory", "it is a folder", "it is not a regular file": FIFOs,
// sockets and devices are refused before any open), "the file is empty",
// or the reader's. Empty after a load that succeeded.
std::string lastImageLoadFailure();

// The image-load operation of a host's integration module (slot 9 of the
// module table). The engine defines no integration module; the library that
// brings one registers how to call it. Arguments: the module, the path, the
// flag 0, the load parameter and the mode 1.
typedef Bitmap* (*IntegrationImageLoader)(module* integration, const char* path, int32_t flag, float parameter,
                                          int32_t mode);
void setIntegrationImageLoader(IntegrationImageLoader loader);
