// The shared bitmap cache and the image-file loader chain.
#include "image/bitmapholder.h"

#include "core/sockets.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>
#include <string>
#include <new>

#include "core/cextfs.h"
#include "core/memorylimit.h"
#include "core/module.h"
#include "core/pathlist.h"
#include "core/sharedholder.h"
#include "core/textstream.h"
#include "image/bitmapreadnote.h"
#include "image/imageio.h"

namespace {

IntegrationImageLoader integrationLoader = nullptr;

thread_local std::string tLoadFailure;

bool startsWith(const char* text, const char* prefix) { return strncasecmp(text, prefix, std::strlen(prefix)) == 0; }

// What the first bytes of a network name say before any reader runs: ""
// when they may be an image, else why not. A body of text (an error page, an
// endless stream of anything but pixels) is given up on at once instead of
// being read up to the size limit. Images with a header of text (Radiance
// "#?", the portable any-maps "P1".."P7", XPM) always go on to their readers.
std::string networkBodyProblem(const unsigned char* head, size_t got)
{
    if (got == 0) return "the file is empty";
    if (got >= 2 && ((head[0] == '#' && head[1] == '?') || (head[0] == 'P' && head[1] >= '1' && head[1] <= '7')))
        return "";
    if (got >= 9 && std::memcmp(head, "/* XPM */", 9) == 0) return "";
    for (size_t i = 0; i < got; ++i) {
        const unsigned char c = head[i];
        if (!(c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7f))) return "";
    }
    return "not an image file this program reads: its first " + std::to_string(got) + " bytes are text";
}

}  // namespace

void setIntegrationImageLoader(IntegrationImageLoader loader) { integrationLoader = loader; }

OwnedString sharedBitmapKey(const char* file, const char* symbol)
{
    OwnedString key("");
    if (symbol) {
        key.append("symbol:");
        key.append(symbol);
        if (file) key.append(" ");
    }
    if (file) {
        key.append("file:");
        key.append(file);
    }
    return key;
}

// ---------------------------------------------------------------- loading

std::string lastImageLoadFailure() { return tLoadFailure; }

Bitmap* loadImage(const char* path, const BitmapConvertRequest& request, float parameter)
{
    tLoadFailure.clear();
    if (!path || !*path) {
        tLoadFailure = "no file name";
        return nullptr;
    }
    // A FIFO, socket, device or folder never reaches a reader (a FIFO
    // would block its open for ever). A name that is no local file goes on:
    // a host's integration module may know it.
    const std::string problem = cextLocalFileProblem(path);
    if (problem == "it is not a regular file" || problem == "it is a folder") {
        tLoadFailure = problem;
        return nullptr;
    }
    imagecodec::takeReadFailure();
    cextTakeNetworkFailure();
    (void)memlimit::takeRefusal();
    // A network name is read once, and every reader reads those bytes: the
    // server gets one request, and the read's time and stall limits hold
    // for the load as a whole.
    cextNetworkFetch fetched;
    if (startsWith(path, "http://") || startsWith(path, "https://") || startsWith(path, "ftp://")) {
        if (!fetched.start(path, 512, tLoadFailure)) return nullptr;
        tLoadFailure = networkBodyProblem(fetched.data(), fetched.size());
        if (!tLoadFailure.empty() || !fetched.finish(tLoadFailure)) return nullptr;
    }
    // The own BMP and HDR readers, then the imageio module, kept as read.
    Bitmap* bitmap = loadImage(path, nullptr);
    if (!bitmap && !cextStepStopped()) {
        module* integration = integrationModule();
        if (integration && integrationLoader) {
            bitmap = integrationLoader(integration, path, 0, parameter, 1);
            if (bitmap && !bitmap->hasPixels()) {
                delete bitmap;
                bitmap = nullptr;
            }
        }
    }
    if (!bitmap && cextStepStopped()) {
        // Broken off by Ctrl+C or a request to end: no other reader (the
        // host's) is tried.
        (void)memlimit::takeRefusal();
        imagecodec::takeReadFailure();
        tLoadFailure = "interrupted";
        return nullptr;
    }
    if (!bitmap) {
        // A network read that failed says why (refused, a status, a limit).
        const std::string network = cextTakeNetworkFailure();
        // A picture too large for memory was refused before it was decoded:
        // the refusal names its size and the limit.
        const std::string refusal = memlimit::takeRefusal();
        tLoadFailure = !network.empty() ? network : !refusal.empty() ? refusal
                       : problem.empty() ? imagecodec::takeReadFailure() : problem;
        if (tLoadFailure.empty()) {
            cext_stream* s = cextOpen(path, "rb");
            const int64_t length = s ? cextLength(s) : -1;
            cextClose(s);
            tLoadFailure = length == 0 ? "the file is empty" : "not an image file this program reads, or a damaged one";
        }
        return nullptr;
    }
    // A reader that refused the picture for its size while another read it
    // leaves no refusal behind.
    (void)memlimit::takeRefusal();
    return Bitmap::convertReplace(bitmap, request);
}

Bitmap* loadBitmapOnPath(const char* file, const PathList* list, const BitmapConvertRequest& request,
                         float parameter)
{
    if (!file || !*file) return nullptr;
    if (!list) return loadImage(file, request, parameter);
    PathList::Cursor cursor;
    PathList::startSearch(cursor, list, file);
    // The reason told is that of the first candidate that exists, else the
    // first one's.
    std::string why, missing;
    while (const char* candidate = PathList::next(cursor)) {
        if (Bitmap* bitmap = loadImage(candidate, request, parameter)) return bitmap;
        if (cextStepStopped()) return nullptr;
        std::string& slot = tLoadFailure == std::strerror(ENOENT) ? missing : why;
        if (slot.empty()) slot = tLoadFailure;
    }
    tLoadFailure = !why.empty() ? why : !missing.empty() ? missing : std::string("no file found");
    return nullptr;
}

void Bitmap::loadFile(const char* path, float parameter)
{
    clear();
    const BitmapConvertRequest keep{0, 0, 0, 0};
    Bitmap* loaded = loadImage(path, keep, parameter);
    if (!loaded) return;
    copyFrom(*loaded);
    delete loaded;
}

// ---------------------------------------------------------------- the holder

BitmapHolder::BitmapHolder() = default;

BitmapHolder::~BitmapHolder()
{
    failBitmap.release();
    // Every entry still held has references out there; hand them over.
    for (SharedHolderSlot* slot : entries) slot->holder = &orphanedSlots();
    entries.clear();
}

ObjectRef BitmapHolder::addEntry(Bitmap* bitmap, const char* name, const char* description)
{
    ObjectRef ref;
    SharedHolderSlot* slot = new (std::nothrow) SharedHolderSlot;
    if (!slot) return ref;
    slot->object = bitmap;
    bitmap->retain();
    slot->name.assign(name);
    slot->description.assign(description);
    entries.push_back(slot);
    if (indexBuilt && slot->name.c_str()[0] && !index.insert(&slot->name, slot)) {
        index.clear();
        indexBuilt = false;
    }
    ref.bindSlot(this, slot);
    ref.adjustRef(1);
    return ref;
}

bool BitmapHolder::buildIndex()
{
    if (indexBuilt) return true;
    index.clear();
    for (SharedHolderSlot* slot : entries)
        if (!slot->name.isEmpty() && !index.insert(&slot->name, slot)) {
            index.clear();
            return false;
        }
    indexBuilt = true;
    return true;
}

ObjectRef BitmapHolder::find(const char* text, const char* prefix)
{
    OwnedString name(prefix ? prefix : "");
    name.append(text);
    SharedHolderSlot* found = nullptr;
    if (buildIndex()) {
        found = static_cast<SharedHolderSlot*>(index.find(name.c_str()));
    } else {
        // Without memory for the index the entries are searched one by one.
        for (SharedHolderSlot* slot : entries)
            if (!slot->name.isEmpty() && std::strcmp(slot->name.c_str(), name.c_str()) == 0) found = slot;
    }
    ObjectRef ref;
    if (found) {
        ref.bindSlot(this, found);
        ref.adjustRef(1);
    }
    return ref;
}

ObjectRef BitmapHolder::getOrLoad(const char* file, const char* symbol, float parameter, int32_t variant)
{
    const OwnedString description = sharedBitmapKey(file, symbol);
    OwnedString lookup(file ? file : "");
    if (variant != 0) {
        lookup.append("/f:");
        lookup.appendInt(variant);
    }
    if (!lookup.isEmpty()) {
        ObjectRef held = find(lookup.c_str(), nullptr);
        if (!held.empty()) return held;
    }
    if (debug) debug->print("DBG Bitmap : ").print(file ? file : "");
    Bitmap* bitmap = loadBitmapOnPath(file, searchPaths, request, parameter);
    if (!bitmap) {
        if (debug) debug->print(" failed to load.");
        if (!failBitmap.empty()) return failBitmap;
        return emptyRef;
    }
    if (debug) debug->print(" loaded.");
    ObjectRef ref = addEntry(bitmap, lookup.c_str(), description.c_str());
    if (ref.empty()) delete bitmap;
    return ref;
}

void BitmapHolder::noteMissing(const char* file, const char* why)
{
    const std::string name = file ? file : "";
    for (const std::string& m : missing)
        if (m == name) return;
    missing.push_back(name);
    missingWhy.push_back(why ? why : lastImageLoadFailure());
}

std::vector<std::string> BitmapHolder::takeMissing()
{
    std::vector<std::string> out;
    out.swap(missing);
    missingWhy.clear();
    return out;
}

std::vector<std::pair<std::string, std::string>> BitmapHolder::takeMissingWithReasons()
{
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i < missing.size(); ++i)
        out.emplace_back(missing[i], i < missingWhy.size() ? missingWhy[i] : std::string());
    missing.clear();
    missingWhy.clear();
    return out;
}

ObjectRef BitmapHolder::addObject(Bitmap* object, const char* text, const char* prefix)
{
    if (!object) return ObjectRef();
    OwnedString description(prefix ? prefix : "");
    description.append(text);
    return addEntry(object, nullptr, description.c_str());
}

ObjectRef BitmapHolder::addNamed(Bitmap* object, const char* text, const char* prefix)
{
    if (!object) return ObjectRef();
    OwnedString name(prefix ? prefix : "");
    name.append(text);
    return addEntry(object, name.c_str(), name.c_str());
}

ObjectRef BitmapHolder::addSymbolBitmap(Bitmap* bitmap, const char* symbol)
{
    return addObject(bitmap, symbol, "symbol:");
}

void BitmapHolder::invalidateAll()
{
    index.clear();
    indexBuilt = false;
    for (SharedHolderSlot* slot : entries)
        if (slot->object) static_cast<Bitmap*>(slot->object)->invalidate();
}

void BitmapHolder::listBitmaps(PGTextStream& out, int32_t flags)
{
    for (int named = 1; named >= 0; --named)
        for (SharedHolderSlot* slot : entries)
            if (!slot->name.isEmpty() == (named != 0) && slot->object)
                static_cast<Bitmap*>(slot->object)->printInfo(out, slot, flags);
}

void BitmapHolder::releaseSlot(SharedHolderSlot* slot)
{
    auto it = std::find(entries.begin(), entries.end(), slot);
    if (it != entries.end()) entries.erase(it);
    // The index points at the slot's name: it is rebuilt at the next lookup.
    index.clear();
    indexBuilt = false;
    orphanedSlots().releaseSlot(slot);
}

ObjectRef getSharedBitmap(BitmapHolder& holder, const char* file, const char* symbol, float parameter)
{
    return holder.getOrLoad(file, symbol, parameter, 0);
}
